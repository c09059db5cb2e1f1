#include "media/MciDevice.h"
#include "media/wave_file.h"
#include "support/event_wait.h"
#include "support/play_pace.h"
#include "support/test_media.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using TestMedia::Kind;

namespace {

// The coded tone lasts 67,188 samples at 22,050 Hz.
constexpr std::int64_t kToneMs = 3047;

struct Wave {
    MciDevice device;
    std::vector<MciDevice::Outcome> notes;
    QElapsedTimer played;
    PlayPace pace{[this] { return device.position(); }};

    explicit Wave(Kind kind)
    {
        device.setNotifyHandler([this](MciDevice::Outcome outcome) { notes.push_back(outcome); });
        EXPECT_EQ(device.open(TestMedia::path(kind)), MciDevice::NoError) << TestMedia::info(kind).name;
    }
    void play()
    {
        played.start();
        pace.unmark();
        ASSERT_EQ(device.play(), MciDevice::NoError);
    }
    // Until the play has come ms into the file; the first time, the pace is
    // measured from there.
    bool reaches(std::int64_t ms)
    {
        const bool reached = waitUntil([&] { return device.position() >= ms; }, 10000);
        if (reached && !pace.marked())
            pace.mark();
        return reached;
    }
    // The end comes when the clock has run for ms after play(), not before,
    // and no later than what was left once the play ran (a little after on
    // a busy machine).
    void expectTheEndAfter(std::int64_t ms, std::int64_t end)
    {
        ASSERT_TRUE(waitUntil([&] { return !notes.empty(); }, 10000));
        EXPECT_EQ(notes, std::vector<MciDevice::Outcome>{MciDevice::Outcome::Successful});
        EXPECT_GE(played.elapsed(), ms - 100);
        ASSERT_TRUE(pace.marked());
        EXPECT_LE(pace.sinceMark(), pace.leftAtMark(end) + 400);
    }
};

const struct {
    Kind kind;
    std::int64_t withinMs; // a block of the coding
} kCodings[] = {
    {Kind::Wav1s, 1},
    {Kind::ALawWav3s, 1},
    {Kind::ImaAdpcmWav3s, 2041 * 1000 / 22050},
    {Kind::MsAdpcmWav3s, 2036 * 1000 / 22050},
    {Kind::Mp3Wav3s, 576 * 1000 / 22050},
};

TEST(WaveCodings, LengthIsTheTrueDurationAndThePlayRunsToIt)
{
    for (const auto& c : kCodings) {
        SCOPED_TRACE(TestMedia::info(c.kind).name);
        Wave wave(c.kind);
        // The MP3 encoder adds its delay and padding: what decoding gives.
        const std::int64_t trueMs = c.kind == Kind::Mp3Wav3s ? TestMedia::decodedDurationMs(TestMedia::path(c.kind))
                                                             : std::int64_t(TestMedia::info(c.kind).seconds * 1000);
        EXPECT_NEAR(wave.device.length(), trueMs, c.withinMs);
        wave.play();
        ASSERT_TRUE(wave.reaches(100));
        ASSERT_TRUE(wave.reaches(1000));
        EXPECT_NEAR(wave.pace.drift(), 0, 80) << "plays in real time";
        wave.expectTheEndAfter(wave.device.length(), wave.device.length());
        EXPECT_EQ(wave.device.position(), wave.device.length());
    }
}

TEST(WaveCodings, ASeekInsidePlaysOnlyTheRest)
{
    for (const Kind kind : {Kind::ImaAdpcmWav3s, Kind::MsAdpcmWav3s, Kind::Mp3Wav3s}) {
        SCOPED_TRACE(TestMedia::info(kind).name);
        Wave wave(kind);
        ASSERT_EQ(wave.device.play(false), MciDevice::NoError);
        ASSERT_TRUE(wave.reaches(300));
        ASSERT_EQ(wave.device.seek(1500), MciDevice::NoError);
        EXPECT_EQ(wave.device.position(), 1500);
        wave.play();
        ASSERT_TRUE(wave.reaches(1600));
        ASSERT_TRUE(wave.reaches(1700));
        EXPECT_NEAR(wave.pace.drift(), 0, 80) << "plays in real time";
        wave.expectTheEndAfter(wave.device.length() - 1500, wave.device.length());
    }
}

TEST(WaveHeader, AdpcmLengthFromTheSampleCountElseFromTheBlocks)
{
    auto ima = [](std::optional<quint32> fact, QByteArray extra) {
        TestMedia::WaveFormat f;
        f.tag = WaveFile::ImaAdpcm;
        f.blockAlign = 1024;
        f.bitsPerSample = 4;
        f.extra = extra;
        f.factSamples = fact;
        return f;
    };
    TestMedia::WaveFormat ms = ima(std::nullopt, {});
    ms.tag = WaveFile::MsAdpcm;
    const QByteArray stated2041("\xF9\x07", 2);
    const struct {
        const char* what;
        TestMedia::WaveFormat format;
        int blocks;
        int samplesPerBlock;
        std::int64_t lengthMs;
    } cases[] = {
        {"IMA, count and block size stated", ima(67188, stated2041), 33, 2041, 67188 * 1000 / 22050},
        {"IMA without a count: whole blocks", ima(std::nullopt, stated2041), 33, 2041, 33 * 2041 * 1000 / 22050},
        {"IMA, block size from the layout", ima(67188, {}), 33, 2041, 67188 * 1000 / 22050},
        {"Microsoft, block size from the layout", ms, 33, 2036, 33 * 2036 * 1000 / 22050},
        {"a count past the blocks: what they hold", ima(10'000'000, stated2041), 2, 2041, 2 * 2041 * 1000 / 22050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = TestMedia::scratchDir() + QStringLiteral("/header.wav");
        ASSERT_TRUE(TestMedia::writeWave(file, c.format, QByteArray(c.blocks * 1024, '\0')));
        const auto format = WaveFile::readFile(file);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->samplesPerBlock(), c.samplesPerBlock);
        EXPECT_EQ(format->dataSize, c.blocks * 1024);
        EXPECT_EQ(format->adpcmLengthMs(), c.lengthMs);
    }
}

TEST(WaveHeader, SoundSizeIsWhatTheFileHoldsAndNoFormatBeforeTheSoundIsNone)
{
    QByteArray bytes("RIFF\0\0\0\0WAVE"
                     "fmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0"
                     "data\0\0\0\0", 44);
    bytes += QByteArray(1000, '\x11');
    auto read = [](const QByteArray& b) {
        return WaveFile::read(reinterpret_cast<const unsigned char*>(b.constData()), std::size_t(b.size()));
    };
    ASSERT_TRUE(read(bytes));
    EXPECT_EQ(read(bytes)->dataOffset, 44);
    EXPECT_EQ(read(bytes)->rate, 22050);

    // A streaming writer left the size at 0; a cut-off file holds less than
    // it says.
    const QString file = TestMedia::scratchDir() + QStringLiteral("/sizes.wav");
    for (const QByteArray& size : {QByteArray("\0\0\0\0", 4), QByteArray("\xFF\xFF\0\0", 4)}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(40) + size + bytes.mid(44));
        out.close();
        ASSERT_TRUE(WaveFile::readFile(file));
        EXPECT_EQ(WaveFile::readFile(file)->dataSize, 1000);
    }

    QByteArray dataFirst = bytes;
    dataFirst.replace(12, 4, "junk");
    EXPECT_FALSE(read(dataFirst));
    EXPECT_FALSE(read(bytes.left(30)));
    EXPECT_FALSE(read(QByteArray("RIFX") + bytes.mid(4)));
}

TEST(WaveCodings, ACodingNothingHereDecodesFailsAtOpen)
{
    const struct {
        quint16 tag;
        const char* what;
    } cases[] = {
        {0x1234, "a tag no one knows"},
        {0x0075, "Voxware, known to GStreamer but without a decoder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = TestMedia::scratchDir() + QStringLiteral("/coding-%1.wav").arg(c.tag, 4, 16, QLatin1Char('0'));
        TestMedia::WaveFormat format;
        format.tag = c.tag;
        format.blockAlign = 64;
        format.bitsPerSample = 0;
        format.factSamples = 22050;
        ASSERT_TRUE(TestMedia::writeWave(file, format, QByteArray(64 * 100, '\x55')));
        MciDevice device;
        EXPECT_EQ(device.open(file), MciDevice::ErrInvalidFile);
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.length(), 0);
    }
}

}
