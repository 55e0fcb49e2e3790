/*
 * Lets the user find a product by typing and hands it back in FoundProductNumber and
 * FoundItemNumber. Each change of the text posts a message that refills the list; a click, or
 * Enter with a single row, goes through ChooseRow, which reads the product number back from the ID
 * column. ChooseRow and the two other product searches end in Choose, which stores the result and
 * closes with IDOK. The product index is shared, so it is read under its mutex, and a position in
 * it is not kept from one step to the next.
 */
#include "sale/find_item.h"

#include <algorithm>
#include <charconv>

#include "platform/format.h"
#include "platform/text.h"
#include "print/product_labels.h"
#include "products/inv_find.h"
#include "products/list_db.h"
#include "resources/find_item.h"
#include "resources/icons.h"
#include "sale/product_search.h"
#include "store/access_check.h"
#include "store/globalsettings.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/amazon.h"

namespace {

constexpr int kRightOnlineSearch = 19;
constexpr int kRightAdvancedFind = 57;
constexpr int kColumnCount = 4;
constexpr int kIdColumn = 3;
constexpr COLORREF kListBackground = RGB(235, 255, 255);

struct CFindColumn {
    int Term;  // 0: the heading below
    const char* Heading;
    int Format;
};
// The order is fixed by the code below: the item number has to be column 0, where the label
// printing looks for it, and the ID has to be at kIdColumn.
const CFindColumn kColumns[kColumnCount] = {
    {70, "", LVCFMT_LEFT}, {22, "", LVCFMT_LEFT}, {26, "", LVCFMT_RIGHT}, {0, "ID", LVCFMT_LEFT}};

void MakeIconButton(CButtonST& button, int id, CWnd* dialog, UINT icon) {
    button.SubclassDlgItem(id, dialog);
    button.SetIcon(icon, kIconSize, kIconSize);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFindItem, CDialog)
    ON_EN_CHANGE(IDC_FI_TEXT, OnTextChange)
    ON_MESSAGE(CFindItem::kRefillMessage, OnRefill)
    ON_NOTIFY(NM_CLICK, IDC_FI_LIST, OnListClick)
    ON_BN_CLICKED(IDC_FI_ADVANCED, OnAdvanced)
    ON_BN_CLICKED(IDC_FI_ALTERNATIVES, OnAlternatives)
    ON_BN_CLICKED(IDC_FI_ONLINE, OnOnline)
    ON_BN_CLICKED(IDC_FI_PRINT, OnPrint)
END_MESSAGE_MAP()

CFindItem::CFindItem(CWnd* parent) : CDialog(IDD_FIND_ITEM, parent) {}

BOOL CFindItem::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_FI_LIST, this);
    for (int c = 0; c < kColumnCount; ++c) {
        const CFindColumn& column = kColumns[c];
        List.InsertColumn(c, column.Term ? TermTable.Term(column.Term) : column.Heading, column.Format,
                          GlobalSettings.FindProductWidths[c]);
    }
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.SetBkColor(kListBackground);
    List.SetTextBkColor(kListBackground);
    MakeIconButton(Online, IDC_FI_ONLINE, this, IDI_FIND_ONLINE);
    MakeIconButton(Print, IDC_FI_PRINT, this, IDI_FIND_PRINT);
    MakeIconButton(Cancel, IDCANCEL, this, IDI_CANCEL);
    Online.SetWindowText("");
    FoundProductNumber = 0;
    // FoundItemNumber is input as well as result: what the caller put there becomes the first
    // search text.
    SetDlgItemText(IDC_FI_TEXT, FoundItemNumber);
    FillList();
    GetDlgItem(IDC_FI_TEXT)->SetFocus();
    return FALSE;
}

void CFindItem::FillList() {
    const CFoundProducts found = FindProducts(GetDlgItemText(IDC_FI_TEXT));
    List.DeleteAllItems();
    // One more than the products found, to leave room for the row that says the list is full.
    List.SetItemCount(static_cast<int>(found.Positions.size()) + 1);
    std::lock_guard lock(ProductIndexMutex());
    for (int position : found.Positions) {
        // The search ran before the lock was taken, so the index may have become shorter since; a
        // position past its end is skipped.
        if (position >= static_cast<int>(ProductIndexEntries.size())) continue;
        const CProductIndexEntry& entry = ProductIndexEntries[static_cast<size_t>(position)];
        // Summaries and index entries share their positions, so both are read under the same lock.
        const CProductSummary& summary = ProductSummaries[static_cast<size_t>(position)];
        const int row = List.InsertItem(List.GetItemCount(), FieldText(entry.ItemNumber));
        List.SetItemText(row, 1, FieldText(summary.Description));
        List.SetItemText(row, 2, FormatNumber(summary.Price));
        // The row keeps the product's number, not its position, because positions can shift while
        // the window is open.
        List.SetItemText(row, kIdColumn, StrFormatWord("%u", entry.Number));
    }
    // The list sorts by its first column: this row comes first.
    if (found.Full) List.InsertItem(List.GetItemCount(), kFindListFull);
}

