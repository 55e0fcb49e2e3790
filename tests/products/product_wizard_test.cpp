/*
 * Exercises the ways to make products: the simple editor and its save, the wizard that opens the
 * editors, and the matrix that makes one product for each combination of modifiers. Window tests
 * register a handler for a dialog first and then open it, since the modal call returns only after
 * the handler has closed the window; nested dialogs are registered inside the outer handler.
 * Results are checked in the stored records, index, log and matrix files at fixed byte offsets.
 * The fixture rebuilds the global lists, terms and settings before each test, so list numbers such
 * as department 1 hold throughout.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/matrix.h"
#include "products/product_edit.h"
#include "products/product_save.h"
#include "products/product_simple_edit.h"
#include "products/product_wizard.h"
#include "products/products_window.h"
#include "resources/linked_products.h"
#include "resources/product_edit.h"
#include "resources/product_wizard.h"
#include "resources/products_window.h"
#include "sale/sale.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlacementQuestion =
    "To see this product in the Sales window,\na Afdeling and Kategori must be selected.\n\nContinue with Save?";
constexpr const char* kReplaceQuestion = "This Vare# already exist.\nWould you like to replace it?";

class ProductWizardTest : public DataFolderTest {
protected:
    // Prices are typed and compared as text such as 7.50, so the locale is fixed before a test
    // starts.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        CurrentSale = CSale();
        CurrentSale.Cashier = 3;
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        // The lists are globals. Leftover entries would shift the numbers that products store,
        // which count from 1.
        for (CListTable* list : {&DeptList, &CatList}) list->Clear();
        for (CListTable& list : ModLists) list.Clear();
        DeptList.Add("Kitchen", "", 0, "Product Dept");
        CatList.Add("Cups", "", 0, "Product Cat");
        // The 25 is the markup that a product gets when this category is picked in the simple
        // editor. Cups has 0.
        CatList.Add("Plates", "", 25, "Product Cat");
        bool failed = false;
        FindOrAddVendor("Acme", failed);
        LoadVendorList();
        ASSERT_EQ(LoadProducts(), "");
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // The pictures go to a folder under the current directory, not into the test's data folder.
    std::string Png(const std::string& name) const {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    // The figures agree with each other: cost 8 with 25 percent markup gives price 10. With
    // department and category set, no placement question comes up.
    static CProduct Mug(const std::string& item) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, "Mug");
        p.Department = 1;
        p.Category = 1;
        p.Cost = 8;
        p.AvgCost = 8;
        p.Markups[0] = 25;
        p.Prices[0] = 10;
        return p;
    }
    // Adds the product directly, past the checks of the editors' save. A failed assertion here
    // ends this helper, not the test that called it.
    static void Store(const std::string& item) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        ASSERT_TRUE(p.Add());
    }
    std::vector<uint8_t> Records() const { return ReadBytes(Data + "Prod.tlr"); }
    std::vector<uint8_t> Log() const { return ReadBytes(Data + "Log.tlr"); }
    // The activity code of log entry n (24-byte entries after an 8-byte header).
    uint8_t LogCode(size_t n) const { return Log().at(8 + n * 24 + 1); }
    // Two lists of two entries make four combinations. ModLists[0] belongs to bit 0x01 of the ask
    // bits and ModLists[1] to bit 0x02.
    static void ShirtLists() {
        ModLists[0].Add("S", "", 0, "Mod 1");
        ModLists[0].Add("M", "", 0, "Mod 1");
        ModLists[1].Add("Red", "", 0, "Mod 2");
        ModLists[1].Add("Blue", "", 0, "Mod 2");
    }
    // Stores the product that a matrix starts from. CreateMatrix writes its first product over
    // this record, so the placeholder leaves no extra product behind.
    static CProduct Placeholder() {
        CProduct p;
        SetFieldText(p.ItemNumber, kMatrixBaseItem);
        EXPECT_TRUE(p.Add());
        return p;
    }
    CUiDriver Driver;
};

// ---- the simple editor's save ----

TEST_F(ProductWizardTest, SaveAddsThenAsksToUpdateThenAddsUnderANewItemNumber) {
    MessageBoxRecorder boxes(IDYES);
    // The save reads this state to choose between adding and updating, and changes it to saved
    // once the product is stored. The same variable must therefore go along with the product
    // through later saves.
    uint8_t state = kSimpleNewProduct;
    CProduct p = Mug("0");
    EXPECT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Added);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Product ID: 0 Saved."});
    EXPECT_EQ(state, kSimpleSavedProduct);
    auto records = Records();
    ASSERT_EQ(records.size(), 1072u);
    EXPECT_EQ(records[3], 0x80);
    EXPECT_EQ(std::vector<uint8_t>(records.begin() + 8, records.begin() + 10), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(ValueAt<uint16_t>(records, 68), 1);
    // The four floats are 8 for cost and average cost, then price 10 and markup 25.
    EXPECT_EQ(ValueAt<uint32_t>(records, 196), 0x41000000u);
    EXPECT_EQ(ValueAt<uint32_t>(records, 308), 0x41000000u);
    EXPECT_EQ(ValueAt<uint32_t>(records, 216), 0x41200000u);
    EXPECT_EQ(ValueAt<uint32_t>(records, 240), 0x41C80000u);
    EXPECT_EQ(LogCode(0), kActivityProductAdded);

    boxes.Texts.clear();
    EXPECT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Written);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Update this record?"});
    EXPECT_EQ(Records().size(), 1072u);
    EXPECT_EQ(LogCode(1), kActivityProductWritten);

    boxes.Texts.clear();
    // An unused item number on a saved product makes a second product and leaves the first as it
    // was. No question is asked, and the product in hand takes the new number 2.
    SetFieldText(p.ItemNumber, "1");
    EXPECT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Added);
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();
    EXPECT_EQ(p.ProductNumber, 2);
    EXPECT_EQ(Records().size(), 2144u);
    EXPECT_EQ(LogCode(2), kActivityProductAdded);

    // The first product's item number typed again: it is replaced, never given a twin.
    boxes.Texts.clear();
    boxes.Answer = IDNO;
    // The product in hand is number 2, but item number 0 belongs to product 1. After Yes the save
    // goes to record 1 and the product in hand takes that number.
    SetFieldText(p.ItemNumber, "0");
    EXPECT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Stopped);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kReplaceQuestion});
    boxes.Answer = IDYES;
    SetFieldText(p.Description, "Big mug");
    EXPECT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Written);
    EXPECT_EQ(p.ProductNumber, 1);
    records = Records();
    ASSERT_EQ(records.size(), 2144u);
    EXPECT_EQ(TextAt(records, 440), "Big mug");
    EXPECT_EQ(TextAt(records, 1072 + 332), "1") << "the second product keeps its own item number";
}

// The last argument tells the save whether the In Stock box was edited. Without an edit, the stock
// in the file wins over the one in the editor.
TEST_F(ProductWizardTest, UpdateKeepsTheStoredStockUnlessInStockWasEdited) {
    MessageBoxRecorder boxes(IDYES);
    uint8_t state = kSimpleNewProduct;
    CProduct p = Mug("MUG");
    p.Stock = 10;
    ASSERT_EQ(SaveSimpleProduct(p, state, true), CSimpleSaveResult::Added);
    // A second copy stands for a sale made while the editor is open: the file goes from 10 to 6,
    // while p still holds 10.
    CProduct sold;
    ASSERT_TRUE(sold.ReadByNumber(p.ProductNumber));
    ASSERT_TRUE(sold.TakeFromStock(4));
    ASSERT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Written);
    EXPECT_EQ(ValueAt<float>(Records(), 192), 6.0f) << "the sale is not undone";
    p.Stock = 20;
    ASSERT_EQ(SaveSimpleProduct(p, state, true), CSimpleSaveResult::Written);
    EXPECT_EQ(ValueAt<float>(Records(), 192), 20.0f);
}

// The first row lacks both a department and an item number, and just the placement question
// appears, which fixes the order of the checks. The full list of boxes is compared, so an extra
// box fails too.
TEST_F(ProductWizardTest, ChecksThatStopBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        uint8_t department;
        std::string item;
        uint8_t sellMode;
        int answer;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"placement asked before the item number", 0, "", 0, IDNO, {kPlacementQuestion}},
        {"no item number or UPC", 1, "", 0, IDYES, {"Please enter a Vare#"}},
        {"link without add-ons or parts", 1, "L1", 7, IDYES,
         {"This is a Link product.\n\nA Link product must point to something.\nIt must have either a Add-on or "
          "Parts.\nThis needs to be fixed in the Full Edit window."}},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes(c.answer);
        CProduct p = Mug(c.item);
        p.Department = c.department;
        p.SellMode = c.sellMode;
        uint8_t state = kSimpleNewProduct;
        EXPECT_EQ(SaveSimpleProduct(p, state, false), CSimpleSaveResult::Stopped) << c.name;
        EXPECT_EQ(boxes.Texts, c.messages) << c.name;
        // A stopped save must leave the product new, or the next try would update a record that
        // was never stored.
        EXPECT_EQ(state, kSimpleNewProduct) << c.name;
        EXPECT_EQ(FileSize(Data + "Prod.tlr"), 0) << c.name;
    }
    MessageBoxRecorder boxes(IDYES);
    CProduct p = Mug("");
    uint8_t state = kSimpleNewProduct;
    // Opening the full editor stores the product first, so it needs an item number as well. Its
    // message differs from that of a plain save.
    EXPECT_FALSE(StoreForFullEdit(p, state, false));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Please enter a Vare# first"});
}

// ---- the simple editor's window ----

TEST_F(ProductWizardTest, SimpleEditorShowsTermsWorksOutThePriceAndSaves) {
    Store("0");
    // The checks sit in the handler and would be skipped without notice if the window never
    // opened; this flag catches that.
    bool shown = false;
    Driver.OnDialog(IDD_PRODUCT_SIMPLE_EDIT, [&](CWindowProbe& d) {
        shown = true;
        const std::pair<int, const char*> labels[] = {
            {IDC_PS_ITEM_LABEL, "Vare#"},      {IDC_PS_UPC_LABEL, "UPC"},        {IDC_PS_DESC_LABEL, "Beskrivelse"},
            {IDC_PS_PRICE_LABEL, "Pris"},      {IDC_PS_MARKUP_LABEL, "Markup%"}, {IDC_PS_COST_LABEL, "Indk.Pris"},
            {IDC_PS_STOCK_LABEL, "Lager"},     {IDC_PS_DEPT_LABEL, "Afdeling"},  {IDC_PS_CATEGORY_LABEL, "Kategori"},
            {IDC_PS_SUPPLIER_LABEL, "Leverand\xF8r"}, {IDC_PS_TAX_LABEL, "Moms"},
        };
        for (const auto& [id, text] : labels) EXPECT_EQ(d.Text(id), text) << id;
        EXPECT_TRUE(d.IsVisible(IDC_PS_FULL_EDIT));
        EXPECT_FALSE(d.IsVisible(IDC_PS_LEFT));
        EXPECT_EQ(d.Text(IDC_PS_ITEM), "1") << "the product count is taken: the first free number";
        ExpectTidyWindow(d, IDD_PRODUCT_SIMPLE_EDIT, "simple edit", {IDC_PS_PICTURE_GROUP});

        // The price follows as soon as the cost is set: 8 with 25 percent gives 10.00.
        d.SetText(IDC_PS_MARKUP, "25");
        d.SetText(IDC_PS_COST, "8");
        EXPECT_EQ(d.Text(IDC_PS_PRICE), "10.00");
        d.SetText(IDC_PS_MARKUP, "0");
        d.SetText(IDC_PS_PRICE, "7.50");
        d.SetText(IDC_PS_COST, "9");
        EXPECT_EQ(d.Text(IDC_PS_PRICE), "7.50") << "markup 0 keeps a typed price";
        // With markup 0 the price stays at 7.50 after this change. Picking Plates then sets the
        // markup to 25, and the price becomes 20 x 1.25 = 25.00.
        d.SetText(IDC_PS_COST, "20");
        d.PickText(IDC_PS_CATEGORY, "Plates");
        EXPECT_EQ(d.Text(IDC_PS_MARKUP), "25.00");
        EXPECT_EQ(d.Text(IDC_PS_PRICE), "25.00");
        d.PickText(IDC_PS_DEPT, "Kitchen");
        d.SetText(IDC_PS_DESC, "Plate");
        EXPECT_TRUE(d.SavePng(Png("product_simple_edit.png")));

        // The box opens during the click, so its answer has to be in place beforehand.
        Driver.ExpectMessageBox("Product ID: 1 Saved.", IDOK);
        d.Click(IDC_PS_SAVE);
        // Saving keeps the editor open and moves the focus to the item number; Exit closes it.
        EXPECT_EQ(d.FocusedId(), IDC_PS_ITEM);
        d.Click(IDC_PS_EXIT);
    });
    CProductSimpleEdit edit;
    edit.State = kSimpleNewProduct;
    edit.DoModal();
    ASSERT_TRUE(shown);
    CProduct stored;
    // Position 1 is the second record, since the product stored at the start has position 0.
    ASSERT_TRUE(stored.ReadAt(1));
    EXPECT_EQ(FieldText(stored.Description), "Plate");
    EXPECT_EQ(stored.Category, 2);
    EXPECT_EQ(stored.Department, 1);
    EXPECT_EQ(stored.Prices[0], 25.0f);
}

TEST_F(ProductWizardTest, FullEditStoresTheProductAndOpensTheEditorOnIt) {
    Driver.OnDialog(IDD_PRODUCT_SIMPLE_EDIT, [&](CWindowProbe& d) {
        d.SetText(IDC_PS_ITEM, "FE1");
        d.SetText(IDC_PS_DESC, "Bowl");
        // The full editor opens during the click below, so its handler is registered first.
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) {
            // Runs the waiting window messages before the editor's fields are looked at.
            Driver.Pump();
            auto* edit = e.As<CProductEdit>();
            // The simple editor has stored the product by now, so the full editor opens it as an
            // existing one.
            EXPECT_EQ(edit->NewProduct, 0);
            EXPECT_EQ(FieldText(edit->WorkingCopy.Description), "Bowl");
            e.Click(IDCANCEL);
        });
        d.Click(IDC_PS_FULL_EDIT);
        EXPECT_EQ(d.As<CProductSimpleEdit>()->State, kSimpleSavedProduct);
        EXPECT_EQ(d.Text(IDC_PS_DESC), "Bowl");
        d.Click(IDC_PS_EXIT);
    });
    CProductSimpleEdit edit;
    edit.DoModal();
    // Cancelling the full editor does not undo the store that came before it: the product is
    // logged as added and can be found.
    EXPECT_EQ(LogCode(0), kActivityProductAdded);
    EXPECT_EQ(FindProductByItemNumber("FE1"), 0);
}

TEST_F(ProductWizardTest, AMatrixBaseKeepsItsItemNumberBoxDisabled) {
    Driver.OnDialog(IDD_PRODUCT_SIMPLE_EDIT, [&](CWindowProbe& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_PS_ITEM));
        d.Click(IDC_PS_EXIT);
    });
    CProductSimpleEdit edit;
    // The mixed case shows that the placeholder's item number is recognised whatever its case.
    SetFieldText(edit.Record.ItemNumber, "matrix BASE");
    edit.DoModal();
}

// ---- the wizard ----

TEST_F(ProductWizardTest, WizardStopsAtTheLimitAndOpensTheEditorsBelowIt) {
    bool shown = false;
    Driver.OnDialog(IDD_PRODUCT_WIZARD, [&](CWindowProbe& w) {
        shown = true;
        ExpectTidyWindow(w, IDD_PRODUCT_WIZARD, "wizard");
        EXPECT_TRUE(w.SavePng(Png("product_wizard.png")));
        // Only the count in memory is raised to the limit, so no products have to be made. The
        // copy is put back before the matrix and linked windows open.
        const CProductIndexHeader kept = ProductIndex;
        ProductIndex.Count = kMaxProducts;
        for (int button : {IDC_WZ_FULL_EDIT, IDC_WZ_BASIC_EDIT}) {
            Driver.ExpectMessageBox("The maximum number of products has been reached!\n\n", IDOK);
            w.Click(button);
        }
        // One below the limit there is room for one more product, so both editors must open.
        ProductIndex.Count = kMaxProducts - 1;
        Driver.OnDialog(IDD_PRODUCT_SIMPLE_EDIT, [&](CWindowProbe& e) { e.Click(IDC_PS_EXIT); });
        w.Click(IDC_WZ_BASIC_EDIT);
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) {
            Driver.Pump();
            EXPECT_EQ(e.As<CProductEdit>()->NewProduct, 1);
            e.Click(IDCANCEL);
        });
        w.Click(IDC_WZ_FULL_EDIT);
        ProductIndex = kept;
        // A matrix window cancelled: the wizard stays.
        Driver.OnDialog(IDD_MATRIX_NEW, [&](CWindowProbe& m) { m.Click(IDCANCEL); });
        w.Click(IDC_WZ_MATRIX);
        EXPECT_TRUE(w.Window()->IsWindowVisible());
        // Case, Bulk and Kit open their windows.
        const std::pair<int, UINT> linked[] = {
            {IDC_WZ_CASE, IDD_PRODUCT_CASE}, {IDC_WZ_BULK, IDD_PRODUCT_BULK}, {IDC_WZ_KIT, IDD_PRODUCT_KITS}};
        for (const auto& [button, window] : linked) {
            Driver.OnDialog(window, [&](CWindowProbe& l) { l.Click(IDOK); });  // "Done"
            w.Click(button);
        }
        w.Click(IDC_WZ_DONE);
    });
    // The wizard returns the number of the matrix it made, or 0 when it made none.
    EXPECT_EQ(RunProductWizard(nullptr), 0);
    EXPECT_TRUE(shown);
    // The seven are the wizard, the two editors, the cancelled matrix window and the Case, Bulk
    // and Kit windows. The message boxes do not count.
    EXPECT_EQ(Driver.DialogsShown().size(), 7u);
    EXPECT_EQ(FileSize(Data + "Matrix.tlr"), -1);
}

TEST_F(ProductWizardTest, WizardReturnsTheMatrixItMade) {
    Driver.OnDialog(IDD_PRODUCT_WIZARD, [&](CWindowProbe& w) {
        Driver.OnDialog(IDD_MATRIX_NEW, [&](CWindowProbe& m) {
            m.SetText(IDC_MN_NAME, "Cups");
            m.SetText(IDC_MN_BASE, "CUP");
            // After Create the new products are opened for review in the full editor, and Cancel
            // ends that review.
            Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) { e.Click(IDCANCEL); });
            m.Click(IDC_MN_CREATE);
        });
        // The wizard closes by itself once a matrix is made, so Done is not clicked here.
        w.Click(IDC_WZ_MATRIX);
    });
    EXPECT_EQ(RunProductWizard(nullptr), 1);
    EXPECT_EQ(FindProductByItemNumber("CUP0001"), 0);
}

// ---- matrices ----

TEST_F(ProductWizardTest, MatrixMakesAProductPerCombinationOverThePlaceholder) {
    ShirtLists();
    CProduct base = Placeholder();
    SetFieldText(base.Description, "Shirt");
    // Asks for modifier lists 1 and 2, which MatrixLists turns into the lists to combine.
    base.ModAskBits = 0x03;
    base.ModChoices[0] = 1;
    base.Department = 1;
    ASSERT_TRUE(base.Update());
    EXPECT_EQ(ValueAt<uint16_t>(Records(), 110), 3);
    MessageBoxRecorder boxes(IDOK);
    EXPECT_EQ(CreateMatrix(base, base.ProductNumber, "Shirts", "TS", MatrixLists(base.ModAskBits)), 1);
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();

    const auto matrix = ReadBytes(Data + "Matrix.tlr");
    // A 4-byte header, holding the count 1 and the next number 2, and then one product record of
    // 1072 bytes. Offsets in this file are therefore 4 higher than in the product file: the
    // description is at 444 instead of 440.
    ASSERT_EQ(matrix.size(), 1076u);
    EXPECT_EQ(std::vector<uint8_t>(matrix.begin(), matrix.begin() + 4), (std::vector<uint8_t>{1, 0, 2, 0}));
    EXPECT_EQ(TextAt(matrix, 336), "Shirts");
    EXPECT_EQ(ValueAt<uint16_t>(matrix, 72), 1);
    EXPECT_EQ(TextAt(matrix, 444), "Shirt");
    EXPECT_EQ(ValueAt<uint16_t>(matrix, 114), 3);

    const auto records = Records();
    // Four records and not five: the first product took the placeholder's place and its number 1.
    ASSERT_EQ(records.size(), 4288u);
    const char* items[4] = {"TS0001", "TS0002", "TS0003", "TS0004"};
    // The last list changes fastest, so both colours of S come before those of M.
    const char* descriptions[4] = {"Shirt, S, Red", "Shirt, S, Blue", "Shirt, M, Red", "Shirt, M, Blue"};
    for (size_t k = 0; k < 4; ++k) {
        const size_t at = k * 1072;
        EXPECT_EQ(TextAt(records, at + 332), items[k]);
        EXPECT_EQ(TextAt(records, at + 440), descriptions[k]);
        EXPECT_EQ(ValueAt<uint16_t>(records, at + 68), k + 1);
        EXPECT_EQ(ValueAt<uint16_t>(records, at + 108), 1) << "the matrix number";
        // The matrix record keeps the ask bits of the base, but the products made from it have
        // none.
        EXPECT_EQ(ValueAt<uint16_t>(records, at + 110), 0);
        EXPECT_EQ(records[at + 46], 1) << "modifier 1 kept";
        EXPECT_EQ(records[at + 8], 1) << "the base's department";
    }
    const auto index = ReadBytes(Data + "ProdIdx.tlr");
    // An 8-byte header and four entries of 22 bytes. The bytes checked next are the count 4 and
    // the next product number 5.
    ASSERT_EQ(index.size(), 96u);
    EXPECT_EQ(std::vector<uint8_t>(index.begin() + 2, index.begin() + 6), (std::vector<uint8_t>{4, 0, 5, 0}));
    EXPECT_EQ(StoredMatrices(), (std::vector<std::pair<std::string, uint16_t>>{{"Shirts", 1}}));
}

// 40 x 30 gives 1200 products, more than the capacity of 1000 set in SetUp. The last item number,
// T1200, is at position 1199 because positions count from 0.
TEST_F(ProductWizardTest, AMatrixLargerThanTheIndexsRoomIsMadeWhole) {
    CProduct base = Placeholder();
    SetFieldText(base.Description, "Tee");
    const std::vector<std::vector<std::string>> lists = {std::vector<std::string>(40, "a"),
                                                         std::vector<std::string>(30, "b")};
    MessageBoxRecorder boxes(IDOK);
    EXPECT_EQ(CreateMatrix(base, base.ProductNumber, "Tees", "T", lists), 1);
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.front();
    EXPECT_EQ(FileSize(Data + "Prod.tlr"), 1200 * 1072);
    EXPECT_EQ(FindProductByItemNumber("T1200"), 1199);
}

// Bit 0x04 asks for the third list. Counting an empty list as a factor would give no products at
// all; leaving it out gives one, with no addition to its description.
TEST_F(ProductWizardTest, MatrixWithoutUsableListsMakesOneProduct) {
    ModLists[2].Clear();  // ticked but empty: it adds nothing
    CProduct base = Placeholder();
    SetFieldText(base.Description, "Shirt");
    MessageBoxRecorder boxes(IDOK);
    EXPECT_EQ(CreateMatrix(base, base.ProductNumber, "One", "TS", MatrixLists(0x04)), 1);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1072u);
    EXPECT_EQ(TextAt(records, 332), "TS0001");
    EXPECT_EQ(TextAt(records, 440), "Shirt");
}

// An item number holds 17 characters. Up to 9999 products take four digits, leaving 13 for the
// base; 254 x 40 = 10160 products take five, leaving 12. The third row would make 254 x 254 x 2 =
// 129032 products.
TEST_F(ProductWizardTest, MatrixRefusedBeforeAnythingIsMade) {
    // This is the number of the second product to be made, so checking just the first would let
    // the matrix begin and then fail halfway.
    Store("TS0002");
    CProduct base = Placeholder();
    const std::vector<std::vector<std::string>> two = {{"S", "M"}};
    const std::vector<std::string> big(254, "x");
    struct Case {
        const char* name;
        std::string itemBase;
        std::vector<std::vector<std::string>> lists;
        std::string message;
    };
    const Case cases[] = {
        {"base too long", "ABCDEFGHIJKLMN", two, "The Item# Base can have at most 13 characters for 2 products."},
        {"item number stored", "TS", two, "This Vare# already exist: TS0002"},
        {"past 65,000", "B", {big, big, {"a", "b"}}, kProductsFull},
        {"five digits shorten the base", "ABCDEFGHIJKLM", {big, std::vector<std::string>(40, "y")},
         "The Item# Base can have at most 12 characters for 10160 products."},
    };
    // The records already hold the stored product and the placeholder, so a refusal is shown by
    // unchanged bytes, not by an empty file.
    const auto before = Records();
    for (const auto& c : cases) {
        MessageBoxRecorder boxes(IDOK);
        EXPECT_EQ(CreateMatrix(base, base.ProductNumber, "M", c.itemBase, c.lists), 0) << c.name;
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(Records(), before) << c.name;
        EXPECT_EQ(FileSize(Data + "Matrix.tlr"), -1) << c.name;
    }
}

TEST_F(ProductWizardTest, ReviewGoesRoundTheMadeProducts) {
    Store("TS0001");
    Store("TS0002");
    CRecordingSoundService sound;
    SetSoundService(&sound);
    std::vector<std::string> opened;
    // Previous on the first product opens it again with a beep. Next on the last goes round to the
    // first without one, which is why just one sound is expected. The final value ends the review.
    const std::vector<int32_t> moves = {kBrowsePrevious, kBrowseNext, kBrowseNext, kBrowseNext, kBrowseNone};
    ReviewMatrix("TS", [&](const std::string& item) {
        opened.push_back(item);
        return moves[opened.size() - 1];
    });
    // The service is a local object, so it is taken out before it goes out of scope.
    SetSoundService(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"TS0001", "TS0001", "TS0002", "TS0001", "TS0002"}));
    const auto calls = sound.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Frequency, 200);
    EXPECT_EQ(calls[0].Milliseconds, 100);
    opened.clear();
    ReviewMatrix("XX", [&](const std::string& item) {
        opened.push_back(item);
        return kBrowseNone;
    });
    EXPECT_TRUE(opened.empty()) << "nothing made: no review";
}

TEST_F(ProductWizardTest, NewMatrixAddsItsPlaceholderAndCancelTakesItAway) {
    // This one gets product number 1 under the placeholder's item number. The window must
    // therefore track its own placeholder by product number, here 2, because the item number fits
    // both.
    Store("Matrix Base");  // left behind by an earlier window
    Driver.OnDialog(IDD_MATRIX_NEW, [&](CWindowProbe& m) {
        ExpectTidyWindow(m, IDD_MATRIX_NEW, "new matrix");
        EXPECT_TRUE(m.SavePng(Png("matrix_new.png")));
        auto* window = m.As<CMatrixNew>();
        EXPECT_EQ(window->BaseNumber, 2);
        EXPECT_EQ(Records().size(), 2144u);
        // The base editor opens this window's placeholder, not the one left behind.
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& e) {
            Driver.Pump();
            EXPECT_EQ(e.As<CProductEdit>()->WorkingCopy.ProductNumber, 2);
            e.Click(IDCANCEL);
        });
        m.Click(IDC_MN_BASE_PRODUCT);
        m.Key(VK_RETURN);
        EXPECT_TRUE(m.Window()->IsWindowVisible()) << "Enter does nothing";
        m.Key(VK_ESCAPE);
    });
    CMatrixNew matrix;
    EXPECT_EQ(matrix.DoModal(), IDCANCEL);
    // The index is read again so that the count shows what cancelling removed. FindProductIndex
    // takes a product number and returns its position, or -1 when there is none.
    RefreshProductIndex();
    EXPECT_EQ(ProductIndex.Count, 1);
    EXPECT_EQ(FindProductIndex(1), 0) << "the earlier one stays";
    EXPECT_EQ(FindProductIndex(2), -1);
    EXPECT_EQ(FileSize(Data + "Matrix.tlr"), -1);
}

// The records get numbers 1 to 3 in the order they are added, while the list is sorted by name.
// Row 1 is Mugs, which was added last, so the number returned is 3 and not the row.
TEST_F(ProductWizardTest, MatrixListShowsNamesSortedAndReturnsTheClickedOne) {
    for (const char* name : {"Shirts", "Caps", "Mugs"}) {
        CProduct record;
        SetFieldText(record.ItemNumber, name);
        ASSERT_TRUE(AddMatrixRecord(record));
    }
    Driver.OnDialog(IDD_MATRIX_LIST, [&](CWindowProbe& l) {
        ASSERT_EQ(l.RowCount(IDC_ML_LIST), 3);
        EXPECT_EQ(l.RowText(IDC_ML_LIST, 0), "Caps");
        EXPECT_EQ(l.RowText(IDC_ML_LIST, 1), "Mugs");
        EXPECT_EQ(l.RowText(IDC_ML_LIST, 2), "Shirts");
        EXPECT_TRUE(l.SavePng(Png("matrix_list.png")));
        // Picking a row also closes the list with OK, so no further click is needed.
        l.PickRow(IDC_ML_LIST, 1);
    });
    CMatrixList list;
    EXPECT_EQ(list.DoModal(), IDOK);
    EXPECT_EQ(list.MatrixNumber, 3);

    Driver.OnDialog(IDD_MATRIX_LIST, [&](CWindowProbe& l) { l.Click(IDOK); });
    CMatrixList none;
    EXPECT_EQ(none.DoModal(), IDCANCEL) << "OK without a row is Cancel";
    // Without a matrix file the window still opens, with an empty list.
    fs::remove(Data + "Matrix.tlr");
    Driver.OnDialog(IDD_MATRIX_LIST, [&](CWindowProbe& l) {
        EXPECT_EQ(l.RowCount(IDC_ML_LIST), 0);
        l.Click(IDOK);
    });
    CMatrixList empty;
    empty.DoModal();
}

TEST_F(ProductWizardTest, ListMatrixInTheProductsWindowListsThatMatrixsProducts) {
    // A product outside the matrix, which the filtered list must leave out.
    Store("OTHER");
    ModLists[0].Add("S", "", 0, "Mod 1");
    ModLists[0].Add("M", "", 0, "Mod 1");
    CProduct base = Placeholder();
    SetFieldText(base.Description, "Cap");
    {
        MessageBoxRecorder boxes(IDOK);
        ASSERT_EQ(CreateMatrix(base, base.ProductNumber, "Caps", "CP", MatrixLists(0x01)), 1);
    }
    CNewItemDlg window;
    Driver.OnDialog(IDD_PRODUCTS, [&](CWindowProbe& d) {
        Driver.Pump();
        CMenu* menu = d.Window()->GetMenu();
        for (UINT id : {ID_PW_NEW_MATRIX, ID_PW_LIST_MATRIX})
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
        // The menu command opens the matrix list, so the handler that picks Caps is registered
        // before the command is sent.
        Driver.OnDialog(IDD_MATRIX_LIST, [&](CWindowProbe& l) { l.PickRow(IDC_ML_LIST, 0); });
        d.Command(ID_PW_LIST_MATRIX);
        Driver.Pump();
        // The two rows are the products made for S and M.
        EXPECT_EQ(d.RowCount(IDC_PW_LIST), 2);
        d.Click(IDOK);
    });
    window.DoModal();
}

}  // namespace
