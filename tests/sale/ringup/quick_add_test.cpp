// "Add New Product": what a save stores and refuses, and the window's keys and lists.
#include <gtest/gtest.h>

#include "platform/program.h"
#include "platform/text.h"
#include "products/quick_add.h"
#include "resources/category.h"
#include "resources/quick_add.h"
#include "ringup_support.h"
#include "store/globalsettings.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/vendors.h"
#include "support/test_support.h"

namespace {

// Most tests fill a CQuickAddEntry, pass it to Save and then read the result from the global
// CurrentProduct and the .tlr files. The last one reaches the same save through the CQuickAdd
// window.
class QuickAddTest : public RingUpTest {
protected:
    // Saves the entry; the message shown, if any.
    static std::string Save(CQuickAddEntry& entry, bool expectSaved) {
        // The driver has to exist before the save runs, because it answers the message boxes that
        // would otherwise wait for a user. Only the first text is handed back, so a second message
        // would go unnoticed.
        CUiDriver driver;
        driver.AnswerAllMessageBoxes(IDOK);
        EXPECT_EQ(SaveQuickAdd(entry), expectSaved) << entry.ItemNumber;
        return driver.MessageBoxTexts().empty() ? std::string() : driver.MessageBoxTexts().front();
    }
};

TEST_F(QuickAddTest, TheItemNumberIsRequiredAndUniqueAsStored) {
    // This number has 17 characters. The third case below adds an 18th, R, and is still refused,
    // so numbers are compared as cut to fit the field.
    AddProduct("ABCDEFGHIJKLMNOPQ");
    // An empty Stored marks a refusal: the loop then expects the save to return false and leaves
    // CurrentProduct unread. In the last case the item number is empty and the UPC takes its
    // place.
    struct Case { const char* Item; const char* Upc; const char* Message; const char* Stored; };
    const Case cases[] = {
        {"", "", "Must have a Vare#.", ""},
        {"A100", "", "Must have a unique Vare#\n\nThis Vare# is already in use.", ""},
        {"ABCDEFGHIJKLMNOPQR", "", "Must have a unique Vare#\n\nThis Vare# is already in use.", ""},
        {"a100", "", "", "a100"},  // another case is another item number
        {"", "7310000", "", "7310000"},
    };
    for (const auto& c : cases) {
        CQuickAddEntry entry;
        entry.ItemNumber = c.Item;
        entry.UPC = c.Upc;
        EXPECT_EQ(Save(entry, c.Stored[0] != 0), c.Message) << c.Item;
        if (c.Stored[0]) {
            EXPECT_EQ(FieldText(CurrentProduct.ItemNumber), c.Stored);
        }
    }
}

TEST_F(QuickAddTest, AnItemNumberAnotherRegisterJustStoredIsRefusedUnderTheExclusiveOpen) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The child process has its own memory, so this process never hears of RACE except through the
    // product file. The child exits with 0 when Add succeeds.
    ASSERT_EQ(RunInChild([] {
                  CProduct p;
                  p.Clear();
                  SetFieldText(p.ItemNumber, "RACE");
                  return p.Add() ? 0 : 1;
              }),
              0);
    CQuickAddEntry entry;
    entry.ItemNumber = "RACE";
    EXPECT_EQ(Save(entry, false), "Must have a unique Vare#\n\nThis Vare# is already in use.");
    // The size stays at 2 * 1072 = 2144 bytes, so the refused entry was not appended.
    EXPECT_EQ(FileSize(Data + "Prod.tlr"), 2 * 1072);
}

