// The register's line keys on a running register: Qty, +, -, Delete, Edit and Quick Add, with
// their rights, correction slips, stock and the pole display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "print/devices/device_fixture.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "resources/quick_add.h"
#include "resources/settings.h"
#include "resources/stock_warn.h"
#include "resources/touch.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "store/invoices.h"
#include "store/products.h"
#include "support/staff_support.h"
#include "support/ui_driver.h"

namespace {

constexpr int kRightQtyDown = 104;
// Asked when a reduction reaches units counted in QtyTaken; lowering unsent units asks
// kRightQtyDown.
constexpr int kRightSentDown = 45;

// Line 0 of 3 is "Coffee" 4.99 x 3 with 10 in stock.
class LineOpsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        LocalSet.SecurityOn = 0;
        Head.OutOfStockWarning = 1;
        Coffee = AddProduct("A100", [](CProduct& p) {
            SetFieldText(p.Description, "Coffee");
            p.Prices[0] = 4.99f;
            p.Stock = 10;
        });
        ReadInvoiceCount(InvoiceCount);
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        // The number is held across Clear and put back, so the three lines are saved under the
        // invoice just made.
        const int32_t n = CurrentSale.InvoiceNumber;
        CurrentSale.Clear();
        CurrentSale.InvoiceNumber = n;
        CurrentSale.Open = 1;
        // AddProduct returns the index of the line it filled. kTopLine makes a line of its own; a
        // line index in that place makes a child of that line.
        ASSERT_EQ(CurrentSale.AddProduct("A100", -1, 0, 3.0f, 0, kTopLine), 0);
        ASSERT_EQ(CurrentSale.AddProduct("M200", -1, 0, 1.0f, 0, kTopLine), 1);
        ASSERT_EQ(CurrentSale.AddProduct("T300", -1, 0, 1.0f, 0, kTopLine), 2);
        ASSERT_EQ(CurrentSale.Save(), n);
        // Corrections are recorded instead of printed. The lambda holds this fixture, so TearDown
        // must replace it before the fixture goes.
        Register.PrintCorrection = [this](int line, float change) { Slips.push_back({line, change}); };
    }
    void TearDown() override {
        Register.PrintCorrection = OrderPrinters();
        // The service points at the member Sounds, so it is dropped while that still exists.
        SetSoundService(nullptr);
        RegisterOpen = 0;
        Head.OneItemPerLine = 0;
        Head.OutOfStockWarning = 0;
        LocalSet.PoleKind = 0;
        ReleaseSaleLock();
        RegisterTest::TearDown();
    }
    void Run(const std::function<void()>& action) {
        RunRegister(Driver, [&](CWindowProbe&) {
            // Set after the register has opened, so the opening's own selection does not decide
            // which line is worked on.
            SelectedLine = 0;
            action();
        });
    }
    // Queues one answer for the quantity pad, so it must come before the operation. The button is
    // found by adding n to the button for 0, so Pad(12) is one click; a negative n presses Escape.
    void Pad(int n) {
        Driver.OnDialog(IDD_ASKNUMBER, [n](CWindowProbe& d) {
            if (n < 0) d.Key(VK_ESCAPE);
            else d.Click(IDC_ASKNUMBER_0 + n);
        });
    }
    // Puts the right at level 5, turns security on and queues a Cancel for one password pad. With
    // security off, a right is still logged but no pad opens.
    void Refuse(int right) {
        Head.RightLevels[right] = 5;
        LocalSet.SecurityOn = 1;
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    }
    // A manager at level 5 whose password the pad is given.
    void Password() {
        AddTestEmployee(9, 5, "");
        TCDB.Save();
        ASSERT_TRUE(TCDB.SetPassword(9, "4711"));
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) {
            d.SetText(IDC_PAD_ENTRY, "4711");
            d.Click(IDOK);
        });
    }
    // The log grows through the test, so a right asked by an earlier step still counts in a later
    // check.
    std::vector<int> RightsAsked() const {
        std::vector<int> rights;
        for (const CActivityEntry& e : ReadActivityLog(DataPath("Log.tlr"))) rights.push_back(e.Code);
        return rights;
    }
    bool Asked(int right) const {
        const auto rights = RightsAsked();
        return std::find(rights.begin(), rights.end(), right) != rights.end();
    }
    // Units of line 0 already sent to the kitchen, out of stock.
    void Send(float qty) {
        // QtyTaken is set, not added to, while the stock goes down by qty: Send(3) leaves 3 sent
        // and turns a stock of 10 into 7.
        CurrentSale.Items[0].QtyTaken = qty;
        CProduct p;
        ASSERT_TRUE(p.ReadByNumber(Coffee));
        p.Stock -= qty;
        ASSERT_TRUE(p.Update());
    }
    float Stock() const {
        CProduct p;
        // Read from the store, not from the sale line. A product that cannot be read gives -1,
        // which no check here expects.
        return p.ReadByNumber(Coffee) ? p.Stock : -1;
    }
    // Counts from the start of the test, so callers take the number before an action and compare
    // the difference.
    int Count(const char* what) const {
        int n = 0;
        for (const auto& call : Sounds.Calls()) n += call.What == what;
        return n;
    }
    // One PrintCorrection call. Change is negative when units leave the sent part.
    struct Slip {
        int Line;
        float Change;
    };
    std::vector<Slip> Slips;
    CUiDriver Driver;
    CRecordingSoundService Sounds;
    uint16_t Coffee = 0;
};

