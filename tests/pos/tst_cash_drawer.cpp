// The cash drawer on a pair of pseudo-terminals joined by socat: what the
// till or the drawer window writes to one end is read at the other.
#include "core/app/app_state.h"
#include "till_driver.h"
#include "ui/pos/cPoke.h"
#include "ui/pos/cash_drawer.h"
#include "ui/shell/screen_commands.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace korvel::test;
using korvel::Answer;
using korvel::DrawerOutcome;
using korvel::Money;

namespace {

// Two pseudo-terminals joined by socat. The drawer is pointed at one end; the
// test reads the other.
class PtyPair {
public:
    // The read descriptor is closed before socat is asked to stop, and the wait is at most 3
    // seconds. m_dir is declared before m_socat, so the directory holding the links is removed
    // only after socat has been stopped.
    ~PtyPair()
    {
        if (m_readFd >= 0)
            ::close(m_readFd);
        m_socat.terminate();
        m_socat.waitForFinished(3000);
    }

    // False with the reason when socat is missing or the pair does not come up.
    bool start(QString* error)
    {
        // Looks socat up on PATH. The message goes back to the test through QVERIFY2.
        const QString socat = QStandardPaths::findExecutable(u"socat"_s);
        if (socat.isEmpty()) {
            *error = u"socat is needed for the drawer tests (scripts/install-deps.sh --test)"_s;
            return false;
        }
        // Each pty address makes a raw pseudo-terminal without echo, linked as ttyA or ttyB in the
        // temporary directory. socat copies what is written to one into the other.
        m_socat.start(socat, {u"pty,raw,echo=0,link="_s + writeEnd(), u"pty,raw,echo=0,link="_s + readEnd()});
        // socat makes the links after it starts, so the test waits up to 5 seconds for both to
        // exist.
        if (!QTest::qWaitFor([this] { return QFile::exists(writeEnd()) && QFile::exists(readEnd()); }, 5000)) {
            *error = u"socat did not make its pseudo-terminals"_s;
            return false;
        }
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. O_NONBLOCK
        // keeps read from waiting.
        m_readFd = ::open(QFile::encodeName(readEnd()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (m_readFd < 0) {
            *error = u"cannot open "_s + readEnd();
            return false;
        }
        return true;
    }

    QString writeEnd() const { return m_dir.filePath(u"ttyA"_s); }
    QString readEnd() const { return m_dir.filePath(u"ttyB"_s); }

    // Everything that arrives until nothing more has come for a while.
    QByteArray received()
    {
        QByteArray bytes;
        // Each poll waits up to 400 ms. The loop ends after the first 400 ms with no data, on a
        // poll error, or when read returns 0 or less. An expected empty result therefore always
        // costs one 400 ms wait.
        pollfd wanted {m_readFd, POLLIN, 0};
        while (::poll(&wanted, 1, 400) > 0 && (wanted.revents & POLLIN)) {
            char buffer[64];
            const ssize_t count = ::read(m_readFd, buffer, sizeof buffer);
            if (count <= 0)
                break;
            bytes.append(buffer, count);
        }
        return bytes;
    }

    // The line settings the write end was last given.
    termios writeEndSettings() const
    {
        // If the write end cannot be opened, the all-zero settings are returned. They then fail
        // the speed and size checks rather than passing them.
        termios settings {};
        // A second descriptor on the same pseudo-terminal reads the line settings that the drawer
        // code set through its own descriptor.
        const int fd = ::open(QFile::encodeName(writeEnd()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            ::tcgetattr(fd, &settings);
            ::close(fd);
        }
        return settings;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_readFd = -1;
};

// If the open fails, QVERIFY records the failure and returns from this helper only.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Points drawer port `port` at a device through APP_PORTS.txt.
void mapPort(const TempDataFolder& folder, int port, const QString& device)
{
    // Replaces the whole file with a comment line and a single "port=device" line.
    writeFile(
        folder.path() + u"APP_PORTS.txt"_s, u"# the drawer of this test\n%1=%2\n"_s.arg(port).arg(device).toUtf8());
}

}  // namespace

// Tests that use the drawer build their own data folder, pseudo-terminal pair and ScriptedDialogs,
// so no state passes from one row to the next.
class TestCashDrawer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openCashDrawer_data();
    void openCashDrawer();
    void drawerLine();
    void portFileNameIgnoresLetterCase();
    void drawerDevice_data();
    void drawerDevice();
    void tillOpensTheDrawerBeforeTheChange_data();
    void tillOpensTheDrawerBeforeTheChange();
    void everyConfirmedPaymentOpensTheDrawerOnce_data();
    void everyConfirmedPaymentOpensTheDrawerOnce();
    void drawerWindow_data();
    void drawerWindow();
};

// highestPort is the argument to OpenCashDrawer. Port 9 gives NoPort when it is 8 and opens when
// it is 9. arrived is what the read end sees, a single "0" when the drawer opens.
void TestCashDrawer::openCashDrawer_data()
{
    QTest::addColumn<QByteArray>("appCash");  // null: no APP_CASH.txt
    QTest::addColumn<int>("highestPort");
    QTest::addColumn<QString>("appPorts");  // %1 the pseudo-terminal, %2 a device that does not exist
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("arrived");
    QTest::addColumn<QString>("error");  // what the error box names; empty: no box
    // The outcomes are stored as int because the column is an int. The test casts the result the
    // same way before comparing.
    const int opened = int(DrawerOutcome::Opened);
    const int failed = int(DrawerOutcome::Failed);
    const int noPort = int(DrawerOutcome::NoPort);
    QTest::newRow("port 3 with blanks") << QByteArray(" 3 ") << 8 << u"3=%1"_s << opened << QByteArray("0")
                                        << QString();
    QTest::newRow("port 3 with a line end")
        << QByteArray("3\r\n") << 8 << u"3=%1"_s << opened << QByteArray("0") << QString();
    QTest::newRow("port 8, the till's last")
        << QByteArray("8") << 8 << u"8=%1"_s << opened << QByteArray("0") << QString();
    QTest::newRow("no drawer") << QByteArray("0") << 8 << u"0=%1"_s << int(DrawerOutcome::NoDrawer) << QByteArray()
                               << QString();
    QTest::newRow("port 9 is not the till's")
        << QByteArray("9") << 8 << u"9=%1"_s << noPort << QByteArray() << QString();
    QTest::newRow("port 9 in the drawer window")
        << QByteArray("9") << 9 << u"9=%1"_s << opened << QByteArray("0") << QString();
    QTest::newRow("negative port") << QByteArray("-1") << 8 << u"-1=%1"_s << noPort << QByteArray() << QString();
    // APP_CASH.txt names port 3, which points at the missing device, while port 4 points at the
    // pseudo-terminal. Nothing arrives, which shows that only the named port's mapping is used.
    QTest::newRow("the port will not open")
        << QByteArray("3") << 8 << u"3=%2\n4=%1"_s << failed << QByteArray() << u"no-such-tty"_s;
    // A name such as "com3", an empty file and a missing file all fail with an error box that
    // names APP_CASH.txt.
    QTest::newRow("not a number") << QByteArray("com3") << 8 << u"3=%1"_s << failed << QByteArray()
                                  << u"APP_CASH.txt"_s;
    QTest::newRow("empty file") << QByteArray("") << 8 << u"3=%1"_s << failed << QByteArray() << u"APP_CASH.txt"_s;
    QTest::newRow("no file") << QByteArray() << 8 << u"3=%1"_s << failed << QByteArray() << u"APP_CASH.txt"_s;
    // Fills 64 KiB with bytes from (i * 37 + 11) % 256. For i = 0, 1 and 2 this gives 11, 48 and
    // 85. Because 37 is odd, every 256-byte block holds each byte value once.
    QByteArray binary(64 * 1024, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37 + 11) % 256);
    QTest::newRow("64 KiB of binary data") << binary << 8 << u"3=%1"_s << failed << QByteArray() << u" bytes)"_s;
}

void TestCashDrawer::openCashDrawer()
{
    QFETCH(QByteArray, appCash);
    QFETCH(int, highestPort);
    QFETCH(QString, appPorts);
    QFETCH(int, outcome);
    QFETCH(QByteArray, arrived);
    QFETCH(QString, error);
    TempDataFolder folder;
    PtyPair pty;
    QString reason;
    QVERIFY2(pty.start(&reason), qPrintable(reason));
    // %1 becomes the pseudo-terminal's write end and %2 a path in the folder that does not exist.
    writeFile(
        folder.path() + u"APP_PORTS.txt"_s, appPorts.arg(pty.writeEnd(), folder.path() + u"no-such-tty"_s).toUtf8());
    const QString cashFile = folder.path() + u"APP_CASH.txt"_s;
    // The folder comes with an APP_CASH.txt, since its removal is verified for the "no file" row.
    if (appCash.isNull())
        QVERIFY(QFile::remove(cashFile));
    else
        writeFile(cashFile, appCash);
    // Created before the call so that any error box is recorded instead of shown.
    ScriptedDialogs dialogs;

    const korvel::DrawerResult result = korvel::OpenCashDrawer(highestPort);

    QCOMPARE(int(result.outcome), outcome);
    // received waits until the line goes quiet, so a late or second write would still be counted.
    QCOMPARE(pty.received(), arrived);
    QCOMPARE(dialogs.shown.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty()) {
        QCOMPARE(dialogs.shown[0].kind, ScriptedDialogs::Kind::Error);
        QVERIFY2(dialogs.shown[0].text.contains(error), qPrintable(dialogs.shown[0].text));
        // Whatever the file holds, the box quotes a short printable excerpt of it.
        const QString text = dialogs.shown[0].text;
        QVERIFY2(text.size() < 400, qPrintable(text.left(400)));
        QVERIFY2(std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint() || c == u'\n'; }),
            qPrintable(text.left(400)));
    }
    // The port was closed after its one write: another program may take it.
    QSerialPort other(pty.writeEnd());
    QVERIFY2(other.open(QIODevice::WriteOnly), qPrintable(other.errorString()));
}

