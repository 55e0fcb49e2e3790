/*
 * Drives the products window through its Change All, update flag, average cost, print and send
 * commands, then checks both the list cells and the stored products. The fixture resets the shared
 * globals, puts in a recording progress display and an access check that refuses nothing, and
 * takes both hooks out again afterwards. A test stores its products first, then hands Run an
 * action that works the open window. Answers to message boxes, popup menus and dialogs are queued
 * on Driver before the command that raises them, since the command gives no chance to answer in
 * between.
 */
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/menu.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printerwindows.h"
#include "products/products_window.h"
#include "resources/products_window.h"
#include "resources/store_select.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/vendors.h"
#include "support/barcode_scan.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

// Holds what the progress display was told. It lives outside the display because the maker gives
// the display away in a unique_ptr, so it may be gone when a test looks. LastPos starts at -1 to
// tell "no position yet" from position 0.
struct CProgressLog {
    std::vector<int32_t> Ranges;
    int32_t LastPos = -1;
    int Positions = 0;
};
CProgressLog ProgressLog;

// Output and errors both go to the output path, which is read back as the result. A nonzero exit
// returns a text starting with "failed: " and raises no test failure itself, so the caller's
// searches in the text have to catch it.
std::string RunTool(const std::string& command, const std::string& output) {
    if (std::system((command + " > '" + output + "' 2>&1").c_str()) != 0) return "failed: " + command;
    const std::vector<uint8_t> bytes = ReadBytes(output);
    return std::string(bytes.begin(), bytes.end());
}

// Only the first range and position reach the shared ProgressLog; the second of each pair is
// dropped.
class CRecordingProgress : public CProgress {
public:
    void Start(int32_t range1, int32_t, const std::string&) override { ProgressLog.Ranges.push_back(range1); }
    void SetPos(int32_t pos1, int32_t) override {
        ProgressLog.LastPos = pos1;
        ++ProgressLog.Positions;
    }
};

class ProductsChangeTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        // Head is replaced before its fields are set, so no value from an earlier test remains.
        // The two decimals are why cells read "2.50" and "10.00".
        Head = CHead();
        Head.ProductCapacity = 3000;
        Head.QtyDecimals = Head.PercentDecimals = Head.TaxPercentDecimals = 2;
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        for (CListTable* list : {&DeptList, &CatList, &LocationList}) list->Clear();
        // "Sko" is the one known category, while the department list stays empty, so a department
        // name typed in a test is unknown.
        CatList.Add("Sko", "", 0, "Product Cat");
        LoadVendorList();
        ASSERT_EQ(LoadProducts(), "");
        ProgressLog = CProgressLog();
        SetProgressMaker([](CWnd*) { return std::make_unique<CRecordingProgress>(); });
        // False means the right is not refused, so the commands run without a question about
        // access.
        SetAccessCheck([](int) { return false; });
    }
    void TearDown() override {
        // The hooks are set through free functions and would outlast the fixture, so they are
        // cleared before the base class tears down.
        SetAccessCheck(nullptr);
        SetProgressMaker(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Adds the record directly, without the window. Fields not passed in keep the defaults of
    // CProduct. A failed ASSERT ends only this helper, so the calling test still goes on.
    static void Store(const std::string& item, const std::string& description, float price, float stock,
                      float cost = 0) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        p.Prices[0] = price;
        p.Stock = stock;
        p.Cost = cost;
        ASSERT_TRUE(p.Add());
    }
    // Reads the product again on each call, so a check sees what was stored and not what the
    // window holds. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    static CProduct Stored(const std::string& item) {
        CProduct p;
        EXPECT_GE(p.ReadByItemNumber(item), 0) << item;
        return p;
    }
    // The handler must be set before DoModal, which returns only when the window has closed. A
    // failed ASSERT inside action leaves just that lambda, so the OK click still runs and closes
    // the window.
    void Run(const std::function<void(CWindowProbe&, CNewItemDlg&)>& action) {
        CNewItemDlg window;
        Driver.OnDialog(IDD_PRODUCTS, [&](CWindowProbe& d) {
            Driver.Pump();
            action(d, window);
            d.Click(IDOK);
        });
        window.DoModal();
    }
    static std::string Png(const std::string& name) {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    std::vector<uint8_t> Products() const { return ReadBytes(Data + "Prod.tlr"); }

    CUiDriver Driver;
};

