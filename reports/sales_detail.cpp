/*
 * Builds two reports as tab-separated rows, each from one walk over a range of invoices: a sales
 * list with user-chosen columns, and the sold lines of one staff member. The Report functions run
 * the prompts, let InvoiceRange turn the dates into first and last indexes, and pass dates and
 * indexes to a builder. A builder gathers rows and sums during the walk and fills the report
 * fields only afterwards, so a failed open leaves them untouched. ShowReport then displays the
 * result.
 */
#include "reports/sales_detail.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/text.h"
#include "reports/column_choosers.h"
#include "reports/detail_names.h"
#include "reports/invoice_walk.h"
#include "reports/party_prompts.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "sale/invoice_scans.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/money.h"
#include "store/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kShortDate = 0;
constexpr int kDateAndTime = 1;
// Size of the pay type sums: types 0 to 20 can get a total line, higher ones cannot.
constexpr int kPayTypes = 21;
constexpr uint8_t kGiftCardSold = 9;
// A sale is listed with at most this many payments, whatever its PaymentCount says.
constexpr int kHeaderLinks = 6;

constexpr int kTermCustomer = 9;
constexpr int kTermStaff = 12;
constexpr int kTermQty = 21;
constexpr int kTermDescription = 22;
constexpr int kTermSales = 25;
constexpr int kTermPrice = 26;
constexpr int kTermDiscount = 30;
constexpr int kTermSubtotal = 31;
constexpr int kTermDate = 50;
constexpr int kTermItemNumber = 70;
constexpr int kTermDetail = 357;

// The totals below the sales detail, in the order their lines are written.
enum Total { kTax1, kTax2, kTax3, kTaxes, kHandling, kCost, kBalance, kSubtotal, kTotal, kTotals };
// Indexed by Total, so an entry here has to move together with its enum value.
constexpr int kTotalTerms[kTotals] = {33, 34, 35, 32, 36, 88, 53, 31, 37};

// The column codes as GlobalSettings.SalesDetailFields holds them, which also index kHeaderTerms.
// Renumbering would change the meaning of stored choices; a new code needs a header term and a
// higher kLastSalesDetailCode.
enum SalesCode : uint8_t {
    kNone = 0, kRecord, kCashier, kStaff, kCodeTax1, kCodeTax2, kCodeTax3, kCodeSubtotal, kCodeTotal, kCodeHandling,
    kPayment, kCodeBalance, kCodeCost, kDiscountLevel, kTime, kTable, kRoom, kCustomerCount, kMinutes, kCodeTaxes,
    kPayDate, kCustomer, kPayDetails,
};

// Header term of each code; 0 for none, -1 for the two headers that are not terms.
constexpr int kHeaderTerms[kLastSalesDetailCode + 1] = {0,  52, 8,   12,  33, 34,  35,  31, 37, 36, 69, 53,
                                                         88, 337, 50, 56, 530, 199, 503, 529, -1, 9,  -1};

// The total a column adds to; kTotals for none.
Total TotalOf(uint8_t code) {
    switch (code) {
    case kCodeTax1: return kTax1;
    case kCodeTax2: return kTax2;
    case kCodeTax3: return kTax3;
    case kCodeTaxes: return kTaxes;
    case kCodeHandling: return kHandling;
    case kCodeCost: return kCost;
    case kCodeBalance: return kBalance;
    case kCodeSubtotal: return kSubtotal;
    case kCodeTotal: return kTotal;
    default: return kTotals;
    }
}

std::string SalesHeader(uint8_t code) {
    // Keeps the index inside kHeaderTerms; a code above 22 gets an empty heading, just as its
    // cells stay empty.
    if (code > kLastSalesDetailCode) return {};
    if (code == kPayDate) return "Pay Date";
    if (code == kPayDetails) return "Pay Details";
    return code == kNone ? std::string() : Word(kHeaderTerms[code]);
}

// Info, then ", " and the note when both are there; the note alone without info.
std::string PayDetails(const CPaymentRecord& payment) {
    const std::string info = FieldText(payment.Comment);
    const std::string note = FieldText(payment.PaymentInfo);
    if (info.empty()) return note;
    return note.empty() ? info : info + ", " + note;
}

// Whole minutes from the start of the sale to its time, rounded to the second away from 0.
std::string MinutesServed(const CSaleRecord& sale) {
    double span = sale.SaleTime.Value - sale.StartTime.Value;
    // The cast below truncates, so without the half second a span just short of a full minute
    // would lose it: 12 min 59.6 s gives 13, while 12 min 59.4 s gives 12.
    span += span < 0 ? -0.5 / 86400 : 0.5 / 86400;
    return std::to_string(static_cast<long long>(span * 1440));
}

