/*
 * Holds a list's rows and columns in one table model and turns mouse events on the report or icon
 * widget into list notifications. Both widgets also derive from ListViewBase: their mouse handlers
 * let Qt act first, then give Activate the point in the widget's own coordinates, and Activate
 * finds the item there and passes an NMITEMACTIVATE header to TellHeader. Model and View start out
 * null, and View must point to the widget itself before the first mouse event, because Activate
 * uses it unchecked.
 */
#pragma once
// Inside the window layer only: the list view widgets: one model for report and icon views. Nothing outside platform/ includes this.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyleOptionHeaderV2>
#include <QListView>
#include <QMouseEvent>
#include <QTableView>

#include "platform/control_qt.h"

class ListModel : public QAbstractTableModel {
public:
    struct Column {
        QString Heading;
        int Format = LVCFMT_LEFT;
    };
    struct Row {
        std::vector<std::string> Texts;
        DWORD_PTR Data = 0;
        int Image = -1;
    };
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;
    std::vector<Column> Columns;
    // Changes to Rows or Columns belong between the matching begin and end calls, which are made
    // public above for code outside the class. Without them attached views would keep indexes and
    // counts of the old contents.
    std::vector<Row> Rows;
    QColor TextColor;
    QColor TextBack;
    // Neither image list is owned: the model never deletes them, so they must outlive their use
    // here.
    CImageList* Normal = nullptr;
    CImageList* Small = nullptr;
    bool IconView = false;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(Rows.size());
    }
    // Reports at least one column even when Columns is empty, so that rows still have a cell in
    // column 0 to index. Code that takes a column from the model must therefore check it against
    // Columns.size(), as headerData and Align do.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(Columns.size()));
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(Columns.size())) return {};
        if (role == Qt::DisplayRole) return Columns[section].Heading;
        if (role == Qt::TextAlignmentRole) return static_cast<int>(Align(section) | Qt::AlignVCenter);
        return {};
    }
    Qt::Alignment Align(int column) const {
        // Column 0 is left-aligned whatever its Format says, and so is a column that has no entry
        // in Columns.
        if (column <= 0 || column >= static_cast<int>(Columns.size())) return Qt::AlignLeft;
        // Only the two low bits choose the alignment, so other format flags do no harm: 0x801 & 3
        // is 1, which is LVCFMT_RIGHT.
        int f = Columns[column].Format & 3;
        return f == LVCFMT_RIGHT ? Qt::AlignRight : f == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    }
    // Announces a change to one cell, so that attached views repaint it; call it after the row has
    // been changed.
    void Touch(int row, int column) {
        QModelIndex i = index(row, column);
        emit dataChanged(i, i);
    }
};

struct ListViewBase : ControlBase {
    ListModel* Model = nullptr;
    QAbstractItemView* View = nullptr;
    DWORD ExStyle = 0;
    void Activate(int code, QPoint at) {
        NMITEMACTIVATE n;
        n.hdr.code = static_cast<UINT>(code);
        // The point arrives in View's coordinates but indexAt wants the viewport's. With a heading
        // 24 pixels high and no other offset, (10, 29) in the view is (10, 5) in the viewport.
        QPoint vp = View->viewport()->mapFrom(View, at);
        QModelIndex i = View->indexAt(vp);
        // A click on blank space is still reported, with item -1 and sub-item 0.
        n.iItem = i.isValid() ? i.row() : -1;
        n.iSubItem = i.isValid() ? i.column() : 0;
        n.ptAction = CPoint(at.x(), at.y());
        TellHeader(View, n.hdr);
    }
    // HDN_ENDTRACK, HDN_DIVIDERDBLCLICK with the column in iSubItem.
    void TellDivider(UINT code, int section);
    int TrackedSection = -1;  // the column a drag on the header is resizing, -1 when none
    void Wire();
};

// Tells the list's window when a drag on a header divider ends.
class DividerWatch : public QObject {
public:
    // The parent owns this object as a QObject; the list is only pointed to and has to outlive the
    // watch.
    DividerWatch(ListViewBase* list, QObject* parent) : QObject(parent), List(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListViewBase* List;
};

// The column headings: a heading takes its column's width less a small margin, and one wider
// than that keeps its first letters and ends in an ellipsis, whatever its alignment, as on the
// window system the windows know (Qt's own would keep the last letters of a right-aligned one
// and show no ellipsis).
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        constexpr int kMargin = 2;
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        // The section is drawn over the full rectangle and only the label is narrowed, so no gap
        // shows between headings. A section 60 wide leaves 56 for the text.
        option.rect = rect.adjusted(kMargin, 0, -kMargin, 0);
        // Shortened before the style sees it: the text already fits, so the style has no reason to
        // cut it in its own way.
        option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, option.rect.width());
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    }
};

class ReportWidget : public QTableView, public ListViewBase {
public:
    explicit ReportWidget(QWidget* parent) : QTableView(parent) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt's handler runs first here and in the other mouse handlers, so the selection is up to
        // date when the notification goes out.
        QTableView::mouseReleaseEvent(e);
        QPoint at = viewport()->mapTo(this, e->position().toPoint());
        if (e->button() == Qt::LeftButton) Activate(static_cast<int>(NM_CLICK), at);
    }
    void mousePressEvent(QMouseEvent* e) override {
        QTableView::mousePressEvent(e);
        // A right click is told on the press, a left click on the release.
        if (e->button() == Qt::RightButton) Activate(static_cast<int>(NM_RCLICK), viewport()->mapTo(this, e->position().toPoint()));
    }
    // Qt sends press, release, double-click, release, so the listener gets NM_CLICK, NM_DBLCLK and
    // then NM_CLICK again.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTableView::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton) Activate(static_cast<int>(NM_DBLCLK), viewport()->mapTo(this, e->position().toPoint()));
    }
};

// A QListView shows a single model column, so iSubItem does not depend on where in an item the
// click falls.
class IconWidget : public QListView, public ListViewBase {
public:
    explicit IconWidget(QWidget* parent) : QListView(parent) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QListView::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton) Activate(static_cast<int>(NM_CLICK), viewport()->mapTo(this, e->position().toPoint()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        QListView::mousePressEvent(e);
        if (e->button() == Qt::RightButton) Activate(static_cast<int>(NM_RCLICK), viewport()->mapTo(this, e->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QListView::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton) Activate(static_cast<int>(NM_DBLCLK), viewport()->mapTo(this, e->position().toPoint()));
    }
};

QWidget* MakeListViewWidget(const CControlTemplate& t, QWidget* parent);
