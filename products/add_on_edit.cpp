/*
 * Edits a product's add-on slots, their default marks and two limits, and stores or loads such
 * sets as named groups. CAddModEdit works on a copy, Slots; clicks that change it go through
 * CheckDefaults, which packs and redraws, and OnOK copies the result to the public fields.
 * RowSlots links visible rows to slots, so FillAddOns must run after slots move. The product and
 * group lists keep ids as text in a zero-width first column, which is parsed when a row is chosen.
 */
#include "products/add_on_edit.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <mutex>

#include "input/prompts.h"
#include "platform/button.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/add_ons.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListText = RGB(10, 0, 255);
constexpr COLORREF kListBack = RGB(245, 250, 255);
constexpr int kListPointTenths = 120;
constexpr int kDefaultColumn = 3;  // "X" of the add-on list

// The font belongs to the caller because a list control uses the handle without copying it; it
// must outlive that use.
void StyleList(CListCtrl& list, CFont& font) {
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SetTextColor(kListText);
    list.SetBkColor(kListBack);
    list.SetTextBkColor(kListBack);
    std::string face = FieldText(LocalSet.ScreenFont);
    if (face.empty()) face = "Arial";
    if (font.CreatePointFont(kListPointTenths, face)) list.SetFont(&font);
}

bool InIndex(uint16_t number) { return number != 0 && FindProductIndex(number) >= 0; }

void Beep() { SoundBeep(100, 200); }

// A field filled to its last byte has no terminator; find then returns the end and the view covers
// all N characters. The view borrows the field and must not outlive it.
template <size_t N>
std::string_view FieldView(const char (&field)[N]) {
    const char* end = std::find(field, field + N, '\0');
    return {field, static_cast<size_t>(end - field)};
}

