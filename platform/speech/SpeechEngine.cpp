#include "SpeechEngine.h"

#include <QLocale>
#include <QTextToSpeech>

SpeechEngine::SpeechEngine(QString engineName)
    : engineName_(std::move(engineName))
{
}

SpeechEngine::~SpeechEngine() = default;

namespace {

// The first voice of the engine's first locale in language.
QVoice firstVoice(QTextToSpeech& speech, const QList<QLocale>& locales, QLocale::Language language,
                  QLocale::Territory preferred)
{
    QList<QLocale> candidates;
    for (const QLocale& locale : locales) {
        if (locale.language() != language)
            continue;
        if (locale.territory() == preferred)
            candidates.prepend(locale);
        else
            candidates.append(locale);
    }
    for (const QLocale& locale : candidates) {
        speech.setLocale(locale);
        const QList<QVoice> voices = speech.availableVoices();
        if (!voices.isEmpty())
            return voices.first();
    }
    return {};
}

}

void SpeechEngine::open()
{
    if (speech_ && speech_->state() != QTextToSpeech::Error) {
        emit opened(true, {});
        return;
    }
    speech_.reset();
    auto speech = engineName_.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(engineName_);
    // An engine in its error state may still speak: speech-dispatcher's
    // reports one when no voice fits the system's locale. What counts is
    // whether it has a language at all (none when the service is out of
    // reach).
    const QList<QLocale> locales = speech->engine().isEmpty() ? QList<QLocale>() : speech->availableLocales();
    if (locales.isEmpty()) {
        const QString why = speech->errorString();
        emit opened(false, why.isEmpty() ? QStringLiteral("no speech engine or voice") : why);
        return;
    }
    persian_ = firstVoice(*speech, locales, QLocale::Persian, QLocale::Iran);
    latin_ = firstVoice(*speech, locales, QLocale::English, QLocale::UnitedStates);
    if (persian_.name().isEmpty() && latin_.name().isEmpty() && speech->availableVoices().isEmpty()) {
        emit opened(false, QStringLiteral("the speech engine has no voice"));
        return;
    }
    connect(speech.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) { stateChanged(s); });
    speech_ = std::move(speech);
    emit opened(true, {});
}

QVoice SpeechEngine::voiceFor(Sentences::Script script) const
{
    const QVoice& wanted = script == Sentences::Script::Latin ? latin_ : persian_;
    return wanted.name().isEmpty() ? (script == Sentences::Script::Latin ? persian_ : latin_) : wanted;
}

void SpeechEngine::say(int serial, const QString& text, Sentences::Script script)
{
    if (!speech_) {
        emit failed(serial, QStringLiteral("no speech engine"));
        return;
    }
    const QVoice voice = voiceFor(script);
    if (!voice.name().isEmpty() && speech_->voice() != voice)
        speech_->setVoice(voice);
    serial_ = serial;
    speaking_ = false;
    speech_->say(text);
}

void SpeechEngine::stop()
{
    serial_ = -1;
    speaking_ = false;
    if (speech_ && speech_->state() != QTextToSpeech::Ready)
        speech_->stop();
}

void SpeechEngine::close()
{
    stop();
    speech_.reset();
}

void SpeechEngine::stateChanged(int state)
{
    if (serial_ < 0)
        return;
    switch (state) {
    case QTextToSpeech::Speaking:
        if (!speaking_) {
            speaking_ = true;
            emit started(serial_);
        }
        break;
    case QTextToSpeech::Ready:
        // A Ready before this say's sound began ends the say stopped before it.
        if (speaking_) {
            speaking_ = false;
            const int serial = std::exchange(serial_, -1);
            emit spoken(serial);
        }
        break;
    case QTextToSpeech::Error:
        emit failed(std::exchange(serial_, -1), speech_->errorString());
        break;
    default:
        break;
    }
}
