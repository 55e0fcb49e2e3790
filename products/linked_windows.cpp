/*
 * Runs the three dialogs that define linked products and hands their texts and records to the
 * functions that check and save them. Leaving an item number box of a pair window looks the text
 * up and shows the product found. A save passes the boxes on, shows the message that comes back
 * and leaves the window open. Prices, cost and stock are saved from the boxes, so a value worked
 * out in a record has to be put into its box as well.
 */
#include "products/linked_windows.h"

#include <string>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/built_dlg.h"
#include "products/product_wizard.h"
#include "resources/linked_products.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "terms/menuwords.h"
#include "terms/termtable.h"

namespace {

std::string Term(int n) { return TermTable.Term(n); }

// An empty name and a name that is not in the list both end in -1, which leaves the combo with
// nothing selected.
void SelectName(CComboBox& box, const std::string& name) {
    box.SetCurSel(name.empty() ? -1 : box.FindStringExact(-1, name));
}

// Labels, lists and the tax rows common to the three windows; the tax opens on the remembered
// code, so that a save that leaves the combo stores the code it shows.
void StartWindow(CDialog& window, CComboBox& dept, CComboBox& cat, CComboBox& supplier, CComboBox& tax, bool pair) {
    for (auto [id, term] : {std::pair{IDC_LP_ITEM1_LABEL, 70}, {IDC_LP_UPC1_LABEL, 90}, {IDC_LP_DESC1_LABEL, 22},
                            {IDC_LP_PRICE1_LABEL, 26}, {IDC_LP_COST_LABEL, 88}, {IDC_LP_STOCK_LABEL, 20}})
        window.SetDlgItemText(id, Term(term));
    // The kit window has one product and passes false, so the second set of labels is not touched.
    if (pair)
        for (auto [id, term] : {std::pair{IDC_LP_ITEM2_LABEL, 70}, {IDC_LP_UPC2_LABEL, 90}, {IDC_LP_DESC2_LABEL, 22},
                                {IDC_LP_PRICE2_LABEL, 26}})
            window.SetDlgItemText(id, Term(term));
    dept.SubclassDlgItem(IDC_LP_DEPT, &window);
    cat.SubclassDlgItem(IDC_LP_CATEGORY, &window);
    supplier.SubclassDlgItem(IDC_LP_SUPPLIER, &window);
    tax.SubclassDlgItem(IDC_LP_TAX, &window);
    DeptList.FillCBox(dept);
    CatList.FillCBox(cat);
    VendorList.FillCBox(supplier);
    for (const char* entry : kLpTaxEntries) tax.AddString(entry);
    tax.SetCurSel(GlobalSettings.NewProductTax <= 7 ? GlobalSettings.NewProductTax : 0);
    ApplyTermsToProductMenu(window.GetMenu());
}

// The row is the code, 0 to 7. With nothing selected the row is -1 and the code 0.
uint8_t TaxCode(CComboBox& tax) {
    const int row = tax.GetCurSel();
    return static_cast<uint8_t>(row >= 0 && row <= 7 ? row : 0);
}

CLinkedBoxes ReadBoxes(CDialog& window) {
    CLinkedBoxes b;
    b.Item[0] = window.GetDlgItemText(IDC_LP_ITEM1);
    b.Item[1] = window.GetDlgItemText(IDC_LP_ITEM2);
    b.Upc[0] = window.GetDlgItemText(IDC_LP_UPC1);
    b.Upc[1] = window.GetDlgItemText(IDC_LP_UPC2);
    b.Description[0] = window.GetDlgItemText(IDC_LP_DESC1);
    b.Description[1] = window.GetDlgItemText(IDC_LP_DESC2);
    b.Price[0] = window.GetDlgItemText(IDC_LP_PRICE1);
    b.Price[1] = window.GetDlgItemText(IDC_LP_PRICE2);
    b.Cost = window.GetDlgItemText(IDC_LP_COST);
    b.Stock = window.GetDlgItemText(IDC_LP_STOCK);
    b.Units = window.GetDlgItemText(IDC_LP_UNITS);
    return b;
}

// Asks only when the first item number box holds a text that no product has, so right after a
// finished save the window closes at once.
bool CloseAnyway(CDialog& window, const char* question) {
    if (!LeavingUnsaved(window.GetDlgItemText(IDC_LP_ITEM1))) return true;
    return AfxMessageBox(question, MB_YESNO) == IDYES;
}

}  // namespace

