// "Find Product Advanced": opening, the search and its groups, the choice of a row, and the
// buttons that choose a product some other way.
#include "products/list_db.h"

#include <utility>
#include <vector>

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/inv_find.h"
#include "products/product_columns.h"
#include "products/product_list_print.h"
#include "products/products_commands.h"
#include "products/quick_add.h"
#include "resources/icons.h"
#include "resources/list_db.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/lists.h"
#include "store/products.h"
#include "terms/termtable.h"

namespace {

constexpr int kRightSeeMore = 39;
constexpr int kRightQuickAdd = 50;
constexpr int kFinderColumns = 31;
constexpr int kButtonIconSize = 24;
// The function keys' codes follow one another from VK_F1, 0x70, so F4 is 0x73.
constexpr UINT VK_F4 = VK_F1 + 3, VK_F5 = VK_F1 + 4, VK_F6 = VK_F1 + 5, VK_F7 = VK_F1 + 6, VK_F8 = VK_F1 + 7;

// The term of each column's heading; 0 where the heading is not a term.
constexpr int kFinderHeadingTerms[kFinderColumns] = {70, 90, 22, 0,  0,  0,  0,  0,  0,  20, 24, 88, 0, 0, 87, 45,
                                                     58, 17, 32, 28, 94, 93, 71, 72, 73, 74, 95, 134, 97, 98, 396};

constexpr const char* kClickARowText = "Click on the Item# to use product.";
// The order matters: BuildFilter passes on the number of the chosen row, not its text.
constexpr const char* kStockRows[3] = {"Search All", "Search Out-Stock", "Search In-Stock"};

// A search field, its label, the term of the label (0: the caption stays) and the list column
// whose show flag shows both (-1: always shown).
struct CFinderField {
    int Id;
    int Label;
    int Term;
    int Column;
};
// The column numbers have to agree with kFinderHeadingTerms: term 87 stands at column 14 there and
// term 71 at column 22. Otherwise hiding a column would hide the wrong search field.
const CFinderField kFields[] = {
    {IDC_LD_ITEM, IDC_LD_ITEM_LABEL, 70, -1},         {IDC_LD_DESC, IDC_LD_DESC_LABEL, 22, -1},
    {IDC_LD_CUSTOM1, IDC_LD_CUSTOM1_LABEL, 97, -1},   {IDC_LD_CUSTOM2, IDC_LD_CUSTOM2_LABEL, 98, -1},
    {IDC_LD_UPC, IDC_LD_UPC_LABEL, 90, -1},           {IDC_LD_PROMPT, IDC_LD_PROMPT_LABEL, 0, -1},
    {IDC_LD_SUPPLIER, IDC_LD_SUPPLIER_LABEL, 87, 14}, {IDC_LD_CATEGORY, IDC_LD_CATEGORY_LABEL, 45, 15},
    {IDC_LD_DEPT, IDC_LD_DEPT_LABEL, 58, 16},         {IDC_LD_SIZE, IDC_LD_SIZE_LABEL, 71, 22},
    {IDC_LD_COLOR, IDC_LD_COLOR_LABEL, 72, 23},       {IDC_LD_STYLE, IDC_LD_STYLE_LABEL, 73, 24},
    {IDC_LD_EXTRA, IDC_LD_EXTRA_LABEL, 74, 25},
};

constexpr int kLookups[7] = {IDC_LD_SUPPLIER, IDC_LD_CATEGORY, IDC_LD_DEPT, IDC_LD_SIZE,
                             IDC_LD_COLOR,    IDC_LD_STYLE,    IDC_LD_EXTRA};

// Any id without a case of its own gets the fourth modifier list, so callers ask IsLookup first.
const CListTable& LookupList(int id) {
    switch (id) {
    case IDC_LD_SUPPLIER: return VendorList;
    case IDC_LD_CATEGORY: return CatList;
    case IDC_LD_DEPT: return DeptList;
    case IDC_LD_SIZE: return ModLists[0];
    case IDC_LD_COLOR: return ModLists[1];
    case IDC_LD_STYLE: return ModLists[2];
    default: return ModLists[3];
    }
}

bool IsLookup(UINT id) {
    for (int lookup : kLookups)
        if (lookup == static_cast<int>(id)) return true;
    return false;
}

}  // namespace

