// The tender window: its buttons and keys, quick cash, the card reader, the handling charge and
// the painted panels.
#include <gtest/gtest.h>

#include "input/number_pad.h"
#include "platform/dc.h"
#include "resources/number_pad.h"
#include "resources/tender_windows.h"
#include "terms/numbers.h"
#include "tender/pay_choices.h"
#include "tender/pay_type_select.h"
#include "tender_fixture.h"

namespace {

// Each test scripts one modal window: Run hands the driver an action for the tender window,
// DoModal opens it, and the action works the controls through the probe until a click or key ends
// the window. What was chosen is then read from the DoModal result, from PayType and Amount, and
// for a card from the global SwipedCardText. The window works on the globals Head and CurrentSale
// that the fixture fills, so a test changes those settings before it calls Run. The later tests
// also reach the number pad, the card brand window and the painted pixels.
constexpr const char* kTrack1 = "%B4111111111111111^CARD/TEST^2812101?";
// Track 1 opens with '%' and track 2 with ';', and both end in '?', which is how the two parts of
// a read can be told apart.
constexpr const char* kTrack2 = ";4111111111111111=2812101?";

class PayTypeSelectTest : public TenderWindowTest {
protected:
    // Runs the window with the action and returns how it ended.
    intptr_t Run(CPayTypeSelect& select, CTestDriver::DialogAction action) {
        // The action has to be registered first, because DoModal does not return until the window
        // has ended.
        Driver.OnDialog(IDD_PAYTYPE_SELECT, std::move(action));
        return select.DoModal();
    }
    // Acts as the card reader: the text goes into the swipe box and Enter makes the window take
    // it. The box must already have the focus, since the key goes to the window and not to a named
    // control.
    static void TypeRead(CWindowProbe& d, const std::string& text) {
        d.SetText(IDC_PTS_SWIPE, text);
        d.Key(VK_RETURN);
    }
    CUiDriver Driver;
};

TEST_F(PayTypeSelectTest, ButtonsCarryTheOfferedTypesWithTheirKeysAndF9PaysByCheque) {
    const char* const kCaptions[] = {"Kontant - F1", "Betingelser - F2", "Depositum - F3", "Del - F4",
                                     "VISA - F5",    "MC - F6",          "Discover - F7",  "AMEX - F8",
                                     "Check - F9",   "Gavekort - F10",   "Definer 17 - F11", "Definer 18 - F12"};
    CPayTypeSelect select;
    // A leftover amount: paying by cheque has to bring it back to 0, so the caller doesn't take 5
    // as the amount paid.
    select.Amount = 5;
    const intptr_t result = Run(select, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Betalingsmiddel");
        for (int n = 0; n < 12; ++n) {
            EXPECT_TRUE(d.IsVisible(IDC_PTS_PAYTYPE + n)) << n;
            EXPECT_EQ(d.Text(IDC_PTS_PAYTYPE + n), kCaptions[n]) << n;
        }
        for (int id = 1494; id <= 1496; ++id) EXPECT_FALSE(d.IsVisible(id)) << id;
        EXPECT_FALSE(d.IsVisible(IDC_PTS_FOODSTAMP));
        EXPECT_EQ(d.ControlRect(IDC_PTS_SWIPE).Width(), 0);  // no card processing: not shown
        EXPECT_TRUE(d.IsVisible(IDC_PTS_CASHBACK));
        EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        // The picture has to be taken before the labels are read, because painting is what gives
        // them their text.
        d.SavePng(Png("pay_type_select.png"));
        EXPECT_EQ(d.Text(IDC_PTS_HANDLING_LABEL), "Porto/Pakke");  // the labels follow the words when painted
        EXPECT_EQ(d.Text(IDC_PTS_HANDLING), "") << "the word shows once, under the picture";
        d.Key(VK_F1 + 8);
    });
    EXPECT_EQ(result, IDOK);
    // The pay type is not the button's position: F9 is the button at index 8 and returns 10.
    EXPECT_EQ(select.PayType, 10);
    EXPECT_FLOAT_EQ(select.Amount, 0);
    // The whole pole text is compared, so an extra write fails too. The total is the fixture's
    // 80.50 in Danish form.
    EXPECT_EQ(Pole->Received(), "!#1Total 80,50\r!#2Thank You\r");
}

