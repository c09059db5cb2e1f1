// The command line of both programs and the options the launcher hands on.
#include "startup/display_scale.h"
#include "startup/options.h"

#include <QProcess>
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Startup;

namespace {

struct EnvOptions {
    explicit EnvOptions(const char* value) { qputenv(kOptionsVariable, value); }
    ~EnvOptions() { qunsetenv(kOptionsVariable); }
};

}

TEST(Options, CommandLines)
{
    const struct {
        Program program;
        QStringList args;
        QString folder;
        ReadingOrder order;
        int scale;
        bool check;
        const char* error; // part of the error, "" when none
    } cases[] = {
        {Program::Launcher, {}, "", ReadingOrder::System, 0, false, ""},
        {Program::Launcher, {"/media/cdrom"}, "/media/cdrom", ReadingOrder::System, 0, false, ""},
        {Program::Launcher, {"--rtl", "disc"}, "disc", ReadingOrder::RightToLeft, 0, false, ""},
        {Program::Launcher, {"--rtl", "--ltr"}, "", ReadingOrder::LeftToRight, 0, false, ""},
        {Program::Viewer, {"--scale", "2"}, "", ReadingOrder::System, 2, false, ""},
        {Program::Viewer, {"--scale=auto", "--rtl"}, "", ReadingOrder::RightToLeft, kAutoScale, false, ""},
        {Program::Launcher, {"--rtl", "--scale", "fit"}, "", ReadingOrder::RightToLeft, kFitScale, false, ""},
        {Program::Viewer, {"--scale=fit", "--scale", "2"}, "", ReadingOrder::System, 2, false, ""},
        {Program::Viewer, {"--check", "copy"}, "copy", ReadingOrder::System, 0, true, ""},
        {Program::Viewer, {"--", "--rtl"}, "--rtl", ReadingOrder::System, 0, false, ""},
        {Program::Viewer, {"-"}, "-", ReadingOrder::System, 0, false, ""},
        {Program::Launcher, {"--check"}, "", ReadingOrder::System, 0, false, "unknown option \"--check\""},
        {Program::Viewer, {"--scale"}, "", ReadingOrder::System, 0, false, "--scale needs a value"},
        {Program::Viewer, {"--scale", "0"}, "", ReadingOrder::System, 0, false, "not \"0\""},
        {Program::Viewer, {"--scale", "9"}, "", ReadingOrder::System, 0, false, "not \"9\""},
        {Program::Viewer, {"--scale=1.5"}, "", ReadingOrder::System, 0, false, "not \"1.5\""},
        {Program::Viewer, {"--scale", "big"}, "", ReadingOrder::System, 0, false, "not \"big\""},
        {Program::Viewer, {"--scale", "FIT"}, "", ReadingOrder::System, 0, false, "\"auto\" or \"fit\", not \"FIT\""},
        {Program::Viewer, {"a", "b"}, "", ReadingOrder::System, 0, false, "only one folder"},
        {Program::Viewer, {"-platform", "xcb"}, "", ReadingOrder::System, 0, false, "unknown option \"-platform\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Parsed p = parse(c.program, c.args);
        EXPECT_TRUE(p.error.contains(QString::fromUtf8(c.error))) << p.error.toStdString();
        if (*c.error)
            continue;
        EXPECT_EQ(p.options.folder, c.folder);
        EXPECT_EQ(p.options.readingOrder, c.order);
        EXPECT_EQ(p.options.scale, c.scale);
        EXPECT_EQ(p.options.check, c.check);
    }
}

TEST(Options, HelpAndVersionNameTheCommand)
{
    EXPECT_TRUE(parse(Program::Launcher, {"-h"}).options.help);
    EXPECT_TRUE(parse(Program::Viewer, {"--version"}).options.version);
    EXPECT_TRUE(helpText(Program::Launcher).startsWith(QStringLiteral("Usage: kestrun [OPTION]... [FOLDER]\n")));
    EXPECT_FALSE(helpText(Program::Launcher).contains(QStringLiteral("--check")));
    EXPECT_TRUE(helpText(Program::Viewer).contains(QStringLiteral("--check")));
    EXPECT_TRUE(versionText(Program::Viewer).startsWith(QStringLiteral("kestrav (Kestrun) ")));
}

// --wait is the launcher's alone, and never passed on to the viewer.
TEST(Options, WaitIsTheLaunchers)
{
    const Parsed launcher = parse(Program::Launcher, {"--wait", "--scale", "fit"});
    EXPECT_TRUE(launcher.error.isEmpty()) << launcher.error.toStdString();
    EXPECT_TRUE(launcher.options.wait);
    EXPECT_FALSE(parse(Program::Launcher, {}).options.wait);
    EXPECT_EQ(parse(Program::Viewer, {"--wait"}).error, QStringLiteral("unknown option \"--wait\""));
    EXPECT_EQ(viewerArguments(launcher.options), (QStringList{"--scale", "fit"}));
    EnvOptions env("--wait");
    EXPECT_TRUE(parseWithEnvironment(Program::Launcher, {}).error.contains(QStringLiteral("only --rtl, --ltr, --scale and --resume")));
    EXPECT_TRUE(helpText(Program::Launcher).contains(QStringLiteral("--wait")));
    EXPECT_FALSE(helpText(Program::Viewer).contains(QStringLiteral("--wait")));
}

// The environment's options come first; the command line overrides them.
TEST(Options, TheEnvironmentCarriesOnlyTheDisplayOptions)
{
    {
        EnvOptions env("--rtl --scale 3 --resume");
        const Parsed p = parseWithEnvironment(Program::Viewer, {});
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        EXPECT_EQ(p.options.readingOrder, ReadingOrder::RightToLeft);
        EXPECT_EQ(p.options.scale, 3);
        EXPECT_TRUE(p.options.resume);
        const Parsed overridden = parseWithEnvironment(Program::Viewer, {"--ltr", "--scale", "auto"});
        EXPECT_EQ(overridden.options.readingOrder, ReadingOrder::LeftToRight);
        EXPECT_EQ(overridden.options.scale, kAutoScale);
    }
    for (const char* bad : {"--check", "/media/cdrom", "--help", "--scale 0", "--wide"}) {
        EnvOptions env(bad);
        const Parsed p = parseWithEnvironment(Program::Viewer, {});
        EXPECT_TRUE(p.error.startsWith(QStringLiteral("KESTRUN_OPTIONS=\"%1\": ").arg(QLatin1String(bad)))) << p.error.toStdString();
    }
}

// What the launcher writes, the viewer reads back unchanged.
TEST(Options, DisplayOptionsRoundTrip)
{
    const QStringList lines[] = {{}, {"--rtl"}, {"--ltr", "--scale", "2"}, {"--scale", "auto"}, {"--rtl", "--scale", "fit"},
                                 {"--resume"}, {"--rtl", "--scale", "fit", "--resume"}};
    for (const QStringList& args : lines) {
        const Options o = parse(Program::Launcher, args + QStringList{"folder"}).options;
        const QStringList written = viewerArguments(o);
        EXPECT_EQ(written, args);
        const Options back = parse(Program::Viewer, QProcess::splitCommand(written.join(u' '))).options;
        EXPECT_EQ(back.readingOrder, o.readingOrder);
        EXPECT_EQ(back.scale, o.scale);
        EXPECT_EQ(back.resume, o.resume);
        EXPECT_TRUE(back.folder.isEmpty());
    }
}

TEST(Scale, LargestWholeFactorAtWhichThePageFits)
{
    const struct {
        QSize area;
        int factor;
    } cases[] = {
        {{1024, 738}, 1}, {{1599, 1200}, 1}, {{1600, 1200}, 2}, {{2560, 1400}, 2},
        {{3840, 2112}, 3}, {{3840, 2400}, 4}, {{7680, 4290}, 7}, {{640, 480}, 1}, {{0, 0}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittingScale(c.area), c.factor) << c.area.width() << " x " << c.area.height();
}

// In hundredths, rounded down so that the page never overhangs; not below 1,
// where Qt draws widgets wrongly.
TEST(Scale, FitIsTheLargestFactorInHundredthsAtWhichThePageFits)
{
    const struct {
        QSize area;
        double factor;
    } cases[] = {
        {{1920, 1080}, 1.8}, {{1920, 1048}, 1.74}, {{2560, 1440}, 2.4}, {{1000, 750}, 1.25},
        {{1200, 900}, 1.5}, {{1800, 1350}, 2.25}, {{1080, 1920}, 1.35}, {{800, 600}, 1},
        {{800, 570}, 1}, {{799, 600}, 1}, {{0, 0}, 1},
    };
    for (const auto& c : cases) {
        const double factor = fitScale(c.area);
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.area.width() << " x " << c.area.height();
        if (factor > 1) {
            EXPECT_LE(800 * factor, c.area.width() + 1e-9);
            EXPECT_LE(600 * factor, c.area.height() + 1e-9);
        }
    }
}

TEST(Scale, WithoutTheOptionNothingChanges)
{
    qputenv("QT_SCALE_FACTOR", "1.25");
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(applyScale(0, argc, argv), 0);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "1.25");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
    qunsetenv("QT_SCALE_FACTOR");
}
