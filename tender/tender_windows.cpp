#include "tender/tender_windows.h"

namespace {

CTenderWindows StandIns;
CTenderWindows* Installed = nullptr;

}  // namespace

CTenderWindows& TenderWindows() { return Installed ? *Installed : StandIns; }

void SetTenderWindows(CTenderWindows* windows) { Installed = windows; }