// Sale mode 0 hides the buttons at index 1 to 3, and their keys F2 to F4 must go dead with them.
TEST_F(PayTypeSelectTest, OnAccountTheHiddenButtonsKeysChooseNothing) {
    CPayTypeSelect select;
    select.SaleMode = 0;
    const intptr_t result = Run(select, [&](CWindowProbe& d) {
        for (int n : {1, 2, 3}) EXPECT_FALSE(d.IsVisible(IDC_PTS_PAYTYPE + n)) << n;
        EXPECT_FALSE(d.IsVisible(IDC_PTS_CASHBACK));
        // The keys belong to the positions and don't move up when buttons are hidden: index 8 is
        // still F9 with three buttons gone.
        EXPECT_EQ(d.Text(IDC_PTS_PAYTYPE + 8), "Check - F9");
        for (UINT key : {VK_F1 + 1, VK_F1 + 2, VK_F1 + 3}) {
            // The focus is first put on a button, so finding it in the swipe box afterwards shows
            // that the key was handled and not just ignored.
            d.Focus(IDC_PTS_PAYTYPE);
            d.Key(key);
            EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        }
        EXPECT_TRUE(d.Window()->IsWindowVisible());
        d.Click(IDC_PTS_PAYTYPE + 4);  // VISA, whatever has the focus
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(select.PayType, 6);
}

TEST_F(PayTypeSelectTest, QuickCashExactAndCashBackPayTheirAmounts) {
    const char* const kShown[] = {"80,50", "90,00", "90,50", "100,00", "200,00", "500,00"};
    struct Case { int Button; int PayType; float Amount; };
    // The button at quick index 2 shows kShown[3], "100,00", and returns 100 with pay type 16, the
    // same type as the exact amount. Cash back has its own type, 19, and returns the sale's total.
    const Case kCases[] = {
        {IDC_PTS_EXACT, 16, 80.50f}, {IDC_PTS_QUICK + 2, 16, 100}, {IDC_PTS_CASHBACK, 19, 80.50f}};
    // Each click ends the window, so every case needs a new one.
    for (const auto& c : kCases) {
        CPayTypeSelect select;
        const intptr_t result = Run(select, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_PTS_EXACT), kShown[0]);
            for (int n = 0; n < 5; ++n) EXPECT_EQ(d.Text(IDC_PTS_QUICK + n), kShown[n + 1]) << n;
            EXPECT_FALSE(d.IsVisible(IDC_PTS_QUICK + 5));
            d.Click(c.Button);
        });
        EXPECT_EQ(result, IDOK) << c.Button;
        EXPECT_EQ(select.PayType, c.PayType) << c.Button;
        EXPECT_FLOAT_EQ(select.Amount, c.Amount) << c.Button;
    }
}

