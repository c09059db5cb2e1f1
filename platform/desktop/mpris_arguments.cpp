/*
 * Turns the raw arguments of the MPRIS player calls into decisions: a rate from a fixed list, a
 * seek target or a skip to the next track, a position that is accepted or refused. It also
 * converts between milliseconds and microseconds. The functions keep no state, and none of them
 * throws.
 */
#include "mpris_arguments.h"

#include <array>
#include <cmath>
#include <limits>

namespace MprisArguments {

namespace {
// The table must stay sorted, slowest first, because minimumRate() and maximumRate() read its two
// ends.
constexpr std::array<double, 9> kRates{0.5, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0};
}

std::span<const double> rates() { return kRates; }
double minimumRate() { return kRates.front(); }
double maximumRate() { return kRates.back(); }

RateRequest rateRequest(double requested)
{
    if (!std::isfinite(requested))
        return {RateRequest::Ignore, 1.0};
    if (requested == 0.0)
        return {RateRequest::Pause, 1.0};
    // Strict < keeps the slower rate on a tie. Values outside the range land on an end: 0.8 gives
    // 0.75, 3.0 gives 2.0, -1 gives 0.5.
    double best = kRates.front();
    for (double rate : kRates) {
        if (std::abs(rate - requested) < std::abs(best - requested))
            best = rate;
    }
    return {RateRequest::Set, best};
}

SeekRequest seekRequest(qint64 positionUs, qint64 offsetUs, qint64 lengthUs)
{
    qint64 target = 0;
    // For example, position 5000000 with offset -9000000 gives -4000000, which is clamped to 0, so
    // the result is Jump to 0.
    if (__builtin_add_overflow(positionUs, offsetUs, &target))
        target = offsetUs > 0 ? std::numeric_limits<qint64>::max() : 0;
    if (target < 0)
        target = 0;
    if (target > lengthUs)
        return {SeekRequest::Next, lengthUs};
    return {SeekRequest::Jump, target};
}

std::optional<qint64> positionRequest(qint64 positionUs, qint64 lengthUs)
{
    if (positionUs < 0 || positionUs > lengthUs)
        return std::nullopt;
    return positionUs;
}

qint64 toMicroseconds(qint64 ms)
{
    qint64 us = 0;
    // Saturates instead of wrapping, so a huge length stays huge and keeps its sign.
    if (__builtin_mul_overflow(ms, qint64(1000), &us))
        return ms < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return us;
}

qint64 toMilliseconds(qint64 us)
{
    // Division truncates toward zero, so a negative remainder steps down once: -1500 gives -1,
    // then -2.
    qint64 ms = us / 1000;
    if (us % 1000 < 0)
        --ms;
    return ms;
}

}
