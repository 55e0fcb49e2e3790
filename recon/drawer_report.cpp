// The drawer report: which payments and sales count for a drawer and period, and the report
// text built from them and from the window's count.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/text.h"
#include "recon/clock.h"
#include "recon/recon.h"
#include "resources/recon.h"
#include "sale/invoice_scans.h"
#include "sale/prices.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/reportlines.h"
#include "terms/termtable.h"

namespace {

// Numbers of entries in TermTable. Headings and tax labels of the report are asked for by these,
// so they follow the table's wording.
constexpr int kTermCashier = 8;
constexpr int kTermSubtotal = 31;
constexpr int kTermTax1 = 33, kTermTax2 = 34, kTermTax3 = 35;
constexpr int kTermTotal = 37;
constexpr int kTermCategory = 45;
constexpr int kTermDepartment = 58;

// Bits of Head's first and second report option bytes (offsets 10 and 11).
constexpr uint8_t kOptionPaymentDetails = 0x02;
constexpr uint8_t kOptionDepartments = 0x04;
constexpr uint8_t kOptionCategories = 0x08;
// Tested in the second byte, offset 11, while the three above are tested in the first.
constexpr uint8_t kOptionTaxDetails = 0x10;

const std::string kRule(53, '-');
// A day less one second.
constexpr double kDayToLastSecond = 0.999988425925926;

// A Z-out's period ends where the next one starts, and dates are whole seconds: its end is left
// to the next, so that a payment of that second counts in one period only.
bool Within(const CDateTime& date, const CDateTime& from, const CDateTime& to, bool toIncluded) {
    // An invalid date is in no period, and the start is included either way. With a Z-out ending
    // at 12:00:00, a payment of 12:00:00 is left to the period that starts then.
    return date.IsValid() && date.Value >= from.Value && (toIncluded ? date.Value <= to.Value : date.Value < to.Value);
}

std::string RuleLine() { return ReportLine("", kRule); }

std::string NameOr(const std::string& name) { return (name.empty() ? std::string("no name") : name) + "\t"; }

// One slot per department, category or cashier id. The slots must start at zero, since they are
// added to and a count of 0 keeps an id out of the report.
struct CTally {
    double Total[kReconIds] = {};
    uint32_t Count[kReconIds] = {};
};

// The subtotal lines of one list: its entries sorted by name (equal names keep their id
// order), each that counted any sale with its count and total.
std::string ListSubtotals(const CTally& tally, const CListTable& list, int term) {
    std::vector<std::pair<std::string, int>> entries;
    // Each name travels with its id, so the tally can still be found after the sort.
    for (int id = 0; id < kReconIds; ++id) entries.emplace_back(list.GetName(static_cast<uint8_t>(id)), id);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text = StrFormatStr("\r\n%s Subtotals\r\n", TermTable.Term(term));
    for (const auto& [name, id] : entries) {
        // The count decides, so an entry whose amounts cancel out to 0 is still listed.
        if (tally.Count[id] == 0) continue;
        text += ReportLineCount(NameOr(name), tally.Count[id]);
        text += ReportLineNumber(" Total\t", tally.Total[id]);
    }
    return text;
}

// Empty when neither amount is above 0. A positive error means more was counted than recorded: 250
// counted, 100 to start and 145 recorded leave 5. The start is taken off just for cash, the one
// section called with withStart.
std::string TenderSection(const char* heading, double counted, double recorded, double start, bool withStart) {
    if (counted <= 0 && recorded <= 0) return "";
    std::string text = heading;
    text += ReportLineNumber("Counted\t", counted);
    if (withStart) text += ReportLineNumber("Starting\t", start);
    text += ReportLineNumber("Recorded\t", recorded);
    text += RuleLine();
    text += ReportLineNumber("Error\t", counted - (withStart ? start : 0) - recorded);
    return text;
}

}  // namespace

CTenderGroups GroupRecorded(const double (&recorded)[kReconPayTypes]) {
    CTenderGroups groups;
    for (int type = 0; type < kReconPayTypes; ++type) {
        const double amount = recorded[type];
        switch (type) {
        // Type 15, which BuildSales sums apart as Payouts, goes into cash here with the sign it is
        // stored with.
        case 1:
        case 15:
        case 16: groups.Cash += amount; break;
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11: groups.CreditCards += amount; break;
        case 10: groups.Checks += amount; break;
        case 12: groups.FoodStamps += amount; break;
        default: break;
        }
    }
    return groups;
}

