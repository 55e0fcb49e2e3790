/*
 * Builds customer statements, payment lists, balances and a list of sales with a balance from the
 * invoice and payment files. Statements and balances mark the wanted customers in a flag table,
 * collect their closed invoices in one pass, then read the payments once and match them to
 * invoices through a table indexed by invoice number. A walk over each customer's invoices turns
 * the matches into rows and a running balance. CustomerBalances also has invoices read again when
 * their stored balance disagrees with the payments. The last functions choose the customer and
 * show the finished reports.
 */
#include "accounts/statements.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <memory>
#include <new>

#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "store/block_reader.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/optimize.h"
#include "store/payments.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/mail_send.h"

namespace {

// One slot for every value of a uint16_t, so a customer id read from a record can index these
// tables without a range check.
constexpr int kCustomers = 65536;
constexpr uint8_t kStatementAligns[kReportColumns] = {0, 0, 2, 2, 0, 2, 2, 2, 2, 2};
constexpr uint8_t kPaymentsAligns[kReportColumns] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kSalesBalanceAligns[kReportColumns] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2};
constexpr const char* kNotUsed = "Not Used";

std::string T(int n) { return TermTable.Term(n); }
std::string Money(double amount) { return FormatNumberD(RoundCents(amount)); }
std::string ShortDate(CDateTime date) { return FormatDateTime(date, 0); }

// A stored text field: up to its first zero.
template <size_t N>
std::string Field(const char (&text)[N]) {
    // The bound covers a text that fills all N bytes and has no zero.
    return std::string(text, strnlen(text, N));
}

// A closed invoice as the statements and balances read its header.
struct CInvoiceEntry {
    int32_t Number;  // its place in the file
    CDateTime Date;
    float Total;
    float Balance;
    uint8_t PayType;
    uint8_t Paid;
    uint16_t Customer;
};

// Invoice n's header, from the reader's block.
bool ReadHeaderThrough(CBlockReader& reader, int32_t n, CSaleRecord& sale) {
    const uint8_t* header = reader.At(kInvoicesFile.Offset(n), kSaleHeaderSize);
    if (!header) return false;
    // Only the header's bytes are replaced. Whatever follows them in sale is left from earlier
    // use, so callers may rely on header fields alone.
    std::memcpy(static_cast<void*>(&sale), header, kSaleHeaderSize);
    return true;
}

// The invoices of the wanted customers that are not open, in file order.
std::vector<CInvoiceEntry> ClosedInvoices(const std::vector<bool>& wanted, CProgress* progress) {
    std::vector<CInvoiceEntry> entries;
    CFile invoices;
    int32_t count = 0;
    // A file that cannot be opened gives an empty list, which callers treat like a customer
    // without invoices.
    if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return entries;
    if (progress) progress->Start(count, 0, "");
    auto sale = std::make_unique<CSaleRecord>();
    CBlockReader reader(invoices);
    for (int32_t n = 0; n < count; ++n) {
        if (progress && n % 256 == 0) progress->SetPos(n, 0);
        if (!ReadHeaderThrough(reader, n, *sale)) continue;
        if (sale->IsOpen() || !wanted[sale->Customer]) continue;
        // An invoice's number is its place in the file, whatever a damaged record says: its
        // payments name that place, and the tables below are sized by it.
        entries.push_back({n, sale->SaleTime, sale->Total, sale->Balance, sale->PayType, sale->Paid, sale->Customer});
    }
    return entries;
}

// The payments of the entries' invoices and of the wanted customers, from one read of the file.
struct CPaymentsOf {
    // Per entry: its counted payments (applied, with an amount), in file order.
    std::vector<std::vector<CPaymentRecord>> Counted;
    // Per customer: the payments applied to no invoice, with an amount, in file order.
    std::vector<std::vector<CPaymentRecord>> Unused;
};

