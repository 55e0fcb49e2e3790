/*
 * Opens the cash drawer in the way DrawerKind selects: a bell character to a serial or parallel
 * port, the raw printer, or a page in a printer's control font. OpenDrawerForFinishedSale decides
 * from the sale's payment types whether to open it and then calls CLocalSet::OpenDrawer, which
 * picks the way and turns anything thrown into a message. SetUpDevicePort gives a serial port its
 * settings and also serves the custom COM device.
 */
#include "print/drawer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/dc.h"
#include "platform/devicemap.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/rawprinter.h"
#include "print/serialport.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sale_record.h"

namespace {

constexpr char kBell = 0x07;

void KickSerial(uint8_t portNumber) {
    CSerialPort port;
    if (!port.Open("com" + std::to_string(portNumber))) return;
    // The kick is the bell twice, each in a write of its own.
    if (SetUpDevicePort(port, kDrawerPortFailed, kDrawerTimeoutsFailed) && port.Write(std::string(1, kBell)))
        // The drawer reports nothing; the first bell usually opens it.
        (void)port.Write(std::string(1, kBell));
    port.Close();
}

void KickParallel() { WriteToDevice("prn", &kBell, 1); }

// A page on the printer in its drawer-control font: the printer kicks the drawer for "A" and
// "B" instead of printing them.
void PrintControlPage(const char* face, int height) {
    CDC dc;
    if (!dc.Attach(DefaultPrinterDC())) return;
    DOCINFO info;
    info.lpszDocName = "Open Drawer";
    if (dc.StartDoc(&info) > 0) {
        CFont font;
        font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 5, 5, 2, 2, face);
        dc.StartPage();
        CFont* old = dc.SelectObject(&font);
        dc.TextOut(0, 0, "A");
        dc.TextOut(0, 0, "B");
        dc.EndPage();
        dc.EndDoc();
        // The font must be out of the DC before its destructor runs at the end of this block.
        dc.SelectObject(old);
    }
    // Detach takes the handle from dc, whose destructor would otherwise delete it a second time.
    DeletePrinterDC(dc.Detach());
}

}  // namespace

// Leaves the port open on false, so closing it is the caller's part; the two texts tell which step
// failed.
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
        case kDrawerPrinter:
        case 3:
        case 4:
        case 6: {
            SelectPrinter(0);
            CRawPrinter printer;
            printer.OpenDrawer();
            RestoreDefaultPrinter();
            break;
        }
        case kDrawerStarFont:
        case kDrawerEpsonFont:
        case kDrawerSamsungFont: {
            // Indexed by DrawerKind - kDrawerStarFont, so the three kinds must be consecutive
            // numbers in the order of these rows.
            static const struct {
                const char* Face;
                int Height;
            } fonts[] = {{"Control", 12}, {"control", 9}, {"FontControl", 9}};
            SelectPrinter(0);
            PrintControlPage(fonts[DrawerKind - kDrawerStarFont].Face, fonts[DrawerKind - kDrawerStarFont].Height);
            RestoreDefaultPrinter();
            break;
        }
        default: break;
        }
    } catch (...) {
        AfxMessageBox(kDrawerError);
    }
}

bool PayTypeOpensDrawer(uint8_t payType) {
    // The range is checked first, so a type beyond the table's columns reads nothing and opens
    // nothing.
    return payType < kPayTypeColumns && Head.PayTypeTable[kPayOpensDrawer][payType] != 0;
}

void CLocalSet::OpenDrawerForPayType(uint8_t payType) {
    if (PayTypeOpensDrawer(payType)) OpenDrawer();
}

void OpenDrawerForFinishedSale(const CSaleRecord& sale) {
    if (!PrintContext.DrawerPending || LocalSet.DrawerKind == kDrawerNone) return;
    // Cleared before the payments are looked at, so a second call finds nothing pending, even if
    // no payment opened the drawer.
    PrintContext.DrawerPending = 0;
    const int count = std::min<int>(sale.PaymentCount, static_cast<int>(std::size(sale.SlotPayType)));
    for (int slot = 0; slot < count; ++slot) {
        if (PayTypeOpensDrawer(sale.SlotPayType[slot])) {
            // Two payments that both open the drawer open it once.
            LocalSet.OpenDrawer();
            return;
        }
    }
}
