#pragma once
// "Processing": charges or voids one payment through the card program. The card comes from a
// read left by the register or the tender window, from "Swipe Card", from "Enter Card" or from
// a card the customer keeps on file; an animation plays while the exchange runs. The payment
// keeps the transaction number and the masked card; this program's card receipts print after
// a charge when the settings say so.
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/static.h"
#include "platform/wnd.h"
#include "tender/card_trans.h"

struct CPayment;

class CCharge : public CDialog, public CCardTransLines {
public:
    explicit CCharge(CWnd* parent = nullptr);

    // The sale the payment is taken for: the ticket number sent, and the customer whose cards
    // on file may be chosen.
    int32_t InvoiceNumber = -1;
    uint16_t CustomerNumber = 0;

    // True when charged (a negative amount is a return). The payment then holds the
    // transaction number, the masked card and, for a card whose brand follows from its number,
    // the brand.
    bool ChargePayment(CPayment& payment);
    // True when the payment's transaction was voided.
    bool VoidPayment(CPayment& payment);

    void SetStatusLine(const std::string& text) override;
    void SetAddressLine(const std::string& text) override;
    void SetCardCodeLine(const std::string& text) override;

    // The run is over and the window closed itself.
    bool ClosedItself() const { return Closed; }

    uint8_t Success = 0;
    uint8_t KeepOpen = 0;
    int RunKind = kCardRunCharge;
    CPayment* Payment = nullptr;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnCloseButton();
    void OnTimer(UINT_PTR id);

    bool Run(int kind, CPayment& payment);
    void RunCharge();
    void RunVoid();
    bool FromManualEntry(CCardTrans& trans);
    bool FromCardOnFile(CCardTrans& trans, int slot);
    bool FromSwipe(CCardTrans& trans);
    bool FillAmountsOrSay(CCardTrans& trans, bool readerPath);
    void Exchange(CCardTrans& trans, int mode);
    void StartAnimation();
    void StopAnimation();
    void ShowFrame();
    void Finish(bool close);

    CStatic Animation;
    int Frame = 0;
    bool Running = false;
    bool Closed = false;
    DECLARE_MESSAGE_MAP()
};

constexpr const char* kCardNeedsStoreKey = "This card can be used only on a register that holds the store key.";
