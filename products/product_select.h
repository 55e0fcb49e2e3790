#pragma once
// "Product Select": the cashier touches one of up to eight products that a code matched.
//
//     CProductSelectDlg choose;
//     if (choose.Choose(numbers) && choose.Chosen) product.ReadByNumber(numbers[choose.ChosenSlot]);
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"

constexpr int kProductSelectSlots = 8;

// The caption of a candidate's button: item number and description, then price 1 and stock.
std::string ProductSelectCaption(uint16_t number);

class CProductSelectDlg : public CDialog {
public:
    explicit CProductSelectDlg(CWnd* parent = nullptr);

    // True when the window was shown (some number is not 0); Chosen then tells whether a button
    // was pressed and ChosenSlot which. Closing the window otherwise chooses nothing.
    bool Choose(const uint16_t numbers[kProductSelectSlots]);

    uint16_t ChosenSlot = 0;  // 0-7
    bool Chosen = false;
    uint16_t Candidates[kProductSelectSlots] = {};

protected:
    BOOL OnInitDialog() override;
    void OnProductButton(UINT id);

    CFont ButtonFont;
    DECLARE_MESSAGE_MAP()
};
