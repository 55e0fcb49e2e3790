/*
 * Gathers sales, payment, labour and stock figures from the shop's files and in-memory tables and
 * writes them as three text reports for this store. Each writer builds its whole text in memory
 * and only then hands it to PutInPlace, so a read that fails earlier returns before the report on
 * disk is touched. The daily report is the largest: AddInvoices and then AddPayments fill a
 * CDayTables whose index is the DayIndex of a date, and ListText turns each table into one line.
 * The store header and the product index are shared with other threads and are read under their
 * mutexes.
 */
#include "storereports/report_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/file.h"
#include "platform/program.h"
#include "platform/text.h"
#include "remote/fixed_text.h"
#include "remote/key_lines.h"
#include "remote/paths.h"
#include "remote/transfers.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "staff/payroll.h"
#include "store/block_reader.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "store/scans.h"

namespace {

constexpr int kOtherDaysAllowed = 100;  // the today's scan stops after one more
constexpr uint8_t kGiftCardLine = 9;
constexpr double kHalfSecond = 0.5 / 86400;

// Copies the number out and lets go of HeadMutex on return, so callers build paths and write files
// without holding it.
uint8_t ThisStore() {
    std::lock_guard lock(HeadMutex);
    return Head.StoreNumber;
}

// A null failure is allowed: the caller then learns of the failure from the false return alone.
void Fail(std::string* failure, const std::string& why) {
    if (failure) *failure = why;
}

// The whole text to path, through a temporary file that takes its place when written.
bool PutInPlace(const std::string& path, const std::string& text, std::string* failure) {
    switch (PutFileInPlace(path, text)) {
    case CPutOutcome::Done: return true;
    case CPutOutcome::NotMade: Fail(failure, "The report file could not be made."); return false;
    case CPutOutcome::NotWritten: break;
    }
    Fail(failure, "The report file could not be written.");
    return false;
}

void AddLine(std::string& text, const std::string& key, const std::string& value) {
    text += key;
    text += ' ';
    text += value;
    text += "\r\n";
}

// Whole days from first to date, moved half a second away from zero and cut toward zero.
int64_t DayIndex(const CDateTime& date, const CDateTime& first) {
    // The half second absorbs rounding in the day fractions: a difference of 2.999998 days becomes
    // about 3.0000038 and counts as day 3, where a plain cut would give day 2.
    const double days = date.Value - first.Value;
    return static_cast<int64_t>(std::trunc(days + (days < 0 ? -kHalfSecond : kHalfSecond)));
}

CDateTime AddDays(const CDateTime& day, int64_t k, double fraction = 0) {
    return CDateTime{day.Value + static_cast<double>(k) + fraction, CDateTime::valid};
}

// Each stored amount, and each line's share of the sale discounts, to the cent as it is added;
// the sums are doubles, so that a busy day adds up to what it was.
void AddTo(double& total, double value) { total += RoundCents(value); }

// The list starts and ends with a comma, so 3, 0 and 12 give ",3,0,12," and an empty vector gives
// a single comma. Integer types ignore places.
template <typename T>
std::string ListText(const std::vector<T>& values, int places) {
    std::string text = ",";
    for (const T& value : values) {
        if constexpr (std::is_integral_v<T>)
            text += std::to_string(value);
        else
            text += FixedNumberText(value, places);
        text += ',';
    }
    return text;
}

}  // namespace


