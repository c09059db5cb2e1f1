// Both programs as a Persian user starts them (LANG=fa_IR.UTF-8, the locale
// made for the tests with localedef): their own texts in Persian, with paths
// and commands isolated, Persian digits; the disc check's status words and
// exit codes as in English; LC_ALL=C gives English whatever LANGUAGE says.
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QString kLauncher = QStringLiteral(KESTRUN_PATH);
const QString kViewer = QStringLiteral(KESTRAV_PATH);
const QString kDisc = QStringLiteral(KESTRUN_DISC_DIR);
// The locale, made by the build so that the machine needs none generated.
const QString kLocales = QStringLiteral(PERSIAN_LOCPATH);

// U+2068 ... U+2069: how the Persian texts set a path or command apart.
QString isolated(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

QString persianNumber(int n)
{
    return QLocale(QLocale::Persian, QLocale::Iran).toString(n);
}

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString errors;
};

class PersianRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(kLocales + QStringLiteral("/fa_IR.UTF-8/LC_CTYPE")))
            << "no fa_IR.UTF-8 locale in " << kLocales.toStdString() << " (the build makes it with localedef)";
    }

    // The program with the test's locales and only the locale variables
    // given, without a display.
    static ProgramRun run(const QString& program, const QStringList& args, const QMap<QString, QString>& locale,
                          const QString& workingDir = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOCPATH"), kLocales);
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "KESTRUN_OPTIONS", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        for (auto it = locale.begin(); it != locale.end(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        if (!workingDir.isEmpty())
            process.setWorkingDirectory(workingDir);
        process.start(program, args);
        ProgramRun result;
        if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    static inline const QMap<QString, QString> persian{{QStringLiteral("LANG"), QStringLiteral("fa_IR.UTF-8")}};
};

}

TEST_F(PersianRun, AFolderThatIsNotThere)
{
    const ProgramRun r = run(kViewer, {QStringLiteral("--check"), QStringLiteral("/nonexistent")}, persian);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("kestrav: پوشه‌ی «%1» وجود ندارد.\n").arg(isolated(QStringLiteral("/nonexistent")))))
        << r.errors.toStdString();
    EXPECT_EQ(r.out, QString());
}

TEST_F(PersianRun, NoDiscFound)
{
    QTemporaryDir home;
    QTemporaryDir media;
    QMap<QString, QString> env = persian;
    env.insert(QStringLiteral("KESTRUN_DISC_SEARCH"), media.path());
    const ProgramRun r = run(kViewer, {QStringLiteral("--check")}, env, home.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("kestrav: دیسک پیدا نشد: پوشه‌ی %1 ").arg(isolated(QDir(home.path()).canonicalPath()))))
        << r.errors.toStdString();
    // Each folder searched with a right-to-left mark, for a line of it alone.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("(\u200f%1)").arg(isolated(media.path())))) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("«%1»").arg(isolated(QStringLiteral("kestrav /media/cdrom")))))
        << r.errors.toStdString();
}

// --help and an option's error, printed before the program has started its
// application: Persian too, the digits Persian, the option's value isolated.
TEST_F(PersianRun, HelpAndOptionErrors)
{
    for (const QString& program : {kLauncher, kViewer}) {
        const ProgramRun help = run(program, {QStringLiteral("--help")}, persian);
        EXPECT_EQ(help.exitCode, 0);
        const QString command = program == kViewer ? QStringLiteral("kestrav") : QStringLiteral("kestrun");
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("استفاده: %1\n").arg(isolated(command + QStringLiteral(" [گزینه]... [پوشه]")))))
            << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("۸۰۰ × ۶۰۰"))) << help.out.toStdString();
        EXPECT_FALSE(help.out.contains(QStringLiteral("Usage"))) << help.out.toStdString();
        EXPECT_EQ(help.out.contains(QStringLiteral("--check")), program == kViewer);
    }
    const ProgramRun scale = run(kLauncher, {QStringLiteral("--scale"), QStringLiteral("9")}, persian);
    EXPECT_EQ(scale.exitCode, 2);
    // contains: a sanitizer build may add its own report at the end.
    EXPECT_TRUE(scale.errors.contains(QStringLiteral("kestrun: گزینه‌ی %1 یک عدد صحیح از ۱ تا ۸، «auto» یا «fit» می‌پذیرد، نه «%2»\n"
                                           "برای آگاهی بیشتر، «%3» را اجرا کنید.\n")
                                .arg(isolated(QStringLiteral("--scale")), isolated(QStringLiteral("9")),
                                     isolated(QStringLiteral("kestrun --help")))))
        << scale.errors.toStdString();
}

// The sample disc checked: Persian around the report, the report's status
// column and exit code as in any language.
TEST_F(PersianRun, TheDiscCheckKeepsItsStatusWords)
{
    ASSERT_TRUE(QFileInfo::exists(kDisc + QStringLiteral("/.sample-disc.stamp")))
        << "no sample disc in " << kDisc.toStdString() << " (cmake --build build --target disc)";
    const ProgramRun r = run(kViewer, {QStringLiteral("--check"), kDisc}, persian);
    EXPECT_EQ(r.exitCode, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2) << r.out.toStdString();
    const int files = int(lines.size()) - 2;
    EXPECT_EQ(lines.first(), QStringLiteral("بررسی %1 پرونده در %2").arg(persianNumber(files), isolated(QDir(kDisc).canonicalPath())));
    for (const QString& line : lines.mid(1, files))
        EXPECT_TRUE(line.startsWith(QStringLiteral("ok      "))) << line.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("dorvtarh/tarh01.jpg ")).value(0).endsWith(QStringLiteral("۸۰۰ × ۶۰۰")))
        << r.out.toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("%1 پرونده: %1 سالم، ۰ گم‌شده، ۰ آسیب‌دیده").arg(persianNumber(files)));
}

// A script's way to English output, whatever languages the user lists.
TEST_F(PersianRun, TheCLocaleGivesEnglish)
{
    for (const QString& c : {QStringLiteral("C"), QStringLiteral("C.UTF-8")}) {
        const QMap<QString, QString> env{{QStringLiteral("LANG"), QStringLiteral("fa_IR.UTF-8")},
                                         {QStringLiteral("LANGUAGE"), QStringLiteral("fa")},
                                         {QStringLiteral("LC_ALL"), c}};
        const ProgramRun r = run(kViewer, {QStringLiteral("--check"), QStringLiteral("/nonexistent")}, env);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.errors.contains(QStringLiteral("kestrav: The folder \"/nonexistent\" does not exist.\n")))
            << c.toStdString() << ": " << r.errors.toStdString();
    }
}

// A file that is not a disc image, named to the check under a Persian locale:
// the message in Persian, the path isolated, nothing written to the cache.
TEST_F(PersianRun, ABadImageIsNamedInPersian)
{
    QTemporaryDir work;
    const QString notes = work.filePath(QStringLiteral("notes.iso"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    QMap<QString, QString> env = persian;
    env.insert(QStringLiteral("XDG_CACHE_HOME"), work.filePath(QStringLiteral("cache")));
    const ProgramRun r = run(kViewer, {QStringLiteral("--check"), notes}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("kestrav: پرونده‌ی «%1» تصویر دیسک نیست: ").arg(isolated(notes)))) << r.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("cache/kestrun"))));
}
