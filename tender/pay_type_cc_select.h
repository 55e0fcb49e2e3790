#pragma once
// "Credit Card Select": the cashier names the card brand of a card payment taken without the
// card processor. OK leaves the brand's pay type in PayType.
#include <cstdint>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "resources/tender_windows.h"

class CPayTypeCCSelect : public CDialog {
public:
    explicit CPayTypeCCSelect(CWnd* parent = nullptr);

    uint8_t PayType = 0;

protected:
    BOOL OnInitDialog() override;
    void OnCardButton(UINT id);

    CButtonST Cards[kCardSelectSlots];
    CButtonST Cancel;
    DECLARE_MESSAGE_MAP()
};
