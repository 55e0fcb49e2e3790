/*
 * Runs the one-screen product editor: it shows Record in the boxes, keeps the two in step while
 * the user types, and hands the record to the save functions. ShowRecord fills the boxes and
 * ReadFields takes them back, so ReadFields has to run before anything that uses or stores the
 * whole record. The lookup, markup and picture handlers update single fields in between. Showing
 * is raised while code writes to the boxes, so that their change handlers do not answer, and
 * ShownStock remembers the stock text as displayed to tell whether the user changed it.
 */
#include "products/product_simple_edit.h"

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/picture.h"
#include "platform/program.h"
#include "platform/text.h"
#include "products/category.h"
#include "products/file_copy.h"
#include "products/product_edit.h"
#include "products/product_mods.h"
#include "products/product_rules.h"
#include "products/vendor_info.h"
#include "resources/product_edit.h"
#include "resources/product_wizard.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kNewEntry = "* NEW *";
constexpr const char* kMatrixBase = "Matrix Base";

std::string Term(int n) { return TermTable.Term(n); }

}  // namespace

BEGIN_MESSAGE_MAP(CProductSimpleEdit, CDialog)
    ON_BN_CLICKED(IDC_PS_SAVE, OnSave)
    ON_BN_CLICKED(IDC_PS_FULL_EDIT, OnFullEdit)
    ON_BN_CLICKED(IDC_PS_MODIFIERS, OnModifiers)
    ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_PS_CATEGORY, IDC_PS_SUPPLIER, OnLookupSetFocus)
    ON_CBN_SELCHANGE(IDC_PS_DEPT, OnDeptChosen)
    ON_CBN_SELCHANGE(IDC_PS_CATEGORY, OnCategoryChosen)
    ON_CBN_SELCHANGE(IDC_PS_SUPPLIER, OnSupplierChosen)
    ON_EN_CHANGE(IDC_PS_COST, OnCostChange)
    ON_EN_CHANGE(IDC_PS_MARKUP, OnMarkupChange)
    ON_EN_SETFOCUS(IDC_PS_PRICE, OnPriceSetFocus)
    ON_EN_KILLFOCUS(IDC_PS_PRICE, OnPriceKillFocus)
    ON_EN_KILLFOCUS(IDC_PS_PICTURE_NAME, OnPictureNameDone)
    ON_STN_CLICKED(IDC_PS_PICTURE, OnPictureChoice)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CProductSimpleEdit::CProductSimpleEdit(CWnd* parent) : CDialog(IDD_PRODUCT_SIMPLE_EDIT, parent) { Record.Clear(); }

void CProductSimpleEdit::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PS_DEPT, Department);
    DDX_Control(dx, IDC_PS_CATEGORY, Category);
    DDX_Control(dx, IDC_PS_SUPPLIER, Supplier);
    DDX_Control(dx, IDC_PS_TAX, TaxBox);
}

BOOL CProductSimpleEdit::OnInitDialog() {
    // The base call comes first: it runs DoDataExchange, which ties the combo box members to their
    // controls, and the fills below need them tied.
    CDialog::OnInitDialog();
    AddTips();
    SetCaptions();
    for (const char* row : kPeTaxEntries) TaxBox.AddString(row);
    DeptList.FillCBox(Department);
    CatList.FillCBox(Category);
    VendorList.FillCBox(Supplier);
    GetDlgItem(IDC_PS_LEFT)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_PS_RIGHT)->ShowWindow(SW_HIDE);
    // The defaults go into the record before ShowRecord, so the tax box already shows the preset
    // tax of a new product.
    if (State == kSimpleNewProduct) {
        Record.TaxID = GlobalSettings.NewProductTax;
        Record.SellMode = GlobalSettings.NewProductSellMode;
        Record.Date = CDateTime::Now();
    }
    GetDlgItem(IDC_PS_FULL_EDIT)->ShowWindow(State == kSimpleNewProduct ? SW_SHOW : SW_HIDE);
    // The product count is most often taken by a product already: the first free number.
    if (Record.ItemNumber[0] == 0) SetFieldText(Record.ItemNumber, FirstFreeItemNumber());
    // The item number of a matrix base, compared without regard to case, can be seen here but not
    // changed.
    if (AnsiEqualNoCase(FieldText(Record.ItemNumber), kMatrixBase)) GetDlgItem(IDC_PS_ITEM)->EnableWindow(FALSE);
    ShowRecord();
    return TRUE;
}

