#pragma once

#include "viewer/viewer_start.h"

#include <memory>

// The running viewer as the tests drive it.
namespace ViewerPages {

// ViewerStart::start, then (when shown) the active window, its first frame
// on screen and its pages built.
std::unique_ptr<TForm1> start(const ViewerStart::Options& options = {});

}
