#pragma once
// The tender window: the cashier says how the current sale's balance is paid, by a pay-type
// button or its F-key, "Exact", a quick cash amount, cash back, or a card read into the swipe
// box. It records no payment; the caller reads the result:
//
//     CPayTypeSelect select;
//     select.CashBack = cashBack;          // as a negative amount, 0 for none
//     if (select.DoModal() == IDOK) {
//         // PayType 16: cash of Amount; 19: ask the cash back; 0: a card read in SwipedCardText
//     }
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "tender/pay_type_rules.h"
#include "tender/swipe_read.h"

class CPayTypeSelect : public CDialog {
public:
    explicit CPayTypeSelect(CWnd* parent = nullptr);

    CQuickCashAmounts QuickCash{};
    uint8_t PayType = 0;
    int32_t SaleMode = 1;   // 1 tenders a sale, 0 takes a payment on account
    float Amount = 0;
    float CashBack = 0;     // the cash back asked for, negative; 0 none
    float AmountDue = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void SetQuickCash();
    void OnPayTypeButton(UINT id);
    void OnExact();
    void OnQuickCash(UINT id);
    void OnCashBack();
    void ReadSwipe(const std::string& text);
    void SwipeError();
    void OnPaint();
    void OnHandling();
    void OnCalculator();
    void OnFoodStamp();
    void FocusSwipeBox();
    void Finish(int result);
    void RecalcAmountDue();

    CPayTypeButtons Buttons{};
    CSwipeReader Swipe;
    CEdit SwipeBox;
    CButtonST SmallButtons[5];
    DECLARE_MESSAGE_MAP()
};
