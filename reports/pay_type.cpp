#include "reports/pay_type.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/wnd.h"
#include "reports/party_prompts.h"
#include "reports/reports.h"
#include "reportview/date_range.h"
#include "reportview/report_frame.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "store/activitylog.h"
#include "store/block_reader.h"
#include "store/employees.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/progress.h"
#include "tender/payments.h"
#include "terms/numbers.h"

namespace {

constexpr int kTermStaff = 12;
constexpr int kTermSubtotal = 31;
constexpr int kTermHandling = 36;
constexpr int kTermTotal = 37;
constexpr int kTermRecord = 52;
constexpr int kTermPayMethod = 69;
constexpr int kTermRegister = 126;
constexpr int kTermCustomers = 168;
constexpr int kTermCount = 199;
constexpr int kTermReport = 200;
constexpr int kTermVoidClosedSale = 267;
constexpr int kTermDeleteSentItem = 292;
constexpr int kTermAverage = 442;

constexpr int kPayTypes = 21;  // pay types 0-20
constexpr int kSaleLinks = 6;

// What the payment pass adds up: per pay type, and across them.
struct CPayTypeSums {
    double Tips[kPayTypes] = {};
    int32_t Payments[kPayTypes] = {};
    double Subtotal[kPayTypes] = {};
    double Total[kPayTypes] = {};
    double CashTips = 0;
    double NonCashTips = 0;
    double NonCashPayments = 0;
    int32_t Customers = 0;
    uint16_t Voids = 0;
    uint16_t Deletions = 0;

    void Add(const CPaymentRecord& payment) {
        const int type = payment.PayType;
        const double amount = RoundCents(payment.Amount), tip = RoundCents(payment.Tip);
        Tips[type] += tip;
        ++Payments[type];
        Subtotal[type] += amount - tip;
        Total[type] += amount;
        if (type == kPayCash) {
            CashTips += tip;
        } else {
            NonCashTips += tip;
            NonCashPayments += amount;
        }
    }
    // What the staff member hands in: the cash taken less the cash tips kept and the other tips
    // paid out of the drawer. Negative: the register owes the staff member.
    double CashOwed() const { return RoundCents(Total[kPayCash] - NonCashTips - Tips[kPayCash]); }
    // The cash taken per customer; a period without customers counts one.
    int32_t CustomersCounted() const { return Customers > 0 ? Customers : 1; }
    double Average() const { return Total[kPayCash] / CustomersCounted(); }
};

std::string Money(double amount) { return FormatNumberD(RoundCents(amount)); }

std::string Title(uint8_t staff, const CDateTime& from, const CDateTime& to) {
    return Word(kTermStaff) + " " + Word(kTermHandling) + " " + Word(kTermReport) + ": " + TCDB.GetName(staff) +
           "\r\n" + DateLine(from, to) + "\r\n\r\n";
}

std::string CashOwedLabel(double owed) { return "Cash Owed to " + Word(owed >= 0 ? kTermRegister : kTermStaff); }

// The sales of the period that the pass takes: finished, dated from..to, of the staff member
// (of anyone for anyStaff). Holds "Invoices" and then "Payments" (writers denied) for the whole
// pass and calls take(payment) for each payment of those sales, in invoice and link order.
class CPaymentPass {
public:
    CPaymentPass(uint8_t staff, bool anyStaff, const CDateTime& from, const CDateTime& to)
        : Staff(staff), AnyStaff(anyStaff), From(from), To(to) {}

    void Run(CPayTypeSums& sums, bool showProgress, const std::function<void(const CPaymentRecord&)>& row) {
        std::unique_ptr<CProgress> progress;
        if (showProgress) {
            progress = NewProgress();
            progress->Start(0, 0, "");
        }
        CFile invoices;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return;
        if (Payments.Open(OpenFlags::ReadShared) != 0) return;
        if (progress) progress->Start(count, 0, "");
        CBlockReader records(invoices);
        for (int32_t j = 0; j < count; ++j) {
            if (progress) progress->SetPos(j, 0);
            const uint8_t* header = records.At(kInvoicesFile.Offset(j), kSaleHeaderSize);
            if (!header || !Takes(header)) continue;
            sums.Customers += FieldAt<uint8_t>(header, offsetof(CSaleRecord, CustomersServed));
            ForEachPayment(header, [&](const CPaymentRecord& payment) {
                row(payment);
                sums.Add(payment);
            });
        }
    }

private:
    bool Takes(const uint8_t* header) const {
        if (!AnyStaff && FieldAt<uint8_t>(header, offsetof(CSaleRecord, Staff)) != Staff) return false;
        if (FieldAt<uint8_t>(header, offsetof(CSaleRecord, Open)) != 0) return false;
        const CDateTime date = FieldAt<CDateTime>(header, offsetof(CSaleRecord, SaleTime));
        return date.IsValid() && From.IsValid() && To.IsValid() && From.Value <= date.Value && date.Value <= To.Value;
    }

