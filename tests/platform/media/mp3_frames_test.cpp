/*
 * Builds MPEG audio streams byte by byte and checks what Mp3Frames::scan reports: the number of
 * complete frames, whether it came from an Xing or Info header, whether the rate is constant,
 * samples per frame and length in milliseconds. addFrame sizes each frame from its bit-rate byte,
 * so every expected count is known exactly. Tags, junk, a cut-off last frame and plain text check
 * what the scan skips or refuses.
 */
#include "media/mp3_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// MPEG-1 Layer III, 44.1 kHz, stereo; the byte holds bit rate index and padding.
constexpr unsigned char k128 = 0x90;       // 417 bytes
constexpr unsigned char k128Padded = 0x92; // 418 bytes
constexpr unsigned char k64 = 0x50;        // 208 bytes
constexpr unsigned char k320 = 0xE0;       // 1044 bytes

int frameBytes(unsigned char rateByte)
{
    const int kbps = rateByte == k64 ? 64 : rateByte == k320 ? 320 : 128;
    // Frame size is 144 * bit rate / 44100 plus the padding bit: for 128 kbit/s, 417 bytes, or 418
    // when the bit is set in 0x92.
    return 144 * kbps * 1000 / 44100 + ((rateByte >> 1) & 1);
}

void addFrame(Bytes& b, unsigned char rateByte, unsigned char fill = 0x55)
{
    const std::size_t at = b.size();
    // Fills the body with fill and then writes the four header bytes over its start.
    b.resize(at + std::size_t(frameBytes(rateByte)), fill);
    b[at] = 0xFF;
    b[at + 1] = 0xFB;
    b[at + 2] = rateByte;
    b[at + 3] = 0x00;
}

void addBytes(Bytes& b, const char* text)
{
    b.insert(b.end(), text, text + std::strlen(text));
}

// Rounds to the nearest millisecond: 200 frames give 5224.49 ms plus 0.5, which is 5224.
std::int64_t ms(std::int64_t frames) { return (frames * 1152 * 1000 + 22050) / 44100; }

TEST(Mp3Frames, CountsEveryCompleteFrameOfAVariableRateStream)
{
    Bytes b;
    // Five different sizes repeating, so no single size dominates and the stream is not constant
    // rate.
    const unsigned char rates[] = {k128, k64, k320, k128Padded, k64};
    for (int i = 0; i < 200; ++i)
        addFrame(b, rates[i % 5]);
    const auto s = Mp3Frames::scan(b.data(), b.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 200);
    // No Xing header, so the count comes from walking the frames.
    EXPECT_FALSE(s->fromHeader);
    EXPECT_FALSE(s->constantRate);
    EXPECT_EQ(s->lengthMs(), ms(200));
}

TEST(Mp3Frames, SkipsTagsAndJunkAndIgnoresACutOffLastFrame)
{
    Bytes b;
    // An ID3v2 tag of 64 bytes whose body holds a false frame sync.
    addBytes(b, "ID3");
    // Version bytes, flags, then the size 64 in the last of four size bytes.
    b.insert(b.end(), {3, 0, 0, 0, 0, 0, 64});
    Bytes body(64, 0);
    body[10] = 0xFF;
    body[11] = 0xFB;
    body[12] = k128;
    b.insert(b.end(), body.begin(), body.end());
    for (int i = 0; i < 50; ++i)
        addFrame(b, k128);
    // A frame header inside junk whose next bytes are no frame, so it must not count.
    addBytes(b, "some junk between frames \xFF\xFB\x90 with a lone sync");
    for (int i = 0; i < 30; ++i)
        addFrame(b, k64);
    addBytes(b, "TAG");
    b.resize(b.size() + 125, ' ');
    const auto withTag = Mp3Frames::scan(b.data(), b.size());
    ASSERT_TRUE(withTag);
    // 50 + 30 frames; neither the false sync inside the tag nor the one in the junk counts.
    EXPECT_EQ(withTag->frames, 80);

    addFrame(b, k128);
    addFrame(b, k128);
    // 100 bytes short of the second new frame, so it is incomplete and only the first is added.
    b.resize(b.size() - 100); // the second of them is cut off
    const auto cut = Mp3Frames::scan(b.data(), b.size());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->frames, 81);
}