void CProductSimpleEdit::SetCaptions() {
    SetDlgItemText(IDC_PS_ITEM_LABEL, Term(70));
    SetDlgItemText(IDC_PS_UPC_LABEL, Term(90));
    SetDlgItemText(IDC_PS_DESC_LABEL, Term(22));
    SetDlgItemText(IDC_PS_PRICE_LABEL, Term(26));
    SetDlgItemText(IDC_PS_COST_LABEL, Term(88));
    SetDlgItemText(IDC_PS_STOCK_LABEL, Term(20));
    SetDlgItemText(IDC_PS_DEPT_LABEL, Term(58));
    SetDlgItemText(IDC_PS_CATEGORY_LABEL, Term(45));
    SetDlgItemText(IDC_PS_SUPPLIER_LABEL, Term(87));
    SetDlgItemText(IDC_PS_TAX_LABEL, Term(32));
}

void CProductSimpleEdit::AddTips() {
    Tips.Create(this);
    const std::pair<int, std::string> tips[] = {
        {IDC_PS_CATEGORY, "Product Category, 250 max items"},
        {IDC_PS_DEPT, StrFormatStr("%s, 250 max items", Term(58))},
        {IDC_PS_SAVE, "Save product information"},
        {IDC_PS_ITEM, StrFormatStr("%s used to find product", Term(70))},
        {IDC_PS_UPC, "UPC, works the same as the Item#"},
        {IDC_PS_DESC, "Product Description"},
        {IDC_PS_STOCK, "Product Quantity in stock"},
        {IDC_PS_COST,
         "Product Cost can be entered directely or optionally calculated with cost subtotal and shipping cost"},
        {IDC_PS_PRICE, "Price product will sell for at Level 1"},
        {IDC_PS_MARKUP, "Markup% used to calculate price. Set to zero if not used"},
        {IDC_PS_SUPPLIER, "Vendor where you purchase this product from"},
        {IDC_PS_PICTURE, "Picture name. Picture must be in Pics folder!"},
    };
    for (const auto& [id, text] : tips) Tips.AddTool(GetDlgItem(id), text);
    Tips.Activate(TRUE);
}

// Selects the entry of exactly this name. An empty name clears the selection, and so does a name
// that is not in the box, because FindStringExact then returns -1 as well.
void CProductSimpleEdit::SelectName(CComboBox& box, const std::string& name) {
    box.SetCurSel(name.empty() ? -1 : box.FindStringExact(-1, name));
}

// Writes the record into the boxes. Setting the markup and cost texts sends change notifications;
// with Showing raised their handlers return at once, so the stored price is not replaced by a
// computed one and the markup is not read back from its formatted text.
void CProductSimpleEdit::ShowRecord() {
    Showing = true;
    const CProduct& p = Record;
    SetDlgItemText(IDC_PS_ITEM, FieldText(p.ItemNumber));
    SetDlgItemText(IDC_PS_UPC, FieldText(p.UPC));
    SetDlgItemText(IDC_PS_DESC, FieldText(p.Description));
    SetDlgItemText(IDC_PS_MARKUP, FormatPercent(p.Markups[0]));
    SetDlgItemText(IDC_PS_COST, FormatNumber(p.Cost));
    SetDlgItemText(IDC_PS_PRICE, FormatNumber(p.Prices[0]));
    ShownStock = FormatQty(p.Stock);
    SetDlgItemText(IDC_PS_STOCK, ShownStock);
    SetDlgItemText(IDC_PS_PICTURE_NAME, FieldText(p.Picture));
    SelectName(Department, DeptList.GetName(p.Department));
    SelectName(Category, CatList.GetName(p.Category));
    SelectName(Supplier, VendorList.GetName(p.Vendors[0]));
    // The tax id is the row in the box, 0 to 7. A larger id, say 9, shows row 0.
    TaxBox.SetCurSel(p.TaxID <= 7 ? p.TaxID : 0);
    Showing = false;
}

bool CProductSimpleEdit::StockEdited() { return GetDlgItemText(IDC_PS_STOCK) != ShownStock; }

