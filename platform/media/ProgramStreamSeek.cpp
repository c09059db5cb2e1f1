/*
 * Puts into effect the earlier-read seek that ProgramStreamSeek describes, by rewriting events
 * with pad probes. The constructor watches the pipeline for an mpegpsdemux element and puts a
 * probe on each pad it adds. seek() records the sequence number and shift of the seek it sends.
 * Each probe rewrites only the events carrying that sequence number: the seek going up is asked
 * for shift earlier, and the segment coming down is moved shift later. The mutex-guarded Shared
 * record is held through a shared_ptr copied into every signal handler and probe, so it lives as
 * long as any of them holds it.
 */
#include "ProgramStreamSeek.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <mutex>

// The seek in flight, read by the probes on the demuxer's streaming threads.
struct ProgramStreamSeek::Shared {
    std::mutex mutex;
    // GST_SEQNUM_INVALID until the first seek, so before then no event's sequence number matches
    // and nothing is rewritten.
    guint32 seqnum = GST_SEQNUM_INVALID;
    GstClockTime shift = 0; // how much earlier the demuxer is asked to start
};

namespace {

using SharedRef = std::shared_ptr<ProgramStreamSeek::Shared>;

// data is a heap SharedRef owned by a signal handler or probe; these helpers read it, and free it
// when GLib drops the handler or probe.
ProgramStreamSeek::Shared& sharedFrom(gpointer data) { return **static_cast<SharedRef*>(data); }
void deleteSharedRef(gpointer data) { delete static_cast<SharedRef*>(data); }
void deleteSharedRefClosure(gpointer data, GClosure*) { deleteSharedRef(data); }

// The seek the pipeline passed on, asked for shift earlier; the segment the
// demuxer announces for it (same sequence number), moved shift later.
GstEvent* shifted(GstEvent* event, GstClockTime shift)
{
    GstEvent* replacement = nullptr;
    if (GST_EVENT_TYPE(event) == GST_EVENT_SEEK) {
        gdouble rate;
        GstFormat format;
        GstSeekFlags flags;
        GstSeekType startType, stopType;
        gint64 start, stop;
        gst_event_parse_seek(event, &rate, &format, &flags, &startType, &start, &stopType, &stop);
        // Only an absolute time seek from a non-negative start is moved; anything else passes
        // unchanged. Subtracting min(start, shift) never goes below zero: a start of 1 s with a
        // shift of 3 s asks for 0.
        if (format != GST_FORMAT_TIME || startType != GST_SEEK_TYPE_SET || start < 0)
            return nullptr;
        replacement = gst_event_new_seek(rate, format, flags, startType,
                                         start - std::min<gint64>(start, gint64(shift)), stopType, stop);
    } else if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
        const GstSegment* segment = nullptr;
        gst_event_parse_segment(event, &segment);
        // A segment without a valid start or time is left alone. Otherwise a shift of 2 s turns
        // start and time of 8 s into 10 s, and the decoders drop what ends before 10 s; position
        // restarts at the new start.
        if (segment->format != GST_FORMAT_TIME || !GST_CLOCK_TIME_IS_VALID(segment->start)
            || !GST_CLOCK_TIME_IS_VALID(segment->time))
            return nullptr;
        GstSegment moved;
        gst_segment_copy_into(segment, &moved);
        moved.start += shift;
        moved.time += shift;
        moved.position = moved.start;
        replacement = gst_event_new_segment(&moved);
    }
    if (replacement)
        gst_event_set_seqnum(replacement, gst_event_get_seqnum(event));
    return replacement;
}

GstPadProbeReturn onDemuxerEvent(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    GstClockTime shift = 0;
    {
        ProgramStreamSeek::Shared& s = sharedFrom(data);
        std::lock_guard lock(s.mutex);
        // Events of any other seek, and every event while the shift is zero, pass through
        // untouched.
        if (gst_event_get_seqnum(event) == s.seqnum)
            shift = s.shift;
    }
    if (shift == 0)
        return GST_PAD_PROBE_OK;
    // If shifted() declines, the event goes on as it was; otherwise the original reference is
    // dropped and the replacement is passed on in its place.
    if (GstEvent* replacement = shifted(event, shift)) {
        gst_event_unref(event);
        GST_PAD_PROBE_INFO_DATA(info) = replacement;
    }
    return GST_PAD_PROBE_OK;
}

void onDemuxerPad(GstElement*, GstPad* pad, gpointer data)
{
    // One probe watches both directions, catching the seek on its way up to the demuxer and the
    // segment coming down; each probe holds its own SharedRef.
    gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_UPSTREAM | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      onDemuxerEvent, new SharedRef(*static_cast<SharedRef*>(data)), deleteSharedRef);
}

// decodebin adds the demuxer once it has found the stream's type.
void onElementAdded(GstBin*, GstBin*, GstElement* element, gpointer data)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    // Only the program-stream demuxer gets probes; decodebin's other elements are ignored.
    if (!factory || std::strcmp(GST_OBJECT_NAME(factory), "mpegpsdemux") != 0)
        return;
    g_signal_connect_data(element, "pad-added", G_CALLBACK(onDemuxerPad), new SharedRef(*static_cast<SharedRef*>(data)),
                          deleteSharedRefClosure, GConnectFlags(0));
}

} // namespace

ProgramStreamSeek::ProgramStreamSeek(GstElement* pipeline) : shared_(std::make_shared<Shared>()), pipeline_(pipeline)
{
    g_signal_connect_data(pipeline, "deep-element-added", G_CALLBACK(onElementAdded), new SharedRef(shared_),
                          deleteSharedRefClosure, GConnectFlags(0));
}

ProgramStreamSeek::~ProgramStreamSeek() = default;

bool ProgramStreamSeek::seek(double rate, int flags, std::int64_t targetNs, std::int64_t stopNs, std::int64_t leadNs)
{
    // A negative stopNs becomes GST_CLOCK_TIME_NONE, a seek with no stop.
    GstEvent* event = gst_event_new_seek(rate, GST_FORMAT_TIME, GstSeekFlags(flags), GST_SEEK_TYPE_SET, targetNs,
                                         GST_SEEK_TYPE_SET, stopNs < 0 ? GST_CLOCK_TIME_NONE : stopNs);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->seqnum = gst_event_get_seqnum(event);
        // The shift is clamped to 0..targetNs: a lead of 500 ms at a target of 200 ms shifts by
        // 200 ms, asking the demuxer for 0. It is stored before the send so the probes already see
        // it when the event passes.
        shared_->shift = GstClockTime(std::clamp<std::int64_t>(leadNs, 0, targetNs));
    }
    return gst_element_send_event(pipeline_, event);
}
