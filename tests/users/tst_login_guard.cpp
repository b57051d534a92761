// What keeps a login from being guessed: the wait after wrong passwords, and
// a refusal that takes as long for an unknown name as for a wrong password.
#include "core/users/accounts.h"
#include "core/users/login_throttle.h"
#include "core/users/password_hash.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using korvel::LoginThrottle;

class TestLoginGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void delayGrowsAfterFiveWrongPasswords_data();
    void delayGrowsAfterFiveWrongPasswords();
    void throttleCountsPerName();
    void unknownNameTakesAsLongAsAWrongPassword();
};

void TestLoginGuard::delayGrowsAfterFiveWrongPasswords_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("delay");  // milliseconds
    QTest::newRow("four") << 4 << qint64(0);
    QTest::newRow("five") << 5 << qint64(1000);
    QTest::newRow("six") << 6 << qint64(2000);
    QTest::newRow("eight") << 8 << qint64(8000);
    QTest::newRow("a minute at most") << 12 << qint64(60000);
    QTest::newRow("a great many") << 500 << qint64(60000);
}

void TestLoginGuard::delayGrowsAfterFiveWrongPasswords()
{
    QFETCH(int, failures);
    QFETCH(qint64, delay);
    QCOMPARE(LoginThrottle::delayAfter(failures).count(), delay);
}

void TestLoginGuard::throttleCountsPerName()
{
    std::chrono::milliseconds now {100000};
    LoginThrottle throttle([&now] { return now; });
    for (int failure = 0; failure < 4; ++failure)
        throttle.recordFailure(u"admin"_s);
    QCOMPARE(throttle.waitBefore(u"admin"_s), 0ms);

    throttle.recordFailure(u"Admin "_s);  // the fifth, whatever the case and blanks
    QCOMPARE(throttle.waitBefore(u"ADMIN"_s), 1000ms);
    QCOMPARE(throttle.waitBefore(u"kanya"_s), 0ms);  // other names try freely
    now += 400ms;
    QCOMPARE(throttle.waitBefore(u"admin"_s), 600ms);
    now += 600ms;
    QCOMPARE(throttle.waitBefore(u"admin"_s), 0ms);

    throttle.recordFailure(u"admin"_s);  // the sixth: twice as long
    QCOMPARE(throttle.waitBefore(u"admin"_s), 2000ms);

    // A right password starts the count again.
    now += 2000ms;
    throttle.recordSuccess(u"admin"_s);
    throttle.recordFailure(u"admin"_s);
    QCOMPARE(throttle.waitBefore(u"admin"_s), 0ms);
}

void TestLoginGuard::unknownNameTakesAsLongAsAWrongPassword()
{
    korvel::Account account;
    account.usrname = u"admin"_s;
    account.passwd = korvel::hashPassword(u"1234"_s);
    account.type_user = u"1"_s;
    const QList<korvel::Account> accounts {account};
    // Known and unknown names take turns, and the fastest of each counts, so
    // that a busy machine does not decide; without the dummy verification an
    // unknown name is refused thousands of times faster.
    (void)korvel::findLogin(accounts, u"nobody"_s, u"warm-up"_s);
    qint64 knownName = std::numeric_limits<qint64>::max();
    qint64 unknownName = knownName;
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (const bool known : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!korvel::findLogin(accounts, known ? u"admin"_s : u"nobody"_s, u"wrong"_s));
            qint64& fastest = known ? knownName : unknownName;
            fastest = std::min(fastest, timer.nsecsElapsed());
        }
    }
    QVERIFY2(unknownName * 4 > knownName,
        qPrintable(u"unknown name %1 µs, known name %2 µs"_s.arg(unknownName / 1000).arg(knownName / 1000)));
    QVERIFY(korvel::findLogin(accounts, u"ADMIN"_s, u"1234"_s).has_value());
}

QTEST_MAIN(TestLoginGuard)
#include "tst_login_guard.moc"
