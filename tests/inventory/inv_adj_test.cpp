// The "Inventory Adjust" window as the user works it.
#include <filesystem>

#include "inventory/inv_adj.h"
#include "platform/commdlg.h"
#include "platform/sound.h"
#include "resources/inv_adj.h"
#include "stock_fixture.h"
#include "support/ui_driver.h"

namespace {

std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Drives the real window through a script: Run registers the act for the dialog and then opens it
// modally, so the act runs while DoModal is waiting and has to close the window itself. Driver is
// a member so that an act can queue the next message box or file dialog just before the click that
// raises it.
class InvAdjTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        AddCoffeeAndTea();
        SetSoundService(&Sounds);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the global service must let go of it first.
        SetSoundService(nullptr);
        StockFixture::TearDown();
    }
    // Reaches the control itself for its columns. The cast is unchecked, so the id must belong to
    // a list control.
    static CListCtrl& List(CWindowProbe& d) { return *static_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_IA_LIST)); }
    // A code typed into the item box and Enter, as a scanner sends it.
    void Scan(CWindowProbe& d, const std::string& code) {
        d.Focus(IDC_IA_ITEM);
        d.SetText(IDC_IA_ITEM, code);
        d.Key(VK_RETURN);
        Driver.Pump();
    }
    // With "1 per Scan" off: the item, then its quantity.
    void Enter(CWindowProbe& d, const std::string& code, const std::string& quantity) {
        Scan(d, code);
        // The first Enter just moves on to the quantity; the second one adds the row. With "1 per
        // Scan" on, the quantity box is disabled and this check would fail.
        EXPECT_EQ(d.FocusedId(), IDC_IA_QTY) << code;
        d.SetText(IDC_IA_QTY, quantity);
        d.Key(VK_RETURN);
        Driver.Pump();
    }
    std::vector<std::string> Row(CWindowProbe& d, int row) {
        std::vector<std::string> cells;
        // The cells come as item, description, counted quantity, stock, cost and price.
        for (int c = 0; c < kAdjustColumns; ++c) cells.push_back(d.RowText(IDC_IA_LIST, row, c));
        return cells;
    }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> names;
        for (const auto& call : Sounds.Calls()) names.push_back(call.What);
        return names;
    }
    std::vector<std::string> ShortageFiles() const {
        std::vector<std::string> files;
        // The order of a directory walk is not specified, so the tests compare a file's content
        // just where exactly one is there. A missing folder throws.
        for (const auto& entry : std::filesystem::directory_iterator(ShortageFolder())) files.push_back(entry.path());
        return files;
    }
    void Run(const std::function<void(CWindowProbe&)>& act) {
        Driver.OnDialog(IDD_INV_ADJ, act);
        CInvAdj window;
        window.DoModal();
    }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

}  // namespace

TEST_F(InvAdjTest, ItOpensWithItsColumnsOnePerScanAndAnyUpdateFileApplied) {
    // Read on opening: Tea goes from 20 to 25, and the file is gone afterwards, so the next
    // opening does not add the 5 again.
    WriteText(Root + "update.txt", "Item#\tDescription\tQuantity\tPrice\tCost\r\nB200\tTea\t5\t0\t0\r\n");
    Driver.ExpectMessageBox("\r\nUpdate file read\r\n", IDOK);
    Run([&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Inventory Adjust");
        CListCtrl& list = List(d);
        ASSERT_EQ(list.GetColumnCount(), 6);
        // The last two columns have no width, yet their cells, cost and price, can still be read
        // by Row.
        const int widths[] = {110, 215, 50, 50, 0, 0};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(list.GetColumnWidth(c), widths[c]) << c;
        EXPECT_EQ(d.Checked(IDC_IA_ONE_PER_SCAN), BST_CHECKED);
        EXPECT_FALSE(d.IsEnabled(IDC_IA_QTY));
        EXPECT_FALSE(d.IsEnabled(IDC_IA_ADD));
        const CSize size = d.ClientSize();
        EXPECT_LE(size.cx, 1024);
        EXPECT_LE(size.cy, 740);
        ExpectTidyWindow(d, IDD_INV_ADJ, "Inventory Adjust");
        Scan(d, "A100");
        Scan(d, "B200");
        EXPECT_TRUE(d.SavePng(Png("inventory_adjust.png")));
        d.Click(IDC_IA_ONE_PER_SCAN);
        EXPECT_TRUE(d.IsEnabled(IDC_IA_QTY));
        EXPECT_TRUE(d.IsEnabled(IDC_IA_ADD));
        EXPECT_TRUE(d.SavePng(Png("inventory_adjust_by_hand.png")));
        // Leaving with rows in the list asks first. Yes drops the two scanned rows, so Coffee
        // stays at 10 and Tea keeps just the 5 from the file.
        Driver.ExpectMessageBox("These products have not been Received/Transferred yet.", IDYES);
        d.Click(IDOK);
    });
    EXPECT_EQ(Stored("B200").Stock, 25);
    EXPECT_FALSE(FileExists(Root + "update.txt"));
    EXPECT_EQ(Stored("A100").Stock, 10) << "leaving changes nothing";
}

