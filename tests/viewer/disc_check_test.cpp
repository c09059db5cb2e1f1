// kestrav --check as a program: the sample disc passes; copies of it with a
// file removed, cut or replaced by garbage are reported file by file.
#include "content/content_list.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "support/disc_images.h"
#include "support/qt_printers.h"
#include "support/scoped.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString kViewer = QStringLiteral(KESTRAV_PATH);
const QString kDisc = QStringLiteral(KESTRUN_DISC_DIR);

struct CheckRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

CheckRun check(const QStringList& args, const QString& workingDir = QString(), const QByteArray& search = QByteArray())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Needs no display at all.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The report in English, as a script reads it.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    if (!search.isNull())
        env.insert(QStringLiteral("KESTRUN_DISC_SEARCH"), QString::fromLocal8Bit(search));
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(kViewer, QStringList{QStringLiteral("--check")} + args);
    CheckRun run;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The report's line for a file as the programs name it.
QString lineFor(const CheckRun& run, const QString& name)
{
    for (const QString& line : run.lines) {
        if (line.mid(8).startsWith(name + u' '))
            return line;
    }
    return {};
}

// A copy of the disc whose files are links to the disc's own, so a test can
// damage one of them without copying the rest.
void linkCopy(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = to + u'/' + QDir(from).relativeFilePath(entry.filePath());
        if (entry.isDir())
            ASSERT_TRUE(QDir().mkpath(target));
        else
            ASSERT_TRUE(QFile::link(entry.filePath(), target)) << target.toStdString();
    }
}

QString onDisk(const QString& root, QString name)
{
    return root + u'/' + name.replace(u'\\', u'/');
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names, sizes and times of every entry below root.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

class DiscCheckProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kDisc + QStringLiteral("/.sample-disc.stamp")))
            GTEST_SKIP() << "no sample disc in " << kDisc.toStdString() << " (cmake --build build --target disc)";
    }
};

}

TEST_F(DiscCheckProgram, TheSampleDiscIsSoundAndNothingIsWritten)
{
    const QStringList before = snapshot(kDisc);
    const CheckRun run = check({kDisc});
    ASSERT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString() << run.errors.toStdString();
    EXPECT_EQ(snapshot(kDisc), before);

    ASSERT_GE(run.lines.size(), 2);
    EXPECT_EQ(run.lines.first(), QStringLiteral("Checking %1 files in %2").arg(run.lines.size() - 2).arg(QDir(kDisc).canonicalPath()));
    EXPECT_EQ(run.lines.last(), QStringLiteral("%1 files: %1 ok, 0 missing, 0 damaged").arg(run.lines.size() - 2));
    for (const Content::ListedFile& file : Content::fixedFiles()) {
        const QString line = lineFor(run, file.path);
        EXPECT_TRUE(line.startsWith(QStringLiteral("ok "))) << file.path.toStdString() << ": " << line.toStdString();
    }
    // The lists' keys name the lessons and books; what each read found.
    const struct {
        const char* name;
        const char* found;
        const char* detail;
    } lines[] = {
        {"KERIV 001.mp3", "KERIV 001.mp3", "0:04.0"},
        {"KERIV 012.mp3", "KERIV 012.mp3", "10:30.0"},
        {"dorvmatn\\ketab001.rtf", "dorvmatn/ketab001.rtf", "rich text, "},
        {"dorvmatn\\ketab004.rtf", "dorvmatn/ketab004.rtf", "plain text, "},
        {"dorvmatn\\navarha.txt", "dorvmatn/navarha.txt", "13 rows"},
        {"dorvtarh\\tarh1.bmp", "dorvtarh/tarh1.bmp", "289 x 79"},
        {"dorv\\abcf01.mpg", "dorv/abcf01.mpg", "0:"},
    };
    for (const auto& l : lines) {
        const QString line = lineFor(run, QString::fromUtf8(l.name));
        EXPECT_TRUE(line.contains(QStringLiteral(" %1 ").arg(QString::fromUtf8(l.found)))) << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(l.detail))) << line.toStdString();
    }
    EXPECT_FALSE(run.lines.join(u'\n').contains(u'\r')) << "no progress bar into a pipe";
}

