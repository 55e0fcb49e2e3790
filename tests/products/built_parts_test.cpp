/*
 * Tests the windows where a product gets its parts, alternates, discounts, sale dates, option
 * boxes and links, together with the rule functions behind them. The plain cases call those rules
 * on records in memory. The fixture cases store products in a prepared data folder and drive the
 * dialogs through scripts. A dialog blocks while it is open, so its script has to be registered
 * before the click or DoModal that opens it, and the script of a nested dialog is registered
 * inside its parent's. Results are read from the controls, from the editor's working copy and from
 * raw bytes at fixed offsets, so the stored layout is checked along with the values.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/built_dlg.h"
#include "products/built_parts.h"
#include "products/linked_windows.h"
#include "products/product_alt.h"
#include "products/product_discount.h"
#include "products/product_edit.h"
#include "products/product_flags.h"
#include "products/sale_date_rules.h"
#include "products/sale_dates.h"
#include "resources/linked_products.h"
#include "resources/list_db.h"
#include "resources/product_edit.h"
#include "resources/product_parts.h"
#include "resources/sale_dates.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "store/sounds.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

// en_US numbers, the stored (Danish) terms, every right allowed.
class BuiltPartsTest : public DataFolderTest {
protected:
    // The base class goes first because the settings saved here need its data folder. Head,
    // CurrentSale, TermTable, GlobalSettings and the lists are globals shared by the tests in this
    // program, so they are reset or rebuilt here; a value left by an earlier test could otherwise
    // decide a later one.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        ASSERT_EQ(Head.Save(), 0);
        CurrentSale = CSale();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        for (CListTable* list : {&DeptList, &CatList, &SubCatList, &LocationList}) list->Clear();
        // One department and one category are enough: Listed puts its products in department 1 and
        // category 1.
        DeptList.Add("Drinks", "", 0, "Product Dept");
        CatList.Add("Coffee", "", 0, "Product Cat");
        ASSERT_EQ(LoadProducts(), "");
        SetSoundService(&Sounds);
        // The callback answers false for every right, and false here means the action is not held
        // back.
        SetAccessCheck([](int) { return false; });
    }
    // The sound service is a member of the fixture and is registered by address, so the global
    // pointer must be cleared before the fixture is destroyed.
    void TearDown() override {
        SetAccessCheck(nullptr);
        SetSoundService(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Gives the absolute path of a picture under window_images in the current folder, which it
    // creates if needed. The environment variable adds a suffix so that runs on different screens
    // do not overwrite each other: with the value "big", "sale_dates" becomes sale_dates_big.png.
    static std::string Png(const std::string& name) {
        fs::create_directories("window_images");
        const char* screen = std::getenv("TILLORA_SCREEN");
        return fs::absolute("window_images/" + name + (screen ? std::string("_") + screen : "") + ".png").string();
    }
    // Adds a product with the first price and the cost set, and returns the number it is stored
    // under, read after Add. The check is EXPECT and not ASSERT because ASSERT needs a function
    // that returns void.
    static uint16_t Store(const std::string& item, const std::string& description, float price = 0, float cost = 0) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        p.Prices[0] = price;
        p.Cost = cost;
        Listed(p);
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    // In a department and a category, so that the editor saves it without asking.
    static void Listed(CProduct& p) {
        p.Department = 1;
        p.Category = 1;
    }
    // Counts the refusal beeps, recognised by their exact pitch and length, so that other sounds
    // do not disturb the number. The count runs from the start of the test, so a later check has
    // to include earlier beeps.
    int Beeps() const {
        int n = 0;
        for (const auto& call : Sounds.Calls())
            n += call.What == "Beep" && call.Frequency == 250 && call.Milliseconds == 400;
        return n;
    }
    // Reads the file again on each call, so a test sees what was really saved and not what the
    // global Head holds in memory.
    std::vector<uint8_t> HeadFile() const { return ReadBytes(Data + "Retail.pos"); }
    // Reads the product back from storage and copies the record's memory as it is, so the offsets
    // used in the tests are offsets into CProduct. Moving or resizing a field makes those tests
    // fail.
    std::vector<uint8_t> ProductBytes(uint16_t number) const {
        CProduct p;
        EXPECT_TRUE(p.ReadByNumber(number));
        std::vector<uint8_t> bytes(sizeof p);
        std::memcpy(bytes.data(), &p, sizeof p);
        return bytes;
    }
    // Returns an empty vector when the bytes are too few, so the comparison in the test fails
    // instead of reading past the end.
    static std::vector<uint8_t> At(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
        if (bytes.size() < offset + count) return {};
        return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + count);
    }
    // The editor on a stored product, the action run once it has filled itself.
    void Edit(CProductEdit& edit, const std::string& item, const std::function<void(CWindowProbe&)>& action) {
        edit.OpenStored(item);
        // The script captures the action and this function's locals by reference. That holds
        // because DoModal below does not return until the window has closed.
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& d) {
            Driver.Pump();
            // The buttons most tests click are on this tab; a test that needs another one selects
            // it in its own action.
            d.SelectTab(IDC_PE_TABS, 3);
            action(d);
        });
        edit.DoModal();
    }
    CRecordingSoundService Sounds;
    CUiDriver Driver;
};

// A packed record's date value, as a plain number.
double V(const CDateTime& when) { return when.Value; }

// Only registers the answer, so call it before the click that opens the finder. It takes whichever
// product is listed first, which is why a test that uses it should not count on a particular
// number.
void PickFirst(CUiDriver& driver) {
    driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 0); });
}

// RowAfterLookup takes the row's present number and the number found. A product that is found
// replaces the row, and nothing found empties it. The beep marks a lost part: 5 with nothing found
// gives 0 and a beep, while an already empty row with nothing found stays quiet.
TEST(PartRows, ALookupKeepsChangesOrEmptiesTheRow) {
    struct Case {
        uint16_t row, found, after;
        bool beep;
    };
    for (const Case& c : {Case{0, 0, 0, false}, Case{0, 7, 7, false}, Case{5, 7, 7, false}, Case{5, 5, 5, false},
                          Case{5, 0, 0, true}}) {
        // Starts as true so that the four quiet cases also prove that the function writes the flag
        // itself.
        bool beep = true;
        EXPECT_EQ(RowAfterLookup(c.row, c.found, beep), c.after) << c.row << " " << c.found;
        EXPECT_EQ(beep, c.beep) << c.row << " " << c.found;
    }
    // There are gaps at index 1 and from index 3 on; the new number has to go in the first of
    // them.
    uint16_t rows[8] = {3, 0, 4, 0, 0, 0, 0, 0};
    EXPECT_TRUE(AddToFirstEmptyRow(rows, 9));
    EXPECT_EQ(rows[1], 9);
    // With no gap left the function reports false and must not overwrite the last row.
    uint16_t full[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(AddToFirstEmptyRow(full, 9));
    EXPECT_EQ(full[7], 8);
}

// Changing the kind clears the bits 0x27 and then sets 0x04 for a case. So 0x0B loses 0x03, keeps
// 0x08 and gains 0x04, which makes 0x0C; 0xFF turned back to a part list keeps 0xD8.
TEST(PartRows, AChangeOfKindClearsThePartLineBitsAndKeepsTheOthers) {
    EXPECT_EQ(OptionsForKind(0x0B, true), 0x0C);
    EXPECT_EQ(OptionsForKind(0xFF, false), 0xD8);
    EXPECT_EQ(OptionsForKind(0x04, false), 0x00);
    CProduct single;
    single.Clear();
    single.Options3 = kPartsCaseDefinition;
    EXPECT_FALSE(PricedFromParts(single, true)) << "a case is never priced from its case";
    // The no-price option does not stop the calculation: with it set, the answer follows the
    // second argument. Only the case definition overrules that argument.
    single.Options3 = kPartsNoPrice;
    EXPECT_TRUE(PricedFromParts(single, true));
    EXPECT_FALSE(PricedFromParts(single, false));
}

// Danish normally writes a decimal comma. The box texts must keep the point in both locales,
// because the same texts are read back into the record.
TEST(PartRows, NumbersShowWithAPointInEveryLocale) {
    for (const char* locale : {"en_US", "da_DK"}) {
        SetUserLocale(locale);
        EXPECT_EQ(PartQuantityText(2), "2.000") << locale;
        CProduct p;
        p.Clear();
        p.SalePercent = 12.5f;
        p.QtyTiers[0] = 3;
        p.DiscountPercents[0] = 10;
        const CDiscountBoxes boxes = DiscountBoxes(p);
        EXPECT_EQ(boxes.Sale, "12.50") << locale;
        EXPECT_EQ(boxes.Qty[0], "3");
        EXPECT_EQ(boxes.Percent[0], "10.00");
        EXPECT_EQ(boxes.Qty[1], "0");
        // The whole record is compared, so reading the boxes may change no other field either. The
        // values are chosen to survive two decimals exactly: 12.5 becomes "12.50" and then 12.5
        // again.
        CProduct back = p;
        EXPECT_EQ(ReadDiscountBoxes(boxes, back), "");
        EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0) << "read back unchanged";
    }
    // A plain test has no TearDown to restore the locale, so it is done here before other tests
    // run.
    SetUserLocale("");
}

// A tier is stored in one byte, so without the range check 256 would wrap to 0, 300 to 44 and -1
// to 255.
TEST(PartRows, ATierBeyondItsByteIsRefusedAndChangesNothing) {
    CProduct p;
    p.Clear();
    p.SalePercent = 5;
    CDiscountBoxes boxes = DiscountBoxes(p);
    // This box is valid on its own. The record must still say 5 after the refusal, which shows
    // that one bad tier keeps the good boxes from being stored too.
    boxes.Sale = "7";
    for (const char* tier : {"300", "256", "-1"}) {
        boxes.Qty[2] = tier;
        EXPECT_EQ(ReadDiscountBoxes(boxes, p), "Buy must be a whole number from 0 to 255.") << tier;
        EXPECT_FLOAT_EQ(p.SalePercent, 5) << tier;
    }
    // The largest value that fits is accepted. A percent that is no number is handled more gently
    // than a bad tier: it gives no message and is stored as 0.
    boxes.Qty[2] = "255";
    boxes.Percent[2] = "x";
    EXPECT_EQ(ReadDiscountBoxes(boxes, p), "");
    EXPECT_EQ(p.QtyTiers[2], 255);
    EXPECT_FLOAT_EQ(p.DiscountPercents[2], 0) << "no number reads 0";
    EXPECT_FLOAT_EQ(p.SalePercent, 7);
}

// The two days are widened to run from 00:00:00 to 23:59:59. The hours lose their date and move to
// 30 December 1899, day zero of this date format, so only the fraction of a day remains. A start
// drops its seconds and an end gets 59, so that the last minute counts in full: 17:00:12 becomes
// 17:00:00 and 18:30:05 becomes 18:30:59.
TEST(SaleDateRules, StoredAsDaysAndTimesOfDay) {
    CHead head;
    // Only the low seven bits stand for weekdays. Bit 7 is set beforehand to show that storing the
    // days 0x41 merges them with it into 0xC1 instead of replacing the byte.
    head.HappyHourDays1 = 0x80;
    const CDateTime now = CDateTime::FromParts(2025, 3, 14, 17, 42, 31);
    CSaleDateValues v = SaleDateValues(head, now);
    EXPECT_EQ(v.Mode, 0);
    EXPECT_DOUBLE_EQ(V(v.Start2), V(now)) << "a store that never saved them: every picker at now";
    v.Mode = 3;
    v.FirstDay = CDateTime::FromParts(2025, 3, 1, 9, 30, 0);
    v.LastDay = CDateTime::FromParts(2025, 3, 31, 8, 0, 0);
    v.Start1 = CDateTime::FromParts(2025, 3, 14, 17, 0, 12);
    v.End1 = CDateTime::FromParts(2025, 3, 14, 18, 30, 5);
    v.Days1 = 0x41;
    StoreSaleDateValues(v, head);
    EXPECT_EQ(head.ItemDiscountMode, 3);
    EXPECT_EQ(head.HappyHourDays1, 0xC1) << "bit 7 kept";
    EXPECT_DOUBLE_EQ(V(head.SaleDateFirstDay), V(CDateTime::FromParts(2025, 3, 1)));
    EXPECT_DOUBLE_EQ(V(head.SaleDateLastDay), V(CDateTime::FromParts(2025, 3, 31, 23, 59, 59)));
    EXPECT_DOUBLE_EQ(V(head.HappyHourStart1), V(CDateTime::FromParts(1899, 12, 30, 17, 0, 0)));
    EXPECT_DOUBLE_EQ(V(head.HappyHourEnd1), V(CDateTime::FromParts(1899, 12, 30, 18, 30, 59)));
    // The second period was never touched, so it still holds the 17:42:31 of now and is stored by
    // the same rule as the first.
    EXPECT_DOUBLE_EQ(V(head.HappyHourEnd2), V(CDateTime::FromParts(1899, 12, 30, 17, 42, 59)));

    CSaleDateValues again = SaleDateValues(head, now);
    EXPECT_DOUBLE_EQ(V(again.Start1), V(head.HappyHourStart1)) << "a valid period shows what is stored";
    // The other five values are still valid here, yet one invalid date is enough to bring the
    // whole set back to the current time.
    head.SaleDateLastDay = CDateTime::Invalid();
    again = SaleDateValues(head, now);
    for (const CDateTime* shown : {&again.FirstDay, &again.LastDay, &again.Start1, &again.End1, &again.Start2, &again.End2})
        EXPECT_DOUBLE_EQ(V(*shown), V(now)) << "an invalid last day: all six at now";
}

// Some boxes set a second bit along with their own. Box 2378 has bit 0x80 and also turns on 0x01,
// giving 0x81; clearing it takes away 0x80 only, because the second bit belongs to another box
// that the user may want to keep.
TEST(ProductFlags, BoxesSetTheirBitsAndTheirExtras) {
    CProduct p;
    p.Clear();
    ASSERT_EQ(ApplyOptionBox(p, *FindOptionBox(2378), true), COptionRefresh::Reload);
    EXPECT_EQ(p.Options, 0x81);
    ApplyOptionBox(p, *FindOptionBox(2378), false);
    EXPECT_EQ(p.Options, 0x01) << "No Search stays";
    ApplyOptionBox(p, *FindOptionBox(2382), true);
    EXPECT_EQ(p.Options4 & 0x01, 0x01);
    EXPECT_EQ(p.Options2 & 0x01, 0x01);
    ApplyOptionBox(p, *FindOptionBox(2382), false);
    EXPECT_EQ(p.Options2 & 0x01, 0x01) << "One Item per line stays";
    EXPECT_EQ(ApplyOptionBox(p, *FindOptionBox(2383), true), COptionRefresh::States);
    // An id that is not an option box gives a null pointer, so a caller must test the result
    // before it uses the box.
    EXPECT_EQ(FindOptionBox(1897), nullptr);

    struct Case {
        uint8_t mode, options, options2, options3, tax;
    };
    // Each case starts from the options 0x02, 0x04 and 0x08 with tax 3. Modes 5 and 6 add 0x04 to
    // Options and 0x01 to Options2, clear Read Scale and drop the tax. Mode 7 replaces Price
    // Prompt with 0x04 and clears the other two bytes, but keeps the tax. Mode 3 changes nothing.
    for (const Case& c : {Case{6, 0x06, 0x05, 0x00, 0}, Case{5, 0x06, 0x05, 0x00, 0}, Case{7, 0x04, 0x00, 0x00, 3},
                          Case{3, 0x02, 0x04, 0x08, 3}}) {
        CProduct m;
        m.Clear();
        m.TaxID = 3;
        m.Options = 0x02;       // Price Prompt
        m.Options2 = 0x04;      // Out-of-stock Hold
        m.Options3 = 0x08;      // Read Scale
        m.SellMode = c.mode;
        ApplySellModeRules(m);
        EXPECT_EQ(m.Options, c.options) << int(c.mode);
        EXPECT_EQ(m.Options2, c.options2) << int(c.mode);
        EXPECT_EQ(m.Options3, c.options3) << int(c.mode);
        EXPECT_EQ(m.TaxID, c.tax) << int(c.mode);
    }
}

TEST_F(BuiltPartsTest, ThePartsWindowShowsItsRowsAndItsKind) {
    const uint16_t cup = Store("CUP", "Blue cup");
    const uint16_t lid = Store("LID", "Lid");
    for (const char* locale : {"en_US", "da_DK"}) {
        SetUserLocale(locale);
        CBuiltDlg parts;
        parts.Options = 0x0B;
        parts.PartNumbers[0] = cup;
        parts.Quantities[0] = 2;
        parts.PartNumbers[1] = lid;
        parts.Quantities[1] = 1;
        // Set in memory only and not saved. The bit in the file must therefore still be 0 at the
        // end, which shows that switching the kind did not write the settings.
        Head.CalcPriceFromParts = 1;
        Driver.OnDialog(IDD_BUILT, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "");
            EXPECT_EQ(d.Text(IDC_BU_PART1), "CUP");
            EXPECT_EQ(d.Text(IDC_BU_DESC1), "Blue cup");
            EXPECT_EQ(d.Text(IDC_BU_QTY1), "2.000") << locale;
            // An empty row shows a bare 0, while a row with a part shows three decimals.
            EXPECT_EQ(d.Text(IDC_BU_QTY1 + 2), "0");
            EXPECT_EQ(d.Checked(IDC_BU_CALC_PRICE), 1);
            EXPECT_EQ(d.Checked(IDC_BU_NO_PRICE), 1);
            EXPECT_EQ(d.Checked(IDC_BU_PARTS_LIST), 1);
            ExpectTidyWindow(d, IDD_BUILT, "parts");
            // One picture is enough; the second locale would write to the same file name.
            if (std::string(locale) == "en_US") {
                EXPECT_TRUE(d.SavePng(Png("built_parts")));
            }
            d.Click(IDC_BU_CASE);
            // Same rule as OptionsForKind: 0x0B turns into 0x0C, so the price and list boxes lose
            // their ticks in the window as well.
            EXPECT_EQ(parts.Options, 0x0C);
            EXPECT_EQ(d.Checked(IDC_BU_NO_PRICE), 0);
            EXPECT_EQ(d.Checked(IDC_BU_CALC_PRICE), 0) << "a case is not priced from parts";
            // The loop relies on the ids of these boxes following each other without a gap, as the
            // rows do with IDC_BU_PART1 + n and IDC_BU_QTY1 + n.
            for (int id = IDC_BU_CALC_PRICE; id <= IDC_BU_NO_QTY; ++id) EXPECT_FALSE(d.IsEnabled(id)) << id;
            for (int n = 1; n < 8; ++n) EXPECT_FALSE(d.IsEnabled(IDC_BU_QTY1 + n)) << n;
            EXPECT_TRUE(d.IsEnabled(IDC_BU_PART1));
            if (std::string(locale) == "en_US") {
                EXPECT_TRUE(d.SavePng(Png("built_parts_case")));
            }
            d.Click(IDOK);
        });
        ASSERT_EQ(parts.DoModal(), IDOK);
        EXPECT_EQ(parts.PartNumbers[1], lid) << "a case keeps rows 2-8";
        EXPECT_EQ(parts.Kind, 0);
        EXPECT_EQ(Head.CalcPriceFromParts, 1) << "the store's setting is left alone";
        EXPECT_EQ(HeadFile().at(11) & 0x08, 0);
    }
}

// Covers typed codes, the Add button and the setting that belongs to the store and not to the
// product. The same dialog object is opened twice, so the second run starts from what the first
// one left in its fields.
TEST_F(BuiltPartsTest, PartCodesAddAndTheStoreSettingInThePartsWindow) {
    const uint16_t cup = Store("CUP", "Blue cup");
    const uint16_t lid = Store("LID", "Lid");
    CBuiltDlg parts;
    parts.PartNumbers[0] = cup;
    Driver.OnDialog(IDD_BUILT, [&](CWindowProbe& d) {
        d.Focus(IDC_BU_PART1);
        d.SetText(IDC_BU_PART1, "NOPE");
        // The code is looked up when its box loses the focus, so the focus has to move before the
        // result can be checked.
        d.Focus(IDC_BU_QTY1);
        EXPECT_EQ(parts.PartNumbers[0], 0);
        EXPECT_EQ(d.Text(IDC_BU_PART1), "");
        EXPECT_EQ(Beeps(), 1);
        d.Focus(IDC_BU_PART1 + 1);
        d.SetText(IDC_BU_PART1 + 1, "NOPE");
        d.Focus(IDC_BU_QTY1);
        EXPECT_EQ(Beeps(), 1) << "an empty row does not beep";
        d.Focus(IDC_BU_PART1 + 3);
        // Typed in small letters on purpose: the lookup must find "LID" regardless of case.
        d.SetText(IDC_BU_PART1 + 3, "lid");
        d.Focus(IDC_BU_QTY1 + 3);
        EXPECT_EQ(parts.PartNumbers[3], lid);
        d.SetText(IDC_BU_QTY1 + 3, "1.5");
        // Leaving the quantity box is what puts 1.5 in the field.
        d.Focus(IDC_BU_PART1);

        PickFirst(Driver);
        // Row 1 was emptied by the failed lookup above, so it is the first free one. Its quantity
        // stays zero, now written as that of a filled row.
        d.Click(IDC_BU_ADD);
        EXPECT_NE(parts.PartNumbers[0], 0) << "the first empty row";
        EXPECT_EQ(d.Text(IDC_BU_QTY1), "0.000");

        d.Check(IDC_BU_CALC_PRICE, true);
        EXPECT_EQ(HeadFile().at(11) & 0x08, 0x08) << "saved at once";
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(parts.DoModal(), IDCANCEL);
    // The rows live in the dialog's own fields and change while it is open, and Cancel does not
    // put them back. A caller must look at the result of DoModal before it copies anything.
    EXPECT_FLOAT_EQ(parts.Quantities[3], 1.5f);
    EXPECT_EQ(HeadFile().at(11) & 0x08, 0x08) << "kept after Cancel";

    // No row is free now, so the product picked through Add has nowhere to go.
    for (uint16_t& n : parts.PartNumbers) n = cup;
    Driver.OnDialog(IDD_BUILT, [&](CWindowProbe& d) {
        PickFirst(Driver);
        d.Click(IDC_BU_ADD);
        d.Focus(IDC_BU_PART1 + 7);
        d.SetText(IDC_BU_PART1 + 7, "LID");
        d.Key(VK_RETURN);
    });
    EXPECT_EQ(parts.DoModal(), IDOK);
    EXPECT_EQ(parts.PartNumbers[7], lid) << "Enter commits the focused box";
    for (int n = 0; n < 7; ++n) EXPECT_EQ(parts.PartNumbers[n], cup) << "all taken: Add drops it";
}

// The rows used are 2 and 5, and the product gets them as its parts 1 and 2 with the gaps closed.
// The price is 2 x 2.5 = 5.00 and the cost 2 x 1.0 = 2.0, replacing the 99 and 50 the kit was
// stored with.
TEST_F(BuiltPartsTest, BuildFromPartsPacksThePartsAndPricesTheProduct) {
    const uint16_t part = Store("P1", "Part", 2.5f, 1.0f);
    const uint16_t gone = Store("P2", "Gone", 9, 9);
    Store("KIT", "Kit", 99, 50);
    CProduct deleted;
    ASSERT_TRUE(deleted.ReadByNumber(gone));
    ASSERT_TRUE(deleted.Delete());
    ASSERT_EQ(ChangeHead([](CHead& head) { head.CalcPriceFromParts = 1; }), 0);

    CProductEdit edit;
    Edit(edit, "KIT", [&](CWindowProbe& d) {
        d.SelectTab(IDC_PE_TABS, 3);
        EXPECT_TRUE(d.IsEnabled(IDC_PE_BUILD));
        Driver.OnDialog(IDD_BUILT, [&](CWindowProbe& b) {
            b.Focus(IDC_BU_PART1 + 1);
            b.SetText(IDC_BU_PART1 + 1, "P1");
            b.Focus(IDC_BU_QTY1 + 1);
            b.SetText(IDC_BU_QTY1 + 1, "2");
            // Moves the focus away so that the quantity just typed is taken over.
            b.Focus(IDC_BU_PART1);
            // A part that is deleted later keeps its row.
            b.Window()->SetDlgItemText(IDC_BU_PART1 + 4, "P2");
            // Written straight to the field, past the lookup, so that the row holds the number of
            // a deleted product.
            static_cast<CBuiltDlg*>(b.Window())->PartNumbers[4] = gone;
            b.Click(IDOK);
        });
        d.Click(IDC_PE_BUILD);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.Parts[0]), part);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.Parts[1]), gone);
        EXPECT_EQ(d.Text(IDC_PE_PRICE1), "5.00");
        d.Click(IDC_PE_SAVE);
    });
    CProduct kit;
    ASSERT_EQ(kit.ReadByItemNumber("KIT") >= 0, true);
    const std::vector<uint8_t> bytes = ProductBytes(kit.ProductNumber);
    // Numbers are stored with the low byte first: 5.0 is 0x40A00000 as a float, which gives 00 00
    // A0 40 in the file.
    EXPECT_EQ(At(bytes, 216, 4), (std::vector<uint8_t>{0x00, 0x00, 0xA0, 0x40})) << "Price 1 5.0";
    EXPECT_EQ(At(bytes, 196, 4), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x40})) << "Cost 2.0";
    EXPECT_EQ(At(bytes, 76, 6), (std::vector<uint8_t>{uint8_t(part), uint8_t(part >> 8), uint8_t(gone),
                                                       uint8_t(gone >> 8), 0, 0}));
    // The quantities move together with their parts: 2.0 for the first, and 0 for the deleted one,
    // whose row never got a quantity.
    EXPECT_EQ(At(bytes, 272, 8), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x40, 0, 0, 0, 0}));

    // Two reasons not to price. A first markup other than zero is refused, and parts that add up
    // to nothing, here 2 x 0, are treated as no parts. Either way the price stays at the 5 saved
    // above, while the part list has already been taken over.
    struct Case {
        float markup, partPrice;
        const char* message;
    };
    for (const Case& c : {Case{10, 2.5f, "The first Markup% must be zero."},
                          Case{0, 0, "There seems to be no parts?\nPrice unchanged."}}) {
        CProduct p;
        ASSERT_TRUE(p.ReadByNumber(part));
        p.Prices[0] = c.partPrice;
        ASSERT_TRUE(p.Update());
        CProductEdit again;
        Edit(again, "KIT", [&](CWindowProbe& d) {
            again.WorkingCopy.Markups[0] = c.markup;
            Driver.OnDialog(IDD_BUILT, [](CWindowProbe& b) { b.Click(IDOK); });
            Driver.ExpectMessageBox(c.message, IDOK);
            d.Click(IDC_PE_BUILD);
            EXPECT_EQ(uint16_t(again.WorkingCopy.Parts[0]), part) << c.message << ": the parts stay";
            EXPECT_FLOAT_EQ(again.WorkingCopy.Prices[0], 5) << c.message;
            d.Click(IDCANCEL);
        });
    }
}

TEST_F(BuiltPartsTest, TheKitWindowRunsThePartsWindowAndPricesNoCase) {
    const uint16_t a = Store("PA", "A", 2.0f, 1.0f);
    const uint16_t b = Store("PB", "B", 3.5f, 2.0f);
    ASSERT_EQ(ChangeHead([](CHead& head) { head.CalcPriceFromParts = 1; }), 0);
    CProductComboKits kits;
    Driver.OnDialog(IDD_PRODUCT_KITS, [&](CWindowProbe& d) {
        Driver.OnDialog(IDD_BUILT, [&](CWindowProbe& w) {
            // The rows are set in the dialog's fields instead of typed, so no lookup is involved.
            // Rows 2 and 4 end up as the kit's parts 1 and 2, priced at 2 x 2.0 + 1 x 3.5 = 7.5.
            auto* parts = static_cast<CBuiltDlg*>(w.Window());
            parts->PartNumbers[1] = a;
            parts->Quantities[1] = 2;
            parts->PartNumbers[3] = b;
            parts->Quantities[3] = 1;
            w.Click(IDOK);
        });
        d.Click(IDC_LP_CHOOSE_PARTS);
        EXPECT_EQ(uint16_t(kits.Kit.Parts[0]), a);
        EXPECT_EQ(uint16_t(kits.Kit.Parts[1]), b);
        EXPECT_EQ(d.Text(IDC_LP_PRICE1), "7.5");

        // A value the parts could not produce, so a new calculation would show at once.
        kits.Kit.Prices[0] = 24;
        Driver.OnDialog(IDD_BUILT, [&](CWindowProbe& w) {
            w.Click(IDC_BU_CASE);
            w.Click(IDOK);
        });
        d.Click(IDC_LP_CHOOSE_PARTS);
        EXPECT_EQ(kits.Kit.Options3 & kPartsCaseDefinition, kPartsCaseDefinition);
        EXPECT_FLOAT_EQ(kits.Kit.Prices[0], 24) << "a case definition is not priced from its case";
        Driver.OnDialog(IDD_BUILT, [](CWindowProbe& w) { w.Click(IDCANCEL); });
        d.Click(IDC_LP_CHOOSE_PARTS);
        d.Click(IDOK);
    });
    kits.DoModal();
}

// The position of an alternate is kept, unlike that of a part: slots 1 and 4 stay where they are
// with empty slots between them, both after OK and in the saved record.
TEST_F(BuiltPartsTest, AlternatesKeepTheirSlots) {
    const uint16_t mug = Store("MUG", "Mug");
    const uint16_t cup = Store("CUP", "Cup");
    CProductEdit edit;
    Edit(edit, "MUG", [&](CWindowProbe& d) {
        Driver.OnDialog(IDD_PRODUCT_ALT, [&](CWindowProbe& a) {
            EXPECT_EQ(a.Caption(), "Alternate Products");
            a.Focus(IDC_PA_ITEM1);
            a.SetText(IDC_PA_ITEM1, "cup");
            a.Focus(IDC_PA_ITEM1 + 3);
            a.SetText(IDC_PA_ITEM1 + 3, "MUG");
            a.Key(VK_RETURN);
        });
        d.Click(IDC_PE_ALTERNATE);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.Alternates[0]), cup);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.Alternates[3]), mug) << "its own item is accepted";
        for (int n : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(uint16_t(edit.WorkingCopy.Alternates[n]), 0) << n;

        // With every slot taken, Add has no room and makes no beep; the single beep counted below
        // comes from the unknown code. That code changes only the window's own rows, so Cancel
        // leaves these eight as they were.
        for (int n = 0; n < 8; ++n) edit.WorkingCopy.Alternates[n] = cup;
        Driver.OnDialog(IDD_PRODUCT_ALT, [&](CWindowProbe& a) {
            EXPECT_EQ(a.Text(IDC_PA_DESC1 + 7), "Cup");
            ExpectTidyWindow(a, IDD_PRODUCT_ALT, "alternates");
            EXPECT_TRUE(a.SavePng(Png("product_alternates")));
            PickFirst(Driver);
            a.Click(IDC_PA_ADD);
            a.Focus(IDC_PA_ITEM1 + 2);
            a.SetText(IDC_PA_ITEM1 + 2, "NONE");
            a.Focus(IDC_PA_ITEM1);
            EXPECT_EQ(Beeps(), 1);
            a.Click(IDCANCEL);
        });
        d.Click(IDC_PE_ALTERNATE);
        for (int n = 0; n < 8; ++n) EXPECT_EQ(uint16_t(edit.WorkingCopy.Alternates[n]), cup) << "Cancel: unchanged";
        edit.WorkingCopy.Alternates[2] = 0;
        edit.WorkingCopy.Alternates[3] = mug;
        for (int n : {1, 4, 5, 6, 7}) edit.WorkingCopy.Alternates[n] = 0;
        d.Click(IDC_PE_SAVE);
    });
    const std::vector<uint8_t> bytes = ProductBytes(mug);
    // Slot 4 begins at 92 + 3 x 2 = 98. The high bytes are written as 0, which requires product
    // numbers below 256, as the first few in a fresh folder are.
    EXPECT_EQ(At(bytes, 92, 16), (std::vector<uint8_t>{uint8_t(cup), 0, 0, 0, 0, 0, uint8_t(mug), 0, 0, 0, 0, 0, 0, 0, 0,
                                                        0}));
}

// The box for buy one get one writes to the working copy as soon as it is clicked, while the
// numbers wait for OK. Cancel therefore keeps the first and drops the second.
TEST_F(BuiltPartsTest, DiscountsEditTheWorkingCopy) {
    CProduct p;
    SetFieldText(p.ItemNumber, "D1");
    Listed(p);
    p.SalePercent = 12.5f;
    ASSERT_TRUE(p.Add());
    // Opening and saving without a change must leave the same four bytes, 12.5 as a float, in both
    // locales. Reading "12.50" by Danish rules could give another number.
    for (const char* locale : {"da_DK", "en_US"}) {
        SetUserLocale(locale);
        CProductEdit edit;
        Edit(edit, "D1", [&](CWindowProbe& d) {
            Driver.OnDialog(IDD_PRODUCT_DISCOUNT, [&](CWindowProbe& w) {
                EXPECT_EQ(w.Caption(), "Discounts");
                // The label comes from the stored terms, so it is Danish whichever locale is set.
                EXPECT_EQ(w.Text(IDC_PD_SALE_LABEL), "Salg%");
                EXPECT_EQ(w.Text(IDC_PD_SALE), "12.50") << locale;
                w.Click(IDOK);
            });
            d.Click(IDC_PE_DISCOUNTS);
            d.Click(IDC_PE_SAVE);
        });
        EXPECT_EQ(At(ProductBytes(p.ProductNumber), 264, 4), (std::vector<uint8_t>{0x00, 0x00, 0x48, 0x41})) << locale;
    }
    CProductEdit edit;
    Edit(edit, "D1", [&](CWindowProbe& d) {
        Driver.OnDialog(IDD_PRODUCT_DISCOUNT, [&](CWindowProbe& w) {
            w.Check(IDC_PD_BUY1_GET1, true);
            EXPECT_EQ(edit.WorkingCopy.Options5 & 0x01, 0x01) << "at once";
            ExpectTidyWindow(w, IDD_PRODUCT_DISCOUNT, "discounts", {IDC_STATIC});
            EXPECT_TRUE(w.SavePng(Png("product_discounts")));
            w.SetText(IDC_PD_QTY1, "3");
            w.Click(IDCANCEL);
        });
        d.Click(IDC_PE_DISCOUNTS);
        EXPECT_EQ(edit.WorkingCopy.Options5 & 0x01, 0x01) << "kept after Cancel";
        EXPECT_EQ(edit.WorkingCopy.QtyTiers[0], 0);
        Driver.OnDialog(IDD_PRODUCT_DISCOUNT, [&](CWindowProbe& w) {
            // After the refusal the same window must still accept a corrected value, so the test
            // goes on in it instead of opening it again.
            w.SetText(IDC_PD_QTY1, "300");
            Driver.ExpectMessageBox("Buy must be a whole number from 0 to 255.", IDOK);
            w.Click(IDOK);
            EXPECT_TRUE(w.Window()->IsWindowVisible()) << "stays open";
            w.SetText(IDC_PD_QTY1, "3");
            w.SetText(IDC_PD_PERCENT1, "10");
            // The item control window opens on top of this one; cancelling it must not lose the
            // tier and percent typed just before.
            Driver.OnDialog(IDD_SALE_DATES, [](CWindowProbe& s) { s.Click(IDCANCEL); });
            w.Click(IDC_PD_CONTROL);
            w.Click(IDOK);
        });
        d.Click(IDC_PE_DISCOUNTS);
        d.Click(IDC_PE_SAVE);
    });
    const std::vector<uint8_t> bytes = ProductBytes(p.ProductNumber);
    EXPECT_EQ(bytes.at(39), 0x03);
    EXPECT_EQ(At(bytes, 316, 4), (std::vector<uint8_t>{0x00, 0x00, 0x20, 0x41}));
    EXPECT_EQ(bytes.at(17) & 0x01, 0x01);
}

// Copies the bytes instead of casting the pointer, because the settings record is packed and
// offsets such as 12396 are not multiples of 8. It does not check the length, so the caller must
// pass a complete file.
double DoubleAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST_F(BuiltPartsTest, DiscountItemControlStoresTheRule) {
    const CDateTime before = CDateTime::Now();
    CSaleDates fresh;
    Driver.OnDialog(IDD_SALE_DATES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Discount Item Control");
        EXPECT_EQ(d.Checked(IDC_SD_MODE0), 1);
        // The sum is 0 only if the day is unticked in both periods.
        for (int n = 0; n < 7; ++n) EXPECT_EQ(d.Checked(IDC_SD_DAYS1 + n) + d.Checked(IDC_SD_DAYS2 + n), 0);
        EXPECT_EQ(d.Text(IDC_SD_MODE0 + 1), "Use Vare Salg% discount for Salg within the Sale Date period.");
        EXPECT_EQ(d.Text(IDC_SD_MODE0 + 3), "Use Vare Wholesale price for Salg within the Sale Date period.");
        EXPECT_EQ(d.Text(IDC_SD_START1).size(), 5u) << "HH:mm";
        ExpectTidyWindow(d, IDD_SALE_DATES, "sale dates", {IDC_STATIC});
        EXPECT_TRUE(d.SavePng(Png("sale_dates")));
        d.Click(IDOK);
    });
    fresh.DoModal();
    std::vector<uint8_t> head = HeadFile();
    CDateTime::Parts today;
    ASSERT_TRUE(before.GetParts(today));
    EXPECT_DOUBLE_EQ(DoubleAt(head, 12444), V(CDateTime::FromParts(today.Year, today.Month, today.Day)));
    EXPECT_DOUBLE_EQ(DoubleAt(head, 12456), V(CDateTime::FromParts(today.Year, today.Month, today.Day, 23, 59, 59)));
    // A day has 86400 seconds, so the stored fraction times 86400 must come very close to a whole
    // number.
    EXPECT_NEAR(DoubleAt(head, 12408) * 86400, std::round(DoubleAt(head, 12408) * 86400), 1e-6) << "whole seconds";
    EXPECT_LT(DoubleAt(head, 12396), 1.0) << "a time of day on 30 Dec 1899";

    // Another register changes another field meanwhile; this window's OK keeps it.
    Head.ItemDiscountMode = 0;
    // This second copy is saved behind the back of the global Head, which still has the old tax
    // rate. If OK wrote the whole global record, the 12 would be lost; it must put its own fields
    // into the settings as they now stand in the file.
    CHead other;
    ASSERT_EQ(other.Load(), 0);
    other.HappyHourDays1 = 0x80;
    other.TaxRate1 = 12;
    ASSERT_EQ(other.Save(), 0);
    CSaleDates change;
    Driver.OnDialog(IDD_SALE_DATES, [&](CWindowProbe& d) {
        d.Click(IDC_SD_MODE0 + 3);
        // The date given with the time is dropped when it is stored, so the check below expects 30
        // December 1899.
        d.SetDate(IDC_SD_START1, CDateTime::FromParts(2025, 1, 2, 17, 0, 0));
        d.SetDate(IDC_SD_END1, CDateTime::FromParts(2025, 1, 2, 18, 30, 0));
        d.SetDate(IDC_SD_LAST_DAY, CDateTime::FromParts(2025, 3, 31));
        d.Check(IDC_SD_DAYS1, true);
        // The first and the seventh day are the bits 0x01 and 0x40; with the 0x80 already in the
        // file they make 0xC1.
        d.Check(IDC_SD_DAYS1 + 6, true);
        d.Click(IDOK);
    });
    change.DoModal();
    // Also serves as the reference for the Cancel check at the end, which compares the complete
    // file.
    head = HeadFile();
    EXPECT_EQ(head.at(19), 3);
    EXPECT_EQ(head.at(20), 0xC1) << "bit 7 kept";
    EXPECT_DOUBLE_EQ(DoubleAt(head, 12396), V(CDateTime::FromParts(1899, 12, 30, 17, 0, 0)));
    EXPECT_DOUBLE_EQ(DoubleAt(head, 12408), V(CDateTime::FromParts(1899, 12, 30, 18, 30, 59)));
    EXPECT_DOUBLE_EQ(DoubleAt(head, 12456), V(CDateTime::FromParts(2025, 3, 31, 23, 59, 59)));
    ASSERT_EQ(other.Load(), 0);
    EXPECT_FLOAT_EQ(other.TaxRate1, 12) << "the other register's change survives";

    CSaleDates cancel;
    Driver.OnDialog(IDD_SALE_DATES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_SD_MODE0 + 3), 1);
        d.Click(IDC_SD_MODE0);
        d.Check(IDC_SD_DAYS2, true);
        d.Click(IDCANCEL);
    });
    cancel.DoModal();
    EXPECT_EQ(HeadFile(), head) << "Cancel leaves the settings alone";
}

// Repeats the rules of the option boxes and sell modes through the editor, where a bit set by a
// rule must also appear as a tick in its own box. The product starts with tax 3 and Read Scale so
// that the modes have something to take away.
TEST_F(BuiltPartsTest, TheOptionBoxesAndSellModesInTheEditor) {
    CProduct p;
    SetFieldText(p.ItemNumber, "F");
    Listed(p);
    p.TaxID = 3;
    p.Options3 = 0x08;
    ASSERT_TRUE(p.Add());
    CProductEdit edit;
    Edit(edit, "F", [&](CWindowProbe& d) {
        d.SelectTab(IDC_PE_TABS, 1);
        d.Check(2378, true);
        EXPECT_EQ(edit.WorkingCopy.Options, 0x81);
        EXPECT_EQ(d.Checked(2376), 1);
        d.Check(2378, false);
        EXPECT_EQ(edit.WorkingCopy.Options, 0x01);
        d.Check(2382, true);
        EXPECT_EQ(d.Checked(2380), 1);
        // Only ticking the box brings up the message. Unticking it must stay silent, which the
        // count of one at the end confirms.
        Driver.ExpectMessageBox("Enter a optional message in Sp\370rg tekst field", IDOK);
        d.Check(2383, true);
        d.Check(2383, false);
        EXPECT_TRUE(d.SavePng(Png("product_edit_options")));

        d.PickRow(IDC_PE_SELL_MODE, 6);
        EXPECT_EQ(edit.WorkingCopy.TaxID, 0);
        EXPECT_EQ(d.Checked(2379), 0);
        EXPECT_EQ(d.Checked(2578), 1);
        // This box was already ticked through 2382 above, so here it only shows that the mode
        // leaves it on.
        EXPECT_EQ(d.Checked(2380), 1);
        // Ticked so that the next mode has something to clear.
        d.Check(2581, true);
        d.Check(2384, true);
        d.PickRow(IDC_PE_SELL_MODE, 7);
        EXPECT_EQ(d.Checked(2581), 0);
        EXPECT_EQ(d.Checked(2384), 0);
        EXPECT_FALSE(d.IsEnabled(IDC_PE_COST));
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u) << "the Qty Prompt message once";
}

// A button asks its question only if the link leads to a stored product. Without a link, or with
// one whose product is gone, it opens the finder directly.
TEST_F(BuiltPartsTest, TheLinkButtonsAskAboutTheCurrentLink) {
    const uint16_t mug = Store("B2", "Mug", 8.5f);
    CProduct p;
    SetFieldText(p.ItemNumber, "L");
    Listed(p);
    p.UpsellItem = mug;
    p.InsuranceItem = 999;  // no longer stored
    ASSERT_TRUE(p.Add());
    CProductEdit edit;
    Edit(edit, "L", [&](CWindowProbe& d) {
        const std::string question = "Current upsell product:\n  Vare#: B2\n  Beskrivelse: Mug\n  Pris: 8.50\n\nChange it?";
        Driver.ExpectMessageBox(question, IDNO);
        d.Click(IDC_PE_UPSELL);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.UpsellItem), mug);
        Driver.ExpectMessageBox(question, IDYES);
        // Cancelling the finder does not remove the link by itself. A second question follows, and
        // only Yes to that one sets the link to 0.
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
        Driver.ExpectMessageBox("Clear upsell product?", IDYES);
        d.Click(IDC_PE_UPSELL);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.UpsellItem), 0);

        // The list of messages grows through the whole test, so its present size is the mark
        // against which the silent clicks below are measured.
        const size_t asked = Driver.MessageBoxTexts().size();
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
        d.Click(IDC_PE_INCLUDE);
        EXPECT_EQ(Driver.MessageBoxTexts().size(), asked) << "no link: the finder at once, nothing asked";

        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 0); });
        d.Click(IDC_PE_INSURANCE);
        EXPECT_NE(uint16_t(edit.WorkingCopy.InsuranceItem), 999) << "a link whose product is gone skips the question";
        EXPECT_EQ(Driver.MessageBoxTexts().size(), asked);
        d.Click(IDC_PE_SAVE);
    });
    CProduct stored;
    ASSERT_GE(stored.ReadByItemNumber("L"), 0);
    // The cleared upsell link must also reach the saved record, as two zero bytes.
    EXPECT_EQ(At(ProductBytes(stored.ProductNumber), 72, 2), (std::vector<uint8_t>{0, 0}));
}

}  // namespace
