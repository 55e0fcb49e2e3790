/*
 * Runs the supplier window against a real Vend.tlr in a fresh data folder and checks the form, the
 * list and the bytes on disk. A test first queues its script and the answers to message boxes and
 * file dialogs on Driver, then calls EditSuppliers, which runs the script and returns how the
 * window was closed. The file is a head of 488 bytes followed by records of 1151, so two suppliers
 * make 2790. In the head, byte 4 holds the count and byte 5 the next ID. Export and import are
 * tested through the window and by direct calls.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/commdlg.h"
#include "platform/locale.h"
#include "platform/menu.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "products/vendor_info.h"
#include "resources/vendor_info.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// The picture's name carries the screen the test runs on (TILLORA_SCREEN).
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    // Cuts the last four characters unseen, so the name has to end in ".png": with the screen
    // "wide", "vendor_info.png" becomes "vendor_info_wide.png".
    const std::string stem = name.substr(0, name.size() - 4);
    return std::filesystem::absolute(screen ? stem + "_" + screen + ".png" : name).string();
}

// In the order of the form's fields and the record's texts. The empty ones hold their places, so
// one index serves both.
const char* const kNordkaffe[] = {"Nordkaffe", "Havnegade 4", "", "Aarhus", "", "8000", "86 12 34 56", "", "ordre@nordkaffe.dk"};

class VenInfoTest : public DataFolderTest {
protected:
    // VendorList is a global too and would otherwise still hold the suppliers of the test before.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
        VendorList.Clear();
    }
    // The map test's handler refers to a vector local to that test, so it must be taken off before
    // another test could open something.
    void TearDown() override {
        SetShellOpenHandler(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    std::string File() const { return Data + "Vend.tlr"; }
    static void Type(CWindowProbe& d, std::initializer_list<const char*> texts) {
        int k = 0;
        for (const char* text : texts) d.SetText(IDC_VI_TEXT + k++, text);
    }
    static void AddNamed(const char* company) {
        CVendor v;
        SetFieldText(v.Company, company);
        ASSERT_TRUE(v.Add());
    }
    // In a fresh folder Nordkaffe gets ID 1 and Tehuset ID 2, and Nordkaffe also sorts first in
    // the list. The tests rely on both.
    void AddNordkaffeAndTehuset() {
        CVendor v;
        for (int k = 0; k < 9; ++k) SetFieldText(v.Text(k), kVendorTextWidth, kNordkaffe[k]);
        ASSERT_TRUE(v.Add());
        AddNamed("Tehuset");
    }
    CUiDriver Driver;
};

TEST_F(VenInfoTest, NewSuppliersAreSavedListedAndRefusedWhereTheFormIsIncomplete) {
    CProduct product;
    SetFieldText(product.ItemNumber, "A100");
    // No supplier 1 exists yet; Nordkaffe, the first one saved, gets that ID, and this is what
    // blocks its deletion below.
    product.Vendors[2] = 1;  // the third supplier slot
    ASSERT_TRUE(product.Add());
    Driver.OnDialog(IDD_VENDOR_INFO, [&](CWindowProbe& d) {
        EXPECT_EQ(FileSize(File()), 488);
        EXPECT_EQ(d.Text(IDC_VI_LABEL), "Company");
        EXPECT_EQ(d.Text(IDC_VI_LABEL + 3), "City, St, Code");
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->GetMenuState(ID_VI_PRINT, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(menu->GetMenuState(ID_VI_PRINT_ALL, MF_BYCOMMAND) & MF_GRAYED);

        // Queued before the click, because the box opens and waits for its answer while the click
        // is still being handled.
        Driver.ExpectMessageBox("Make a selection first.", IDOK);
        d.Click(IDC_VI_DELETE);
        d.SetText(IDC_VI_TEXT + 1, "Havnegade 4");
        Driver.ExpectMessageBox("Please enter a Company name.", IDOK);
        d.Click(IDC_VI_SAVE);
        EXPECT_EQ(FileSize(File()), 488);

        d.Click(IDC_VI_NEW);
        for (int k = 0; k < 9; ++k) d.SetText(IDC_VI_TEXT + k, kNordkaffe[k]);
        d.Click(IDC_VI_SAVE);
        EXPECT_EQ(d.Text(IDC_VI_ID), "1");
        ASSERT_EQ(d.RowCount(IDC_VI_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_VI_LIST, 0, 0), "Nordkaffe");
        EXPECT_EQ(d.RowText(IDC_VI_LIST, 0, 1), "86 12 34 56");
        EXPECT_EQ(d.RowText(IDC_VI_LIST, 0, 2), "ordre@nordkaffe.dk");
        // A record starts with its ID in one byte, then the texts follow in slots of 50. Text k is
        // at 489 + 50 * k, so the postcode, text 5, is at 739.
        const auto bytes = ReadBytes(File());
        ASSERT_EQ(bytes.size(), 1639u);
        EXPECT_EQ(bytes[4], 1);
        EXPECT_EQ(bytes[5], 2);
        EXPECT_EQ(bytes[488], 1);
        EXPECT_EQ(TextAt(bytes, 489), "Nordkaffe");
        EXPECT_EQ(TextAt(bytes, 539), "Havnegade 4");
        EXPECT_EQ(TextAt(bytes, 739), "8000");
        EXPECT_EQ(TextAt(bytes, 789), "86 12 34 56");
        EXPECT_EQ(TextAt(bytes, 889), "ordre@nordkaffe.dk");

        // Typed into the saved supplier: an update, not a second one.
        d.SetText(IDC_VI_TEXT + 10, "86 12 34 57");
        d.Click(IDC_VI_SAVE);
        EXPECT_EQ(FileSize(File()), 1639);

        d.Click(IDC_VI_NEW);
        d.SetText(IDC_VI_TEXT, "Tehuset");
        d.Click(IDC_VI_SAVE);
        EXPECT_EQ(d.Text(IDC_VI_ID), "2");
        EXPECT_EQ(FileSize(File()), 2790);
        EXPECT_EQ(d.RowText(IDC_VI_LIST, 1, 0), "Tehuset") << "sorted by company";

        d.PickRow(IDC_VI_LIST, 0);
        EXPECT_EQ(d.Text(IDC_VI_TEXT + 3), "Aarhus");
        Driver.ExpectMessageBox("Can't delete.\n\nThis is being used by a Product.", IDOK);
        d.Click(IDC_VI_DELETE);
        EXPECT_EQ(d.RowCount(IDC_VI_LIST), 2);
        ExpectTidyWindow(d, IDD_VENDOR_INFO, "Supplier Information");
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 740);
        EXPECT_TRUE(d.SavePng(Png("vendor_info.png")));

        // No product uses Tehuset, so it goes without a message box. An ID of 0 then shows that
        // the form holds no stored supplier.
        d.PickRow(IDC_VI_LIST, 1);
        d.Click(IDC_VI_DELETE);
        EXPECT_EQ(d.RowCount(IDC_VI_LIST), 1);
        EXPECT_EQ(d.Text(IDC_VI_ID), "0");
        d.Click(IDOK);
    });
    EXPECT_EQ(EditSuppliers(nullptr), IDOK);
    EXPECT_EQ(VendorList.Count, 1);
}

TEST_F(VenInfoTest, AClickAfterTypingANewSupplierAsksAndAddsItBeforeShowingTheRow) {
    AddNamed("Tehuset");
    Driver.OnDialog(IDD_VENDOR_INFO, [&](CWindowProbe& d) {
        d.SetText(IDC_VI_TEXT, "Nordkaffe");
        // Yes stores Nordkaffe, which sorts ahead of Tehuset and takes row 0. The form must still
        // show the supplier that stood in that row when it was clicked, ID 1.
        Driver.ExpectMessageBox("Do you want to save your changes first?", IDYES);
        d.PickRow(IDC_VI_LIST, 0);
        EXPECT_EQ(d.Text(IDC_VI_TEXT), "Tehuset");
        EXPECT_EQ(d.Text(IDC_VI_ID), "1");
        EXPECT_EQ(d.RowCount(IDC_VI_LIST), 2);
        d.SetText(IDC_VI_TEXT + 1, "Torvet 2");
        // The changed address makes closing ask as well; No drops it, and the window ends with
        // IDCANCEL.
        Driver.ExpectMessageBox("Do you want to save your changes first?", IDNO);
        d.Close();
    });
    EXPECT_EQ(EditSuppliers(nullptr), IDCANCEL);
    CVendor stored;
    ASSERT_TRUE(stored.ReadByID(1));
    EXPECT_EQ(FieldText(stored.Address1), "") << "No keeps the stored supplier";
}

TEST_F(VenInfoTest, ExportWritesEveryTextAndImportAddsAfterTheCountedRecords) {
    AddNordkaffeAndTehuset();
    const std::string path = Root + "Address.txt";
    Driver.OnDialog(IDD_VENDOR_INFO, [&](CWindowProbe& d) {
        Driver.OnFileDialog([&](const CFileDialog& dialog) {
            EXPECT_FALSE(dialog.OpenFile);
            EXPECT_EQ(dialog.FileName, "Address.txt");
            EXPECT_EQ(dialog.Filter, "Address (*.txt)|*.txt|All Files (*.*)|*.*||");
            return path;
        });
        d.Command(ID_VI_EXPORT);
        d.Click(IDOK);
    });
    (void)EditSuppliers(nullptr);
    // A line holds 19 texts with 18 tabs between them: 8 among the nine filled here and 10 for the
    // rest. With 59 characters of text and the line break that makes 79.
    const std::string nordkaffe = "Nordkaffe\tHavnegade 4\t\tAarhus\t\t8000\t86 12 34 56\t\tordre@nordkaffe.dk" +
                                  std::string(10, '\t') + "\r\n";
    EXPECT_EQ(nordkaffe.size(), 79u);
    EXPECT_EQ(ReadText(path), nordkaffe + "Tehuset" + std::string(18, '\t') + "\r\n");

    // A deleted supplier leaves its record behind the count: the import writes over it.
    CVendor tehuset;
    ASSERT_TRUE(tehuset.ReadByID(2));
    ASSERT_TRUE(tehuset.Delete());
    EXPECT_EQ(FileSize(File()), 2790);
    // Only two of these lines become suppliers. The blank one has no company name, and "Last" adds
    // no record, as no line break follows it. \xF8 is a single byte that is not valid UTF-8, so
    // converting the text would show.
    WriteText(path, "Kaffeb\xF8nner ApS\tHavnegade 4\tBygning 2\r\n\r\nTehuset Syd\nLast\tline");
    Driver.OnDialog(IDD_VENDOR_INFO, [&](CWindowProbe& d) {
        // The answers are queued in the order the import asks: its opening box, the file dialog,
        // then the count of lines left out.
        Driver.ExpectMessageBox("Import Supplier Information", IDOK);
        Driver.OnFileDialog([&](const CFileDialog& dialog) {
            EXPECT_TRUE(dialog.OpenFile);
            EXPECT_EQ(dialog.FileName, "Address.txt");
            return path;
        });
        Driver.ExpectMessageBox("1 line(s) without a Company name were not imported.", IDOK);
        d.Command(ID_VI_IMPORT);
        EXPECT_EQ(d.RowCount(IDC_VI_LIST), 3);
        d.Click(IDOK);
    });
    (void)EditSuppliers(nullptr);
    const auto bytes = ReadBytes(File());
    // Tehuset's delete left two records in the file but a count of 1. The first import therefore
    // lands at 488 + 1151, over the old record, and only the second makes the file longer. ID 2 is
    // not given out again: the new ones are 3 and 4, and the next is 5.
    ASSERT_EQ(bytes.size(), 488u + 3 * 1151);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[5], 5);
    EXPECT_EQ(bytes[488 + 1151], 3);
    EXPECT_EQ(TextAt(bytes, 488 + 1151 + 1), "Kaffeb\xF8nner ApS") << "the file's own bytes";
    EXPECT_EQ(TextAt(bytes, 488 + 1151 + 101), "Bygning 2");
    EXPECT_EQ(bytes[488 + 2 * 1151], 4);
    EXPECT_EQ(TextAt(bytes, 488 + 2 * 1151 + 1), "Tehuset Syd");
    EXPECT_EQ(TextAt(bytes, 488 + 2 * 1151 + 51), "");
    EXPECT_EQ(VendorList.Count, 3);
}

TEST_F(VenInfoTest, ImportTakesTextsWithoutBreaksAndStopsAtTheLimit) {
    AddNamed("Tehuset");
    CVendor misc;
    ASSERT_TRUE(misc.ReadByID(1));
    // A line break inside a text would split the supplier over two lines of the export, so it is
    // left out and the two parts join.
    SetFieldText(misc.Misc2, "first\r\nsecond");
    ASSERT_TRUE(misc.Update());
    const std::string path = Root + "Address.txt";
    ASSERT_TRUE(ExportSuppliers(path));
    EXPECT_EQ(ReadText(path), "Tehuset" + std::string(18, '\t') + "firstsecond\r\n");
    // The same company is already stored; the import doesn't look for duplicates and adds it again
    // as ID 2.
    CSupplierImport outcome = ImportSuppliers(path);
    EXPECT_EQ(outcome.Added, 1);
    CVendor again;
    ASSERT_TRUE(again.ReadByID(2));
    EXPECT_EQ(FieldText(again.Misc2), "firstsecond");

    // Spaces and quotes around a text are dropped. The address has 61 characters and is cut to 49,
    // one less than its slot of 50.
    WriteText(path, "  \"Quoted\"  \tA" + std::string(60, 'x') + "\n");
    std::string many;
    for (int n = 0; n < 300; ++n) many += "S" + std::to_string(n) + "\n";
    outcome = ImportSuppliers(path);
    ASSERT_EQ(outcome.Added, 1);
    ASSERT_TRUE(again.ReadByID(3));
    EXPECT_EQ(FieldText(again.Company), "Quoted");
    EXPECT_EQ(FieldText(again.Address1).size(), 49u);
    WriteText(path, many);
    outcome = ImportSuppliers(path);
    EXPECT_TRUE(outcome.Full);
    // Three suppliers are already stored: Tehuset, its copy and Quoted. The import fills what room
    // is left and then reports Full.
    EXPECT_EQ(outcome.Added, kVendorMaxCount - 3);
    EXPECT_EQ(ReadBytes(File())[4], kVendorMaxCount) << "what came in is kept";
}

TEST_F(VenInfoTest, LabelsAreCutTo15AndTheMapTakesTheFormsAddress) {
    AddNordkaffeAndTehuset();
    std::vector<std::string> opened;
    SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        // By the Windows shell's convention a result above 32 means the target was opened.
        return 42;
    });
    Driver.OnDialog(IDD_VENDOR_INFO, [&](CWindowProbe& d) {
        // Set up inside the outer script, since the labels window opens during the click on
        // IDC_VI_LABELS below.
        Driver.OnDialog(IDD_VENDOR_LABELS, [&](CWindowProbe& labels) {
            EXPECT_EQ(labels.Text(IDC_VI_TEXT), "Company");
            labels.SetText(IDC_VI_TEXT, "Firmanavn og adresse");
            ExpectTidyWindow(labels, IDD_VENDOR_LABELS, "Edit Supplier Labels");
            EXPECT_TRUE(labels.SavePng(Png("vendor_labels.png")));
            labels.Click(IDOK);
        });
        d.Click(IDC_VI_LABELS);
        EXPECT_EQ(d.Text(IDC_VI_LABEL), "Firmanavn og ad");
        d.PickRow(IDC_VI_LIST, 0);
        d.Click(IDC_VI_MAP);
        d.Click(IDOK);
    });
    (void)EditSuppliers(nullptr);
    // The labels are stored in the head of the file, the first one right after the count and the
    // next ID.
    EXPECT_EQ(TextAt(ReadBytes(File()), 6), "Firmanavn og ad");
    const std::string page = LocalSet.GetFileName("Map");
    ASSERT_EQ(opened, std::vector<std::string>{page});
    // The two spaces before 8000 come from the empty text between city and postcode, which still
    // gets its separator.
    EXPECT_NE(ReadText(page).find("var ToAdr = 'Havnegade 4, Aarhus,  8000';"), std::string::npos);
}

}  // namespace
