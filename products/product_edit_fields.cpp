// The product editor's boxes: the working copy shown and read back, each box's commit when it
// loses the focus, the prices from the markups, the lookup boxes, the tax and sell-mode boxes,
// the rental length and the picture.
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/commdlg.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/dc.h"
#include "platform/picture.h"
#include "platform/program.h"
#include "platform/text.h"
#include "products/category.h"
#include "products/file_copy.h"
#include "products/product_edit.h"
#include "products/product_flags.h"
#include "products/product_rules.h"
#include "products/vendor_info.h"
#include "rental/rent_length.h"
#include "rental/rental_add.h"
#include "resources/product_edit.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// This text is both the entry added to the lookup boxes and the mark by which the handlers
// recognise that it was picked, so both uses must share this constant.
constexpr const char* kNewEntry = "* NEW *";
constexpr uint8_t kSellModeLink = 7;
constexpr uint8_t kSellModeConsignment = 8;

// Ties a box to a character field of one product. Field points into that product, so a list of
// these must not outlive it, and Width is the whole size of the field in bytes.
struct CTextBox {
    int Id;
    char* Field;
    size_t Width;
};

// The text boxes with their fields and widths, in the order the record is read.
std::vector<CTextBox> TextBoxes(CProduct& p) {
    // Pointers into the packed record are allowed here because characters need no alignment,
    // unlike the floats in CNumberBox.
    std::vector<CTextBox> boxes = {
        {IDC_PE_ITEM, p.ItemNumber, sizeof p.ItemNumber},
        {IDC_PE_DESC, p.Description, sizeof p.Description},
        {IDC_PE_LONG_DESC, p.LongDescription, sizeof p.LongDescription},
        {IDC_PE_MANUFACTURE, p.Manufacturer, sizeof p.Manufacturer},
    };
    for (int i = 0; i < 8; ++i) boxes.push_back({kPeCustomBoxes[i], p.CustomTexts[i], sizeof p.CustomTexts[i]});
    boxes.push_back({IDC_PE_UPC, p.UPC, sizeof p.UPC});
    boxes.push_back({IDC_PE_PROMPT, p.PromptMessage, sizeof p.PromptMessage});
    return boxes;
}

// The supplier item numbers are committed only, never read back at Save.
std::vector<CTextBox> SupplierItemBoxes(CProduct& p) {
    std::vector<CTextBox> boxes;
    for (int n = 0; n < 4; ++n) boxes.push_back({kPeSupplierItems[n], p.VendorItemNumbers[n], sizeof p.VendorItemNumbers[n]});
    return boxes;
}

// Number fields by their place in the record: the record is packed, so no float pointer may
// point into it.
struct CNumberBox {
    // Offset counts bytes from the start of CProduct, so the table depends on no particular
    // product and SetNumber applies it to the one it is given.
    int Id;
    size_t Offset;
};

std::vector<CNumberBox> NumberBoxes() {
    std::vector<CNumberBox> boxes = {{IDC_PE_COST, offsetof(CProduct, Cost)},
                                     {IDC_PE_SHIPPING, offsetof(CProduct, ShippingCost)},
                                     {IDC_PE_STOCK, offsetof(CProduct, Stock)},
                                     {IDC_PE_ORDER_QTY, offsetof(CProduct, OrderQty)},
                                     {IDC_PE_ORDER_POINT, offsetof(CProduct, OrderPoint)},
                                     {IDC_PE_COMMISSION, offsetof(CProduct, CommissionPercent)},
                                     {IDC_PE_RENT_PRICE, offsetof(CProduct, RentPrice)}};
    // The step of 4 is the size of a float: the third cost, n = 2, lies 8 bytes after the first.
    // The prices below follow the same rule, and their boxes must have consecutive ids from
    // IDC_PE_PRICE1.
    for (int n = 0; n < 4; ++n) boxes.push_back({kPeSupplierCosts[n], offsetof(CProduct, VendorCosts) + 4 * n});
    for (int n = 0; n < 6; ++n) boxes.push_back({IDC_PE_PRICE1 + n, offsetof(CProduct, Prices) + 4 * n});
    return boxes;
}

