// Every report of a period holds the same cents for the same figure. One day of sales rung up
// through the sale engine (a handling charge, a line and a sale discount, a sale paid in part, a
// refund, a gift card sold, each with its payments and their tax shares), in both tax modes; then
// every report that states the day's sales, taxes or payments is built as the program builds it
// and its figure read from its text or the file it wrote.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/chart_of_accounts.h"
#include "accounts/pay_due.h"
#include "accounts/statements.h"
#include "platform/datetime.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "recon/clock.h"
#include "recon/recon.h"
#include "recon/track.h"
#include "recon/zout_list.h"
#include "remote/paths.h"
#include "reports/cashier_reports.h"
#include "reports/daily_summary.h"
#include "reports/group_sales.h"
#include "reports/pay_type.h"
#include "reports/reports.h"
#include "reports/sales_detail.h"
#include "reportview/report_frame.h"
#include "reportview/summary.h"
#include "sale/sale.h"
#include "sale/sales_export.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/payments.h"
#include "store/products.h"
#include "storereports/report_files.h"
#include "storereports/store_reports.h"
#include "support/test_support.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Both an index and a file key: StoreTheStore names Head.StoreNames at this position, and
// ReportFigures asks for the store's sales files by the same number.
constexpr uint8_t kStore = 3;
// The day may use only these two tenders. StoredFigures counts whatever is not kCash as a check
// payment, so a third type in kDay would land in the wrong figure.
constexpr uint8_t kCash = 1, kCheck = 10;
constexpr uint8_t kGiftCardKind = 9;
// The lowest 64-bit value cannot be mistaken for an amount of the day, so a row missing from a
// report fails the comparison instead of passing as zero. Code that adds figures up has to test
// for it first.
constexpr int64_t kUnread = INT64_MIN;  // a figure the report did not show

CDateTime Day(int hour, int minute = 0, int second = 0) { return CDateTime::FromParts(2026, 3, 3, hour, minute, second); }

// The products the day sells, at their index positions 0-3.
struct CTestProduct {
    // Has to be the array position plus one, because RingUp finds the product with
    // kProducts[rung.Product - 1].
    uint16_t Number;
    const char* Item;
    float Price;
    uint8_t TaxCode, SellMode, Department;
    float Cost;
};
// Prices, tax codes and departments are copied from here into both the product file and the sale
// lines, so the two cannot drift apart. The departments used must be among the three that SetUp
// creates.
const CTestProduct kProducts[] = {
    {1, "A1", 4.99f, 1, 0, 1, 2.10f},          // tax 1
    {2, "B2", 12.32f, 4, 0, 2, 7.40f},         // taxes 1 and 2
    {3, "C3", 2.50f, 0, 0, 1, 1.00f},          // untaxed
    {4, "G4", 25.00f, 0, kGiftCardKind, 3, 0},  // a gift card
};

struct CRung {
    // The product's number, counted from 1, not its position in kProducts.
    uint16_t Product;
    // Negative for goods taken back, which makes the line and the sale's total negative too.
    float Qty;
    float Discount = 0;  // the line's percent
};
struct CPaid {
    uint8_t Type;
    // Zero is resolved when the payment is made, against what is still owed then, so the table
    // needs no totals that depend on the tax mode.
    float Tendered;  // 0: the balance
};
struct CDaySale {
    int Hour;
    std::vector<CRung> Lines;
    float SaleDiscount = 0;
    float Handling = 0;
    uint16_t Customer = 0;
    // Needs at least one entry, since RingUp takes the sale's own pay type from the first.
    std::vector<CPaid> Payments;
};
// Amounts are picked to reach different cases in both tax modes. The first sale is 3 x 4.99 =
// 14.97 plus 1.50 handling, so 20 leaves change even with 8.25 percent on top; the third is 9.98 +
// 12.32 = 22.30, so 10 leaves a balance. The hours must stay before Now, and StoredFigures reads
// as many invoices as there are entries here.
const std::vector<CDaySale> kDay = {
    {9, {{1, 3}}, 0, 1.50f, 0, {{kCash, 20}}},                   // handling, paid with change
    {10, {{2, 1, 10}, {3, 2}}, 15, 0, 0, {{kCheck, 0}}},         // a line and a sale discount
    {11, {{1, 2}, {2, 1}}, 0, 0, 1, {{kCash, 10}}},              // paid in part, the rest owed
    {12, {{2, -1}}, 0, 0, 0, {{kCash, 0}}},                      // a refund
    {13, {{4, 1}, {3, 1}}, 0, 0, 0, {{kCash, 0}}},               // a gift card sold
    {14, {{1, 7, 5}, {2, 3}, {3, 1}}, 10, 0.75f, 0, {{kCheck, 0}}},
};

