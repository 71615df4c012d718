#include "exchangeclock.h"

#include <algorithm>

namespace paginox {

namespace {
constexpr qint64 ticksPerSecond = 60;
constexpr qint64 msecsPerSecond = 1000;
} // namespace

ExchangeClock::ExchangeClock(int inactivityTicks, std::chrono::milliseconds totalLimit)
    : inactivityTicks_(inactivityTicks), totalLimitMsecs_(totalLimit.count()) {
    elapsed_.start();
    deadlineTick_ = currentTick() + inactivityTicks_;
}

qint64 ExchangeClock::currentTick() const {
    return elapsed_.elapsed() * ticksPerSecond / msecsPerSecond;
}

void ExchangeClock::progress() {
    deadlineTick_ = currentTick() + inactivityTicks_;
}

bool ExchangeClock::expired() const {
    return currentTick() > deadlineTick_ || elapsed_.elapsed() >= totalLimitMsecs_;
}

int ExchangeClock::msecsLeft() const {
    // The first millisecond at which the tick count passes the deadline.
    const qint64 pastDeadline =
        ((deadlineTick_ + 1) * msecsPerSecond + ticksPerSecond - 1) / ticksPerSecond;
    const qint64 end = std::min(pastDeadline, totalLimitMsecs_);
    return int(std::max<qint64>(end - elapsed_.elapsed(), 0));
}

} // namespace paginox
