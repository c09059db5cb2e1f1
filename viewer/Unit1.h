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

// The viewer's one window: a borderless black window over the work area with
// the 800 x 600 page area `Notebook1`, the two media players and the two
// timers. Every page's controls and handlers are members; each page file
// (menu.cpp, lessons.cpp, ...) lays out its controls and holds its handlers.
class TForm1 : public TControl<QWidget> {
public:
    // Builds the window and its controls as laid out; loads and plays
    // nothing. FormCreate and FormShow do that, in that order.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void MediaPlayer1Notify(QObject* Sender);

    // Page area and the players and timers shared by the pages.
    TNotebook* Notebook1;
    TMediaPlayer* MediaPlayer1;   // background music and gallery clips
    TMediaPlayer* MediaPlayer2;   // lessons
    TTimer* Timer1;               // lesson display, 1000 ms
    TTimer* Timer2;               // gallery clip progress, 100 ms
    TTransitionList* TransitionList1;
    TDiagonalTransition* Transition1;  // the gallery's picture change, 500 ms

    // Page 0 "asli": the main menu (menu.cpp).
    TPanel* Panel1;
    TImage* Image1;
    TShape* Shape1;
    TImage* Image2;
    TImage* Image3;
    TImage* Image4;
    TImage* Image5;
    TImage* Image6;
    TImage* Image19;
    TSpeedButton* SpeedButton14;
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
    TSpeedButton* SpeedButton16;
    TSpeedButton* SpeedButton17;
    TSpeedButton* SpeedButton18;

    // Page 1 "navar": the lesson player (lessons.cpp).
    TPanel* Panel2;
    TImage* Image11;
    TValueListEditor* ValueListEditor1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TGauge* Gauge2;
    TTrackBar* TrackBar2;
    TSpeedButton* SpeedButton12;
    TSpeedButton* SpeedButton13;
    TSpeedButton* SpeedButton15;
    TSpeedButton* SpeedButton22;
    TSpeedButton* SpeedButton23;
    TEdit* Edit1;
    TEdit* Edit2;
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
    TPanel* Panel3;
    TImage* Image20;
    TImage* Image21;
    TPanel* Panel7;
    TImage* Image23;
    TSpinEdit* SpinEdit3;
    TSpinEdit* SpinEdit4;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton8;
    TSpeedButton* SpeedButton9;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TGauge* Gauge1;
    TTrackBar* TrackBar1;
    TSpeedButton* SpeedButton10;
    TSpeedButton* SpeedButton11;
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
    TPanel* Panel6;
    TImage* Image7;
    TValueListEditor* ValueListEditor2;
    TRichEdit* RichEdit1;
    TEdit* Edit3;   // hidden: the path of the book chosen last
    void ValueListEditor2Click(QObject* Sender);

    // Page 4 "about": the about texts (about.cpp); entered by Image5Click.
    TPanel* Panel8;
    TImage* Image8;
    TSpeedButton* SpeedButton19;
    TSpeedButton* SpeedButton20;
    TSpeedButton* SpeedButton21;
    TRichEdit* RichEdit2;
    void SpeedButton19Click(QObject* Sender);
    void SpeedButton20Click(QObject* Sender);
    void SpeedButton21Click(QObject* Sender);

private:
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
