#pragma once

#include <QRect>

#include <optional>

// The desktop's work area: the primary screen's rectangle not covered by
// panels and docks, in the manner of SPI_GETWORKAREA.
QRect workArea();

// Replaces what workArea() answers until reset with std::nullopt, so tests
// can place windows as on a screen of any size.
void setWorkAreaOverride(std::optional<QRect> area);

// How the programs' windows use the screen beyond their own placement
// rules; set once at start from the display options. Without them windows
// stand where those rules put them and no key changes their size.
struct ScreenUse {
    // Windows centred in the work area, and what they hold centred in them
    // again whenever they change size.
    bool centred = false;
    // F11 and Alt+Enter switch the main window to the whole screen and back.
    bool fullScreenKeys = false;
};
ScreenUse screenUse();
void setScreenUse(ScreenUse use);