TEST_F(ProductsChangeTest, FillStockAsksThenChangesEveryListedProductAndItsCellOnly) {
    for (int n = 0; n < 1001; ++n) Store("K" + std::to_string(1000 + n), "k", 10, 4);
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.SetText(IDC_PW_ITEM, "k");
        d.Click(IDC_PW_SEARCH);
        // Items run from K1000 to K2000. The 1001 rows are the "!!! More..." row plus the 1000
        // products K1000 to K1999, so K2000 is left for the next group and must keep its stock of
        // 4.
        ASSERT_EQ(d.RowCount(IDC_PW_LIST), 1001);
        d.SetText(IDC_PW_CHANGE_ALL, "2.5");
        const std::vector<uint8_t> before = Products();
        Driver.ExpectMessageBox("\nFill all listed Qty's with the field Change All?\n\n", IDCANCEL);
        ASSERT_TRUE(d.Command(32855));
        EXPECT_EQ(Products(), before) << "Cancel writes nothing";

        Driver.ExpectMessageBox("\nFill all listed Qty's with the field Change All?\n\n", IDOK);
        ASSERT_TRUE(d.Command(32855));
        // The range counts rows, with the "!!! More..." row among them, so it is 1001 and the last
        // position is 1000.
        EXPECT_EQ(ProgressLog.Ranges, std::vector<int32_t>{1001});
        EXPECT_EQ(ProgressLog.LastPos, 1000);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 0), "!!! More...");
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 1, 9), "2.50");
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 1, 3), "10.00");
    });
    const std::vector<uint8_t> bytes = Products();
    float stock = 0;
    std::memcpy(&stock, bytes.data() + 192, 4);
    EXPECT_EQ(stock, 2.5f);
    // 2.5 is 1.25 times 2, which as a single precision float is 0x40200000, or 00 00 20 40 with
    // the low byte first. Comparing the bytes too pins the byte order in the file.
    const uint8_t expected[4] = {0x00, 0x00, 0x20, 0x40};
    EXPECT_EQ(std::memcmp(bytes.data() + 192, expected, 4), 0);
    EXPECT_EQ(Stored("K1999").Stock, 2.5f);
    EXPECT_EQ(Stored("K2000").Stock, 4) << "not listed: the next group";
}

TEST_F(ProductsChangeTest, PriceCommandsFollowTheRightClickedColumnOrThePriceOneEntries) {
    Store("A1", "Mug", 10, 1, 8);
    Run([&](CWindowProbe& d, CNewItemDlg& window) {
        d.Click(IDC_PW_LIST_ALL);
        d.SetText(IDC_PW_CHANGE_ALL, "10");
        Driver.ExpectMessageBox("Multiply all listed Prices by change%?\n\n", IDOK);
        // The entry is taken as a percentage to add: 10.00 times 1.10 gives 11.00.
        d.Command(32854);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 3), "11.00");

        d.SetText(IDC_PW_CHANGE_ALL, "7.5");
        // The popup opens inside the right click, so its answer is set beforehand. This command
        // takes its price from the clicked column: column 3 shows Prices[0], so column 6 changes
        // Prices[3].
        Driver.OnPopupMenu([](const CMenu&) { return UINT{32849}; });
        Driver.ExpectMessageBox("\nFill all listed Prices with the field Change All?\n\n", IDOK);
        ASSERT_TRUE(d.RightClickCell(IDC_PW_LIST, 0, 6));
        EXPECT_EQ(window.RightClickedColumn, 6);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 6), "7.50");
        EXPECT_EQ(Stored("A1").Prices[3], 7.5f);

        Driver.ExpectMessageBox("\nFill all listed Prices with the field Change All?\n\n", IDOK);
        // Sent without a right click, this command sets the column to 3 itself. The 6 left by the
        // earlier click must not steer it, and Prices[0] goes from 11 to 7.5.
        d.Command(33178);
        EXPECT_EQ(window.RightClickedColumn, 3);
        EXPECT_EQ(Stored("A1").Prices[0], 7.5f);

        // With the comma, "1,5" is not a number under en_US. The question comes first and the text
        // is checked only after OK, so two boxes are queued, and the file must stay the same byte
        // for byte.
        d.SetText(IDC_PW_CHANGE_ALL, "1,5");
        Driver.ExpectMessageBox("\nAdd to all listed Costs by Change All?\n\n", IDOK);
        Driver.ExpectMessageBox("Change All does not hold a number.", IDOK);
        const std::vector<uint8_t> before = Products();
        d.Command(32857);
        EXPECT_EQ(Products(), before);
    });
}