// Copies the value byte by byte, which works at any alignment. The offset is not checked, so it
// must be one that NumberBoxes gives for a float field.
void SetNumber(CProduct& product, size_t offset, float value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&product) + offset, &value, sizeof value);
}

// The boxes a link product does not use.
constexpr int kLinkDisabled[8] = {IDC_PE_COST,      IDC_PE_SHIPPING, IDC_PE_STOCK,  IDC_PE_ORDER_QTY,
                                  IDC_PE_ORDER_POINT, IDC_PE_POINTS,  IDC_PE_REDEEM, IDC_PE_COMMISSION};

// Joins a lookup box to its list, its editor kind and the one-byte id it sets. Field is null for
// the suppliers, because a member pointer cannot name one element of the Vendors array;
// SupplierSlot finds that element instead.
struct CLookupBox {
    int Id;
    CListTable* List;
    int Kind;  // the lookup-list editor's kind; -1 for the suppliers
    uint8_t CProduct::*Field;
};

CLookupBox LookupFor(int id) {
    switch (id) {
    case IDC_PE_DEPT: return {id, &DeptList, kListKindDepartment, &CProduct::Department};
    case IDC_PE_CATEGORY: return {id, &CatList, kListKindCategory, &CProduct::Category};
    case IDC_PE_SUBCATEGORY: return {id, &SubCatList, kListKindSubCategory, &CProduct::SubCategory};
    case IDC_PE_LOCATION: return {id, &LocationList, kListKindLocation, &CProduct::Location};
    default: break;
    }
    for (int n = 0; n < 4; ++n)
        if (id == kPeSupplierBoxes[n]) return {id, &VendorList, -1, nullptr};
    // A null List tells the callers that the id is not a lookup box, and they then do nothing.
    return {id, nullptr, 0, nullptr};
}

// The place in Vendors that belongs to a supplier box, 0 to 3, or -1 for another control.
int SupplierSlot(int id) {
    for (int n = 0; n < 4; ++n)
        if (id == kPeSupplierBoxes[n]) return n;
    return -1;
}

}  // namespace

void CProductEdit::FillBoxes() {
    CatList.FillCBox(Category);
    SubCatList.FillCBox(SubCategory);
    for (CComboBox& box : Suppliers) VendorList.FillCBox(box);
    DeptList.FillCBox(Department);
    // Only the locations are loaded here; the other boxes are filled from what their lists already
    // hold.
    LocationList.Load("Product Location");
    LocationList.FillCBox(Location);
}

void CProductEdit::SelectListName(CComboBox& box, const std::string& name) {
    // A field of 0 names no entry: the box stays without a selection and reads back as 0.
    if (name.empty()) {
        box.SetCurSel(-1);
        return;
    }
    // The exact search must come first, because FindString accepts any entry that begins with the
    // name: for "Bar" it could stop at "Bar Snacks". It remains as a fallback.
    int at = box.FindStringExact(-1, name);
    if (at == CB_ERR) at = box.FindString(-1, name);
    // CB_ERR is -1, so a name found by neither search leaves the box without a selection.
    box.SetCurSel(at);
}