TEST_F(QuickAddTest, TypedNamesMakeOrFindListEntriesAndSuppliers) {
    CatList.Add("Sko", "", 0, "Product Cat");
    CatList.Add("Sandaler", "", 0, "Product Cat");
    CQuickAddEntry entry;
    entry.ItemNumber = "S1";
    // The lower-case name matches "Sko", entry 1, so the list stays at two entries.
    entry.NewCategory = "sko";
    ASSERT_EQ(Save(entry, true), "");
    EXPECT_EQ(CurrentProduct.Category, 1);
    EXPECT_EQ(CatList.InUse(), 2);

    entry = {};
    entry.ItemNumber = "S2";
    entry.NewCategory = "Støvler";
    entry.ChosenCategory = "Sko";  // the typed name wins
    entry.NewSupplier = "Nordisk Kaffe";
    ASSERT_EQ(Save(entry, true), "");
    EXPECT_EQ(CurrentProduct.Category, 3);
    // The file is read back because a name held only in CatList would be lost to other registers.
    // The size check comes first, as the reads below use fixed offsets.
    const auto cats = ReadBytes(Data + "PCatg.tlr");
    ASSERT_GT(cats.size(), 400u);
    EXPECT_EQ(cats[0], 3);
    EXPECT_EQ(cats[4], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cats.data() + 357)), "Støvler");
    const auto vendors = ReadBytes(Data + "Vend.tlr");
    ASSERT_EQ(vendors.size(), 1639u);
    EXPECT_EQ(vendors[4], 1);
    EXPECT_EQ(vendors[5], 2);
    EXPECT_EQ(vendors[488], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(vendors.data() + 489)), "Nordisk Kaffe");
    EXPECT_EQ(CurrentProduct.Vendors[0], 1);

    // A full list takes no new names: the combo's row counts.
    for (int n = CatList.InUse(); n < kListMaxEntries; ++n) CatList.Add("C" + std::to_string(n), "", 0, "Product Cat");
    // "Nyhed" no longer fits, so the save falls back to the chosen row: Sandaler, entry 2.
    entry = {};
    entry.ItemNumber = "S3";
    entry.NewCategory = "Nyhed";
    entry.ChosenCategory = "Sandaler";
    ASSERT_EQ(Save(entry, true), "");
    EXPECT_EQ(CurrentProduct.Category, 2);
    entry = {};
    entry.ItemNumber = "S4";
    // This row is no category itself, so choosing it without a typed name stores 0.
    entry.ChosenCategory = "* NEW *";
    ASSERT_EQ(Save(entry, true), "");
    EXPECT_EQ(CurrentProduct.Category, 0);
}

TEST_F(QuickAddTest, TheDownloadedPictureTakesTheStoredBareName) {
    const std::string pics = LocalSet.GetFileName("Picture");
    ASSERT_TRUE(CreateFolder(pics));
    struct Case { const char* Preset; const char* Stored; const char* Message; };
    // The order matters: the first case leaves Mug.jpg in the folder, and the second comes down to
    // the same name and cannot take it. The third is cut to 29 characters, which also drops its
    // extension.
    const Case cases[] = {
        {"x/y/Mug.jpg", "Mug.jpg", ""},
        {"..\\Mug.jpg", "", "Exception error; Unable to rename file."},  // the name is taken
        {"a-very-long-picture-name-indeed.jpg", "a-very-long-picture-name-inde", ""},
        {"x/..", "", "Exception error; Unable to rename file."},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A successful save renames this file away, so each round needs a new one.
        WriteText(pics + "temp.jpg", "jpeg");
        CQuickAddEntry entry;
        entry.ItemNumber = "P" + std::to_string(n++);
        entry.PictureName = c.Preset;
        entry.PictureIsJpeg = true;
        // A failed rename does not undo the save: the product is still stored, with an empty
        // picture name.
        EXPECT_EQ(Save(entry, true), c.Message) << c.Preset;
        EXPECT_EQ(FieldText(CurrentProduct.Picture), c.Stored) << c.Preset;
        if (c.Stored[0]) {
            EXPECT_EQ(ReadText(pics + c.Stored), "jpeg") << c.Preset;
        }
    }
    EXPECT_FALSE(FileExists(Root + "Mug.jpg"));
}