// Walks the invoices from the newest back and stops early, so that the cost follows the day's
// trade and not the length of the file.
bool WriteTodaySalesFile(std::string* failure) {
    const CDateTime now = CDateTime::Now();
    const double today = now.DateOnly().Value;
    double cost = 0, subtotal = 0, tax = 0, handling = 0, total = 0, profit = 0;
    uint32_t count = 0;
    {
        // The block closes the invoices before the labour cost is worked out and the report is
        // written, so they are not held open during that slower work.
        CFile invoices;
        int32_t stored = 0;
        if (CSaleRecord::OpenInvoices(invoices, stored, OpenFlags::ReadShared) != 0) {
            Fail(failure, "The invoices could not be read.");
            return false;
        }
        auto sale = std::make_unique<CSaleRecord>();
        // Counts all sales of other dates met so far and is not reset by one of today's, so a few
        // misdated invoices among today's do not end the scan. A sale without a valid date counts
        // here too; unreadable and open ones do not. The 101st ends the walk.
        int otherDays = 0;
        for (int32_t n = stored - 1; n >= 0; --n) {
            if (!sale->ReadBareHeaderAt(invoices, stored, n) || sale->IsOpen()) continue;
            // The whole date, not the day of the year: last year's sales of this day are not today's.
            if (sale->SaleTime.IsValid() && sale->SaleTime.DateOnly().Value == today) {
                ++count;
                // Each stored amount to the cent as it is added.
                cost += RoundCents(sale->CostTotal);
                subtotal += RoundCents(sale->Subtotal);
                tax += RoundCents(sale->Tax1) + RoundCents(sale->Tax2) + RoundCents(sale->Tax3);
                handling += RoundCents(sale->Handling);
                total += RoundCents(sale->Total);
                profit += RoundCents(sale->Subtotal) - RoundCents(sale->CostTotal);
            } else if (++otherDays > kOtherDaysAllowed) {
                break;
            }
        }
    }
    std::string text;
    AddLine(text, "time", ReportDateTimeText(now));
    text += KeyLineFloat("cost %f", static_cast<float>(cost));
    text += KeyLineInt("count %u", count);
    text += KeyLineFloat("subtotal %f", static_cast<float>(subtotal));
    text += KeyLineFloat("tax %f", static_cast<float>(tax));
    text += KeyLineFloat("handling %f", static_cast<float>(handling));
    text += KeyLineFloat("total %f", static_cast<float>(total));
    text += KeyLineFloat("profit %f", static_cast<float>(profit));
    AddLine(text, "EmpCost", FixedNumberText(LaborCostToday(), 2));
    return PutInPlace(TodaySalesFileLocal(ThisStore()), text, failure);
}

namespace {

// One element per day in every list, element 0 being the first sales date. Cash, Card, Tips and
// Misc stay empty until AddPayments has opened the payment file; the others are sized and zeroed
// by the constructor.
struct CDayTables {
    std::vector<int32_t> Count, Customers, Voided;
    std::vector<double> Cost, Subtotal, Tax, Handling, Total, Profit, Discount, GiftCard;
    std::vector<double> Cash, Card, Tips, Misc;

