/*
 * Runs the window that edits one line of CurrentSale on a working copy. EditLine copies the line
 * into Edit and opens the dialog; OnInitDialog fills the controls from Edit, and the handlers
 * change Edit, the controls or both. OnOK reads the boxes and lists back into Edit, and only then
 * does EditLine write to the sale, so a Cancel leaves the line as it was. Rights are asked at the
 * Edit buttons, for a return quantity in OnOK, and again when the quantity is settled.
 */
#include "sale/item_edit.h"

#include <string>

#include "platform/keyboard.h"
#include "input/number_pad.h"
#include "input/prompts.h"
#include "products/stock_warn.h"
#include "resources/icons.h"
#include "resources/line_windows.h"
#include "resources/touch_pictures.h"
#include "sale/add_item.h"
#include "sale/prices.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Doubles as the marker for no choice: the code compares names with it, so a modifier of this name
// would count as none.
constexpr const char* kNoModifier = "---";
constexpr int kTermQty = 21;
constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermDiscount = 30;
constexpr int kTermFirstModifier = 71;
constexpr int kTermSerial = 163;
constexpr int kTermTaxes = 529;
constexpr int kSmallIcon = 28;
constexpr int kEmptySlotBeepHz = 100;
constexpr int kEmptySlotBeepMs = 200;

// The position in the list is the tax code itself, so the order must not change.
const char* const kTaxItems[] = {"0: No Tax",    "1: Tax 1",       "2: Tax 2",       "3: Tax 3",
                                 "4: Tax 1 & 2", "5: Tax 1 & 3", "6: Tax 2 & 3", "7: All Taxes"};
const char* const kReasonItems[] = {"Does Not Want - Restock", "Wrong Product - Restock", "Over Ring - Restock",
                                    "Does Not want", "Defective"};
// Matched by position with kReasonItems: the third entry, "Over Ring - Restock", stores 4, and the
// fourth stores 16. An added reason needs an entry in both arrays and a higher bound in Refresh
// and OnReasonChange, which count to 5.
constexpr uint32_t kReasonCodes[] = {1, 2, 4, 16, 32};

// A right whose level is above the cashier's locks its controls until the Edit button grants it.
bool Locked(int right) {
    // With security off nothing starts locked, whatever the right's level.
    if (!LocalSet.SecurityOn) return false;
    std::lock_guard lock(HeadMutex);
    return Head.RightLevels[right] > LocalSet.SecurityLevel;
}

// The buttons beside the boxes are as high as a box or two.
void MakeSmallPictureButton(CButtonST& button, int id, CWnd* dialog, UINT icon) {
    MakePictureButton(button, id, dialog, icon);
    button.SetIcon(icon, kSmallIcon, kSmallIcon);
}

}  // namespace