// Shows the whole working copy. The boxes are overwritten, so text not yet stored in the record is
// lost. Setting boxes also runs their change handlers, which makes the order of some steps matter.
void CProductEdit::LoadControls() {
    CProduct& p = WorkingCopy;
    for (CComboBox* box : {&Category, &SubCategory, &Department, &Location}) box->SetCurSel(-1);
    for (CComboBox& box : Suppliers) box.SetCurSel(-1);

    DateValue = p.Date;
    SellModeChoice = p.SellMode;
    RentLengthChoice = p.RentalLength;
    // Moves the date, the sell mode and the rental length from the members just set into their
    // controls.
    UpdateData(FALSE);

    for (const CTextBox& box : TextBoxes(p)) SetDlgItemText(box.Id, FieldText(box.Field, box.Width));
    for (const CTextBox& box : SupplierItemBoxes(p)) SetDlgItemText(box.Id, FieldText(box.Field, box.Width));
    SetDlgItemText(IDC_PE_PICTURE_FILE, FieldText(p.Picture));
    SetDlgItemText(IDC_PE_PRODUCT_NUMBER, std::to_string(p.ProductNumber));
    SetDlgItemText(IDC_PE_COST, FormatNumber(p.Cost));
    for (int n = 0; n < 4; ++n) SetDlgItemText(kPeSupplierCosts[n], FormatNumber(p.VendorCosts[n]));
    SetDlgItemText(IDC_PE_AVG_COST, FormatNumber(p.AvgCost));
    SetDlgItemText(IDC_PE_SHIPPING, FormatNumber(p.ShippingCost));
    SetDlgItemText(IDC_PE_STOCK, FormatQty(p.Stock));
    SetDlgItemText(IDC_PE_ORDER_QTY, FormatQty(p.OrderQty));
    SetDlgItemText(IDC_PE_ORDER_POINT, FormatQty(p.OrderPoint));
    SetDlgItemText(IDC_PE_RENT_PRICE, FormatNumber(p.RentPrice));
    SetDlgItemText(IDC_PE_POINTS, std::to_string(p.Points));
    SetDlgItemText(IDC_PE_REDEEM, std::to_string(p.RedeemPoints));

    // The place in the tax box is the tax number itself, and OnTaxChosen and ReadControls rely on
    // the same order.
    TaxBox.SetCurSel(p.TaxID);
    SetDlgItemText(IDC_PE_PRINTERS, PrintersCaption(p.Printers));

    SelectListName(Department, DeptList.GetName(p.Department));
    SelectListName(Category, CatList.GetName(p.Category));
    SelectListName(SubCategory, SubCatList.GetName(p.SubCategory));
    for (int n = 0; n < 4; ++n) SelectListName(Suppliers[n], VendorList.GetName(p.Vendors[n]));
    SelectListName(Location, LocationList.GetName(p.Location));

    SetDlgItemText(IDC_PE_COMMISSION, FormatPercent(p.CommissionPercent));
    SetDlgItemText(IDC_PE_CONSIGNMENT, std::to_string(p.ConsignmentPercent));

    // The member pointer picks the option byte of this product and the mask picks the bit, so a
    // new row in kOptionBoxes is shown without a change here.
    for (const COptionBox& box : kOptionBoxes) CheckDlgButton(box.Id, (p.*box.Byte & box.Bit) ? 1 : 0);

    const int rental = IsRentalMode(p.SellMode) ? SW_SHOW : SW_HIDE;
    // The loop touches each id from the first to the last, so the rental controls must keep
    // consecutive ids with no other control between them.
    for (int id = IDC_PE_RENT_ASK; id <= IDC_PE_RENT_LAST; ++id) GetDlgItem(id)->ShowWindow(rental);
    for (int id : {IDC_PE_RENT_GROUP, IDC_PE_RENT_PRICE_LABEL, IDC_PE_RENT_PRICE}) GetDlgItem(id)->ShowWindow(rental);
    const int consignment = p.SellMode == kSellModeConsignment ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_PE_CONSIGNMENT_LABEL, IDC_PE_CONSIGNMENT}) GetDlgItem(id)->ShowWindow(consignment);

    // Setting a markup box commits it and prices its level from the Cost box.
    for (int n = 5; n >= 0; --n) {
        // The price is set before the markup of its level. With a markup of 0 the stored price
        // stays; with any other, OnMarkupChange then replaces it by the price worked out from the
        // cost. In the opposite order the stored price would cover the calculated one. The Cost
        // box must be filled before this loop.
        SetDlgItemText(IDC_PE_PRICE1 + n, FormatNumber(p.Prices[n]));
        SetDlgItemText(IDC_PE_MARKUP1 + n, FormatPercent(p.Markups[n]));
    }
}

