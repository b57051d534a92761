/*
 * Opens the cash drawer by reading the drawer port number afresh on every call, turning it into a
 * device name, and writing one byte through a serial port opened just for that write.
 * OpenCashDrawer runs the steps in order: read and parse the file, handle 0, check the range, find
 * the device, write. It shows every file or port failure itself, and returns an outcome and port
 * number so the caller only has to word the no-drawer and opened cases. drawerDevice and
 * setDrawerLine are also declared in the header and can be called on their own.
 */
#include "ui/pos/cash_drawer.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/app/drawer_port.h"
#include "core/app/text_excerpt.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// A drawer needs a fraction of a second for its one character at 300 baud.
constexpr int kWriteTimeoutMs = 2000;

const Tr kFileUnreadable {u"อ่านไฟล์พอร์ตลิ้นชักเก็บเงิน %1 ไม่ได้ (%2)"_s, u"Cannot read the cash drawer port file %1 (%2)"_s,
    u"ອ່ານໄຟລ໌ພອດລິ້ນຊັກເກັບເງິນ %1 ບໍ່ໄດ້ (%2)"_s};
const Tr kNotAPortNumber {u"ไฟล์พอร์ตลิ้นชักเก็บเงิน %1 ต้องมีเลขพอร์ตของลิ้นชัก (0 คือไม่ใช้) แต่มี \"%2\""_s,
    u"The cash drawer port file %1 must hold the drawer's port number (0 for none), not \"%2\""_s,
    u"ໄຟລ໌ພອດລິ້ນຊັກເກັບເງິນ %1 ຕ້ອງມີເລກພອດຂອງລິ້ນຊັກ (0 ຄືບໍ່ໃຊ້) ແຕ່ມີ \"%2\""_s};
const Tr kPortFailed {u"เปิดลิ้นชักเก็บเงินที่พอร์ต %1 (%2) ไม่ได้: %3"_s, u"Cannot open the cash drawer on port %1 (%2): %3"_s,
    u"ເປີດລິ້ນຊັກເກັບເງິນທີ່ພອດ %1 (%2) ບໍ່ໄດ້: %3"_s};

// On failure, error receives the port's errorString, either from the failed open or from the
// failed setup or write.
bool writeOneByte(const QString& device, QString* error)
{
    QSerialPort port;
    port.setPortName(device);
    if (!port.open(QIODevice::WriteOnly)) {
        *error = port.errorString();
        return false;
    }
    // The && chain stops at the first step that fails, so a refused line setting writes nothing.
    // The timed wait runs only when bytes are still queued after write.
    const bool written = setDrawerLine(port) && port.write("0", 1) == 1
                         && (port.bytesToWrite() == 0 || port.waitForBytesWritten(kWriteTimeoutMs));
    if (!written)
        *error = port.errorString();
    port.close();
    return written;
}

}  // namespace

bool setDrawerLine(QSerialPort& port)
{
    // 300 baud has no name among QSerialPort's rates; the number is taken as it is.
    return port.setBaudRate(300) && port.setDataBits(QSerialPort::Data8) && port.setParity(QSerialPort::NoParity)
           && port.setStopBits(QSerialPort::OneStop) && port.setFlowControl(QSerialPort::NoFlowControl);
}

QString drawerDevice(const QString& dataFolder, int port)
{
    // The folder is joined without a separator, so dataFolder must already end with one.
    QFile ports(dataFolder + u"APP_PORTS.txt"_s);
    if (ports.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Splitting on \n and trimming each line also removes the \r of Windows line ends.
        const QStringList lines = QString::fromUtf8(ports.readAll()).split(u'\n');
        for (const QString& line : lines) {
            const QString entry = line.trimmed();
            const qsizetype equals = entry.indexOf(u'=');
            // Comment lines and lines without "=" are skipped, and so is an unreadable or missing
            // file, which leaves the platform default.
            if (entry.startsWith(u'#') || equals < 0)
                continue;
            bool ok = false;
            // The first line whose key parses to this port and whose value is not blank wins. For
            // port 3, the line " 3 = /dev/ttyUSB0 " gives "/dev/ttyUSB0", and "3=" is passed over.
            if (entry.left(equals).trimmed().toInt(&ok) == port && ok && !entry.mid(equals + 1).trimmed().isEmpty())
                return entry.mid(equals + 1).trimmed();
        }
    }
#ifdef Q_OS_WIN
    // Port 2 gives COM2.
    return u"COM"_s + QString::number(port);
#else
    // Numbering starts one lower here: port 2 gives /dev/ttyS1.
    return u"/dev/ttyS"_s + QString::number(port - 1);
#endif
}

DrawerResult OpenCashDrawer(int highestPort)
{
    const QString folder = appState().data_folder;
    const DrawerPortFile file = readDrawerPortFile(folder);
    if (!file.readable) {
        showError(caption(kFileUnreadable).arg(QDir::toNativeSeparators(file.path), file.error));
        // An empty result takes the member defaults: Failed with port 0.
        return {};
    }
    if (!file.port) {
        showError(
            caption(kNotAPortNumber).arg(QDir::toNativeSeparators(file.path), printableExcerpt(file.text.toUtf8())));
        return {};
    }
    const int port = *file.port;
    // Zero is tested before the range, because the range starts at 1.
    if (port == 0)
        return {DrawerOutcome::NoDrawer, port};
    // With highestPort 8, a file holding 9 gives NoPort with no message.
    if (port < 1 || port > highestPort)
        return {DrawerOutcome::NoPort, port};

    const QString device = drawerDevice(folder, port);
    QString error;
    if (!writeOneByte(device, &error)) {
        showError(caption(kPortFailed).arg(QString::number(port), printableExcerpt(device.toUtf8(), 120), error));
        return {DrawerOutcome::Failed, port};
    }
    return {DrawerOutcome::Opened, port};
}

}  // namespace korvel
