#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>

namespace paginox {

// Milliseconds since some fixed moment, never going back.
using MonotonicMsecs = std::function<qint64()>;

// The system's steady clock.
qint64 steadyMsecs();

// The two limits on one exchange. Time without progress is counted in ticks of 1/60 second and
// ends the wait once the current tick is strictly past the deadline; progress sets the deadline
// afresh. The total limit ends the exchange however much progress is being made.
class ExchangeClock {
public:
    ExchangeClock(int inactivityTicks, std::chrono::milliseconds totalLimit,
                  MonotonicMsecs now = steadyMsecs);

    // The connection changed state or the reply grew.
    void progress();

    bool expired() const;

    // Milliseconds until expired() turns true when nothing progresses; 0 once it has.
    int msecsLeft() const;

private:
    qint64 elapsedMsecs() const;
    qint64 currentTick() const;

    MonotonicMsecs now_;
    qint64 start_;
    int inactivityTicks_;
    qint64 totalLimitMsecs_;
    qint64 deadlineTick_;
};

} // namespace paginox