TEST_F(PayTypeSelectTest, DoneAndEscapeCancelAndLeaveNoCardText) {
    for (bool escape : {false, true}) {
        // Card text from an earlier read is planted here. Both ways out must clear it, or the next
        // payment could pick up the wrong card.
        SetSwipedCardText("left over");
        CPayTypeSelect select;
        const intptr_t result = Run(select, [&](CWindowProbe& d) {
            if (escape)
                d.Key(VK_ESCAPE);
            else
                d.Click(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(select.PayType, 0);
        EXPECT_TRUE(SwipedCardText.empty());
    }
}

TEST_F(PayTypeSelectTest, ACardReadInTwoPartsIsJoinedAndAcceptedAndAnEmptyEnterOnlyBeeps) {
    Head.CardProcessingOn = 1;
    CPayTypeSelect select;
    const intptr_t result = Run(select, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Swipe card or press a payment button");
        EXPECT_TRUE(d.IsVisible(IDC_PTS_SWIPE));
        EXPECT_GT(d.ControlRect(IDC_PTS_SWIPE).Width(), 0);
        EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        // Enter on an empty box gives one error beep and leaves the window open.
        d.Key(VK_RETURN);
        EXPECT_EQ(ErrorBeeps(), 1);
        EXPECT_TRUE(d.Window()->IsWindowVisible());
        d.Focus(IDC_PTS_PAYTYPE);  // the reader's Enter never presses a focused button
        d.Focus(IDC_PTS_SWIPE);
        TypeRead(d, kTrack1);
        // The first track alone doesn't end the window: the box is emptied for the next part while
        // the first is kept.
        EXPECT_EQ(d.Text(IDC_PTS_SWIPE), "");
        TypeRead(d, kTrack2);
    });
    EXPECT_EQ(result, IDOK);
    // A card read ends the window with IDOK but without a pay type, so a caller can't take IDOK
    // alone to mean that a button was chosen.
    EXPECT_EQ(select.PayType, 0);
    EXPECT_EQ(SwipedCardText, std::string(kTrack1) + "\r\n" + kTrack2);
}

TEST_F(PayTypeSelectTest, WithoutCardProcessingTheHiddenBoxStillTakesTheReaderButAcceptsNothing) {
    CPayTypeSelect select;
    const intptr_t result = Run(select, [&](CWindowProbe& d) {
        EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        // Both tracks come in one read, so it is refused because card processing is off and not
        // because half of it is lacking.
        TypeRead(d, std::string(kTrack1) + kTrack2);
        EXPECT_EQ(ErrorBeeps(), 0);
        EXPECT_EQ(d.Text(IDC_PTS_SWIPE), "");
        EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(SwipedCardText.empty());
}

TEST_F(PayTypeSelectTest, AHandlingChargeIsStoredWithTheSaleAndTheQuickCashFollows) {
    // This action must be in place before the payment window runs, because the click on the
    // handling button opens the number pad from inside the other action.
    Driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        // The pad fills from the right with two decimals: 5, 0, 0 gives 5.00.
        for (UINT digit : {IDC_NP_DIGIT0 + 5, IDC_NP_DIGIT0, IDC_NP_DIGIT0}) d.Click(digit);
        d.Click(IDOK);
    });
    CPayTypeSelect select;
    Run(select, [&](CWindowProbe& d) {
        d.Click(IDC_PTS_HANDLING);
        EXPECT_EQ(d.Text(IDC_PTS_EXACT), "5,00");  // the sale has no lines: the handling is all
        EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        d.Click(IDCANCEL);
    });
    EXPECT_FLOAT_EQ(CurrentSale.Handling, 5);
    // A second sale object is read back from the store, which shows that the charge was written
    // and not just set in CurrentSale.
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(CurrentSale.InvoiceNumber));
    EXPECT_FLOAT_EQ(stored.Handling, 5);
    EXPECT_FLOAT_EQ(stored.Total, 5);
    EXPECT_FLOAT_EQ(stored.Balance, 5);
}

TEST_F(PayTypeSelectTest, TheTenderAsksThroughItsWindowsWithTheCashBackAskedSoFar) {
    Driver.OnDialog(IDD_PAYTYPE_SELECT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PTS_EXACT), "100,50");  // 80.50 and 20.00 back
        d.Click(IDC_PTS_EXACT);
    });
    uint8_t payType = 0;
    float amount = 0;
    // Cash back already asked for is passed as a negative amount: 80.50 - (-20.00) makes 100.50 to
    // pay.
    ASSERT_TRUE(SelectPayType(-20, payType, amount));
    EXPECT_EQ(payType, 16);
    EXPECT_FLOAT_EQ(amount, 100.50f);
    Driver.OnDialog(IDD_PAYTYPE_CCSELECT, [](CWindowProbe& d) { d.Click(IDC_CCS_CARD + 3); });
    // The brand window overwrites the 16 left by the first call with the brand's own type, 9 for
    // the button at index 3.
    ASSERT_TRUE(SelectCardBrand(payType));
    EXPECT_EQ(payType, 9);
    Driver.OnDialog(IDD_PAYTYPE_SELECT, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_FALSE(SelectPayType(0, payType, amount));
}

