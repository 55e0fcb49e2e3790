/*
 * Rings up a pizza with nine add-ons and checks the child lines, prices and stock that follow from
 * the choices in the add-on window. The fixture stores the products. A test adjusts them in the
 * store, queues button presses for the window, then rings up the parent. The window opens inside
 * that call, so its answers have to be queued first. Results are read back from the lines of the
 * sale, where an add-on line holds its parent's slot in Parent.
 */
#include <string>
#include <vector>

#include "products/add_on_select.h"
#include "resources/add_ons.h"
#include "sale/add_item.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "sale/ringup/ringup_support.h"
#include "store/products.h"

namespace {

// Pizza 60.00 with nine add-ons in slots 1-9: Ost 5.00, Skinke 6.00, Ananas 4.00 and six more,
// each with a second price of one less.
class AddOnLinesTest : public RingUpTest {
protected:
    void SetUp() override {
        RingUpTest::SetUp();
        const char* names[] = {"Ost", "Skinke", "Ananas", "Oliven", "Løg", "Chili", "Majs", "Tun", "Bacon"};
        // The loop runs in slot order, so AddOns[n] is product "T" plus n + 1. The tests rely on
        // this when they expect T5 for slot 5.
        for (int n = 0; n < 9; ++n)
            AddOns.push_back(AddProduct("T" + std::to_string(n + 1), [&](CProduct& p) {
                SetFieldText(p.Description, names[n]);
                // The first three prices are set by hand and the rest are 10 + n: Løg in slot 5 (n
                // = 4) costs 14.00 and Bacon in slot 9 (n = 8) costs 18.00.
                p.Prices[0] = static_cast<float>(n == 0 ? 5 : n == 1 ? 6 : n == 2 ? 4 : 10 + n);
                p.Prices[1] = p.Prices[0] - 1;
                p.Stock = 10;
            }));
        Pizza = AddProduct("PZ", [&](CProduct& p) {
            SetFieldText(p.Description, "Pizza");
            p.Prices[0] = 60;
            for (size_t n = 0; n < AddOns.size(); ++n) p.AddOns[n] = AddOns[n];
            p.AddOnFree = 2;
        });
    }
    // The picker, answered by pressing the buttons of these slots (1-9, all of them shown).
    void Press(std::vector<int> slots, UINT close = IDOK) {
        // The handler runs later, when the window opens, so it captures the slots and the closing
        // button by value. Slot 1 is the button at IDC_AS_FIRST, hence the - 1. A close of 0
        // presses nothing more, for a window that closes on the last choice.
        Driver.OnDialog(IDD_ADD_MOD_SEL, [slots, close](CWindowProbe& d) {
            for (int slot : slots) d.Click(IDC_AS_FIRST + slot - 1);
            if (close == IDCANCEL) d.Key(VK_ESCAPE);
            else if (close == IDOK) d.Click(IDOK);
        });
    }
    // Item numbers of the used lines in slot order. Empty slots are skipped, so a gap between
    // lines would not show here.
    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (const CSaleItem& line : Sale->Items)
            if (line.ItemNumber[0] != 0) items.push_back(FieldText(line.ItemNumber));
        return items;
    }

    CUiDriver Driver;
    std::vector<uint16_t> AddOns;
    uint16_t Pizza = 0;
};

TEST_F(AddOnLinesTest, TheFirstChosenAreFreeAndTheRestCostTheSalesLevel) {
    Sale->PriceLevel = 1;
    // Add opens the window as well. Answering it with OK and no choices leaves the pizza alone on
    // slot 0, ready for the direct call below.
    Press({});
    ASSERT_EQ(Add("PZ"), 0);
    ASSERT_EQ(UsedLines(), 1);
    CAddModSel addOns;
    addOns.AddOnFree = 2;
    // Pressed as 5, 2, 9 but added in slot order: T2, T5, T9. The two free choices therefore go to
    // T2 and T5, and T9 is the one charged.
    Press({5, 2, 9});
    EXPECT_EQ(addOns.AddChosenAddOns(*Sale, 0, Pizza), 3);
    EXPECT_EQ(Items(), (std::vector<std::string>{"PZ", "T2", "T5", "T9"}));
    for (int slot : {1, 2, 3}) EXPECT_EQ(Line(slot).Parent, 0) << slot;
    EXPECT_EQ(Line(1).Price, 0);
    EXPECT_EQ(Line(2).Price, 0);
    EXPECT_EQ(Line(3).Price, 17);  // 18.00 at level 1
}

