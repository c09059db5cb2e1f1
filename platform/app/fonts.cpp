#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {

// Noto Sans Arabic UI catches any Arabic-script character the first lacks.
QStringList substitutes()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic UI")};
}

}

QString substituteFontFamily()
{
    return substitutes().constFirst();
}

void installFontSubstitutes()
{
    // Qt tries a family's substitutes only when the family itself is not
    // installed, so they are set without asking the font database: that
    // would read every font of the machine before the first window shows.
    for (const char* family : {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif", "Arial", "Times New Roman"})
        QFont::insertSubstitutions(QString::fromLatin1(family), substitutes());
}

QString displayFontFamily(const QString& family)
{
    // Looked up once per name: a document names the same fonts again and again.
    static QHash<QString, QString> known;
    const auto it = known.constFind(family);
    if (it != known.constEnd())
        return *it;
    const QString shown = QFontDatabase::hasFamily(family) ? family : substituteFontFamily();
    known.insert(family, shown);
    return shown;
}
