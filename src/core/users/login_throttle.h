#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>

// Slows down guessing at the login: after five wrong passwords in a row for
// one login name (whatever the letter case), the next try of that name must
// wait, one second after the fifth and twice as long after every further
// wrong password, up to a minute. A right password clears the name's count.
namespace korvel {

class LoginThrottle {
public:
    using Clock = std::function<std::chrono::milliseconds()>;  // a steady time
    explicit LoginThrottle(Clock clock = {});

    // How long `name` must still wait before its next try; zero when it may try now.
    std::chrono::milliseconds waitBefore(const QString& name) const;
    void recordFailure(const QString& name);
    void recordSuccess(const QString& name);
    // Forgets every name's count (a new run of tests).
    void clear() { m_records.clear(); }

    // The wait after `failures` wrong passwords in a row.
    static std::chrono::milliseconds delayAfter(int failures);
    static constexpr int kFreeTries = 5;

private:
    struct Record {
        int failures = 0;
        std::chrono::milliseconds until {0};
    };
    std::chrono::milliseconds now() const;

    Clock m_clock;
    QHash<QString, Record> m_records;
};

// The program's one throttle, shared by every login window of the run.
LoginThrottle& loginThrottle();

}  // namespace korvel