// Empty cells still get their tab, which keeps later cells in their columns; no tab follows the
// last one.
std::string JoinRow(const std::array<std::string, kChosenColumns>& cells) {
    std::string row;
    for (int s = 0; s < kChosenColumns; ++s) row += (s ? "\t" : "") + cells[static_cast<size_t>(s)];
    return row + "\r\n";
}

// The format must take exactly one string. A result longer than 127 characters is cut to fit the
// buffer.
std::string Padded(const char* format, const std::string& text) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, text.c_str());
    return buffer;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

void InvoiceRange(CDateTime from, CDateTime to, int32_t& first, int32_t& last) {
    first = FindInvoiceByDateLinear(from);
    // Takes the first index as an argument, so it has to run after the search above.
    last = ScanInvoicesForReport(to, first);
}

bool SalesDetailFields(CDateTime from, CDateTime to, int32_t first, int32_t last, const uint8_t (&codes)[10],
                       CReportFields& fields) {
    CInvoiceWalk walk(true);
    if (!walk.Opened()) return false;
    CDetailNames names;
    // Flags by code rather than by slot. Codes past the last one are left out, as they would index
    // beyond the array.
    bool shown[kLastSalesDetailCode + 1] = {};
    for (uint8_t code : codes)
        if (code <= kLastSalesDetailCode) shown[code] = true;
    // Only totals with a chosen column are summed; the others stay 0 and so get no line under the
    // report.
    bool totalShown[kTotals] = {};
    for (int code = 0; code <= kLastSalesDetailCode; ++code)
        if (shown[code] && TotalOf(static_cast<uint8_t>(code)) != kTotals) totalShown[TotalOf(static_cast<uint8_t>(code))] = true;
    // Both arrays add amounts already rounded to the cent: three times 10.004 adds up to 30.00,
    // where the raw sum would round to 30.01.
    double totals[kTotals] = {};
    double payTotals[kPayTypes] = {};

    auto sale = std::make_unique<CSaleRecord>();
    std::string body;
    walk.ForEachSale(first, last, from, to, [&](const uint8_t* record) {
        CSaleRecord& s = *sale;
        // Only the header is copied into the reused record, so the code below may read header
        // fields and nothing beyond them.
        std::memcpy(static_cast<void*>(&s), record, kSaleHeaderSize);
        const int links = std::min<int>(s.PaymentCount, kHeaderLinks);
        CPaymentRecord payment;
        // Without a linked payment, slot 0 is not looked up, and the pay date and pay details
        // cells stay empty.
        const bool firstLoads = links > 0 && names.Payment(s.SlotPayment[0], payment);
        const float taxes = s.Tax1 + s.Tax2 + s.Tax3;
        // Has to keep the order of the Total enum, which indexes it both for the sums and for the
        // cells.
        const float figures[kTotals] = {s.Tax1, s.Tax2, s.Tax3, taxes, s.Handling, s.CostTotal, s.Balance, s.Subtotal, s.Total};
        // Each sale adds once to a total, however many slots show its column.
        for (int t = 0; t < kTotals; ++t)
            if (totalShown[t]) totals[t] += RoundCents(figures[t]);

        std::array<std::string, kChosenColumns> cells;
        for (int slot = 0; slot < kChosenColumns; ++slot) {
            std::string& cell = cells[static_cast<size_t>(slot)];
            const uint8_t code = codes[slot];
            const Total total = TotalOf(code);
            if (total != kTotals) {
                cell = FormatNumber(figures[total]);
                continue;
            }
            switch (code) {
            case kRecord: cell = std::to_string(s.InvoiceNumber); break;
            case kCashier: cell = names.Employee(s.Cashier); break;
            case kStaff: cell = names.Employee(s.Staff); break;
            case kPayment:
                if (links > 0) {
                    // Change is taken off what was tendered: 50.00 with 12.50 back shows as 37.50.
                    const float net = s.SlotTendered[0] - s.SlotChange[0];
                    cell = names.PayType(s.SlotPayType[0]) + " " + FormatNumber(net);
                } else {
                    // With no linked payment there is just the sale's own pay type to show,
                    // without an amount; such a sale adds nothing to the pay type sums either.
                    cell = names.PayType(s.PayType);
                }
                break;
            case kDiscountLevel: cell = names.PriceLevel(s.PriceLevel); break;
            case kTime: cell = FormatDateTime(s.SaleTime, kDateAndTime); break;
            case kTable: cell = names.Table(s.TableNumber); break;
            case kRoom: cell = std::to_string(names.TableSection(s.TableNumber)); break;
            case kCustomerCount: cell = std::to_string(s.CustomersServed); break;
            case kMinutes: cell = MinutesServed(s); break;
            case kPayDate: if (firstLoads) cell = FormatDateTime(payment.Date, kShortDate); break;
            case kCustomer: cell = names.Customer(s.Customer); break;
            case kPayDetails: if (firstLoads) cell = PayDetails(payment); break;
            default: break;  // "-" and codes past the table: an empty column
            }
        }
        // Stands outside the slot loop so that a payment column chosen twice still counts once.
        // The range check protects payTotals: a higher pay type shows in its row but is not
        // summed.
        if (shown[kPayment] && links > 0 && s.SlotPayType[0] < kPayTypes)
            payTotals[s.SlotPayType[0]] += RoundCents(s.SlotTendered[0] - s.SlotChange[0]);
        body += JoinRow(cells);

        // Slot 0 went into the sale's own row. Each further payment that can be read gets a row
        // below it with only the payment columns filled, so a sale with three such payments takes
        // three rows.
        for (int k = 1; k < links; ++k) {
            // Overwrites the record loaded for slot 0, which is no longer needed once the sale's
            // own row is written.
            if (!names.Payment(s.SlotPayment[k], payment)) continue;
            // A slot with nothing tendered still shows its details, but no amount or date, and it
            // adds nothing to the sums.
            const bool paid = s.SlotTendered[k] != 0;
            const float net = s.SlotTendered[k] - s.SlotChange[k];
            std::array<std::string, kChosenColumns> row;
            for (int slot = 0; slot < kChosenColumns; ++slot) {
                std::string& cell = row[static_cast<size_t>(slot)];
                if (codes[slot] == kPayment && paid) cell = names.PayType(s.SlotPayType[k]) + " " + FormatNumber(net);
                if (codes[slot] == kPayDate && paid) cell = FormatDateTime(payment.Date, kShortDate);
                if (codes[slot] == kPayDetails) cell = PayDetails(payment);
            }
            if (shown[kPayment] && paid && s.SlotPayType[k] < kPayTypes) payTotals[s.SlotPayType[k]] += RoundCents(net);
            body += JoinRow(row);
        }
    });

    body += "\r\n";
    for (int t = 0; t < kTotals; ++t) {
        // Rounded again because adding cents in binary leaves tiny remainders: 0.1 + 0.2 - 0.3 is
        // not exactly 0. Without this, sums that cancel out could pass the test below and print a
        // zero line.
        const double total = RoundCents(totals[t]);
        if (total != 0) body += Word(kTotalTerms[t]) + "\t" + FormatNumberD(total) + "\r\n";
    }
    for (int p = 0; p < kPayTypes; ++p) {
        const double total = RoundCents(payTotals[p]);
        if (total != 0) body += names.PayType(static_cast<uint8_t>(p)) + "\t" + FormatNumberD(total) + "\r\n";
    }
    fields.Body = std::move(body);
    fields.Title = Word(kTermSales) + " " + Word(kTermDetail) + "\r\n" + FormatDateTime(from, kDateAndTime) + " - " +
                   FormatDateTime(to, kDateAndTime) + "\r\n\r\n";
    std::array<std::string, kChosenColumns> header;
    for (int slot = 0; slot < kChosenColumns; ++slot) header[static_cast<size_t>(slot)] = SalesHeader(codes[slot]);
    fields.Header = JoinRow(header);
    // Alignment goes by position, not content: the first five columns are left-aligned whichever
    // codes they hold.
    fields.AlignLeftUpTo(5);
    fields.Slot = kSalesDetailSlot;
    fields.Chart = nullptr;
    return true;
}

