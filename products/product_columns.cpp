/*
 * Lets the user choose which list columns are hidden, for one of two lists picked by Mode. Opening
 * fills the boxes from GlobalSettings; OK reloads that record, writes the chosen list's flags over
 * it and saves. Both passes skip boxes for which the chosen list has no flag.
 */
#include "products/product_columns.h"

#include "platform/button.h"
#include "products/products_commands.h"
#include "resources/products_window.h"
#include "store/globalsettings.h"

namespace {

// The advanced finder keeps 30 flags of its own; its list's Location flag is not among them.
bool HasFlag(int32_t mode, int column) { return mode == kColumnsOfProducts || column < kProductColumnCount; }

uint8_t Shown(const CGlobalSettings& settings, int32_t mode, int column) {
    if (mode == kColumnsOfProducts) return ColumnShown(settings, column);
    return settings.AdvancedFindShown[column];
}

}  // namespace

CNewProdHide::CNewProdHide(CWnd* parent) : CDialog(IDD_PRODUCT_COLUMNS, parent) {}

BOOL CNewProdHide::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int n = 0; n < kPcBoxes; ++n) {
        SetDlgItemText(IDC_PC_FIRST_BOX + n, ProductColumnHeading(n));
        if (!HasFlag(Mode, n)) {
            GetDlgItem(IDC_PC_FIRST_BOX + n)->EnableWindow(FALSE);
            continue;
        }
        // The stored flag says shown while the box says hidden, so the sense is turned round: flag
        // 0 checks the box, and in OnOK a checked box stores 0.
        CheckDlgButton(IDC_PC_FIRST_BOX + n, Shown(GlobalSettings, Mode, n) == 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CNewProdHide::OnOK() {
    // Other registers' changes to the rest of the record stay.
    GlobalSettings.Load();
    for (int n = 0; n < kPcBoxes; ++n) {
        if (!HasFlag(Mode, n)) continue;
        const uint8_t shown = IsDlgButtonChecked(IDC_PC_FIRST_BOX + n) == BST_CHECKED ? 0 : 1;
        if (Mode == kColumnsOfProducts)
            SetColumnShown(GlobalSettings, n, shown);
        else
            GlobalSettings.AdvancedFindShown[n] = shown;
    }
    GlobalSettings.Save();
    CDialog::OnOK();
}