void TestCashDrawer::drawerLine()
{
    PtyPair pty;
    QString reason;
    QVERIFY2(pty.start(&reason), qPrintable(reason));
    QSerialPort port(pty.writeEnd());
    QVERIFY(port.open(QIODevice::WriteOnly));

    // The call under test sets the line on a port that is already open. The settings are then read
    // back through the other descriptor.
    QVERIFY(korvel::setDrawerLine(port));

    const termios settings = pty.writeEndSettings();
    // The expected line is 300 baud, 8 data bits, no parity, one stop bit, and no RTS/CTS or
    // XON/XOFF flow control.
    QCOMPARE(::cfgetospeed(&settings), speed_t(B300));
    QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(settings.c_iflag & (IXON | IXOFF), tcflag_t(0));
}

void TestCashDrawer::portFileNameIgnoresLetterCase()
{
    TempDataFolder folder;
    PtyPair pty;
    QString reason;
    QVERIFY2(pty.start(&reason), qPrintable(reason));
    mapPort(folder, 2, pty.writeEnd());
    // The upper-case file from the folder is removed and a lower-case one naming port 2 is
    // written. The drawer must still open on the port mapped to 2.
    QVERIFY(QFile::remove(folder.path() + u"APP_CASH.txt"_s));
    writeFile(folder.path() + u"app_cash.txt"_s, "2");
    ScriptedDialogs dialogs;

    // 8 lets port 2 through.
    QCOMPARE(korvel::OpenCashDrawer(8).outcome, DrawerOutcome::Opened);
    QCOMPARE(pty.received(), QByteArray("0"));
}