// Each copy has one fault; the report names that file, says what the program
// would show, and the check fails. The other files stay sound.
TEST_F(DiscCheckProgram, EachFaultOfACopyIsReported)
{
    const struct {
        const char* what;
        const char* name;
        std::function<void(const QString& path)> damage;
        const char* status;
        const char* detail;
    } cases[] = {
        {"a picture removed", "dorv\\s05.jpg", [](const QString& p) { QFile::remove(p); },
         "MISSING", "Cannot open file \""},
        {"a lesson removed", "KERIV 003.mp3", [](const QString& p) { QFile::remove(p); },
         "MISSING", "Cannot find the specified file"},
        {"a picture cut in half", "dorvtarh\\m02.jpg",
         [](const QString& p) { const QByteArray b = readAll(p); replaceFile(p, b.left(b.size() / 2)); },
         "DAMAGED", "shown incomplete: its data is cut short or corrupt (JPEG warning #"},
        {"a book cut short", "dorvmatn\\ketab002.rtf",
         [](const QString& p) { const QByteArray b = readAll(p); replaceFile(p, b.left(b.size() * 2 / 3)); },
         "DAMAGED", "shown incomplete: it is cut short"},
        {"a sound replaced by garbage", "dorv\\abcs03.mp3",
         [](const QString& p) { replaceFile(p, QByteArray(50000, '\x5a')); },
         "DAMAGED", "The specified file cannot be played"},
        {"the logo replaced by garbage", "dorvtarh\\tarh1.bmp",
         [](const QString& p) { replaceFile(p, QByteArray("BM") + QByteArray(3000, '\x01')); },
         "DAMAGED", "Bitmap image is not valid"},
        {"zeros in the book list", "dorvmatn\\listketab.txt",
         [](const QString& p) { QByteArray b = readAll(p); b.replace(20, 4, QByteArray(4, '\0')); replaceFile(p, b); },
         "DAMAGED", "a NUL byte at byte 20 ends the list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir copy;
        linkCopy(kDisc, copy.path());
        const QString name = QString::fromUtf8(c.name);
        c.damage(onDisk(copy.path(), name));

        const CheckRun run = check({copy.path()});
        EXPECT_EQ(run.exitCode, 1);
        const QString line = lineFor(run, name);
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.status) + u' ')) << line.toStdString();
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.detail))) << line.toStdString();
        int faults = 0;
        for (const QString& l : run.lines)
            faults += l.startsWith(QStringLiteral("MISSING ")) || l.startsWith(QStringLiteral("DAMAGED "));
        EXPECT_EQ(faults, 1) << run.lines.join(u'\n').toStdString();
    }
}