TEST_F(QuickAddTest, TheWindowSavesOnF4KeepsChoicesAndStoresTheTaxAtOnce) {
    DeptList.Add("Drikke", "", 0, "Product Dept");
    GlobalSettings.StoreNewProductTax(2);
    CQuickAdd add;
    add.ItemNumber = "NEW1";
    add.Entry.NewDepartment = "drikke";
    CUiDriver driver;
    // The category editor opens while the handler below is still running, inside PickText, so its
    // answer must be registered beforehand.
    driver.OnDialog(IDD_CATEGORY, [](CWindowProbe& editor) { editor.Close(); });
    driver.OnDialog(IDD_QUICK_ADD, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Add New Product");
        EXPECT_EQ(d.Text(IDOK), "OK (F4)");
        EXPECT_EQ(d.Text(IDCANCEL), "Cancel (Esc)");
        EXPECT_EQ(d.Text(IDC_QA_ITEM_LABEL), "Vare#");
        EXPECT_EQ(d.Text(IDC_QA_DESC_LABEL), "Beskrivelse");
        EXPECT_EQ(d.Text(IDC_QA_PRICE_HEAD1), "Retail");
        EXPECT_EQ(d.Text(IDC_QA_PRICE_HEAD1 + 1), "Wholesale");
        EXPECT_EQ(d.Text(IDC_QA_PRICE_HEAD1 + 2), "Employee");
        EXPECT_EQ(d.Text(kQaModifierLabels[0]), "Str.");
        EXPECT_EQ(d.Text(kQaModifierLabels[6]), "Materiale");
        EXPECT_EQ(d.Text(IDC_QA_DESC), "Vare");
        EXPECT_EQ(d.SelectedRow(IDC_QA_TAX), 2);
        EXPECT_EQ(d.RowText(IDC_QA_DEPT, 0), "* NEW *");
        // Row 0 is "* NEW *", which puts list entry 1, Drikke, on row 1. The preset "drikke" has
        // selected it in spite of its case.
        EXPECT_EQ(d.SelectedRow(IDC_QA_DEPT), 1);
        ExpectTidyWindow(d, IDD_QUICK_ADD, "Add New Product");
        EXPECT_TRUE(d.SavePng(Png("quick_add.png")));
        d.SetText(IDC_QA_NEW_DEPT, "");
        d.Focus(IDC_QA_DEPT);  // the refill keeps the chosen row
        EXPECT_EQ(d.SelectedRow(IDC_QA_DEPT), 1);
        d.PickText(IDC_QA_DEPT, "* NEW *");  // the list's editor, closed at once
        EXPECT_EQ(d.Text(IDC_QA_DEPT), "Drikke") << "the entry shown before";
        d.PickRow(IDC_QA_TAX, 4);
        // Byte 2 already holds the new tax row while the window is still open, so cancelling would
        // not take it back.
        EXPECT_EQ(ReadBytes(Data + "Defaults.tlr").at(2), 4);
        d.Focus(IDC_QA_ITEM);
        d.Key(VK_RETURN);
        EXPECT_NE(d.FocusedId(), IDC_QA_ITEM);
        EXPECT_TRUE(d.Exists(IDOK));  // Enter never saves
        d.SetText(IDC_QA_PRICE1, "-1");
        // VK_F1 + 3 is VK_F4. It saves and closes the window, and the negative price is accepted
        // as typed.
        d.Key(VK_F1 + 3);
    });
    EXPECT_EQ(add.DoModal(), IDOK);
    EXPECT_EQ(FieldText(CurrentProduct.ItemNumber), "NEW1");
    EXPECT_EQ(CurrentProduct.Department, 1);
    EXPECT_EQ(CurrentProduct.TaxID, 4);
    EXPECT_FLOAT_EQ(CurrentProduct.Prices[0], -1);
}

}  // namespace
