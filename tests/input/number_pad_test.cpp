// The touch amount pad: keying, the display, quick cash, Exact and the sign, currencies.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/amount_entry.h"
#include "input/number_pad.h"
#include "platform/dc.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "resources/number_pad.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// Checks the amount pad twice: first the functions behind it, on plain values, then the CNumberPad
// window with scripted clicks. Run hands the script to a driver, opens the pad modally and reads
// Amount after it closes, so expectations on the window sit in the script and those on the amount
// follow Run. The amount is read back from the centred display text, which makes the number format
// part of the result. DanishLocale therefore sets comma decimals and dot groups while it lives and
// resets the locale when it ends.
struct DanishLocale {
    DanishLocale() { SetUserLocale("da_DK"); }
    ~DanishLocale() { SetUserLocale(""); }
};

// An odd length leaves the result one short, as the halved padding rounds down. The text must not
// be longer than PadDisplayWidth: size() is unsigned, so the difference would wrap to a huge
// count.
std::string Centered(const std::string& text) {
    const std::string pad((PadDisplayWidth - text.size()) / 2, ' ');
    return pad + text + pad;
}

// With a width of 24, five characters get (24 - 5) / 2 = 9 spaces on both sides. The 30-character
// text loses one character at either end and stays 28 long, so a long text is not cut down to 24.
TEST(AmountEntry, CenterTextPadsEvenlyAndCutsLongTexts) {
    struct Case { std::string In, Out; };
    const Case kCases[] = {
        {"", std::string(24, ' ')},
        {"1,23", std::string(10, ' ') + "1,23" + std::string(10, ' ')},
        {"12345", std::string(9, ' ') + "12345" + std::string(9, ' ')},  // 23 characters
        {std::string(24, 'x'), std::string(24, 'x')},
        {"a" + std::string(28, '5') + "z", std::string(28, '5')},
    };
    for (const auto& c : kCases) EXPECT_EQ(CenterText(c.In), c.Out) << c.In;
}

// Keys fill the number from the right: 1, 2, 3 reads 0,01, then 0,12, then 1,23. Twelve digits is
// the limit; Key answers false for the thirteenth and leaves the count and text alone.
TEST(AmountEntry, DigitsShiftInBehindTwoDecimals) {
    DanishLocale locale;
    struct Case { const char* Keys; const char* Text; };
    const Case kCases[] = {{"5", "0,05"}, {"25", "0,25"}, {"123", "1,23"}, {"500", "5,00"}, {"100000", "1.000,00"}};
    for (const auto& c : kCases) {
        CAmountKeys keys;
        for (const char* k = c.Keys; *k; ++k) EXPECT_TRUE(keys.Key(*k));
        EXPECT_EQ(keys.Text(), c.Text) << c.Keys;
    }
    CAmountKeys full;
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(full.Key('9'));
    EXPECT_FALSE(full.Key('1'));
    EXPECT_EQ(full.DigitCount, 12);
    EXPECT_EQ(full.Text(), "9.999.999.999,99");
}

TEST(AmountEntry, QuickCashComesFromTheDenominationsAndShowsEachAmountOnce) {
    const CHead head;
    const auto cash = QuickCashAmounts(head.DrawerDenominations);
    const double kDefaults[] = {20, 50, 70, 100, 200, 300, 500, 700, 1000, 1000, 1500, 0};
    for (int i = 0; i < kQuickCashButtons; ++i) {
        EXPECT_EQ(cash[i].Amount, kDefaults[i]) << i;
        // The 1000 note repeats 2 x 500; no 13th denomination.
        EXPECT_EQ(cash[i].Shown, i != 9 && i != 11) << i;
    }
    // The slot after 500 is 0 here. Buttons 9 and 10, which held 1000 and 1500, go away, while
    // button 8 stays because it is made from two 500 notes.
    float noBigNotes[14] = {0.25f, 0.5f, 1, 2, 5, 10, 20, 50, 100, 200, 500, 0, 0, 0};
    const auto fewer = QuickCashAmounts(noBigNotes);
    EXPECT_FALSE(fewer[9].Shown);
    EXPECT_FALSE(fewer[10].Shown);
    EXPECT_TRUE(fewer[8].Shown);
    float unset[14] = {};  // a zero amount shows once too
    const auto zeros = QuickCashAmounts(unset);
    for (int i = 0; i < kQuickCashButtons; ++i) EXPECT_EQ(zeros[i].Shown, i == 0) << i;
}

