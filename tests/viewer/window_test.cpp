// The viewer's window: placement, start-up, the background music's restart
// rule, a failing start-up, exit and the destruction of the devices.
#include "viewer_forms.h"

#include "app/Application.h"
#include "controls/bidi.h"
#include "startup/display_scale.h"
#include "support/recorded_errors.h"
#include "system/work_area.h"
#include "system/windows_path.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ViewerForms;

namespace {

struct ViewerTest : ::testing::Test {
    void SetUp() override { RecordedErrors::clear(); }
    void TearDown() override
    {
        setWorkAreaOverride(std::nullopt);
        setScreenUse({});
        setSystemRightToLeftOverride(std::nullopt);
        RecordedErrors::clear();
    }
};

}

TEST_F(ViewerTest, PageAreaPlacedForTheWorkAreaWidth)
{
    ScopedCwd in(discRoot());
    const struct {
        const char* what;
        QRect workArea;
        QPoint pageArea;
    } cases[] = {
        {"1024 x 768, task bar at the bottom", QRect(0, 0, 1024, 738), QPoint(115, 85)},
        {"1152 x 864, task bar at the bottom", QRect(0, 0, 1152, 834), QPoint(180, 110)},
        {"1280 x 1024", QRect(0, 0, 1280, 994), QPoint(0, 0)},
        {"1024 x 768, task bar at the left", QRect(62, 0, 962, 768), QPoint(0, 0)},
        {"1024 x 768, task bar at the right", QRect(0, 0, 962, 768), QPoint(0, 0)},
        {"800 x 600", QRect(0, 0, 800, 570), QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setWorkAreaOverride(c.workArea);
        auto form = ViewerPages::start({.show = false});
        EXPECT_EQ(form->geometry(), c.workArea);
        EXPECT_EQ(form->Notebook1->pos(), c.pageArea);
        EXPECT_EQ(form->Notebook1->size(), QSize(800, 600)) << "never scaled";
        EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(RecordedErrors::take().isEmpty());
    }
}

// The screens of the disc's day and of today's, each with and without
// --scale fit. Without it the page stands where the disc's rules put it. With
// it Qt draws every layout pixel fitScale times larger and the window holds
// the work area in layout pixels: the page, centred there, must come out
// centred on the screen's work area in device pixels, inside it and filling
// it one way, to within the hundredth the factor is rounded to. A work area
// that cannot hold the page at 1 leaves the window to the whole screen.
TEST_F(ViewerTest, PageAreaOnScreensOfEverySizeWithAndWithoutFit)
{
    ScopedCwd in(discRoot());
    const struct {
        const char* what;
        QRect workArea;    // device pixels
        QPoint placed;     // without the option
        double scale;      // with it
    } cases[] = {
        {"800 x 600, panel at the bottom", {0, 0, 800, 570}, {0, 0}, 1},
        {"1024 x 768, panel at the bottom", {0, 0, 1024, 738}, {115, 85}, 1.23},
        {"1152 x 864, panel at the bottom", {0, 0, 1152, 834}, {180, 110}, 1.39},
        {"1280 x 1024", {0, 0, 1280, 1024}, {0, 0}, 1.6},
        {"1366 x 768, panel at the top", {0, 32, 1366, 736}, {0, 0}, 1.22},
        {"1920 x 1080", {0, 0, 1920, 1080}, {0, 0}, 1.8},
        {"2560 x 1440, panel at the left", {48, 0, 2512, 1440}, {0, 0}, 2.4},
        {"3840 x 2160", {0, 0, 3840, 2160}, {0, 0}, 3.6},
        {"1080 x 1920, portrait", {0, 0, 1080, 1920}, {0, 0}, 1.35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setScreenUse({});
        setWorkAreaOverride(c.workArea);
        EXPECT_EQ(ViewerStart::start({.show = false})->Notebook1->pos(), c.placed);

        const double s = Startup::fitScale(c.workArea.size());
        EXPECT_DOUBLE_EQ(s, c.scale);
        // The work area as Qt gives it in layout pixels at that factor.
        const QRect layoutArea(qRound(c.workArea.x() / s), qRound(c.workArea.y() / s),
                               qRound(c.workArea.width() / s), qRound(c.workArea.height() / s));
        setScreenUse({.centred = true});
        setWorkAreaOverride(layoutArea);
        auto form = ViewerStart::start({.show = false});
        const bool pageCut = c.workArea.height() < 600;
        EXPECT_EQ(form->isFullScreen(), pageCut);
        if (pageCut)
            continue;
        EXPECT_EQ(form->geometry(), layoutArea);
        EXPECT_EQ(form->Notebook1->size(), QSize(800, 600));
        const QPointF page = QPointF(layoutArea.topLeft() + form->Notebook1->pos()) * s;
        const QRectF onScreen(page, QSizeF(800, 600) * s);
        const QRectF area(c.workArea);
        EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(onScreen)) << onScreen.x() << ", " << onScreen.y();
        // A layout pixel off at most, where the work area is an odd number of them.
        EXPECT_NEAR(onScreen.left() - area.left(), area.right() - onScreen.right(), 2 * s);
        EXPECT_NEAR(onScreen.top() - area.top(), area.bottom() - onScreen.bottom(), 2 * s);
        EXPECT_LE(std::min(area.width() - onScreen.width(), area.height() - onScreen.height()), 8.0);
        EXPECT_TRUE(RecordedErrors::take().isEmpty());
    }
}

// F11 and Alt+Enter come with --scale: the whole screen and back to the
// bounds and state before, the page centred again under fit. A number box
// holding the focus keeps its number: no key of the disc's is among them.
TEST_F(ViewerTest, FullScreenKeysSwitchToTheWholeScreenAndBack)
{
    ScopedCwd in(discRoot());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto start = [] {
        auto form = ViewerPages::start();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    };
    const auto press = [](TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form.windowHandle(), key, modifiers);
    };
    {
        SCOPED_TRACE("without --scale");
        auto form = start();
        const Qt::WindowStates before = form->windowState();
        press(*form, Qt::Key_F11);
        press(*form, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(form->windowState(), before);
        EXPECT_FALSE(form->isFullScreen());
    }

    setScreenUse({.centred = true, .fullScreenKeys = true});
    auto form = start();
    form->Image3Click(form.get());
    form->SpinEdit3->setValue(7);
    form->SpinEdit3->setFocus();
    ASSERT_TRUE(waitUntil([&] { return form->SpinEdit3->hasFocus(); }, 2000));
    // A window over a work area above a panel, which the offscreen screen lacks.
    const QRect workArea(0, 0, screen.width(), screen.height() - 30);
    form->setWindowState(Qt::WindowNoState);
    form->setGeometry(workArea);
    ASSERT_TRUE(waitUntil([&] { return form->geometry() == workArea; }, 2000));
    const QPoint centredInWorkArea((workArea.width() - 800) / 2, (workArea.height() - 600) / 2);
    EXPECT_EQ(form->Notebook1->pos(), centredInWorkArea);

    const QPoint centredOnScreen((screen.width() - 800) / 2, (screen.height() - 600) / 2);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool fullScreen;
    } presses[] = {
        {Qt::Key_F11, {}, true},
        {Qt::Key_Return, Qt::AltModifier, false},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, true},
        {Qt::Key_F11, {}, false},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key | p.modifiers).toString().toStdString());
        press(*form, p.key, p.modifiers);
        const QRect bounds = p.fullScreen ? screen : workArea;
        EXPECT_TRUE(waitUntil([&] { return form->geometry() == bounds; }, 2000)) << form->geometry().height();
        EXPECT_EQ(form->isFullScreen(), p.fullScreen);
        EXPECT_EQ(form->Notebook1->pos(), p.fullScreen ? centredOnScreen : centredInWorkArea);
        EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("7"));
        EXPECT_TRUE(form->SpinEdit3->hasFocus());
    }

    // From the maximised state it comes back maximised.
    form->setWindowState(Qt::WindowMaximized);
    press(*form, Qt::Key_F11);
    EXPECT_TRUE(form->isFullScreen());
    press(*form, Qt::Key_F11);
    EXPECT_EQ(form->windowState(), Qt::WindowMaximized);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(ViewerTest, StartsOnTheMenuWithLogoAndMusic)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start();
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(form->Image19->Picture().Width(), 289);
    EXPECT_EQ(form->Image19->Picture().Height(), 79);
    EXPECT_TRUE(form->Image6->Picture().Empty());
    EXPECT_EQ(form->Shape1->Left(), 519);
    EXPECT_EQ(form->MediaPlayer1->FileName(), QStringLiteral("dorvtarh\\allah.mp3"));
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->Timer2->Enabled());
    // Black around the page area.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::black));
    // The task bar shows the program's title: "Kestrav" for the disc's
    // program file; this test binary has a name of its own.
    EXPECT_EQ(form->windowTitle(), Application::programTitle(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(Application::programTitle(QStringLiteral("/media/cdrom/KESTRAV.DLL")), QStringLiteral("Kestrav"));
    // The program icon: a 32 x 32 folder on a transparent ground.
    const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(16, 20)), 255);
}

