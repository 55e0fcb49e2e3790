#include "tender/tender_windows.h"

#include "platform/msgbox.h"

namespace {

CTenderWindows StandIns;
CTenderWindows* Installed = nullptr;
bool (*CustomerFinder)(const std::string&, uint16_t&) = nullptr;
void (*BadCheckWindow)(uint16_t) = nullptr;

}  // namespace

// "Payment Method" lives with the sale engine, which installs it; without it nothing is paid.
bool CTenderWindows::AddPartPayment(CPartPayment&) { return false; }
// The card receipt prints on printer 1 through the sale engine's set too; without a printer
// nothing prints.
void CTenderWindows::PrintCardReceipt(const CPayment&, int) {}

bool CTenderWindows::FindCustomer(const std::string& searchText, uint16_t& customer) {
    return CustomerFinder && CustomerFinder(searchText, customer);
}

void SetCustomerFinder(bool (*finder)(const std::string&, uint16_t&)) { CustomerFinder = finder; }

void CTenderWindows::ShowBadChecks(uint16_t customer) {
    if (BadCheckWindow)
        BadCheckWindow(customer);
    else
        AfxMessageBox("This is not available yet.");
}

void SetBadCheckWindow(void (*window)(uint16_t)) { BadCheckWindow = window; }

CTenderWindows& TenderWindows() { return Installed ? *Installed : StandIns; }

void SetTenderWindows(CTenderWindows* windows) { Installed = windows; }
