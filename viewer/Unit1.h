#pragma once

#include "controls/TEdit.h"
#include "controls/TGauge.h"
#include "controls/TLabel.h"
#include "controls/TNotebook.h"
#include "controls/TPanel.h"
#include "controls/TRichEdit.h"
#include "controls/TShape.h"
#include "controls/TSpeedButton.h"
#include "controls/TSpinEdit.h"
#include "controls/TTimer.h"
#include "controls/TTrackBar.h"
#include "controls/TValueListEditor.h"
#include "controls/TImage.h"
#include "controls/TMediaPlayer.h"
#include "transitions/TDiagonalTransition.h"
#include "transitions/TTransitionList.h"

#include <QWidget>

#include <memory>

class KeptPlaces;
class LessonRemote;
class BookPageKeys;
class FindBar;
class PlaybackKeys;
class BookReadAloud;

// The viewer's one window: a borderless black window over the work area with
// the 800 x 600 page area `Notebook1`, the two media players and the two
// timers. Every page's controls and handlers are members; each page file
// (menu.cpp, lessons.cpp, ...) lays out its controls and holds its handlers.
class TForm1 : public TControl<QWidget> {
public:
    // When the pages other than the menu are built: with the window, or
    // once its first frame is on screen. No user event can reach a page
    // sooner: the menu's entries build the pages first if they must.
    enum class PageBuilding { WithWindow, AfterFirstFrame };

    // Builds the window and its controls as laid out; loads and plays
    // nothing. FormCreate and FormShow do that, in that order.
    explicit TForm1(QWidget* parent = nullptr, PageBuilding pages = PageBuilding::WithWindow);
    ~TForm1() override;

    // Builds the pages other than the menu, once.
    void createPages();
    bool pagesCreated() const { return pagesCreated_; }
    // The lessons and clips as the desktop's player controls and the media
    // keys reach them: made when the first lesson or clip opens, so the
    // start has none of it; nullptr until then, and always without the
    // desktop player.
    LessonRemote* remote() const { return remote_; }
    void setDesktopPlayer(bool on) { desktopPlayer_ = on; }

    // The places to keep between runs (--resume): the lessons' positions and
    // the books' lines, kept as they are left and shown again as the pages
    // are entered (lessons.cpp, books.cpp). Without it nothing is kept.
    void keepPlaces(std::unique_ptr<KeptPlaces> places);
    KeptPlaces* keptPlaces() const { return kept_.get(); }

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    // Where the page area stands in a window of that size: as the disc's
    // program places it (115, 85 in a window 1024 wide, 180, 110 in one 1152
    // wide, else 0, 0), or centred (--scale fit).
    static QPoint pageAreaPlace(QSize window, bool centred);
    void MediaPlayer1Notify(QObject* Sender);
    // A player whose file failed mid-play: see mediaFailed in Unit1.cpp.
    void mediaFailed(TMediaPlayer* player);

    // Page area and the players and timers shared by the pages.
    TNotebook* Notebook1 = nullptr;
    TMediaPlayer* MediaPlayer1 = nullptr;   // background music and gallery clips
    TMediaPlayer* MediaPlayer2 = nullptr;   // lessons
    TTimer* Timer1 = nullptr;               // lesson display, 1000 ms
    TTimer* Timer2 = nullptr;               // gallery clip progress, 100 ms
    TTransitionList* TransitionList1 = nullptr;
    // The listeners' keys of the lesson page and the clips (speed, skip,
    // a repeated passage), made with the pages.
    PlaybackKeys* playbackKeys = nullptr;
    TDiagonalTransition* Transition1 = nullptr;  // the gallery's picture change, 500 ms

    // Page 0 "asli": the main menu (menu.cpp).
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TShape* Shape1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image6 = nullptr;
    TImage* Image19 = nullptr;
    TSpeedButton* SpeedButton14 = nullptr;
    void Image2MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image3MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image4MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image5MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image3Click(QObject* Sender);
    void Image4Click(QObject* Sender);
    void Image5Click(QObject* Sender);
    void SpeedButton14Click(QObject* Sender);
    // The return-to-menu operation, bound to every page's return button.
    void SpeedButton15Click(QObject* Sender);

    // The return buttons of pages 2 to 4, made by createReturnButton.
    TSpeedButton* SpeedButton16 = nullptr;
    TSpeedButton* SpeedButton17 = nullptr;
    TSpeedButton* SpeedButton18 = nullptr;

