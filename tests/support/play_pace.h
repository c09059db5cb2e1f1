#pragma once

#include <QElapsedTimer>

#include <cstdint>
#include <functional>

// The pace of a play measured against the wall clock from the moment the
// play was seen running, not from the call that started it: on a loaded
// machine a pipeline may take a few hundred milliseconds to start, which is
// the machine's start-up time, not the play's pace.
class PlayPace {
public:
    explicit PlayPace(std::function<std::int64_t()> position)
        : position_(std::move(position))
    {
    }
    // Call once the play is seen running (its position has moved).
    void mark()
    {
        markPosition_ = position_();
        sinceMark_.start();
    }
    bool marked() const { return sinceMark_.isValid(); }
    void unmark() { sinceMark_.invalidate(); }
    // How far the position ran ahead of the wall clock since the mark
    // (behind it when negative).
    std::int64_t drift() const { return (position_() - markPosition_) - sinceMark_.elapsed(); }
    // Wall time since the mark, and what the play had left then of a file
    // that ends at end.
    std::int64_t sinceMark() const { return sinceMark_.elapsed(); }
    std::int64_t leftAtMark(std::int64_t end) const { return end - markPosition_; }

private:
    std::function<std::int64_t()> position_;
    std::int64_t markPosition_ = 0;
    QElapsedTimer sinceMark_;
};
