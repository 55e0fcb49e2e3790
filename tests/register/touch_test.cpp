// The register window on the offscreen screen: its set-up, keys, list clicks and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "input/number_pad.h"
#include "platform/menu.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/find_sales.h"
#include "resources/function_popups.h"
#include "resources/number_pad.h"
#include "resources/pad.h"
#include "resources/stock_warn.h"
#include "resources/touch.h"
#include "resources/whozz.h"
#include "register/sale_info.h"
#include "store/globalsettings.h"
#include "store/invoices.h"
#include "support/ui_driver.h"
#include "tender/payments.h"

namespace {

// Each test gets its own driver and sound recorder, so queued dialog actions and recorded sounds
// never carry over. LocalSet, Head, CurrentSale and Register are shared by the whole program,
// which is why many tests put back the settings they change.
class TouchTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        SetSoundService(&Sounds);
        // With security off no key or click stops to ask for a right. The closing test switches it
        // on itself.
        LocalSet.SecurityOn = 0;
    }
    void TearDown() override {
        // The sound service is held as a plain pointer to a member of this fixture, so it is
        // cleared before the member goes away.
        SetSoundService(nullptr);
        // The flag still reads 1 after the window has closed, as the opening test checks, so it
        // would otherwise leak into the next test.
        RegisterOpen = 0;
        RegisterTest::TearDown();
    }
    // Runs the register on the current sale; the action acts once the window is up, then the
    // window closes.
    void Run(const std::function<void(CWindowProbe&)>& action) { RunRegister(Driver, action); }
    // Counts over everything recorded so far, including sounds from the opening of the window. A
    // caller that wants the chords of one action takes the count before it and compares.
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
        // The caption is single-byte text: \xE9 is one byte for the accented e, and the escape
        // ends there because r is no hex digit.
        EXPECT_EQ(d.Text(IDC_TOUCH_EDIT), "Redig\xE9r");
        EXPECT_EQ(d.Text(IDC_TOUCH_QTY), "Antal");
        EXPECT_EQ(d.Text(IDC_TOUCH_UP), "Op");
        EXPECT_EQ(d.Text(IDC_TOUCH_FINISH), "F12 Slut Salg");
        // The function buttons have consecutive ids. Offset n belongs to key F(n + 2), so offset 0
        // is F2 and offset 9 is F11.
        EXPECT_EQ(d.Text(IDC_TOUCH_FUNCTION + 0), "F2 Ekspedient");
        EXPECT_EQ(d.Text(IDC_TOUCH_FUNCTION + 9), "F11 Find salg");
        // Positions 13 and 14 start hidden in the template; a function shows them.
        EXPECT_TRUE(d.IsVisible(IDC_TOUCH_FUNCTION + 12));
        EXPECT_TRUE(d.IsVisible(IDC_TOUCH_FUNCTION + 13));
        EXPECT_EQ(d.Text(IDC_TOUCH_FUNCTION + 13), "Tidsur");
        ASSERT_EQ(d.RowCount(IDC_TOUCH_SALE_LINES), 10);
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 0, 2), "Coffee beans");
        // The total is padded on the left: 22 blanks and the five characters of the amount make
        // 27.
        EXPECT_EQ(d.Text(IDC_TOUCH_TOTAL), std::string(22, ' ') + "36.71");
        EXPECT_EQ(d.FocusedId(), IDC_TOUCH_ENTRY);
    });
    EXPECT_EQ(RegisterOpen, 1);
    EXPECT_EQ(LocalSet.Cashier, 0);  // every opening starts with nobody logged in
}

TEST_F(TouchTest, TheCaptionFollowsTheCurrentSale) {
    RingUpSale(CurrentSale);
    Run([](CWindowProbe& d) {
        // The number changes in the sale alone. RefreshSale is the call that has to carry it into
        // the caption of the open window.
        CurrentSale.InvoiceNumber = 42;
        Register.RefreshSale();
        EXPECT_EQ(d.Caption(), "Salgsvindue,  Kasse #2,  Faktura #42");
    });
}

TEST_F(TouchTest, FileCloseClosesTheRegisterAndSaleInformationWithIt) {
    RingUpSale(CurrentSale);
    const CSaleAside aside;
    // DoModal returns only when the window has closed, so the action is queued first. Run is not
    // used here because the command itself must end the window and its result is checked.
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        aside.ShowOnRegister();
        OpenSaleInfo(nullptr);
        ASSERT_NE(SaleInfoWindow, nullptr);
        d.Window()->SendCommand(32773);
    });
    // This command ends the window with IDOK, while Escape in the closing test ends it with
    // IDCANCEL.
    EXPECT_EQ(Register.DoModal(), IDOK);
    EXPECT_EQ(SaleInfoWindow, nullptr);
}

