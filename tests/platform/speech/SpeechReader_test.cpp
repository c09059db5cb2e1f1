// The reader over a real speech-dispatcher with espeak-ng on a private bus
// and a null sound device, and over an engine that does not exist.
#include "speech/SpeechReader.h"

#include "support/event_wait.h"
#include "support/speech_session.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// Opening speech-dispatcher's espeak-ng lists some ten thousand voices.
constexpr int kOpenMs = 60000;

const QString kText = QStringLiteral("سلام بر خوانندگان. این جمله دوم است؟ Qt reads this in English.\nسطر آخر");

QStringList pieces(const QString& text, const QList<Sentences::Span>& spans)
{
    QStringList out;
    for (const Sentences::Span& s : spans)
        out << text.mid(s.start, s.length);
    return out;
}

// Everything a reader tells.
struct Heard {
    explicit Heard(SpeechReader& reader)
    {
        QObject::connect(&reader, &SpeechReader::sentenceStarted, [this](int start, int length) { sentences.append({start, length}); });
        QObject::connect(&reader, &SpeechReader::stateChanged, [this](SpeechReader::State s) { states.append(s); });
        QObject::connect(&reader, &SpeechReader::finished, [this] { ++finished; });
        QObject::connect(&reader, &SpeechReader::unavailable, [this](const QString& why) { unavailable.append(why); });
    }
    QList<Sentences::Span> sentences;
    QList<SpeechReader::State> states;
    int finished = 0;
    QStringList unavailable;
};

class SpeechReaderEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session = new SpeechSession; }
    static void TearDownTestSuite() { delete std::exchange(session, nullptr); }
    void SetUp() override { ASSERT_TRUE(session->ok()) << session->error().toStdString(); }
    static SpeechSession* session;
};
SpeechSession* SpeechReaderEngine::session = nullptr;

TEST_F(SpeechReaderEngine, ReadsSentenceBySentenceToTheEnd)
{
    SpeechReader reader(nullptr, QStringLiteral("speechd"));
    Heard heard(reader);
    reader.read(kText, 0);
    EXPECT_EQ(reader.state(), SpeechReader::State::Reading);
    ASSERT_TRUE(waitUntil([&] { return heard.finished > 0 || !heard.unavailable.isEmpty(); }, kOpenMs))
        << pieces(kText, heard.sentences).join(u'|').toStdString();
    EXPECT_TRUE(heard.unavailable.isEmpty()) << heard.unavailable.join(u'\n').toStdString();
    EXPECT_EQ(pieces(kText, heard.sentences),
              (QStringList{QStringLiteral("سلام بر خوانندگان."), QStringLiteral("این جمله دوم است؟"),
                           QStringLiteral("Qt reads this in English."), QStringLiteral("سطر آخر")}));
    EXPECT_EQ(heard.states, (QList{SpeechReader::State::Reading, SpeechReader::State::Stopped}));
    EXPECT_EQ(reader.state(), SpeechReader::State::Stopped);
}

TEST_F(SpeechReaderEngine, PausesAndContinuesInTheSentenceFromWhereItStarted)
{
    SpeechReader reader(nullptr, QStringLiteral("speechd"));
    Heard heard(reader);
    const int second = int(kText.indexOf(QStringLiteral("این")));
    reader.read(kText, second);
    ASSERT_TRUE(waitUntil([&] { return !heard.sentences.isEmpty() || !heard.unavailable.isEmpty(); }, kOpenMs)) << heard.unavailable.join(u'\n').toStdString();
    EXPECT_EQ(heard.sentences.first().start, second);
    reader.pauseOrContinue();
    EXPECT_EQ(reader.state(), SpeechReader::State::Paused);
    EXPECT_EQ(reader.sentence().start, second);
    // Paused, nothing moves on: the engine's answer to the ended say is dropped.
    pump(300);
    EXPECT_EQ(heard.sentences.size(), 1);
    reader.pauseOrContinue();
    EXPECT_EQ(reader.state(), SpeechReader::State::Reading);
    ASSERT_TRUE(waitUntil([&] { return heard.finished > 0 || !heard.unavailable.isEmpty(); }, kOpenMs));
    EXPECT_EQ(pieces(kText, heard.sentences),
              (QStringList{QStringLiteral("این جمله دوم است؟"), QStringLiteral("این جمله دوم است؟"),
                           QStringLiteral("Qt reads this in English."), QStringLiteral("سطر آخر")}));
    EXPECT_EQ(heard.states, (QList{SpeechReader::State::Reading, SpeechReader::State::Paused, SpeechReader::State::Reading,
                                   SpeechReader::State::Stopped}));
}

TEST_F(SpeechReaderEngine, StopEndsTheReadingAndAnotherTextStartsClean)
{
    SpeechReader reader(nullptr, QStringLiteral("speechd"));
    Heard heard(reader);
    reader.read(kText, 0);
    ASSERT_TRUE(waitUntil([&] { return !heard.sentences.isEmpty() || !heard.unavailable.isEmpty(); }, kOpenMs)) << heard.unavailable.join(u'\n').toStdString();
    reader.stop();
    EXPECT_EQ(reader.state(), SpeechReader::State::Stopped);
    EXPECT_EQ(reader.sentence().length, 0);
    const QString other = QStringLiteral("متن دیگر. پایان.");
    heard.sentences.clear();
    reader.read(other, 0);
    ASSERT_TRUE(waitUntil([&] { return heard.finished > 0 || !heard.unavailable.isEmpty(); }, kOpenMs));
    EXPECT_EQ(pieces(other, heard.sentences), (QStringList{QStringLiteral("متن دیگر."), QStringLiteral("پایان.")}));
    EXPECT_EQ(heard.finished, 1);
}

TEST(SpeechReaderWithoutEngine, SaysOnceThatItCannotRead)
{
    SpeechReader reader(nullptr, QStringLiteral("no-such-engine"));
    Heard heard(reader);
    reader.read(kText, 0);
    ASSERT_TRUE(waitUntil([&] { return !heard.unavailable.isEmpty(); }, 10000));
    EXPECT_EQ(reader.state(), SpeechReader::State::Stopped);
    EXPECT_TRUE(heard.sentences.isEmpty());
    pump(100);
    EXPECT_EQ(heard.unavailable.size(), 1);
}

}
