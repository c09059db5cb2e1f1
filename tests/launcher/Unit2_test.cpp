#include "launcher/Unit2.h"

#include "controls/TImage.h"
#include "controls/TMediaPlayer.h"
#include "controls/TNotebook.h"
#include "controls/TSpeedButton.h"
#include "launcher_content.h"
#include "media/MciDevice.h"
#include "support/user_input.h"
#include "support/scoped.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/start_record.h"
#include "support/test_media.h"
#include "system/windows_path.h"
#include "system/work_area.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Long enough to open and play, short enough to loop a few times in a test.
constexpr int kSoundMs = 600;

// Form coordinates (the page lies at the window's origin).
const QRect kImage7(306, 340, 102, 21);
const QPoint kOnRunPicture = kImage7.center();
const QPoint kOnPicture(120, 90);
const QPoint kOnCloseButton(6 + 11, 448 + 11);

bool near(QRgb a, QColor b, int tolerance = 6)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// A content folder as the working directory, the recording stand-in for the
// viewer at hand, and one launcher window at a time.
class LauncherForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestMedia::startSilentMedia(); }

    void SetUp() override
    {
        ASSERT_TRUE(content.isValid() && scratch.isValid());
        ASSERT_TRUE(LauncherContent::writeAll(content.path(), kSoundMs));
        ASSERT_TRUE(cwd.ok());
        RecordedErrors::clear();
    }

    void TearDown() override
    {
        delete form;
        RecordedErrors::clear();
    }

    // Builds the window; FormCreate has run and reported its failures when
    // this returns, the window not yet shown.
    TForm1* create()
    {
        form = new TForm1;
        return form;
    }

    TForm1* createAndShow()
    {
        create();
        user::showActive(form);
        return form;
    }

    // The stand-in for the viewer, where a started "Kestrav.dll" is found.
    void putViewer()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDER_PATH), content.filePath(QStringLiteral("Kestrav.dll"))));
    }

    QString recordPath() const { return scratch.filePath(QStringLiteral("record")); }

    // How the stand-in was started; empty when it did not start within timeoutMs.
    std::map<std::string, std::string> viewerRecord(int timeoutMs) const
    {
        waitUntil([&] { return QFile::exists(recordPath()); }, timeoutMs);
        return readStartRecord(recordPath());
    }

    bool ended() const { return !form->isVisible() && !form->MediaPlayer1->isOpen(); }

    QImage shown() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QTemporaryDir content;
    QTemporaryDir scratch;
    ScopedCwd cwd {content.path()};
    ScopedEnv record {"KESTRUN_TEST_RECORD", QFile::encodeName(scratch.filePath(QStringLiteral("record")))};
    QPointer<TForm1> form;
};

}

