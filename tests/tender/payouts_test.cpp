// "Payouts" and the details window of one payment on a Danish store.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"
#include "resources/payouts.h"
#include "resources/report_windows.h"
#include "store/customers/customer_fixture.h"
#include "store/payments.h"
#include "support/staff_support.h"
#include "tender/delete_print.h"
#include "tender/payments.h"
#include "tender/payouts.h"
#include "tender_fixture.h"

namespace {

// The tests write payments to the payment file in the fixture's data folder and check how they
// come back: as pay-out rows under a total, or as the detail rows of one payment. PayoutRows and
// PaymentDetailRows are called directly where the rows alone matter, and the windows are run
// through the driver for the rest. SetUp fixes the clock at noon on 20 March 2026, which the
// default range depends on, and all dates are built in that same year. Payments must be in the
// file before a window opens, as it fills its list from there.
CDateTime At(int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CDateTime::FromParts(2026, month, day, hour, minute, second);
}

class PayoutsTest : public TenderWindowTest {
protected:
    void SetUp() override {
        TenderWindowTest::SetUp();
        // Employee 1 is the name behind Cashier = 1; a payment without a cashier shows an empty
        // name.
        SetFieldText(AddTestEmployee(1, 1, "x").Name, "Sofie");
        int64_t now = 0;
        ASSERT_TRUE(InstantFromLocal(At(3, 20, 12, 0, 0), false, now));
        SetClockForTests(now);
    }
    void TearDown() override {
        // The clock is global, so it is given back here or later tests would run at the fixed
        // time.
        ResetClock();
        TenderWindowTest::TearDown();
    }
    static CPaymentRecord Payment(uint8_t payType, float amount, CDateTime date, const char* note = "") {
        CPaymentRecord p;
        p.PayType = payType;
        p.Amount = amount;
        p.Date = date;
        p.Register = 2;
        SetFieldText(p.Comment, note);
        return p;
    }
    // Add returns false on success. The record is passed by value, so the caller's copy stays as
    // it was.
    static void Add(CPaymentRecord p) { ASSERT_FALSE(p.Add()); }
    // 0 cash on 9 March; 1 and 2 pay-outs on 14 March; 3 a pay-out with no valid date; 4 a
    // deleted pay-out's slot.
    void FivePayments() {
        Add(Payment(kPayCash, 25, At(3, 9, 8, 30)));
        CPaymentRecord taxi = Payment(kPayPayOut, -20, At(3, 14, 9, 5), "Taxi");
        taxi.Cashier = 1;
        Add(taxi);
        Add(Payment(kPayPayOut, -5, At(3, 14, 10, 0), "Frim\xe6rker"));
        Add(Payment(kPayPayOut, -7, CDateTime::Invalid(), "Lost"));
        CPaymentRecord gone = Payment(kPayPayOut, -9, At(3, 14, 11, 0), "Gone");
        Add(gone);
        CPaymentFile file;
        ASSERT_EQ(file.Open(OpenFlags::ReadWrite), 0);
        CPaymentRecord deleted;
        ASSERT_TRUE(file.Read(4, deleted));
        // The slot stays in the file with its pay-out type and a date inside the range. The number
        // -1 and the note mark it as deleted, and the list has to skip it.
        deleted.PaymentNumber = -1;
        SetFieldText(deleted.PaymentInfo, kDeletedPaymentNote);
        ASSERT_TRUE(file.Write(4, deleted));
    }
    CUiDriver Driver;
};

TEST_F(PayoutsTest, ListsThePayoutsOfThePeriodOldestFirstUnderTheirTotal) {
    FivePayments();
    Driver.OnDialog(IDD_PAYOUTS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Payouts");
        // The range opens at midnight on the day of the oldest payment, here the cash on 9 March,
        // and ends at the fixed clock.
        EXPECT_EQ(d.Text(IDC_PO_RANGE), "09.03.2026, 00.00.00 - 20.03.2026, 12.00.00");
        ASSERT_EQ(d.RowCount(IDC_PO_LIST), 3);
        // -20 and -5 make -25. The cash, the undated and the deleted payment are neither listed
        // nor summed.
        const std::vector<std::vector<std::string>> rows = {
            {"Totals", "-25,00", "", "", ""},
            {"14.03.2026, 09.05", "-20,00", "Taxi", "Sofie", "1"},
            {"14.03.2026, 10.00", "-5,00", "Frim\xe6rker", "", "2"},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) EXPECT_EQ(d.RowText(IDC_PO_LIST, r, c), rows[r][c]) << r << "," << c;
        ExpectTidyWindow(d, IDD_PAYOUTS, "Payouts");
        d.SavePng(Png("payouts.png"));
        d.Click(IDOK);
    });
    CPayouts window;
    EXPECT_EQ(window.DoModal(), IDOK);
}