// Entry index of each invoice number, -1 for invoices not listed; the numbers are places in
// the file, so the table is never larger than the file's count.
std::vector<int32_t> EntryOfInvoice(const std::vector<CInvoiceEntry>& entries) {
    // With no entries this stays -1 and the table is empty, so users of the table test its size
    // before indexing. Entries numbered 3 and 7 give eight slots, with 0 in slot 3, 1 in slot 7
    // and -1 in the others.
    int32_t highest = -1;
    for (const CInvoiceEntry& e : entries) highest = std::max(highest, e.Number);
    std::vector<int32_t> of(static_cast<size_t>(highest + 1), -1);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Number >= 0) of[static_cast<size_t>(entries[i].Number)] = static_cast<int32_t>(i);
    return of;
}

// The Applied mark decides where a payment goes. With 1 it joins the list of its invoice, or is
// dropped if that invoice is not among the entries; with 0 it joins its customer's unused list,
// provided the customer is wanted. Records with another mark go nowhere.
CPaymentsOf ReadPaymentsOf(const std::vector<CInvoiceEntry>& entries, const std::vector<bool>& wanted) {
    CPaymentsOf found;
    found.Counted.resize(entries.size());
    found.Unused.resize(kCustomers);
    const std::vector<int32_t> entryOf = EntryOfInvoice(entries);
    CPaymentFile file;
    // Both outer lists already have their full size here, so callers can index them even when the
    // file did not open.
    if (file.Open(OpenFlags::ReadShared) != 0) return found;
    CPaymentRecord payment;
    // The first record that cannot be read ends the scan, and the payments after it are not seen.
    for (int32_t n = 0; n < file.Count() && file.Read(n, payment); ++n) {
        if (payment.Amount == 0 || payment.PayType >= kFirstInvalidPayType) continue;
        if (payment.Applied == 1) {
            const int32_t k = payment.InvoiceNumber;
            if (k >= 0 && static_cast<size_t>(k) < entryOf.size() && entryOf[static_cast<size_t>(k)] >= 0)
                found.Counted[static_cast<size_t>(entryOf[static_cast<size_t>(k)])].push_back(payment);
        } else if (payment.Applied == 0 && wanted[payment.CustomerId]) {
            found.Unused[payment.CustomerId].push_back(payment);
        }
    }
    return found;
}

// The rows of the statements, as TAB-separated text or as HTML table rows.
class CStatementRows {
public:
    explicit CStatementRows(bool html) : Html(html) {}
    void Add(const std::vector<std::string>& cells) {
        if (!Html) {
            // The last cell of a row ends with a line break instead of a TAB, so a row has no
            // empty trailing column.
            for (size_t i = 0; i < cells.size(); ++i) Text += cells[i] + (i + 1 < cells.size() ? "\t" : "\r\n");
            return;
        }
        Text += "<tr>";
        // Escaped here cell by cell, so the finished Text is markup and must not be escaped again.
        for (const std::string& cell : cells) Text += "<td>" + HtmlEscape(cell) + "</td>";
        Text += "</tr>";
    }
    std::string Text;

private:
    bool Html;
};

// What a statement leaves out: PaidBeforeCutoff drops paid invoices dated before the cutoff,
// Settled drops those whose stored balance is exactly 0, and None drops nothing.
enum class CInvoiceFilter { PaidBeforeCutoff, None, Settled };

// One customer's invoices with their counted payments, then the unused payments; B is the
// running balance, returned.
// The entries of each customer, in file order.
std::vector<std::vector<size_t>> EntriesByCustomer(const std::vector<CInvoiceEntry>& entries) {
    // The lists hold positions in entries rather than copies, so they are valid only while entries
    // keeps its order.
    std::vector<std::vector<size_t>> of(kCustomers);
    for (size_t i = 0; i < entries.size(); ++i) of[entries[i].Customer].push_back(i);
    return of;
}

