// The customer editor's History page (the road of selling: a past item or a past sale into the
// current sale or a new one) and its printed customer sheet.
#include <memory>

#include "customers/customer_history.h"
#include "customers/customer_new.h"
#include "customers/customer_sheet.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "print/printerslots.h"
#include "resources/add_sale.h"
#include "resources/customer_new.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "screen_png.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// One line of a past sale. Bit 0x02 in Options2 keeps a line out of the history, as does an empty
// description.
struct CLine {
    const char* Item;
    const char* Description;
    uint8_t Options2;
};

// Builds thirteen closed sales, numbered 0 to 12, one product and one customer whose recent sales
// are 12 and 7. The next new sale is therefore number 13, which the tests count on.
class CustomerNewHistoryTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetUserLocale("en_US");
        InitNumberFormats();
        SetSoundService(&Sounds);
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
        CProduct bike;
        SetFieldText(bike.ItemNumber, "C1");
        SetFieldText(bike.Description, "Cykel");
        bike.Prices[0] = 100;
        // C1 is the one item with a product record, so it alone can show a stock figure and be
        // taken from a past sale as a stocked item.
        bike.Stock = 7;
        ASSERT_TRUE(bike.Add());
        ReadInvoiceCount(InvoiceCount);
        auto sale = std::make_unique<CSale>();
        for (int n = 0; n < 13; ++n) {
            ASSERT_EQ(sale->NewInvoice(), n);
            sale->Open = 0;
            // Sale 12 has two lines that show (C1 and L9) and two that do not: X1 by its option
            // bit and Z1 by its empty description. The other sales hold a single helmet line.
            const std::vector<CLine> lines =
                n == 12 ? std::vector<CLine>{{"C1", "Cykel", 0}, {"L9", "Lygte", 0}, {"X1", "Skjult", 0x02}, {"Z1", "", 0}}
                        : std::vector<CLine>{{"H1", "Hjelm", 0}};
            for (size_t k = 0; k < lines.size(); ++k) {
                CSaleItem& item = sale->Items[k];
                SetFieldText(item.ItemNumber, lines[k].Item);
                SetFieldText(item.Description, lines[k].Description);
                item.Options2 = lines[k].Options2;
                item.Product = 1;
                item.Qty = 1;
                item.Price = item.Amount = 100;
            }
            ASSERT_EQ(sale->Save(), n);
        }
        CCustomer anna = MakeCustomer("Anna Berg");
        anna.RecentInvoices[0] = 12;
        anna.RecentInvoices[1] = 7;
        ASSERT_TRUE(anna.Add());
        Anna = anna.Id;
        CurrentSale.Clear();
        CurrentSale.Open = 0;
        // CurrentSale is a global, so it is put into the state without a sale: closed and with
        // number -1.
        CurrentSale.InvoiceNumber = -1;
    }
    void TearDown() override {
        ReleaseSaleLock();
        // The service keeps a pointer to Sounds, a member of this fixture, so it is taken out
        // before the fixture goes away.
        SetSoundService(nullptr);
        CustomerStoreTest::TearDown();
    }
    int Dings() const {
        int dings = 0;
        for (const auto& call : Sounds.Calls()) dings += call.What == "Ding";
        return dings;
    }
    // Adds up the quantity over all lines of the item, which holds whether a second helping joins
    // the first line or gets its own. LinesOf counts the lines instead.
    static float QtyOf(const CSale& sale, const char* item) {
        float qty = 0;
        for (const CSaleItem& line : sale.Items)
            if (FieldText(line.ItemNumber) == item) qty += line.Qty;
        return qty;
    }
    static int LinesOf(const CSale& sale, const char* item) {
        int count = 0;
        for (const CSaleItem& line : sale.Items) count += FieldText(line.ItemNumber) == item;
        return count;
    }
    CRecordingSoundService Sounds;
    uint16_t Anna = 0;
};

TEST_F(CustomerNewHistoryTest, TheRecentSalesShowTheirShownLinesWithTheStock) {
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(Anna));
    // The newer sale comes first, and the separator stands between sales, not after the last. L9
    // and H1 have no product record, so their stock is blank.
    const std::vector<CRecentSaleRow> expected = {
        {"Rekord#", "12", ""},  {"Cykel", "C1", FormatQty(7)}, {"Lygte", "L9", ""},
        {"================", "====", "===="}, {"Rekord#", "7", ""}, {"Hjelm", "H1", ""},
    };
    EXPECT_EQ(RecentSaleRows(anna), expected);
}

