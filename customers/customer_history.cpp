/*
 * Reads past sales for the history views and turns them into new or current ones.
 * ReadCustomerSales, SaleLineRows, HistoryTexts and RecentSaleRows only build rows and texts for
 * display. OpenHistorySale, CopySaleAsNew, NewSaleForCustomer and the two functions that add past
 * items change the shared CurrentSale, and an open sale is saved before another takes its place.
 * UseRecentSaleRow depends on the row layout that RecentSaleRows produces, so the two must change
 * together.
 */
#include "customers/customer_history.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "customers/customer_windows.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "sale/add_item.h"
#include "sale/lines.h"
#include "sale/sale.h"
#include "sale/sale_changes.h"
#include "sale/sales_io.h"
#include "store/block_reader.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kShownPayments = 6;
constexpr uint8_t kOptions2NoShow = 0x02;
constexpr char kAddItemsToCurrent[] = "Add these items to the current sale?";
constexpr char kStartNewWithItems[] = "Start a new sale with these items?";
constexpr char kAddItemToCurrent[] = "Add this item to this sale?";
constexpr char kStartNewWithItem[] = "Start a new sale with this item?";

// 1 into the current sale, 2 into a new one, 0 for neither.
int AskWhereItemsGo(const char* toCurrent, const char* toNew) {
    if (CurrentSale.IsOpen()) {
        const int choice = RunAddSaleChoice(toCurrent, toNew);
        // Any answer other than 1 or 2 counts as neither, so callers need to test only for 0.
        return choice == 1 || choice == 2 ? choice : 0;
    }
    // With no open sale there is nothing to add to, so a yes can only mean a new one.
    return AfxMessageBox(toNew, MB_YESNO) == IDYES ? 2 : 0;
}

// A new sale is not started over an open one that cannot be stored.
bool StartNewSaleForItems() {
    if (CurrentSale.IsOpen() && CurrentSale.Save() < 0) {
        AfxMessageBox(kSaleNotStored, MB_ICONEXCLAMATION);
        return false;
    }
    return StartNewSale() >= 0;
}

std::string PercentLabel() { return TermTable.Term(30) + "%"; }

// Label and figure go into the last two of the six cells, which puts totals and payments under the
// item amounts.
CSaleLineRow Summary(const std::string& label, float amount) {
    CSaleLineRow row;
    row[4] = label;
    row[5] = FormatNumber(amount);
    return row;
}

}  // namespace

bool ReadCustomerSales(uint16_t customer, std::vector<CCustomerSaleRow>& rows) {
    CFile invoices;
    int32_t count = 0;
    // A failed open returns before rows is cleared, so the caller's rows survive it.
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    rows.clear();
    CBlockReader reader(invoices);
    for (int32_t n = 0; n < count; ++n) {
        const uint8_t* header = reader.At(kInvoicesFile.Offset(n), kSaleHeaderSize);
        // A header that cannot be read ends the scan, and the sales found so far still count as a
        // success.
        if (!header) break;
        // Customer 0 is compared like any other, so it gathers the sales stored without a
        // customer.
        if (FieldAt<uint16_t>(header, offsetof(CSaleRecord, Customer)) != customer) continue;
        CCustomerSaleRow row;
        row.Invoice = FieldAt<int32_t>(header, offsetof(CSaleRecord, InvoiceNumber));
        // The header is raw file bytes, so the time is copied bytewise rather than read through a
        // pointer that may be misaligned. The fields are found by offsetof, which ties
        // CSaleRecord's layout to the file.
        std::memcpy(&row.Date, header + offsetof(CSaleRecord, SaleTime), sizeof row.Date);
        rows.push_back(row);
    }
    return true;
}

