/*
 * Keeps the one installed office; while there is none, SaleOffice hands out a plain CSaleOffice
 * whose default methods answer instead, so its callers need no null test.
 */
#include "sale/office.h"

#include "platform/msgbox.h"

namespace {

CSaleOffice StandIn;
CSaleOffice* Installed = nullptr;

}  // namespace

bool CSaleOffice::ChooseCustomer(const std::string&, uint16_t&, bool) { return false; }

void CSaleOffice::ShowBadChecks(uint16_t) { AfxMessageBox("This is not available yet."); }

bool CSaleOffice::SaleChanged() { return false; }

void CSaleOffice::SaleInfoChanged() {}

CSaleOffice& SaleOffice() { return Installed ? *Installed : StandIn; }

bool HasSaleOffice() { return Installed != nullptr; }

void SetSaleOffice(CSaleOffice* office) { Installed = office; }
