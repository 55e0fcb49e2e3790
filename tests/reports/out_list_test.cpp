// "Out of Stock List" on a Danish store: what it lists, finds and prints.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "reports/inventory_out_list.h"
#include "resources/staff_windows.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

const char* const kPrinter = "Page printer 300 dpi";

// Sets up the process-wide tables for a Danish store before a test and clears products, head and
// locale after it, so that these do not pass from one test to the next.
class OutListTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("da_DK");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head = CHead();
        ASSERT_EQ(Head.CheckVersion(), 0);
        InitNumberFormats();  // the quantity form is made from the locale just chosen
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
        SetFieldText(LocalSet.ReportFont, "Arial");
        // 2480 by 3508 dots at 300 dpi is an A4 page: 2480 / 300 = 8.27 inches, or 210 mm.
        AddPagePrinter(kPrinter, 2480, 3508, 300);
    }
    void TearDown() override {
        ForgetProducts();
        Head = CHead();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Stores one product at price 4.5; an empty description becomes "about " and the item number.
    // The assertion leaves just this helper, so a failed add marks the test as failed while the
    // test body goes on.
    static void Add(const std::string& item, float stock, uint8_t options = 0, const std::string& description = "") {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description.empty() ? "about " + item : description);
        p.Stock = stock;
        p.Options = options;
        p.Prices[0] = 4.5f;
        ASSERT_TRUE(p.Add()) << item;
    }
    // The list's column 0, top to bottom.
    static std::vector<std::string> Items(CWindowProbe& d) {
        std::vector<std::string> items;
        for (int row = 0; row < d.RowCount(IDC_OS_LIST); ++row) items.push_back(d.RowText(IDC_OS_LIST, row));
        return items;
    }
    static std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }
    CUiDriver Driver;
};

// Stock 0.5 is in and stock 1 is out, while HID, SRV and OLD have stock 0 and stay out because of
// their option bits. The rows come in item order, not in the order added: '-' sorts before '2',
// which puts 1-2 ahead of 123.
TEST_F(OutListTest, OutListsWhatIsBelowOneAndFindMatchesAnywhereInTheItemNumber) {
    Add("A12", 0.5f, 0, "Tomato soup 400 g, organic");
    Add("123", 0);
    Add("1-2", -2);
    Add("ONE", 1);
    Add("HID", 0, 0x01);
    Add("SRV", 0, 0x04);
    Add("OLD", 0, 0x80);
    Driver.OnDialog(IDD_INVENTORY_OUT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Lager Ud");
        EXPECT_EQ(d.FocusedId(), IDC_OS_SEARCH);
        EXPECT_EQ(Items(d), (std::vector<std::string>{"1-2", "123", "A12"}));
        EXPECT_EQ(d.RowText(IDC_OS_LIST, 2, 2), "0,50");
        EXPECT_EQ(d.RowText(IDC_OS_LIST, 2, 3), "4,50");
        ExpectTidyWindow(d, IDD_INVENTORY_OUT, "Out of Stock List");
        EXPECT_LT(d.ClientSize().cx, 1024);
        EXPECT_LT(d.ClientSize().cy, 768);
        EXPECT_TRUE(d.SavePng(Png("out_of_stock_list.png")));

        // 123 holds "12" at its start and A12 at its end; in 1-2 the hyphen separates the digits,
        // so it drops out.
        d.SetText(IDC_OS_SEARCH, "12");
        d.Key(VK_RETURN);
        EXPECT_EQ(d.Caption(), "Find Vare");
        EXPECT_EQ(Items(d), (std::vector<std::string>{"123", "A12"}));

        Driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPrinter); });
        d.Click(IDC_OS_PRINT);
        d.Click(IDOK);
    });
    CInventoryOutList list;
    list.DoModal();
    const auto documents = PrintedDocuments(kPrinter);
    ASSERT_EQ(documents.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& page : documents[0].Pages)
        for (const auto& t : page.Texts) texts.push_back(t.Text);
    for (const char* wanted : {"Vare#", "Beskrivelse", "Tomato soup 400 g, organi", "123"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    // The description has 26 characters and its column takes 25, so the final c is cut; the whole
    // text on a page would mean that no cut was made.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Tomato soup 400 g, organic"), texts.end());
}

TEST_F(OutListTest, ThePrintoutCutsEachColumn) {
    std::string header, body;
    // The cuts are 13, 25, 8 and 9 characters: the 16-letter item number ends at M, the 9-digit
    // stock loses its 9 and the 10-digit price its 0.
    BuildOutListPrint({{"ABCDEFGHIJKLMNOP", "Tomato soup 400 g, organic", "123456789", "1234567890"}}, header, body);
    EXPECT_EQ(header, "Vare#\tBeskrivelse\tLager\tPris\n");
    EXPECT_EQ(body, "ABCDEFGHIJKLM\tTomato soup 400 g, organi\t12345678\t123456789\n");
}

TEST_F(OutListTest, MoreThanThreeHundredEndWithTheFullRow) {
    // 301 products make 301 rows: 300 items and the notice that the list is full. Starting at 1000
    // gives the numbers equal length, so text order is number order and P1300, the last, is the
    // one left out.
    for (int n = 0; n < 301; ++n) Add("P" + std::to_string(1000 + n), 0);
    Driver.OnDialog(IDD_INVENTORY_OUT, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_OS_LIST), 301);
        const auto items = Items(d);
        const auto full = std::find(items.begin(), items.end(), "List is full");
        ASSERT_NE(full, items.end());
        EXPECT_EQ(d.RowText(IDC_OS_LIST, static_cast<int>(full - items.begin()), 1), " !!! Display limit reached");
        EXPECT_EQ(std::find(items.begin(), items.end(), "P1300"), items.end());
        d.Click(IDOK);
    });
    CInventoryOutList list;
    list.DoModal();
}

}  // namespace