void TestCashDrawer::drawerDevice_data()
{
    // Without a mapping for the asked port, the device is the platform's own: COM3 on Windows and
    // /dev/ttyS2 elsewhere for port 3.
    QTest::addColumn<QByteArray>("appPorts");  // null: no APP_PORTS.txt
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
#ifdef Q_OS_WIN
    const QString third = u"COM3"_s;
#else
    const QString third = u"/dev/ttyS2"_s;
#endif
    QTest::newRow("the platform's port") << QByteArray() << 3 << third;
    // Blanks and a CR LF around the key and the device are trimmed. A line for another port, a
    // commented line and an empty device all fall back to the platform's name.
    QTest::newRow("a USB adapter") << QByteArray("3=/dev/ttyUSB0\n") << 3 << u"/dev/ttyUSB0"_s;
    QTest::newRow("blanks around") << QByteArray("  3 =  /dev/ttyUSB0  \r\n") << 3 << u"/dev/ttyUSB0"_s;
    QTest::newRow("another port mapped") << QByteArray("4=/dev/ttyUSB0\n") << 3 << third;
    QTest::newRow("a comment") << QByteArray("#3=/dev/ttyUSB0\n") << 3 << third;
    QTest::newRow("no device named") << QByteArray("3=\n") << 3 << third;
    // Only the line for port 3 counts, even when other ports come before it.
    QTest::newRow("the last of several") << QByteArray("1=/dev/ttyACM0\n3=/dev/ttyUSB1\n") << 3 << u"/dev/ttyUSB1"_s;
}

