#include "content/content.h"
#include "controls/TRichEdit.h"
#include "controls/bidi.h"
#include "disc_checks.h"
#include "media/MciDevice.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "tools/sample-disc/persian_texts.h"
#include "rtf/rtf_reader.h"
#include "tools/sample-disc/sample_disc.h"
#include "support/event_wait.h"
#include "system/windows_path.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

using namespace DiscChecks;
using ContentFiles::onDisk;

// Readable failure messages for Qt strings.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The disc is written once for the whole binary: writing it takes a while.
// It is the working directory while the tests run, so the programs' loaders
// find its files by the names the programs use.
std::vector<DiscFolder::Entry> discEntries;
const ContentTree::Environment* const kDisc = ContentTree::add([](const QString& root) {
    try {
        discEntries = SampleDisc::write(root);
    } catch (const std::exception& e) {
        FAIL() << "writing the disc failed: " << e.what();
    }
}, ContentTree::WorkIn::Tree);

QByteArray contents(const QString& name)
{
    QFile file(onDisk(kDisc->root(), name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString numbered(const char* pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n, 2, 10, QLatin1Char('0'));
}

QList<Content::ListRow> lessonRows() { return Content::loadListRows(QStringLiteral("dorvmatn\\navarha.txt")); }
QList<Content::ListRow> bookRows() { return Content::loadListRows(QStringLiteral("dorvmatn\\listketab.txt")); }

QString bookName(const Content::ListRow& row) { return Content::keyedName(QStringLiteral("dorvmatn\\ketab"), row.key, QStringLiteral(".rtf")); }
QString lessonName(const Content::ListRow& row) { return Content::keyedName(QStringLiteral("KERIV "), row.key, QStringLiteral(".mp3")); }

// Every file the programs read, named as they name it; the keyed names come
// from the list files on the disc.
QStringList contentList()
{
    QStringList names {
        QStringLiteral("dorvtarh\\tarh1.bmp"), QStringLiteral("dorvtarh\\allah.mp3"),
        QStringLiteral("dorvtarh\\tarh01.jpg"), QStringLiteral("dorvtarh\\tarh02.jpg"),
        QStringLiteral("dorvtarh\\tarh03.jpg"), QStringLiteral("dorvtarh\\tarh04.jpg"),
        QStringLiteral("dorvtarh\\sound.jpg"), QStringLiteral("dorvtarh\\tarh.jpg"),
        QStringLiteral("dorvmatn\\navarha.txt"), QStringLiteral("dorvmatn\\listketab.txt"),
        QStringLiteral("rabana.wav"),
    };
    for (int n = 1; n <= 4; ++n)
        names << numbered("dorvtarh\\m%1.jpg", n);
    for (int n = 1; n <= 3; ++n)
        names << numbered("dorvmatn\\about%1.rtf", n);
    for (int n = 1; n <= 40; ++n)
        names << numbered("dorv\\s%1.jpg", n);
    for (int n = 1; n <= 10; ++n)
        names << numbered("dorv\\abcs%1.mp3", n);
    for (int n = 1; n <= 5; ++n)
        names << numbered("dorv\\abcf%1.mpg", n);
    for (const Content::ListRow& row : bookRows())
        names << bookName(row);
    for (const Content::ListRow& row : lessonRows())
        names << lessonName(row);
    return names;
}

std::map<QString, QByteArray> hashTree(const QString& root)
{
    std::map<QString, QByteArray> hashes;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        hashes[QDir(root).relativeFilePath(path)] = hash.result().toHex();
    }
    return hashes;
}

}

TEST(SampleDisc, WritesEveryFileOfTheContentListAndNothingElse)
{
    ASSERT_FALSE(kDisc->root().isEmpty());
    QStringList expected = contentList();
    for (const QString& name : expected)
        EXPECT_TRUE(QFile::exists(onDisk(kDisc->root(), name))) << name.toStdString();

    QStringList written;
    for (const auto& entry : discEntries) {
        written << entry.name;
        EXPECT_EQ(QFileInfo(onDisk(kDisc->root(), entry.name)).size(), entry.bytes) << entry.name.toStdString();
    }
    expected.sort();
    written.sort();
    EXPECT_EQ(written, expected);
}

