#include "Application.h"

#include "exceptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {
Application::ErrorHook& errorHook()
{
    static Application::ErrorHook hook;
    return hook;
}
}

QString Application::programTitle(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString Application::title()
{
    return programTitle(QCoreApplication::applicationFilePath());
}

QString Application::boxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void Application::showMessage(const QString& message)
{
    if (errorHook()) {
        errorHook()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title(), boxText(message), QMessageBox::Ok);
    box.exec();
}

void Application::showException(const std::exception& e)
{
    if (auto* ours = dynamic_cast<const Exception*>(&e))
        showMessage(ours->message());
    else
        showMessage(QString::fromUtf8(e.what()));
}

void Application::dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showException(e);
    }
}

void Application::setErrorHook(ErrorHook hook)
{
    errorHook() = std::move(hook);
}