void TestCashDrawer::drawerDevice()
{
    QFETCH(QByteArray, appPorts);
    QFETCH(int, port);
    QFETCH(QString, device);
    QTemporaryDir dir;
    // Ends with a slash, like folder.path() elsewhere, which is joined straight to file names.
    const QString folder = dir.path() + u'/';
    if (!appPorts.isNull())
        writeFile(folder + u"APP_PORTS.txt"_s, appPorts);
    QCOMPARE(korvel::drawerDevice(folder, port), device);
}

void TestCashDrawer::tillOpensTheDrawerBeforeTheChange_data()
{
    // langque picks the language of the till's messages. The rows use 0 for Thai, 1 for English
    // and 2 for Lao.
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QByteArray>("appCash");
    QTest::addColumn<bool>("mapped");  // false: the port goes to a device that does not exist
    QTest::addColumn<QByteArray>("arrived");
    QTest::addColumn<QString>("message");  // the box before the change; empty: none
    QTest::newRow("drawer on port 1") << u"0"_s << QByteArray("1") << true << QByteArray("0") << QString();
    QTest::newRow("no drawer, Thai") << u"0"_s << QByteArray("0") << true << QByteArray() << u"ไม่ใช้ลิ้นชักเก็บเงิน"_s;
    QTest::newRow("no drawer, English") << u"1"_s << QByteArray("0") << true << QByteArray() << u"Not use CashDrawer"_s;
    QTest::newRow("no drawer, Lao") << u"2"_s << QByteArray("0") << true << QByteArray() << u"ໄມ່ໃຊ້ CashDrawer"_s;
    // APP_CASH.txt names port 9, which is mapped, but the till does not use it: nothing arrives
    // and no box is shown.
    QTest::newRow("port 9 is not the till's") << u"0"_s << QByteArray("9") << true << QByteArray() << QString();
    // mapped false points ports 1 and 9 at a path that does not exist, so the open fails and the
    // error names it.
    QTest::newRow("the port will not open") << u"0"_s << QByteArray("1") << false << QByteArray() << u"no-such-tty"_s;
    QTest::newRow("a broken port file") << u"1"_s << QByteArray("one") << true << QByteArray() << u"APP_CASH.txt"_s;
}

