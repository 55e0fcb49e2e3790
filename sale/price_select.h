#pragma once
// "Select Price": the cashier touches one of a product's six prices while a line is added.
//
//     CPriceSelectDlg choose;
//     choose.PriceProduct = product;
//     if (choose.DoModal() == IDOK) price = product.Prices[choose.ChosenLevel];
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"
#include "store/products.h"

// The caption of level k's button: the level's name and its price as money.
std::string PriceButtonCaption(int level, float price);
// Levels 2-6 are offered only when their price is not exactly 0; level 1 always is.
bool IsPriceLevelOffered(int level, float price);

class CPriceSelectDlg : public CDialog {
public:
    explicit CPriceSelectDlg(CWnd* parent = nullptr);

    int32_t ChosenLevel = 0;  // 0-5
    CProduct PriceProduct;

protected:
    BOOL OnInitDialog() override;
    void OnPriceButton(UINT id);

    CFont ButtonFont;
    DECLARE_MESSAGE_MAP()
};
