// "Shipping Status" and "Gift Receipt" on a Danish store with a receipt printer on printer 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/sound.h"
#include "print/gift_receipt.h"
#include "print/printerslots.h"
#include "print/sale_printing.h"
#include "print/ship_status.h"
#include "print_support.h"
#include "resources/ship_status.h"
#include "sale/lines.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/customers/customer_fixture.h"
#include "store/invoices.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

std::string PngPath(const char* name) { return std::filesystem::absolute(name).string(); }

CDateTime Day(int day, int hour = 0, int minute = 0) { return CDateTime::FromParts(2026, 3, day, hour, minute); }

// A store with Danish formats and terms, its receipt printer in slot 0 and a recorder in place of
// the sound service. The tests store sales by number and then print or list them.
class ShipStatusTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        SetUserLocale("da_DK");
        // The term table is a global that earlier tests may have changed, so it is emptied before
        // the default terms are built.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        ASSERT_EQ(Head.CheckVersion(), 0);
        InitNumberFormats();  // the quantities of this store's locale, whatever ran before
        ReadInvoiceCount(InvoiceCount);
        LocalSet.SetPrinter(Device, "ESC/POS", Device, 0);
        SetSoundService(&Sound);
    }
    void TearDown() override {
        // The service is a pointer to a member of this fixture, so it is taken back before the
        // fixture goes. The locale is global as well and would change the number texts of later
        // tests.
        SetSoundService(nullptr);
        SetUserLocale("");
        PrintTest::TearDown();
    }
    // Stores sales until invoice n is next, then n itself, made by change.
    int32_t AddSale(int32_t n, const std::function<void(CSale&)>& change) {
        CSale sale;
        int32_t got = -1;
        while ((got = sale.NewInvoice()) < n) {
            sale.Paid = 1;
            // A filler has no valid ship date, so it does not turn up in the lists that the tests
            // count.
            sale.ShipDate = CDateTime::Invalid();
            // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile
            // in a function that returns one.
            EXPECT_GE(sale.Save(), 0);
            sale = CSale();
        }
        EXPECT_EQ(got, n);
        // The change runs after the number is given and before the save, so what it sets is what
        // gets stored.
        change(sale);
        EXPECT_EQ(sale.Save(), n);
        return n;
    }
    // Parent is the slot of the line an add-on belongs to, or kTopLine for a line of its own. The
    // product number is never 0, because the gift receipt test reads 0 as an unused slot.
    static void Line(CSale& sale, int slot, const char* description, float qty = 1, uint8_t parent = kTopLine) {
        CSaleItem& item = sale.Items[slot];
        item.Clear();
        item.Product = static_cast<uint16_t>(100 + slot);
        SetFieldText(item.ItemNumber, "P" + std::to_string(slot));
        SetFieldText(item.Description, description);
        item.Qty = qty;
        item.Price = 10;
        item.Parent = parent;
    }
    // Invoice 7 of "Ann Berg" (Berg ApS, 555-0101, C17), paid, 36.71, to ship on 14 March.
    void Invoice7(uint8_t paid = 1) {
        StartCustomerStore();
        ASSERT_EQ(AddCustomer("Ann Berg", "Berg ApS", "555-0101", "C17"), 1);
        AddSale(7, [paid](CSale& sale) {
            sale.Paid = paid;
            sale.Open = paid ? 0 : 1;
            sale.Customer = 1;
            sale.Total = 36.71f;
            sale.ShipDate = Day(14, 15, 30);
            Line(sale, 0, "Kaffe");
        });
    }
    // Counts the short error beep alone, 100 Hz for 200 ms, so other sounds do not disturb the
    // number.
    int Beeps() const {
        int beeps = 0;
        for (const auto& call : Sound.Calls()) beeps += call.What == "Beep" && call.Frequency == 100 && call.Milliseconds == 200;
        return beeps;
    }
    CRecordingSoundService Sound;
};

