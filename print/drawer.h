#pragma once
// The cash drawer: on a serial port of its own, on the parallel printer port, or behind the
// receipt printer (printer 1). CLocalSet::OpenDrawer and CLocalSet::OpenDrawerForPayType
// (store/localset.h) are the ways to open it.
#include <cstdint>

// Drawer kinds (CLocalSet::DrawerKind), as the "Equipment Settings" list names them.
constexpr uint8_t kDrawerNone = 0;
constexpr uint8_t kDrawerParallel = 1;    // BEL to the printer device
constexpr uint8_t kDrawerPrinter = 2;     // 3, 4 and 6 as 2: the raw "Open Drawer" job
constexpr uint8_t kDrawerSerial = 5;      // BEL twice on the drawer's own COM port
constexpr uint8_t kDrawerStarFont = 7;    // a page in the printer's drawer-control font
constexpr uint8_t kDrawerEpsonFont = 8;
constexpr uint8_t kDrawerSamsungFont = 9;

constexpr const char* kDrawerPortFailed = "Cannot Configure Communication Port";
constexpr const char* kDrawerTimeoutsFailed = "Cannot Configure Communication Timeouts";
constexpr const char* kDrawerError = "Open Drawer error";

class CSaleRecord;

// Whether a payment of this type opens the drawer. The flags stop at the table's last column;
// what lies past it belongs to other settings and opens nothing.
bool PayTypeOpensDrawer(uint8_t payType);
// The drawer step of a receipt: the first receipt printed after a sale was finished opens the
// drawer once, when one of the sale's first six payments is of a type that opens it. A
// register without a drawer keeps the sale pending.
void OpenDrawerForFinishedSale(const CSaleRecord& sale);

// The serial set-up every one-way serial device uses (drawer, pole display, custom COM
// device): 9600 baud, 8 data bits, no parity, one stop bit; reads wait 100 ms a byte. Shows
// portFailed or timeoutsFailed (error icon) when a step fails; false then, with the port closed.
class CSerialPort;
bool SetUpDevicePort(CSerialPort& port, const char* portFailed, const char* timeoutsFailed);
