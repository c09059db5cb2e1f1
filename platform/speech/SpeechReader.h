#pragma once

#include "sentences.h"

#include <QObject>
#include <QString>

class QThread;
class SpeechEngine;

// Reads a text aloud sentence by sentence through Qt TextToSpeech, each run
// of Persian letters with a Persian voice and each run of Latin letters with
// an English one when the engine has them. The engine runs on a thread of
// its own and is opened at the first read, so a program that never reads
// starts no speech service.
//
// Pausing ends the sentence being spoken (speech-dispatcher's own pause
// holds only at marks espeak-ng does not send, and Qt does not resume it
// reliably); continuing speaks that sentence again from its start.
class SpeechReader : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Reading, Paused };
    Q_ENUM(State)

    // engine: a Qt TextToSpeech engine name ("speechd"), empty for Qt's
    // default.
    explicit SpeechReader(QObject* parent = nullptr, const QString& engine = {});
    ~SpeechReader() override;

    State state() const { return state_; }
    // Reads text from position from to its end, ending what was read before.
    void read(const QString& text, int from);
    // Reading: pauses; paused: continues with the sentence it paused in.
    void pauseOrContinue();
    void stop();
    // The sentence being read or paused in, in the text's positions; empty
    // when stopped.
    Sentences::Span sentence() const { return state_ == State::Stopped ? Sentences::Span{} : sentence_; }

signals:
    void stateChanged(SpeechReader::State state);
    // The sound of a sentence began (again, after a pause).
    void sentenceStarted(int start, int length);
    // The reading reached the text's end.
    void finished();
    // No engine or no voice: nothing is read and the reader stands stopped.
    void unavailable(const QString& reason);

private:
    void setState(State state);
    void opened(bool ok, const QString& reason);
    void sayRun();
    void started(int serial);
    void spoken(int serial);
    void failed(int serial, const QString& reason);

    QThread* thread_ = nullptr;
    SpeechEngine* engine_ = nullptr;
    bool engineOpen_ = false;
    bool opening_ = false;
    State state_ = State::Stopped;
    QString text_;
    Sentences::Span sentence_;
    QList<Sentences::Run> runs_;
    int run_ = 0;
    int serial_ = 0;
};