// Leaves all totals at 0 when the payment file cannot be opened. The walk runs from the last
// record back to the one FindFirstPaymentByDate gives, so payments after the period are met on the
// way and skipped rather than ending the loop.
void SumPaymentsByType(CDateTime from, CDateTime to, uint8_t drawer, double (&totals)[kReconPayTypes], bool toIncluded) {
    std::fill(std::begin(totals), std::end(totals), 0.0);
    const int32_t first = FindFirstPaymentByDate(from);
    CPaymentFile file;
    if (file.Open(OpenFlags::ReadShared) != 0) return;
    const std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(file.Count(), 0, "");
    CPaymentRecord payment;
    for (int32_t n = file.Count() - 1; n >= first && n >= 0; --n) {
        progress->SetPos(n, 0);
        if (!file.Read(n, payment)) break;
        if (!Within(payment.Date, from, to, toIncluded) || payment.Register != drawer) continue;
        // The bound keeps a stored type from indexing past the array. Gift card payments are left
        // out of these totals, though BuildSales does sum them.
        if (payment.PayType >= kReconPayTypes || payment.PayType == kPayTypeGiftCard) continue;
        totals[payment.PayType] += RoundCents(payment.Amount);
    }
}

// Both ways give the same when the drawer agrees: a start of 100, 400 recorded and a deposit of
// 350 leave 150, and so does a count of 500 with that deposit. A counted amount of 0 is taken as
// no count.
double DrawerStartAfterDeposit(double start, double countedCash, double recordedCash, double deposit) {
    // A count already holds the start; the recorded cash does not.
    return countedCash != 0 ? countedCash - deposit : start + recordedCash - deposit;
}

// Warns in exactly the cases where DrawerStartAfterDeposit would give less than 0. A deposit equal
// to the cash passes, and an empty text means there is nothing to warn of.
std::string DepositWarning(double start, double countedCash, double recordedCash, double deposit) {
    if (countedCash == 0 && start + recordedCash < deposit)
        return "The deposit is larger than the drawers cash\n\nEnter the Starting amount manually";
    if (countedCash != 0 && countedCash < deposit)
        return "The deposit is larger than the drawers cash.\n\nHas the Drawer Starting amount been entered?";
    return "";
}

double ReconAmount(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? 0 : ParseNumber(text.substr(first));
}

CRecon::CRecon(CWnd* parent) : CDialog(IDD_RECON, parent), Drawer(LocalSet.RegisterNumber), WindowDate(ReconNow()) {}

// Three cases: a stored Z-out keeps its own period, one not yet stored runs from the last Z-out to
// now, and a reconciliation covers the window's day from 0:00:00 to 23:59:59. The end itself is
// left out of the sums in Z-out mode and included otherwise.
void CRecon::GetPeriod(CDateTime& from, CDateTime& to) const {
    if (ZOutMode) {
        from = ZOutStored ? StoredZOut.PeriodStart : LocalSet.LastZOutTime;
        to = ZOutStored ? StoredZOut.PeriodEnd : ReconNow();
        return;
    }
    from = WindowDate.DateOnly();
    to = CDateTime{from.Value + kDayToLastSecond, CDateTime::valid};
}

int32_t CRecon::GetPeriodStart() const {
    if (ZOutMode) return static_cast<int32_t>(LocalSet.ZOutStart);
    return FindInvoiceByDateLinear(WindowDate.DateOnly());
}

void CRecon::LoadRecorded(CDateTime from, CDateTime to) {
    // Passes the same rule for the end as BuildSales uses, so a payment on the last second is
    // treated alike in both.
    SumPaymentsByType(from, to, Drawer, RecordedByType, !ZOutMode);
}

// FirstSale must be set before this, as the invoice pass starts there. The record is filled but
// dropped; the text is returned and the sums stay in the members.
std::string CRecon::BuildReport(CDateTime from, CDateTime to) {
    CZOut record;
    record.Drawer = Drawer;
    record.PeriodStart = from;
    record.PeriodEnd = to;
    uint8_t options1, options2;
    {
        std::lock_guard lock(HeadMutex);
        options1 = Head.ByteAt(10);
        options2 = Head.ByteAt(11);
    }
    return BuildSales(record, FirstSale, options1, options2);
}

