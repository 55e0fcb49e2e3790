// The register window on the offscreen screen: its set-up, keys, list clicks and closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "input/number_pad.h"
#include "platform/menu.h"
#include "platform/sound.h"
#include "register/hooks.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/number_pad.h"
#include "resources/pad.h"
#include "resources/stock_warn.h"
#include "resources/touch.h"
#include "register/sale_info.h"
#include "store/globalsettings.h"
#include "store/invoices.h"
#include "support/ui_driver.h"
#include "tender/payments.h"

namespace {

class TouchTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        RegisterHooks = CRegisterHooks();
        SetSoundService(&Sounds);
        LocalSet.SecurityOn = 0;
    }
    void TearDown() override {
        RegisterHooks = CRegisterHooks();
        SetSoundService(nullptr);
        RegisterOpen = 0;
        RegisterTest::TearDown();
    }
    // Runs the register on the current sale; the action acts once the window is up, then the
    // window closes.
    void Run(const std::function<void(CWindowProbe&)>& action) {
        Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
            action(d);
            if (d.Window()->IsWindow()) Register.EndDialog(IDCANCEL);
        });
        Register.DoModal();
    }
    int Chords() const {
        int n = 0;
        for (const auto& call : Sounds.Calls()) n += call.What == "chord";
        return n;
    }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(TouchTest, OpensWithItsCaptionButtonsAndTheSale) {
    RingUpSale(CurrentSale);
    Run([](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Salgsvindue,  Kasse #2,  Faktura #41");
        EXPECT_EQ(d.Text(IDC_TOUCH_EDIT), "Redig\xE9r");
        EXPECT_EQ(d.Text(IDC_TOUCH_QTY), "Antal");
        EXPECT_EQ(d.Text(IDC_TOUCH_UP), "Op");
        EXPECT_EQ(d.Text(IDC_TOUCH_FINISH), "F12 Slut Salg");
        EXPECT_EQ(d.Text(IDC_TOUCH_FUNCTION + 0), "F2 Ekspedient");
        EXPECT_EQ(d.Text(IDC_TOUCH_FUNCTION + 9), "F11 Find salg");
        // Positions 13 and 14 start hidden in the template; a function shows them.
        EXPECT_TRUE(d.IsVisible(IDC_TOUCH_FUNCTION + 12));
        EXPECT_TRUE(d.IsVisible(IDC_TOUCH_FUNCTION + 13));
        EXPECT_EQ(d.Text(IDC_TOUCH_FUNCTION + 13), "Tidsur");
        ASSERT_EQ(d.RowCount(IDC_TOUCH_SALE_LINES), 10);
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 0, 2), "Coffee beans");
        EXPECT_EQ(d.Text(IDC_TOUCH_TOTAL), std::string(22, ' ') + "36.71");
        EXPECT_EQ(d.FocusedId(), IDC_TOUCH_ENTRY);
    });
    EXPECT_EQ(RegisterOpen, 1);
    EXPECT_EQ(LocalSet.Cashier, 0);  // every opening starts with nobody logged in
}

TEST_F(TouchTest, TheCaptionFollowsTheCurrentSale) {
    RingUpSale(CurrentSale);
    Run([](CWindowProbe& d) {
        CurrentSale.InvoiceNumber = 42;
        Register.RefreshSale();
        EXPECT_EQ(d.Caption(), "Salgsvindue,  Kasse #2,  Faktura #42");
    });
}

TEST_F(TouchTest, FileCloseClosesTheRegisterAndSaleInformationWithIt) {
    RingUpSale(CurrentSale);
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        OpenSaleInfo(nullptr);
        ASSERT_NE(SaleInfoWindow, nullptr);
        d.Window()->SendCommand(32773);
    });
    EXPECT_EQ(Register.DoModal(), IDOK);
    EXPECT_EQ(SaleInfoWindow, nullptr);
}

TEST_F(TouchTest, TheLogInEachSaleWaitsForACashierOnFile) {
    Head.CashierMustLogIn = 1;
    RingUpSale(CurrentSale);
    Run([&](CWindowProbe&) { Driver.Pump(); });
    Head.CashierMustLogIn = 0;
    // Nobody could log in: the register opened without asking.
    EXPECT_EQ(Driver.DialogsShown(), std::vector<UINT>{IDD_TOUCH});
}

TEST_F(TouchTest, OneItemPerLineMakesQtyDuplicate) {
    Head.OneItemPerLine = 1;
    RingUpSale(CurrentSale);
    Run([](CWindowProbe& d) { EXPECT_EQ(d.Text(IDC_TOUCH_QTY), "Kopi"); });
}

