/*
 * Carries out the list box calls on a Qt list widget that is looked up from the window at each
 * call. Text passes between ANSI and Qt strings on the way in and out, and a row's number is kept
 * in the item under Qt::UserRole. AddString and SelectString build on InsertString, FindString and
 * SetCurSel, so the index rules of those hold for them too.
 */
#include "platform/listbox.h"

#include "platform/listbox_qt.h"

// Extended selection wins when both style bits are set; with neither, one row at most can be
// selected.
QWidget* MakeListBoxWidget(const CControlTemplate& t, QWidget* parent) {
    auto* l = new ListBoxWidget(parent);
    if (t.Style & LBS_EXTENDEDSEL) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (t.Style & LBS_MULTIPLESEL) l->setSelectionMode(QAbstractItemView::MultiSelection);
    else l->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt may then measure one row and use its size for all, which keeps long lists quick.
    l->setUniformItemSizes(true);
    return l;
}

// ---- CListBox ----
namespace {
// The function holds the bare widget pointer and checks no index, so it is for use within the
// calling method and for existing rows only.
std::function<std::string(int)> ListText(QListWidget* l) {
    return [l](int i) { return AnsiText(l->item(i)->text()); };
}
}  // namespace

int CListBox::AddString(const std::string& text) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l) return LB_ERR;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    // With LBS_SORT the place depends on the rows already there; otherwise the text goes to the
    // end.
    int at = rec->Style & LBS_SORT ? SortedPlace(l->count(), ListText(l), text) : l->count();
    return InsertString(at, text);
}

int CListBox::InsertString(int index, const std::string& text) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l) return LB_ERR;
    // An index of -1 or past the end appends. The sort style is not looked at here, so an explicit
    // index can break the order AddString keeps.
    if (index < 0 || index > l->count()) index = l->count();
    QuietScope q(l);
    auto* item = new QListWidgetItem(QText(text));
    // A new row starts with the number 0, which GetItemData returns until SetItemData is called.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    l->insertItem(index, item);
    return index;
}

int CListBox::DeleteString(int index) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    QuietScope q(l);
    // takeItem hands the item over to the caller, so it must be deleted here. The result is the
    // count of rows left.
    delete l->takeItem(index);
    return l->count();
}

void CListBox::ResetContent() {
    if (auto* l = Widget<ListBoxWidget>(this)) {
        QuietScope q(l);
        l->clear();
    }
}

int CListBox::GetCount() const {
    auto* l = Widget<QListWidget>(this);
    return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    auto* l = Widget<QListWidget>(this);
    if (!l) return LB_ERR;
    // Clearing the selection can leave Qt's current row in place, so single selection asks for the
    // selected row. The other modes return the current row, selected or not.
    if (l->selectionMode() == QAbstractItemView::SingleSelection) {
        auto sel = l->selectedItems();
        return sel.isEmpty() ? LB_ERR : l->row(sel.front());
    }
    return l->currentRow();
}

int CListBox::SetCurSel(int index) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l) return LB_ERR;
    QuietScope q(l);
    // A negative index clears the selection and counts as success (0); one past the end clears it
    // too but returns LB_ERR.
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        return index < 0 ? 0 : LB_ERR;
    }
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    l->scrollToItem(l->item(index));
    return index;
}

// Returns the length in ANSI bytes; on LB_ERR text is left untouched.
int CListBox::GetText(int index, std::string& text) const {
    auto* l = Widget<QListWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    text = AnsiText(l->item(index)->text());
    return static_cast<int>(text.size());
}

// An empty result means either an empty row or an index out of range; the other overload tells
// them apart.
std::string CListBox::GetText(int index) const {
    std::string text;
    GetText(index, text);
    return text;
}

int CListBox::GetTextLen(int index) const {
    std::string text;
    return GetText(index, text);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    auto* l = Widget<QListWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
    auto* l = Widget<QListWidget>(this);
    // The error is -1 turned into an unsigned value, all bits set, so a row storing that same
    // number looks like a failure.
    if (!l || index < 0 || index >= l->count()) return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(l->item(index)->data(Qt::UserRole).toULongLong());
}

int CListBox::FindString(int start, const std::string& text) const {
    auto* l = Widget<QListWidget>(this);
    return l ? FindIn(l->count(), ListText(l), start, text, false) : LB_ERR;
}

int CListBox::FindStringExact(int start, const std::string& text) const {
    auto* l = Widget<QListWidget>(this);
    return l ? FindIn(l->count(), ListText(l), start, text, true) : LB_ERR;
}

// When nothing matches, the selection stays as it was and the negative result is passed on.
int CListBox::SelectString(int start, const std::string& text) {
    int i = FindString(start, text);
    if (i >= 0) SetCurSel(i);
    return i;
}

int CListBox::GetSel(int index) const {
    auto* l = Widget<QListWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    return l->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l) return LB_ERR;
    QuietScope q(l);
    // Index -1 stands for the whole list and sets or clears every row.
    if (index == -1) {
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(select);
        return 0;
    }
    if (index < 0 || index >= l->count()) return LB_ERR;
    l->item(index)->setSelected(select);
    return 0;
}

int CListBox::GetSelCount() const {
    auto* l = Widget<QListWidget>(this);
    return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

// Writes at most max row numbers, in ascending order, and returns how many were written; items
// needs room for that many.
int CListBox::GetSelItems(int max, int* items) const {
    auto* l = Widget<QListWidget>(this);
    if (!l) return LB_ERR;
    int n = 0;
    for (int i = 0; i < l->count() && n < max; ++i)
        if (l->item(i)->isSelected()) items[n++] = i;
    return n;
}

int CListBox::GetTopIndex() const {
    auto* l = Widget<QListWidget>(this);
    if (!l) return LB_ERR;
    // The row under a point just inside the top left corner is the top one; an empty list gives 0.
    QModelIndex i = l->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

int CListBox::SetTopIndex(int index) {
    auto* l = Widget<QListWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}
