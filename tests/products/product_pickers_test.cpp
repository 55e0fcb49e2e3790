// The product pickers: "Find Product Advanced" and "Inventory Find".
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "products/inv_find.h"
#include "products/list_db.h"
#include "products/product_picture.h"
#include "products/products_commands.h"
#include "resources/inv_find.h"
#include "resources/list_db.h"
#include "resources/products_window.h"
#include "resources/quick_add.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

// Base for the tests of both pickers. Before a test runs, SetUp puts the process-wide state
// (access check, locale, Head, terms, settings, lists, products) to known values, so a test
// depends on nothing an earlier one left behind. Tests then store products with Store or
// WriteProducts, script the window through Driver, and check either the window's public results or
// the bytes it wrote to Defaults.tlr.
class PickerTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetAccessCheck(nullptr);  // every right refused until a test grants them
        SetUserLocale("en_US");
        Head = CHead();
        // The capacity must stay above the 2500 products that the paging test writes. The two
        // decimals are what expected texts such as "12.00" and "89.50" rest on.
        Head.ProductCapacity = 3000;
        Head.QtyDecimals = Head.PercentDecimals = Head.TaxPercentDecimals = 2;
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        // These lists are globals and outlive a test, so they are emptied before filling. Of the
        // modifier lists just the first is used here, so just that one is cleared.
        for (CListTable* list : {&DeptList, &CatList, &ModLists[0]}) list->Clear();
        DeptList.Add("Shoes", "", 0, "Product Dept");
        CatList.Add("Boots", "", 0, "Product Cat");
        CatList.Add("Sandals", "", 0, "Product Cat");
        ModLists[0].Add("Large", "", 0, "Mod 1");
        bool failed = false;
        // Store looks the vendor up in VendorList, so Acme has to be added and the list loaded
        // before a test stores its first product.
        FindOrAddVendor("Acme", failed);
        LoadVendorList();
        // An empty string means the load succeeded. A fatal failure inside SetUp makes the test
        // framework skip the test body, so no test runs on a half-loaded product table.
        ASSERT_EQ(LoadProducts(), "");
    }
    // Takes back the process-wide access check and locale before the base class clears up, so that
    // they do not leak into tests of other fixtures.
    void TearDown() override {
        SetAccessCheck(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Creates the picture folder on demand; an existing folder is no error. The path is resolved
    // against the current directory at the time of the call.
    static std::string Png(const std::string& name) {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    // Adds a product in Shoes, Boots and Acme and returns the number that Add gave it. A failed
    // Add is recorded, but the test goes on with whatever number the record holds.
    static uint16_t Store(const std::string& item, const std::string& description,
                          const std::function<void(CProduct&)>& fill = {}) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        p.Department = DeptList.GetID("Shoes");
        p.Category = CatList.GetID("Boots");
        p.Vendors[0] = VendorList.GetID("Acme");
        // Runs after the defaults are set, so a test can override any of them, for example the
        // category. The check is needed because calling an empty std::function throws.
        if (fill) fill(p);
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    // count products P100000, P100001 ... written straight into the files, then loaded.
    void WriteProducts(int count) {
        // For 2500 products this holds 0, 2500, 2501, 1, 0. The fields are 16 bits wide, so count
        // must stay below 65535 or count + 1 wraps round to 0.
        const CProductIndexHeader header{0, static_cast<uint16_t>(count), static_cast<uint16_t>(count + 1), 1, 0};
        std::ofstream index(Data + "ProdIdx.tlr", std::ios::binary | std::ios::trunc);
        std::ofstream records(Data + "Prod.tlr", std::ios::binary | std::ios::trunc);
        index.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int n = 0; n < count; ++n) {
            CProduct p;
            // Numbers start at 1 because the pickers report 0 for "no product chosen". Item
            // numbers start at P100000 and keep one length, so their text order equals their
            // numeric order: n = 1000 gives product 1001 with item P101000.
            p.ProductNumber = static_cast<uint16_t>(n + 1);
            SetFieldText(p.ItemNumber, "P" + std::to_string(100000 + n));
            // The index entry and the record for n are written in the same pass and carry the same
            // product number and item number, which keeps the two files in step.
            CProductIndexEntry e{p.ProductNumber, 1, 0, {}};
            SetFieldText(e.ItemNumber, FieldText(p.ItemNumber));
            index.write(reinterpret_cast<const char*>(&e), sizeof e);
            records.write(reinterpret_cast<const char*>(&p), sizeof p);
        }
        // Both streams must be closed before loading: until then the last records may still sit in
        // the stream buffers and the load would read short files.
        index.close();
        records.close();
        // A failed ASSERT returns from this helper, not from the test that called it; the test
        // then goes on to its own row counts.
        ASSERT_EQ(LoadProducts(), "");
    }
    // The callback answers whether a right is refused, so returning false for every id grants them
    // all.
    static void GrantAll() {
        SetAccessCheck([](int) { return false; });
    }
    // Reads the file again on each call, so a test sees what has reached the disk at that moment,
    // even while a window is open. The tests use three runs of one byte per column: this finder's
    // widths from 86, the Products window's shown flags from 156 and this finder's shown flags
    // from 186. Column 15 is therefore at 101, 171 and 201.
    std::vector<uint8_t> Defaults() const { return ReadBytes(Data + "Defaults.tlr"); }
    // The id must belong to a list control of the probed window: the cast is not checked at run
    // time, and a missing control would give a null reference.
    static CListCtrl& List(CWindowProbe& d, int id) { return *static_cast<CListCtrl*>(d.Window()->GetDlgItem(id)); }
    static void Select(CWindowProbe& d, int id, int row) {
        // Sets the row state directly instead of clicking, because a click on a product row
        // already chooses it. The Enter tests need a row that is selected but not yet chosen.
        List(d, id).SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The row whose first column is text; -1 when none.
    static int RowOf(CWindowProbe& d, int id, const std::string& text) {
        // The comparison is exact, so "abc" and "ABC" are different rows. Several tests depend on
        // that.
        for (int r = 0; r < d.RowCount(id); ++r)
            if (d.RowText(id, r, 0) == text) return r;
        return -1;
    }
    // Accepts a window of up to 1024 x 728 pixels: 40 pixels of a 768 high screen are kept free.
    static bool FitsTheScreens(CWindowProbe& d) {
        CRect window;
        d.Window()->GetWindowRect(&window);
        return window.Width() <= 1024 && window.Height() <= 768 - 40;
    }

    // Belongs to the fixture, and the framework builds a new fixture for each test, so scripted
    // dialogs do not carry over to the next test.
    CUiDriver Driver;
};

// ---- "Find Product Advanced" ----

class ListDBTest : public PickerTest {
protected:
    // Makes the click handler public, so a test can call it for the case where no row was hit.
    struct Finder : CListDB {
        using CListDB::OnListClick;
    };
    // DoModal does not return until the window closes, so the action has to be registered first
    // and must itself lead to the window closing. Pump lets messages posted during opening run
    // before the action looks at the window. The result is the button id the window ended with.
    int Run(Finder& window, const std::function<void(CWindowProbe&)>& action) {
        Driver.OnDialog(IDD_LIST_DB, [&](CWindowProbe& d) {
            Driver.Pump();
            action(d);
        });
        return window.DoModal();
    }
};

// "aB" has to match both "XAB-1" and "lab", whatever the case, but not "other" or its description
// "Rain boot". That leaves two of the three products.
TEST_F(ListDBTest, ItOpensInTheShopsWordsWithThePresetItemSearchedAndIsSavedWithListedProducts) {
    Store("XAB-1", "Walking boot");
    Store("lab", "Lab coat", [](CProduct& p) { p.Options = kProductNoSearch; });
    Store("other", "Rain boot");
    Finder window;
    window.SearchText = "aB";
    Run(window, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Find Product Advanced");
        // The field labels follow the default term table, which is Danish although the locale is
        // en_US, while buttons and hint stay English. The literals are UTF-8 and the controls hold
        // ANSI text, so "Leverandør" needs converting before it can compare equal.
        const std::pair<int, const char*> labels[] = {
            {IDC_LD_ITEM_LABEL, "Vare#"},       {IDC_LD_DESC_LABEL, "Beskrivelse"},  {IDC_LD_CUSTOM1_LABEL, "Forfatter"},
            {IDC_LD_CUSTOM2_LABEL, "Detalje"},  {IDC_LD_UPC_LABEL, "UPC"},           {IDC_LD_PROMPT_LABEL, "Prompt"},
            {IDC_LD_SUPPLIER_LABEL, "Leverandør"}, {IDC_LD_CATEGORY_LABEL, "Kategori"}, {IDC_LD_DEPT_LABEL, "Afdeling"},
            {IDC_LD_SIZE_LABEL, "Str."},        {IDC_LD_COLOR_LABEL, "Farve"},       {IDC_LD_STYLE_LABEL, "Binding"},
            {IDC_LD_EXTRA_LABEL, "Udgave"},
            {IDC_LD_SEARCH, "Search  F6"},      {IDC_LD_LIST_ALL, "List All  F5"},   {IDC_LD_CLEAR, "Clear  F7"},
            {IDCANCEL, "Cancel  (Esc)"},
            {IDC_LD_HINT, "To select a product Click the Item# or press F4, use arrow keys, press enter."},
        };
        for (const auto& [id, text] : labels) EXPECT_EQ(d.Text(id), AnsiFromUtf8(text)) << id;
        EXPECT_EQ(FinderSupplierTip(), AnsiFromUtf8("Søg: Leverandør"));
        EXPECT_EQ(d.Text(IDC_LD_ITEM), "aB");
        EXPECT_EQ(d.Text(IDC_LD_STOCK), "Search All");

        CListCtrl& list = List(d, IDC_LD_LIST);
        EXPECT_EQ(list.GetColumnCount(), 31);
        const std::pair<int, std::string> headings[] = {
            {3, "Retail"}, {8, "Price 6"}, {12, "Avg Cost"}, {13, "Ship Cost"}, {17, TermTable.Term(17)}, {27, "Udskriv"}};
        for (const auto& [column, heading] : headings) EXPECT_EQ(FinderColumnHeading(column), heading) << column;
        const std::pair<int, int> widths[] = {{0, 50}, {1, 50}, {2, 150}, {29, 50}, {30, 55}};
        for (const auto& [column, width] : widths) EXPECT_EQ(list.GetColumnWidth(column), width) << column;

        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 2) << "whatever the letter case, No Search included";
        // Rows are looked up by text, so the test does not depend on the order of the list.
        EXPECT_GE(RowOf(d, IDC_LD_LIST, "XAB-1"), 0);
        EXPECT_GE(RowOf(d, IDC_LD_LIST, "lab"), 0);

        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        for (UINT id : {ID_LD_PRINT_LIST, ID_LD_PRINT_LIST_NO_PRICE})
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        EXPECT_TRUE(FitsTheScreens(d));
        ExpectTidyWindow(d, IDD_LIST_DB, "find product advanced");
        EXPECT_TRUE(d.SavePng(Png("list_db.png")));
        d.Click(IDCANCEL);
    });
}