TEST_F(ProductsChangeTest, ListNamesMustBeKnownAndFixedValuesNeedNoChangeAll) {
    Store("A1", "Mug", 10, 1);
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.Click(IDC_PW_LIST_ALL);
        d.SetText(IDC_PW_CHANGE_ALL, "nobody");
        // Unknown names are refused without the "Fill all" question, unlike the number check on
        // costs, which comes after it.
        Driver.ExpectMessageBox(
            "This is not a defined Supplier.\nPlease check your spelling or create this vendor first.\n", IDOK);
        d.Command(32848);
        Driver.ExpectMessageBox("This is not a valid Afdeling.", IDOK);
        d.Command(32945);

        // Lower case "sko" finds the category "Sko", and the cell then shows the list's own
        // spelling.
        d.SetText(IDC_PW_CHANGE_ALL, "sko");
        Driver.ExpectMessageBox("Fill all listed Categories with the field Change All?\n\n", IDOK);
        d.Command(32890);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 15), "Sko");

        // Change All still holds "sko" here. The tax and printer entries carry their value in the
        // command, so that text does not matter to them.
        Driver.OnPopupMenu([](const CMenu&) { return UINT{33185}; });
        Driver.ExpectMessageBox("Set all listed items to Taxes 1 & 4?\n\n", IDOK);
        ASSERT_TRUE(d.RightClickCell(IDC_PW_LIST, 0, 18));
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 18), "7");
        Driver.OnPopupMenu([](const CMenu&) { return UINT{33234}; });
        Driver.ExpectMessageBox("Set all listed items to Printers 1 & 3?\n\n", IDOK);
        ASSERT_TRUE(d.RightClickCell(IDC_PW_LIST, 0, 27));
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 27), "1,3");
    });
    const CProduct p = Stored("A1");
    EXPECT_EQ(p.Category, CatList.GetID("Sko"));
    EXPECT_EQ(p.TaxID, 7);
    // Printers 1 and 3 are kept as bits, 1 + 4 = 5. The tax choice is not built that way: taxes 1
    // and 4 are stored as 7, where bits would give 9.
    EXPECT_EQ(p.Printers, 5);
    EXPECT_EQ(p.Vendors[0], 0);
}

TEST_F(ProductsChangeTest, UpdateFlagsBySelectionAndForTheWholeListAndListedByFlag) {
    Store("ab1", "one", 1, 1);
    Store("ab2", "two", 1, 1);
    Store("cd3", "three", 1, 1);
    Run([&](CWindowProbe& d, CNewItemDlg& window) {
        d.Click(IDC_PW_LIST_ALL);
        ASSERT_TRUE(d.Key('S', false, true));
        EXPECT_EQ(Stored("ab1").Options2, 0) << "no row chosen";
        d.PickText(IDC_PW_LIST, "ab2");
        ASSERT_TRUE(d.Key('S', false, true));
        EXPECT_EQ(Stored("ab2").Options2, kProductUpdateFlag);
        d.Command(33325);
        EXPECT_EQ(Stored("cd3").Options2, kProductUpdateFlag);
        d.PickText(IDC_PW_LIST, "ab1");
        ASSERT_TRUE(d.Key('A', false, true));
        EXPECT_EQ(Stored("ab1").Options2, 0);

        d.SetText(IDC_PW_ITEM, "ab");
        // A stale start of 7 would skip past the two matches. Listing by flag has to begin again
        // at 0, which the check on PagingStart confirms.
        window.PagingStart = 7;
        d.Command(33317);
        ASSERT_EQ(d.RowCount(IDC_PW_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 0), "ab2");
        EXPECT_EQ(window.PagingStart, 0);
        d.Command(33320);
        ASSERT_EQ(d.RowCount(IDC_PW_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 0), "ab1");
        // The item field still holds "ab", yet List All must bring back cd3 as well, or the
        // command that clears the flags would leave cd3 flagged.
        d.Click(IDC_PW_LIST_ALL);
        d.Command(33326);
    });
    for (const char* item : {"ab1", "ab2", "cd3"}) EXPECT_EQ(Stored(item).Options2, 0) << item;
}

