// "Inventory Find": the type-ahead search over the summaries in memory, the details and
// alternates of one product, and the ways a product is chosen.
#include "products/inv_find.h"

#include <charconv>
#include <cstring>

#include "platform/dc.h"
#include "platform/format.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "products/list_db.h"
#include "products/product_picture.h"
#include "products/product_rules.h"
#include "resources/inv_find.h"
#include "store/access_check.h"
#include "store/lists.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

// File name of the picture OnPaint draws, set by ShowDetails. Being global, it outlives the
// window, so the next one opened starts with the picture last shown.
std::string LastProductPicture;

namespace {

constexpr int kRightAdvancedFind = 57;
constexpr COLORREF kSearchBackground = RGB(245, 255, 255);
constexpr COLORREF kAlternatesBackground = RGB(225, 255, 255);
// Positions of the "ID" columns in the two tables below. They are 0 wide, so the person doesn't
// see them, but RowProduct reads the product number back from them; a column put in before them
// must move these too.
constexpr int kSearchIdColumn = 3, kAlternatesIdColumn = 4;
// Both flags together: the search leaves out a product only when both are set, and still finds one
// that has just one of them.
constexpr uint8_t kHiddenAndDiscontinued = kProductNoSearch | kProductDiscontinued;

constexpr const char* kSearchCaption = "Search List";
constexpr const char* kAlternatesCaption = "Alternate products";
constexpr const char* kUpsellCaption = "Upsell";

struct CColumn {
    int Term;  // 0: the heading below
    const char* Heading;
    int Format;
    int Width;
};
const CColumn kSearchColumns[] = {
    {70, "", LVCFMT_LEFT, 80}, {22, "", LVCFMT_LEFT, 240}, {26, "", LVCFMT_RIGHT, 45}, {0, "ID", LVCFMT_LEFT, 0}};
const CColumn kAlternatesColumns[] = {{70, "", LVCFMT_LEFT, 80},
                                      {20, "", LVCFMT_RIGHT, 47},
                                      {22, "", LVCFMT_LEFT, 193},
                                      {26, "", LVCFMT_RIGHT, 45},
                                      {0, "ID", LVCFMT_LEFT, 0}};

// The details pane's fields, cleared together.
constexpr int kDetailFields[] = {IDC_IF_ITEM,  IDC_IF_DESC,  IDC_IF_LONG_DESC, IDC_IF_STOCK,  IDC_IF_PRICE,
                                 IDC_IF_DEPT,  IDC_IF_CATEGORY, IDC_IF_SUPPLIER, IDC_IF_SIZE, IDC_IF_COLOR,
                                 IDC_IF_STYLE, IDC_IF_SEASON, IDC_IF_CUSTOM1,   IDC_IF_CUSTOM2};
// Label control and the term number of its text, so that the labels follow the shop's own wording
// as the column headings do.
constexpr std::pair<int, int> kDetailLabels[] = {
    {IDC_IF_TEXT_LABEL, 70},    {IDC_IF_ITEM_LABEL, 70},    {IDC_IF_DESC_LABEL, 22},   {IDC_IF_STOCK_LABEL, 20},
    {IDC_IF_PRICE_LABEL, 26},   {IDC_IF_DEPT_LABEL, 58},    {IDC_IF_CATEGORY_LABEL, 45}, {IDC_IF_SUPPLIER_LABEL, 87},
    {IDC_IF_SIZE_LABEL, 71},    {IDC_IF_COLOR_LABEL, 72},   {IDC_IF_STYLE_LABEL, 73},  {IDC_IF_SEASON_LABEL, 74},
    {IDC_IF_CUSTOM1_LABEL, 97}, {IDC_IF_CUSTOM2_LABEL, 98},
};

// The lower case of every code-page byte, looked up once: the search lowers every summary.
struct CLowerTable {
    char Lower[256];
    CLowerTable() {
        for (int c = 0; c < 256; ++c) Lower[c] = AnsiToLower(static_cast<char>(c));
    }
};

// Appends a field's text, lower-cased, up to its terminator or width.
size_t AppendLower(const CLowerTable& table, char* to, size_t at, const char* field, size_t width) {
    // The cast matters: a plain char above 127 can be negative and would index before the table.
    for (size_t i = 0; i < width && field[i]; ++i) to[at++] = table.Lower[static_cast<unsigned char>(field[i])];
    return at;
}

}  // namespace

