#include "recorded_errors.h"

#include "app/Application.h"

QStringList& RecordedErrors::messages()
{
    static QStringList list;
    return list;
}

void RecordedErrors::install()
{
    Application::setErrorHook([](const QString& m) { messages().append(m); });
}

QStringList RecordedErrors::take()
{
    QStringList out = messages();
    messages().clear();
    return out;
}
