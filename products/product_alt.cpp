/*
 * Keeps a fixed set of product numbers and shows them as rows of item number and description.
 * Typing in a row or picking from the list changes Numbers first, and RefreshRows then redraws the
 * window from it, so Numbers is the state and the boxes are its picture. A zero marks an empty
 * row.
 */
#include "products/product_alt.h"

#include "platform/text.h"
#include "products/built_dlg.h"
#include "products/list_db.h"
#include "resources/product_parts.h"
#include "store/access_check.h"
#include "store/sounds.h"

namespace {

constexpr int kLastItem = IDC_PA_ITEM1 + kPartRows - 1;

}  // namespace

BEGIN_MESSAGE_MAP(CProductAlt, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PA_ITEM1, kLastItem, OnItemKillFocus)
    ON_BN_CLICKED(IDC_PA_ADD, OnAdd)
END_MESSAGE_MAP()

CProductAlt::CProductAlt(CWnd* parent) : CDialog(IDD_PRODUCT_ALT, parent) {}

BOOL CProductAlt::OnInitDialog() {
    CDialog::OnInitDialog();
    RefreshRows();
    return TRUE;
}

void CProductAlt::RefreshRows() {
    for (int n = 0; n < kPartRows; ++n) {
        if (Numbers[n] == 0) {
            SetDlgItemText(IDC_PA_ITEM1 + n, "");
            SetDlgItemText(IDC_PA_DESC1 + n, "");
            continue;
        }
        CProduct alternate;
        alternate.Clear();
        if (!alternate.ReadByNumber(Numbers[n])) continue;
        SetDlgItemText(IDC_PA_ITEM1 + n, FieldText(alternate.ItemNumber));
        SetDlgItemText(IDC_PA_DESC1 + n, FieldText(alternate.Description));
    }
}

// The control id gives the row: IDC_PA_ITEM1 + 2 makes n = 2, the third entry of Numbers. The
// row's old number goes in with the typed text, and the result replaces it before the redraw.
void CProductAlt::OnItemKillFocus(UINT id) {
    if (Closing) return;
    const int n = static_cast<int>(id) - IDC_PA_ITEM1;
    bool beep = false;
    Numbers[n] = LookUpRowCode(GetDlgItemText(static_cast<int>(id)), Numbers[n], beep);
    if (beep) SoundBeep(kRowBeepHertz, kRowBeepMilliseconds);
    RefreshRows();
}

void CProductAlt::OnAdd() {
    if (AccessRefused(kRightAddPart)) return;
    CListDB find(this);
    if (find.DoModal() != IDOK) return;
    AddToFirstEmptyRow(Numbers, find.ChosenProduct);
    RefreshRows();
}

void CProductAlt::OnOK() {
    // Enter in a box closes before the box loses its focus: what was typed counts.
    if (CWnd* focus = GetFocus()) {
        const int id = focus->GetDlgCtrlID();
        if (id >= IDC_PA_ITEM1 && id <= kLastItem) OnItemKillFocus(static_cast<UINT>(id));
    }
    // Set after the last row is committed, because OnItemKillFocus returns at once while it is
    // set.
    Closing = true;
    CDialog::OnOK();
}