// Posted so that the edit control finishes handling the keystroke before the list is rebuilt.
void CFindItem::OnTextChange() { PostMessage(kRefillMessage); }

LRESULT CFindItem::OnRefill(WPARAM, LPARAM) {
    FillList();
    return 0;
}

void CFindItem::ChooseRow(int row) {
    const std::string id = List.GetItemText(row, kIdColumn);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole text must be a number that fits 16 bits: 70000 would otherwise be cast to 4464,
    // another product.
    if (id.empty() || error != std::errc() || end != id.data() + id.size() || number > 0xFFFF) return;
    std::string itemNumber;
    {
        std::lock_guard lock(ProductIndexMutex());
        const int position = FindProductIndex(static_cast<uint16_t>(number));
        // The product may have been deleted since the list was filled; the window then stays open.
        if (position < 0) return;
        itemNumber = FieldText(ProductIndexEntries[static_cast<size_t>(position)].ItemNumber);
    }
    // The lock has ended with the block above, so the index is not held while the widths are
    // stored and the dialog closes.
    Choose(static_cast<uint16_t>(number), itemNumber);
}

void CFindItem::Choose(uint16_t number, const std::string& itemNumber) {
    FoundProductNumber = number;
    FoundItemNumber = itemNumber;
    StoreWidths();
    EndDialog(IDOK);
}

void CFindItem::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A click on the empty part of the list reports row -1.
    if (click->iItem >= 0) ChooseRow(click->iItem);
}

void CFindItem::StoreWidths() {
    int widths[kColumnCount];
    for (int c = 0; c < kColumnCount; ++c) widths[c] = List.GetColumnWidth(c);
    GlobalSettings.SetFindProductWidths(widths);
}

void CFindItem::ScrollTo(int row) {
    const int count = List.GetItemCount();
    if (count == 0) return;
    // Targets beyond either end are clamped, so the key handler can compute them without checks:
    // in a list of 30 rows, 38 becomes 29.
    List.EnsureVisible(std::clamp(row, 0, count - 1), FALSE);
}

BOOL CFindItem::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        const int top = List.GetTopIndex();
        const int page = List.GetCountPerPage();
        switch (msg->wParam) {
        case VK_RETURN:
        case VK_TAB:
            // Enter and Tab choose only when a single row is left. TRUE swallows them in any case,
            // so Enter cannot press the default button and Tab cannot leave the text field.
            if (List.GetItemCount() == 1) ChooseRow(0);
            return TRUE;
        // EnsureVisible scrolls just far enough, so the target is the row that should appear at
        // the edge. With top row 20 and 10 rows per page, Page Up asks for row 11 and shows 11 to
        // 20; Page Down asks for 38 and shows 29 to 38. One old row stays in view each way.
        case VK_PRIOR: ScrollTo(top - page + 1); return TRUE;
        case VK_NEXT: ScrollTo(top + 2 * page - 2); return TRUE;
        case VK_UP: ScrollTo(top - 1); return TRUE;
        // Row top + page is the first one below the view, so the list moves down by one row.
        case VK_DOWN: ScrollTo(top + page); return TRUE;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CFindItem::OnCancel() {
    // Cancel keeps the column widths too; only the choice is dropped.
    StoreWidths();
    EndDialog(IDCANCEL);
}

void CFindItem::OnAdvanced() {
    if (AccessRefused(kRightAdvancedFind)) return;
    CListDB find;
    find.SearchText = GetDlgItemText(IDC_FI_TEXT);
    if (find.DoModal() == IDOK) Choose(find.ChosenProduct, find.ChosenItemNumber);
}

void CFindItem::OnAlternatives() {
    CInvFind find;
    find.AddFlag = AlternativesMode;
    find.SearchText = GetDlgItemText(IDC_FI_TEXT);
    // Its OK with no product shown chooses nothing; this window then stays.
    if (find.DoModal() == IDOK && find.ChosenProduct != 0) Choose(find.ChosenProduct, find.ChosenItemNumber);
}

void CFindItem::OnOnline() {
    {
        CKeepSecurity keep;
        if (AccessRefused(kRightOnlineSearch)) return;
        // The typed text goes back to the caller as the item number. Together with IDOK and
        // product number 0 it tells this exit from a chosen product, so a caller has to check the
        // number and not just IDOK.
        FoundItemNumber = GetDlgItemText(IDC_FI_TEXT);
        CAmazon search;
        search.Query = FoundItemNumber;
        search.DoModal();
    }
    // Left through the online search: no product, and the widths stay as stored.
    FoundProductNumber = 0;
    EndDialog(IDOK);
}

// Column 0 holds the item numbers the labels are printed for.
void CFindItem::OnPrint() { PrintListedProductLabels(List, 0); }
