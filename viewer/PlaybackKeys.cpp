/*
 * Adds speed, skip and passage-repeat keys for the lesson and gallery pages. The constructor
 * builds two hidden speed labels, filters the form for key presses and the gallery page for show
 * and hide, and clears a passage when a player's file changes. A key press is resolved through
 * listening to the page's player, track bar and pending passage start. Its action then runs
 * through Application::dispatch. setSpeed snaps to a step, applies it to the players, updates the
 * labels and reports a change.
 */
#include "PlaybackKeys.h"

#include "Unit1.h"
#include "app/Application.h"
#include "page_parts.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr TColor kLessonTextColour = 0xB5DBCD;  // 205, 219, 181: the lesson's time
constexpr TColor kClipTextColour = 0x88B3BD;    // 189, 179, 136: the clip gauge's bar

// Hidden until showSpeed shows it. Left to right, so "×1.25" keeps its order in the right-to-left
// window.
TLabel* speedLabel(QWidget* page, int left, int top, TColor colour)
{
    auto* label = new TLabel(page);
    label->setFont(PageParts::tahoma(11, true));
    label->setFontColor(colour);
    label->setTransparent(true);
    label->setBiDiMode(bdLeftToRight);
    label->setBounds(left, top, 4, 14);
    label->setVisible(false);
    return label;
}

}

PlaybackKeys::PlaybackKeys(TForm1& form)
    : QObject(&form)
    , form_(form)
    , lessonSpeed_(speedLabel(form.Panel2, 528, 519, kLessonTextColour))
    , clipSpeed_(speedLabel(form.Panel3, 506, 419, kClipTextColour))
{
    form.installEventFilter(this);
    // The menu's music plays at its own speed: the clips' player takes the
    // session's only while the gallery is on show.
    form.Notebook1->Page(pgGallery)->installEventFilter(this);
    // Another lesson or clip ends the passage and its marks.
    form.MediaPlayer2->OnFileChange = [this](QObject*) {
        lessonStart_ = -1;
        form_.TrackBar2->setMarks({});
    };
    form.MediaPlayer1->OnFileChange = [this](QObject*) {
        clipStart_ = -1;
        form_.TrackBar1->setMarks({});
    };
}

// NaN and infinities give 1.0. Otherwise the closest step is chosen, and on a tie the earlier step
// wins. For example, 0.8 gives 0.75, 3.0 gives 2.0 and 0.1 gives 0.5.
double PlaybackKeys::nearestStep(double speed)
{
    if (!std::isfinite(speed))
        return 1.0;
    return *std::min_element(std::begin(kSteps), std::end(kSteps),
                             [speed](double a, double b) { return std::abs(a - speed) < std::abs(b - speed); });
}

void PlaybackKeys::setSpeed(double speed)
{
    const double before = speed_;
    speed_ = nearestStep(speed);
    form_.MediaPlayer2->setRate(speed_);
    // The clips' player also plays the menu's music, so it takes the speed only while the gallery
    // is shown.
    if (form_.Notebook1->PageIndex() == pgGallery)
        form_.MediaPlayer1->setRate(speed_);
    showSpeed();
    // The labels are refreshed every time, but the callback fires only on a real change.
    if (speed_ != before && onSpeedChange)
        onSpeedChange(speed_);
}

QString PlaybackKeys::speedText() const
{
    // An exact comparison holds here, since speed_ is only ever 1.0 or a value taken from kSteps.
    if (speed_ == 1.0)
        return {};
    return QCoreApplication::translate("PlaybackKeys", "×%L1").arg(speed_);
}

QString PlaybackKeys::speedDescription() const
{
    if (speed_ == 1.0)
        return {};
    return QCoreApplication::translate("PlaybackKeys", "speed %1").arg(speedText());
}

void PlaybackKeys::showSpeed()
{
    // Both labels are kept up to date whichever page is shown.
    for (TLabel* label : {lessonSpeed_, clipSpeed_}) {
        label->setCaption(speedText());
        label->setVisible(speed_ != 1.0);
    }
}

void PlaybackKeys::step(int steps)
{
    // speed_ is always one of the steps, so find hits. At 1.0 (index 3), +1 gives 1.1. At 2.0
    // (index 8), +1 clamps back to 8, so the speed stays the same and no callback fires.
    const auto at = std::find(std::begin(kSteps), std::end(kSteps), speed_);
    const int index = int(at - std::begin(kSteps)) + steps;
    setSpeed(kSteps[std::clamp(index, 0, int(std::size(kSteps)) - 1)]);
}

