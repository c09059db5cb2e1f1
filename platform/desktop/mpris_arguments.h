#pragma once

#include <QtGlobal>

#include <optional>
#include <span>

// The arguments of the MPRIS player's calls, checked as the interface asks:
// what a call with a bad argument comes to, before anything is played. Times
// in microseconds, as on the bus.
namespace MprisArguments {

// The rates a player offers, slowest first: 0.5 to 2.0.
std::span<const double> rates();
double minimumRate();
double maximumRate();

// A rate asked for: the nearest of rates() to it, clamped to their range;
// Pause for 0 (the interface's "act as though Pause was called"); Ignore for
// a value that is not a number or infinite.
struct RateRequest {
    enum Kind { Set, Pause, Ignore } kind = Ignore;
    double rate = 1.0;
};
RateRequest rateRequest(double requested);

// Seek by an offset from the position: the target, at least 0, or Next when
// it lies past the end of the track. An offset that would overflow counts as
// the farthest offset in its direction.
struct SeekRequest {
    enum Kind { Jump, Next } kind = Jump;
    qint64 targetUs = 0;
};
SeekRequest seekRequest(qint64 positionUs, qint64 offsetUs, qint64 lengthUs);

// SetPosition: the target, or nothing when it is negative or past the end.
// (A stale track id is the service's to check.)
std::optional<qint64> positionRequest(qint64 positionUs, qint64 lengthUs);

// Milliseconds to the bus's microseconds, and back (rounded down).
qint64 toMicroseconds(qint64 ms);
qint64 toMilliseconds(qint64 us);

}