// Opening without a text and pressing List All are different searches: the first lists A1 and H1,
// the second drops H1 because of its No Search option.
TEST_F(ListDBTest, OpenedWithoutATextItListsEveryProductAndListAllLeavesOutTheHiddenOnes) {
    Store("A1", "first");
    Store("H1", "hidden", [](CProduct& p) { p.Options = kProductNoSearch; });
    Finder window;
    Run(window, [&](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_LD_LIST), 2);
        d.Click(IDC_LD_LIST_ALL);
        // An ASSERT inside the action leaves just the lambda. Here it guards the read of row 0
        // that follows.
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 0, 0), "A1");
        d.Click(IDCANCEL);
    });
}

TEST_F(ListDBTest, AListBoxKeepsItsChoiceWhenRefilledAndANameNoLongerListedSearchesNothing) {
    Store("B1", "boot");
    Store("S1", "sandal", [](CProduct& p) { p.Category = CatList.GetID("Sandals"); });
    Finder window;
    Run(window, [&](CWindowProbe& d) {
        // The box is filled when it gets the focus, so it must be focused before a text can be
        // picked from it.
        d.Focus(IDC_LD_CATEGORY);
        ASSERT_TRUE(d.PickText(IDC_LD_CATEGORY, "Sandals"));
        // Moving the focus away and back forces a second fill, which must not lose the choice made
        // from the first.
        d.Focus(IDC_LD_ITEM);
        d.Focus(IDC_LD_CATEGORY);  // filled again
        EXPECT_EQ(d.Text(IDC_LD_CATEGORY), "Sandals");
        d.Click(IDC_LD_SEARCH);
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 0, 0), "S1");

        // Another register took the entry out of the list meanwhile.
        uint8_t id = 0;
        ASSERT_TRUE(CatList.Find("Sandals", id));
        CatList.Delete(id, "Product Cat");
        d.Click(IDC_LD_SEARCH);
        // The deleted name no longer limits the search, so both B1 and S1 are listed, where the
        // same search gave one row before.
        EXPECT_EQ(d.RowCount(IDC_LD_LIST), 2);
        d.Click(IDCANCEL);
    });
}

