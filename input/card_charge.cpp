/*
 * Runs one card charge or void while a modal window shows its progress. Run stores the job and
 * opens the window; OnInitDialog posts RunKind to the window, and PreTranslateMessage takes that
 * message and starts RunCharge or RunVoid. A charge first fills a CCardTrans from one of the card
 * sources, while a void fills it from the payment. The exchange then sets Success, which decides
 * how the window ends and what Run returns.
 */
#include "input/card_charge.h"

#include "input/card_entry.h"
#include "platform/dc.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "print/card_receipt.h"
#include "resources/card_charge.h"
#include "store/activitylog.h"
#include "store/customers.h"
#include "tender/card_charge.h"
#include "tender/payments.h"
#include "tender/pccharge.h"

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr uint8_t kLoggedResult = 1;

int BusinessType() { return PCChargeSettings.BusinessType; }
// Bit 0 hands printing to the other side: flags of 2 print here, flags of 3 do not.
bool ThisProgramPrints() { return (PCChargeSettings.PrintFlags & 0x01) == 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CCharge, CDialog)
    ON_BN_CLICKED(IDC_CHG_CLOSE, OnCloseButton)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CCharge::CCharge(CWnd* parent) : CDialog(IDD_CHARGE, parent) {}

bool CCharge::ChargePayment(CPayment& payment) { return Run(kCardRunCharge, payment); }

bool CCharge::VoidPayment(CPayment& payment) { return Run(kCardRunVoid, payment); }

bool CCharge::Run(int kind, CPayment& payment) {
    RunKind = kind;
    // A plain pointer is kept for the handlers, so the payment must outlive the window.
    Payment = &payment;
    DoModal();
    if (Success && ThisProgramPrints())
        for (int copy = 0; copy < PCChargeSettings.ReceiptCopies; ++copy) PrintCardReceipt(payment, true);
    // Cleared after success and failure alike, so a read left for this payment is not used for the
    // next one.
    ClearSwipedCardText();
    return Success != 0;
}

BOOL CCharge::OnInitDialog() {
    CDialog::OnInitDialog();
    Animation.SubclassDlgItem(IDC_CHG_ANIMATION, this);
    Animation.ShowWindow(SW_HIDE);
    GetDlgItem(IDC_CHG_CLOSE)->ShowWindow(SW_HIDE);
    Success = 0;
    // Posted, not called: the run blocks, and OnInitDialog has to return before the window can
    // work normally.
    PostMessage(static_cast<UINT>(RunKind));
    return TRUE;
}

