// The "Products" window: opening, the search and the groups, the edit loop, the deletes and the
// shown columns. What the commands decide and store is in products_commands.cpp and
// product_list.cpp.
#include "products/products_window.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/format.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/category.h"
#include "products/product_columns.h"
#include "products/product_edit.h"
#include "products/linked_windows.h"
#include "products/product_list_print.h"
#include "products/matrix.h"
#include "products/product_wizard.h"
#include "print/product_labels.h"
#include "resources/exchange_activity.h"
#include "resources/icons.h"
#include "resources/products_window.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/lists.h"
#include "store/progress.h"
#include "store/sounds.h"
#include "terms/menuwords.h"
#include "terms/termtable.h"

namespace {

// Posted by OnDividerMoved to this window and caught in PreTranslateMessage; it has no entry in
// the message map.
constexpr UINT kMsgStoreWidths = 0x8000;
constexpr int kBeepHertz = 200, kBeepMilliseconds = 100;

constexpr const char* kMaxProductsText = "The maximum number of products has been reached!\n\n";
constexpr const char* kDeleteOneText =
    "Delete this product?\n\n* Warning *\nDo not delete a product that has been used (sold).\n";
constexpr const char* kDeleteAllText =
    "Delete all Products!\n\n* Warning *\nDo not delete a product that has been used (sold). It will not show up on "
    "many reports.\n";
constexpr const char* kDeleteAllSureText = "Delete all Products!\n\nThis can NOT be reversed!";
constexpr const char* kDeleteListedText =
    "Delete all listed Products!\n\n* Warning *\nDo not delete a product that has been used (sold). It will not show "
    "up on many reports.\n";
constexpr const char* kDeleteListedSureText = "Delete all listed Products!\n\nThis can NOT be reversed!";
constexpr const char* kStockRows[3] = {"Search All", "Search Out-Stock", "Search In-Stock"};

// A search field, its label, the term of the label and the list column whose show flag shows
// both (-1: always shown).
struct CSearchField {
    int Id;
    int Label;
    int Term;
    int Column;
};
// Column is an index for ColumnShown: hiding list column 1 in the settings also takes the UPC
// field and its label away. A new field needs a row here for its label to get its term.
const CSearchField kSearchFields[] = {
    {IDC_PW_ITEM, IDC_PW_ITEM_LABEL, 70, -1},         {IDC_PW_DESC, IDC_PW_DESC_LABEL, 22, -1},
    {IDC_PW_UPC, IDC_PW_UPC_LABEL, 90, 1},            {IDC_PW_CUSTOM1, IDC_PW_CUSTOM1_LABEL, 97, 28},
    {IDC_PW_CUSTOM2, IDC_PW_CUSTOM2_LABEL, 98, 29},   {IDC_PW_SUPPLIER, IDC_PW_SUPPLIER_LABEL, 87, 14},
    {IDC_PW_CATEGORY, IDC_PW_CATEGORY_LABEL, 45, 15}, {IDC_PW_DEPT, IDC_PW_DEPT_LABEL, 58, 16},
    {IDC_PW_SIZE, IDC_PW_SIZE_LABEL, 71, 22},         {IDC_PW_COLOR, IDC_PW_COLOR_LABEL, 72, 23},
    {IDC_PW_STYLE, IDC_PW_STYLE_LABEL, 73, 24},       {IDC_PW_EXTRA, IDC_PW_EXTRA_LABEL, 74, 25},
    {IDC_PW_LOCATION, IDC_PW_LOCATION_LABEL, 396, 30},
};

// The nine list boxes and the list each takes its names from.
const CListTable& LookupList(int id) {
    // The four ModLists stand in the order size, color, style, extra, the same as in BuildFilter.
    // The stock box has no list and would fall through to LocationList, so callers leave
    // IDC_PW_STOCK out.
    switch (id) {
    case IDC_PW_SUPPLIER: return VendorList;
    case IDC_PW_CATEGORY: return CatList;
    case IDC_PW_DEPT: return DeptList;
    case IDC_PW_SIZE: return ModLists[0];
    case IDC_PW_COLOR: return ModLists[1];
    case IDC_PW_STYLE: return ModLists[2];
    case IDC_PW_EXTRA: return ModLists[3];
    default: return LocationList;
    }
}
constexpr int kLookups[9] = {IDC_PW_SUPPLIER, IDC_PW_CATEGORY, IDC_PW_DEPT,  IDC_PW_SIZE,    IDC_PW_COLOR,
                             IDC_PW_STYLE,    IDC_PW_EXTRA,    IDC_PW_LOCATION, IDC_PW_STOCK};

// Entry i belongs to Buttons[i]: DoDataExchange binds the control and SetButtonIcons gives it the
// icon, both counting to nine.
constexpr std::pair<int, UINT> kButtonIcons[9] = {
    {IDC_PW_SEARCH, IDI_SEARCH}, {IDC_PW_LIST_ALL, IDI_LIST_ALL}, {IDC_PW_CLEAR, IDI_CLEAR_ALL},
    {IDC_PW_NEW, IDI_NEW_PRODUCT}, {IDC_PW_EDIT, IDI_EDIT},       {IDC_PW_DELETE, IDI_DELETE},
    {IDC_PW_PRINT, IDI_PRINT_LIST}, {IDC_PW_SEE_MORE, IDI_SEE_MORE}, {IDOK, IDI_OK},
};

// Renames a menu entry and keeps it greyed when it was.
void RenameEntry(CMenu& menu, UINT id, const std::string& text) {
    const UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
    if (state == kMenuNotFound) return;
    // ModifyMenu replaces the entry's flags as well as its text, so the old grey bit is passed
    // along; without it a greyed entry would come back enabled.
    menu.ModifyMenu(id, MF_BYCOMMAND | MF_STRING | (state & MF_GRAYED), id, text);
}

}  // namespace

