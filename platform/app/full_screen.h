#pragma once

class QWidget;

// F11 and Alt+Enter (either Enter key), as players and game runtimes have
// them: they switch a top-level window to the whole screen, and back to the
// state and bounds it had before. Keys that the window's controls take for
// themselves are never among them: the switch goes by Qt's shortcut map.
void addFullScreenKeys(QWidget* window);

// The switch the keys make.
void toggleFullScreen(QWidget* window);
