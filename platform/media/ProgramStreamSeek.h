#pragma once

#include <cstdint>
#include <memory>

struct _GstElement;

// Seeks in an MPEG program stream that show the picture at the target.
//
// GStreamer's demuxer starts reading at the pack whose clock reference is
// the target. The pictures and sound presented there were muxed earlier,
// and a picture decodes only from the key picture before it, so after such
// a seek the first picture is the next key picture, up to a group of
// pictures late. Here the demuxer is asked for an earlier time instead, and
// the segment it then announces is moved back to the target: the decoders
// decode from the earlier point and, as they drop whatever ends before their
// segment, hand on only what lies at and after the target.
class ProgramStreamSeek {
public:
    // Watches the pipeline for its demuxer; made before the pipeline starts.
    explicit ProgramStreamSeek(_GstElement* pipeline);
    ~ProgramStreamSeek();
    ProgramStreamSeek(const ProgramStreamSeek&) = delete;
    ProgramStreamSeek& operator=(const ProgramStreamSeek&) = delete;

    // Sends a seek at rate with flags from targetNs to stopNs (stream time;
    // -1: the end) whose data is read from leadNs earlier; whether the
    // pipeline took it.
    bool seek(double rate, int flags, std::int64_t targetNs, std::int64_t stopNs, std::int64_t leadNs);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    _GstElement* pipeline_;
};