TEST_F(ShipStatusTest, ListsTheSalesShippingFromTheDay) {
    Invoice7();
    // One minute before the 14th begins. It is left out although invoice 7, at 15:30 on the 14th,
    // is in: the day counts from midnight.
    AddSale(8, [](CSale& sale) {
        sale.Paid = 1;
        sale.ShipDate = Day(13, 23, 59);  // the day before
    });
    AddSale(9, [](CSale& sale) {
        sale.Paid = 0;  // open: only with open sales shown
        sale.ShipDate = Day(20);
    });
    AddSale(10, [](CSale& sale) {
        sale.Paid = 1;
        sale.ShipTo = 1;  // a ship-to customer alone is an address
        sale.ShipDate = Day(14);
    });
    std::vector<CShipStatusRow> rows;
    // The two flags are "with an address only" and "open sales too". With both off, invoice 8
    // falls out by its date and 9 because it is unpaid, leaving 7 and 10.
    ASSERT_TRUE(ShipStatusRows(Day(14), false, false, rows));
    ASSERT_EQ(rows.size(), 2u);
    const std::string first[6] = {"00007", "Yes", "36,71", "14.03.2026", "Ann Berg, Berg ApS, 555-0101, C17", ""};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(rows[0].Texts[c], first[c]) << c;
    EXPECT_EQ(rows[1].Texts[0], "00010");
    EXPECT_EQ(rows[1].Texts[5], first[4]);

    ASSERT_TRUE(ShipStatusRows(Day(14), false, true, rows));
    EXPECT_EQ(rows.size(), 3u);
    ASSERT_TRUE(ShipStatusRows(Day(14), true, true, rows));
    EXPECT_EQ(rows.size(), 2u) << "invoice 9 has no address";

    std::remove(DataPath("Invs.tlr").c_str());
    // A directory under the file's name makes reading the invoices fail. The call must then return
    // false and leave the caller's rows as they were, here the two from the call before.
    ASSERT_TRUE(std::filesystem::create_directory(DataPath("Invs.tlr")));
    EXPECT_FALSE(ShipStatusRows(Day(14), false, true, rows));
    EXPECT_EQ(rows.size(), 2u) << "the rows it had";
}

TEST_F(ShipStatusTest, OnlyTheNewest3000InvoicesAreLookedAt) {
    // 5,000 headers written whole: each paid and shipping on 14 March.
    const int32_t count = 5000;
    std::ofstream file(DataPath("Invs.tlr"), std::ios::binary | std::ios::trunc);
    // The file starts with the number of invoices, followed by one record of fixed size for each.
    file.write(reinterpret_cast<const char*>(&count), sizeof count);
    for (int32_t n = 0; n < count; ++n) {
        CSaleRecord sale;
        sale.InvoiceNumber = n;
        sale.Paid = 1;
        sale.ShipDate = Day(14);
        CInvoice record{};
        // The stored header is the leading kSaleHeaderSize bytes of the sale record; the rest of
        // the invoice record stays zero except for the sold record numbers, set to -1 below.
        std::memcpy(record.Header, &sale, kSaleHeaderSize);
        std::fill(std::begin(record.SoldRecord), std::end(record.SoldRecord), -1);
        file.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    // Closing writes out what the stream still buffers; before that the list could read a file cut
    // short.
    file.close();
    std::vector<CShipStatusRow> rows;
    // Day 1 lets all 5,000 through by date, so the limit alone cuts the list: 5000 - 3000 = 2000
    // is the first number kept, 4999 the last.
    ASSERT_TRUE(ShipStatusRows(Day(1), false, false, rows));
    ASSERT_EQ(rows.size(), 3000u);
    EXPECT_EQ(rows.front().Texts[0], "02000");
    EXPECT_EQ(rows.back().Texts[0], "04999");
}

TEST_F(ShipStatusTest, TheWindowEnablesItsButtonsByARowAndOpensTheChosenSale) {
    Invoice7();
    // Both settings start switched off, one in the head record and one as bit 0x04 of the local
    // flags, so that the checks below must switch them on.
    ASSERT_EQ(ChangeHead([](CHead& head) { head.ShipStatusWithAddressOnly = 0; }), 0);
    LocalSet.ListFlags &= static_cast<uint8_t>(~0x04);
    CUiDriver driver;
    driver.OnDialog(IDD_SHIP_STATUS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Shipping Status");
        EXPECT_EQ(d.Text(IDC_SS_PRINT_RECEIPT), "Udskriv kvittering");
        EXPECT_EQ(d.Text(IDC_SS_PRINT_PACKING), "Udskriv pakke");
        EXPECT_EQ(d.Text(IDC_SS_PRINT_LABEL), "Udskriv label");
        for (int id : {IDC_SS_OPEN, IDC_SS_PRINT_RECEIPT, IDC_SS_PRINT_PACKING, IDC_SS_PRINT_LABEL})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        EXPECT_EQ(d.RowCount(IDC_SS_LIST), 0) << "today is after the ship date";
        d.SetDate(IDC_SS_CALENDAR, Day(14));
        ASSERT_EQ(d.RowCount(IDC_SS_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 0, 4), "Ann Berg, Berg ApS, 555-0101, C17");
        d.PickRow(IDC_SS_LIST, 0);
        for (int id : {IDC_SS_OPEN, IDC_SS_PRINT_RECEIPT, IDC_SS_PRINT_PACKING, IDC_SS_PRINT_LABEL})
            EXPECT_TRUE(d.IsEnabled(id)) << id;
        ExpectTidyWindow(d, IDD_SHIP_STATUS, "Shipping Status");
        d.SavePng(PngPath("ship_status.png"));
        // A check box writes its setting at once and refills, leaving the buttons as they are.
        d.Check(IDC_SS_OPEN_SALES);
        EXPECT_EQ(LocalSet.ListFlags & 0x04, 0x04);
        d.Check(IDC_SS_WITH_ADDRESS);
        EXPECT_TRUE(d.IsEnabled(IDC_SS_OPEN));
        // The refill drops the selection while the buttons stay enabled. Open can therefore be
        // clicked without a row, and then it beeps and keeps the window open.
        EXPECT_EQ(d.SelectedRow(IDC_SS_LIST), -1);
        d.Click(IDC_SS_OPEN);
        EXPECT_EQ(Beeps(), 1) << "no row: the short beep";
        // Sales are listed from the chosen day on, so invoice 7 of the 14th is still there on the
        // 13th.
        d.SetDate(IDC_SS_CALENDAR, Day(13));
        EXPECT_FALSE(d.IsEnabled(IDC_SS_OPEN)) << "a day change disables";
        d.PickRow(IDC_SS_LIST, 0);
        d.Click(IDC_SS_OPEN);
    });
    // Starts at -1, so the 7 checked below must have come from the window.
    int32_t invoice = -1;
    EXPECT_TRUE(RunShipStatus(invoice));
    EXPECT_EQ(invoice, 7);
    CHead stored;
    // Read back from disk: both settings were saved by the check boxes themselves, not just
    // changed in memory.
    ASSERT_EQ(stored.Load(), 0);
    EXPECT_EQ(stored.ShipStatusWithAddressOnly, 1);
    const std::vector<uint8_t> local = ReadBytes(Root + "LocalFileNames.plf");
    ASSERT_GT(local.size(), 4u);
    EXPECT_EQ(local[4] & 0x04, 0x04);
}

