#pragma once

#include <QString>

class QSerialPort;

// The cash drawer hangs on a serial port and opens when it receives the
// character "0". The port number is the whole text of the port file in the
// data folder ("0" no drawer, "1" to "8"), read anew at every use. Which
// device a port number means is the platform's serial port of that number
// (Windows COMn, elsewhere /dev/ttyS<n-1>) unless APP_PORTS.txt in the data
// folder names another one on a line "n=device", e.g. "3=/dev/ttyUSB0".
namespace korvel {

enum class DrawerOutcome {
    Opened,    // the byte was written
    NoDrawer,  // the file holds "0": the caller says so in its own words
    NoPort,    // a number beyond the caller's ports: nothing is done
    Failed,    // the file or the port failed; the user was told
};

struct DrawerResult {
    DrawerOutcome outcome = DrawerOutcome::Failed;
    int port = 0;  // the number the file holds, when it holds one
};

// Opens the drawer: one byte "0" (0x30) at 300 baud, 8 data bits, no parity,
// 1 stop bit, no flow control, written to a port opened and closed for that
// one write. `highestPort` is the last port the caller drives (8 at the till,
// 9 in the drawer window). Failures are shown; the caller carries on.
DrawerResult OpenCashDrawer(int highestPort);

// Gives an open port the drawer's line: 300 baud, 8 data bits, no parity,
// 1 stop bit, no flow control.
bool setDrawerLine(QSerialPort& port);

// The device of a port number, for the data folder's settings.
QString drawerDevice(const QString& dataFolder, int port);

}  // namespace korvel
