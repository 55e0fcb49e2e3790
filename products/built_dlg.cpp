/*
 * Edits part rows and option bits in members that the caller fills before the run and reads after
 * it. RefreshRows writes the arrays to the boxes; the focus handlers bring typed text back, part
 * codes through LookUpRowCode and quantities through ReadQuantities. Options is the source for the
 * option boxes and the radio buttons, which UpdateKindControls sets again after a change of kind.
 * Since RefreshRows overwrites the quantity boxes, typed quantities must have reached the array
 * before it runs.
 */
#include "products/built_dlg.h"

#include "platform/text.h"
#include "products/linked_products.h"
#include "products/list_db.h"
#include "resources/product_parts.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/sounds.h"

namespace {

// Rows and option boxes are handled by id range, so their ids must stay consecutive in the
// resource.
constexpr int kLastPart = IDC_BU_PART1 + kPartRows - 1;
constexpr int kLastQty = IDC_BU_QTY1 + kPartRows - 1;

// The option boxes 1512-1515 and their bits.
uint8_t BitOf(int id) {
    switch (id) {
    case IDC_BU_NO_PRICE: return kPartsNoPrice;
    case IDC_BU_NO_PRICE_NO_PRINT: return kPartsNoPriceNoPrint;
    case IDC_BU_NOT_IN_LIST: return kPartsNotInList;
    case IDC_BU_NO_QTY: return kPartsNoQty;
    // A zero bit makes OnOptionBox leave Options as it is.
    default: return 0;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CBuiltDlg, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BU_PART1, kLastPart, OnPartKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BU_QTY1, kLastQty, OnQtyKillFocus)
    ON_BN_CLICKED(IDC_BU_ADD, OnAdd)
    ON_BN_CLICKED(IDC_BU_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_BU_CALC_PRICE, OnCalcPrice)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BU_NO_PRICE, IDC_BU_NO_QTY, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BU_CASE, IDC_BU_PARTS_LIST, OnKind)
END_MESSAGE_MAP()

CBuiltDlg::CBuiltDlg(CWnd* parent) : CDialog(IDD_BUILT, parent) {}

void CBuiltDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_BU_CASE, Kind);
}

BOOL CBuiltDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    RefreshRows();
    UpdateKindControls();
    return TRUE;
}

void CBuiltDlg::RefreshRows() {
    for (int n = 0; n < kPartRows; ++n) {
        // An empty row shows 0 whatever Quantities[n] holds; the array itself is not changed here.
        if (PartNumbers[n] == 0) {
            SetDlgItemText(IDC_BU_PART1 + n, "");
            SetDlgItemText(IDC_BU_DESC1 + n, "");
            SetDlgItemText(IDC_BU_QTY1 + n, "0");
            continue;
        }
        CProduct part;
        part.Clear();
        // A part that cannot be read leaves the row's three boxes as they are and its number in
        // the array.
        if (!part.ReadByNumber(PartNumbers[n])) continue;
        SetDlgItemText(IDC_BU_PART1 + n, FieldText(part.ItemNumber));
        SetDlgItemText(IDC_BU_DESC1 + n, FieldText(part.Description));
        SetDlgItemText(IDC_BU_QTY1 + n, PartQuantityText(Quantities[n]));
    }
}

void CBuiltDlg::UpdateKindControls() {
    const bool caseDefinition = (Options & kPartsCaseDefinition) != 0;
    for (int id = IDC_BU_CALC_PRICE; id <= IDC_BU_NO_QTY; ++id) GetDlgItem(id)->EnableWindow(!caseDefinition);
    // Starts at the second row: a case definition has one part, so the first row stays open to
    // input.
    for (int n = 1; n < kPartRows; ++n)
        for (int id : {IDC_BU_PART1 + n, IDC_BU_DESC1 + n, IDC_BU_QTY1 + n}) GetDlgItem(id)->EnableWindow(!caseDefinition);
    // A case is never priced from its parts, whatever the store's setting.
    CheckDlgButton(IDC_BU_CALC_PRICE, !caseDefinition && Head.CalcPriceFromParts ? 1 : 0);
    for (int id = IDC_BU_NO_PRICE; id <= IDC_BU_NO_QTY; ++id) CheckDlgButton(id, (Options & BitOf(id)) ? 1 : 0);
    Kind = caseDefinition ? 0 : 1;
    CheckRadioButton(IDC_BU_CASE, IDC_BU_PARTS_LIST, caseDefinition ? IDC_BU_CASE : IDC_BU_PARTS_LIST);
}

void CBuiltDlg::OnPartKillFocus(UINT id) {
    if (Closing) return;
    const int n = static_cast<int>(id) - IDC_BU_PART1;
    bool beep = false;
    PartNumbers[n] = LookUpRowCode(GetDlgItemText(static_cast<int>(id)), PartNumbers[n], beep);
    if (beep) SoundBeep(kRowBeepHertz, kRowBeepMilliseconds);
    RefreshRows();
}

void CBuiltDlg::OnQtyKillFocus(UINT) {
    if (Closing) return;
    ReadQuantities();
}

void CBuiltDlg::ReadQuantities() {
    for (int n = 0; n < kPartRows; ++n) Quantities[n] = PlainNumber(GetDlgItemText(IDC_BU_QTY1 + n));
}

void CBuiltDlg::OnAdd() {
    if (AccessRefused(kRightAddPart)) return;
    CListDB find(this);
    if (find.DoModal() != IDOK) return;
    AddToFirstEmptyRow(PartNumbers, find.ChosenProduct);
    RefreshRows();
}

void CBuiltDlg::OnClear() {
    for (int n = 0; n < kPartRows; ++n) {
        PartNumbers[n] = 0;
        Quantities[n] = 0;
    }
    RefreshRows();
}

void CBuiltDlg::OnOptionBox(UINT id) {
    const uint8_t bit = BitOf(static_cast<int>(id));
    if (IsDlgButtonChecked(static_cast<int>(id)))
        Options |= bit;
    else
        Options &= static_cast<uint8_t>(~bit);
}

void CBuiltDlg::OnCalcPrice() {
    // This box is a store setting and not a product option: ChangeHead is called at the click, so
    // leaving with Cancel does not take it back.
    const bool on = IsDlgButtonChecked(IDC_BU_CALC_PRICE) != 0;
    (void)ChangeHead([on](CHead& head) { head.CalcPriceFromParts = on ? 1 : 0; });
}

void CBuiltDlg::OnKind(UINT) {
    UpdateData(TRUE);
    // Options changes before the controls are set, as UpdateKindControls reads the kind and the
    // ticks from it. Parts in the later rows stay in the arrays while their boxes are disabled.
    Options = OptionsForKind(Options, Kind == 0);
    UpdateKindControls();
}

void CBuiltDlg::OnOK() {
    // Enter in a box closes before the box loses its focus: what was typed counts.
    if (CWnd* focus = GetFocus()) {
        const int id = focus->GetDlgCtrlID();
        if (id >= IDC_BU_PART1 && id <= kLastPart) OnPartKillFocus(static_cast<UINT>(id));
        if (id >= IDC_BU_QTY1 && id <= kLastQty) ReadQuantities();
    }
    // Set only after the reads above, because OnPartKillFocus returns at once when Closing is
    // true. From here on, a loss of focus during closing starts no second lookup.
    Closing = true;
    CDialog::OnOK();
}
