/*
 * Runs the main tender window, which ends with OK once a pay type button, its F-key, a cash
 * amount, cash back or an accepted card swipe settles how the customer pays. The sale is reached
 * only through Tendered, and its balance less CashBack is the amount due, worked out again
 * whenever the suggestions or the panels are redrawn. The swipe box keeps the keyboard focus
 * because a card reader types into it, so handlers that leave the window open hand the focus back.
 * Callers read PayType and Amount afterwards; a swipe leaves PayType at 0 and hands its text over
 * separately.
 */
#include "tender/pay_type_select.h"

#include "platform/crypto.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/icons.h"
#include "resources/tender_windows.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "tender/card_rules.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kPayMethodTerm = 69;
constexpr int kHandlingTerm = 36;
constexpr int kSubtotalTerm = 31;
constexpr int kTaxTerm = 32;
constexpr int kTotalTerm = 37;
constexpr int kBalanceTerm = 53;
constexpr int kCashBackTerm = 524;
constexpr int kCalculatorTerm = 525;
constexpr int kFoodStampsTerm = 117;
constexpr int kFoodStampEligibleTerm = 526;
constexpr const char* kSwipeCaption = "Swipe card or press a payment button";

constexpr COLORREF kPanelFill = RGB(4, 0, 0);
constexpr COLORREF kPanelGreen = RGB(20, 250, 0);
constexpr COLORREF kPanelRed = RGB(255, 0, 20);
constexpr int kPanelInset = 6;
// Small enough to leave room for a caption under the icon.
constexpr int kSmallIconSize = 32;

struct CSmallButton {
    int Id;
    UINT Icon;
};
// In template order: Food Stamp, Calculator, Shipping, Cash Back, Done.
constexpr CSmallButton kSmallButtons[5] = {{IDC_PTS_FOODSTAMP, IDI_FOODSTAMP},
                                           {IDC_PTS_CALCULATOR, IDI_CALCULATOR},
                                           {IDC_PTS_HANDLING, IDI_HANDLING},
                                           {IDC_PTS_CASHBACK, IDI_CASHBACK},
                                           {IDCANCEL, IDI_CANCEL}};

// Takes HeadMutex itself, and releases it before the term is looked up.
std::string PayTypeTermName(uint8_t payType) {
    int term;
    {
        std::lock_guard lock(HeadMutex);
        term = Head.PayTypeTable[kPayNameTerm][payType];
    }
    return TermTable.Term(term);
}

// Until the sale engine gives its sale: an empty one, no pole and no calculator.
class CNoSale : public CTenderedSale {
public:
    void UpdateBalance() override {}
    CTenderedFigures Figures() override { return {}; }
    // False means nothing changed, so OnHandling skips its redraw.
    bool AskHandling(CWnd*) override { return false; }
    void ShowOnPole(const std::string&, const std::string&) override {}
    void OpenCalculator() override {}
};

CNoSale NoSale;
CTenderedSale* Tendered = &NoSale;

}  // namespace

// Null brings back the empty sale, so Tendered can be used without a null check. Only the pointer
// is kept: the sale must outlive its use here or be replaced first.
void SetTenderedSale(CTenderedSale* sale) { Tendered = sale ? sale : &NoSale; }

BEGIN_MESSAGE_MAP(CPayTypeSelect, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PTS_PAYTYPE, IDC_PTS_PAYTYPE + kPayTypeButtons - 1, OnPayTypeButton)
    ON_BN_CLICKED(IDC_PTS_EXACT, OnExact)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PTS_QUICK, IDC_PTS_QUICK + 5, OnQuickCash)
    ON_BN_CLICKED(IDC_PTS_CASHBACK, OnCashBack)
    ON_BN_CLICKED(IDC_PTS_HANDLING, OnHandling)
    ON_BN_CLICKED(IDC_PTS_CALCULATOR, OnCalculator)
    ON_BN_CLICKED(IDC_PTS_FOODSTAMP, OnFoodStamp)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPayTypeSelect::CPayTypeSelect(CWnd* parent) : CDialog(IDD_PAYTYPE_SELECT, parent) {}

