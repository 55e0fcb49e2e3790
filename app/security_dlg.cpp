/*
 * Shows the rights as a scrolling set of rows, each with a list for its level, beside the password
 * boxes, the security switch and two options. Top is the right shown in the first row, so row k
 * stands for right Top + k; ScrollTo is what changes it, and it refills the rows through ShowRows.
 * A chosen level, a password change and the on/off switch are passed on as soon as they are made,
 * while the two check boxes wait for OnOK. PreTranslateMessage takes some keys before the dialog
 * does, so that the keyboard can walk through the rights.
 */
#include "app/security_dlg.h"

#include <algorithm>

#include "input/access.h"
#include "platform/crypto.h"
#include "resources/security.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

// The level's number is added to this: level 0 is named by term 295, level 2 by term 297. The list
// index is therefore the level itself.
constexpr int kFirstLevelTerm = 295;
constexpr int kPageStep = 5;

}  // namespace

BEGIN_MESSAGE_MAP(CSecurity, CDialog)
    ON_BN_CLICKED(IDC_SECURITY_CHANGE, OnConfirmChange)
    ON_BN_CLICKED(IDC_SECURITY_ON, OnSecurityOn)
    ON_BN_CLICKED(IDC_SECURITY_OFF, OnSecurityOff)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SECURITY_LEVEL0, IDC_SECURITY_LEVEL0 + kSecurityRows - 1, OnLevelChosen)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSecurity::CSecurity(CWnd* parent) : CDialog(IDD_SECURITY, parent) {}

// The lists must be attached and filled before ScrollTo(0), because ShowRows selects levels by
// index and an empty list has nothing to select.
BOOL CSecurity::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Head.Load();  // unread settings keep the copy in memory
    CheckRadioButton(IDC_SECURITY_OFF, IDC_SECURITY_ON, LocalSet.SecurityOn ? IDC_SECURITY_ON : IDC_SECURITY_OFF);
    CheckDlgButton(IDC_SECURITY_REQUIRE_PASSWORD, Head.RequireEmployeePassword ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SECURITY_NO_TIMECLOCK_LOGIN, Head.NoTimeClockLogin ? BST_CHECKED : BST_UNCHECKED);
    for (int k = 0; k < kSecurityRows; ++k) {
        Levels[k].SubclassDlgItem(IDC_SECURITY_LEVEL0 + k, this);
        for (int level = 0; level < kLevelCount; ++level) Levels[k].AddString(TermTable.Term(kFirstLevelTerm + level));
    }
    Scroll.SubclassDlgItem(IDC_SECURITY_SCROLL, this);
    Scroll.SetScrollRange(0, kSecurityLastTop);
    ScrollTo(0);
    return TRUE;
}

// Filling is set while the lists are changed from here, so that OnLevelChosen cannot take such a
// change for the user's choice and store it.
void CSecurity::ShowRows() {
    Filling = true;
    for (int k = 0; k < kSecurityRows; ++k) {
        const int right = Top + k;
        // A row past the last right keeps its caption and selection; OnLevelChosen ignores it by
        // the same limit.
        if (right >= kRightCount) continue;
        SetDlgItemText(IDC_SECURITY_CAPTION0 + k, RightCaption(right));
        Levels[k].SetCurSel(Head.RightLevels[right]);
    }
    Filling = false;
}

// The clamp lets callers pass a top out of range: a page up from Top 3 asks for -2 and gets 0.
void CSecurity::ScrollTo(int top) {
    Top = std::clamp(top, 0, kSecurityLastTop);
    Scroll.SetScrollPos(Top);
    ShowRows();
}

void CSecurity::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    switch (code) {
    case SB_LINEUP: ScrollTo(Top - 1); break;
    case SB_LINEDOWN: ScrollTo(Top + 1); break;
    case SB_PAGEUP: ScrollTo(Top - kPageStep); break;
    case SB_PAGEDOWN: ScrollTo(Top + kPageStep); break;
    // pos holds a position only for the two thumb codes; the other cases work from Top.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(pos)); break;
    default: break;
    }
}

