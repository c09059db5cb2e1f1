#include "LessonRemote.h"

#include "PlaybackKeys.h"
#include "Unit1.h"

#include "app/Application.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLocale>
#include <QShortcut>

namespace {
// Runs a command as a user's event runs: a failure shows the error box.
template<typename F> void run(F command) { Application::dispatch(command); }
}

LessonRemote::LessonRemote(TForm1& form)
    : QObject(&form)
    , form_(form)
    , service_(*this, QCoreApplication::translate("LessonRemote", "Kestrav", "the viewer's name, as the desktop's player controls show it"),
               QStringLiteral("kestrav"))
{
    addMediaKeys();
}

void LessonRemote::opened() { service_.update(); }

LessonRemote::Offered LessonRemote::offered() const
{
    const int page = form_.Notebook1->PageIndex();
    if (page == pgLessons && form_.MediaPlayer2->isOpen())
        return Offered::Lesson;
    if (page == pgGallery && form_.Panel7->Visible() && form_.MediaPlayer1->isOpen())
        return Offered::Clip;
    return Offered::Nothing;
}

TMediaPlayer* LessonRemote::player() const
{
    switch (offered()) {
    case Offered::Lesson: return form_.MediaPlayer2;
    case Offered::Clip: return form_.MediaPlayer1;
    case Offered::Nothing: break;
    }
    return nullptr;
}

std::optional<MprisSource::Track> LessonRemote::track() const
{
    TMediaPlayer* media = player();
    if (!media)
        return std::nullopt;
    Track track;
    track.key = media->FileName();
    track.album = QCoreApplication::translate("LessonRemote", "Kestrun", "the disc's title, as the desktop's player controls show it");
    track.lengthMs = media->Length();
    if (offered() == Offered::Lesson) {
        track.title = form_.Label6->Caption();
    } else {
        const QString number = QLocale().toString(form_.SpinEdit4->Value());
        track.title = form_.Panel7->Color() == clBlack ? QCoreApplication::translate("LessonRemote", "Video clip %1").arg(number)
                                                       : QCoreApplication::translate("LessonRemote", "Sound clip %1").arg(number);
    }
    return track;
}

qint64 LessonRemote::positionMs() const
{
    const TMediaPlayer* media = player();
    return media ? media->Position() : 0;
}

double LessonRemote::rate() const { return player() ? playbackRate() : 1.0; }

MprisSource::Status LessonRemote::status() const
{
    const TMediaPlayer* media = player();
    if (!media)
        return Status::Stopped;
    switch (media->Mode()) {
    case mpPlaying: return Status::Playing;
    case mpPaused: return Status::Paused;
    default: return Status::Stopped;
    }
}

bool LessonRemote::canGoNext() const
{
    switch (offered()) {
    case Offered::Lesson: return form_.ValueListEditor1->Row() + 1 < form_.ValueListEditor1->RowCount();
    case Offered::Clip: return form_.SpinEdit4->Value() < form_.SpinEdit4->MaxValue();
    case Offered::Nothing: break;
    }
    return false;
}

bool LessonRemote::canGoPrevious() const
{
    switch (offered()) {
    case Offered::Lesson: return form_.ValueListEditor1->Row() > 1;
    case Offered::Clip: return form_.SpinEdit4->Value() > form_.SpinEdit4->MinValue();
    case Offered::Nothing: break;
    }
    return false;
}

// Resumes a paused track, or plays a stopped one from where it stands (from
// the start once it has ended).
void LessonRemote::play()
{
    TMediaPlayer* media = player();
    if (!media)
        return;
    run([media] {
        if (media->Mode() == mpPaused)
            media->Pause();
        else if (media->Mode() != mpPlaying)
            media->Play();
    });
}

void LessonRemote::pause()
{
    TMediaPlayer* media = player();
    if (media && media->Mode() == mpPlaying)
        run([media] { media->Pause(); });
}

void LessonRemote::playPause()
{
    if (status() == Status::Playing)
        pause();
    else
        play();
}

// Back to the start, not playing: a seek stops the player.
void LessonRemote::stop()
{
    TMediaPlayer* media = player();
    if (media)
        run([media] { media->setPosition(0); });
}

void LessonRemote::next()
{
    switch (offered()) {
    case Offered::Lesson: run([this] { form_.SpeedButton13Click(form_.SpeedButton13); }); break;
    case Offered::Clip: run([this] { form_.SpeedButton4Click(form_.SpeedButton4); }); break;
    case Offered::Nothing: break;
    }
}

void LessonRemote::previous()
{
    switch (offered()) {
    case Offered::Lesson: run([this] { form_.SpeedButton12Click(form_.SpeedButton12); }); break;
    case Offered::Clip: run([this] { form_.SpeedButton5Click(form_.SpeedButton5); }); break;
    case Offered::Nothing: break;
    }
}

// The place within the track; a playing track plays on from there, any other
// stands there stopped (the player's seek stops it).
void LessonRemote::seekTo(qint64 ms)
{
    TMediaPlayer* media = player();
    if (!media)
        return;
    run([media, ms] {
        const bool playing = media->Mode() == mpPlaying;
        media->setPosition(int(std::clamp<qint64>(ms, 0, media->Length())));
        if (playing)
            media->Play();
    });
}

void LessonRemote::setRate(double rate)
{
    if (player())
        run([this, rate] { setPlaybackRate(rate); });
}

// The session's speed, as the listener's keys set it: the page's text and
// the lesson and clip follow, and the speed holds for what plays next.
double LessonRemote::playbackRate() const { return form_.playbackKeys ? form_.playbackKeys->speed() : 1.0; }

void LessonRemote::setPlaybackRate(double rate)
{
    if (form_.playbackKeys)
        form_.playbackKeys->setSpeed(rate);
}

// The keyboard's media keys in the viewer's window do what the desktop's
// player controls do, on the lesson and gallery pages while a track is
// offered. The play key toggles, as the desktop's own players have it.
void LessonRemote::addMediaKeys()
{
    const auto add = [this](Qt::Key key, void (LessonRemote::*command)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), &form_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command] {
            if (offered() == Offered::Nothing)
                return;
            (this->*command)();
            service_.update();
        });
    };
    add(Qt::Key_MediaPlay, &LessonRemote::playPause);
    add(Qt::Key_MediaTogglePlayPause, &LessonRemote::playPause);
    add(Qt::Key_MediaPause, &LessonRemote::pause);
    add(Qt::Key_MediaStop, &LessonRemote::stop);
    add(Qt::Key_MediaNext, &LessonRemote::next);
    add(Qt::Key_MediaPrevious, &LessonRemote::previous);
}
