/*
 * Implements report and icon list views over a shared kind of model, along with the image lists
 * they draw from. The CListCtrl methods find the widget through ListOf and change the model's Rows
 * and Columns, announcing structural changes by Qt's begin and end calls so that the view keeps
 * step. Selection and focus live in the view's selection model, not in the rows. In the other
 * direction, Wire turns selection changes, header clicks and divider drags into notifications to
 * the parent. MakeListViewWidget has to set the model before it calls Wire, because Wire connects
 * to the selection model that comes with it.
 */
#include "platform/listview.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>

#include "platform/listview_qt.h"

namespace {
// The cast goes sideways from the widget to its ListViewBase part and gives null for a missing
// widget or one of another kind, which the callers check.
ListViewBase* ListOf(const CWnd* wnd) { return dynamic_cast<ListViewBase*>(WindowLayer::ControlWidget(wnd)); }
}  // namespace

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(Rows.size())) return {};
    const Row& row = Rows[static_cast<size_t>(index.row())];
    int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A row may hold fewer texts than there are columns; the cells beyond them show blank.
        return c < static_cast<int>(row.Texts.size()) ? QText(row.Texts[static_cast<size_t>(c)]) : QString();
    case Qt::TextAlignmentRole: return static_cast<int>(Align(c) | Qt::AlignVCenter);
    // An invalid value leaves the choice to the view, which then paints with its palette.
    case Qt::ForegroundRole: return TextColor.isValid() ? QVariant(TextColor) : QVariant();
    case Qt::BackgroundRole: return TextBack.isValid() ? QVariant(TextBack) : QVariant();
    case Qt::DecorationRole: {
        if (c != 0 || row.Image < 0) return {};
        // The list that suits the view comes first, then whichever is set: a report view with only
        // a normal list draws its icons from that one.
        CImageList* list = IconView ? Normal : Small;
        if (!list) list = Normal ? Normal : Small;
        if (!list || row.Image >= list->GetImageCount()) return {};
        // ExtractIcon makes a new handle each time, so it must be released here or every repaint
        // would leak one. The QImage holds its own reference to the pixels.
        HICON icon = list->ExtractIcon(row.Image);
        QImage image = IconImage(icon);
        DestroyIcon(icon);
        return image;
    }
    default: return {};
    }
}

void ListViewBase::Wire() {
    QObject::connect(View->selectionModel(), &QItemSelectionModel::selectionChanged, View,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         // Rows that lost the selection are told before those that gained it.
                         // Moving from row 2 to row 5 sends row 2 with old state LVIS_SELECTED and
                         // new state 0, then row 5 the other way round.
                         auto tell = [this](const QItemSelection& sel, UINT was, UINT now) {
                             std::vector<int> rows;
                             for (const QItemSelectionRange& r : sel)
                                 for (int i = r.top(); i <= r.bottom(); ++i) rows.push_back(i);
                             // Ranges can touch the same row in different columns; sorting and
                             // dropping doubles gives one notice per row, in ascending order.
                             std::sort(rows.begin(), rows.end());
                             rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
                             for (int row : rows) {
                                 NMLISTVIEW n;
                                 n.hdr.code = LVN_ITEMCHANGED;
                                 n.iItem = row;
                                 n.uOldState = was;
                                 n.uNewState = now;
                                 n.uChanged = LVIF_STATE;
                                 // A row number beyond the model's rows is still told, but without
                                 // item data.
                                 if (row < static_cast<int>(Model->Rows.size()))
                                     n.lParam = static_cast<LPARAM>(Model->Rows[static_cast<size_t>(row)].Data);
                                 WindowRecord* r = Rec(View);
                                 if (r) WindowLayer::NotifyHeader(*r, n.hdr);
                             }
                         };
                         tell(deselected, LVIS_SELECTED, 0);
                         tell(selected, 0, LVIS_SELECTED);
                     });
    // Only the report view is a table with a header; the icon view sends no column notifications.
    if (auto* table = dynamic_cast<QTableView*>(View)) {
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, View, [this](int section) {
            NMLISTVIEW n;
            n.hdr.code = LVN_COLUMNCLICK;
            n.iSubItem = section;
            TellHeader(View, n.hdr);
        });
        QHeaderView* header = table->horizontalHeader();
        // A drag resizes the column many times; the window hears once, when the button is let go.
        QObject::connect(header, &QHeaderView::sectionResized, View, [this](int section, int, int) {
            // A resize without the left button down, such as SetColumnWidth called from code, is
            // not taken for a drag. The last section seen is the one reported.
            if (QApplication::mouseButtons() & Qt::LeftButton) TrackedSection = section;
        });
        QObject::connect(header, &QHeaderView::sectionHandleDoubleClicked, View, [this](int section) {
            TellDivider(HDN_DIVIDERDBLCLICK, section);
        });
        // Qt delivers the header's mouse events to its viewport, so a filter on the header itself
        // would miss the release.
        header->viewport()->installEventFilter(new DividerWatch(this, header));
    }
}