// The one-id ranges are there because OnChangeCommand takes the id, which ON_COMMAND does not
// pass. These ranges must cover the ids of kChangeCommands that the menu bar uses. The messages
// the window posts to itself are not here but in PreTranslateMessage.
BEGIN_MESSAGE_MAP(CNewItemDlg, CDialog)
    ON_BN_CLICKED(IDC_PW_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_PW_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_PW_LIST_ALL, OnListAll)
    ON_BN_CLICKED(IDC_PW_NEW, OnNewProduct)
    ON_BN_CLICKED(IDC_PW_EDIT, OnEdit)
    ON_COMMAND(ID_PW_EDIT_PRODUCT, OnEdit)
    ON_BN_CLICKED(IDC_PW_DELETE, OnDelete)
    ON_COMMAND(ID_PW_DELETE_PRODUCT, OnDelete)
    ON_BN_CLICKED(IDC_PW_SEE_MORE, OnSeeMore)
    ON_COMMAND(ID_PW_SHOW_HIDE, OnSeeMore)
    ON_COMMAND(ID_PW_NEW_MATRIX, OnNewMatrix)
    ON_COMMAND(ID_PW_LIST_MATRIX, OnListMatrix)
    ON_COMMAND(ID_PW_DELETE_ALL, OnDeleteAll)
    ON_COMMAND(ID_PW_DELETE_LISTED, OnDeleteListed)
    ON_COMMAND(ID_PW_PRINT_LABELS, OnPrintLabels)
    ON_BN_CLICKED(IDC_PW_PRINT, OnPrintList)
    ON_COMMAND(ID_PW_PRINT_LIST, OnPrintList)
    ON_COMMAND(ID_PW_PRINT_LIST_NO_PRICE, OnPrintListNoPrice)
    ON_COMMAND(ID_PW_HIDE_PRODUCT, OnHideRow)
    ON_COMMAND(ID_PW_HIDE_ROW, OnHideRow)
    ON_COMMAND(ID_PW_DUPLICATE, OnDuplicate)
    ON_NOTIFY(NM_CLICK, IDC_PW_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_PW_LIST, OnListDoubleClick)
    ON_NOTIFY(NM_RCLICK, IDC_PW_LIST, OnListRightClick)
    ON_NOTIFY(HDN_ENDTRACK, IDC_PW_LIST, OnDividerMoved)
    ON_NOTIFY(HDN_DIVIDERDBLCLICK, IDC_PW_LIST, OnDividerMoved)
    ON_CONTROL_RANGE(CBN_SETFOCUS, 1000, 3999, OnLookupFocus)
    ON_COMMAND_RANGE(33050, 33056, OnListSettings)
    ON_COMMAND_RANGE(33126, 33129, OnListSettings)
    ON_COMMAND(33049, OnSuppliers)
    ON_COMMAND_RANGE(33223, 33225, OnDefineLinked)
    ON_COMMAND(32990, OnTerminology)
    ON_COMMAND(33317, OnListUpdated)
    ON_COMMAND(33320, OnListNotUpdated)
    ON_COMMAND(33318, OnSetUpdateFlag)
    ON_COMMAND(33319, OnClearUpdateFlag)
    ON_COMMAND(33325, OnSetAllUpdateFlags)
    ON_COMMAND(33326, OnClearAllUpdateFlags)
    ON_COMMAND(33170, OnSetAvgCost)
    ON_COMMAND(33164, OnPrintStockList)
    ON_COMMAND(33316, OnSendToStores)
    ON_COMMAND(ID_REMOTE_EXCHANGE_ACTIVITY, OnExchangeActivity)
    ON_COMMAND_RANGE(32848, 32849, OnChangeCommand)
    ON_COMMAND_RANGE(32852, 32858, OnChangeCommand)
    ON_COMMAND_RANGE(32869, 32869, OnChangeCommand)
    ON_COMMAND_RANGE(32886, 32887, OnChangeCommand)
    ON_COMMAND_RANGE(32889, 32891, OnChangeCommand)
    ON_COMMAND_RANGE(32945, 32945, OnChangeCommand)
    ON_COMMAND_RANGE(32959, 32959, OnChangeCommand)
    ON_COMMAND_RANGE(33010, 33013, OnChangeCommand)
    ON_COMMAND_RANGE(33105, 33108, OnChangeCommand)
    ON_COMMAND_RANGE(33136, 33139, OnChangeCommand)
    ON_COMMAND_RANGE(33178, 33180, OnChangeCommand)
    ON_COMMAND_RANGE(33185, 33185, OnChangeCommand)
    ON_COMMAND_RANGE(33203, 33206, OnChangeCommand)
    ON_COMMAND_RANGE(33234, 33235, OnChangeCommand)
    ON_COMMAND_RANGE(33260, 33261, OnChangeCommand)
