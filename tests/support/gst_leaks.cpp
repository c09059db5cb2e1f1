#include "gst_leaks.h"

#include <QByteArray>

#include <gst/gst.h>

namespace GstLeaks {

namespace {

GstTracer* tracer()
{
    GstTracer* found = nullptr;
    GList* tracers = gst_tracing_get_active_tracers();
    for (GList* t = tracers; t; t = t->next)
        if (!found && g_str_equal(G_OBJECT_TYPE_NAME(t->data), "GstLeaksTracer"))
            found = GST_TRACER(gst_object_ref(t->data));
    g_list_free_full(tracers, gst_object_unref);
    return found;
}

}

bool enable()
{
    return qputenv("GST_TRACERS", QByteArrayLiteral("leaks(filters=GstObject,stack-traces-flags=none)"));
}

bool running()
{
    GstTracer* leaks = tracer();
    if (leaks)
        gst_object_unref(leaks);
    return leaks;
}

Counts live()
{
    Counts counts;
    GstTracer* leaks = tracer();
    if (!leaks)
        return counts;
    GstStructure* info = nullptr;
    g_signal_emit_by_name(leaks, "get-live-objects", &info);
    gst_object_unref(leaks);
    if (!info)
        return counts;
    const GValue* list = gst_structure_get_value(info, "live-objects-list");
    for (guint i = 0; list && i < gst_value_list_get_size(list); ++i) {
        const GstStructure* one = gst_value_get_structure(gst_value_list_get_value(list, i));
        const GValue* object = gst_structure_get_value(one, "object");
        if (object && G_VALUE_HOLDS_OBJECT(object) && g_value_get_object(object)) {
            ++counts[G_OBJECT_TYPE_NAME(g_value_get_object(object))];
            // The tracer puts the objects in without a reference of their
            // own, and freeing its answer drops one: give it that one.
            g_object_ref(g_value_get_object(object));
        }
    }
    gst_structure_free(info);
    return counts;
}

Counts grown(const Counts& before, const Counts& now)
{
    Counts more;
    for (const auto& [type, count] : now) {
        const auto was = before.find(type);
        const int extra = count - (was == before.end() ? 0 : was->second);
        if (extra > 0)
            more[type] = extra;
    }
    return more;
}

}
