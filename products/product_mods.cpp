/*
 * Shows a product's sixteen modifier choices as names from their lookup lists and turns the names
 * back into list IDs on OK. The slot index k, 0 to 15, ties together the boxes, lists, labels,
 * prices and ask flags. A box is refilled whenever it takes the focus, which loses its selection,
 * so Shown keeps the name to select again. Product must point to a record before the window opens,
 * because its setup reads it at once.
 */
#include "products/product_mods.h"

#include "platform/button.h"
#include "platform/text.h"
#include "products/category.h"
#include "resources/product_mods.h"
#include "store/lists.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kNewEntry = "* NEW *";
constexpr const char* kMatrixBase = "Matrix Base";
constexpr const char* kSlotTip = "Custom field, set in Terminology menu, 250 max items";

}  // namespace

// Slots count from 1 here, so slot 9 gives 9 + 7 = 16; code that holds a zero-based index adds 1
// first.
int ModifierSlotKind(int slot) { return slot <= 8 ? slot : slot + 7; }

// The array counts from 0: ticking entries 0 and 3 gives 1 + 8 = 0x0009.
uint16_t ModifierAskBits(const bool ticked[16]) {
    uint16_t bits = 0;
    for (int k = 0; k < 16; ++k)
        if (ticked[k]) bits = static_cast<uint16_t>(bits | (1u << k));
    return bits;
}

// The box range spans far more ids than the sixteen boxes, so the handlers look the id up and
// ignore one that is no slot.
BEGIN_MESSAGE_MAP(CProductMods, CDialog)
    ON_CONTROL_RANGE(CBN_SETFOCUS, 1396, 3106, OnBoxFocus)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1396, 3106, OnBoxChosen)
    ON_CONTROL_RANGE(BN_CLICKED, 1927, 1942, OnAskClicked)
END_MESSAGE_MAP()

CProductMods::CProductMods(CWnd* parent) : CDialog(IDD_PRODUCT_MODS, parent) {}

void CProductMods::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int k = 0; k < 16; ++k) DDX_Control(dx, kPmBoxes[k], Boxes[k]);
}

int CProductMods::SlotOf(UINT boxId) const {
    for (int k = 0; k < 16; ++k)
        if (kPmBoxes[k] == static_cast<int>(boxId)) return k;
    return -1;
}

BOOL CProductMods::OnInitDialog() {
    CDialog::OnInitDialog();
    if (AnsiEqualNoCase(FieldText(Product->ItemNumber), kMatrixBase)) SetDlgItemText(IDC_PM_ASK_CAPTION, "Use");
    Tips.Create(this);
    for (int k = 0; k < 16; ++k) {
        SetDlgItemText(kPmLabels[k], TermTable.Term(71 + k));
        const CListTable& list = ModLists[k];
        list.FillCBox(Boxes[k]);
        const std::string name = list.GetName(Product->ModChoices[k]);
        // An empty name must not be searched for; -1 leaves the box without a selection. A name
        // that the box does not hold ends the same way.
        Boxes[k].SetCurSel(name.empty() ? -1 : Boxes[k].FindStringExact(-1, name));
        // Remembers only a name the box really selected, since later refills search for it again.
        Shown[k] = Boxes[k].GetCurSel() >= 0 ? name : std::string();
        ShowPrice(k);
        CheckDlgButton(kPmAsks[k], (Product->ModAskBits >> k) & 1u ? BST_CHECKED : BST_UNCHECKED);
        if (k < 8) Tips.AddTool(&Boxes[k], kSlotTip);
    }
    Tips.Activate(TRUE);
    return TRUE;
}

// Reads the price by the selected name; a box without a selection shows 0.
void CProductMods::ShowPrice(int slot) {
    const int at = Boxes[slot].GetCurSel();
    const std::string name = at >= 0 ? Boxes[slot].GetLBText(at) : std::string();
    SetDlgItemText(kPmPrices[slot], FormatNumber(name.empty() ? 0 : ModLists[slot].GetValueByName(name)));
}

void CProductMods::OnBoxFocus(UINT id) {
    const int k = SlotOf(id);
    if (k < 0) return;
    // The refill adds the entry that opens the list editor, which the first fill in OnInitDialog
    // leaves out.
    ModLists[k].FillCBoxWith(Boxes[k], kNewEntry);
    Boxes[k].SetCurSel(Shown[k].empty() ? -1 : Boxes[k].FindStringExact(-1, Shown[k]));
}

void CProductMods::OnBoxChosen(UINT id) {
    const int k = SlotOf(id);
    if (k < 0) return;
    const int at = Boxes[k].GetCurSel();
    const std::string chosen = at >= 0 ? Boxes[k].GetLBText(at) : std::string();
    if (chosen == kNewEntry) {
        // The editor may have changed the list, so the box is refilled and the price shown anew
        // afterwards, even though the choice goes back to the earlier one.
        EditLookupList(ModifierSlotKind(k + 1), this);
        // Leaving the box empty would store "none" over the product's modifier on OK.
        ModLists[k].FillCBoxWith(Boxes[k], kNewEntry);
        Boxes[k].SetCurSel(Shown[k].empty() ? -1 : Boxes[k].FindStringExact(-1, Shown[k]));
    } else {
        Shown[k] = chosen;
    }
    ShowPrice(k);
}

void CProductMods::OnAskClicked(UINT) {
    bool ticked[16];
    // All sixteen boxes are read at each click, so the whole word is rebuilt and the clicked id
    // does not matter.
    for (int k = 0; k < 16; ++k) ticked[k] = IsDlgButtonChecked(kPmAsks[k]) == BST_CHECKED;
    Product->ModAskBits = ModifierAskBits(ticked);
}

void CProductMods::OnOK() {
    for (int k = 0; k < 16; ++k) {
        const int at = Boxes[k].GetCurSel();
        const std::string name = at >= 0 ? Boxes[k].GetLBText(at) : std::string();
        // The editor entry is not a modifier, so a box left on it stores 0 rather than being
        // looked up.
        Product->ModChoices[k] = name == kNewEntry ? 0 : ModLists[k].GetID(name);
    }
    CDialog::OnOK();
}