// The whole text must be a number that fits 16 bits: "12x" leaves a character over, "70000" is out
// of range and empty text is no number, so all three fail.
bool ParseDecimal(const std::string& text, uint16_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// A number already present is not refused and takes another slot. The default bit is not touched;
// after Pack the free slots have theirs clear, so a new add-on starts unmarked.
bool CAddOnSlots::Add(uint16_t number) {
    for (uint16_t& slot : AddOns)
        if (slot == 0) {
            slot = number;
            return true;
        }
    return false;
}

void CAddOnSlots::Remove(int n) {
    if (n < 1 || n > kAddOnSlots) return;
    AddOns[n - 1] = 0;
    Bits &= ~(1u << (n - 1));
}

// Slots {10, 0, 20} with Bits 101 binary become {10, 20, 0} with 011: slot 3 moves to slot 2 and
// takes its bit along. Bits of empty slots are dropped.
void CAddOnSlots::Pack() {
    uint16_t packed[kAddOnSlots] = {};
    uint32_t bits = 0;
    int to = 0;
    for (int n = 0; n < kAddOnSlots; ++n) {
        if (AddOns[n] == 0) continue;
        packed[to] = AddOns[n];
        if (Bits & (1u << n)) bits |= 1u << to;
        ++to;
    }
    std::copy(std::begin(packed), std::end(packed), AddOns);
    Bits = bits;
}

bool CAddOnSlots::Empty() const {
    return std::all_of(std::begin(AddOns), std::end(AddOns), [](uint16_t n) { return n == 0; });
}

// A maximum of 0 means no limit, matching "All" at index 0 of the box. With a maximum of 2 and
// Bits 0x7, three defaults exceed it.
bool CAddOnSlots::DefaultsExceed(uint8_t maxChoices) const {
    return maxChoices > 0 && maxChoices < std::popcount(Bits);
}

std::vector<CAddOnProductRow> FilterAddOnProducts(const std::string& filter, bool& full) {
    full = false;
    const std::string needle = AnsiUpper(filter);
    const auto& upper = AnsiUpperTable();
    std::vector<CAddOnProductRow> rows;
    // The index and the summaries are parallel arrays matched by position, so the lock is held for
    // the whole scan.
    std::lock_guard lock(ProductIndexMutex());
    const size_t count =
        std::min<size_t>(ProductIndex.Count, std::min(ProductIndexEntries.size(), ProductSummaries.size()));
    // "description item#", upper-cased in place: no text is made per product.
    char joined[sizeof(CProductSummary::Description) + 1 + kItemNumberWidth];
    for (size_t p = 0; p < count; ++p) {
        const CProductIndexEntry& entry = ProductIndexEntries[p];
        if (entry.Number == 0) continue;
        const CProductSummary& summary = ProductSummaries[p];
        if (!needle.empty()) {
            size_t n = 0;
            // The cast is needed because a plain char above 127 may be negative and would index
            // before the table.
            for (char c : FieldView(summary.Description)) joined[n++] = upper[static_cast<unsigned char>(c)];
            // The space lets a filter span both parts: "cola 12" finds "Cola" with item number
            // "123".
            joined[n++] = ' ';
            for (char c : FieldView(entry.ItemNumber)) joined[n++] = upper[static_cast<unsigned char>(c)];
            if (std::string_view(joined, n).find(needle) == std::string_view::npos) continue;
        }
        // Tested after the filter, so full is set by match 2,001; exactly 2,000 matches leave it
        // false.
        if (rows.size() == kAddOnListRows) {
            full = true;
            break;
        }
        rows.push_back({entry.Number, FieldText(summary.Description), FormatNumber(summary.Price)});
    }
    return rows;
}

BEGIN_MESSAGE_MAP(CAddModEdit, CDialog)
    ON_EN_CHANGE(IDC_AO_FILTER, OnFilterChange)
    ON_NOTIFY(NM_CLICK, IDC_AO_PRODUCTS, OnProductClick)
    ON_NOTIFY(NM_CLICK, IDC_AO_ADD_ONS, OnAddOnClick)
    ON_BN_CLICKED(IDC_AO_LOAD, OnLoadSelection)
    ON_BN_CLICKED(IDC_AO_SAVE, OnSaveSelection)
END_MESSAGE_MAP()

CAddModEdit::CAddModEdit(CWnd* parent) : CDialog(IDD_ADD_MOD_EDIT, parent) {}

BOOL CAddModEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    std::copy(std::begin(AddOns), std::end(AddOns), Slots.AddOns);
    Slots.Bits = AddOnBits;
    Products.SubclassDlgItem(IDC_AO_PRODUCTS, this);
    AddOnList.SubclassDlgItem(IDC_AO_ADD_ONS, this);
    MaxBox.SubclassDlgItem(IDC_AO_MAX, this);
    FreeBox.SubclassDlgItem(IDC_AO_FREE, this);
    StyleList(Products, ListFont);
    StyleList(AddOnList, ListFont);
    Products.InsertColumn(0, "ID", LVCFMT_LEFT, 0);
    Products.InsertColumn(1, TermTable.Term(10), LVCFMT_LEFT, 210);
    Products.InsertColumn(2, TermTable.Term(26), LVCFMT_RIGHT, 70);
    AddOnList.InsertColumn(0, "ID", LVCFMT_LEFT, 0);
    AddOnList.InsertColumn(1, TermTable.Term(141), LVCFMT_LEFT, 205);
    AddOnList.InsertColumn(2, TermTable.Term(26), LVCFMT_RIGHT, 70);
    AddOnList.InsertColumn(kDefaultColumn, "X", LVCFMT_RIGHT, 20);
    MaxBox.AddString("All");
    // The list index serves as the value: 0 is no limit and k is k choices. It stops at 31, since
    // a limit of 32 could exclude nothing.
    for (int k = 1; k < kAddOnSlots; ++k) MaxBox.AddString(std::to_string(k) + " of");
    for (int k = 0; k <= kAddOnSlots; ++k) FreeBox.AddString(std::to_string(k));
    MaxBox.SetCurSel(std::min<int>(AddOnMax, kAddOnSlots - 1));
    FreeBox.SetCurSel(std::min<int>(AddOnFree, kAddOnSlots));
    CheckDlgButton(IDC_AO_DONT_ASK, (Options4 & 0x04) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AO_ROLL_UP, (Options4 & 0x80) ? BST_CHECKED : BST_UNCHECKED);
    FillAddOns();
    FillProducts();
    return TRUE;
}

