// Every file of the RTF corpus: it loads without a crash, and where the
// corpus holds the text a Rich Edit-like reader should give, it gives it.
#include "document_text.h"
#include "rtf/rtf_reader.h"

#include <QDirIterator>
#include <QFile>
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