END_MESSAGE_MAP()

CNewItemDlg::CNewItemDlg(CWnd* parent) : CDialog(IDD_PRODUCTS, parent) {}

void CNewItemDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PW_LIST, List);
    DDX_Control(dx, IDC_PW_STOCK, StockBox);
    for (int i = 0; i < 9; ++i) DDX_Control(dx, kButtonIcons[i].first, Buttons[i]);
}

BOOL CNewItemDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds List, StockBox and Buttons; nothing below may
    // come before it.
    CDialog::OnInitDialog();
    InsertColumns();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    ApplyColumnLayout();
    FillLookups();
    for (const char* row : kStockRows) StockBox.AddString(row);
    StockBox.SetCurSel(0);
    AddTips();
    NameMenuEntries();
    SetButtonIcons();
    RefreshSearchFields();
    return TRUE;
}

void CNewItemDlg::InsertColumns() {
    // Hidden columns are inserted too and get width 0 in ApplyColumnLayout, so column numbers do
    // not shift: other code reads column 0 as the item number, 2 as the description and 9 as the
    // quantity.
    for (int n = 0; n < kProductListColumns; ++n)
        List.InsertColumn(n, ProductColumnHeading(n), ProductColumnFormat(n), StoredColumnWidth(GlobalSettings, n));
}