TEST(LauncherWindow, CentredOnTheScreenTruncatedAndNotBelowZero)
{
    const struct {
        QSize screen;
        QPoint at;
    } cases[] = {
        {{1024, 768}, {155, 146}},
        {{1025, 769}, {156, 146}},
        {{800, 600}, {43, 62}},
        {{714, 477}, {0, 0}},
        {{640, 480}, {0, 2}},
        {{600, 400}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1::screenCentre(c.screen, {713, 476}), c.at) << c.screen.width() << "x" << c.screen.height();
}

// Under --scale fit the window stands centred on the work area, as the
// viewer's page does, not on the whole screen.
TEST_F(LauncherForm, UnderFitCentredOnTheWorkArea)
{
    struct Restore {
        ~Restore()
        {
            setScreenUse({});
            setWorkAreaOverride(std::nullopt);
        }
    } restore;
    setScreenUse({.centred = true});
    setWorkAreaOverride(QRect(0, 32, 1024, 736)); // a panel along the top
    create();
    EXPECT_EQ(form->geometry(), QRect(155, 32 + 130, 713, 476));
}

TEST_F(LauncherForm, BorderlessCentredWindowWithItsControlsInOrder)
{
    createAndShow();
    EXPECT_TRUE(RecordedErrors::take().isEmpty());

    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form->geometry(), QRect(screen.topLeft() + TForm1::screenCentre(screen.size(), {713, 476}), QSize(713, 476)));

    EXPECT_EQ(form->Notebook1->geometry(), QRect(0, 0, 713, 476));
    EXPECT_EQ(form->Notebook1->Pages(), QStringList {QStringLiteral("01")});
    EXPECT_EQ(form->Notebook1->Color(), clBtnFace);

    // Bottom to top, as the page stacks its children.
    const std::vector<std::pair<QWidget*, QRect>> controls = {
        {form->Image1, QRect(2, 2, 709, 472)},
        {form->Image4, QRect(301, 337, 110, 28)},
        {form->Image7, kImage7},
        {form->SpeedButton1, QRect(6, 448, 23, 22)},
    };
    QWidget* page = form->Notebook1->Page(0);
    QList<QWidget*> stacked = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(stacked.size(), qsizetype(controls.size()));
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(stacked[qsizetype(i)], controls[i].first) << i;
        EXPECT_EQ(controls[i].first->geometry(), controls[i].second) << i;
    }

    EXPECT_EQ(form->Image4->Cursor(), crHandPoint);
    EXPECT_EQ(form->SpeedButton1->Cursor(), crDrag);
    EXPECT_FALSE(form->Image1->ShowHint());
    EXPECT_FALSE(form->SpeedButton1->ShowHint());
    EXPECT_TRUE(form->Image4->Picture().Empty());
    EXPECT_EQ(form->Image7->Picture().Width(), 102);
    EXPECT_EQ(form->Image7->Picture().Height(), 21);
    EXPECT_TRUE(form->Image7->Visible());
    EXPECT_TRUE(form->SpeedButton1->Flat());
    EXPECT_EQ(form->SpeedButton1->NumGlyphs(), 2);
    EXPECT_EQ(form->SpeedButton1->Glyph().size(), QSize(32, 16));

    // The intro picture from the top-left corner, in a 2-pixel button-face frame.
    const QImage g = shown();
    const QRgb face = toQColor(clBtnFace).rgb();
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 200), QPoint(711, 300), QPoint(400, 475)})
        EXPECT_EQ(g.pixel(p), face) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 2), QPoint(360, 100), QPoint(710, 473)})
        EXPECT_TRUE(near(g.pixel(p), LauncherContent::kPictureColour)) << p.x() << "," << p.y();
    // The run button is blue, unlike the picture under it.
    const QRgb button = g.pixel(kImage7.topLeft() + QPoint(10, 10));
    EXPECT_FALSE(near(button, LauncherContent::kPictureColour, 20));
    EXPECT_GT(qBlue(button), qRed(button));

    EXPECT_EQ(form->MediaPlayer1->FileName(), QStringLiteral("rabana.wav"));
    EXPECT_TRUE(form->MediaPlayer1->isOpen());
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
}