    template <typename Take>
    void ForEachPayment(const uint8_t* header, Take&& take) {
        CPaymentRecord& payment = Payment;
        const uint8_t links = FieldAt<uint8_t>(header, offsetof(CSaleRecord, PaymentCount));
        if (links <= kSaleLinks) {
            for (int k = 0; k < links; ++k) {
                const auto n = FieldAt<int32_t>(header, offsetof(CSaleRecord, SlotPayment) + sizeof(int32_t) * k);
                if (Payments.Read(n, payment) && payment.PayType < kPayTypes) take(payment);
            }
            return;
        }
        // Past six links the sale keeps no numbers: its payments are found by its invoice number
        // from the first payment of the period on.
        const auto invoice = FieldAt<int32_t>(header, offsetof(CSaleRecord, InvoiceNumber));
        if (FirstOfPeriod < 0) FirstOfPeriod = FindFirstPaymentByDate(From);
        for (int32_t n = FirstOfPeriod; n < Payments.Count(); ++n) {
            if (!Payments.Read(n, payment)) break;
            if (payment.Applied != 0 && payment.InvoiceNumber == invoice && payment.PayType < kPayTypes) take(payment);
        }
    }

    uint8_t Staff;
    bool AnyStaff;
    CDateTime From, To;
    CPaymentFile Payments;
    CPaymentRecord Payment;  // one read buffer for the pass: a new record would read the clock
    int32_t FirstOfPeriod = -1;
};

// The pay types' names, looked up once for a pass.
struct CPayTypeNames {
    std::string Names[kPayTypes];
    CPayTypeNames() {
        for (int type = 0; type < kPayTypes; ++type) Names[type] = PayTypeName(static_cast<uint8_t>(type));
    }
    const std::string& operator[](int type) const { return Names[type]; }
};

void CountStaffActs(uint8_t staff, const CDateTime& from, const CDateTime& to, CPayTypeSums& sums) {
    CountVoidsAndDeletions(from, to, staff, sums.Voids, sums.Deletions);
}

// The pay types a summary lists, in type order: those with payments, split payments aside.
template <typename Line>
void ForEachListedType(const CPayTypeSums& sums, Line&& line) {
    for (int type = 1; type < kPayTypes; ++type)
        if (type != kPaySplit && sums.Payments[type] > 0) line(type);
}

std::string Pairs(const std::vector<std::pair<std::string, std::string>>& pairs, const char* between) {
    std::string text = "\r\n";
    for (const auto& [label, value] : pairs) text += label + between + value + "\r\n";
    return text;
}

}  // namespace

void SalesByPayTypeFields(uint8_t staff, const CDateTime& from, const CDateTime& to, CReportFields& fields) {
    CPayTypeSums sums;
    fields.Title = Title(staff, from, to);
    fields.Header = Word(kTermRecord) + "\t" + Word(kTermPayMethod) + "\t" + Word(kTermSubtotal) + "\t" +
                    Word(kTermHandling) + "\t" + Word(kTermTotal) + "\t%\r\n";
    std::string& body = fields.Body;
    body.clear();
    const CPayTypeNames names;
    CPaymentPass(staff, staff == 0, from, to).Run(sums, true, [&](const CPaymentRecord& payment) {
        const double amount = RoundCents(payment.Amount), tip = RoundCents(payment.Tip);
        const double subtotal = RoundCents(amount - tip);
        char number[16];
        std::snprintf(number, sizeof number, "%05i\t", payment.InvoiceNumber);
        body.append(number).append(names[payment.PayType]).append("\t");
        body.append(Money(subtotal)).append("\t").append(Money(tip)).append("\t").append(Money(amount)).append("\t");
        if (subtotal != 0) {
            std::string percent = FormatNumberPlaces(tip / subtotal * 100, 1);
            if (percent.size() < 4) percent.insert(0, 4 - percent.size(), ' ');
            body += percent;
        }
        body.append("\r\n");
    });
    CountStaffActs(staff, from, to, sums);

    body += "\r\n" + Word(kTermCount) + "\t" + Word(kTermPayMethod) + "\t" + Word(kTermSubtotal) + "\t" +
            Word(kTermHandling) + "\t" + Word(kTermTotal) + "\r\n__\t__\t__\t__\t__--\r\n";
    ForEachListedType(sums, [&](int type) {
        body += std::to_string(sums.Payments[type]) + "\t" + names[type] + "\t" +
                Money(sums.Subtotal[type]) + "\t" + Money(sums.Tips[type]) + "\t" + Money(sums.Total[type]) + "\r\n";
    });
    const double owed = sums.CashOwed();
    body += Pairs({{"Cash Tips", Money(sums.CashTips)},
                   {"Non-Cash Tips", Money(sums.NonCashTips)},
                   {"Non-Cash Payments", Money(sums.NonCashPayments)},
                   {CashOwedLabel(owed), Money(std::fabs(owed))},
                   {Word(kTermCustomers), std::to_string(sums.CustomersCounted())},
                   {Word(kTermAverage), Money(sums.Average())},
                   {Word(kTermVoidClosedSale), std::to_string(sums.Voids)},
                   {Word(kTermDeleteSentItem), std::to_string(sums.Deletions)}},
                  "\t\t");
    fields.AlignLeftUpTo(2);
    fields.Chart = nullptr;
    fields.Slot = kSalesByPayTypeLayoutSlot;
}

