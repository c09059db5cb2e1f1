#pragma once

// Makes the controls known to Qt's accessibility, and so to screen readers
// through the platform's bridge (AT-SPI on Linux): each custom-painted control
// gets its own interface (a speed button is a push button, a track bar a
// slider, a list a table with its cells...). Once per program, before the
// first control is made: Qt keeps the interface it first made for a widget,
// and some widgets (a text box) are asked for one as they are made. Later
// calls do nothing.
namespace AccessibleControls {
void install();
}
