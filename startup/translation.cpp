#include "translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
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

// English's plural forms ("1 file"), under every language: the sources
// write the plural, and a language without a text of its own falls back to
// them. Installed before the user's language, which Qt asks first; once per
// application object (a program may make one for --help first).
void installEnglishPlurals()
{
    static QPointer<QTranslator> installed;
    if (installed && installed->parent() == QCoreApplication::instance())
        return;
    auto* plurals = new QTranslator(QCoreApplication::instance());
    if (!plurals->load(QStringLiteral(":/i18n/kestrun_en.qm")) || !QCoreApplication::installTranslator(plurals)) {
        delete plurals;
        return;
    }
    installed = plurals;
}

}

bool installTranslation()
{
    installEnglishPlurals();
    // Qt's system locale would take LANGUAGE's first entry even under C.
    if (isCLocale(messagesLocale()))
        return false;
    return installTranslation(QLocale());
}

bool installTranslation(const QLocale& locale)
{
    installEnglishPlurals();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // English is in place already, for its plurals.
    if (!translator->load(locale, QStringLiteral("kestrun"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        || translator->language().startsWith(QLatin1String("en"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}
