// The register's function popups: "Options", the employee and manager toolbars, the modifier
// choice, and the pictures of them (with "Change") over the register on the cashiers' screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "register/function_popups.h"
#include "register/mod_select.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/change.h"
#include "resources/function_popups.h"
#include "resources/line_windows.h"
#include "resources/pad.h"
#include "resources/touch.h"
#include "sale/change_window.h"
#include "store/customers.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/staff_support.h"
#include "support/ui_driver.h"

namespace {

// Runs the register's popups as real windows and answers them from scripted handlers. A handler
// given to Driver.OnDialog waits for a window of that id, and RunOperation, RunFunction or
// CModSelect then opens the window, so handlers have to be registered before the call that needs
// them. Operation 39 opens the options, 52 the employee toolbar and 53 the manager toolbar. The
// results are read back from the shared Head, LocalSet and CurrentSale, from the activity log and
// from the recorded sounds. Because that state is global, the fixture and some tests put it back
// by hand.
constexpr int kRightTaxExempt = 67;

class PopupsTest : public RegisterTest {
protected:
    // Security is off, so a test meets the pad only after it calls Refuse.
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        LocalSet.SecurityOn = 0;
        ReadInvoiceCount(InvoiceCount);
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        // The number given by NewInvoice is kept and put back once RingUpSale has filled the sale,
        // so that Save stores it under that number and returns it.
        const int32_t n = CurrentSale.InvoiceNumber;
        RingUpSale(CurrentSale);
        CurrentSale.InvoiceNumber = n;
        ASSERT_EQ(CurrentSale.Save(), n);
    }
    // The sound service lets go of Sounds before the fixture destroys it. Only bit 0x40 and the
    // mute bit are cleared in ListFlags; the other bits stay as they are.
    void TearDown() override {
        SetSoundService(nullptr);
        RegisterOpen = 0;
        Head.ShowClubOption = 0;
        for (auto& list : ModLists) list.Clear();
        LocalSet.ListFlags &= static_cast<uint8_t>(~(0x40 | kListMuteSound));
        ReleaseSaleLock();
        RegisterTest::TearDown();
    }
    // Runs the action while the register is open. The probe is dropped because these tests go
    // through the global Register.
    void Run(const std::function<void()>& action) {
        RunRegister(Driver, [&](CWindowProbe&) { action(); });
    }
    // Level 5 with security on makes the right ask for a password, and the one queued pad is
    // cancelled. Security stays on afterwards, so a test that goes on with other rights has to
    // lower their levels or switch it off.
    void Refuse(int right) {
        Head.RightLevels[right] = 5;
        LocalSet.SecurityOn = 1;
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    }
    // Looks for the right's number in the activity log. An entry is there even when security was
    // off and no pad came up, as right 6 shows after Hide.
    bool Asked(int right) const {
        for (const CActivityEntry& e : ReadActivityLog(DataPath("Log.tlr")))
            if (e.Code == right) return true;
        return false;
    }
    // Count only grows, to at + 1 at the least: filling slot 2 makes it 3, and refilling slot 0
    // leaves it at 3.
    static void SetEntry(int group, int at, uint8_t id, const std::string& name, float value) {
        CListTable& list = ModLists[group];
        list.IDs[at] = id;
        SetFieldText(list.Names[at], name);
        list.Values[at] = value;
        list.Count = static_cast<uint8_t>(std::max<int>(list.Count, at + 1));
    }
    // "T-shirt" 12.00 asking groups 0 and 1: sizes and colours.
    CSaleItem& TShirt() {
        for (auto& list : ModLists) list.Clear();
        SetEntry(0, 0, 1, "Small", 0);
        SetEntry(0, 1, 2, "Medium", 0.50f);
        SetEntry(0, 2, 3, "Large", 1.00f);
        SetEntry(1, 0, 1, "Red", 0);
        SetEntry(1, 1, 2, "Blue", 0.25f);
        CSaleItem& line = CurrentSale.Items[2];
        line.Price = 12.00f;
        // One bit for each group: 0x0003 asks groups 0 and 1.
        line.ModifierAskBits = 0x0003;
        for (auto& m : line.Modifiers) m = 0;
        return line;
    }
    // Queues the answer to one modifier window. The index is the button's position, not the
    // entry's id, so 1 picks Medium with id 2; a negative index presses Escape. Caption and index
    // are captured by value because the handler runs after Pick has returned.
    void Pick(const std::string& caption, int index) {
        Driver.OnDialog(IDD_MOD_SELECT, [caption, index](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), caption);
            if (index < 0) d.Key(VK_ESCAPE);
            else d.Click(IDC_MS_BUTTON + index);
        });
    }
    // Keeps only the beeps, in the order played, so other sounds do not disturb the counts.
    std::vector<CRecordingSoundService::Call> Beeps() const {
        std::vector<CRecordingSoundService::Call> beeps;
        for (const auto& call : Sounds.Calls())
            if (call.What == "Beep") beeps.push_back(call);
        return beeps;
    }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(PopupsTest, OptionsShowsTheStoresWordsAndTheCustomersPoints) {
    CCustomer customer;
    SetFieldText(customer.Name, "Ann");
    customer.Points = 120;
    ASSERT_TRUE(customer.Add());
    CurrentSale.Customer = customer.Id;
    // Without the club option the club button must be disabled, although a sale is open.
    Head.ShowClubOption = 0;
    const CDialogTemplate& t = *FindDialogTemplate(IDD_FUNC_SELECT);
    EXPECT_EQ(t.Cx, 392);
    EXPECT_EQ(t.Cy, 81);
    Run([&] {
        Driver.OnDialog(IDD_FUNC_SELECT, [](CWindowProbe& d) {
            // The escape is one byte, the letter as a single-byte Windows code page holds it, not
            // UTF-8.
            EXPECT_EQ(d.Caption(), "V\xe6lg");
            const struct {
                int id;
                const char* text;
            } texts[] = {{IDC_FS_PASSWORD, "Password"}, {IDC_FS_TIMECLOCK, "Tidsur"}, {IDC_FS_RECIPE, "Opskrift"},
                         {IDC_FS_HIDE, "Skjul"},        {IDC_FS_EXIT, "Exit Sales"},  {IDC_FS_POINTS, "Point: 120"},
                         {IDC_FS_CLUB, "Klubrabat"}};
            for (const auto& text : texts) EXPECT_EQ(d.Text(text.id), text.text) << text.id;
            EXPECT_TRUE(d.IsVisible(IDC_FS_POINTS));
            EXPECT_FALSE(d.IsEnabled(IDC_FS_RECIPE)) << "the recipe window comes later";
            EXPECT_FALSE(d.IsEnabled(IDC_FS_CLUB)) << "an open sale without the club option";
            ExpectTidyWindow(d, IDD_FUNC_SELECT, "Options");
            // RunOperation returns only when the window has closed, so the handler ends with
            // Escape.
            d.Key(VK_ESCAPE);
        });
        Register.RunOperation(39);
    });
}

