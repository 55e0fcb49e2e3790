/*
 * Collects one amount from touch keys, a typed entry or a quick-cash button and turns it into
 * Amount when the dialog ends with OK. These three routes write to the display, and OnOK computes
 * from the display text, so what the user sees is what counts. "Exact" skips the display and works
 * from ExactAmount. SignFactor is kept apart from the text and applied at the end, and Rate
 * supplies the exchange rate when currencies are in use.
 */
#include "input/number_pad.h"

#include "platform/text.h"
#include "resources/number_pad.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/numbers.h"

namespace {

constexpr COLORREF kDisplayText = RGB(0, 220, 20);
constexpr COLORREF kDisplayBack = RGB(0, 0, 0);
constexpr int kDisplayPoints = 48;

}  // namespace

// The currency buttons have no handler here: Rate reads their check state when OK is pressed.
BEGIN_MESSAGE_MAP(CNumberPad, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NP_DIGIT0, IDC_NP_DIGIT0 + 9, OnDigit)
    ON_BN_CLICKED(IDC_NP_DOUBLE_ZERO, OnDoubleZero)
    ON_BN_CLICKED(IDC_NP_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_NP_EXACT, OnExact)
    ON_BN_CLICKED(IDC_NP_SIGN, OnSign)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NP_QUICK, IDC_NP_QUICK + kQuickCashButtons - 1, OnQuickCash)
    ON_EN_CHANGE(IDC_NP_EDIT, OnEditChange)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CNumberPad::CNumberPad(CWnd* parent) : CDialog(IDD_NUMBERPAD, parent), Black(kDisplayBack) {}

BOOL CNumberPad::OnInitDialog() {
    CDialog::OnInitDialog();
    // Keys, amount and sign start afresh on each run, so a pad object that is run again does not
    // carry over the last entry.
    Keys.Clear();
    Amount = 0;
    SignFactor = 1;
    CurrencyList.SubclassDlgItem(IDC_NP_CURRENCY_LIST, this);
    Entry.SubclassDlgItem(IDC_NP_EDIT, this);
    if (ExactAmount == 0) GetDlgItem(IDC_NP_EXACT)->ShowWindow(SW_HIDE);
    if (HideSignButton) GetDlgItem(IDC_NP_SIGN)->ShowWindow(SW_HIDE);
    SetWindowText(Caption);
    Display(std::string(PadDisplayWidth, ' '));

    const auto cash = QuickCashAmounts(Head.DrawerDenominations);
    for (int i = 0; i < kQuickCashButtons; ++i) SetDlgItemText(IDC_NP_QUICK + i, FormatNumberD(cash[i].Amount));

    // Points become pixels at the screen's resolution: 48 points at 96 DPI are 48 * 96 / 72 = 64.
    // The minus sign asks for that character height instead of the cell height.
    const int height = -MulDiv(kDisplayPoints, GetScreenDpiY(), 72);
    DisplayFont.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 5, 5, 0, VARIABLE_PITCH,
                           FieldText(LocalSet.ScreenFont));
    GetDlgItem(IDC_NP_DISPLAY)->SetFont(&DisplayFont);
    // Touch keys: figures big enough to read at arm's length.
    KeyFont.CreatePointFont(140, "Arial");
    QuickFont.CreatePointFont(110, "Arial");
    for (int id : {IDC_NP_DOUBLE_ZERO, IDC_NP_CLEAR, IDC_NP_EXACT, IDC_NP_SIGN, IDOK, IDCANCEL})
        GetDlgItem(id)->SetFont(&KeyFont);
    for (int digit = 0; digit < 10; ++digit) GetDlgItem(IDC_NP_DIGIT0 + digit)->SetFont(&KeyFont);
    for (int i = 0; i < kQuickCashButtons; ++i) GetDlgItem(IDC_NP_QUICK + i)->SetFont(&QuickFont);
    for (int i = 0; i < kCurrencyButtons; ++i) GetDlgItem(IDC_NP_CURRENCY + i)->SetFont(&QuickFont);

    ShowCurrencies();
    for (int i = 0; i < kQuickCashButtons; ++i)
        if (!cash[i].Shown) GetDlgItem(IDC_NP_QUICK + i)->ShowWindow(SW_HIDE);
    Entry.SetFocus();
    // FALSE keeps the focus just given to the entry box; TRUE would let the dialog move it to its
    // default control.
    return FALSE;
}