TEST_F(InvAdjTest, TheSameProductByItemNumberAndUpcIsOneRowAndAnUnknownCodeChords) {
    Run([&](CWindowProbe& d) {
        Scan(d, "A100");
        // The UPC of the same Coffee: the existing row goes up to 2 instead of a second row
        // appearing.
        Scan(d, "5701234567892");
        ASSERT_EQ(d.RowCount(IDC_IA_LIST), 1);
        EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"A100", "Coffee", "2.00", "10.00", "2.00", "4.99"}));
        EXPECT_EQ(d.Text(IDC_IA_ITEM), "");
        EXPECT_EQ(d.FocusedId(), IDC_IA_ITEM);
        Scan(d, "ZZZ");
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 1);
        EXPECT_EQ(d.Text(IDC_IA_ITEM), "") << "the box is emptied for the next scan";
        EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Ding", "chord"})) << "a second scan of a row is silent";

        // Counted 2 in all: 8 are lost, taken once.
        Driver.ExpectMessageBox("Change all listed products to counted quantity?", IDOK);
        Driver.ExpectMessageBox("Send lost inventory to Shortage file?", IDOK);
        Driver.ExpectMessageBox("Print change report?", IDCANCEL);
        d.Click(IDC_IA_CORRECTION);
        Driver.Pump();
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 0);
        d.Click(IDOK);
    });
    // The correction has already set the stock to the counted 2; taking the 8 lost ones out again
    // for the Shortage file would leave -6.
    EXPECT_EQ(Stored("A100").Stock, 2);
    const std::vector<std::string> files = ShortageFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadText(files[0]), "A100\tCoffee\t8.00\t2.00\r\n");
}

TEST_F(InvAdjTest, CancellingTheShortageAfterACorrectionStillTakesTheLossesOut) {
    CReportsSeen::Install();
    Run([&](CWindowProbe& d) {
        d.Click(IDC_IA_ONE_PER_SCAN);
        Enter(d, "B200", "15");
        Enter(d, "A100", "12");
        ASSERT_EQ(d.RowCount(IDC_IA_LIST), 2);
        Driver.ExpectMessageBox("Change all listed products to counted quantity?", IDOK);
        // Cancel here leaves out the file and nothing else: Tea still goes from 20 to the counted
        // 15.
        Driver.ExpectMessageBox("Send lost inventory to Shortage file?", IDCANCEL);
        Driver.ExpectMessageBox("Print change report?", IDOK);
        d.Click(IDC_IA_CORRECTION);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 0);
        d.Click(IDOK);
    });
    EXPECT_EQ(Stored("B200").Stock, 15);
    EXPECT_EQ(Stored("A100").Stock, 12);
    EXPECT_TRUE(ShortageFiles().empty());
    ASSERT_EQ(CReportsSeen::Printed.size(), 1u);
    const CReportFields& print = CReportsSeen::Printed[0];
    EXPECT_EQ(print.Header, "Vare#\tOld Qty\tNew Qty\tChange\n");
    // Change is new less old, so a loss is negative: 15 - 20 = -5. Coffee was entered last and
    // comes first.
    EXPECT_EQ(print.Body, "A100\t10.00\t12.00\t2.00\nB200\t20.00\t15.00\t-5.00\n");
    const uint8_t widths[10] = {12, 7, 7, 7, 10, 10, 10, 10, 10, 10};
    const uint8_t aligns[10] = {0, 2, 2, 2, 0, 0, 0, 0, 2, 2};
    // All ten bytes are compared, though the report has four columns. Building the strings from a
    // range keeps the zero bytes, which would end a C string.
    EXPECT_EQ(std::string(print.Widths, print.Widths + 10), std::string(widths, widths + 10));
    EXPECT_EQ(std::string(print.Aligns, print.Aligns + 10), std::string(aligns, aligns + 10));
    EXPECT_FALSE(print.Landscape);
}