// An exact match goes before one that ignores case, so of two products "ab1" and "AB1" each is
// found by its own spelling. 0 means that none was found.
uint16_t FinderProductOfItem(const std::string& itemNumber) {
    // Held until the number has been read, because a position is only good as long as the index
    // does not change.
    std::lock_guard lock(ProductIndexMutex());
    int position = FindProductByItemNumber(itemNumber);
    if (position < 0) position = FindProductByItemNumberNoCase(itemNumber);
    if (position < 0 || position >= static_cast<int>(ProductIndexEntries.size())) return 0;
    return ProductIndexEntries[static_cast<size_t>(position)].Number;
}

int FinderColumnWidth(const CGlobalSettings& settings, int column) {
    if (column < 0 || column >= kFinderColumns) return 0;
    // Column 30's width byte is the first of the sales search list's widths that follow.
    return column < kProductColumnCount ? settings.AdvancedFindWidths[column] : settings.SalesSearchWidths[0];
}

int FinderColumnShown(const CGlobalSettings& settings, int column) {
    if (column < 0 || column >= kFinderColumns) return 0;
    // Column 30's flag is the sort column of the first layout list, which may hold 2-9.
    const uint8_t flag = column < kProductColumnCount ? settings.AdvancedFindShown[column] : settings.SortColumns[0];
    // Brought down to 0 or 1 because ApplyLayout multiplies by it: a flag of 5 would make a column
    // of width 40 come out 200 wide.
    return flag != 0 ? 1 : 0;
}

BEGIN_MESSAGE_MAP(CListDB, CDialog)
    ON_BN_CLICKED(IDC_LD_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_LD_LIST_ALL, OnListAll)
    ON_BN_CLICKED(IDC_LD_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_LD_SEE_MORE, OnSeeMore)
    ON_BN_CLICKED(IDC_LD_QUICK_ADD, OnQuickAdd)
    ON_BN_CLICKED(IDC_LD_ALTERNATES, OnAlternates)
    ON_COMMAND(ID_LD_PRINT_LIST, OnPrintList)
    ON_COMMAND(ID_LD_PRINT_LIST_NO_PRICE, OnPrintListNoPrice)
    ON_NOTIFY(NM_CLICK, IDC_LD_LIST, OnListClick)
    ON_CONTROL_RANGE(CBN_SETFOCUS, 1000, 3999, OnLookupFocus)
END_MESSAGE_MAP()

CListDB::CListDB(CWnd* parent) : CDialog(IDD_LIST_DB, parent) {}

void CListDB::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LD_LIST, List);
    DDX_Control(dx, IDC_LD_STOCK, StockBox);
    DDX_Control(dx, IDC_LD_SEARCH, SearchButton);
    DDX_Control(dx, IDC_LD_QUICK_ADD, QuickAddButton);
}