TEST_F(ShipStatusTest, PrintReceiptPrintsThePaidSaleWithoutTheDrawer) {
    Invoice7();
    PrintContext.DrawerPending = 1;
    PrintShippedSale(7, 0);
    EXPECT_EQ(PrintContext.DrawerPending, 0);
    EXPECT_NE(ReadText(Device).find("Kaffe"), std::string::npos);
}

TEST_F(ShipStatusTest, AnOpenSaleWithoutTheRightPrintsNothingAndRestoresThePrinter) {
    Invoice7(0);
    SavedDefaultPrinter = CPrinterNames{"Office", "", ""};
    // The callback answers true for a right that is refused. The sale has a printable line, so the
    // refusal is what keeps the device empty.
    SetAccessCheck([](int right) { return right == kRightPrintOpenSales; });
    PrintShippedSale(7, 0);
    EXPECT_EQ(ReadText(Device), "");
    std::string now;
    // The refused path must also put the remembered default printer back, or the system would stay
    // on the receipt printer.
    ASSERT_TRUE(GetDefaultPrinter(now));
    EXPECT_EQ(now, "Office");
}

TEST_F(ShipStatusTest, NoPrintableLineSaysSoOnPrinters1And2Only) {
    AddSale(7, [](CSale& sale) { sale.Paid = 1; });
    // All three slots get a working printer, so the empty sale is the one reason left for not
    // printing. Slots 0 and 1 report it, slot 2 stays silent.
    LocalSet.SetPrinter(Device, "ESC/POS", Device, 1);
    LocalSet.SetPrinter(Device, "ESC/POS", Device, 2);
    CUiDriver driver;
    driver.ExpectMessageBox("nothing to print?", IDOK);
    driver.ExpectMessageBox("nothing to print?", IDOK);
    for (int slot = 0; slot < 3; ++slot) PrintShippedSale(7, slot);
    EXPECT_EQ(driver.MessageBoxTexts().size(), 2u);
    EXPECT_EQ(ReadText(Device), "");
}

// ---- "Gift Receipt" ----

class GiftReceiptTest : public ShipStatusTest {
protected:
    void SetUp() override {
        ShipStatusTest::SetUp();
        // The sale each print hands over, as the renderer gets it.
        CSalePrinting printing = SalePrinting();
        // The hook is typed for the record, but the object behind it must be a CSale for this cast
        // to hold. It is copied, so later changes in the window do not reach the stored one.
        printing.PrintGiftReceipt = [this](CSaleRecord& sale) { Printed.push_back(static_cast<CSale&>(sale)); };
        SetSalePrinting(printing);
        // Answer is read when the prompt is called, so a test can change it between two clicks.
        SetGiftQuantityPrompt([this](int32_t top, int32_t start, const std::string& caption) {
            Asked.push_back(caption + " " + std::to_string(top) + " " + std::to_string(start));
            return Answer;
        });
        Sale.InvoiceNumber = 42;
        Line(Sale, 0, "Kaffe");
        Line(Sale, 1, "Pose");
        // This line is kept off the list, so rows and slots differ: row 1 is slot 2 and row 2 is
        // slot 3.
        Sale.Items[1].Options2 = kLineNotOnReceipt;
        Line(Sale, 2, "Kage");
        Line(Sale, 3, "Fl\xf8" "de", 1, 2);  // an add-on of line 2
    }
    CSale Sale;
    std::vector<CSale> Printed;
    std::vector<std::string> Asked;
    int32_t Answer = 3;
};

