#pragma once

#include <QRect>

#include <optional>

// The desktop's work area: the primary screen's rectangle not covered by
// panels and docks, in the manner of SPI_GETWORKAREA.
QRect workArea();

// Replaces what workArea() answers until reset with std::nullopt, so tests
// can place windows as on a screen of any size.
void setWorkAreaOverride(std::optional<QRect> area);