BOOL CListDB::OnInitDialog() {
    // The base call comes first: it runs DoDataExchange, which ties List, StockBox and the buttons
    // to their controls.
    CDialog::OnInitDialog();
    InsertColumns();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Needs the columns to exist: InsertColumns puts them in with width 0, and they get their
    // widths here.
    ApplyLayout();
    AddTips();
    QuickAddButton.SetIcon(IDI_NEW_PRODUCT, kButtonIconSize, kButtonIconSize);
    SearchButton.SetIcon(IDI_SEARCH, kButtonIconSize, kButtonIconSize);
    for (CButtonST* button : {&QuickAddButton, &SearchButton}) button->SetAlign(CButtonST::ST_ALIGN_HORIZ);
    for (const char* row : kStockRows) StockBox.AddString(row);
    RefreshProductIndex();
    PagingStart = 0;
    CWaitCursor wait;
    if (SearchText.empty()) {
        NextGroupStart = static_cast<uint16_t>(FillProductList(List, true).NextStart);
    } else {
        CProductFilter filter;
        // The opening search goes by item number alone. Its filter is filled by hand because the
        // boxes that BuildFilter reads have not been filled yet.
        SetFieldText(filter.ItemNumber, AnsiLower(SearchText));
        NextGroupStart = static_cast<uint16_t>(SearchProductList(List, filter, 0).NextStart);
    }
    // ListFrom builds its filter from the boxes again, so the typed text has to stand here for the
    // next group to continue the same search.
    SetDlgItemText(IDC_LD_ITEM, SearchText);
    StockBox.SetCurSel(0);
    return TRUE;
}

void CListDB::InsertColumns() {
    for (int n = 0; n < kFinderColumns; ++n) List.InsertColumn(n, FinderColumnHeading(n), ProductColumnFormat(n), 0);
}

// A hidden column stays in the list with width 0, so column numbers are the same in every layout.
// Run at opening and again after the columns window.
void CListDB::ApplyLayout() {
    for (int n = 0; n < kFinderColumns; ++n)
        List.SetColumnWidth(n, FinderColumnWidth(GlobalSettings, n) * FinderColumnShown(GlobalSettings, n));
    for (const CFinderField& field : kFields) {
        // The || binds before the ?:, so a field with column -1 is shown without a flag being
        // looked up.
        const int show = field.Column < 0 || FinderColumnShown(GlobalSettings, field.Column) ? SW_SHOW : SW_HIDE;
        GetDlgItem(field.Id)->ShowWindow(show);
        GetDlgItem(field.Label)->ShowWindow(show);
        if (field.Term) SetDlgItemText(field.Label, TermTable.Term(field.Term));
    }
}

void CListDB::AddTips() {
    Tips.Create(this);
    const std::vector<std::pair<int, std::string>> tips = {
        {IDC_LD_ITEM, "Search by Product Item number."},
        {IDC_LD_DESC, "Search by Product Description."},
        {IDC_LD_PROMPT, "Custom field, set in Terminology menu"},
        {IDC_LD_CUSTOM1, "Custom field, set in Terminology menu"},
        {IDC_LD_CUSTOM2, "Custom field, set in Terminology menu"},
        {IDC_LD_CATEGORY, "Search by Product Category."},
        {IDC_LD_SUPPLIER, FinderSupplierTip()},
        {IDC_LD_SEARCH, "List Products that match all entered fields."},
        {IDC_LD_LIST_ALL, "List all Products."},
        {IDCANCEL, "Done looking at Products, return to Sales entry."},
        {IDC_LD_QUICK_ADD, "Add a new Product to database"},
    };
    for (const auto& [id, text] : tips) Tips.AddTool(GetDlgItem(id), text);
    Tips.Activate(TRUE);
}

// The columns answered before the last line, 3 to 8, 12 and 13, are those with 0 in
// kFinderHeadingTerms, so term 0 is not asked for.
std::string FinderColumnHeading(int column) {
    if (column < 0 || column >= kFinderColumns) return {};
    if (column >= 3 && column <= 8) return ProductColumnHeading(column);  // the price level names
    if (column == 12) return "Avg Cost";
    if (column == 13) return "Ship Cost";
    return TermTable.Term(kFinderHeadingTerms[column]);
}

std::string FinderSupplierTip() { return StrFormatStrStr("%s: %s", TermTable.Term(40), TermTable.Term(87)); }

