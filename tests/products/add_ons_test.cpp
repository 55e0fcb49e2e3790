/*
 * Checks the add-ons of a product from the product filter and the slot list up to the three
 * windows that edit, group and pick them. A product carries a row of add-on slots, a bit for each
 * slot that is a default, a maximum and a number of free choices. The edit window changes a copy
 * of these and hands it back on OK, and a group stores them in a file under a name so another
 * product can load them. Handlers and expected message boxes are registered before the click or
 * modal call that needs them. Bits belong to slots, not to rows or buttons, and must move when
 * slots move.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "input/prompts.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/locale.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/add_on_edit.h"
#include "products/add_on_select.h"
#include "resources/add_ons.h"
#include "resources/prompts.h"
#include "store/addons.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

// en_US numbers, the stored (Danish) terms, Ost 5.00, Skinke 6.00, Ananas 4.00 (numbers 1-3)
// and Pizza 60.00.
class AddOnsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::create_directories(Root + "Pics");
        SetUserLocale("en_US");
        Head = CHead();
        // Must hold the 2001 products that the filter test stores.
        Head.ProductCapacity = 3000;
        TermTable.BuildDefaultTerms();
        ASSERT_EQ(LoadProducts(), "");
        // The products are stored in this order on an empty table; the group test relies on Ost
        // being number 1 and Ananas number 3 in the file's bytes.
        Ost = Store("OST1", "Ost", 5, "ost.png");
        Skinke = Store("SK2", "Skinke", 6);
        Ananas = Store("AN3", "Ananas", 4);
        Pizza = Store("PZ", "Pizza", 60);
        SetSoundService(&Sounds);
    }
    void TearDown() override {
        // The service points to a member of this fixture and has to be released before the fixture
        // is gone.
        SetSoundService(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Returns the number that Add gave the product, which is what the add-on slots hold.
    static uint16_t Store(const std::string& item, const std::string& description, float price,
                          const std::string& picture = "") {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        SetFieldText(p.Picture, picture);
        p.Prices[0] = price;
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    static std::string Png(const std::string& name) {
        fs::create_directories("window_images");
        return fs::absolute("window_images/" + name).string();
    }
    std::vector<std::string> Column(CWindowProbe& d, int id, int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < d.RowCount(id); ++row) texts.push_back(d.RowText(id, row, column));
        return texts;
    }
    int Beeps() const {
        int n = 0;
        for (const auto& call : Sounds.Calls()) n += call.What == "Beep" && call.Frequency == 100 && call.Milliseconds == 200;
        return n;
    }
    // Reads the file anew on each call, so a check after a save sees what is on disk at that
    // moment.
    std::vector<uint8_t> AddOnFile() const { return ReadBytes(LocalSet.GetFileName("Add-On")); }
    // Answers the next name prompt, so it is called once before each save that asks. The name is
    // captured by value because the handler runs after this function has returned.
    static void Name(CUiDriver& driver, const std::string& name) {
        driver.OnDialog(IDD_ASKDESC2, [name](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), kAddOnGroupName);
            d.SetText(IDC_PROMPT_ENTRY, name);
            d.Click(IDOK);
        });
    }

    CRecordingSoundService Sounds;
    uint16_t Ost = 0, Skinke = 0, Ananas = 0, Pizza = 0;
};

TEST_F(AddOnsTest, TheFilterIgnoresCaseAndReadsItemNumbers) {
    struct Case { const char* filter; std::vector<std::string> found; };
    // "sk2" occurs in no description and finds Skinke by its item number alone. An empty filter
    // gives all four products in number order.
    const Case cases[] = {
        {"ost", {"Ost"}}, {"OST", {"Ost"}}, {"sk2", {"Skinke"}}, {"", {"Ost", "Skinke", "Ananas", "Pizza"}}, {"x", {}},
    };
    for (const Case& c : cases) {
        // Starts as true, so the call itself has to clear it.
        bool full = true;
        std::vector<std::string> found;
        for (const CAddOnProductRow& row : FilterAddOnProducts(c.filter, full)) found.push_back(row.Description);
        EXPECT_EQ(found, c.found) << c.filter;
        EXPECT_FALSE(full);
    }
    // Four products exist already, so this makes 2001, one more than the list takes. The rows stop
    // at 2000 and the flag reports that some are missing.
    for (int n = 0; n < 2001 - 4; ++n) Store("M" + std::to_string(n), "many", 1);
    bool full = false;
    const auto rows = FilterAddOnProducts("", full);
    EXPECT_EQ(rows.size(), 2000u);
    EXPECT_TRUE(full);
    EXPECT_EQ(rows[0].Price, "5.00");
}

TEST_F(AddOnsTest, RemovingASlotMovesTheLaterOnesUpWithTheirMarks) {
    CAddOnSlots slots;
    // The same product may stand in more than one slot; Ost takes the first and the fifth.
    for (uint16_t n : {Ost, Skinke, Ananas, Pizza, Ost}) ASSERT_TRUE(slots.Add(n));
    slots.Bits = 0x04 | 0x10;  // slots 3 and 5
    // Remove counts slots from 1, so Skinke goes. After Pack the marks of slots 3 and 5 sit on 2
    // and 4: 0x04 + 0x10 becomes 0x02 + 0x08 = 0x0A.
    slots.Remove(2);
    slots.Pack();
    EXPECT_EQ(std::vector<uint16_t>(slots.AddOns, slots.AddOns + 5), (std::vector<uint16_t>{Ost, Ananas, Pizza, Ost, 0}));
    EXPECT_EQ(slots.Bits, 0x0Au);
    // Two defaults are marked. A maximum of 0 means no limit, 2 is just reached, and 1 is
    // exceeded.
    EXPECT_FALSE(slots.DefaultsExceed(0));
    EXPECT_FALSE(slots.DefaultsExceed(2));
    EXPECT_TRUE(slots.DefaultsExceed(1));
    // Four slots are taken, so this fills the rest; one more add is refused and returns false.
    for (int n = 4; n < kAddOnSlots; ++n) ASSERT_TRUE(slots.Add(Skinke));
    EXPECT_FALSE(slots.Add(Skinke));
}

TEST_F(AddOnsTest, TheWindowEditsTheFiveFieldsAndHandsThemBackOnOk) {
    CUiDriver driver;
    CAddModEdit edit;
    edit.AddOns[0] = Ost;
    edit.AddOns[1] = Skinke;
    edit.AddOns[2] = Ananas;
    edit.AddOnBits = 0x07;
    edit.AddOnMax = 9;
    edit.AddOnFree = 9;
    edit.Options4 = 0x21;
    driver.OnDialog(IDD_ADD_MOD_EDIT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Add-ons");
        EXPECT_EQ(d.Text(IDC_AO_MAX), "9 of");
        EXPECT_EQ(d.Text(IDC_AO_FREE), "9");
        EXPECT_EQ(Column(d, IDC_AO_ADD_ONS, 1), (std::vector<std::string>{"Ost", "Skinke", "Ananas"}));
        EXPECT_EQ(Column(d, IDC_AO_ADD_ONS, 3), (std::vector<std::string>{"X", "X", "X"}));
        EXPECT_EQ(d.RowCount(IDC_AO_PRODUCTS), 4);
        d.SetText(IDC_AO_FILTER, "pizza");
        ASSERT_EQ(Column(d, IDC_AO_PRODUCTS, 1), std::vector<std::string>{"Pizza"});
        EXPECT_EQ(d.RowText(IDC_AO_PRODUCTS, 0, 2), "60.00");
        ExpectTidyWindow(d, IDD_ADD_MOD_EDIT, "Add-ons");
        EXPECT_TRUE(d.SavePng(Png("add_ons.png")));
        // A double click adds once.
        d.DoubleClickRow(IDC_AO_PRODUCTS, 0);
        EXPECT_EQ(Column(d, IDC_AO_ADD_ONS, 1), (std::vector<std::string>{"Ost", "Skinke", "Ananas", "Pizza"}));
        // Three defaults over a maximum of 2: warned at the next change, kept all the same.
        d.PickRow(IDC_AO_MAX, 2);
        driver.ExpectMessageBox("The default options exceed the Max Choices.", IDOK);
        d.ClickCell(IDC_AO_ADD_ONS, 3, 3);
        EXPECT_EQ(d.RowText(IDC_AO_ADD_ONS, 3, 3), "X");
        driver.ExpectMessageBox(kAddOnDefaultsExceed, IDOK);
        // Taking Pizza's mark off leaves three defaults, still over 2, so the warning comes again
        // although the count went down.
        d.ClickCell(IDC_AO_ADD_ONS, 3, 3);
        EXPECT_EQ(d.RowText(IDC_AO_ADD_ONS, 3, 3), "");
        // Removing Skinke moves Ananas and Pizza up.
        driver.ExpectMessageBox(kAddOnRemove, IDNO);
        // A click on an add-on's row asks to remove it. No keeps the row, so the same click can be
        // repeated and answered with Yes.
        d.PickRow(IDC_AO_ADD_ONS, 1);
        driver.ExpectMessageBox(kAddOnRemove, IDYES);
        d.PickRow(IDC_AO_ADD_ONS, 1);
        EXPECT_EQ(Column(d, IDC_AO_ADD_ONS, 1), (std::vector<std::string>{"Ost", "Ananas", "Pizza"}));
        d.PickRow(IDC_AO_FREE, 1);
        d.Check(IDC_AO_DONT_ASK, true);
        d.Check(IDC_AO_ROLL_UP, true);
        d.Click(IDOK);
    });
    ASSERT_EQ(edit.DoModal(), IDOK);
    EXPECT_EQ(std::vector<uint16_t>(edit.AddOns, edit.AddOns + 4), (std::vector<uint16_t>{Ost, Ananas, Pizza, 0}));
    // Ost, Skinke and Ananas were marked, 0x07. With Skinke gone, Ananas takes bit 1 and the marks
    // are 0x03.
    EXPECT_EQ(edit.AddOnBits, 0x03u);
    EXPECT_EQ(edit.AddOnMax, 2);
    EXPECT_EQ(edit.AddOnFree, 1);
    // The two check boxes add 0x04 and 0x80, and the bits 0x21 that the window does not show are
    // kept: 0x21 + 0x84 = 0xA5.
    EXPECT_EQ(edit.Options4, 0xA5);
}

TEST_F(AddOnsTest, CancelGivesNothingBackAndTheThirtyThirdAddOnIsRefused) {
    CUiDriver driver;
    CAddModEdit edit;
    // All 32 slots are full, so the next product clicked is refused with a message and the list
    // keeps its 32 rows.
    for (uint16_t& slot : edit.AddOns) slot = Skinke;
    edit.Options4 = 0x84;
    driver.OnDialog(IDD_ADD_MOD_EDIT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_AO_MAX), "All");
        EXPECT_EQ(d.Checked(IDC_AO_DONT_ASK), BST_CHECKED);
        driver.ExpectMessageBox(kAddOnMaximum, IDOK);
        d.PickRow(IDC_AO_PRODUCTS, 0);
        EXPECT_EQ(d.RowCount(IDC_AO_ADD_ONS), 32);
        d.Check(IDC_AO_DONT_ASK, false);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
    // The check box was cleared before Cancel, yet the field still has its bits: the window works
    // on its own copy until OK.
    EXPECT_EQ(edit.Options4, 0x84);
    EXPECT_EQ(edit.AddOns[31], Skinke);
}

TEST_F(AddOnsTest, AGroupIsSavedUnderItsNameAndLoadedIntoAnotherProduct) {
    CUiDriver driver;
    {
        CAddModEdit edit;
        driver.OnDialog(IDD_ADD_MOD_EDIT, [&](CWindowProbe& d) {
            d.Click(IDC_AO_SAVE);  // nothing listed: a beep
            EXPECT_EQ(Beeps(), 1);
            d.PickRow(IDC_AO_PRODUCTS, 0);  // Ost
            d.PickRow(IDC_AO_PRODUCTS, 2);  // Ananas
            // Column 3 holds the default mark; this marks Ost, the first slot, which is the 1 at
            // the end of the file.
            d.ClickCell(IDC_AO_ADD_ONS, 0, 3);
            d.PickRow(IDC_AO_MAX, 3);
            d.PickRow(IDC_AO_FREE, 1);
            Name(driver, "Pizza toppings");
            d.Click(IDC_AO_SAVE);
            const auto bytes = AddOnFile();
            // The slots take 64 bytes from offset 10, the name 24 from 74 and the marks the last 4
            // from 98. Moving a field would break files already stored.
            ASSERT_EQ(bytes.size(), 102u);
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14),
                      (std::vector<uint8_t>{1, 0, 1, 0, 2, 0, 3, 1, 1, 0, 1, 0, 3, 0}));
            EXPECT_EQ(std::string(bytes.begin() + 74, bytes.begin() + 88), "Pizza toppings");
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 98, bytes.end()), (std::vector<uint8_t>{1, 0, 0, 0}));
            // Another name is a second group; the same name in capitals replaces the first.
            Name(driver, std::string(30, 'n'));
            d.Click(IDC_AO_SAVE);
            // A second group adds 96 bytes, so each of its fields lies 96 further on: the id at 8
            // + 96 = 104 and the name at 74 + 96 = 170.
            EXPECT_EQ(AddOnFile().size(), 198u);
            EXPECT_EQ(AddOnFile()[104], 2);
            // Thirty letters are cut to 23 so that a terminator still fits in the 24 bytes. The
            // string is built from a pointer and stops at that terminator, so this checks it too.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(AddOnFile().data()) + 170), std::string(23, 'n'));
            Name(driver, "PIZZA TOPPINGS");
            driver.ExpectMessageBox("Replace Pizza toppings?", IDNO);
            d.Click(IDC_AO_SAVE);
            Name(driver, "PIZZA TOPPINGS");
            // The question still shows the stored spelling, which proves that the No before it
            // changed nothing. After Yes the group is overwritten in place: same file size, same
            // id 1.
            driver.ExpectMessageBox("Replace Pizza toppings?", IDYES);
            d.Click(IDC_AO_SAVE);
            EXPECT_EQ(AddOnFile().size(), 198u);
            EXPECT_EQ(AddOnFile()[8], 1);
            d.Click(IDOK);
        });
        ASSERT_EQ(edit.DoModal(), IDOK);
        bool chord = false;
        // A sound other than the beep must have been made, which tells a successful save from a
        // refused one.
        for (const auto& call : Sounds.Calls()) chord |= call.What != "Beep";
        EXPECT_TRUE(chord);
    }
    CAddModEdit other;
    other.AddOns[0] = Pizza;
    other.Options4 = 0x04;
    driver.OnDialog(IDD_ADD_MOD_EDIT, [&](CWindowProbe& d) {
        driver.OnDialog(IDD_ADD_ON_GROUPS, [&](CWindowProbe& g) {
            EXPECT_EQ(g.Caption(), "Add-On Groups");
            EXPECT_EQ(Column(g, IDC_AO_PRODUCTS, 1), (std::vector<std::string>{"PIZZA TOPPINGS", std::string(23, 'n')}));
            EXPECT_FALSE(g.IsEnabled(IDOK));
            ExpectTidyWindow(g, IDD_ADD_ON_GROUPS, "Add-On Groups");
            EXPECT_TRUE(g.SavePng(Png("add_on_groups.png")));
            // OK is disabled until a row is chosen; the double click chooses and closes in one
            // step.
            g.DoubleClickRow(IDC_AO_PRODUCTS, 0);
        });
        driver.ExpectMessageBox(kAddOnReplaceAll, IDYES);
        d.Click(IDC_AO_LOAD);
        // Loading replaces the whole list, so the Pizza that stood there is gone. Marks, maximum
        // and free choices come along.
        EXPECT_EQ(Column(d, IDC_AO_ADD_ONS, 1), (std::vector<std::string>{"Ost", "Ananas"}));
        EXPECT_EQ(d.Text(IDC_AO_MAX), "3 of");
        EXPECT_EQ(d.Text(IDC_AO_FREE), "1");
        d.Click(IDOK);
    });
    ASSERT_EQ(other.DoModal(), IDOK);
    EXPECT_EQ(other.AddOnBits, 1u);
    // The options are not part of a group and stay as this product had them.
    EXPECT_EQ(other.Options4, 0x04);
}

TEST_F(AddOnsTest, TheGroupListWantsARowBeforeOk) {
    CUiDriver driver;
    CAddOnGroup group;
    group.SetName("Toppings");
    ASSERT_TRUE(group.Save());
    CAddOnGroups groups;
    driver.OnDialog(IDD_ADD_ON_GROUPS, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_AO_PRODUCTS), 1);
        // Cancel must leave this 0, so a caller can tell that no group was chosen.
        groups.ChosenId = 0;
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(groups.DoModal(), IDCANCEL);
    EXPECT_EQ(groups.ChosenId, 0);
    CAddOnGroups chosen;
    driver.OnDialog(IDD_ADD_ON_GROUPS, [&](CWindowProbe& d) {
        d.PickRow(IDC_AO_PRODUCTS, 0);
        d.Click(IDOK);
    });
    EXPECT_EQ(chosen.DoModal(), IDOK);
    // The id of the chosen group, counted from 1, not the row, which is 0.
    EXPECT_EQ(chosen.ChosenId, 1);
}

// A picture 200 x 300, red.
void MakePicture(const std::string& path) {
    CDC screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 300);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 300, RGB(220, 20, 20));
    // A bitmap should not stay selected in a device context while something else uses it, so it is
    // released before the save.
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    ASSERT_TRUE(bitmap.SaveFile(path, "PNG"));
}

TEST_F(AddOnsTest, ThePickerShowsAButtonPerExistingAddOn) {
    MakePicture(Root + "Pics/ost.png");
    CProduct pizza;
    ASSERT_TRUE(pizza.ReadByNumber(Pizza));
    pizza.AddOns[0] = Ost;
    // No product has this number, so its slot gets no button. The other 31 slots fill the buttons
    // up to number 30 and leave the last one hidden.
    pizza.AddOns[1] = 60000;  // deleted
    pizza.AddOns[2] = Ananas;
    for (int n = 3; n < kAddOnSlots; ++n) pizza.AddOns[n] = Skinke;
    struct Case { uint8_t max, free; const char* caption; const char* maxText; };
    // With 3 allowed and 3 free, all permitted choices are free and the caption drops the hint. A
    // maximum of 0 means no limit and shows no maximum text.
    const Case cases[] = {
        {0, 2, "Select Till\xE6g for Pizza, First 2 are free", ""},
        {5, 2, "Select Till\xE6g for Pizza, First 2 are free", "Maximum choices: 5"},
        {3, 3, "Select Till\xE6g for Pizza", "Maximum choices: 3"},
    };
    for (const Case& c : cases) {
        CUiDriver driver;
        CAddModSel select;
        select.Product = pizza;
        select.AddOnMax = c.max;
        select.AddOnFree = c.free;
        select.AddOnBits = 0x05;
        driver.OnDialog(IDD_ADD_MOD_SEL, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), c.caption);
            EXPECT_EQ(d.Text(IDC_AS_MAX_TEXT), c.maxText);
            EXPECT_TRUE(d.IsVisible(IDC_AS_FIRST + 30));
            EXPECT_FALSE(d.IsVisible(IDC_AS_LAST));
            EXPECT_EQ(d.Text(IDC_AS_FIRST), "Ost  +5.00");
            EXPECT_EQ(d.Text(IDC_AS_FIRST + 1), "Ananas  +4.00");
            if (c.max == 0) {
                ExpectTidyWindow(d, IDD_ADD_MOD_SEL, "Select Add-ons");
                EXPECT_TRUE(d.SavePng(Png("select_add_ons.png")));
            }
            // Slots 1 and 3 start chosen, 0x05. The second button is slot 3 because slot 2 has
            // none, so the click must clear bit 0x04, not 0x02, and leave 0x01.
            d.Click(IDC_AS_FIRST + 1);  // Ananas, slot 3
            d.Click(IDOK);
        });
        EXPECT_EQ(select.DoModal(), IDOK);
        EXPECT_EQ(select.AddOnBits, 0x01u) << c.caption;
    }
}

TEST_F(AddOnsTest, OkRefusesMoreChoicesThanTheMaximumAndOneChoiceClosesAtOnce) {
    CProduct pizza;
    ASSERT_TRUE(pizza.ReadByNumber(Pizza));
    // The two products take turns over eight slots. Choices are counted by slot, so a repeated
    // product counts each time.
    for (int n = 0; n < 8; ++n) pizza.AddOns[n] = n % 2 ? Ost : Skinke;
    CUiDriver driver;
    CAddModSel select;
    select.Product = pizza;
    select.AddOnMax = 5;
    driver.OnDialog(IDD_ADD_MOD_SEL, [&](CWindowProbe& d) {
        d.Click(IDC_AS_SET_ALL);
        // Eight chosen are over the maximum of 5: OK gives the message and the window stays open
        // for the smaller choice.
        driver.ExpectMessageBox(kTooManyAddOns, IDOK);
        d.Click(IDOK);
        d.Click(IDC_AS_CLEAR_ALL);
        for (int k = 0; k < 5; ++k) d.Click(IDC_AS_FIRST + k);
        d.Click(IDOK);
    });
    EXPECT_EQ(select.DoModal(), IDOK);
    EXPECT_EQ(select.AddOnBits, 0x1Fu);

    CAddModSel single;
    single.Product = pizza;
    single.AddOnMax = 1;
    single.AddOnBits = 0x01;
    // With a maximum of 1 a click replaces the earlier choice, 0x01 by 0x08, and closes the window
    // with IDOK without a click on OK.
    driver.OnDialog(IDD_ADD_MOD_SEL, [&](CWindowProbe& d) { d.Click(IDC_AS_FIRST + 3); });
    EXPECT_EQ(single.DoModal(), IDOK);
    EXPECT_EQ(single.AddOnBits, 0x08u);
}

}  // namespace
