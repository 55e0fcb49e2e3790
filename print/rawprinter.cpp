#include "print/rawprinter.h"

#include <string>

#include "platform/printer.h"

namespace {

const char kOpenDrawer[] = {0x1B, 0x70, 0x30, 0x3C, 0x78, 0x00};
// GS V 0, the full cut. ESC V is "90-degree rotation" on ESC/POS printers and never cuts.
const char kCutPaper[] = {0x1D, 0x56, 0x30};

// ESC/POS commands mean something only to a receipt printer spoken to without a driver; a
// queue with a driver would print them as a page of their own.
bool IsReceiptPrinter(const std::string& device) {
    const PrinterKind kind = PrinterKindOf(device);
    return kind == PrinterKind::RawQueue || kind == PrinterKind::DeviceFile;
}

// One raw job to the default printer when it is a receipt printer; like the spooler's, its steps
// are not checked once the printer opened.
void SendRawJob(const std::string& name, const char* bytes, DWORD count) {
    std::string device;
    if (!GetDefaultPrinter(device) || !IsReceiptPrinter(device)) return;
    HANDLE printer = nullptr;
    if (!OpenPrinter(device, &printer)) return;
    StartDocPrinter(printer, name, "RAW");
    StartPagePrinter(printer);
    DWORD written = 0;
    WritePrinter(printer, bytes, count, &written);
    EndPagePrinter(printer);
    EndDocPrinter(printer);
    ClosePrinter(printer);
}

}  // namespace

void CRawPrinter::OpenDrawer() { SendRawJob("Open Drawer", kOpenDrawer, sizeof kOpenDrawer); }

void CRawPrinter::CutPaper() { SendRawJob("Cut Paper", kCutPaper, sizeof kCutPaper); }
