// A new line's own prompts: embedded barcodes, the rental questions, serial number, price,
// name and message, and the scale.
#include <gtest/gtest.h>
#include <termios.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/embedded_upc.h"
#include "rental/rent_windows.h"
#include "resources/number_pad.h"
#include "resources/pad.h"
#include "resources/rent_windows.h"
#include "ringup_support.h"
#include "sale/prices.h"
#include "sale/scale.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

using AddItemTest = RingUpTest;

// Covers the two steps of reading an embedded barcode: the check digit test and the split into
// item number and value. An empty code passes the check digit test.
TEST(EmbeddedUpc, CheckDigitsAndTheFormatsPrefixes) {
    struct Case { const char* Code; bool Valid; };
    const Case kChecks[] = {{"", true}, {"0212345702505", true}, {"0212345702506", false}, {"036000291452", true},
                            {"2500", false}};
    for (const auto& c : kChecks) EXPECT_EQ(IsUpcCheckDigitValid(c.Code), c.Valid) << c.Code;

    struct Format { CUpcFormat Upc; const char* Code; bool Embedded; bool Decoded; const char* Item; float Value; };
    // In 0212345702505 the prefix 02 is followed by item 12345, a skipped 7, the value 0250 read
    // as 2.50, and the check digit 5. In 212345125502 the five digits 12550 follow the item
    // directly and give 125.50. The last two rows show that decoding does not require a valid
    // check digit or full length, whereas IsEmbeddedUpc rejects both codes.
    const Format kFormats[] = {
        {{1, 5, 4, 0, 0, 0}, "0212345702505", true, true, "12345", 2.50f},
        {{2, 5, 5, 1, 1, 0}, "212345125502", true, true, "12345", 125.50f},
        {{1, 5, 4, 0, 0, 0}, "212345702505", false, false, "", 0},  // "2" is not "02"
        {{2, 5, 5, 0, 0, 0}, "0212345702505", false, false, "", 0},
        {{1, 5, 4, 0, 0, 0}, "0212345702506", false, true, "12345", 2.50f},  // a wrong check digit
        {{2, 5, 5, 0, 0, 0}, "2500", false, true, "500", 0},
    };
    for (const auto& c : kFormats) {
        UpcFormat = c.Upc;
        std::string item;
        EXPECT_EQ(IsEmbeddedUpc(c.Code, item), c.Embedded) << c.Code;
        // Starting at -1 makes a value that was never written differ from a decoded 0.
        float value = -1;
        item.clear();
        EXPECT_EQ(DecodeEmbeddedUpc(c.Code, item, value), c.Decoded) << c.Code;
        if (!c.Decoded) continue;
        EXPECT_EQ(item, c.Item) << c.Code;
        EXPECT_FLOAT_EQ(value, c.Value) << c.Code;
    }
    // The format is global, so it goes back to its default for the tests that follow.
    UpcFormat = CUpcFormat();
}

TEST_F(AddItemTest, AnEmbeddedCodeSetsTheQuantityOnlyWhenItsCheckDigitHolds) {
    AddProduct("12345", [](CProduct& p) { p.Prices[0] = 1.25f; });
    AddProduct("2500", [](CProduct& p) { p.Prices[0] = 3; });
    struct Case { CUpcFormat Upc; const char* Item; const char* Code; float Qty; };
    // With a total price the quantity is derived: 2.50 / 1.25 = 2. With a weight the value itself
    // is the quantity, 2.50. The typed number 2500 begins with the prefix 2 but is not an embedded
    // code, so it keeps quantity 1.
    const Case kCases[] = {
        {{1, 5, 4, 0, 0, 0}, "12345", "0212345702505", 2},      // a total price of 2.50
        {{1, 5, 4, 1, 0, 0}, "12345", "0212345702505", 2.50f},  // a weight
        {{2, 5, 5, 0, 0, 0}, "2500", "2500", 1},                // a typed item number
        {{0, 5, 4, 0, 0, 0}, "12345", "0212345702505", 1},      // embedded codes off
    };
    for (const auto& c : kCases) {
        UpcFormat = c.Upc;
        Sale = std::make_unique<CSale>();
        CProduct product;
        ASSERT_GE(product.ReadByItemNumber(c.Item), 0);
        float qty = 1;
        ASSERT_EQ(Sale->AddItem(product, -1, kAddSale, kTopLine, qty, c.Code), 0);
        EXPECT_FLOAT_EQ(Line(0).Qty, c.Qty) << c.Code;
        // A second scan is a line of its own: its value is not the first one's.
        const int16_t second = Sale->AddItem(product, -1, kAddSale, kTopLine, qty, c.Code);
        EXPECT_EQ(second, UpcFormat.PrefixMode != 0 && c.Qty != 1 ? 1 : 0) << c.Code;
    }
}