// The entries, ofCustomer and payments must come from the same list, because one index i reaches
// into both entries and payments.Counted. For an invoice of 100.00 with payments of 60.00 and
// 30.00, and an unused payment of 20.00, the running balance goes 100.00, 40.00, 10.00, -10.00; a
// negative result means the customer has paid more than was charged.
double StatementOf(uint16_t customer, const std::vector<size_t>& ofCustomer, const std::vector<CInvoiceEntry>& entries,
                   const CPaymentsOf& payments, CInvoiceFilter filter, CDateTime cutoff, CStatementRows& rows) {
    double balance = 0;
    for (size_t i : ofCustomer) {
        const CInvoiceEntry& e = entries[i];
        // An invalid cutoff switches this test off, and an invoice dated exactly at the cutoff
        // stays. A skipped invoice takes its payments with it, so neither side enters the running
        // balance.
        if (filter == CInvoiceFilter::PaidBeforeCutoff && e.Paid && cutoff.IsValid() && e.Date.Value < cutoff.Value) continue;
        if (filter == CInvoiceFilter::Settled && e.Balance == 0) continue;
        // Store credit is shown but moves nothing.
        const bool counts = e.PayType != kPayStoreCredit;
        // Each amount is rounded before it is added, so the sum does not gather the small errors
        // of the stored floats.
        if (counts) balance += RoundCents(e.Total);
        rows.Add({std::to_string(static_cast<uint32_t>(e.Number)), ShortDate(e.Date), Money(e.Total), Money(e.Balance),
                  PayTypeName(e.PayType), "", Money(balance)});
        // The payments of a store credit invoice are left out as well; subtracting them without
        // having added the total would lower the balance wrongly.
        if (!counts) continue;
        for (const CPaymentRecord& p : payments.Counted[i]) {
            balance -= RoundCents(p.Amount);
            // Shown with its sign turned, as the change it makes to the balance: a payment of 5.00
            // appears as -5.00, and a negative amount, which raises the balance, appears positive.
            rows.Add({"", ShortDate(p.Date), "", "", PayTypeName(p.PayType), Money(-p.Amount), Money(balance)});
        }
    }
    for (const CPaymentRecord& p : payments.Unused[customer]) {
        balance -= RoundCents(p.Amount);
        rows.Add({kNotUsed, ShortDate(p.Date), "", "", PayTypeName(p.PayType), Money(-p.Amount), Money(balance)});
    }
    return balance;
}

std::string StatementHeader() {
    // The seven terms follow the order of the cells added by StatementOf. StatementHtml lists the
    // same numbers again, so a change of columns has to be made in all three places.
    return T(52) + "\t" + T(50) + "\t" + T(37) + "\t" + T(130) + "\t" + T(69) + "\t" + T(13) + "\t" + T(53) + "\r\n";
}

std::vector<bool> Wanted(const std::vector<uint16_t>& customers) {
    std::vector<bool> wanted(kCustomers, false);
    // A repeated id sets the same flag again, so its invoices are still collected once.
    for (uint16_t id : customers) wanted[id] = true;
    return wanted;
}


bool ChooseCustomer(uint16_t& customer) {
    // Id 0 means that no customer is chosen yet. The finder's own result is ignored; whether
    // customer is still 0 afterwards decides.
    if (customer == 0) (void)SaleOffice().ChooseCustomer("", customer, true);
    return customer != 0;
}

}  // namespace

std::string ShownPaymentNumber(const CPaymentRecord& payment) {
    const std::string comment = Field(payment.Comment);
    if (payment.PayType != kPayTypeGiftCard || comment.empty()) return comment;
    // Keeps at most the last four characters of a gift card number: "12345678" becomes
    // "#####5678", while "123" is shown whole as "#####123".
    return "#####" + comment.substr(comment.size() > 4 ? comment.size() - 4 : 0);
}

CDateTime StatementCutoff(CDateTime now) {
    CDateTime::Parts parts;
    // An invalid time gives an invalid cutoff, with which StatementOf keeps every invoice.
    // Otherwise the cutoff is the first of the month: run on 17 May, a statement drops paid
    // invoices from before 1 May.
    if (!now.GetParts(parts)) return CDateTime::Invalid();
    return CDateTime::FromParts(parts.Year, parts.Month, 1);
}

