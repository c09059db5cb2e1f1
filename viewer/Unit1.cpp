#include "Unit1.h"

#include "KeptPlaces.h"
#include "LessonRemote.h"

#include "content/content.h"
#include "content/paths.h"
#include "BookPageKeys.h"
#include "PlaybackKeys.h"
#include "page_access.h"
#include "app/Application.h"
#include "app/exceptions.h"
#include "app/full_screen.h"
#include "graphics/bmp_decoder.h"
#include "page_parts.h"
#include "system/windows_path.h"
#include "system/work_area.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;

QIcon programIcon()
{
    // Decoded by our own bitmap reader: Qt's image reader would load and
    // probe every image format plugin first, on the way to the first frame.
    QPixmap pixmap = QPixmap::fromImage(readWindowsBitmap(QStringLiteral(":/art/icon.bmp")));
    // The icon's magenta ground is its mask colour.
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255)));
    return QIcon(pixmap);
}
}

TForm1::TForm1(QWidget* parent, PageBuilding pages)
    : TControl<QWidget>(parent)
    , pagesAfterFirstFrame_(pages == PageBuilding::AfterFirstFrame)
{
    PageAccess::prepareWindow(*this);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(Application::title());
    setWindowIcon(programIcon());
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // "MS Sans Serif" 8 pt for the window, Tahoma 8 pt for the page area.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setBiDiModeOf(this, bdRightToLeft);
    resize(800, 585);

    Notebook1 = new TNotebook(this);
    Notebook1->setFont(PageParts::tahoma(11));
    Notebook1->setBounds(0, 0, kPageWidth, kPageHeight);
    const char* captions[] = {"asli", "navar", "negar", "ketab", "about"};
    for (const char* caption : captions)
        Notebook1->addPage(QString::fromLatin1(caption));

    MediaPlayer1 = new TMediaPlayer(this);
    MediaPlayer1->OnNotify = [this](QObject* s) { MediaPlayer1Notify(s); };
    MediaPlayer2 = new TMediaPlayer(this);
    MediaPlayer1->OnFailure = [this](QObject*) { mediaFailed(MediaPlayer1); };
    MediaPlayer2->OnFailure = [this](QObject*) { mediaFailed(MediaPlayer2); };

    Timer1 = new TTimer(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(1000);
    Timer1->OnTimer = [this](QObject* s) { Timer1Timer(s); };
    Timer2 = new TTimer(this);
    Timer2->setEnabled(false);
    Timer2->setInterval(100);
    Timer2->OnTimer = [this](QObject* s) { Timer2Timer(s); };

    TransitionList1 = new TTransitionList(this);
    Transition1 = new TDiagonalTransition(TransitionList1);
    Transition1->setMilliseconds(500);
    Transition1->setStyle(0);
    Transition1->setSubStyle(0);

    createMenuPage(Notebook1->Page(pgMenu));
    PageAccess::prepareMenu(*this);
    if (pagesAfterFirstFrame_)
        Image1->installEventFilter(this);
    else
        createPages();

    if (screenUse().fullScreenKeys)
        addFullScreenKeys(this);
}

void TForm1::createPages()
{
    if (pagesCreated_)
        return;
    pagesCreated_ = true;
    createLessonsPage(Notebook1->Page(pgLessons));
    createGalleryPage(Notebook1->Page(pgGallery));
    createBooksPage(Notebook1->Page(pgBooks));
    createAboutPage(Notebook1->Page(pgAbout));
    playbackKeys = new PlaybackKeys(*this);
    keepSpeed();
    PageAccess::preparePages(*this);
}

void TForm1::offerToDesktop()
{
    if (!desktopPlayer_)
        return;
    if (!remote_)
        remote_ = new LessonRemote(*this);
    remote_->opened();
}

// The pages other than the menu are built once the first frame is on
// screen: their text measures load the font database, which would
// otherwise stand between the start and that frame. The menu's artwork is
// in every first frame, whether or not the window shows anything around
// the page area. Two turns of the event loop later, so that what the first
// paint queued runs before them.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::Paint && pagesAfterFirstFrame_) {
        pagesAfterFirstFrame_ = false;
        Image1->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { createPages(); }); });
    }
    return TControl<QWidget>::eventFilter(watched, event);
}

void TForm1::keepPlaces(std::unique_ptr<KeptPlaces> places)
{
    kept_ = std::move(places);
}

TForm1::~TForm1()
{
    // Closing the viewer leaves the lesson and the book where they are.
    if (kept_ && pagesCreated_) {
        keepLessonPlace();
        keepBookPlace();
    }
    // No device stays open after the window.
    MediaPlayer1->Close();
    MediaPlayer2->Close();
    // The pages' key handlers watch the pages, the window and the
    // application: gone before the pages are, whose last events would reach
    // them through a window that is no TForm1 any more.
    delete BookKeys;
    BookKeys = nullptr;
    delete playbackKeys;
    playbackKeys = nullptr;
}

void TForm1::FormCreate(QObject*)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    Content::loadPicture(*Image19, Content::kLogo);
    Notebook1->setPageIndex(pgMenu);
    MediaPlayer1->setNotify(true);
    MediaPlayer1->setFileName(Content::kMenuMusic);
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

void TForm1::FormShow(QObject*)
{
    const QRect area = workArea();
    // Qt drops a requested maximised state when the geometry is set; the
    // bounds are the window's normal ones and it still shows maximised.
    const Qt::WindowStates state = windowState();
    setGeometry(area.left(), area.top(), area.width(), area.height());
    setWindowState(state);
    // The placement follows the width the bounds gave, whatever the window
    // system later makes of the maximised state.
    Notebook1->move(pageAreaPlace(area.size(), screenUse().centred));
    // Fitted, a page that the work area cuts (800 x 600 above a panel: the
    // exit button beneath it) gets the whole screen where that holds it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const auto holdsPage = [](QSize s) { return s.width() >= kPageWidth && s.height() >= kPageHeight; };
    if (screenUse().centred && !holdsPage(area.size()) && screen && holdsPage(screen->geometry().size()))
        toggleFullScreen(this);
}

QPoint TForm1::pageAreaPlace(QSize window, bool centred)
{
    if (centred)
        return {std::max(0, (window.width() - kPageWidth) / 2), std::max(0, (window.height() - kPageHeight) / 2)};
    if (window.width() == 1024)
        return {115, 85};
    if (window.width() == 1152)
        return {180, 110};
    return {0, 0};
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    TControl<QWidget>::resizeEvent(event);
    // Centred, the page follows the window: to the whole screen and back,
    // or wherever the window manager sizes it.
    if (screenUse().centred)
        Notebook1->move(pageAreaPlace(size(), true));
}

void TForm1::MediaPlayer1Notify(QObject*)
{
    if (MediaPlayer1->NotifyValue() != nvSuccessful)
        return;
    MediaPlayer1->setPosition(0);
    MediaPlayer1->Play();
}

// The file playing could not be read on (the disc taken out, a damaged
// sector): the player is closed, so nothing of the page plays or seeks a
// broken file, the lesson's clock stops with it, and one box names the file.
// The next lesson, clip or page opens its files afresh.
void TForm1::mediaFailed(TMediaPlayer* player)
{
    if (player == MediaPlayer2)
        Timer1->setEnabled(false);
    const QString file = WindowsPath::fullPath(player->FileName());
    const int error = player->FailureError();
    player->Close();
    //: %1: the file's path; %2: the media device's own description of the failure.
    throw EMCIDeviceError(QCoreApplication::translate("Viewer", "The file \"%1\" could not be read while playing: %2")
                              .arg(file, MciDevice::errorString(error)));
}
