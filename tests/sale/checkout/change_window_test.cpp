// "Change" after a finished sale: the change text, the reprints, the payment info note, "Don't
// show this window" and the payment application.
#include <gtest/gtest.h>

#include <vector>

#include "checkout_support.h"
#include "print/printcontext.h"
#include "resources/change.h"
#include "resources/ship_status.h"
#include "resources/pad.h"
#include "sale/change_window.h"
#include "store/head.h"

namespace {

constexpr int kTermRefund = 131;

class ChangeWindowTest : public CheckoutTest {
protected:
    // A sale of 80.50 paid in cash with 100.00: one stored payment linked in slot 0.
    void PaidWithChange() {
        // The figures must agree with each other: 100.00 tendered less 19.50 change is the 80.50
        // that the payment record carries.
        CurrentSale.Total = 80.50f;
        CurrentSale.PayType = 1;
        CurrentSale.PaymentCount = 1;
        CurrentSale.SlotTendered[0] = 100.00f;
        CurrentSale.SlotChange[0] = 19.50f;
        CPayment payment;
        payment.PayType = 1;
        payment.Amount = 80.50f;
        payment.InvoiceNumber = CurrentSale.InvoiceNumber;
        // Add returns false when it succeeds.
        ASSERT_FALSE(payment.Add());
        // Linked only after Add, once the stored record has its number; the tests use this slot to
        // load the payment again.
        CurrentSale.SlotPayment[0] = payment.PaymentNumber;
    }
    // Reads the option from the settings file and not from Head, so a change made only in memory
    // would not count. A missing or short file reads as not shown.
    static bool StoredShowsChange() {
        const auto bytes = ReadBytes(LocalSet.GetFileName("Head"));
        return bytes.size() > 7 && (bytes[7] & 0x20);
    }
    // The window with its reprints recorded and the application counted.
    struct CChangeProbe : CChange {
        using CChange::ChangeFont;
    };
    // The slot of each reprint, in the order of the clicks.
    std::vector<int> Printed;
    int Opened = 0;
    // Call before DoModal: it replaces both callbacks, so nothing is really printed or started and
    // the test can count the calls.
    void Script(CChangeProbe& change) {
        change.PrintOnPrinter = [this](int slot) { Printed.push_back(slot); };
        change.OpenApplication = [this] { ++Opened; };
    }
};

TEST_F(ChangeWindowTest, TheTextShowsTheLastPaymentWithChange) {
    CSaleRecord sale;
    EXPECT_EQ(ChangeDueText(sale), "") << "paid exactly";
    sale.PaymentCount = 3;
    sale.Total = 80.50f;
    sale.SlotChange[0] = 5.00f;
    sale.SlotChange[1] = 19.50f;
    // Too small to count as change, so the search goes back to slot 1. The answer is that slot's
    // 19.50, neither the first slot's 5.00 nor the sum.
    sale.SlotChange[2] = 0.0005f;
    EXPECT_EQ(ChangeDueText(sale), "Retur: 19.50");
    // A negative total is a refund, and the label changes from the word for change to term 131.
    sale.Total = -12.00f;
    sale.PaymentCount = 1;
    sale.SlotChange[0] = 12.00f;
    EXPECT_EQ(ChangeDueText(sale), TermTable.Term(kTermRefund) + ": 12.00");
}

TEST_F(ChangeWindowTest, ShowsTheChangeAndReprintsWithoutTheDrawer) {
    PaidWithChange();
    // Set before the window opens, because the font is checked as soon as it is up.
    SetFieldText(LocalSet.ScreenFont, "Arial");
    CUiDriver driver;
    CChangeProbe change;
    Script(change);
    driver.OnDialog(IDD_CHANGE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_CHANGE_TEXT), "Retur: 19.50");
        EXPECT_EQ(d.Text(IDC_CHANGE_PRINT_RECEIPT), TermTable.Term(166));
        EXPECT_EQ(d.Text(IDC_CHANGE_PRINT_PACKING), TermTable.Term(63));
        EXPECT_TRUE(d.IsEnabled(IDC_CHANGE_GIFT_RECEIPT));
        LOGFONT font{};
        change.ChangeFont.GetLogFont(&font);
        // 28 points in pixels: at 96 dpi 28 * 96 / 72 gives 37, so lfHeight is -37. The minus sign
        // asks for the height of the characters without the internal leading.
        EXPECT_EQ(font.lfHeight, -MulDiv(28, GetScreenDpiY(), 72));
        EXPECT_STREQ(font.lfFaceName, "Arial");
        ExpectTidyWindow(d, IDD_CHANGE, "Change");
        EXPECT_TRUE(d.SavePng(Png("change.png")));
        // Set by hand before each reprint, so the 0 afterwards shows that the click itself cleared
        // it and a reprint does not open the drawer again.
        PrintContext.DrawerPending = 1;
        d.Click(IDC_CHANGE_PRINT_RECEIPT);
        EXPECT_EQ(PrintContext.DrawerPending, 0);
        PrintContext.DrawerPending = 1;
        d.Click(IDC_CHANGE_PRINT_PACKING);
        EXPECT_EQ(PrintContext.DrawerPending, 0);
        // The gift receipt opens on the sale just finished.
        driver.OnDialog(IDD_GIFT_RECEIPT, [](CWindowProbe& gift) {
            EXPECT_EQ(gift.Caption(), "Gift Receipt");
            gift.Click(IDCANCEL);
        });
        // The click opens a second modal window and returns after it closes, so its handler had to
        // be registered first.
        d.Click(IDC_CHANGE_GIFT_RECEIPT);
        EXPECT_EQ(driver.DialogsShown().back(), IDD_GIFT_RECEIPT);
        d.Click(IDOK);
    });
    EXPECT_EQ(change.DoModal(), IDOK);
    // The receipt button prints on slot 0 and the packing button on slot 1; the gift receipt
    // window adds nothing when cancelled.
    EXPECT_EQ(Printed, (std::vector<int>{0, 1}));
    EXPECT_EQ(Opened, 0);
    CPayment stored;
    ASSERT_TRUE(stored.Load(CurrentSale.SlotPayment[0]));
    EXPECT_EQ(FieldText(stored.PaymentInfo), "") << "an empty note writes nothing";
}

