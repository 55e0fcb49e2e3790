// The prompt windows and their one-call helpers.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/prompt_answers.h"
#include "input/prompts.h"
#include "platform/format.h"
#include "platform/text.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Checks the prompts from both ends: first the functions that read typed numbers and dates and
// count an age, then the windows themselves. A test registers a handler for a dialog id before
// making the call that opens the window; the handler looks at it, types or clicks, and the answer
// is checked once the call returns. Handlers queued for one id are used up in the order they were
// added. The fixture renews Head, while a test that changes TermTable or VendorList puts it back
// itself. Png names the pictures, which land in the working directory.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Reading stops at the first character after the number that is no digit, so 12abc is 12, and text
// without a number counts as a taken 0. A value past 16 bits is refused instead of wrapped: 70000
// would otherwise come out as 4464. The number is compared on success alone.
TEST(PromptAnswers, TypedNumbersReadTheirLeadingDigitsWithinSixteenBits) {
    struct Case { const char* Text; bool Taken; int16_t Number; };
    const Case kCases[] = {
        {"150", true, 150},      {"12abc", true, 12},       {"  -7", true, -7},     {"+3", true, 3},
        {"abc", true, 0},        {"", true, 0},             {"32767", true, 32767}, {"-32768", true, -32768},
        {"32768", false, 0},     {"70000", false, 0},       {"-40000", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : kCases) {
        int16_t n = 0;
        EXPECT_EQ(ReadTypedNumber(c.Text, n), c.Taken) << c.Text;
        if (c.Taken) { EXPECT_EQ(n, c.Number) << c.Text; }
    }
}

// 2026 is passed in as the last year accepted, and 1900 is the first. Month and day need two
// digits, so 2000/3/16 is refused. The day is checked against its month and leap year: 29 February
// passes in 2000 and fails in 2001.
TEST(PromptAnswers, TypedDatesMustBeRealBirthDates) {
    struct Case { const char* Text; bool Taken; int Year, Month, Day; };
    const Case kCases[] = {
        {"2000/03/16", true, 2000, 3, 16}, {"1900-01-01", true, 1900, 1, 1}, {"2026 12 31", true, 2026, 12, 31},
        {"1899/12/31", false, 0, 0, 0},    {"2027/01/01", false, 0, 0, 0},   {"2001/04/31", false, 0, 0, 0},
        {"2001/02/29", false, 0, 0, 0},    {"2000/02/29", true, 2000, 2, 29}, {"2000/13/01", false, 0, 0, 0},
        {"2000/3/16", false, 0, 0, 0},     {"2000/03", false, 0, 0, 0},      {"abcd/ef/gh", false, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(ReadTypedDate(c.Text, 2026, y, m, d), c.Taken) << c.Text;
        if (c.Taken) { EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.Year, c.Month, c.Day)) << c.Text; }
    }
}

// The birthday itself completes the year: born 15 March 2000 is 26 on 15 March 2026, born a day
// later is still 25.
TEST(PromptAnswers, AgeCountsWholeYears) {
    CDateTime::Parts march15;
    march15.Year = 2026, march15.Month = 3, march15.Day = 15;
    EXPECT_EQ(AgeOn(2000, 3, 15, march15), 26);
    EXPECT_EQ(AgeOn(2000, 3, 16, march15), 25);
    EXPECT_EQ(AgeOn(2000, 2, 28, march15), 26);
    EXPECT_EQ(AgeOn(2000, 4, 1, march15), 25);
}

class PromptTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
    }
};

// Ports 0 to 4 fill the first row of five buttons. The window is cut where button 5 would start,
// so the unused rows leave no empty space.
TEST_F(PromptTest, PortNumberShowsOneRowAndEndsAboveTheNext) {
    CUiDriver driver;
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter the Port#");
        for (int n = 0; n <= 20; ++n) EXPECT_EQ(d.IsVisible(IDC_ASKNUMBER_0 + n), n <= 4) << n;
        EXPECT_EQ(d.ClientSize().cy, d.ControlRect(IDC_ASKNUMBER_0 + 5).top);
        EXPECT_EQ(d.Text(IDC_ASKNUMBER_0 + 3), "");  // a picture, no text
        d.Click(IDC_ASKNUMBER_0 + 3);
    });
    EXPECT_EQ(AskPortNumber(), 3);
}