// The swipe box may still hold part of a read when the window closes.
void CPayTypeSelect::Finish(int result) {
    SwipeBox.Wipe();
    EndDialog(result);
}

// CashBack is 0 or negative, so subtracting it raises the amount due: a balance of 25.00 with a
// CashBack of -20.00 gives 45.00.
void CPayTypeSelect::RecalcAmountDue() { AmountDue = Tendered->Figures().Balance - CashBack; }

BOOL CPayTypeSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    SwipeBox.SubclassDlgItem(IDC_PTS_SWIPE, this);
    SwipeBox.SetNoEcho();
    for (int n = 0; n < 5; ++n) {
        SmallButtons[n].SubclassDlgItem(kSmallButtons[n].Id, this);
        SmallButtons[n].SetIcon(kSmallButtons[n].Icon, kSmallIconSize, kSmallIconSize);
    }
    // The balance is brought up to date before anything is worked out from it.
    Tendered->UpdateBalance();
    RecalcAmountDue();
    const bool processing = CardProcessingOn();
    // The handling button shows its picture: the word is its label's, painted below it.
    SetWindowText(processing ? kSwipeCaption : TermTable.Term(kPayMethodTerm));
    // Set once: a label's new text repaints the window behind it, so setting them in the
    // paint would paint for ever.
    SetDlgItemText(IDC_PTS_HANDLING_LABEL, TermTable.Term(kHandlingTerm));
    SetDlgItemText(IDC_PTS_CASHBACK_LABEL, TermTable.Term(kCashBackTerm));
    SetDlgItemText(IDC_PTS_CALCULATOR_LABEL, TermTable.Term(kCalculatorTerm));
    SetDlgItemText(IDC_PTS_FOODSTAMP_LABEL, TermTable.Term(kFoodStampsTerm));

    // Working on a copy lets the window calls below run without the mutex, which PayTypeTermName
    // and SetQuickCash take for themselves.
    CHead head;
    {
        std::lock_guard lock(HeadMutex);
        head = Head;
    }
    Buttons = AssignPayTypeButtons(head, SaleMode);
    for (int n = 0; n < kPayTypeButtons; ++n) {
        CWnd* button = GetDlgItem(IDC_PTS_PAYTYPE + n);
        const CPayTypeButton& b = Buttons[n];
        // Places past the last offered type hold PayType 0 and are hidden without a caption.
        if (b.PayType == 0) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        const std::string name = PayTypeTermName(b.PayType);
        // The first twelve places name their key: n = 11 shows F12, and n = 12 shows the name
        // alone.
        button->SetWindowText(n < kPayTypeFKeys ? name + " - F" + std::to_string(n + 1) : name);
        button->ShowWindow(b.Shown ? SW_SHOW : SW_HIDE);
    }
    const bool foodStamps = head.PayTypeTable[kPayOffered][kPayFoodStamps] != 0;
    for (int id : {IDC_PTS_FOODSTAMP, IDC_PTS_FOODSTAMP_LABEL}) GetDlgItem(id)->ShowWindow(foodStamps ? SW_SHOW : SW_HIDE);
    // A reader types into the box even while it is not shown: Qt gives no focus to a hidden
    // control, so it stays a live control without a size instead.
    if (!processing) SwipeBox.MoveWindow(0, 0, 0, 0);
    // A payment on account gets no cash back button, even when the store offers cash back.
    const bool cashBack = SaleMode == 1 && head.PayTypeTable[kPayOffered][kPayCashBack] != 0;
    for (int id : {IDC_PTS_CASHBACK, IDC_PTS_CASHBACK_LABEL}) GetDlgItem(id)->ShowWindow(cashBack ? SW_SHOW : SW_HIDE);
    SetQuickCash();
    Tendered->ShowOnPole("Total " + FormatNumber(Tendered->Figures().Total), "Thank You");
    // Leftovers of an earlier choice or swipe must not pass for this window's result. PayType has
    // to be 0 here, as an accepted swipe closes the window without setting it.
    ClearSwipedCardText();
    PayType = 0;
    Amount = 0;
    FocusSwipeBox();
    // FALSE tells the dialog that the focus is already set; TRUE would move it from the swipe box
    // to the first control.
    return FALSE;
}