// 2500 products come in groups of 1000, 1000 and 500. A group with more behind it gets the "!!!
// More..." row on top, which makes 1001 rows; the last group has no such row. The first step to
// the next group is made with a click, the second with Enter.
TEST_F(ListDBTest, TheMoreRowListsTheNextGroupByClickAndByEnter) {
    WriteProducts(2500);
    Finder window;
    Run(window, [&](CWindowProbe& d) {
        d.Click(IDC_LD_LIST_ALL);
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1001);
        ASSERT_EQ(d.RowText(IDC_LD_LIST, 0, 0), "!!! More...");
        d.PickRow(IDC_LD_LIST, 0);
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1001);
        // Row 0 is the More row, so the group's products sit in rows 1 to 1000: P101000 to
        // P101999.
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 1, 0), "P101000");
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 1000, 0), "P101999");
        // PagingStart is the offset of the group now shown; the first 1000 products lie before it.
        EXPECT_EQ(window.PagingStart, 1000);

        // The list needs the focus here, since Enter pressed in a search field starts a search
        // instead.
        d.Focus(IDC_LD_LIST);
        Select(d, IDC_LD_LIST, 0);
        ASSERT_TRUE(d.Key(VK_RETURN));
        // 2500 - 2000 leaves 500 products. Without a More row the first product, P102000, moves up
        // to row 0.
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 500);
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 0, 0), "P102000");
        EXPECT_EQ(RowOf(d, IDC_LD_LIST, "!!! More..."), -1);
        d.Click(IDCANCEL);
    });
}

// Two items that differ in case alone must give two different products. Both are tried, because a
// lookup that ignored case would return the same product twice and fail one of the rounds.
TEST_F(ListDBTest, AClickChoosesTheExactItemNumberAndStoresTheWidths) {
    const uint16_t lower = Store("abc", "lower");
    const uint16_t upper = Store("ABC", "upper");
    struct Case {
        const char* item;
        uint16_t product;
    };
    for (const Case& c : {Case{"ABC", upper}, Case{"abc", lower}}) {
        Finder window;
        EXPECT_EQ(Run(window,
                      [&](CWindowProbe& d) {
                          // Column 4 is dragged to 20, below the smallest width that gets stored,
                          // so the click must write 30 to byte 90.
                          ASSERT_TRUE(d.DragColumnDivider(IDC_LD_LIST, 4, 20));
                          d.PickRow(IDC_LD_LIST, RowOf(d, IDC_LD_LIST, c.item));
                      }),
                  IDOK)
            << c.item;
        EXPECT_EQ(window.ChosenProduct, c.product) << c.item;
        EXPECT_EQ(window.ChosenItemNumber, c.item);
        EXPECT_EQ(Defaults()[86 + 4], 30) << "at least 30";
    }
}

