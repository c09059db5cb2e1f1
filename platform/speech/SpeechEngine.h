#pragma once

#include "sentences.h"

#include <QObject>
#include <QString>
#include <QVoice>

#include <memory>

class QTextToSpeech;

// Qt TextToSpeech as the reader drives it, on a thread of its own: opening
// an engine asks it for all its voices (speech-dispatcher with espeak-ng
// lists over ten thousand, some seconds), which must not hold up the window.
// Every slot is called through a queued connection from SpeechReader; the
// signals carry the serial number of the say they answer.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    explicit SpeechEngine(QString engineName);
    ~SpeechEngine() override;

public slots:
    // Opens the engine once (again after a failure); answers with opened().
    void open();
    // Speaks text with the voice of script, when the engine has one.
    void say(int serial, const QString& text, Sentences::Script script);
    // Ends what is being spoken; no answer comes for the say it ends.
    void stop();
    // Stops and closes the engine (before the thread ends).
    void close();

signals:
    // ok: the engine runs and has a voice; else reason says what failed.
    void opened(bool ok, const QString& reason);
    // The sound of say serial began.
    void started(int serial);
    // Say serial was spoken to its end.
    void spoken(int serial);
    // The engine failed while speaking say serial.
    void failed(int serial, const QString& reason);

private:
    void stateChanged(int state);
    QVoice voiceFor(Sentences::Script script) const;

    QString engineName_;
    std::unique_ptr<QTextToSpeech> speech_;
    QVoice persian_;
    QVoice latin_;
    int serial_ = -1;
    bool speaking_ = false;
};
