#include "app/exceptions.h"
#include "content/content.h"
#include "controls/TImage.h"
#include "system/windows_path.h"
#include "support/content_root.h"
#include "support/failure.h"
#include "support/qt_printers.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

using Content::ListRow;

namespace {

// Code page 1256 bytes of a few Persian words.
#define NAM "\xE4\xC7\xE3"              // نام
#define KETAB "\xDF\xCA\xC7\xC8"        // كتاب (Arabic kaf, as the code page has it)
#define PERSIAN "\x81\x8D\x8E\x90\x98"  // پچژگک

QString u8(const char* s) { return QString::fromUtf8(s); }

}

TEST(ListFile, EveryFormatRule)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QList<ListRow> rows;
    } cases[] = {
        {"zero bytes: no rows", QByteArray(), {}},
        {"one CR LF: one empty row", "\r\n", {{"", ""}}},
        {"key before the first =, further = in the value", "001=A=B", {{"001", "A=B"}}},
        {"no =: empty key, all value", "abc", {{"", "abc"}}},
        {"only =", "=", {{"", ""}}},
        {"empty key", "=v", {{"", "v"}}},
        {"last line without line end", "001=a\r\n002=b", {{"001", "a"}, {"002", "b"}}},
        {"final line end adds no row", "001=a\r\n", {{"001", "a"}}},
        {"CR LF, lone CR, lone LF", "a=1\r\nb=2\rc=3\nd=4", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
        {"LF CR is two line ends", "a=1\n\rb=2", {{"a", "1"}, {"", ""}, {"b", "2"}}},
        {"CR CR LF is two line ends", "a=1\r\r\nb=2", {{"a", "1"}, {"", ""}, {"b", "2"}}},
        {"lone CRs up to the end", "a=1\r\r\r", {{"a", "1"}, {"", ""}, {"", ""}}},
        {"empty lines stay", "\n\na=1\n\n", {{"", ""}, {"", ""}, {"a", "1"}, {"", ""}}},
        {"nothing trimmed", " 001 = x \t", {{" 001 ", " x \t"}}},
        {"not sorted, duplicates stay", "b=1\na=2\nb=3", {{"b", "1"}, {"a", "2"}, {"b", "3"}}},
        {"NUL ends the text", QByteArray("a=1\nb=2\0c=3\nd=4", 15), {{"a", "1"}, {"b", "2"}}},
        {"NUL first: no rows", QByteArray("\0a=1", 4), {}},
        {"NUL right after a line end", QByteArray("a=1\r\n\0b", 7), {{"a", "1"}}},
        {"code page 1256", "001=" NAM " " KETAB "\r\n" PERSIAN "=\xE1\xC7", {{"001", u8("نام كتاب")}, {u8("پچژگک"), u8("لا")}}},
        {"no byte-order mark: part of the first key", "\xEF\xBB\xBF" "001=x", {{u8("\u00EF\u00BB\u061F001"), "x"}}},
        {"UTF-8 is not special", "\xD9\x86=1", {{u8("\u0638\u2020"), "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ListRow> rows = Content::parseListRows(c.bytes);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].key, c.rows[i].key) << "row " << i;
            EXPECT_EQ(rows[i].value, c.rows[i].value) << "row " << i;
        }
    }
}

namespace {

QString full(const QString& relative)
{
    return WindowsPath::fullPath(relative);
}

}

TEST_F(ContentRoot, LoadListGivesTheLines)
{
    write(QStringLiteral("dorvmatn/navarha.txt"), "001=" NAM "\r\nabc\r\n\r\n002=a=b");
    const TextLines lines = Content::loadList(QStringLiteral("dorvmatn\\navarha.txt"));
    EXPECT_EQ(lines, QStringList({u8("001=نام"), "abc", "", "002=a=b"}));
    EXPECT_EQ(Content::loadListRows(QStringLiteral("DORVMATN\\NAVARHA.TXT")).size(), 4);
}

TEST_F(ContentRoot, LoadListOfAMissingFileNamesItsFullPath)
{
    EXPECT_EQ(failure([] { Content::loadList(QStringLiteral("dorvmatn\\listketab.txt")); }),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(full("dorvmatn/listketab.txt")));
}

TEST_F(ContentRoot, LoadPicture)
{
    write(QStringLiteral("DorvTarh/M01.JPG"), readTestData(QStringLiteral("jpeg/baseline-420-testorig.jpg")));
    write(QStringLiteral("DorvTarh/tarh1.bmp"), readTestData(QStringLiteral("bmp/g/rgb24.bmp")));
    write(QStringLiteral("DorvTarh/bad.bmp"), readTestData(QStringLiteral("bmp/b/shortfile.bmp")));
    write(QStringLiteral("DorvTarh/bad.jpg"), readTestData(QStringLiteral("jpeg/bad-not-a-jpeg-is-bmp.jpg")));
    write(QStringLiteral("DorvTarh/m02.gif"), "GIF89a");
    TImage view;
    int changes = 0;
    view.Picture().OnChange = [&] { ++changes; };

    // Extension and path components match without regard to case.
    Content::loadPicture(view, QStringLiteral("dorvtarh\\m01.jpg"));
    EXPECT_EQ(view.Picture().Width(), 227);
    const auto jpeg = view.Picture().Graphic();

    // Failures keep the picture shown.
    const struct { const char* path; QString message; } failures[] = {
        {"dorvtarh\\m02.gif", QStringLiteral("Unknown picture file extension (.gif)")},
        {"dorvtarh\\none.png", QStringLiteral("Unknown picture file extension (.png)")}, // extension checked before reading
        {"dorvtarh\\m09.jpg", QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(full("dorvtarh/m09.jpg"))},
        {"dorvtarh\\bad.bmp", QStringLiteral("Bitmap image is not valid")},
        {"dorvtarh\\bad.jpg", QStringLiteral("JPEG error #53")},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(failure([&] { Content::loadPicture(view, QString::fromUtf8(f.path)); }), f.message) << f.path;
        EXPECT_EQ(view.Picture().Graphic(), jpeg) << f.path;
    }
    EXPECT_EQ(changes, 1);

    Content::loadPicture(view, QStringLiteral("dorvtarh\\TARH1.BMP"));
    EXPECT_EQ(view.Picture().Width(), 127);
    EXPECT_EQ(changes, 2);

    // No extension: cleared without reading, even where no such file exists.
    for (const char* path : {"", "dorvtarh\\nothing", "dorvtarh\\tarh1.", "dorv.x\\y"}) {
        Content::loadPicture(view, QStringLiteral("dorvtarh\\tarh1.bmp"));
        EXPECT_NO_THROW(Content::loadPicture(view, QString::fromUtf8(path))) << path;
        EXPECT_TRUE(view.Picture().Empty()) << path;
    }
}

TEST_F(ContentRoot, LoadPictureFromAnotherWorkingDirectoryNamesThePathThere)
{
    TImage view;
    EXPECT_EQ(failure([&] { Content::loadPicture(view, QStringLiteral("dorv\\s01.jpg")); }),
              QStringLiteral("Cannot open file \"%1/dorv/s01.jpg\". No such file or directory").arg(QDir::currentPath()));
}

TEST(KeyedName, KeysAreInsertedVerbatimButNeverLeaveTheContentRoot)
{
    const struct { const char* prefix; const char* key; const char* suffix; const char* name; } good[] = {
        {"KERIV ", "001", ".mp3", "KERIV 001.mp3"},
        {"dorvmatn\\ketab", "001", ".rtf", "dorvmatn\\ketab001.rtf"},
        {"dorvmatn\\ketab", "", ".rtf", "dorvmatn\\ketab.rtf"},      // a line without "="
        {"dorvmatn\\ketab", " 7 ", ".rtf", "dorvmatn\\ketab 7 .rtf"}, // nothing trimmed
        {"KERIV ", "..", ".mp3", "KERIV ...mp3"},                    // dots inside one name
        {"KERIV ", "\u062F\u0631\u0633", ".mp3", "KERIV \u062F\u0631\u0633.mp3"},
    };
    for (const auto& g : good)
        EXPECT_EQ(Content::keyedName(u8(g.prefix), u8(g.key), u8(g.suffix)), u8(g.name)) << g.key;

    const struct { const char* prefix; const char* key; const char* suffix; } bad[] = {
        {"dorvmatn\\ketab", "\\..\\..\\secret", ".rtf"},
        {"dorvmatn\\ketab", "/../../etc/passwd", ""},
        {"KERIV ", "a\\b", ".mp3"},
        {"KERIV ", "a/b", ".mp3"},
        {"", "C:", "\\x.mp3"},
        {"", "..", ""},
        {"dorvmatn\\", "..", "\\x.rtf"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.key);
        const QString message = failure([&] { Content::keyedName(u8(b.prefix), u8(b.key), u8(b.suffix)); });
        EXPECT_TRUE(message.startsWith("Cannot open file \"")) << message.toStdString();
        EXPECT_TRUE(message.endsWith("The name leads outside the content folder")) << message.toStdString();
    }
}