// The column travels in iSubItem, as it does for LVN_COLUMNCLICK.
void ListViewBase::TellDivider(UINT code, int section) {
    NMLISTVIEW n;
    n.hdr.code = code;
    n.iSubItem = section;
    TellHeader(View, n.hdr);
}

bool DividerWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && List->TrackedSection >= 0) {
        const int section = List->TrackedSection;
        // Cleared before the parent is told, so that events handled inside its handler do not
        // report the same drag again.
        List->TrackedSection = -1;
        List->TellDivider(HDN_ENDTRACK, section);
    }
    // The base class returns false, so the header still gets the release and ends its own drag.
    return QObject::eventFilter(watched, event);
}

// Builds a table for LVS_REPORT and an icon view for every other list type.
QWidget* MakeListViewWidget(const CControlTemplate& t, QWidget* parent) {
    QWidget* w = nullptr;
    DWORD style = t.Style;
    auto* model = new ListModel();
    ListViewBase* base = nullptr;
    if ((style & LVS_TYPEMASK) == LVS_REPORT) {
        auto* v = new ReportWidget(parent);
        // The header is put in place before the settings below, since they apply to whichever
        // header the table has at that moment.
        v->setHorizontalHeader(new ListHeader(v));
        v->setModel(model);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->verticalHeader()->hide();
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Qt's style can ask for a larger minimum, which would override the row height set next: a
        // font 13 pixels high gives rows of 17.
        v->verticalHeader()->setMinimumSectionSize(1);
        v->verticalHeader()->setDefaultSectionSize(QFontMetrics(parent->font()).height() + 4);
        // Lets a column shrink to nothing, which SetColumnWidth with 0 relies on.
        v->horizontalHeader()->setMinimumSectionSize(0);
        v->horizontalHeader()->setHighlightSections(false);
        v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        v->horizontalHeader()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
        v->horizontalHeader()->setStretchLastSection(false);
        if (style & LVS_NOCOLUMNHEADER) v->horizontalHeader()->hide();
        if (style & LVS_NOSCROLL) {
            v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        v->setShowGrid(false);
        v->setWordWrap(false);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Scrolling down by whole rows keeps a row's upper edge at the top of the view; sideways
        // it goes by pixels, so that wide columns can be read.
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Tab then moves on to the next control instead of from cell to cell.
        v->setTabKeyNavigation(false);
        base = v;
        w = v;
    } else {
        auto* v = new IconWidget(parent);
        // Makes data() prefer the normal image list over the small one.
        model->IconView = true;
        v->setModel(model);
        v->setViewMode(QListView::IconMode);
        v->setResizeMode(QListView::Adjust);
        // Static keeps users from dragging icons about, while Adjust lays them out anew when the
        // view is resized.
        v->setMovement(QListView::Static);
        v->setWordWrap(true);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        base = v;
        w = v;
    }
    // The widget owns the model, which is deleted along with it.
    model->setParent(w);
    base->Model = model;
    base->View = dynamic_cast<QAbstractItemView*>(w);
    base->View->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    // Model and View must be set by now. Setting another model later would bring a new selection
    // model, and the connections made here would not follow.
    base->Wire();
    w->setFocusPolicy(Qt::StrongFocus);
    return w;
}

// ---- CImageList ----
struct CImageList::Images {
    // Single icons are scaled to this size; images cut from a strip take its width but keep the
    // height of the strip.
    QSize Size;
    std::vector<QImage> List;
};

CImageList::CImageList() = default;
// Defined here because Images is complete only in this file, and destroying the list needs the
// complete type.
CImageList::~CImageList() = default;

// Drops the images of an earlier Create. Only the size counts; the flags and the initial and
// growth numbers are ignored.
BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    List = std::make_unique<Images>();
    List->Size = QSize(cx, cy);
    return TRUE;
}

