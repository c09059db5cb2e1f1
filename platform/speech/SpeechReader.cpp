#include "SpeechReader.h"

#include "SpeechEngine.h"

#include <QThread>

SpeechReader::SpeechReader(QObject* parent, const QString& engine)
    : QObject(parent)
    , thread_(new QThread(this))
    , engine_(new SpeechEngine(engine))
{
    thread_->setObjectName(QStringLiteral("speech"));
    engine_->moveToThread(thread_);
    connect(thread_, &QThread::finished, engine_, &QObject::deleteLater);
    connect(engine_, &SpeechEngine::opened, this, &SpeechReader::opened);
    connect(engine_, &SpeechEngine::started, this, &SpeechReader::started);
    connect(engine_, &SpeechEngine::spoken, this, &SpeechReader::spoken);
    connect(engine_, &SpeechEngine::failed, this, &SpeechReader::failed);
    thread_->start();
}

SpeechReader::~SpeechReader()
{
    // Silence first: the engine's service would otherwise speak on after us.
    // Waits for an engine still opening (the engine thread never waits for
    // this one, so this cannot deadlock).
    SpeechEngine* engine = engine_;
    QMetaObject::invokeMethod(engine, [engine] { engine->close(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

void SpeechReader::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void SpeechReader::read(const QString& text, int from)
{
    stop();
    text_ = text;
    sentence_ = Sentences::nextSentence(text_, from);
    if (sentence_.length == 0) {
        emit finished();
        return;
    }
    runs_ = Sentences::scriptRuns(QStringView(text_).mid(sentence_.start, sentence_.length));
    run_ = 0;
    setState(State::Reading);
    if (engineOpen_) {
        sayRun();
    } else if (!opening_) {
        opening_ = true;
        SpeechEngine* engine = engine_;
        QMetaObject::invokeMethod(engine, [engine] { engine->open(); }, Qt::QueuedConnection);
    }
}

void SpeechReader::pauseOrContinue()
{
    if (state_ == State::Reading) {
        ++serial_;
        SpeechEngine* engine = engine_;
        QMetaObject::invokeMethod(engine, [engine] { engine->stop(); }, Qt::QueuedConnection);
        setState(State::Paused);
    } else if (state_ == State::Paused) {
        run_ = 0;
        setState(State::Reading);
        if (engineOpen_)
            sayRun();
    }
}

void SpeechReader::stop()
{
    if (state_ == State::Stopped)
        return;
    ++serial_;
    SpeechEngine* engine = engine_;
    QMetaObject::invokeMethod(engine, [engine] { engine->stop(); }, Qt::QueuedConnection);
    setState(State::Stopped);
}

void SpeechReader::opened(bool ok, const QString& reason)
{
    opening_ = false;
    engineOpen_ = ok;
    if (!ok) {
        const bool wasReading = state_ != State::Stopped;
        ++serial_;
        setState(State::Stopped);
        if (wasReading)
            emit unavailable(reason);
        return;
    }
    if (state_ == State::Reading)
        sayRun();
}

void SpeechReader::sayRun()
{
    const Sentences::Run run = runs_.value(run_);
    const QString words = text_.mid(sentence_.start + run.span.start, run.span.length);
    const int serial = ++serial_;
    SpeechEngine* engine = engine_;
    QMetaObject::invokeMethod(engine, [engine, serial, words, script = run.script] { engine->say(serial, words, script); },
                              Qt::QueuedConnection);
}

void SpeechReader::started(int serial)
{
    if (serial == serial_ && state_ == State::Reading && run_ == 0)
        emit sentenceStarted(sentence_.start, sentence_.length);
}

void SpeechReader::spoken(int serial)
{
    if (serial != serial_ || state_ != State::Reading)
        return;
    if (++run_ < runs_.size()) {
        sayRun();
        return;
    }
    sentence_ = Sentences::nextSentence(text_, sentence_.end());
    if (sentence_.length == 0) {
        setState(State::Stopped);
        emit finished();
        return;
    }
    runs_ = Sentences::scriptRuns(QStringView(text_).mid(sentence_.start, sentence_.length));
    run_ = 0;
    sayRun();
}

void SpeechReader::failed(int serial, const QString& reason)
{
    if (serial != serial_)
        return;
    engineOpen_ = false;
    ++serial_;
    setState(State::Stopped);
    emit unavailable(reason);
}