TEST_F(LineOpsTest, QtyFromThePad) {
    CFakePort pole;
    // Com1 is mapped to the fake port, so what the pole on PolePort 0 is sent can be read back
    // from it.
    WriteText(Root + "Devices.txt", "com1=" + pole.Path() + "\n");
    LocalSet.PoleKind = 1;
    LocalSet.PolePort = 0;
    LocalSet.PoleLines = 1;
    Run([&] {
        Pad(5);
        const int dings = Count("Ding");
        Register.OnQty();
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 5);
        // Raising 3 to 5 asks no right at all; the rights guard reductions.
        EXPECT_TRUE(RightsAsked().empty());
        EXPECT_EQ(Count("Ding"), dings + 1);
        const std::string shown = pole.Received();
        EXPECT_NE(shown.find("Coffee"), std::string::npos) << shown;
        // Amount is read after the change, so the pole must show the line's amount for 5, not for
        // 3.
        EXPECT_NE(shown.find(FormatPoleLine(5, CurrentSale.Items[0].Amount)), std::string::npos) << shown;

        // Beyond the stock: the warning shows the stock and the quantity stays.
        Pad(12);
        // Nothing has been sent, so the stock is still 10 and 12 goes past it. OK accepts the
        // quantity all the same.
        Driver.OnDialog(IDD_STOCK_WARN, [](CWindowProbe& d) {
            EXPECT_NE(d.Text(IDC_SW_MESSAGE).find("10"), std::string::npos) << d.Text(IDC_SW_MESSAGE);
            d.Click(IDOK);
        });
        Register.OnQty();
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 12);

        // 0 asks to delete; No keeps the line.
        Pad(0);
        Driver.ExpectMessageBox("Delete this item?", IDNO);
        Register.OnQty();
        // Escape from the pad leads to the same question as 0.
        Pad(-1);
        Driver.ExpectMessageBox("Delete this item?", IDNO);
        Register.OnQty();
        // After a delete another item would stand at index 0, so the item number shows that the
        // line itself stayed.
        EXPECT_STREQ(CurrentSale.Items[0].ItemNumber, "A100");
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 12);
    });
}

TEST_F(LineOpsTest, ARefusedLowerQtyKeepsTheLineSilentlyAndTheLevel) {
    LocalSet.SecurityLevel = 2;
    Run([&] {
        Refuse(kRightQtyDown);
        Pad(1);
        const int dings = Count("Ding"), chords = Count("chord");
        Register.OnQty();
        // Level 2 is below the 5 now needed and the password pad is cancelled, so 3 does not
        // become 1. Neither the success nor the error sound is played.
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 3);
        EXPECT_EQ(Count("Ding"), dings);
        EXPECT_EQ(Count("chord"), chords);
        EXPECT_TRUE(Asked(kRightQtyDown));
    });
    EXPECT_EQ(LocalSet.SecurityLevel, 2);
}

TEST_F(LineOpsTest, APasswordForQtyLastsForThatOneAction) {
    LocalSet.SecurityLevel = 2;
    LocalSet.SecurityUser = 3;
    Head.RightLevels[kRightQtyDown] = 5;
    LocalSet.SecurityOn = 1;
    Run([&] {
        Password();
        Pad(1);
        Register.OnQty();
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 1);
        // The password of employee 9 lends level 5 to this one change; afterwards level 2 and user
        // 3 are back.
        EXPECT_EQ(LocalSet.SecurityLevel, 2);
        EXPECT_EQ(LocalSet.SecurityUser, 3);
    });
    // The employee table is global, so the manager is taken out of it again.
    TCDB = CEmployeeTable();
}