void TestCashDrawer::tillOpensTheDrawerBeforeTheChange()
{
    QFETCH(QString, langque);
    QFETCH(QByteArray, appCash);
    QFETCH(bool, mapped);
    QFETCH(QByteArray, arrived);
    QFETCH(QString, message);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    PtyPair pty;
    QString reason;
    QVERIFY2(pty.start(&reason), qPrintable(reason));
    const QString device = mapped ? pty.writeEnd() : folder.path() + u"no-such-tty"_s;
    writeFile(
        folder.path() + u"APP_PORTS.txt"_s, "1=" + QFile::encodeName(device) + "\n9=" + QFile::encodeName(device));
    writeFile(folder.path() + u"APP_CASH.txt"_s, appCash);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P130"_s);
    // The Yes for F12's question is queued first because the question is asked while the key is
    // handled. The clear afterwards drops that question from the record.
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);
    dialogs.clear();

    // Enter with nothing typed opens nothing; with an amount, the drawer first, then the change.
    till.type(u"Edit6"_s, QString());
    QCOMPARE(pty.received(), QByteArray());
    QVERIFY(dialogs.shown.isEmpty());
    till.type(u"Edit6"_s, u"150"_s);

    QCOMPARE(pty.received(), arrived);
    if (message.isEmpty()) {
        QVERIFY(dialogs.shown.isEmpty());
    } else {
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.contains(message), qPrintable(dialogs.shown[0].text));
    }
    // Whatever the drawer did, the money is taken.
    QCOMPARE(till.text(u"Label33"_s), u"20.00"_s);
    QVERIFY(till.get(u"Button12"_s)->isEnabled());

    // The OK button opens it again, every time an amount is confirmed.
    till.click(u"Button20"_s);
    // A second single "0" shows that confirming again writes to the drawer again.
    QCOMPARE(pty.received(), arrived);
}

void TestCashDrawer::everyConfirmedPaymentOpensTheDrawerOnce_data()
{
    QTest::addColumn<QString>("how");
    // cash is the amount expected in the stored header. It is 200.00 only when a 50 banknote is
    // tapped after 150 was confirmed.
    QTest::addColumn<QString>("cash");
    QTest::newRow("Enter, then Finish") << u"enter"_s << u"150.00"_s;
    QTest::newRow("OK, then Finish") << u"ok"_s << u"150.00"_s;
    QTest::newRow("banknote pictures, then Finish") << u"pictures"_s << u"150.00"_s;
    // The drawer is open already: the banknotes added to the amount do not open it again.
    QTest::newRow("Enter, then banknotes added, then Finish") << u"enter, pictures"_s << u"200.00"_s;
}

void TestCashDrawer::everyConfirmedPaymentOpensTheDrawerOnce()
{
    QFETCH(QString, how);
    QFETCH(QString, cash);
    TempDataFolder folder;
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    PtyPair pty;
    QString reason;
    QVERIFY2(pty.start(&reason), qPrintable(reason));
    // Only port 1 is mapped, and APP_CASH.txt selects it.
    writeFile(folder.path() + u"APP_PORTS.txt"_s, "1=" + QFile::encodeName(pty.writeEnd()));
    writeFile(folder.path() + u"APP_CASH.txt"_s, "1");
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P130"_s);
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);

    // Bytes from every step are added together. The final comparison with one "0" therefore proves
    // a single opening across confirming, tapping banknotes and finishing.
    QByteArray arrived;
    if (how.startsWith(u"enter"_s)) {
        till.type(u"Edit6"_s, u"150"_s);
        arrived += pty.received();
    } else if (how == u"ok"_s) {
        // Sets the text without Enter, so only the OK click confirms it.
        till.get<QLineEdit>(u"Edit6"_s)->setText(u"150"_s);
        till.click(u"Button20"_s);
        arrived += pty.received();
    }
    if (how.endsWith(u"pictures"_s)) {
        // 100 and 50, or 50 more on the 150 confirmed.
        if (how == u"pictures"_s)
            till.click(u"Image27"_s);
        till.click(u"Image28"_s);
    }
    // Queued before the finish click, because the receipt question is asked during it.
    dialogs.answers.enqueue(Answer::No);  // no receipt
    till.click(u"Button12"_s);
    arrived += pty.received();

    QCOMPARE(arrived, QByteArray("0"));
    QVERIFY(!till.screen().bill().isOpen());
    // A fresh folder numbers its first walk-in bill BILL1000001.
    QCOMPARE(Money::fromVariant(headerValue(u"BILL1000001"_s, u"cash"_s)), *Money::fromText(cash));
}

