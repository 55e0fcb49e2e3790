// The File menu of the main window: the drawer, the printer of a slot and printing the current
// sale on the slots. Printers are queues the test driver stands in for: "Receipt" on printer 1,
// "Kitchen" on printer 2, and "Office", the start-up default printer every job puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/access.h"
#include "app/main_window.h"
#include "sale/slot_printing.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/display.h"
#include "print/pole.h"
#include "print/printcontext.h"
#include "print/labels.h"
#include "print/printerslots.h"
#include "resources/display.h"
#include "resources/label_layouts.h"
#include "resources/number_pad.h"
#include "resources/pad.h"
#include "resources/printers.h"
#include "resources/prompts.h"
#include "sale/sale.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/staff_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

const std::string kCut = "\x1dV0";  // GS V 0, the full cut

// A display line without the blanks that pad it.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class MainPrintTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        for (const char* queue : {"Receipt", "Kitchen", "Office"}) Driver.AddPrinterQueue(queue);
        SetStartupDefaultPrinter("Office");
        LocalSet.FillEmptyPrinterSlots();
        LocalSet.SetPrinter("Receipt", "CUPS raw", "", 0);
        LocalSet.SetPrinter("Kitchen", "CUPS raw", "", 1);
        LocalSet.PrinterStyle[1] = kStyleRollReceipt;
        LocalSet.ItemSelection[1] = 2;  // new items of printer 2
        LocalSet.SecurityOn = 0;
        LocalSet.Cashier = 4;
        CurrentSale = CSale();
        CurrentSale.Open = 0;
        CurrentSale.Cashier = 6;
        CurrentSale.TableNumber = 7;
        for (int i = 0; i < 2; ++i) {
            CSaleItem& line = CurrentSale.Items[i];
            line.Clear();
            SetFieldText(line.ItemNumber, i ? "T1" : "K1");
            SetFieldText(line.Description, i ? "Te" : "Kaffe");
            line.Qty = 1;
            line.Price = line.Amount = 20;
            line.PrinterBits = 3;
        }
        Driver.ClearPrinterJobs();
    }
    void TearDown() override {
        SetStartupDefaultPrinter("");
        SavedDefaultPrinter = {};
        CloseCustomerDisplay();
        SaleStoreTest::TearDown();
    }
    // The jobs as "queue: title".
    std::vector<std::string> Jobs() const {
        std::vector<std::string> jobs;
        for (const auto& job : Driver.PrinterJobs()) jobs.push_back(job.Queue + ": " + job.Title);
        return jobs;
    }
    std::vector<uint8_t> Stored() const { return ReadBytes(Root + "LocalFileNames.plf"); }
    bool OfficeIsTheDefault() const { return GetProfileString("windows", "device").rfind("Office,", 0) == 0; }

    CUiDriver Driver;
    CMain Main;
};

TEST_F(MainPrintTest, EveryCopyIsCutOnItsOwnPrinterOnly) {
    Head.CutPaperAfterPrint = 1;
    LocalSet.Copies[0] = 2;
    LocalSet.Copies[1] = 1;
    PrintOnAllPrinters();
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Receipt: Receipt", "Receipt: Cut Paper", "Receipt: Receipt",
                                                "Receipt: Cut Paper", "Kitchen: Receipt", "Kitchen: Cut Paper"}));
    for (const auto& job : Driver.PrinterJobs())
        if (job.Title == "Cut Paper") { EXPECT_EQ(job.Bytes, kCut); }
    EXPECT_TRUE(OfficeIsTheDefault());

    Driver.ClearPrinterJobs();
    PrintOnOtherPrinters();
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Kitchen: Receipt", "Kitchen: Cut Paper"}));

}