TEST(AmountEntry, TheAmountOfADisplay) {
    DanishLocale locale;
    struct Case { const char* Name; std::string Display; float Sign, Exact; double Rate; bool HideSign; float Amount; };
    const Case kCases[] = {
        {"keyed", Centered("1,23"), 1, 0, 0, false, 1.23f},
        {"negative", Centered("5,00"), -1, 0, 0, false, -5.0f},
        {"empty gives exact", std::string(24, ' '), 1, 12.5f, 0, false, 12.5f},
        {"empty after sign", std::string(24, ' '), -1, 12.5f, 0, false, 12.5f},
        {"exact stays local money", std::string(24, ' '), 1, 100, 7.45, false, 100},
        {"converted", Centered("10,00"), 1, 0, 7.45, false, 74.5f},
        {"no usable rate", Centered("10,00"), 1, 0, 0.01, false, 10},
        {"grouped", Centered("1.000,00"), 1, 0, 0, false, 1000},
        {"typed negative without the sign key", Centered("-5"), 1, 0, 0, true, 5},
        {"no number", Centered("abc"), 1, 3, 0, false, 0},
    };
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(PadAmount(c.Display, c.Sign, c.Exact, c.Rate, c.HideSign), c.Amount) << c.Name;
    EXPECT_EQ(WithoutSign("(-5)"), "5");
}

class NumberPadTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        SetFieldText(LocalSet.ScreenFont, "Arial");
    }
    // The rows go through a table that ends with this function, so the pad has to find the
    // currencies in the data folder. Rates are local money per unit: 10 at 7.45 makes 74.5.
    void AddCurrencies(const std::vector<std::pair<std::string, float>>& rates) {
        CListTable list;
        for (const auto& [name, rate] : rates) list.Add(name, "", rate, "Exchange Rates");
    }
    // Runs the pad with the action and answers its result and amount.
    std::pair<intptr_t, float> Run(CNumberPad& pad, CTestDriver::DialogAction action) {
        CUiDriver driver;
        driver.OnDialog(IDD_NUMBERPAD, std::move(action));
        intptr_t result = pad.DoModal();
        return {result, pad.Amount};
    }
    // Digits rely on the button ids following IDC_NP_DIGIT0 in order. Pass no letters other than C
    // and Z: the last branch would work out an id from them as if they were digits.
    static void Keys(CWindowProbe& d, const char* keys) {
        for (; *keys; ++keys) {
            if (*keys == '-') d.Click(IDC_NP_SIGN);
            else if (*keys == 'C') d.Click(IDC_NP_CLEAR);
            else if (*keys == 'Z') d.Click(IDC_NP_DOUBLE_ZERO);
            else d.Click(IDC_NP_DIGIT0 + (*keys - '0'));
        }
    }
    std::string Png(const std::string& name) const { return std::filesystem::absolute(name).string(); }
    DanishLocale Locale;
};

TEST_F(NumberPadTest, QuickCashLabelsAndAButtonGivesItsAmount) {
    CNumberPad pad;
    pad.Caption = "Enter Cash Deposit";
    auto [result, amount] = Run(pad, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Cash Deposit");
        const char* kLabels[] = {"20,00",  "50,00",  "70,00",    "100,00",   "200,00",   "300,00",
                                 "500,00", "700,00", "1.000,00", "1.000,00", "1.500,00"};
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(d.Text(IDC_NP_QUICK + i), kLabels[i]) << i;
            EXPECT_EQ(d.IsVisible(IDC_NP_QUICK + i), i != 9) << i;  // 1.000,00 once
        }
        EXPECT_FALSE(d.IsVisible(IDC_NP_QUICK + 11));
        EXPECT_FALSE(d.IsVisible(IDC_NP_EXACT));
        EXPECT_TRUE(d.IsVisible(IDC_NP_SIGN));
        d.Click(IDC_NP_QUICK + 8);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FLOAT_EQ(amount, 1000);
}

// The display shows no minus: the sign is held apart, so -500 reads 5,00 but gives -5.
TEST_F(NumberPadTest, KeyedDigitsShowCentredAndOkGivesTheAmount) {
    struct Case { const char* Keys; std::string Display; float Amount; };
    const Case kCases[] = {
        {"123", std::string(10, ' ') + "1,23" + std::string(10, ' '), 1.23f},
        {"5", Centered("0,05"), 0.05f},
        {"1234567890123", Centered("1.234.567.890,12"), 1234567890.12f},   // the 13th is ignored
        {"12345678901Z", Centered("1.234.567.890,10"), 1234567890.1f},     // "00" adds one zero
        {"-500", Centered("5,00"), -5},
        {"-C7", Centered("0,07"), -0.07f},  // Clear keeps the sign
    };
    for (const auto& c : kCases) {
        CNumberPad pad;
        pad.Amount = 99;  // lost: the window starts from 0
        std::string shown;
        auto [result, amount] = Run(pad, [&](CWindowProbe& d) {
            Keys(d, c.Keys);
            shown = d.Text(IDC_NP_DISPLAY);
            d.Click(IDOK);
        });
        EXPECT_EQ(shown, c.Display) << c.Keys;
        // Near 1.2 billion a float steps by 128, so this cannot tell ,12 from ,10; the display
        // comparison above is what checks the last digits.
        EXPECT_FLOAT_EQ(amount, c.Amount) << c.Keys;
    }
}