// Ends in one of three layouts: the list when there are more rates than buttons, one button per
// rate when they fit, or neither. The button row is unused in the first and last, so those two
// shorten the window.
void CNumberPad::ShowCurrencies() {
    for (int i = 0; i < kCurrencyButtons; ++i) GetDlgItem(IDC_NP_CURRENCY + i)->ShowWindow(SW_HIDE);
    if (UseCurrencies) {
        ExchangeRateList.Load("Exchange Rates");
        const int count = ExchangeRateList.InUse();
        if (count > kCurrencyButtons) {
            CurrencyList.ShowWindow(SW_SHOW);
            ExchangeRateList.FillCBox(CurrencyList);
            ShortenWindow();
            return;
        }
        if (count > 0) {
            CurrencyList.ShowWindow(SW_HIDE);
            for (int i = 0; i < count; ++i) {
                SetDlgItemText(IDC_NP_CURRENCY + i, ExchangeRateList.EntryName(i));
                GetDlgItem(IDC_NP_CURRENCY + i)->ShowWindow(SW_SHOW);
            }
            return;
        }
        // With no rates in use the choice is switched off for the rest of the run, so Rate returns
        // 0 without looking at the controls.
        UseCurrencies = 0;
    }
    CurrencyList.ShowWindow(SW_HIDE);
    ShortenWindow();
}

// Takes the row height off the present size, so it must run at most once per window: a second call
// would cut off another 62 pixels.
void CNumberPad::ShortenWindow() {
    CRect frame;
    GetWindowRect(&frame);
    MoveWindow(frame.left, frame.top, frame.Width(), frame.Height() - kCurrencyRowPixels);
}

void CNumberPad::Display(const std::string& text) { SetDlgItemText(IDC_NP_DISPLAY, CenterText(text)); }

void CNumberPad::KeyDigit(char digit) {
    // The display is redrawn only when Keys reports the digit as taken.
    if (Keys.Key(digit)) Display(Keys.Text());
}

void CNumberPad::OnDigit(UINT id) { KeyDigit(static_cast<char>('0' + (id - IDC_NP_DIGIT0))); }

void CNumberPad::OnDoubleZero() {
    GetDlgItem(IDC_NP_DIGIT0)->SetFocus();
    KeyDigit('0');
    KeyDigit('0');
}

// Emptying the entry box can raise its change notice and so run OnEditChange, which is why the
// blank display is written last. SignFactor stays as it was.
void CNumberPad::OnClear() {
    Keys.Clear();
    Entry.SetWindowText("");
    Display(std::string(PadDisplayWidth, ' '));
}

void CNumberPad::OnSign() { SignFactor = -SignFactor; }

void CNumberPad::OnEditChange() {
    std::string typed = Entry.GetWindowText();
    if (HideSignButton) {
        // Without the sign key nothing typed may make the amount negative.
        const std::string kept = WithoutSign(typed);
        // Writing the text back can bring on this handler again; the comparison ends that, since
        // the second pass finds no sign to remove. The caret is then put at the end so typing
        // continues there.
        if (kept != typed) {
            typed = kept;
            Entry.SetWindowText(kept);
            Entry.SetSel(static_cast<int>(kept.size()), static_cast<int>(kept.size()));
        }
    }
    Display(typed);
}

// Besides returning the rate it sets CurrencyChoice, which the caller can read after OK: the index
// of the checked button, or -1 for none. The list counts only while it is visible and has a
// selection.
double CNumberPad::Rate() {
    if (!UseCurrencies) return 0;
    ExchangeRateList.Load("Exchange Rates");
    std::string listChoice;
    if (CurrencyList.IsWindowVisible() && CurrencyList.GetCurSel() >= 0)
        listChoice = CurrencyList.GetLBText(CurrencyList.GetCurSel());
    CurrencyChoice = -1;
    for (int i = 0; i < kCurrencyButtons; ++i)
        if (IsDlgButtonChecked(IDC_NP_CURRENCY + i) == BST_CHECKED) CurrencyChoice = i;
    return ChosenRate(ExchangeRateList, listChoice, CurrencyChoice);
}

void CNumberPad::OnOK() {
    const std::string display = GetDlgItemText(IDC_NP_DISPLAY);
    Amount = PadAmount(display, SignFactor, ExactAmount, Rate(), HideSignButton != 0);
    EndDialog(IDOK);
}

void CNumberPad::OnExact() {
    // The exact amount is local money already: it is never converted.
    Amount = ExactAmount * SignFactor;
    EndDialog(IDOK);
}

// The button's caption is read back as the amount, so it must stay in a form PadAmount can read.
// Going through OnOK applies the sign and the rate here too.
void CNumberPad::OnQuickCash(UINT id) {
    Display(GetDlgItemText(static_cast<int>(id)));
    OnOK();
}

void CNumberPad::OnCancel() { EndDialog(IDCANCEL); }

HBRUSH CNumberPad::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (kind == CTLCOLOR_STATIC && control && control->GetDlgCtrlID() == IDC_NP_DISPLAY) {
        dc->SetTextColor(kDisplayText);
        dc->SetBkColor(kDisplayBack);
        // The brush remains owned by the dialog; it has to live as long as the display is painted,
        // so it is a member and not a local.
        return Black;
    }
    return CDialog::OnCtlColor(dc, control, kind);
}
