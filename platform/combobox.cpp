/*
 * Carries out the list and edit-line operations of a combo box on the Qt widget behind the window.
 * A method first looks that widget up and, finding none of the right class, answers CB_ERR or an
 * empty result, or does nothing. Changes to the items, the selection or the popup run under
 * QuietScope, so the parent hears of the user's actions and not of these calls. Adding in order
 * and searching rest on SortedPlace and FindIn, which read the items through ComboText.
 */
#include "platform/combobox.h"

#include "platform/combobox_qt.h"

QWidget* MakeComboWidget(const CControlTemplate& t, QWidget* parent) {
    // The low two bits hold the combo's type: 1 (simple) and 2 (drop-down) get an edit line, 3
    // (drop-down list) does not.
    DWORD type = t.Style & 3;
    auto* c = new ComboWidget(parent, type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // The template height becomes a row count of at least five: a Cy of 120 gives 12, while 30
    // would give 3 and is raised to 5.
    c->setMaxVisibleItems(std::max(5, t.Cy / 10));
    c->setFocusPolicy(Qt::StrongFocus);
    return c;
}

// ---- CComboBox ----
namespace {
std::function<std::string(int)> ComboText(QComboBox* c) {
    return [c](int i) { return AnsiText(c->itemText(i)); };
}
}  // namespace

int CComboBox::AddString(const std::string& text) {
    auto* c = Widget<ComboWidget>(this);
    if (!c) return CB_ERR;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    // The search halves the list, so it finds the right place only while the items are in order;
    // an InsertString at a chosen index can break that.
    int at = rec->Style & CBS_SORT ? SortedPlace(c->count(), ComboText(c), text) : c->count();
    return InsertString(at, text);
}

int CComboBox::InsertString(int index, const std::string& text) {
    auto* c = Widget<ComboWidget>(this);
    if (!c) return CB_ERR;
    if (index < 0 || index > c->count()) index = c->count();
    QuietScope q(c);
    QString edit = c->isEditable() ? c->currentText() : QString();
    // Noted before the insertion, because Qt selects the first item put into an empty box.
    int selected = c->currentIndex();
    c->insertItem(index, QText(text), QVariant::fromValue<qulonglong>(0));
    // Inserting never selects: the selection stays what it was.
    if (selected < 0) c->setCurrentIndex(-1);
    // Clearing the selection empties the edit line too, so text typed there earlier is put back.
    if (c->isEditable() && selected < 0) c->setEditText(edit);
    return index;
}

int CComboBox::DeleteString(int index) {
    auto* c = Widget<ComboWidget>(this);
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    QuietScope q(c);
    // Asked before the removal, after which Qt may have moved the selection to a neighbour.
    bool wasSelected = c->currentIndex() == index;
    c->removeItem(index);
    if (wasSelected) c->setCurrentIndex(-1);
    return c->count();
}

void CComboBox::ResetContent() {
    if (auto* c = Widget<ComboWidget>(this)) {
        QuietScope q(c);
        c->clear();
        if (c->isEditable()) c->setEditText(QString());
    }
}

int CComboBox::GetCount() const {
    auto* c = Widget<QComboBox>(this);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    auto* c = Widget<QComboBox>(this);
    return c ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto* c = Widget<ComboWidget>(this);
    if (!c) return CB_ERR;
    QuietScope q(c);
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        // Needed even when nothing was selected: setCurrentIndex(-1) then changes nothing, and
        // typed text would stay.
        if (c->isEditable()) c->setEditText(QString());
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

int CComboBox::GetLBText(int index, std::string& text) const {
    auto* c = Widget<QComboBox>(this);
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    text = AnsiText(c->itemText(index));
    return static_cast<int>(text.size());
}

std::string CComboBox::GetLBText(int index) const {
    std::string text;
    GetLBText(index, text);
    return text;
}

int CComboBox::GetLBTextLen(int index) const {
    std::string text;
    return GetLBText(index, text);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    auto* c = Widget<QComboBox>(this);
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    auto* c = Widget<QComboBox>(this);
    if (!c || index < 0 || index >= c->count()) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(c->itemData(index).toULongLong());
}

int CComboBox::FindString(int start, const std::string& text) const {
    auto* c = Widget<QComboBox>(this);
    return c ? FindIn(c->count(), ComboText(c), start, text, false) : CB_ERR;
}

int CComboBox::FindStringExact(int start, const std::string& text) const {
    auto* c = Widget<QComboBox>(this);
    return c ? FindIn(c->count(), ComboText(c), start, text, true) : CB_ERR;
}

int CComboBox::SelectString(int start, const std::string& text) {
    int i = FindString(start, text);
    // A failed search keeps the old selection, which SetCurSel(-1) would clear.
    if (i >= 0) SetCurSel(i);
    return i;
}

void CComboBox::ShowDropDown(BOOL show) {
    if (auto* c = Widget<ComboWidget>(this)) {
        QuietScope q(c);
        show ? c->showPopup() : c->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const {
    auto* c = Widget<ComboWidget>(this);
    return c && c->Dropped;
}

void CComboBox::LimitText(int chars) {
    if (auto* c = Widget<QComboBox>(this); c && c->lineEdit()) c->lineEdit()->setMaxLength(chars <= 0 ? 32767 : chars);
}

void CComboBox::SetEditSel(int start, int end) {
    if (auto* c = Widget<QComboBox>(this); c && c->lineEdit()) {
        int n = static_cast<int>(c->lineEdit()->text().size());
        if (end < 0 || end > n) end = n;
        // Qt takes a start and a length: in "hello", 1 to 3 selects two characters from 1, and 0
        // to -1 selects all five.
        c->lineEdit()->setSelection(std::clamp(start, 0, n), end - std::clamp(start, 0, n));
    }
}