// Reads the boxes into the working copy and returns false when a whole number is refused, after
// telling the user and moving to that box. A caller must not write the record then.
bool CProductEdit::ReadControls() {
    // The whole-number boxes are checked first, so a refused Save changes nothing.
    long points = 0, redeem = 0, consignment = 0;
    for (auto [field, id, value] : {std::tuple{&kPointsField, IDC_PE_POINTS, &points},
                                    std::tuple{&kRedeemField, IDC_PE_REDEEM, &redeem},
                                    std::tuple{&kConsignmentField, IDC_PE_CONSIGNMENT, &consignment}}) {
        // An empty text means the number was accepted and placed in value; otherwise the text is
        // the message to show.
        const std::string refusal = WholeNumberRefusal(*field, GetDlgItemText(id), *value);
        if (!refusal.empty()) {
            AfxMessageBox(refusal, MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(id));
            return false;
        }
    }

    CProduct& p = WorkingCopy;
    for (const CTextBox& box : TextBoxes(p)) SetFieldText(box.Field, box.Width, FieldFromBox(GetDlgItemText(box.Id), box.Width));
    // The picture name is not in TextBoxes, because leaving its box must also repaint the preview,
    // so it is read on its own.
    SetFieldText(p.Picture, FieldFromBox(GetDlgItemText(IDC_PE_PICTURE_FILE), sizeof p.Picture));

    p.Cost = ParseNumber(GetDlgItemText(IDC_PE_COST));
    for (int n = 0; n < 4; ++n) p.VendorCosts[n] = ParseNumber(GetDlgItemText(kPeSupplierCosts[n]));
    p.AvgCost = ParseNumber(GetDlgItemText(IDC_PE_AVG_COST));
    p.ShippingCost = ParseNumber(GetDlgItemText(IDC_PE_SHIPPING));
    // An average cost of 0 counts as not known yet and starts from the cost with shipping: 10.00
    // and 1.50 give 11.50. Both must have been read before this line.
    if (p.AvgCost == 0) p.AvgCost = p.Cost + p.ShippingCost;
    for (int n = 0; n < 6; ++n) {
        p.Prices[n] = ParseNumber(GetDlgItemText(IDC_PE_PRICE1 + n));
        p.Markups[n] = ParseNumber(GetDlgItemText(IDC_PE_MARKUP1 + n));
    }

    // The boxes hold names and the record holds ids, so each name is looked up in its list again.
    p.Department = DeptList.GetID(Department.GetWindowText());
    p.Category = CatList.GetID(Category.GetWindowText());
    p.SubCategory = SubCatList.GetID(SubCategory.GetWindowText());
    for (int n = 0; n < 4; ++n) p.Vendors[n] = VendorList.GetID(Suppliers[n].GetWindowText());
    p.Location = LocationList.GetID(Location.GetWindowText());

    p.Stock = ParseNumber(GetDlgItemText(IDC_PE_STOCK));
    p.OrderQty = ParseNumber(GetDlgItemText(IDC_PE_ORDER_QTY));
    p.OrderPoint = ParseNumber(GetDlgItemText(IDC_PE_ORDER_POINT));
    // The casts to the narrow fields here and below lose nothing, because the loop at the top
    // refused numbers beyond them.
    p.Points = static_cast<uint8_t>(points);
    p.RedeemPoints = static_cast<uint16_t>(redeem);
    p.CommissionPercent = ParseNumber(GetDlgItemText(IDC_PE_COMMISSION));
    p.ConsignmentPercent = static_cast<uint8_t>(consignment);

    const int tax = TaxBox.GetCurSel();
    // GetCurSel gives -1 without a selection, which would turn into 255 in a byte; anything
    // outside 0 to 7 is stored as tax 0.
    p.TaxID = static_cast<uint8_t>(tax >= 0 && tax <= 7 ? tax : 0);
    UpdateData(TRUE);
    // Only the date is taken from the members here. The sell mode and the rental length went into
    // the record when they were chosen.
    p.Date = DateValue;
    return true;
}