std::vector<CSaleLineRow> SaleLineRows(const CSale& sale) {
    std::vector<CSaleLineRow> rows;
    CSaleLineRow title;
    title[2] = TermTable.Term(52) + " " + std::to_string(sale.InvoiceNumber);
    if (sale.Paid) title[2] += ", " + TermTable.Term(38);
    rows.push_back(title);

    for (const CSaleItem& item : sale.Items) {
        // A slot counts as a line only when it has both an item number and a description.
        if (item.ItemNumber[0] == 0 || item.Description[0] == 0) continue;
        rows.push_back({FieldText(item.ItemNumber), FormatQty(item.Qty), FieldText(item.Description),
                        FormatNumber(item.Price), FormatQty(item.Discount), FormatNumber(item.Amount)});
    }

    if (sale.AutoDiscountPercent != 0) rows.push_back(Summary(PercentLabel(), sale.AutoDiscountPercent));
    if (sale.SaleDiscountPercent != 0) rows.push_back(Summary(PercentLabel(), sale.SaleDiscountPercent));
    rows.push_back(Summary(TermTable.Term(31), sale.Subtotal));
    if (sale.Handling != 0) rows.push_back(Summary(TermTable.Term(36), sale.Handling));
    // The three taxes share one row: 1.50, 0.25 and 0 show as 1.75.
    const float tax = sale.Tax1 + sale.Tax2 + sale.Tax3;
    if (tax != 0) rows.push_back(Summary(TermTable.Term(32), tax));
    rows.push_back(Summary(TermTable.Term(37), sale.Total));

    for (int k = 0; k < sale.PaymentCount; ++k) {
        // k counts payment slots, including those skipped below. With 8 payments, slots 0 to 5 are
        // tried, and at k = 6 the closing row is added and the loop ends.
        if (k == kShownPayments) {
            CSaleLineRow more;
            more[4] = "more payments...";
            rows.push_back(more);
            break;
        }
        CPayment payment;
        // A payment that cannot be loaded or has amount 0 gets no row.
        if (!payment.Load(sale.SlotPayment[k]) || payment.Amount == 0) continue;
        rows.push_back(Summary(PayTypeName(payment.PayType), payment.Amount));
    }
    return rows;
}

CHistoryTexts HistoryTexts(uint16_t customerId) {
    CHistoryTexts texts;
    if (customerId == 0) {
        texts.Caption = " No Customer in sale - Click to View - Dbl Click to Open";
        return texts;
    }
    CCustomer customer;
    // A failed read falls back to a fresh record, so nothing the read may have left behind is
    // shown.
    if (!customer.ReadById(customerId)) customer = CCustomer();
    texts.HasCustomer = true;
    texts.Caption = FieldText(customer.Name) + ",  Click to View  -  Dbl Click to Open";
    texts.Figures[0] = "Customer Balance = " + FormatNumber(customer.Balance);
    texts.Figures[1] = "Purchase Count = " + std::to_string(customer.PurchaseCount);
    texts.Figures[2] = "Total Purchased = " + FormatNumber(customer.PurchaseTotal);
    // No purchases give no average to show.
    texts.Figures[3] = "Avg Purchased = " +
                       (customer.PurchaseCount ? FormatNumber(customer.PurchaseTotal / customer.PurchaseCount) : "");
    return texts;
}

bool IsStoredInvoice(int32_t n) {
    int32_t count = 0;
    ReadInvoiceCount(count);
    // Invoice numbers start at 0, so with a count of 5 the stored ones are 0 to 4. RowInvoice's -1
    // for an empty row fails here too.
    return n >= 0 && n < count;
}

bool OpenHistorySale(int32_t n) {
    // The number is checked before anything is saved or loaded, so a bad one leaves the current
    // sale alone.
    if (!IsStoredInvoice(n)) return false;
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    return LoadSale(n);
}

int32_t CopySaleAsNew(int32_t n) {
    if (!IsStoredInvoice(n)) return -1;
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    auto source = std::make_unique<CSale>();
    // The source is read after the save above, so copying the sale that is open now takes its
    // latest lines when that save succeeds.
    if (!source->ReadInvoice(n)) return -1;
    auto copy = std::make_unique<CSale>();
    const int32_t number = copy->NewInvoice();
    if (number < 0) return -1;
    // NewInvoice's register, cashier and staff are set aside because the assignment below
    // overwrites the whole sale with the source's values.
    const uint8_t reg = copy->Register, cashier = copy->Cashier, staff = copy->Staff;
    *copy = *source;
    copy->Register = reg;
    copy->Cashier = cashier;
    copy->Staff = staff;
    copy->InvoiceNumber = number;
    // From here the copy loses what belonged to the original's own course: it is unpaid, open,
    // without payments or table, and its export and void flags are clear.
    copy->Paid = 0;
    copy->Open = 1;
    copy->PaymentCount = 0;
    copy->TableNumber = 0;
    copy->ExportFlags = 0;
    copy->VoidFlags = 0;
    // The copy's texts, rental and payments get records of their own; the original keeps its.
    copy->MessageRecord = copy->NotesRecord = copy->RentalRecord = -1;
    for (int32_t& slot : copy->SlotPayment) slot = -1;
    for (int slot = 0; slot < kSaleItems; ++slot)
        if (copy->Items[slot].ItemNumber[0] != 0 || copy->Items[slot].Description[0] != 0) ResetCopiedItem(*copy, slot);
    // The balance is worked out after the payments are dropped and the items reset, so it reflects
    // the copy and not the original.
    copy->UpdateBalance();
    if (copy->Store() < 0) return -1;
    // The copy becomes the current sale by being loaded from the file, so it has to be stored
    // first.
    if (!LoadSale(number)) return -1;
    return number;
}