// With both closing arguments 0, button 0, the entry box and OK are gone, so a click on the one
// button left is the answer. The height still covers a full row.
TEST_F(PromptTest, ASingleButtonWithoutEntryBox) {
    CUiDriver driver;
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Registers#");
        for (int n = 0; n <= 20; ++n) EXPECT_EQ(d.IsVisible(IDC_ASKNUMBER_0 + n), n == 1) << n;
        EXPECT_FALSE(d.IsVisible(IDC_PROMPT_ENTRY));
        EXPECT_FALSE(d.IsVisible(IDOK));
        EXPECT_EQ(d.ClientSize().cy, d.ControlRect(IDC_ASKNUMBER_0 + 5).top);
        d.Click(IDC_ASKNUMBER_0 + 1);
    });
    EXPECT_EQ(AskNumber(1, 0, "Enter Registers#", 0, 0), 1);
}

TEST_F(PromptTest, TypedNumbersAreTakenWithinSixteenBits) {
    CUiDriver driver;
    // A limit of 999 still shows 21 buttons, 0 to 20; larger numbers such as 150 have to be typed.
    // An empty title falls back to the standard caption.
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Number");
        for (int n = 0; n <= 20; ++n) EXPECT_TRUE(d.IsVisible(IDC_ASKNUMBER_0 + n)) << n;
        EXPECT_EQ(d.Text(IDC_PROMPT_ENTRY), "6");
        EXPECT_EQ(d.FocusedId(), IDC_PROMPT_ENTRY);
        EXPECT_TRUE(d.SavePng(Png("ask_number.png")));
        d.SetText(IDC_PROMPT_ENTRY, "150");
        d.Key(VK_RETURN);
    });
    EXPECT_EQ(AskNumber(999, 6, "", 1, 1), 150);

    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        d.SetText(IDC_PROMPT_ENTRY, "12abc");
        d.Click(IDOK);
    });
    EXPECT_EQ(AskNumber(20, 0, "", 1, 1), 12);

    // A refused number opens a message box and leaves the window open, so the script can type
    // again. The expectation for the box is set first, as it appears inside the click on OK. The
    // -5 is then taken: a typed entry may be negative, though no button is.
    driver.ExpectMessageBox("Enter a number from -32768 to 32767.", IDOK);
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        d.SetText(IDC_PROMPT_ENTRY, "70000");
        d.Click(IDOK);
        ASSERT_TRUE(d.Window()->IsWindow());
        d.SetText(IDC_PROMPT_ENTRY, "-5");
        d.Click(IDOK);
    });
    EXPECT_EQ(AskNumber(20, 0, "", 1, 1), -5);
}

// Escape discards the typed 9 and hands back the number given, 3. AskQuantity gives 0 in that
// case.
TEST_F(PromptTest, EscapeAndTheCloseBoxLeaveTheNumber) {
    CUiDriver driver;
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Seat#");
        d.SetText(IDC_PROMPT_ENTRY, "9");
        d.Key(VK_ESCAPE);
    });
    EXPECT_EQ(AskSeatNumber(3), 3);
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter the Quantity");
        d.Key(VK_ESCAPE);
    });
    EXPECT_EQ(AskQuantity(), 0);
    // Closing the window answers IDOK, not IDCANCEL, with the number unchanged, so the result does
    // not tell a caller that nothing was chosen.
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) { d.Close(); });
    CAskNumber ask;
    ask.Number = 8;
    EXPECT_EQ(ask.DoModal(), IDOK);
    EXPECT_EQ(ask.Number, 8);
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) { d.Click(IDC_ASKNUMBER_0 + 20); });
    EXPECT_EQ(AskCustomersAtTable(2), 20);
}

TEST_F(PromptTest, LabelFormatsCarryTheirNamesAndEveryCloseChoosesOne) {
    CUiDriver driver;
    driver.OnDialog(IDD_ASKLABELFORMAT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Choose Label");
        EXPECT_EQ(d.Text(IDC_CHOICE_1), "Lable 1");
        EXPECT_EQ(d.Text(IDC_CHOICE_1 + 1), "Lable 2");
        EXPECT_EQ(d.Text(IDC_CHOICE_1 + 2), "Lable 3");
        d.Key(VK_ESCAPE);
    });
    // Starts at 2 so that the 0 left by Escape is seen to be written. Escape picks the first label
    // and the call still answers true, so a caller gets a format from it and not a cancel. Formats
    // count from 0, the third button being 2.
    int16_t format = 2;
    EXPECT_TRUE(AskLabelFormat(format));
    EXPECT_EQ(format, 0);
    driver.OnDialog(IDD_ASKLABELFORMAT, [](CWindowProbe& d) { d.Click(IDC_CHOICE_1 + 2); });
    EXPECT_TRUE(AskLabelFormat(format));
    EXPECT_EQ(format, 2);
}