TEST_F(TouchTest, TheLogInEachSaleWaitsForACashierOnFile) {
    Head.CashierMustLogIn = 1;
    RingUpSale(CurrentSale);
    // Running the waiting messages gives a log-in window the chance to appear, so its absence from
    // the list below means something.
    Run([&](CWindowProbe&) { Driver.Pump(); });
    Head.CashierMustLogIn = 0;
    // Nobody could log in: the register opened without asking.
    EXPECT_EQ(Driver.DialogsShown(), std::vector<UINT>{IDD_TOUCH});
}

TEST_F(TouchTest, OneItemPerLineMakesQtyDuplicate) {
    Head.OneItemPerLine = 1;
    RingUpSale(CurrentSale);
    // The same button reads "Antal" in the opening test, where this setting is not switched on.
    Run([](CWindowProbe& d) { EXPECT_EQ(d.Text(IDC_TOUCH_QTY), "Kopi"); });
}

TEST_F(TouchTest, FinishedSaleDisablesWhatNeedsAnOpenSale) {
    RingUpSale(CurrentSale);
    CurrentSale.Open = 0;
    Run([](CWindowProbe& d) {
        // The two lists together cover offsets 0 to 13 once each, so a button that changes sides
        // fails here. The offset is printed on failure.
        for (int p : {1, 2, 6, 7, 10, 11}) EXPECT_FALSE(d.IsEnabled(IDC_TOUCH_FUNCTION + p)) << p;
        for (int p : {0, 3, 4, 5, 8, 9, 12, 13}) EXPECT_TRUE(d.IsEnabled(IDC_TOUCH_FUNCTION + p)) << p;
        for (int id : {IDC_TOUCH_FINISH, IDC_TOUCH_QTY, IDC_TOUCH_EDIT, IDC_TOUCH_ITEM_TOOLS, IDC_TOUCH_PANEL,
                       IDC_TOUCH_PANEL + 29})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        // A finished sale greys only part of the menu: the first two commands stay usable and the
        // last two do not.
        EXPECT_FALSE(menu->GetMenuState(33226, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(menu->GetMenuState(33221, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(menu->GetMenuState(32872, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(menu->GetMenuState(33161, MF_BYCOMMAND) & MF_GRAYED);
    });
}

// The main window behind the register, which cannot run Split.
class CWithoutSplit : public CDialog {
public:
    // The template is borrowed. The test needs some real window to receive the message, and its
    // controls play no part.
    CWithoutSplit() : CDialog(IDD_STOCK_WARN) {}
    // The menu travels as a pointer in the second message parameter, so greying the entry here
    // changes the asker's own menu.
    LRESULT OnGreyMissingCommands(WPARAM, LPARAM menu) {
        reinterpret_cast<CMenu*>(menu)->EnableMenuItem(33161, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// The map ties the message to the handler. Without this entry the message would go on to CDialog
// and the handler would never run.
BEGIN_MESSAGE_MAP(CWithoutSplit, CDialog)
    ON_MESSAGE(WM_GREY_MISSING_COMMANDS, OnGreyMissingCommands)
END_MESSAGE_MAP()

TEST_F(TouchTest, EntriesWithoutTheirWindowStayGreyWhateverTheSaleEnables) {
    CWithoutSplit main;
    ASSERT_TRUE(main.Create(IDD_STOCK_WARN));
    // Set before the register opens, so that the register finds this window when it asks which
    // commands are missing.
    SetMainWindow(&main);
    RingUpSale(CurrentSale);  // an open sale enables Split
    Run([](CWindowProbe& d) {
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->GetMenuState(33161, MF_BYCOMMAND) & MF_GRAYED);
        // The other entry is enabled by the open sale, which shows that 33161 is grey because of
        // the main window and not because of the sale.
        EXPECT_FALSE(menu->GetMenuState(32872, MF_BYCOMMAND) & MF_GRAYED);
    });
    // The main window is a local object, so the global pointer to it is dropped before it is
    // destroyed.
    SetMainWindow(nullptr);
    main.DestroyWindow();
}

TEST_F(TouchTest, KeysRunEnabledPositionsOnlyAndNeverPressFinish) {
    RingUpSale(CurrentSale);
    CurrentSale.Open = 0;
    Run([&](CWindowProbe& d) {
        d.Key(VK_F2 + 7);  // F9: quick add, disabled on a finished sale
        // Whatever the key has posted runs before the next key, so a quick add started by mistake
        // would show up in the dialog list at the end.
        Driver.Pump();
        d.Key(VK_F2 + 8);  // F10: position 9, new sale, allowed on a finished sale
        Driver.Pump();
        // F10 has replaced the finished sale 41 by a new, open one. The entry below needs that, as
        // it adds an item to the current sale.
        EXPECT_NE(CurrentSale.InvoiceNumber, 41);
        EXPECT_TRUE(CurrentSale.IsOpen());
        d.SetText(IDC_TOUCH_ENTRY, "M200");
        d.Key(VK_RETURN);
        Driver.Pump();
        // Enter moved on like Tab: the entry box took its text and the focus came back.
        EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), "M200");
        EXPECT_EQ(d.Text(IDC_TOUCH_ENTRY), "");
        EXPECT_EQ(d.FocusedId(), IDC_TOUCH_ENTRY);
        // The flag is set while the window is already open, so F12 must look at the setting when
        // it is pressed.
        LocalSet.ScreenFlags |= 0x10;                // Hide Finish Button
        d.Key(VK_F12);
        Driver.Pump();
        EXPECT_TRUE(CurrentSale.IsOpen());
    });
    LocalSet.ScreenFlags = 0;
    // Neither the quick add nor a tender opened.
    EXPECT_EQ(Driver.DialogsShown(), std::vector<UINT>{IDD_TOUCH});
}

// F2 runs offset 0, which holds 52 and opens the first bar. Its button 3 holds 53 and opens the
// second bar, whose button 2 holds 23 and opens the sales search. The list of dialogs at the end
// proves that order.
TEST_F(TouchTest, ToolbarsChainTheirChoicesThroughOneLoop) {
    LocalSet.FunctionButtons[0] = 52;
    // Slots that are not listed are zero, and copying all ten also overwrites whatever the
    // toolbars held before.
    const uint8_t employee[10] = {26, 0, 0, 53};
    const uint8_t manager[10] = {0, 0, 23};
    std::copy(std::begin(employee), std::end(employee), Head.EmployeeToolbarSlots);
    std::copy(std::begin(manager), std::end(manager), Head.ManagerToolbarSlots);
    RingUpSale(CurrentSale);
    // Actions queued for the same dialog are used up in order: this one serves the first bar, the
    // next one the second.
    Driver.OnDialog(IDD_FUNCTION_BAR, [](CWindowProbe& d) { d.Click(IDC_FB_BUTTON + 3); });
    Driver.OnDialog(IDD_FUNCTION_BAR, [](CWindowProbe& d) { d.Click(IDC_FB_BUTTON + 2); });
    Driver.OnDialog(IDD_FIND_SALES, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    Run([&](CWindowProbe& d) { d.Key(VK_F2); });
    std::fill(std::begin(Head.EmployeeToolbarSlots), std::end(Head.EmployeeToolbarSlots), 0);
    std::fill(std::begin(Head.ManagerToolbarSlots), std::end(Head.ManagerToolbarSlots), 0);
    EXPECT_EQ(Driver.DialogsShown(),
              (std::vector<UINT>{IDD_TOUCH, IDD_FUNCTION_BAR, IDD_FUNCTION_BAR, IDD_FIND_SALES}));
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
        // One step up goes from row 3 to row 1, because the step is made in sale lines and not in
        // list rows.
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_SALE_LINES), 1);
        d.Click(IDC_TOUCH_UP);
        EXPECT_EQ(SelectedLine, 0);
    });
}

TEST_F(TouchTest, ClicksOnTotalsPlayTheChordAndHandlingAsksItsAmount) {
    RingUpSale(CurrentSale);
    std::string padCaption;
    // Queued before the register opens, because picking row 8 shows the number pad and waits for
    // it to close.
    Driver.OnDialog(IDD_NUMBERPAD, [&](CWindowProbe& d) {
        padCaption = d.Caption();
        d.SetText(IDC_NP_EDIT, "4.50");
        d.Click(IDOK);
    });
    Run([&](CWindowProbe& d) {
        // Opening the window may already have played sounds, so only the difference counts.
        const int before = Chords();
        for (int row : {6, 7, 9}) d.PickRow(IDC_TOUCH_SALE_LINES, row);  // s, t, v
        EXPECT_EQ(Chords(), before + 3);
        d.PickRow(IDC_TOUCH_SALE_LINES, 8);  // u
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 8, 4), "4.50");
        d.PickRow(IDC_TOUCH_SALE_LINES, 3);
        EXPECT_EQ(SelectedLine, 2);
    });
    // The caption is copied out while the pad exists, since the pad is gone by the time it is
    // compared.
    EXPECT_EQ(padCaption, "Porto/Pakke");
    EXPECT_FLOAT_EQ(CurrentSale.Handling, 4.50f);
}

TEST_F(TouchTest, PrivateMessagesRunInTheirOrder) {
    LocalSet.ListFlags |= 0x40 | 0x20;  // Hide Windows menu bar, Show Navigate window
    LocalSet.AfterSaleWindow = 1;       // the sent order opens the phone orders
    ReadInvoiceCount(InvoiceCount);
    // The first invoice of the empty store gets number 0, which the read at the end relies on.
    ASSERT_EQ(CurrentSale.NewInvoice(), 0);
    RingUpSale(CurrentSale);
    // RingUpSale gives the sale number 41, so the number that NewInvoice handed out is put back
    // before saving.
    CurrentSale.InvoiceNumber = 0;
    ASSERT_EQ(CurrentSale.Save(), 0);
    // The set-up's own list, then 0x8003 took the menu before 0x8002 sent the order.
    Driver.OnDialog(IDD_WHOZZ, [](CWindowProbe& w) {
        // When this list appears the menu is already gone and the navigation list holds one sale.
        // Both would differ if the order had been sent first.
        EXPECT_EQ(Register.GetMenu(), nullptr);
        EXPECT_EQ(Register.Navigation().GetItemCount(), 1);
        w.Click(IDC_WZ_NEW_ORDER);
    });
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Window()->GetMenu(), nullptr);
        // The order went out and the lists since show the register's next sale.
        EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
        // Sale 0 has been sent and sale 1 is the current one. The newest stands on top, so row 0
        // shows "1" and is selected.
        ASSERT_EQ(d.RowCount(IDC_TOUCH_NAV_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_TOUCH_NAV_LIST, 0, 0), "1");
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_NAV_LIST), 0);
        // Nothing else closes the window in this test, so the action ends the modal loop itself.
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
    LocalSet.ListFlags &= ~(0x40 | 0x20);
    LocalSet.AfterSaleWindow = 0;
    ReleaseSaleLock();
    // Reading into a separate object shows what was stored for invoice 0, while CurrentSale has
    // moved on to number 1.
    CSale sent;
    ASSERT_TRUE(sent.ReadInvoice(0));
    EXPECT_EQ(FieldText(sent.Items[0].Description), "Coffee beans");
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
        // One more round lets the layout follow the last size message before the controls are
        // measured.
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
    // A negative number means that no invoice could be made.
    ASSERT_GE(number, 0);
    RingUpSale(CurrentSale);
    CurrentSale.InvoiceNumber = number;
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 0;
    // Closing now needs level 5 while the current level is 0, so the first Escape brings up the
    // pad, and cancelling the pad refuses the close.
    Head.RightLevels[kRightCloseRegister] = 5;
    Driver.AnswerAllMessageBoxes(IDOK);
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
    const CSaleAside aside;
    Driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        aside.ShowOnRegister();
        d.Key(VK_ESCAPE);
        EXPECT_TRUE(d.Window()->IsWindow());  // refused: still open
        // With the needed level at 0 the second Escape goes through without a pad; only one pad
        // action was queued.
        Head.RightLevels[kRightCloseRegister] = 0;
        Register.Navigation().SetColumnWidth(1, 300);
        d.Key(VK_ESCAPE);
    });
    EXPECT_EQ(Register.DoModal(), IDCANCEL);
    // The width of 300 is stored as 255, the most a byte holds, and not wrapped round to 44.
    EXPECT_EQ(GlobalSettings.RegisterSaleListWidths[1], 255);
    // The sale was never saved by the test itself, so finding its item on disk shows that closing
    // saved it.
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(number));
    EXPECT_EQ(std::string(stored.Items[0].Description), "Coffee beans");
}

}  // namespace