// The correction goes to the kitchen printers with copies, each slip cut on its own printer.
TEST_F(MainPrintTest, TheCorrectionPrintsOnEveryKitchenPrinterWithCopies) {
    Head.CutPaperAfterPrint = 1;
    LocalSet.Copies[0] = 1;
    LocalSet.Copies[1] = 1;
    PrintCorrectionOnPrinters(0, 1.0f);
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Kitchen: Correction", "Kitchen: Cut Paper"}));
    const std::string slip = Driver.PrinterJobs().at(0).Bytes;
    EXPECT_NE(slip.find("*** Correction ***\n"), std::string::npos) << slip;
    EXPECT_NE(slip.find("Added Qty 1.00\nKaffe\n"), std::string::npos) << slip;
    EXPECT_TRUE(OfficeIsTheDefault());
}

// The sales labels go to printer 7 (here the default printer it was given), once from the menu
// and as many times as its copies when the sale prints on all printers.
TEST_F(MainPrintTest, TheSalesLabelsPrintOnTheSalesLabelPrinter) {
    Main.OnPrintSalesLabels();
    EXPECT_EQ(Jobs(), std::vector<std::string>{"Office: Product Labels"});
    Driver.ClearPrinterJobs();
    LocalSet.Copies[6] = 2;
    PrintOnAllPrinters();
    const std::vector<std::string> jobs = Jobs();
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "Office: Product Labels"), 2);
    EXPECT_TRUE(Driver.MessageBoxTexts().empty());
    EXPECT_TRUE(OfficeIsTheDefault());
}

// The slip prints on the receipt printer before the drawer opens, naming the sale's cashier.
TEST_F(MainPrintTest, TheDrawerSlipPrintsBeforeTheDrawerOpens) {
    Head.PrintOpenDrawerReceipt = 1;
    LocalSet.DrawerKind = 2;
    TCDB.EmployeeCount = 1;
    TCDB.Employees[0].EmployeeId = 6;
    SetFieldText(TCDB.Employees[0].Name, "Sofie");
    Main.OnOpenDrawer();
    EXPECT_EQ(Jobs(), (std::vector<std::string>{"Receipt: Payout Receipt", "Receipt: Open Drawer"}));
    const std::string slip = Driver.PrinterJobs().at(0).Bytes;
    EXPECT_NE(slip.find("\nEkspedient    : Sofie\n"), std::string::npos) << slip;
    EXPECT_NE(slip.find("\n[ ] Make Change\n"), std::string::npos) << slip;
    EXPECT_TRUE(Driver.MessageBoxTexts().empty());
    EXPECT_TRUE(OfficeIsTheDefault());
}

// The pay-out's receipt takes the description as kept (29 characters) and minus the amount.
TEST_F(MainPrintTest, APayOutPrintsItsReceiptWhenTheStoreAsksForIt) {
    Head.PrintPayoutReceipt = 1;
    Driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        d.SetText(IDC_NP_EDIT, "12.50");
        d.Click(IDOK);
    });
    Driver.OnDialog(IDD_GETNAME, [](CWindowProbe& d) {
        d.SetText(IDC_PROMPT_ENTRY, "Porto for the parcel to Aarhus today");
        d.Click(IDOK);
    });
    Main.OnPayOut();
    ASSERT_EQ(Jobs(), std::vector<std::string>{"Receipt: Payout Receipt"});
    const std::string slip = Driver.PrinterJobs().at(0).Bytes;
    EXPECT_NE(slip.find("\nPorto for the parcel to Aarhu\n"), std::string::npos) << slip;
    std::string amount = FormatMoney(-12.50f);
    amount.insert(0, amount.size() < 8 ? 8 - amount.size() : 0, ' ');  // right-aligned in 8
    EXPECT_NE(slip.find(": " + amount + " \n"), std::string::npos) << slip;
}

