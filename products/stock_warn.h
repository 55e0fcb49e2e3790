#pragma once
// "Stock Warning": tells the cashier, with four alternating beeps, that the sale now holds more
// of a product than is in stock. Its check box turns the store's warning off for every register.
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"

// The message: the description, then the stock word and the stock in quantity decimals.
std::string StockWarningText(const std::string& description, float stock);
// Turns the store's "Out of Stock Warning" off and saves the store settings.
void TurnOffStockWarning();

class CStockWarn : public CDialog {
public:
    explicit CStockWarn(CWnd* parent = nullptr);

    std::string ProductText;
    float Stock = 0;

    static constexpr UINT kBeepMessage = 0x800A;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDoNotShow();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    CFont TextFont;
    DECLARE_MESSAGE_MAP()
};
