#pragma once

#include <QDateTime>

#include <functional>

namespace korvel {

// The wall clock every rule reads, so a test can fix the date and time.
QDateTime currentDateTime();
inline QDate today()
{
    return currentDateTime().date();
}

// Replaces the clock until reset with an empty function.
void setClockForTesting(std::function<QDateTime()> clock);

}  // namespace korvel