TEST_F(LauncherForm, IntroSoundStartsAgainFromItsBeginningAtItsEnd)
{
    create();
    TMediaPlayer* player = form->MediaPlayer1;
    struct Seen {
        TMPNotifyValues value;
        int positionAfter;
        TMPModes modeAfter;
    };
    std::vector<Seen> seen;
    int highest = 0;
    const TNotifyEvent loop = player->OnNotify;
    player->OnNotify = [&](QObject* sender) {
        highest = std::max(highest, player->Position());
        loop(sender);
        seen.push_back({player->NotifyValue(), player->Position(), player->Mode()});
    };

    // Three ends of a 600 ms sound; a generous wait on a loaded machine.
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= 3; }, 30000)) << seen.size();
    EXPECT_GE(highest, kSoundMs - 50); // each notification came at the end
    for (const Seen& s : seen) {
        EXPECT_EQ(s.value, nvSuccessful);
        EXPECT_LT(s.positionAfter, kSoundMs / 2);
        EXPECT_EQ(s.modeAfter, mpPlaying);
    }
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(LauncherForm, RunPictureHidesUnderThePointerAndShowsAgainOverThePicture)
{
    createAndShow();
    QWindow* window = form->windowHandle();

    user::move(form, kOnPicture);
    EXPECT_TRUE(form->Image7->Visible());

    user::move(form, kOnRunPicture);
    EXPECT_FALSE(form->Image7->Visible());
    // The pointer is now over the run button's click area, with its hand.
    EXPECT_EQ(form->childAt(kOnRunPicture), form->Image4);
    user::move(form, kOnRunPicture + QPoint(1, 0));
    EXPECT_EQ(window->cursor().shape(), crHandPoint);

    // Moves over the close button change nothing.
    user::move(form, kOnCloseButton);
    EXPECT_FALSE(form->Image7->Visible());
    EXPECT_EQ(window->cursor().shape(), crDrag);

    user::move(form, kOnPicture);
    EXPECT_TRUE(form->Image7->Visible());
    EXPECT_EQ(window->cursor().shape(), crDefault);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

// The pointer rests on the run button as the window appears: the first click
// there lands on the run picture, which does nothing; once the pointer has
// moved on it, a click there starts the viewer.
TEST_F(LauncherForm, AClickOnTheVisibleRunPictureStartsNothing)
{
    putViewer();
    // A window at the same place leaves the pointer where the run button appears.
    createAndShow();
    user::move(form, kOnRunPicture);
    delete form;

    createAndShow();
    ASSERT_TRUE(form->Image7->Visible());
    user::click(form, kOnRunPicture);
    EXPECT_TRUE(form->Image7->Visible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->MediaPlayer1->isOpen());

    user::move(form, kOnRunPicture + QPoint(1, 0));
    EXPECT_FALSE(form->Image7->Visible());
    user::click(form, kOnRunPicture + QPoint(1, 0));
    EXPECT_TRUE(ended());
    EXPECT_FALSE(viewerRecord(30000).empty());
}

TEST_F(LauncherForm, RunClickStartsTheViewerByItsBareNameHereAndEnds)
{
    putViewer();
    createAndShow();
    user::move(form, kOnRunPicture);
    user::click(form, kOnRunPicture);
    EXPECT_TRUE(ended());

    auto record = viewerRecord(30000);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record["argv0"], "Kestrav.dll");
    EXPECT_EQ(record["argc"], "1");
    const QString here = QFileInfo(content.path()).canonicalFilePath();
    EXPECT_EQ(record["cwd"], here.toStdString());
    EXPECT_EQ(record["exe"], (here + QStringLiteral("/Kestrav.dll")).toStdString());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(LauncherForm, RunClickWithoutTheViewerEndsSilently)
{
    createAndShow();
    form->Image4Click(form->Image4);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(LauncherForm, CloseButtonAndDoubleClickOnThePictureEndWithoutStartingAnything)
{
    putViewer();
    const struct {
        const char* what;
        std::function<void(TForm1*)> act;
    } cases[] = {
        {"close button", [](TForm1* f) { user::click(f, kOnCloseButton); }},
        {"double click on the picture", [](TForm1* f) { user::doubleClick(f, kOnPicture); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        createAndShow();
        user::move(form, kOnPicture);
        c.act(form);
        EXPECT_TRUE(ended());
        delete form;
    }
    // Had either started the viewer, its record would be there by now.
    EXPECT_TRUE(viewerRecord(1000).empty());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(LauncherForm, MissingIntroPictureIsReportedFirstThenTheWindowWorksSilently)
{
    ASSERT_TRUE(QFile::remove(content.filePath(QStringLiteral("dorvtarh/tarh.jpg"))));
    putViewer();
    create();
    EXPECT_EQ(RecordedErrors::take(),
              QStringList {QStringLiteral("Cannot open file \"%1\". No such file or directory")
                               .arg(WindowsPath::fullPath(QStringLiteral("dorvtarh/tarh.jpg")))});
    EXPECT_FALSE(form->isVisible());
    // FormCreate stopped at the picture: the sound was never opened.
    EXPECT_FALSE(form->MediaPlayer1->isOpen());

    user::showActive(form);
    const QImage g = shown();
    const QRgb face = toQColor(clBtnFace).rgb();
    for (const QPoint p : {QPoint(2, 2), QPoint(360, 100), QPoint(710, 473), QPoint(0, 0)})
        EXPECT_EQ(g.pixel(p), face) << p.x() << "," << p.y();

    // Hover and the run button as usual.
    user::move(form, kOnPicture);
    user::move(form, kOnRunPicture);
    EXPECT_FALSE(form->Image7->Visible());
    user::move(form, kOnPicture);
    EXPECT_TRUE(form->Image7->Visible());
    user::move(form, kOnRunPicture);
    user::click(form, kOnRunPicture);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(viewerRecord(30000).empty());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(LauncherForm, MissingIntroSoundIsReportedAndThePictureStays)
{
    ASSERT_TRUE(QFile::remove(content.filePath(QStringLiteral("rabana.wav"))));
    createAndShow();
    EXPECT_EQ(RecordedErrors::take(), QStringList {MciDevice::errorString(MciDevice::ErrFileNotFound)});
    EXPECT_EQ(form->Image1->Picture().Width(), 709);
    EXPECT_FALSE(form->MediaPlayer1->isOpen());

    user::click(form, kOnCloseButton);
    EXPECT_TRUE(ended());
}

// The launcher's two files cut to half their length and overwritten by
// random bytes of the same length (their removal is above): each damage is
// reported at most once, while the window is created, and the window still
// shows, hovers and closes.
TEST_F(LauncherForm, DamagedIntroFilesAreReportedOnceAndTheWindowGoesOn)
{
    for (const char* file : {"dorvtarh/tarh.jpg", "rabana.wav"}) {
        const QString path = content.filePath(QString::fromLatin1(file));
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        for (const bool halved : {true, false}) {
            SCOPED_TRACE(std::string(file) + (halved ? " halved" : " scrambled"));
            QByteArray damaged = bytes.left(bytes.size() / 2);
            if (!halved) {
                std::mt19937 random(bytes.size());
                damaged = QByteArray(bytes.size(), Qt::Uninitialized);
                for (char& b : damaged)
                    b = static_cast<char>(random() & 0xff);
            }
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(damaged), damaged.size());
            out.close();

            createAndShow();
            (void)shown();
            const QStringList messages = RecordedErrors::take();
            pump(300);
            EXPECT_EQ(RecordedErrors::take(), QStringList()) << "once";
            // A halved file keeps its header and plays or shows what it holds;
            // scrambled, the picture stops creation before the sound, and the
            // sound is refused by the device.
            const bool picture = QLatin1String(file).endsWith(QLatin1String(".jpg"));
            if (halved)
                EXPECT_EQ(messages, QStringList());
            else if (picture)
                EXPECT_EQ(messages, QStringList{QStringLiteral("JPEG error #53")});
            else
                EXPECT_EQ(messages, QStringList{MciDevice::errorString(MciDevice::ErrInvalidFile)});
            EXPECT_EQ(form->MediaPlayer1->isOpen(), halved);
            EXPECT_EQ(form->Image1->Picture().Width(), halved || !picture ? 709 : 0);
            user::move(form, kOnPicture);
            user::click(form, kOnCloseButton);
            EXPECT_TRUE(ended());
            EXPECT_EQ(RecordedErrors::take(), QStringList());
            delete form;
        }
        QFile restore(path);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(bytes);
    }
}