void CRecon::PutFigures(CZOut& record) const {
    record.Total = PaymentsTotal;
    // What is left after untaxed sales and taxes: 110 with 20 untaxed and 7.50 tax gives 82.50. It
    // works from the members, so BuildSales must have summed them first.
    record.TaxedSubtotal = RoundCents(PaymentsTotal - UntaxedSubtotal - Tax1 - Tax2 - Tax3);
    record.Tax1 = Tax1;
    record.Tax2 = Tax2;
    record.Tax3 = Tax3;
    record.UntaxedSubtotal = UntaxedSubtotal;
    record.Taxable1 = Taxable1;
    record.Taxable2 = Taxable2;
    record.Taxable3 = Taxable3;
    record.GiftCardAmount = GiftCardAmount;
    record.StoreCreditAmount = StoreCreditAmount;
    record.Payouts = Payouts;
    record.CashHandling = 0;
    record.OtherHandling = 0;
}

// Needs the drawer and the period in record and adds the figures to it. The payment file gives the
// totals, taxes and detail; the invoice file is read just when departments or categories are
// wanted. The sums are members, so they are cleared first and a second call does not add to the
// first.
std::string CRecon::BuildSales(CZOut& record, int32_t firstSale, uint8_t options1, uint8_t options2) {
    PaymentsTotal = Tax1 = Tax2 = Tax3 = UntaxedSubtotal = Taxable1 = Taxable2 = Taxable3 = 0;
    GiftCardAmount = StoreCreditAmount = Payouts = CashHandling = OtherHandling = 0;
    const bool paymentDetails = options1 & kOptionPaymentDetails;
    const bool departments = options1 & kOptionDepartments;
    const bool categories = options1 & kOptionCategories;
    const bool taxDetails = options2 & kOptionTaxDetails;
    auto byDepartment = std::make_unique<CTally>();
    auto byCategory = std::make_unique<CTally>();
    auto byCashier = std::make_unique<CTally>();
    std::string detail;
    // EmailReports builds without a window, so the progress then gets no parent.
    const std::unique_ptr<CProgress> progress = NewProgress(Shown() ? this : nullptr);
    progress->Start(0, 0, "");

    const int32_t first = FindFirstPaymentByDate(record.PeriodStart);
    CPaymentFile payments;
    if (payments.Open(OpenFlags::ReadShared) == 0) {
        progress->Start(payments.Count(), 0, "");
        CPaymentRecord p;
        // Forward through the file here, so the detail lines come in the order the payments are
        // stored.
        for (int32_t n = std::max(first, 0); n < payments.Count(); ++n) {
            progress->SetPos(n, 0);
            if (!payments.Read(n, p)) break;
            if (!Within(p.Date, record.PeriodStart, record.PeriodEnd, !ZOutMode)) continue;
            // In this pass drawer 0 takes in the payments of all registers.
            if (record.Drawer != 0 && p.Register != record.Drawer) continue;
            // Each stored amount to the cent as it is added.
            const double amount = RoundCents(p.Amount);
            // Payouts stay out of PaymentsTotal, and so out of the taxed subtotal; the Total line
            // adds them back.
            if (p.PayType == 15) Payouts += amount;
            else PaymentsTotal += amount;
            if (p.PayType == kPayTypeGiftCard) GiftCardAmount += amount;
            if (p.PayType == kPayStoreCredit) StoreCreditAmount += amount;
            Tax1 += RoundCents(p.Tax1);
            Tax2 += RoundCents(p.Tax2);
            Tax3 += RoundCents(p.Tax3);
            UntaxedSubtotal += RoundCents(p.UntaxedSubtotal);
            Taxable1 += RoundCents(p.Taxable1);
            Taxable2 += RoundCents(p.Taxable2);
            Taxable3 += RoundCents(p.Taxable3);
            if (paymentDetails) {
                const std::string note = p.Comment[0] ? FieldText(p.Comment) : FieldText(p.PaymentInfo);
                const std::string label = StrFormatInt("%05i ", p.InvoiceNumber) + PayTypeName(p.PayType) + " " + note + "\t";
                detail += ReportLineNumber(label, p.Amount);
            }
        }
        payments.Close();
    }
    // Adding cents in doubles drifts: 0.10 and 0.20 make slightly more than 0.30. Rounding the
    // sums keeps a stray fraction from passing the tests against 0 below.
    for (double* sum : {&PaymentsTotal, &Tax1, &Tax2, &Tax3, &UntaxedSubtotal, &Taxable1, &Taxable2, &Taxable3,
                        &GiftCardAmount, &StoreCreditAmount, &Payouts})
        *sum = RoundCents(*sum);
    const double taxedSubtotal = RoundCents(PaymentsTotal - UntaxedSubtotal - Tax1 - Tax2 - Tax3);
    const auto money = [](double amount) { return FormatNumberD(RoundCents(amount)); };

    std::string text;
    if (taxDetails) {
        text += ReportLine("Taxed Subtotal\t", money(taxedSubtotal));
        text += ReportLine("Taxes Collected\t", money(Tax1 + Tax2 + Tax3));
        text += ReportLine("Untaxed Subtotal\t", money(UntaxedSubtotal));
        if (GiftCardAmount != 0) text += ReportLine("(Gift Card Amount)\t", money(GiftCardAmount));
        if (StoreCreditAmount != 0) text += ReportLine("(Store Credit Amount)\t", money(StoreCreditAmount));
        if (Payouts != 0) text += ReportLine("(Payouts)\t", money(Payouts));
        text += RuleLine();
        // Gift cards and store credit are part of PaymentsTotal and come off here: 500 in
        // payments, of which 30 by gift card and 20 by store credit, with payouts stored as -25,
        // gives 425.
        text += ReportLine("Total\t", money(PaymentsTotal - GiftCardAmount - StoreCreditAmount + Payouts));

        const std::string subtotal = TermTable.Term(kTermSubtotal);
        text += "\r\nTax Breakout\r\n";
        text += ReportLine(TermTable.Term(kTermTax1) + " " + subtotal + "\t", money(Taxable1));
        text += ReportLine(TermTable.Term(kTermTax2) + " " + subtotal + "\t", money(Taxable2));
        text += ReportLine(TermTable.Term(kTermTax3) + " " + subtotal + "\t", money(Taxable3));
        text += ReportLine("Untaxed " + subtotal + "\t", money(UntaxedSubtotal));
        text += ReportLine(TermTable.Term(kTermTax1) + " Collected\t", money(Tax1));
        text += ReportLine(TermTable.Term(kTermTax2) + " Collected\t", money(Tax2));
        text += ReportLine(TermTable.Term(kTermTax3) + " Collected\t", money(Tax3));
    }

    if (departments || categories) {
        CFile invoices;
        int32_t count = 0;
        // If the invoices cannot be opened, the tallies stay empty and just the headings are
        // printed.
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) == 0) {
            progress->Start(std::max(count - firstSale, 0), 0, "");
            auto sale = std::make_unique<CSaleRecord>();
            // Starting at firstSale saves reading older invoices; the date test below still
            // decides.
            for (int32_t i = std::max(firstSale, 0); i < count; ++i) {
                progress->SetPos(i - firstSale, 0);
                // An unreadable sale is passed over, whereas a failed read of a payment ends that
                // pass.
                if (!sale->ReadItemsAt(invoices, count, i)) continue;
                if (!sale->Paid || sale->Register != record.Drawer) continue;
                if (!Within(sale->SaleTime, record.PeriodStart, record.PeriodEnd, !ZOutMode)) continue;
                // The lines' shares of the sale discount, to the cent, add up to it.
                double shares[kSaleItems];
                SaleDiscountShares(0, sale->SaleDiscountPercent, sale->SaleDiscountAmount, sale->Items, shares);
                for (int slot = 0; slot < kSaleItems; ++slot) {
                    const CSaleItem& line = sale->Items[slot];
                    // An empty slot is skipped, not taken as the end, so filled slots after it
                    // still count.
                    if (line.ItemNumber[0] == 0) continue;
                    const double amount = RoundCents(line.Amount) - shares[slot];
                    byDepartment->Total[line.Department] += amount;
                    byDepartment->Count[line.Department] += 1;
                    byCategory->Total[line.Category] += amount;
                    byCategory->Count[line.Category] += 1;
                }
                // Once per sale, outside the loop over lines: a sale of three lines adds 3 to the
                // department counts but 1 to its cashier's.
                byCashier->Total[sale->Cashier] += RoundCents(sale->Total);
                byCashier->Count[sale->Cashier] += 1;
            }
        }
        if (departments) text += ListSubtotals(*byDepartment, DeptList, kTermDepartment);
        if (categories) text += ListSubtotals(*byCategory, CatList, kTermCategory);
        text += StrFormatStr("\r\n%s Subtotals\r\n", TermTable.Term(kTermCashier));
        // Cashiers come in id order, unlike the sorted lists above.
        for (int id = 0; id < kReconIds; ++id) {
            if (byCashier->Count[id] == 0) continue;
            text += ReportLineCount(NameOr(TCDB.GetName(static_cast<uint8_t>(id))), byCashier->Count[id]);
            text += ReportLineNumber(" Total\t", byCashier->Total[id]);
        }
    }
    if (paymentDetails) text += "\r\nPayment Detail:\r\n" + detail;

    PutFigures(record);
    return text;
}