TEST_F(NumberPadTest, ExactAndAnEmptyEntryGiveTheProposedAmount) {
    struct Case { const char* Keys; int Button; float Amount; };
    // OK on an empty entry ignores the sign key, while Exact applies it: the sign key and then
    // Exact gives -42.5. Exact also drops keyed digits, so 77 has no effect.
    const Case kCases[] = {
        {"", IDOK, 42.5f}, {"-", IDOK, 42.5f}, {"-", IDC_NP_EXACT, -42.5f}, {"77", IDC_NP_EXACT, 42.5f},
    };
    for (const auto& c : kCases) {
        CNumberPad pad;
        pad.ExactAmount = 42.5f;
        auto [result, amount] = Run(pad, [&](CWindowProbe& d) {
            EXPECT_TRUE(d.IsVisible(IDC_NP_EXACT));
            Keys(d, c.Keys);
            d.Click(c.Button);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_FLOAT_EQ(amount, c.Amount) << c.Keys << " " << c.Button;
    }
    // Without a proposed amount an empty entry comes to 0.
    CNumberPad nothing;
    EXPECT_FLOAT_EQ(Run(nothing, [](CWindowProbe& d) { d.Key(VK_RETURN); }).second, 0);
    CNumberPad cancelled;
    EXPECT_EQ(Run(cancelled, [](CWindowProbe& d) { Keys(d, "12"); d.Key(VK_ESCAPE); }).first, IDCANCEL);
}

TEST_F(NumberPadTest, WithoutTheSignKeyNoNegativeAmountComesBack) {
    CNumberPad pad;
    pad.HideSignButton = 1;
    auto [result, amount] = Run(pad, [](CWindowProbe& d) {
        EXPECT_FALSE(d.IsVisible(IDC_NP_SIGN));
        EXPECT_EQ(d.FocusedId(), IDC_NP_EDIT);
        // The box itself is rewritten as the text arrives, so the minus and the brackets that
        // would mean a negative number are gone before OK reads the display.
        d.SetText(IDC_NP_EDIT, "-5");
        EXPECT_EQ(d.Text(IDC_NP_EDIT), "5");
        d.SetText(IDC_NP_EDIT, "(7,5)");
        EXPECT_EQ(d.Text(IDC_NP_DISPLAY), Centered("7,5"));
        d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(amount, 7.5f);
}

TEST_F(NumberPadTest, TypingShowsTheTextCentredAndTheDisplayIsLargeGreenOnBlack) {
    CNumberPad pad;
    Run(pad, [&](CWindowProbe& d) {
        d.SetText(IDC_NP_EDIT, "a" + std::string(28, '1') + "z");
        EXPECT_EQ(d.Text(IDC_NP_DISPLAY), std::string(28, '1'));
        d.SetText(IDC_NP_EDIT, "12,5");
        LOGFONT font;
        d.Window()->GetDlgItem(IDC_NP_DISPLAY)->GetFont()->GetLogFont(&font);
        // A negative height asks for character height in pixels. 48 points at 96 dpi are 48 x 96 /
        // 72 = 64.
        EXPECT_EQ(font.lfHeight, -MulDiv(48, GetScreenDpiY(), 72));
        if (GetScreenDpiY() == 96) { EXPECT_EQ(font.lfHeight, -64); }
        EXPECT_STREQ(font.lfFaceName, "Arial");
        EXPECT_TRUE(d.SavePng(Png("number_pad.png")));
        EXPECT_TRUE(d.IsVisible(IDC_NP_QUICK + 8));
        EXPECT_FALSE(d.IsVisible(IDC_NP_QUICK + 9)) << "1.000,00 shows once";
        // The window is saved and loaded again to read its pixels. Three pixels in from the corner
        // lies background; the scan then looks for one pixel in the exact text colour, as the
        // place of the glyphs depends on the font.
        const std::string png = ProcessTempPath("number_pad.png");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap shot;
        ASSERT_TRUE(shot.LoadFile(png));
        std::filesystem::remove(png);
        const CRect display = d.ControlRect(IDC_NP_DISPLAY);
        EXPECT_EQ(shot.GetPixel(display.left + 3, display.top + 3), RGB(0, 0, 0));
        bool green = false;
        for (int x = display.left; x < display.right && !green; ++x)
            for (int y = display.top; y < display.bottom && !green; ++y) green = shot.GetPixel(x, y) == RGB(0, 220, 20);
        EXPECT_TRUE(green);
        d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(pad.Amount, 12.5f);
}

TEST_F(NumberPadTest, ThreeCurrenciesAreButtonsAndTheChosenRateConvertsKeyedAmountsOnly) {
    AddCurrencies({{"Dollar", 6.9f}, {"Euro", 7.45f}, {"Krone", 1}});
    struct Case { const char* Keys; int Button; float Amount; };
    // Euro is chosen, so keyed 10,00 gives 74.5 and the 20,00 button gives 20 x 7.45 = 149,
    // ignoring the 1000 keyed before it.
    const Case kCases[] = {
        {"1000", IDOK, 74.5f},
        {"", IDOK, 100},            // the balance is local money
        {"", IDC_NP_EXACT, 100},
        {"1000", IDC_NP_QUICK, 149},  // 20,00 in euro
    };
    for (const auto& c : kCases) {
        CNumberPad pad;
        pad.UseCurrencies = 1;
        pad.ExactAmount = 100;
        auto [result, amount] = Run(pad, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_NP_CURRENCY), "Dollar");
            EXPECT_EQ(d.Text(IDC_NP_CURRENCY + 1), "Euro");
            EXPECT_EQ(d.Text(IDC_NP_CURRENCY + 2), "Krone");
            EXPECT_FALSE(d.IsVisible(IDC_NP_CURRENCY + 3));
            EXPECT_FALSE(d.IsVisible(IDC_NP_CURRENCY_LIST));
            d.Click(IDC_NP_CURRENCY);
            d.Click(IDC_NP_CURRENCY + 1);
            EXPECT_EQ(d.Checked(IDC_NP_CURRENCY), BST_UNCHECKED);
            Keys(d, c.Keys);
            if (c.Keys[0] && c.Button == IDOK) { EXPECT_TRUE(d.SavePng(Png("number_pad_currencies.png"))); }
            d.Click(c.Button);
        });
        EXPECT_FLOAT_EQ(amount, c.Amount) << c.Keys << " " << c.Button;
        // Exact resets the choice to -1; OK keeps 1, the euro's place in the row, even when the
        // empty entry took the balance.
        EXPECT_EQ(pad.CurrencyChoice, c.Button == IDC_NP_EXACT ? -1 : 1);
    }
}

TEST_F(NumberPadTest, SevenCurrenciesAreASortedListAndNoneShortenTheWindow) {
    CSize withButtons, without;
    // The same pad is measured with one currency and then with none. The sizes are copied out in
    // the scripts, because the windows are gone once Run returns.
    AddCurrencies({{"Euro", 7.45f}});
    {
        CNumberPad pad;
        pad.UseCurrencies = 1;
        Run(pad, [&](CWindowProbe& d) {
            CRect r;
            d.Window()->GetWindowRect(&r);
            withButtons = r.Size();
            d.Click(IDCANCEL);
        });
    }
    std::filesystem::remove(DataPath("Exchge.tlr"));
    {
        CNumberPad pad;
        pad.UseCurrencies = 1;
        Run(pad, [&](CWindowProbe& d) {
            CRect r;
            d.Window()->GetWindowRect(&r);
            without = r.Size();
            for (int i = 0; i < kCurrencyButtons; ++i) EXPECT_FALSE(d.IsVisible(IDC_NP_CURRENCY + i));
            d.Click(IDCANCEL);
        });
        // The pad itself switches the option off when it finds no currency.
        EXPECT_EQ(pad.UseCurrencies, 0);
    }
    EXPECT_EQ(without.cy, withButtons.cy - kCurrencyRowPixels);
    EXPECT_EQ(without.cx, withButtons.cx);

    AddCurrencies({{"Zloty", 1.7f}, {"Euro", 7.45f}, {"Pund", 0}, {"Dollar", 6.9f}, {"Krona", 0.7f}, {"Franc", 7},
                   {"Yen", 0.05f}});
    CNumberPad pad;
    pad.UseCurrencies = 1;
    auto [result, amount] = Run(pad, [&](CWindowProbe& d) {
        EXPECT_TRUE(d.IsVisible(IDC_NP_CURRENCY_LIST));
        const char* kSorted[] = {"Dollar", "Euro", "Franc", "Krona", "Pund", "Yen", "Zloty"};
        ASSERT_EQ(d.RowCount(IDC_NP_CURRENCY_LIST), 7);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(d.RowText(IDC_NP_CURRENCY_LIST, i), kSorted[i]);
        CRect r;
        d.Window()->GetWindowRect(&r);
        // The list takes no row of its own: the window is as high as with no currency at all.
        EXPECT_EQ(r.Height(), without.cy);
        d.PickText(IDC_NP_CURRENCY_LIST, "Pund");  // no usable rate: the amount stays as keyed
        Keys(d, "1000");
        d.Click(IDOK);
    });
    EXPECT_FLOAT_EQ(amount, 10);
}

}  // namespace
