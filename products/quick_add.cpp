/*
 * Runs the "Add New Product" window around one record, Entry. Opening writes the caller's preset
 * texts into the fields and fills ten combos from the lists behind them. OK or F4 reads the window
 * back into Entry and hands it to SaveQuickAdd; the window closes when that returns true. Row 0 of
 * each list combo is "* NEW *", and choosing it opens the editor for that list. Combos are
 * refilled while the window is open, so a choice is carried across by its text, and ShownBefore
 * keeps the last real one.
 */
#include "products/quick_add.h"

#include "platform/keyboard.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "products/category.h"
#include "products/product_rules.h"
#include "products/vendor_info.h"
#include "resources/product_edit.h"
#include "resources/quick_add.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kNewEntry = "* NEW *";
constexpr int kPrices[3] = {IDC_QA_PRICE1, IDC_QA_PRICE2, IDC_QA_PRICE3};
// Lists[k] is bound to the id at position k, so this order decides which control each member
// holds: 0 to 2 are supplier, category and department, 3 to 9 the modifiers. Raising
// kQuickAddModifiers without adding ids here would leave the extra places at id 0.
constexpr int kListBoxes[3 + kQuickAddModifiers] = {
    IDC_QA_SUPPLIER,     IDC_QA_CATEGORY,     IDC_QA_DEPT,         kQaModifierBoxes[0], kQaModifierBoxes[1],
    kQaModifierBoxes[2], kQaModifierBoxes[3], kQaModifierBoxes[4], kQaModifierBoxes[5], kQaModifierBoxes[6]};

std::string Term(int n) { return TermTable.Term(n); }

// The list behind a combo, its "* NEW *" kind and the typed new name's edit.
struct CQuickList {
    int Box;
    int NewName;
    CListTable* List;
    int Kind;  // -1: the supplier window
};

// Ties a combo to its table, its new-name field and its editor. For kQaModifierBoxes[2] the loop
// gives ModLists[2], kQaNewModifiers[2] and kind 3. An id that is none of the ten comes back with
// a null List, which a caller must test unless it has already limited the id.
CQuickList ListFor(int box) {
    if (box == IDC_QA_SUPPLIER) return {box, IDC_QA_NEW_SUPPLIER, &VendorList, -1};
    if (box == IDC_QA_CATEGORY) return {box, IDC_QA_NEW_CATEGORY, &CatList, kListKindCategory};
    if (box == IDC_QA_DEPT) return {box, IDC_QA_NEW_DEPT, &DeptList, kListKindDepartment};
    for (int m = 0; m < kQuickAddModifiers; ++m)
        if (box == kQaModifierBoxes[m]) return {box, kQaNewModifiers[m], &ModLists[m], m + 1};
    return {box, 0, nullptr, 0};
}

}  // namespace


// The two ranges take in whatever control has an id from 2300 to 2340, so the handlers pick out
// their own: OnListSetFocus compares ids, OnListChosen looks for the null List from ListFor.
BEGIN_MESSAGE_MAP(CQuickAdd, CDialog)
    ON_CBN_SELCHANGE(IDC_QA_TAX, OnTaxChosen)
    ON_CONTROL_RANGE(CBN_SETFOCUS, 2300, 2340, OnListSetFocus)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 2300, 2340, OnListChosen)
    ON_STN_CLICKED(IDC_QA_KEYBOARD, OnKeyboard)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CQuickAdd::CQuickAdd(CWnd* parent) : CDialog(IDD_QUICK_ADD, parent) {}

void CQuickAdd::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_QA_TAX, TaxBox);
    for (int k = 0; k < 3 + kQuickAddModifiers; ++k) DDX_Control(dx, kListBoxes[k], Lists[k]);
}

// Null for an id outside kListBoxes. Callers use the result untested, so they must pass an id
// already known to be a list combo.
CComboBox* CQuickAdd::Combo(int id) {
    for (int k = 0; k < 3 + kQuickAddModifiers; ++k)
        if (kListBoxes[k] == id) return &Lists[k];
    return nullptr;
}

