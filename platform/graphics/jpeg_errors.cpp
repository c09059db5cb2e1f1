/*
 * Installs libjpeg's standard error manager, then replaces its hooks: a fatal error formats its
 * text and longjmps to the caller, only the first warning's code is kept, and printed output is
 * dropped.
 */
#include "jpeg_errors.h"

namespace {

void jumpBack(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorJump*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // error_exit must not return.
    std::longjmp(err->jump, 1);
}

void keepFirstWarning(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<JpegErrorJump*>(cinfo->err);
    if (level < 0 && err->firstWarning == 0)
        err->firstWarning = err->pub.msg_code;
}
void dropOutput(j_common_ptr) {}

}

jpeg_error_mgr* catchJpegErrors(JpegErrorJump& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpBack;
    err.pub.emit_message = keepFirstWarning;
    err.pub.output_message = dropOutput;
    err.message[0] = '\0';
    err.firstWarning = 0;
    return &err.pub;
}
