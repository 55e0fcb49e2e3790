/*
 * Holds the register's pop-ups: the options window, the employee and manager toolbars, and short
 * entry points for payment details, gift receipts and phone orders. The options window does some
 * jobs itself and leaves others to its caller through Result, while a toolbar only returns the
 * function code of the chosen button. Tax exemptions are written straight to CurrentSale.Flags, so
 * they stand however the window is closed. Settings in Head are copied under HeadMutex before they
 * are used.
 */
#include "register/function_popups.h"

#include <algorithm>
#include <cstdio>

#include "customers/customer_windows.h"
#include "input/hide.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "register/functions.h"
#include "register/register_state.h"
#include "register/touch.h"
#include "resources/function_popups.h"
#include "resources/icons.h"
#include "resources/touch_pictures.h"
#include "sale/change_window.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "staff/time_clock.h"
#include "store/customers.h"
#include "store/head.h"
#include "tender/delete_print.h"
#include "terms/termtable.h"

namespace {

constexpr int kRightSettings = 6;
constexpr int kRightTaxExempt = 67;
constexpr int kRightRecipes = 90;
constexpr int kTermOptions = 67;
constexpr int kTermClubDiscount = 61;
constexpr int kTermPoints = 157;
constexpr int kTermEmployeeToolbar = 527;
constexpr int kTermManagerToolbar = 528;
constexpr int kTermRental = 6;
constexpr uint8_t kFunctionRental = 24;

// Ties a check box to the single bit of CurrentSale.Flags that it shows and changes.
struct CExemptBox {
    int Id;
    uint8_t Flag;
};
// The ids must lie in the range IDC_FS_EXEMPT1 to IDC_FS_EXEMPT3, which the message map sends to
// OnExempt.
constexpr CExemptBox kExemptBoxes[] = {
    {IDC_FS_EXEMPT1, kSaleExemptTax1},
    {IDC_FS_EXEMPT2, kSaleExemptTax2},
    {IDC_FS_EXEMPT3, kSaleExemptTax3},
};

// The toolbar's caption of a code; the rental window reads "Rental" here.
std::string ToolbarCaption(uint8_t code) {
    return code == kFunctionRental ? TermTable.Term(kTermRental) : FunctionCaption(code);
}

}  // namespace

// ---- Options ----

BEGIN_MESSAGE_MAP(CFuncSelect, CDialog)
    ON_BN_CLICKED(IDC_FS_PASSWORD, OnPassword)
    ON_BN_CLICKED(IDC_FS_TIMECLOCK, OnTimeClock)
    ON_BN_CLICKED(IDC_FS_RECIPE, OnRecipe)
    ON_BN_CLICKED(IDC_FS_HIDE, OnHide)
    ON_BN_CLICKED(IDC_FS_EXIT, OnExit)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FS_EXEMPT1, IDC_FS_EXEMPT3, OnExempt)
    ON_BN_CLICKED(IDC_FS_CLUB, OnClub)
    ON_STN_CLICKED(IDC_FS_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CFuncSelect::CFuncSelect(CWnd* parent) : CDialog(IDD_FUNC_SELECT, parent) {}

CFuncSelect::~CFuncSelect() = default;

BOOL CFuncSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    // Reset on each opening, so a dialog object used twice does not hand back its previous choice.
    Result = kOptionNothing;
    CheckDlgButton(IDC_FS_CLUB, CurrentSale.Flags & kSaleClubDiscount ? BST_CHECKED : BST_UNCHECKED);
    for (const CExemptBox& box : kExemptBoxes)
        CheckDlgButton(box.Id, CurrentSale.Flags & box.Flag ? BST_CHECKED : BST_UNCHECKED);

    // Each entry holds a reference to a member button, so the loop below attaches the members
    // themselves and not copies.
    const struct {
        CButtonST& Button;
        int Id;
        UINT Icon;
        int Term;
    } kits[] = {
        {TimeClock, IDC_FS_TIMECLOCK, IDI_FS_TIMECLOCK, 156}, {ShowHideMenu, IDC_FS_HIDE, IDI_FS_HIDE, 28},
        {Recipe, IDC_FS_RECIPE, IDI_FS_RECIPE, 198},          {Password, IDC_FS_PASSWORD, IDI_FS_PASSWORD, 428},
        {ExitSales, IDC_FS_EXIT, IDI_FS_EXIT, 548},
    };
    for (const auto& kit : kits) {
        // The button must be attached to its control before its caption can be set.
        kit.Button.SubclassDlgItem(kit.Id, this);
        kit.Button.SetIcon(kit.Icon, 48, 48);
        kit.Button.SetWindowText(TermTable.Term(kit.Term));
    }
    Ok.SubclassDlgItem(IDOK, this);
    Ok.SetIcon(IDI_OK, 24, 24);
    Ok.SetWindowText("OK");
    ShowKeyboardPicture(this, IDC_FS_KEYBOARD);
    // The recipe window is a later part of the program: its button waits greyed.
    Recipe.EnableWindow(RecipeWindowAvailable());
    SetDlgItemText(IDC_FS_CLUB, TermTable.Term(kTermClubDiscount));
    SetWindowText(TermTable.Term(kTermOptions));

    CCustomer customer;
    // Without a customer, or with one that cannot be read, a default customer supplies the points.
    // The assignment also discards anything a failed read left behind.
    if (CurrentSale.Customer == 0 || !customer.ReadById(CurrentSale.Customer)) customer = CCustomer();
    char points[96];
    // An overlong term is cut so that the text fits in 95 characters plus the terminator.
    std::snprintf(points, sizeof points, "%s: %i", TermTable.Term(kTermPoints).c_str(), int{customer.Points});
    SetDlgItemText(IDC_FS_POINTS, points);
    GetDlgItem(IDC_FS_POINTS)->ShowWindow(SW_SHOW);

    // With no open sale the club and exempt boxes keep the enabled state the template gives them.
    if (CurrentSale.IsOpen()) {
        bool club = false;
        {
            std::lock_guard lock(HeadMutex);
            club = Head.ShowClubOption;
        }
        GetDlgItem(IDC_FS_CLUB)->EnableWindow(club);
        for (const CExemptBox& box : kExemptBoxes) GetDlgItem(box.Id)->EnableWindow(TRUE);
    }

    Tips.Create(this);
    Tips.Activate(TRUE);
    Tips.AddTool(GetDlgItem(IDC_FS_TIMECLOCK), "Open TimeClock");
    Tips.AddTool(GetDlgItem(IDC_FS_RECIPE), "Open Recipe");
    Tips.AddTool(GetDlgItem(IDC_FS_HIDE), "Hide / Show Menus");
    Tips.AddTool(GetDlgItem(IDC_FS_POINTS), "Customer Points");
    Tips.AddTool(GetDlgItem(IDOK), "OK");
    return TRUE;
}