// The paper cut and the drawer kick are receipt printer commands: a queue with a driver would
// print each as a page of its own.
TEST_F(MainPrintTest, TheCutAndTheDrawerKickGoOnlyToReceiptPrinters) {
    Driver.AddDriverQueue("Laser");
    const std::string port = Root + "lp0";
    Head.CutPaperAfterPrint = 1;
    LocalSet.DrawerKind = 2;
    struct Case {
        std::string Device;
        std::vector<std::string> Jobs;
        std::string PortBytes;
    };
    const std::string kick = std::string("\x1bp0<x") + '\0';
    const Case kCases[] = {
        {"Receipt", {"Receipt: Cut Paper", "Receipt: Open Drawer"}, ""},
        {port, {}, kCut + kick},
        {"Laser", {}, ""},
    };
    for (const Case& c : kCases) {
        Driver.ClearPrinterJobs();
        WriteText(port, "");
        LocalSet.SetPrinter(c.Device, PrinterDriverOf(c.Device), "", 0);
        Driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });  // cancelled: only the cut
        Main.PrintSaleOnPrinter(0);
        LocalSet.OpenDrawer();
        EXPECT_EQ(Jobs(), c.Jobs) << c.Device;
        EXPECT_EQ(ReadText(port), c.PortBytes) << c.Device;
        EXPECT_TRUE(OfficeIsTheDefault()) << c.Device;
    }
}

TEST_F(MainPrintTest, AKitchenWithEveryLineSentPrintsNothingAndSaysNothing) {
    for (int i = 0; i < 2; ++i) CurrentSale.Items[i].QtyTaken = 1;
    LocalSet.Copies[1] = 1;
    PrintOnAllPrinters();
    EXPECT_TRUE(Jobs().empty());
    EXPECT_TRUE(Driver.MessageBoxTexts().empty());
}

TEST_F(MainPrintTest, WithoutReceiptsAPaidSaleOpensTheDrawerForItsPayType) {
    LocalSet.DrawerKind = 2;  // behind printer 1
    Head.PayTypeTable[kPayOpensDrawer][1] = 1;
    CurrentSale.PayType = 1;
    PrintOnAllPrinters();
    EXPECT_TRUE(Jobs().empty()) << "an unpaid sale opens nothing";
    CurrentSale.PaymentCount = 1;
    PrintOnAllPrinters();
    EXPECT_EQ(Jobs(), std::vector<std::string>{"Receipt: Open Drawer"});
    EXPECT_TRUE(OfficeIsTheDefault());
}