TEST_F(PopupsTest, TaxExemptionsNeedTheirRightAndARefusalPutsTheBoxBack) {
    Run([&] {
        Head.ShowClubOption = 1;
        Driver.OnDialog(IDD_FUNC_SELECT, [&](CWindowProbe& d) {
            const struct {
                int id;
                uint8_t flag;
            } boxes[] = {{IDC_FS_EXEMPT1, 0x01}, {IDC_FS_EXEMPT2, 0x40}, {IDC_FS_EXEMPT3, 0x80}};
            // With security still off, each click goes through and sets its own bit in the sale's
            // flags.
            for (const auto& b : boxes) {
                d.Click(b.id);
                EXPECT_TRUE(CurrentSale.Flags & b.flag) << b.id;
            }
            Refuse(kRightTaxExempt);
            // This click would take the exemption away. The right is refused, so the flag stays
            // set and the box must show its check mark again.
            d.Click(IDC_FS_EXEMPT2);
            EXPECT_TRUE(CurrentSale.Flags & 0x40);
            EXPECT_EQ(d.Checked(IDC_FS_EXEMPT2), BST_CHECKED);
            // Security goes off again so that the club button can be used without a pad.
            LocalSet.SecurityOn = 0;
            EXPECT_TRUE(d.IsEnabled(IDC_FS_CLUB));
            d.Click(IDC_FS_CLUB);
        });
        Register.RunOperation(39);
        EXPECT_TRUE(CurrentSale.Flags & kSaleClubDiscount);
        EXPECT_TRUE(Asked(kRightTaxExempt));
    });
}