TEST(Mp3Frames, CountsAConstantRateStreamFromItsSize)
{
    // Padded as encoders do, so that frames average 417.96 bytes.
    for (const int count : {1, 2, 9, 1000, 12345}) {
        Bytes b;
        double owed = 0;
        for (int i = 0; i < count; ++i) {
            // Each frame owes 0.9637 of a byte; a padded frame is written whenever a whole byte
            // has built up.
            owed += 144.0 * 128000 / 44100 - 417;
            const bool pad = owed >= 1;
            owed -= pad ? 1 : 0;
            addFrame(b, pad ? k128Padded : k128);
        }
        addBytes(b, "TAG");
        b.resize(b.size() + 125, ' ');
        const auto s = Mp3Frames::scan(b.data(), b.size());
        ASSERT_TRUE(s) << count;
        EXPECT_EQ(s->frames, count) << count;
        // Only long streams are checked for constant rate; a few frames are too short to tell.
        if (count >= 1000) {
            EXPECT_TRUE(s->constantRate) << count;
        }
    }
}

TEST(Mp3Frames, TakesTheFrameCountOfAnXingOrInfoHeader)
{
    for (const char* tag : {"Xing", "Info"}) {
        Bytes b;
        addFrame(b, k128, 0);
        // The tag sits after the four-byte frame header and the 32 bytes that follow it.
        std::memcpy(&b[4 + 32], tag, 4);
        b[4 + 32 + 7] = 0x01; // flags: frame count present
        b[4 + 32 + 10] = 0x03;
        b[4 + 32 + 11] = 0xE8; // 1000 frames
        for (int i = 0; i < 10; ++i)
            addFrame(b, k128);
        const auto s = Mp3Frames::scan(b.data(), b.size());
        ASSERT_TRUE(s) << tag;
        EXPECT_TRUE(s->fromHeader) << tag;
        // 1000 comes from the header although only 11 frames follow.
        EXPECT_EQ(s->frames, 1000) << tag;
        EXPECT_EQ(s->lengthMs(), ms(1000)) << tag;
    }
}

TEST(Mp3Frames, MpegTwoLayerThreeFramesHoldHalfTheSamples)
{
    Bytes b;
    for (int i = 0; i < 100; ++i) {
        const std::size_t at = b.size();
        // 72 * 64000 / 22050 = 208 bytes per frame.
        b.resize(at + 72 * 64000 / 22050, 0x11); // MPEG-2, 64 kbit/s, 22.05 kHz
        b[at] = 0xFF;
        b[at + 1] = 0xF3;
        b[at + 2] = 0x80;
    }
    const auto s = Mp3Frames::scan(b.data(), b.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 100);
    EXPECT_EQ(s->samplesPerFrame, 576);
    // 576 samples at 22.05 kHz, rounded to the nearest millisecond.
    EXPECT_EQ(s->lengthMs(), (100 * 576 * 1000 + 11025) / 22050);
}

TEST(Mp3Frames, FindsNothingInTextOrALoneFrame)
{
    Bytes text;
    addBytes(text, "This is a plain text file that is named like an MP3 file.\n");
    EXPECT_FALSE(Mp3Frames::scan(text.data(), text.size()));
    // A null buffer of length zero also gives no result.
    EXPECT_FALSE(Mp3Frames::scan(nullptr, 0));

    // A frame header followed by something that is not a frame is no stream.
    Bytes lone;
    addFrame(lone, k128);
    addBytes(lone, "and then text that goes on for a while, long enough to matter");
    // One frame header followed by text does not make a stream.
    EXPECT_FALSE(Mp3Frames::scan(lone.data(), lone.size()));
}

}