// Returns the numbers, in index order, of up to kInventoryFindRows products whose joined text
// contains the typed text, case ignored. "Red Mug", "A12" and UPC "0123" join to "red mug a12
// 0123", so "mug a1" matches across two fields. An empty text matches every product that isn't
// left out.
std::vector<uint16_t> FindInventoryProducts(const std::string& text) {
    static const CLowerTable table;
    const std::string needle = AnsiLower(text);
    std::vector<uint16_t> found;
    std::lock_guard lock(ProductIndexMutex());
    // The smallest of the three counts, so that p is a valid position in both vectors even when
    // they differ in length.
    const size_t count = std::min<size_t>(ProductIndex.Count, std::min(ProductIndexEntries.size(), ProductSummaries.size()));
    // Description, blank, item number, blank, UPC: built in place, no text per product.
    char joined[sizeof(CProductSummary::Description) + 1 + kItemNumberWidth + 1 + sizeof(CProductSummary::UPC)];
    for (size_t p = 0; p < count && found.size() < kInventoryFindRows; ++p) {
        const CProductSummary& summary = ProductSummaries[p];
        if ((summary.Options & kHiddenAndDiscontinued) == kHiddenAndDiscontinued) continue;
        const CProductIndexEntry& entry = ProductIndexEntries[p];
        size_t n = AppendLower(table, joined, 0, summary.Description, sizeof summary.Description);
        joined[n++] = ' ';
        n = AppendLower(table, joined, n, entry.ItemNumber, sizeof entry.ItemNumber);
        joined[n++] = ' ';
        n = AppendLower(table, joined, n, summary.UPC, sizeof summary.UPC);
        // The view gives find the length, as the joined text has no terminator. The number is
        // kept, not the position, because positions can shift once the lock is released.
        if (std::string_view(joined, n).find(needle) != std::string_view::npos) found.push_back(entry.Number);
    }
    return found;
}

BEGIN_MESSAGE_MAP(CInvFind, CDialog)
    ON_EN_CHANGE(IDC_IF_TEXT, OnTextChange)
    ON_NOTIFY(NM_CLICK, IDC_IF_SEARCH_LIST, OnSearchClick)
    ON_NOTIFY(NM_CLICK, IDC_IF_ALTERNATES, OnAlternateClick)
    ON_NOTIFY(NM_DBLCLK, IDC_IF_SEARCH_LIST, OnDoubleClick)
    ON_NOTIFY(NM_DBLCLK, IDC_IF_ALTERNATES, OnDoubleClick)
    ON_BN_CLICKED(IDC_IF_ADVANCED, OnAdvanced)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CInvFind::CInvFind(CWnd* parent) : CDialog(IDD_INV_FIND, parent) {}

// Attaches the two lists before anything fills them, then puts the focus in the search text.
// Returns FALSE because the focus is already set; TRUE would let the dialog move it to its first
// control.
BOOL CInvFind::OnInitDialog() {
    CDialog::OnInitDialog();
    SetUpList(SearchList, IDC_IF_SEARCH_LIST, kSearchBackground, 0);
    SetUpList(Alternates, IDC_IF_ALTERNATES, kAlternatesBackground, 1);
    PutCaptionRow(SearchList, 1, kSearchCaption);
    PutCaptionRow(Alternates, 2, kAlternatesCaption);
    const int shown = AddFlag ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDOK)->ShowWindow(shown);
    GetDlgItem(IDC_IF_HINT)->ShowWindow(shown);
    GetDlgItem(IDC_IF_TEXT)->SetFocus();
    if (!SearchText.empty()) {
        SetDlgItemText(IDC_IF_TEXT, SearchText);
        // Moves on from the control that has the focus, so the SetFocus above has to come first.
        NextDlgCtrl();
    }
    // Stays 0 until a product is chosen. Callers have to test it even after IDOK, since OnOK
    // closes with IDOK when no product is shown.
    ChosenProduct = 0;
    for (const auto& [id, term] : kDetailLabels) SetDlgItemText(id, TermTable.Term(term));
    return FALSE;
}

