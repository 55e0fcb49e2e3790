#pragma once
// The touch amount pad: one money amount or percentage keyed cash-register style, with
// quick-cash buttons, "Exact" for an amount the caller proposes, "--" for a negative entry and,
// when asked, a currency choice that turns a foreign amount into local money.
//
//     CNumberPad pad;
//     pad.Caption = "Enter Cash Deposit";
//     pad.ExactAmount = balance;        // "Exact" and an empty entry give it
//     if (pad.DoModal() == IDOK) Use(pad.Amount);
#include <cstdint>
#include <string>

#include "input/amount_entry.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/wnd.h"

class CNumberPad : public CDialog {
public:
    explicit CNumberPad(CWnd* parent = nullptr);

    int32_t UseCurrencies = 0;
    int32_t HideSignButton = 0;
    std::string Caption;
    float ExactAmount = 0;
    float Amount = 0;
    float SignFactor = 1;
    int32_t CurrencyChoice = -1;
    CAmountKeys Keys;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDigit(UINT id);
    void OnDoubleZero();
    void OnClear();
    void OnExact();
    void OnSign();
    void OnQuickCash(UINT id);
    void OnEditChange();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void ShowCurrencies();
    void ShortenWindow();
    void KeyDigit(char digit);
    double Rate();
    void Display(const std::string& text);

    CFont DisplayFont;
    CFont KeyFont;
    CFont QuickFont;
    CBrush Black;
    CComboBox CurrencyList;
    CEdit Entry;
    DECLARE_MESSAGE_MAP()
};

// The window gets this much shorter when the row of currency buttons is not needed.
constexpr int kCurrencyRowPixels = 62;