TEST_F(PayoutsTest, TheDateRangeRefillsTheListAndItsEndIsIncluded) {
    FivePayments();
    Driver.OnDialog(IDD_PAYOUTS, [&](CWindowProbe& d) {
        // Registered inside the outer action, but still before the click that opens the range
        // window.
        Driver.OnDialog(IDD_SALES_RANGE, [](CWindowProbe& r) {
            EXPECT_EQ(r.Caption(), "Date Range");
            r.SetDate(IDC_SR_FIRST_DAY, At(3, 14));
            r.SetDate(IDC_SR_LAST_DAY, At(3, 14));
            r.SetDate(IDC_SR_START_OF_DAY, At(3, 14));
            // The end is given as 09.05.00 and becomes 09.05.59, so the taxi at 09.05 is in and
            // the stamps at 10.00 are out.
            r.SetDate(IDC_SR_END_OF_DAY, At(3, 14, 9, 5, 0));
            r.Click(IDOK);
        });
        d.Click(IDC_PO_DATE_RANGE);
        // The last minute is taken whole.
        EXPECT_EQ(d.Text(IDC_PO_RANGE), "14.03.2026, 00.00.00 - 14.03.2026, 09.05.59");
        ASSERT_EQ(d.RowCount(IDC_PO_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_PO_LIST, 0, 1), "-20,00");
        EXPECT_EQ(d.RowText(IDC_PO_LIST, 1, 2), "Taxi");
        d.Click(IDOK);
    });
    CPayouts window;
    window.DoModal();
    double total = 0;
    // Called directly, the end is taken exactly as given, and a payout at that very second still
    // counts. The window's first row is the total, which here comes back in its own argument,
    // hence one row and not two.
    const std::vector<CPayoutRow> rows = PayoutRows(At(3, 14), At(3, 14, 9, 5, 0), total);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Texts[2], "Taxi");
}

TEST_F(PayoutsTest, AnUnreadableFileGivesOnlyAZeroTotal) {
    // A folder with the payment file's name keeps the file from being opened.
    std::filesystem::create_directory(DataPath("Pymnt.tlr"));
    Driver.OnDialog(IDD_PAYOUTS, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_PO_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_PO_LIST, 0, 0), "Totals");
        EXPECT_EQ(d.RowText(IDC_PO_LIST, 0, 1), "0,00");
        d.Click(IDOK);
    });
    CPayouts window;
    window.DoModal();
}

TEST_F(PayoutsTest, ALargePeriodKeepsTheLatestPayoutsAndTheirSum) {
    CPaymentFile file;
    ASSERT_EQ(file.Open(OpenFlags::CreateReadWrite), 0);
    const int32_t count = kPayoutsListed + 500;
    for (int32_t n = 0; n < count; ++n) {
        // A hundred payments share each day: n = 250 falls on 3 March at 12.10. The 500 that must
        // drop out are thus the first five days.
        CPaymentRecord p = Payment(kPayPayOut, -1, At(3, 1 + n / 100, 12, n % 60));
        p.PaymentNumber = n;
        ASSERT_TRUE(file.Write(n, p));
    }
    // The records are written straight to their slots and not through Add, so the count in the
    // header has to be set by hand.
    file.Header.Count = count;
    ASSERT_TRUE(file.WriteHeader());
    file.Close();
    double total = 0;
    const std::vector<CPayoutRow> rows = PayoutRows(At(1, 1), At(12, 31), total);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kPayoutsListed));
    EXPECT_EQ(rows.front().Texts[4], "500");
    EXPECT_EQ(rows.back().Texts[4], std::to_string(count - 1));
    // Each payout is -1, so the total shows that the dropped ones are left out of the sum as well.
    EXPECT_DOUBLE_EQ(total, -kPayoutsListed);
}

class PaymentDetailsTest : public PayoutsTest {
protected:
    static std::vector<std::pair<std::string, std::string>> Cash() {
        // The literal is split after \xf8 because a hex escape takes every hex digit that follows,
        // and the "b" would become part of it.
        return {{"Betaling Bel\xf8" "b", "25,00 kr."}, {"Betalingsmiddel", "Kontant"}, {"Rekord#", "7"},
                {"Kasse", "2"},                        {"Dato", "14.03.2026"},       {"Tid", "09.05"}};
    }
    static CPaymentRecord CashOf7() {
        CPaymentRecord p = Payment(kPayCash, 25, At(3, 14, 9, 5));
        p.InvoiceNumber = 7;
        return p;
    }
};