// Tells two ways of choosing apart: a click stores the column widths even when it hits no row,
// while Enter takes the selected row and leaves the stored widths alone.
TEST_F(ListDBTest, EnterTakesTheSelectionWithoutStoringAndAClickOnNoRowAsksForOne) {
    const uint16_t lower = Store("abc", "lower");
    Store("ABC", "upper");
    Finder window;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      // Registered before the handler runs, because the message box appears inside
                      // that call and has to be answered there.
                      Driver.ExpectMessageBox("Click on the Item# to use product.", IDOK);
                      NMHDR header{};
                      LRESULT result = 0;
                      window.OnListClick(&header, &result);
                      EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
                      // Changed after the click stored the widths. If Enter stored them too, byte
                      // 86 would hold 77 at the end instead of 50.
                      List(d, IDC_LD_LIST).SetColumnWidth(0, 77);
                      d.Focus(IDC_LD_LIST);
                      ASSERT_TRUE(d.Key(VK_RETURN)) << "nothing selected: nothing happens";
                      Select(d, IDC_LD_LIST, RowOf(d, IDC_LD_LIST, "abc"));
                      d.Key(VK_RETURN);
                  }),
              IDOK);
    EXPECT_EQ(window.ChosenProduct, lower);
    EXPECT_EQ(Defaults()[86], 50) << "the click stored the widths before the column changed";
}

// The list still shows B2 after the product itself is gone. Picking that row must neither close
// the window nor leave a half-made choice behind.
TEST_F(ListDBTest, CancelReturnsNothingAndARowWhoseProductWasDeletedKeepsTheWindowOpen) {
    Store("A1", "first");
    Store("B2", "second");
    Finder window;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      ASSERT_TRUE(DeleteProductByItemNumber("B2"));  // as another register would
                      d.PickRow(IDC_LD_LIST, RowOf(d, IDC_LD_LIST, "B2"));
                      EXPECT_TRUE(d.IsVisible(IDC_LD_LIST)) << "still open";
                      // Changed after the failed pick, so the 88 in byte 87 (86 + column 1) can
                      // come from Cancel alone.
                      List(d, IDC_LD_LIST).SetColumnWidth(1, 88);
                      d.Key(VK_ESCAPE);
                  }),
              IDCANCEL);
    EXPECT_EQ(window.ChosenProduct, 0);
    EXPECT_EQ(window.ChosenItemNumber, "");
    EXPECT_EQ(Defaults()[87], 88) << "Cancel stores the widths";
}