// Takes all the boxes into the record, with texts cut to the size of their fields. Lookups are
// read by their shown name and turned into ids, so the names in the boxes must match the list
// entries.
void CProductSimpleEdit::ReadFields() {
    CProduct& p = Record;
    SetFieldText(p.ItemNumber, FieldFromBox(GetDlgItemText(IDC_PS_ITEM), sizeof p.ItemNumber));
    SetFieldText(p.UPC, FieldFromBox(GetDlgItemText(IDC_PS_UPC), sizeof p.UPC));
    SetFieldText(p.Description, FieldFromBox(GetDlgItemText(IDC_PS_DESC), sizeof p.Description));
    p.Prices[0] = ParseNumber(GetDlgItemText(IDC_PS_PRICE));
    p.Markups[0] = ParseNumber(GetDlgItemText(IDC_PS_MARKUP));
    p.Cost = ParseNumber(GetDlgItemText(IDC_PS_COST));
    // Only an average cost of zero is filled in: cost 4 with shipping 1 gives 5. Once it is set,
    // later changes of the cost leave it alone.
    if (p.AvgCost == 0) p.AvgCost = p.Cost + p.ShippingCost;
    p.Stock = ParseNumber(GetDlgItemText(IDC_PS_STOCK));
    p.Department = DeptList.GetID(Department.GetWindowText());
    p.Category = CatList.GetID(Category.GetWindowText());
    p.Vendors[0] = VendorList.GetID(Supplier.GetWindowText());
    const int tax = TaxBox.GetCurSel();
    // No selection gives -1, which is stored as 0 like any other row outside 0 to 7.
    p.TaxID = static_cast<uint8_t>(tax < 0 || tax > 7 ? 0 : tax);
    SetFieldText(p.Picture, FieldFromBox(GetDlgItemText(IDC_PS_PICTURE_NAME), sizeof p.Picture));
}

BOOL CProductSimpleEdit::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    // Enter moves on like Tab; in the picture name it stores the name first.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (GetFocus() == GetDlgItem(IDC_PS_PICTURE_NAME)) OnPictureNameDone();
        NextDlgCtrl();
        // Returning TRUE swallows the key, so Enter does not go on to press the dialog's default
        // button.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CProductSimpleEdit::OnLookupSetFocus(UINT id) {
    // The message map covers a whole range of ids, so other combo boxes between these may arrive
    // here and are turned away.
    if (id != IDC_PS_DEPT && id != IDC_PS_CATEGORY && id != IDC_PS_SUPPLIER) return;
    CListTable* list = id == IDC_PS_DEPT ? &DeptList : id == IDC_PS_CATEGORY ? &CatList : &VendorList;
    CComboBox& box = id == IDC_PS_DEPT ? Department : id == IDC_PS_CATEGORY ? Category : Supplier;
    // The refill keeps the shown entry, so tabbing through loses nothing.
    const std::string shown = box.GetWindowText();
    // The refill adds the row for a new entry, which the first fill in OnInitDialog leaves out.
    list->FillCBoxWith(box, kNewEntry);
    SelectName(box, shown);
}

void CProductSimpleEdit::OnDeptChosen() {
    if (Department.GetWindowText() == kNewEntry) {
        EditLookupList(kListKindDepartment, this);
        // Goes back to the department the record had, so the text of the new-entry row is not
        // looked up as a department name below.
        SelectName(Department, DeptList.GetName(Record.Department));
    }
    Record.Department = DeptList.GetID(Department.GetWindowText());
}

void CProductSimpleEdit::OnCategoryChosen() {
    if (Category.GetWindowText() == kNewEntry) {
        EditLookupList(kListKindCategory, this);
        SelectName(Category, CatList.GetName(Record.Category));
    }
    Record.Category = CatList.GetID(Category.GetWindowText());
    // A markup of zero counts as not set, and only then does the category's own value step in. A
    // markup the product already has survives a change of category.
    if (Record.Markups[0] == 0) {
        Record.Markups[0] = CatList.GetValue(Record.Category);
        SetDlgItemText(IDC_PS_MARKUP, FormatPercent(Record.Markups[0]));
        PriceFromMarkup();
    }
}

void CProductSimpleEdit::OnSupplierChosen() {
    const std::string text = Supplier.GetWindowText();
    if (text == kNewEntry) {
        EditSuppliers(this);
        SelectName(Supplier, VendorList.GetName(Record.Vendors[0]));
        // Leaves here with the record's supplier unchanged; picking a newly made supplier takes
        // another choice from the box.
        return;
    }
    Record.Vendors[0] = text.empty() ? 0 : VendorList.GetID(text);
}

// Computes price 1 from the cost and markup as they stand in the boxes, not in the record. The
// result goes to the price box alone; Record.Prices[0] follows when that box loses the focus or
// ReadFields runs.
void CProductSimpleEdit::PriceFromMarkup() {
    if (Showing) return;
    const float markup = ParseNumber(GetDlgItemText(IDC_PS_MARKUP));
    // Without a markup the price is the user's own and must not be touched.
    if (markup == 0) return;
    const float cost = ParseNumber(GetDlgItemText(IDC_PS_COST));
    Showing = true;
    SetDlgItemText(IDC_PS_PRICE, FormatNumberD(MarkupPrice(cost, markup)));
    Showing = false;
}