// Shows, hides and enables controls to suit the product, without changing any value. Call it after
// a change to the option bits or the sell mode.
void CProductEdit::UpdateControlStates() {
    const CProduct& p = WorkingCopy;
    // A product whose price is asked for at the sale hides its prices, level names and markups,
    // since they would not be used.
    const int prices = (p.Options & kProductPricePrompt) ? SW_HIDE : SW_SHOW;
    for (int id : {IDC_PE_PRICE_LABEL, IDC_PE_MARKUP_LABEL}) GetDlgItem(id)->ShowWindow(prices);
    for (int n = 0; n < 6; ++n)
        for (int id : {IDC_PE_PRICE1 + n, IDC_PE_LEVEL_NAME1 + n, IDC_PE_MARKUP1 + n}) GetDlgItem(id)->ShowWindow(prices);

    GetDlgItem(IDC_PE_STOCK_LABEL)->EnableWindow(!IsDlgButtonChecked(IDC_PE_SERVICE));

    // A link product keeps its price and markup boxes in sight but disabled, together with those
    // in kLinkDisabled.
    const BOOL enable = p.SellMode != kSellModeLink;
    for (int n = 0; n < 6; ++n) {
        GetDlgItem(IDC_PE_PRICE1 + n)->EnableWindow(enable);
        GetDlgItem(IDC_PE_MARKUP1 + n)->EnableWindow(enable);
    }
    for (int id : kLinkDisabled) GetDlgItem(id)->EnableWindow(enable);
}

void CProductEdit::PricesFromMarkups() {
    // The cost is read from its box and not from the record, because this runs while the cost is
    // being typed, before OnBoxKillFocus stores it.
    const float cost = ParseNumber(GetDlgItemText(IDC_PE_COST));
    for (int n = 0; n < 6; ++n) {
        const float markup = WorkingCopy.Markups[n];
        // A markup of 0 means that the price of this level is entered by hand, so it must not be
        // overwritten.
        if (markup == 0) continue;
        // Only the box is changed. The price reaches the record when its box loses the focus or
        // when ReadControls runs.
        SetDlgItemText(IDC_PE_PRICE1 + n, FormatNumber(MarkupPrice(cost, markup)));
    }
}

// One handler serves all these boxes: it looks the id up among the text fields, then among the
// number fields, and then tests the few special boxes. A new text or number box therefore needs
// only a row in its table, as long as its focus message arrives here.
void CProductEdit::OnBoxKillFocus(UINT id) {
    CProduct& p = WorkingCopy;
    const std::string text = GetDlgItemText(static_cast<int>(id));
    for (const auto& boxes : {TextBoxes(p), SupplierItemBoxes(p)})
        for (const CTextBox& box : boxes)
            if (box.Id == static_cast<int>(id)) {
                SetFieldText(box.Field, box.Width, FieldFromBox(text, box.Width));
                return;
            }
    for (const CNumberBox& box : NumberBoxes())
        if (box.Id == static_cast<int>(id)) {
            // This stores the prices too, so a price typed by hand is in the record as soon as its
            // box is left.
            SetNumber(p, box.Offset, ParseNumber(text));
            return;
        }
    long value = 0;
    // A number beyond the field is left for Save to refuse; it never wraps into the record.
    if (id == IDC_PE_POINTS && WholeNumberRefusal(kPointsField, text, value).empty()) p.Points = static_cast<uint8_t>(value);
    if (id == IDC_PE_REDEEM && WholeNumberRefusal(kRedeemField, text, value).empty())
        p.RedeemPoints = static_cast<uint16_t>(value);
    if (id == IDC_PE_PICTURE_FILE) {
        SetFieldText(p.Picture, FieldFromBox(text, sizeof p.Picture));
        // The preview is drawn in OnPaint from the name in the record, so the window is repainted
        // after the name is stored.
        RepaintAll();
    }
}

