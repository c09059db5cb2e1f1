#pragma once

#include <cstdint>

// A small deterministic sequence of numbers for the sample disc's choices
// (sentences, notes, shapes): the same on every machine and library, unlike
// the standard distributions. A seed and a stream, so that the uses of one
// seed by different parts of the disc do not draw the same numbers.
class Sequence {
public:
    Sequence(uint32_t seed, uint32_t stream)
        : state_(seed * 2654435761u + stream)
    {
    }

    // A whole number from 0 to bound - 1.
    int next(int bound) { return int(step() % uint32_t(bound)); }
    // A number from 0 up to 1.
    double unit() { return double(step()) / double(1u << 24); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    // 24 bits of a linear congruential generator, its low bits left out.
    uint32_t step()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

    uint32_t state_;
};
