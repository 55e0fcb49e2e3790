/*
 * Turns a period's sales, the stock, the gift cards and the stored accounts into the text of one
 * report. ReportChartOfAccounts asks for the period and shows what BuildChartOfAccounts fills in.
 * That function first narrows the invoices to a range of records and values the stock, then passes
 * the finished sales of the period to AddSale, which adds each to one shared CChartSums, and last
 * writes the sections in order. Only the sales depend on the period: the stock value, the gift
 * cards and the account balances are asked for without dates.
 */
#include "accounts/chart_of_accounts.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/reports.h"
#include "inventory/stock_reports.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "rental/rental_add.h"
#include "reportview/sales_range.h"
#include "sale/invoice_scans.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/products.h"
#include "store/progress.h"
#include "tender/giftcards.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr uint8_t kLineService = 0x04;
constexpr uint8_t kSellGiftCard = 9;
constexpr int kDescriptionTerm = 22, kTotalTerm = 37, kTax1Term = 33, kReceivedTerm = 110, kGiftCardTerm = 118,
              kBalanceTerm = 53;

// Money is summed in doubles: a year of sales in floats loses cents.
struct CChartSums {
    // Receivable gathers what is still unpaid; the taxes, Goods, Services, GiftCards and Rentals
    // gather the paid part of each sale.
    double Receivable = 0, Tax1 = 0, Tax2 = 0, Tax3 = 0, Goods = 0, Services = 0, GiftCards = 0, Rentals = 0,
           CostOfGoods = 0;
};

// Each stored amount is taken to the cent, and so is each paid part: the taxes' as the payments'
// shares take them, the lines' adding up to the paid part of the sale's subtotal.
void AddSale(const CSale& sale, CChartSums& sums) {
    const double total = RoundCents(sale.Total), balance = RoundCents(sale.Balance);
    // The fraction paid: a total of 100 with a balance of 25 gives 0.75. When the total rounds to
    // 0 the unrounded floats give it instead; the caller has passed over sales whose Total is 0,
    // so neither division is by zero.
    const double paid = total != 0 ? (total - balance) / total : 1.0 - static_cast<double>(sale.Balance) / sale.Total;
    sums.Tax1 += RoundCents(sale.Tax1 * paid);
    sums.Tax2 += RoundCents(sale.Tax2 * paid);
    sums.Tax3 += RoundCents(sale.Tax3 * paid);
    const CSaleDiscountShares shares(sale);
    double values[kSaleItems];
    int slots[kSaleItems];
    size_t count = 0;
    double subtotal = 0;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const CSaleItem& item = sale.Items[slot];
        // Empty slots may lie between used ones, so values is packed and slots remembers where
        // each value came from.
        if (item.ItemNumber[0] == 0) continue;
        const double value = RoundCents(item.Amount) - shares[slot];
        subtotal += value;
        values[count] = value * paid;
        slots[count++] = slot;
    }
    // Three lines of 1.00 with a third paid are 0.333 each; rounded one by one they would add up
    // to 0.99, while the paid part of the subtotal is 1.00.
    SpreadCents(subtotal * paid, std::span<double>(values, count));
    for (size_t n = 0; n < count; ++n) {
        const CSaleItem& item = sale.Items[slots[n]];
        const double value = values[n];
        // The service flag is tested before Kind, so a flagged line counts as a service whatever
        // its Kind says.
        if (item.Flags & kLineService) {
            sums.Services += value;
        } else if (item.Kind == kSellGiftCard) {
            sums.GiftCards += value;
        } else if (IsRentalMode(item.Kind)) {
            sums.Rentals += value;
        } else {
            sums.Goods += value;
            // Only goods add a cost; services, gift cards and rentals add none.
            sums.CostOfGoods += RoundCents(static_cast<double>(item.Cost) * item.Qty);
        }
    }
    sums.Receivable += balance;
}

std::string Amount(double value) { return FormatNumberD(RoundCents(value)); }

}  // namespace