BOOL CQuickAdd::OnInitDialog() {
    // Must come first: the base call runs DoDataExchange, which binds TaxBox and Lists to their
    // controls.
    CDialog::OnInitDialog();
    SetCaptions();
    for (const char* row : kPeTaxEntries) TaxBox.AddString(row);
    // A stored row above 7 falls back to row 1; 0 to 7 is also the range OnTaxChosen stores.
    TaxBox.SetCurSel(GlobalSettings.NewProductTax <= 7 ? GlobalSettings.NewProductTax : 1);
    AddTips();
    if (Entry.Description.empty()) Entry.Description = Term(153);
    SetDlgItemText(IDC_QA_ITEM, Entry.ItemNumber);
    SetDlgItemText(IDC_QA_UPC, Entry.UPC);
    SetDlgItemText(IDC_QA_DESC, Entry.Description);
    for (int k = 0; k < 3; ++k) SetDlgItemText(kPrices[k], Entry.Prices[k]);
    SetDlgItemText(IDC_QA_STOCK, Entry.Stock);
    SetDlgItemText(IDC_QA_COST, Entry.Cost);
    SetDlgItemText(IDC_QA_SALE, Entry.SalePercent);
    for (int i = 0; i < kQuickAddCustomTexts; ++i) SetDlgItemText(kQaCustomTexts[i], Entry.CustomTexts[i]);
    SetDlgItemText(IDC_QA_MANUFACTURE, Entry.Manufacturer);
    SetDlgItemText(IDC_QA_CUSTOM_INT, Entry.CustomNumber);
    SetDlgItemText(IDC_QA_NEW_SUPPLIER, Entry.NewSupplier);
    SetDlgItemText(IDC_QA_NEW_CATEGORY, Entry.NewCategory);
    SetDlgItemText(IDC_QA_NEW_DEPT, Entry.NewDepartment);
    for (int m = 0; m < kQuickAddModifiers; ++m) SetDlgItemText(kQaNewModifiers[m], Entry.NewModifiers[m]);
    // Comes after the new-name fields are set, because FillLists reads the presets from those
    // fields and not from Entry.
    FillLists();
    return TRUE;
}

void CQuickAdd::SetCaptions() {
    SetDlgItemText(IDC_QA_ITEM_LABEL, Term(70));
    SetDlgItemText(IDC_QA_UPC_LABEL, Term(90));
    SetDlgItemText(IDC_QA_DESC_LABEL, Term(22));
    {
        // Head is shared, so the price level names are read under its mutex. The three heading ids
        // must be consecutive for the + k.
        std::lock_guard lock(HeadMutex);
        for (int k = 0; k < 3; ++k) SetDlgItemText(IDC_QA_PRICE_HEAD1 + k, FieldText(Head.PriceLevelNames[k]));
    }
    SetDlgItemText(IDC_QA_PRICE_LABEL, Term(26));
    SetDlgItemText(IDC_QA_STOCK_LABEL, Term(20));
    SetDlgItemText(IDC_QA_COST_LABEL, Term(88));
    SetDlgItemText(IDC_QA_SALE_LABEL, Term(24));
    SetDlgItemText(IDC_QA_TAX_LABEL, Term(32));
    SetDlgItemText(IDC_QA_SUPPLIER_LABEL, Term(87));
    SetDlgItemText(IDC_QA_CATEGORY_LABEL, Term(45));
    SetDlgItemText(IDC_QA_DEPT_LABEL, Term(58));
    for (int m = 0; m < kQuickAddModifiers; ++m) SetDlgItemText(kQaModifierLabels[m], Term(71 + m));
    // Term numbers run in step with the index: the modifiers above use 71 to 77, the custom texts
    // 97 to 104. A ninth custom text would take 105, the manufacturer's caption.
    for (int i = 0; i < kQuickAddCustomTexts; ++i) SetDlgItemText(kQaCustomLabels[i], Term(97 + i));
    SetDlgItemText(IDC_QA_MANUFACTURE_LABEL, Term(105));
    SetDlgItemText(IDC_QA_CUSTOM_INT_LABEL, Term(427));
}