void CNewItemDlg::ApplyColumnLayout() {
    // The widths of narrow shown columns are raised on screen only.
    for (int n = 0; n < kProductListColumns; ++n) List.SetColumnWidth(n, ShownColumnWidth(GlobalSettings, n));
}

void CNewItemDlg::FillLookups() {
    for (int id : kLookups)
        if (id != IDC_PW_STOCK) FillLookup(id);
}

void CNewItemDlg::FillLookup(int id) {
    auto* box = static_cast<CComboBox*>(GetDlgItem(id));
    // The choice is kept by name, because a refill may put the name at another index. When the
    // name is gone FindStringExact gives -1, and SetCurSel(-1) leaves the box without a choice.
    const int chosen = box->GetCurSel();
    const std::string name = chosen >= 0 ? box->GetLBText(chosen) : std::string();
    LookupList(id).FillCBox(*box);
    if (!name.empty()) box->SetCurSel(box->FindStringExact(-1, name));
}

void CNewItemDlg::OnLookupFocus(UINT id) {
    // The map sends here the focus of any combo box with an id from 1000 to 3999; the test lets
    // the eight lookup boxes through. Refilling on focus brings in names added since the window
    // opened.
    for (int lookup : kLookups)
        if (lookup == static_cast<int>(id) && lookup != IDC_PW_STOCK) FillLookup(lookup);
}

void CNewItemDlg::AddTips() {
    Tips.Create(this);
    const std::vector<std::pair<int, std::string>> tips = {
        {IDC_PW_ITEM, "Product Item number (Searchable field)."},
        {IDC_PW_DESC, "Product Description (Searchable field)."},
        {IDC_PW_UPC, "UPC field"},
        {IDC_PW_CUSTOM1, "Custom field, set in Terminology menu"},
        {IDC_PW_CUSTOM2, "Custom field, set in Terminology menu"},
        {IDC_PW_SUPPLIER, StrFormatStrStr("%s: %s", TermTable.Term(44), TermTable.Term(87))},
        {IDC_PW_CATEGORY, "Product Category, 250 max items"},
        {IDC_PW_DEPT, "Department where product is sold, 250 max items"},
        {IDC_PW_SIZE, "Custom field, set in Terminology menu, 250 max items"},
        {IDC_PW_COLOR, "Custom field, set in Terminology menu, 250 max items"},
        {IDC_PW_STYLE, "Custom field, set in Terminology menu, 250 max items"},
        {IDC_PW_EXTRA, "Custom field, set in Terminology menu, 250 max items"},
        {IDC_PW_LOCATION, "Location of product, 250 max items"},
        {IDC_PW_STOCK, "Limit search to in or out of stock products only."},
        {IDC_PW_LOW_QTY, "Search for products with Low Quantity. Enter Qty and press Search."},
        {IDC_PW_CHANGE_ALL, "Use with Menu:Change or Right Click to change a column of all listed products."},
        {IDC_PW_SEARCH, "List Products that match all entered fields"},
        {IDC_PW_CLEAR, "Clear all search fields"},
        {IDC_PW_LIST_ALL, "List all Products (limit of 2000 shown at a time)"},
        {IDC_PW_NEW, "Create a new Product record"},
        {IDC_PW_EDIT, "Edit selected Product"},
        {IDC_PW_DELETE, "Delete selected Product permanently!"},
        {IDC_PW_SEE_MORE, "Show or hide more fields"},
        {IDC_PW_PRINT, "Print listed products"},
        {IDOK, "I'm out of here"},
    };
    // AddTool ties a text to its control; the tips appear because PreTranslateMessage relays the
    // mouse messages to Tips.
    for (const auto& [id, text] : tips) Tips.AddTool(GetDlgItem(id), text);
    Tips.Activate(TRUE);
}