void CListDB::OnLookupFocus(UINT id) {
    // The message map sends the focus of combos from a whole range of ids here; without this test
    // one that is no lookup would be refilled from the fourth modifier list.
    if (!IsLookup(id)) return;
    auto* box = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    // The refill keeps what was chosen, so that a box visited twice still searches by it.
    const int chosen = box->GetCurSel();
    const std::string name = chosen >= 0 ? box->GetLBText(chosen) : std::string();
    LookupList(static_cast<int>(id)).FillCBox(*box);
    // A name that has left the list since is not found, and the -1 that gives leaves the box with
    // no choice.
    if (!name.empty()) box->SetCurSel(box->FindStringExact(-1, name));
}

void CListDB::BuildFilter(CProductFilter& filter) {
    CProductSearchFields fields;
    fields.ItemNumber = GetDlgItemText(IDC_LD_ITEM);
    fields.Description = GetDlgItemText(IDC_LD_DESC);
    fields.Custom1 = GetDlgItemText(IDC_LD_CUSTOM1);
    fields.Custom2 = GetDlgItemText(IDC_LD_CUSTOM2);
    fields.UPC = GetDlgItemText(IDC_LD_UPC);
    fields.Prompt = GetDlgItemText(IDC_LD_PROMPT);
    fields.Supplier = GetDlgItemText(IDC_LD_SUPPLIER);
    fields.Category = GetDlgItemText(IDC_LD_CATEGORY);
    fields.Department = GetDlgItemText(IDC_LD_DEPT);
    const int modifiers[4] = {IDC_LD_SIZE, IDC_LD_COLOR, IDC_LD_STYLE, IDC_LD_EXTRA};
    for (int m = 0; m < 4; ++m) fields.Modifiers[m] = GetDlgItemText(modifiers[m]);
    fields.StockChoice = StockBox.GetCurSel();
    BuildProductFilter(fields, filter);
}

// Lists one group of matches, beginning at an index position: 0 for a new search, NextGroupStart
// to go on. The boxes are read anew each time, so a text changed in between counts for the next
// group.
void CListDB::ListFrom(uint16_t start) {
    CWaitCursor wait;
    PagingStart = start;
    CProductFilter filter;
    BuildFilter(filter);
    NextGroupStart = static_cast<uint16_t>(SearchProductList(List, filter, start).NextStart);
}

void CListDB::OnSearch() { ListFrom(0); }

// Takes no notice of the search boxes, and leaves their texts standing.
void CListDB::OnListAll() {
    CWaitCursor wait;
    PagingStart = 0;
    NextGroupStart = static_cast<uint16_t>(FillProductList(List, false).NextStart);
}

// Empties the search fields only; the rows listed stay until the next search, and so does the
// stock choice.
void CListDB::OnClear() {
    for (int id : {IDC_LD_ITEM, IDC_LD_DESC, IDC_LD_CUSTOM1, IDC_LD_CUSTOM2, IDC_LD_UPC, IDC_LD_PROMPT})
        SetDlgItemText(id, "");
    for (int id : kLookups) static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
}

void CListDB::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Stored before the choice, which may close the window and take the list's widths with it.
    StoreWidths();
    // A click beside the rows leaves nothing selected.
    if (List.GetNextItem(-1, LVNI_SELECTED) < 0) {
        AfxMessageBox(kClickARowText);
        return;
    }
    ChooseSelectedRow();
}

// Serves both a click and Enter. The text in column 0 tells what the row is: the row that asks for
// more matches, or a product's item number.
void CListDB::ChooseSelectedRow() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const std::string item = List.GetItemText(row, 0);
    if (AnsiEqualNoCase(item, kMoreRowItem)) {
        // The next group begins after the last position this one read, so no match comes twice;
        // the index first, so that what other registers added meanwhile is listed.
        RefreshProductIndex();
        ListFrom(NextGroupStart);
        return;
    }
    // The rows may be older than the index, so the item is looked up in a fresh one.
    RefreshProductIndex();
    const uint16_t product = FinderProductOfItem(item);
    // A product another register deleted since the fill: a choice of nothing would clear the
    // caller's link, so the window stays.
    if (product == 0) return;
    SetDlgItemText(IDC_LD_ITEM, item);
    // The item number is taken by product, not from the row, since the lookup may have matched one
    // that differs in case.
    Choose(product, ProductItemNumber(product));
}

