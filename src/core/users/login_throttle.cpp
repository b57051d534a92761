/*
 * Keeps, for each login name (trimmed and case-folded), the count of failures in a row and the
 * time until which the next try must wait. recordFailure sets that time, waitBefore reads it, and
 * recordSuccess forgets the name. Times come from the injected clock, or else from one steady
 * timer shared by the process.
 */
#include "core/users/login_throttle.h"

#include <QElapsedTimer>

#include <algorithm>

namespace korvel {

namespace {

constexpr std::chrono::milliseconds kFirstDelay {1000};
constexpr std::chrono::milliseconds kLongestDelay {60000};

QString keyOf(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

}  // namespace

LoginThrottle::LoginThrottle(Clock clock) : m_clock(std::move(clock))
{
}

std::chrono::milliseconds LoginThrottle::now() const
{
    if (m_clock)
        return m_clock();
    // The timer starts on first use, so times are milliseconds since then and only differences
    // between them mean anything.
    static QElapsedTimer steady = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return std::chrono::milliseconds(steady.elapsed());
}

std::chrono::milliseconds LoginThrottle::delayAfter(int failures)
{
    if (failures < kFreeTries)
        return std::chrono::milliseconds(0);
    // The shift is capped at 16 so it cannot overflow; the one-minute cap applies anyway. Example:
    // 5 failures give 1000 ms, 6 give 2000, and 11 give 64000, capped to 60000.
    const int doublings = std::min(failures - kFreeTries, 16);
    const std::chrono::milliseconds delay(kFirstDelay.count() << doublings);
    return std::min(delay, kLongestDelay);
}

std::chrono::milliseconds LoginThrottle::waitBefore(const QString& name) const
{
    const auto found = m_records.constFind(keyOf(name));
    if (found == m_records.constEnd())
        return std::chrono::milliseconds(0);
    // Once the deadline has passed the result is zero, never negative.
    return std::max(found->until - now(), std::chrono::milliseconds(0));
}

void LoginThrottle::recordFailure(const QString& name)
{
    Record& record = m_records[keyOf(name)];
    ++record.failures;
    record.until = now() + delayAfter(record.failures);
}

void LoginThrottle::recordSuccess(const QString& name)
{
    m_records.remove(keyOf(name));
}

LoginThrottle& loginThrottle()
{
    static LoginThrottle throttle;
    return throttle;
}

}  // namespace korvel