TEST_F(PopupsTest, HideFlipsTheStoredMenuBarBitAndExitAsksBothRights) {
    Run([&] {
        // Hide is checked in three places: the log entry for right 6, the bit in the settings
        // file, and the menu of the open register.
        Driver.OnDialog(IDD_FUNC_SELECT, [](CWindowProbe& d) { d.Click(IDC_FS_HIDE); });
        Register.RunOperation(39);
        EXPECT_TRUE(Asked(6));
        const auto stored = ReadBytes(Root + "LocalFileNames.plf");
        // A failed ASSERT leaves only this lambda, not the whole test; it guards the read of byte
        // 4.
        ASSERT_GT(stored.size(), 4u);
        EXPECT_TRUE(stored[4] & 0x40);
        // Lets the waiting messages run before the menu is looked at.
        Driver.Pump();
        EXPECT_EQ(Register.GetMenu(), nullptr);

        // The exit refused in the register leaves it open.
        Driver.OnDialog(IDD_FUNC_SELECT, [](CWindowProbe& d) { d.Click(IDC_FS_EXIT); });
        // Refuse turns security on for every right. Level 0 lets 6 and 18 pass, so the single
        // queued pad answers the question about closing the register.
        Head.RightLevels[6] = 0;
        Head.RightLevels[18] = 0;
        Refuse(kRightCloseRegister);
        Register.RunOperation(39);
        EXPECT_TRUE(Asked(kRightCloseRegister));
        EXPECT_TRUE(Register.IsWindow());
    });
}

TEST_F(PopupsTest, ToolbarsShowTheirSlotsAndChain) {
    // Each slot holds an operation number, and the five slots not listed are 0. 53 in slot 3 leads
    // on to the manager toolbar.
    const uint8_t employee[10] = {26, 0, 1, 53, 24};
    std::copy(std::begin(employee), std::end(employee), Head.EmployeeToolbarSlots);
    std::fill(std::begin(Head.ManagerToolbarSlots), std::end(Head.ManagerToolbarSlots), 0);
    const CDialogTemplate& t = *FindDialogTemplate(IDD_FUNCTION_BAR);
    EXPECT_EQ(t.Cx, 530);
    EXPECT_EQ(t.Cy, 51);
    // Ten buttons of 49 stand 50 apart, which leaves a gap of 1; the last one starts at 450.
    for (int i = 0; i < 10; ++i) {
        const CControlTemplate& b = t.Controls[i];
        EXPECT_EQ(b.Id, IDC_FB_BUTTON + i);
        EXPECT_EQ(b.X, 50 * i);
        EXPECT_EQ(b.Cx, 49);
        EXPECT_EQ(b.Cy, 49);
    }
    Run([&] {
        Driver.OnDialog(IDD_FUNCTION_BAR, [](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Medarbejders funktioner");
            // Slot i answers to the key F(i + 2), so slot 3 reads F5. Slots 1 and 2, holding 0 and
            // 1, show only their position, counted from 1.
            const char* texts[] = {"F2 Nyt Salg", "2", "3", "F5 Manager's funktioner", "F6 Udlejning"};
            for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Text(IDC_FB_BUTTON + i), texts[i]) << i;
            ExpectTidyWindow(d, IDD_FUNCTION_BAR, "Employee Toolbar");
            d.Click(IDC_FB_BUTTON + 3);
        });
        Driver.OnDialog(IDD_FUNCTION_BAR, [](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Manager's funktioner");
            d.Key(VK_ESCAPE);
        });
        // The register's dispatcher runs the manager toolbar chosen on the employee toolbar.
        LocalSet.FunctionButtons[0] = 52;
        Register.RunFunction(0);
        EXPECT_EQ(std::count(Driver.DialogsShown().begin(), Driver.DialogsShown().end(), IDD_FUNCTION_BAR), 2);

        // An empty slot, its F key and Escape run nothing.
        for (int answer : {0, 1, 2}) {
            Driver.OnDialog(IDD_FUNCTION_BAR, [answer](CWindowProbe& d) {
                // Button 1 and the key F3 (VK_F2 + 1) both stand for the empty slot 1.
                if (answer == 0) d.Click(IDC_FB_BUTTON + 1);
                else if (answer == 1) d.Key(VK_F2 + 1);
                else d.Key(VK_ESCAPE);
            });
            EXPECT_EQ(Register.RunOperation(52), 0) << answer;
        }
        // F5 picks slot 3. RunOperation hands back the chosen number 53, where an empty choice
        // gave 0.
        Driver.OnDialog(IDD_FUNCTION_BAR, [](CWindowProbe& d) { d.Key(VK_F2 + 3); });
        EXPECT_EQ(Register.RunOperation(52), 53);
    });
    std::fill(std::begin(Head.EmployeeToolbarSlots), std::end(Head.EmployeeToolbarSlots), 0);
}

