/*
 * Lets the user pick one product out of several candidate numbers by pressing a button captioned
 * from the stored product. Choose copies the candidates and runs the window modally; OnInitDialog
 * then dresses or hides the button of each slot, and a press records the slot and ends the dialog.
 * The caller has to look at Chosen before ChosenSlot, since slot 0 is also what stands there when
 * nothing was pressed.
 */
#include "products/product_select.h"

#include <algorithm>

#include "platform/text.h"
#include "resources/product_select.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

std::string ProductSelectCaption(uint16_t number) {
    CProduct product;
    if (!product.ReadByNumber(number)) return std::to_string(number);
    return FieldText(product.ItemNumber) + ": " + FieldText(product.Description) + "\r\n" + TermTable.Term(26) +
           ": " + FormatNumber(product.Prices[0]) + ", " + TermTable.Term(20) + ": " + FormatQty(product.Stock);
}

BEGIN_MESSAGE_MAP(CProductSelectDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PSEL_PRODUCT0, IDC_PSEL_PRODUCT0 + kProductSelectButtons - 1, OnProductButton)
END_MESSAGE_MAP()

CProductSelectDlg::CProductSelectDlg(CWnd* parent) : CDialog(IDD_PRODUCT_SELECT, parent) {}

bool CProductSelectDlg::Choose(const uint16_t numbers[kProductSelectSlots]) {
    Chosen = false;
    ChosenSlot = 0;
    if (std::all_of(numbers, numbers + kProductSelectSlots, [](uint16_t n) { return n == 0; })) return false;
    // Copied before DoModal, because OnInitDialog builds the captions from Candidates.
    std::copy(numbers, numbers + kProductSelectSlots, Candidates);
    DoModal();
    return true;
}

BOOL CProductSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ButtonFont.CreatePointFont(120, "Courier New");
    for (int k = 0; k < kProductSelectButtons; ++k) {
        CWnd* button = GetDlgItem(IDC_PSEL_PRODUCT0 + k);
        // An empty slot is hidden, not closed up, so a button's place stays its slot: with 12, 0,
        // 7 the button of 7 still gives slot 2.
        if (Candidates[k] == 0) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        button->SetFont(&ButtonFont);
        button->SetWindowText(ProductSelectCaption(Candidates[k]));
    }
    ChosenSlot = 0;
    Chosen = false;
    return TRUE;
}

// The pressed button's own id: on a touch screen the focus need not have followed the finger.
void CProductSelectDlg::OnProductButton(UINT id) {
    ChosenSlot = static_cast<uint16_t>(id - IDC_PSEL_PRODUCT0);
    Chosen = true;
    EndDialog(IDOK);
}