TEST_F(PromptTest, EditOrDeleteTellsDeleteApartFromCancel) {
    struct Case { int Button; intptr_t Result; int32_t Delete; };
    // Delete and Cancel both end with IDCANCEL; the Delete flag separates them, so a caller must
    // look at it before treating the result as a cancel.
    const Case kCases[] = {{IDC_EDIT_EDIT, IDOK, 0}, {IDC_EDIT_DELETE, IDCANCEL, 1}, {IDCANCEL, IDCANCEL, 0}};
    for (const auto& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(IDD_EDITDELETE, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Edit or Delete");
            d.Click(c.Button);
        });
        CEditDelete ask;
        EXPECT_EQ(ask.DoModal(), c.Result) << c.Button;
        EXPECT_EQ(ask.Delete, c.Delete) << c.Button;
    }
}

TEST_F(PromptTest, ChangeSizeAnswersBiggerOrSmaller) {
    struct Case { int Button; intptr_t Result; uint8_t Bigger; };
    // Both sizes end with IDOK, so Bigger carries the choice. It is 0 after a cancel too, which
    // makes the result the first thing to test.
    const Case kCases[] = {{IDC_SIZE_SMALLER, IDOK, 0}, {IDC_SIZE_BIGGER, IDOK, 1}, {IDCANCEL, IDCANCEL, 0}};
    for (const auto& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(IDD_CHANGESIZE, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Change Size");
            if (c.Button == IDCANCEL) { EXPECT_TRUE(d.SavePng(Png("change_size.png"))); }
            d.Click(c.Button);
        });
        CChangeSize ask;
        EXPECT_EQ(ask.DoModal(), c.Result);
        EXPECT_EQ(ask.Bigger, c.Bigger);
    }
}

TEST_F(PromptTest, SuppliersAreChosenByNameUnderTheSupplierWord) {
    const std::string before = TermTable.Term(87);
    TermTable.SetTerm(87, "Leverand\xF8r");
    VendorList.Clear();
    const char* kNames[] = {"Nordic Foods", "Anker Bakery"};
    for (int i = 0; i < 2; ++i) {
        // Ids start at 5 and the names are out of order, so the answer 5 for Nordic Foods shows
        // that the id follows the name and not the sorted row, where Anker Bakery comes first.
        VendorList.IDs[i] = static_cast<uint8_t>(i + 5);
        SetFieldText(VendorList.Names[i], kNames[i]);
    }
    VendorList.Count = 2;
    CUiDriver driver;
    driver.OnDialog(IDD_ASKVENDOR, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Leverand\xF8r");
        EXPECT_EQ(d.RowText(IDC_PROMPT_LIST, 0), "Anker Bakery");
        d.PickText(IDC_PROMPT_LIST, "Nordic Foods");
        d.Click(IDOK);
    });
    CAskVendor ask;
    EXPECT_EQ(ask.DoModal(), IDOK);
    EXPECT_EQ(ask.VendorId, 5);
    // TermTable and VendorList are global; later tests would otherwise see the changed word and
    // the two suppliers.
    TermTable.SetTerm(87, before);
    VendorList.Clear();
}