TEST(SampleDisc, ListFilesHoldPersianRowsKeyedFrom001)
{
    struct Case {
        const char* name;
        qsizetype atLeast;
    };
    for (const Case& c : {Case {"dorvmatn\\navarha.txt", 12}, Case {"dorvmatn\\listketab.txt", 5}}) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = contents(QString::fromLatin1(c.name));
        // Every line ends in CR LF, as the disc's editors wrote them.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<Content::ListRow> rows = Content::loadListRows(QString::fromLatin1(c.name));
        ASSERT_GE(rows.size(), c.atLeast);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].key, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
            EXPECT_TRUE(hasArabicLetters(rows[i].value)) << rows[i].value.toStdString();
        }
    }
    // The rows are the generator's titles, in the code page's letter forms.
    const QList<Content::ListRow> lessons = lessonRows();
    ASSERT_EQ(size_t(lessons.size()), SampleDisc::lessons().size());
    for (qsizetype i = 0; i < lessons.size(); ++i)
        EXPECT_EQ(lessons[i].value, PersianTexts::classicForms(SampleDisc::lessons()[size_t(i)].title));
    const QList<Content::ListRow> books = bookRows();
    ASSERT_EQ(size_t(books.size()), SampleDisc::books().size());
    for (qsizetype i = 0; i < books.size(); ++i)
        EXPECT_EQ(books[i].value, PersianTexts::classicForms(SampleDisc::books()[size_t(i)].title));
    // A value may hold "=": only the first one ends the key.
    EXPECT_TRUE(std::any_of(lessons.begin(), lessons.end(), [](const Content::ListRow& row) { return row.value.contains(QLatin1Char('=')); }));
}

TEST(SampleDisc, PicturesDecodeAtTheirPlacesSizes)
{
    const Picture logo = loadPicture(QStringLiteral("dorvtarh\\tarh1.bmp"));
    EXPECT_EQ(logo.error, QString());
    EXPECT_EQ(logo.width, 289);
    EXPECT_EQ(logo.height, 79);

    struct Case {
        QString name;
        int width;
        int height;
    };
    std::vector<Case> cases {{QStringLiteral("dorvtarh\\tarh.jpg"), 709, 472}};
    for (int n = 1; n <= 4; ++n) {
        cases.push_back({numbered("dorvtarh\\m%1.jpg", n), 286, 33});
        cases.push_back({numbered("dorvtarh\\tarh%1.jpg", n), 800, 600});
    }
    for (const Case& c : cases) {
        const Picture picture = loadPicture(c.name);
        EXPECT_EQ(picture.error, QString()) << c.name.toStdString();
        EXPECT_EQ(picture.width, c.width) << c.name.toStdString();
        EXPECT_EQ(picture.height, c.height) << c.name.toStdString();
        EXPECT_EQ(readJpegHeader(c.name).components, 3) << c.name.toStdString();
    }
    const Picture sound = loadPicture(QStringLiteral("dorvtarh\\sound.jpg"));
    EXPECT_EQ(sound.error, QString());
}

TEST(SampleDisc, GalleryPicturesVaryInSizeAndOneIsProgressive)
{
    int larger = 0, smaller = 0, progressive = 0, wide = 0, tall = 0;
    for (int n = 1; n <= 40; ++n) {
        const QString name = numbered("dorv\\s%1.jpg", n);
        const Picture picture = loadPicture(name);
        ASSERT_EQ(picture.error, QString()) << name.toStdString();
        const JpegHeader header = readJpegHeader(name);
        ASSERT_EQ(header.error, QString()) << name.toStdString();
        // Against the 467 x 322 picture area of the gallery.
        larger += picture.width > 467 || picture.height > 322;
        smaller += picture.width < 467 && picture.height < 322;
        wide += picture.width * 10 > picture.height * 20;
        tall += picture.height > picture.width;
        progressive += header.progressive;
    }
    EXPECT_GE(larger, 5);
    EXPECT_GE(smaller, 5);
    EXPECT_GE(wide, 2);
    EXPECT_GE(tall, 2);
    EXPECT_EQ(progressive, 1);
}

