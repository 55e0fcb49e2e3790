/*
 * Exercises products that are tied to each other: a bulk product with its portion, a case with its
 * single, and a kit built from parts. Some tests call the save and pricing functions directly,
 * while others drive the real windows through scripted handlers and then read the product file. A
 * window test must register its handlers before DoModal, and each message box before the click
 * that raises it, because the call does not return until the window closes. Results are checked as
 * raw bytes in many places, with 1072 bytes to a product record, so the second product starts at
 * byte 1072.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/text.h"
#include "products/linked_products.h"
#include "products/linked_windows.h"
#include "resources/linked_products.h"
#include "resources/product_parts.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

class LinkedProductsTest : public DataFolderTest {
protected:
    // The default terms are built here because the expected messages contain words from the term
    // table, such as "Vare#". The lists are emptied before the department and category are added,
    // so entries from an earlier test cannot shift the ids or rows. LoadProducts is asserted at
    // the end, since no test can run without it.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        for (CListTable* list : {&DeptList, &CatList, &SubCatList, &LocationList}) list->Clear();
        DeptList.Add("Drinks", "", 0, "Product Dept");
        CatList.Add("Coffee", "", 0, "Product Cat");
        bool failed = false;
        FindOrAddVendor("Acme", failed);
        LoadVendorList();
        ASSERT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // The folder is created relative to the working directory, and creating it again does no harm.
    // The returned path is absolute, so it stays valid if the working directory changes.
    std::string Png(const std::string& name) const {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    // The item number also serves as the description, which lets a test see that a product's data
    // was loaded. Returns the number the product got, for use in part links.
    static uint16_t Store(const std::string& item, float price = 0, float cost = 0) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, item);
        p.Prices[0] = price;
        p.Cost = cost;
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    // A valid pair that tests spoil or adjust one box at a time. A cost of 20 over 8 units makes
    // 2.5 per portion.
    static CLinkedBoxes Pair() {
        CLinkedBoxes b;
        b.Item[0] = "B1";
        b.Item[1] = "P1";
        b.Description[0] = "Coffee beans sack";
        b.Description[1] = "Coffee portion";
        b.Cost = "20";
        b.Units = "8";
        return b;
    }
    std::vector<uint8_t> Products() const { return ReadBytes(Data + "Prod.tlr"); }
    // Answers an empty vector when the file is too short, so a comparison fails cleanly instead of
    // reading past the end.
    static std::vector<uint8_t> At(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
        if (bytes.size() < offset + count) return {};
        return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + count);
    }
    // Fills only the item numbers, descriptions, cost and units. Department, category, tax, prices
    // and UPC keep what the window put there.
    void FillPair(CWindowProbe& d, const CLinkedBoxes& b) {
        d.SetText(IDC_LP_ITEM1, b.Item[0]);
        d.SetText(IDC_LP_ITEM2, b.Item[1]);
        d.SetText(IDC_LP_DESC1, b.Description[0]);
        d.SetText(IDC_LP_DESC2, b.Description[1]);
        d.SetText(IDC_LP_COST, b.Cost);
        d.SetText(IDC_LP_UNITS, b.Units);
    }
    CUiDriver Driver;
};

// The tax code is saved in the settings before the window opens, since the window is expected to
// start from it.
TEST_F(LinkedProductsTest, TheBulkWindowWritesTheBulkAndItsPortion) {
    GlobalSettings.NewProductTax = 1;
    GlobalSettings.Save();
    CProductBulk bulk;
    Driver.OnDialog(IDD_PRODUCT_BULK, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Define Bulk Product");
        EXPECT_EQ(d.Text(IDC_LP_ITEM1_LABEL), "Vare#");
        EXPECT_EQ(d.SelectedRow(IDC_LP_TAX), 1) << "the remembered tax code";
        FillPair(d, Pair());
        d.PickText(IDC_LP_DEPT, "Drinks");
        ExpectTidyWindow(d, IDD_PRODUCT_BULK, "Define Bulk Product");
        EXPECT_TRUE(d.SavePng(Png("product_bulk.png")));
        Driver.ExpectMessageBox(kLinkedSaved, IDOK);
        d.Click(IDC_LP_SAVE);
        d.Click(IDOK);  // saved: closes without asking
    });
    bulk.DoModal();
    // Offsets from 1072 on belong to the portion. Its first part, at 1072 + 76, is product 1, the
    // bulk. The quantity at 1072 + 272 is 0.125, one eighth of a sack, and the cost at 1072 + 196
    // is 20 / 8 = 2.5, both as little-endian floats. The department picked once must be in both
    // records.
    const auto bytes = Products();
    ASSERT_EQ(bytes.size(), 2144u);
    EXPECT_EQ(bytes[0], 1) << "tax";
    EXPECT_EQ(bytes[1072], 1) << "tax";
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(bytes[12], 0x05);
    EXPECT_EQ(bytes[1074], 0x04);
    EXPECT_EQ(bytes[1076], 0x02);
    EXPECT_EQ(At(bytes, 1148, 2), (std::vector<uint8_t>{0x01, 0x00}));
    EXPECT_EQ(At(bytes, 1344, 4), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x3E}));
    EXPECT_EQ(At(bytes, 1268, 4), (std::vector<uint8_t>{0x00, 0x00, 0x20, 0x40}));
    EXPECT_EQ(bytes[8], DeptList.GetID("Drinks"));
    EXPECT_EQ(bytes[1072 + 8], DeptList.GetID("Drinks"));
}

TEST_F(LinkedProductsTest, APairIsRefusedWithTheShopsWordsAndNothingWritten) {
    // Each case is a valid pair with one thing spoiled, so the message can only come from that
    // change. The lambdas capture nothing, which is what allows them to be stored as plain
    // function pointers. Note that "A1" and "a1" count as the same number within a pair.
    struct Case {
        void (*change)(CLinkedBoxes&);
        const char* said;
    };
    const Case cases[] = {
        {[](CLinkedBoxes& b) { b.Item[0] = ""; }, "Vare# required"},
        {[](CLinkedBoxes& b) { b.Item[1] = ""; }, "Vare#2 required"},
        {[](CLinkedBoxes& b) { b.Item[0] = "A1", b.Item[1] = "a1"; }, "Vare# & Vare#2 must be unique"},
        {[](CLinkedBoxes& b) { b.Units = "0"; }, kLinkedUnits},
        {[](CLinkedBoxes& b) { b.Units = "-2"; }, kLinkedUnits},
        {[](CLinkedBoxes& b) { b.Units = "x"; }, kLinkedUnits},
        {[](CLinkedBoxes& b) { b.Description[0] = ""; }, "Beskrivelse required"},
        {[](CLinkedBoxes& b) { b.Description[1] = ""; }, "Beskrivelse2 required"},
        // An item number from the UPC box that a product already has.
        {[](CLinkedBoxes& b) { b.Item[1] = "", b.Upc[1] = "TAKEN"; }, "Vare# already exist"},
    };
    Store("TAKEN");
    for (const Case& c : cases) {
        CLinkedBoxes b = Pair();
        c.change(b);
        // New records for each case, so that nothing from an earlier pair is carried along. Both
        // kinds must refuse with the same words.
        CProduct records[2];
        for (CLinkedKind kind : {CLinkedKind::Bulk, CLinkedKind::Case})
            EXPECT_EQ(SaveLinkedPair(kind, b, records), c.said);
    }
    EXPECT_EQ(Products().size(), 1072u) << "only the stored product";
}

// Texts are cut to fit their fields: 60 characters of description become 49, and the 20 letters of
// the item number stop at Q, the 17th.
TEST_F(LinkedProductsTest, TextsAreCutAndAnEmptyItemBoxTakesTheUpc) {
    CLinkedBoxes b = Pair();
    b.Item[0] = "";
    b.Upc[0] = "5701234567890";
    b.Description[0] = std::string(60, 'd');
    b.Item[1] = "ABCDEFGHIJKLMNOPQRST";
    // The same array is handed to both saves. The second call must recognise the pair it already
    // stored and overwrite it, so the file stays at 2 * 1072 = 2144 bytes and the item number
    // taken from the UPC is not refused as a duplicate.
    CProduct records[2];
    ASSERT_EQ(SaveLinkedPair(CLinkedKind::Bulk, b, records), kLinkedSaved);
    CProduct stored;
    ASSERT_TRUE(stored.ReadAt(0));
    EXPECT_EQ(FieldText(stored.ItemNumber), "5701234567890");
    EXPECT_EQ(FieldText(stored.Description), std::string(49, 'd'));
    ASSERT_TRUE(stored.ReadAt(1));
    EXPECT_EQ(FieldText(stored.ItemNumber), "ABCDEFGHIJKLMNOPQ");
    // Saving again rewrites the same two products.
    ASSERT_EQ(SaveLinkedPair(CLinkedKind::Bulk, b, records), kLinkedSaved);
    EXPECT_EQ(Products().size(), 2144u);
}

// Typing "a1" finds the stored "A1", so this lookup ignores case, and the save then rewrites that
// record under the number as typed. The Danish locale is on to show that prices are still shown
// with a point, which is how they are read back.
TEST_F(LinkedProductsTest, AStoredItemNumberIsLoadedAndRewritten) {
    SetUserLocale("da_DK");
    const uint16_t stored = Store("A1", 4.99f, 3.25f);
    CProductBulk bulk;
    Driver.OnDialog(IDD_PRODUCT_BULK, [&](CWindowProbe& d) {
        // The lookup runs when the focus leaves the first item box, so the focus must move on
        // before the loaded texts can be checked.
        d.Focus(IDC_LP_ITEM1);
        d.SetText(IDC_LP_ITEM1, "a1");
        d.Focus(IDC_LP_ITEM2);
        EXPECT_EQ(d.Text(IDC_LP_DESC1), "A1");
        EXPECT_EQ(d.Text(IDC_LP_PRICE1), "4.99") << "a text the save reads back";
        EXPECT_EQ(d.Text(IDC_LP_COST), "3.25");
        d.SetText(IDC_LP_ITEM2, "P1");
        d.SetText(IDC_LP_DESC2, "Portion");
        d.SetText(IDC_LP_UNITS, "4");
        Driver.ExpectMessageBox(kLinkedSaved, IDOK);
        d.Click(IDC_LP_SAVE);
        d.Click(IDOK);
    });
    bulk.DoModal();
    const auto bytes = Products();
    ASSERT_EQ(bytes.size(), 2144u) << "the stored product rewritten, one portion added";
    // The four bytes are 4.99 as a little-endian float: the price went through the text box and
    // came back unchanged.
    EXPECT_EQ(At(bytes, 216, 4), (std::vector<uint8_t>{0x14, 0xAE, 0x9F, 0x40}));
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(bytes.data()) + 332, 18), "a1");
    EXPECT_EQ(bytes[1148], stored);
}

// An empty item number closes at once, even with a description typed. With a number the question
// comes up; No keeps the window open and Yes closes it.
TEST_F(LinkedProductsTest, DoneAsksOnlyAboutAnUnsavedItemNumber) {
    for (const auto& [typed, asks] : {std::pair{"", false}, std::pair{"NEW1", true}}) {
        CProductCase window;
        bool closed = false;
        // The loop variables are structured bindings, which C++17 does not let a lambda capture by
        // reference, so both are copied through initialisers.
        Driver.OnDialog(IDD_PRODUCT_CASE, [&, typed = std::string(typed), asks = asks](CWindowProbe& d) {
            d.SetText(IDC_LP_DESC1, "kept data");
            d.SetText(IDC_LP_ITEM1, typed);
            if (asks) {
                Driver.ExpectMessageBox("Products not Saved!\n\nClose window anyways?", IDNO);
                d.Click(IDOK);
                EXPECT_TRUE(d.IsVisible(IDC_LP_ITEM1));
                Driver.ExpectMessageBox("Products not Saved!\n\nClose window anyways?", IDYES);
            }
            d.Click(IDOK);
        });
        closed = window.DoModal() == IDOK;
        EXPECT_TRUE(closed) << typed;
    }
}

// The single costs 24 / 12 = 2. Its part link points at the case with a quantity of 12, unlike the
// bulk window, which stores the fraction 1/8 for a portion. The case is written first, so the
// single is the record at index 1.
TEST_F(LinkedProductsTest, TheCaseWindowLinksTheSingleToItsCase) {
    CProductCase window;
    Driver.OnDialog(IDD_PRODUCT_CASE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Define a Case");
        CLinkedBoxes b = Pair();
        b.Cost = "24";
        b.Units = "12";
        FillPair(d, b);
        d.PickText(IDC_LP_CATEGORY, "Coffee");
        d.PickRow(IDC_LP_TAX, 3);
        ExpectTidyWindow(d, IDD_PRODUCT_CASE, "Define a Case");
        EXPECT_TRUE(d.SavePng(Png("product_case.png")));
        Driver.ExpectMessageBox(kLinkedSaved, IDOK);
        d.Click(IDC_LP_SAVE);
        d.Click(IDOK);
    });
    window.DoModal();
    CProduct single;
    ASSERT_TRUE(single.ReadAt(1));
    EXPECT_EQ(single.Options3, 0x04);
    EXPECT_EQ(uint16_t(single.Parts[0]), window.Records[0].ProductNumber);
    EXPECT_FLOAT_EQ(single.PartQtys[0], 12);
    EXPECT_FLOAT_EQ(single.Cost, 2.0f);
    EXPECT_EQ(single.Category, CatList.GetID("Coffee"));
    EXPECT_EQ(single.TaxID, 3);
    EXPECT_EQ(ReadBytes(Data + "Defaults.tlr").at(2), 3) << "the tax chosen is remembered";
}

// The check for a taken number respects case here: "ABC" is refused while "abc" is saved beside
// it. "KIT9" is typed after that save and abandoned, so the file ends with two products and not
// three.
TEST_F(LinkedProductsTest, TheKitIsAddedEachTimeUnlessItsItemNumberIsTaken) {
    Store("ABC");
    CProductComboKits kits;
    EXPECT_EQ(kits.Kit.Options3, 0x01);
    Driver.OnDialog(IDD_PRODUCT_KITS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Define Combo Kits");
        d.SetText(IDC_LP_DESC1, "Gift box");
        // Cancel in the parts window: the kit keeps its parts and options.
        Driver.OnDialog(IDD_BUILT, [](CWindowProbe& parts) {
            parts.Check(IDC_BU_NO_QTY, true);
            parts.Click(IDCANCEL);
        });
        d.Click(IDC_LP_CHOOSE_PARTS);
        // The box was ticked before Cancel, so an unchanged option byte shows that the parts
        // window worked on a copy or put the old value back.
        EXPECT_EQ(kits.Kit.Options3, 0x01);
        ExpectTidyWindow(d, IDD_PRODUCT_KITS, "Define Combo Kits");
        EXPECT_TRUE(d.SavePng(Png("product_kits.png")));
        d.SetText(IDC_LP_ITEM1, "ABC");
        Driver.ExpectMessageBox("Vare# already exist", IDOK);
        d.Click(IDC_LP_SAVE);
        d.SetText(IDC_LP_ITEM1, "abc");
        Driver.ExpectMessageBox(kLinkedSaved, IDOK);
        d.Click(IDC_LP_SAVE);
        d.SetText(IDC_LP_ITEM1, "KIT9");
        Driver.ExpectMessageBox("Product not Saved!\n\nClose window anyways?", IDYES);
        d.Click(IDOK);
    });
    kits.DoModal();
    ASSERT_EQ(Products().size(), 2144u);
    CProduct kit;
    ASSERT_TRUE(kit.ReadAt(1));
    EXPECT_EQ(FieldText(kit.ItemNumber), "abc");
    EXPECT_EQ(kit.Options, 0x04);
    EXPECT_EQ(kit.Options3, 0x01);
}

// Rows without a product are dropped together with their quantities, so the two 9s vanish and the
// parts close up to the front in order. The kit price is then 2 * 2.0 + 1 * 3.5 = 7.5 and the cost
// 2 * 1.0 + 1 * 2.0 = 4.
TEST_F(LinkedProductsTest, PartsArePackedAndPriceTheKit) {
    const uint16_t a = Store("PA", 2.0f, 1.0f);
    const uint16_t b = Store("PB", 3.5f, 2.0f);
    CProduct kit;
    kit.Clear();
    const uint16_t rows[8] = {0, a, 0, 0, b, 0, 0, 0};
    const float qtys[8] = {9, 2, 9, 0, 1, 0, 0, 0};
    PackParts(kit, rows, qtys);
    EXPECT_EQ(uint16_t(kit.Parts[0]), a);
    EXPECT_EQ(uint16_t(kit.Parts[1]), b);
    EXPECT_EQ(uint16_t(kit.Parts[2]), 0);
    EXPECT_FLOAT_EQ(kit.PartQtys[0], 2);
    EXPECT_FLOAT_EQ(kit.PartQtys[1], 1);
    EXPECT_FLOAT_EQ(kit.PartQtys[2], 0);
    ASSERT_TRUE(PriceFromParts(kit));
    EXPECT_FLOAT_EQ(kit.Prices[0], 7.5f);
    EXPECT_FLOAT_EQ(kit.Cost, 4.0f);
    EXPECT_EQ(PlainNumberText(kit.Prices[0]), "7.5");

    // Without parts there is nothing to price from: the function answers false and must leave a
    // price typed by hand alone.
    CProduct empty;
    empty.Clear();
    empty.Prices[0] = 9;
    EXPECT_FALSE(PriceFromParts(empty));
    EXPECT_FLOAT_EQ(empty.Prices[0], 9) << "unchanged";
}

// Reading stops at the first character that does not fit, so "3,5" gives 3 and "12abc" gives 12,
// and a text with no number gives 0 instead of an error.
TEST(PlainNumbers, ReadWithAPointWhateverTheLocaleAndShowShortest) {
    struct Case {
        const char* text;
        float value;
    };
    for (const Case& c : {Case{"  4.99", 4.99f}, Case{"+2", 2}, Case{"-2", -2}, Case{"1e2", 100}, Case{"3,5", 3},
                          Case{"x", 0}, Case{"", 0}, Case{"12abc", 12}})
        EXPECT_FLOAT_EQ(PlainNumber(c.text), c.value) << c.text;
    SetUserLocale("da_DK");
    // Written and read back under a locale with a decimal comma. The comparison is exact, so the
    // short text must still hold enough digits to give the same float.
    for (float v : {4.99f, 0.125f, 7.5f, 1234567.0f, 0.1f, -3.3f}) {
        const std::string text = PlainNumberText(v);
        EXPECT_EQ(PlainNumber(text), v) << text;
    }
    EXPECT_EQ(PlainNumberText(4.99f), "4.99");
    // This test has no fixture to restore the locale, so it must do so itself or later tests would
    // run in Danish.
    SetUserLocale("");
}

}  // namespace