// Returns the index of the new image, or -1 before Create or when the icon has no picture. The
// caller's icon handle is not released.
int CImageList::Add(HICON icon) {
    if (!List) return -1;
    QImage image = IconImage(icon);
    if (image.isNull()) return -1;
    List->List.push_back(image.size() == List->Size ? image : image.scaled(List->Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return static_cast<int>(List->List.size()) - 1;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    if (!List || !bitmap || !bitmap->Get()) return -1;
    HICON icon = CreateIconFromBitmap(*bitmap, mask);
    QImage strip = IconImage(icon);
    DestroyIcon(icon);
    int first = static_cast<int>(List->List.size());
    // A strip of images side by side, each of the list's size.
    int w = List->Size.width() > 0 ? List->Size.width() : strip.width();
    // Cuts whole images only: with width 16 a strip 50 wide gives three, at 0, 16 and 32, and the
    // last 2 pixels are dropped. A strip narrower than one image adds nothing and returns -1;
    // otherwise the result is the index of the first image added.
    for (int x = 0; x + w <= strip.width(); x += w) List->List.push_back(strip.copy(x, 0, w, strip.height()));
    return static_cast<int>(List->List.size()) > first ? first : -1;
}

int CImageList::GetImageCount() const { return List ? static_cast<int>(List->List.size()) : 0; }

BOOL CImageList::DeleteImageList() {
    List.reset();
    return TRUE;
}

// The caller owns the handle returned and releases it with DestroyIcon, as data() does.
HICON CImageList::ExtractIcon(int index) const {
    if (!List || index < 0 || index >= static_cast<int>(List->List.size())) return nullptr;
    return NewIcon(List->List[static_cast<size_t>(index)]);
}

CSize CImageList::GetImageSize() const { return List ? CSize(List->Size.width(), List->Size.height()) : CSize(); }

// ---- CListCtrl ----
int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width, int) {
    ListViewBase* v = ListOf(this);
    if (!v) return -1;
    ListModel* m = v->Model;
    int n = static_cast<int>(m->Columns.size());
    // A column number out of range appends, so the result can differ from the number passed in.
    if (column < 0 || column > n) column = n;
    // The first column is announced as a reset of the whole model, which makes the view drop its
    // selection; later ones are plain insertions that keep it.
    bool first = m->Columns.empty();
    if (first) m->beginResetModel();
    else m->beginInsertColumns(QModelIndex(), column, column);
    m->Columns.insert(m->Columns.begin() + column, ListModel::Column{QText(heading), format});
    // Keeps texts under their own headings: {"a", "b"} with a column inserted at 1 becomes {"a",
    // "", "b"}. Shorter rows need no change.
    for (auto& row : m->Rows)
        if (static_cast<int>(row.Texts.size()) > column) row.Texts.insert(row.Texts.begin() + column, std::string());
    if (first) m->endResetModel();
    else m->endInsertColumns();
    if (auto* t = dynamic_cast<QTableView*>(v->View)) {
        // A negative width means fit the heading: one that measures 40 pixels gets a column of 52.
        if (width < 0) width = QFontMetrics(t->font()).horizontalAdvance(QText(heading)) + 12;
        // The section exists only after the insertion has been announced, so the width is set
        // last.
        t->horizontalHeader()->resizeSection(column, width);
    }
    return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
    ListViewBase* v = ListOf(this);
    if (!v || column < 0 || column >= static_cast<int>(v->Model->Columns.size())) return FALSE;
    ListModel* m = v->Model;
    m->beginRemoveColumns(QModelIndex(), column, column);
    m->Columns.erase(m->Columns.begin() + column);
    // Takes the column's text out of the rows that have one, so that the later texts move left
    // with their headings.
    for (auto& row : m->Rows)
        if (static_cast<int>(row.Texts.size()) > column) row.Texts.erase(row.Texts.begin() + column);
    m->endRemoveColumns();
    return TRUE;
}

int CListCtrl::GetColumnCount() const {
    ListViewBase* v = ListOf(this);
    return v ? static_cast<int>(v->Model->Columns.size()) : 0;
}

int CListCtrl::GetColumnWidth(int column) const {
    ListViewBase* v = ListOf(this);
    auto* t = v ? dynamic_cast<QTableView*>(v->View) : nullptr;
    // An icon view has no columns to measure and gives 0, as does a bad column number.
    if (!t || column < 0 || column >= static_cast<int>(v->Model->Columns.size())) return 0;
    return t->horizontalHeader()->sectionSize(column);
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    ListViewBase* v = ListOf(this);
    auto* t = v ? dynamic_cast<QTableView*>(v->View) : nullptr;
    if (!t || column < 0 || column >= static_cast<int>(v->Model->Columns.size())) return FALSE;
    // Negative widths are cut to 0.
    t->horizontalHeader()->resizeSection(column, std::max(width, 0));
    return TRUE;
}

int CListCtrl::InsertItem(int index, const std::string& text, int image) {
    ListViewBase* v = ListOf(this);
    if (!v) return -1;
    ListModel* m = v->Model;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    int n = static_cast<int>(m->Rows.size());
    // A sort style overrides the index passed in, so callers must use the returned row for
    // SetItemText and SetItemData.
    if (rec->Style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        // A row without texts is compared as an empty string.
        auto at = [m](int i) { return m->Rows[static_cast<size_t>(i)].Texts.empty() ? std::string() : m->Rows[static_cast<size_t>(i)].Texts[0]; };
        index = SortedPlace(n, at, text, rec->Style & LVS_SORTDESCENDING);
    } else if (index < 0 || index > n) {
        index = n;
    }
    ListModel::Row row;
    row.Texts.push_back(text);
    row.Image = image;
    QuietScope q(v->View);
    // Qt has to hear of the insertion before Rows changes, so that it can move selection and focus
    // along with the rows below.
    m->beginInsertRows(QModelIndex(), index, index);
    m->Rows.insert(m->Rows.begin() + index, std::move(row));
    m->endInsertRows();
    return index;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text) {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size()) || subItem < 0) return FALSE;
    // With no columns yet, subitem 0 is still accepted; otherwise the column must exist.
    if (subItem >= std::max<int>(1, static_cast<int>(v->Model->Columns.size()))) return FALSE;
    auto& texts = v->Model->Rows[static_cast<size_t>(item)].Texts;
    // Texts grow as needed: setting subitem 3 of a row with one text fills 1 and 2 with empty
    // strings.
    if (static_cast<int>(texts.size()) <= subItem) texts.resize(static_cast<size_t>(subItem) + 1);
    texts[static_cast<size_t>(subItem)] = text;
    v->Model->Touch(item, subItem);
    return TRUE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size()) || subItem < 0) return {};
    const auto& texts = v->Model->Rows[static_cast<size_t>(item)].Texts;
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(subItem)] : std::string();
}

