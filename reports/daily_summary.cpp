#include "reports/daily_summary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/file.h"
#include "platform/locale.h"
#include "reports/reports.h"
#include "reportview/sales_range.h"
#include "sale/invoice_scans.h"
#include "sale/totals.h"
#include "store/block_reader.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermSales = 25;
constexpr int kTermDiscount = 30;
constexpr int kTermTax = 32;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermPayMethod = 69;
constexpr int kTermGiftCards = 345;
constexpr int kTermSummary = 358;
constexpr int kTermDay = 439;
constexpr int kTermGross = 440;
constexpr int kTermNet = 441;
constexpr int kTermAverage = 442;

constexpr int kSlotSalesSummary = 0x2F;
constexpr uint8_t kKindGiftCard = 9;
constexpr int kPayTypes = 21;  // pay types 0-20
constexpr int32_t kProgressMoves = 1000;

// The figures of a day or of the period, in doubles of cent amounts, so that many sales add up
// to what they were.
struct CDayFigures {
    int64_t Count = 0;
    double Gross = 0, Discount = 0, GiftCards = 0, Taxes = 0, Handling = 0, Total = 0;

    double Net() const { return RoundCents(Total - Taxes - Handling); }
    void Add(const CDayFigures& day) {
        Count += day.Count;
        Gross += day.Gross;
        Discount += day.Discount;
        GiftCards += day.GiftCards;
        Taxes += day.Taxes;
        Handling += day.Handling;
        Total += day.Total;
    }
};

double Money(const uint8_t* record, size_t offset) { return RoundCents(FieldAt<float>(record, offset)); }
std::string Number(double amount) { return FormatNumberD(RoundCents(amount)); }
std::string Currency(double amount) { return FormatMoneyD(RoundCents(amount)); }

// "%.2f" with a point, whatever the process locale.
std::string Fixed2(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0.00");
}

// "%d %A": the day of the month in two digits and the locale's weekday.
std::string DayLabel(const CDateTime& day) {
    CDateTime::Parts parts;
    if (!day.GetParts(parts)) return "";
    const std::string number = std::to_string(parts.Day);
    return (number.size() < 2 ? "0" + number : number) + " " + LocaleWeekdayName(parts.DayOfWeek);
}

// The tax rules that a line's gross is taken under: the sale's rates and exemptions.
CTaxRules RulesOf(const uint8_t* record, uint8_t taxMode, bool tax2OnTax1) {
    CTaxRules rules;
    rules.TaxMode = taxMode;
    rules.Rate[0] = FieldAt<float>(record, offsetof(CSaleRecord, TaxRate1));
    rules.Rate[1] = FieldAt<float>(record, offsetof(CSaleRecord, TaxRate2));
    rules.Rate[2] = FieldAt<float>(record, offsetof(CSaleRecord, TaxRate3));
    rules.Tax2OnTax1 = tax2OnTax1;
    rules.SaleFlags = FieldAt<uint8_t>(record, offsetof(CSaleRecord, Flags));
    return rules;
}

// The window of a sale: windows are whole days from the range's start time on, a sale stamped
// at a window's end belonging to the next.
int64_t WindowOf(double start, double date) {
    auto k = static_cast<int64_t>(std::floor(date - start));
    if (date < start + static_cast<double>(k)) --k;
    if (date >= start + static_cast<double>(k + 1)) ++k;
    return k;
}