CReportFields CustomerPaymentsReport(uint16_t customer) {
    CReportFields report;
    report.Title = T(9) + " " + T(175) + "\r\n\r\n";
    report.Header = T(52) + "\t" + T(69) + "\t" + T(96) + "\t" + T(50) + "\t" + T(174) + "\t" + T(8) + "\r\n";
    std::copy(std::begin(kPaymentsAligns), std::end(kPaymentsAligns), report.Aligns);
    report.Slot = kCustomerPaymentsSlot;
    CPaymentFile file;
    // The title, header and layout are already set, so a failed open still returns a report that
    // can be shown, with an empty body.
    if (file.Open(OpenFlags::ReadShared) != 0) return report;
    char number[16];
    CPaymentRecord p;
    for (int32_t n = 0; n < file.Count() && file.Read(n, p); ++n) {
        // Selected by the customer stored in the payment and not by its invoice, so applied and
        // unapplied payments are both listed.
        if (p.CustomerId != customer || p.Amount == 0 || p.PayType >= kFirstInvalidPayType) continue;
        if (p.InvoiceNumber < 0) report.Body += "none\t";
        else {
            // Padded to five digits, so 42 prints as 00042. The longest int32_t has ten digits and
            // fits the buffer together with the TAB and the NUL.
            std::snprintf(number, sizeof number, "%05i\t", p.InvoiceNumber);
            report.Body += number;
        }
        report.Body += PayTypeName(p.PayType) + "\t" + FormatNumber(p.Amount) + "\t" + ShortDate(p.Date) + "\t" +
                       ShownPaymentNumber(p) + "\t" + TCDB.GetName(p.Cashier) + "\r\n";
    }
    return report;
}

CReportFields CustomerStatement(uint16_t customer, CDateTime cutoff) {
    CReportFields report;
    std::copy(std::begin(kStatementAligns), std::end(kStatementAligns), report.Aligns);
    report.Slot = kStatementSlot;
    report.Header = StatementHeader();
    report.Title = T(9) + " " + T(53) + "\r\n\r\n" + CustomerAddressBlock(customer) + "\r\n";
    const std::vector<bool> wanted = Wanted({customer});
    std::vector<CInvoiceEntry> entries;
    {
        // The block destroys the progress object once the invoices are read, before the payments
        // are matched.
        std::unique_ptr<CProgress> progress = NewProgress();
        entries = ClosedInvoices(wanted, progress.get());
    }
    const CPaymentsOf payments = ReadPaymentsOf(entries, wanted);
    CStatementRows rows(false);
    (void)StatementOf(customer, EntriesByCustomer(entries)[customer], entries, payments, CInvoiceFilter::PaidBeforeCutoff,
                      cutoff, rows);
    report.Body = rows.Text;
    return report;
}

CReportFields CustomerStatements(const std::vector<uint16_t>& customers) {
    CReportFields report;
    std::copy(std::begin(kStatementAligns), std::end(kStatementAligns), report.Aligns);
    report.Slot = kStatementSlot;
    report.Header = StatementHeader();
    report.Title = T(9) + " " + T(53) + "\r\n\r\n";
    std::vector<uint16_t> readable;
    for (uint16_t id : customers) {
        CCustomer record;
        // Customers whose record cannot be read are dropped before the flags are set, so they get
        // neither a heading nor rows. An id given twice stays twice and gets two statements.
        if (record.ReadById(id)) readable.push_back(id);
    }
    const std::vector<bool> wanted = Wanted(readable);
    const std::vector<CInvoiceEntry> entries = ClosedInvoices(wanted, nullptr);
    const CPaymentsOf payments = ReadPaymentsOf(entries, wanted);
    // Grouped once for all customers; doing it inside the loop would build 65536 lists for each
    // statement.
    const std::vector<std::vector<size_t>> byCustomer = EntriesByCustomer(entries);
    std::unique_ptr<CProgress> progress = NewProgress();
    progress->Start(static_cast<int32_t>(readable.size()), 0, "");
    CStatementRows rows(false);
    for (size_t i = 0; i < readable.size(); ++i) {
        progress->SetPos(static_cast<int32_t>(i), 0);
        rows.Text += CustomerNameById(readable[i]) + "\r\n";
        (void)StatementOf(readable[i], byCustomer[readable[i]], entries, payments, CInvoiceFilter::Settled, CDateTime(),
                          rows);
        // The marker stands between statements only: three customers give two markers and none
        // after the last.
        if (i + 1 < readable.size()) rows.Text += "<page>\t\r\n";
    }
    report.Body = rows.Text;
    return report;
}