TEST_F(AddItemTest, SaleDatesAndHappyHoursPriceTheLineAtTheSecondPrice) {
    const CDateTime now = CDateTime::Now();
    struct Case { uint8_t Mode; float Second; bool Inside; float Price; };
    const Case kCases[] = {
        {3, 4.50f, true, 4.50f},
        {3, 0, true, 4.99f},      // no second price: the first
        {3, -1, true, 4.99f},     // a negative second price leaves the price
        {3, 4.50f, false, 4.99f},
        {4, 4.50f, true, 4.50f},
        {4, 4.50f, false, 4.99f},
        {0, 4.50f, true, 4.99f},
    };
    // Both the sale dates and the happy hours are set to the same answer in each row, so the mode
    // alone picks which one counts.
    for (const auto& c : kCases) {
        ChangeStored(Coffee, [&](CProduct& p) { p.Prices[1] = c.Second; });
        Head.ItemDiscountMode = c.Mode;
        // Inside, the range runs from yesterday to tomorrow; outside, it starts tomorrow. The
        // spare day on both sides keeps the result the same if midnight passes during the test.
        const double from = c.Inside ? now.Value - 1 : now.Value + 1;
        Head.SaleDateFirstDay = CDateTime{std::floor(from), CDateTime::valid};
        Head.SaleDateLastDay = CDateTime{std::floor(from) + 2, CDateTime::valid};
        Head.HappyHourStart1 = CDateTime{0, CDateTime::valid};
        Head.HappyHourEnd1 = CDateTime{23.99 / 24, CDateTime::valid};
        // 0x7f sets seven day bits, so the weekday on which the test runs does not matter; 0
        // leaves no day open.
        Head.HappyHourDays1 = c.Inside ? 0x7f : 0;
        Head.HappyHourDays2 = 0;
        Sale = std::make_unique<CSale>();
        ASSERT_EQ(Add("A100"), 0);
        EXPECT_FLOAT_EQ(Line(0).Price, c.Price) << int(c.Mode) << " " << c.Second << " " << c.Inside;
    }
}

TEST_F(AddItemTest, PercentCouponsAndConsignmentSetTheirOwnFields) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.SellMode = kKindPercentCoupon;
        p.Prices[0] = 10;
    });
    ASSERT_EQ(Add("A100"), 0);
    // For a percent coupon the product's price field holds the percentage: the 10 goes to
    // AutoDiscount and the line itself costs nothing.
    EXPECT_FLOAT_EQ(Line(0).AutoDiscount, 10);
    EXPECT_FLOAT_EQ(Line(0).Price, 0);

    ChangeStored(Coffee, [](CProduct& p) {
        p.SellMode = kKindConsignment;
        p.ConsignmentPercent = 40;
    });
    Sale = std::make_unique<CSale>();
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_EQ(Line(0).ConsignPercent, 40);
}

