// Page 2 "negar": the gallery. Forty pictures changed with a diagonal wipe,
// ten audio clips shown with a fixed picture on a khaki ground and five video
// clips played into the clip panel, all in one display area. Arrows step the
// number of the current mode, a gauge follows the playing clip, a track bar
// seeks in it and two small buttons pause and resume it.
//
// The mode is held by the controls themselves: Panel7 shown means a clip
// mode, and its colour names the clip list (khaki: audio, black: video); the
// number box of the mode lies above the other one. All of it stays as it is
// while the user is away from the page.
#include "Unit1.h"

#include "content/content.h"
#include "content/paths.h"
#include "graphics/bmp_decoder.h"
#include "page_parts.h"

namespace {
constexpr TColor kPictureNumberGround = 0xDDF4FF;  // 255, 244, 221
constexpr TColor kAudioGround = 0x88B3BD;          // 189, 179, 136; also the gauge's bar
constexpr TColor kGaugeBack = 0xB5DBCD;            // 205, 219, 181

TSpeedButton* flatButton(QWidget* parent, int left, int top, int width, int height)
{
    auto* button = new TSpeedButton(parent);
    button->setBounds(left, top, width, height);
    button->setFlat(true);
    button->setCursor(crHandPoint);
    return button;
}

TSpeedButton* glyphButton(QWidget* parent, int left, int top, int width, int height, const QString& glyph)
{
    TSpeedButton* button = flatButton(parent, left, top, width, height);
    button->setGlyph(readWindowsBitmap(glyph));
    return button;
}

TSpinEdit* numberBox(QWidget* parent, int left, TColor colour, int maxValue)
{
    auto* box = new TSpinEdit(parent);
    box->setBounds(left, 460, 73, 19);
    box->setColor(colour);
    box->setCtl3D(false);
    box->setMinValue(1);
    box->setMaxValue(maxValue);
    box->setValue(1);
    return box;
}
}