void CAddModEdit::FillProducts() {
    bool full = false;
    const std::vector<CAddOnProductRow> rows = FilterAddOnProducts(GetDlgItemText(IDC_AO_FILTER), full);
    Products.SetRedraw(FALSE);
    Products.DeleteAllItems();
    Products.SetItemCount(kAddOnListRows + 1);
    int row = 0;
    for (const CAddOnProductRow& product : rows) {
        Products.InsertItem(row, std::to_string(product.Number));
        Products.SetItemText(row, 1, product.Description);
        Products.SetItemText(row, 2, product.Price);
        ++row;
    }
    if (full) Products.InsertItem(row, kAddOnListFull);
    Products.SetRedraw(TRUE);
}

// A slot whose product is not in the index gets no row but stays in Slots. With just slots 1 and 3
// shown, row 1 stands for slot 3, which RowSlots records for OnAddOnClick.
void CAddModEdit::FillAddOns() {
    AddOnList.DeleteAllItems();
    RowSlots.clear();
    std::lock_guard lock(ProductIndexMutex());
    for (int n = 1; n <= kAddOnSlots; ++n) {
        const uint16_t number = Slots.AddOns[n - 1];
        const int at = number != 0 ? FindProductIndex(number) : -1;
        if (at < 0 || at >= static_cast<int>(ProductSummaries.size())) continue;
        const CProductSummary& summary = ProductSummaries[static_cast<size_t>(at)];
        const int row = static_cast<int>(RowSlots.size());
        AddOnList.InsertItem(row, std::to_string(number));
        AddOnList.SetItemText(row, 1, FieldText(summary.Description));
        AddOnList.SetItemText(row, 2, FormatNumber(summary.Price));
        AddOnList.SetItemText(row, kDefaultColumn, (Slots.Bits & (1u << (n - 1))) ? "X" : "");
        RowSlots.push_back(n);
    }
}

// Pack comes first, so that the count covers used slots alone and FillAddOns maps rows to the
// moved slots. The warning undoes nothing.
void CAddModEdit::CheckDefaults() {
    Slots.Pack();
    const int max = MaxBox.GetCurSel();
    if (Slots.DefaultsExceed(static_cast<uint8_t>(std::max(max, 0)))) AfxMessageBox(kAddOnDefaultsExceed);
    FillAddOns();
}

void CAddModEdit::OnFilterChange() { FillProducts(); }

// A click adds; a double click is a click before it, and adds nothing more.
void CAddModEdit::OnProductClick(NMHDR* header, LRESULT*) {
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (row < 0 || row >= Products.GetItemCount()) return;
    uint16_t number = 0;
    const std::string id = Products.GetItemText(row, 0);
    if (!ParseDecimal(id, number) || !InIndex(number)) return;  // the marker row too
    if (!Slots.Add(number)) {
        AfxMessageBox(kAddOnMaximum);
        return;
    }
    CheckDefaults();
}

void CAddModEdit::OnAddOnClick(NMHDR* header, LRESULT*) {
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    if (click->iItem < 0 || click->iItem >= static_cast<int>(RowSlots.size())) return;
    const int n = RowSlots[static_cast<size_t>(click->iItem)];
    if (click->iSubItem == kDefaultColumn) {
        Slots.Toggle(n);
    } else {
        if (AfxMessageBox(kAddOnRemove, MB_YESNO) != IDYES) return;
        Slots.Remove(n);
    }
    CheckDefaults();
}

