#include "translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Startup {

namespace {

// The locale category that chooses the messages' language, as the C library
// reads it: LC_ALL, else LC_MESSAGES, else LANG.
QByteArray messagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool isCLocale(const QByteArray& name)
{
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.");
}

}

bool installTranslation()
{
    // Qt's system locale would take LANGUAGE's first entry even under C.
    if (isCLocale(messagesLocale()))
        return false;
    return installTranslation(QLocale());
}

bool installTranslation(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("kestrun"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}
