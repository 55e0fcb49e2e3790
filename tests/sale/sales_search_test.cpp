/*
 * Checks the sales search from typed fields to listed rows. BuildSaleCriteria turns the fields
 * into a CProductFilter, CSaleTest decides whether a sale matches, and SearchSales walks the
 * stored invoices from the newest down, handing each match to a callback. Some tests call Match on
 * a sale in memory; others write the Invoices and Sold files directly, which gives exact control
 * over record numbers and makes thousands of sales cheap. The last tests cover the totals of
 * listed sales, today's list and the cells of a row.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "sale/sales_search.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "tender/payments.h"

namespace {

CDateTime Today(int hour, int minute) {
    CDateTime::Parts p;
    CDateTime::Now().GetParts(p);
    return CDateTime::FromParts(p.Year, p.Month, p.Day, hour, minute);
}

// Makes a sale with a single line in slot 0. Clear keeps the invoice number, so a test that
// depends on the number sets it itself.
std::unique_ptr<CSale> SaleWithLine(const char* description, float price, float cost) {
    auto sale = std::make_unique<CSale>();
    sale->Clear();
    sale->PriceLevel = 0;
    SetFieldText(sale->Items[0].ItemNumber, "A1");
    SetFieldText(sale->Items[0].Description, description);
    sale->Items[0].Price = price;
    sale->Items[0].Cost = cost;
    sale->Items[0].Category = 3;
    return sale;
}

class SalesSearchTest : public SaleStoreTest {
protected:
    // Writes count finished, paid invoices at time straight into "Invoices".
    void WriteInvoices(int32_t count, const CDateTime& time) {
        CFile invoices;
        ASSERT_TRUE(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite));
        // The file starts with the record count, followed by the records themselves.
        ASSERT_TRUE(invoices.Write(&count, sizeof count));
        CSale sale;
        sale.Clear();
        sale.SaleTime = time;
        sale.Open = 0;
        sale.Paid = 1;
        std::vector<CInvoice> records(static_cast<size_t>(count));
        for (int32_t n = 0; n < count; ++n) {
            sale.InvoiceNumber = n;
            // An invoice record begins with the sale's header bytes, so one sale serves for all
            // records and only its number changes.
            std::memcpy(records[static_cast<size_t>(n)].Header, &sale, kSaleHeaderSize);
            for (int32_t& r : records[static_cast<size_t>(n)].SoldRecord) r = -1;
        }
        ASSERT_TRUE(invoices.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CInvoice))));
    }
    // Runs one search with a fresh CSaleTest and returns the invoice numbers in the order the
    // callback got them. Pass result to see how the scan ended, for example whether it was full.
    static std::vector<int32_t> Search(const CSaleSearchFields& fields, bool datesOn, CSaleScan* result = nullptr) {
        CProductFilter criteria;
        BuildSaleCriteria(fields, criteria);
        CSaleTest test;
        test.DatesOn = datesOn;
        std::vector<int32_t> found;
        const CSaleScan scan = SearchSales(criteria, test, [&](const CSale& s) { found.push_back(s.InvoiceNumber); });
        if (result) *result = scan;
        return found;
    }
};

struct MatchCase {
    const char* name;
    CSaleSearchFields fields;
    float price, cost;
    bool matches;
};

TEST_F(SalesSearchTest, TheSaleTestAppliesEachCriterion) {
    CatList.Add("Pens", "", 0, "Product Cat");
    uint8_t pens = 0;
    ASSERT_TRUE(CatList.Find("Pens", pens));
    // Builds search fields with one text filled in. The key must be one of the five below, because
    // member stays null for anything else and is then used to reach the field.
    auto withText = [](const char* field, const char* value) {
        CSaleSearchFields f;
        std::string CSaleSearchFields::*member = nullptr;
        const std::string which = field;
        if (which == "desc") member = &CSaleSearchFields::Description;
        if (which == "item") member = &CSaleSearchFields::ItemNumber;
        if (which == "margin") member = &CSaleSearchFields::Margin;
        if (which == "category") member = &CSaleSearchFields::Category;
        if (which == "record") member = &CSaleSearchFields::Record;
        f.*member = value;
        return f;
    };
    // The margin criterion keeps a sale with a line whose margin lies below the typed percentage:
    // 5 on a cost of 100 is 5 % and passes a limit of 10, while 20 on 100 does not. Text matches
    // ignore case.
    const MatchCase cases[] = {
        {"description in lower case finds capitals", withText("desc", "pen"), 5, 1, true},
        {"description not on a line", withText("desc", "ink"), 5, 1, false},
        {"item number", withText("item", "a1"), 5, 1, true},
        {"margin 5 % below 10", withText("margin", "10"), 105, 100, true},
        {"margin 20 % above 10", withText("margin", "10"), 120, 100, false},
        {"a line of cost 0 never counts", withText("margin", "10"), 105, 0, false},
        {"a category not in the list tests nothing", withText("category", "Nope"), 5, 1, true},
        {"record number of a text that is no number is 0", withText("record", "abc"), 5, 1, false},
    };
    for (const MatchCase& c : cases) {
        auto sale = SaleWithLine("Blue PEN", c.price, c.cost);
        // Any number but 0 will do: the record text "abc" reads as 0 and must not find this sale.
        sale->InvoiceNumber = 7;
        CProductFilter criteria;
        BuildSaleCriteria(c.fields, criteria);
        CSaleTest test;
        EXPECT_EQ(test.Match(*sale, criteria), c.matches) << c.name;
    }
    // A category from the list that no line uses excludes the sale; one that a line uses keeps it.
    auto sale = SaleWithLine("Blue PEN", 5, 1);
    CProductFilter criteria;
    BuildSaleCriteria(withText("category", "pens"), criteria);
    CSaleTest test;
    sale->Items[0].Category = pens;
    EXPECT_TRUE(test.Match(*sale, criteria));
    // The line now has a category other than the one searched for, and no other line can keep the
    // sale.
    sale->Items[0].Category = static_cast<uint8_t>(pens + 1);
    EXPECT_FALSE(test.Match(*sale, criteria));
}

TEST_F(SalesSearchTest, OpenAndClosedBoxesAndTheSaleType) {
    // Both sales keep Open at 1 from Clear and differ in Paid, so it is payment that the open and
    // closed boxes go by. Ticking both boxes filters nothing, just like ticking neither.
    auto unpaid = SaleWithLine("x", 1, 1);
    auto paid = SaleWithLine("x", 1, 1);
    paid->Paid = 1;
    paid->PriceLevel = 2;
    struct Case {
        bool open, closed;
        bool unpaidListed, paidListed;
    } cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, true, true}};
    for (const Case& c : cases) {
        CSaleSearchFields f;
        f.OpenOnly = c.open;
        f.ClosedOnly = c.closed;
        CProductFilter criteria;
        BuildSaleCriteria(f, criteria);
        CSaleTest test;
        EXPECT_EQ(test.Match(*unpaid, criteria), c.unpaidListed) << c.open << c.closed;
        EXPECT_EQ(test.Match(*paid, criteria), c.paidListed) << c.open << c.closed;
    }
    CSaleSearchFields f;
    // The sale type is compared with PriceLevel, which is 2 on the paid sale and 0 on the other.
    // The loop above leaves SaleType at its default, which lets both levels through.
    f.SaleType = 2;
    CProductFilter criteria;
    BuildSaleCriteria(f, criteria);
    CSaleTest test;
    EXPECT_TRUE(test.Match(*paid, criteria));
    EXPECT_FALSE(test.Match(*unpaid, criteria));
}

TEST_F(SalesSearchTest, ASearchByCustomerTextReadsTheCustomersAfreshEachTime) {
    // The customer index lives in globals, so entries from an earlier test have to go before this
    // test's customers are added; they then get ids 1, 2 and 3.
    CustomerIndex = CCustomerIndexHeader();
    CustomerEntries.clear();
    ASSERT_TRUE(AllocateCustomerIndex());
    RefreshCustomerIndex(true);
    for (auto [name, company] : {std::pair{"Ann", "Acme"}, {"Bob", "Zenith"}, {"Cy", "Acme West"}}) {
        CCustomer c;
        SetFieldText(c.Name, name);
        SetFieldText(c.Company, company);
        ASSERT_TRUE(c.Add());
    }
    WriteInvoices(6, Today(9, 0));
    {
        // Sales 0 to 5 for customers 1, 2, 3, none, 9 (never given) and 1.
        CFile invoices;
        ASSERT_TRUE(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::ReadWrite));
        const uint16_t customers[] = {1, 2, 3, 0, 9, 1};
        for (int32_t n = 0; n < 6; ++n) {
            // The header lies at the start of the record, so a field's offset in CSale is also its
            // offset in the stored invoice.
            ASSERT_GE(invoices.Seek(kInvoicesFile.Offset(n) + offsetof(CSale, Customer), CFile::begin), 0);
            ASSERT_TRUE(invoices.Write(&customers[n], sizeof customers[n]));
        }
    }
    CSaleSearchFields f;
    f.Address = "acme";
    f.LastTwoThousandOnly = false;
    CProductFilter criteria;
    // The criteria are built once and used for both searches, so the matching customers have to be
    // looked up again by the search itself.
    BuildSaleCriteria(f, criteria);
    CSaleTest test;  // one test object, as a window keeps it between searches
    std::vector<int32_t> found;
    auto search = [&] {
        found.clear();
        SearchSales(criteria, test, [&](const CSale& s) { found.push_back(s.InvoiceNumber); });
        return found;
    };
    // "acme" matches customers 1 and 3, which gives sales 0, 2 and 5, newest first. Sale 3 has no
    // customer and sale 4 names one that does not exist; neither matches.
    EXPECT_EQ(search(), (std::vector<int32_t>{5, 2, 0}));
    EXPECT_EQ(test.AddressLine(1), "Ann, Acme, , ");

    CCustomer west;
    ASSERT_TRUE(west.ReadById(3));
    SetFieldText(west.Company, "West Ltd");
    // Customer 3 loses "Acme" from the company, so sale 2 must drop out even though its invoice is
    // unchanged.
    ASSERT_TRUE(west.Update());
    EXPECT_EQ(search(), (std::vector<int32_t>{5, 0})) << "the changed customer no longer matches";
}

TEST_F(SalesSearchTest, AFullSearchStopsAt2000RowsNewestFirst) {
    // Invoices 0 to 2499: the 2000 newest end at number 500, and the scan reports itself full with
    // older ones left.
    WriteInvoices(2500, Today(9, 0));
    CSaleSearchFields f;
    f.LastTwoThousandOnly = false;
    CSaleScan scan;
    const std::vector<int32_t> found = Search(f, false, &scan);
    ASSERT_EQ(found.size(), 2000u);
    EXPECT_TRUE(scan.Full);
    EXPECT_EQ(found.front(), 2499);
    EXPECT_EQ(found.back(), 500);

    f.Record = "abc";
    f.LastTwoThousandOnly = true;
    // The record text reads as invoice 0, which lies outside the window of 500 to 2499.
    EXPECT_TRUE(Search(f, false).empty()) << "invoice 0 lies before the last 2000 only when they are searched";
    f.LastTwoThousandOnly = false;
    EXPECT_EQ(Search(f, false), std::vector<int32_t>{0});
    f.Record = "";
    f.LastTwoThousandOnly = true;
    EXPECT_EQ(Search(f, false).back(), 500);
}

// Sales Control reads the stored lines through blocks, newest sale first: a line is found in
// any slot, in another block than its sale's other lines (a sale edited later), and in a field
// that its item number fills to the last byte.
TEST_F(SalesSearchTest, ItemNumbersAreFoundInTheStoredLinesWhereverTheyLie) {
    constexpr int32_t kSales = 400;  // a few blocks of invoices and of lines
    // Each sale owns three consecutive sold lines, 3n to 3n + 2, so sale 7 has 21, 22 and 23.
    // Lines added later start at record 1200.
    constexpr int32_t kOwnLines = 3 * kSales;
    std::vector<CInvoice> invoices(kSales);
    std::vector<CSoldItem> lines(kOwnLines);
    auto line = [](const std::string& item, const std::string& description) {
        CSoldItem l{};
        SetFieldText(l.ItemNumber, item);
        SetFieldText(l.Description, description);
        return l;
    };
    CSale header;
    header.Clear();
    header.Open = 0;
    for (int32_t n = 0; n < kSales; ++n) {
        header.InvoiceNumber = n;
        CInvoice& record = invoices[static_cast<size_t>(n)];
        std::memcpy(record.Header, &header, kSaleHeaderSize);
        std::fill(std::begin(record.SoldRecord), std::end(record.SoldRecord), -1);
        for (int k = 0; k < 3; ++k) {
            const std::string item = "SKU-" + std::to_string(n) + "-" + static_cast<char>('a' + k);
            record.SoldRecord[k] = 3 * n + k;
            lines[static_cast<size_t>(3 * n + k)] = line(item, "line " + std::to_string(n));
        }
    }
    // Sale 7 got a last line long after: it lies in the last slot, far above its others.
    lines.push_back(line("LATE-LINE", "edited"));
    // The number must equal the position of the line just appended; the later additions use
    // kOwnLines + 1 and + 2 in the same order.
    invoices[7].SoldRecord[149] = kOwnLines;
    // Sale 300 lost its middle line and holds one in a slot of the fifth group.
    invoices[300].SoldRecord[1] = -1;
    invoices[300].SoldRecord[70] = kOwnLines + 1;
    lines.push_back(line("MID-SLOT", "moved"));
    // Sale 12's item number fills its field to the last byte; sale 13 names a line past the file.
    CSoldItem full{};
    // Copied as raw bytes so that no terminating zero is left in the field; a search has to stop
    // at the field's end.
    std::memcpy(full.ItemNumber, "ABCDEFGHIJKLMNOPQR", sizeof full.ItemNumber);
    lines.push_back(full);
    invoices[12].SoldRecord[2] = kOwnLines + 2;
    // Record 1250 lies past the 1203 lines written. The sale must still be listed, just without
    // that line.
    invoices[13].SoldRecord[5] = kOwnLines + 50;
    {
        CFile file;
        ASSERT_TRUE(file.Open(LocalSet.GetFileName("Invoices"), OpenFlags::CreateWrite));
        ASSERT_TRUE(file.Write(&kSales, sizeof kSales));
        ASSERT_TRUE(file.Write(invoices.data(), static_cast<uint32_t>(invoices.size() * sizeof(CInvoice))));
        CFile sold;
        ASSERT_TRUE(sold.Open(LocalSet.GetFileName("Sold"), OpenFlags::CreateWrite));
        // The Sold header carries the number of lines, so it is built only after the last line has
        // been appended.
        const CSoldHeader soldHeader{kSoldHeaderMark, 0, static_cast<int32_t>(lines.size())};
        ASSERT_TRUE(sold.Write(&soldHeader, sizeof soldHeader));
        ASSERT_TRUE(sold.Write(lines.data(), static_cast<uint32_t>(lines.size() * sizeof(CSoldItem))));
    }
    struct Case { const char* typed; std::vector<int32_t> found; };
    const Case cases[] = {
        {"late-line", {7}},
        {"mid-slot", {300}},
        {"sku-300-c", {300}},
        {"sku-300-b", {}},
        {"PQR", {12}},                     // the last three bytes of a full field
        {"abcdefghijklmnopqrs", {12}},     // cut to the 17 letters a criterion holds
        {"nowhere", {}},
    };
    for (const Case& c : cases) {
        CSaleSearchFields f;
        f.LastTwoThousandOnly = false;
        f.ItemNumber = c.typed;
        std::vector<int32_t> expected = c.found;
        // Sorting through reverse iterators leaves the numbers in descending order, the order in
        // which the search lists them.
        std::sort(expected.rbegin(), expected.rend());  // newest first
        EXPECT_EQ(Search(f, false), expected) << c.typed;
    }
    CSaleSearchFields many;
    many.LastTwoThousandOnly = false;
    many.ItemNumber = "sku-3";
    std::vector<int32_t> expected;
    // "sku-3" needs the 3 directly after the dash, so only numbers that start with 3 qualify: 1 +
    // 10 + 100 = 111 sales.
    for (int32_t n = kSales - 1; n >= 0; --n)
        if (std::to_string(n)[0] == '3') expected.push_back(n);
    EXPECT_EQ(Search(many, false), expected) << "sales 3, 30-39 and 300-399, across every block";

    // A listed sale carries its own lines in their slots, none of the sale listed before it.
    CSaleSearchFields f;
    f.LastTwoThousandOnly = false;
    f.Description = "e";  // "line", "edited", "moved": every sale but none
    CProductFilter criteria;
    BuildSaleCriteria(f, criteria);
    CSaleTest test;
    std::vector<int32_t> listed;
    SearchSales(criteria, test, [&](const CSale& s) {
        listed.push_back(s.InvoiceNumber);
        const std::string last = FieldText(s.Items[149].ItemNumber);
        // Sale 6 is listed right after sale 7, and sale 299 right after 300, so a slot not emptied
        // between sales would show the previous sale's line here.
        EXPECT_EQ(last, s.InvoiceNumber == 7 ? "LATE-LINE" : "") << s.InvoiceNumber;
        EXPECT_EQ(FieldText(s.Items[70].ItemNumber), s.InvoiceNumber == 300 ? "MID-SLOT" : "") << s.InvoiceNumber;
        EXPECT_EQ(FieldText(s.Items[0].ItemNumber), "SKU-" + std::to_string(s.InvoiceNumber) + "-a");
    });
    EXPECT_EQ(listed.size(), static_cast<size_t>(kSales));
}

TEST_F(SalesSearchTest, SalesTotalReadsEveryListedSaleOnceInDoubles) {
    WriteInvoices(2001, Today(9, 0));
    CFile invoices;
    ASSERT_TRUE(invoices.Open(LocalSet.GetFileName("Invoices"), OpenFlags::ReadWrite));
    CSale sale;
    sale.Clear();
    sale.Total = 0.1f;
    sale.Subtotal = 0.1f;
    sale.CostTotal = 0.05f;
    std::vector<int32_t> listed;
    // Gives invoices 2000 down to 1 their amounts and lists them. Invoice 0 keeps its zero totals
    // and is not listed.
    for (int32_t n = 2000; n >= 1; --n) {
        sale.InvoiceNumber = n;
        ASSERT_GE(invoices.Seek(kInvoicesFile.Offset(n), CFile::begin), 0);
        // Only the header is overwritten; the line numbers behind it in the record stay at -1.
        ASSERT_TRUE(invoices.Write(&sale, kSaleHeaderSize));
        listed.push_back(n);
    }
    invoices.Close();
    // Not an invoice, so the sum has to pass over it: the count below stays at 2000.
    listed.push_back(-1);  // the full row
    const CSalesTotals sums = SumListedSales(listed);
    EXPECT_EQ(sums.Count, 2000) << "the 2000th sale counts too";
    // Each stored float to the cent: 0.1f is 0.100000001, and 2000 of them are 200.00.
    EXPECT_NEAR(sums.Total, 200.0, 1e-9);
    // Gross is subtotal less cost, 0.10 - 0.05 a sale, times 2000. The tolerance is tight enough
    // to show missing rounding: 2000 unrounded copies of 0.1f are about 0.000003 too high.
    EXPECT_NEAR(sums.Gross, 100.0, 1e-9);
}

TEST_F(SalesSearchTest, TodaysListLeavesOutTheFirstHourThatADatedSearchFinds) {
    CSale early;
    // The first sale becomes invoice 0 and the second invoice 1, the numbers expected below.
    ASSERT_GE(early.NewInvoice(), 0);
    early.SaleTime = Today(0, 30);
    early.Open = 0;
    ASSERT_GE(early.Save(), 0);
    CSale later;
    ASSERT_GE(later.NewInvoice(), 0);
    later.SaleTime = Today(9, 0);
    later.Open = 0;
    ASSERT_GE(later.Save(), 0);

    std::vector<int32_t> initial;
    ScanTodaysSales([&](const CSale& s) { initial.push_back(s.InvoiceNumber); });
    EXPECT_EQ(initial, std::vector<int32_t>{1});

    CSaleSearchFields f;
    // Both ends are the same moment, yet the sales at 0:30 and 9:00 are found: the dated search
    // works by whole days.
    f.Start = f.End = CDateTime::Now();
    EXPECT_EQ(Search(f, true), (std::vector<int32_t>{1, 0}));
    f.Start = f.End = CDateTime{CDateTime::Now().Value - 1, CDateTime::valid};
    EXPECT_TRUE(Search(f, true).empty());
}

TEST_F(SalesSearchTest, RowCellsNameThePaymentsOfASearchRow) {
    auto sale = SaleWithLine("x", 1, 1);
    sale->InvoiceNumber = 42;
    CSaleTest test;
    const CSalesListRow unpaid = SaleRowCells(*sale, true, test);
    // The invoice number is padded with zeros to five digits.
    EXPECT_EQ(unpaid[0], "00042");
    EXPECT_EQ(unpaid[5], kNotPaidText);
    // PaymentCount tells how many SlotPayType entries count. Each name is followed by a space, so
    // the cell ends in one.
    sale->PaymentCount = 2;
    sale->SlotPayType[0] = 1;
    sale->SlotPayType[1] = 10;
    const CSalesListRow paid = SaleRowCells(*sale, true, test);
    EXPECT_EQ(paid[5], PayTypeName(1) + " " + PayTypeName(10) + " ");
}

}  // namespace
