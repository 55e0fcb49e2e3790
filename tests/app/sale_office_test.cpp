// The back office's commands on the current sale: clear, edit, void, split, quotes and Sales
// Control, with the commands whose window is not in the program greyed.
#include <string>

#include "app/main_window.h"
#include "app/sale_office.h"
#include "sale/checkout/checkout_support.h"
#include "platform/menu.h"
#include "platform/sound.h"
#include "resources/find_sales.h"
#include "resources/menus.h"
#include "resources/prompts.h"
#include "sale/sale.h"
#include "store/quotes.h"

namespace {

using SaleOfficeTest = CheckoutTest;

// Three refusals and one clearing on the same sale: clearing drops the lines and the customer but
// keeps both payments, and the Open flag then decides which message a command gives.
TEST_F(SaleOfficeTest, ClearingKeepsThePaymentsAndRefusesAFinishedSale) {
    ForAnn();
    RingMugs();
    for (float amount : {5.0f, 6.0f}) {
        CPayment payment;
        payment.InvoiceNumber = 0;
        payment.Amount = amount;
        payment.Applied = 1;
        // Add answers false on success, hence ASSERT_FALSE.
        ASSERT_FALSE(payment.Add());
    }
    // The payments went into the store without passing through the sale, so it must read them
    // before it counts 2.
    CurrentSale.ReadPayments();
    ASSERT_EQ(CurrentSale.PaymentCount, 2);
    CMain main;
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Clear this sale?", IDYES);
        main.ClearThisSale();
    }
    EXPECT_EQ(CurrentSale.PaymentCount, 2);
    EXPECT_EQ(CurrentSale.SlotPayment[1], 1);
    EXPECT_FALSE(CurrentSale.HasLines());
    EXPECT_EQ(CurrentSale.Customer, 0);
    EXPECT_FLOAT_EQ(StoreTest::Stored(Mug).Stock, 10);

    CurrentSale.Open = 0;
    CUiDriver driver;
    driver.ExpectMessageBox("Select a open sale first", IDOK);
    main.ClearThisSale();
    // An open sale cannot be voided: the command points to Clear Sale instead.
    driver.ExpectMessageBox("Use the Clear Sale", IDOK);
    CurrentSale.Open = 1;
    main.OnVoidThisSale();
}

TEST_F(SaleOfficeTest, SplitWithoutAnOpenSaleBeepsAndAQuoteFindNeedsTheSalesScreen) {
    CRecordingSoundService sounds;
    SetSoundService(&sounds);
    CurrentSale.Open = 0;
    CMain main;
    CUiDriver driver;
    main.OpenSplitTicket();
    // Queued only after the split, so a message box from the split itself would be unexpected.
    driver.ExpectMessageBox("Please open the sales window first.", IDOK);
    main.OnQuoteFind();
    // The recorder is a local object, so the service pointer is taken back before it goes out of
    // scope.
    SetSoundService(nullptr);
    ASSERT_EQ(sounds.Calls().size(), 1u);
    EXPECT_EQ(sounds.Calls()[0].What, "Beep");
    EXPECT_EQ(sounds.Calls()[0].Frequency, 200);
    EXPECT_EQ(sounds.Calls()[0].Milliseconds, 200);
}

// Cancelling the name window does not cancel the quote: it is still stored as number 1, with the
// sale's total and its earlier notes.
TEST_F(SaleOfficeTest, AQuoteSavedWithCancelKeepsTheOldNotes) {
    SetFieldText(CurrentSale.Notes, "old notes");
    RingMugs();
    CMain main;
    CUiDriver driver;
    driver.OnDialog(IDD_GETNAME, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    main.OnQuoteSave();
    CSale quote;
    ASSERT_TRUE(quote.ReadQuote(1));
    EXPECT_EQ(std::string(quote.Notes), "old notes");
    EXPECT_FLOAT_EQ(quote.Total, 25);
}

// The finished sale becomes invoice 1 and is then picked in Sales Control. Without the sales
// screen it cannot be shown, so both the sale and the register's stored invoice number must be 0
// afterwards.
TEST_F(SaleOfficeTest, SalesControlWithoutTheSalesScreenPutsInvoiceZeroBack) {
    RingMugs();
    ASSERT_TRUE(CurrentSale.Finish(1));
    CSale other;
    ASSERT_EQ(other.NewInvoice(), 1);
    CMain main;
    CUiDriver driver;
    driver.OnDialog(IDD_FIND_SALES, [](CWindowProbe& d) {
        d.SetText(IDC_FS_RECORD, "1");
        d.Check(IDC_FS_CLOSED, false);
        d.Click(IDC_FS_SEARCH);
        ASSERT_EQ(d.RowCount(IDC_FS_LIST), 1);
        d.DoubleClickRow(IDC_FS_LIST, 0);
    });
    driver.ExpectMessageBox("To view this sale you must be in the sales screen first.", IDOK);
    main.OnSalesControl();
    EXPECT_EQ(CurrentSale.InvoiceNumber, 0);
    EXPECT_EQ(LocalSet.CurrentInvoice, 0u);
}

TEST_F(SaleOfficeTest, CommandsWhoseWindowIsMissingAreGreyed) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_REGISTER_MENU));
    GreyMissingSaleCommands(menu);
    for (UINT id : {ID_SALES_SPLIT, ID_SALES_RENTAL_RETURN, ID_TOOLS_RESERVATIONS})
        EXPECT_TRUE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
    // GetMenuState returns all bits set for an id that the menu lacks, so this loop also proves
    // that the entries exist.
    for (UINT id : {ID_SALES_CONTROL, ID_SALES_EDIT, ID_SALES_VOID, ID_SALES_QUOTE_FIND})
        EXPECT_FALSE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
}

}  // namespace