// This number is what SortItems hands to the comparison and what LVN_ITEMCHANGED carries in
// lParam. It is not shown, so no repaint is needed.
BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return FALSE;
    v->Model->Rows[static_cast<size_t>(item)].Data = data;
    return TRUE;
}

// Returns 0 for a bad row as well as for a stored 0.
DWORD_PTR CListCtrl::GetItemData(int item) const {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return 0;
    return v->Model->Rows[static_cast<size_t>(item)].Data;
}

// The rows below move up by one, so a caller deleting several by number should go from the last to
// the first.
BOOL CListCtrl::DeleteItem(int item) {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return FALSE;
    ListModel* m = v->Model;
    m->beginRemoveRows(QModelIndex(), item, item);
    m->Rows.erase(m->Rows.begin() + item);
    m->endRemoveRows();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    QuietScope q(v->View);
    // A reset makes the view forget its selection and focus along with the rows; the columns stay.
    v->Model->beginResetModel();
    v->Model->Rows.clear();
    v->Model->endResetModel();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    ListViewBase* v = ListOf(this);
    return v ? static_cast<int>(v->Model->Rows.size()) : 0;
}

// Only reserves memory for rows to come; the number of rows does not change.
void CListCtrl::SetItemCount(int count) {
    if (ListViewBase* v = ListOf(this); v && count > 0) v->Model->Rows.reserve(static_cast<size_t>(count));
}

