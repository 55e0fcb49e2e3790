/*
 * Drives the printer windows with scripted clicks and checks the fields and the printed output
 * they leave. A handler is registered for a dialog before it opens, because the modal call returns
 * after the handler has closed the window. Message boxes are likewise announced before the click
 * or call that raises them. Slots and mask bits count from 0, while the texts shown to the user
 * count from 1.
 */
#include "print/printerwindows.h"

#include <filesystem>

#include "platform/locale.h"
#include "print/printerslots.h"
#include "print/printjobs.h"
#include "print_support.h"
#include "resources/printers.h"
#include "sale/sale.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {
std::string PngPath(const char* name) { return std::filesystem::absolute(name).string(); }

// Slot 0 is the device the tests read back, slot 1 a plain name, slot 2 a path much longer than
// its check box text has room to spare for, and the later slots stay without a printer.
class PrinterWindowsTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        TermTable.BuildDefaultTerms();
        LocalSet.SetPrinter(Device, "ESC/POS", Device, 0);
        LocalSet.SetPrinter("Kitchen", "CUPS", "", 1);
        LocalSet.SetPrinter("/home/shop/receipts/packing-slips-for-the-warehouse.pdf", "PDF", "", 2);
    }
};

TEST_F(PrinterWindowsTest, SelectPrintersGivesTheMaskAndTheNumbers) {
    struct {
        std::vector<int> checked;
        uint8_t mask;
        // Slots 1 and 4 give 0x02 + 0x10 = 0x12 in the mask but "2,5" in the text.
        const char* text;
    } cases[] = {{{1, 4}, 0x12, "2,5"}, {{}, 0, ""}, {{0, 2, 5}, 0x25, "1,3,6"}};
    for (const auto& c : cases) {
        CUiDriver driver;
        driver.OnDialog(IDD_PRINTER_SELECT, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Select Printers");
            EXPECT_EQ(d.Text(IDC_SELECT_PRINTER1), TermTable.Term(166) + " (" + Device + ")");
            EXPECT_EQ(d.Text(IDC_SELECT_PRINTER1 + 1), TermTable.Term(63) + " (Kitchen)");
            EXPECT_EQ(d.Text(IDC_SELECT_PRINTER1 + 5), TermTable.Term(497) + " ()");
            EXPECT_EQ(d.Checked(IDC_SELECT_PRINTER1 + 3), 1);  // the mask the window was given
            // Box 3 starts checked by mask 0x08. Without clearing the boxes its bit would stay in
            // each expected mask.
            for (int i = 0; i < 6; ++i) d.Check(IDC_SELECT_PRINTER1 + i, false);
            for (int i : c.checked) d.Check(IDC_SELECT_PRINTER1 + i);
            if (c.mask == 0x12) {
                EXPECT_TRUE(d.SavePng(PngPath("select_printers.png")));
            }
            d.Click(IDOK);
        });
        CPrinterSelect window;
        window.Mask = 0x08;
        EXPECT_EQ(window.DoModal(), IDOK);
        EXPECT_EQ(window.Mask, c.mask);
        EXPECT_EQ(window.Text, c.text);
    }
    EXPECT_EQ(TermTable.Term(166), "Udskriv kvittering");
}

TEST_F(PrinterWindowsTest, PrintReceiptPrintsOnPrinter1PerPressWithoutTheDrawer) {
    CurrentSale = CSale();
    SetFieldText(CurrentSale.Items[0].ItemNumber, "K1");
    SetFieldText(CurrentSale.Items[0].Description, "Kaffe");
    CurrentSale.Items[0].Qty = 1;
    // A drawer kick is left pending on purpose: the press must clear it, so that printing a
    // receipt again does not open the drawer.
    PrintContext.DrawerPending = 1;
    CUiDriver driver;
    driver.OnDialog(IDD_PRINT_OPTION, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Print Receipt");
        EXPECT_EQ(d.Text(IDC_PRINT_RECEIPT), "Print Receipt");
        d.Click(IDC_PRINT_RECEIPT);
        EXPECT_EQ(PrintContext.DrawerPending, 0);
        d.Click(IDC_PRINT_RECEIPT);
        EXPECT_TRUE(d.SavePng(PngPath("print_receipt.png")));
        d.Click(IDOK);
    });
    CPrintOption window;
    EXPECT_EQ(window.DoModal(), IDOK);
    const std::string printed = ReadText(Device);
    size_t documents = 0;
    // ESC @ resets an ESC/POS printer and opens each document here, so counting it counts the
    // documents: two presses, two receipts.
    for (size_t at = printed.find("\x1b@"); at != std::string::npos; at = printed.find("\x1b@", at + 1)) ++documents;
    EXPECT_EQ(documents, 2u);
    EXPECT_NE(printed.find("Kaffe"), std::string::npos);
}

TEST_F(PrinterWindowsTest, PrintOnPrinterSaysWhichPrinterIsMissing) {
    CurrentSale = CSale();
    SetFieldText(CurrentSale.Items[0].ItemNumber, "K1");
    // The slot has a name, but nothing exists at that path. Slot 3 is reported as printer #4.
    LocalSet.SetPrinter(Root + "unplugged", "ESC/POS", "", 3);
    LocalSet.PrinterStyle[3] = 0;
    LocalSet.ItemSelection[3] = 0;
    CUiDriver driver;
    driver.ExpectMessageBox("Printer #4 has not be selected.", IDOK);
    PrintOnPrinter(3);
}

TEST_F(PrinterWindowsTest, PrinterSetupGreysTheFilterForLabelsAndRefusesFourCopies) {
    CUiDriver driver;
    driver.ExpectMessageBox("Please enter an integer between 0 and 3.", IDOK);
    driver.OnDialog(IDD_PRINTER_SETUP, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Printer Setup");
        EXPECT_EQ(d.RowCount(IDC_SETUP_STYLE), 7);
        EXPECT_EQ(d.SelectedRow(IDC_SETUP_STYLE), 1);
        EXPECT_TRUE(d.IsEnabled(IDC_SETUP_FILTER));
        d.PickText(IDC_SETUP_STYLE, "Shipping Label");
        EXPECT_FALSE(d.IsEnabled(IDC_SETUP_FILTER));
        d.PickText(IDC_SETUP_STYLE, "Roll Receipt");
        EXPECT_TRUE(d.IsEnabled(IDC_SETUP_FILTER));
        d.PickText(IDC_SETUP_FILTER, "Print Matching items");
        d.SetText(IDC_SETUP_COPIES, "4");
        // Four copies raise the message and leave the window open, so the same handler can go on
        // to enter 2 and confirm.
        d.Click(IDOK);
        EXPECT_TRUE(d.SavePng(PngPath("printer_setup.png")));
        d.SetText(IDC_SETUP_COPIES, "2");
        d.Click(IDOK);
    });
    CPrinterSetup window;
    window.Style = 1;
    window.ItemFilter = 2;
    window.Copies = 1;
    EXPECT_EQ(window.DoModal(), IDOK);
    // The row picked is the value handed back: "Roll Receipt" is row 0, just as Style 1 opened the
    // window on row 1.
    EXPECT_EQ(window.Style, 0);
    EXPECT_EQ(window.ItemFilter, 1);
    EXPECT_EQ(window.Copies, 2);
}
}  // namespace