TEST_F(MainPrintTest, OpenDrawerCountsLogsAndShowsItWithoutPassingTheByte) {
    LocalSet.DrawerKind = 2;
    LocalSet.PoleKind = kPoleWindow;
    LocalSet.DrawerOpenCount = 254;
    Main.OnOpenDrawer();
    EXPECT_EQ(Stored()[18], 255);
    EXPECT_EQ(Jobs(), std::vector<std::string>{"Receipt: Open Drawer"});
    const auto log = ReadActivityLog(DataPath("Log.tlr"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Employee, 4);
    EXPECT_EQ(log[1].Employee, 6);
    for (const auto& entry : log) {
        EXPECT_EQ(entry.Code, 99);
        EXPECT_EQ(entry.Result, 1);
    }
    CWnd* display = CTestDriver::FindWindow(IDD_DISPLAY);
    ASSERT_NE(display, nullptr);
    CWindowProbe pole(display);
    EXPECT_EQ(Trim(pole.Text(IDC_DISPLAY_LINE1)), "Drawer Open");
    EXPECT_EQ(Trim(pole.Text(IDC_DISPLAY_LINE2)), "");

    // The 256th opening still opens the drawer; the count stays at its top.
    Main.OnOpenDrawer();
    EXPECT_EQ(LocalSet.DrawerOpenCount, 255);
    EXPECT_EQ(Jobs().size(), 2u);
}

TEST_F(MainPrintTest, ChoosingAPrinterStoresItsNamesAndCopiesTogether) {
    LocalSet.Copies[2] = 3;
    LocalSet.Save();
    Driver.OnPrintDialog([](CPrintDialog& d) {
        EXPECT_EQ(d.m_pd.nCopies, 3);
        d.m_pd.nCopies = 2;
        return std::string("Kitchen");
    });
    Driver.OnDialog(IDD_PRINTER_SETUP, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_SETUP_COPIES), "2");
        d.PickText(IDC_SETUP_STYLE, "Roll List");
        d.PickText(IDC_SETUP_FILTER, "Print New items");
        d.SetText(IDC_SETUP_COPIES, "1");
        d.Click(IDOK);
    });
    Main.SendCommand(kChoosePrinterCommands[2]);
    auto stored = Stored();
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(&stored[2126]), 80), "Kitchen");
    EXPECT_EQ(stored[40], 1);
    EXPECT_EQ(stored[48], 1);
    EXPECT_EQ(stored[56], 2);
    EXPECT_TRUE(OfficeIsTheDefault());

    // A cancelled set-up keeps what the print dialog gave, names and copies, also on disk; a
    // long name keeps its first 79 characters.
    const std::string longName(100, 'P');
    Driver.OnPrintDialog([&](CPrintDialog& d) {
        d.m_pd.nCopies = 2;
        return longName;
    });
    Driver.OnDialog(IDD_PRINTER_SETUP, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Main.ChoosePrinter(3);
    stored = Stored();
    EXPECT_EQ(stored[41], 2);
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(&stored[1966 + 3 * 80]), 80), longName.substr(0, 79));

    // The sales label printer opens its label format on the printer just chosen; a count past a
    // byte stops at 255. The product label printer asks for a label format first and opens the
    // product label designer on it, which refuses a printer of a roll's length. A cancelled
    // print dialog changes nothing.
    Driver.OnPrintDialog([](CPrintDialog& d) {
        d.m_pd.nCopies = 300;
        return std::string("Kitchen");
    });
    Driver.OnDialog(IDD_SALES_LABEL_DEF, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_LABEL_COPIES), "255");
        d.Click(IDOK);
    });
    Main.SendCommand(kChoosePrinterCommands[6]);
    EXPECT_EQ(Stored()[44], 255);
    Driver.OnPrintDialog([](CPrintDialog&) { return std::string("Kitchen"); });
    Driver.OnDialog(IDD_ASKLABELFORMAT, [](CWindowProbe& d) { d.Click(IDC_CHOICE_1 + 1); });
    Driver.ExpectMessageBox("Regular printers can not be used.", IDOK);
    int16_t format = -1;
    Driver.OnDialog(IDD_LABEL_LAYOUT, [&](CWindowProbe& d) {
        format = d.As<CLabelLayout>()->Format;
        d.Key(VK_ESCAPE);
    });
    Main.ChoosePrinter(7);
    EXPECT_EQ(format, 1);
    Driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });
    Main.ChoosePrinter(0);
    EXPECT_EQ(FieldText(LocalSet.SlotDevice[0]), "Receipt");
    EXPECT_TRUE(OfficeIsTheDefault());
}

TEST_F(MainPrintTest, PrintingAnOpenSaleNeedsItsRightAFinishedOneIsLogged) {
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    Head.RightLevels[100] = 5;
    CurrentSale.Open = 1;
    std::string asked;
    Driver.OnDialog(IDD_PAD, [&](CWindowProbe& d) {
        asked = d.Text(IDC_PAD_PROMPT);
        d.Click(IDCANCEL);
    });
    Main.SendCommand(kPrintSaleCommands[2]);
    EXPECT_EQ(asked, RightCaption(100));
    EXPECT_TRUE(Jobs().empty());

    CurrentSale.Open = 0;
    LocalSet.ItemSelection[2] = 0;
    Driver.OnPrintDialog([](CPrintDialog&) { return std::string("Kitchen"); });
    const size_t before = ReadActivityLog(DataPath("Log.tlr")).size();
    Main.SendCommand(kPrintSaleCommands[2]);
    EXPECT_EQ(Jobs(), std::vector<std::string>{"Kitchen: Receipt"});
    const auto log = ReadActivityLog(DataPath("Log.tlr"));
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back().Code, 3);
    EXPECT_EQ(log.back().Employee, 6);
    EXPECT_TRUE(OfficeIsTheDefault());
}

}  // namespace