TEST_F(GiftReceiptTest, MarkedLinesPrintAtTheirQuantityWithTheirAddOnsOnce) {
    CUiDriver driver;
    driver.OnDialog(IDD_GIFT_RECEIPT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Gift Receipt");
        ASSERT_EQ(d.RowCount(IDC_GR_LIST), 3);
        EXPECT_EQ(d.RowText(IDC_GR_LIST, 1, 2), "Kage");
        d.PickRow(IDC_GR_LIST, 1);
        EXPECT_EQ(d.RowText(IDC_GR_LIST, 1, 0), "X");
        // The quantity is the prompt's answer, 3, in the Danish format. It belongs to the window;
        // the sale itself keeps 1.
        EXPECT_EQ(d.RowText(IDC_GR_LIST, 1, 1), "3,00");
        Answer = 1;
        d.PickRow(IDC_GR_LIST, 2);  // the add-on too: it still prints once, under its line
        ExpectTidyWindow(d, IDD_GIFT_RECEIPT, "Gift Receipt");
        d.SavePng(PngPath("gift_receipt.png"));
        d.Click(IDOK);
        d.Click(IDOK);
        ASSERT_EQ(Printed.size(), 2u) << "the window stays open";
        d.Click(IDCANCEL);
    });
    CGift_Receipt window;
    window.Sale = &Sale;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_EQ(Asked, (std::vector<std::string>{"Enter quantity 20 1", "Enter quantity 20 1"}));
    for (const CSale& printed : Printed) {
        EXPECT_EQ(printed.InvoiceNumber, 42);
        EXPECT_EQ(FieldText(printed.Items[0].Description), "Kage");
        EXPECT_FLOAT_EQ(printed.Items[0].Qty, 3);
        EXPECT_EQ(FieldText(printed.Items[1].Description), "Fl\xf8" "de");
        // The marked line moves from slot 2 to slot 0, so its add-on's parent must change from 2
        // to 0 with it.
        EXPECT_EQ(printed.Items[1].Parent, 0);
        EXPECT_EQ(printed.Items[2].Product, 0) << "nothing else, the add-on once";
    }
    EXPECT_FLOAT_EQ(Sale.Items[2].Qty, 1) << "the shown sale is not changed";
}

TEST_F(GiftReceiptTest, ASecondClickUnmarksAndPrintAllPrintsTheWholeSale) {
    CUiDriver driver;
    driver.OnDialog(IDD_GIFT_RECEIPT, [&](CWindowProbe& d) {
        d.PickRow(IDC_GR_LIST, 0);
        // The second click on a marked row asks for no quantity: it takes the mark away and brings
        // back the sale's own 1,00.
        d.ClickCell(IDC_GR_LIST, 0, 2);
        EXPECT_EQ(d.RowText(IDC_GR_LIST, 0, 0), "");
        EXPECT_EQ(d.RowText(IDC_GR_LIST, 0, 1), "1,00");
        d.Click(IDOK);
        d.Click(IDC_GR_PRINT_ALL);
    });
    CGift_Receipt window;
    window.Sale = &Sale;
    EXPECT_EQ(window.DoModal(), IDOK);
    ASSERT_EQ(Printed.size(), 2u);
    EXPECT_EQ(Printed[0].Items[0].Product, 0) << "nothing marked: no lines";
    // Print All hands over the sale as it stands, including the line that the list leaves out, and
    // then closes the window with IDOK.
    EXPECT_EQ(FieldText(Printed[1].Items[1].Description), "Pose") << "the whole sale";
}

TEST_F(GiftReceiptTest, WithoutAPrinterItSaysSoAndPrintsNothing) {
    LocalSet.SetPrinter("", "", "", 0);
    CUiDriver driver;
    // Both messages are expected in this order, and no window handler is registered: without a
    // printer in slot 0 the sale never reaches the renderer.
    driver.ExpectMessageBox("Please select a printer", IDOK);
    driver.ExpectMessageBox("Printer #1 has not be selected.", IDOK);
    PrintGiftReceiptOf(Sale);
    EXPECT_TRUE(Printed.empty());
}

}  // namespace