TEST_F(LineOpsTest, LoweringSentUnitsPrintsWhatLeavesTheSentPart) {
    Run([&] {
        Send(3);
        Pad(1);
        Register.OnQty();
        EXPECT_TRUE(Asked(kRightSentDown));
        ASSERT_EQ(Slips.size(), 1u);
        EXPECT_EQ(Slips[0].Line, 0);
        // All 3 were sent, so going to 1 takes 2 back: the change is -2, the stock goes from 7 to
        // 9 and 1 stays sent.
        EXPECT_FLOAT_EQ(Slips[0].Change, -2);
        EXPECT_FLOAT_EQ(Stock(), 9);
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].QtyTaken, 1);

        // 3 with 2 sent lowered to 1: the kitchen hears of one unit.
        Slips.clear();
        CurrentSale.Items[0].Qty = 3;
        CurrentSale.Items[0].QtyTaken = 2;
        Pad(1);
        Register.OnQty();
        ASSERT_EQ(Slips.size(), 1u);
        // The unsent unit goes first, so the change is 1 - 2 = -1 and not 1 - 3 = -2. The fields
        // were set without Send, so the stock is not checked here.
        EXPECT_FLOAT_EQ(Slips[0].Change, -1);
    });
}

TEST_F(LineOpsTest, MinusTakesOneAndPrintsForASentUnit) {
    Run([&] {
        Register.RemoveOne();
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 2);
        EXPECT_TRUE(Asked(kRightQtyDown));
        EXPECT_FALSE(Asked(kRightSentDown));
        EXPECT_TRUE(Slips.empty());

        // Both remaining units are now sent, so the next minus has no unsent one to take.
        Send(2);
        Register.RemoveOne();
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 1);
        EXPECT_TRUE(Asked(kRightSentDown));
        ASSERT_EQ(Slips.size(), 1u);
        EXPECT_FLOAT_EQ(Slips[0].Change, -1);
    });
}

TEST_F(LineOpsTest, DeleteGivesEachLineItsOwnStockBack) {
    CFakePort pole;
    WriteText(Root + "Devices.txt", "com1=" + pole.Path() + "\n");
    LocalSet.PoleKind = 1;
    LocalSet.PolePort = 0;
    LocalSet.PoleLines = 1;
    Run([&] {
        // A child line of beans under the coffee, one of them sent.
        ASSERT_EQ(CurrentSale.AddProduct("C100", -1, 0, 2.0f, 0, 0), 3);
        CProduct beans;
        // Read before the delete as the base for the later comparison. The child's QtyTaken is set
        // without lowering this stock, so giving it back shows as a gain of 1.
        ASSERT_GE(beans.ReadByItemNumber("C100"), 0);
        CurrentSale.Items[3].QtyTaken = 1;
        Send(2);
        CurrentSale.CalcTotals();
        // Taken while the line exists and after CalcTotals has brought it up to date; the pole
        // must later show it negated.
        const float amount = CurrentSale.Items[0].Amount;
        Driver.ExpectMessageBox("Delete this item?", IDYES);
        Register.DeleteLine();
        EXPECT_TRUE(Asked(kRightSentDown));
        // One slip stands for the whole tree and carries the coffee's 2 sent units; the child gets
        // none of its own.
        ASSERT_EQ(Slips.size(), 1u);
        EXPECT_FLOAT_EQ(Slips[0].Change, -2);
        EXPECT_FLOAT_EQ(Stock(), 10);
        CProduct after;
        ASSERT_GE(after.ReadByItemNumber("C100"), 0);
        EXPECT_FLOAT_EQ(after.Stock, beans.Stock + 1) << "the child gives back its own 1, not the top line's 2";
        EXPECT_STRNE(CurrentSale.Items[0].ItemNumber, "A100");
        const std::string shown = pole.Received();
        EXPECT_NE(shown.find(FormatPoleLine(3, -amount)), std::string::npos) << shown;
    });
}

