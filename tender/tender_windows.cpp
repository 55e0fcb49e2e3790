#include "tender/tender_windows.h"

namespace {

CTenderWindows StandIns;
CTenderWindows* Installed = nullptr;

}  // namespace

// "Payment Method" lives with the sale engine, which installs it; without it nothing is paid.
bool CTenderWindows::AddPartPayment(CPartPayment&) { return false; }

CTenderWindows& TenderWindows() { return Installed ? *Installed : StandIns; }

void SetTenderWindows(CTenderWindows* windows) { Installed = windows; }
