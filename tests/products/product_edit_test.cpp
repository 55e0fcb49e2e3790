/*
 * Drives the product edit window as a user would, through a window probe, and checks what it
 * shows, what it keeps in its working copy and what reaches the product file. The fixture first
 * fills the global settings, lists and vendors that the window reads, then loads an empty
 * catalogue. A test prepares the editor with OpenNew or OpenStored, and Run shows it modally and
 * hands the probe to the test's action. Message boxes and nested dialogs must be announced to the
 * driver before the click that raises them. Several tests also save pictures of the window for
 * viewing.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/locale.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "products/product_edit.h"
#include "resources/category.h"
#include "resources/product_edit.h"
#include "rental/rent_length.h"
#include "sale/sale.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

class ProductEditTest : public DataFolderTest {
protected:
    // Head, CurrentSale, TermTable and GlobalSettings are globals that outlive a test, so they are
    // set afresh here. The base SetUp comes first because Root, used on the next line, belongs to
    // it.
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::create_directories(Root + "Pics");
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        Head.ShowProductPictures = 1;
        CurrentSale = CSale();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        // The lists are global too. Without clearing them, entries from an earlier test would
        // shift the ids and rows that later checks count on.
        for (CListTable* list : {&DeptList, &CatList, &SubCatList, &LocationList}) list->Clear();
        DeptList.Add("Shoes", "", 0, "Product Dept");
        DeptList.Add("Hats", "", 0, "Product Dept");
        // The 25 given to Boots is the value that the price test expects to arrive as the first
        // markup, while Sandals has 0 and so brings none.
        CatList.Add("Boots", "", 25, "Product Cat");
        CatList.Add("Sandals", "", 0, "Product Cat");
        LocationList.Add("Back room", "", 0, "Product Location");
        bool failed = false;
        FindOrAddVendor("Acme", failed);
        LoadVendorList();
        ASSERT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // The pictures go to window_images under the current directory, not into the test's data
    // folder, so they are not tied to Root. The path is made absolute before it is handed on.
    std::string Png(const std::string& name) const {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    // Gives the product a department and a category. A product without a department makes the
    // window ask a question when it is left, as the test with the unplaced product shows. The
    // ASSERT inside ends only this helper, not the test that called it.
    static void Store(const std::string& item, const std::string& description = "") {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        p.Department = 1;
        p.Category = 1;
        ASSERT_TRUE(p.Add());
    }
    // Runs the editor with the action once it has filled itself.
    void Run(CProductEdit& edit, const std::function<void(CWindowProbe&)>& action, CUiDriver& driver) {
        // The handler is registered before DoModal because DoModal does not return until the
        // window has closed. The action therefore runs inside that call and has to end with
        // something that closes the window, in most tests a click on Cancel.
        driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& d) {
            driver.Pump();
            action(d);
        });
        edit.DoModal();
    }
    static CProduct Stored(int position) {
        // EXPECT is used here because a gtest ASSERT returns without a value and so does not
        // compile in a function that returns one. After a failed read the caller gets the product
        // as it stands.
        CProduct p;
        EXPECT_TRUE(p.ReadAt(position));
        return p;
    }
};

void ExpectTidy(CWindowProbe& d, const std::string& where) {
    ExpectTidyWindow(d, IDD_PRODUCT_EDIT, where, {IDC_PE_TABS, IDC_PE_RENT_GROUP});
}

TEST_F(ProductEditTest, TheFourTabsShareTheTabAreaAndEachIsSavedAsAPicture) {
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        const CRect tabs = d.ControlRect(IDC_PE_TABS);
        const CRect save = d.ControlRect(IDC_PE_SAVE);
        CRect window;
        d.Window()->GetWindowRect(&window);
        CRect client;
        d.Window()->GetClientRect(&client);
        // The client area must end 10 pixels right of Save. Controls laid out further right in the
        // template belong to the other tabs and would show if the window kept its full width.
        EXPECT_EQ(client.Width(), save.right + 10) << "the groups beyond Save stay out of sight";
        const CRect area = GetWorkArea();
        // Halving odd widths loses a pixel on either side, hence the tolerance of 2.
        EXPECT_NEAR(window.left + window.Width() / 2, area.left + area.Width() / 2, 2) << "centred across";
        // The shop's screens: the whole window fits on either.
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40) << "room for the task bar";
        }

        // The first control of three tab groups has the same left edge, 10 pixels inside the tab
        // control, so the groups lie on top of one another and only visibility tells them apart.
        // The modifiers button sits 50 in.
        EXPECT_EQ(d.ControlRect(IDC_PE_DEPT_LABEL).left, tabs.left + 10);
        EXPECT_EQ(d.ControlRect(IDC_PE_SERVICE).left, tabs.left + 10);
        EXPECT_EQ(d.ControlRect(IDC_PE_ORDER_POINT_LABEL).left, tabs.left + 10);
        EXPECT_EQ(d.ControlRect(IDC_PE_MODIFIERS).left, tabs.left + 50);
        EXPECT_EQ(d.ControlRect(IDC_PE_DEPT_LABEL).top, d.ControlRect(IDC_PE_ORDER_POINT_LABEL).top)
            << "nothing moves down";

        const char* names[4] = {"data", "options", "ordering", "functions"};
        for (int tab = 0; tab < 4; ++tab) {
            // ASSERT stops the action if a tab cannot be selected, since the checks and the
            // picture that follow would then be about the wrong tab.
            ASSERT_TRUE(d.SelectTab(IDC_PE_TABS, tab));
            ExpectTidy(d, names[tab]);
            EXPECT_TRUE(d.SavePng(Png(std::string("product_edit_") + names[tab] + ".png")));
        }
        // Goes to the first tab and then to the third, so that controls the first tab has just
        // shown must be hidden again. Item number, price and cost stay visible on the third tab as
        // well, because they do not belong to a tab.
        d.SelectTab(IDC_PE_TABS, 0);
        d.SelectTab(IDC_PE_TABS, 2);
        for (int id : {IDC_PE_DEPT, IDC_PE_TAX, IDC_PE_DATE, kPeCustomBoxes[7], IDC_PE_SERVICE, IDC_PE_MODIFIERS})
            EXPECT_FALSE(d.IsVisible(id)) << id;
        for (int id : {IDC_PE_ORDER_POINT, kPeSupplierBoxes[3], kPeSupplierItems[3], IDC_PE_ITEM, IDC_PE_PRICE1, IDC_PE_COST})
            EXPECT_TRUE(d.IsVisible(id)) << id;
        d.SelectTab(IDC_PE_TABS, 1);
        EXPECT_TRUE(d.IsVisible(IDC_PE_NO_SEAT)) << "shown with its tab";
        // Tabs run from 0 to 3. With 7 the window must keep the second tab's controls, chosen just
        // before, instead of leaving an empty area.
        edit.ShowTab(7);
        EXPECT_TRUE(d.IsVisible(IDC_PE_SERVICE)) << "an unknown tab hides nothing";

        const CRect before = d.ControlRect(IDC_PE_UPC);
        // An offset of 0 must leave the control where it is. With -40 both left and right drop by
        // 40 while top and bottom stay, so the control moves without changing size.
        edit.MoveControl(IDC_PE_UPC, 0);
        EXPECT_EQ(d.ControlRect(IDC_PE_UPC).left, before.left);
        edit.MoveControl(IDC_PE_UPC, -40);
        const CRect after = d.ControlRect(IDC_PE_UPC);
        EXPECT_EQ(after.left, before.left - 40);
        EXPECT_EQ(after.right, before.right - 40);
        EXPECT_EQ(after.bottom, before.bottom);
        EXPECT_EQ(after.top, before.top);
        d.Click(IDCANCEL);
    }, driver);
}

TEST_F(ProductEditTest, AStoredProductOpensWithTheShopsWords) {
    Store("ABC", "upper");
    Store("abc", "lower");
    struct Case { const char* item; const char* description; };
    // Two products differ only in case. An exact match wins, so ABC and abc each open their own
    // record. Abc matches neither exactly and falls back to a match without regard to case, which
    // gives ABC, the one stored first.
    for (const Case& c : {Case{"ABC", "upper"}, Case{"abc", "lower"}, Case{"Abc", "upper"}}) {
        CUiDriver driver;
        CProductEdit edit;
        edit.OpenStored(c.item);
        Run(edit, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_PE_DESC), c.description) << c.item;
            EXPECT_EQ(d.Text(IDCANCEL), "Luk");
            // The expected words are single-byte text, so the accented letters are written as hex
            // escapes. An escape swallows every hex digit after it, so a following letter from a
            // to f would need the string split; the r here ends it.
            EXPECT_EQ(d.Text(IDC_PE_SAVE), "Opdat\xe9r");
            EXPECT_EQ(d.Text(2565), "Leverand\xf8r Vare# 1");
            EXPECT_EQ(d.Text(1589), "Leverand\xf8r Indk.Pris 1");
            EXPECT_EQ(d.Text(3126), "Leverand\xf8r 1");
            EXPECT_EQ(d.Text(IDC_PE_SERIAL_PROMPT), "Serie# Prompt");
            EXPECT_EQ(d.Text(IDC_PE_LEVEL_NAME1), "Retail");
            // The level name ids are consecutive, so adding 5 reaches the sixth level. The first
            // level has a word of its own, while the sixth is shown by its number.
            EXPECT_EQ(d.Text(IDC_PE_LEVEL_NAME1 + 5), "Price 6");
            EXPECT_EQ(d.Text(IDC_PE_ADDONS), "Till\xe6g");
            EXPECT_TRUE(d.IsVisible(IDC_PE_LEFT));
            EXPECT_TRUE(d.IsVisible(IDC_PE_RIGHT));
            ExpectTidy(d, "stored");
            EXPECT_TRUE(d.SavePng(Png("product_edit_stored.png")));
            d.Click(IDCANCEL);
        }, driver);
    }
}

TEST_F(ProductEditTest, AnUnknownItemNumberGoesOnAsANewProduct) {
    Store("Matrix Base");
    {
        CUiDriver driver;
        // The message must be announced before Run, since the window looks the number up while it
        // fills itself, before the action starts.
        driver.ExpectMessageBox("No Product found with this ID#", IDOK);
        CProductEdit edit;
        edit.OpenStored("NEW1");
        Run(edit, [&](CWindowProbe& d) {
            // A product that is not stored yet has no neighbours to go to, so the Left and Right
            // buttons are hidden.
            EXPECT_FALSE(d.IsVisible(IDC_PE_LEFT));
            EXPECT_FALSE(d.IsVisible(IDC_PE_RIGHT));
            EXPECT_EQ(d.Text(IDC_PE_SAVE), "Opdat\xe9r");
            d.PickText(IDC_PE_DEPT, "Shoes");
            d.PickText(IDC_PE_CATEGORY, "Sandals");
            // The item number in this message was never typed into the box: it is the NEW1 given
            // to OpenStored, carried over into the new product.
            driver.ExpectMessageBox("Product ID: NEW1 Saved.", IDOK);
            d.Click(IDC_PE_SAVE);
            EXPECT_EQ(d.FocusedId(), IDC_PE_ITEM) << "the window stays for the next product";
            d.Click(IDCANCEL);
        }, driver);
        EXPECT_EQ(edit.NewProduct, 1);
        // Positions count from 0. Matrix Base was stored first at 0, so the new product is found
        // at 1.
        EXPECT_EQ(FindProductByItemNumber("NEW1"), 1);
    }
    CUiDriver driver;
    CProductEdit edit;
    // The other casing still finds the stored Matrix Base, so no message box is expected. This
    // product opens with its item number and modifiers locked and without the browse buttons.
    edit.OpenStored("matrix BASE");
    Run(edit, [&](CWindowProbe& d) {
        EXPECT_FALSE(d.IsVisible(IDC_PE_LEFT));
        EXPECT_FALSE(d.IsEnabled(IDC_PE_ITEM));
        EXPECT_FALSE(d.IsEnabled(IDC_PE_MODIFIERS));
        d.Click(IDCANCEL);
    }, driver);
}

TEST_F(ProductEditTest, ANewProductGetsTheFirstFreeNumberAndTheFocus) {
    // Stores P0 to P119. None of these is a plain number, so the lowest unused one would be far
    // smaller than the 120 that is offered; the search starts from the number of products.
    for (int n = 0; n < 120; ++n) Store("P" + std::to_string(n));
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PE_ITEM), "120");
        EXPECT_EQ(d.FocusedId(), IDC_PE_ITEM);
        int start = 0, end = 0;
        // GetSel fills start and end by reference. The text 120 has three characters, so a
        // difference of 3 means that typing replaces the whole suggestion.
        static_cast<CEdit*>(d.Window()->GetDlgItem(IDC_PE_ITEM))->GetSel(start, end);
        EXPECT_EQ(end - start, 3) << "the whole text selected";
        d.Click(IDCANCEL);
    }, driver);
    // Dates count in days, so 1.0 / 24 is one hour: the new product's date must not be older than
    // that.
    EXPECT_LE(CDateTime::Now().Value - edit.WorkingCopy.Date.Value, 1.0 / 24);
}

TEST_F(ProductEditTest, TheWorkingCopyDecidesWhatShows) {
    // The first group of members is what goes into the product. The booleans say whether the
    // rental controls, the consignment control and the price levels are visible, and whether the
    // amounts can be edited.
    struct Case {
        const char* name;
        uint8_t sellMode, options, printers;
        bool rental, consignment, prices, enabled;
        const char* printersCaption;
    };
    // Printers 0x05 has bits 0 and 2 set, which reads as 1,3. Modes 3 and 10 both show the rental
    // group and mode 8 the consignment control. A price prompt hides the price levels without
    // disabling the boxes, while mode 7 shows them but disables them.
    const Case cases[] = {
        {"sell", 0, 0, 0x05, false, false, true, true, "1,3"},
        {"rent by day", 3, 0, 0, true, false, true, true, ""},
        {"rent auto", 10, 0, 0, true, false, true, true, ""},
        {"consignment", 8, 0, 0, false, true, true, true, ""},
        {"price prompt", 0, kProductPricePrompt, 0, false, false, false, true, ""},
        {"link", 7, 0, 0, false, false, true, false, ""},
    };
    for (const auto& c : cases) {
        CProduct p;
        SetFieldText(p.ItemNumber, "X");
        p.SellMode = c.sellMode;
        p.Options = c.options;
        p.Printers = c.printers;
        CUiDriver driver;
        CProductEdit edit;
        edit.OpenNew(p);
        Run(edit, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_PE_PRINTERS), c.printersCaption) << c.name;
            ExpectTidy(d, c.name);
            // The braces are needed: EXPECT_TRUE expands to an if with an else, which compilers
            // warn about when it stands bare under another if.
            if (c.rental || c.consignment) { EXPECT_TRUE(d.SavePng(Png(std::string("product_edit_") + c.name + ".png"))); }
            EXPECT_EQ(d.IsVisible(IDC_PE_RENT_GROUP), c.rental) << c.name;
            EXPECT_EQ(d.IsVisible(IDC_PE_RENT_PRICE), c.rental) << c.name;
            EXPECT_EQ(d.IsVisible(IDC_PE_CONSIGNMENT), c.consignment) << c.name;
            EXPECT_EQ(d.IsVisible(IDC_PE_PRICE1 + 3), c.prices) << c.name;
            EXPECT_EQ(d.IsVisible(IDC_PE_LEVEL_NAME1), c.prices) << c.name;
            // One id is taken from each kind of amount: price, markup, cost, stock, ordering,
            // points and commission. The item number is left out because mode 7 is not expected to
            // lock it here.
            for (int id : {IDC_PE_PRICE1, IDC_PE_MARKUP1 + 5, IDC_PE_COST, IDC_PE_SHIPPING, IDC_PE_STOCK, IDC_PE_ORDER_QTY,
                           IDC_PE_ORDER_POINT, IDC_PE_POINTS, IDC_PE_REDEEM, IDC_PE_COMMISSION})
                EXPECT_EQ(d.IsEnabled(id), c.enabled) << c.name << " " << id;
            d.Click(IDCANCEL);
        }, driver);
    }
}

TEST_F(ProductEditTest, TheCheckBoxesShowTheirBitsAndClearAllEmptiesTheFields) {
    CProduct p;
    SetFieldText(p.ItemNumber, "F");
    SetFieldText(p.Description, "Flags");
    // Five bits are set across four option bytes, two of them in 0x81, and they must tick exactly
    // the five ids listed below. A box wired to the wrong byte or bit fails twice, once for the
    // missing tick and once for the extra one.
    p.Options = 0x81;   // No Search, Discontinued
    p.Options2 = 0x40;  // Qty Prompt
    p.Options4 = 0x10;  // Print Sales Label
    p.Options5 = 0x04;  // Tax1 over 4.00
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew(p);
    Run(edit, [&](CWindowProbe& d) {
        d.SelectTab(IDC_PE_TABS, 1);
        const std::vector<int> checked = {2376, 2378, 2383, 2389, 2391};
        for (int id : kPeOptionBoxes) {
            const bool on = std::find(checked.begin(), checked.end(), id) != checked.end();
            EXPECT_EQ(d.Checked(id), on ? 1 : 0) << id;
            EXPECT_TRUE(d.IsEnabled(id)) << id;
        }
        // Answering No must leave the description alone. The same click answered Yes then empties
        // the text and the check boxes.
        driver.ExpectMessageBox("Clear all fields?", IDNO);
        d.Click(IDC_PE_CLEAR_ALL);
        EXPECT_EQ(d.Text(IDC_PE_DESC), "Flags");
        driver.ExpectMessageBox("Clear all fields?", IDYES);
        d.Click(IDC_PE_CLEAR_ALL);
        EXPECT_EQ(d.Text(IDC_PE_DESC), "");
        EXPECT_EQ(d.Checked(2378), 0);
        d.Click(IDCANCEL);
    }, driver);
    EXPECT_EQ(edit.NewProduct, 1);
}

TEST_F(ProductEditTest, PricesFollowTheCostAndTheMarkups) {
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        // Both prices are typed while the cost is still empty. Levels 1 and 3 have no markup, so
        // the later cost must not touch them.
        d.SetText(IDC_PE_PRICE1, "1.00");
        d.SetText(IDC_PE_PRICE1 + 2, "3.00");
        d.SetText(IDC_PE_COST, "10");
        d.SetText(IDC_PE_MARKUP1 + 1, "25");
        d.SetText(IDC_PE_PRICE1 + 1, "99.00");
        // Leaving the box is what makes the window work out the level again. Level 2 becomes 10
        // plus 25 percent, 12.50, in place of the typed 99.00.
        d.Focus(IDC_PE_PRICE1 + 5);
        EXPECT_EQ(d.Text(IDC_PE_PRICE1 + 1), "12.50");
        EXPECT_EQ(d.Text(IDC_PE_PRICE1), "1.00");
        EXPECT_EQ(d.Text(IDC_PE_PRICE1 + 2), "3.00");

        d.SetText(IDC_PE_MARKUP1 + 3, "20");
        d.SetText(IDC_PE_PRICE1 + 3, "5.00");  // by hand, while the level has a markup
        // A markup overrules a price typed by hand: 10 plus 20 percent gives 12.00, not 5.00.
        d.Focus(IDC_PE_PRICE1 + 4);
        EXPECT_EQ(d.Text(IDC_PE_PRICE1 + 3), "12.00");

        d.SetText(IDC_PE_MARKUP1, "50");
        // An empty cost counts as 0, so the level with a markup of 50 falls to 0.00. The price
        // follows at once, without the focus moving.
        d.SetText(IDC_PE_COST, "");
        EXPECT_EQ(d.Text(IDC_PE_PRICE1), "0.00");

        // A category's value becomes the first markup only while that is 0.
        d.SetText(IDC_PE_COST, "8");
        // Boots carries 25, but the first markup is already 50 and has to survive.
        d.PickText(IDC_PE_CATEGORY, "Boots");
        EXPECT_EQ(d.Text(IDC_PE_MARKUP1), "50");
        // With the markup back at 0 the same choice does bring 25, and the price follows from the
        // cost of 8: 8 times 1.25 is 10.00.
        d.SetText(IDC_PE_MARKUP1, "0");
        d.PickText(IDC_PE_CATEGORY, "Boots");
        EXPECT_FLOAT_EQ(edit.WorkingCopy.Markups[0], 25);
        EXPECT_EQ(d.Text(IDC_PE_PRICE1), "10.00");
        d.Click(IDCANCEL);
    }, driver);
}

TEST_F(ProductEditTest, SaveStoresWhatTheBoxesShow) {
    CUiDriver driver;
    // Saving may raise several questions and notices, and this test is about the stored record, so
    // every box gets Yes.
    driver.AnswerAllMessageBoxes(IDYES);
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        // Choosing a sell mode shows the working copy again, so it comes before the typing.
        d.PickRow(IDC_PE_TAX, 4);
        d.PickRow(IDC_PE_SELL_MODE, 3);
        // Twenty letters are typed and the record keeps the first 17, up to Q.
        d.SetText(IDC_PE_ITEM, "ABCDEFGHIJKLMNOPQRST");
        // The double quote must be gone from the stored text, and the line breaks of the long
        // description too, which joins its words without spaces.
        d.SetText(IDC_PE_DESC, "12\" Pizza");
        d.SetText(IDC_PE_LONG_DESC, "one\r\ntwo\r\nthree");
        d.SetText(IDC_PE_COST, "8.99");
        d.SetText(IDC_PE_MARKUP1, "40");
        // 8.99 times 1.4 is 12.586, which is rounded to cents.
        EXPECT_EQ(d.Text(IDC_PE_PRICE1), "12.59");
        d.SetText(IDC_PE_SHIPPING, "1");
        d.SetText(IDC_PE_POINTS, "7");
        d.PickText(IDC_PE_DEPT, "Hats");
        d.Focus(IDC_PE_DESC);
        d.Focus(IDC_PE_DEPT);  // the refill keeps the choice
        d.Focus(IDC_PE_ITEM);
        EXPECT_EQ(d.Text(IDC_PE_DEPT), "Hats");
        d.SelectTab(IDC_PE_TABS, 2);
        d.PickText(kPeSupplierBoxes[0], "Acme");
        // The focus leaves the supplier box before its item number is typed, so the choice of Acme
        // is taken over first.
        d.Focus(kPeSupplierItems[0]);
        d.SetText(kPeSupplierItems[0], "ACME-1");
        d.Focus(IDC_PE_ITEM);
        d.SelectTab(IDC_PE_TABS, 0);
        d.Click(IDC_PE_SAVE);
        d.Click(IDCANCEL);
    }, driver);
    const CProduct p = Stored(0);
    EXPECT_EQ(FieldText(p.ItemNumber), "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(FieldText(p.Description), "12 Pizza");
    EXPECT_EQ(FieldText(p.LongDescription), "onetwothree");
    EXPECT_EQ(FieldText(p.VendorItemNumbers[0]), "ACME-1");
    EXPECT_EQ(p.Vendors[0], VendorList.GetID("Acme"));
    EXPECT_EQ(p.Department, DeptList.GetID("Hats"));
    // No category was picked, and 0 means none.
    EXPECT_EQ(p.Category, 0);
    EXPECT_EQ(p.TaxID, 4);
    EXPECT_EQ(p.SellMode, 3);
    EXPECT_EQ(p.Points, 7);
    // The average cost includes shipping: 8.99 plus 1 is 9.99.
    EXPECT_FLOAT_EQ(p.AvgCost, 8.99f + 1);
    const auto record = ReadBytes(Data + "Prod.tlr");
    // Compares raw bytes of the first record, at offsets 216 to 219, so the place and format in
    // the file are checked, not only what ReadAt makes of them.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 216, record.begin() + 220), (std::vector<uint8_t>{0xA4, 0x70, 0x49, 0x41}));
    const auto defaults = ReadBytes(Data + "Defaults.tlr");
    // The size is asserted first because the next lines index into the vector. Saving also
    // remembers the tax and sell mode just used, 4 and 3, as defaults in bytes 2 and 3.
    ASSERT_GE(defaults.size(), 4u);
    EXPECT_EQ(defaults[2], 4);
    EXPECT_EQ(defaults[3], 3);
}

TEST_F(ProductEditTest, NumbersBeyondTheirFieldAreRefusedAtSave) {
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        d.SetText(IDC_PE_POINTS, "300");
        d.Focus(IDC_PE_ITEM);
        // Points fit in one byte, where 300 would wrap to 300 - 256 = 44. Leaving the box must
        // keep the old 0, and the complaint comes only at save.
        EXPECT_EQ(edit.WorkingCopy.Points, 0) << "never stored as 44";
        driver.ExpectMessageBox("Points must be a whole number from 0 to 255.", IDOK);
        d.Click(IDC_PE_SAVE);
        // The focus goes back to the box at fault, and the empty file checked below proves that
        // nothing was written.
        EXPECT_EQ(d.FocusedId(), IDC_PE_POINTS);
        d.Click(IDCANCEL);
    }, driver);
    EXPECT_EQ(FileSize(Data + "Prod.tlr"), 0);
}

TEST_F(ProductEditTest, LeftThatStopsAtAQuestionKeepsItsDirection) {
    CProduct unplaced;
    SetFieldText(unplaced.ItemNumber, "A");
    // A category but no department is enough to make the window ask before it goes to another
    // product.
    unplaced.Category = 2;
    ASSERT_TRUE(unplaced.Add());
    CUiDriver driver;
    std::string editorCaption;
    // Picking the new entry opens a nested modal dialog, so its handler must be in place
    // beforehand. It only notes the caption, which is compared after the dialog has closed.
    driver.OnDialog(IDD_CATEGORY, [&](CWindowProbe& d) {
        editorCaption = d.Caption();
        d.Close();
    });
    CProductEdit edit;
    edit.OpenStored("A");
    Run(edit, [&](CWindowProbe& d) {
        // "* NEW *" opens the list editor, then shows the product's own entry again: none.
        d.Focus(IDC_PE_DEPT);
        d.PickText(IDC_PE_DEPT, "* NEW *");
        EXPECT_EQ(d.Text(IDC_PE_DEPT), "");
        EXPECT_EQ(editorCaption, "Afdeling");
        driver.ExpectMessageBox("To see this product", IDNO);
        // No keeps the window open, yet the direction chosen by Left stays set. Cancel then closes
        // the window and the caller still reads kBrowsePrevious.
        d.Click(IDC_PE_LEFT);
        d.Click(IDCANCEL);
    }, driver);
    EXPECT_EQ(edit.BrowseDirection, kBrowsePrevious);
    CUiDriver again;
    CProductEdit right;
    right.OpenStored("A");
    again.ExpectMessageBox("To see this product", IDYES);
    Run(right, [&](CWindowProbe& d) { d.Click(IDC_PE_RIGHT); }, again);
    EXPECT_EQ(right.BrowseDirection, kBrowseNext);
    // Yes lets the window close towards the next product, and the answer is written to the stored
    // record as bit 0x80 of Options2.
    EXPECT_EQ(Stored(0).Options2 & 0x80, 0x80);
}

TEST_F(ProductEditTest, EnterMovesOnLikeTab) {
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        d.Focus(IDC_PE_LONG_DESC);
        // Enter must neither add a line break to this multi-line box nor press a default button.
        // The file checked at the end stays empty, so no save happened.
        d.Key(VK_RETURN);
        EXPECT_NE(d.FocusedId(), IDC_PE_LONG_DESC);
        EXPECT_EQ(d.Text(IDC_PE_LONG_DESC), "");
        d.Click(IDCANCEL);
    }, driver);
    EXPECT_EQ(FileSize(Data + "Prod.tlr"), 0);
}

TEST_F(ProductEditTest, TheRentalLengthIsChosenInSelectDuration) {
    // Index 2 is the third length, which therefore reads 3 Days 30 Minutes, while the first stays
    // at a plain day.
    Head.RentMinutes[2] = 30;
    CProduct p;
    SetFieldText(p.ItemNumber, "R");
    p.SellMode = 3;
    CUiDriver driver;
    CProductEdit edit;
    edit.OpenNew(p);
    driver.OnDialog(IDD_RENT_LENGTH, [&](CWindowProbe& r) {
        EXPECT_EQ(r.Text(IDC_RENT_LENGTH1), "1 Day");
        EXPECT_EQ(r.Text(IDC_RENT_LENGTH1 + 2), "3 Days 30 Minutes");
        // The editor's buttons count from 0, where 0 means ask, but the dialog's start at length
        // 1. Clicking the editor's button 2 thus ticks the dialog's button 1, and ticking button 4
        // there returns length 5.
        EXPECT_EQ(r.Checked(IDC_RENT_LENGTH1 + 1), 1) << "the length clicked";
        EXPECT_NE(r.Text(IDC_RENT_RETURN_TIME).find("Return time: "), std::string::npos);
        EXPECT_TRUE(r.SavePng(Png("select_duration.png")));
        r.Check(IDC_RENT_LENGTH1 + 4);
        r.Click(IDOK);
    });
    Run(edit, [&](CWindowProbe& d) {
        d.Click(IDC_PE_RENT_ASK + 2);
        EXPECT_EQ(edit.WorkingCopy.RentalLength, 5);
        EXPECT_EQ(d.Checked(IDC_PE_RENT_ASK + 5), 1);
        // Button 0 sets the length straight to 0.
        d.Click(IDC_PE_RENT_ASK);
        EXPECT_EQ(edit.WorkingCopy.RentalLength, 0);
        d.Click(IDCANCEL);
    }, driver);
}

// A picture 400 x 200, red, in the picture folder.
void MakePicture(const std::string& path) {
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 400, 200);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 400, 200, RGB(220, 20, 20));
    // The bitmap is taken out of the device context before it is saved, since GDI does not allow
    // its bits to be read while it is selected. The cast picks the bitmap overload of
    // SelectObject.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    ASSERT_TRUE(bitmap.SaveFile(path, "PNG"));
}

TEST_F(ProductEditTest, ThePreviewShowsOnlyABarePictureNameAndOnlyWhenPicturesAreOn) {
    MakePicture(Root + "Pics/mug.png");
    // This picture really exists outside the picture folder, so the last case fails if the name is
    // followed up the tree instead of being refused.
    MakePicture(Data + "outside.png");
    struct Case { const char* name; bool on; bool red; };
    const Case cases[] = {{"mug.png", true, true}, {"mug.png", false, false}, {"../tlr/outside.png", true, false}};
    for (const auto& c : cases) {
        Head.ShowProductPictures = c.on;
        CProduct p;
        SetFieldText(p.ItemNumber, "M");
        SetFieldText(p.Picture, c.name);
        CUiDriver driver;
        CProductEdit edit;
        edit.OpenNew(p);
        Run(edit, [&](CWindowProbe& d) {
            const std::string png = Png(std::string("product_edit_picture_") + (c.red ? "shown" : "none") + ".png");
            ASSERT_TRUE(d.SavePng(png));
            CBitmap shot;
            ASSERT_TRUE(shot.LoadFile(png));
            const CRect frame = d.ControlRect(IDC_PE_PICTURE);
            // The picture is twice as wide as it is high. Fitted to a frame 120 wide it is 60 high
            // and reaches 30, a quarter of the width, above the centre. The point tested 34 above
            // must then not be red.
            const int half = frame.Width() / 4;  // the picture is half the frame's width high
            const COLORREF middle = shot.GetPixel(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
            const COLORREF above = shot.GetPixel(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2 - half - 4);
            // The limits are looser than the painted 220, 20, 20, so small changes of colour from
            // scaling do not matter.
            EXPECT_EQ(GetRValue(middle) > 180 && GetGValue(middle) < 80, c.red) << c.name << " " << c.on;
            EXPECT_FALSE(GetRValue(above) > 180 && GetGValue(above) < 80) << "centred, aspect kept";
            d.Click(IDCANCEL);
        }, driver);
    }
}

TEST_F(ProductEditTest, AChosenPictureIsCopiedUnderTheNameTheRecordKeeps) {
    const std::string name = "a_picture_with_a_long_name_of_35.png";  // 36 characters
    fs::create_directories(Root + "chosen");
    MakePicture(Root + "chosen/" + name);
    // The record keeps 29 characters of the name, which here cuts off the extension as well. The
    // copy must use this same shortened name, or the record would point to a file that does not
    // exist.
    const std::string stored = name.substr(0, 29);
    CUiDriver driver;
    // One answer is queued for each of the two clicks on the picture.
    driver.OnFileDialog([&](const CFileDialog&) { return Root + "chosen/" + name; });
    driver.OnFileDialog([&](const CFileDialog&) { return Root + "chosen/" + name; });
    CProductEdit edit;
    edit.OpenNew();
    Run(edit, [&](CWindowProbe& d) {
        d.Click(IDC_PE_PICTURE);
        EXPECT_EQ(d.Text(IDC_PE_PICTURE_FILE), stored);
        EXPECT_TRUE(fs::exists(Root + "Pics/" + stored));
        EXPECT_FALSE(fs::exists(Root + "Pics/" + name));
        // The shortened name is taken by the first copy, so the second choice has to ask before it
        // overwrites.
        driver.ExpectMessageBox("already holds a file named " + stored, IDNO);
        d.Click(IDC_PE_PICTURE);
        d.Click(IDCANCEL);
    }, driver);
}

}  // namespace