BOOL CCharge::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && (msg->message == static_cast<UINT>(kCardRunCharge) ||
                                msg->message == static_cast<UINT>(kCardRunVoid))) {
        // Lets one run start per window object; a repeated message is swallowed, so a payment is
        // not sent twice.
        if (!Running) {
            Running = true;
            if (msg->message == static_cast<UINT>(kCardRunCharge)) RunCharge();
            else RunVoid();
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Escape or the close box: only once the run is over.
void CCharge::OnCancel() {
    if (!GetDlgItem(IDC_CHG_CLOSE)->IsWindowVisible()) return;
    CDialog::OnCancel();
}

void CCharge::OnCloseButton() { EndDialog(IDCANCEL); }

void CCharge::SetStatusLine(const std::string& text) { SetDlgItemText(IDC_CHG_STATUS, text); }
void CCharge::SetAddressLine(const std::string& text) { SetDlgItemText(IDC_CHG_ADDRESS, text); }
void CCharge::SetCardCodeLine(const std::string& text) { SetDlgItemText(IDC_CHG_CARDCODE, text); }

void CCharge::OnTimer(UINT_PTR id) {
    if (id != kAnimationTimer) return;
    Frame = (Frame + 1) % kProcessingFrames;
    ShowFrame();
}

void CCharge::StartAnimation() {
    // The first picture is shown at once instead of after the first timer tick.
    Frame = 0;
    ShowFrame();
    Animation.ShowWindow(SW_SHOW);
    SetTimer(kAnimationTimer, kProcessingFrameMs);
}

void CCharge::StopAnimation() {
    KillTimer(kAnimationTimer);
    Animation.ShowWindow(SW_HIDE);
}

// The picture keeps its own copy of the frame.
void CCharge::ShowFrame() {
    HICON frame = LoadIcon(IDI_PROCESSING_FRAME + static_cast<UINT>(Frame));
    Animation.SetIcon(frame);
    // A new icon is loaded on each tick, so without this they would pile up during a long
    // exchange.
    if (frame) DestroyIcon(frame);
}

void CCharge::Finish(bool close) {
    if (close) {
        Closed = true;
        EndDialog(IDOK);
        return;
    }
    // Showing the button also unlocks OnCancel, which tests whether it is visible.
    GetDlgItem(IDC_CHG_CLOSE)->ShowWindow(SW_SHOW);
}

// The exchange blocks this thread: the window is painted first, and the waits repaint it.
void CCharge::Exchange(CCardTrans& trans, int mode) {
    StartAnimation();
    // The window passes itself as the CCardTransLines, so the transaction can write to its status,
    // address and card-code lines.
    Success = trans.Transact(*this, mode) ? 1 : 0;
}

void CCharge::RunCharge() {
    ShowWindow(SW_SHOW);
    UpdateWindow();
    CCardTrans trans;
    const int business = BusinessType();
    // Mail-order and internet sales go straight to typing. The others begin with the swipe, which
    // can still lead to typing or to a card on file.
    const bool ready = business == kBusinessMailOrder || business == kBusinessInternet ? FromManualEntry(trans)
                                                                                       : FromSwipe(trans);
    if (!ready) {
        // Nothing has been sent at this point. The window stays open with its Close button, so a
        // refusal in the status line can be read.
        Success = 0;
        Finish(false);
        return;
    }
    Exchange(trans, kCardRunCharge);
    // Success is not tested here: the number and the card text are recorded after a failed
    // exchange too.
    Payment->CardTransaction = trans.TransactionNumber();
    SetFieldText(Payment->Comment, ChargedCardText(trans));
    // A card taken as "credit card" keeps the brand of the number charged.
    if (Payment->PayType == kPayCreditCard) Payment->PayType = ChargedPayType(trans);
    StopAnimation();
    LogActivity(Payment->Cashier, kActivityCardCharge, kLoggedResult);
    // A charge that succeeds from a swipe closes the window. One from a typed or stored card has
    // KeepOpen 1 and leaves it open with its lines showing.
    Finish(Success && !KeepOpen);
}

void CCharge::RunVoid() {
    ShowWindow(SW_SHOW);
    UpdateWindow();
    CCardTrans trans;
    // A void asks for no card: the request is built from the payment and the invoice number.
    FillVoid(trans, *Payment, InvoiceNumber);
    Exchange(trans, kCardRunVoid);
    StopAnimation();
    LogActivity(Payment->Cashier, kActivityCardVoid, kLoggedResult);
    Finish(Success != 0);
}

bool CCharge::FillAmountsOrSay(CCardTrans& trans, bool readerPath) {
    // FillAmounts answers with the reason for a refusal; an empty text means the amounts were
    // accepted.
    const std::string refusal = FillAmounts(trans, *Payment, BusinessType(), readerPath);
    if (refusal.empty()) return true;
    SetStatusLine(refusal);
    return false;
}

bool CCharge::FromManualEntry(CCardTrans& trans) {
    // Overrides the 0 that FromSwipe set when the cashier chose typing in its window.
    KeepOpen = 1;
    const int business = BusinessType();
    CCCManual manual(this);
    manual.Card.CardPresent = business != kBusinessMailOrder;
    manual.DigitalGoods = business == kBusinessInternet;
    if (manual.DoModal() != IDOK) return false;
    FillFromEntry(trans, manual.Card, InvoiceNumber, EntryPresentFlag(business, manual.Card.CardPresent));
    // Cleared once the transaction has taken the card over, and before the amounts can be refused.
    manual.Card.Clear();
    return FillAmountsOrSay(trans, false);
}

bool CCharge::FromCardOnFile(CCardTrans& trans, int slot) {
    KeepOpen = 1;
    CCustomer customer;
    if (CustomerNumber == 0 || !customer.ReadById(CustomerNumber)) return false;
    // The range test must come before the slot is used as an index.
    if (slot < 0 || slot >= kCardsOnFile || !customer.Cards[slot].IsPresent()) return false;
    CCCManual manual(this);
    PrefillFromCardOnFile(manual.Card, customer, slot);
    // Without the full number there is nothing to charge, so the run stops before the entry window
    // opens.
    if (manual.Card.StoredNumber.empty()) {
        SetStatusLine(kCardNeedsStoreKey);
        return false;
    }
    manual.Card.CardPresent = BusinessType() != kBusinessMailOrder;
    manual.DigitalGoods = BusinessType() == kBusinessInternet;
    if (manual.DoModal() != IDOK) return false;
    // A stored card is never present, whatever the box says.
    FillFromEntry(trans, manual.Card, InvoiceNumber, "0");
    manual.Card.Clear();
    return FillAmountsOrSay(trans, false);
}

bool CCharge::FromSwipe(CCardTrans& trans) {
    KeepOpen = 0;
    // A read already made is used before asking for another. If it is unusable the run ends with a
    // message; "Swipe Card" does not open.
    if (!SwipedCardText.empty()) {
        if (!FillFromRead(trans, SwipedCardText, InvoiceNumber)) {
            SetStatusLine(kUnusableRead);
            return false;
        }
        return FillAmountsOrSay(trans, true);
    }
    CSwipe swipe(this);
    swipe.HasCustomer = CustomerNumber != 0;
    if (swipe.DoModal() == IDOK) {
        FillFromSwipe(trans, swipe.Card, InvoiceNumber);
        swipe.Card.Clear();
        return FillAmountsOrSay(trans, true);
    }
    // Reached when the swipe window closed without a card. Cancel and Escape (-1) both fall to the
    // default, which gives up the charge.
    switch (swipe.Choice) {
    case kSwipeTypeIn: return FromManualEntry(trans);
    case kSwipeOnFile: {
        COnFile onFile(this);
        onFile.Mode = kOnFileChoose;
        onFile.CustomerNumber = CustomerNumber;
        if (onFile.DoModal() != IDOK || onFile.ChosenSlot < 0) return false;
        return FromCardOnFile(trans, onFile.ChosenSlot);
    }
    default: return false;
    }
}
