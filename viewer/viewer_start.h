#pragma once

#include "Unit1.h"

#include <memory>

// The viewer's window started as the program starts it: built, its creation
// and then its show handler each run through the dispatch boundary (a
// failure in either is reported, and the start goes on), then shown. The
// program and every test that needs a running viewer start it here.
namespace ViewerStart {

struct Options {
    // The program builds the pages other than the menu once the first frame
    // is on screen (see TForm1::PageBuilding).
    TForm1::PageBuilding pages = TForm1::PageBuilding::AfterFirstFrame;
    // After the handlers, the window stands as they placed it (maximised over
    // the work area); with pageAreaAtOrigin it is brought back to the 800 x
    // 600 page area alone at the screen's origin, so that what a page shows
    // depends on no screen.
    bool pageAreaAtOrigin = false;
    bool show = true;
    // --resume: the places of the disc in the working directory kept, in
    // the user's state folder (see KeptPlaces).
    bool resume = false;
    // The lessons and clips offered to the desktop's player controls (MPRIS)
    // and the media keys, once one opens.
    bool desktopPlayer = true;
};

std::unique_ptr<TForm1> start(const Options& options = {});

}