// The common end of a row choice, a quick add and an alternate. The results are set before the
// dialog ends, ready for the caller to read after IDOK.
void CListDB::Choose(uint16_t product, const std::string& itemNumber) {
    ChosenProduct = product;
    ChosenItemNumber = itemNumber;
    EndDialog(IDOK);
}

void CListDB::OnSeeMore() {
    if (AccessRefused(kRightSeeMore)) return;
    // ApplyLayout below sets the widths from GlobalSettings, so widths dragged since the last
    // store would be lost without this.
    StoreWidths();
    CNewProdHide hide(this);
    hide.Mode = kColumnsOfFinder;
    hide.DoModal();
    ApplyLayout();
}

void CListDB::OnQuickAdd() {
    if (AccessRefused(kRightQuickAdd)) return;
    // CurrentProduct is shared with the quick add window: emptied before it opens, and read after
    // its OK for the number and item number to choose.
    CurrentProduct.Clear();
    CQuickAdd add(this);
    if (add.DoModal() == IDOK) Choose(CurrentProduct.ProductNumber, FieldText(CurrentProduct.ItemNumber));
}

void CListDB::OnPrintList() { PrintProductList(List, true); }
void CListDB::OnPrintListNoPrice() { PrintProductList(List, false); }

// A product chosen in that window is this window's choice too, so both close.
void CListDB::OnAlternates() {
    CInvFind find(this);
    find.AddFlag = 1;
    // Its OK with nothing shown chooses no product; this window then stays.
    if (find.DoModal() == IDOK && find.ChosenProduct != 0) Choose(find.ChosenProduct, find.ChosenItemNumber);
}

// The shown flags are handed over with the widths: a hidden column stands at 0 in the list, which
// is not its own width.
void CListDB::StoreWidths() {
    GlobalSettings.StoreColumnWidths(List, &CGlobalSettings::AdvancedFindWidths, &CGlobalSettings::AdvancedFindShown);
}

// Enter in the list is handled before this; elsewhere it searches.
void CListDB::OnOK() { OnSearch(); }

// Leaves ChosenProduct and ChosenItemNumber as they were; only the widths are kept.
void CListDB::OnCancel() {
    StoreWidths();
    EndDialog(IDCANCEL);
}

// Sees each message before the focused control does. TRUE ends its handling here; keys that break
// out of the switch go on to the base class.
BOOL CListDB::PreTranslateMessage(MSG* msg) {
    // The tips learn of mouse movement only through this relay, so it stands before the test that
    // lets other messages go.
    Tips.RelayEvent(msg);
    if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    CWnd* focus = GetFocus();
    const bool inList = focus && focus->GetDlgCtrlID() == IDC_LD_LIST;
    switch (msg->wParam) {
    case VK_F4: List.SetFocus(); return TRUE;
    case VK_F5: OnListAll(); return TRUE;
    case VK_F6: OnSearch(); return TRUE;
    case VK_F7: OnClear(); return TRUE;
    // Taken without any action, so the focused control does not get it.
    case VK_F8: return TRUE;
    // Left to the dialog, Enter would come to OnOK and search even with a row selected in the
    // list.
    case VK_RETURN:
        if (inList)
            ChooseSelectedRow();
        else
            OnSearch();
        return TRUE;
    // Plain Up and Down have to pass through, to move in the list or a combo; with Ctrl they jump
    // between the item box and the list.
    case VK_UP:
        if (!control) break;
        GetDlgItem(IDC_LD_ITEM)->SetFocus();
        return TRUE;
    case VK_DOWN:
        if (!control) break;
        List.SetFocus();
        return TRUE;
    case VK_ESCAPE: OnCancel(); return TRUE;
    default: break;
    }
    return CDialog::PreTranslateMessage(msg);
}