void CProductSimpleEdit::OnCostChange() { PriceFromMarkup(); }

void CProductSimpleEdit::OnMarkupChange() {
    if (Showing) return;
    // The record follows each keystroke, so OnCategoryChosen can tell whether a markup has been
    // entered.
    Record.Markups[0] = ParseNumber(GetDlgItemText(IDC_PS_MARKUP));
    PriceFromMarkup();
}

// With a markup set, the price is computed afresh whenever its box gets the focus, so a price
// typed over it lasts until the next visit. A markup of zero keeps typed prices.
void CProductSimpleEdit::OnPriceSetFocus() { PriceFromMarkup(); }

void CProductSimpleEdit::OnPriceKillFocus() { Record.Prices[0] = ParseNumber(GetDlgItemText(IDC_PS_PRICE)); }

// Takes the typed name, cut to the field, and repaints, since OnPaint draws from Record and not
// from the box.
void CProductSimpleEdit::OnPictureNameDone() {
    SetFieldText(Record.Picture, FieldFromBox(GetDlgItemText(IDC_PS_PICTURE_NAME), sizeof Record.Picture));
    Invalidate();
}

void CProductSimpleEdit::OnPictureChoice() {
    CFileDialog dialog(TRUE, ".gif", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "All Files (*.*)|*.*|BMP (*.BMP)|*.BMP|gif (*.gif)|*.gif|jpg (*.jpg)|*.jpg||", this);
    if (dialog.DoModal() != IDOK) return;
    // The copy takes the name the record keeps, so the picture is found under that name.
    const std::string stored = FieldFromBox(dialog.GetFileName(), sizeof Record.Picture);
    SetFieldText(Record.Picture, stored);
    const std::string folder = LocalSet.GetFileName("Picture");
    // The copy needs its folder, so the first picture chosen creates it.
    if (!FolderExists(folder)) CreateFolder(folder);
    const std::string target = PicturePath(stored);
    if (target.empty() || CopyFileWithProgress(dialog.GetPathName(), target, this) == CFileCopyResult::Failed)
        AfxMessageBox("Some error");
    SetDlgItemText(IDC_PS_PICTURE_NAME, stored);
    Invalidate();
}

void CProductSimpleEdit::OnPaint() {
    // Made before the early returns: constructing the paint DC validates the window, and without
    // that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const std::string path = PicturePath(FieldText(Record.Picture));
    if (path.empty() || !Head.ShowProductPictures) return;
    CPicture picture;
    if (!picture.Load(path)) return;
    WINDOWPLACEMENT frame;
    // For a child control the placement is given in its parent's client coordinates, the same ones
    // this DC draws in, so no conversion is needed.
    GetDlgItem(IDC_PS_PICTURE)->GetWindowPlacement(&frame);
    const CRect at = FitPicture(frame.rcNormalPosition, picture.GetSize(&dc));
    picture.Render(&dc, at.left, at.top, at.Width(), at.Height());
}

void CProductSimpleEdit::OnModifiers() {
    // Brings the record up to date first, because the modifier window gets a pointer to Record
    // itself, not a copy of the boxes.
    ReadFields();
    CProductMods mods(this);
    mods.Product = &Record;
    mods.DoModal();
}

void CProductSimpleEdit::OnSave() {
    ReadFields();
    if (SaveSimpleProduct(Record, State, StockEdited()) == CSimpleSaveResult::Stopped) return;
    // The text just saved becomes the new baseline, so the next save counts the stock as edited
    // only if it is changed again.
    ShownStock = GetDlgItemText(IDC_PS_STOCK);
    // The save may have taken the UPC as item number, so the box is written again from the record.
    SetDlgItemText(IDC_PS_ITEM, FieldText(Record.ItemNumber));
    auto* item = static_cast<CEdit*>(GetDlgItem(IDC_PS_ITEM));
    GotoDlgCtrl(item);
    // Selects the whole item number, so the next product's number can be typed straight over it.
    item->SetSel(0, -1);
}

// Stores the record first, because the full editor opens by item number and reads the stored
// product rather than this window's record.
void CProductSimpleEdit::OnFullEdit() {
    ReadFields();
    if (!StoreForFullEdit(Record, State, StockEdited())) return;
    CProductEdit edit(this);
    edit.OpenStored(FieldText(Record.ItemNumber));
    edit.DoModal();
    CProduct stored;
    // Picks up what the full editor may have changed. If the record has no product number or
    // cannot be read, the window keeps what it had.
    if (Record.ProductNumber != 0 && stored.ReadByNumber(Record.ProductNumber)) Record = stored;
    ShowRecord();
    Invalidate();
}
