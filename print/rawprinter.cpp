#include "print/rawprinter.h"

#include <string>

#include "platform/printer.h"

namespace {
void SendRawJob(const char* docName, const void* bytes, DWORD count) {
    std::string device;
    if (!GetDefaultPrinter(device)) return;
    HANDLE printer = nullptr;
    if (!OpenPrinter(device, &printer)) return;
    StartDocPrinter(printer, docName, "RAW");
    StartPagePrinter(printer);
    DWORD written = 0;
    WritePrinter(printer, bytes, count, &written);
    EndPagePrinter(printer);
    EndDocPrinter(printer);
    ClosePrinter(printer);
}
}  // namespace

void CRawPrinter::CutPaper() {
    static constexpr unsigned char kCut[] = {0x1B, 0x56, 0x30, 0x00};
    SendRawJob("Cut Paper", kCut, sizeof kCut);
}