void CNewItemDlg::NameMenuEntries() {
    CMenu* menu = GetMenu();
    if (!menu) return;
    // The shared words go in first, so the three names below stand even where both rename the same
    // entry.
    ApplyTermsToProductMenu(menu);  // the shared product menu words
    RenameEntry(*menu, 33056, TermTable.Term(339));
    RenameEntry(*menu, 32990, TermTable.Term(311));
    RenameEntry(*menu, 33323, TermTable.Term(313));
}

void CNewItemDlg::SetButtonIcons() {
    for (int i = 0; i < 9; ++i) Buttons[i].SetIcon(kButtonIcons[i].second, 32, 32);
}

void CNewItemDlg::RefreshSearchFields() {
    for (const CSearchField& field : kSearchFields) {
        // A field without a column (-1) is always shown, and that test comes first so that
        // ColumnShown is not asked for column -1.
        const int show = field.Column < 0 || ColumnShown(GlobalSettings, field.Column) ? SW_SHOW : SW_HIDE;
        GetDlgItem(field.Id)->ShowWindow(show);
        GetDlgItem(field.Label)->ShowWindow(show);
        SetDlgItemText(field.Label, TermTable.Term(field.Term));
    }
    // Reads SelectedRow as it stands, so code that changes the list brings it up to date first,
    // with TakeSelectedRow or by setting it to 0.
    GetDlgItem(IDC_PW_EDIT)->EnableWindow(SelectedRow > 0);
    GetDlgItem(IDC_PW_DELETE)->EnableWindow(SelectedRow > 0);
}

void CNewItemDlg::TakeSelectedRow() {
    // GetNextItem gives the 0-based row, or -1 for none; plus 1 makes that a row number, with 0
    // for no selection. Row index 4 becomes 5.
    SelectedRow = List.GetNextItem(-1, LVNI_SELECTED) + 1;
}

std::string CNewItemDlg::SelectedItemNumber() const {
    return SelectedRow > 0 ? List.GetItemText(SelectedRow - 1, 0) : std::string();
}