    explicit CDayTables(size_t days)
        : Count(days), Customers(days), Voided(days), Cost(days), Subtotal(days), Tax(days), Handling(days),
          Total(days), Profit(days), Discount(days), GiftCard(days) {}
};

// The cash, card and misc sets do not overlap, so an amount lands in at most one of the three
// lists. Types 2, 3, 5 and 14 belong to none of them. Tips cut across the sets: type 10 puts its
// amount under cash and its tip under tips.
bool IsCashType(uint8_t type) { return type == 1 || type == 10 || type == 15 || type == 19; }
bool IsCardType(uint8_t type) { return type == 4 || (type >= 6 && type <= 9) || type == 11 || type == 20; }
bool TakesTips(uint8_t type) { return IsCardType(type) || type == 10; }
bool IsMiscType(uint8_t type) { return type == 0 || type == 12 || (type >= 16 && type <= 18); }

// Adds one invoice to day d, which the caller has checked against the table size. Only the first
// lines slots of sale.Items belong to this invoice.
void AddSale(CDayTables& t, size_t d, const CSale& sale, int lines, bool taxInPrices) {
    ++t.Count[d];
    t.Customers[d] += sale.CustomersServed;
    // A voided sale is counted here in addition to Count, and its amounts are still added below.
    if (sale.VoidFlags & kSaleVoided) ++t.Voided[d];
    AddTo(t.Tax[d], RoundCents(sale.Tax1) + RoundCents(sale.Tax2) + RoundCents(sale.Tax3));
    AddTo(t.Subtotal[d], sale.Subtotal);
    AddTo(t.Handling[d], sale.Handling);
    AddTo(t.Total[d], sale.Total);
    AddTo(t.Cost[d], sale.CostTotal);
    AddTo(t.Profit[d], RoundCents(sale.Subtotal) - RoundCents(sale.CostTotal));
    const CSaleDiscountShares shares(sale, lines);
    for (int slot = 0; slot < lines; ++slot) {
        const CSaleItem& item = sale.Items[slot];
        if (item.ItemNumber[0] == 0) continue;
        // A gift card line adds its amount to its own list and takes no part in the discounts.
        if (item.Kind == kGiftCardLine) {
            AddTo(t.GiftCard[d], item.Amount);
            continue;
        }
        // The discount is what the line lost against its list price. With tax in the prices it is
        // measured from the line's amount: price 10.00, quantity 2 and amount 18.00 give 2.00.
        // Otherwise it is measured from the net price: (10.00 - 9.00) x 2 is also 2.00. A 0.50
        // share of the sale discounts then makes 2.50.
        const double line = taxInPrices ? double{item.Price} * item.Qty - RoundCents(item.Amount)
                                        : (double{item.Price} - ItemNetPrice(sale, slot)) * item.Qty;
        AddTo(t.Discount[d], RoundCents(line) + shares[slot]);
    }
}

// Every finished invoice of the days into the tables. "Invoices" is held denying writers for
// the whole walk, so "Sold" cannot change under it; both are read through block buffers, and
// an invoice's lines go to the sale's first slots in the order of its table.
bool AddInvoices(CDayTables& t, const CDateTime& first, size_t days, bool taxInPrices) {
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    CFile sold;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) != 0) return false;
    CSoldHeader soldHeader{};
    // If the header of "Sold" cannot be read the count is 0: the invoices still add their totals,
    // but no line discounts or gift card lines.
    const int32_t soldCount =
        sold.Read(&soldHeader, sizeof soldHeader) == sizeof soldHeader ? kSoldFile.Clamp(soldHeader.Count, sold.GetLength()) : 0;
    // One sale object is reused for every invoice. It is created as a CSale, which is what makes
    // the downcast in the AddSale call valid.
    const std::shared_ptr<CSaleRecord> sale = std::make_shared<CSale>();
    CBlockReader records(invoices), lines(sold);
    for (int32_t j = 0; j < count; ++j) {
        const uint8_t* record = records.At(kInvoicesFile.Offset(j), sizeof(CInvoice));
        if (!record) continue;
        // Only the header part is overwritten. Lines of the previous invoice stay in Items, so
        // used, reset for each invoice, must tell AddSale where the fresh ones end.
        std::memcpy(static_cast<void*>(sale.get()), record, kSaleHeaderSize);
        if (sale->IsOpen() || !sale->SaleTime.IsValid()) continue;
        const int64_t d = DayIndex(sale->SaleTime, first);
        // The tables have no element for such a day; with 3 days, indexes 0 to 2 pass and 3 is
        // left out.
        if (d < 0 || d >= static_cast<int64_t>(days)) continue;
        int used = 0;
        ForEachSoldRecord(record, soldCount, lines, [&](const uint8_t* line) {
            // Lines beyond kSaleItems are dropped, which keeps the copy inside Items.
            if (used < kSaleItems) std::memcpy(static_cast<void*>(&sale->Items[used++]), line, sizeof(CSoldItem));
        });
        AddSale(t, static_cast<size_t>(d), static_cast<const CSale&>(*sale), used, taxInPrices);
    }
    return true;
}

// Lines 15-18; false leaves them out.
bool AddPayments(CDayTables& t, const CDateTime& first, size_t days) {
    CPaymentFile payments;
    // Opened before the four lists are sized, so on failure they stay empty and the caller leaves
    // their lines out.
    if (payments.Open(OpenFlags::ReadShared) != 0) return false;
    t.Cash.assign(days, 0);
    t.Card.assign(days, 0);
    t.Tips.assign(days, 0);
    t.Misc.assign(days, 0);
    CPaymentRecord payment;
    for (int32_t n = 0; n < payments.Count(); ++n) {
        if (!payments.Read(n, payment) || payment.Date.Status != 0) continue;
        const uint8_t type = payment.PayType;
        if (type == kPayTypeGiftCard || type >= kFirstInvalidPayType) continue;
        const int64_t d = DayIndex(payment.Date, first);
        if (d < 0 || d >= static_cast<int64_t>(days)) continue;
        // Separate tests rather than an else chain, because one payment can feed two lists: its
        // amount to cash or card and its tip to tips.
        if (IsCashType(type)) AddTo(t.Cash[d], payment.Amount);
        if (IsCardType(type)) AddTo(t.Card[d], payment.Amount);
        if (TakesTips(type)) AddTo(t.Tips[d], payment.Tip);
        if (IsMiscType(type)) AddTo(t.Misc[d], payment.Amount);
    }
    return true;
}

}  // namespace