TEST_F(PromptTest, TextPromptsTakeTheBoxOnOkOnly) {
    CUiDriver driver;
    driver.OnDialog(IDD_ASKDESC2, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Information");
        EXPECT_EQ(d.Text(IDC_PROMPT_TEXT), "Name on the gift card");
        EXPECT_EQ(d.Text(IDC_PROMPT_ENTRY), "Ann");
        EXPECT_TRUE(d.SavePng(Png("ask_desc2.png")));
        d.SetText(IDC_PROMPT_ENTRY, "Ann Berg");
        d.Key(VK_RETURN);
    });
    // Text goes in as the prefilled entry and comes back changed on OK. After Escape or Cancel it
    // keeps its old value, whatever was typed.
    CAskDesc2 desc;
    desc.Prompt = "Name on the gift card";
    desc.Text = "Ann";
    EXPECT_EQ(desc.DoModal(), IDOK);
    EXPECT_EQ(desc.Text, "Ann Berg");

    driver.OnDialog(IDD_ASKDESC2, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Serial#");
        d.SetText(IDC_PROMPT_ENTRY, "x");
        d.Key(VK_ESCAPE);
    });
    CAskDesc2 serial;
    serial.Caption = "Serial#";
    serial.Text = "keep";
    EXPECT_EQ(serial.DoModal(), IDCANCEL);
    EXPECT_EQ(serial.Text, "keep");

    driver.OnDialog(IDD_GETNAME, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Description");
        d.SetText(IDC_PROMPT_ENTRY, "Blue");
        d.Click(IDCANCEL);
    });
    CGetNameDlg name;
    name.Text = "Red";
    EXPECT_EQ(name.DoModal(), IDCANCEL);
    EXPECT_EQ(name.Text, "Red");

    driver.OnDialog(IDD_PROMPT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Message");
        EXPECT_EQ(d.Text(IDC_PROMPT_TEXT), "Printer is out of paper");
        d.Click(IDOK);
    });
    CPrompt prompt;
    prompt.Message = "Printer is out of paper";
    EXPECT_EQ(prompt.DoModal(), IDOK);
}

TEST_F(PromptTest, GetDateTakesTheCalendarsDayOnOk) {
    CUiDriver driver;
    driver.OnDialog(IDD_GETDATE, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Date");
        d.SetDate(IDC_PROMPT_CALENDAR, CDateTime::FromParts(2024, 2, 29));
        d.Click(IDOK);
    });
    CGetDate date;
    EXPECT_EQ(date.DoModal(), IDOK);
    CDateTime::Parts p;
    date.Date.GetParts(p);
    EXPECT_EQ(std::make_tuple(p.Year, p.Month, p.Day), std::make_tuple(2024, 2, 29));

    driver.OnDialog(IDD_GETDATE, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Delivery Date");
        d.SetDate(IDC_PROMPT_CALENDAR, CDateTime::FromParts(2024, 3, 1));
        d.Key(VK_ESCAPE);
    });
    CGetDate kept;
    kept.Caption = "Delivery Date";
    // The start value differs from the day set in the calendar, so a date taken over on Escape
    // would show.
    kept.Date = CDateTime::FromParts(2025, 1, 2);
    EXPECT_EQ(kept.DoModal(), IDCANCEL);
    EXPECT_EQ(kept.Date.Value, CDateTime::FromParts(2025, 1, 2).Value);
}

TEST_F(PromptTest, MonthAndYearChoosers) {
    CDateTime::Parts today;
    CDateTime::Now().GetParts(today);
    CUiDriver driver;
    driver.OnDialog(IDD_ASKYEAR, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Year");
        for (int i = 0; i < 12; ++i) EXPECT_EQ(d.Text(IDC_CHOICE_1 + i), std::to_string(today.Year + i));
        d.Click(IDC_CHOICE_1 + 2);
    });
    CAskYear year;
    EXPECT_EQ(year.DoModal(), IDOK);
    EXPECT_EQ(year.YearText, std::to_string(today.Year + 2));
    driver.OnDialog(IDD_ASKMONTH, [](CWindowProbe& d) {
        EXPECT_FALSE(d.Exists(IDCANCEL));
        d.Click(IDC_CHOICE_1 + 10);
    });
    CAskMonth month;
    EXPECT_EQ(month.DoModal(), IDOK);
    // Buttons count from 0 and months from 1: the button at offset 10 is November, month 11.
    EXPECT_EQ(month.Month, 11);
}

class AskDateTest : public PromptTest {
protected:
    CDateTime::Parts Today() const {
        CDateTime::Parts today;
        CDateTime::Now().GetParts(today);
        return today;
    }
    static void TypeDate(CWindowProbe& d, const std::string& text) {
        d.Focus(IDC_PROMPT_ENTRY);
        d.SetText(IDC_PROMPT_ENTRY, text);
        d.Key(VK_RETURN);  // moves on, as Tab does
    }
};

