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