TEST_F(LineOpsTest, OneItemPerLineCopiesTheTreeAndAFullSaleKeepsTheSelection) {
    Head.OneItemPerLine = 1;
    Run([&] {
        ASSERT_EQ(CurrentSale.AddProduct("C100", -1, 0, 1.0f, 0, 0), 3);
        Register.OnQty();
        EXPECT_EQ(SelectedLine, 4);
        EXPECT_STREQ(CurrentSale.Items[4].ItemNumber, "A100");
        EXPECT_EQ(CurrentSale.Items[5].Parent, 4);
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 3);

        Head.OneItemPerLine = 0;
        CurrentSale.Items[1].Flags |= 0x01;  // the mug does not stack
        SelectedLine = 1;
        Register.AddOne();
        EXPECT_EQ(SelectedLine, 6);
        EXPECT_STREQ(CurrentSale.Items[6].ItemNumber, "M200");

        // Fills the lines that are left, so the next plus finds no free one.
        for (int s = 7; s < kSaleItems; ++s) CopyItem(CurrentSale, 2, s);
        SelectedLine = 1;
        const int chords = Count("chord");
        Register.AddOne();
        EXPECT_EQ(Count("chord"), chords + 1);
        EXPECT_EQ(SelectedLine, 1);
    });
}

TEST_F(LineOpsTest, TheButtonsAndKeysReachTheOperations) {
    const CSaleAside aside;
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        Driver.Pump();
        // Brings the sale kept in aside back once the opening's messages have been handled, so the
        // keys work on the coffee line.
        aside.ShowOnRegister();
        SelectedLine = 0;
        d.Key(VK_ADD);
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 4);
        d.Key(VK_SUBTRACT);
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 3);
        Pad(6);
        d.Click(IDC_TOUCH_QTY);
        EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 6);
        // Answered No, so the line is still there for the edit key.
        Driver.ExpectMessageBox("Delete this item?", IDNO);
        d.Key(VK_DELETE);
        // Security comes on only now, so the earlier keys run without a pad. The refused right
        // shows that the divide key reached Edit without opening it.
        Refuse(kRightItemEdit);
        d.Key(VK_DIVIDE);
        EXPECT_TRUE(Asked(kRightItemEdit));
        // Ends the modal loop, so that DoModal below returns.
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
}

TEST_F(LineOpsTest, CouponLinesPlayTheChord) {
    Run([&] {
        for (uint8_t kind : {kKindAmountCoupon, kKindPercentCoupon}) {
            CurrentSale.Items[0].Kind = kind;
            const int chords = Count("chord");
            Register.OnQty();
            Register.AddOne();
            Register.RemoveOne();
            // One chord for each of the three operations, and no pad. The unary plus prints the
            // kind as a number, not as a character.
            EXPECT_EQ(Count("chord"), chords + 3) << +kind;
            EXPECT_FLOAT_EQ(CurrentSale.Items[0].Qty, 3);
        }
    });
}

TEST_F(LineOpsTest, EditAsksTheSentRightOnlyForASentLine) {
    Run([&] {
        for (float sent : {0.0f, 1.0f}) {
            CurrentSale.Items[0].QtyTaken = sent;
            Refuse(sent > 0 ? kRightSentItemEdit : kRightItemEdit);
            Register.OnEdit();
            EXPECT_TRUE(Asked(sent > 0 ? kRightSentItemEdit : kRightItemEdit)) << sent;
        }
        // The first pass leaves kRightItemEdit at level 5, so asking both rights for the sent line
        // would open a further pad. Two pads mean one right for each edit.
        EXPECT_EQ(std::count(Driver.DialogsShown().begin(), Driver.DialogsShown().end(), IDD_PAD), 2);
    });
}

TEST_F(LineOpsTest, QuickAddSellsTheNewProductOnItsOwnLine) {
    Head.OutOfStockWarning = 0;  // the new product has none in stock
    Run([&] {
        CurrentSale.Flags |= kSaleWaiting;
        Driver.OnDialog(IDD_QUICK_ADD, [](CWindowProbe& d) {
            d.SetText(IDC_QA_ITEM, "Q900");
            d.SetText(IDC_QA_DESC, "Tea");
            d.SetText(IDC_QA_PRICE1, "2.50");
            d.Click(IDOK);
        });
        Register.RunOperation(15);
        ASSERT_EQ(SelectedLine, 3);
        EXPECT_STREQ(CurrentSale.Items[3].ItemNumber, "Q900");
        EXPECT_FLOAT_EQ(CurrentSale.Items[3].Qty, 1);
        // Adding the product also ends the waiting state set above.
        EXPECT_FALSE(CurrentSale.Flags & kSaleWaiting);
        EXPECT_EQ(Register.EntryText(), "");
    });
}

}  // namespace