void BuildServerPayout(uint8_t server, const CDateTime& from, const CDateTime& to, std::string& title,
                       std::string& header, std::string& body) {
    CPayTypeSums sums;
    title = Title(server, from, to);
    header = Word(kTermRecord) + "\t" + Word(kTermHandling) + "\r\n";
    body.clear();
    const CPayTypeNames names;
    CPaymentPass(server, false, from, to).Run(sums, false, [&](const CPaymentRecord& payment) {
        char number[16];
        std::snprintf(number, sizeof number, "%06i ", payment.InvoiceNumber);
        body.append(number).append(names[payment.PayType]).append(" = ").append(Money(payment.Amount)).append("\t");
        body.append(Money(payment.Tip)).append("\r\n");
    });
    CountStaffActs(server, from, to, sums);

    body += "\r\n" + Word(kTermPayMethod) + "\t" + Word(kTermTotal) + "\r\n__\t__--\r\n";
    double grandTotal = 0;
    ForEachListedType(sums, [&](int type) {
        body += names[type] + "\t" + Money(sums.Total[type]) + "\r\n";
        grandTotal += sums.Total[type];
    });
    const double owed = sums.CashOwed();
    body += Pairs({{"Cash Tips", Money(sums.CashTips)},
                   {"Non-Cash Tips", Money(sums.NonCashTips)},
                   {"Non-Cash Payments", Money(sums.NonCashPayments)},
                   {CashOwedLabel(owed), Money(std::fabs(owed))},
                   {Word(kTermCustomers), std::to_string(sums.CustomersCounted())},
                   {Word(kTermAverage), Money(sums.Average())},
                   {Word(kTermTotal), Money(grandTotal)},
                   {Word(kTermVoidClosedSale), std::to_string(sums.Voids)},
                   {Word(kTermDeleteSentItem), std::to_string(sums.Deletions)}},
                  "\t");
}

void ReportSalesByPayType(uint8_t staff, CDateTime start, CDateTime end) {
    if (staff == 0) {
        CSalespersonRange prompt;
        if (prompt.DoModal() != IDOK) return;
        staff = TCDB.GetID(prompt.Salesperson);
        start = prompt.From;
        end = prompt.To;
    }
    CReportFields fields;
    SalesByPayTypeFields(staff, start, end, fields);
    ShowReport(fields);
}

void ReportServerPayout() {
    CSalesRange range;
    range.Preset = kPresetToday;
    if (range.DoModal() != IDOK) return;
    // A kept staff number that no employee has any more is asked for as if none were kept:
    // the payout of the sales without a staff member belongs to nobody.
    int index = LocalSet.Salesperson != 0 ? TCDB.GetIndex(LocalSet.Salesperson) : -1;
    if (index < 0) {
        uint8_t chosen = 0;
        if (!LocalSet.SelectStaff(chosen)) return;
        index = chosen;
    }
    uint8_t server = 0;
    {
        std::lock_guard lock(TCDBMutex);
        if (index >= TCDB.EmployeeCount) return;
        server = TCDB.Employees[index].EmployeeId;
    }
    CReportFields fields;
    BuildServerPayout(server, range.Start, range.End, fields.Title, fields.Header, fields.Body);
    CChartTable chart;
    chart.Clear();
    fields.Chart = &chart;
    fields.AlignLeftUpTo(1);
    fields.Slot = kServerPayoutLayoutSlot;
    ShowReport(fields);
}
