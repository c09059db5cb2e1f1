// Every file of the RTF corpus: it loads without a crash, and where the
// corpus holds the text a Rich Edit-like reader should give, it gives it.
#include "document_text.h"
#include "rtf/rtf_reader.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

QString corpusDir()
{
    return qEnvironmentVariable("CORPUS_DIR") + QStringLiteral("/rtf");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A control word as RTF writes them: a backslash, letters, an optional
// number. The corpus has no text that looks like one.
const QRegularExpression kControlWord(QStringLiteral("\\\\[a-z]{2,}-?[0-9]*"));

// The names of the font table's fonts ("{\f0\fswiss Arial;}" giving "Arial")
// that the file writes nowhere else. The table's group ends where its
// braces balance.
QStringList fontTable(const QByteArray& bytes)
{
    const qsizetype start = bytes.indexOf("{\\fonttbl");
    if (start < 0)
        return {};
    qsizetype end = start;
    for (int depth = 0; end < bytes.size(); ++end) {
        if (bytes[end] == '\\') {
            ++end; // an escaped brace or backslash counts for nothing
            continue;
        }
        depth += bytes[end] == '{' ? 1 : bytes[end] == '}' ? -1 : 0;
        if (depth == 0)
            break;
    }
    static const QRegularExpression entry(QStringLiteral("\\{\\\\f[0-9]+[^ ;{}]*\\s+([A-Za-z][^;{}\\\\]*);"));
    const QString latin = QString::fromLatin1(bytes);
    QStringList names;
    for (auto it = entry.globalMatch(latin.mid(start, end - start + 1)); it.hasNext();) {
        const QString name = it.next().captured(1).trimmed();
        if (!name.isEmpty() && latin.count(name + u';') == 1)
            names << name;
    }
    return names;
}

QStringList corpusFiles()
{
    QStringList files;
    QDirIterator it(corpusDir(), {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

}

TEST(RtfCorpus, EveryFileLoads)
{
    const QStringList files = corpusFiles();
    ASSERT_GT(files.size(), 50) << "corpus not found under " << corpusDir().toStdString();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = readFile(path);
        QTextDocument doc;
        const bool rich = Rtf::read(bytes, doc);
        EXPECT_EQ(rich, bytes.startsWith("{\\rtf"));
        // Every character comes from at least one byte of input.
        EXPECT_LE(doc.characterCount(), bytes.size() + 1);
        // What a file says about itself is no text: neither a control word
        // nor a font of its font table shows.
        const QString text = doc.toPlainText();
        const QRegularExpressionMatch word = kControlWord.match(text);
        EXPECT_FALSE(word.hasMatch()) << "control word in the text: " << word.captured().toStdString();
        for (const QString& font : fontTable(bytes))
            EXPECT_FALSE(text.contains(font + u';')) << "font table in the text: " << font.toStdString();
        // Lay it out as the book view would: shaping and bidi on real fonts.
        doc.setTextWidth(714);
        EXPECT_GT(doc.size().height(), 0);
    }
}

TEST(RtfCorpus, FilesWithExpectedTextGiveExactlyThatText)
{
    int compared = 0;
    for (const QString& path : corpusFiles()) {
        QString expectedPath = path;
        expectedPath.replace(QStringLiteral(".rtf"), QStringLiteral(".expected.txt"));
        if (!QFile::exists(expectedPath))
            continue;
        const QByteArray bytes = readFile(path);
        if (!Rtf::hasHeader(bytes))
            continue; // the plain-text fallback is the view's; tested there
        SCOPED_TRACE(path.toStdString());
        QTextDocument doc;
        ASSERT_TRUE(Rtf::read(bytes, doc));
        EXPECT_EQ(documentText(doc).toStdString(), QString::fromUtf8(readFile(expectedPath)).toStdString());
        ++compared;
    }
    EXPECT_GE(compared, 15);
}

// The three Persian samples: right-to-left paragraphs and a bold heading
// larger than the body.
TEST(RtfCorpus, PersianSamplesAreRightToLeftWithABoldLargerHeading)
{
    for (const char* name : {"fa-wordpad-win9x.rtf", "fa-wordpad-msftedit.rtf", "fa-word2003.rtf"}) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        ASSERT_TRUE(Rtf::read(readFile(corpusDir() + "/persian/" + name), doc));
        const QTextBlock heading = doc.begin();
        EXPECT_EQ(heading.blockFormat().layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextBlock body = heading.next();
        EXPECT_EQ(body.blockFormat().layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(body.textDirection(), Qt::RightToLeft);

        const QTextCharFormat head = heading.begin().fragment().charFormat();
        const QTextCharFormat text = body.begin().fragment().charFormat();
        EXPECT_EQ(head.fontWeight(), QFont::Bold);
        EXPECT_NE(text.fontWeight(), QFont::Bold);
        EXPECT_GT(head.property(QTextFormat::FontPixelSize).toInt(), text.property(QTextFormat::FontPixelSize).toInt());
        EXPECT_GT(text.property(QTextFormat::FontPixelSize).toInt(), 0);
    }
}