TEST_F(AddOnLinesTest, WhatTheWindowLeavesChosenIsAddedHoweverItCloses) {
    struct Case {
        const char* name;
        uint8_t max;
        uint32_t defaults;
        std::vector<int> presses;
        UINT close;
        std::vector<std::string> items;
    };
    // Defaults are a bit mask with slot 1 in the lowest bit, so 0x100 is slot 9. In the second
    // case that default plus presses on 1 and 2 make three add-ons, one more than the maximum of
    // 2, and Escape still lets them through.
    const Case cases[] = {
        {"one choice replaces the default and closes", 1, 0x100, {3}, 0, {"PZ", "T3"}},
        {"Escape takes the mask unchecked", 2, 0x100, {1, 2}, IDCANCEL, {"PZ", "T1", "T2", "T9"}},
        {"OK within the maximum", 2, 0, {4, 1}, IDOK, {"PZ", "T1", "T4"}},
    };
    for (const Case& c : cases) {
        // A fresh sale for each case, or Items would also list the lines of the case before.
        Sale = std::make_unique<CSale>();
        ChangeStored(Pizza, [&](CProduct& p) {
            p.AddOnMax = c.max;
            p.AddOnDefaults = c.defaults;
        });
        Press(c.presses, c.close);
        Driver.Pump();
        Add("PZ");
        EXPECT_EQ(Items(), c.items) << c.name;
    }
}

// Mask 0x07 selects slots 1 to 3 without a window. With one free choice, T1 costs 0 and T2 its
// full 6.00. Roll-up adds 0x80 to the Options4 a line has from its product: T3 has 0x10 of its own
// and ends at 0x90, T1 has none and ends at 0x80.
TEST_F(AddOnLinesTest, DontAskAddsTheDefaultsAndRollUpMarksEveryAddOnLine) {
    ChangeStored(AddOns[2], [](CProduct& p) { p.Options4 = 0x10; });
    ChangeStored(Pizza, [](CProduct& p) {
        p.Options4 = kOption4DontAsk | kOption4PriceRollUp;
        p.AddOnDefaults = 0x04 | 0x02 | 0x01;
        p.AddOnFree = 1;
    });
    ASSERT_EQ(Add("PZ"), 0);
    EXPECT_TRUE(Driver.DialogsShown().empty());
    EXPECT_EQ(Items(), (std::vector<std::string>{"PZ", "T1", "T2", "T3"}));
    EXPECT_EQ(Line(1).Price, 0);
    EXPECT_EQ(Line(2).Price, 6);
    EXPECT_EQ(Line(3).Options4, 0x90);
    EXPECT_EQ(Line(1).Options4, 0x80);
}

