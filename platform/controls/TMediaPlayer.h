#pragma once

#include "controls/events.h"
#include "media/MciDevice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };
enum TMPNotifyValues { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

// A media player driving at most one media device. It has no visible part:
// the button bar of the platform's player is never shown by our programs, so
// the control is a plain QObject owned by its form.
//
// Play asks for a completion notification; Open, Close, Seek and the pause
// toggle do not (a pause must not end the play it interrupts for a while). The
// one-shot request setNotify() overrides that for the next command that
// honours it (Open, Close, Play, Seek, the pause toggle) and is then used up.
// Each notification records NotifyValue() and fires OnNotify from the event
// loop, after the command that caused it has returned.
//
// A command without an open device raises EMCIDeviceError "No MCI device
// open"; a device failure raises EMCIDeviceError with the device's text.
class TMediaPlayer : public QObject {
public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override; // closes the device

    // A Windows-style path, resolved against the working directory at Open.
    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    QWidget* Display() const { return display_; }
    void setDisplay(QWidget* display);

    bool AutoRewind() const { return autoRewind_; }
    void setAutoRewind(bool on) { autoRewind_ = on; }

    void setNotify(bool notify);
    TMPNotifyValues NotifyValue() const { return notifyValue_; }
    TNotifyEvent OnNotify;

    // Fires from the event loop when the open file fails while playing or
    // paused (see MciDevice::setFailureHandler); the device then stands
    // stopped, and FailureError() is the device's error code.
    TNotifyEvent OnFailure;
    int FailureError() const { return failureError_; }

    void Open();
    void Close();
    void Play();
    // The pause toggle: pauses while playing, resumes while paused (playing
    // when resuming fails), does nothing in any other mode.
    void Pause();

    // Additions for listeners, beyond the platform's player. The speed, the
    // pitch kept (MciDevice::kMinRate to kMaxRate; 1 as recorded), kept for
    // every file opened later and applied at once to the open one.
    double Rate() const { return device_.rate(); }
    void setRate(double rate);
    // Moves to ms, clamped to the file, playing on while playing and
    // staying paused while paused.
    void Skip(int ms);
    // The passage from startMs to endMs played over and over, until
    // ClearLoop or another file (MciDevice::setLoop); the device goes to
    // startMs.
    void setLoop(int startMs, int endMs);
    void ClearLoop() { device_.clearLoop(); }
    bool Looping() const { return device_.looping(); }
    int LoopStart() const { return int(device_.loopStart()); }
    int LoopEnd() const { return int(device_.loopEnd()); }
    // Fires, at once, after Open and Close have changed the file (or closed
    // it): whatever was shown of the old file's loop is gone.
    TNotifyEvent OnFileChange;

    // 0 when no device is open.
    int Position() const;
    void setPosition(int ms);
    int Length() const;
    int TrackLength(int track) const;
    TMPModes Mode() const;
    bool isOpen() const { return device_.isOpen(); }

private:
    // Whether the command now issued asks for a notification; uses up the
    // one-shot request.
    bool takeNotify(bool byDefault);
    void requireOpen() const;
    void check(int error) const;
    void delivered(MciDevice::Outcome outcome);
    void fileChanged();

    MciDevice device_;
    QString fileName_;
    QPointer<QWidget> display_;
    bool autoRewind_ = true;
    bool notifyRequested_ = false;
    bool notifyRequest_ = false;
    TMPNotifyValues notifyValue_ = nvSuccessful;
    int failureError_ = MciDevice::NoError;
};