// One pass over the invoices of the range, each finished sale of from..to added to its day.
// False when "Invoices" could not be opened.
bool SumDays(CDateTime from, CDateTime to, std::map<int64_t, CDayFigures>& days) {
    // Every invoice from the first of the period on has its date checked in the one pass below,
    // so the invoices after the last of the period are passed over there rather than sought in
    // a pass of their own.
    const int32_t first = FindInvoiceByDateLinear(from);
    uint8_t taxMode = 0;
    bool tax2OnTax1 = false;
    {
        std::lock_guard lock(HeadMutex);
        taxMode = Head.TaxMode;
        tax2OnTax1 = Head.Tax2OnTax1;
    }
    CFile invoices;
    int32_t count = 0;
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return false;
    CFile sold;
    int32_t soldCount = 0;
    if (LocalSet.OpenFile(sold, LocalSet.GetFileName(kSoldFile.Name), OpenFlags::ReadShared) == 0) {
        CSoldHeader header{};
        if (sold.Read(&header, sizeof header) == sizeof header) soldCount = kSoldFile.Clamp(header.Count, sold.GetLength());
    }

    std::unique_ptr<CProgress> progress = NewProgress();
    const int32_t end = count - 1;
    const int32_t step = std::max(1, (end - first + 1) / kProgressMoves);
    progress->Start(std::max(0, end - first + 1), 0, "");
    CBlockReader records(invoices);
    CBlockReader lines(sold);
    for (int32_t n = first; n <= end; ++n) {
        if ((n - first) % step == 0) progress->SetPos(n - first, 0);
        // An invoice that cannot be read is passed over, not taken for the one before.
        const uint8_t* record = records.At(kInvoicesFile.Offset(n), sizeof(CInvoice));
        if (!record || FieldAt<uint8_t>(record, offsetof(CSaleRecord, Open)) != 0) continue;
        const CDateTime date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
        if (!date.IsValid() || date.Value < from.Value || date.Value > to.Value) continue;

        CDayFigures& day = days[WindowOf(from.Value, date.Value)];
        const CTaxRules rules = RulesOf(record, taxMode, tax2OnTax1);
        double saleGiftCards = 0;
        ForEachSoldRecord(record, soldCount, lines, [&](const uint8_t* bytes) {
            CSaleItem line;
            std::memcpy(&line, bytes, sizeof line);
            if (line.ItemNumber[0] == 0) return;
            // With taxes included the gross and the amount it is set against are both without tax.
            double price = line.Price, amount = line.Amount;
            if (taxMode == kTaxModeIncluded) {
                price -= TaxOfAmount(rules, line.Price, line.TaxCode);
                amount -= TaxOfAmount(rules, line.Amount, line.TaxCode);
            }
            const double gross = RoundCents(price * line.Qty);
            if (line.Kind == kKindGiftCard) {
                saleGiftCards += gross;
            } else {
                day.Gross += gross;
                day.Discount += RoundCents(gross - RoundCents(amount));
            }
        });
        ++day.Count;
        day.GiftCards += saleGiftCards;
        day.Discount += Money(record, offsetof(CSaleRecord, SaleDiscountAmount)) +
                        Money(record, offsetof(CSaleRecord, AutoDiscountAmount));
        day.Taxes += RoundCents(double{FieldAt<float>(record, offsetof(CSaleRecord, Tax1))} +
                                FieldAt<float>(record, offsetof(CSaleRecord, Tax2)) +
                                FieldAt<float>(record, offsetof(CSaleRecord, Tax3)));
        day.Handling += Money(record, offsetof(CSaleRecord, Handling));
        day.Total += RoundCents(Money(record, offsetof(CSaleRecord, Total)) - saleGiftCards);
    }
    return true;
}

// The payments dated from..to, summed per pay type.
void SumPayments(CDateTime from, CDateTime to, double (&totals)[kPayTypes]) {
    const int32_t first = FindFirstPaymentByDate(from);
    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) != 0) return;
    std::unique_ptr<CProgress> progress = NewProgress();
    const int32_t count = payments.Count();
    const int32_t step = std::max(1, (count - first) / kProgressMoves);
    progress->Start(count, 0, "");
    CPaymentRecord payment;
    for (int32_t n = first; n < count; ++n) {
        if ((n - first) % step == 0) progress->SetPos(n, 0);
        // A record that cannot be read is passed over, not counted again as the one before.
        if (!payments.Read(n, payment)) continue;
        if (!payment.Date.IsValid() || payment.Date.Value < from.Value || payment.Date.Value > to.Value) continue;
        if (payment.PayType < kPayTypes) totals[payment.PayType] += RoundCents(payment.Amount);
    }
}

}  // namespace