TEST_F(ViewerTest, RightToLeftOnlyUnderARightToLeftLocale)
{
    ScopedCwd in(discRoot());
    setWorkAreaOverride(QRect(0, 0, 1024, 738));
    for (const bool rtlSystem : {false, true}) {
        SCOPED_TRACE(rtlSystem ? "right-to-left system" : "left-to-right system");
        setSystemRightToLeftOverride(rtlSystem);
        auto form = ViewerPages::start({.show = false});
        EXPECT_EQ(form->BiDiMode(), bdRightToLeft);
        EXPECT_EQ(form->Panel1->BiDiMode(), bdRightToLeft) << "inherited";
        const Qt::LayoutDirection expected = rtlSystem ? Qt::RightToLeft : Qt::LeftToRight;
        EXPECT_EQ(form->layoutDirection(), expected);
        EXPECT_EQ(form->Panel1->layoutDirection(), expected);
        // Placement stays as the pixels say, mirrored or not.
        EXPECT_EQ(form->Notebook1->pos(), QPoint(115, 85));
        EXPECT_EQ(form->Image19->geometry(), QRect(495, 63, 289, 79));
    }
}

TEST_F(ViewerTest, MusicRestartsOnceShortlyAfterStartUp)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start({.show = false});
    NotifyLog log(*form);
    // The music plays from creation on; the open's notification waits for
    // the event loop, which is kept busy meanwhile.
    ASSERT_TRUE(blockUntil([&] { return form->MediaPlayer1->Position() >= 600; }, 10000));
    ASSERT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    ASSERT_TRUE(waitUntil([&] { return !log.entries.empty(); }, 10000));
    EXPECT_EQ(log.entries[0].outcome, nvSuccessful);
    EXPECT_EQ(log.entries[0].mode, mpPlaying);
    EXPECT_LT(log.entries[0].position, 500) << "started over";
    // The restart's seek ended the first play: that report restarts nothing,
    // and the music plays on.
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() >= 2 && form->MediaPlayer1->Position() >= 700; }, 10000));
    EXPECT_EQ(log.entries[1].outcome, nvAborted);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_EQ(log.entries.size(), 2u) << "no second restart";
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(ViewerTest, MusicLoopsAtItsEnd)
{
    SmallTree tree;
    ScopedCwd in(tree.root());
    auto form = ViewerPages::start({.show = false});
    NotifyLog log(*form);
    ASSERT_TRUE(waitUntil([&] { return log.count(nvSuccessful) >= 3; }, 30000))
        << "the start-up restart and two ends of play";
    for (const Notification& n : log.entries) {
        if (n.outcome != nvSuccessful)
            continue;
        EXPECT_EQ(n.mode, mpPlaying);
        EXPECT_LT(n.position, 500);
    }
    EXPECT_EQ(form->MediaPlayer1->FileName(), QStringLiteral("dorvtarh\\allah.mp3"));
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(ViewerTest, AbortedOrSupersededPlayRestartsNothing)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start({.show = false});
    NotifyLog log(*form);
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() >= 2; }, 10000)) << "start-up restart done";
    log.entries.clear();

    // A seek ends the pending play: aborted. The player stands at 3000.
    form->MediaPlayer1->setPosition(3000);
    ASSERT_TRUE(waitUntil([&] { return !log.entries.empty(); }, 10000));
    EXPECT_EQ(log.entries[0].outcome, nvAborted);
    EXPECT_EQ(log.entries[0].mode, mpStopped);
    EXPECT_EQ(log.entries[0].position, 3000);

    // A second play asking for a notification supersedes the first.
    form->MediaPlayer1->Play();
    form->MediaPlayer1->Play();
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() >= 2; }, 10000));
    EXPECT_EQ(log.entries[1].outcome, nvSuperseded);
    pump(300);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_GE(form->MediaPlayer1->Position(), 3000) << "not restarted";
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

