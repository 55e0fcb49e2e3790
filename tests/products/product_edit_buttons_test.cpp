#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/program.h"
#include "platform/shell.h"
#include "platform/text.h"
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
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace fs = std::filesystem;

namespace {

class ProductEditButtonsTest : public DataFolderTest {
protected:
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
    void TearDown() override {
        SetShellOpenHandler({});
        SetProgramFolder("");
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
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
        const size_t asked = Driver.MessageBoxTexts().size();
        d.Click(IDC_PE_BIGGER);
        EXPECT_EQ(Driver.MessageBoxTexts().size(), asked);
        EXPECT_EQ(uint16_t(edit.WorkingCopy.BiggerSize), 0);

        // A link to itself is taken.
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 0); });
        d.Click(IDC_PE_BIGGER);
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
        Driver.OnDialog(IDD_PRINTER_SELECT, [](CWindowProbe& p) {
            p.Check(IDC_SELECT_PRINTER1, true);
            p.Check(IDC_SELECT_PRINTER1 + 2, true);
            p.Click(IDOK);
        });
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
        Driver.OnDialog(IDD_CUSTOMCOM, [](CWindowProbe& c) {
            c.SetText(IDC_CUSTOMCOM_BYTE, "7");
            c.Close();
        });
        d.Click(IDC_PE_CUSTOM_COM);
        EXPECT_EQ(edit.WorkingCopy.DeviceCommand, 42) << "closed without OK: the copy stays";

        d.SelectTab(IDC_PE_TABS, 1);
        EXPECT_TRUE(d.IsEnabled(IDC_PE_PRINT_SALES_LABEL));
        d.Check(IDC_PE_PRINT_SALES_LABEL, true);
        EXPECT_EQ(edit.WorkingCopy.Options4 & 0x10, 0x10);
        d.Check(IDC_PE_PRINT_SALES_LABEL, false);
        EXPECT_EQ(edit.WorkingCopy.Options4 & 0x10, 0);
        d.SelectTab(IDC_PE_TABS, 3);
        EXPECT_FALSE(d.IsEnabled(IDC_PE_DISCOUNTS));
    });
    CProduct stored;
    ASSERT_TRUE(stored.ReadByNumber(Mug));
    EXPECT_EQ(stored.Printers, 0);
}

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
    SetShellOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return 33;
    });
    CProductEdit edit;
    Run(edit, [&](CWindowProbe& d) {
        Driver.ExpectMessageBox("No image search address is set.", IDOK);
        d.Click(IDC_PE_WEB_SEARCH);
        EXPECT_TRUE(opened.empty());
        std::ofstream(Root + "ImageSearch.txt") << "https://images.example/search?\r\nsecond line\r\n";
        d.Click(IDC_PE_WEB_SEARCH);
    });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://images.example/search?svnum=10&hl=en&lr=&q=Red%20Mug&btnG=Search");
}

}  // namespace