// The report is first written to after the last return of false, so a failed build leaves the
// caller's report as it was.
bool BuildChartOfAccounts(CDateTime from, CDateTime to, CReportFields& report) {
    size_t products = 0;
    {
        // The lock covers only the reading of the count, not the allocations and scans that
        // follow.
        std::lock_guard lock(ProductIndexMutex());
        products = ProductIndex.Count;
    }
    // Work tables for ScanInventoryValue, one element per product; the report itself uses just the
    // two totals that the scan returns.
    std::vector<float> netPrice, unitCost, stock, orderPoint;
    try {
        netPrice.assign(products, 0);
        unitCost.assign(products, 0);
        stock.assign(products, 0);
        orderPoint.assign(products, 0);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kLowMemory);
        return false;
    }
    // The scan for the end starts at the first record found. These two only bound the loop below,
    // where each sale's own time is tested again.
    const int32_t first = FindInvoiceByDateLinear(from);
    const int32_t last = ScanInvoicesForReport(to, first);
    float stockValue = 0, retailValue = 0;
    ScanInventoryValue(netPrice, unitCost, stock, orderPoint, stockValue, retailValue);

    CChartSums sums;
    {
        std::unique_ptr<CProgress> progress = NewProgress();
        // Both ends count: records 10 to 14 are 5 steps. An end before the start gives 0 steps and
        // a loop that does not run.
        progress->Start(last >= first ? last - first + 1 : 0, 0, "");
        CFile invoices;
        int32_t count = 0;
        const int cause = CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared);
        // A missing file is no failure: it means no sales yet, and the report is built with sums
        // of 0.
        if (cause != 0 && cause != FileCause::NotFound) {
            // A report without the sales would read as a period without any.
            AfxMessageBox(kChartSalesUnreadable, MB_ICONEXCLAMATION);
            return false;
        }
        auto sale = std::make_unique<CSale>();
        // The loop is skipped when the file is missing, and count keeps n within the records that
        // the opened file holds.
        for (int32_t n = first; cause == 0 && n <= last && n < count; ++n) {
            progress->SetPos(n - first + 1, 0);
            // A record that cannot be read is passed over, never taken for the one before it.
            if (!sale->ReadItemsAt(invoices, count, n)) continue;
            // Leaving out a Total of 0 also keeps AddSale from dividing by it.
            if (sale->Total == 0 || sale->Open != 0 || !sale->SaleTime.IsValid()) continue;
            if (sale->SaleTime.Value < from.Value || sale->SaleTime.Value > to.Value) continue;
            AddSale(*sale, sums);
        }
    }

    CAccHeader header;
    std::vector<CAccount> accounts;
    std::string typeLines[kAccountTypes];
    // The type is checked before it indexes the two arrays, so accounts of type 0 or above 5 get
    // no line. When the accounts cannot be read the sections are still written, without account
    // lines.
    if (ReadAccountFile(header, accounts))
        for (const CAccount& account : accounts)
            if (account.Type >= 1 && account.Type < kAccountTypes)
                typeLines[account.Type] += FieldText(header.TypeNames[account.Type]) + " " +
                                           FieldText(account.Name) + ":\t" + FormatNumber(account.Balance) + "\r\n";

    // The three taxes have consecutive terms, 33 to 35, each followed by the same word for
    // received.
    const auto taxLine = [](int term, double amount) {
        return TermTable.Term(term) + " " + TermTable.Term(kReceivedTerm) + ":\t" + Amount(amount) + "\r\n";
    };
    // Each amount line is a label, a tab and a figure, to fit the two headings put in
    // report.Header below.
    std::string& body = report.Body;
    body = "CHART OF ACCOUNTS\r\n";
    body += FormatDateTime(from, 0) + " - " + FormatDateTime(to, 0) + "\r\n\r\n";
    body += "CURRENT ASSETS\r\nAccounts Receivable:\t" + Amount(sums.Receivable) + "\r\n";
    body += "Inventory:\t" + FormatNumber(stockValue) + "\r\n" + typeLines[3] + typeLines[4];
    body += "\r\nCURRENT LIABILITIES\r\n" + taxLine(kTax1Term, sums.Tax1) + taxLine(kTax1Term + 1, sums.Tax2) +
            taxLine(kTax1Term + 2, sums.Tax3);
    body += TermTable.Term(kGiftCardTerm) + " " + TermTable.Term(kBalanceTerm) + ":\t" +
            Amount(GiftCardBalanceTotal()) + "\r\n";
    body += "\r\nREVENUE\r\nGoods:\t" + Amount(sums.Goods) + "\r\nServices:\t" + Amount(sums.Services) + "\r\n";
    // This line appears only when the period has such sales; the other revenue lines are printed
    // even at 0.
    if (sums.GiftCards != 0) body += "Gift Cards:\t" + Amount(sums.GiftCards) + "\r\n";
    body += "Rentals:\t" + Amount(sums.Rentals) + "\r\n" + typeLines[2];
    body += "\r\nCOST OF SALES\r\nCost of Goods Sold:\t" + Amount(sums.CostOfGoods) + "\r\n";
    body += "\r\nOPERATING EXPENSES\r\n" + typeLines[1] + typeLines[5];

    report.Header = TermTable.Term(kDescriptionTerm) + "\t" + TermTable.Term(kTotalTerm) + "\r\n";
    report.Title.clear();
    constexpr uint8_t kAligns[kReportColumns] = {0, 2, 0, 0, 0, 0, 2, 2, 2, 2};
    std::copy(std::begin(kAligns), std::end(kAligns), report.Aligns);
    report.Slot = kChartOfAccountsLayout;
    return true;
}

void ReportChartOfAccounts() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    CReportFields report;
    // Nothing is said here on false, because the build has already shown its message.
    if (BuildChartOfAccounts(range.Start, range.End, report)) ShowReport(report);
}