// The link product gets no line, so its add-ons have no parent to point to and become top lines.
// The free choice still counts: T1 costs 0 and T2 costs 6.00. Add answers 1, the slot of T2.
TEST_F(AddOnLinesTest, ALinkProductAddsOnlyItsAddOns) {
    AddProduct("DEAL", [&](CProduct& p) {
        p.SellMode = kKindLink;
        p.AddOns[0] = AddOns[0];
        p.AddOns[1] = AddOns[1];
        p.AddOnFree = 1;
    });
    Press({1, 2});
    EXPECT_EQ(Add("DEAL"), 1);
    EXPECT_EQ(Items(), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(Line(0).Parent, kTopLine);
    EXPECT_EQ(Line(0).Price, 0);
    EXPECT_EQ(Line(1).Price, 6);
}

// The same add-on in a free and a paid slot: the paid unit gets a line of its own rather than
// joining the free one at price 0.
TEST_F(AddOnLinesTest, APaidChoiceNeverJoinsAFreeLine) {
    // Slots 1 and 2 now both hold T1, and one choice is free. Pressing both has to give 1 x 0.00
    // and 1 x 5.00, not a single line of 2.
    ChangeStored(Pizza, [&](CProduct& p) {
        p.AddOns[1] = AddOns[0];
        p.AddOnFree = 1;
    });
    Press({1, 2});
    Add("PZ");
    EXPECT_EQ(Items(), (std::vector<std::string>{"PZ", "T1", "T1"}));
    EXPECT_EQ(Line(1).Qty, 1);
    EXPECT_EQ(Line(1).Price, 0);
    EXPECT_EQ(Line(2).Qty, 1);
    EXPECT_EQ(Line(2).Price, 5);
    EXPECT_EQ(Line(2).Parent, 0);
}

// Ost is on stock hold with none left, so it is refused with a message. The one free choice then
// passes to Skinke at 0, and Ananas costs its 4.00.
TEST_F(AddOnLinesTest, ARefusedChoiceUsesUpNoFreeChoice) {
    ChangeStored(AddOns[0], [](CProduct& p) {
        p.Options2 |= kOption2StockHold;
        p.Stock = 0;
    });
    ChangeStored(Pizza, [](CProduct& p) { p.AddOnFree = 1; });
    Press({1, 2, 3});
    Driver.ExpectMessageBox("Out of Stock", IDOK);
    Add("PZ");
    EXPECT_EQ(Items(), (std::vector<std::string>{"PZ", "T2", "T3"}));
    EXPECT_EQ(Line(1).Price, 0);
    EXPECT_EQ(Line(2).Price, 4);
}

// Pizza has T1 and itself as defaults, and T1 has Pizza as its default. With no window to stop at,
// these links would go round without end; the sale must stop at PZ and T1.
TEST_F(AddOnLinesTest, AnAddOnThatLeadsBackToItsParentIsNotOfferedAgain) {
    ChangeStored(AddOns[0], [&](CProduct& p) {
        p.AddOns[0] = Pizza;
        p.Options4 = kOption4DontAsk;
        p.AddOnDefaults = 1;
    });
    ChangeStored(Pizza, [&](CProduct& p) {
        p.AddOns[1] = Pizza;
        p.Options4 = kOption4DontAsk;
        p.AddOnDefaults = 0x03;
    });
    Add("PZ");
    EXPECT_EQ(Items(), (std::vector<std::string>{"PZ", "T1"}));
}

TEST_F(AddOnLinesTest, EditingAddsTheNewChoicesUnderTheParentAndTakesBackTheReleased) {
    Sale->PriceLevel = 1;
    ChangeStored(Pizza, [](CProduct& p) { p.AddOnFree = 1; });
    // The pizza is rung up for seat 2 and the seat is then set back to 0, so the later check can
    // tell that the new add-on line takes its parent's seat and not the current one.
    CurrentSeat = 2;
    Press({1, 2});
    Add("PZ");
    CurrentSeat = 0;
    // A further top line behind the add-ons shows that the edit inserts below the pizza and moves
    // later lines without changing their parent.
    Add("A100");
    ASSERT_EQ(Items(), (std::vector<std::string>{"PZ", "T1", "T2", "A100"}));
    const float skinkeStock = Stored(AddOns[1]).Stock;
    // Opened on the add-on line, the window edits the pizza's add-ons.
    Driver.OnDialog(IDD_ADD_MOD_SEL, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption().find("Pizza") != std::string::npos, true);
        d.Click(IDC_AS_FIRST + 1);  // Skinke released
        d.Click(IDC_AS_FIRST + 2);  // Ananas pressed
        d.Click(IDOK);
    });
    // Slot 1 is the Ost line, whose parent is the pizza on slot 0. Ananas goes in directly below
    // the parent, ahead of Ost, yet Ost keeps the free choice. Ananas costs 4.00 less one at level
    // 1, so 3.00.
    CAddModSel().EditLineAddOns(*Sale, 1);
    EXPECT_EQ(Items(), (std::vector<std::string>{"PZ", "T3", "T1", "A100"}));
    EXPECT_EQ(Line(1).Parent, 0);
    EXPECT_EQ(Line(1).Seat, Line(0).Seat);
    EXPECT_EQ(Line(2).Price, 0);  // Ost, still the first choice
    EXPECT_EQ(Line(1).Price, 3);  // Ananas at the sale's level
    EXPECT_EQ(Line(3).Parent, kTopLine);
    // Skinke had taken nothing from stock: nothing goes back.
    EXPECT_EQ(Stored(AddOns[1]).Stock, skinkeStock);
}

}  // namespace