BOOL CFuncSelect::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// The handlers below leave through here, and those with a choice to report set Result first.
void CFuncSelect::OnOK() { EndDialog(IDOK); }

// The login happens here, so Result stays kOptionNothing. The time clock, recipe and keyboard
// handlers work the same way.
void CFuncSelect::OnPassword() {
    AskLogIn();
    OnOK();
}

void CFuncSelect::OnTimeClock() {
    CTimeClock clock(this);
    clock.DoModal();
    OnOK();
}

void CFuncSelect::OnRecipe() {
    // A refusal returns without closing, so another option can still be picked.
    if (AccessRefused(kRightRecipes)) return;
    RunRecipeWindow(this);
    OnOK();
}

void CFuncSelect::OnHide() {
    if (AccessRefused(kRightSettings)) return;
    // The menu bar is not touched here; the request goes back to the caller in Result.
    Result = kOptionMenuBar;
    OnOK();
}

void CFuncSelect::OnExit() {
    if (AccessRefused(kRightSettings)) return;
    Result = kOptionExit;
    OnOK();
}

void CFuncSelect::OnExempt(UINT id) {
    const auto box = std::find_if(std::begin(kExemptBoxes), std::end(kExemptBoxes),
                                  [id](const CExemptBox& b) { return b.Id == static_cast<int>(id); });
    if (box == std::end(kExemptBoxes)) return;
    // The box gives the wanted state, the flag takes it, and the box is then set from the flag.
    // Ticking the second box sets only kSaleExemptTax2; if the right is refused, that bit stays
    // clear and the tick is removed.
    if (!AccessRefused(kRightTaxExempt)) {
        if (IsDlgButtonChecked(box->Id) == BST_CHECKED) CurrentSale.Flags |= box->Flag;
        else CurrentSale.Flags &= static_cast<uint8_t>(~box->Flag);
    }
    // A refusal puts the box back.
    CheckDlgButton(box->Id, CurrentSale.Flags & box->Flag ? BST_CHECKED : BST_UNCHECKED);
}

void CFuncSelect::OnClub() {
    // The club flag itself is not changed here; only the request is handed back.
    Result = kOptionClubDiscount;
    OnOK();
}

void CFuncSelect::OnKeyboard() {
    OpenOnScreenKeyboard();
    OnOK();
}

// ---- The toolbars ----