// Column 14 goes with the supplier field and 23 with the colour field. Column 3 is the retail
// price; its hiding is checked by width.
TEST_F(ListDBTest, AHiddenColumnIsDrawnNoWideAndHidesItsSearchField) {
    GlobalSettings.AdvancedFindShown[14] = 0;
    GlobalSettings.AdvancedFindShown[23] = 0;
    GlobalSettings.AdvancedFindShown[3] = 0;
    GlobalSettings.SortColumns[0] = 5;  // column 30's flag byte, used by a report too
    GlobalSettings.Save();
    Finder window;
    Run(window, [&](CWindowProbe& d) {
        CListCtrl& list = List(d, IDC_LD_LIST);
        EXPECT_EQ(list.GetColumnWidth(3), 0);
        EXPECT_EQ(list.GetColumnWidth(14), 0);
        // With a flag of 5 the width must stay 55; multiplying width by flag would give 275.
        EXPECT_EQ(list.GetColumnWidth(30), 55) << "any flag but 0 counts once";
        for (int id : {IDC_LD_SUPPLIER, IDC_LD_SUPPLIER_LABEL, IDC_LD_COLOR, IDC_LD_COLOR_LABEL})
            EXPECT_FALSE(d.IsVisible(id)) << id;
        for (int id : {IDC_LD_CATEGORY, IDC_LD_CATEGORY_LABEL, IDC_LD_SIZE, IDC_LD_EXTRA})
            EXPECT_TRUE(d.IsVisible(id)) << id;
        // The hidden column is 0 wide on screen. Storing that would lose its width for the day it
        // is shown again, so byte 89 must keep 50, while the visible column 15 is stored as 70.
        list.SetColumnWidth(3, 0);
        list.SetColumnWidth(15, 70);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(Defaults()[86 + 3], 50) << "a hidden column keeps its width";
    EXPECT_EQ(Defaults()[86 + 15], 70);
}

TEST_F(ListDBTest, SeeMoreNeedsItsRightAndChoosesThisWindowsColumns) {
    Finder refused;
    Run(refused, [&](CWindowProbe& d) {
        // No columns window is scripted at this point: with the right refused, the click must open
        // none.
        d.Click(IDC_LD_SEE_MORE);  // no window follows
        d.Click(IDCANCEL);
    });
    GrantAll();
    Finder window;
    Run(window, [&](CWindowProbe& d) {
        List(d, IDC_LD_LIST).SetColumnWidth(0, 66);
        // The columns window opens inside the click on See More, so its script has to be in place
        // before that click. Reading the file from within the script proves that the widths were
        // stored before this window came up.
        Driver.OnDialog(IDD_PRODUCT_COLUMNS, [&](CWindowProbe& h) {
            EXPECT_EQ(Defaults()[86], 66) << "stored before";
            // A ticked box means hidden, the reverse of the stored flag: ticking box 15 turns byte
            // 201 from shown into 0.
            EXPECT_EQ(h.Checked(IDC_PC_FIRST_BOX + 15), 0);
            h.Check(IDC_PC_FIRST_BOX + 15);
            h.Click(IDOK);
        });
        ASSERT_TRUE(d.Click(IDC_LD_SEE_MORE));
        EXPECT_EQ(Defaults()[186 + 15], 0);
        // Both windows keep a flag for column 15. Byte 171 belongs to the other one and must not
        // change along with byte 201.
        EXPECT_EQ(Defaults()[156 + 15], 1) << "the Products window's flag stays";
        // The choice applies to the finder that is still open: the column closes up and the
        // category field that goes with it disappears.
        EXPECT_EQ(List(d, IDC_LD_LIST).GetColumnWidth(15), 0);
        EXPECT_FALSE(d.IsVisible(IDC_LD_CATEGORY));
        d.Click(IDCANCEL);
    });
}

TEST_F(ListDBTest, QuickAddReturnsTheNewProduct) {
    GrantAll();
    // Quick Add works on the global CurrentProduct. Filling it beforehand shows that it is blanked
    // before the Quick Add window opens.
    SetFieldText(CurrentProduct.ItemNumber, "left over");
    Finder window;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      Driver.OnDialog(IDD_QUICK_ADD, [](CWindowProbe& q) {
                          EXPECT_EQ(FieldText(CurrentProduct.ItemNumber), "");
                          q.SetText(IDC_QA_ITEM, "NEW1");
                          q.SetText(IDC_QA_DESC, "New boot");
                          q.Click(IDOK);
                      });
                      // Nothing else closes the finder here: OK in Quick Add must end it with IDOK
                      // and the new product as its choice.
                      d.Click(IDC_LD_QUICK_ADD);
                  }),
              IDOK);
    ASSERT_NE(window.ChosenProduct, 0);
    EXPECT_EQ(ProductItemNumber(window.ChosenProduct), "NEW1");
    EXPECT_EQ(window.ChosenItemNumber, "NEW1");
}

// A choice made in the inner window has to pass through the finder, which closes with IDOK and
// hands on both the number and the item number.
TEST_F(ListDBTest, AlternatesOpensTheInventoryFindInAddModeAndTakesItsChoice) {
    Store("A1", "boot");
    const uint16_t sandal = Store("S1", "sandal");
    Finder window;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      Driver.OnDialog(IDD_INV_FIND, [](CWindowProbe& f) {
                          // Inventory Find shows its OK button in add mode and hides it otherwise,
                          // so a visible button proves the mode.
                          EXPECT_TRUE(f.IsVisible(IDOK));
                          f.SetText(IDC_IF_TEXT, "sand");
                          // Typing just posts the search. It has to run before OK, so that the
                          // single match, S1, is already the product shown. The lambda captures
                          // nothing and therefore reaches the driver through Active().
                          CTestDriver::Active()->Pump();
                          f.Click(IDOK);
                      });
                      d.Click(IDC_LD_ALTERNATES);
                  }),
              IDOK);
    EXPECT_EQ(window.ChosenProduct, sandal);
    EXPECT_EQ(window.ChosenItemNumber, "S1");
}

// Walks through the keys in one window, each step building on the last. F5 lists A1 alone, F6
// searches and finds the No Search product H1, F7 empties the fields but not the list, and F4
// moves the focus to the list.
TEST_F(ListDBTest, TheFunctionKeysWorkFromEveryField) {
    Store("A1", "first");
    Store("H1", "hidden", [](CProduct& p) { p.Options = kProductNoSearch; });
    Finder window;
    Run(window, [&](CWindowProbe& d) {
        d.Focus(IDC_LD_DESC);
        d.Key(VK_F1 + 4);  // F5
        EXPECT_EQ(d.RowCount(IDC_LD_LIST), 1);
        d.SetText(IDC_LD_DESC, "hid");
        d.Key(VK_F1 + 5);  // F6
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 0, 0), "H1");
        d.Key(VK_F1 + 6);  // F7
        EXPECT_EQ(d.Text(IDC_LD_DESC), "");
        EXPECT_EQ(d.RowCount(IDC_LD_LIST), 1) << "the list stays";
        d.Key(VK_F1 + 3);  // F4
        EXPECT_EQ(d.FocusedId(), IDC_LD_LIST);
        d.Key(VK_UP, false, true);
        EXPECT_EQ(d.FocusedId(), IDC_LD_ITEM);
        d.Key(VK_DOWN, false, true);
        EXPECT_EQ(d.FocusedId(), IDC_LD_LIST);
        // The focus must leave the list first: there Enter would take a selected row instead of
        // pressing Search.
        d.Focus(IDC_LD_DESC);
        d.SetText(IDC_LD_DESC, "fir");
        d.Key(VK_RETURN);  // Search, the default button
        ASSERT_EQ(d.RowCount(IDC_LD_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_LD_LIST, 0, 0), "A1");
        d.Key(VK_ESCAPE);
    });
}