std::string StatementHtml(uint16_t customer) {
    CCustomer record;
    // An empty result tells the caller that there is no statement, either because no customer was
    // given or because the record could not be read.
    if (customer == 0 || !record.ReadById(customer)) return {};
    const std::vector<bool> wanted = Wanted({customer});
    const std::vector<CInvoiceEntry> entries = ClosedInvoices(wanted, nullptr);
    const CPaymentsOf payments = ReadPaymentsOf(entries, wanted);
    CStatementRows rows(true);
    // With CInvoiceFilter::None all the customer's closed invoices take part, so the closing
    // balance covers them all and equals the last row's figure.
    const double balance =
        StatementOf(customer, EntriesByCustomer(entries)[customer], entries, payments, CInvoiceFilter::None, CDateTime(), rows);
    std::string html =
        "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.0 Transitional//EN'><html><head><title></title></head><body>\n";
    html += HtmlEscape(ReportLeadLine()) + "\n" + HtmlEscape(Head.ReportHeaderText()) + "\n";
    html += HtmlEscape(T(9) + " " + T(53) + " for: " + Field(record.Name)) + "\n";
    html += "<table width='100%'><tr>";
    for (int term : {52, 50, 37, 130, 69, 13, 53}) html += "<td>" + HtmlEscape(T(term)) + "</td>";
    // The rows were escaped when they were added, unlike the single texts around them, which are
    // escaped here.
    html += "</tr>" + rows.Text + "</table>";
    html += "<b>" + HtmlEscape(T(53)) + ": " + HtmlEscape(Money(balance)) + "</b>";
    return html;
}

namespace {

// Shows the positions of one range on a bar of another that is already under way.
class CScaledProgress : public CProgress {
public:
    CScaledProgress(CProgress& shown, int32_t range) : Shown(shown), ShownRange(range) {}
    // Only remembers the range. Passing the call on would restart the bar that is already under
    // way.
    void Start(int32_t range1, int32_t, const std::string&) override { Range = range1; }
    void SetPos(int32_t pos1, int32_t) override {
        // Position 512 of 2048 invoices on a bar of 300 customers shows as 75. The product is
        // formed in 64 bits because 50000 x 60000 would not fit in 32, and a range of 0 is skipped
        // to avoid dividing by it.
        if (Range > 0) Shown.SetPos(static_cast<int32_t>(int64_t{pos1} * ShownRange / Range), 0);
    }

private:
    CProgress& Shown;
    int32_t ShownRange;
    int32_t Range = 0;
};

}  // namespace

