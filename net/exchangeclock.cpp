#include "exchangeclock.h"

#include <algorithm>
#include <utility>

namespace paginox {

namespace {
constexpr qint64 ticksPerSecond = 60;
constexpr qint64 msecsPerSecond = 1000;
} // namespace

std::chrono::nanoseconds steadyTime() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

ExchangeClock::ExchangeClock(int inactivityTicks, std::chrono::milliseconds totalLimit,
                             MonotonicTime now)
    : now_(std::move(now)), start_(now_()), inactivityTicks_(inactivityTicks),
      totalLimitMsecs_(totalLimit.count()), deadlineTick_(inactivityTicks) {}

// Whole milliseconds of the time that has truly passed: truncating the start and the present
// each on its own would let a wait end up to a millisecond early.
qint64 ExchangeClock::elapsedMsecs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_() - start_).count();
}

qint64 ExchangeClock::currentTick() const {
    return elapsedMsecs() * ticksPerSecond / msecsPerSecond;
}

void ExchangeClock::progress() {
    deadlineTick_ = currentTick() + inactivityTicks_;
}

bool ExchangeClock::expired() const {
    return currentTick() > deadlineTick_ || elapsedMsecs() >= totalLimitMsecs_;
}

int ExchangeClock::msecsLeft() const {
    // The first millisecond at which the tick count passes the deadline.
    const qint64 pastDeadline =
        ((deadlineTick_ + 1) * msecsPerSecond + ticksPerSecond - 1) / ticksPerSecond;
    const qint64 end = std::min(pastDeadline, totalLimitMsecs_);
    return int(std::max<qint64>(end - elapsedMsecs(), 0));
}

} // namespace paginox
