#pragma once

#include "viewer/viewer_start.h"

#include <memory>

// The running viewer as the tests drive it: started as the program starts
// it, then the active window; and its pages entered and left as a user does,
// by clicks on the menu items and the return buttons.
namespace ViewerPages {

// ViewerStart::start, then (when shown) the active window, its first frame
// on screen and its pages built.
std::unique_ptr<TForm1> start(const ViewerStart::Options& options = {});

// The menu item that enters page pgLessons to pgAbout.
TImage* menuItem(TForm1& form, TPage page);
// Back to the menu by the return button, unless on it already.
void backToMenu(TForm1& form);
// Back to the menu, then a click on the page's menu item.
void enter(TForm1& form, TPage page);

}