TEST_F(TouchTest, FinishedSaleDisablesWhatNeedsAnOpenSale) {
    RingUpSale(CurrentSale);
    CurrentSale.Open = 0;
    Run([](CWindowProbe& d) {
        for (int p : {1, 2, 6, 7, 10, 11}) EXPECT_FALSE(d.IsEnabled(IDC_TOUCH_FUNCTION + p)) << p;
        for (int p : {0, 3, 4, 5, 8, 9, 12, 13}) EXPECT_TRUE(d.IsEnabled(IDC_TOUCH_FUNCTION + p)) << p;
        for (int id : {IDC_TOUCH_FINISH, IDC_TOUCH_QTY, IDC_TOUCH_EDIT, IDC_TOUCH_ITEM_TOOLS, IDC_TOUCH_PANEL,
                       IDC_TOUCH_PANEL + 29})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->GetMenuState(33226, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(menu->GetMenuState(33221, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(menu->GetMenuState(32872, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(menu->GetMenuState(33161, MF_BYCOMMAND) & MF_GRAYED);
    });
}

// The main window behind the register, which cannot run Split.
class CWithoutSplit : public CDialog {
public:
    CWithoutSplit() : CDialog(IDD_STOCK_WARN) {}
    LRESULT OnGreyMissingCommands(WPARAM, LPARAM menu) {
        reinterpret_cast<CMenu*>(menu)->EnableMenuItem(33161, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CWithoutSplit, CDialog)
    ON_MESSAGE(WM_GREY_MISSING_COMMANDS, OnGreyMissingCommands)
END_MESSAGE_MAP()

TEST_F(TouchTest, EntriesWithoutTheirWindowStayGreyWhateverTheSaleEnables) {
    CWithoutSplit main;
    ASSERT_TRUE(main.Create(IDD_STOCK_WARN));
    SetMainWindow(&main);
    RingUpSale(CurrentSale);  // an open sale enables Split
    Run([](CWindowProbe& d) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->GetMenuState(33161, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(menu->GetMenuState(32872, MF_BYCOMMAND) & MF_GRAYED);
    });
    SetMainWindow(nullptr);
    main.DestroyWindow();
}

TEST_F(TouchTest, KeysRunEnabledPositionsOnlyAndNeverPressFinish) {
    std::vector<uint8_t> ran;
    int finishes = 0;
    RegisterHooks.RunFunction = [&](CTouch&, uint8_t code) -> uint8_t {
        ran.push_back(code);
        return 0;
    };
    RegisterHooks.Finish = [&](CTouch&) { ++finishes; };
    int takes = 0;
    RegisterHooks.TakeEntry = [&](CTouch&) { ++takes; };
    RingUpSale(CurrentSale);
    CurrentSale.Open = 0;
    Run([&](CWindowProbe& d) {
        d.Key(VK_F2 + 8);  // F10: position 9, new sale, allowed on a finished sale
        d.Key(VK_F2 + 7);  // F9: quick add, disabled on a finished sale
        Driver.Pump();
        d.Key(VK_RETURN);
        Driver.Pump();
        // Enter moved on like Tab: the entry box took its text and the focus came back.
        EXPECT_EQ(takes, 1);
        EXPECT_EQ(d.FocusedId(), IDC_TOUCH_ENTRY);
        LocalSet.ScreenFlags |= 0x10;                // Hide Finish Button
        d.Key(VK_F12);
    });
    LocalSet.ScreenFlags = 0;
    EXPECT_EQ(ran, (std::vector<uint8_t>{26}));
    EXPECT_EQ(finishes, 0);
}

TEST_F(TouchTest, ToolbarsChainTheirChoicesThroughOneLoop) {
    LocalSet.FunctionButtons[0] = 52;
    std::vector<uint8_t> ran;
    RegisterHooks.RunFunction = [&](CTouch&, uint8_t code) -> uint8_t {
        ran.push_back(code);
        return code == 52 ? 53 : code == 53 ? 23 : 0;
    };
    RingUpSale(CurrentSale);
    Run([&](CWindowProbe& d) { d.Key(VK_F2); });
    EXPECT_EQ(ran, (std::vector<uint8_t>{52, 53, 23}));
}

TEST_F(TouchTest, UpDownAndTheKeypadStarMoveTheSelectedLine) {
    RingUpSale(CurrentSale);
    SelectedLine = 2;
    Run([](CWindowProbe& d) {
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_SALE_LINES), 3);
        d.Key(VK_DOWN);
        EXPECT_EQ(SelectedLine, 2);
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_SALE_LINES), 3);
        d.Key(VK_MULTIPLY);  // with an empty entry box: Up
        EXPECT_EQ(SelectedLine, 1);
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_SALE_LINES), 1);
        d.Click(IDC_TOUCH_UP);
        EXPECT_EQ(SelectedLine, 0);
    });
}

TEST_F(TouchTest, ClicksOnTotalsPlayTheChordAndHandlingAsksItsAmount) {
    RingUpSale(CurrentSale);
    std::string padCaption;
    Driver.OnDialog(IDD_NUMBERPAD, [&](CWindowProbe& d) {
        padCaption = d.Caption();
        d.SetText(IDC_NP_EDIT, "4.50");
        d.Click(IDOK);
    });
    Run([&](CWindowProbe& d) {
        const int before = Chords();
        for (int row : {6, 7, 9}) d.PickRow(IDC_TOUCH_SALE_LINES, row);  // s, t, v
        EXPECT_EQ(Chords(), before + 3);
        d.PickRow(IDC_TOUCH_SALE_LINES, 8);  // u
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 8, 4), "4.50");
        d.PickRow(IDC_TOUCH_SALE_LINES, 3);
        EXPECT_EQ(SelectedLine, 2);
    });
    EXPECT_EQ(padCaption, "Porto/Pakke");
    EXPECT_FLOAT_EQ(CurrentSale.Handling, 4.50f);
}