// Attaches the list to its control and gives it its columns; columns is a choice of table, 0 for
// the search list and anything else for the alternates.
void CInvFind::SetUpList(CListCtrl& list, int id, COLORREF colour, int columns) {
    list.SubclassDlgItem(id, this);
    const CColumn* table = columns == 0 ? kSearchColumns : kAlternatesColumns;
    const int count = columns == 0 ? static_cast<int>(std::size(kSearchColumns)) : static_cast<int>(std::size(kAlternatesColumns));
    for (int c = 0; c < count; ++c)
        list.InsertColumn(c, table[c].Term ? TermTable.Term(table[c].Term) : table[c].Heading, table[c].Format,
                          table[c].Width);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list.SetBkColor(colour);
    // The text background is set as well, or the cells' text would stand on a different colour
    // from the list.
    list.SetTextBkColor(colour);
}

// Adds a row that is only a caption. Its ID cell stays empty, so RowProduct returns 0 for it and a
// click on it just clears the details.
void CInvFind::PutCaptionRow(CListCtrl& list, int column, const std::string& text) {
    const int row = list.InsertItem(list.GetItemCount(), "");
    list.SetItemText(row, column, text);
}

// Posted rather than called, so the edit control finishes with the keystroke first;
// PreTranslateMessage runs the search when the message comes up.
void CInvFind::OnTextChange() { PostMessage(kSearchMessage); }

// Fills the list from the text as it stands now. The numbers are found under one lock and their
// rows built under a second, so each number is looked up again and passed by if its product has
// gone in between.
void CInvFind::Search() {
    const std::vector<uint16_t> found = FindInventoryProducts(GetDlgItemText(IDC_IF_TEXT));
    SearchList.DeleteAllItems();
    {
        std::lock_guard lock(ProductIndexMutex());
        // Each match goes to the top: the list shows them in reverse product order.
        for (uint16_t number : found) {
            const int position = FindProductIndex(number);
            if (position < 0) continue;
            const CProductSummary& summary = ProductSummaries[static_cast<size_t>(position)];
            // Inserting at 0 pushes the earlier rows down, so the cells below are always set on
            // row 0. Products found as 5, 9, 12 show as 12, 9, 5.
            SearchList.InsertItem(0, FieldText(ProductIndexEntries[static_cast<size_t>(position)].ItemNumber));
            SearchList.SetItemText(0, 1, FieldText(summary.Description));
            SearchList.SetItemText(0, 2, FormatNumber(summary.Price));
            SearchList.SetItemText(0, kSearchIdColumn, StrFormatWord("%u", number));
        }
    }
    // A single match shows at once, without a click. This waits until the lock is released,
    // because reading a product refreshes the index. The caption row is added in the other branch,
    // so it is never taken for a match.
    if (SearchList.GetItemCount() == 1) {
        ShowDetails(RowProduct(SearchList, 0));
        ShowAlternates(ShownProduct);
    } else if (SearchList.GetItemCount() == 0) {
        PutCaptionRow(SearchList, 1, kSearchCaption);
    }
}

// The product number in the row's hidden ID cell, or 0 if it holds none. The column is picked by
// the list's address, so pass the member itself, not a copy.
uint16_t CInvFind::RowProduct(const CListCtrl& list, int row) const {
    const int column = &list == &SearchList ? kSearchIdColumn : kAlternatesIdColumn;
    const std::string id = list.GetItemText(row, column);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole cell has to be a number that fits 16 bits: "", "12x" and "70000" all give 0.
    if (id.empty() || error != std::errc() || end != id.data() + id.size() || number > 0xFFFF) return 0;
    return static_cast<uint16_t>(number);
}