// The item boxes are mapped as ranges of one control so that the handler is given the id and one
// function serves both.
BEGIN_MESSAGE_MAP(CLinkedPairWindow, CDialog)
    ON_BN_CLICKED(IDC_LP_SAVE, OnSave)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_LP_ITEM1, IDC_LP_ITEM1, OnItemKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_LP_ITEM2, IDC_LP_ITEM2, OnItemKillFocus)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1000, 3999, OnComboChosen)
END_MESSAGE_MAP()

CLinkedPairWindow::CLinkedPairWindow(UINT templateId, CLinkedKind kind, CWnd* parent)
    : CDialog(templateId, parent), Kind(kind) {
    for (CProduct& r : Records) r.Clear();
}

CProductBulk::CProductBulk(CWnd* parent) : CLinkedPairWindow(IDD_PRODUCT_BULK, CLinkedKind::Bulk, parent) {}
CProductCase::CProductCase(CWnd* parent) : CLinkedPairWindow(IDD_PRODUCT_CASE, CLinkedKind::Case, parent) {}

BOOL CLinkedPairWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    StartWindow(*this, Department, Category, Supplier, Tax, true);
    // The case window copies the combos only when one is chosen; without this a tax combo left
    // alone would not reach its records.
    for (CProduct& r : Records) r.TaxID = TaxCode(Tax);
    return TRUE;
}

void CLinkedPairWindow::CombosIntoRecords() {
    const uint8_t dept = DeptList.GetID(Department.GetWindowText());
    const uint8_t cat = CatList.GetID(Category.GetWindowText());
    const uint8_t supplier = VendorList.GetID(Supplier.GetWindowText());
    const uint8_t tax = TaxCode(Tax);
    for (CProduct& r : Records) {
        r.Department = dept;
        r.Category = cat;
        r.Vendors[0] = supplier;
        r.TaxID = tax;
    }
    GlobalSettings.NewProductTax = tax;
    GlobalSettings.Save();
}

void CLinkedPairWindow::OnComboChosen(UINT) {
    // The case window keeps the combos in both products as they are chosen; the bulk window
    // reads them at Save.
    if (Kind == CLinkedKind::Case) CombosIntoRecords();
}

void CLinkedPairWindow::OnSave() {
    // Has to come before SaveLinkedPair, which writes the records and knows nothing of the combos.
    if (Kind == CLinkedKind::Bulk) CombosIntoRecords();
    AfxMessageBox(SaveLinkedPair(Kind, ReadBoxes(*this), Records));
}

// The second product fills fewer boxes: its cost is divided out of the first one's at save, the
// stock box is written to the first only, and the combos serve both.
void CLinkedPairWindow::ShowLoaded(int n) {
    const CProduct& p = Records[n];
    if (n == 0) {
        SetDlgItemText(IDC_LP_UPC1, FieldText(p.UPC));
        SetDlgItemText(IDC_LP_DESC1, FieldText(p.Description));
        SetDlgItemText(IDC_LP_PRICE1, PlainNumberText(p.Prices[0]));
        SetDlgItemText(IDC_LP_COST, PlainNumberText(p.Cost));
        SetDlgItemText(IDC_LP_STOCK, PlainNumberText(p.Stock));
        // Setting a selection in code sends no CBN_SELCHANGE, so showing a product does not run
        // CombosIntoRecords.
        SelectName(Department, DeptList.GetName(p.Department));
        SelectName(Category, CatList.GetName(p.Category));
        SelectName(Supplier, VendorList.GetName(p.Vendors[0]));
        Tax.SetCurSel(p.TaxID <= 7 ? p.TaxID : 0);
    } else {
        SetDlgItemText(IDC_LP_UPC2, FieldText(p.UPC));
        SetDlgItemText(IDC_LP_DESC2, FieldText(p.Description));
        SetDlgItemText(IDC_LP_PRICE2, PlainNumberText(p.Prices[0]));
    }
}