TEST_F(AskDateTest, TypedDatesGiveTheAgeAndOthersEmptyTheBox) {
    const CDateTime::Parts today = Today();
    CUiDriver driver;
    driver.OnDialog(IDD_ASKDATE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Date");
        EXPECT_EQ(d.Text(IDC_ASKDATE_DAY), "?");
        EXPECT_EQ(d.Text(IDC_ASKDATE_AGE), "");
        TypeDate(d, "2000/01/01");
        EXPECT_TRUE(d.Window()->IsWindow());
        EXPECT_NE(d.FocusedId(), IDC_PROMPT_ENTRY);
        EXPECT_EQ(d.Text(IDC_ASKDATE_YEAR), "2000");
        EXPECT_EQ(d.Text(IDC_ASKDATE_MONTH), "1");
        EXPECT_EQ(d.Text(IDC_ASKDATE_DAY), "1");
        // Someone born on 1 January has had this year's birthday on whatever day the test runs, so
        // plain subtraction gives the age.
        EXPECT_EQ(d.Text(IDC_ASKDATE_AGE), StrFormatInt("Age = %i", today.Year - 2000));
        EXPECT_TRUE(d.SavePng(Png("ask_date.png")));
        // Refused for a year before 1900, a year past the current one, a day April lacks, and
        // single digits. The box is emptied but the date taken before stays.
        for (std::string bad : {std::string("1899/12/31"), std::to_string(today.Year + 1) + "/01/01",
                                std::string("2001/04/31"), std::string("2001-4-3")}) {
            TypeDate(d, bad);
            EXPECT_EQ(d.Text(IDC_PROMPT_ENTRY), "") << bad;
            EXPECT_EQ(d.Text(IDC_ASKDATE_YEAR), "2000") << bad;
        }
        d.Click(IDOK);
    });
    CAskDate ask;
    EXPECT_EQ(ask.DoModal(), IDOK);
}

TEST_F(AskDateTest, PadsAndTheMonthChooserChangeOnePartEach) {
    CUiDriver driver;
    // The handler copies its arguments, as it runs long after this lambda has returned.
    auto pad = [&driver](const char* prompt, const char* digits, int close) {
        driver.OnDialog(IDD_PAD, [=](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), prompt);
            d.SetText(IDC_PAD_ENTRY, digits);
            d.Click(close);
        });
    };
    // Queued in the order of the clicks below: year, month, day, day, month, year, day. Keep both
    // in step. 31 is refused because April has 30 days, 1850 lies below 1900, and the last day is
    // cancelled, so 1990, 4 and 30 remain.
    pad("Enter Year of Birth", "1990", IDOK);
    driver.OnDialog(IDD_ASKMONTH, [](CWindowProbe& d) { d.Click(IDC_CHOICE_1 + 3); });  // April
    pad("Enter Day of Birth", "31", IDOK);                                             // no 31 April
    pad("Enter Day of Birth", "30", IDOK);
    driver.OnDialog(IDD_ASKMONTH, [](CWindowProbe& d) { d.Key(VK_ESCAPE); });
    pad("Enter Year of Birth", "1850", IDOK);
    pad("Enter Day of Birth", "12", IDCANCEL);
    driver.OnDialog(IDD_ASKDATE, [](CWindowProbe& d) {
        d.Click(IDC_ASKDATE_YEAR);
        d.Click(IDC_ASKDATE_MONTH);
        d.Click(IDC_ASKDATE_DAY);
        EXPECT_EQ(d.Text(IDC_ASKDATE_MONTH), "4");
        EXPECT_NE(d.Text(IDC_ASKDATE_DAY), "31");
        d.Click(IDC_ASKDATE_DAY);
        d.Click(IDC_ASKDATE_MONTH);
        d.Click(IDC_ASKDATE_YEAR);
        d.Click(IDC_ASKDATE_DAY);
        EXPECT_EQ(d.Text(IDC_ASKDATE_YEAR), "1990");
        EXPECT_EQ(d.Text(IDC_ASKDATE_MONTH), "4");
        EXPECT_EQ(d.Text(IDC_ASKDATE_DAY), "30");
        d.Click(IDOK);
    });
    CAskDate ask;
    ask.DoModal();
    EXPECT_EQ(std::make_tuple(ask.Year, ask.Month, ask.Day), std::make_tuple(1990, 4, 30));
}

TEST(SimpleDlg, ItsWindowIsNeverOpen) {
    EXPECT_FALSE(SimpleDlg.IsWindow());
    // The last byte is read to show that the block is cleared up to its end.
    auto block = AllocMemory(64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[63], 0);
}

}  // namespace