void CProductEdit::OnMarkupChange(UINT id) {
    // The six markup boxes must have consecutive ids, giving n from 0 to 5. Nothing checks n, so
    // this handler may only be attached to those six.
    const int n = static_cast<int>(id) - IDC_PE_MARKUP1;
    WorkingCopy.Markups[n] = ParseNumber(GetDlgItemText(static_cast<int>(id)));
    // The new markup has to be in the record first, because PricesFromMarkups takes the markups
    // from there. It prices all levels again, not only this one.
    PricesFromMarkups();
}

void CProductEdit::OnCostChange() { PricesFromMarkups(); }

// Entering a price box works the prices out again, so a level with a markup shows its calculated
// price and only a level without one keeps what was typed.
void CProductEdit::OnPriceSetFocus(UINT) { PricesFromMarkups(); }

void CProductEdit::OnLookupSetFocus(UINT id) {
    const CLookupBox lookup = LookupFor(static_cast<int>(id));
    if (!lookup.List) return;
    auto* box = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    // The refill keeps the entry the box shows, so tabbing through it loses nothing.
    const std::string shown = box->GetWindowText();
    // FillBoxes fills the lists without the entry for a new item; it is added here, when the user
    // comes to the box.
    lookup.List->FillCBoxWith(*box, kNewEntry);
    box->SetCurSel(shown.empty() ? -1 : box->FindStringExact(-1, shown));
}

// Stores the id of the chosen entry, or first opens the list's editor when the new-entry line was
// picked.
void CProductEdit::NewListEntryFromCombo(CComboBox& box, int kind, CListTable& list, uint8_t& field) {
    if (box.GetWindowText() == kNewEntry) {
        EditLookupList(kind, this);
        // The field still has the id from before the editor opened, so the box goes back to that
        // entry. Otherwise the new-entry line would stay in the box and be looked up as a name
        // below.
        SelectListName(box, list.GetName(field));
    }
    field = list.GetID(box.GetWindowText());
}

void CProductEdit::OnLookupChosen(UINT id) {
    const CLookupBox lookup = LookupFor(static_cast<int>(id));
    if (!lookup.List) return;
    auto* box = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    const int slot = SupplierSlot(static_cast<int>(id));
    if (slot >= 0) {
        // The suppliers are handled apart and must return before NewListEntryFromCombo is reached,
        // because their lookup has a null Field that must not be used.
        uint8_t& supplier = WorkingCopy.Vendors[slot];
        const std::string text = box->GetWindowText();
        if (text == kNewEntry) {
            EditSuppliers(this);
            SelectListName(*box, VendorList.GetName(supplier));
        } else {
            // An emptied box stores 0, the id for no supplier, without asking the list.
            supplier = text.empty() ? 0 : VendorList.GetID(text);
        }
        return;
    }
    NewListEntryFromCombo(*box, lookup.Kind, *lookup.List, WorkingCopy.*lookup.Field);
    // A category brings its own markup, but only for price 1 and only while that markup is 0, so a
    // markup already entered is kept. NewListEntryFromCombo has stored the new category by now.
    if (static_cast<int>(id) == IDC_PE_CATEGORY && WorkingCopy.Markups[0] == 0) {
        WorkingCopy.Markups[0] = CatList.GetValue(WorkingCopy.Category);
        // Setting the box also runs OnMarkupChange, which works out price 1 from the Cost box.
        SetDlgItemText(IDC_PE_MARKUP1, FormatPercent(WorkingCopy.Markups[0]));
    }
}

void CProductEdit::OnTaxChosen() {
    const int tax = TaxBox.GetCurSel();
    // No selection gives -1 and is ignored, so the product keeps its tax.
    if (tax < 0 || tax > 7) return;
    GlobalSettings.StoreNewProductTax(static_cast<uint8_t>(tax));
    WorkingCopy.TaxID = static_cast<uint8_t>(tax);
}

