#pragma once

// The cut of a bevel ring. Panels and rich-text views both have bevels, and a
// page holds both.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
