#include "print/drawer.h"

#include <string>

#include "platform/devicemap.h"
#include "platform/msgbox.h"
#include "print/serialport.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr char kBell = 0x07;

void KickSerial(uint8_t portNumber) {
    CSerialPort port;
    if (!port.Open("com" + std::to_string(portNumber))) return;
    // Two separate writes: some drawers take only a lone byte as the kick.
    if (SetUpDevicePort(port, kDrawerPortFailed, kDrawerTimeoutsFailed) && port.Write(std::string(1, kBell)))
        port.Write(std::string(1, kBell));
    port.Close();
}

void KickParallel() { WriteToDevice("prn", &kBell, 1); }

}  // namespace

bool SetUpDevicePort(CSerialPort& port, const char* portFailed, const char* timeoutsFailed) {
    if (!port.SetState(9600, 8, 0, 0, 0)) {
        AfxMessageBox(portFailed, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!port.SetTimeouts(0, 100, 0, 0, 0)) {
        AfxMessageBox(timeoutsFailed, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void CLocalSet::OpenDrawer() {
    try {
        switch (DrawerKind) {
        case kDrawerSerial: KickSerial(DrawerPort); break;
        case kDrawerParallel: KickParallel(); break;
        default: break;
        }
    } catch (...) {
        AfxMessageBox(kDrawerError);
    }
}

void CLocalSet::OpenDrawerForPayType(uint8_t payType) {
    // The flags stop at the table's last column; what lies past it is no flag.
    if (payType >= kPayTypeColumns) return;
    if (Head.PayTypeTable[kPayOpensDrawer][payType] != 0) OpenDrawer();
}