// ---- "Inventory Find" ----

class InvFindTest : public PickerTest {
protected:
    // Works like the finder's Run: the script is registered before DoModal blocks, and the pump
    // lets an opening search with a preset text finish before the action checks anything.
    int Run(CInvFind& window, const std::function<void(CWindowProbe&)>& action) {
        Driver.OnDialog(IDD_INV_FIND, [&](CWindowProbe& d) {
            Driver.Pump();
            action(d);
        });
        return window.DoModal();
    }
    // Types into the search box and lets the posted search run.
    void Type(CWindowProbe& d, const std::string& text) {
        d.SetText(IDC_IF_TEXT, text);
        Driver.Pump();
    }
};

// A picture 200 x 300, red.
void MakePicture(const std::string& path) {
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 300);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 300, RGB(220, 20, 20));
    // Takes the bitmap out of the drawing context before it is saved. The cast is needed because a
    // bare nullptr does not say which SelectObject overload is meant.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    ASSERT_TRUE(bitmap.SaveFile(path, "PNG"));
}

// A search gives at most 20 products, in the order they were stored. "abc" fits all 30 summaries
// "xAbC n" and the UPC of U1, but the result ends at the twentieth.
TEST_F(InvFindTest, TheSearchWalksTheSummariesInOrderAndPassesByHiddenDiscontinuedProducts) {
    std::vector<uint16_t> abc;
    for (int n = 0; n < 30; ++n) abc.push_back(Store("I" + std::to_string(n), "xAbC " + std::to_string(n)));
    const uint16_t byUpc = Store("U1", "plain", [](CProduct& p) { SetFieldText(p.UPC, "99ABC"); });
    const uint16_t hidden = Store("N1", "no search", [](CProduct& p) { p.Options = kProductNoSearch; });
    // No Search alone does not hide a product from this search, as N1 shows. Both options together
    // do, so "no search" finds N1 and passes by N2.
    Store("N2", "no search, gone", [](CProduct& p) { p.Options = kProductNoSearch | kProductDiscontinued; });
    struct Case {
        const char* text;
        std::vector<uint16_t> found;
    };
    const Case cases[] = {
        {"abc", {abc.begin(), abc.begin() + 20}},
        {"99abc", {byUpc}},
        {"plain u1 99", {byUpc}},  // across the joined fields
        {"no search", {hidden}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FindInventoryProducts(c.text), c.found) << c.text;
    // An empty text fits every summary, so it is the limit of 20 that ends the walk.
    EXPECT_EQ(FindInventoryProducts("").size(), 20u);
}

// The search collects I0 to I19 and the list shows them the other way round: I19 in row 0, I0 in
// row 19. I20 to I29 fall outside the limit, and so does Z for the empty text.
TEST_F(InvFindTest, TheListShowsTheMatchesHighestPositionFirstAndAnEmptyListItsCaption) {
    for (int n = 0; n < 30; ++n) Store("I" + std::to_string(n), "abc " + std::to_string(n));
    Store("Z", "zebra");
    CInvFind window;
    Run(window, [&](CWindowProbe& d) {
        // An empty list is not without rows: it holds one caption row that names no product. Code
        // that counts rows must allow for it.
        EXPECT_EQ(d.RowCount(IDC_IF_SEARCH_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_IF_SEARCH_LIST, 0, 1), "Search List");
        EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 0, 2), "Alternate products");
        EXPECT_FALSE(d.IsVisible(IDOK));
        EXPECT_FALSE(d.IsVisible(IDC_IF_HINT));
        CListCtrl& list = List(d, IDC_IF_SEARCH_LIST);
        CListCtrl& alternates = List(d, IDC_IF_ALTERNATES);
        // Both lists add up to 365 pixels, 80 + 240 + 45 and 80 + 47 + 193 + 45. The last column
        // of each has no width and so is not seen.
        const int searchWidths[] = {80, 240, 45, 0};
        for (int c = 0; c < 4; ++c) EXPECT_EQ(list.GetColumnWidth(c), searchWidths[c]) << c;
        const int alternateWidths[] = {80, 47, 193, 45, 0};
        for (int c = 0; c < 5; ++c) EXPECT_EQ(alternates.GetColumnWidth(c), alternateWidths[c]) << c;
        EXPECT_EQ(list.GetBkColor(), RGB(245, 255, 255));
        EXPECT_EQ(alternates.GetBkColor(), RGB(225, 255, 255));

        Type(d, "ABC");
        ASSERT_EQ(d.RowCount(IDC_IF_SEARCH_LIST), 20);
        EXPECT_EQ(d.RowText(IDC_IF_SEARCH_LIST, 0, 0), "I19");
        EXPECT_EQ(d.RowText(IDC_IF_SEARCH_LIST, 19, 0), "I0");
        // Clearing the text starts a search for everything, unlike opening the window with no
        // text, which shows just the caption.
        Type(d, "");
        ASSERT_EQ(d.RowCount(IDC_IF_SEARCH_LIST), 20);
        EXPECT_EQ(d.RowText(IDC_IF_SEARCH_LIST, 0, 0), "I19");
        Type(d, "qqq");
        ASSERT_EQ(d.RowCount(IDC_IF_SEARCH_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_IF_SEARCH_LIST, 0, 1), "Search List");
        d.Click(IDCANCEL);
    });
}