TEST_F(AddItemTest, RentOrSaleDecidesThePriceAndThePeriod) {
    Head.RentDays[0] = 3;
    Head.RentDays[1] = 0;
    Head.RentMinutes[1] = 90;
    Head.RentReturnTime = CDateTime{0, CDateTime::valid};
    struct Case { uint8_t Length; int Choice; float Price; uint8_t Kind; double Days; };
    // RentalLength counts from 1 while the settings count from 0. Length 1 reads RentDays[0], 3
    // days; length 2 finds 0 days in the next entry and uses its 90 minutes, 90 / 1440 = 0.0625
    // day. Choosing sale takes the normal price and leaves no period.
    const Case kCases[] = {
        {1, kRentChooseRent, 20, kKindRentDays, 3},
        {2, kRentChooseRent, 20, kKindRentDays, 90.0 / 1440},
        {1, kRentChooseSale, 4.99f, kKindSell, 0},
    };
    for (const auto& c : kCases) {
        ChangeStored(Coffee, [&](CProduct& p) {
            p.SellMode = kKindRentDays;
            p.RentPrice = 20;
            p.RentalLength = c.Length;
        });
        Sale = std::make_unique<CSale>();
        CUiDriver driver;
        driver.OnDialog(IDD_RENT_CHOOSE, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_RC_DESCRIPTION), "Coffee");
            d.Click(c.Choice == kRentChooseRent ? IDC_RC_RENT : IDC_RC_SALE);
        });
        ASSERT_EQ(Add("A100"), 0);
        EXPECT_FLOAT_EQ(Line(0).Price, c.Price);
        EXPECT_EQ(Line(0).Kind, c.Kind);
        // The rental bit is expected after either choice, so it does not tell whether the line was
        // rented or sold; Kind does.
        EXPECT_TRUE(Line(0).Options2 & kOption2Rental);
        EXPECT_NEAR(Sale->Rental[0].Length.Value, c.Days, 1e-6) << int(c.Length);
    }
}

TEST_F(AddItemTest, CancelOnRentOrSaleLeavesNoLine) {
    ChangeStored(Coffee, [](CProduct& p) { p.SellMode = kKindRentFlat; });
    CUiDriver driver;
    driver.OnDialog(IDD_RENT_CHOOSE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(Add("A100"), -1);
    EXPECT_EQ(UsedLines(), 0);
    // The slot itself must be empty again, since the product is cleared as well as the line not
    // being counted.
    EXPECT_EQ(Line(0).Product, 0);
}

TEST_F(AddItemTest, ARentLengthPastTheEightSetIsAskedAndRemembered) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.SellMode = kKindRentDays;
        p.RentPrice = 20;
        // 9 is beyond the eight lengths in the settings, which is what brings up the date
        // questions.
        p.RentalLength = 9;
    });
    const CDateTime from = CDateTime::FromParts(2026, 12, 27, 10, 0);
    const CDateTime to = CDateTime::FromParts(2026, 12, 29, 17, 30);
    CUiDriver driver;
    driver.OnDialog(IDD_RENT_CHOOSE, [](CWindowProbe& d) { d.Click(IDC_RC_RENT); });
    driver.OnDialog(IDD_RENT_ASK, [&](CWindowProbe& d) {
        // Date and time have separate controls, so the same moment is given to both.
        d.SetDate(IDC_RA_FROM_DATE, from);
        d.SetDate(IDC_RA_FROM_TIME, from);
        d.SetDate(IDC_RA_TO_DATE, to);
        d.SetDate(IDC_RA_TO_TIME, to);
        EXPECT_TRUE(d.SavePng(Png("rent_ask.png")));
        d.Click(IDOK);
    });
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_NEAR(Sale->Rental[0].From.Value, from.Value, 1e-6);
    // From the 27th at 10:00 to the 29th at 17:30 is 2 days and 7.5 hours.
    EXPECT_NEAR(Sale->Rental[0].Length.Value, 2 + 7.5 / 24, 1e-6);
    EXPECT_NEAR(LastRentTo.Value, to.Value, 1e-6);

    // The next rental starts from the dates last asked.
    Head.OneItemPerLine = 1;
    driver.OnDialog(IDD_RENT_CHOOSE, [](CWindowProbe& d) {
        EXPECT_TRUE(d.SavePng(Png("rent_choose.png")));
        d.Click(IDC_RC_RENT);
    });
    // This answer sets no dates, so whatever the window offered is what the line gets. The
    // tolerance below is one minute, 1 / 1440 day.
    driver.OnDialog(IDD_RENT_ASK, [&](CWindowProbe& d) { d.Click(IDOK); });
    ASSERT_EQ(Add("A100"), 1);
    EXPECT_NEAR(Sale->Rental[1].To.Value, to.Value, 1.0 / 1440);
}

