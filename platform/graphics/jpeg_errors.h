#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which must not return.
// C++ exceptions must not unwind libjpeg's C frames, so error_exit jumps back
// to the setjmp of the function that called libjpeg; that function keeps no
// objects with destructors and turns the failure into its result once libjpeg
// is cleaned up:
//
//     JpegErrorJump err;
//     cinfo.err = catchJpegErrors(err);
//     if (setjmp(err.jump)) { jpeg_destroy_decompress(&cinfo); return err.code(); }
//
// Of the warnings only the first is kept: a damaged file can raise thousands
// of them (every refill past the end of the data is one).
struct JpegErrorJump {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];  // the fatal error's text
    int firstWarning = 0;           // the code of the first damage libjpeg repaired

    int code() const { return pub.msg_code; }
};

jpeg_error_mgr* catchJpegErrors(JpegErrorJump& err);