void CRecon::BuildText(std::string& heading, std::string& body) {
    if (Shown()) UpdateData(TRUE);
    const std::string lead = ReportLeadLine() + "\r\n" + Head.ReportHeaderText() + "\r\n";
    if (ZOutMode) {
        // A negative number means the Z-out has none to print.
        heading = lead + (ZOutNumber < 0 ? StrFormatInt("Drawer #%u Z-Out\r\n", Drawer)
                                         : StrFormatInt("Drawer #%u Z-Out# ", Drawer) + std::to_string(ZOutNumber) + "\r\n");
        // Once stored, the Z-out's own period: the close has moved this register's on.
        const CDateTime from = ZOutStored ? StoredZOut.PeriodStart : LocalSet.LastZOutTime;
        const CDateTime to = ZOutStored ? StoredZOut.PeriodEnd : WindowDate;
        heading += "From: " + FormatDateTime(from, 1) + "\r\nto:   " + FormatDateTime(to, 1);
    } else {
        heading = lead + StrFormatInt("Drawer #%u Reconciliation\r\n", Drawer) + FormatDateTime(WindowDate, 1);
    }

    const double counted = ReconAmount(CountedCash);
    const double start = ReconAmount(DrawerStartText);
    body.clear();
    if (counted > 0) {
        // Each row is pieces times value: 3 of a denomination of 20 print 60.
        for (int row = 0; row < 13; ++row)
            body += ReportLineNumber(FieldText(Head.DrawerDenominationNames[row]),
                                     ReconAmount(Counts[row]) * Head.DrawerDenominations[row]);
        body += "\r\n";
    }
    body += TenderSection("\r\nCash:\r\n", counted, ReconAmount(RecordedCash), start, true);
    body += TenderSection("\r\nCredit Cards:\r\n", ReconAmount(CountedCards), ReconAmount(RecordedCards), 0, false);
    body += TenderSection("\r\nChecks:\r\n", ReconAmount(CountedChecks), ReconAmount(RecordedChecks), 0, false);
    body += TenderSection("\r\nFood Stamps:\r\n", ReconAmount(CountedFood), ReconAmount(RecordedFood), 0, false);
    if (Deposit != 0) body += "\r\nDeposit:\r\n" + ReportLine("Cash\t", FormatNumber(Deposit));

    body += "\r\nRecorded Payments\r\n";
    double sum = 0;
    for (int type = 0; type < kReconPayTypes; ++type) {
        if (RecordedByType[type] == 0) continue;
        body += ReportLineNumber(PayTypeName(static_cast<uint8_t>(type)) + "\t", RecordedByType[type]);
        sum += RecordedByType[type];
    }
    body += RuleLine();
    body += ReportLineNumber(TermTable.Term(kTermTotal) + "\t", sum);

    const bool sales = Head.ReconTaxDetails || Head.ReconDepartments || Head.ReconCategories || Head.ReconPaymentDetails;
    if (sales) {
        CDateTime from, to;
        GetPeriod(from, to);
        body += "\r\n" + BuildReport(from, to) + "\r\n";
    }
    // The tabs part label from figure, which EmailReports uses for its HTML cells; this plain text
    // goes without them.
    body.erase(std::remove(body.begin(), body.end(), '\t'), body.end());
    body += ReportLineCount("\r\nDrawer Opened", ZOutStored ? StoredZOut.DrawerOpenings : LocalSet.DrawerOpenCount);
}

// The search resumes at the same place, so four spaces shrink to one; it ends because each
// replacement is shorter than what it replaces. Spaces go first, which leaves at most one beside a
// tab for the next two passes.
std::string SqueezeReport(std::string text) {
    auto replaceAll = [&text](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) text.replace(at, from.size(), to);
    };
    replaceAll("  ", " ");
    replaceAll(" \t", "\t");
    replaceAll("\t ", "\t");
    return text;
}

std::string SavedReportName(CDateTime day) {
    std::string date = FormatDateTime(day, 0);
    // A slash would be read as a folder separator in the file name.
    std::replace(date.begin(), date.end(), '/', '-');
    return StrFormatStr("Reports %s.txt", date);
}