void TestCashDrawer::drawerWindow_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QByteArray>("appCash");
    QTest::addColumn<QByteArray>("arrived");
    // texts lists every box the window shows, in order. The port-10 row expects no box and nothing
    // on the line.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("title");
    QTest::newRow("port 9") << u"0"_s << QByteArray("9") << QByteArray("0") << QStringList {u"9"_s}
                            << u"เปิดลิ้นชักเก็บเงิน"_s;
    QTest::newRow("port 2, English") << u"1"_s << QByteArray("2\n") << QByteArray("0") << QStringList {u"2"_s}
                                     << u"Open CashDrawer"_s;
    QTest::newRow("no drawer, Thai") << u"0"_s << QByteArray("0") << QByteArray() << QStringList {u"ไม่ใช้ลิ้นชักเก็บเงิน"_s}
                                     << u"เปิดลิ้นชักเก็บเงิน"_s;
    QTest::newRow("no drawer, Lao") << u"2"_s << QByteArray("0") << QByteArray() << QStringList {u"ໄມ່ໃໍ້ລຶ້ນໍິກເກ໊ບເງຶນ"_s}
                                    << u"ເປຶດລຶ້ນໍິກເກ໊ບເງຶນ"_s;
    QTest::newRow("port 10") << u"0"_s << QByteArray("10") << QByteArray() << QStringList() << u"เปิดลิ้นชักเก็บเงิน"_s;
}

void TestCashDrawer::drawerWindow()
{
    QFETCH(QString, langque);
    QFETCH(QByteArray, appCash);
    QFETCH(QByteArray, arrived);
    QFETCH(QStringList, texts);
    QFETCH(QString, title);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    PtyPair pty;
    QString reason;
    QVERIFY2(pty.start(&reason), qPrintable(reason));
    QByteArray ports;
    // Ports 1 to 10 all point at the pseudo-terminal, so only the window's own port limit decides
    // whether anything is written.
    for (int port = 1; port <= 10; ++port)
        ports += QByteArray::number(port) + '=' + QFile::encodeName(pty.writeEnd()) + '\n';
    writeFile(folder.path() + u"APP_PORTS.txt"_s, ports);
    writeFile(folder.path() + u"APP_CASH.txt"_s, appCash);
    ScriptedDialogs dialogs;
    // The main menu opens the window from both of its drawer commands.
    const auto commands = korvel::screenCommands();
    for (const QString& name : {u"mmcashdrawer"_s, u"mmcash"_s}) {
        // Each command makes a widget that unique_ptr deletes at the end of its loop pass. Only
        // the type is checked here.
        std::unique_ptr<QWidget> opened(commands.value(name).create());
        QVERIFY2(qobject_cast<korvel::Tpoke*>(opened.get()), qPrintable(name));
    }
    // The window is created directly for the click. Its title and messages follow langque.
    korvel::Tpoke window;
    QCOMPARE(window.windowTitle(), title);
    auto* button = window.findChild<QPushButton*>(u"Button1"_s);
    QVERIFY(button);
    QCOMPARE(button->text(), u"Open Cashdrawer"_s);

    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(pty.received(), arrived);
    QCOMPARE(dialogs.texts(), texts);
}

// Creates the application, runs every private slot with each of its data rows, and needs the moc
// include because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestCashDrawer)
#include "tst_cash_drawer.moc"
