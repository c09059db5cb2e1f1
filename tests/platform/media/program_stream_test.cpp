#include "media/MciDevice.h"
#include "media/VideoSurface.h"
#include "media/mpeg_ps.h"
#include "support/event_wait.h"
#include "support/play_pace.h"
#include "support/test_media.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using TestMedia::Kind;

namespace {

// A device playing one of the bar clips into a display, its notifications
// collected in order.
struct Clip {
    QWidget display;
    MciDevice device;
    std::vector<MciDevice::Outcome> notes;

    explicit Clip(Kind kind)
    {
        display.resize(352, 288);
        device.setNotifyHandler([this](MciDevice::Outcome outcome) { notes.push_back(outcome); });
        device.setDisplay(&display);
        EXPECT_EQ(device.open(TestMedia::path(kind)), MciDevice::NoError) << TestMedia::info(kind).name;
    }
    const QImage& picture()
    {
        static const QImage none;
        auto* surface = display.findChild<VideoSurface*>();
        return surface ? surface->frame() : none;
    }
    // Until the play has come ms into the clip.
    bool reaches(std::int64_t ms)
    {
        return waitUntil([&] { return device.position() >= ms; }, 10000);
    }
    // The frame number on show once a new picture has come, or the old one
    // after two seconds.
    int nextFrameIndex()
    {
        const qint64 shown = picture().cacheKey();
        waitUntil([&] { return picture().cacheKey() != shown; }, 2000);
        return TestMedia::barFrameIndex(picture());
    }
};

int frameAt(std::int64_t ms)
{
    return int(ms * TestMedia::kBarFramesPerSecond / 1000);
}

class ProgramStream : public ::testing::TestWithParam<Kind> {};

TEST_P(ProgramStream, TenSeeksPlayingAndPausedSucceedAndShowThePictureAtTheTarget)
{
    Clip clip(GetParam());
    ASSERT_TRUE(clip.device.hasVideo());
    for (const bool paused : {false, true}) {
        for (const int target : {500, 900, 1500, 1900, 2500}) {
            SCOPED_TRACE(testing::Message() << target << (paused ? " ms, paused first" : " ms, while playing"));
            // As a seek bar runs it: from a picture far from the target.
            const int from = target < 2000 ? 3500 : 200;
            ASSERT_EQ(clip.device.seek(from), MciDevice::NoError);
            ASSERT_EQ(clip.device.play(false), MciDevice::NoError);
            ASSERT_TRUE(clip.reaches(from + 400));
            if (paused) {
                ASSERT_EQ(clip.device.pause(), MciDevice::NoError);
            }
            ASSERT_EQ(clip.device.seek(target), MciDevice::NoError);
            EXPECT_EQ(clip.device.position(), target);
            EXPECT_NEAR(clip.nextFrameIndex(), frameAt(target), 1);

            QElapsedTimer played;
            played.start();
            ASSERT_EQ(clip.device.play(false), MciDevice::NoError);
            ASSERT_TRUE(clip.reaches(target + 150));
            const std::int64_t position = clip.device.position();
            EXPECT_GE(position, target + 150);
            EXPECT_LE(position, target + played.elapsed() + 60);
        }
    }
    EXPECT_TRUE(clip.notes.empty());
}

TEST_P(ProgramStream, PositionCountsFromTheFirstPictureAndReachesTheLengthAtTheEnd)
{
    Clip clip(GetParam());
    EXPECT_NEAR(clip.device.length(), 4000, 60);
    QElapsedTimer played;
    played.start();
    ASSERT_EQ(clip.device.play(), MciDevice::NoError);
    EXPECT_LT(clip.device.position(), 60);
    // The pace from the moment the clip is seen running.
    PlayPace pace([&] { return clip.device.position(); });
    ASSERT_TRUE(clip.reaches(100));
    pace.mark();
    ASSERT_TRUE(clip.reaches(1000));
    EXPECT_NEAR(pace.drift(), 0, 80) << "plays in real time";
    EXPECT_NEAR(clip.nextFrameIndex(), frameAt(clip.device.position()), 2);

    std::int64_t highest = 0;
    ASSERT_TRUE(waitUntil([&] {
        highest = std::max(highest, clip.device.position());
        return !clip.notes.empty();
    }, 10000));
    EXPECT_EQ(clip.notes, std::vector<MciDevice::Outcome>{MciDevice::Outcome::Successful});
    // The end comes when the clock reaches the length, not before (and on a
    // busy machine a little after).
    EXPECT_GE(played.elapsed(), clip.device.length() - 100);
    EXPECT_LE(pace.sinceMark(), pace.leftAtMark(clip.device.length()) + 400);
    EXPECT_GE(highest, clip.device.length() - 150);
    EXPECT_EQ(clip.device.position(), clip.device.length());
}

TEST(ProgramStreamTiming, StartAfterTheClockAndSeekLeadComeFromThePacketHeaders)
{
    const struct {
        Kind kind;
        std::int64_t startMs;
    } cases[] = {{Kind::MpegBarDisc4s, 0}, {Kind::MpegBarMplex4s, 240}, {Kind::MpegBarPsmux4s, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(TestMedia::info(c.kind).name);
        const auto timing = MpegProgramStream::timingOfFile(TestMedia::path(c.kind));
        ASSERT_TRUE(timing);
        EXPECT_NEAR(timing->lengthMs, 4000, 30);
        EXPECT_EQ(timing->startMs, c.startMs);
        // mpeg2enc puts a key picture in every twelfth or so (480 ms); the
        // muxers run ahead of the clock by up to a second.
        EXPECT_GE(timing->seekLeadMs, 480);
        EXPECT_LE(timing->seekLeadMs, 2500);
    }
}

// An MPEG-1 program stream of one video stream at 25 pictures a second whose
// elementary stream is cut into packets of the given size, wherever that
// cuts its start codes and headers.
QByteArray cutIntoPackets(const QByteArray& video, int packetSize)
{
    QByteArray ps("\x00\x00\x01\xBA\x21\x00\x01\x00\x01\x80\x00\x01", 12); // pack, clock reference 0
    for (int at = 0; at < video.size(); at += packetSize) {
        // The first packet carries the presentation time 0, the others none.
        const QByteArray header = at == 0 ? QByteArray("\x21\x00\x01\x00\x01", 5) : QByteArray("\x0F", 1);
        const QByteArray body = header + video.mid(at, packetSize);
        ps += QByteArray("\x00\x00\x01\xE0", 4);
        ps += char(body.size() >> 8);
        ps += char(body.size() & 0xFF);
        ps += body;
    }
    return ps + QByteArray("\x00\x00\x01\xB9", 4);
}

TEST(ProgramStreamTiming, PicturesAreCountedWhereverPacketsCutTheirHeaders)
{
    // A sequence header (352 x 288, 25 pictures a second), then ten pictures,
    // key pictures first, fourth and ninth, with bytes between them that
    // hold 01 and 00 01 but no start code.
    QByteArray video("\x00\x00\x01\xB3\x16\x01\x20\x13\xFF\xFF\xE0\x18", 12);
    const char types[] = {1, 2, 2, 1, 2, 2, 2, 2, 1, 2};
    for (const char type : types) {
        video += QByteArray("\x00\x00\x01\x00\x40", 5);
        video += char(type << 3 | 0x04);
        video += QByteArray("\x55\x01\x02\x00\x01\x33\x01\x01\x00\x77", 10);
    }
    for (int packetSize = 1; packetSize <= 40; ++packetSize) {
        SCOPED_TRACE(testing::Message() << packetSize << "-byte packets");
        const QByteArray ps = cutIntoPackets(video, packetSize);
        const auto timing = MpegProgramStream::timing(reinterpret_cast<const unsigned char*>(ps.constData()), ps.size());
        ASSERT_TRUE(timing);
        EXPECT_EQ(timing->lengthMs, 400);
        EXPECT_EQ(timing->startMs, 0);
        // Five pictures from one key picture to the next, and two more.
        EXPECT_EQ(timing->seekLeadMs, 280);
    }
}

INSTANTIATE_TEST_SUITE_P(Muxers, ProgramStream,
                         ::testing::Values(Kind::MpegBarDisc4s, Kind::MpegBarMplex4s, Kind::MpegBarPsmux4s),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             switch (info.param) {
                             case Kind::MpegBarDisc4s: return "AsTheSampleDisc";
                             case Kind::MpegBarMplex4s: return "Mplex";
                             default: return "MpegPsMux";
                             }
                         });

}
