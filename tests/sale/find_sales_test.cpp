/*
 * Runs the sales search window with scripted answers and checks what it lists, deletes, exports
 * and refunds. A test stores the sales it needs, registers its handlers and expected message boxes
 * on a CUiDriver, and then calls DoModal, which gives control to those handlers. They must be
 * registered before that call, and the window's handler has to click Cancel at its end so that
 * DoModal returns. The results are then read from the data folder and from the globals CurrentSale
 * and LocalSet. The last test opens no window and checks the text of the printed list.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "register/find_sales.h"
#include "resources/export_options.h"
#include "resources/find_sales.h"
#include "resources/report_windows.h"
#include "sale/sale.h"
#include "sale/sales_search.h"
#include "store/activitylog.h"
#include "store/globalsettings.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/payments.h"
#include "terms/termtable.h"

namespace {

// The pictures go to the folder the tests run in; the full path leaves no doubt about where a
// relative name would end up.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

class FindSalesTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        // The term table is a global, so each test builds the default terms anew and does not
        // depend on what an earlier one left there.
        TermTable.BuildDefaultTerms();
    }
    // Stores a closed sale of today at the given hour and returns its invoice number, which starts
    // at 0 in a new data folder. A paymentCount of 0 makes it finished but unpaid. Only the count
    // is set; no payment records are written.
    int32_t AddFinished(int hour, float total, uint8_t paymentCount) {
        CSale sale;
        const int32_t n = sale.NewInvoice();
        CDateTime::Parts p;
        CDateTime::Now().GetParts(p);
        sale.SaleTime = CDateTime::FromParts(p.Year, p.Month, p.Day, hour, 0);
        sale.Open = 0;
        sale.Paid = paymentCount ? 1 : 0;
        sale.PaymentCount = paymentCount;
        sale.Total = total;
        sale.Register = 3;
        EXPECT_EQ(sale.Save(), n);
        return n;
    }
};

TEST_F(FindSalesTest, TheFullFormListsTodaysSalesAndASearchListsThemAll) {
    AddFinished(0, 5, 1);  // 00:30 is before the initial list's start of the day
    AddFinished(9, 16.21f, 0);
    CFindSales find;
    // A value that belongs to no sale here, so the 0 checked after the row is picked must have
    // been written by the pick.
    find.SelectedInvoice = 7;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Sales Control");
        // The sale at hour 0 was stored first and is invoice 0, so the one row shown is invoice 1,
        // the sale of 9:00.
        ASSERT_EQ(d.RowCount(IDC_FS_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_FS_LIST, 0, 0), "00001");
        EXPECT_EQ(d.RowText(IDC_FS_LIST, 0, 8), "3");
        EXPECT_TRUE(d.IsVisible(IDC_FS_TOTAL));
        EXPECT_TRUE(d.SavePng(Png("sales_control.png")));
        // Unticking this and searching again lifts the limit of the first list, and the early sale
        // appears too.
        d.Check(IDC_FS_LAST2000, false);
        d.Click(IDC_FS_SEARCH);
        ASSERT_EQ(d.RowCount(IDC_FS_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_FS_LIST, 0, 5), kNotPaidText);
        // The newest sale comes first: row 0 is the unpaid invoice 1 and row 1 is invoice 0.
        d.PickRow(IDC_FS_LIST, 1);
        EXPECT_EQ(find.SelectedInvoice, 0);
        d.DragColumnDivider(IDC_FS_LIST, 7, 300);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
    // A second settings object is loaded from the store, which proves that closing the window
    // saved the widths and did not just change them in memory. Column 7 was dragged to 300 and is
    // cut to 255; column 0 was not touched.
    CGlobalSettings stored;
    stored.Load();
    EXPECT_EQ(stored.SalesSearchWidths[7], 255) << "a byte keeps no more";
    EXPECT_EQ(stored.SalesSearchWidths[0], 55);
}

TEST_F(FindSalesTest, FindModeHidesTheTotalsAndAnEmptyListPrintsNothing) {
    CFindSales find;
    find.FindMode = 1;
    // The search option is set before the window opens and has to show up as a ticked box in it.
    find.OpenOnly = 1;
    CUiDriver driver;
    driver.ExpectMessageBox("There are no Sales listed to print.", IDOK);
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Find Sales");
        for (int id : {IDC_FS_TOTAL, IDC_FS_OVERDUE, IDC_FS_BALANCE, IDC_FS_MARGIN}) EXPECT_FALSE(d.IsVisible(id)) << id;
        EXPECT_EQ(d.Checked(IDC_FS_OPEN), 1);
        EXPECT_TRUE(d.SavePng(Png("find_sales.png")));
        d.Click(IDC_FS_PRINT);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
}


// Every file of the data folder, by name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DataFiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
    // A directory is listed in no fixed order, so the files are sorted by name before two
    // snapshots can be compared.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(FindSalesTest, DeleteAllSalesAsksTwiceAndLeavesInvoiceZeroCurrentEmptyAndOpen) {
    AddFinished(9, 5, 1);
    AddFinished(10, 7, 1);
    // Both the sale in memory and the stored current invoice point to sale 1, so the delete has
    // something to reset and the zeros checked at the end mean something.
    CurrentSale.ReadInvoice(1);
    LocalSet.CurrentInvoice = 1;
    LocalSet.Save();
    // Taken after the last save of the setup, so any later difference comes from the window.
    const auto before = DataFiles(Data);
    {
        CFindSales find;
        CUiDriver driver;
        driver.ExpectMessageBox("Delete all sales information", IDYES);
        // Yes to the first question and No to the second: nothing may be deleted until both are
        // answered with Yes.
        driver.ExpectMessageBox("This can not be undone!!!", IDNO);
        driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
            d.Command(ID_FS_DELETE_ALL);
            EXPECT_EQ(d.RowCount(IDC_FS_LIST), 2);
            d.Click(IDCANCEL);
        });
        find.DoModal();
    }
    auto after = DataFiles(Data);
    // Closing stores the column widths; nothing else may change.
    std::erase_if(after, [](const auto& f) { return f.first == "Defaults.tlr"; });
    // The same file is taken out of both snapshots, or the stored widths alone would make them
    // differ.
    auto kept = before;
    std::erase_if(kept, [](const auto& f) { return f.first == "Defaults.tlr"; });
    EXPECT_EQ(after, kept);

    CFindSales find;
    CUiDriver driver;
    driver.ExpectMessageBox("Delete all sales information", IDYES);
    driver.ExpectMessageBox("This can not be undone!!!", IDYES);
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        d.Command(ID_FS_DELETE_ALL);
        EXPECT_EQ(d.RowCount(IDC_FS_LIST), 0);
        d.Click(IDCANCEL);
    });
    find.DoModal();
    EXPECT_EQ(LocalSet.CurrentInvoice, 0u);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 0);
    EXPECT_TRUE(CurrentSale.IsOpen());
    EXPECT_FALSE(CurrentSale.HasLines());
    int32_t count = 0;
    ReadInvoiceCount(count);
    // One invoice remains after the delete: the new, empty invoice 0 that is now the current sale.
    EXPECT_EQ(count, 1);
    const auto log = ReadBytes(DataPath("Log.tlr"));
    // An 8-byte header and at least one 24-byte record. Without this check, the subtraction below
    // could run under zero on a short file.
    ASSERT_GE(log.size(), 8u + 24u);
    // The second byte of the last record, so the delete must be the newest entry in the log.
    EXPECT_EQ(log[log.size() - 24 + 1], 83);
}

TEST_F(FindSalesTest, ExportWithNoChoiceAsksForTheSoldProductsFileAndWritesNothing) {
    AddFinished(9, 5, 1);
    CFindSales find;
    CUiDriver driver;
    std::vector<std::string> asked;
    // The two file windows are answered in order. name is captured by value because the handlers
    // run after the loop has ended, while asked is shared by reference to collect what each window
    // proposed.
    for (const char* name : {"none.txt", "summary.txt"})
        driver.OnFileDialog([&, name](const CFileDialog& dialog) {
            asked.push_back(dialog.FileName + " " + dialog.DefaultExt + " " + dialog.Filter);
            return Data + name;
        });
    driver.OnDialog(IDD_EXPORT_OPTIONS, [&](CWindowProbe& d) {
        for (int n : {2, 5, 8, 11}) EXPECT_FALSE(d.IsVisible(IDC_EX_FIRST_CHOICE + n)) << n;
        for (int n : {9, 10}) EXPECT_FALSE(d.IsEnabled(IDC_EX_FIRST_CHOICE + n)) << n;
        for (int n : {6, 7}) EXPECT_TRUE(d.IsEnabled(IDC_EX_FIRST_CHOICE + n)) << n;  // the accounting export
        ExpectTidyWindow(d, IDD_EXPORT_OPTIONS, "Export");
        EXPECT_TRUE(d.SavePng(Png("export_options.png")));
        // OK without a choice still asks for a file, proposing the sold products name, but
        // none.txt must not be created.
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_EXPORT_OPTIONS, [&](CWindowProbe& d) {
        // Choice 4 is the sales summary, the export that does write its file.
        d.Check(IDC_EX_FIRST_CHOICE + 4);
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        d.Command(ID_FS_EXPORT);
        d.Command(ID_FS_EXPORT);
        d.Click(IDCANCEL);
    });
    find.DoModal();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "SoldProducts.txt .txt SoldProducts (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_FALSE(std::filesystem::exists(Data + "none.txt"));
    // Only the proposed name and the space after it are compared, 17 characters in all.
    EXPECT_EQ(asked[1].substr(0, 17), "SalesSummary.txt ");
    // A row that starts with invoice 0 and a tab: the one sale stored above reached the file.
    EXPECT_NE(ReadText(Data + "summary.txt").find("\n0\t"), std::string::npos);
}

TEST_F(FindSalesTest, ExportsOfAPeriodAskForItsDatesFirstAndCancelEndsThem) {
    AddFinished(9, 5, 1);
    CFindSales find;
    CUiDriver driver;
    std::vector<std::string> asked;
    // One handler serves both exports, since the first is cancelled at its dates and must never
    // get as far as the file window.
    driver.OnFileDialog([&](const CFileDialog& dialog) {
        asked.push_back(dialog.FileName);
        return Data + "summary.txt";
    });
    // The handlers queue in the order the windows open: options and dates for choice 0, then
    // options and dates for choice 3. Choice 0 is cancelled at the dates; choice 3 goes through
    // with OK.
    for (int choice : {0, 3}) {
        driver.OnDialog(IDD_EXPORT_OPTIONS, [choice](CWindowProbe& d) {
            d.Check(IDC_EX_FIRST_CHOICE + choice);
            d.Click(IDOK);
        });
        driver.OnDialog(IDD_SALES_RANGE, [choice](CWindowProbe& d) {
            d.Click(IDC_SR_ALL_DATES + 1);  // "Today's Date"
            d.Click(choice == 0 ? IDCANCEL : IDOK);
        });
    }
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        d.Command(ID_FS_EXPORT);
        d.Command(ID_FS_EXPORT);
        d.Click(IDCANCEL);
    });
    find.DoModal();
    EXPECT_EQ(asked, (std::vector<std::string>{"SalesSummary.txt"})) << "a cancelled period asks for no file";
    EXPECT_NE(ReadText(Data + "summary.txt").find("\n0\t"), std::string::npos) << "today's sale is in the period";
}

TEST_F(FindSalesTest, TheFullFormHasBothMenusAndFitsTheSmallScreen) {
    AddFinished(9, 16.21f, 1);
    CFindSales find;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetMenuItemCount(), 2);
        EXPECT_TRUE(menu->GetMenuState(ID_FS_IMPORT, MF_BYCOMMAND) & MF_GRAYED);
        const CSize size = d.ClientSize();
        // The window's inner area has to stay within 1024 by 740, so a control added to the form
        // can make this fail.
        EXPECT_LE(size.cx, 1024);
        EXPECT_LE(size.cy, 740);
        ExpectTidyWindow(d, IDD_FIND_SALES, "Sales Control");
        EXPECT_TRUE(d.SavePng(Png("sales_control_full.png")));
        // A tool on no row sounds the chord and changes nothing.
        d.Command(ID_FS_VOID);
        d.Click(IDCANCEL);
    });
    find.DoModal();
    CFindSales findMode;
    findMode.FindMode = 1;
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetMenuItemCount(), 1) << "no File menu";
        // GetMenuState gives kMenuNotFound for a command that the menu lacks. In find mode the
        // void command is still there, but the export went with the File menu.
        EXPECT_NE(menu->GetMenuState(ID_FS_VOID, MF_BYCOMMAND), kMenuNotFound);
        EXPECT_EQ(menu->GetMenuState(ID_FS_EXPORT, MF_BYCOMMAND), kMenuNotFound);
        EXPECT_TRUE(d.SavePng(Png("sales_control_find.png")));
        d.Click(IDCANCEL);
    });
    findMode.DoModal();
}

TEST_F(FindSalesTest, RefundPaymentsOfTheSelectedSaleLeavesItOpenUnpaidAndCurrent) {
    const int32_t n = AddFinished(9, 15, 0);
    // The payments are stored as records of their own, 3 x 5.00 = 15.00, the sale's total. The
    // sale was saved with a count of 0 and learns of them only through ReadPayments.
    for (float amount : {5.0f, 5.0f, 5.0f}) {
        CPayment payment;
        payment.InvoiceNumber = n;
        payment.Amount = amount;
        payment.Applied = 1;
        // Add gives 0 on success, hence the FALSE.
        ASSERT_FALSE(payment.Add());
    }
    CSale sale;
    ASSERT_TRUE(sale.ReadInvoice(n));
    sale.ReadPayments();
    // Asserted before the refund, so that the count of 0 checked after it is known to have come
    // from 3.
    ASSERT_EQ(sale.PaymentCount, 3);
    CFindSales find;
    CUiDriver driver;
    driver.ExpectMessageBox("Refund all payments to this sale?", IDYES);
    driver.OnDialog(IDD_FIND_SALES, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_FS_LIST), 1);
        d.PickRow(IDC_FS_LIST, 0);
        // The command works on the picked row, and the refunded sale becomes the register's
        // current sale, open for new payments.
        d.Command(ID_FS_REFUND);
        d.Click(IDCANCEL);
    });
    find.DoModal();
    EXPECT_EQ(CurrentSale.InvoiceNumber, n);
    EXPECT_TRUE(CurrentSale.IsOpen());
    EXPECT_EQ(CurrentSale.Paid, 0);
    EXPECT_EQ(CurrentSale.PaymentCount, 0);
    EXPECT_EQ(CurrentSale.VoidFlags, kSaleVoided);
    // A refund removes no records: all three can still be loaded and carry the deleted note.
    for (int32_t p = 0; p < 3; ++p) {
        CPayment payment;
        ASSERT_TRUE(payment.Load(p));
        EXPECT_EQ(std::string(payment.PaymentInfo), kDeletedPaymentNote) << p;
    }
}

TEST(SalesListReport, TitleHeaderAndTheFullRowToo) {
    CSalesListRow row;
    // Each column gets its own letter, so a swapped or missing column would show in the text.
    for (int c = 0; c < kSalesListColumns; ++c) row[static_cast<size_t>(c)] = std::string(1, static_cast<char>('a' + c));
    CSalesListRow full;
    full[0] = kListFullItem;
    const std::string text = SalesListReport({row, full});
    // The heading line is skipped. The row prints eight fields, a to h, and the full row keeps its
    // seven tabs although only its first field is filled, so the columns stay aligned.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "a\tb\tc\td\te\tf\tg\th\n!!! List is full\t\t\t\t\t\t\t\n");
    EXPECT_EQ(text.substr(0, 2), "#\t");
    EXPECT_EQ(SalesListTitle(CDateTime::Now()).substr(0, 17), "\r\nSales Summary\r\n");
    // The leading zeros must not make the number octal, which would turn "00042" into 34.
    EXPECT_EQ(ListedInvoice("00042"), 42);
    EXPECT_EQ(ListedInvoice(kListFullItem), -1) << "the full row names no sale";
}

}  // namespace