// The replace question is asked only when rows are shown. A cancelled window or a group that
// cannot be read leaves slots and limits as they were.
void CAddModEdit::OnLoadSelection() {
    if (AddOnList.GetItemCount() > 0 && AfxMessageBox(kAddOnReplaceAll, MB_YESNO) != IDYES) return;
    CAddOnGroups groups(this);
    if (groups.DoModal() == IDOK) {
        CAddOnGroup group;
        if (group.ReadById(groups.ChosenId)) {
            std::copy(std::begin(group.AddOns), std::end(group.AddOns), Slots.AddOns);
            Slots.Bits = group.DefaultChoices;
            MaxBox.SetCurSel(std::min<int>(group.MaxChoices, kAddOnSlots - 1));
            FreeBox.SetCurSel(std::min<int>(group.FreeChoices, kAddOnSlots));
        }
    }
    FillAddOns();
}

// Saves the working copy with the limits now shown, so the group does not depend on this dialog
// ending with OK.
void CAddModEdit::OnSaveSelection() {
    if (AddOnList.GetItemCount() == 0) {
        Beep();
        return;
    }
    CAddOnGroup group;
    group.MaxChoices = static_cast<uint8_t>(std::max(MaxBox.GetCurSel(), 0));
    group.FreeChoices = static_cast<uint8_t>(std::max(FreeBox.GetCurSel(), 0));
    group.DefaultChoices = Slots.Bits;
    std::copy(std::begin(Slots.AddOns), std::end(Slots.AddOns), group.AddOns);
    CAskDesc2 ask;
    ask.Caption = kAddOnGroupName;
    ask.Prompt = kAddOnGroupName;
    if (ask.DoModal() != IDOK) return;
    group.SetName(ask.Text);
    if (!group.Save()) AfxMessageBox("The Add-On groups could not be saved.");
}

void CAddModEdit::OnOK() {
    std::copy(std::begin(Slots.AddOns), std::end(Slots.AddOns), AddOns);
    AddOnBits = Slots.Bits;
    AddOnMax = static_cast<uint8_t>(std::max(MaxBox.GetCurSel(), 0));
    AddOnFree = static_cast<uint8_t>(std::max(FreeBox.GetCurSel(), 0));
    // 0x84 is 0x04 and 0x80 together: both are cleared, then set again from the boxes, and the
    // other bits are kept. 0x85 with both boxes clear becomes 0x01.
    Options4 = static_cast<uint8_t>(Options4 & ~0x84);
    if (IsDlgButtonChecked(IDC_AO_DONT_ASK)) Options4 |= 0x04;
    if (IsDlgButtonChecked(IDC_AO_ROLL_UP)) Options4 |= 0x80;
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CAddOnGroups, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_AO_PRODUCTS, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_AO_PRODUCTS, OnListDoubleClick)
END_MESSAGE_MAP()

CAddOnGroups::CAddOnGroups(CWnd* parent) : CDialog(IDD_ADD_ON_GROUPS, parent) {}

BOOL CAddOnGroups::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_AO_PRODUCTS, this);
    StyleList(List, ListFont);
    List.InsertColumn(0, "ID", LVCFMT_LEFT, 0);
    List.InsertColumn(1, TermTable.Term(22), LVCFMT_LEFT, 210);
    int row = 0;
    for (const CAddOnGroup& group : ReadAddOnGroups()) {
        List.InsertItem(row, std::to_string(group.Id));
        List.SetItemText(row, 1, group.GetName());
        ++row;
    }
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

// A click off the rows enables OK as well, so OnOK checks for a selected row itself.
void CAddOnGroups::OnListClick(NMHDR*, LRESULT*) { GetDlgItem(IDOK)->EnableWindow(TRUE); }

void CAddOnGroups::OnListDoubleClick(NMHDR*, LRESULT*) { OnOK(); }

// Also called by a double click. Without a row or a readable id it beeps and leaves the window
// open; the base OnOK runs last because it closes the window.
void CAddOnGroups::OnOK() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    uint16_t id = 0;
    if (row < 0 || !ParseDecimal(List.GetItemText(row, 0), id)) {
        Beep();
        return;
    }
    ChosenId = id;
    CDialog::OnOK();
}