// Stores the mode, applies its option rules and then shows the result.
void CProductEdit::OnSellModeChosen() {
    UpdateData(TRUE);
    if (SellModeChoice < 0 || SellModeChoice > 10) return;
    GlobalSettings.StoreNewProductSellMode(static_cast<uint8_t>(SellModeChoice));
    WorkingCopy.SellMode = static_cast<uint8_t>(SellModeChoice);
    // The rules read the mode from the product, so it must be stored first. They may change option
    // bits and the tax, which is why the controls are loaded again below.
    ApplySellModeRules(WorkingCopy);
    UpdateControlStates();
    LoadControls();
}

// The field counts from 1 and keeps 0 for no length, while the dialog counts from 0: a choice of 3
// opens the dialog at 2, and if it is left there 3 is stored again. A choice below 0 stores
// nothing.
void CProductEdit::OnRentLength(UINT) {
    UpdateData(TRUE);
    if (RentLengthChoice > 0) {
        CRentLen length(this);
        length.Choice = RentLengthChoice - 1;
        length.DoModal();
        WorkingCopy.RentalLength = static_cast<uint8_t>(length.Choice + 1);
    } else if (RentLengthChoice == 0) {
        WorkingCopy.RentalLength = 0;
    }
    LoadControls();
}

void CProductEdit::OnPaint() {
    // The paint object is made before any return, because it marks the window as painted. Leaving
    // without it would make Windows send the paint message again and again.
    CPaintDC dc(this);
    const std::string path = PicturePath(FieldText(WorkingCopy.Picture));
    if (path.empty() || !Head.ShowProductPictures) return;
    CPicture picture;
    // A picture that cannot be loaded leaves its place empty without a message, since a message
    // box during painting could bring on another paint.
    if (!picture.Load(path)) return;
    WINDOWPLACEMENT frame;
    GetDlgItem(IDC_PE_PICTURE)->GetWindowPlacement(&frame);
    const CRect at = FitPicture(frame.rcNormalPosition, picture.GetSize(&dc));
    picture.Render(&dc, at.left, at.top, at.Width(), at.Height());
}

void CProductEdit::OnPictureChoice() {
    CFileDialog dialog(TRUE, ".gif", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "All Files (*.*)|*.*|BMP (*.BMP)|*.BMP|gif (*.gif)|*.gif|jpg (*.jpg)|*.jpg||", this);
    if (dialog.DoModal() != IDOK) return;
    // The copy takes the name the record keeps, so the preview finds it under that name.
    const std::string stored = FieldFromBox(dialog.GetFileName(), sizeof WorkingCopy.Picture);
    SetFieldText(WorkingCopy.Picture, stored);
    const std::string folder = LocalSet.GetFileName("Picture");
    // The copy needs its folder, which may not exist before the first picture is chosen.
    if (!FolderExists(folder)) CreateFolder(folder);
    const std::string target = PicturePath(stored);
    // An empty target is caught first, so no copy is tried without a destination. Results other
    // than Failed pass without a message.
    if (target.empty() || CopyFileWithProgress(dialog.GetPathName(), target, this) == CFileCopyResult::Failed)
        AfxMessageBox("Some error");
    LoadControls();
    RepaintAll();
}

void CProductEdit::OnOptionBox(UINT id) {
    const COptionBox* box = FindOptionBox(static_cast<int>(id));
    if (!box) return;
    const bool checked = IsDlgButtonChecked(box->Id) != 0;
    // Only the working copy is changed here. The value returned tells how much of the window has
    // to follow.
    const COptionRefresh refresh = ApplyOptionBox(WorkingCopy, *box, checked);
    if (checked && box->Id == kOptionQtyPrompt)
        AfxMessageBox(StrFormatStr("Enter a optional message in %s field", TermTable.Term(89)));
    // A full reload is needed when a box also sets another bit: checking Discontinued, for
    // instance, must show No Search as checked too. For States it is enough to show, hide or
    // enable controls.
    if (refresh == COptionRefresh::Reload) LoadControls();
    if (refresh == COptionRefresh::States) UpdateControlStates();
}
