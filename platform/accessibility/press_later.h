#pragma once

#include <functional>

class QWidget;

// Runs what a click on the control runs, as the event loop's next step and
// through the dispatch boundary. An assistive technology asks for the press
// over D-Bus and waits for the answer: the handler (a page entry, a 500 ms
// wipe, an error box) must not stand between the request and its reply. Does
// nothing if the control is gone by then.
void pressLater(QWidget* control, std::function<void()> press);