// Gives one balance per requested id, in the order given: rounded totals of the closed invoices,
// less their payments, less the customer's unused payments. The totals come from the invoices and
// the payments from the payment file, so a stale stored balance does not affect the result.
std::vector<float> CustomerBalances(const std::vector<uint16_t>& customers, CProgress* progress) {
    const std::vector<bool> wanted = Wanted(customers);
    std::vector<CInvoiceEntry> entries;
    if (progress) {
        const auto range = static_cast<int32_t>(customers.size());
        CScaledProgress scaled(*progress, range);
        entries = ClosedInvoices(wanted, &scaled);
        // The scan reports every 256th invoice only, so the bar is brought to its end here.
        progress->SetPos(range, 0);
    } else {
        entries = ClosedInvoices(wanted, nullptr);
    }
    const std::vector<int32_t> entryOf = EntryOfInvoice(entries);
    COptPay point;
    // The optimize point shortens only the search for unused payments; payments of listed invoices
    // are counted from the whole file. Without a readable point, or with a negative one, the
    // search begins at record 0.
    const int32_t from = point.Read() ? std::max(point.Record.Point, 0) : 0;

    // A payment counts for its invoice as the relink counts it: applied or not yet marked.
    std::vector<double> paid(entries.size(), 0.0);
    // Marks invoices named by a payment that is not yet applied; they are read again below even if
    // their balance already agrees.
    std::vector<bool> relink(entries.size(), false);
    std::vector<double> unused(kCustomers, 0.0);
    {
        // The block ends the life of this file object before the loop below has CSale read
        // payments.
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadShared) == 0) {
            CPaymentRecord p;
            for (int32_t n = 0; n < file.Count() && file.Read(n, p); ++n) {
                const int32_t k = p.InvoiceNumber;
                const bool ofEntry = k >= 0 && static_cast<size_t>(k) < entryOf.size() && entryOf[static_cast<size_t>(k)] >= 0;
                // A deleted payment carries the number -1 and fails the range test. Amounts below
                // one cent are ignored, while 0.01 still passes.
                if (ofEntry && p.PaymentNumber >= 0 && p.PaymentNumber < file.Count() && std::fabs(p.Amount) > 0.009) {
                    const auto e = static_cast<size_t>(entryOf[static_cast<size_t>(k)]);
                    paid[e] += RoundCents(p.Amount);
                    if (p.Applied == 0) relink[e] = true;
                    continue;
                }
                if (n >= from && p.Applied == 0 && wanted[p.CustomerId]) unused[p.CustomerId] += RoundCents(p.Amount);
            }
        }
    }
    std::vector<double> owed(kCustomers, 0.0);
    auto sale = std::make_unique<CSale>();
    for (size_t e = 0; e < entries.size(); ++e) {
        const double balance = RoundCents(entries[e].Total) - paid[e];
        owed[entries[e].Customer] += balance;
        // The stored links and balance are mended where they disagree with the payment file.
        if (relink[e] || std::fabs(balance - entries[e].Balance) >= 0.005) {
            if (sale->ReadInvoice(entries[e].Number)) sale->ReadPayments();
        }
    }
    std::vector<float> balances;
    balances.reserve(customers.size());
    // Unused payments can exceed what is owed: 30.00 owed and 50.00 unused gives -20.00.
    for (uint16_t id : customers) balances.push_back(static_cast<float>(owed[id] - unused[id]));
    return balances;
}