TEST_F(AddItemTest, SerialPriceNameAndMessagePromptsFillTheLine) {
    ChangeStored(Coffee, [](CProduct& p) {
        p.Options = kOptionSerialPrompt | kOptionPricePrompt;
        p.Options4 = kOption4NamePrompt;
        SetFieldText(p.LongDescription, "Dark roast");
        SetFieldText(p.PromptMessage, "Scan the bag");
    });
    CUiDriver driver;
    driver.OnDialog<CAskDesc2>([](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Coffee\r\nDark roast");
        // Forty characters are entered on purpose: the serial field keeps 29, as checked below.
        d.As<CAskDesc2>()->Text = std::string(40, '7');
        d.As<CDialog>()->EndDialog(IDOK);
    });
    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter price for Coffee");
        d.SetText(IDC_NP_EDIT, "6.50");
        d.Click(IDOK);
    });
    driver.OnDialog<CGetNameDlg>([](CWindowProbe& d) {
        d.As<CGetNameDlg>()->Text = "House blend";
        d.As<CDialog>()->EndDialog(IDOK);
    });
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_EQ(FieldText(Sale->Serial[0]), std::string(29, '7'));
    EXPECT_FLOAT_EQ(Line(0).Price, 6.50f);
    EXPECT_EQ(FieldText(Line(0).Description), "House blend");
    EXPECT_EQ(driver.DialogsShown().size(), 3u);  // the message was shown with the serial number

    // A payout product asks a payout and keeps it negative; the message shows by itself.
    Head.OneItemPerLine = 1;
    // The negative stored price marks the product as a payout. The clerk enters 12.00 without a
    // sign and the line gets -12. With no serial prompt to carry it, the message needs a window of
    // its own.
    ChangeStored(Coffee, [](CProduct& p) {
        p.Options = kOptionPricePrompt;
        p.Options4 = 0;
        p.Prices[0] = -1;
    });
    driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Payout for Coffee");
        d.SetText(IDC_NP_EDIT, "12.00");
        d.Click(IDOK);
    });
    driver.OnDialog<CPrompt>([](CWindowProbe& d) { d.Click(IDOK); });
    ASSERT_EQ(Add("A100"), 1);
    EXPECT_FLOAT_EQ(Line(1).Price, -12);
}

TEST_F(AddItemTest, APasswordProductNeedsTheRight) {
    ChangeStored(Coffee, [](CProduct& p) { p.Options4 = kOption4Password; });
    Head.RightLevels[kRightPasswordProduct] = 5;
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    CUiDriver driver;
    // Level 0 is below the required 5, so the pad asks for someone with the right. Cancelling it
    // must leave the sale without a line.
    driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(Add("A100"), -1);
    EXPECT_EQ(UsedLines(), 0);
    // Level 5 equals the required level, which is enough.
    LocalSet.SecurityLevel = 5;
    EXPECT_EQ(Add("A100"), 0);
    LocalSet.SecurityOn = 0;
    LocalSet.SecurityLevel = 0;
}

