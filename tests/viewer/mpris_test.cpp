// The viewer as the desktop's player controls see it: the running viewer on
// the offscreen platform over a small content tree, on the session bus
// dbus-run-session gives the test, driven by playerctl and read with
// dbus-send as separate processes, and by the media keys in its window.
#include "viewer/LessonRemote.h"
#include "viewer/PlaybackKeys.h"
#include "viewer/Unit1.h"
#include "support/viewer_pages.h"

#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/bus_clients.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/user_input.h"
#include "startup/translation.h"
#include "system/codepage.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.kestrav");
const QString kTitle1 = QStringLiteral("درس اول: آغاز");
const QString kTitle2 = QStringLiteral("درس دوم");

// Lessons of 30 s and 20 s, two sound clips of 20 s and the gallery's first picture.
const auto* const kContent = ContentTree::add([](const QString& root) {
    ContentTree::writeMenuFiles(root);
    ContentFiles::writePicture(QStringLiteral("dorvtarh/tarh01.jpg"), {800, 600}, QColor(40, 60, 90));
    ContentFiles::writePicture(QStringLiteral("dorvtarh/tarh02.jpg"), {800, 600}, QColor(90, 60, 40));
    ContentFiles::writePicture(QStringLiteral("dorvtarh/sound.jpg"), {200, 150}, QColor(10, 200, 10));
    ContentFiles::writePicture(QStringLiteral("dorv/s01.jpg"), {467, 322}, QColor(200, 10, 10));
    ContentFiles::write(QStringLiteral("dorvmatn/navarha.txt"),
                        CodePage::encode(QStringLiteral("001=") + kTitle1 + QStringLiteral("\r\n002=") + kTitle2 + QStringLiteral("\r\n"), 1256));
    ContentTree::writeTone(QStringLiteral("KERIV 001.mp3"), 30);
    ContentTree::writeTone(QStringLiteral("KERIV 002.mp3"), 20);
    ContentTree::writeTone(QStringLiteral("dorv/abcs01.mp3"), 20);
    ContentTree::writeTone(QStringLiteral("dorv/abcs02.mp3"), 20);
}, ContentTree::WorkIn::Tree);

using BusClients::playerctl;
const auto client = BusClients::run;

// A property as dbus-send prints it: "variant double 1".
QString property(const QString& interface, const QString& name)
{
    return client(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"), QStringLiteral("--dest=") + kBusName,
                   QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                   QStringLiteral("string:") + interface, QStringLiteral("string:") + name})
        .simplified();
}

QString rate() { return property(QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Rate")); }

// The player's length as the bus gives it, in microseconds.
QString lengthUs(const TMediaPlayer* player) { return QString::number(qint64(player->Length()) * 1000); }

// A media key pressed and released in the window, as the window system
// sends it (it has no text).
void mediaKey(QWidget* w, Qt::Key key)
{
    QTest::sendKeyEvent(QTest::Press, user::windowOf(w), key, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, user::windowOf(w), key, QString(), Qt::NoModifier);
}

bool onBus() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kBusName); }