// Only the states named in mask are changed. A negative item means all rows for the selection,
// while the focus part ignores it.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    ListModel* m = v->Model;
    int n = static_cast<int>(m->Rows.size());
    if (item >= n) return FALSE;
    QItemSelectionModel* sel = v->View->selectionModel();
    // Stretches a selection given by column 0 across the whole row.
    auto flags = QItemSelectionModel::Rows;
    if (mask & LVIS_SELECTED) {
        if (item < 0) {
            if (n == 0) return TRUE;
            QItemSelection all(m->index(0, 0), m->index(n - 1, 0));
            sel->select(all, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | flags);
        } else {
            // The selection model does not enforce the view's single selection mode, so without
            // ClearAndSelect a second row would stay selected beside the first.
            bool single = v->View->selectionMode() == QAbstractItemView::SingleSelection;
            auto how = (state & LVIS_SELECTED) ? (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                               : QItemSelectionModel::Deselect;
            sel->select(m->index(item, 0), how | flags);
        }
    }
    if ((mask & LVIS_FOCUSED) && item >= 0) {
        // NoUpdate moves the focus without touching the selection. Taking the focus away works
        // only on the row that has it.
        if (state & LVIS_FOCUSED) sel->setCurrentIndex(m->index(item, 0), QItemSelectionModel::NoUpdate);
        else if (sel->currentIndex().row() == item) sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

// Builds both states and then keeps those asked for; a bad row gives 0.
UINT CListCtrl::GetItemState(int item, UINT mask) const {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return 0;
    UINT state = 0;
    QItemSelectionModel* sel = v->View->selectionModel();
    if (sel->isRowSelected(item, QModelIndex())) state |= LVIS_SELECTED;
    if (sel->currentIndex().isValid() && sel->currentIndex().row() == item) state |= LVIS_FOCUSED;
    return state & mask;
}

int CListCtrl::GetSelectedCount() const {
    ListViewBase* v = ListOf(this);
    return v ? static_cast<int>(v->View->selectionModel()->selectedRows().size()) : 0;
}

int CListCtrl::GetSelectionMark() const {
    ListViewBase* v = ListOf(this);
    if (!v) return -1;
    // The current row serves as the mark, whether it is selected or not.
    QModelIndex i = v->View->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Looks strictly after start, so -1 begins at row 0. LVNI_FOCUSED is tested before LVNI_SELECTED;
// with neither flag the result is simply the next row, or -1 at the end.
int CListCtrl::GetNextItem(int start, UINT flags) const {
    ListViewBase* v = ListOf(this);
    if (!v) return -1;
    int n = static_cast<int>(v->Model->Rows.size());
    if (flags & LVNI_FOCUSED) {
        QModelIndex i = v->View->selectionModel()->currentIndex();
        return i.isValid() && i.row() > start ? i.row() : -1;
    }
    if (flags & LVNI_SELECTED) {
        int best = -1;
        // Qt promises no order for the selected rows, so the smallest one after start is searched
        // for: with 8, 2 and 5 selected and start 2 the result is 5.
        for (const QModelIndex& i : v->View->selectionModel()->selectedRows())
            if (i.row() > start && (best < 0 || i.row() < best)) best = i.row();
        return best;
    }
    return start + 1 < n ? start + 1 : -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    int first = GetNextItem(-1, LVNI_SELECTED);
    // The position is the row plus one, so that row 0 does not look like the null that ends the
    // walk.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(first) + 1);
}

// Returns the row held in pos and moves pos to the next selected one. With rows 0 and 3 selected,
// pos 1 returns 0 and becomes 4; the next call returns 3 and sets pos to null. As the next row is
// found in advance, the caller may deselect the returned row, but deleting it shifts the rows that
// pos refers to.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    if (!pos) return -1;
    int item = static_cast<int>(reinterpret_cast<uintptr_t>(pos)) - 1;
    int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(next) + 1);
    return item;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return FALSE;
    // Qt puts off layout after changes; doing it now gives scrollTo the positions of rows just
    // added.
    v->View->doItemsLayout();
    v->View->scrollTo(v->Model->index(item, 0), QAbstractItemView::EnsureVisible);
    return TRUE;
}

int CListCtrl::GetTopIndex() const {
    ListViewBase* v = ListOf(this);
    if (!v) return 0;
    // rowAt gives -1 when no row is at the top, which becomes 0.
    if (auto* t = dynamic_cast<QTableView*>(v->View)) return std::max(0, t->rowAt(0));
    QModelIndex i = v->View->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

// Counts whole rows: a viewport 100 pixels high with rows of 17 holds 5. An icon view answers with
// all its items.
int CListCtrl::GetCountPerPage() const {
    ListViewBase* v = ListOf(this);
    auto* t = v ? dynamic_cast<QTableView*>(v->View) : nullptr;
    if (!t) return v ? GetItemCount() : 0;
    int h = t->verticalHeader()->defaultSectionSize();
    return h > 0 ? t->viewport()->height() / h : 0;
}

// Shares the search with SubItemHitTest and leaves out the column; flags may be null.
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info;
    info.pt = point;
    int item = SubItemHitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    ListViewBase* v = ListOf(this);
    // The results are reset first, so a miss leaves no old values behind. info itself must not be
    // null.
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    if (!v) return -1;
    // Callers count from the control's corner, indexAt from the viewport, which lies below the
    // header: with a viewport starting 20 pixels down, y 30 becomes 10.
    QPoint vp = v->View->viewport()->mapFrom(v->View, QPoint(info->pt.x, info->pt.y));
    QModelIndex i = v->View->indexAt(vp);
    if (!i.isValid()) return -1;
    info->iItem = i.row();
    info->iSubItem = i.column();
    info->flags = LVHT_ONITEMLABEL;
    return i.row();
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT) const {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return FALSE;
    QRect r = v->View->visualRect(v->Model->index(item, 0));
    // In a table the first cell alone is too narrow, so the rectangle is widened to the last
    // column.
    if (auto* t = dynamic_cast<QTableView*>(v->View)) {
        int last = static_cast<int>(v->Model->Columns.size()) - 1;
        QRect end = t->visualRect(v->Model->index(item, std::max(0, last)));
        r = r.united(end);
    }
    // Back from viewport to control coordinates, the reverse of the step in SubItemHitTest.
    QPoint at = v->View->viewport()->mapTo(v->View, r.topLeft());
    *rect = CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
    return TRUE;
}

BOOL CListCtrl::SetBkColor(COLORREF color) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    QPalette p = v->View->palette();
    // The palette's Base colour fills the area behind the rows; cells with a text background paint
    // over it.
    p.setColor(QPalette::Base, QColorOf(color));
    v->View->setPalette(p);
    return TRUE;
}