// Reads the product into CurrentProduct and fills the details pane from it. ShownProduct is 0
// until the read succeeds, so a number there means that CurrentProduct was read for it;
// ShowAlternates and OnOK build on this.
void CInvFind::ShowDetails(uint16_t number) {
    for (int id : kDetailFields) SetDlgItemText(id, "");
    ShownProduct = 0;
    if (number == 0 || FindProductIndex(number) < 0) return;
    if (!CurrentProduct.ReadByNumber(number)) return;
    const CProduct& p = CurrentProduct;
    ShownProduct = number;
    SetDlgItemText(IDC_IF_ITEM, FieldText(p.ItemNumber));
    SetDlgItemText(IDC_IF_DESC, FieldText(p.Description));
    SetDlgItemText(IDC_IF_LONG_DESC, FieldText(p.LongDescription));
    SetDlgItemText(IDC_IF_STOCK, FormatQty(p.Stock));
    SetDlgItemText(IDC_IF_PRICE, FormatNumber(p.Prices[0]));
    SetDlgItemText(IDC_IF_DEPT, DeptList.GetName(p.Department));
    SetDlgItemText(IDC_IF_CATEGORY, CatList.GetName(p.Category));
    SetDlgItemText(IDC_IF_SUPPLIER, VendorList.GetName(p.Vendors[0]));
    const int modifiers[4] = {IDC_IF_SIZE, IDC_IF_COLOR, IDC_IF_STYLE, IDC_IF_SEASON};
    // The controls stand in the order of ModLists and ModChoices, so one index serves all three.
    for (int m = 0; m < 4; ++m) SetDlgItemText(modifiers[m], ModLists[m].GetName(p.ModChoices[m]));
    SetDlgItemText(IDC_IF_CUSTOM1, FieldText(p.CustomTexts[0]));
    SetDlgItemText(IDC_IF_CUSTOM2, FieldText(p.CustomTexts[1]));
    LastProductPicture = FieldText(p.Picture);
    // Has OnPaint draw the new picture at once instead of when the queue is next empty.
    Invalidate();
    UpdateWindow();
}

// Lists the alternates of the product in CurrentProduct, so ShowDetails has to run first with the
// same number. Any other number, or 0, leaves only the caption row.
void CInvFind::ShowAlternates(uint16_t number) {
    Alternates.DeleteAllItems();
    // CurrentProduct holds the product whose details show; each alternate is read beside it.
    if (number != 0 && FindProductIndex(number) >= 0 && CurrentProduct.ProductNumber == number) {
        const CProduct& shown = CurrentProduct;
        CProduct other;
        // Empty slots are 0; an alternate that can't be read, such as a deleted one, gets no row.
        for (uint16_t alternate : shown.Alternates)
            if (alternate != 0 && other.ReadByNumber(alternate)) AddAlternateRow(other);
        // The upsell product goes last, below a caption row that sets it apart from the
        // alternates.
        if (shown.UpsellItem != 0) {
            PutCaptionRow(Alternates, 2, kUpsellCaption);
            if (other.ReadByNumber(shown.UpsellItem)) AddAlternateRow(other);
        }
    }
    if (Alternates.GetItemCount() == 0) PutCaptionRow(Alternates, 2, kAlternatesCaption);
}

// Appends the product with its cells in the order of kAlternatesColumns. The number in the last
// one is what later clicks use.
void CInvFind::AddAlternateRow(const CProduct& p) {
    const int row = Alternates.InsertItem(Alternates.GetItemCount(), FieldText(p.ItemNumber));
    Alternates.SetItemText(row, 1, FormatQty(p.Stock));
    Alternates.SetItemText(row, 2, FieldText(p.Description));
    Alternates.SetItemText(row, 3, FormatNumber(p.Prices[0]));
    Alternates.SetItemText(row, kAlternatesIdColumn, StrFormatWord("%u", p.ProductNumber));
}