bool WriteDailySalesFile(std::string* failure) {
    bool taxInPrices = false;
    {
        std::lock_guard lock(HeadMutex);
        // Copied once under the lock, so that the long walk over the invoices neither holds
        // HeadMutex nor changes its discount rule midway.
        taxInPrices = Head.TaxMode == 1;
    }
    const CDateTime first = FirstSalesDate();
    const CDateTime last = RecentSalesStartDate();
    const int64_t span = DayIndex(last, first);
    // Both end days are included: a span of 2 gives 3 days. A negative span still gives one day,
    // so the lists are not empty.
    const size_t days = span < 0 ? 1 : static_cast<size_t>(span) + 1;
    try {
        CDayTables t(days);
        if (!AddInvoices(t, first, days, taxInPrices)) {
            Fail(failure, "The invoices could not be read.");
            return false;
        }
        std::string text;
        AddLine(text, "time", ReportDateTimeText(CDateTime::Now()));
        AddLine(text, "start", ReportDateText(first));
        // All the lists have the same length and order, so the entry at position k in each of them
        // belongs to the day k days after the start line.
        AddLine(text, "cost", ListText(t.Cost, 2));
        AddLine(text, "count", ListText(t.Count, 0));
        AddLine(text, "customers", ListText(t.Customers, 0));
        AddLine(text, "voided", ListText(t.Voided, 0));
        AddLine(text, "subtotal", ListText(t.Subtotal, 2));
        AddLine(text, "tax", ListText(t.Tax, 2));
        AddLine(text, "handling", ListText(t.Handling, 2));
        AddLine(text, "total", ListText(t.Total, 2));
        AddLine(text, "profit", ListText(t.Profit, 2));
        AddLine(text, "discount", ListText(t.Discount, 2));
        AddLine(text, "giftcard", ListText(t.GiftCard, 2));
        std::vector<double> labour(days);
        // Each day runs from midnight to 23:59:59, since 86399/86400 of a day is one second short
        // of the next midnight.
        for (size_t k = 0; k < days; ++k)
            labour[k] = LaborCostOfDay(AddDays(first.DateOnly(), static_cast<int64_t>(k)),
                                       AddDays(first.DateOnly(), static_cast<int64_t>(k), 86399.0 / 86400));
        AddLine(text, "EmpCost", ListText(labour, 2));
        // Missing payments do not fail the report: it is written without these four lines and the
        // function still returns true.
        if (AddPayments(t, first, days)) {
            AddLine(text, "cash", ListText(t.Cash, 2));
            AddLine(text, "cc", ListText(t.Card, 2));
            AddLine(text, "tips", ListText(t.Tips, 2));
            AddLine(text, "misc", ListText(t.Misc, 2));
        }
        return PutInPlace(DailySalesFileLocal(ThisStore()), text, failure);
    } catch (const std::bad_alloc&) {
        // The tables and texts grow with the number of days; running out of memory becomes an
        // ordinary failure here and does not reach the caller as an exception.
        Fail(failure, kReportLowMemory);
        return false;
    }
}

bool WriteInventoryFile(std::string* failure) {
    std::string text;
    text += KeyLineInt("version %i", 1);
    text += KeyLineInt("check %i", 1);
    text += KeyLineStr("date %s", ReportDateTimeText(CDateTime::Now()));
    {
        // Held while the text is built, so that the index and the summaries cannot shift between
        // the count and the last item, and released before the file is written.
        std::lock_guard lock(ProductIndexMutex());
        // The smallest of the three sizes keeps both subscripts in range, and makes the count line
        // agree with the items that follow: 500, 512 and 480 give 480.
        const size_t count = std::min<size_t>(ProductIndex.Count, std::min(ProductIndexEntries.size(), ProductSummaries.size()));
        text += KeyLineInt("count %i", static_cast<long long>(count));
        for (size_t n = 0; n < count; ++n) {
            // Entry n of the index and summary n describe the same product, so both must be read
            // with the same subscript.
            const std::string item = FieldText(ProductIndexEntries[n].ItemNumber);
            const CProductSummary& summary = ProductSummaries[n];
            text += KeyLineStr("PS %s", item);
            text += KeyLineStr("D %s", FieldText(summary.Description));
            text += KeyLineFloat("P %f", summary.Price);
            text += KeyLineFloat("Q %f", summary.Stock);
            text += KeyLineStr("PE %s", "1");
        }
    }
    return PutInPlace(InventoryFileLocal(ThisStore()), text, failure);
}