TEST(SampleDisc, RichTextsAreCodePage1256RtfAndOneBookIsPlainText)
{
    QStringList books;
    for (const Content::ListRow& row : bookRows())
        books << bookName(row);
    QStringList names = books;
    for (int n = 1; n <= 3; ++n)
        names << numbered("dorvmatn\\about%1.rtf", n);

    // A control word with no letter after it: "\b" but not "\bin".
    auto hasControl = [](const QByteArray& bytes, const char* word) {
        return QRegularExpression(QStringLiteral("\\\\%1(?![a-z])").arg(QLatin1String(word)))
            .match(QString::fromLatin1(bytes)).hasMatch();
    };
    int plain = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = contents(name);
        ASSERT_FALSE(bytes.isEmpty());
        if (!Rtf::hasHeader(bytes)) {
            ++plain;
            EXPECT_TRUE(books.contains(name));
            // The book view takes it as plain text.
            TRichEdit view;
            view.LoadFromFile(name);
            EXPECT_TRUE(hasArabicLetters(view.Text()));
            continue;
        }
        EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1256"));
        EXPECT_TRUE(bytes.contains("\\fcharset178"));
        EXPECT_TRUE(hasControl(bytes, "rtlpar"));
        EXPECT_TRUE(hasControl(bytes, "b"));
        QTextDocument document;
        ASSERT_TRUE(Rtf::read(bytes, document));
        EXPECT_TRUE(hasArabicLetters(document.toPlainText()));
        // Braces balance and the document closes at its end.
        EXPECT_EQ(bytes.count('{') - bytes.count("\\{"), bytes.count('}') - bytes.count("\\}"));
        EXPECT_TRUE(bytes.trimmed().endsWith('}'));
        // Pure 7-bit: every other byte is escaped.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
        if (books.contains(name)) {
            // Several pages: chapters with italic runs, English words left to
            // right, a page break.
            EXPECT_GT(bytes.size(), 20000);
            EXPECT_TRUE(hasControl(bytes, "i"));
            EXPECT_TRUE(hasControl(bytes, "ltrch"));
            EXPECT_TRUE(hasControl(bytes, "page"));
            // Every paragraph of Persian text reads right to left.
            int persian = 0;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                if (!hasArabicLetters(block.text()))
                    continue;
                ++persian;
                EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::RightToLeft) << block.text().left(40).toStdString();
            }
            EXPECT_GT(persian, 10);
        }
    }
    EXPECT_EQ(plain, 1);
}

// The first book in the book page's view: a line's height follows the
// paragraph's font size alone, so paragraphs with italic and bold runs are
// spaced as evenly as the others.
TEST(SampleDisc, TheFirstBookReadsWithEvenLineSpacing)
{
    setSystemRightToLeftOverride(true);
    QWidget window;
    setBiDiModeOf(&window, bdRightToLeft);
    window.resize(800, 600);
    auto* view = new TRichEdit(&window);
    view->setGeometry(36, 192, 736, 342);
    window.show();
    view->setFormattingRect(view->ClientRect().adjusted(5, 5, -5, -5));
    view->LoadFromFile(bookName(bookRows().constFirst()));
    QCoreApplication::processEvents();

    std::map<int, std::set<qreal>> heights; // by the paragraph's largest font size
    int italic = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        int size = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            size = std::max(size, it.fragment().charFormat().property(QTextFormat::FontPixelSize).toInt());
            italic += it.fragment().charFormat().fontItalic();
        }
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            heights[size].insert(block.layout()->lineAt(i).height());
    }
    setSystemRightToLeftOverride(std::nullopt);
    EXPECT_GT(italic, 5);
    for (const auto& [size, found] : heights)
        EXPECT_EQ(found.size(), 1u) << size << " px text on lines of " << *found.begin() << " to " << *found.rbegin() << " px";
}

TEST(SampleDisc, MediaFilesOpenWithTheirLengths)
{
    const std::vector<SampleDisc::Media> media = SampleDisc::media();
    ASSERT_EQ(media.size(), 1 + size_t(lessonRows().size()) + 10 + 5 + 1);
    for (const SampleDisc::Media& m : media) {
        SCOPED_TRACE(m.name.toStdString());
        const Media found = openMedia(m.name);
        ASSERT_EQ(found.error, QString());
        if (qEnvironmentVariableIsSet("SAMPLE_DISC_REPORT"))
            std::printf("%-20s %8lld ms (planned %g s)\n", qPrintable(m.name), static_cast<long long>(found.ms), m.seconds);
        // Encoders pad to whole frames: a little over, never much.
        EXPECT_NEAR(double(found.ms), m.seconds * 1000, std::max(250.0, m.seconds * 10));
        EXPECT_EQ(found.video, m.name.endsWith(QLatin1String(".mpg")));
        if (m.name.endsWith(QLatin1String(".mpg"))) {
            // An MPEG-1 pack header: the marker bits 0010 after the start code.
            EXPECT_EQ(contents(m.name).left(5), QByteArray("\x00\x00\x01\xBA\x21", 5));
        } else if (m.name.endsWith(QLatin1String(".wav"))) {
            // 16-bit PCM in a RIFF WAVE file.
            const QByteArray wave = contents(m.name);
            EXPECT_TRUE(wave.startsWith("RIFF"));
            EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
            EXPECT_EQ(wave.mid(20, 2), QByteArray("\x01\x00", 2));
            EXPECT_EQ(wave.mid(34, 2), QByteArray("\x10\x00", 2));
        }
    }
}