bool StaffDetailFields(CDateTime from, CDateTime to, int32_t first, int32_t last, uint8_t staff,
                       CReportFields& fields) {
    CInvoiceWalk walk(true);
    if (!walk.Opened()) return false;
    CDetailNames names;
    auto sale = std::make_unique<CSale>();
    std::string body;
    double salesTotal = 0;
    uint32_t salesCount = 0;
    walk.ForEachSale(first, last, from, to, [&](const uint8_t* record) {
        // Tested on the raw record, so ReadSale runs only for the sales of this staff member.
        if (FieldAt<uint8_t>(record, offsetof(CSaleRecord, Staff)) != staff) return;
        CSale& s = *sale;
        walk.ReadSale(record, s, false);
        const std::string customer = names.Customer(s.Customer);
        const std::string customerCell = customer.empty() ? "  -\t" : "  " + customer + "\t";
        // Counted before the lines are looked at, so a sale whose lines are all skipped still
        // enters the count and the average.
        ++salesCount;
        // Made from the sale just read, so it must come after ReadSale and be built anew for each
        // sale.
        const CSaleDiscountShares shares(s);
        double amount = 0;
        bool written = false;
        for (int slot = 0; slot < kSaleItems; ++slot) {
            const CSaleItem& line = s.Items[slot];
            // A slot without an item number is skipped rather than taken as the end, so lines
            // after a gap are still listed.
            if (line.ItemNumber[0] == 0 || line.Kind == kGiftCardSold) continue;
            // The first line carries the date and the customer; later ones put blanks in those two
            // cells. The line break comes before a further line instead of after each, which
            // leaves the last row open for the sale's subtotal.
            if (!written) {
                body += FormatDateTime(s.SaleTime, kShortDate) + "\t" + customerCell;
            } else {
                body += "\r\n" + Blanks(11) + "\t" + Blanks(20) + "\t";
            }
            written = true;
            const double share = shares[slot];
            const double discount = (line.Price - ItemNetPrice(s, slot)) + share;
            body += "  " + FieldText(line.ItemNumber) + "\t" + FormatQty(line.Qty) + "\t  " + FieldText(line.Description) +
                    "\t" + FormatNumber(line.Price) + "\t" + FormatNumberD(discount) + "\t";
            // The line amount is rounded but its share is not. Lines of 20.00 and 10.00 with
            // shares of 2.00 and 1.00 give 27.00.
            amount += RoundCents(line.Amount) - share;
        }
        if (written) body += FormatNumberD(RoundCents(amount)) + "\r\n";
        salesTotal += amount;
    });

    // The sales went in unrounded, so the sum is rounded here, before the title and the average
    // use it.
    salesTotal = RoundCents(salesTotal);
    const std::string staffWord = Word(kTermStaff);
    // Without a sale the average has nothing to divide: it is left empty.
    const std::string average = salesCount ? FiniteNumber(static_cast<float>(salesTotal) / static_cast<float>(salesCount)) : "";
    char count[32];
    std::snprintf(count, sizeof count, "Sales Count:    %-9u\r\n", salesCount);
    char staffLine[160];
    std::snprintf(staffLine, sizeof staffLine, "%-15s %-9s\r\n\r\n", (staffWord + ":").c_str(), names.Employee(staff).c_str());
    fields.Title = staffWord + " Detail\r\n\r\n" + DateLine(from, to) + "\r\n" +
                   Padded("Sales Total:    %-9s\r\n", FormatNumberD(salesTotal)) + count +
                   Padded("Average Sale:   %-9s\r\n", average) + staffLine;
    fields.Header = Word(kTermDate) + "\t" + Word(kTermCustomer) + "\t" + Word(kTermItemNumber) + "\t" + Word(kTermQty) +
                    "\t" + Word(kTermDescription) + "\t" + Word(kTermPrice) + "\t" + Word(kTermDiscount) + "\t" +
                    Word(kTermSubtotal) + "\r\n";
    fields.Body = std::move(body);
    // Follows the header's column order: quantity, price, discount and subtotal get 2, the date,
    // customer, item number and description 0. The last two entries have no column in this report.
    constexpr uint8_t kStaffAligns[kReportColumns] = {0, 0, 0, 2, 0, 2, 2, 2, 0, 0};
    std::copy(std::begin(kStaffAligns), std::end(kStaffAligns), fields.Aligns);
    fields.Slot = kStaffDetailSlot;
    fields.Chart = nullptr;
    return true;
}

void ReportSalesDetail() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    int32_t first = 0, last = 0;
    InvoiceRange(range.Start, range.End, first, last);
    // The choice reaches the builder through GlobalSettings, not through this object, so the
    // dialog has to end with OK before the codes are read.
    CSalesDetailFields chooser;
    if (chooser.DoModal() != IDOK) return;
    CReportFields fields;
    if (!SalesDetailFields(range.Start, range.End, first, last, GlobalSettings.SalesDetailFields, fields)) return;
    ShowReport(fields);
}

void ReportStaffSalesDetail() {
    CSalespersonRange prompt;
    if (prompt.DoModal() != IDOK) return;
    // Sales carry a staff number, not the prompt's Salesperson, so it is translated before the
    // walk compares it.
    const uint8_t staff = TCDB.GetID(prompt.Salesperson);
    int32_t first = 0, last = 0;
    InvoiceRange(prompt.From, prompt.To, first, last);
    CReportFields fields;
    if (!StaffDetailFields(prompt.From, prompt.To, first, last, staff, fields)) return;
    ShowReport(fields);
}