COLORREF CListCtrl::GetBkColor() const {
    ListViewBase* v = ListOf(this);
    return v ? ColorRefOf(v->View->palette().color(QPalette::Base)) : 0;
}

BOOL CListCtrl::SetTextColor(COLORREF color) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    v->Model->TextColor = QColorOf(color);
    // The colour is stored without a model signal, so the repaint that makes data() hand it out
    // must be asked for.
    v->View->viewport()->update();
    return TRUE;
}

COLORREF CListCtrl::GetTextColor() const {
    ListViewBase* v = ListOf(this);
    if (!v) return 0;
    // Until SetTextColor is called, the palette's colour is the one shown.
    return v->Model->TextColor.isValid() ? ColorRefOf(v->Model->TextColor) : ColorRefOf(v->View->palette().color(QPalette::Text));
}

BOOL CListCtrl::SetTextBkColor(COLORREF color) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    // CLR_NONE stores an invalid colour, for which data() gives no background, so the control's
    // own shows through.
    v->Model->TextBack = color == CLR_NONE ? QColor() : QColorOf(color);
    v->View->viewport()->update();
    return TRUE;
}

// Replaces the whole style and returns the old one. LVS_EX_GRIDLINES is the one bit acted on here;
// the rest are only stored.
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    ListViewBase* v = ListOf(this);
    if (!v) return 0;
    DWORD old = v->ExStyle;
    v->ExStyle = style;
    if (auto* t = dynamic_cast<QTableView*>(v->View)) t->setShowGrid(style & LVS_EX_GRIDLINES);
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
    ListViewBase* v = ListOf(this);
    return v ? v->ExStyle : 0;
}

