#pragma once

#include <optional>

enum TBiDiMode { bdLeftToRight, bdRightToLeft };

// Right-to-left layout (mirrored columns, labels anchored at their right edge,
// Left and Right swapped in lists) takes effect only when the system locale
// reads right to left; a control marked right to left asks this at use time.
bool systemIsRightToLeft();

// Tests pretend either locale; std::nullopt returns to the real one.
void setSystemIsRightToLeftForTesting(std::optional<bool> rightToLeft);