// Run at opening and again after the handling charge changes. The amounts stay in QuickCash, from
// which the click handlers take them, so a button pays the figure its caption was made from.
void CPayTypeSelect::SetQuickCash() {
    RecalcAmountDue();
    float denominations[14];
    float unit;
    bool cashOffered;
    {
        std::lock_guard lock(HeadMutex);
        std::copy(std::begin(Head.DrawerDenominations), std::end(Head.DrawerDenominations), denominations);
        unit = Head.CashRounding;
        cashOffered = Head.PayTypeTable[kPayOffered][kPayCash] != 0;
    }
    // The leading :: calls the free function; without it the name would mean this method.
    QuickCash = ::SetQuickCash(AmountDue, denominations, unit, cashOffered);
    for (int n = 0; n < 7; ++n) {
        // Place 0 belongs to the Exact button and places 1 to 6 to the quick cash buttons, whose
        // ids start at IDC_PTS_QUICK.
        CWnd* button = GetDlgItem(n == 0 ? IDC_PTS_EXACT : IDC_PTS_QUICK + n - 1);
        if (QuickCash[n] == 0) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        button->SetWindowText(FormatNumber(QuickCash[n]));
        button->ShowWindow(SW_SHOW);
    }
}

void CPayTypeSelect::FocusSwipeBox() { SwipeBox.SetFocus(); }

// Known by the button's own id: a touch need not move the focus, and a hidden button's key
// chooses nothing.
void CPayTypeSelect::OnPayTypeButton(UINT id) {
    const int n = static_cast<int>(id) - IDC_PTS_PAYTYPE;
    // F-keys arrive here without passing through the button, so a key for an empty or hidden place
    // has to be turned away by this check.
    if (n < 0 || n >= kPayTypeButtons || Buttons[n].PayType == 0 || !Buttons[n].Shown) {
        FocusSwipeBox();
        return;
    }
    PayType = Buttons[n].PayType;
    Finish(IDOK);
}

void CPayTypeSelect::OnExact() {
    PayType = kPayQuick;
    Amount = QuickCash[0];
    Finish(IDOK);
}

void CPayTypeSelect::OnQuickCash(UINT id) {
    PayType = kPayQuick;
    // The + 1 skips the exact amount in place 0: the third quick button, offset 2, pays
    // QuickCash[3].
    Amount = QuickCash[id - IDC_PTS_QUICK + 1];
    Finish(IDOK);
}

// Closes with the exact amount, like OnExact, but under the cash back type, so the caller can tell
// the two apart.
void CPayTypeSelect::OnCashBack() {
    PayType = kPayCashBack;
    Amount = QuickCash[0];
    Finish(IDOK);
}

// Does not pass through Finish, so it wipes the swipe box itself; the cleared fields leave the
// caller no pay type and no card text.
void CPayTypeSelect::OnCancel() {
    PayType = 0;
    Amount = 0;
    ClearSwipedCardText();
    SwipeBox.Wipe();
    CDialog::OnCancel();
}