// RoundCents settles the amount to the cent by the program's own rule; llround then only clears
// the binary noise of the multiplication, where a plain cast could cut 1231.9999 down to 1231.
int64_t CentsOf(double amount) { return static_cast<int64_t>(std::llround(RoundCents(amount) * 100)); }

// The cents of a figure as a report writes it: "$1,234.56", "-12.32", "($3.00)", "  12.50".
int64_t CentsOfText(const std::string& text) {
    // Currency signs, thousands commas and blanks are dropped, so "$1,234.56" is parsed as 1234.56
    // and gives 123456. This relies on a point as the decimal sign, which is why SetUp fixes the
    // locale.
    std::string digits;
    bool negative = false;
    for (char c : text) {
        // A minus or an opening parenthesis anywhere in the text makes the whole figure negative,
        // so "($3.00)" gives -300.
        if (c == '-' || c == '(') negative = true;
        else if ((c >= '0' && c <= '9') || c == '.') digits += c;
    }
    // from_chars does not look at the process locale, so the result depends on the text alone.
    // Text without digits, such as an empty cell or a lone point, comes back as kUnread.
    double value = 0;
    if (digits.empty() || std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return kUnread;
    return (negative ? -1 : 1) * static_cast<int64_t>(std::llround(value * 100));
}

// Empty parts are kept, because the column numbers used below count them: "a", two tabs and "b"
// give three cells with "b" at index 2. Empty text gives one empty part, never an empty list.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        const size_t end = text.find(by, at);
        parts.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return parts;
        at = end + 1;
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string line : Split(text, '\n')) {
        // A carriage return left by a Windows line end would otherwise stay in the last cell and
        // break the exact match in RowOf and ColumnSum.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The first line that starts with start, after the first line that starts with after.
std::string LineOf(const std::string& text, const std::string& start, const std::string& after = "") {
    // With no section given the search is open from the first line; otherwise it opens only once
    // the section's heading has gone by.
    bool past = after.empty();
    for (const std::string& line : LinesOf(text)) {
        if (!past) {
            past = line.rfind(after, 0) == 0;
            // The heading itself is not a candidate, even when it also begins with the wanted
            // label.
            continue;
        }
        if (line.rfind(start, 0) == 0) return line;
    }
    // An empty line passes through Column and LastWord as kUnread, so callers need no check of
    // their own for a missing row.
    return "";
}

// Column n of a tabbed line; the value of a label line is its last word.
int64_t Column(const std::string& line, size_t n) {
    // Cell 0 is normally the label, so the first amount of a row is column 1. A row that is too
    // short reads as missing, not as zero.
    const std::vector<std::string> cells = Split(line, '\t');
    return n < cells.size() ? CentsOfText(cells[n]) : kUnread;
}
int64_t LastWord(const std::string& line) {
    // Padding after the amount is skipped first; otherwise the search for the word's start would
    // stop at a trailing blank.
    const size_t end = line.find_last_not_of(' ');
    if (line.empty() || end == std::string::npos) return kUnread;
    const size_t start = line.find_last_of(" \t", end);
    return CentsOfText(line.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}
int64_t ValueOf(const std::string& text, const std::string& label, const std::string& after = "") {
    return LastWord(LineOf(text, label, after));
}

// The sum of column n over the lines whose column key is the text keyed; with none given, over
// the lines that start with a number (a header line does not).
int64_t ColumnSum(const std::string& text, size_t n, size_t key = 0, const std::string& keyed = "") {
    // Starts at zero and stays there when no line matches, so unlike Column this gives 0 and not
    // kUnread for a missing set of rows.
    int64_t sum = 0;
    for (const std::string& line : LinesOf(text)) {
        const std::vector<std::string> cells = Split(line, '\t');
        if (cells.size() <= n) continue;
        // Without a keyed text a row counts when its first character is a digit, which leaves out
        // headings and blank lines. With one, the cell must equal the text exactly, not merely
        // begin with it.
        if (keyed.empty() ? !(line[0] >= '0' && line[0] <= '9') : cells.size() <= key || cells[key] != keyed) continue;
        const int64_t cents = CentsOfText(cells[n]);
        // Cells without an amount are passed over, because adding kUnread would swamp the sum.
        if (cents != kUnread) sum += cents;
    }
    return sum;
}

// The first line after the line starting with after whose column key is keyed.
std::string RowOf(const std::string& text, const std::string& after, size_t key, const std::string& keyed) {
    // Differs from LineOf in comparing one whole cell, for tables where the name to find does not
    // stand at the start of the line.
    bool past = false;
    for (const std::string& line : LinesOf(text)) {
        if (!past) {
            past = line.rfind(after, 0) == 0;
            continue;
        }
        const std::vector<std::string> cells = Split(line, '\t');
        if (key < cells.size() && cells[key] == keyed) return line;
    }
    return "";
}

// The value of key in a key-value report file, the n-th item of a list line.
int64_t KeyValue(const std::string& text, const std::string& key, size_t n = 0) {
    // The blank after the key keeps a short key from matching a longer one that begins with the
    // same letters.
    const std::string line = LineOf(text, key + " ");
    if (line.empty()) return kUnread;
    const std::string value = line.substr(key.size() + 1);
    // A leading comma marks a list. For ",12.50,3.00" the first comma is dropped and the rest
    // split, so n = 0 gives 1250 and n = 1 gives 300. A plain value ignores n.
    if (value.empty() || value[0] != ',') return CentsOfText(value);
    const std::vector<std::string> items = Split(value.substr(1), ',');
    return n < items.size() ? CentsOfText(items[n]) : kUnread;
}

// Figure is the key into the map from StoredFigures and must match one of its names letter for
// letter; Report only serves the failure text.
struct CFigureRow {
    std::string Report, Figure;
    int64_t Cents;
};

class PeriodFiguresTest : public DataFolderTest {
protected:
    // The program keeps its settings in globals, so each one the day relies on is set afresh here
    // instead of being inherited from an earlier test. What depends on the tax mode is left to
    // StoreTheStore.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable = CTermTable();
        // Must run before the tax words are set, as it fills the table those words then replace.
        TermTable.BuildDefaultTerms();
        // The build's words may call every tax alike: the figures are found by these.
        for (const auto& [term, word] : {std::pair{32, "Tax"}, {33, "Tax1"}, {34, "Tax2"}, {35, "Tax3"}})
            TermTable.SetTerm(term, word);
        // The test clock takes an instant while the fixture thinks in local time, so Now is
        // converted first; a failed conversion ends the set-up.
        int64_t instant = 0;
        ASSERT_TRUE(InstantFromLocal(Now, false, instant));
        SetClockForTests(instant);
        // The Z-out comes after the day's sales: its own second belongs to the next period.
        SetReconClock([] { return CDateTime::FromParts(2026, 3, 3, 18, 1, 0); });
        // Replaces the deposit step with one that returns an empty list, so storing the Z-out
        // needs nothing from outside the test.
        SetZOutDepositor([](uint32_t) { return std::vector<int>(); });
        std::filesystem::create_directories(Root + "Remote");
        LocalSet.RegisterNumber = 1;
        LocalSet.LineWidth = 40;
        // Places the last Z-out at midnight, ahead of the first sale at 9, so no earlier Z-out
        // cuts part of the day off the drawer's period.
        LocalSet.LastZOutTime = Day(0);
        LocalSet.ZOutStart = 0;
        // Emptied first because AddEmployee appends at EmployeeCount. The two ids added next are
        // the cashier and the staff member that RingUp writes on the sales.
        TCDB = CEmployeeTable();
        AddEmployee(1, "Ann");
        AddEmployee(2, "Bo");
        DeptList = CListTable();
        for (uint8_t id = 1; id <= 3; ++id) {
            // The count is raised only in the next statement, so the id and the name go into the
            // same slot.
            DeptList.IDs[DeptList.Count] = id;
            SetFieldText(DeptList.Names[DeptList.Count++], "Department " + std::to_string(id));
        }
    }
    // The hooks and the locale outlive the fixture object, so they are put back here before the
    // base class cleans up its folder.
    void TearDown() override {
        SetZOutDepositor(nullptr);
        ResetClock();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }

    static void AddEmployee(uint8_t id, const char* name) {
        CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
        e.EmployeeId = id;
        SetFieldText(e.Name, name);
    }

    // Returns void because the ASSERT macros leave a function with a plain return. Call it before
    // the first RingUp: it resets Head and loads the products.
    void StoreTheStore(uint8_t taxMode) {
        Head = CHead();
        // 0 adds the taxes to the prices and 1 takes the prices as holding them, as the two tests
        // at the end pass it.
        Head.TaxMode = taxMode;
        Head.TaxRate1 = 8.25f;
        Head.TaxRate2 = 5;
        Head.ProductCapacity = 100;
        Head.StoreNumber = kStore;
        SetFieldText(Head.StoreNames[kStore], "Harbour");
        // This and the department switch go with the per-tax and per-department lines that
        // ReportFigures looks for in the drawer report.
        Head.ReconTaxDetails = 1;
        Head.ReconDepartments = 1;
        ASSERT_EQ(Head.Save(), 0);
        // The file has to exist before LoadProducts reads it; an empty string from LoadProducts is
        // what counts as success.
        WriteProducts();
        ASSERT_EQ(LoadProducts(), "");
        ReadInvoiceCount(InvoiceCount);
    }

    static void WriteProducts() {
        // Records keep the order of kProducts, so a product's position in the file is its position
        // in the table.
        std::vector<CProduct> records(std::size(kProducts));
        for (size_t n = 0; n < records.size(); ++n) {
            const CTestProduct& p = kProducts[n];
            CProduct& r = records[n];
            r.ProductNumber = p.Number;
            r.TaxID = p.TaxCode;
            r.SellMode = p.SellMode;
            r.Department = p.Department;
            r.Prices[0] = p.Price;
            r.Cost = p.Cost;
            SetFieldText(r.ItemNumber, p.Item);
            SetFieldText(r.Description, std::string("Product ") + p.Item);
        }
        WriteIndexedProducts(records);
    }

    // Rung up, totalled, tendered and stored as the register finishes a sale.
    static void RingUp(const CDaySale& day) {
        // Works on the program's global sale, so calls must follow one another, each storing its
        // sale before the next NewInvoice.
        CSale& sale = CurrentSale;
        ASSERT_GE(sale.NewInvoice(), 0);
        // Sets the sale back to its hour in the day, since the test clock itself stands at 18:00
        // throughout.
        sale.SaleTime = sale.StartTime = Day(day.Hour);
        sale.Cashier = 1;
        sale.Staff = 2;
        sale.Customer = day.Customer;
        sale.PayType = day.Payments.front().Type;
        // Comes before CalcTotals, which needs the rates of the current tax mode in the sale.
        sale.SetTaxRates();
        for (size_t n = 0; n < day.Lines.size(); ++n) {
            const CRung& rung = day.Lines[n];
            const CTestProduct& p = kProducts[rung.Product - 1];
            CSaleItem& item = sale.Items[n];
            // Clears what an earlier sale may have left in this slot before the fields are filled
            // one by one.
            item.Clear();
            item.Product = p.Number;
            item.Kind = p.SellMode;
            item.TaxCode = p.TaxCode;
            item.Department = p.Department;
            item.Price = p.Price;
            item.Cost = p.Cost;
            item.Qty = rung.Qty;
            item.Discount = rung.Discount;
            SetFieldText(item.ItemNumber, p.Item);
            SetFieldText(item.Description, std::string("Product ") + p.Item);
        }
        // Discount and handling have to be in place before CalcTotals, or the total and the
        // balance taken from it would lack them.
        sale.SaleDiscountPercent = day.SaleDiscount;
        sale.Handling = day.Handling;
        sale.CalcTotals();
        // Nothing is paid yet, so the whole total is owed. For the refund this is negative, and a
        // tender of 0 then pays that negative amount out.
        sale.Balance = sale.Total;
        for (const CPaid& paid : day.Payments) {
            // Made anew for each payment, so nothing carries over from the one before.
            CPayment payment;
            CCustomer customer;
            ASSERT_FALSE(sale.AddPayment(payment, customer, paid.Tendered != 0 ? paid.Tendered : sale.Balance, 0,
                                         paid.Type));
        }
        // The sale is marked closed before it is written, so the stored invoice is the finished
        // one.
        sale.Open = 0;
        ASSERT_GE(sale.Store(), 0);
    }

    // What the day's sales and payments hold, each stored amount to the cent.
    std::map<std::string, int64_t> StoredFigures() {
        // The expected values come from the stored invoices and payments, not from kDay. The test
        // therefore proves that reports agree with the records, and does not check the tax or
        // discount arithmetic that made those records.
        std::map<std::string, int64_t> f;
        auto sale = std::make_unique<CSale>();
        for (int32_t n = 0; n < static_cast<int32_t>(kDay.size()); ++n) {
            EXPECT_TRUE(sale->ReadInvoice(n));
            // Rounding per sale before summing keeps the sums in whole cents. The paid share below
            // works on these: a subtotal of 2230 with a total of 2500 and 1500 owed gives 2230 x
            // 1000 / 2500 = 892. A total of zero skips that division and counts the subtotal in
            // full.
            const int64_t total = CentsOf(sale->Total), subtotal = CentsOf(sale->Subtotal);
            const int64_t taxes = CentsOf(sale->Tax1) + CentsOf(sale->Tax2) + CentsOf(sale->Tax3);
            f["sales total"] += total;
            f["taxes"] += taxes;
            f["tax 1"] += CentsOf(sale->Tax1);
            f["handling"] += CentsOf(sale->Handling);
            f["subtotal"] += subtotal;
            f["owed"] += CentsOf(sale->Balance);
            // The cashier report, the drawer's sale totals and the track file are held against
            // these two sums, to which a sale still owed adds nothing.
            if (sale->Paid) {
                f["paid sales total"] += total;
                f["paid sales subtotal"] += subtotal;
            }
            // The paid part of the subtotal, as the bookkeeping counts revenue.
            f["paid subtotal"] += total == 0 ? subtotal
                                             : CentsOf(subtotal * (double(total - CentsOf(sale->Balance)) / total) / 100);
            // Kept apart because some reports treat a card sold as money taken but not as a sale
            // of goods. At 13:00 the subtotal is 27.50 with a card of 25.00, so only 2.50 goes
            // into the net.
            int64_t giftCards = 0;
            for (const CSaleItem& item : sale->Items) {
                // Slots without an item number are unused lines of the sale.
                if (item.ItemNumber[0] == 0) continue;
                if (item.Kind == kGiftCardKind) {
                    giftCards += CentsOf(item.Amount);
                    // A gift card line adds no discount, so it leaves before the next step.
                    continue;
                }
                // The line's discount is its full price less what it was charged at: 12.32 charged
                // at 11.09 gives 1232 - 1109 = 123. On a line with no discount, a refund included,
                // both sides are equal and it adds zero.
                f["discount"] += CentsOf(double{item.Price} * item.Qty) - CentsOf(item.Amount);
            }
            // Discounts on the whole sale are not in the line amounts and have to be added
            // separately.
            f["discount"] += CentsOf(sale->SaleDiscountAmount) + CentsOf(sale->AutoDiscountAmount);
            f["gift cards sold"] += giftCards;
            f["net without gift cards"] += subtotal - giftCards;
            f["sales total less gift cards"] += total - giftCards;
        }
        CPaymentFile payments;
        EXPECT_EQ(payments.Open(OpenFlags::ReadShared), 0);
        CPaymentRecord p;
        // Goes through the whole payment file, which holds only this day's payments, and stops
        // early if a record cannot be read.
        for (int32_t n = 0; n < payments.Count() && payments.Read(n, p); ++n) {
            const int64_t amount = CentsOf(p.Amount);
            f["payments"] += amount;
            f[p.PayType == kCash ? "cash payments" : "check payments"] += amount;
            // The tax shares of payments are summed apart from the taxes of the sales, because a
            // sale paid in part has tax that is not yet collected. The drawer report and the Z-out
            // state this figure.
            f["taxes paid"] += CentsOf(p.Tax1) + CentsOf(p.Tax2) + CentsOf(p.Tax3);
            f["tax 1 paid"] += CentsOf(p.Tax1);
        }
        // The track file keeps whole units.
        f["paid sales total, whole"] = (f["paid sales total"] + 50) / 100 * 100;
        return f;
    }

    // Every report of the day, built as the program builds it, and the figures read from it.
    std::vector<CFigureRow> ReportFigures(bool linesAgree) {
        // linesAgree is false when prices hold their taxes; the figures that a report adds up from
        // single lines are then left out of the rows altogether.
        std::vector<CFigureRow> rows;
        const CDateTime from = Day(0), to = Day(23, 59, 59);
        const auto add = [&rows](const std::string& report, const std::string& figure, int64_t cents) {
            rows.push_back({report, figure, cents});
        };
        const std::string cash = PayTypeName(kCash), check = PayTypeName(kCheck), total = TermTable.Term(37);

        CReportFields summary;
        SalesSummaryFields(from, to, Now, summary);
        const std::string totals = LineOf(summary.Body, "Totals\t");
        add("Sales Summary", "taxes", Column(totals, 4));
        add("Sales Summary", "handling", Column(totals, 5));
        add("Sales Summary", "sales total less gift cards", Column(totals, 6));
        add("Sales Summary", "net without gift cards", Column(totals, 7));
        add("Sales Summary", "gift cards sold", Column(totals, 9));
        if (linesAgree) add("Sales Summary", "discount", Column(totals, 3));
        // The pay types are looked up after the "<ln>" line, so that a like label in the sales
        // part above is not taken instead.
        add("Sales Summary", "cash payments", Column(LineOf(summary.Body, cash + "\t", "<ln>"), 1));
        add("Sales Summary", "check payments", Column(LineOf(summary.Body, check + "\t", "<ln>"), 1));
        add("Sales Summary", "payments", Column(LineOf(summary.Body, total + "\t", "<ln>"), 1));

        std::string mailed, html;
        BuildDailySales(from, Now, mailed, html);
        const std::string mailedTotals = LineOf(mailed, "Totals\t");
        add("Sales Summary (mailed)", "taxes", Column(mailedTotals, 4));
        add("Sales Summary (mailed)", "handling", Column(mailedTotals, 5));
        // This report counts gift cards in its total and subtotal, while the one above leaves them
        // out, so the same columns 6 and 7 are held against different figures.
        add("Sales Summary (mailed)", "sales total", Column(mailedTotals, 6));
        add("Sales Summary (mailed)", "subtotal", Column(mailedTotals, 7));
        if (linesAgree) add("Sales Summary (mailed)", "discount", Column(mailedTotals, 3));

        int32_t first = 0, last = 0;
        InvoiceRange(from, to, first, last);
        const uint8_t codes[10] = {1, 4, 19, 9, 7, 8, 10, 11, 0, 0};
        CReportFields detail;
        EXPECT_TRUE(SalesDetailFields(from, to, first, last, codes, detail));
        // The tab closes the label. Without it the search for "Tax" would also accept the "Tax1"
        // line.
        add("Sales Detail", "tax 1", Column(LineOf(detail.Body, TermTable.Term(33) + "\t"), 1));
        add("Sales Detail", "taxes", Column(LineOf(detail.Body, TermTable.Term(32) + "\t"), 1));
        add("Sales Detail", "handling", Column(LineOf(detail.Body, TermTable.Term(36) + "\t"), 1));
        add("Sales Detail", "owed", Column(LineOf(detail.Body, TermTable.Term(53) + "\t"), 1));
        add("Sales Detail", "subtotal", Column(LineOf(detail.Body, TermTable.Term(31) + "\t"), 1));
        add("Sales Detail", "sales total", Column(LineOf(detail.Body, total + "\t"), 1));
        add("Sales Detail", "cash payments", Column(LineOf(detail.Body, cash + "\t"), 1));
        add("Sales Detail", "check payments", Column(LineOf(detail.Body, check + "\t"), 1));

        CReportFields cashiers, staff, cashier;
        // One cashier and one staff member stand on all the sales, so the totals row of either
        // report has to equal the whole day.
        PartySalesFields(SalesParty::Cashier, from, to, cashiers);
        const std::string cashierTotals = LineOf(cashiers.Body, total + "\t");
        add("Cashiers Sales Summary", "subtotal", Column(cashierTotals, 2));
        add("Cashiers Sales Summary", "taxes", Column(cashierTotals, 5));
        add("Cashiers Sales Summary", "sales total", Column(cashierTotals, 6));
        PartySalesFields(SalesParty::Staff, from, to, staff);
        // This report labels its totals differently and has handling in column 6, which moves the
        // sales total to column 7.
        const std::string staffTotals = LineOf(staff.Body, "Totals:\t");
        add("Staff Sales Summary", "subtotal", Column(staffTotals, 2));
        add("Staff Sales Summary", "taxes", Column(staffTotals, 5));
        add("Staff Sales Summary", "handling", Column(staffTotals, 6));
        add("Staff Sales Summary", "sales total", Column(staffTotals, 7));
        EXPECT_TRUE(CashierReportFields(1, from, to, cashier));
        add("Cashier Report", "paid sales total", Column(LineOf(cashier.Body, "Total \t"), 1));

        if (linesAgree) {
            std::string header, body, title;
            BuildProductSummary(from, to, 0, header, body, title);
            const std::string productTotals = LineOf(body, "\tTotals:\t");
            add("Product Summary", "discount", Column(productTotals, 3));
            add("Product Summary", "net without gift cards", Column(productTotals, 4));
            std::vector<CGroupRow> groups;
            EXPECT_TRUE(BuildGroupSales(from, to, {}, {false, false, false, false}, groups));
            // Only the first row is read, and it is held against the subtotal of the whole day, so
            // the options above must not split the day into several groups.
            add("Group Sales", "subtotal", groups.empty() ? kUnread : CentsOfText(groups.front()[6]));
        }

        CReportFields payTypes;
        SalesByPayTypeFields(0, from, to, payTypes);
        add("Sales By Pay Type", "cash payments", Column(RowOf(payTypes.Body, "__\t", 1, cash), 4));
        add("Sales By Pay Type", "check payments", Column(RowOf(payTypes.Body, "__\t", 1, check), 4));

        // The drawer report as the Z-out prints it, then the Z-out stored and listed.
        CRecon recon;
        // The mode and the first sale are set before the period is asked for, and the recorded
        // payments are loaded before the report that states them is built.
        recon.ZOutMode = true;
        recon.FirstSale = recon.GetPeriodStart();
        CDateTime periodFrom, periodTo;
        recon.GetPeriod(periodFrom, periodTo);
        recon.LoadRecorded(periodFrom, periodTo);
        const std::string drawer = recon.BuildReport(periodFrom, periodTo);
        add("Drawer report", "taxes paid", ValueOf(drawer, "Taxes Collected\t"));
        add("Drawer report", "tax 1 paid", ValueOf(drawer, TermTable.Term(33) + " Collected\t"));
        add("Drawer report", "payments", ValueOf(drawer, "Total\t"));
        // The leading blank tells a section's " Total" from the overall "Total" read just above,
        // and the heading picks the section.
        add("Drawer report", "paid sales total", ValueOf(drawer, " Total\t", TermTable.Term(8) + " Subtotals"));
        if (linesAgree) {
            int64_t departments = 0;
            bool in = false;
            for (const std::string& line : LinesOf(drawer)) {
                // Each heading with "Subtotals" switches the summing on or off, so only the totals
                // under the department heading are added and the next section ends them.
                if (line.find("Subtotals") != std::string::npos) in = line.find(TermTable.Term(58)) == 0;
                else if (in && line.rfind(" Total\t", 0) == 0) departments += LastWord(line);
            }
            add("Drawer report", "paid sales subtotal", departments);
        }
        std::string heading, printed;
        recon.BuildText(heading, printed);
        add("Drawer report (printed)", "cash payments", ValueOf(printed, cash, "Recorded Payments"));
        add("Drawer report (printed)", "check payments", ValueOf(printed, check, "Recorded Payments"));
        // Has to come before BuildZOutReport, which finds the stored report by its number. The
        // time is the one the recon clock gives, a minute after Now.
        EXPECT_TRUE(recon.StoreZOut(CDateTime::FromParts(2026, 3, 3, 18, 1, 0)));
        CZOutReport zout;
        CChartTable chart;
        EXPECT_TRUE(BuildZOutReport(static_cast<uint32_t>(recon.ZOutNumber), zout, chart));
        add("Z-Out", "payments", ValueOf(zout.Body, total + "\t", "Recorded Payments"));
        add("Z-Out", "cash payments", ValueOf(zout.Body, cash + "\t", "Recorded Payments"));
        add("Z-Out", "taxes paid", ValueOf(zout.Body, "Taxes Collected\t"));
        add("Z-Out", "tax 1 paid", ValueOf(zout.Body, TermTable.Term(33) + " Collected\t"));

        CReportFields accounts;
        EXPECT_TRUE(BuildChartOfAccounts(from, to, accounts));
        add("Chart of Accounts", "owed", Column(LineOf(accounts.Body, "Accounts Receivable:\t"), 1));
        // Here a blank follows the tax's name, not a tab as in the other reports.
        add("Chart of Accounts", "tax 1 paid", Column(LineOf(accounts.Body, TermTable.Term(33) + " "), 1));
        if (linesAgree) {
            // Revenue is split by kind, and a kind with no line is skipped, because Column would
            // return kUnread for it and ruin the sum. Gift cards belong in it, as the paid
            // subtotal includes them.
            int64_t revenue = 0;
            for (const char* kind : {"Goods:\t", "Services:\t", "Gift Cards:\t", "Rentals:\t"})
                if (!LineOf(accounts.Body, kind).empty()) revenue += Column(LineOf(accounts.Body, kind), 1);
            add("Chart of Accounts", "paid subtotal", revenue);
        }
        CReportFields balances;
        EXPECT_TRUE(SalesWithBalanceReport(balances));
        // The row starts with three tabs, so the label is cell 3 and the amount cell 4.
        add("Sales with a Balance", "owed", Column(LineOf(balances.Body, "\t\t\t" + total + " " + TermTable.Term(53)), 4));
        // The sum comes as a number and not as text, so it is turned into cents directly.
        add("Unpaid Invoices", "owed", CentsOf(UnpaidInvoiceRows().Sum));

        // The store report files this store sends its main store, and the main store's reports of them.
        EXPECT_TRUE(WriteTodaySalesFile());
        const std::string today = ReadText(TodaySalesFileLocal(kStore));
        add("Store today file", "subtotal", KeyValue(today, "subtotal"));
        add("Store today file", "taxes", KeyValue(today, "tax"));
        add("Store today file", "handling", KeyValue(today, "handling"));
        add("Store today file", "sales total", KeyValue(today, "total"));
        EXPECT_TRUE(WriteDailySalesFile());
        const std::string daily = ReadText(DailySalesFileLocal(kStore));
        add("Store daily file", "subtotal", KeyValue(daily, "subtotal"));
        add("Store daily file", "taxes", KeyValue(daily, "tax"));
        add("Store daily file", "handling", KeyValue(daily, "handling"));
        add("Store daily file", "sales total", KeyValue(daily, "total"));
        add("Store daily file", "gift cards sold", KeyValue(daily, "giftcard"));
        const int64_t dayCash = KeyValue(daily, "cash"), dayCards = KeyValue(daily, "cc"), dayMisc = KeyValue(daily, "misc");
        // The payments are spread over three keys. If one is missing the whole figure is reported
        // as unread, since adding kUnread to the others would give a meaningless or overflowing
        // sum.
        const bool dayPaid = dayCash != kUnread && dayCards != kUnread && dayMisc != kUnread;
        add("Store daily file", "payments", dayPaid ? dayCash + dayCards + dayMisc : kUnread);
        if (linesAgree) add("Store daily file", "discount", KeyValue(daily, "discount"));
        // Built after the two files above are written, as the main store's reports draw on them.
        const CStoreReport stores = BuildStoreSales("all");
        add("Store Sales", "sales total", Column(LineOf(stores.Body, "Total\t"), 1));
        add("Store Sales", "subtotal", Column(LineOf(stores.Body, "Total\t"), 2));
        add("Store Sales", "taxes", Column(LineOf(stores.Body, "Total\t"), 6));
        const CStoreReport storeSummary = BuildSalesSummary("all", from, to);
        add("Store Sales Summary", "sales total", Column(LineOf(storeSummary.Body, "Total\t"), 1));
        add("Store Sales Summary", "payments", Column(LineOf(storeSummary.Body, "Total\t"), 4));

        UpdateTrack();
        // The expected total is rounded to the nearest whole unit but still held in cents: 12345
        // becomes 12300 and 12350 becomes 12400. A file value of 123 reads as 12300 and so
        // compares directly.
        add("Track file", "paid sales total, whole", KeyValue(ReadText(LocalSet.GetFileName("TodaysTrack")), "<st>"));

        const std::string iif = DataPath("sales.iif"), summaryExport = DataPath("SalesSummary.txt");
        // The tax rows are found again by the account name given here, so "Tax" must differ from
        // the other four names.
        EXPECT_TRUE(ExportSalesIifWith(iif, from, to, false, {"Bank", "Income", "Tax", "Shop", "Sales"}));
        const std::string exported = ReadText(iif);
        add("Accounting export", "sales total", ColumnSum(exported, 7, 0, "TRNS"));
        // The tax rows carry the opposite sign to the transaction rows, so the sum is turned round
        // to compare with the taxes.
        add("Accounting export", "taxes", -ColumnSum(exported, 7, 4, "Tax"));
        EXPECT_TRUE(ExportSalesSummary(summaryExport, from, to, false));
        const std::string sales = ReadText(summaryExport);
        // No key is given, so the data rows are the lines that start with a digit and the heading
        // row drops out.
        add("Sales export", "subtotal", ColumnSum(sales, 5));
        add("Sales export", "tax 1", ColumnSum(sales, 7));
        add("Sales export", "handling", ColumnSum(sales, 10));
        add("Sales export", "sales total", ColumnSum(sales, 11));
        return rows;
    }

    std::string Table(const std::vector<CFigureRow>& rows, const std::map<std::string, int64_t>& want) {
        std::string text;
        for (const CFigureRow& row : rows) {
            // The padded columns take 78 characters and two unread values 16 more, so the rows
            // fit; snprintf would cut a longer one instead of writing past the end.
            char line[160];
            const auto expected = want.find(row.Figure);
            std::snprintf(line, sizeof line, "%-26s %-24s %12lld %12lld\n", row.Report.c_str(), row.Figure.c_str(),
                          static_cast<long long>(row.Cents),
                          static_cast<long long>(expected == want.end() ? kUnread : expected->second));
            text += line;
        }
        return text;
    }

    // The order is fixed: the store's settings and products, then the sales, then the stored
    // figures, and the reports last, since they write files and store a Z-out.
    void ExpectTheDayAgrees(uint8_t taxMode) {
        StoreTheStore(taxMode);
        for (const CDaySale& sale : kDay) RingUp(sale);
        const std::map<std::string, int64_t> want = StoredFigures();
        // With prices that hold their taxes the line reports take the taxes out line by line,
        // the sales all at once: their figures are their own.
        const std::vector<CFigureRow> rows = ReportFigures(taxMode == 0);
        const std::string table = Table(rows, want);
        for (const CFigureRow& row : rows) {
            const auto expected = want.find(row.Figure);
            // A name that StoredFigures does not know is a mistake in the test itself, and going
            // on would read through the end iterator.
            ASSERT_NE(expected, want.end()) << row.Figure;
            // Does not stop at the first difference, so one run names each report that is off,
            // with the whole table beside it.
            EXPECT_EQ(row.Cents, expected->second) << row.Report << ", " << row.Figure << "\n" << table;
        }
    }

    // Later than the last sale at 14:00 and a minute before the Z-out at 18:01, so the day is
    // complete when the reports are built.
    const CDateTime Now = CDateTime::FromParts(2026, 3, 3, 18, 0, 0);
};

TEST_F(PeriodFiguresTest, EveryReportOfTheDayGivesTheSameCentsWithTaxAdded) { ExpectTheDayAgrees(0); }

// Each test gets a new fixture, so the day is rung up again from the start and shares no files
// with the test above.
TEST_F(PeriodFiguresTest, EveryReportOfTheDayGivesTheSameCentsWithTaxIncluded) { ExpectTheDayAgrees(1); }

}  // namespace
