/*
 * Drives the product editor through scripted windows and checks what its buttons do to the working
 * copy, to the stored record and to printed labels. A test queues its answers to dialogs and
 * message boxes first, then clicks the button that opens them, because the click returns after the
 * nested window has closed. The editor is left with Cancel, so a changed working copy beside an
 * unchanged record shows that the buttons do not save. The label tests build on the same fixture
 * and add simulated printers and a label layout, then read back the pages. The web address builder
 * is also tested alone, with plain strings.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "print/label_print.h"
#include "print/product_labels.h"
#include "products/product_edit.h"
#include "resources/add_ons.h"
#include "resources/customcom.h"
#include "resources/list_db.h"
#include "resources/printers.h"
#include "resources/product_edit.h"
#include "sale/sale.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/products.h"
#include "store/localset.h"
#include "support/barcode_scan.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

class ProductEditButtonsTest : public DataFolderTest {
protected:
    // Head gets its capacity before LoadProducts runs, and the two products are added after it.
    // The lists and the sale are global, so they are reset here to keep one test's data out of the
    // next.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.ProductCapacity = 1000;
        CurrentSale = CSale();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Load();
        for (CListTable* list : {&DeptList, &CatList, &SubCatList, &LocationList}) list->Clear();
        ASSERT_EQ(LoadProducts(), "");
        Mug = Store("A100", "Red Mug", 4.99f);
        Cup = Store("B200", "Blue Cup", 2.5f);
        SetProgramFolder(Root);
    }
    // The open handler may hold references to a test's local variables, so it is dropped here
    // before another test can call it. The program folder and locale are also process-wide and are
    // put back.
    void TearDown() override {
        SetShellOpenHandler({});
        SetProgramFolder("");
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Returns the number the product has after Add, with which a test can read the stored record
    // again through ReadByNumber.
    static uint16_t Store(const std::string& item, const std::string& description, float price) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        p.Prices[0] = price;
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    // The editor on the stored mug, the action run on its Functions tab; Cancel closes it.
    void Run(CProductEdit& edit, const std::function<void(CWindowProbe&)>& action) {
        // The dialog script is queued before DoModal, which blocks until the script clicks Cancel.
        // The edit object outlives the window, so its WorkingCopy can still be examined after Run
        // returns.
        edit.OpenStored("A100");
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& d) {
            Driver.Pump();
            d.SelectTab(IDC_PE_TABS, 3);
            action(d);
            d.Click(IDCANCEL);
        });
        edit.DoModal();
    }
    CUiDriver Driver;
    uint16_t Mug = 0, Cup = 0;
};

TEST_F(ProductEditButtonsTest, AddOnsComeBackOnlyOnOk) {
    CProductEdit edit;
    Run(edit, [&](CWindowProbe& d) {
        // Queued again for the second click below, with OK in place of Cancel. Both scripts pick
        // the same product, so the closing button decides whether the pick reaches the working
        // copy.
        Driver.OnDialog(IDD_ADD_MOD_EDIT, [](CWindowProbe& a) {
            a.DoubleClickRow(IDC_AO_PRODUCTS, 0);
            a.Click(IDCANCEL);
        });
        d.Click(IDC_PE_ADDONS);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.AddOns[0]), 0) << "Cancel gives nothing back";
        Driver.OnDialog(IDD_ADD_MOD_EDIT, [](CWindowProbe& a) {
            a.DoubleClickRow(IDC_AO_PRODUCTS, 0);
            a.PickRow(IDC_AO_MAX, 3);
            a.PickRow(IDC_AO_FREE, 1);
            a.Check(IDC_AO_DONT_ASK, true);
            a.Click(IDOK);
        });
        d.Click(IDC_PE_ADDONS);
    });
    // One double click fills one slot, so slot 0 is set and slot 1 stays zero. The rows of the two
    // pick lists count from zero and match their values: row 3 gives a maximum of 3 and row 1
    // gives 1 free.
    EXPECT_NE(uint16_t(edit.WorkingCopy.AddOns[0]), 0);
    EXPECT_EQ(uint16_t(edit.WorkingCopy.AddOns[1]), 0);
    EXPECT_EQ(edit.WorkingCopy.AddOnMax, 3);
    EXPECT_EQ(edit.WorkingCopy.AddOnFree, 1);
    EXPECT_NE(edit.WorkingCopy.Options4, 0);
    CProduct stored;
    ASSERT_TRUE(stored.ReadByNumber(Mug));
    EXPECT_EQ(uint16_t(stored.AddOns[0]), 0) << "nothing is written before Save";
}

TEST_F(ProductEditButtonsTest, NextBiggerAsksAboutALinkBeforeTheFinder) {
    CProductEdit edit;
    Run(edit, [&](CWindowProbe& d) {
        // Unlinked: the finder at once; cancelled, nothing is asked.
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
        // The number of message boxes so far is compared after the click; an unchanged count
        // proves that no question came up.
        const size_t asked = Driver.MessageBoxTexts().size();
        d.Click(IDC_PE_BIGGER);
        EXPECT_EQ(Driver.MessageBoxTexts().size(), asked);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.BiggerSize), 0);

        // A link to itself is taken.
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 0); });
        d.Click(IDC_PE_BIGGER);
        // Row 0 is the mug itself, as the A100 in the next question confirms. The number is kept
        // to compare with after each refusal.
        const uint16_t linked = edit.WorkingCopy.BiggerSize;
        ASSERT_NE(linked, 0);

        // Linked: No ends it without the finder.
        Driver.ExpectMessageBox("Current next/bigger product:\n  Vare#: A100\n", IDNO);
        d.Click(IDC_PE_BIGGER);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.BiggerSize), linked);
        const std::string question = Driver.MessageBoxTexts().back();
        EXPECT_NE(question.find("\n\nChange it?"), std::string::npos) << question;

        // Yes, the finder cancelled: asked to clear; No keeps it, Yes clears it.
        for (const auto& [answer, kept] : {std::pair{IDNO, linked}, std::pair{IDYES, uint16_t{0}}}) {
            Driver.ExpectMessageBox("Current next/bigger product:", IDYES);
            Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
            Driver.ExpectMessageBox("Clear next/bigger product?", answer);
            d.Click(IDC_PE_BIGGER);
            EXPECT_EQ(uint16_t(edit.WorkingCopy.BiggerSize), kept);
        }

        // Next Smaller has its own words and its own field.
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 1); });
        d.Click(IDC_PE_SMALLER);
        ASSERT_NE(uint16_t(edit.WorkingCopy.SmallerSize), 0);
        Driver.ExpectMessageBox("Current previous/smaller product:", IDYES);
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
        Driver.ExpectMessageBox("Clear previous/smaller product?", IDYES);
        d.Click(IDC_PE_SMALLER);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.SmallerSize), 0);
    });
}

TEST_F(ProductEditButtonsTest, ALinkThatIsGoneSkipsTheQuestion) {
    CProductEdit edit;
    Run(edit, [&](CWindowProbe& d) {
        // Neither stored product has number 999, so there is nothing to name in a question. The
        // finder opens at once and the picked product replaces the dead number.
        edit.WorkingCopy.BiggerSize = 999;
        const size_t asked = Driver.MessageBoxTexts().size();
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 0); });
        d.Click(IDC_PE_BIGGER);
        EXPECT_EQ(Driver.MessageBoxTexts().size(), asked);
        EXPECT_NE(uint16_t(edit.WorkingCopy.BiggerSize), 999);
    });
}

TEST_F(ProductEditButtonsTest, PrintersCustomComAndTheSalesLabelChangeTheWorkingCopy) {
    CProductEdit edit;
    Run(edit, [&](CWindowProbe& d) {
        // The printer check boxes have consecutive ids, so adding 2 to the first reaches printer
        // 3. Printer n is bit n - 1 of the mask: printers 1 and 3 give 1 + 4 = 0x05, and the
        // button shows 1,3.
        Driver.OnDialog(IDD_PRINTER_SELECT, [](CWindowProbe& p) {
            p.Check(IDC_SELECT_PRINTER1, true);
            p.Check(IDC_SELECT_PRINTER1 + 2, true);
            p.Click(IDOK);
        });
        // Run starts on tab 3, and each control is used with its own tab in front, hence the tab
        // changes in this test.
        d.SelectTab(IDC_PE_TABS, 0);
        d.Click(IDC_PE_PRINTERS);
        EXPECT_EQ(d.Text(IDC_PE_PRINTERS), "1,3");
        EXPECT_EQ(edit.WorkingCopy.Printers, 0x05);

        d.SelectTab(IDC_PE_TABS, 3);
        Driver.OnDialog(IDD_CUSTOMCOM, [](CWindowProbe& c) {
            c.SetText(IDC_CUSTOMCOM_BYTE, "42");
            c.Click(IDOK);
        });
        d.Click(IDC_PE_CUSTOM_COM);
        EXPECT_EQ(edit.WorkingCopy.DeviceCommand, 42);
        // A different value is typed before closing, so a 42 afterwards can come only from the
        // earlier OK.
        Driver.OnDialog(IDD_CUSTOMCOM, [](CWindowProbe& c) {
            c.SetText(IDC_CUSTOMCOM_BYTE, "7");
            c.Close();
        });
        d.Click(IDC_PE_CUSTOM_COM);
        EXPECT_EQ(edit.WorkingCopy.DeviceCommand, 42) << "closed without OK: the copy stays";

        d.SelectTab(IDC_PE_TABS, 1);
        EXPECT_TRUE(d.IsEnabled(IDC_PE_PRINT_SALES_LABEL));
        d.Check(IDC_PE_PRINT_SALES_LABEL, true);
        // The tick box maps to bit 0x10 of Options4. The mask leaves the other option bits out of
        // the comparison.
        EXPECT_EQ(edit.WorkingCopy.Options4 & 0x10, 0x10);
        d.Check(IDC_PE_PRINT_SALES_LABEL, false);
        EXPECT_EQ(edit.WorkingCopy.Options4 & 0x10, 0);
    });
    CProduct stored;
    ASSERT_TRUE(stored.ReadByNumber(Mug));
    EXPECT_EQ(stored.Printers, 0);
}

// Needs no fixture, as the result is compared for two plain strings. An ampersand or hash left as
// it is would end the search words early, so they must become %26 and %23.
TEST(WebSearchAddress, TheDescriptionIsEncodedAndOnlyWebAddressesOpen) {
    struct Case {
        const char* base;
        const char* description;
        const char* address;
    };
    for (const Case& c : {
             Case{"https://images.example/search?", "Red Mug",
                  "https://images.example/search?svnum=10&hl=en&lr=&q=Red%20Mug&btnG=Search"},
             Case{"http://x/?", "Kaffe & te", "http://x/?svnum=10&hl=en&lr=&q=Kaffe%20%26%20te&btnG=Search"},
             Case{"http://x/?", "a#b?c=d", "http://x/?svnum=10&hl=en&lr=&q=a%23b%3Fc%3Dd&btnG=Search"},
             Case{"http://x/?", "Cr\xe8me", "http://x/?svnum=10&hl=en&lr=&q=Cr%C3%A8me&btnG=Search"},
             Case{"file:///etc/?", "Red Mug", ""},
             Case{"javascript:alert(1)//", "x", ""},
         })
        EXPECT_EQ(WebSearchAddress(c.base, c.description), c.address) << c.base << c.description;
}

TEST_F(ProductEditButtonsTest, WebSearchOpensTheSetAddressOrSaysThereIsNone) {
    std::vector<std::string> opened;
    // Records the target instead of starting a browser. The value 33 follows the ShellExecute
    // convention, where results above 32 mean success.
    SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return 33;
    });
    CProductEdit edit;
    Run(edit, [&](CWindowProbe& d) {
        Driver.ExpectMessageBox("No image search address is set.", IDOK);
        d.Click(IDC_PE_WEB_SEARCH);
        EXPECT_TRUE(opened.empty());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the click. It appears while the editor is already open, which shows that the address is
        // read at the click. Just the first line is used, without its line ending.
        std::ofstream(Root + "ImageSearch.txt") << "https://images.example/search?\r\nsecond line\r\n";
        d.Click(IDC_PE_WEB_SEARCH);
    });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://images.example/search?svnum=10&hl=en&lr=&q=Red%20Mug&btnG=Search");
}

class ProductEditLabelsTest : public ProductEditButtonsTest {
protected:
    // Runs after the base set-up, which resets Head; a layout written earlier would be lost. The
    // numbers after size and alignment are top, left, bottom and right.
    void SetUp() override {
        ProductEditButtonsTest::SetUp();
        CatList.Add("Mugs", "", 0, "Product Cat");
        CLabelFormat& format = Head.ProductLabelFormats[0];
        Field(format.Fields[0], 2, 9, 1, 100, 100, 400, 2000, 0x01);  // item number as a barcode
        Field(format.Fields[1], 10, 12, 2, 450, 100, 700, 2000);      // price 1
        // Top and bottom are both 720, so the line runs level from (100, 720) to (2000, 720). The
        // text set on it must not print.
        Field(format.Fields[2], 24, 9, 0, 720, 100, 720, 2000);       // a line
        SetFieldText(format.Fields[2].Text, "never shown");
        Field(format.Fields[3], 17, 9, 0, 750, 100, 900, 2000);       // category: none
        Field(format.Fields[4], 20, 9, 0, 950, 100, 1100, 2000);      // points
        AddPagePrinter(kLabels, 1200, 900, 300);
        AddPagePrinter(kStartup, 2480, 3508, 300);
        SetStartupDefaultPrinter(kStartup);
        LocalSet.SetPrinter(kLabels, "Pages", kLabels, kProductLabelSlot);
        LocalSet.FillEmptyPrinterSlots();
        // Answers the copies question without a window. Copies is static, so it is read when the
        // prompt is called and a test can set it after SetUp.
        SetProductLabelPrompt([](int32_t& copies, int16_t& chosen) {
            copies = Copies;
            chosen = 0;
            return true;
        });
    }
    // The prompt and the layout in Head are global, so both are removed before the base class
    // finishes its own clean-up.
    void TearDown() override {
        SetProductLabelPrompt(nullptr);
        Head = CHead();
        ProductEditButtonsTest::TearDown();
    }
    // Takes ints so that callers can pass plain numbers; the edges are narrowed to 16 bits and
    // must stay within 32767.
    static void Field(CLabelField& f, uint8_t kind, uint8_t size, uint8_t align, int top, int left, int bottom,
                      int right, uint8_t flags = 0) {
        f.Kind = kind;
        f.FontSize = size;
        f.Align = align;
        f.Flags = flags;
        f.Top = static_cast<int16_t>(top);
        f.Left = static_cast<int16_t>(left);
        f.Bottom = static_cast<int16_t>(bottom);
        f.Right = static_cast<int16_t>(right);
    }
    // The Windows device entry has the form name,driver,port, and the part before the first comma
    // is the printer name. Without a comma, find returns npos and the whole value is returned.
    static std::string DefaultDevice() {
        const std::string value = GetProfileString("windows", "device");
        return value.substr(0, value.find(','));
    }
    // Prints from the editor on the mug with unsaved points typed.
    void PrintFromEditor() {
        CProductEdit edit;
        edit.OpenStored("A100");
        Driver.OnDialog(IDD_PRODUCT_EDIT, [&](CWindowProbe& d) {
            Driver.Pump();
            d.Focus(IDC_PE_POINTS);
            d.SetText(IDC_PE_POINTS, "7");
            d.Focus(IDC_PE_PRICE1);
            d.SetText(IDC_PE_PRICE1, "12.50");
            // Moves the focus out of the price field before the click, as a user would when
            // leaving the last typed value.
            d.Focus(IDC_PE_PRINT);
            EXPECT_TRUE(d.IsEnabled(IDC_PE_PRINT));
            d.Click(IDC_PE_PRINT);
            d.Click(IDCANCEL);
        });
        edit.DoModal();
    }
    static constexpr const char* kLabels = "Label pages";
    static constexpr const char* kStartup = "Startup pages";
    // Keeps its value from one test to the next, so each label test sets it before printing.
    static inline int32_t Copies = 3;
};

TEST_F(ProductEditLabelsTest, EachCopyIsAPageOfTheWorkingCopy) {
    Copies = 3;
    PrintFromEditor();
    const auto documents = PrintedDocuments(kLabels);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].Name, "Product Labels");
    ASSERT_EQ(documents[0].Pages.size(), 3u);
    for (const CPrintedPage& page : documents[0].Pages) {
        std::vector<std::string> texts;
        for (const CPrintedText& t : page.Texts) texts.push_back(t.Text);
        // The texts follow the order of the layout fields. The line gives no text, and the mug has
        // no category, so five fields leave three texts.
        EXPECT_EQ(texts, (std::vector<std::string>{Head.BarcodeText("A100"), "$12.50", "7"}));
        ASSERT_EQ(page.Lines.size(), 1u);
        EXPECT_EQ(page.Lines[0].From, CPoint(100, 720));
        EXPECT_EQ(page.Lines[0].To, CPoint(2000, 720));
        ASSERT_FALSE(page.Texts.empty());
        // 9 points at 300 dpi are 9 * 300 / 72 = 37.5, rounded to 38. In Windows fonts a negative
        // height means character height rather than cell height.
        EXPECT_EQ(page.Texts[0].FontHeight, -38) << "9 points at 300 dpi";
        EXPECT_EQ(page.Texts[0].FontWeight, 400);
    }
    EXPECT_EQ(Head.BarcodeText("A100"), "*A100*");
    EXPECT_EQ(DefaultDevice(), kStartup) << "the start-up printer is back";
}

TEST_F(ProductEditLabelsTest, NoCopiesOrNoPrinterPrintNothing) {
    // The prompt still returns true, so zero copies is an accepted answer that ends without a
    // document or a message.
    Copies = 0;
    const size_t asked = Driver.MessageBoxTexts().size();
    PrintFromEditor();
    EXPECT_TRUE(PrintedDocuments(kLabels).empty());
    EXPECT_EQ(Driver.MessageBoxTexts().size(), asked);

    // At least one copy is needed here: with zero copies, as above, the message about the printer
    // would not appear.
    Copies = 1;
    const std::string missing = "Gone printer";
    LocalSet.SetPrinter(missing, "ESC/POS", missing, kProductLabelSlot);
    Driver.ExpectMessageBox("You have no printer selected!", IDOK);
    PrintFromEditor();
    EXPECT_TRUE(PrintedDocuments(kLabels).empty());
    EXPECT_EQ(DefaultDevice(), kStartup);
}

TEST_F(ProductEditLabelsTest, ALandscapeLayoutTurnsThePage) {
    // Set on the global Head before printing; TearDown replaces Head, so the setting does not
    // carry over.
    Head.ProductLabelLandscape = 1;
    Copies = 1;
    PrintFromEditor();
    const auto documents = PrintedDocuments(kLabels);
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(documents[0].Pages.size(), 1u);
    EXPECT_GT(documents[0].Pages[0].Width, documents[0].Pages[0].Height);
}

TEST_F(ProductEditLabelsTest, APdfLabelPrinterShowsTheLabel) {
    const std::string pdf = Root + "editor_labels.pdf";
    // For this printer kind the name is the path of the file to write, here inside the test
    // folder.
    LocalSet.SetPrinter(pdf, "PDF", pdf, kProductLabelSlot);
    Copies = 2;
    PrintFromEditor();
    std::string text;
    ASSERT_TRUE(barcode_scan::RunProgram({"pdftotext", pdf, "-"}, text));
    EXPECT_NE(text.find("$12.50"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, so two feeds mean two pages, one for each copy.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
    // The picture goes under the working folder rather than the test folder. The path is made
    // absolute before it is handed on.
    fs::create_directories("window_images");
    EXPECT_TRUE(PdfPageToPng(pdf, 1, 150, fs::absolute("window_images/editor_label_pdf.png").string()));
}

}  // namespace