TEST_F(ChangeWindowTest, EnterAtOpeningClosesWithoutAReprint) {
    PaidWithChange();
    CUiDriver driver;
    CChangeProbe change;
    Script(change);
    driver.OnDialog(IDD_CHANGE, [&](CWindowProbe& d) {
        // OK has the focus at opening, so the Enter below closes the window. If a print button
        // took it instead, Printed would fill and the line after closes the window, so the test
        // fails without hanging.
        EXPECT_EQ(d.FocusedId(), IDOK);
        d.Key(VK_RETURN);
        // Enter on a print button prints and leaves the window open.
        if (!Printed.empty()) d.Click(IDOK);
    });
    EXPECT_EQ(change.DoModal(), IDOK);
    EXPECT_TRUE(Printed.empty());
}

TEST_F(ChangeWindowTest, ThePaymentInfoGoesOnTheFirstPaymentCut) {
    PaidWithChange();
    CUiDriver driver;
    CChangeProbe change;
    Script(change);
    driver.OnDialog(IDD_CHANGE, [](CWindowProbe& d) {
        d.SetText(IDC_CHANGE_INFO, "Check 000123 from the bank on the corner");
        d.Click(IDOK);
    });
    change.DoModal();
    CPayment stored;
    ASSERT_TRUE(stored.Load(CurrentSale.SlotPayment[0]));
    // Of the 40 characters typed, 29 come back: a long note is shortened, not refused.
    EXPECT_EQ(FieldText(stored.PaymentInfo), "Check 000123 from the bank on");
}

TEST_F(ChangeWindowTest, DontShowClearsTheStoredOptionAtEachGrantedClick) {
    // ChangeHead returns 0 once the change is made. The option is turned on first so that the
    // click has something to clear.
    ASSERT_EQ(ChangeHead([](CHead& head) { head.ShowChangeWindow = 1; }), 0);
    ASSERT_TRUE(StoredShowsChange());
    CUiDriver driver;
    CChangeProbe change;
    Script(change);
    driver.OnDialog(IDD_CHANGE, [&](CWindowProbe& d) {
        d.Click(IDC_CHANGE_DONT_SHOW);
        // Checked while the window is still open: the click stores the option at once and does not
        // wait for OK.
        EXPECT_FALSE(StoredShowsChange());
        EXPECT_FALSE(Head.ShowChangeWindow);
        // Unticking clears it again; it never turns the window back on.
        ASSERT_EQ(ChangeHead([](CHead& head) { head.ShowChangeWindow = 1; }), 0);
        d.Click(IDC_CHANGE_DONT_SHOW);
        EXPECT_FALSE(StoredShowsChange());
        // Refused: the option stays.
        ASSERT_EQ(ChangeHead([](CHead& head) {
                      head.ShowChangeWindow = 1;
                      // Together with SecurityOn below, this makes the third click ask for a
                      // right. Cancelling the pad refuses it, so the stored option stays on.
                      head.RightLevels[6] = 7;
                  }),
                  0);
        LocalSet.SecurityOn = 1;
        driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
        d.Click(IDC_CHANGE_DONT_SHOW);
        EXPECT_TRUE(StoredShowsChange());
        d.Click(IDOK);
    });
    change.DoModal();
    // LocalSet is global and would carry the setting into the tests that follow.
    LocalSet.SecurityOn = 0;
}

TEST_F(ChangeWindowTest, APayTypeWithTheApplicationRunsItOnceShown) {
    PaidWithChange();
    // The pay type's flag is set in both passes; only the path differs. With an empty path nothing
    // is started, with a path the application starts exactly once.
    for (bool withPath : {false, true}) {
        Opened = 0;
        // Column 1 is the pay type that PaidWithChange puts on the sale.
        Head.PayTypeTable[kPayOpenApplication][1] = 1;
        SetFieldText(LocalSet.SaleApplication, withPath ? "/usr/bin/true" : "");
        CUiDriver driver;
        CChangeProbe change;
        Script(change);
        driver.OnDialog(IDD_CHANGE, [&](CWindowProbe& d) {
            // Runs what is still queued before OK closes the window, so a start that waits until
            // the window is shown gets its turn.
            driver.Pump();
            d.Click(IDOK);
        });
        change.DoModal();
        EXPECT_EQ(Opened, withPath ? 1 : 0) << withPath;
    }
    Head.PayTypeTable[kPayOpenApplication][1] = 0;
}

}  // namespace
