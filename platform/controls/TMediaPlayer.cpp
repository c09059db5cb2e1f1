#include "TMediaPlayer.h"

#include "app/Application.h"
#include "app/exceptions.h"
#include "system/windows_path.h"

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent)
{
    device_.setNotifyHandler([this](MciDevice::Outcome outcome) { delivered(outcome); });
    device_.setFailureHandler([this](int error) {
        failureError_ = error;
        if (OnFailure)
            Application::dispatch([this] { OnFailure(this); });
    });
}

TMediaPlayer::~TMediaPlayer()
{
    device_.close();
}

void TMediaPlayer::setDisplay(QWidget* display)
{
    display_ = display;
    // The device re-attaches at once only while a video is open.
    device_.setDisplay(display);
}

void TMediaPlayer::setNotify(bool notify)
{
    notifyRequested_ = true;
    notifyRequest_ = notify;
}

bool TMediaPlayer::takeNotify(bool byDefault)
{
    if (!notifyRequested_)
        return byDefault;
    notifyRequested_ = false;
    return notifyRequest_;
}

void TMediaPlayer::requireOpen() const
{
    if (!device_.isOpen())
        throw EMCIDeviceError(QStringLiteral("No MCI device open"));
}

void TMediaPlayer::check(int error) const
{
    if (error != MciDevice::NoError)
        throw EMCIDeviceError(MciDevice::errorString(error));
}

void TMediaPlayer::Open()
{
    const bool notify = takeNotify(false);
    const bool wasOpen = device_.isOpen();
    device_.close();
    device_.setDisplay(display_);
    const int error = device_.open(WindowsPath::resolve(fileName_), notify);
    if (wasOpen || device_.isOpen())
        fileChanged();
    check(error);
}

void TMediaPlayer::Close()
{
    if (!device_.isOpen())
        return;
    device_.close(takeNotify(false));
    fileChanged();
}

void TMediaPlayer::fileChanged()
{
    if (OnFileChange)
        OnFileChange(this);
}

void TMediaPlayer::setRate(double rate)
{
    check(device_.setRate(rate));
}

void TMediaPlayer::Skip(int ms)
{
    requireOpen();
    check(device_.skip(ms));
}

void TMediaPlayer::setLoop(int startMs, int endMs)
{
    requireOpen();
    check(device_.setLoop(startMs, endMs));
}

void TMediaPlayer::Play()
{
    requireOpen();
    const bool notify = takeNotify(true);
    if (autoRewind_ && device_.position() == device_.length())
        check(device_.seek(0));
    check(device_.play(notify));
}

void TMediaPlayer::Pause()
{
    requireOpen();
    switch (device_.mode()) {
    case MciDevice::Mode::Playing:
        check(device_.pause(takeNotify(false)));
        break;
    case MciDevice::Mode::Paused: {
        const bool notify = takeNotify(false);
        if (device_.resume(notify) != MciDevice::NoError)
            check(device_.play(notify));
        break;
    }
    default:
        break;
    }
}

int TMediaPlayer::Position() const
{
    return int(device_.position());
}

void TMediaPlayer::setPosition(int ms)
{
    requireOpen();
    check(device_.seek(ms, takeNotify(false)));
}

int TMediaPlayer::Length() const
{
    requireOpen();
    return int(device_.length());
}

int TMediaPlayer::TrackLength(int track) const
{
    requireOpen();
    const std::int64_t length = device_.trackLength(track);
    if (length < 0)
        check(MciDevice::ErrOutOfRange);
    return int(length);
}

TMPModes TMediaPlayer::Mode() const
{
    switch (device_.mode()) {
    case MciDevice::Mode::Stopped: return mpStopped;
    case MciDevice::Mode::Playing: return mpPlaying;
    case MciDevice::Mode::Paused: return mpPaused;
    case MciDevice::Mode::NotReady: break;
    }
    return mpNotReady;
}

void TMediaPlayer::delivered(MciDevice::Outcome outcome)
{
    switch (outcome) {
    case MciDevice::Outcome::Successful: notifyValue_ = nvSuccessful; break;
    case MciDevice::Outcome::Superseded: notifyValue_ = nvSuperseded; break;
    case MciDevice::Outcome::Aborted: notifyValue_ = nvAborted; break;
    case MciDevice::Outcome::Failure: notifyValue_ = nvFailure; break;
    }
    if (OnNotify)
        Application::dispatch([this] { OnNotify(this); });
}