// The music ends just as a page is entered: the entry closes MediaPlayer1
// before the end is handled, and the end then restarts nothing and reports
// nothing.
TEST_F(ViewerTest, EndOfMusicMeetingAPageEntryIsIgnored)
{
    SmallTree tree;
    ScopedCwd in(tree.root());
    auto form = ViewerPages::start({.show = false});
    NotifyLog log(*form);
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() >= 2; }, 10000)) << "start-up restart done";
    log.entries.clear();
    // The end comes while the loop is busy; a little longer, so that its
    // report is queued.
    ASSERT_TRUE(blockUntil([&] { return form->MediaPlayer1->Position() >= form->MediaPlayer1->Length() - 27; }, 10000));
    QTest::qSleep(scaledMs(300));
    form->MediaPlayer1->Close(); // as every entry operation does
    form->Notebook1->setPageIndex(pgAbout);
    pump(500);
    EXPECT_EQ(log.count(nvSuccessful), 0);
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(ViewerTest, MissingLogoReportsOnceAndLeavesTheMenuSilent)
{
    SmallTree tree(SmallTree::All & ~SmallTree::Logo);
    ScopedCwd in(tree.root());
    auto form = ViewerPages::start();
    const QStringList reported = RecordedErrors::take();
    pump(500);
    EXPECT_EQ(reported, QStringList(QStringLiteral("Cannot open file \"%1\". No such file or directory")
                                        .arg(QDir(tree.root()).filePath(QStringLiteral("dorvtarh/tarh1.bmp")))));
    EXPECT_EQ(RecordedErrors::take(), QStringList()) << "once";
    EXPECT_TRUE(form->isVisible()) << "the window is still shown";
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_TRUE(form->Image19->Picture().Empty());
    EXPECT_FALSE(form->MediaPlayer1->isOpen()) << "silent";
    EXPECT_EQ(form->Notebook1->pos(), QPoint(115, 85)) << "showing still ran";

    // The first return to the menu starts the music.
    form->Notebook1->setPageIndex(pgAbout);
    QTest::mouseClick(form->SpeedButton18, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(ViewerTest, MissingMusicLeavesTheMenuSilent)
{
    SmallTree tree(SmallTree::All & ~SmallTree::Music);
    ScopedCwd in(tree.root());
    auto form = ViewerPages::start();
    const QStringList errors = RecordedErrors::take();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_FALSE(form->Image19->Picture().Empty());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_TRUE(form->isVisible());
}

// Exit: the close request asks nothing and ends the program; destroying the
// window closes every device still open.
TEST_F(ViewerTest, ExitClosesTheWindowAndTheDevices)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start();
    const QString lesson = QStringLiteral("KERIV 001.mp3");
    form->MediaPlayer2->setFileName(lesson);
    form->MediaPlayer2->Open();
    form->MediaPlayer2->Play();
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() > 0; }, 10000));
    EXPECT_EQ(openFilesNamed(QStringLiteral("allah.mp3")), 1);
    EXPECT_EQ(openFilesNamed(lesson), 1);

    // The click comes from the program's own message loop, which it ends.
    ASSERT_TRUE(qApp->quitOnLastWindowClosed());
    QTimer::singleShot(0, form.get(), [&] { QTest::mouseClick(form->SpeedButton14, Qt::LeftButton, {}, QPoint(14, 14)); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(30000);
    EXPECT_EQ(QApplication::exec(), 0) << "the message loop ended by itself";
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(RecordedErrors::take().isEmpty()) << "no question, no error";

    form.reset();
    EXPECT_EQ(openFilesNamed(QStringLiteral("allah.mp3")), 0);
    EXPECT_EQ(openFilesNamed(lesson), 0);
}
