#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// A speech service of the test's own: speech-dispatcher with espeak-ng,
// started by the first client that connects (as on a desktop), with its
// configuration, sockets and logs in a private folder (HOME,
// XDG_CONFIG_HOME and XDG_RUNTIME_DIR point there) and a private session
// bus (DBUS_SESSION_BUS_ADDRESS). Its sound goes nowhere audible:
//
// - Sink::Null: libao's null driver, which takes the samples and drops them;
// - Sink::Fifo: ALSA's file plugin in front of its null device, writing every
//   sample into a FIFO that this object drains on a thread of its own,
//   noting when the first bytes of each utterance arrive.
//
// The destructor ends the service and the bus it started and puts the
// environment back. One per process: GLib, under libspeechd, keeps the
// runtime folder it saw first, so a second session would look for the
// first one's socket.
class SpeechSession {
public:
    enum class Sink { Null, Fifo };
    // espeak-ng's voices the service offers: all of them (over ten thousand
    // with every variant, which Qt's engine lists at its start, some
    // seconds; far longer under the sanitizers), or only its Persian and
    // American English voices, from a data folder of links to the system's
    // (ESPEAK_DATA_PATH, which the service's module inherits).
    enum class Voices { All, PersianAndEnglish };
    using Clock = std::chrono::steady_clock;

    explicit SpeechSession(Sink sink = Sink::Null, Voices voices = Voices::PersianAndEnglish);
    ~SpeechSession();
    SpeechSession(const SpeechSession&) = delete;
    SpeechSession& operator=(const SpeechSession&) = delete;

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString folder() const { return dir_.path(); }

    // Sink::Fifo: the first sound since forgetSound(); nullopt-like zero
    // time point while none has come.
    Clock::time_point firstSound() const;
    void forgetSound();
    // Whether the sound output has the FIFO open (an utterance under way).
    bool soundOpen() const { return open_.load(); }
    // Every byte of sound so far.
    long long soundBytes() const { return bytes_.load(); }

private:
    void drain();
    void stopService();

    QTemporaryDir dir_;
    QString error_;
    QString fifo_;
    std::unique_ptr<QProcess> bus_;
    std::atomic<long long> firstSoundNs_{0};
    std::atomic<long long> bytes_{0};
    std::atomic<bool> draining_{false};
    std::atomic<bool> open_{false};
    std::thread drainer_;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};
