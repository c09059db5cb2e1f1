#include "ExtractionWindow.h"

#include "app/Application.h"
#include "content/DiscImage.h"
#include "controls/colors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

namespace {

constexpr int kTickMs = 100;
constexpr double kMegabyte = 1024.0 * 1024.0;

QString timeLeft(qint64 seconds)
{
    if (seconds >= 60)
        //: The time an unpacking has left, in minutes and seconds.
        return QCoreApplication::translate("ExtractionWindow", "about %L1 min %L2 s left").arg(seconds / 60).arg(seconds % 60);
    //: The time an unpacking has left, in seconds.
    return QCoreApplication::translate("ExtractionWindow", "about %L1 s left").arg(std::max<qint64>(1, seconds));
}

}

ExtractionWindow::ExtractionWindow(DiscImage& image, const QString& name, int showAfterMs)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , image_(image)
    , showAfterMs_(showAfterMs)
{
    setWindowTitle(Application::title());
    setAutoFillBackground(true);
    setPaletteColor(*this, QPalette::Window, clBtnFace);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setMinimumWidth(360);

    auto* layout = new QVBoxLayout(this);
    //: %1: the image's file name.
    name_ = new QLabel(QCoreApplication::translate("ExtractionWindow", "Unpacking the disc image %1").arg(name), this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    figures_ = new QLabel(this);
    cancel_ = new QPushButton(QCoreApplication::translate("ExtractionWindow", "Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addWidget(name_);
    layout->addWidget(bar_);
    layout->addWidget(figures_);
    layout->addLayout(buttons);
    bar_->setAccessibleName(name_->text());

    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancel_->setEnabled(false);
        image_.cancel();
    });
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ExtractionWindow::update);
}

ExtractionWindow::~ExtractionWindow() = default;

void ExtractionWindow::run()
{
    QEventLoop loop;
    std::atomic<bool> finished {false};
    std::thread worker([&] {
        image_.extract();
        finished.store(true);
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    clock_.start();
    timer_.start();
    update();
    if (!finished.load())
        loop.exec();
    worker.join();
    timer_.stop();
    hide();
}

void ExtractionWindow::update()
{
    const qint64 total = std::max<qint64>(1, image_.totalBytes());
    const qint64 done = std::min(image_.bytesDone(), total);
    if (!isVisible() && clock_.elapsed() >= showAfterMs_) {
        show();
        raise();
        activateWindow();
    }
    bar_->setValue(int(done * 1000 / total));
    //: Bytes unpacked of all, in megabytes; then the time left.
    QString text = QCoreApplication::translate("ExtractionWindow", "%L1 of %L2 MB")
                       .arg(done / kMegabyte, 0, 'f', 1)
                       .arg(total / kMegabyte, 0, 'f', 1);
    if (done > 0 && clock_.elapsed() > 0) {
        const double rate = double(done) / double(clock_.elapsed());
        text += QCoreApplication::translate("ExtractionWindow", ", ", "between the bytes and the time left")
              + timeLeft(qint64((total - done) / rate / 1000.0));
    }
    figures_->setText(text);
    bar_->setAccessibleDescription(text);
}

void ExtractionWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window cancels, as Cancel does.
    image_.cancel();
    event->ignore();
}

void ExtractionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        image_.cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}