TEST(SampleDisc, VideoClipsSeekWhereverASeekBarPutsThem)
{
    // The gallery's seek bar: pause toggle, seek, play; from a clip playing
    // or paused.
    for (int n = 1; n <= 5; ++n) {
        const QString name = QStringLiteral("dorv\\abcf%1.mpg").arg(n, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(name.toStdString());
        MciDevice device;
        ASSERT_EQ(device.open(WindowsPath::resolve(name)), MciDevice::NoError);
        auto reaches = [&](int ms) { return waitUntil([&] { return device.position() >= ms; }, 10000); };
        for (const bool paused : {false, true}) {
            for (const int target : {500, 900, 1500, 1900, 2500}) {
                SCOPED_TRACE(testing::Message() << target << (paused ? " ms, paused first" : " ms"));
                ASSERT_EQ(device.seek(0), MciDevice::NoError);
                ASSERT_EQ(device.play(false), MciDevice::NoError);
                ASSERT_TRUE(reaches(250));
                if (paused) {
                    ASSERT_EQ(device.pause(), MciDevice::NoError);
                }
                EXPECT_EQ(device.seek(target), MciDevice::NoError);
                QElapsedTimer played;
                played.start();
                ASSERT_EQ(device.play(false), MciDevice::NoError);
                ASSERT_TRUE(reaches(target + 75));
                EXPECT_LE(device.position(), target + played.elapsed() + 200);
            }
        }
    }
}

TEST(SampleDisc, LessonsRangeFromSecondsToOverTenMinutesOneAtVariableRate)
{
    double shortest = 1e9, longest = 0;
    int xing = 0;
    for (const Content::ListRow& row : lessonRows()) {
        const QString name = lessonName(row);
        const Media found = openMedia(name);
        ASSERT_EQ(found.error, QString()) << name.toStdString();
        shortest = std::min(shortest, found.ms / 1000.0);
        longest = std::max(longest, found.ms / 1000.0);
        xing += contents(name).left(4096).contains("Xing");
    }
    EXPECT_LT(shortest, 10);
    EXPECT_GT(longest, 600);
    EXPECT_GE(xing, 1);

    const Media music = openMedia(QStringLiteral("dorvtarh\\allah.mp3"));
    ASSERT_EQ(music.error, QString());
    EXPECT_GE(music.ms, 20'000);
    EXPECT_LE(music.ms, 40'000);
}

TEST(SampleDisc, TheProgramWritesTheSameBytesOnASecondRun)
{
    QTemporaryDir second;
    ASSERT_TRUE(second.isValid());
    QProcess program;
    program.start(QStringLiteral(SAMPLE_DISC_EXE), {second.path()});
    ASSERT_TRUE(program.waitForFinished(600'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // It reports what it wrote, a line a file and a total.
    const QString report = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QStringLiteral("%1 files").arg(discEntries.size())));
    EXPECT_TRUE(report.contains(QStringLiteral("KERIV 001.mp3")));

    const auto first = hashTree(kDisc->root());
    const auto again = hashTree(second.path());
    EXPECT_EQ(first.size(), discEntries.size());
    ASSERT_EQ(again.size(), first.size());
    for (const auto& [name, hash] : first) {
        const auto it = again.find(name);
        ASSERT_NE(it, again.end()) << name.toStdString();
        EXPECT_EQ(it->second, hash) << name.toStdString();
    }
}

TEST(SampleDisc, RefusesAFolderItCannotWrite)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file where the disc folder should be.
    EXPECT_THROW(SampleDisc::write(blocker.fileName()), std::runtime_error);
    QProcess program;
    program.start(QStringLiteral(SAMPLE_DISC_EXE), {});
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 2);
}
