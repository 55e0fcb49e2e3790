/*
 * Turns ten buttons into edits of CurrentSale.Items[LineSlot]. OnInitDialog first makes LineSlot a
 * valid index, and the handlers rely on that when they index the sale directly. The message map
 * sends each click to a handler, which checks a right or asks for a value where it needs one, then
 * writes the line itself or passes the slot to a function that does the work. A handler that
 * returns before EndDialog leaves the window open for another choice.
 */
#include "sale/item_functions.h"

#include "input/number_pad.h"
#include "input/prompts.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/pole.h"
#include "products/add_on_select.h"
#include "resources/icons.h"
#include "resources/line_windows.h"
#include "resources/touch_pictures.h"
#include "sale/add_item.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "sale/product_info.h"
#include "sale/scale.h"
#include "store/access_check.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermLongDesc = 23;
constexpr size_t kNoteKept = 119;
// The buttons' caption terms, in the order of their ids.
constexpr int kButtonTerms[kItemFunctionButtons] = {26, 30, 109, 141, 190, 446, 391, 23, 537, 449};

}  // namespace

BEGIN_MESSAGE_MAP(CItemFunctions, CDialog)
    ON_BN_CLICKED(IDC_IF_PRICE, OnPrice)
    ON_BN_CLICKED(IDC_IF_DISCOUNT, OnDiscount)
    ON_BN_CLICKED(IDC_IF_MODIFIERS, OnModifiers)
    ON_BN_CLICKED(IDC_IF_ADDONS, OnAddOns)
    ON_BN_CLICKED(IDC_IF_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_IF_SCALE, OnScale)
    ON_BN_CLICKED(IDC_IF_BACKORDER, OnBackOrder)
    ON_BN_CLICKED(IDC_IF_NOTES, OnNotes)
    ON_BN_CLICKED(IDC_IF_PRODUCT_INFO, OnProductInfo)
    ON_BN_CLICKED(IDC_IF_CHANGE_SIZE, OnChangeSize)
END_MESSAGE_MAP()

CItemFunctions::CItemFunctions(CWnd* parent) : CDialog(IDD_ITEM_FUNCTIONS, parent), Product(std::make_unique<CProduct>()) {}

// Defined here because the header only declares CProduct, and unique_ptr needs the complete type
// to delete it.
CItemFunctions::~CItemFunctions() = default;

BOOL CItemFunctions::OnInitDialog() {
    CDialog::OnInitDialog();
    // A slot out of range falls back to the first line, since handlers such as OnPrice index Items
    // with it unchecked.
    if (LineSlot < 0 || LineSlot >= kSaleItems) LineSlot = 0;
    if (!Product->ReadByNumber(CurrentSale.Items[LineSlot].Product)) Product->Clear();

    MakePictureButton(Cancel, IDCANCEL, this, IDI_CANCEL);
    // Control ids, icon ids and kButtonTerms run in step, so a moved button must move in all
    // three: k = 1 pairs IDC_IF_PRICE + 1 with IDI_LINE_PRICE + 1 and term 30.
    for (int k = 0; k < kItemFunctionButtons; ++k) {
        Buttons[k].SubclassDlgItem(IDC_IF_PRICE + k, this);
        Buttons[k].SetIcon(IDI_LINE_PRICE + k, kIconSize, kIconSize);
        Buttons[k].SetWindowText(TermTable.Term(kButtonTerms[k]));
    }
    const CLineTexts texts = ItemFunctionLineTexts(CurrentSale, LineSlot);
    SetDlgItemText(IDC_IF_DESCRIPTION, texts.Description);
    SetDlgItemText(IDC_IF_PRICE_TEXT, texts.Price);
    SetDlgItemText(IDC_IF_QTY_TEXT, texts.Qty);
    SetDlgItemText(IDC_IF_AMOUNT_TEXT, texts.Amount);
    // Only the line's own product decides here; the change itself walks the tree and passes over
    // lines that have no such size.
    GetDlgItem(IDC_IF_CHANGE_SIZE)->EnableWindow(Product->BiggerSize != 0 || Product->SmallerSize != 0);
    return TRUE;
}

void CItemFunctions::OnPrice() {
    if (AccessRefused(kRightPriceChanges)) return;
    CNumberPad pad;
    pad.Caption = "Enter Price";
    if (pad.DoModal() != IDOK) return;
    CurrentSale.Items[LineSlot].Price = pad.Amount;
    EndDialog(IDOK);
}

void CItemFunctions::OnDiscount() {
    CSaleItem& line = CurrentSale.Items[LineSlot];
    if (IsCouponLine(line)) {
        PlayChord();
        return;
    }
    {
        // The level a password raises lasts for this discount only.
        CKeepSecurity keep;
        if (AccessRefused(kRightPriceChanges)) return;
        CNumberPad pad;
        pad.Caption = "Enter Discount%";
        // The discount goes to the line and its whole tree. Cancelling the pad keeps the old one
        // but still goes on to the pole and closes the window.
        if (pad.DoModal() == IDOK) SetItemDiscount(CurrentSale, LineSlot, pad.Amount);
    }
    PoleDisplay(FieldText(line.Description), FormatPoleTextLine("Discount%", line.Discount));
    EndDialog(IDOK);
}

void CItemFunctions::OnModifiers() {
    ChangeLineModifiers(CurrentSale, LineSlot);
    EndDialog(IDOK);
}

void CItemFunctions::OnAddOns() {
    CAddModSel().EditLineAddOns(CurrentSale, LineSlot);
    EndDialog(IDOK);
}

void CItemFunctions::OnDelete() {
    if (!DeleteLineWithStock(CurrentSale, LineSlot, PrintCorrection)) return;
    EndDialog(IDOK);
}

void CItemFunctions::OnScale() {
    if (LocalSet.ScalePort == 0) {
        PlayChord();
        return;
    }
    // A reading under 0.01 brings up the prompt: 0.004 asks, 0.01 is taken at once.
    double weight = ReadScale();
    while (weight < 0.01 && AfxMessageBox(kPutOnScale, MB_OKCANCEL) == IDOK) weight = ReadScale();
    CurrentSale.Items[LineSlot].Qty = static_cast<float>(weight);
    EndDialog(IDOK);
}

void CItemFunctions::OnBackOrder() {
    CSaleItem& line = CurrentSale.Items[LineSlot];
    CNumberPad pad;
    pad.Caption = StrFormatDouble("Enter Backorder quantity: %.2f", line.QtyBackordered);
    if (pad.DoModal() != IDOK) return;
    line.QtyBackordered = pad.Amount;
    EndDialog(IDOK);
}

void CItemFunctions::OnNotes() {
    CAskDesc2 ask;
    ask.Caption = TermTable.Term(kTermLongDesc);
    ask.Prompt = ask.Caption;
    ask.Text = FieldText(CurrentSale.Desc2[LineSlot]);
    if (ask.DoModal() != IDOK) {
        PlayChord();
        return;
    }
    // Cut to the same length that WriteLineEdit allows for Desc2.
    SetFieldText(CurrentSale.Desc2[LineSlot], ask.Text.substr(0, kNoteKept));
    EndDialog(IDOK);
}

void CItemFunctions::OnProductInfo() {
    ShowProductInfo(LineSlot);
    EndDialog(IDOK);
}

void CItemFunctions::OnChangeSize() {
    CChangeSize ask;
    if (ask.DoModal() != IDOK) return;
    if (ask.Bigger) ChangeItemSizeNext(CurrentSale, LineSlot);
    else ChangeItemSizePrev(CurrentSale, LineSlot);
    EndDialog(IDOK);
}