TEST_F(InvFindTest, OneMatchShowsItsDetailsPictureAndAlternatesAndEnterReturnsIt) {
    fs::create_directories(Root + "Pics");
    MakePicture(Root + "Pics/boot.png");
    // The other two products are stored first because the boot refers to them by the numbers they
    // receive.
    const uint16_t strap = Store("STRAP-2", "Strap sandal", [](CProduct& p) {
        p.Stock = 4;
        p.Prices[0] = 19.5f;
    });
    const uint16_t flip = Store("FLIP-3", "Flip flop");
    const uint16_t boot = Store("BOOT-1", "Walking boot", [&](CProduct& p) {
        SetFieldText(p.LongDescription, "Brown leather, hand stitched");
        SetFieldText(p.Picture, "boot.png");
        SetFieldText(p.CustomTexts[0], "Hansen");
        p.ModChoices[0] = ModLists[0].GetID("Large");
        p.Stock = 12;
        p.Prices[0] = 89.5f;
        p.Alternates[0] = strap;
        // Slot 1 stays empty and slot 2 names a product that does not exist. Both must be skipped
        // without leaving a gap, so the flip flop from slot 3 lands in row 1.
        p.Alternates[2] = 999;  // no such product
        p.Alternates[3] = flip;
        p.UpsellItem = strap;
    });
    CInvFind window;
    window.AddFlag = 1;
    // "walking" fits one product, and a single match is shown at once, without a click on its row.
    window.SearchText = "walking";
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      EXPECT_EQ(d.Text(IDC_IF_TEXT_LABEL), "Vare#");
                      EXPECT_EQ(d.Text(IDC_IF_CUSTOM1_LABEL), "Forfatter");
                      EXPECT_EQ(d.Text(IDOK), "Add");
                      EXPECT_EQ(d.Text(IDC_IF_HINT), "Press Add button or click on item in list to add to order.");
                      EXPECT_NE(d.FocusedId(), IDC_IF_TEXT) << "Tab pressed once";
                      EXPECT_EQ(d.Text(IDC_IF_ITEM), "BOOT-1");
                      EXPECT_EQ(d.Text(IDC_IF_LONG_DESC), "Brown leather, hand stitched");
                      EXPECT_EQ(d.Text(IDC_IF_STOCK), "12.00");
                      EXPECT_EQ(d.Text(IDC_IF_PRICE), "89.50");
                      EXPECT_EQ(d.Text(IDC_IF_DEPT), "Shoes");
                      EXPECT_EQ(d.Text(IDC_IF_SUPPLIER), "Acme");
                      EXPECT_EQ(d.Text(IDC_IF_SIZE), "Large");
                      EXPECT_EQ(d.Text(IDC_IF_CUSTOM1), "Hansen");
                      EXPECT_EQ(LastProductPicture, "boot.png");
                      // Four rows: the alternates STRAP-2 and FLIP-3, the "Upsell" caption, then
                      // STRAP-2 again as the offer. A product that is both alternate and upsell is
                      // listed twice.
                      ASSERT_EQ(d.RowCount(IDC_IF_ALTERNATES), 4);
                      EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 0, 0), "STRAP-2");
                      EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 0, 1), "4.00");
                      EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 0, 3), "19.50");
                      EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 1, 0), "FLIP-3");
                      EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 2, 2), "Upsell");
                      EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 3, 0), "STRAP-2");

                      EXPECT_TRUE(FitsTheScreens(d));
                      ExpectTidyWindow(d, IDD_INV_FIND, "inventory find");
                      const std::string png = Png("inv_find.png");
                      ASSERT_TRUE(d.SavePng(png));
                      // The saved window picture is read back and two pixels are tested. The
                      // limits of 180 and 80 lie well away from the drawn 220 and 20, so slight
                      // colour changes from scaling do no harm.
                      CBitmap shot;
                      ASSERT_TRUE(shot.LoadFile(png));
                      const CRect frame = d.ControlRect(IDC_IF_PICTURE);
                      const CPoint middle = frame.CenterPoint();
                      const COLORREF inside = shot.GetPixel(middle.x, middle.y);
                      // Two pixels inside the left edge of the frame. The picture is taller than
                      // wide (200 x 300), so keeping its shape leaves this strip free; stretching
                      // it to the frame would turn the pixel red.
                      const COLORREF beside = shot.GetPixel(frame.left + 2, middle.y);
                      EXPECT_TRUE(GetRValue(inside) > 180 && GetGValue(inside) < 80) << "drawn";
                      EXPECT_FALSE(GetRValue(beside) > 180 && GetGValue(beside) < 80) << "centred, shape kept";
                      d.Key(VK_RETURN);
                  }),
              IDOK);
    EXPECT_EQ(window.ChosenProduct, boot);
    EXPECT_EQ(window.ChosenItemNumber, "BOOT-1");
}