void CLinkedPairWindow::OnItemKillFocus(UINT id) {
    const int n = id == static_cast<UINT>(IDC_LP_ITEM1) ? 0 : 1;
    bool changed = false;
    // A text that names no product leaves the other boxes as they are, ready for a new product.
    if (LoadByItemNumber(GetDlgItemText(static_cast<int>(id)), Records[n], changed)) ShowLoaded(n);
}

void CLinkedPairWindow::OnOK() {
    if (CloseAnyway(*this, "Products not Saved!\n\nClose window anyways?")) CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CProductComboKits, CDialog)
    ON_BN_CLICKED(IDC_LP_SAVE, OnSave)
    ON_BN_CLICKED(IDC_LP_CHOOSE_PARTS, OnChooseParts)
END_MESSAGE_MAP()

CProductComboKits::CProductComboKits(CWnd* parent) : CDialog(IDD_PRODUCT_KITS, parent) {
    Kit.Clear();
    Kit.Options3 = 0x01;  // parts have no price
}

BOOL CProductComboKits::OnInitDialog() {
    CDialog::OnInitDialog();
    StartWindow(*this, Department, Category, Supplier, Tax, false);
    Kit.TaxID = TaxCode(Tax);
    return TRUE;
}

void CProductComboKits::OnChooseParts() {
    CBuiltDlg parts(this);
    parts.Options = Kit.Options3;
    // The parts window works on copies, so closing it without OK leaves the kit as it was.
    for (int n = 0; n < kPartRows; ++n) {
        parts.PartNumbers[n] = Kit.Parts[n];
        parts.Quantities[n] = Kit.PartQtys[n];
    }
    if (parts.DoModal() != IDOK) return;
    Kit.Options3 = parts.Options;
    PackParts(Kit, parts.PartNumbers, parts.Quantities);
    // Comes after the kit has taken the new options and parts, since the kit is what is asked
    // about and what the sums are made from.
    if (PricedFromParts(Kit, Head.CalcPriceFromParts)) PriceFromParts();
}

void CProductComboKits::PriceFromParts() {
    // The :: reaches the free function, which the member of the same name hides.
    if (!::PriceFromParts(Kit)) {
        AfxMessageBox(kNoParts);
        return;
    }
    // SaveKit takes price and cost from the boxes, so without these two lines a save would replace
    // the sums with the old texts.
    SetDlgItemText(IDC_LP_PRICE1, PlainNumberText(Kit.Prices[0]));
    SetDlgItemText(IDC_LP_COST, PlainNumberText(Kit.Cost));
}

void CProductComboKits::OnSave() {
    Kit.Department = DeptList.GetID(Department.GetWindowText());
    Kit.Category = CatList.GetID(Category.GetWindowText());
    Kit.Vendors[0] = VendorList.GetID(Supplier.GetWindowText());
    Kit.TaxID = TaxCode(Tax);
    AfxMessageBox(SaveKit(ReadBoxes(*this), Kit));
}

void CProductComboKits::OnOK() {
    if (CloseAnyway(*this, "Product not Saved!\n\nClose window anyways?")) CDialog::OnOK();
}

// The New Product wizard's Case, Bulk and Kit buttons.
void DefineCaseProduct(CWnd* parent) { CProductCase(parent).DoModal(); }
void DefineBulkProduct(CWnd* parent) { CProductBulk(parent).DoModal(); }
void DefineKitProduct(CWnd* parent) { CProductComboKits(parent).DoModal(); }

bool RunLinkedProductWindow(int command, CWnd* parent) {
    // DoModal returns when the window is closed, so true comes back only then, whether or not
    // anything was saved.
    switch (command) {
    case kDefineCase: CProductCase(parent).DoModal(); return true;
    case kDefineBulk: CProductBulk(parent).DoModal(); return true;
    case kDefineKits: CProductComboKits(parent).DoModal(); return true;
    default: return false;
    }
}