int32_t NewSaleForCustomer() {
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    CCustomer customer;
    // The customer is taken from the old sale now, because CurrentSale is overwritten further
    // down.
    if (CurrentSale.Customer == 0 || !customer.ReadById(CurrentSale.Customer)) {
        customer = CCustomer();
        customer.Id = CurrentSale.Customer;  // a customer that cannot be read is kept by number
    }
    auto next = std::make_unique<CSale>();
    const int32_t number = next->NewInvoice();
    // Until this point the old sale is still in CurrentSale, so a failure to get a number leaves
    // it in use.
    if (number < 0) return -1;
    CurrentSale = *next;
    LockCurrentSale(number);
    CurrentSale.Staff = LocalSet.Salesperson;
    TakeCustomerSettings(CurrentSale, customer);
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    LocalSet.CurrentInvoice = static_cast<uint32_t>(number);
    return number;
}

bool AddPastSaleItems(int32_t n) {
    const int choice = AskWhereItemsGo(kAddItemsToCurrent, kStartNewWithItems);
    if (choice == 0) return false;
    // Only a new sale displaces the open one, so only then does a failed save stop the work.
    if (choice == 2 && CurrentSale.IsOpen() && CurrentSale.Save() < 0) {
        AfxMessageBox(kSaleNotStored, MB_ICONEXCLAMATION);
        return false;
    }
    const auto scratch = std::make_unique<CSale>();
    // The past sale is read before a new one is started, so an unreadable invoice does not leave
    // an empty new sale behind.
    if (!scratch->ReadInvoice(n)) return false;
    // Without a new sale the items stay out of the old one.
    if (choice == 2 && StartNewSale() < 0) {
        PlayChord();
        return false;
    }
    CurrentSale.AddItemsFromSale(*scratch);
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    return true;
}

CPastItemAdded AddPastItem(const std::string& itemNumber) {
    if (itemNumber.empty()) return CPastItemAdded::None;
    const int choice = AskWhereItemsGo(kAddItemToCurrent, kStartNewWithItem);
    if (choice == 0) return CPastItemAdded::None;
    if (choice == 2 && !StartNewSaleForItems()) {
        PlayChord();
        return CPastItemAdded::None;
    }
    if (CurrentSale.AddProduct(itemNumber, -1, kAddSale, 1, 0, kTopLine) < 0) {
        PlayChord();
        return CPastItemAdded::None;
    }
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    // The result tells the caller where the item went; the ding is played only when it joined the
    // current sale.
    if (choice == 1) {
        PlayDing();
        return CPastItemAdded::ToCurrentSale;
    }
    return CPastItemAdded::ToNewSale;
}

std::vector<CRecentSaleRow> RecentSaleRows(const CCustomer& customer, std::array<int32_t, 3>* shown) {
    std::vector<CRecentSaleRow> rows;
    auto sale = std::make_unique<CSale>();
    CProduct product;
    bool first = true;
    // Entries in shown keep their slot: one that is empty or cannot be read stays -1, and the
    // others are not moved up.
    if (shown) shown->fill(-1);
    for (size_t k = 0; k < 3; ++k) {
        const auto n = static_cast<int32_t>(customer.RecentInvoices[k]);
        if (n < 0 || !sale->ReadInvoice(n)) continue;
        if (shown) (*shown)[k] = n;
        // The divider depends on first and not on k, because early slots may be skipped. If slot 0
        // is empty and slots 1 and 2 are read, there is one divider, between those two.
        if (!first) rows.push_back({"================", "====", "===="});
        first = false;
        rows.push_back({TermTable.Term(52), std::to_string(n), ""});
        for (const CSaleItem& item : sale->Items) {
            if (item.Description[0] == 0 || (item.Options2 & kOptions2NoShow)) continue;
            const std::string number = FieldText(item.ItemNumber);
            // Stock is looked up now, not taken from the past sale; an item no longer found gets
            // an empty cell.
            const std::string stock = product.ReadByItemNumber(number) >= 0 ? FormatQty(product.Stock) : "";
            rows.push_back({FieldText(item.Description), number, stock});
        }
    }
    return rows;
}

bool UseRecentSaleRow(const std::string& first, const std::string& second) {
    // The first cell tells the kind of row: a divider starts with "===", a sale's title row holds
    // term 52, and anything else is an item whose number is in the second cell.
    if (first.rfind("===", 0) == 0) return false;
    if (first == TermTable.Term(52)) return AddPastSaleItems(static_cast<int32_t>(std::strtol(second.c_str(), nullptr, 10)));
    // An item added to the current sale returns false here; only one that went into a new sale
    // returns true.
    return AddPastItem(second) == CPastItemAdded::ToNewSale;
}