BOOL CNewItemDlg::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    // Messages for the child controls pass through here as well, and one of them could use the
    // same number for something else; hence the test of hwnd.
    if (msg->message == kMsgStoreWidths && msg->hwnd == m_hWnd) {
        StoreWidths();
        return TRUE;
    }
    if (msg->message == CNewItemDlg::kMsgAvgCostProgress && msg->hwnd == m_hWnd) {
        AvgCostProgress(static_cast<int>(msg->wParam));
        return TRUE;
    }
    if (msg->message == CNewItemDlg::kMsgAvgCostDone && msg->hwnd == m_hWnd) {
        AvgCostDone();
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN) {
        // Return starts a search from any field; left to CDialog it would press the default
        // button.
        if (msg->wParam == VK_RETURN) {
            OnSearch();
            return TRUE;
        }
        // GetKeyState is negative while the key is down. Ctrl+H, Ctrl+S and Ctrl+A are taken here
        // before the focused control sees them.
        if (msg->wParam == 'H' && GetKeyState(VK_CONTROL) < 0) {
            OnHideRow();
            return TRUE;
        }
        if (msg->wParam == 'S' && GetKeyState(VK_CONTROL) < 0) {
            OnSetUpdateFlag();
            return TRUE;
        }
        if (msg->wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
            OnClearUpdateFlag();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CNewItemDlg::StoreWidths() {
    GlobalSettings.StoreColumnWidths(List, &CGlobalSettings::ProductListWidths, &CGlobalSettings::ProductListShown);
}

void CNewItemDlg::OnOK() {
    // The job must be joined while the window still exists; the widths are then read from the list
    // before CDialog::OnOK ends the dialog.
    WaitForAvgCost();
    StoreWidths();
    CDialog::OnOK();
}

void CNewItemDlg::OnCancel() {
    WaitForAvgCost();
    CDialog::OnCancel();
}

void CNewItemDlg::OnDividerMoved(NMHDR*, LRESULT* result) {
    // Posted rather than stored at once: the notice comes before the list has taken the new width,
    // and the posted message is handled after it has.
    PostMessage(kMsgStoreWidths);
    *result = 0;
}

// Gathers the search fields for both SearchFrom and ReadChangeRequest, so a field added here
// reaches searches and changes alike. BuildProductFilter turns the texts into the filter.
void CNewItemDlg::BuildFilter(CProductFilter& filter) {
    CProductSearchFields fields;
    fields.ItemNumber = GetDlgItemText(IDC_PW_ITEM);
    fields.Description = GetDlgItemText(IDC_PW_DESC);
    fields.Custom1 = GetDlgItemText(IDC_PW_CUSTOM1);
    fields.Custom2 = GetDlgItemText(IDC_PW_CUSTOM2);
    fields.UPC = GetDlgItemText(IDC_PW_UPC);
    fields.Category = GetDlgItemText(IDC_PW_CATEGORY);
    fields.Supplier = GetDlgItemText(IDC_PW_SUPPLIER);
    fields.Department = GetDlgItemText(IDC_PW_DEPT);
    fields.Location = GetDlgItemText(IDC_PW_LOCATION);
    const int modifiers[4] = {IDC_PW_SIZE, IDC_PW_COLOR, IDC_PW_STYLE, IDC_PW_EXTRA};
    for (int m = 0; m < 4; ++m) fields.Modifiers[m] = GetDlgItemText(modifiers[m]);
    fields.LowQty = GetDlgItemText(IDC_PW_LOW_QTY);
    fields.StockChoice = StockBox.GetCurSel();
    BuildProductFilter(fields, filter);
}

void CNewItemDlg::SearchFrom(uint16_t start) {
    CWaitCursor wait;
    PagingStart = start;
    // The fill brings the index up to date first: another register's products show.
    CProductFilter filter;
    BuildFilter(filter);
    // Set after BuildFilter, which takes no account of the flag. ListedFlag 1 asks for changed
    // products, 2 for unchanged ones, and 0 leaves both off.
    filter.ChangedOnly = ListedFlag == 1 ? 1 : 0;
    filter.UnchangedOnly = ListedFlag == 2 ? 1 : 0;
    // Remembered for the row that offers more products: OnListClick starts the next group here.
    NextGroupStart = static_cast<uint16_t>(SearchProductList(List, filter, start).NextStart);
}

void CNewItemDlg::OnSearch() {
    // A search from the fields drops an update-flag listing, which SearchFrom would otherwise
    // still follow.
    ListedFlag = 0;
    SearchFrom(0);
    TakeSelectedRow();
    RefreshSearchFields();
}

void CNewItemDlg::OnListAll() {
    ListedFlag = 0;
    PagingStart = 0;
    // Fills without a filter: the search fields keep their text but play no part.
    NextGroupStart = static_cast<uint16_t>(FillProductList(List, true).NextStart);
    TakeSelectedRow();
    RefreshSearchFields();
}

void CNewItemDlg::ListMatrixProducts(uint16_t matrix) {
    FillMatrixList(List, matrix);
    // The fill replaced the rows, so the selection is read again before the Edit and Delete
    // buttons are set.
    TakeSelectedRow();
    RefreshSearchFields();
}

void CNewItemDlg::OnListClick(NMHDR*, LRESULT* result) {
    TakeSelectedRow();
    // The next group begins after the last position this one read, so no match comes twice.
    if (SelectedRow > 0 && AnsiEqualNoCase(SelectedItemNumber(), kMoreRowItem)) SearchFrom(NextGroupStart);
    TakeSelectedRow();
    RefreshSearchFields();
    *result = 0;
}

// Settings menu: the lookup-list editor on the entry's list.
void CNewItemDlg::OnListSettings(UINT id) {
    // 33056 is the one mapped id that no branch below takes, so it keeps this value. 33052 gives
    // kind 1 and 33055 kind 4.
    int kind = kListKindClub;
    if (id == 33050) kind = kListKindCategory;
    else if (id == 33051) kind = kListKindDepartment;
    else if (id >= 33052 && id <= 33055) kind = static_cast<int>(id) - 33051;  // 1-4
    else if (id >= 33126 && id <= 33129) kind = 33134 - static_cast<int>(id);  // 33129 is 5 .. 33126 is 8
    EditLookupList(kind, this);
}

void CNewItemDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    OnEdit();
    *result = 0;
}

void CNewItemDlg::OnClear() {
    for (int id : {IDC_PW_ITEM, IDC_PW_DESC, IDC_PW_CUSTOM1, IDC_PW_CUSTOM2, IDC_PW_UPC, IDC_PW_LOW_QTY})
        SetDlgItemText(id, "");
    // -1 empties a lookup box; the stock box keeps its choice.
    for (int id : kLookups)
        if (id != IDC_PW_STOCK) static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(-1);
    List.DeleteAllItems();
    TakeSelectedRow();
    RefreshSearchFields();
}

void CNewItemDlg::OnNewProduct() {
    // Checked before the wizard opens; its full and basic edits ask again through
    // ProductLimitReached, since it can make one product after another.
    if (ProductIndex.Count >= kMaxProducts) {
        AfxMessageBox(kMaxProductsText, MB_OK);
        return;
    }
    const uint16_t matrix = RunProductWizard(this);
    // Above 0 only when the wizard closed with a matrix; products made in its editors are not
    // added to the list here.
    if (matrix > 0) ListMatrixProducts(matrix);
    Invalidate();
}

void CNewItemDlg::OnNewMatrix() {
    CMatrixNew matrix(this);
    if (matrix.DoModal() == IDOK) ListMatrixProducts(matrix.MatrixNumber);
}

void CNewItemDlg::OnListMatrix() {
    CMatrixList matrices(this);
    if (matrices.DoModal() == IDOK) ListMatrixProducts(matrices.MatrixNumber);
}

void CNewItemDlg::OnEdit() {
    TakeSelectedRow();
    // A group row names no product: it is never opened.
    if (SelectedRow <= 0 || IsGroupRow(SelectedItemNumber())) return;
    for (;;) {
        const std::string item = SelectedItemNumber();
        // A window object runs once: each product of the loop gets its own editor.
        CProductEdit edit(this);
        edit.OpenStored(item);
        const bool moved = edit.DoModal() == IDOK;
        // Read again under the number the editor was opened with. When it is no longer found, for
        // instance after a delete, there is no row to refresh and the loop ends.
        if (CurrentProduct.ReadByItemNumber(item) < 0) break;
        RefreshProductRow(List, SelectedRow - 1, CurrentProduct);
        bool beep = false;
        // An editor closed otherwise than with IDOK counts as kBrowseNone, for which StepEditRow
        // gives 0 and the loop ends. At the list's edge or a group row it gives the same row with
        // beep set, so the same product opens again.
        const int32_t next = StepEditRow(SelectedRow, moved ? edit.BrowseDirection : kBrowseNone, List.GetItemCount(),
                                         [this](int row) { return IsGroupRow(List.GetItemText(row, 0)); }, beep);
        if (beep) SoundBeep(kBeepHertz, kBeepMilliseconds);
        if (next == 0) break;
        SelectedRow = next;
    }
    Invalidate();
}

void CNewItemDlg::OnDuplicate() {
    TakeSelectedRow();
    if (SelectedRow <= 0) return;
    CProduct source;
    // A row that names no stored product, such as a group row, ends the command here.
    if (source.ReadByItemNumber(SelectedItemNumber()) < 0) return;
    // The copy starts without an item number, since the row's own number already finds the source
    // product.
    source.ItemNumber[0] = 0;
    CProductEdit edit(this);
    edit.OpenNew(source);
    edit.DoModal();
}

void CNewItemDlg::OnDelete() {
    TakeSelectedRow();
    if (SelectedRow <= 0) return;
    if (AfxMessageBox(kDeleteOneText, MB_YESNO) == IDYES) {
        // The row goes only when the product was really deleted; DeleteProductByItemNumber shows
        // its failure messages itself.
        if (DeleteProductByItemNumber(SelectedItemNumber())) List.DeleteItem(SelectedRow - 1);
    }
    // Cleared after a No as well, so Edit and Delete stay grey until a row is chosen again.
    SelectedRow = 0;
    RefreshSearchFields();
}

void CNewItemDlg::OnDeleteAll() {
    // The second question is asked only after OK to the first; nothing is deleted before both.
    if (AfxMessageBox(kDeleteAllText, MB_OKCANCEL) == IDOK && AfxMessageBox(kDeleteAllSureText, MB_OKCANCEL) == IDOK) {
        if (DeleteAllProducts()) {
            // The catalogue is empty now: a reload that fails leaves none of the old products
            // in memory either.
            if (const std::string failure = LoadProducts(); !failure.empty()) {
                ForgetProducts();
                AfxMessageBox(failure, MB_OK | MB_ICONSTOP);
            }
        }
    }
    OnListAll();
}

// Column 0 holds the item numbers the labels are printed for.
void CNewItemDlg::OnPrintLabels() { PrintListedProductLabels(List, 0); }
void CNewItemDlg::OnPrintList() { PrintProductList(List, true); }
void CNewItemDlg::OnPrintListNoPrice() { PrintProductList(List, false); }

void CNewItemDlg::OnDeleteListed() {
    if (AfxMessageBox(kDeleteListedText, MB_OKCANCEL) != IDOK) return;
    if (AfxMessageBox(kDeleteListedSureText, MB_OKCANCEL) != IDOK) return;
    const int rows = List.GetItemCount();
    std::unique_ptr<CProgress> progress = NewProgress(this);
    progress->Start(rows, 0, "");
    // Each delete moves the last product into the freed place: products are found by item
    // number, never by position, and rows such as "!!! More..." find none.
    for (int row = 0; row < rows; ++row) {
        progress->SetPos(row, 0);
        // A product not found or not deleted does not stop the loop; its row leaves the list below
        // all the same.
        DeleteProductByItemNumber(List.GetItemText(row, 0));
    }
    // Emptied after the loop, not row by row, so that an index keeps meaning the same row
    // throughout.
    List.DeleteAllItems();
    progress.reset();
    SelectedRow = 0;
    RefreshSearchFields();
}

void CNewItemDlg::OnHideRow() {
    TakeSelectedRow();
    if (SelectedRow <= 0) return;
    // Takes the row off the list and leaves the product alone. The commands over all listed
    // products read the list, so a hidden row is spared by them: hide the exceptions, then run the
    // change.
    List.DeleteItem(SelectedRow - 1);
    SelectedRow = 0;
    RefreshSearchFields();
}

void CNewItemDlg::OnSeeMore() {
    // Widths dragged on screen are saved first, because ApplyColumnLayout sets them again from
    // GlobalSettings and would undo them.
    StoreWidths();
    CNewProdHide hide(this);
    hide.Mode = kColumnsOfProducts;
    hide.DoModal();
    ApplyColumnLayout();
    RefreshSearchFields();
}

// Tools: the case, bulk and kit windows, each behind the product control right.
void CNewItemDlg::OnDefineLinked(UINT id) {
    // One right guards all three windows; the id then tells RunLinkedProductWindow which to open.
    if (AccessRefused(kRightDefineLinked)) return;
    RunLinkedProductWindow(static_cast<int>(id), this);
}
