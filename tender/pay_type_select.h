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

// What the window needs of the sale it tenders and of the devices around it, which lie above
// the tender: the sale engine gives it when the program starts (sale/tendered_sale.cpp).
struct CTenderedFigures {
    float Balance = 0;
    float Subtotal = 0;
    float Taxes = 0;   // the three taxes together
    float Total = 0;
    float FoodStampTotal = 0;
};

class CTenderedSale {
public:
    virtual ~CTenderedSale() = default;
    // Brings the balance up to date.
    virtual void UpdateBalance() = 0;
    virtual CTenderedFigures Figures() = 0;
    // Asks the handling charge on the number pad and stores it with the sale; false when
    // cancelled.
    virtual bool AskHandling(CWnd* parent) = 0;
    virtual void ShowOnPole(const std::string& line1, const std::string& line2) = 0;
    virtual void OpenCalculator() = 0;
};
// Installs the sale (not owned); until then the window tenders an empty sale.
void SetTenderedSale(CTenderedSale* sale);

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