TEST_F(CustomerNewHistoryTest, AnItemGoesIntoTheOpenSaleAndASaleClosesTheEditor) {
    ASSERT_EQ(StartNewSale(), 13);
    CUiDriver driver;
    driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
        // Lets the editor finish its pending messages before a tab is chosen.
        driver.Pump();
        ASSERT_TRUE(e.SelectTab(IDC_CN_TABS, 3));
        EXPECT_EQ(e.RowCount(IDC_CN_HISTORY), 6);
        EXPECT_TRUE(e.SavePng(ScreenPng("customer_new_history_rows")));
        // The separator does nothing.
        e.PickRow(IDC_CN_HISTORY, 3);
        // An item row, answered 1: a line of it in this sale, and the editor stays.
        driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) {
            EXPECT_EQ(a.Text(IDC_AS_FIRST_TEXT), "Add this item to this sale?");
            a.Click(IDC_AS_FIRST);
        });
        e.PickRow(IDC_CN_HISTORY, 1);
        EXPECT_EQ(LinesOf(CurrentSale, "C1"), 1);
        EXPECT_EQ(Dings(), 1);
        EXPECT_TRUE(e.Window()->IsWindow());
        // A sale row, answered 1: its lines in this sale, and the editor closes as by OK.
        driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) {
            EXPECT_EQ(a.Text(IDC_AS_FIRST_TEXT), "Add these items to the current sale?");
            a.Click(IDC_AS_FIRST);
        });
        // This pick ends the editor, so nothing may use its probe afterwards; the checks go on
        // after DoModal has returned.
        e.PickRow(IDC_CN_HISTORY, 0);
    });
    CCustomerNew editor;
    editor.CustomerId = Anna;
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 13);
    EXPECT_FLOAT_EQ(QtyOf(CurrentSale, "C1"), 2);  // the item, then invoice 12's stocked line
    auto stored = std::make_unique<CSale>();
    // Reading the sale back from the file shows that the added lines were stored and not just held
    // in CurrentSale.
    ASSERT_TRUE(stored->ReadInvoice(13));
    EXPECT_FLOAT_EQ(QtyOf(*stored, "C1"), 2);
}

TEST_F(CustomerNewHistoryTest, WithoutAnOpenSaleTheItemsStartANewOneWhenTheCashierSaysYes) {
    struct Case {
        int Answer;
        int32_t Invoice;
    };
    // No must come first: it leaves the number at -1, and the Yes case then still starts without
    // an open sale and takes 13.
    for (const Case& c : {Case{IDNO, -1}, Case{IDYES, 13}}) {
        CUiDriver driver;
        driver.ExpectMessageBox("Start a new sale with these items?", c.Answer);
        EXPECT_EQ(AddPastSaleItems(12), c.Answer == IDYES);
        EXPECT_EQ(CurrentSale.InvoiceNumber, c.Invoice);
    }
    EXPECT_TRUE(CurrentSale.IsOpen());
    EXPECT_EQ(LinesOf(CurrentSale, "C1"), 1);
    CUiDriver driver;
    // The second answer puts the item into a new sale. Number 14 holds one C1 line, so nothing was
    // carried over from 13.
    driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) { a.Click(IDC_AS_SECOND); });
    EXPECT_EQ(AddPastItem("C1"), CPastItemAdded::ToNewSale);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 14);
    EXPECT_EQ(LinesOf(CurrentSale, "C1"), 1);
    // Escape counts as no answer: the result is None and the sale keeps its single line.
    driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) { a.Key(VK_ESCAPE); });
    EXPECT_EQ(AddPastItem("C1"), CPastItemAdded::None);
    EXPECT_EQ(LinesOf(CurrentSale, "C1"), 1);
}

TEST(CustomerSheet, TheTypedAddressPrintsWithoutEmptyLines) {
    struct Case {
        CCustomerSheet Sheet;
        std::vector<std::string> Lines;
    };
    // Empty fields drop out, and city, state and postal code share a line. The comma and blank
    // belong to the city: "8000" stands alone without them, while "Aarhus" keeps them with nothing
    // behind.
    const Case kCases[] = {
        {{"Anna Berg", "Berg ApS", "Torvet 2", "Aarhus", "DK", "8000", "555-0101"},
         {"Anna Berg", "Berg ApS", "Torvet 2", "Aarhus, DK 8000", "555-0101"}},
        {{"Bo", "", "", "", "", "8000", ""}, {"Bo", "8000"}},
        {{"Bo", "", "", "Aarhus", "", "", ""}, {"Bo", "Aarhus, "}},
        {{"Bo", "", "", "", "", "", ""}, {"Bo"}},
    };
    for (const Case& c : kCases) EXPECT_EQ(CustomerSheetLines(c.Sheet), c.Lines) << c.Sheet.Name;
}

TEST_F(CustomerNewHistoryTest, TheSheetPrintsOnPrinterOneAndTheDefaultComesBack) {
    CUiDriver driver;
    for (const char* queue : {"Receipt", "Office"}) driver.AddPrinterQueue(queue);
    SetStartupDefaultPrinter("Office");
    LocalSet.FillEmptyPrinterSlots();
    // Slot 0 gets the receipt printer while Office stays the system default, so the queue of the
    // job tells which of the two was used.
    LocalSet.SetPrinter("Receipt", "CUPS raw", "", 0);
    PrintCustomerSheet({"Anna Berg", "", "Torvet 2", "Aarhus", "", "8000", ""});
    ASSERT_EQ(driver.PrinterJobs().size(), 1u);
    EXPECT_EQ(driver.PrinterJobs()[0].Queue, "Receipt");
    EXPECT_EQ(driver.PrinterJobs()[0].Title, "Customer");
    const std::string& bytes = driver.PrinterJobs()[0].Bytes;
    // The job is searched for the texts rather than compared whole, as it also holds the printer's
    // own bytes. With no state given, the postal code follows the city's comma directly.
    for (const char* line : {"Anna Berg", "Torvet 2", "Aarhus, 8000"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
    std::string now;
    ASSERT_TRUE(GetDefaultPrinter(now));
    EXPECT_EQ(now, "Office");
    SetStartupDefaultPrinter("");
    // Both values are process-wide and would otherwise reach the next test.
    SavedDefaultPrinter = {};
}

}  // namespace