BEGIN_MESSAGE_MAP(CItemEdit, CDialog)
    ON_BN_CLICKED(IDC_IE_QTY_BUTTON, OnQtyButton)
    ON_BN_CLICKED(IDC_IE_PRICE_BUTTON, OnPriceButton)
    ON_BN_CLICKED(IDC_IE_DISCOUNT_BUTTON, OnDiscountButton)
    ON_BN_CLICKED(IDC_IE_PRICE_EDIT, OnPriceUnlock)
    ON_BN_CLICKED(IDC_IE_DESCRIPTION_EDIT, OnDescriptionUnlock)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_IE_MOD_LIST, IDC_IE_MOD_LIST + kModifierLists - 1, OnModifierChange)
    ON_CBN_SELCHANGE(IDC_IE_REASON, OnReasonChange)
    ON_STN_CLICKED(IDC_IE_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CItemEdit::CItemEdit(CWnd* parent) : CDialog(IDD_ITEM_EDIT, parent), Product(std::make_unique<CProduct>()) {}

// Defined here because the header only declares CProduct, and unique_ptr needs the whole type to
// delete it.
CItemEdit::~CItemEdit() = default;

void CItemEdit::EditLine(int16_t slot) {
    // The range is tested first, since a slot outside it must not index Items. An empty item
    // number marks a slot without a line.
    if (slot < 0 || slot >= kSaleItems || CurrentSale.Items[slot].ItemNumber[0] == 0) {
        SoundBeep(kEmptySlotBeepHz, kEmptySlotBeepMs);
        return;
    }
    // A product that cannot be read leaves a cleared record, so option flags from a line edited
    // earlier with the same object do not shape this window.
    if (!Product->ReadByNumber(CurrentSale.Items[slot].Product)) Product->Clear();
    Edit = LineEditOf(CurrentSale, slot);
    Slot = slot;
    if (DoModal() != IDOK) return;
    // The other edits stay even when the quantity's right is refused.
    WriteLineEdit(CurrentSale, slot, Edit);
    SettleQtyChange(CurrentSale, slot, Edit.Qty, PrintCorrection);
    std::string description;
    float stock = 0;
    // Asked after the quantity was settled, so the warning goes by the line as it now stands in
    // the sale.
    if (StockWarningDue(CurrentSale, slot, description, stock)) {
        CStockWarn warn;
        warn.ProductText = description;
        warn.Stock = stock;
        warn.DoModal();
    }
}

BOOL CItemEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_IE_QTY_LABEL, TermTable.Term(kTermQty));
    SetDlgItemText(IDC_IE_DESCRIPTION_LABEL, TermTable.Term(kTermDescription));
    SetDlgItemText(IDC_IE_PRICE_LABEL, TermTable.Term(kTermPrice));
    SetDlgItemText(IDC_IE_DISCOUNT_LABEL, TermTable.Term(kTermDiscount) + "%");
    SetDlgItemText(IDC_IE_AUTO_LABEL, TermTable.Term(kTermDiscount) + "%");
    SetDlgItemText(IDC_IE_TAX_LABEL, TermTable.Term(kTermTaxes));
    SetDlgItemText(IDC_IE_SERIAL_LABEL, TermTable.Term(kTermSerial));

    MakeSmallPictureButton(QtyButton, IDC_IE_QTY_BUTTON, this, IDI_NUMBER0 + 1);
    MakeSmallPictureButton(PriceButton, IDC_IE_PRICE_BUTTON, this, IDI_LINE_PRICE);
    MakeSmallPictureButton(DiscountButton, IDC_IE_DISCOUNT_BUTTON, this, IDI_LINE_PRICE + 1);
    MakePictureButton(Ok, IDOK, this, IDI_OK);
    MakePictureButton(Cancel, IDCANCEL, this, IDI_CANCEL);
    ShowKeyboardPicture(this, IDC_IE_KEYBOARD);
    QtyButton.SetTooltipText("Change Quantity");
    PriceButton.SetTooltipText("Change Price");
    DiscountButton.SetTooltipText("Change Discount%");
    Ok.SetTooltipText("OK");
    Cancel.SetTooltipText("Cancel");
    Tips.Create(this);
    Tips.AddTool(GetDlgItem(IDC_IE_PRICE_EDIT), "Turn Edit on");
    Tips.Activate(TRUE);

    SetDlgItemText(IDC_IE_QTY, FormatQty(Edit.Qty));
    SetDlgItemText(IDC_IE_DESCRIPTION, Edit.Description);
    SetDlgItemText(IDC_IE_DESC2, Edit.SecondDescription);
    SetDlgItemText(IDC_IE_DISCOUNT, FormatPercent(Edit.Discount));
    SetDlgItemText(IDC_IE_AUTO, FormatPercent(Edit.AutoDiscount));
    SetDlgItemText(IDC_IE_SERIAL, Edit.SerialNumber);

    // The combo boxes are attached to their controls before entries are added, as AddString needs
    // a window to send to.
    Taxes.SubclassDlgItem(IDC_IE_TAX, this);
    for (const char* item : kTaxItems) Taxes.AddString(item);
    Reasons.SubclassDlgItem(IDC_IE_REASON, this);
    for (const char* item : kReasonItems) Reasons.AddString(item);
    for (int k = 0; k < kModifierLists; ++k) {
        SetDlgItemText(IDC_IE_MOD_LABEL + k, TermTable.Term(kTermFirstModifier + k));
        ModifierBoxes[k].SubclassDlgItem(IDC_IE_MOD_LIST + k, this);
        ModLists[k].FillCBoxWith(ModifierBoxes[k], kNoModifier);
        // An entry deleted from its list since shows as no choice, worth 0.
        const std::string name = ModLists[k].GetName(Edit.Modifiers[k]);
        ModifierValue[k] = name.empty() ? 0 : ModLists[k].GetValue(Edit.Modifiers[k]);
        // The choice is found by its name, as an ID is no position in the box. Without an exact
        // match the first entry is selected.
        const int at = name.empty() ? CB_ERR : ModifierBoxes[k].FindStringExact(0, name);
        ModifierBoxes[k].SetCurSel(at == CB_ERR ? 0 : at);
    }

    if (Locked(kRightPriceChanges)) SetPriceControls(false);
    if (Locked(kRightDescriptionChanges)) {
        GetDlgItem(IDC_IE_DESCRIPTION)->EnableWindow(FALSE);
        GetDlgItem(IDC_IE_DESCRIPTION_EDIT)->ShowWindow(SW_SHOW);
    }
    if (IsCouponLine(CurrentSale.Items[Slot])) {
        for (int id : {IDC_IE_QTY, IDC_IE_QTY_BUTTON, IDC_IE_PRICE, IDC_IE_PRICE_BUTTON, IDC_IE_DISCOUNT_BUTTON,
                       IDC_IE_DISCOUNT})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    // The hidden quantity box keeps its text, so OnOK still reads the line's quantity from it.
    if (Product->Options2 & kOption2OnePerLine)
        for (int id : {IDC_IE_QTY, IDC_IE_QTY_LABEL, IDC_IE_QTY_BUTTON}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    if (Edit.AutoDiscount == 0)
        for (int id : {IDC_IE_AUTO, IDC_IE_AUTO_LABEL}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    Refresh();
    return TRUE;
}

// Switches between two states: the controls are usable and the Edit button is hidden, or the
// controls are locked and the Edit button offers to unlock them. The tax list is greyed with the
// price but stays visible.
void CItemEdit::SetPriceControls(bool enabled) {
    for (int id : {IDC_IE_PRICE, IDC_IE_DISCOUNT, IDC_IE_TAX}) GetDlgItem(id)->EnableWindow(enabled);
    for (int id : {IDC_IE_PRICE_BUTTON, IDC_IE_DISCOUNT_BUTTON}) GetDlgItem(id)->ShowWindow(enabled ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_IE_PRICE_EDIT)->ShowWindow(enabled ? SW_HIDE : SW_SHOW);
}

void CItemEdit::Refresh() {
    SetDlgItemText(IDC_IE_PRICE, FormatNumber(Edit.Price));
    // A code of 8 or more has no entry and leaves the list without a selection.
    Taxes.SetCurSel(Edit.TaxCode < 8 ? Edit.TaxCode : -1);
    for (int k = 0; k < kModifierLists; ++k) SetDlgItemText(IDC_IE_MOD_VALUE + k, FormatNumber(ModifierValue[k]));
    int reason = -1;
    // Finds the list position of the stored code: 16 selects entry 3. A code outside the table,
    // such as 8, selects nothing, though the list is still shown because the reason is not 0.
    for (int i = 0; i < 5; ++i)
        if (kReasonCodes[i] == Edit.ReturnReason) reason = i;
    const bool shown = Edit.ReturnReason != 0;
    Reasons.SetCurSel(reason);
    for (int id : {IDC_IE_REASON, IDC_IE_REASON_LABEL}) GetDlgItem(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// No selection reads as "---", so the callers have a single case to test for no modifier.
std::string CItemEdit::ChosenModifierName(int k) const {
    const int at = ModifierBoxes[k].GetCurSel();
    return at < 0 ? std::string(kNoModifier) : ModifierBoxes[k].GetLBText(at);
}

// Reads every list again, whichever one changed. ApplyModifierValues gets the price, the modifier
// values held so far and the newly chosen ones; Refresh then shows the price and the values.
void CItemEdit::OnModifierChange(UINT) {
    float chosen[kModifierLists];
    for (int k = 0; k < kModifierLists; ++k) {
        const std::string name = ChosenModifierName(k);
        chosen[k] = name == kNoModifier ? 0 : ModLists[k].GetValueByName(name);
    }
    ApplyModifierValues(Edit.Price, ModifierValue, chosen);
    Refresh();
}

void CItemEdit::OnQtyButton() {
    CAskNumber ask;
    ask.MaxNumber = 20;
    ask.Number = 0;
    ask.Caption = "Enter the Quantity";
    // Escape keeps what the box holds.
    if (ask.DoModal() != IDOK) return;
    Edit.Qty = static_cast<float>(ask.Number);
    // OnOK takes the quantity from the box and not from Edit, so without this line the entered
    // number would be lost.
    SetDlgItemText(IDC_IE_QTY, FormatQty(Edit.Qty));
}

void CItemEdit::OnPriceButton() {
    CNumberPad pad;
    pad.Caption = "Enter Price";
    if (pad.DoModal() != IDOK) return;
    // Set in both places: OnModifierChange works from Edit.Price, while OnOK parses the box.
    Edit.Price = pad.Amount;
    SetDlgItemText(IDC_IE_PRICE, FormatNumber(Edit.Price));
}

void CItemEdit::OnDiscountButton() {
    CNumberPad pad;
    pad.Caption = "Enter Discount%";
    if (pad.DoModal() != IDOK) return;
    Edit.Discount = pad.Amount;
    SetDlgItemText(IDC_IE_DISCOUNT, FormatPercent(Edit.Discount));
}

// A refusal changes nothing. A grant lasts while this window is open, as OnInitDialog checks the
// lock anew each time.
void CItemEdit::OnPriceUnlock() {
    if (AccessRefused(kRightPriceChanges)) return;
    SetPriceControls(true);
}

void CItemEdit::OnDescriptionUnlock() {
    if (AccessRefused(kRightDescriptionChanges)) return;
    GetDlgItem(IDC_IE_DESCRIPTION)->EnableWindow(TRUE);
    GetDlgItem(IDC_IE_DESCRIPTION_EDIT)->ShowWindow(SW_HIDE);
}

void CItemEdit::OnReasonChange() {
    const int at = Reasons.GetCurSel();
    // No selection gives -1, which must not index the table; the earlier reason then stays.
    if (at >= 0 && at < 5) Edit.ReturnReason = kReasonCodes[at];
}

void CItemEdit::OnKeyboard() { OpenOnScreenKeyboard(); }

// The right to take returns is asked before Edit is touched: a refusal keeps the window open with
// the typed values still in the boxes. EndDialog comes last, so EditLine sees either a full set of
// values or none.
void CItemEdit::OnOK() {
    const float qty = ParseQuantityText(GetDlgItemText(IDC_IE_QTY));
    if (IsReturnQuantity(qty) && AccessRefused(kRightReturns)) return;
    Edit.Price = ParseNumber(GetDlgItemText(IDC_IE_PRICE));
    Edit.Discount = ParseNumber(GetDlgItemText(IDC_IE_DISCOUNT));
    Edit.Qty = qty;
    // Longer text is cut without a message: of 60 typed characters the first 49 are kept. An empty
    // box gives an empty string.
    Edit.Description = GetDlgItemText(IDC_IE_DESCRIPTION).substr(0, 49);
    Edit.SecondDescription = GetDlgItemText(IDC_IE_DESC2).substr(0, 119);
    Edit.SerialNumber = GetDlgItemText(IDC_IE_SERIAL);
    for (int k = 0; k < kModifierLists; ++k) {
        const std::string name = ChosenModifierName(k);
        // The list is asked for the ID by name, and 0 stands for no modifier.
        Edit.Modifiers[k] = name == kNoModifier ? 0 : ModLists[k].GetID(name);
    }
    const int tax = Taxes.GetCurSel();
    // With nothing selected the position is -1 and the line gets code 0, "No Tax".
    Edit.TaxCode = static_cast<uint8_t>(tax >= 0 && tax <= 7 ? tax : 0);
    EndDialog(IDOK);
}
