#pragma once

#include <paginox/monotonictime.h>

#include <QtGlobal>

#include <chrono>

namespace paginox {

// The system's steady clock.
std::chrono::nanoseconds steadyTime();

// The two limits on one exchange. Time without progress is counted in ticks of 1/60 second and
// ends the wait once the current tick is strictly past the deadline; progress sets the deadline
// afresh. The total limit ends the exchange however much progress is being made.
class ExchangeClock {
public:
    ExchangeClock(int inactivityTicks, std::chrono::milliseconds totalLimit,
                  MonotonicTime now = steadyTime);

    // The connection changed state or the reply grew.
    void progress();

    bool expired() const;

    // Milliseconds until expired() turns true when nothing progresses; 0 once it has.
    int msecsLeft() const;

private:
    qint64 elapsedMsecs() const;
    qint64 currentTick() const;

    MonotonicTime now_;
    std::chrono::nanoseconds start_;
    int inactivityTicks_;
    qint64 totalLimitMsecs_;
    qint64 deadlineTick_;
};

} // namespace paginox