// Compares window handles, not objects, and returns -1 when the focus is on none of the level
// lists.
int CSecurity::FocusedRow() const {
    CWnd* focus = GetFocus();
    for (int k = 0; k < kSecurityRows; ++k)
        if (focus && focus->m_hWnd == Levels[k].m_hWnd) return k;
    return -1;
}

BOOL CSecurity::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        const int row = FocusedRow();
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        // Escape is taken here, so it never reaches the dialog's own key handling.
        if (msg->wParam == VK_ESCAPE) return TRUE;
        if (msg->wParam == VK_RETURN) {
            CWnd* focus = GetFocus();
            const int id = focus ? focus->GetDlgCtrlID() : 0;
            // Enter in either password box makes the change instead of reaching the dialog's
            // default button.
            if (id == IDC_SECURITY_NEW || id == IDC_SECURITY_CONFIRM) {
                OnConfirmChange();
                return TRUE;
            }
        }
        // Tab (and Enter) in the last row's list scroll the rows on by one and keep the focus.
        if (row == kSecurityRows - 1 && !shift && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN)) {
            // The same list now stands for the next right: with twenty rows and Top 0 it showed
            // right 19, and after the scroll it shows right 20.
            ScrollTo(Top + 1);
            Levels[row].SetFocus();
            return TRUE;
        }
        // In the rows above the last, Enter moves on to the next control, as Tab does.
        if (row >= 0 && msg->wParam == VK_RETURN) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// The control id gives the row and Top turns it into the right: row 3 with Top 5 stores the level
// of right 8.
void CSecurity::OnLevelChosen(UINT id) {
    if (Filling) return;
    const int k = static_cast<int>(id) - IDC_SECURITY_LEVEL0;
    const int level = Levels[k].GetCurSel();
    if (level < 0 || Top + k >= kRightCount) return;
    StoreRightLevel(Top + k, static_cast<uint8_t>(level));
}

void CSecurity::OnConfirmChange() {
    std::string entered = GetDlgItemText(IDC_SECURITY_NEW);
    std::string confirmed = GetDlgItemText(IDC_SECURITY_CONFIRM);
    const PasswordChange change = ChangeManagerPassword(entered, confirmed);
    // Both copies are wiped before a message box can hold this method open.
    WipeText(entered);
    WipeText(confirmed);
    switch (change) {
    case PasswordChange::Mismatch:
        AfxMessageBox("New Password and Confirm Password don't match.\n\nNo change made.");
        break;
    case PasswordChange::Removed:
        CheckRadioButton(IDC_SECURITY_OFF, IDC_SECURITY_ON, IDC_SECURITY_OFF);
        AfxMessageBox("Password Removed!\n\nSecurity is now off!");
        break;
    case PasswordChange::Failed: AfxMessageBox("The password could not be stored.\n\nNo change made."); break;
    case PasswordChange::Changed: break;
    }
    SetDlgItemText(IDC_SECURITY_NEW, "");
    SetDlgItemText(IDC_SECURITY_CONFIRM, "");
}

void CSecurity::OnSecurityOn() {
    if (TurnSecurityOn()) return;
    // The click has already moved the mark to On, so a refusal has to set it back to Off.
    CheckRadioButton(IDC_SECURITY_OFF, IDC_SECURITY_ON, IDC_SECURITY_OFF);
    AfxMessageBox("A password must be entered before security can be turned on");
}

void CSecurity::OnSecurityOff() { TurnSecurityOff(); }

void CSecurity::OnOK() {
    StoreSecurityOptions(IsDlgButtonChecked(IDC_SECURITY_REQUIRE_PASSWORD) == BST_CHECKED,
                         IsDlgButtonChecked(IDC_SECURITY_NO_TIMECLOCK_LOGIN) == BST_CHECKED);
    CDialog::OnOK();
}