// Puts a fake serial port in place of the scale's port 2. Tests queue the scale's reply with Send
// and read what the program asked for with Received. The pointer refers to the port that MapPort
// returns and does not own it.
class ScaleTest : public RingUpTest {
protected:
    void SetUp() override {
        RingUpTest::SetUp();
        LocalSet.ScalePort = 2;
        Scale = &MapPort(2);
    }
    void TearDown() override {
        // Some tests install a handler that refers to their local variables, so it must not stay
        // in place for later ones.
        SetMessageBoxHandler(nullptr);
        RingUpTest::TearDown();
    }
    CFakePort* Scale = nullptr;
};

TEST_F(ScaleTest, AsksForAWeightAndReadsItUpToTheLineFeed) {
    struct Case { std::string Reply; double Weight; };
    // The number is read from the first complete line, with or without a blank before the unit.
    // Failures give 0, the same as an empty scale. The 9.99 left over in the fourth row must not
    // turn up in the fifth, which expects 0.
    const Case kCases[] = {
        {"  1.25 LB\r\n", 1.25},
        {"  1.25 LB\r", 0},  // no line feed
        {"", 0},             // silence
        {"0.75LB\r\n9.99\r\n", 0.75},
        {"?? LB\r\n", 0},
        {std::string(600, '1') + "\n", 0},  // a scale that keeps talking is cut off before its line feed
    };
    for (const auto& c : kCases) {
        // The reply is queued before the read because both happen on this thread.
        if (!c.Reply.empty()) Scale->Send(c.Reply);
        EXPECT_DOUBLE_EQ(ReadScale(), c.Weight) << c.Reply;
        EXPECT_EQ(Scale->Received(), "W\r") << c.Reply;
    }
}

TEST_F(ScaleTest, TheLineIsSetUpWithParityUnchecked) {
    // Looked at while the port is open: it waits 100 ms after the last byte of the reply. A
    // pseudo-terminal keeps eight bits without parity whatever it is told (the layer's own tests
    // show seven bits and even parity on the line settings); the speed and the unchecked parity
    // show here.
    unsigned cflag = 0, iflag = 0, speed = 0;
    bool seen = false;
    Scale->Send("  2.00 LB\r\n");
    // ReadScale blocks this thread, so a second one waits up to two seconds for the request and
    // looks at the line settings while the port is in use.
    std::thread watcher([&] {
        if (Scale->Received(2000) == "W\r") seen = Scale->LineSettings(cflag, iflag, speed);
    });
    EXPECT_DOUBLE_EQ(ReadScale(), 2);
    // The join comes before the results are read, because the watcher writes them to plain
    // variables.
    watcher.join();
    // Without this check a watcher that saw nothing would leave iflag at 0 and the parity test
    // would pass for no reason.
    ASSERT_TRUE(seen);
    EXPECT_FALSE(iflag & INPCK);
    EXPECT_EQ(speed, static_cast<unsigned>(B9600));
}

TEST_F(ScaleTest, AWeighedProductWaitsUntilSomethingIsOnTheScale) {
    ChangeStored(Coffee, [](CProduct& p) { p.Options3 = kOption3ReadScale; });
    std::vector<std::string> asked;
    // Plays the clerk who puts the goods on the scale: it removes the request already sent, queues
    // a real weight and answers OK, after which the scale is read again.
    SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
        asked.push_back(text);
        Scale->Received();
        Scale->Send("  0.75 LB\r\n");
        return IDOK;
    });
    // The first reading of 0.00 is what triggers the question; it must be asked exactly once.
    Scale->Send("  0.00 LB\r\n");
    ASSERT_EQ(Add("A100"), 0);
    EXPECT_FLOAT_EQ(Line(0).Qty, 0.75f);
    EXPECT_EQ(asked, std::vector<std::string>{kPutOnScale});

    // Cancel keeps the weight read; a second weighed unit is a line of its own.
    SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) { return IDCANCEL; });
    // No reply is queued now, so the reading is 0 and Cancel accepts it. The line is still added,
    // with quantity 0.
    EXPECT_EQ(Add("A100"), 1);
    EXPECT_FLOAT_EQ(Line(1).Qty, 0);
}

}  // namespace