TEST_F(PopupsTest, ModifiersAreChosenGroupByGroupAndPriced) {
    CSaleItem& line = TShirt();
    const CDialogTemplate& t = *FindDialogTemplate(IDD_MOD_SELECT);
    // The 30 buttons form 5 columns and 6 rows with gaps of 2: the last stands at 2 + 4 * 69 = 278
    // and 2 + 5 * 27 = 137.
    ASSERT_EQ(t.Controls.size(), 30u);
    EXPECT_EQ(t.Controls[0].X, 2);
    EXPECT_EQ(t.Controls[0].Y, 2);
    EXPECT_EQ(t.Controls[0].Cx, 67);
    EXPECT_EQ(t.Controls[0].Cy, 25);
    EXPECT_EQ(t.Controls[29].X, 278);
    EXPECT_EQ(t.Controls[29].Y, 137);
    Driver.OnDialog(IDD_MOD_SELECT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Str. for T-shirt");
        EXPECT_EQ(d.Text(IDC_MS_BUTTON), "Small\n+0.00");
        EXPECT_TRUE(d.IsVisible(IDC_MS_BUTTON + 2));
        // Group 0 has three entries, so the buttons from the fourth on are hidden.
        EXPECT_FALSE(d.IsVisible(IDC_MS_BUTTON + 3));
        d.Focus(IDC_MS_BUTTON);  // the focus elsewhere: the button's own id decides
        d.Click(IDC_MS_BUTTON + 2);
    });
    Pick("Select Farve for T-shirt", 1);
    // Opens one window for each asked group, sizes before colours, and so uses up the two handlers
    // in the order they were queued.
    CModSelect().SelectModifiers(CurrentSale, 2);
    EXPECT_EQ(line.Modifiers[0], 3);
    EXPECT_EQ(line.Modifiers[1], 2);
    // Large adds 1.00 and Blue 0.25 to the 12.00. The modifiers hold the ids 3 and 2, not the
    // button positions 2 and 1.
    EXPECT_FLOAT_EQ(line.Price, 13.25f);
    const auto beeps = Beeps();
    // Two choices with two beeps each, 300 for 150 ms and then 500 for 100 ms. The count is
    // asserted first because the entries are indexed next.
    ASSERT_EQ(beeps.size(), 4u);
    EXPECT_EQ(beeps[0].Frequency, 300);
    EXPECT_EQ(beeps[0].Milliseconds, 150);
    EXPECT_EQ(beeps[1].Frequency, 500);
    EXPECT_EQ(beeps[1].Milliseconds, 100);

    // Changed: Medium takes Large's place in the price; Escape keeps Blue.
    LocalSet.ListFlags |= kListMuteSound;
    Pick("Select Str. for T-shirt", 1);
    Pick("Select Farve for T-shirt", -1);
    CModSelect().ChangeModifiers(CurrentSale, 2);
    EXPECT_EQ(line.Modifiers[0], 2);
    EXPECT_EQ(line.Modifiers[1], 2);
    // The line already carries its extras, so only the difference is applied: 13.25 - 1.00 + 0.50
    // = 12.75.
    EXPECT_FLOAT_EQ(line.Price, 12.75f);
    EXPECT_EQ(Beeps().size(), 4u) << "muted";
}

