/*
 * Works the products window as a user would, by clicks, keys and menu commands, and checks the
 * list, the search fields, the windows it opens and the files it leaves. The fixture gives each
 * test fresh globals with one department, category, location and vendor, and a sound service that
 * records beeps. Run opens the window modally and passes control to the test's action, which has
 * to close the window itself. Dialogs, message boxes and print dialogs are answered by handlers
 * queued on Driver beforehand, in the order in which they will appear.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/menu.h"
#include "platform/printer.h"
#include "platform/resource.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/product_edit.h"
#include "products/products_window.h"
#include "resources/category.h"
#include "resources/linked_products.h"
#include "resources/product_edit.h"
#include "resources/product_wizard.h"
#include "resources/products_window.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/access_check.h"
#include "store/products.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

class ProductsWindowTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 3000;
        // Two decimals are what the cell text "12.50" and the printed amount "2,468.00" depend on.
        Head.QtyDecimals = Head.PercentDecimals = Head.TaxPercentDecimals = 2;
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        // The lists are globals, so they are emptied before the known entries go in. Otherwise
        // entries from an earlier test could remain.
        for (CListTable* list : {&DeptList, &CatList, &LocationList, &ModLists[0]}) list->Clear();
        DeptList.Add("Shoes", "", 0, "Product Dept");
        CatList.Add("Boots", "", 0, "Product Cat");
        LocationList.Add("Back room", "", 0, "Product Location");
        bool failed = false;
        FindOrAddVendor("Acme", failed);
        // The vendor list is loaded after Acme has been added, so that Store can look up its ID.
        LoadVendorList();
        ASSERT_EQ(LoadProducts(), "");
        // The service is a member of the fixture and only its address is handed over. TearDown
        // therefore has to take it back before the fixture is destroyed.
        SetSoundService(&Sounds);
    }
    void TearDown() override {
        SetSoundService(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    static std::string Png(const std::string& name) {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    // Departments, categories, vendors and locations are stored as IDs looked up by name, so the
    // entries made in SetUp must exist before this is called. A failed ASSERT ends only this
    // helper, not the test.
    static void Store(const std::string& item, const std::string& description, float price = 0, float stock = 0) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        p.Prices[0] = price;
        p.Stock = stock;
        p.Department = DeptList.GetID("Shoes");
        p.Category = CatList.GetID("Boots");
        p.Vendors[0] = VendorList.GetID("Acme");
        p.Location = LocationList.GetID("Back room");
        ASSERT_TRUE(p.Add());
    }
    // Runs the window with the action once it is up.
    void Run(const std::function<void(CWindowProbe&, CNewItemDlg&)>& action) {
        // The handler is set before DoModal, which blocks until the window closes. No OK click
        // follows the action here, because some tests close by Esc and check the difference, so
        // each action ends with its own closing step.
        CNewItemDlg window;
        Driver.OnDialog(IDD_PRODUCTS, [&](CWindowProbe& d) {
            Driver.Pump();
            action(d, window);
        });
        window.DoModal();
    }
    // Gives direct access to column widths. The reference belongs to the open window and must not
    // be used after it closes.
    static CListCtrl& List(CWindowProbe& d) { return *static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_PW_LIST)); }
    // Reads the file again on each call, so comparing it before and after closing shows at which
    // step a width was stored.
    std::vector<uint8_t> Defaults() const { return ReadBytes(Data + "Defaults.tlr"); }

    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(ProductsWindowTest, ItShowsTheShopsWordsAndIsSavedWithListedProducts) {
    Store("BOOT-1", "Walking boot, brown leather", 89.5f, 12);
    Store("BOOT-2", "Rain boot", 35, 0);
    Store("SAND-7", "Beach sandal", 12.5f, 3);
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        const std::pair<int, const char*> labels[] = {
            {IDC_PW_ITEM_LABEL, "Vare#"},      {IDC_PW_DESC_LABEL, "Beskrivelse"}, {IDC_PW_UPC_LABEL, "UPC"},
            {IDC_PW_CUSTOM1_LABEL, "Forfatter"}, {IDC_PW_CUSTOM2_LABEL, "Detalje"},  {IDC_PW_SUPPLIER_LABEL, "Leverandør"},
            {IDC_PW_CATEGORY_LABEL, "Kategori"}, {IDC_PW_DEPT_LABEL, "Afdeling"},    {IDC_PW_SIZE_LABEL, "Str."},
            {IDC_PW_COLOR_LABEL, "Farve"},     {IDC_PW_STYLE_LABEL, "Binding"},    {IDC_PW_EXTRA_LABEL, "Udgave"},
            {IDC_PW_LOCATION_LABEL, "Placering"},
        };
        // The expected words are UTF-8 in the source while the window holds ANSI text, so a word
        // such as "Leverandør" would not match without the conversion.
        for (const auto& [id, text] : labels) EXPECT_EQ(d.Text(id), AnsiFromUtf8(text)) << id;
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        const std::pair<UINT, const char*> entries[] = {{33129, "Tilstand"}, {33128, "Rating"}, {33127, "Materiale"},
                                                        {33126, "Format"},   {33056, "Klubrabat"}, {32990, "Ordvalg"}};
        for (const auto& [id, text] : entries) {
            std::string caption;
            menu->GetMenuString(id, caption, MF_BYCOMMAND);
            EXPECT_EQ(caption, text) << id;
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        }
        for (UINT id : {ID_PW_DELETE_ALL, ID_PW_DELETE_LISTED, ID_PW_HIDE_PRODUCT, ID_PW_DUPLICATE, ID_PW_SHOW_HIDE})
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        EXPECT_EQ(d.Text(IDC_PW_STOCK), "Search All");
        // Edit needs a chosen row. It is off while the list is empty and must come on after
        // PickRow below.
        EXPECT_FALSE(d.IsEnabled(IDC_PW_EDIT));
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 0) << "empty until asked";

        ASSERT_TRUE(d.Click(IDC_PW_LIST_ALL));
        ASSERT_EQ(d.RowCount(IDC_PW_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 2, 0), "SAND-7");
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 2, 3), "12.50");
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 2, 14), "Acme");
        d.PickRow(IDC_PW_LIST, 0);
        EXPECT_TRUE(d.IsEnabled(IDC_PW_EDIT));

        CRect window;
        d.Window()->GetWindowRect(&window);
        // Both sizes are checked with 40 pixels taken off the height. The smaller one is the
        // tighter limit: at most 1024 wide and 728 high.
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40) << "room for the task bar";
        }
        ExpectTidyWindow(d, IDD_PRODUCTS, "products");
        EXPECT_TRUE(d.SavePng(Png("products.png")));
        d.Click(IDOK);
    });
}

TEST_F(ProductsWindowTest, TheSettingsMenuOpensEachListsEditor) {
    // The expected texts are the captions of the editors, which can differ from the menu: 33056
    // reads "Klubrabat" in the menu but opens an editor titled "Club Discount".
    const std::pair<UINT, const char*> kEntries[] = {{33050, "Kategori"}, {33051, "Afdeling"}, {33052, "Str."},
                                                     {33055, "Udgave"},   {33129, "Tilstand"}, {33126, "Format"},
                                                     {33056, "Club Discount"}};
    std::vector<std::string> captions;
    // One handler is queued for each entry, since a handler serves one opening. The captions are
    // then collected in the order of the commands, which lets them be compared with the table by
    // index.
    for (size_t i = 0; i < std::size(kEntries); ++i)
        Driver.OnDialog(IDD_CATEGORY, [&](CWindowProbe& editor) {
            captions.push_back(editor.Caption());
            editor.Click(IDOK);
        });
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        for (const auto& entry : kEntries) d.Command(entry.first);
        d.Click(IDOK);
    });
    // A missing editor must stop the test here, before the loop pairs captions with entries.
    ASSERT_EQ(captions.size(), std::size(kEntries));
    for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(captions[i], kEntries[i].second) << kEntries[i].first;
}

TEST_F(ProductsWindowTest, ColumnWidthsAreStoredWhenADividerIsLetGoAndAtDone) {
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        CListCtrl& list = List(d);
        EXPECT_EQ(list.GetColumnWidth(0), 50);
        EXPECT_EQ(list.GetColumnWidth(2), 150);
        EXPECT_EQ(list.GetColumnWidth(30), 40) << "widened on screen";
        EXPECT_EQ(list.GetColumnWidth(31), 50);
        ASSERT_TRUE(d.DragColumnDivider(IDC_PW_LIST, 2, 20));
        Driver.Pump();
        // The width of column n is at byte 6 + n for the first columns: column 0 at 6, column 2 at
        // 8. The window is still open, so this value was stored by the drag and not by Done.
        EXPECT_EQ(Defaults()[8], 30);
        // Counting on from byte 6, column 30 would land on byte 36, which belongs to the report.
        // Its width is kept at byte 186 instead, as the test that hides the location column shows.
        EXPECT_EQ(Defaults()[36], GlobalSettings.ReportFields[0]) << "the report's byte is left alone";
        // Set by code, with no divider let go, so only the OK click can store the 77. The second
        // run does the same with 99 and leaves by Esc, and the 77 must remain.
        list.SetColumnWidth(0, 77);
        d.Click(IDOK);
    });
    EXPECT_EQ(Defaults()[6], 77);
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        List(d).SetColumnWidth(0, 99);
        d.Key(VK_ESCAPE);
    });
    EXPECT_EQ(Defaults()[6], 77) << "Esc stores nothing";
}

TEST_F(ProductsWindowTest, HidingTheLocationColumnHidesItsSearchField) {
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        EXPECT_TRUE(d.IsVisible(IDC_PW_LOCATION));
        Driver.OnDialog(IDD_PRODUCT_COLUMNS, [&](CWindowProbe& h) {
            EXPECT_EQ(h.Text(IDC_PC_FIRST_BOX), "Vare#");
            // The boxes follow the column order: box 3 bears the name of the first price level,
            // just as column 3 shows that price, and box 30 is the location.
            EXPECT_EQ(h.Text(IDC_PC_FIRST_BOX + 3), FieldText(Head.PriceLevelNames[0]));
            EXPECT_EQ(h.Checked(IDC_PC_FIRST_BOX + 30), 0);
            ExpectTidyWindow(h, IDD_PRODUCT_COLUMNS, "hide these fields");
            EXPECT_TRUE(h.SavePng(Png("product_columns.png")));
            // A ticked box means hidden. The column is not removed but gets width 0, both on
            // screen and in byte 186, so the numbers of the other columns do not shift.
            h.Check(IDC_PC_FIRST_BOX + 30);
            h.Click(IDOK);
        });
        ASSERT_TRUE(d.Click(IDC_PW_SEE_MORE));
        EXPECT_EQ(Defaults()[186], 0);
        EXPECT_EQ(List(d).GetColumnWidth(30), 0);
        EXPECT_FALSE(d.IsVisible(IDC_PW_LOCATION));
        EXPECT_FALSE(d.IsVisible(IDC_PW_LOCATION_LABEL));
        // A field whose column was not ticked has to stay visible.
        EXPECT_TRUE(d.IsVisible(IDC_PW_UPC));
        d.Click(IDOK);
    });
}

TEST_F(ProductsWindowTest, EnterSearchesAndTheMoreRowListsTheNextGroup) {
    // Makes K1000 to K2002, which is one full group of 1000 and three more. "other" has a K only
    // in its description, so it must not turn up in a search on the item number.
    for (int n = 0; n < 1003; ++n) {
        CProduct p;
        SetFieldText(p.ItemNumber, "K" + std::to_string(1000 + n));
        ASSERT_TRUE(p.Add());
    }
    Store("other", "not a K");
    Run([&](CWindowProbe& d, CNewItemDlg& window) {
        d.SetText(IDC_PW_ITEM, "k");
        d.Focus(IDC_PW_ITEM);
        ASSERT_TRUE(d.Key(VK_RETURN));
        ASSERT_EQ(d.RowCount(IDC_PW_LIST), 1001);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 0), "!!! More...");
        // Choosing the "!!! More..." row is enough to list the next group, with no further click.
        // The start moves from 0 to 1000, and the three rows left are K2000 to K2002, without a
        // new "!!! More..." row.
        d.PickRow(IDC_PW_LIST, 0);
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 0), "K2000");
        EXPECT_EQ(window.PagingStart, 1000);
        d.Click(IDOK);
    });
}

TEST_F(ProductsWindowTest, TheEditLoopBeepsAtTheEdgesAndEndsWhenTheItemNumberChanges) {
    Store("A1", "first");
    Store("B2", "second");
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.Click(IDC_PW_LIST_ALL);
        d.PickRow(IDC_PW_LIST, 0);
        std::vector<std::string> opened;
        // Queues one opening of the edit window: it notes the item number shown and leaves by the
        // given button. The button is captured by value because step has returned long before the
        // handler runs.
        auto step = [&](int button) {
            Driver.OnDialog(IDD_PRODUCT_EDIT, [&, button](CWindowProbe& e) {
                Driver.Pump();
                opened.push_back(e.Text(IDC_PE_ITEM));
                e.Click(button);
            });
        };
        step(IDC_PE_LEFT);   // the first row: beep, the same product again
        step(IDC_PE_RIGHT);  // on to B2
        step(IDC_PE_RIGHT);  // the last row: beep, B2 again
        // The last opening changes the item number from B2 to B3 before pressing Left. That ends
        // the loop, so no fifth window opens, although Left from the second row would otherwise
        // lead back to A1.
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) {
            Driver.Pump();
            opened.push_back(e.Text(IDC_PE_ITEM));
            e.SetText(IDC_PE_DESC, "renamed");
            e.SetText(IDC_PE_ITEM, "B3");
            e.Focus(IDC_PE_DESC);
            e.Click(IDC_PE_LEFT);
        });
        ASSERT_TRUE(d.Click(IDC_PW_EDIT));
        // Left at the first row opens A1 again and Right at the last row opens B2 again, so four
        // openings show two products. The two recorded beeps are one for each edge.
        EXPECT_EQ(opened, (std::vector<std::string>{"A1", "A1", "B2", "B2"}));
        ASSERT_EQ(Sounds.Calls().size(), 2u);
        EXPECT_EQ(Sounds.Calls()[0].Frequency, 200);
        EXPECT_EQ(Sounds.Calls()[0].Milliseconds, 100);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 1, 0), "B2") << "a changed item number leaves the row as it was";
        d.Click(IDOK);
    });
}

TEST_F(ProductsWindowTest, TheRowAfterAnEditShowsTheProductOfItsOwnItemNumber) {
    Store("abc", "lower");
    Store("ABC", "upper");
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.Click(IDC_PW_LIST_ALL);
        d.PickText(IDC_PW_LIST, "abc");
        // The item numbers differ only in case, so the rows are found by exact text and
        // remembered, and the test does not depend on which of the two is listed first.
        const int row = d.SelectedRow(IDC_PW_LIST);
        d.PickText(IDC_PW_LIST, "ABC");
        const int upper = d.SelectedRow(IDC_PW_LIST);
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) {
            Driver.Pump();
            EXPECT_EQ(e.Text(IDC_PE_DESC), "upper");
            e.Click(IDCANCEL);
        });
        ASSERT_TRUE(d.DoubleClickRow(IDC_PW_LIST, upper));
        // The row is filled again even though the edit was cancelled. A lookup that ignored case
        // could bring "lower" into this row, so the description is checked in both rows.
        EXPECT_EQ(d.RowText(IDC_PW_LIST, upper, 0), "ABC");
        EXPECT_EQ(d.RowText(IDC_PW_LIST, upper, 2), "upper");
        EXPECT_EQ(d.RowText(IDC_PW_LIST, row, 2), "lower");
        d.Click(IDOK);
    });
}

TEST_F(ProductsWindowTest, DeleteAsksAndRemovesTheProductOfTheExactItemNumber) {
    Store("abc", "lower");
    Store("ABC", "upper");
    Run([&](CWindowProbe& d, CNewItemDlg& window) {
        d.Click(IDC_PW_LIST_ALL);
        d.PickText(IDC_PW_LIST, "abc");
        Driver.ExpectMessageBox(
            "Delete this product?\n\n* Warning *\nDo not delete a product that has been used (sold).\n", IDYES);
        ASSERT_TRUE(d.Click(IDC_PW_DELETE));
        // The selection falls to row 0, the only row left once "abc" is gone.
        EXPECT_EQ(window.SelectedRow, 0);
        ASSERT_EQ(d.RowCount(IDC_PW_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_PW_LIST, 0, 0), "ABC");
        d.Click(IDOK);
    });
    // Checked after the window has closed, on the index and not on the list: one entry is left,
    // and it must be the upper case one.
    EXPECT_EQ(ProductIndex.Count, 1);
    EXPECT_EQ(ProductItemNumber(ProductIndexEntries[0].Number), "ABC");
}

TEST_F(ProductsWindowTest, DeleteAllAnsweredWithCancelStillRefillsTheList) {
    Store("A1", "first");
    Store("B2", "second");
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        // List All has not been clicked, so the list is empty at this point. The two rows seen
        // after Cancel can come only from the refill.
        Driver.ExpectMessageBox("Delete all Products!", IDCANCEL);
        ASSERT_TRUE(d.Command(ID_PW_DELETE_ALL));
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 2);
        Driver.ExpectMessageBox("Delete all Products!\n\n* Warning *", IDOK);
        // Deleting takes two confirmations, and just the second OK lets it go ahead.
        Driver.ExpectMessageBox("This can NOT be reversed!", IDOK);
        ASSERT_TRUE(d.Command(ID_PW_DELETE_ALL));
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 0);
        d.Click(IDOK);
    });
    EXPECT_EQ(ProductIndex.Count, 0);
}

// "Print Product Labels" prints the listed products; an empty list has nothing to print.
TEST_F(ProductsWindowTest, PrintProductLabelsNeedsListedProducts) {
    Store("A1", "first");
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->GetMenuState(ID_PW_PRINT_LABELS, MF_BYCOMMAND) & MF_GRAYED);
        // A1 is stored but not listed, which shows that printing goes by the rows of the list and
        // not by the product file.
        Driver.ExpectMessageBox("There are no products listed.", IDOK);
        ASSERT_TRUE(d.Command(ID_PW_PRINT_LABELS));
        d.Click(IDOK);
    });
    // The refusal is the only box, so no further question about printing followed.
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
}

// The Print button and both "Print Products List" entries print what the list shows.
TEST_F(ProductsWindowTest, PrintAndThePrintListEntriesPrintTheListedProducts) {
    const char* const printer = "Page printer 300 dpi";
    // 2480 by 3508 dots at 300 dpi is about 8.27 by 11.69 inches, an A4 page.
    AddPagePrinter(printer, 2480, 3508, 300);
    Store("A1", "first", 2, 1234);
    // The button and the two menu entries each open a print dialog of their own, so three answers
    // are queued.
    for (int n = 0; n < 3; ++n) Driver.OnPrintDialog([&](CPrintDialog&) { return std::string(printer); });
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        for (UINT id : {ID_PW_PRINT_LIST, ID_PW_PRINT_LIST_NO_PRICE})
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        d.Click(IDC_PW_LIST_ALL);
        d.Click(IDC_PW_PRINT);
        ASSERT_TRUE(d.Command(ID_PW_PRINT_LIST));
        ASSERT_TRUE(d.Command(ID_PW_PRINT_LIST_NO_PRICE));
        d.Click(IDOK);
    });
    const auto documents = PrintedDocuments(printer);
    ASSERT_EQ(documents.size(), 3u);
    for (size_t n = 0; n < documents.size(); ++n) {
        std::vector<std::string> texts;
        for (const auto& t : documents[n].Pages.at(0).Texts) texts.push_back(t.Text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "A1"), texts.end()) << n;
        // The amount is price times stock, 2 x 1234 = 2,468.00. It belongs in the first two
        // documents but not in the third, so the entry without prices has to be printed last for n
        // < 2 to hold.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "2,468.00") != texts.end(), n < 2) << n;
    }
}

TEST_F(ProductsWindowTest, HideTakesOnlyTheRowAndDeleteListedPassesItBy) {
    Store("A1", "first");
    Store("B2", "second");
    Store("C3", "third");
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.Click(IDC_PW_LIST_ALL);
        d.PickText(IDC_PW_LIST, "B2");
        // Hiding takes B2 out of the list but leaves the product stored. The delete that follows
        // works on the rows still listed, A1 and C3, so B2 is the one that survives.
        ASSERT_TRUE(d.Key('H', false, true));
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 2);
        Driver.ExpectMessageBox("Delete all listed Products!\n\n* Warning *", IDOK);
        Driver.ExpectMessageBox("Delete all listed Products!\n\nThis can NOT be reversed!", IDOK);
        ASSERT_TRUE(d.Command(ID_PW_DELETE_LISTED));
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 0);
        d.Click(IDOK);
    });
    ASSERT_EQ(ProductIndex.Count, 1);
    EXPECT_EQ(ProductItemNumber(ProductIndexEntries[0].Number), "B2");
}

TEST_F(ProductsWindowTest, DuplicateOpensANewProductWithTheSourcesFields) {
    Store("A1", "first", 4.5f);
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        d.Click(IDC_PW_LIST_ALL);
        d.PickRow(IDC_PW_LIST, 0);
        Driver.OnPopupMenu([](const CMenu&) { return ID_PW_DUPLICATE; });
        // This handler waits for the window class and not for a resource number. The pointer from
        // As is valid only while the edit window is open, so the copied fields are checked before
        // Cancel.
        Driver.OnDialog<CProductEdit>([&](CWindowProbe& e) {
            Driver.Pump();
            auto* edit = e.As<CProductEdit>();
            EXPECT_EQ(edit->NewProduct, 1);
            EXPECT_EQ(FieldText(edit->WorkingCopy.Description), "first");
            const float price = edit->WorkingCopy.Prices[0];
            EXPECT_EQ(price, 4.5f);
            e.Click(IDCANCEL);
        });
        ASSERT_TRUE(d.RightClickRow(IDC_PW_LIST, 0));
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 1) << "the list stays";
        d.Click(IDOK);
    });
}

TEST_F(ProductsWindowTest, NewProductStopsAtTheStoresLimit) {
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        const CProductIndexHeader kept = ProductIndex;
        // Only the count in memory is raised to reach the limit, so no products have to be stored.
        // The saved header must be put back before the second New, or that one would be refused as
        // well.
        ProductIndex.Count = kMaxProducts;
        Driver.ExpectMessageBox("The maximum number of products has been reached!\n\n", IDOK);
        d.Click(IDC_PW_NEW);
        ProductIndex = kept;
        Driver.OnDialog(IDD_PRODUCT_WIZARD, [&](CWindowProbe& w) {
            // Queued inside the wizard's handler, because Full Edit opens the edit window from
            // there. Cancelling it returns to the wizard, which still has to be closed with Done.
            Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) {
                Driver.Pump();
                EXPECT_EQ(e.As<CProductEdit>()->NewProduct, 1);
                e.Click(IDCANCEL);
            });
            w.Click(IDC_WZ_FULL_EDIT);
            w.Click(IDC_WZ_DONE);
        });
        d.Click(IDC_PW_NEW);
        d.Click(IDOK);
    });
}

}  // namespace

namespace {

// Tools opens the case, bulk and kit windows behind the product control right.
TEST_F(ProductsWindowTest, ToolsOpensTheCaseBulkAndKitWindowsAfterTheirRight) {
    // These are static so that the access check can use them without capturing anything. They
    // outlive the test, which is why refuse is set back to true at the end for a repeated run.
    static int asked = 0;
    static bool refuse = true;
    SetAccessCheck([](int right) {
        asked = right;
        return refuse;
    });
    Run([&](CWindowProbe& d, CNewItemDlg&) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        for (UINT id : {33223u, 33224u, 33225u}) EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        const size_t shown = Driver.DialogsShown().size();
        ASSERT_TRUE(d.Command(33224));
        // The window has to ask for right 39. Returning true refuses it, and the unchanged number
        // of dialogs shows that the bulk window did not open.
        EXPECT_EQ(asked, 39);
        EXPECT_EQ(Driver.DialogsShown().size(), shown) << "refused: nothing opens";
        refuse = false;
        for (const auto& [id, window] : {std::pair{33223u, IDD_PRODUCT_CASE}, std::pair{33224u, IDD_PRODUCT_BULK},
                                         std::pair{33225u, IDD_PRODUCT_KITS}}) {
            // With the right granted, each command has to open its own window, which closes at
            // once by OK.
            Driver.OnDialog(window, [](CWindowProbe& w) { w.Click(IDOK); });
            ASSERT_TRUE(d.Command(id));
        }
        d.Click(IDOK);
    });
    // The TearDown of this fixture does not clear the access check, so the test removes it itself.
    // The ASSERTs above leave only the lambda, so this line is still reached when one of them
    // fails.
    SetAccessCheck(nullptr);
    refuse = true;
}

}  // namespace