void SalesSummaryFields(CDateTime from, CDateTime to, CDateTime now, CReportFields& fields) {
    if (now.IsValid() && (!to.IsValid() || to.Value > now.Value)) to = now;
    fields.Title.clear();
    fields.Header.clear();
    fields.Body.clear();

    std::map<int64_t, CDayFigures> days;
    if (from.IsValid() && to.IsValid() && SumDays(from, to, days)) {
        CDayFigures period;
        for (const auto& [k, day] : days) {
            period.Add(day);
            const CDateTime start{from.Value + static_cast<double>(k), CDateTime::valid};
            fields.Body += DayLabel(start) + "\t" + std::to_string(day.Count) + "\t" + Number(day.Gross) + "\t" +
                           Number(day.Discount) + "\t" + Number(day.Taxes) + "\t" + Number(day.Handling) + "\t" +
                           Number(day.Total) + "\t" + Number(day.Net()) + "\t" +
                           Fixed2(RoundCents(day.Gross / static_cast<double>(day.Count))) + "\t" +
                           Number(day.GiftCards) + "\r\n";
        }
        const double average = period.Count ? period.Net() / static_cast<double>(period.Count) : 0;
        fields.Body += "\t__\t__\t__\t__\t__\t__\t__\t__\t__--\r\n";
        fields.Body += "Totals\t" + std::to_string(period.Count) + "\t" + Currency(period.Gross) + "\t" +
                       Currency(period.Discount) + "\t" + Currency(period.Taxes) + "\t" + Currency(period.Handling) +
                       "\t" + Currency(period.Total) + "\t" + Currency(period.Net()) + "\t" + Currency(average) + "\t" +
                       Number(period.GiftCards) + "\r\n";
        fields.Title = Word(kTermSales) + " " + Word(kTermSummary) + "\r\n" + DateLine(from, to) + "\r\nPrinted: " +
                       FormatDateTime(now, 1) + "\r\n";
        fields.Header = Word(kTermDay) + "\t" + Word(kTermSales) + "\t" + Word(kTermGross) + "\t" +
                        Word(kTermDiscount) + "\t" + Word(kTermTax) + "\t" + Word(kTermHandling) + "\t" +
                        Word(kTermTotal) + "\t" + Word(kTermNet) + "\t" + Word(kTermAverage) + "\t" +
                        Word(kTermGiftCards) + "\r\n";
    }

    double totals[kPayTypes] = {};
    if (from.IsValid() && to.IsValid()) SumPayments(from, to, totals);
    fields.Body += "\r\n<ln>Payments during period</ln>\r\n" + Word(kTermPayMethod) + "\t" + Word(kTermTotal) +
                   "\r\n__\t__--\r\n";
    double sum = 0;
    for (int type = 0; type < kPayTypes; ++type) {
        const double total = RoundCents(totals[type]);
        if (total == 0) continue;
        fields.Body += PayTypeName(static_cast<uint8_t>(type)) + "\t" + Currency(total) + "\r\n";
        sum += total;
    }
    fields.Body += Word(kTermTotal) + "\t" + Currency(sum) + "\r\n";

    fields.AlignLeftUpTo(1);
    fields.Slot = kSlotSalesSummary;
    fields.Chart = nullptr;
}

void ReportSalesSummary() {
    CSalesRange range;
    if (range.DoModal() != IDOK) return;
    // A slot never saved starts in landscape, every column ten wide.
    if (GlobalSettings.ListWidths[kSlotSalesSummary][0] == 0) {
        int widths[kLayoutListColumns];
        std::fill(std::begin(widths), std::end(widths), 10);
        (void)GlobalSettings.SetColumns(kSlotSalesSummary, widths, 1);
    }
    CReportFields fields;
    SalesSummaryFields(range.Start, range.End, CDateTime::Now(), fields);
    ShowReport(fields);
}