TEST_F(PopupsTest, ItemToolsChangeTheModifiersOfTheSelectedLine) {
    CSaleItem& line = TShirt();
    // The line starts as if Large and Blue had been chosen: 12.00 + 1.00 + 0.25 = 13.25.
    line.Modifiers[0] = 3;
    line.Modifiers[1] = 2;
    line.Price = 13.25f;
    const CSaleAside aside;
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        Driver.Pump();
        aside.ShowOnRegister();
        // The item tools work on the selected line, so it is set before the click. The three
        // handlers are queued first too, since that click opens their windows one inside the
        // other.
        SelectedLine = 2;
        Driver.OnDialog(IDD_ITEM_FUNCTIONS, [](CWindowProbe& f) { f.Click(IDC_IF_MODIFIERS); });
        Pick("Select Str. for T-shirt", 1);
        Pick("Select Farve for T-shirt", -1);
        d.Click(IDC_TOUCH_ITEM_TOOLS);
        EXPECT_FLOAT_EQ(CurrentSale.Items[2].Price, 12.75f);
        // Ends the register's own loop; without it DoModal below would not return.
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
}

TEST_F(PopupsTest, AKeptDefaultChoiceIsPricedLikeOneNotAsked) {
    CSaleItem& line = TShirt();
    line.ModifierAskBits = 0x0001;
    line.Modifiers[0] = 2;  // the product's default: Medium
    line.Modifiers[1] = 2;  // not asked: Blue
    Pick("Select Str. for T-shirt", -1);
    // Unlike ChangeModifiers, this starts from a price with no extras in it. Escape keeps Medium,
    // and Blue counts although its group is not asked: 12.00 + 0.50 + 0.25 = 12.75.
    CModSelect().SelectModifiers(CurrentSale, 2);
    EXPECT_EQ(line.Modifiers[0], 2);
    EXPECT_FLOAT_EQ(line.Price, 12.75f);
}

// The popups over the register on the cashiers' screens.
class RegisterScreenPopups : public PopupsTest {};

TEST_F(RegisterScreenPopups, ArePictured) {
    // Without the variable the test is skipped. Its value also goes into the file names, so
    // pictures from different screens do not overwrite each other.
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    auto png = [screen](const std::string& name) {
        return (std::filesystem::absolute(".") / (name + "_" + std::string(screen) + ".png")).string();
    };
    const uint8_t employee[10] = {26, 0, 1, 53, 24};
    std::copy(std::begin(employee), std::end(employee), Head.EmployeeToolbarSlots);
    TShirt();
    // Figures for the change window: 80.50 due and 19.50 back, as from 100.00 in a single payment.
    CurrentSale.Total = 80.50f;
    CurrentSale.PaymentCount = 1;
    CurrentSale.SlotChange[0] = 19.50f;
    // Queues a handler that takes the picture and closes the window with Escape. The name is
    // copied because the handler runs after save has returned; png is used by reference and lives
    // as long as the test.
    auto save = [&](UINT id, const std::string& name) {
        Driver.OnDialog(id, [&, name](CWindowProbe& d) {
            EXPECT_TRUE(d.SavePng(png(name)));
            std::cout << "Picture: " << png(name) << "\n";
            d.Key(VK_ESCAPE);
        });
    };
    Run([&] {
        save(IDD_FUNC_SELECT, "options");
        Register.RunOperation(39);
        save(IDD_FUNCTION_BAR, "employee_toolbar");
        Register.RunOperation(52);
        save(IDD_MOD_SELECT, "mod_select");
        // The modifier choice opens twice: the first window is pictured, this one for the colours
        // is only closed.
        Pick("Select Farve for T-shirt", -1);
        CModSelect().SelectModifiers(CurrentSale, 2);
        // Handled apart from save because this window is closed with OK instead of Escape.
        Driver.OnDialog(IDD_CHANGE, [&](CWindowProbe& d) {
            EXPECT_TRUE(d.SavePng(png("change")));
            std::cout << "Picture: " << png("change") << "\n";
            d.Click(IDOK);
        });
        ShowChangeWindow();
    });
    // Head is shared between tests, so the slots are emptied again.
    std::fill(std::begin(Head.EmployeeToolbarSlots), std::end(Head.EmployeeToolbarSlots), 0);
}

}  // namespace