bool SalesWithBalanceReport(CReportFields& report) {
    struct CEntry {
        uint16_t Customer;
        int32_t Invoice;
        CDateTime Date;
        float Total;
        float Balance;
    };
    std::vector<CEntry> entries;
    int32_t count = 0;
    ReadInvoiceCount(count);
    try {
        // The memory is claimed before the scan, so a shortage is reported before any work is
        // done. A negative count is raised to 0, since converted to size_t it would be huge and
        // make reserve throw length_error, which the handler does not catch.
        entries.reserve(static_cast<size_t>(std::max(count, 0)));
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kLowMemory);
        return false;
    }
    report.Title = T(25) + " with a Balance\r\n\r\n";
    report.Header = T(9) + "\t" + T(52) + "\t" + T(50) + "\t" + T(37) + "\t" + T(53) + "\r\n";
    std::copy(std::begin(kSalesBalanceAligns), std::end(kSalesBalanceAligns), report.Aligns);
    report.Slot = kSalesBalanceSlot;
    double grand = 0;
    {
        CFile invoices;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) == 0) {
            std::unique_ptr<CProgress> progress = NewProgress();
            progress->Start(count, 0, "");
            auto sale = std::make_unique<CSaleRecord>();
            CBlockReader reader(invoices);
            for (int32_t n = 0; n < count; ++n) {
                if (n % 256 == 0) progress->SetPos(n, 0);
                if (!ReadHeaderThrough(reader, n, *sale)) continue;
                // Written as a negated comparison so that a balance that is not a number is
                // skipped too, along with zero and negative ones.
                if (sale->IsOpen() || !(sale->Balance > 0) || sale->Customer == 0) continue;
                entries.push_back({sale->Customer, sale->InvoiceNumber, sale->SaleTime, sale->Total, sale->Balance});
                grand += RoundCents(sale->Balance);
            }
        }
    }
    // Names as stored, compared by their bytes; a customer no longer in the index has none.
    std::vector<std::string> names(kCustomers);
    std::vector<bool> known(kCustomers, false), looked(kCustomers, false);
    for (const CEntry& e : entries) {
        // Each customer is looked up once, however many invoices it has.
        if (looked[e.Customer]) continue;
        looked[e.Customer] = true;
        uint16_t slot = 0;
        known[e.Customer] = FindCustomerSlotById(e.Customer, slot);
        if (known[e.Customer]) names[e.Customer] = CustomerNameById(e.Customer);
    }
    // An entry whose customer is gone never changes place, so nothing passes it: the runs
    // between such entries are sorted each on its own.
    auto runStart = entries.begin();
    // The loop has no end condition because the last run still has to be sorted when it reaches
    // end(); the break follows that sort. The end test comes first so that end() is not
    // dereferenced. With X for a gone customer, the names B, A, X, D, C become A, B, X, C, D.
    for (auto it = entries.begin();; ++it) {
        if (it == entries.end() || !known[it->Customer]) {
            // The stable sort keeps one customer's invoices in file order.
            std::stable_sort(runStart, it, [&](const CEntry& a, const CEntry& b) {
                return names[a.Customer] < names[b.Customer];
            });
            if (it == entries.end()) break;
            runStart = it + 1;
        }
    }
    double group = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CEntry& e = entries[i];
        const bool first = i == 0 || entries[i - 1].Customer != e.Customer;
        report.Body += (first ? names[e.Customer] : std::string()) + "\t" + std::to_string(static_cast<uint32_t>(e.Invoice)) +
                       "\t" + ShortDate(e.Date) + "\t" + FormatNumber(e.Total) + "\t" + FormatNumber(e.Balance) + "\r\n";
        group += RoundCents(e.Balance);
        // A group ends where the next entry has another id, so balances of 10.00 and 5.00 for one
        // customer and 7.00 for the next give subtotals of 15.00 and 7.00. The end test comes
        // first, so that no entry past the last is read.
        if (i + 1 == entries.size() || entries[i + 1].Customer != e.Customer) {
            report.Body += "\t\t\t" + T(37) + "\t" + Money(group) + "\r\n\r\n";
            group = 0;
        }
    }
    report.Body += "\t\t\t" + T(37) + " " + T(53) + "\t" + Money(grand) + "\r\n";
    return true;
}

void ReportCustomerPayments(uint16_t customer) {
    CWaitCursor wait;
    CReportFields report = CustomerPaymentsReport(customer);
    ShowReport(report);
}

void StatementText(uint16_t customer) {
    CCustomer record;
    // The order matters: the finder may fill customer, and only then can its record be read.
    if (!ChooseCustomer(customer) || !record.ReadById(customer) || !record.ReadByName()) {
        AfxMessageBox(kNoCustomerFound);
        return;
    }
    CWaitCursor wait;
    CReportFields report = CustomerStatement(customer, StatementCutoff(CDateTime::Now()));
    ShowReport(report);
}

void StatementPrint(const std::vector<uint16_t>& customers) {
    CWaitCursor wait;
    CReportFields report = CustomerStatements(customers);
    ShowReport(report);
}

float RecalcCustomerBalance(uint16_t customer) {
    CCustomer record;
    if (!ChooseCustomer(customer) || !record.ReadById(customer)) {
        AfxMessageBox(kNoCustomerFound);
        return 0;
    }
    // One id in gives exactly one balance out, so front() has an element to return.
    return CustomerBalances({customer}).front();
}

void BalanceReport() {
    CWaitCursor wait;
    // Refreshed first, since the report goes by the customer index to tell which customers still
    // exist and how to sort them.
    RefreshCustomerIndex(false);
    CReportFields report;
    // On false the low-memory message has already been shown, so nothing more is displayed.
    if (SalesWithBalanceReport(report)) ShowReport(report);
}