TEST_F(InvAdjTest, UnderDanishNumbersARaisedRowKeepsItsDecimals) {
    // Set before the window opens, so that typed and shown numbers both use the decimal comma.
    SetUserLocale("da_DK");
    InitNumberFormats();
    Run([&](CWindowProbe& d) {
        d.Click(IDC_IA_ONE_PER_SCAN);
        Enter(d, "A100", "1");
        // The lower-case code finds the same row, and 1 + 0,5 has to give 1,50; losing the
        // fraction on the way would end in a whole number.
        Enter(d, "a100", "0,5");
        ASSERT_EQ(d.RowCount(IDC_IA_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_IA_LIST, 0, 2), "1,50");
        Driver.ExpectMessageBox("Add all listed products to inventory?", IDOK);
        d.Click(IDC_IA_ADD_STOCK);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 0);
        d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(Stored("A100").Stock, 11.5f);
}

TEST_F(InvAdjTest, ATransferLeavesStockIntoTheChosenFileAndReadsBackIntoTheList) {
    const std::string path = Root + "to store 2.txt";
    Run([&](CWindowProbe& d) {
        for (int n = 0; n < 3; ++n) Scan(d, "A100");
        Driver.ExpectMessageBox("Remove all listed quantities from stock and", IDOK);
        // The function stands in for the user: it checks what the dialog was opened with and
        // returns the chosen path.
        Driver.OnFileDialog([&](const CFileDialog& dialog) {
            EXPECT_FALSE(dialog.OpenFile);
            EXPECT_EQ(dialog.FileName, "update.txt");
            EXPECT_EQ(dialog.Filter, "update (*.txt)|*.txt|All Files (*.*)|*.*||");
            return path;
        });
        d.Click(IDC_IA_TRANSFER);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 0);

        Driver.OnFileDialog([&](const CFileDialog& dialog) {
            EXPECT_TRUE(dialog.OpenFile);
            EXPECT_EQ(dialog.FileName, "Products.txt");
            return path;
        });
        d.Click(IDC_IA_READ);
        ASSERT_EQ(d.RowCount(IDC_IA_LIST), 1);
        // The file carries no stock figure, so that cell is empty for a row read back.
        EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"A100", "Coffee", "3.00", "", "2.00", "4.99"}));

        // Cancel in the file dialog chords and reads nothing.
        Driver.OnFileDialog([](const CFileDialog&) { return std::string(); });
        d.Click(IDC_IA_READ);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 1);
        Driver.ExpectMessageBox("These products have not been Received/Transferred yet.", IDNO);
        d.Click(IDOK);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 1) << "No stays";
        Driver.ExpectMessageBox("These products have not been Received/Transferred yet.", IDYES);
        d.Click(IDOK);
    });
    EXPECT_EQ(ReadText(path), "Vare#\tBeskrivelse\tAntal\tIndk.Pris\tPris\r\nA100\tCoffee\t3.00\t2.00\t4.99\r\n");
    // 10 - 3 = 7: reading the file back fills the list and leaves the stock alone.
    EXPECT_EQ(Stored("A100").Stock, 7);
    EXPECT_EQ(SoundNames().back(), "chord");
}

TEST_F(InvAdjTest, ATransferThatCannotBeWrittenIsToldAndKeepsTheList) {
    // The folder does not exist, so creating the file fails. Stock must not be reduced unless the
    // write has succeeded, or the scanned Coffee would be gone with no record of it: 10 has to
    // stay 10.
    const std::string path = Data + "missing folder/update.txt";
    Run([&](CWindowProbe& d) {
        Scan(d, "A100");
        Driver.ExpectMessageBox("Remove all listed quantities from stock and", IDOK);
        Driver.OnFileDialog([&](const CFileDialog&) { return path; });
        Driver.ExpectMessageBox("The file could not be created:\n" + path, IDOK);
        d.Click(IDC_IA_TRANSFER);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 1);
        Driver.ExpectMessageBox("These products have not been Received/Transferred yet.", IDYES);
        d.Click(IDOK);
    });
    EXPECT_EQ(Stored("A100").Stock, 10);
}

TEST_F(InvAdjTest, SendToShortageTakesTheListOutAndPrintShowsItLastRowFirst) {
    CReportsSeen::Install();
    Run([&](CWindowProbe& d) {
        Scan(d, "B200");
        Scan(d, "A100");
        d.Click(IDC_IA_PRINT);
        Driver.ExpectMessageBox("Send lost inventory to Shortage file?", IDCANCEL);
        d.Click(IDC_IA_SHORTAGE);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 2) << "Cancel keeps the list";
        Driver.ExpectMessageBox("Send lost inventory to Shortage file?", IDOK);
        d.Click(IDC_IA_SHORTAGE);
        EXPECT_EQ(d.RowCount(IDC_IA_LIST), 0);
        d.Click(IDOK);
    });
    // Taken once: had the cancelled attempt counted as well, Coffee would be at 8 and Tea at 18.
    EXPECT_EQ(Stored("A100").Stock, 9);
    EXPECT_EQ(Stored("B200").Stock, 19);
    const std::vector<std::string> files = ShortageFiles();
    ASSERT_EQ(files.size(), 1u);
    // Tea was scanned first: the Shortage file lists the latest scan first, while the printed list
    // follows the scanning order.
    EXPECT_EQ(ReadText(files[0]), "A100\tCoffee\t1.00\t2.00\r\nB200\tTea\t1.00\t1.00\r\n");
    ASSERT_EQ(CReportsSeen::Printed.size(), 1u);
    EXPECT_TRUE(CReportsSeen::Printed[0].Title.starts_with("\n\nInventory Adjust\n"));
    EXPECT_EQ(CReportsSeen::Printed[0].Header, "Vare#\tBeskrivelse\tRetur\tAntal\n");
    // Printed before the list was sent, so the stock still reads 20 and 10.
    EXPECT_EQ(CReportsSeen::Printed[0].Body, "B200\tTea\t1.00\t20.00\nA100\tCoffee\t1.00\t10.00\n");
}