void TForm1::createGalleryPage(QWidget* page)
{
    Panel3 = PageParts::pagePanel(page);

    Image20 = new TImage(Panel3);
    Image20->setBounds(0, 0, 800, 600);

    Image21 = new TImage(Panel3);
    Image21->setBounds(168, 96, 467, 322);
    Image21->setCenter(true);
    Image21->setProportional(true);

    Panel7 = new TPanel(Panel3);
    Panel7->setBevelOuter(bvNone);
    Panel7->setColor(clBlack);
    Panel7->setBounds(218, 126, 359, 256);
    Panel7->setVisible(false);
    Image23 = new TImage(Panel7);
    Image23->setBounds(0, 0, 359, 256);
    Image23->setAlign(alClient);
    Image23->setCenter(true);
    Image23->setProportional(true);
    MediaPlayer1->setDisplay(Panel7);

    // Created in this order, the clip number's box starts on top.
    SpinEdit3 = numberBox(Panel3, 369, kPictureNumberGround, Content::kPictures + 1);
    SpinEdit4 = numberBox(Panel3, 367, clSilver, Content::kVideoClips);

    // The mode buttons show nothing of their own: the artwork labels them.
    SpeedButton3 = flatButton(Panel3, 501, 461, 89, 19);
    SpeedButton8 = flatButton(Panel3, 211, 461, 89, 19);
    SpeedButton9 = flatButton(Panel3, 360, 484, 89, 19);
    SpeedButton4 = glyphButton(Panel3, 449, 461, 29, 19, QStringLiteral(":/art/arrow_right.bmp"));
    SpeedButton5 = glyphButton(Panel3, 331, 461, 29, 19, QStringLiteral(":/art/arrow_left.bmp"));

    Gauge1 = new TGauge(Panel3);
    Gauge1->setBounds(273, 423, 229, 6);
    Gauge1->setBackColor(kGaugeBack);
    Gauge1->setForeColor(kAudioGround);
    Gauge1->setShowText(false);
    Gauge1->setMinValue(0);
    Gauge1->setMaxValue(100);
    Gauge1->setProgress(0);

    // Made before the track bar, whose left end covers its last column.
    SpeedButton10 = glyphButton(Panel3, 251, 439, 19, 18, QStringLiteral(":/art/pause.bmp"));
    SpeedButton11 = glyphButton(Panel3, 499, 441, 19, 18, QStringLiteral(":/art/stop.bmp"));

    TrackBar1 = new TTrackBar(Panel3);
    TrackBar1->setBounds(269, 442, 229, 15);
    TrackBar1->setCursor(crHandPoint);
    TrackBar1->setCtl3D(false);
    TrackBar1->setMin(0);
    TrackBar1->setMax(50);
    TrackBar1->setPosition(0);
    TrackBar1->setThumbLength(12);
    TrackBar1->setTickMarks(tmBoth);
    TrackBar1->setTickStyle(tsNone);

    SpeedButton16 = createReturnButton(Panel3, QStringLiteral("بازگشت"), true);

    QWidget::setTabOrder(SpinEdit3, SpinEdit4);
    QWidget::setTabOrder(SpinEdit4, TrackBar1);

    SpinEdit3->OnChange = [this](QObject* s) { SpinEdit3Change(s); };
    SpinEdit4->OnChange = [this](QObject* s) { SpinEdit4Change(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton8->OnClick = [this](QObject* s) { SpeedButton8Click(s); };
    SpeedButton9->OnClick = [this](QObject* s) { SpeedButton9Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    TrackBar1->OnChange = [this](QObject* s) { TrackBar1Change(s); };
    SpeedButton10->OnClick = [this](QObject* s) { SpeedButton10Click(s); };
    SpeedButton11->OnClick = [this](QObject* s) { SpeedButton11Click(s); };
}

// Entry from the menu. The page shows the state it was left in, but no clip
// plays until one is chosen.
void TForm1::Image3Click(QObject*)
{
    Content::loadPicture(*Image20, Content::pageArtwork(pgGallery));
    Timer2->setEnabled(true);
    MediaPlayer1->Close();
    Notebook1->setPageIndex(pgGallery);
}

// Picture N with the wipe. 41, one past the last, wraps round to picture 1
// by setting the box, which runs this again; any other number (typed) shows
// nothing new.
void TForm1::SpinEdit3Change(QObject*)
{
    const int n = SpinEdit3->Value();
    if (n >= 1 && n <= Content::kPictures) {
        Transition1->Prepare(Image21->parentWidget(), Image21->geometry());
        try {
            Content::loadPicture(*Image21, Content::galleryPicture(n));
        } catch (...) {
            // The old picture stays; no wipe to it.
            Transition1->UnPrepare();
            throw;
        }
        Transition1->Execute();
    } else if (n == Content::kPictures + 1) {
        SpinEdit3->setValue(1);
    }
}

// The box clamps the new number and rewrites its text only when it changes;
// its change handler does the rest. So the steps stop at the ends of a clip
// list and at picture 1, while next at picture 40 asks for 41.
void TForm1::stepGallery(int step)
{
    if (Panel7->Visible())
        SpinEdit4->setValue(SpinEdit4->Value() + step);
    else
        SpinEdit3->setValue(SpinEdit3->Value() + step);
}

void TForm1::SpeedButton4Click(QObject*) { stepGallery(+1); }
void TForm1::SpeedButton5Click(QObject*) { stepGallery(-1); }

// Picture mode: picture 1 at once, without the wipe; the picture number stays
// as it was, so next goes on from it.
void TForm1::SpeedButton3Click(QObject*)
{
    Panel7->setVisible(false);
    MediaPlayer1->Close();
    SpinEdit3->setMaxValue(Content::kPictures + 1);
    Content::loadPicture(*Image21, Content::galleryPicture(1));
    SpinEdit4->SendToBack();
}

// Audio-clip mode with clip 1; the clip number stays as it was.
void TForm1::SpeedButton8Click(QObject*)
{
    Image21->Picture().clear();
    Panel7->setVisible(true);
    MediaPlayer1->setFileName(Content::audioClip(1));
    Content::loadPicture(*Image23, Content::kSoundPicture);
    Panel7->setColor(kAudioGround);
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    restartClipDisplays();
    SpinEdit4->setMaxValue(Content::kAudioClips);
    SpinEdit3->SendToBack();
}

// Video-clip mode with clip 1, drawn in Panel7; the clip number stays as it
// was. The colour names the video list only once the clip plays.
void TForm1::SpeedButton9Click(QObject*)
{
    Image21->Picture().clear();
    Image23->Picture().clear();
    Panel7->setVisible(true);
    MediaPlayer1->setFileName(Content::videoClip(1));
    MediaPlayer1->Open();
    MediaPlayer1->setDisplay(Panel7);
    MediaPlayer1->Play();
    restartClipDisplays();
    Panel7->setColor(clBlack);
    SpinEdit4->setMaxValue(Content::kVideoClips);
    SpinEdit3->SendToBack();
}

// Clip N of the list Panel7's colour names. Neither the colour, nor a
// range, nor the stacking, nor the pictures change. A number naming no clip
// of the list (only typing gives one) plays nothing and leaves the player as
// it was.
void TForm1::SpinEdit4Change(QObject*)
{
    const int n = SpinEdit4->Value();
    Panel7->setVisible(true);
    bool named = false;
    if (Panel7->Color() == kAudioGround && n >= 1 && n <= Content::kAudioClips) {
        MediaPlayer1->setFileName(Content::audioClip(n));
        named = true;
    }
    if (Panel7->Color() == clBlack) {
        MediaPlayer1->setDisplay(Panel7);
        if (n >= 1 && n <= Content::kVideoClips) {
            MediaPlayer1->setFileName(Content::videoClip(n));
            named = true;
        }
    }
    if (!named)
        return;
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    restartClipDisplays();
}

// The bar back at 0 seeks the clip there when it stood elsewhere; the clip
// plays from its start either way.
void TForm1::restartClipDisplays()
{
    Gauge1->setProgress(0);
    Gauge1->setMaxValue(MediaPlayer1->Length());
    TrackBar1->setPosition(0);
    TrackBar1->setMax(MediaPlayer1->Length());
    offerToDesktop();
}

// With no clip open there is nothing to pause, resume or seek: the buttons
// and the bar do nothing.
void TForm1::toggleClipPause()
{
    if (MediaPlayer1->isOpen())
        MediaPlayer1->Pause();
}

// The clip plays on from the bar's position, whether it was playing or
// paused. Playback does not move the bar.
void TForm1::TrackBar1Change(QObject*)
{
    if (!MediaPlayer1->isOpen())
        return;
    MediaPlayer1->Pause();
    MediaPlayer1->setPosition(TrackBar1->Position());
    MediaPlayer1->Play();
}

// The gauge's filled part is the share of the clip played; 0 with no clip open.
void TForm1::Timer2Timer(QObject*)
{
    Gauge1->setProgress(MediaPlayer1->Position());
}

// The pause sign and the stop sign both pause and resume.
void TForm1::SpeedButton10Click(QObject*) { toggleClipPause(); }
void TForm1::SpeedButton11Click(QObject*) { toggleClipPause(); }
