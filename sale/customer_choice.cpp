// The customer routines that the finish and the register share: the cashier and staff a sale
// needs, the bad-check search, the customer count of a table and the customer attachment.
#include <string>

#include "input/prompts.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "sale/sale_changes.h"
#include "sale/totals.h"
#include "store/badchecks.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr uint8_t kMustSelectCashier = 0x04;  // of LocalSet.CashierFlags
constexpr int kTermCashier = 8;
constexpr int kTermStaff = 12;
constexpr uint8_t kFirstCustomerTable = 253;
// The Flags bits that follow the customer; the others belong to the sale.
constexpr uint8_t kCustomerSaleFlags = kSaleExemptTax1 | kSaleClubDiscount | kSaleExemptTax2 | kSaleExemptTax3;

}  // namespace

bool CSale::CheckRequired() {
    bool used = false;
    for (const CSaleItem& item : Items) used = used || item.ItemNumber[0] != 0;
    if (Total == 0 && !used) {
        SoundBeep(100, 300);
        return false;
    }
    // While nobody on file may log in as cashier the requirement cannot be met; it holds again
    // from the first cashier on.
    bool cashier = (LocalSet.CashierFlags & kMustSelectCashier) == 0 || LocalSet.Cashier != 0 || !AnyCashierOnFile();
    bool staff = LocalSet.MustSelectSalesperson == 0 || Staff != 0;
    if (!staff) {
        uint8_t index = 0;
        if (LocalSet.SelectStaff(index)) {
            std::lock_guard lock(TCDBMutex);
            Staff = TCDB.Employees[index].EmployeeId;
            staff = true;
        }
    }
    if (!cashier) {
        cashier = LocalSet.CashierLogInOut();
        if (cashier && IsOpen()) Cashier = LocalSet.Cashier;
    }
    if (cashier && staff) return true;
    std::string text;
    if (!cashier) text += StrFormatStr("A %s must be selected.\n", TermTable.Term(kTermCashier));
    if (!staff) text += StrFormatStr("A %s must be selected.\n", TermTable.Term(kTermStaff));
    AfxMessageBox(text);
    return false;
}

bool CSale::CheckBadChecks(CCustomer& customer) {
    if (Customer == 0) {
        SetCustomer("");
        if (Customer != 0 && !customer.ReadById(Customer)) customer = CCustomer();
    }
    if (Customer == 0) {
        AfxMessageBox("Bad Check Search is turned on.\n\nTo look for Bad Checks, a customer must be entered.");
        return true;
    }
    if (!FindBadChecks(Customer)) return false;
    AfxMessageBox("Bad check found");
    SaleOffice().ShowBadChecks(Customer);
    return AfxMessageBox("Process sale anyway?", MB_OKCANCEL) != IDOK;
}

void CSale::AskCustomerCount() {
    const int32_t count = AskCustomersAtTable(CustomersServed);
    CustomersServed = static_cast<uint8_t>(count < 0 ? 0 : count > 255 ? 255 : count);
}

void TakeCustomerSettings(CSale& sale, const CCustomer& customer) {
    const uint8_t level = sale.PriceLevel;
    if (customer.Id != 0) {
        sale.Customer = customer.Id;
        sale.PriceLevel = customer.PriceLevel;
        sale.TermsId = customer.PaymentTerms;
        uint8_t flags = sale.Flags & ~kCustomerSaleFlags;
        if (customer.Flags & kCustomerTaxExempt1) flags |= kSaleExemptTax1;
        if (customer.Flags & kCustomerTaxExempt2) flags |= kSaleExemptTax2;
        if (customer.Flags & kCustomerTaxExempt3) flags |= kSaleExemptTax3;
        if (customer.Flags & kCustomerClubMember) flags |= kSaleClubDiscount;
        sale.Flags = flags;
    } else {
        // Only what came from a customer goes: a waiting ticket stays one.
        sale.PriceLevel = 0;
        sale.TermsId = 0;
        sale.Customer = 0;
        sale.Flags &= ~kCustomerSaleFlags;
    }
    if (sale.PriceLevel != level) ApplyPriceLevel(sale);
    sale.SetTaxRates();
    sale.CalcTotals();
    sale.UpdateBalance();
}

void CSale::ChooseCustomer() {
    if (TableNumber >= kFirstCustomerTable && Customer == 0) SetCustomer("");
}

void CSale::SetCustomer(const std::string& searchText) {
    if (!IsOpen()) return;
    std::string text = searchText;
    if (text.empty() && Customer != 0) text = CustomerNameById(Customer);
    uint16_t chosen = Customer;
    if (!SaleOffice().ChooseCustomer(text, chosen, false)) return;

    CCustomer customer;
    if (chosen == 0 || !customer.ReadById(chosen)) customer = CCustomer();
    TakeCustomerSettings(*this, customer);
    (void)Save();  // the sale in memory goes on; the next save stores it
}

// A sale keeps its salesperson's employee number, not the record's place in the table.
bool ChooseSalesperson(uint8_t& employeeNumber) {
    uint8_t index = 0;
    if (!LocalSet.SelectStaff(index)) return false;
    std::lock_guard lock(TCDBMutex);
    employeeNumber = TCDB.Employees[index].EmployeeId;
    return true;
}