TEST_F(PayTypeSelectTest, FoodStampsShowTheEligibleAmount) {
    // Food stamps are not offered in the fixture's settings, so the table is changed before the
    // window is built.
    Head.PayTypeTable[kPayOffered][kPayFoodStamps] = 1;
    CPayTypeSelect select;
    Run(select, [&](CWindowProbe& d) {
        EXPECT_TRUE(d.IsVisible(IDC_PTS_FOODSTAMP));
        EXPECT_TRUE(d.IsVisible(IDC_PTS_FOODSTAMP_LABEL));
        d.Click(IDC_PTS_FOODSTAMP);
        EXPECT_EQ(d.FocusedId(), IDC_PTS_SWIPE);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{TermTable.Term(526) + ": " + FormatMoney(0)});
}

// The panels: near black inside their frames, green words and amounts, the balance in red in
// large type in the middle of its panel.
TEST_F(PayTypeSelectTest, ThePanelsArePaintedWithTheSaleAndTheBalanceInLargeRedType) {
    EXPECT_EQ(TermTable.Term(31), "Subtotal");
    EXPECT_EQ(TermTable.Term(32), "Moms");
    EXPECT_EQ(TermTable.Term(53), "Saldo");
    CPayTypeSelect select;
    Run(select, [&](CWindowProbe& d) {
        const std::string png = Png("pay_type_select_panels.png");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap shot;
        // The saved picture is loaded again, so the checks below work on the pixels that were
        // painted.
        ASSERT_TRUE(shot.LoadFile(png));
        auto count = [&](const CRect& r, COLORREF color) {
            int n = 0;
            for (int x = r.left; x < r.right; ++x)
                for (int y = r.top; y < r.bottom; ++y) n += shot.GetPixel(x, y) == color;
            return n;
        };
        for (int n = 0; n < 5; ++n) {
            const CRect frame = d.ControlRect(IDC_PTS_SUBTOTAL_FRAME + n);
            CRect panel = frame;
            // Six pixels in from each edge lies the panel inside its frame. The point three pixels
            // in is still frame, so it must not have the panel's colour.
            panel.DeflateRect(6, 6);
            EXPECT_EQ(shot.GetPixel(panel.left, panel.bottom - 1), RGB(4, 0, 0)) << n;
            EXPECT_EQ(shot.GetPixel(panel.right - 1, panel.bottom - 1), RGB(4, 0, 0)) << n;
            EXPECT_NE(shot.GetPixel(frame.left + 3, frame.top + 3), RGB(4, 0, 0)) << n;
            // The frames' ids follow each other, and the fifth, n == 4, is the balance with its
            // red ink.
            const COLORREF ink = n == 4 ? RGB(255, 0, 20) : RGB(20, 250, 0);
            EXPECT_GT(count(panel, ink), 20) << n;
        }
        // The amount: the red below the label row, centred both ways and 48 pixels high.
        CRect panel = d.ControlRect(IDC_PTS_BALANCE_FRAME);
        panel.DeflateRect(6, 6);
        // The box starts inside out, so the first red pixel sets all four sides. If there is none,
        // left stays above right and the ASSERT_LT below stops the test.
        int left = panel.right, right = panel.left, top = panel.bottom, bottom = panel.top;
        for (int x = panel.left; x < panel.right; ++x)
            for (int y = panel.top + 24; y < panel.bottom; ++y)
                if (shot.GetPixel(x, y) == RGB(255, 0, 20)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LT(left, right);
        EXPECT_GT(left, panel.left + 2);  // nothing cut off
        EXPECT_LT(right, panel.right - 3);
        EXPECT_NEAR((left + right) / 2.0, (panel.left + panel.right) / 2.0, 4);
        EXPECT_GE(bottom - top, 26);  // figures of 48-pixel type
        EXPECT_NEAR((top + bottom) / 2.0, (panel.top + panel.bottom) / 2.0, 6);
        d.Click(IDCANCEL);
    });
}

}  // namespace

// A window left open on the screen does no work: painting it asks for no further paint.
TEST_F(PayTypeSelectTest, AnOpenWindowGoesQuiet) {
    CPayTypeSelect select;
    Run(select, [&](CWindowProbe& d) {
        // This first pump takes the paints left from opening the window, which would otherwise be
        // counted below.
        Driver.Pump();
        EXPECT_EQ(Driver.CountPaints([&] {
            for (int n = 0; n < 5; ++n) Driver.Pump();
        }), 0);
        d.Click(IDCANCEL);
    });
}
