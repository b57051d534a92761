/*
 * Keeps an optional replacement clock in a function-local static, which currentDateTime prefers to
 * the system clock.
 */
#include "core/app/clock.h"

namespace korvel {
namespace {
std::function<QDateTime()>& clockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}
}  // namespace

QDateTime currentDateTime()
{
    auto& clock = clockOverride();
    // An empty std::function tests false, so resetting with {} brings back the system clock.
    return clock ? clock() : QDateTime::currentDateTime();
}

void setClockForTesting(std::function<QDateTime()> clock)
{
    clockOverride() = std::move(clock);
}

}  // namespace korvel