class ViewerMpris : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        RecordedErrors::clear();
        form = ViewerPages::start({.pageAreaAtOrigin = true});
        ASSERT_TRUE(form->MediaPlayer1->isOpen());
    }

    void TearDown() override
    {
        form.reset();
        EXPECT_TRUE(waitUntil([] { return !onBus(); }, 10'000));
        EXPECT_EQ(RecordedErrors::take(), QStringList());
    }

    void click(QWidget* w) { user::click(w, w->rect().center()); }

    void playLesson(int row)
    {
        click(form->Image2);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgLessons);
        const QRect cell = form->ValueListEditor1->cellRect(1, row);
        user::click(form->ValueListEditor1->viewport(), cell.center());
        ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Mode() == mpPlaying; }, 10'000));
    }

    bool lessonMode(TMPModes mode) { return waitUntil([&] { return form->MediaPlayer2->Mode() == mode; }, 10'000); }

    std::unique_ptr<TForm1> form;
};

TEST_F(ViewerMpris, TheLessonThatPlaysAndItsCommands)
{
    // The menu's music is never offered.
    pump(300);
    EXPECT_FALSE(onBus());

    playLesson(1);
    ASSERT_TRUE(waitUntil(onBus, 10'000));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}), kTitle1);
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:length")}), lengthUs(form->MediaPlayer2));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:album")}), QStringLiteral("Kestrun"));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));
    EXPECT_EQ(rate(), QStringLiteral("variant double 1"));
    EXPECT_EQ(property(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")), QStringLiteral("variant Kestrav"));
    EXPECT_EQ(property(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("DesktopEntry")), QStringLiteral("variant kestrav"));

    EXPECT_EQ(playerctl({QStringLiteral("play-pause")}), QString());
    EXPECT_TRUE(lessonMode(mpPaused));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"));
    EXPECT_EQ(playerctl({QStringLiteral("play-pause")}), QString());
    EXPECT_TRUE(lessonMode(mpPlaying));

    // From where it played, on to 10 s, and it plays on.
    EXPECT_EQ(playerctl({QStringLiteral("position"), QStringLiteral("10")}), QString());
    EXPECT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() >= 10'000; }, 10'000));
    EXPECT_TRUE(lessonMode(mpPlaying));
    const double at = playerctl({QStringLiteral("position")}).toDouble();
    EXPECT_GE(at, 10.0);
    EXPECT_LT(at, 30.0);

    // Next: the page's own next button, the list's next row.
    EXPECT_EQ(playerctl({QStringLiteral("next")}), QString());
    EXPECT_TRUE(waitUntil([&] { return form->ValueListEditor1->Row() == 2; }, 10'000));
    EXPECT_TRUE(lessonMode(mpPlaying));
    EXPECT_TRUE(waitUntil([] { return playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}) == kTitle2; }, 10'000));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:length")}), lengthUs(form->MediaPlayer2));
    // The last lesson has no next.
    EXPECT_TRUE(playerctl({QStringLiteral("next")}).startsWith(QStringLiteral("<failed>")));
    EXPECT_EQ(playerctl({QStringLiteral("previous")}), QString());
    EXPECT_TRUE(waitUntil([&] { return form->ValueListEditor1->Row() == 1; }, 10'000));

    EXPECT_EQ(playerctl({QStringLiteral("stop")}), QString());
    EXPECT_TRUE(lessonMode(mpStopped));
    EXPECT_EQ(form->MediaPlayer2->Position(), 0);

    // Back on the menu, with its music: off the bus.
    click(form->SpeedButton15);
    EXPECT_TRUE(waitUntil([] { return !onBus(); }, 10'000));
}

// The Rate is the session's speed, both ways: a step by Ctrl+Up shows on the
// bus, and a rate set over the bus plays the lesson at it and shows on the page.
TEST_F(ViewerMpris, TheRateIsTheListenersSpeed)
{
    playLesson(1);
    ASSERT_TRUE(waitUntil(onBus, 10'000));
    user::key(form->ValueListEditor1, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form->MediaPlayer2->Rate(), 1.1);
    EXPECT_TRUE(waitUntil([] { return rate() == QStringLiteral("variant double 1.1"); }, 10'000)) << rate().toStdString();

    EXPECT_EQ(client(QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + kBusName,
                      QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                      QStringLiteral("string:org.mpris.MediaPlayer2.Player"), QStringLiteral("string:Rate"),
                      QStringLiteral("variant:double:1.5")})
                  .startsWith(QStringLiteral("<failed>")),
              false);
    EXPECT_TRUE(waitUntil([&] { return form->playbackKeys->speed() == 1.5; }, 10'000));
    EXPECT_DOUBLE_EQ(form->MediaPlayer2->Rate(), 1.5);
    EXPECT_EQ(form->playbackKeys->speedText(), QStringLiteral("\u00d71.5"));
    EXPECT_TRUE(waitUntil([] { return rate() == QStringLiteral("variant double 1.5"); }, 10'000)) << rate().toStdString();
    user::key(form->ValueListEditor1, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([] { return rate() == QStringLiteral("variant double 1"); }, 10'000));
}

TEST_F(ViewerMpris, MediaKeysInTheWindow)
{
    playLesson(1);
    mediaKey(form.get(), Qt::Key_MediaTogglePlayPause);
    EXPECT_TRUE(lessonMode(mpPaused));
    mediaKey(form.get(), Qt::Key_MediaPlay);
    EXPECT_TRUE(lessonMode(mpPlaying));
    mediaKey(form.get(), Qt::Key_MediaPause);
    EXPECT_TRUE(lessonMode(mpPaused));
    mediaKey(form.get(), Qt::Key_MediaNext);
    EXPECT_TRUE(waitUntil([&] { return form->ValueListEditor1->Row() == 2; }, 10'000));
    EXPECT_TRUE(lessonMode(mpPlaying));
    mediaKey(form.get(), Qt::Key_MediaPrevious);
    EXPECT_TRUE(waitUntil([&] { return form->ValueListEditor1->Row() == 1; }, 10'000));
    mediaKey(form.get(), Qt::Key_MediaStop);
    EXPECT_TRUE(lessonMode(mpStopped));

    // On the menu the keys leave its music alone.
    click(form->SpeedButton15);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    mediaKey(form.get(), Qt::Key_MediaTogglePlayPause);
    pump(300);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
}

TEST_F(ViewerMpris, TheGallerysSoundClips)
{
    click(form->Image3);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgGallery);
    // Picture mode: no clip, nothing offered.
    pump(300);
    EXPECT_FALSE(onBus());
    click(form->SpeedButton8);
    ASSERT_TRUE(waitUntil(onBus, 10'000));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}), QStringLiteral("Sound clip 1"));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:length")}), lengthUs(form->MediaPlayer1));
    EXPECT_TRUE(playerctl({QStringLiteral("previous")}).startsWith(QStringLiteral("<failed>")));
    EXPECT_EQ(playerctl({QStringLiteral("next")}), QString());
    EXPECT_TRUE(waitUntil([&] { return form->SpinEdit4->Value() == 2; }, 10'000));
    EXPECT_TRUE(waitUntil([] { return playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}) == QStringLiteral("Sound clip 2"); }, 10'000));
    EXPECT_EQ(playerctl({QStringLiteral("play-pause")}), QString());
    EXPECT_TRUE(waitUntil([&] { return form->MediaPlayer1->Mode() == mpPaused; }, 10'000));
    // Back to pictures: the clip closes and the player leaves the bus.
    click(form->SpeedButton3);
    EXPECT_TRUE(waitUntil([] { return !onBus(); }, 10'000));
}

// Last of the program: the translation stays installed once it is.
TEST(ViewerMprisInPersian, TheNamesAndNumbersInPersian)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    ASSERT_TRUE(Startup::installTranslation(QLocale(QLocale::Persian, QLocale::Iran)));
    RecordedErrors::clear();
    {
        std::unique_ptr<TForm1> form = ViewerPages::start({.pageAreaAtOrigin = true});
        user::click(form->Image3, form->Image3->rect().center());
        user::click(form->SpeedButton8, form->SpeedButton8->rect().center());
        ASSERT_TRUE(waitUntil(onBus, 10'000));
        EXPECT_EQ(property(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")),
                  QStringLiteral("variant کستراو"));
        EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:album")}), QStringLiteral("کسترون"));
        EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}), QStringLiteral("صدای ۱"));
    }
    QLocale::setDefault(before);
    EXPECT_TRUE(waitUntil([] { return !onBus(); }, 10'000));
    EXPECT_EQ(RecordedErrors::take(), QStringList());
}

}