bool PlaybackKeys::listening(Listening& out)
{
    // Other pages return false, leaving their keys untouched.
    switch (form_.Notebook1->PageIndex()) {
    // The pointer lets repeat update the page's own pending start.
    case pgLessons: out = {form_.MediaPlayer2, form_.TrackBar2, &lessonStart_}; return true;
    case pgGallery: out = {form_.MediaPlayer1, form_.TrackBar1, &clipStart_}; return true;
    default: return false;
    }
}

// The page's own displays of the time and the progress, as its timer shows
// them, at once.
void PlaybackKeys::followPlayer()
{
    // Only reached from a lesson or gallery key, so the else branch is the gallery's.
    if (form_.Notebook1->PageIndex() == pgLessons)
        form_.Timer1Timer(nullptr);
    else
        form_.Timer2Timer(nullptr);
}

void PlaybackKeys::skip(const Listening& on, int deltaMs)
{
    // With no file open, the key does nothing.
    if (!on.player->isOpen())
        return;
    on.player->Skip(on.player->Position() + deltaMs);
    followPlayer();
}

void PlaybackKeys::repeat(const Listening& on)
{
    if (!on.player->isOpen())
        return;
    // Each press moves one state on: a loop is cleared, or a start is recorded, or the loop is
    // set. A start at 12000 and a second press at 8000 give a loop from 8000 to 12000.
    if (on.player->Looping()) {
        on.player->ClearLoop();
    } else if (*on.pendingStart < 0) {
        *on.pendingStart = on.player->Position();
    } else {
        const int start = std::min(*on.pendingStart, on.player->Position());
        const int end = std::max(*on.pendingStart, on.player->Position());
        // Two presses at one place (paused) make no passage: the start waits on.
        if (end == start)
            return;
        *on.pendingStart = -1;
        on.player->setLoop(start, end);
        followPlayer();
    }
    showMarks(on);
}

void PlaybackKeys::showMarks(const Listening& on)
{
    if (on.player->Looping())
        on.bar->setMarks({on.player->LoopStart(), on.player->LoopEnd()});
    else if (*on.pendingStart >= 0)
        on.bar->setMarks({*on.pendingStart});
    else
        on.bar->setMarks({});
}

bool PlaybackKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Any other watched object is the gallery page.
    if (watched != &form_) {
        // The gallery shown or hidden by the program, not by the window system.
        if (!event->spontaneous() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            // Leaving the gallery puts the clips' player back to 1.0 for the menu's music.
            const double rate = event->type() == QEvent::Show ? speed_ : 1.0;
            Application::dispatch([this, rate] { form_.MediaPlayer1->setRate(rate); });
        }
        // Never consumed, so the page still shows and hides as usual.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    Listening on {};
    if (!listening(on))
        return false;
    // With the keypad flag removed, keypad arrows count as the plain ones.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // The bar's start is back, wherever the layout puts it.
    const bool startLeft = on.bar->markX(on.bar->Min()) <= on.bar->markX(on.bar->Max());
    // Dispatching means a failure shows the error box; returning true consumes the key.
    const auto run = [](auto&& action) {
        Application::dispatch(action);
        return true;
    };
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const int distance = mods & Qt::ShiftModifier ? kLongSkipMs : kSkipMs;
        switch (key->key()) {
        case Qt::Key_Left: return run([this, on, distance, startLeft] { skip(on, startLeft ? -distance : distance); });
        case Qt::Key_Right: return run([this, on, distance, startLeft] { skip(on, startLeft ? distance : -distance); });
        default: break;
        }
    }
    // Ctrl alone only: Ctrl+Shift+Up falls through and is not consumed.
    if (mods == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_Up: return run([this] { step(+1); });
        case Qt::Key_Down: return run([this] { step(-1); });
        case Qt::Key_Backspace: return run([this] { setSpeed(1.0); });
        default: break;
        }
    }
    if (mods == Qt::NoModifier && key->key() == Qt::Key_F4)
        return run([this, on] { repeat(on); });
    // Any other key is passed on.
    return false;
}