    // Page 1 "navar": the lesson player (lessons.cpp).
    TPanel* Panel2 = nullptr;
    TImage* Image11 = nullptr;
    TValueListEditor* ValueListEditor1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TGauge* Gauge2 = nullptr;
    TTrackBar* TrackBar2 = nullptr;
    TSpeedButton* SpeedButton12 = nullptr;
    TSpeedButton* SpeedButton13 = nullptr;
    TSpeedButton* SpeedButton15 = nullptr;
    TSpeedButton* SpeedButton22 = nullptr;
    TSpeedButton* SpeedButton23 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    void Image2Click(QObject* Sender);
    void ValueListEditor1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void TrackBar2Change(QObject* Sender);
    void SpeedButton23Click(QObject* Sender);
    void SpeedButton13Click(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    // The millisecond value being turned into text, so that the minutes and
    // the seconds of one display come from the same value.
    int TimeMs = 0;

    // Page 2 "negar": the gallery of pictures, audio clips and video clips
    // (gallery.cpp); entered by Image3Click. Its mode lives in Panel7's
    // visibility and colour and in the stacking of the two number boxes.
    TPanel* Panel3 = nullptr;
    TImage* Image20 = nullptr;
    TImage* Image21 = nullptr;
    TPanel* Panel7 = nullptr;
    TImage* Image23 = nullptr;
    TSpinEdit* SpinEdit3 = nullptr;
    TSpinEdit* SpinEdit4 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TSpeedButton* SpeedButton8 = nullptr;
    TSpeedButton* SpeedButton9 = nullptr;
    TSpeedButton* SpeedButton4 = nullptr;
    TSpeedButton* SpeedButton5 = nullptr;
    TGauge* Gauge1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TSpeedButton* SpeedButton10 = nullptr;
    TSpeedButton* SpeedButton11 = nullptr;
    void SpinEdit3Change(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);
    void SpinEdit4Change(QObject* Sender);
    void TrackBar1Change(QObject* Sender);
    void Timer2Timer(QObject* Sender);
    void SpeedButton10Click(QObject* Sender);
    void SpeedButton11Click(QObject* Sender);

    // Page 3 "ketab": the book reader (books.cpp); entered by Image4Click.
    TPanel* Panel6 = nullptr;
    TImage* Image7 = nullptr;
    TValueListEditor* ValueListEditor2 = nullptr;
    TRichEdit* RichEdit1 = nullptr;
    TEdit* Edit3 = nullptr;   // hidden: the path of the book chosen last
    BookReadAloud* BookReading = nullptr;   // F5: the book read aloud
    void ValueListEditor2Click(QObject* Sender);
    // For readers: find in the book (Ctrl+F) and the text's size (Ctrl+Plus,
    // Ctrl+Minus, Ctrl+0); the size is RichEdit1's TextScale.
    FindBar* FindBar1 = nullptr;
    BookPageKeys* BookKeys = nullptr;

    // Page 4 "about": the about texts (about.cpp); entered by Image5Click.
    TPanel* Panel8 = nullptr;
    TImage* Image8 = nullptr;
    TSpeedButton* SpeedButton19 = nullptr;
    TSpeedButton* SpeedButton20 = nullptr;
    TSpeedButton* SpeedButton21 = nullptr;
    TRichEdit* RichEdit2 = nullptr;
    void SpeedButton19Click(QObject* Sender);
    void SpeedButton20Click(QObject* Sender);
    void SpeedButton21Click(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<KeptPlaces> kept_;
    // The lesson open on MediaPlayer2: its position kept, before it closes.
    void keepLessonPlace();
    void keepSpeed();
    // The lesson just opened: from 3 s before its kept position, unless it
    // is the lesson that was open before (chosen again, it starts over).
    void continueKeptLesson(const QString& openBefore);
    // On entry: the row of the lesson chosen last selected, not started.
    void selectKeptLesson();
    // The book on show (not Edit3, which names the book chosen last even
    // when it failed to load), and its top line kept before it goes.
    QString bookShown_;
    bool keptTextSizeShown_ = false;
    void keepBookPlace();
    // The book chosen just now: at its kept line, unless it was on show.
    void showKeptBookLine(const QString& shownBefore);
    // On the first entry: the book chosen last, at its kept line.
    void showKeptBook();
    bool pagesCreated_ = false;
    bool pagesAfterFirstFrame_ = false;
    LessonRemote* remote_ = nullptr;
    bool desktopPlayer_ = true;
    // A lesson or clip has just opened: offered to the desktop.
    void offerToDesktop();
    void createMenuPage(QWidget* page);
    // A mouse move over menu item 0 to 3: the frame over it, its caption below.
    void pointAtMenuItem(int item);
    // A page's return button where the exit button stands on page 0, bound to
    // SpeedButton15Click.
    TSpeedButton* createReturnButton(QWidget* page, const QString& hint, bool showHint);
    void createLessonsPage(QWidget* page);
    void createGalleryPage(QWidget* page);
    // Next and previous: the number of the mode's box, one up or down.
    void stepGallery(int step);
    // A clip has just started: the gauge and the bar from 0 to its length.
    void restartClipDisplays();
    // The pause toggle of the page's buttons and bar.
    void toggleClipPause();
    void createBooksPage(QWidget* page);
    void createAboutPage(QWidget* page);
};

// Page indexes of Notebook1.
enum TPage { pgMenu = 0, pgLessons = 1, pgGallery = 2, pgBooks = 3, pgAbout = 4 };
