#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <utility>

namespace {

// Noto Sans Arabic UI catches any Arabic-script character the first lacks.
QStringList substitutes()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic UI")};
}

// The faces Qt picks for a family at one weight, italic and upright.
struct Faces {
    QRawFont italic;
    QRawFont upright;
    QString uprightStyle;
};

Faces facesOf(const QString& family, bool bold)
{
    static QHash<std::pair<QString, bool>, Faces> known;
    const auto key = std::make_pair(family, bold);
    auto it = known.find(key);
    if (it != known.end())
        return *it;
    QFont upright(family);
    upright.setBold(bold);
    QFont italic = upright;
    italic.setItalic(true);
    Faces faces{QRawFont::fromFont(italic), QRawFont::fromFont(upright), {}};
    faces.uprightStyle = faces.upright.styleName();
    // Asked by style name, the upright face must come back, now slanted:
    // a style name the font database spells otherwise would bring back the
    // italic face.
    QFont slanted = italic;
    slanted.setStyleName(faces.uprightStyle);
    const QRawFont check = QRawFont::fromFont(slanted);
    if (check.familyName() != faces.upright.familyName() || check.styleName() != faces.uprightStyle)
        faces.uprightStyle.clear();
    known.insert(key, faces);
    return faces;
}

// Letters only: spaces, digits, punctuation and joiners come from any face.
bool hasEveryLetter(const QRawFont& font, QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Common && script != QChar::Script_Inherited && !font.supportsCharacter(c))
            return false;
    }
    return true;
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

QString slantedFaceFor(const QString& family, bool bold, QStringView text)
{
    const Faces faces = facesOf(family, bold);
    if (faces.uprightStyle.isEmpty() || hasEveryLetter(faces.italic, text) || !hasEveryLetter(faces.upright, text))
        return {};
    return faces.uprightStyle;
}