TEST_F(ProductsChangeTest, SetAvgCostRunsBesideTheWindowAndSaysWhenDone) {
    Store("A1", "Mug", 10, 1, 8);
    Store("B2", "Cup", 10, 1, 3);
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.Click(IDC_PW_LIST_ALL);
        const std::string avgCell = d.RowText(IDC_PW_LIST, 0, 12);
        Driver.ExpectMessageBox("Set the Avg Cost to the current Cost on all listed Items?", IDYES);
        Driver.ExpectMessageBox("Operation is complete.\n\nTo view the new Avg Cost update the list.", IDOK);
        ASSERT_TRUE(d.Command(33170));
        // The work goes on after the command returns, so the test polls for the second box, the
        // one that reports completion. Pump lets that box come up, and 500 waits of 2 ms bound the
        // sleeping to about one second if it never does.
        for (int wait = 0; wait < 500 && Driver.MessageBoxTexts().size() < 2; ++wait) {
            Driver.Pump();
            usleep(2000);
        }
        ASSERT_EQ(Driver.MessageBoxTexts().size(), 2u);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 12), avgCell) << "the list is not filled again";
    });
    EXPECT_EQ(Stored("A1").AvgCost, 8);
    EXPECT_EQ(Stored("B2").AvgCost, 3);
}

TEST_F(ProductsChangeTest, TheStockListPrintsTheListedRows) {
    Head.ReportFontSize = 10;
    LocalSet.LineWidth = 40;
    SetFieldText(LocalSet.ReportFont, "Arial");
    Store("A1", "Mug", 10, 3);
    // Cut to 31 characters this reads "Teapot with a very long name th", so "that is cut" must be
    // absent from the page.
    Store("B2", "Teapot with a very long name that is cut", 10, 12);
    const std::string pdf = Root + "stock.pdf";
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        Driver.ExpectMessageBox("There are no products listed.", IDOK);
        d.Command(33164);
        d.Click(IDC_PW_LIST_ALL);
        // Answering the print dialog with a file path sends the pages to that PDF, which can then
        // be read back as text.
        Driver.OnPrintDialog([&](CPrintDialog&) { return pdf; });
        d.Command(33164);
    });
    ASSERT_TRUE(fs::exists(pdf));
    // The final "-" makes pdftotext write to standard output, which RunTool redirects into
    // page.txt. Without the tool the text starts with "failed: " and the search for the heading
    // fails.
    const std::string text = RunTool("pdftotext -layout '" + pdf + "' -", Root + "page.txt");
    EXPECT_NE(text.find("Product Listing"), std::string::npos) << text;
    EXPECT_NE(text.find("========================================"), std::string::npos);
    EXPECT_NE(text.find("Mug"), std::string::npos);
    EXPECT_NE(text.find("3.00"), std::string::npos);
    EXPECT_EQ(text.find("that is cut"), std::string::npos) << "cut to 31 characters";
    EXPECT_TRUE(PdfPageToPng(pdf, 1, 60, Png("stock_list.png")));
}

TEST_F(ProductsChangeTest, SendingWithTheStoreChoiceCancelledSendsNothing) {
    Store("A1", "Mug", 10, 3);
    // The folder is made up front because fs::is_empty throws on a path that does not exist.
    fs::create_directories(Root + "Remote");
    Run([&](CWindowProbe& d, CNewItemDlg& window) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        for (UINT id : {33316u, 33336u, 33049u, 32990u, 33317u, 33318u, 33170u, 33164u, 32855u})
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        d.Click(IDC_PW_LIST_ALL);
        // No store chosen: nothing is written or sent.
        Driver.OnDialog(IDD_STORE_SELECT, [](CWindowProbe& choose) { choose.Click(IDCANCEL); });
        window.SendCommand(33316);
        // The caption shows that sending never began, and the empty folder checked after closing
        // shows that nothing was written there.
        EXPECT_NE(d.Caption(), "*** Sending Update ***");
        EXPECT_TRUE(d.SavePng(Png("products_change.png")));
    });
    EXPECT_TRUE(fs::is_empty(Root + "Remote"));
}

}  // namespace