void CQuickAdd::AddTips() {
    Tips.Create(this);
    const std::pair<int, std::string> tips[] = {
        {IDC_QA_ITEM, "Product Item number"},
        {IDC_QA_DESC, "Product Description"},
        {IDC_QA_CATEGORY, "Product Category"},
        {IDC_QA_SUPPLIER, Term(44) + ": " + Term(87)},
        {IDOK, "Save and use Product record"},
        {IDCANCEL, "Leave and don't use Product record"},
        {IDC_QA_STOCK, "Product Quantity in stock"},
        {IDC_QA_COST, Term(87) + ": " + Term(88)},
        {IDC_QA_PRICE1, "Price product will sell for"},
        {IDC_QA_SALE, "Mark-Down percentage. Discount%"},
        {kQaNewModifiers[0], "New modifier to be created"},
        {kQaNewModifiers[1], "New modifier to be created"},
        {IDC_QA_NEW_SUPPLIER, "New Vendor to be created"},
        {IDC_QA_NEW_CATEGORY, "New Category to be created"},
        {IDC_QA_NEW_DEPT, "New Department to be created"},
    };
    for (const auto& [id, text] : tips) Tips.AddTool(GetDlgItem(id), text);
    Tips.Activate(TRUE);
}

// Each combo: "* NEW *" and its list; a preset new name that the list holds is chosen.
void CQuickAdd::FillLists() {
    for (int id : kListBoxes) {
        const CQuickList list = ListFor(id);
        auto* box = Combo(id);
        list.List->FillCBoxWith(*box, kNewEntry);
        const std::string preset = GetDlgItemText(list.NewName);
        uint8_t found = 0;
        bool listed = false;
        {
            // One static mutex serves the list tables. It is held just for the search and released
            // before the combo is touched; the position put in found is not used.
            std::lock_guard lock(CListTable::ListTableMutex());
            listed = !preset.empty() && list.List->Find(preset, found);
        }
        if (listed) box->SetCurSel(box->FindString(-1, preset));
        // Row 0 and "nothing chosen" (-1) are both remembered as an empty text, so "* NEW *" is
        // not restored later as if it were an entry.
        ShownBefore[static_cast<UINT>(id)] = box->GetCurSel() > 0 ? box->GetLBText(box->GetCurSel()) : std::string();
    }
}

// Entries made meanwhile (another register, the "* NEW *" windows) appear; the chosen row stays.
void CQuickAdd::OnListSetFocus(UINT id) {
    // The modifier combos are not refreshed on focus; they are refilled after their own editor
    // closes.
    if (id != IDC_QA_SUPPLIER && id != IDC_QA_CATEGORY && id != IDC_QA_DEPT) return;
    const CQuickList list = ListFor(static_cast<int>(id));
    auto* box = Combo(static_cast<int>(id));
    const int chosen = box->GetCurSel();
    // The text is kept rather than the row number, since an added or removed entry can shift the
    // rows.
    const std::string shown = chosen >= 0 ? box->GetLBText(chosen) : std::string();
    list.List->FillCBoxWith(*box, kNewEntry);
    box->SetCurSel(shown.empty() ? -1 : box->FindStringExact(-1, shown));
}

// Treats row 0 as a command and other rows as a choice. A real choice is just remembered; "* NEW
// *" opens the editor, then the list is refilled and the remembered entry shown again. An entry
// made in the editor is in the refilled list but still has to be picked.
void CQuickAdd::OnListChosen(UINT id) {
    const CQuickList list = ListFor(static_cast<int>(id));
    if (!list.List) return;
    auto* box = Combo(static_cast<int>(id));
    // The reference stays valid while the editor is open, because adding to a std::map does not
    // move its other elements.
    std::string& before = ShownBefore[id];
    if (box->GetCurSel() != 0) {
        before = box->GetCurSel() > 0 ? box->GetLBText(box->GetCurSel()) : std::string();
        return;
    }
    if (list.Kind < 0) EditSuppliers(this);
    else EditLookupList(list.Kind, this);
    // Left on "* NEW *", OK would store no entry over the one shown before.
    list.List->FillCBoxWith(*box, kNewEntry);
    // An entry renamed or deleted in the editor is not found, and the resulting -1 leaves the
    // combo with nothing chosen.
    box->SetCurSel(before.empty() ? -1 : box->FindStringExact(-1, before));
}

