// Controls with the operations the windows use, driven as the user drives them.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "test_form.h"

namespace {

// Opens a shown test form for one test. Members are built in the order declared and destroyed in
// reverse, so the driver exists before the form and outlives it, and the probe can take the form's
// address.
struct Opened {
    CUiDriver Driver;
    CTestForm Form;
    CWindowProbe Probe{&Form};
    Opened() {
        Form.PostOnOpen = false;
        Form.Create();
        Form.ShowWindow(SW_SHOW);
        // Creating and showing the form may log entries of its own, so the log is emptied for
        // tests to compare it whole.
        Form.Log.clear();
    }
    // The cast is unchecked: the caller must name the class that the control really has. The first
    // test below confirms these classes with `dynamic_cast`.
    template <class T>
    T* Item(int id) { return static_cast<T*>(Form.GetDlgItem(id)); }
};

TEST(Controls, GetDlgItemHandsOutTheClassOfTheKind) {
    Opened o;
    EXPECT_NE(dynamic_cast<CEdit*>(o.Form.GetDlgItem(IDC_NAME)), nullptr);
    EXPECT_NE(dynamic_cast<CComboBox*>(o.Form.GetDlgItem(IDC_KIND)), nullptr);
    EXPECT_NE(dynamic_cast<CListBox*>(o.Form.GetDlgItem(IDC_ITEMS)), nullptr);
    // A control bound to a member is handed out as that very member, so the addresses are compared
    // and not just the class. An id with no control gives null.
    EXPECT_EQ(o.Form.GetDlgItem(IDC_LIST), &o.Form.List);  // bound by DDX_Control
    EXPECT_EQ(o.Form.GetDlgItem(IDC_KIT), &o.Form.Kit);
    EXPECT_EQ(o.Form.GetDlgItem(4242), nullptr);
    EXPECT_EQ(o.Form.GetDlgItem(IDOK)->GetDlgCtrlID(), IDOK);
}

TEST(Controls, TheMouseOverAnOwnerDrawnButtonTellsItsWindowWhereItIs) {
    Opened o;
    // The expected entry holds the control's id, the hit code and the mouse message, in that
    // order.
    const std::string told =
        "set cursor " + std::to_string(IDC_DRAWN) + " " + std::to_string(HTCLIENT) + " " + std::to_string(WM_MOUSEMOVE);
    ASSERT_TRUE(o.Probe.MoveMouse(IDC_DRAWN));
    ASSERT_FALSE(o.Form.Log.empty());
    EXPECT_EQ(o.Form.Log.back(), told);
    EXPECT_TRUE(o.Probe.ControlRect(IDC_DRAWN).PtInRect(o.Form.CursorAt));
    // Leaving it for a plain edit tells the window once more, the pointer now over the edit.
    o.Form.Log.clear();
    ASSERT_TRUE(o.Probe.MoveMouse(IDC_NAME));
    // The entry still names the drawn button although the pointer is over the edit, so `CursorAt`
    // is what shows that the pointer has left. Comparing the whole log proves there was a single
    // message.
    EXPECT_EQ(o.Form.Log, std::vector<std::string>{told});
    EXPECT_TRUE(o.Probe.ControlRect(IDC_NAME).PtInRect(o.Form.CursorAt));
}

TEST(Controls, ComboBoxSortsFindsAndTellsOnlyTheUsersChoice) {
    Opened o;
    auto* combo = o.Item<CComboBox>(IDC_KIND);
    // The strings go in unsorted and the box orders them without regard to case. The row numbers
    // below are sorted positions, so row 2 is "banana".
    for (const char* s : {"pear", "Apple", "banana", "apricot"}) combo->AddString(s);
    std::vector<std::string> order;
    for (int i = 0; i < combo->GetCount(); ++i) order.push_back(combo->GetLBText(i));
    EXPECT_EQ(order, (std::vector<std::string>{"Apple", "apricot", "banana", "pear"}));
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    combo->SetItemData(2, 77);
    EXPECT_EQ(combo->GetItemData(2), 77u);
    EXPECT_EQ(combo->FindString(-1, "AP"), 0);
    EXPECT_EQ(combo->FindString(0, "ap"), 1);          // searches after the start
    // Starting after row 1, the search passes "banana" and "pear" and comes round to "Apple" at
    // row 0.
    EXPECT_EQ(combo->FindString(1, "ap"), 0);          // and wraps round
    EXPECT_EQ(combo->FindStringExact(-1, "BANANA"), 2);
    EXPECT_EQ(combo->FindStringExact(-1, "ban"), CB_ERR);
    EXPECT_EQ(combo->SelectString(-1, "pe"), 3);
    EXPECT_EQ(combo->GetCurSel(), 3);
    // A row past the end clears the selection or leaves it alone as far as this check goes; what
    // it pins down is the `CB_ERR` result.
    EXPECT_EQ(combo->SetCurSel(9), CB_ERR);
    EXPECT_TRUE(o.Form.Log.empty());                   // code's changes tell nothing
    // The probe acts as the user, so this pick is logged where `SetCurSel` and `SelectString` were
    // silent.
    o.Probe.PickRow(IDC_KIND, 1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(o.Form.Log, (std::vector<std::string>{"kind change"}));
    // Removing the chosen row leaves nothing chosen; the selection does not slide to the row that
    // takes its place.
    combo->DeleteString(1);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    combo->ResetContent();
    EXPECT_EQ(combo->GetCount(), 0);
}

// A box filled again each time it gains the focus, keeping the entry it shows, as the product
// editors' department, category and supplier boxes are.
class CRefillForm : public CTestForm {
public:
    // Empties and refills the box, then chooses the earlier entry again by its text. The text has
    // to be read before `ResetContent`, which removes the entries and the selection with them.
    void OnKindFocus() {
        Log.push_back("kind focus");
        auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        const std::string shown = kind->GetWindowText();
        kind->ResetContent();
        for (const char* entry : {"Bread", "Cheese", "Milk"}) kind->AddString(entry);
        kind->SelectString(-1, shown);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRefillForm, CTestForm)
    ON_CBN_SETFOCUS(IDC_KIND, OnKindFocus)
END_MESSAGE_MAP()

// A row picked from the open list by the mouse sticks in a box that refills on the focus: the
// box hears of the focus before its list opens, and the list's own hold of the focus tells the
// box nothing, whether its window was the active one before the click or becomes it by it.
TEST(Controls, AMousePickInABoxThatRefillsOnTheFocusSticks) {
    // Runs the same pick twice, with the form already active and with the other form active,
    // because the click then also has to activate the window.
    for (const bool activeBefore : {true, false}) {
        CUiDriver driver;
        CRefillForm form;
        form.PostOnOpen = false;
        ASSERT_TRUE(form.Create());
        form.ShowWindow(SW_SHOW);
        CTestForm other;
        other.PostOnOpen = false;
        ASSERT_TRUE(other.Create());
        other.ShowWindow(SW_SHOW);
        CWindowProbe probe(&form);
        // Puts the focus on the name edit first, so that the click on the box really brings it the
        // focus and triggers the refill.
        probe.ScreenClick(IDC_NAME);
        if (!activeBefore) CWindowProbe(&other).ScreenClick(IDC_NAME);
        // The clicks that set the scene may log too, so the log is emptied just before the pick.
        form.Log.clear();
        // The box has no entries until it gains the focus, so row 1 is "Cheese" only if the refill
        // ran before the list opened.
        ASSERT_TRUE(probe.ScreenPickRow(IDC_KIND, 1));
        EXPECT_EQ(probe.Text(IDC_KIND), "Cheese") << activeBefore;
        // Entries from the name edit are taken out so that the comparison covers the box alone. A
        // second "kind focus", from the list taking or returning the focus, would fail it.
        std::erase(form.Log, "name left");
        EXPECT_EQ(form.Log, (std::vector<std::string>{"kind focus", "kind drop", "kind change"})) << activeBefore;
    }
}

TEST(Controls, ListBoxSortsAndTellsSelectionAndDoubleClick) {
    Opened o;
    auto* list = o.Item<CListBox>(IDC_ITEMS);
    for (const char* s : {"Zed", "alpha", "Mid"}) list->AddString(s);
    EXPECT_EQ(list->GetText(0), "alpha");
    EXPECT_EQ(list->GetText(2), "Zed");
    list->SetCurSel(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(o.Form.Log.empty());
    // The rows are sorted as alpha, Mid, Zed. The pick logs one change, and the double click logs
    // a change for its new row before the double click itself.
    o.Probe.PickRow(IDC_ITEMS, 2);
    o.Probe.DoubleClickRow(IDC_ITEMS, 0);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(o.Form.Log, (std::vector<std::string>{"items change", "items change", "items double"}));
}

TEST(Controls, EditsLimitSelectAndTellChanges) {
    Opened o;
    auto* edit = o.Item<CEdit>(IDC_NAME);
    // The limit cuts what the user enters, so "Lengthy" ends up as "Lengt".
    edit->LimitText(5);
    o.Probe.SetText(IDC_NAME, "Lengthy");
    EXPECT_EQ(edit->GetWindowText(), "Lengt");
    // The end of a selection is exclusive: 1 to 3 covers "en", and replacing it with "X" turns
    // "Lengt" into "LXgt".
    edit->SetSel(1, 3);
    int a, b;
    edit->GetSel(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    edit->ReplaceSel("X");
    EXPECT_EQ(edit->GetWindowText(), "LXgt");
    edit->SetWindowText("Caf\xE9");  // 1252 in and out
    EXPECT_EQ(o.Form.GetDlgItemText(IDC_NAME), "Caf\xE9");
    o.Form.SetDlgItemInt(IDC_NAME, -12);
    BOOL ok = FALSE;
    // The function returns an unsigned value, so the cast is needed to get -12 back. `ok` tells a
    // real number from text that could not be read.
    EXPECT_EQ(static_cast<int>(o.Form.GetDlgItemInt(IDC_NAME, &ok)), -12);
    EXPECT_TRUE(ok);
    // The four changes are the probe's text, `ReplaceSel`, `SetWindowText` and `SetDlgItemInt`.
    // Unlike the combo box, an edit also reports changes made by code; setting the limit or the
    // selection reports nothing.
    EXPECT_EQ(std::count(o.Form.Log.begin(), o.Form.Log.end(), "name change"), 4);
}

// A box for secrets shows nothing of what is typed and gives it back until it is wiped.
TEST(Controls, AnEditWithoutEchoPaintsNothingAndIsWipedEmpty) {
    Opened o;
    auto* edit = o.Item<CEdit>(IDC_NAME);
    edit->SetNoEcho();
    // Pictures of the window before and after typing are compared, since the control's text alone
    // cannot show what was painted.
    const std::string before = ProcessTempPath("noecho_before.png");
    const std::string after = ProcessTempPath("noecho_after.png");
    ASSERT_TRUE(o.Probe.SavePng(before));
    o.Probe.SetText(IDC_NAME, "WWWWWWWW");
    ASSERT_TRUE(o.Probe.SavePng(after));
    EXPECT_EQ(edit->GetWindowText(), "WWWWWWWW");
    CBitmap empty, typed;
    ASSERT_TRUE(empty.LoadFile(before));
    ASSERT_TRUE(typed.LoadFile(after));
    // The files are removed once both bitmaps are loaded, before the comparison, so a difference
    // leaves no files behind.
    std::remove(before.c_str());
    std::remove(after.c_str());
    const CRect box = o.Probe.ControlRect(IDC_NAME);
    int differing = 0;
    // Three pixels on each side are skipped so that the box's edge is not compared. Inside it a
    // single differing pixel fails the test.
    for (int x = box.left + 3; x < box.right - 3; ++x)
        for (int y = box.top + 3; y < box.bottom - 3; ++y) differing += empty.GetPixel(x, y) != typed.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
    edit->Wipe();
    EXPECT_EQ(edit->GetWindowText(), "");
}

TEST(Controls, CheckBoxesAndRadioGroups) {
    Opened o;
    // This box sets itself when clicked and tells the window once, in contrast to the plain box
    // below.
    o.Probe.Check(IDC_TAXABLE);
    EXPECT_EQ(o.Form.IsDlgButtonChecked(IDC_TAXABLE), 1u);
    EXPECT_EQ(o.Form.Log, (std::vector<std::string>{"taxable clicked"}));
    // A plain check box only tells; the window sets it.
    o.Probe.Click(IDC_MANUAL);
    EXPECT_EQ(o.Form.IsDlgButtonChecked(IDC_MANUAL), 0u);
    o.Form.CheckDlgButton(IDC_MANUAL, BST_CHECKED);
    EXPECT_EQ(o.Form.IsDlgButtonChecked(IDC_MANUAL), 1u);
    // Two groups, each with one choice.
    o.Probe.Click(IDC_CARD);
    o.Probe.Click(IDC_SMALL);
    EXPECT_EQ(o.Form.GetCheckedRadioButton(IDC_CASH, IDC_CARD), IDC_CARD);
    EXPECT_EQ(o.Form.GetCheckedRadioButton(IDC_SMALL, IDC_LARGE), IDC_SMALL);
    // Moves the choice within the first group; the second group must keep its own.
    o.Probe.Click(IDC_CASH);
    EXPECT_EQ(o.Form.GetCheckedRadioButton(IDC_CASH, IDC_CARD), IDC_CASH);
    EXPECT_EQ(o.Form.GetCheckedRadioButton(IDC_SMALL, IDC_LARGE), IDC_SMALL);
    o.Form.CheckRadioButton(IDC_CASH, IDC_CARD, 0);  // none chosen is allowed
    EXPECT_EQ(o.Form.GetCheckedRadioButton(IDC_CASH, IDC_CARD), 0);
    // Starts at -1, the value for no choice, so the 0 below must come from the exchange. `TRUE`
    // copies from the controls to the variable, which receives the position within the group, not
    // the control's id.
    int radio = -1;
    CDataExchange dx(&o.Form, TRUE);
    DDX_Radio(&dx, IDC_SMALL, radio);
    EXPECT_EQ(radio, 0);
}

TEST(Controls, ReportListKeepsRowsColumnsAndSelection) {
    Opened o;
    CListCtrl& list = o.Form.List;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.InsertColumn(0, "", LVCFMT_LEFT, 0);  // a hidden first column
    list.InsertColumn(1, "Item", LVCFMT_LEFT, 80);
    list.InsertColumn(2, "Price", LVCFMT_RIGHT, 60);
    for (int i = 0; i < 5; ++i) {
        int row = list.InsertItem(i, std::to_string(i));
        list.SetItemText(row, 1, "Item " + std::to_string(i));
        list.SetItemText(row, 2, std::to_string(i) + ".00");
        // The data differs from the row number, so the checks can tell whether it moves along with
        // its row.
        list.SetItemData(row, 100 + i);
    }
    // Inserting at the top pushes the others down by one, so row 3 now holds "Item 2" and its data
    // 102.
    list.InsertItem(0, "first");
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_EQ(list.GetItemText(0, 0), "first");
    EXPECT_EQ(list.GetItemText(3, 1), "Item 2");
    EXPECT_EQ(list.GetItemData(3), 102u);
    EXPECT_EQ(list.GetColumnWidth(0), 0);
    EXPECT_EQ(list.GetColumnWidth(2), 60);
    EXPECT_FALSE(list.SetItemText(0, 3, "no such column"));
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), LVIS_SELECTED);
    // An entry gives the row and its new selection state, 2 for selected and 0 for not. Setting
    // selection and focus together logs a single entry.
    EXPECT_EQ(o.Form.Log, (std::vector<std::string>{"list changed 2 2"}));
    o.Form.Log.clear();
    o.Probe.DoubleClickRow(IDC_LIST, 4);  // single selection: the earlier row lets go
    EXPECT_EQ(list.GetSelectedCount(), 1);
    // `GetNextSelectedItem` returns the row at `pos` and moves `pos` on, which becomes null after
    // the last selected row.
    POSITION pos = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(list.GetNextSelectedItem(pos), 4);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(o.Form.Log, (std::vector<std::string>{"list changed 2 0", "list changed 4 2", "list click 4", "list double 4"}));

    CRect r;
    ASSERT_TRUE(list.GetItemRect(1, &r));
    UINT flags = 0;
    // The first column has no width, so 30 pixels in falls in the 80-pixel "Item" column. The
    // point 100 pixels in lies between 80 and 140, which is column 2, "Price".
    EXPECT_EQ(list.HitTest(CPoint(r.left + 30, r.top + 2), &flags), 1);
    LVHITTESTINFO hit;
    hit.pt = CPoint(r.left + 100, r.top + 2);
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 2);
    // A point far below the rows hits none and gives -1.
    EXPECT_EQ(list.HitTest(CPoint(r.left + 30, 2000)), -1);
    EXPECT_GT(list.GetCountPerPage(), 0);
    EXPECT_EQ(list.GetTopIndex(), 3);  // the double click scrolled row 4 into view
    list.EnsureVisible(0, FALSE);
    EXPECT_EQ(list.GetTopIndex(), 0);
    // A click on a cell lands in that cell's column.
    o.Form.Log.clear();
    ASSERT_TRUE(o.Probe.ClickCell(IDC_LIST, 1, 2));
    ASSERT_FALSE(o.Form.Log.empty());
    EXPECT_EQ(o.Form.Log.back(), "list click 1");
    // The structure is cleared so that the column found by the earlier hit test cannot pass for
    // this result.
    hit = LVHITTESTINFO();
    hit.pt = o.Form.LastListClick;
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 2);
    // Removing the "first" row moves the others up again, so row 0 is once more the row named "0".
    list.DeleteItem(0);
    EXPECT_EQ(list.GetItemText(0, 0), "0");
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(Controls, SortedListsPlaceRowsByTheirFirstColumn) {
    CUiDriver driver;
    CDialog lists(IDD_TEST_LISTS);
    ASSERT_TRUE(lists.Create());
    auto* up = static_cast<CListCtrl*>(lists.GetDlgItem(IDC_ASCENDING));
    auto* down = static_cast<CListCtrl*>(lists.GetDlgItem(IDC_DESCENDING));
    for (CListCtrl* l : {up, down}) {
        l->InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        // Each row asks for position 0, which without sorting would give the reverse of the order
        // added. The position returned by a sorted list is decided by the text.
        for (const char* s : {"delta", "Alpha", "charlie", "bravo"}) l->InsertItem(0, s);
    }
    CWindowProbe probe(&lists);
    std::vector<std::string> ups, downs;
    for (int i = 0; i < 4; ++i) {
        ups.push_back(probe.RowText(IDC_ASCENDING, i));
        downs.push_back(probe.RowText(IDC_DESCENDING, i));
    }
    EXPECT_EQ(ups, (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
    EXPECT_EQ(downs, (std::vector<std::string>{"delta", "charlie", "bravo", "Alpha"}));
}

TEST(Controls, ListOf65000RowsKeepsEveryRow) {
    CUiDriver driver;
    CDialog lists(IDD_TEST_LISTS);
    ASSERT_TRUE(lists.Create());
    lists.ShowWindow(SW_SHOW);
    auto* list = static_cast<CListCtrl*>(lists.GetDlgItem(IDC_ASCENDING));
    list->InsertColumn(0, "Item", LVCFMT_LEFT, 60);
    list->InsertColumn(1, "Qty", LVCFMT_RIGHT, 40);
    // Announces the number of rows to come without creating them: the count is still 65000 after
    // as many inserts.
    list->SetItemCount(65000);
    char key[16];
    for (int i = 0; i < 65000; ++i) {
        // Padding to six digits makes text order equal to number order. Without it this ascending
        // list would put "10" before "9", and row `i` would no longer hold key `i`.
        std::snprintf(key, sizeof key, "%06d", i);
        int row = list->InsertItem(i, key);
        list->SetItemText(row, 1, std::to_string(i % 97));
    }
    EXPECT_EQ(list->GetItemCount(), 65000);
    EXPECT_EQ(list->GetItemText(64999, 0), "064999");
    list->EnsureVisible(64999, FALSE);
    // The top row is compared loosely because it depends on how many rows fit in the control.
    EXPECT_GT(list->GetTopIndex(), 64000);
    list->SetItemState(64999, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 64999);
}

TEST(Controls, ProgressBarsTakeThirtyTwoBitRanges) {
    CUiDriver driver;
    CDialog lists(IDD_TEST_LISTS);
    ASSERT_TRUE(lists.Create());
    auto* bar = static_cast<CProgressCtrl*>(lists.GetDlgItem(IDC_BAR));
    bar->SetRange32(0, 65000);
    bar->SetPos(40000);
    EXPECT_EQ(bar->GetPos(), 40000);
    // A position past the end is held at the upper limit.
    bar->SetPos(70000);
    EXPECT_EQ(bar->GetPos(), 65000);
    bar->SetRange32(0, 10);
    bar->SetPos(0);
    // Three steps of 4 go 4, 8, 12. The last one passes 10 and carries the excess over, leaving 2.
    bar->SetStep(4);
    bar->StepIt();
    bar->StepIt();
    bar->StepIt();  // past the end starts again
    EXPECT_EQ(bar->GetPos(), 2);
    // The top of the 32-bit range steps and offsets without overflowing.
    bar->SetRange32(0, INT32_MAX);
    bar->SetPos(INT32_MAX - 1);
    // The sum is three above the top, which does not fit in a signed 32-bit integer, so it has to
    // be worked out in a wider type or without adding directly.
    bar->StepIt();  // a step of 4 from one below the top
    EXPECT_EQ(bar->GetPos(), 3);
    bar->SetPos(INT32_MAX - 1);
    // An offset stops at the top, whereas a step past the end starts again.
    bar->OffsetPos(10);
    EXPECT_EQ(bar->GetPos(), INT32_MAX);
}

// A window that answers its scroll bar the way the platform's windows must.
class CScroller : public CDialog {
public:
    CScroller() : CDialog(IDD_TEST_LISTS) {}
    std::vector<UINT> Codes;
    bool Follow = true;
    // Records the code before deciding whether to act, so a request that is ignored still shows in
    // `Codes`. The bar itself does not move on a request; the handler sets the new position, using
    // `pos` for a thumb position only.
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
        Codes.push_back(code);
        if (!Follow || !bar) return;
        if (code == SB_LINEDOWN) bar->SetScrollPos(bar->GetScrollPos() + 1);
        if (code == SB_THUMBPOSITION) bar->SetScrollPos(static_cast<int>(pos));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScroller, CDialog)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST(Controls, ScrollBarsMoveOnlyWhenTheirWindowSaysSo) {
    CUiDriver driver;
    CScroller w;
    ASSERT_TRUE(w.Create());
    auto* bar = static_cast<CScrollBar*>(w.GetDlgItem(IDC_SCROLL));
    bar->SetScrollRange(0, 20);
    bar->SetScrollPos(5);
    CWindowProbe probe(&w);
    // The line moves the bar from 5 to 6, and the thumb request then puts it at 12.
    probe.Scroll(IDC_SCROLL, SB_LINEDOWN);
    probe.Scroll(IDC_SCROLL, SB_THUMBPOSITION, 12);
    EXPECT_EQ(bar->GetScrollPos(), 12);
    // The window now ignores requests: the third code still arrives, but the bar stays at 12.
    w.Follow = false;
    probe.Scroll(IDC_SCROLL, SB_LINEDOWN);
    EXPECT_EQ(bar->GetScrollPos(), 12);
    EXPECT_EQ(w.Codes, (std::vector<UINT>{SB_LINEDOWN, SB_THUMBPOSITION, SB_LINEDOWN}));
}

// Counts the notifications from the tab control and the date picker, so the test can tell the
// user's changes from those made by code.
class CTabs : public CDialog {
public:
    CTabs() : CDialog(IDD_TEST_LISTS) {}
    int Changes = 0, DateChanges = 0;
    void OnTab(NMHDR*, LRESULT*) { ++Changes; }
    void OnDate(NMHDR*, LRESULT*) { ++DateChanges; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTabs, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTab)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_WHEN, OnDate)
END_MESSAGE_MAP()

TEST(Controls, TabsAndDatePickers) {
    CUiDriver driver;
    CTabs w;
    ASSERT_TRUE(w.Create());
    auto* tabs = static_cast<CTabCtrl*>(w.GetDlgItem(IDC_TABS));
    tabs->InsertItem(0, "Sales");
    tabs->InsertItem(1, "Stock");
    // Chosen by code, so it must not raise `Changes`; the probe's `SelectTab` below does.
    tabs->SetCurSel(1);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(tabs->GetItemText(0), "Sales");
    CWindowProbe probe(&w);
    probe.SelectTab(IDC_TABS, 0);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    auto* when = static_cast<CDateTimeCtrl*>(w.GetDlgItem(IDC_WHEN));
    when->SetTime(CDateTime::FromParts(2024, 3, 15));
    probe.SetDate(IDC_WHEN, CDateTime::FromParts(2023, 12, 31));
    CDateTime got;
    when->GetTime(got);
    CDateTime::Parts p;
    ASSERT_TRUE(got.GetParts(p));
    // Packs the date into one number, so that a single comparison covers year, month and day.
    EXPECT_EQ(p.Year * 10000 + p.Month * 100 + p.Day, 20231231);
    when->SetFormat("HH:mm");
    when->SetTime(CDateTime::FromParts(2024, 1, 2, 9, 5));
    EXPECT_EQ(probe.Text(IDC_WHEN), "09:05");
    // One change each: `SetCurSel` and the two `SetTime` calls came from code and told the window
    // nothing.
    EXPECT_EQ(w.Changes, 1);
    EXPECT_EQ(w.DateChanges, 1);
}

}  // namespace
