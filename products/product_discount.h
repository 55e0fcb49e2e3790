#pragma once
// "Discounts": a product's sale percent, its "Buy 1 Get 1 Free" mark and three quantity tiers.
// The window edits the caller's product itself: the mark at once, the boxes on OK.
//
//     CProductDiscount discounts(this);
//     discounts.Product = &WorkingCopy;
//     discounts.DoModal();
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "store/products.h"

class CProductDiscount : public CDialog {
public:
    explicit CProductDiscount(CWnd* parent = nullptr);

    CProduct* Product = nullptr;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnBuyOneGetOne();
    void OnControl();
    DECLARE_MESSAGE_MAP()

private:
    CToolTipCtrl Tips;
};