void CInvFind::OnSearchClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A click beside the rows comes with item -1.
    if (click->iItem < 0) return;
    ShowDetails(RowProduct(SearchList, click->iItem));
    // ShownProduct rather than the row's number: it is 0 when the read failed, which empties the
    // alternates too.
    ShowAlternates(ShownProduct);
}

void CInvFind::OnAlternateClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // Only the details change. The list keeps the alternates of the product chosen in the search,
    // so the person can click through them one after another.
    if (click->iItem >= 0) ShowDetails(RowProduct(Alternates, click->iItem));
}

void CInvFind::OnDoubleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (click->iItem < 0) return;
    // Both lists send their double clicks here; the control id in the header tells which one it
    // was.
    const CListCtrl& list = header->idFrom == static_cast<UINT_PTR>(IDC_IF_SEARCH_LIST) ? SearchList : Alternates;
    const uint16_t number = RowProduct(list, click->iItem);
    CProduct product;
    // Read first, so that a product deleted since the list was filled isn't chosen and the window
    // stays open.
    if (number != 0 && product.ReadByNumber(number)) ChooseProduct(number);
}

// Hands the product to the caller through the two Chosen members and closes the window. The number
// is taken as given, so it is for the caller to check that the product exists.
void CInvFind::ChooseProduct(uint16_t number) {
    ChosenProduct = number;
    ChosenItemNumber = ProductItemNumber(number);
    EndDialog(IDOK);
}

// "Add" and Enter: the product the details show, by its number, so that of two products whose
// item numbers differ only in case the one shown is taken.
void CInvFind::OnOK() {
    CProduct product;
    // Read again, as the product may have been deleted while it was showing; then ChosenProduct
    // stays 0.
    if (ShownProduct != 0 && product.ReadByNumber(ShownProduct)) {
        ChosenProduct = ShownProduct;
        ChosenItemNumber = FieldText(product.ItemNumber);
    }
    EndDialog(IDOK);
}

void CInvFind::OnAdvanced() {
    if (AccessRefused(kRightAdvancedFind)) return;
    CListDB find(this);
    // Cancelling the advanced search comes back to this window; a choice made there closes both.
    if (find.DoModal() != IDOK) return;
    ChosenProduct = find.ChosenProduct;
    ChosenItemNumber = find.ChosenItemNumber;
    EndDialog(IDOK);
}

// Takes the window's two posted messages before they are dispatched, and watches for the keys that
// move the selection in the search list.
BOOL CInvFind::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == kSearchMessage) {
        Search();
        return TRUE;
    }
    if (msg->hwnd == m_hWnd && msg->message == kSelectionMessage) {
        // Asks for the selection only now, when the list has dealt with the key.
        const int row = SearchList.GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) {
            ShowDetails(RowProduct(SearchList, row));
            ShowAlternates(ShownProduct);
        }
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->hwnd == SearchList.m_hWnd) {
        switch (msg->wParam) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        // The key reaches the list only after this method returns, so the selection is still the
        // old one here. The posted message is handled after the move.
        case VK_END: PostMessage(kSelectionMessage); break;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// The picture of the product shown last, fitted into its frame.
void CInvFind::OnPaint() {
    // Made before the early returns, because it marks the window as painted; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (LastProductPicture.empty()) return;
    const std::string path = PicturePath(LastProductPicture);
    CPicture picture;
    if (path.empty() || !picture.Load(path)) return;
    WINDOWPLACEMENT frame;
    // For a child control this rectangle is in the dialog's client coordinates, the same ones the
    // dc draws in.
    GetDlgItem(IDC_IF_PICTURE)->GetWindowPlacement(&frame);
    const CRect at = FitPicture(frame.rcNormalPosition, picture.GetSize(&dc));
    picture.Render(&dc, at.left, at.top, at.Width(), at.Height());
}
