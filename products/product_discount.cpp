/*
 * Edits the discounts of a product the caller owns, through the Product pointer, which must stay
 * valid while the dialog runs. Opening turns the product's figures into box texts by way of
 * CDiscountBoxes; OK gathers the same texts and hands them to ReadDiscountBoxes, whose non-empty
 * answer keeps the window open. With no Product the boxes are left unfilled and OK just closes.
 */
#include "products/product_discount.h"

#include "platform/msgbox.h"
#include "products/built_parts.h"
#include "products/sale_dates.h"
#include "resources/product_parts.h"
#include "terms/termtable.h"

namespace {

constexpr uint8_t kOptions5BuyOneGetOne = 0x01;

}  // namespace

BEGIN_MESSAGE_MAP(CProductDiscount, CDialog)
    ON_BN_CLICKED(IDC_PD_BUY1_GET1, OnBuyOneGetOne)
    ON_BN_CLICKED(IDC_PD_CONTROL, OnControl)
END_MESSAGE_MAP()

CProductDiscount::CProductDiscount(CWnd* parent) : CDialog(IDD_PRODUCT_DISCOUNT, parent) {}

BOOL CProductDiscount::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_SALE_LABEL, TermTable.Term(24));
    if (Product) {
        const CDiscountBoxes boxes = DiscountBoxes(*Product);
        SetDlgItemText(IDC_PD_SALE, boxes.Sale);
        for (int n = 0; n < 3; ++n) {
            SetDlgItemText(IDC_PD_QTY1 + n, boxes.Qty[n]);
            SetDlgItemText(IDC_PD_PERCENT1 + n, boxes.Percent[n]);
        }
        CheckDlgButton(IDC_PD_BUY1_GET1, (Product->Options5 & kOptions5BuyOneGetOne) ? 1 : 0);
    }
    Tips.Create(this);
    Tips.AddTool(GetDlgItem(IDC_PD_SALE), "Percentage discount when sale is on (menu: Settings | Discount Items).");
    for (int n = 0; n < 3; ++n) {
        Tips.AddTool(GetDlgItem(IDC_PD_QTY1 + n), "Purchase this quantity and receive a discount%");
        Tips.AddTool(GetDlgItem(IDC_PD_PERCENT1 + n), "Purchase set quantity and receive this discount%");
    }
    Tips.Activate(TRUE);
    return TRUE;
}

// Mouse messages must reach the tip control before the normal handling, or the tips would not
// appear.
BOOL CProductDiscount::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// Changes one bit of Options5 and leaves the other seven alone: unchecking turns 0x05 into 0x04,
// checking turns 0x04 into 0x05. Cancel does not take this back.
void CProductDiscount::OnBuyOneGetOne() {
    if (!Product) return;
    if (IsDlgButtonChecked(IDC_PD_BUY1_GET1))
        Product->Options5 |= kOptions5BuyOneGetOne;
    else
        Product->Options5 &= static_cast<uint8_t>(~kOptions5BuyOneGetOne);
}

void CProductDiscount::OnControl() {
    CSaleDates control;
    control.DoModal();
}

void CProductDiscount::OnOK() {
    if (Product) {
        CDiscountBoxes boxes;
        boxes.Sale = GetDlgItemText(IDC_PD_SALE);
        for (int n = 0; n < 3; ++n) {
            boxes.Qty[n] = GetDlgItemText(IDC_PD_QTY1 + n);
            boxes.Percent[n] = GetDlgItemText(IDC_PD_PERCENT1 + n);
        }
        // A tier's quantity is kept in a byte: a larger one is refused rather than cut.
        const std::string refusal = ReadDiscountBoxes(boxes, *Product);
        if (!refusal.empty()) {
            AfxMessageBox(refusal, MB_ICONEXCLAMATION);
            // Returning without CDialog::OnOK leaves the window and the typed texts in place for
            // correction.
            return;
        }
    }
    CDialog::OnOK();
}
