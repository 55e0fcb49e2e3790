#pragma once
// Printer slots 0-7 of this computer: "Printer 1" to "Printer 6" (printer 1 prints receipts
// and kicks the drawer), slot 6 the sales label printer, slot 7 the product label printer.
#include <cstdint>
#include <string>

#include "platform/wintypes.h"

constexpr int kPrinterSlots = 8;
constexpr const char* kNoPrinterMessage = "Please select a printer (File / Choose Receipt Printer)";

// The default printer at start-up (empty texts when there was none); a job puts it back.
struct CPrinterNames {
    std::string Device;
    std::string Driver;
    std::string Port;
};
extern CPrinterNames SavedDefaultPrinter;

// A printer device context for the slot that is the default printer now, taken from the
// print dialog's defaults without showing it; null when there is none. The caller attaches
// it to the print context and deletes it after detaching.
HDC DefaultPrinterDC();