BEGIN_MESSAGE_MAP(CFunctionBar, CDialog)
    ON_COMMAND_RANGE(IDC_FB_BUTTON, IDC_FB_BUTTON + kFunctionBarButtons - 1, OnButton)
END_MESSAGE_MAP()

CFunctionBar::CFunctionBar(CWnd* parent) : CDialog(IDD_FUNCTION_BAR, parent) {}

CFunctionBar::~CFunctionBar() = default;

uint8_t CFunctionBar::RunEmployeeToolbar() { return Run(0); }
uint8_t CFunctionBar::RunManagerToolbar() { return Run(1); }

uint8_t CFunctionBar::Run(uint8_t mode) {
    // Set before DoModal, because OnInitDialog picks the title and the slots by it.
    Mode = mode;
    if (DoModal() != IDOK) return 0;
    // Chosen is a byte, and the clamp keeps it inside Codes: 200 would read the last slot. A
    // cancel has already returned 0.
    return Codes[std::min<int>(Chosen, kFunctionBarButtons - 1)];
}

BOOL CFunctionBar::OnInitDialog() {
    CDialog::OnInitDialog();
    CancelButton.SubclassDlgItem(IDCANCEL, this);
    CancelButton.SetIcon(IDI_CANCEL, 24, 24);
    SetWindowText(TermTable.Term(Mode == 0 ? kTermEmployeeToolbar : kTermManagerToolbar));
    Chosen = 0;
    {
        std::lock_guard lock(HeadMutex);
        // Run reads this copy after the window closes, so the returned code matches the button
        // shown even if Head changes meanwhile.
        std::copy_n(Mode == 0 ? Head.EmployeeToolbarSlots : Head.ManagerToolbarSlots, kFunctionBarButtons, Codes);
    }
    for (int i = 0; i < kFunctionBarButtons; ++i) {
        const CFunctionInfo* f = FindFunction(Codes[i]);
        Buttons[i] = std::make_unique<CButtonST>();
        Buttons[i]->SubclassDlgItem(IDC_FB_BUTTON + i, this);
        // Empty slots and placeholders show the template's bare number: an owner-drawn button
        // draws nothing without its object.
        if (!f) continue;
        Buttons[i]->SetIcon(f->Icon, 48, 48);
        const std::string caption = ToolbarCaption(Codes[i]);
        // Slot 0 answers to F2, so the label is the index plus 2: slot 3 reads "F5" and then its
        // caption. An empty caption gets no key name.
        Buttons[i]->SetWindowText(caption.empty() ? caption : "F" + std::to_string(i + 2) + " " + caption);
    }
    return TRUE;
}

BOOL CFunctionBar::PreTranslateMessage(MSG* msg) {
    // Windows reports F10, and keys held with Alt, as WM_SYSKEYDOWN, so both messages are taken.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        const auto vk = static_cast<UINT>(msg->wParam);
        // Function key codes are consecutive: F5 is VK_F2 + 3 and presses button 3. Returning TRUE
        // keeps the key from the dialog's own handling.
        if (vk >= VK_F2 && vk < VK_F2 + kFunctionBarButtons) {
            OnButton(IDC_FB_BUTTON + (vk - VK_F2));
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CFunctionBar::OnButton(UINT id) {
    Chosen = static_cast<uint8_t>(id - IDC_FB_BUTTON);
    // The button objects are released, but Chosen and Codes stay for Run to read once DoModal
    // returns.
    for (auto& button : Buttons) button.reset();
    EndDialog(IDOK);
}

// Translates the window's answer into the register's own choice and does not itself print or
// delete. A cancel ends as None.
CPaymentChoice RunPaymentDetails(CTouch&, const CPayment& payment) {
    switch (RunDeletePrint(payment)) {
    case CDeletePrintChoice::Print: return CPaymentChoice::Print;
    case CDeletePrintChoice::Delete: return CPaymentChoice::Delete;
    case CDeletePrintChoice::Cancel: break;
    }
    return CPaymentChoice::None;
}

// Calls the overload that takes a window, not itself.
void RunGiftReceipt() { RunGiftReceipt(&Register); }

// Phone Orders opens in front of the backdrop, which hides the register behind while it is up.
void RunCallerId(CTouch&) {
    CHide backdrop;
    backdrop.Mode = kHidePhoneOrders;
    // The lambda refers to the local backdrop, which is still alive whenever it runs because
    // DoModal returns before this function ends. The mode and the callback must both be set before
    // DoModal.
    backdrop.PhoneOrders = [&backdrop] { RunPhoneOrders(&backdrop); };
    backdrop.DoModal();
}