TEST_F(TouchTest, PrivateMessagesRunInTheirOrder) {
    LocalSet.ListFlags |= 0x40;  // Hide Windows menu bar
    std::vector<std::string> seen;
    RegisterHooks.SendOrder = [&](CTouch& t) { seen.push_back(t.GetMenu() ? "order with menu" : "order"); };
    RegisterHooks.RefreshSalesList = [&](CTouch&) { seen.push_back("sales list"); };
    RingUpSale(CurrentSale);
    Run([&](CWindowProbe& d) { EXPECT_EQ(d.Window()->GetMenu(), nullptr); });
    LocalSet.ListFlags &= ~0x40;
    // The set-up's own list, then 0x8003 took the menu before 0x8002 sent the order, then 0x8004.
    EXPECT_EQ(seen, (std::vector<std::string>{"sales list", "order", "sales list"}));
}

TEST_F(TouchTest, WindowManagerResizingAndMaximisingLayTheWindowOut) {
    LocalSet.ScreenFlags |= 0x20;  // a normal framed window
    RingUpSale(CurrentSale);
    Run([&](CWindowProbe& d) {
        d.UserResize(700, 520);
        Driver.Pump();
        const CSize small = d.ClientSize();
        EXPECT_EQ(d.ControlRect(IDC_TOUCH_SALE_LINES).right, small.cx);
        d.UserMaximize();
        // The window system's geometry follows the state change in its own time.
        for (int i = 0; i < 50 && d.ClientSize().cx == small.cx; ++i) Driver.Pump();
        Driver.Pump();
        const CSize big = d.ClientSize();
        EXPECT_GT(big.cx, small.cx);
        EXPECT_EQ(d.ControlRect(IDC_TOUCH_SALE_LINES).right, big.cx);
        EXPECT_EQ(d.ControlRect(IDC_TOUCH_FUNCTION).bottom, big.cy);
    });
    LocalSet.ScreenFlags = 0;
}

TEST_F(TouchTest, ClosingAsksItsRightSavesTheSaleAndTheWidths) {
    int32_t count = 0;
    ReadInvoiceCount(count);
    CSale made;
    const int32_t number = made.NewInvoice();
    ASSERT_GE(number, 0);
    RingUpSale(CurrentSale);
    CurrentSale.InvoiceNumber = number;
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    Head.RightLevels[kRightCloseRegister] = 5;
    Driver.AnswerAllMessageBoxes(IDOK);
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        d.Key(VK_ESCAPE);
        EXPECT_TRUE(d.Window()->IsWindow());  // refused: still open
        Head.RightLevels[kRightCloseRegister] = 0;
        Register.Navigation().SetColumnWidth(1, 300);
        d.Key(VK_ESCAPE);
    });
    EXPECT_EQ(Register.DoModal(), IDCANCEL);
    EXPECT_EQ(GlobalSettings.RegisterSaleListWidths[1], 255);
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(number));
    EXPECT_EQ(std::string(stored.Items[0].Description), "Coffee beans");
}

}  // namespace