// Sees keys before the dialog does, which would otherwise use Enter to press the default button
// and Tab to move the focus. F10 comes as WM_SYSKEYDOWN, hence the second message.
BOOL CPayTypeSelect::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        const UINT key = static_cast<UINT>(msg->wParam);
        if (key >= VK_F1 && key <= VK_F12) {
            // F1 maps to place 0 and F12 to place 11, matching the captions.
            OnPayTypeButton(IDC_PTS_PAYTYPE + (key - VK_F1));
            return TRUE;
        }
        if (key == VK_RETURN || key == VK_TAB) {
            // Whatever has the focus: the reader's Enter never presses a button.
            std::string text = SwipeBox.GetWindowText();
            // The box is emptied before the text is worked on, so the next read starts clean; the
            // local copy is wiped as soon as ReadSwipe returns.
            SwipeBox.Wipe();
            ReadSwipe(text);
            WipeText(text);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPayTypeSelect::ReadSwipe(const std::string& text) {
    // A waiting or refused read only takes the focus back and keeps the window open, a failed one
    // also resets Swipe and beeps, and an accepted one closes with OK.
    switch (Swipe.ReadSwipe(text, CardProcessingOn())) {
    case CSwipeResult::Waiting:
    case CSwipeResult::Refused: FocusSwipeBox(); return;
    case CSwipeResult::Failed: SwipeError(); return;
    case CSwipeResult::Accepted:
        SetSwipedCardText(Swipe.Read);
        // Has to follow the hand-over above, or wiped text would be passed on.
        WipeText(Swipe.Read);
        Finish(IDOK);
        return;
    }
}

void CPayTypeSelect::SwipeError() {
    SwipeBox.Wipe();
    Swipe.Reset();
    FocusSwipeBox();
    SoundBeep(150, 300);
}

// Panels 0 to 3 hold subtotal, tax, total and cash back, and panel 4 the balance. The frame ids,
// labels and values share this order, so a change to one needs the same change in the others.
void CPayTypeSelect::OnPaint() {
    CPaintDC dc(this);

    CRect panels[5];
    CBrush fill(kPanelFill);
    for (int n = 0; n < 5; ++n) {
        GetDlgItem(IDC_PTS_SUBTOTAL_FRAME + n)->GetWindowRect(&panels[n]);
        // GetWindowRect answers in screen coordinates, while the drawing below needs the window's
        // own.
        ScreenToClient(&panels[n]);
        panels[n].DeflateRect(kPanelInset, kPanelInset);
        dc.FillRect(&panels[n], &fill);
    }
    const std::string face = FieldText(LocalSet.ScreenFont);
    CFont small, large;
    small.CreateFont(18, 0, 0, 0, 800, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, VARIABLE_PITCH, face.c_str());
    large.CreateFont(48, 0, 0, 0, 800, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, VARIABLE_PITCH, face.c_str());

    dc.SelectObject(&small);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 0));
    constexpr UINT kLabel = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    dc.SetTextColor(kPanelGreen);
    const int labels[4] = {kSubtotalTerm, kTaxTerm, kTotalTerm, kCashBackTerm};
    for (int n = 0; n < 4; ++n) dc.DrawText(TermTable.Term(labels[n]), &panels[n], kLabel);
    dc.SetTextColor(kPanelRed);
    dc.DrawText(TermTable.Term(kBalanceTerm), &panels[4], kLabel);

    // Worked out again at each paint, so a changed handling charge or balance shows without
    // further bookkeeping.
    RecalcAmountDue();
    dc.SelectObject(&large);
    dc.DrawText(FormatMoney(AmountDue), &panels[4], kCentred);

    dc.SelectObject(&small);
    dc.SetTextColor(kPanelGreen);
    // One copy of the figures serves all the values, so they belong to the same state of the sale.
    const CTenderedFigures sale = Tendered->Figures();
    const std::string values[4] = {
        FormatNumber(sale.Subtotal),
        FormatTaxPercent(sale.Taxes),
        FormatNumber(sale.Total),
        FormatNumber(-CashBack),
    };
    for (int n = 0; n < 4; ++n) {
        CRect below = panels[n];
        // Lowering the top by 10 moves the centred value down by 5 pixels, away from the label at
        // the panel's top.
        below.top += 10;
        dc.DrawText(values[n], &below, kCentred);
    }
}

void CPayTypeSelect::OnHandling() {
    if (Tendered->AskHandling(this)) {
        // The handling charge changes the balance, so the suggestions are made anew and the panels
        // painted at once. A refused change leaves both alone.
        SetQuickCash();
        Invalidate(TRUE);
        UpdateWindow();
    }
    FocusSwipeBox();
}

void CPayTypeSelect::OnCalculator() {
    Tendered->OpenCalculator();
    FocusSwipeBox();
}

// Only tells the eligible total; no pay type is chosen and the window stays open. The message box
// takes the focus, so it is given back afterwards.
void CPayTypeSelect::OnFoodStamp() {
    AfxMessageBox(TermTable.Term(kFoodStampEligibleTerm) + ": " + FormatMoney(Tendered->Figures().FoodStampTotal));
    FocusSwipeBox();
}
