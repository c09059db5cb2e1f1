#include "app/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

// The test main installs the substitutes, as both programs do.
TEST(Fonts, WindowsFontsShowTheSubstituteWithPersianCoverage)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(substituteFontFamily())) << "scripts/setup.sh installs it";
    for (const char* family : {"Tahoma", "MS Sans Serif"}) {
        SCOPED_TRACE(family);
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(11);
        EXPECT_EQ(QFontInfo(font).family(), substituteFontFamily());
        // Tahoma's line at 11 pixels is 13: the fixed layout relies on it.
        EXPECT_LE(QFontMetrics(font).height(), 14);
        const QRawFont raw = QRawFont::fromFont(font);
        for (QChar c : QString::fromUtf16(u"\u0627\u067E\u0686\u0698\u06AF\u06A9\u06CC\u064A\u0643\u060C\u061B\u061F\u200C"))
            EXPECT_TRUE(raw.supportsCharacter(c)) << std::hex << int(c.unicode());
    }
}

TEST(Fonts, DocumentFontsTheMachineLacksMapToTheSubstitute)
{
    EXPECT_EQ(displayFontFamily(QStringLiteral("No Such Font 123")), substituteFontFamily());
    EXPECT_EQ(displayFontFamily(QStringLiteral("Tahoma")), substituteFontFamily());
    EXPECT_EQ(displayFontFamily(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
}

// DejaVu Sans Oblique has no Arabic script: italic Persian takes the upright
// face of its weight, for Qt to slant. Whatever the italic face has, and
// whatever the upright face lacks as well, keeps the italic face.
TEST(Fonts, ItalicTextTheItalicFaceLacksTakesTheUprightFace)
{
    auto faceOf = [](const QString& family, bool bold, bool italic) {
        QFont font(family);
        font.setBold(bold);
        font.setItalic(italic);
        return QRawFont::fromFont(font).styleName();
    };
    const QString family = substituteFontFamily();
    ASSERT_NE(faceOf(family, false, true), faceOf(family, false, false)) << "the family has an italic face";
    const QString persian = QString::fromUtf16(u"\u0633\u0644\u0627\u0645\u060C \u06A9\u062A\u0627\u0628\u200C\u0647\u0627");
    const struct {
        const char* family;
        bool bold;
        QString text;
        QString face;
    } cases[] = {
        {"Tahoma", false, persian, faceOf(family, false, false)},
        {"Tahoma", true, persian, faceOf(family, true, false)},
        {"DejaVu Sans", false, persian, faceOf(family, false, false)},
        {"Tahoma", false, QStringLiteral("Latin words"), {}},
        {"Tahoma", false, QStringLiteral("12 - (3)"), {}}, // no letters
        {"DejaVu Serif", false, persian, {}}, // no face of it has Arabic script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold " : " ") + c.text.toStdString());
        EXPECT_EQ(slantedFaceFor(QString::fromLatin1(c.family), c.bold, c.text), c.face);
    }
}