// Without a folder the check goes where a start would: the disc found on
// mounted media, or nowhere, with the reason.
TEST_F(DiscCheckProgram, FindsTheDiscAsAStartWould)
{
    QTemporaryDir home, media;
    const CheckRun none = check({}, home.path(), QFile::encodeName(media.path()));
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.errors.contains(QStringLiteral("kestrav: The disc was not found"))) << none.errors.toStdString();

    ASSERT_TRUE(QFile::link(kDisc, media.filePath(QStringLiteral("cdrom"))));
    const CheckRun one = check({}, home.path(), QFile::encodeName(media.path()));
    EXPECT_EQ(one.exitCode, 0);
    ASSERT_FALSE(one.lines.isEmpty());
    EXPECT_TRUE(one.lines.first().endsWith(QStringLiteral(" files in %1").arg(QDir(kDisc).canonicalPath())))
        << one.lines.first().toStdString();

    const CheckRun missing = check({home.filePath(QStringLiteral("nothing"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.errors.contains(QStringLiteral("does not exist"))) << missing.errors.toStdString();
}

// On a terminal a bar shows how far the check has come, and each file's line
// replaces it.
TEST_F(DiscCheckProgram, ProgressBarOnATerminal)
{
    QTemporaryDir tree;
    ASSERT_TRUE(QDir().mkpath(tree.filePath(QStringLiteral("dorvmatn"))));
    replaceFile(tree.filePath(QStringLiteral("dorvmatn/navarha.txt")), "001=a\r\n");
    QProcess script;
    script.setWorkingDirectory(tree.path());
    // script(1) runs the check with a terminal as its output.
    script.start(QStringLiteral("script"), {QStringLiteral("-qec"), u'\'' + kViewer + QStringLiteral("' --check"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(script.waitForFinished(300000));
    const QString out = QString::fromLocal8Bit(script.readAllStandardOutput());
    EXPECT_EQ(script.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\r[..............................] 0/"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\r\033[Kok      dorvmatn\\navarha.txt")));
    EXPECT_TRUE(out.contains(QStringLiteral("\r\033[KMISSING KERIV 001.mp3")));
}

// The sample disc's image (xorriso's, Joliet and Rock Ridge) checks as the
// disc does, through its folder in a private cache; cut short, the files
// past its end (by xorriso's own account of where each lies) are damaged,
// the rest sound, and nothing is left in the cache; a file that is not an
// image is named and the check fails.
TEST_F(DiscCheckProgram, AnImageOfTheDiscIsCheckedThroughItsFiles)
{
    QTemporaryDir work;
    QTemporaryDir cacheHome;
    ScopedEnv xdg("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    const QString iso = work.filePath(QStringLiteral("disc.iso"));
    DiscImages::make(kDisc, iso, DiscImages::Kind::JolietRockRidge);

    const CheckRun good = check({iso});
    ASSERT_EQ(good.exitCode, 0) << good.lines.join(u'\n').toStdString() << good.errors.toStdString();
    ASSERT_GE(good.lines.size(), 2);
    EXPECT_EQ(good.lines.first(), QStringLiteral("Checking %1 files in %2").arg(good.lines.size() - 2).arg(iso));
    EXPECT_EQ(good.lines.last(), QStringLiteral("%1 files: %1 ok, 0 missing, 0 damaged").arg(good.lines.size() - 2));
    EXPECT_TRUE(lineFor(good, QStringLiteral("KERIV 012.mp3")).contains(QStringLiteral("10:30.0")));

    // Where each file's data lies: "File data lba: 0 , <start> , <blocks> , <size> , '<path>'".
    QProcess xorriso;
    xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), iso, QStringLiteral("-find"), QStringLiteral("/"),
                                              QStringLiteral("-exec"), QStringLiteral("report_lba"), QStringLiteral("--")});
    ASSERT_TRUE(xorriso.waitForFinished(60000));
    struct Extent {
        QString path;
        qint64 end;
    };
    QList<Extent> extents;
    static const QRegularExpression row(QStringLiteral(R"(^File data lba:\s*\d+\s*,\s*(\d+)\s*,\s*\d+\s*,\s*(\d+)\s*,\s*'/(.*)'$)"));
    for (const QString& line : QString::fromUtf8(xorriso.readAllStandardOutput()).split(u'\n')) {
        if (const QRegularExpressionMatch m = row.match(line.trimmed()); m.hasMatch())
            extents.append({m.captured(3), m.captured(1).toLongLong() * 2048 + m.captured(2).toLongLong()});
    }
    ASSERT_GT(extents.size(), 50);
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.end < b.end; });
    // Cut through the data of the checked file a fifth from the end.
    QList<Extent> checked;
    for (const Extent& e : extents) {
        if (!lineFor(good, QString(e.path).replace(u'/', u'\\')).isEmpty())
            checked.append(e);
    }
    ASSERT_GT(checked.size(), 10);
    const qint64 cutAt = checked[checked.size() * 4 / 5].end - 1;
    const QString cut = work.filePath(QStringLiteral("cut.iso"));
    ASSERT_TRUE(QFile::copy(iso, cut));
    ASSERT_TRUE(QFile::resize(cut, cutAt));

    // Names and sizes: a folder's time changes as a scratch folder comes and goes in it.
    auto listing = [&] {
        QStringList entries = snapshot(cacheHome.path());
        for (QString& entry : entries)
            entry = entry.section(u' ', 0, -2);
        return entries;
    };
    const QStringList before = listing();
    const CheckRun damaged = check({cut});
    EXPECT_EQ(damaged.exitCode, 1) << damaged.errors.toStdString();
    int lost = 0;
    for (const Extent& e : checked) {
        const QString line = lineFor(damaged, QString(e.path).replace(u'/', u'\\'));
        if (e.end > cutAt) {
            ++lost;
            EXPECT_TRUE(line.startsWith(QStringLiteral("DAMAGED ")) && line.endsWith(QStringLiteral("it lies past the end of the image, which is cut short")))
                << line.toStdString();
        } else {
            EXPECT_TRUE(line.startsWith(QStringLiteral("ok "))) << line.toStdString();
        }
    }
    EXPECT_GT(lost, 1);
    EXPECT_EQ(damaged.lines.last(), QStringLiteral("%1 files: %2 ok, 0 missing, %3 damaged")
                                        .arg(damaged.lines.size() - 2).arg(damaged.lines.size() - 2 - lost).arg(lost));
    EXPECT_EQ(listing(), before) << "the cut image leaves the cache as it was";

    const QString notes = work.filePath(QStringLiteral("notes.iso"));
    replaceFile(notes, "notes");
    const CheckRun notAnImage = check({notes});
    EXPECT_EQ(notAnImage.exitCode, 1);
    EXPECT_TRUE(notAnImage.errors.contains(QStringLiteral("kestrav: The file \"%1\" is not a disc image").arg(notes))) << notAnImage.errors.toStdString();
    EXPECT_TRUE(notAnImage.lines.isEmpty());
    EXPECT_EQ(listing(), before);
}