TEST_F(PaymentDetailsTest, ACashPaymentShowsItsSixRows) {
    // Fields left at their defaults, such as tip, cash back and cashier, give no row at all.
    EXPECT_EQ(PaymentDetailRows(CashOf7()), Cash());
}

TEST_F(PaymentDetailsTest, AChargedCardAndAGiftCardShowTheirNumbersMasked) {
    StartCustomerStore();
    ASSERT_EQ(AddCustomer("Ann Berg"), 1);
    CPaymentRecord visa = CashOf7();
    visa.PayType = kPayVisa;
    // The card's number is stored masked and shown as it is; the gift card's full number further
    // down is cut to its last four digits for display.
    SetFieldText(visa.Comment, "#####1111");
    visa.CardTransaction = 4711;
    visa.CashBack = 10;
    visa.Cashier = 1;
    visa.CustomerId = 1;
    const auto rows = PaymentDetailRows(visa);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Nummer", "#####1111"}, {"Betaling Bel\xf8" "b", "25,00 kr."}, {"Cash Back", "10,00 kr."},
        {"Betalingsmiddel", "VISA"}, {"TROUTD", "4711"}, {"Ekspedient", "Sofie"}, {"Kunde", "Ann Berg"},
        {"Rekord#", "7"}, {"Kasse", "2"}, {"Dato", "14.03.2026"}, {"Tid", "09.05"}};
    EXPECT_EQ(rows, expected);

    CPaymentRecord gift = CashOf7();
    gift.PayType = kPayTypeGiftCard;
    gift.Flags = kPaymentDebitCard;
    SetFieldText(gift.Comment, "GC-0000-9876");
    const auto giftRows = PaymentDetailRows(gift);
    ASSERT_GE(giftRows.size(), 4u);
    EXPECT_EQ(giftRows[0], (std::pair<std::string, std::string>{"Nummer", "#####9876"}));
    // The debit flag gives a row with a label and no value.
    EXPECT_EQ(giftRows[2], (std::pair<std::string, std::string>{"Debet kort", ""}));
}

TEST_F(PaymentDetailsTest, TheWindowShowsEveryRowAndReturnsTheChoice) {
    StartCustomerStore();
    ASSERT_EQ(AddCustomer("Ann Berg"), 1);
    CPayment full;
    // Assigning through the base reference fills just the record part of CPayment; its other
    // members keep their defaults.
    static_cast<CPaymentRecord&>(full) = CashOf7();
    SetFieldText(full.Comment, "#####1111");
    SetFieldText(full.PaymentInfo, "Terminal 3");
    full.PayType = kPayVisa;
    full.Tip = 2;
    full.CashBack = 10;
    full.Flags = kPaymentDebitCard;
    full.CardTransaction = 4711;
    full.Cashier = full.Staff = 1;
    full.CustomerId = 1;
    struct Case {
        int button;  // 0: the close box
        CDeletePrintChoice choice;
    } cases[] = {{IDC_DP_PRINT, CDeletePrintChoice::Print},
                 {IDC_DP_DELETE, CDeletePrintChoice::Delete},
                 {IDCANCEL, CDeletePrintChoice::Cancel},
                 {0, CDeletePrintChoice::Cancel}};
    for (const Case& c : cases) {
        Driver.OnDialog(IDD_DELETE_PRINT, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Betaling");
            // Every optional field is set, so this is the longest list these tests build, and the
            // check that the last row fits covers the shorter ones.
            ASSERT_EQ(d.RowCount(IDC_DP_LIST), 15);
            EXPECT_EQ(d.RowText(IDC_DP_LIST, 14, 0), "Tid");
            EXPECT_EQ(d.RowText(IDC_DP_LIST, 14, 1), "09.05");
            // Every row can be read: the last lies inside the list.
            auto* window = d.As<CDialog>();
            CListCtrl* list = static_cast<CListCtrl*>(window->GetDlgItem(IDC_DP_LIST));
            CRect last, client;
            ASSERT_TRUE(list->GetItemRect(14, &last));
            list->GetClientRect(&client);
            EXPECT_LE(last.bottom, client.bottom);
            // The two columns together must not be wider than the list, or it would need scrolling
            // sideways.
            EXPECT_LE(list->GetColumnWidth(0) + list->GetColumnWidth(1), client.Width());
            // The layout is the same in all four cases, so it is checked and pictured once.
            if (c.button == IDC_DP_PRINT) {
                ExpectTidyWindow(d, IDD_DELETE_PRINT, "payment details");
                d.SavePng(Png("payment_details.png"));
            }
            // The close box has no button id, so 0 selects it; it must give Cancel, just as the
            // button does.
            if (c.button) d.Click(c.button);
            else d.Close();
        });
        EXPECT_EQ(RunDeletePrint(full), c.choice) << c.button;
    }
}

}  // namespace