// Only the pointer is kept, so the list must outlive its use here or be replaced, with null if
// need be. The previous list is returned and not deleted.
CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    ListViewBase* v = ListOf(this);
    if (!v) return nullptr;
    // Every kind other than LVSIL_NORMAL goes into the small slot.
    CImageList*& slot = kind == LVSIL_NORMAL ? v->Model->Normal : v->Model->Small;
    CImageList* old = slot;
    slot = list;
    if (list) {
        CSize s = list->GetImageSize();
        // A small list does not change the icon size of an icon view, which prefers the normal
        // one.
        if (kind == LVSIL_NORMAL || !v->Model->IconView) v->View->setIconSize(QSize(s.cx, s.cy));
        // Leaves room for the icon and two lines of text: a 32 by 32 icon with a font 13 pixels
        // high gets a cell of 75 by 70.
        if (auto* icons = dynamic_cast<QListView*>(v->View); icons && kind == LVSIL_NORMAL)
            icons->setGridSize(QSize(std::max(s.cx + 24, 75), s.cy + 2 * QFontMetrics(icons->font()).height() + 12));
    }
    v->View->viewport()->update();
    return old;
}

BOOL CListCtrl::SortItems(int (*compare)(LPARAM, LPARAM, LPARAM), DWORD_PTR data) {
    ListViewBase* v = ListOf(this);
    if (!v || !compare) return FALSE;
    ListModel* m = v->Model;
    emit m->layoutAboutToBeChanged();
    // compare gets the item data of two rows, not their numbers, and data as its third argument;
    // below zero puts the first row ahead. Rows that compare equal keep their order, so sorting by
    // one key and then another keeps the first as tie-break.
    std::stable_sort(m->Rows.begin(), m->Rows.end(), [&](const ListModel::Row& a, const ListModel::Row& b) {
        return compare(static_cast<LPARAM>(a.Data), static_cast<LPARAM>(b.Data), static_cast<LPARAM>(data)) < 0;
    });
    emit m->layoutChanged();
    return TRUE;
}