void CQuickAdd::OnTaxChosen() {
    const int tax = TaxBox.GetCurSel();
    // Stored as soon as it is chosen, so the new default stays even if the window is then
    // cancelled.
    if (tax >= 0 && tax <= 7) GlobalSettings.StoreNewProductTax(static_cast<uint8_t>(tax));
}

void CQuickAdd::OnKeyboard() { OpenOnScreenKeyboard(); }

BOOL CQuickAdd::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        NextDlgCtrl();  // Enter never saves
        return TRUE;
    }
    // F4 saves. It is caught here, before a focused combo could use it to drop its list. Alt+F4
    // arrives as WM_SYSKEYDOWN and passes through.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 + 3) {
        GotoDlgCtrl(GetDlgItem(IDOK));
        OnOK();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Copies every field back into Entry, so a second OK after a refused save starts from what the
// window shows now. PictureName and PictureIsJpeg have no field and keep the caller's values.
void CQuickAdd::ReadFields() {
    Entry.ItemNumber = GetDlgItemText(IDC_QA_ITEM);
    Entry.UPC = GetDlgItemText(IDC_QA_UPC);
    Entry.Description = GetDlgItemText(IDC_QA_DESC);
    for (int k = 0; k < 3; ++k) Entry.Prices[k] = GetDlgItemText(kPrices[k]);
    Entry.Stock = GetDlgItemText(IDC_QA_STOCK);
    Entry.Cost = GetDlgItemText(IDC_QA_COST);
    Entry.SalePercent = GetDlgItemText(IDC_QA_SALE);
    for (int i = 0; i < kQuickAddCustomTexts; ++i) Entry.CustomTexts[i] = GetDlgItemText(kQaCustomTexts[i]);
    Entry.Manufacturer = GetDlgItemText(IDC_QA_MANUFACTURE);
    Entry.CustomNumber = GetDlgItemText(IDC_QA_CUSTOM_INT);
    Entry.NewSupplier = GetDlgItemText(IDC_QA_NEW_SUPPLIER);
    Entry.NewCategory = GetDlgItemText(IDC_QA_NEW_CATEGORY);
    Entry.NewDepartment = GetDlgItemText(IDC_QA_NEW_DEPT);
    auto chosen = [this](int id) {
        auto* box = Combo(id);
        const int row = box->GetCurSel();
        // Rows 0 ("* NEW *") and -1 (none) both give an empty text, so SaveQuickAdd gets a Chosen
        // text just for a real entry.
        return row > 0 ? box->GetLBText(row) : std::string();
    };
    Entry.ChosenSupplier = chosen(IDC_QA_SUPPLIER);
    Entry.ChosenCategory = chosen(IDC_QA_CATEGORY);
    Entry.ChosenDepartment = chosen(IDC_QA_DEPT);
    for (int m = 0; m < kQuickAddModifiers; ++m) {
        Entry.NewModifiers[m] = GetDlgItemText(kQaNewModifiers[m]);
        Entry.ChosenModifiers[m] = chosen(kQaModifierBoxes[m]);
    }
    Entry.TaxRow = TaxBox.GetCurSel();
}

void CQuickAdd::OnOK() {
    ReadFields();
    if (SaveQuickAdd(Entry)) EndDialog(IDOK);
}

// The downloaded picture, fitted into its frame.
void CQuickAdd::OnPaint() {
    // Created before the early returns, since it is what validates the window; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (Entry.PictureName.empty()) return;
    CPicture picture;
    const std::string folder = LocalSet.GetFileName("Picture");
    if (!picture.Load(folder + (Entry.PictureIsJpeg ? "temp.jpg" : "temp.gif"))) return;
    WINDOWPLACEMENT frame;
    // A child window's normal position is in its parent's client coordinates, the same ones this
    // dc draws in, so the rectangle needs no conversion.
    GetDlgItem(IDC_QA_PICTURE)->GetWindowPlacement(&frame);
    const CRect at = FitPicture(frame.rcNormalPosition, picture.GetSize(&dc));
    picture.Render(&dc, at.left, at.top, at.Width(), at.Height());
}