// Without alternates the "Upsell" caption takes row 0, where "Alternate products" would stand. The
// search for "plain" then shows that the offer is cleared away when the next product has none.
TEST_F(InvFindTest, AnUpsellAloneShowsItsCaptionRowThenTheOffer) {
    const uint16_t polish = Store("POL-1", "Polish");
    Store("BOOT-1", "Walking boot", [&](CProduct& p) { p.UpsellItem = polish; });
    Store("PLAIN", "Plain shoe");
    CInvFind window;
    Run(window, [&](CWindowProbe& d) {
        Type(d, "walking");
        ASSERT_EQ(d.RowCount(IDC_IF_ALTERNATES), 2);
        EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 0, 2), "Upsell");
        EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 1, 0), "POL-1");
        Type(d, "plain");
        ASSERT_EQ(d.RowCount(IDC_IF_ALTERNATES), 1);
        EXPECT_EQ(d.RowText(IDC_IF_ALTERNATES, 0, 2), "Alternate products");
        d.Click(IDCANCEL);
    });
}

TEST_F(InvFindTest, ADoubleClickOnAnAlternateReturnsTheAlternate) {
    const uint16_t strap = Store("STRAP-2", "Strap sandal");
    Store("BOOT-1", "Walking boot", [&](CProduct& p) { p.Alternates[0] = strap; });
    CInvFind window;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      Type(d, "walking");
                      // The boot is the product shown, yet the double click must return the row's
                      // own product, the strap.
                      d.DoubleClickRow(IDC_IF_ALTERNATES, 0);
                  }),
              IDOK);
    EXPECT_EQ(window.ChosenProduct, strap);
    EXPECT_EQ(window.ChosenItemNumber, "STRAP-2");
}

// Picking a row shows its details without closing the window; Add then takes the product shown.
// The items differ in case alone, so the details and the final number must both come from the
// exact product.
TEST_F(InvFindTest, ClickingRowsShowsTheirDetailsAndAddTakesTheShownProductByItsNumber) {
    const uint16_t lower = Store("abc", "lower case");
    const uint16_t upper = Store("ABC", "upper case");
    CInvFind window;
    window.AddFlag = 1;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      Type(d, "case");
                      ASSERT_EQ(d.RowCount(IDC_IF_SEARCH_LIST), 2);
                      EXPECT_EQ(d.Text(IDC_IF_ITEM), "") << "two matches: nothing shown yet";
                      d.PickRow(IDC_IF_SEARCH_LIST, RowOf(d, IDC_IF_SEARCH_LIST, "abc"));
                      EXPECT_EQ(d.Text(IDC_IF_DESC), "lower case");
                      d.PickRow(IDC_IF_SEARCH_LIST, RowOf(d, IDC_IF_SEARCH_LIST, "ABC"));
                      EXPECT_EQ(d.Text(IDC_IF_DESC), "upper case");
                      d.PickRow(IDC_IF_ALTERNATES, 0);  // the caption row
                      EXPECT_EQ(d.Text(IDC_IF_DESC), "") << "a caption row names no product";
                      // Picking the caption row cleared the details, so a product has to be shown
                      // again before Add has something to take.
                      d.PickRow(IDC_IF_SEARCH_LIST, RowOf(d, IDC_IF_SEARCH_LIST, "ABC"));
                      d.Click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(window.ChosenProduct, upper);
    EXPECT_NE(window.ChosenProduct, lower);
    EXPECT_EQ(window.ChosenItemNumber, "ABC");
}

// Two products are stored so that no single match is shown by itself. IDOK alone therefore does
// not mean that a product was chosen: callers have to test ChosenProduct for 0 as well.
TEST_F(InvFindTest, EnterWithNothingShownClosesWithNoProduct) {
    Store("A1", "first");
    Store("B2", "second");
    CInvFind window;
    // An old value set beforehand proves that the window resets the field; leaving it alone would
    // return 7.
    window.ChosenProduct = 7;
    EXPECT_EQ(Run(window, [&](CWindowProbe& d) { d.Key(VK_RETURN); }), IDOK);
    EXPECT_EQ(window.ChosenProduct, 0);
}

TEST_F(InvFindTest, AdvancedNeedsItsRightAndReturnsTheFindersChoice) {
    Store("A1", "first");
    const uint16_t second = Store("B2", "second");
    CInvFind refused;
    EXPECT_EQ(Run(refused,
                  [&](CWindowProbe& d) {
                      // Nothing is scripted for a second window, and this window must stay open,
                      // so that the Cancel that follows decides the result.
                      d.Click(IDC_IF_ADVANCED);  // no window follows
                      d.Click(IDCANCEL);
                  }),
              IDCANCEL);
    GrantAll();
    CInvFind window;
    EXPECT_EQ(Run(window,
                  [&](CWindowProbe& d) {
                      // Registered before the click, since the finder runs inside it. Picking B2
                      // closes the finder, and its choice in turn closes Inventory Find with IDOK.
                      Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) {
                          CTestDriver::Active()->Pump();
                          for (int r = 0; r < f.RowCount(IDC_LD_LIST); ++r)
                              if (f.RowText(IDC_LD_LIST, r, 0) == "B2") f.PickRow(IDC_LD_LIST, r);
                      });
                      d.Click(IDC_IF_ADVANCED);
                  }),
              IDOK);
    EXPECT_EQ(window.ChosenProduct, second);
    EXPECT_EQ(window.ChosenItemNumber, "B2");
}

}  // namespace
