#include "platform/controls.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <QRegularExpressionValidator>

#include "platform/layer_qt.h"

QString MnemonicText(const std::string& ansi) { return QText(ansi); }

namespace {

// Every control widget carries this: the record it belongs to and a count of changes made by
// code, which tell the parent nothing (the user's changes do).
struct ControlBase {
    int Quiet = 0;
    WindowRecord* Rec(const QWidget* self) const { return WindowLayer::Record(WindowLayer::HandleOf(self)); }
    void Tell(const QWidget* self, UINT code) const {
        if (Quiet) return;
        if (WindowRecord* r = Rec(self)) WindowLayer::Notify(*r, code);
    }
    LRESULT TellHeader(const QWidget* self, NMHDR& header) const {
        if (Quiet) return 0;
        WindowRecord* r = Rec(self);
        return r ? WindowLayer::NotifyHeader(*r, header) : 0;
    }
};

struct QuietScope {
    ControlBase* Base;
    explicit QuietScope(QWidget* w) : Base(dynamic_cast<ControlBase*>(w)) {
        if (Base) ++Base->Quiet;
    }
    ~QuietScope() {
        if (Base) --Base->Quiet;
    }
};

// Palette colours from the parent's OnCtlColor, set only when they change (a change repaints).
void ApplyCtlColors(QWidget* w, UINT kind, QPalette::ColorRole textRole, QPalette::ColorRole backRole) {
    WindowRecord* rec = WindowLayer::Record(WindowLayer::HandleOf(w));
    if (!rec) return;
    QColor text = QApplication::palette().color(textRole);
    QColor back = QApplication::palette().color(backRole);
    bool transparent = false;
    WindowLayer::CtlColor(*rec, kind, text, back, transparent);
    QPalette p = w->palette();
    if (p.color(textRole) == text && (transparent || p.color(backRole) == back)) return;
    p.setColor(textRole, text);
    if (!transparent) p.setColor(backRole, back);
    w->setPalette(p);
}

// ---- Buttons ----
class PushWidget : public QPushButton, public ControlBase {
public:
    explicit PushWidget(QWidget* parent) : QPushButton(parent) {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }
    bool AutoCheck = true;

protected:
    void nextCheckState() override {
        if (AutoCheck) QPushButton::nextCheckState();
    }
};

class CheckWidget : public QCheckBox, public ControlBase {
public:
    explicit CheckWidget(QWidget* parent) : QCheckBox(parent) {
        connect(this, &QCheckBox::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }
    bool AutoCheck = true;

protected:
    void nextCheckState() override {
        if (AutoCheck) QCheckBox::nextCheckState();
    }
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, CTLCOLOR_STATIC, QPalette::WindowText, QPalette::Window);
        QCheckBox::paintEvent(e);
    }
};

class RadioWidget : public QRadioButton, public ControlBase {
public:
    explicit RadioWidget(QWidget* parent) : QRadioButton(parent) {
        connect(this, &QRadioButton::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }
    bool AutoCheck = true;

protected:
    void nextCheckState() override {
        if (AutoCheck) QRadioButton::nextCheckState();
    }
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, CTLCOLOR_STATIC, QPalette::WindowText, QPalette::Window);
        QRadioButton::paintEvent(e);
    }
};

class GroupWidget : public QGroupBox, public ControlBase {
public:
    explicit GroupWidget(QWidget* parent) : QGroupBox(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, CTLCOLOR_STATIC, QPalette::WindowText, QPalette::Window);
        QGroupBox::paintEvent(e);
    }
};

// Owner-drawn: the parent's OnDrawItem (or the bound object's DrawItem) paints it.
class OwnerDrawWidget : public QAbstractButton, public ControlBase {
public:
    explicit OwnerDrawWidget(QWidget* parent) : QAbstractButton(parent) {
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QAbstractButton::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        WindowRecord* rec = Rec(this);
        if (!rec) return;
        CDC dc;
        AttachDcPainter(dc, &painter, font());
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(rec->Id);
        dis.itemAction = ODA_DRAWENTIRE;
        if (isDown()) dis.itemState |= ODS_SELECTED;
        if (isChecked()) dis.itemState |= ODS_CHECKED;
        if (hasFocus()) dis.itemState |= ODS_FOCUS;
        if (!isEnabled()) dis.itemState |= ODS_DISABLED;
        if (underMouse()) dis.itemState |= ODS_HOTLIGHT;
        dis.hwndItem = rec->Handle;
        dis.pDC = &dc;
        dis.rcItem = CRect(0, 0, width(), height());
        WindowLayer::Send(rec->Parent, WM_DRAWITEM, static_cast<WPARAM>(rec->Id), reinterpret_cast<LPARAM>(&dis));
    }
};

// ---- Statics: text, frames and pictures, painted here so that OnCtlColor holds ----
class StaticWidget : public QWidget, public ControlBase {
public:
    explicit StaticWidget(QWidget* parent) : QWidget(parent) {}
    QImage Picture;

protected:
    void paintEvent(QPaintEvent*) override {
        WindowRecord* rec = Rec(this);
        if (!rec) return;
        QPainter p(this);
        QColor text = palette().color(QPalette::WindowText);
        QColor back;
        bool transparent = true;
        bool custom = WindowLayer::CtlColor(*rec, CTLCOLOR_STATIC, text, back, transparent);
        if (custom && !transparent) p.fillRect(rect(), back);
        DWORD type = rec->Style & SS_TYPEMASK;
        QRect r = rect();
        switch (type) {
        case SS_BLACKRECT: p.fillRect(r, Qt::black); return;
        case SS_GRAYRECT: p.fillRect(r, Qt::gray); return;
        case SS_WHITERECT: p.fillRect(r, Qt::white); return;
        case SS_BLACKFRAME: p.setPen(Qt::black); p.drawRect(r.adjusted(0, 0, -1, -1)); return;
        case SS_GRAYFRAME: p.setPen(Qt::gray); p.drawRect(r.adjusted(0, 0, -1, -1)); return;
        case SS_WHITEFRAME: p.setPen(Qt::white); p.drawRect(r.adjusted(0, 0, -1, -1)); return;
        case SS_ETCHEDHORZ:
            p.setPen(palette().color(QPalette::Mid)); p.drawLine(0, 0, width(), 0);
            p.setPen(palette().color(QPalette::Light)); p.drawLine(0, 1, width(), 1);
            return;
        case SS_ETCHEDVERT:
            p.setPen(palette().color(QPalette::Mid)); p.drawLine(0, 0, 0, height());
            p.setPen(palette().color(QPalette::Light)); p.drawLine(1, 0, 1, height());
            return;
        case SS_ETCHEDFRAME:
            p.setPen(palette().color(QPalette::Mid)); p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(palette().color(QPalette::Light)); p.drawRect(r.adjusted(1, 1, -1, -1));
            return;
        default: break;
        }
        bool sunken = (rec->Style & SS_SUNKEN) || (rec->ExStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE));
        if (sunken) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            r.adjust(1, 1, -1, -1);
        }
        if (rec->Style & WS_BORDER) {
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        if (type == SS_BITMAP || type == SS_ICON) {
            if (Picture.isNull()) return;
            if (rec->Style & SS_CENTERIMAGE) {
                p.drawImage(r.x() + (r.width() - Picture.width()) / 2, r.y() + (r.height() - Picture.height()) / 2, Picture);
            } else {
                p.drawImage(r.topLeft(), Picture);
            }
            return;
        }
        if (type == SS_OWNERDRAW) return;
        QString s = rec->Style & SS_NOPREFIX ? QText(rec->Caption) : QText(rec->Caption).replace("&&", "\x01").remove('&').replace('\x01', '&');
        int flags = Qt::AlignTop;
        if (type == SS_CENTER) flags = Qt::AlignHCenter | Qt::AlignTop;
        else if (type == SS_RIGHT) flags = Qt::AlignRight | Qt::AlignTop;
        else flags = Qt::AlignLeft | Qt::AlignTop;
        if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) flags |= Qt::TextWordWrap;
        if (rec->Style & SS_CENTERIMAGE) flags = (flags & ~Qt::AlignTop & ~Qt::TextWordWrap) | Qt::AlignVCenter;
        p.setPen(isEnabled() ? text : palette().color(QPalette::Disabled, QPalette::WindowText));
        p.setFont(font());
        p.drawText(r, flags, s);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        WindowRecord* rec = Rec(this);
        if (rec && (rec->Style & SS_NOTIFY) && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            Tell(this, STN_CLICKED);
        else
            e->ignore();
    }
    void mousePressEvent(QMouseEvent* e) override {
        WindowRecord* rec = Rec(this);
        if (!rec || !(rec->Style & SS_NOTIFY)) e->ignore();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        WindowRecord* rec = Rec(this);
        if (rec && (rec->Style & SS_NOTIFY)) Tell(this, STN_DBLCLK);
        else e->ignore();
    }
};

// ---- Edits ----
class EditWidget : public QLineEdit, public ControlBase {
public:
    explicit EditWidget(QWidget* parent) : QLineEdit(parent) {
        connect(this, &QLineEdit::textChanged, this, [this] { Tell(this, EN_CHANGE); });
    }
    bool Upper = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, isReadOnly() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT, QPalette::Text, QPalette::Base);
        QLineEdit::paintEvent(e);
    }
};

class MultiEditWidget : public QPlainTextEdit, public ControlBase {
public:
    explicit MultiEditWidget(QWidget* parent) : QPlainTextEdit(parent) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { Tell(this, EN_CHANGE); });
    }
    int Limit = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, isReadOnly() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT, QPalette::Text, QPalette::Base);
        QPlainTextEdit::paintEvent(e);
    }
};

// ---- Combo boxes and list boxes ----
class ComboWidget : public QComboBox, public ControlBase {
public:
    explicit ComboWidget(QWidget* parent, bool editable) : QComboBox(parent) {
        setEditable(editable);
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::activated, this, [this] { Tell(this, CBN_SELCHANGE); });
        if (editable)
            connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Tell(this, CBN_EDITCHANGE); });
    }
    bool Dropped = false;

    void showPopup() override {
        Tell(this, CBN_DROPDOWN);
        Dropped = true;
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (Dropped) {
            Dropped = false;
            Tell(this, CBN_CLOSEUP);
        }
    }
};

class ListBoxWidget : public QListWidget, public ControlBase {
public:
    explicit ListBoxWidget(QWidget* parent) : QListWidget(parent) {
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (WindowRecord* r = Rec(this); r && (r->Style & LBS_NOTIFY)) Tell(this, LBN_SELCHANGE);
        });
        connect(this, &QListWidget::itemDoubleClicked, this, [this] {
            if (WindowRecord* r = Rec(this); r && (r->Style & LBS_NOTIFY)) Tell(this, LBN_DBLCLK);
        });
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, CTLCOLOR_LISTBOX, QPalette::Text, QPalette::Base);
        QListWidget::paintEvent(e);
    }
};

// Case-blind 1252 order for sorted lists.
int SortedPlace(int count, const std::function<std::string(int)>& textAt, const std::string& text, bool descending = false) {
    int lo = 0, hi = count;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int c = AnsiCompareNoCase(textAt(mid), text);
        bool before = descending ? c >= 0 : c <= 0;
        if (before) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

int FindIn(int count, const std::function<std::string(int)>& textAt, int start, const std::string& text, bool exact) {
    if (count <= 0) return -1;
    int first = start < 0 || start >= count ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        std::string t = textAt(i);
        if (exact ? AnsiEqualNoCase(t, text) : (t.size() >= text.size() && AnsiEqualNoCase(t.substr(0, text.size()), text)))
            return i;
    }
    return -1;
}

// ---- List views: one model for report and icon views ----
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
    std::vector<Row> Rows;
    QColor TextColor;
    QColor TextBack;
    CImageList* Normal = nullptr;
    CImageList* Small = nullptr;
    bool IconView = false;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(Rows.size());
    }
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
        if (column <= 0 || column >= static_cast<int>(Columns.size())) return Qt::AlignLeft;
        int f = Columns[column].Format & 3;
        return f == LVCFMT_RIGHT ? Qt::AlignRight : f == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    }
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
        QPoint vp = View->viewport()->mapFrom(View, at);
        QModelIndex i = View->indexAt(vp);
        n.iItem = i.isValid() ? i.row() : -1;
        n.iSubItem = i.isValid() ? i.column() : 0;
        n.ptAction = CPoint(at.x(), at.y());
        TellHeader(View, n.hdr);
    }
    void Wire();
};

class ReportWidget : public QTableView, public ListViewBase {
public:
    explicit ReportWidget(QWidget* parent) : QTableView(parent) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTableView::mouseReleaseEvent(e);
        QPoint at = viewport()->mapTo(this, e->position().toPoint());
        if (e->button() == Qt::LeftButton) Activate(static_cast<int>(NM_CLICK), at);
    }
    void mousePressEvent(QMouseEvent* e) override {
        QTableView::mousePressEvent(e);
        if (e->button() == Qt::RightButton) Activate(static_cast<int>(NM_RCLICK), viewport()->mapTo(this, e->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTableView::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton) Activate(static_cast<int>(NM_DBLCLK), viewport()->mapTo(this, e->position().toPoint()));
    }
};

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

// ---- Tabs, dates, calendars, bars ----
class TabWidget : public QTabWidget, public ControlBase {
public:
    explicit TabWidget(QWidget* parent) : QTabWidget(parent) {
        connect(this, &QTabWidget::currentChanged, this, [this] {
            NMHDR h;
            h.code = TCN_SELCHANGE;
            TellHeader(this, h);
        });
    }
};

class DateWidget : public QDateTimeEdit, public ControlBase {
public:
    explicit DateWidget(QWidget* parent) : QDateTimeEdit(parent) {
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
            NMHDR h;
            h.code = DTN_DATETIMECHANGE;
            TellHeader(this, h);
        });
    }
};

class CalendarWidget : public QCalendarWidget, public ControlBase {
public:
    explicit CalendarWidget(QWidget* parent) : QCalendarWidget(parent) {
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(this, &QCalendarWidget::selectionChanged, this, [this] {
            NMHDR h;
            h.code = MCN_SELCHANGE;
            TellHeader(this, h);
        });
        connect(this, &QCalendarWidget::clicked, this, [this] {
            NMHDR h;
            h.code = MCN_SELECT;
            TellHeader(this, h);
        });
    }
};

class ProgressWidget : public QProgressBar, public ControlBase {
public:
    explicit ProgressWidget(QWidget* parent) : QProgressBar(parent) {
        setTextVisible(false);
        setRange(0, 100);
        setValue(0);
    }
    int Lower = 0, Upper = 100, Pos = 0, Step = 10;
    void Show() {
        // An empty range would make the bar a busy indicator; it shows an empty bar instead.
        if (Upper > Lower)
            setRange(Lower, Upper);
        else
            setRange(0, 1);
        Drawn = Fill();
        update();
    }
    // Long loops move the bar once per step: a position reaches the Qt bar only when it fills
    // another pixel, and the bar then paints with its window's next paint, not at once.
    void Move() {
        const int fill = Fill();
        if (fill == Drawn) return;
        Drawn = fill;
        update();
    }

protected:
    // The bar draws our position; Qt's own value, which repaints at once when set, stays unused.
    void initStyleOption(QStyleOptionProgressBar* option) const override {
        QProgressBar::initStyleOption(option);
        option->progress = Upper > Lower ? std::clamp(Pos, Lower, Upper) : 0;
    }
    void resizeEvent(QResizeEvent* event) override {
        QProgressBar::resizeEvent(event);
        Drawn = Fill();
    }

private:
    int Drawn = -1;  // the fill last drawn for, in pixels
    int Fill() const {
        if (Upper <= Lower) return 0;
        const int64_t done = std::clamp(Pos, Lower, Upper) - int64_t{Lower};
        return static_cast<int>(done * width() / (int64_t{Upper} - Lower));
    }
};

class ScrollWidget : public QScrollBar, public ControlBase {
public:
    ScrollWidget(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            Tell2(SB_THUMBPOSITION, sliderPosition());
            Tell2(SB_ENDSCROLL, 0);
            QuietScope q(this);
            setSliderPosition(Pos);
        });
    }
    int Pos = 0;
    void Tell2(UINT code, int pos) {
        WindowRecord* r = Rec(this);
        if (!r || Quiet) return;
        UINT message = orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
        WindowLayer::Send(r->Parent, message, MAKEWPARAM(code, static_cast<unsigned>(pos)), reinterpret_cast<LPARAM>(r->Handle));
    }
    void Action(int action) {
        if (Quiet) return;
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        case SliderMove: Tell2(SB_THUMBTRACK, sliderPosition()); return;
        default: return;
        }
        Tell2(code, 0);
        // The bar moves only when its parent says where (SetScrollPos).
        setSliderPosition(Pos);
        if (action != SliderMove) Tell2(SB_ENDSCROLL, 0);
    }
};

template <class T>
T* Widget(const CWnd* wnd) {
    return dynamic_cast<T*>(WindowLayer::ControlWidget(wnd));
}

ListViewBase* ListOf(const CWnd* wnd) { return dynamic_cast<ListViewBase*>(WindowLayer::ControlWidget(wnd)); }

QImage IconImage(HICON icon) {
    GdiObject* g = GdiOf(icon);
    return g ? g->Image : QImage();
}

}  // namespace

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(Rows.size())) return {};
    const Row& row = Rows[static_cast<size_t>(index.row())];
    int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return c < static_cast<int>(row.Texts.size()) ? QText(row.Texts[static_cast<size_t>(c)]) : QString();
    case Qt::TextAlignmentRole: return static_cast<int>(Align(c) | Qt::AlignVCenter);
    case Qt::ForegroundRole: return TextColor.isValid() ? QVariant(TextColor) : QVariant();
    case Qt::BackgroundRole: return TextBack.isValid() ? QVariant(TextBack) : QVariant();
    case Qt::DecorationRole: {
        if (c != 0 || row.Image < 0) return {};
        CImageList* list = IconView ? Normal : Small;
        if (!list) list = Normal ? Normal : Small;
        if (!list || row.Image >= list->GetImageCount()) return {};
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
                         auto tell = [this](const QItemSelection& sel, UINT was, UINT now) {
                             std::vector<int> rows;
                             for (const QItemSelectionRange& r : sel)
                                 for (int i = r.top(); i <= r.bottom(); ++i) rows.push_back(i);
                             std::sort(rows.begin(), rows.end());
                             rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
                             for (int row : rows) {
                                 NMLISTVIEW n;
                                 n.hdr.code = LVN_ITEMCHANGED;
                                 n.iItem = row;
                                 n.uOldState = was;
                                 n.uNewState = now;
                                 n.uChanged = LVIF_STATE;
                                 if (row < static_cast<int>(Model->Rows.size()))
                                     n.lParam = static_cast<LPARAM>(Model->Rows[static_cast<size_t>(row)].Data);
                                 WindowRecord* r = Rec(View);
                                 if (r) WindowLayer::NotifyHeader(*r, n.hdr);
                             }
                         };
                         tell(deselected, LVIS_SELECTED, 0);
                         tell(selected, 0, LVIS_SELECTED);
                     });
    if (auto* table = dynamic_cast<QTableView*>(View)) {
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, View, [this](int section) {
            NMLISTVIEW n;
            n.hdr.code = LVN_COLUMNCLICK;
            n.iSubItem = section;
            TellHeader(View, n.hdr);
        });
    }
}

// ---- Making controls ----
QWidget* CreateControlWidget(const CControlTemplate& t, QWidget* parent, WindowRecord& dialog) {
    QWidget* w = nullptr;
    DWORD style = t.Style;
    switch (t.Kind) {
    case CtlKind::Button: {
        DWORD type = style & BS_TYPEMASK;
        bool pushLike = style & BS_PUSHLIKE;
        if (type == BS_GROUPBOX) {
            auto* g = new GroupWidget(parent);
            g->setTitle(MnemonicText(t.Caption));
            w = g;
        } else if (type == BS_OWNERDRAW) {
            auto* b = new OwnerDrawWidget(parent);
            b->setText(MnemonicText(t.Caption));
            b->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
            w = b;
        } else if ((type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) && !pushLike) {
            auto* b = new CheckWidget(parent);
            b->setText(MnemonicText(t.Caption));
            b->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            b->AutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
            w = b;
        } else if ((type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) && !pushLike) {
            auto* b = new RadioWidget(parent);
            b->setText(MnemonicText(t.Caption));
            b->AutoCheck = type == BS_AUTORADIOBUTTON;
            w = b;
        } else {
            auto* b = new PushWidget(parent);
            b->setText(MnemonicText(t.Caption));
            if (pushLike) {
                b->setCheckable(true);
                b->AutoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_AUTO3STATE;
            }
            if (type == BS_DEFPUSHBUTTON) b->setDefault(true);
            if (style & BS_FLAT) b->setFlat(true);
            w = b;
        }
        if (type != BS_GROUPBOX && type != BS_OWNERDRAW) w->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    }
    case CtlKind::Static: w = new StaticWidget(parent); break;
    case CtlKind::Edit:
        if (style & ES_MULTILINE) {
            auto* e = new MultiEditWidget(parent);
            e->setReadOnly(style & ES_READONLY);
            e->setLineWrapMode(style & (WS_HSCROLL | ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            e->setTabChangesFocus(true);
            w = e;
        } else {
            auto* e = new EditWidget(parent);
            e->setReadOnly(style & ES_READONLY);
            e->setMaxLength(32767);
            if (style & ES_PASSWORD) {
                e->setEchoMode(QLineEdit::Password);
                e->setStyleSheet("lineedit-password-character: 42");
            }
            if ((style & 3) == ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if ((style & 3) == ES_CENTER) e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            if (style & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
            if (style & ES_UPPERCASE) {
                e->Upper = true;
                QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& s) {
                    if (s != s.toUpper()) {
                        int at = e->cursorPosition();
                        e->setText(s.toUpper());
                        e->setCursorPosition(at);
                    }
                });
            }
            w = e;
        }
        w->setFocusPolicy(Qt::StrongFocus);
        break;
    case CtlKind::ComboBox: {
        DWORD type = style & 3;
        auto* c = new ComboWidget(parent, type == CBS_DROPDOWN || type == CBS_SIMPLE);
        c->setMaxVisibleItems(std::max(5, t.Cy / 10));
        w = c;
        w->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    case CtlKind::ListBox: {
        auto* l = new ListBoxWidget(parent);
        if (style & LBS_EXTENDEDSEL) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        else if (style & LBS_MULTIPLESEL) l->setSelectionMode(QAbstractItemView::MultiSelection);
        else l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setUniformItemSizes(true);
        w = l;
        break;
    }
    case CtlKind::ListView: {
        auto* model = new ListModel();
        ListViewBase* base = nullptr;
        if ((style & LVS_TYPEMASK) == LVS_REPORT) {
            auto* v = new ReportWidget(parent);
            v->setModel(model);
            v->setSelectionBehavior(QAbstractItemView::SelectRows);
            v->verticalHeader()->hide();
            v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            v->verticalHeader()->setMinimumSectionSize(1);
            v->verticalHeader()->setDefaultSectionSize(QFontMetrics(parent->font()).height() + 4);
            v->horizontalHeader()->setMinimumSectionSize(0);
            v->horizontalHeader()->setHighlightSections(false);
            v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            v->horizontalHeader()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
            v->horizontalHeader()->setStretchLastSection(false);
            if (style & LVS_NOCOLUMNHEADER) v->horizontalHeader()->hide();
            v->setShowGrid(false);
            v->setWordWrap(false);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
            v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            v->setTabKeyNavigation(false);
            base = v;
            w = v;
        } else {
            auto* v = new IconWidget(parent);
            model->IconView = true;
            v->setModel(model);
            v->setViewMode(QListView::IconMode);
            v->setResizeMode(QListView::Adjust);
            v->setMovement(QListView::Static);
            v->setWordWrap(true);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            base = v;
            w = v;
        }
        model->setParent(w);
        base->Model = model;
        base->View = dynamic_cast<QAbstractItemView*>(w);
        base->View->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        base->Wire();
        w->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    case CtlKind::Tab: {
        auto* tab = new TabWidget(parent);
        w = tab;
        w->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    }
    case CtlKind::DateTime: {
        auto* d = new DateWidget(parent);
        QLocale locale;
        if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
            QString f = locale.timeFormat(QLocale::ShortFormat);
            if (!f.contains('s')) f.replace("mm", "mm:ss");
            d->setDisplayFormat(f);
        } else if (style & DTS_LONGDATEFORMAT) {
            d->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
            d->setCalendarPopup(!(style & DTS_UPDOWN));
        } else {
            QString f = locale.dateFormat(QLocale::ShortFormat);
            if (!f.contains("yyyy")) f.replace("yy", "yyyy");
            d->setDisplayFormat(f);
            d->setCalendarPopup(!(style & DTS_UPDOWN));
        }
        {
            QuietScope q(d);
            d->setDateTime(QDateTime::currentDateTime());
        }
        w = d;
        w->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    case CtlKind::MonthCal: w = new CalendarWidget(parent); break;
    case CtlKind::Progress: w = new ProgressWidget(parent); break;
    case CtlKind::ScrollBar: {
        auto* s = new ScrollWidget(style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
        s->setRange(0, 100);
        w = s;
        break;
    }
    }
    if (!w) return nullptr;
    HWND h = WindowLayer::Register(w, w);
    WindowRecord& rec = *WindowLayer::Record(h);
    rec.Parent = dialog.Handle;
    rec.Id = t.Id;
    rec.Kind = t.Kind;
    rec.Style = t.Style;
    rec.ExStyle = t.ExStyle;
    rec.Caption = t.Caption;
    if (t.Kind == CtlKind::Edit && !t.Caption.empty()) SetControlText(rec, t.Caption);
    return w;
}

int ShownControlHeight(WindowRecord& rec, int cy) {
    if (rec.Kind == CtlKind::ComboBox && (rec.Style & 3) != CBS_SIMPLE && rec.Frame)
        return std::min(cy, rec.Frame->sizeHint().height());
    return cy;
}

std::unique_ptr<CWnd> MakeWrapper(CtlKind kind) {
    switch (kind) {
    case CtlKind::Button: return std::make_unique<CButton>();
    case CtlKind::Static: return std::make_unique<CStatic>();
    case CtlKind::Edit: return std::make_unique<CEdit>();
    case CtlKind::ComboBox: return std::make_unique<CComboBox>();
    case CtlKind::ListBox: return std::make_unique<CListBox>();
    case CtlKind::ListView: return std::make_unique<CListCtrl>();
    case CtlKind::Tab: return std::make_unique<CTabCtrl>();
    case CtlKind::DateTime: return std::make_unique<CDateTimeCtrl>();
    case CtlKind::MonthCal: return std::make_unique<CMonthCalCtrl>();
    case CtlKind::Progress: return std::make_unique<CProgressCtrl>();
    case CtlKind::ScrollBar: return std::make_unique<CScrollBar>();
    }
    return std::make_unique<CWnd>();
}

namespace {
std::string FromLines(const QString& text) {
    std::string ansi = AnsiText(text), out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
QString ToLines(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    return QText(plain);
}
}  // namespace

void SetControlText(WindowRecord& rec, const std::string& text) {
    QWidget* w = rec.Frame;
    if (!w) return;
    rec.Caption = text;
    if (auto* e = dynamic_cast<EditWidget*>(w)) {
        if (e->text() != QText(text)) e->setText(QText(text));
        else e->Tell(e, EN_CHANGE);
    } else if (auto* m = dynamic_cast<MultiEditWidget*>(w)) {
        m->setPlainText(ToLines(text));
    } else if (auto* c = dynamic_cast<ComboWidget*>(w)) {
        if (c->isEditable()) {
            QuietScope q(c);
            c->setEditText(QText(text));
        }
    } else if (auto* g = dynamic_cast<QGroupBox*>(w)) {
        g->setTitle(MnemonicText(text));
    } else if (auto* b = dynamic_cast<QAbstractButton*>(w)) {
        b->setText(MnemonicText(text));
        b->update();
    } else {
        w->update();
    }
}

std::string GetControlText(WindowRecord& rec) {
    QWidget* w = rec.Frame;
    if (!w) return {};
    if (auto* e = dynamic_cast<QLineEdit*>(w)) return AnsiText(e->text());
    if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) return FromLines(m->toPlainText());
    if (auto* c = dynamic_cast<QComboBox*>(w)) return AnsiText(c->currentText());
    if (auto* d = dynamic_cast<QDateTimeEdit*>(w)) return AnsiText(d->text());
    return rec.Caption;
}

void ApplyControlFont(WindowRecord& rec, const QFont& font) {
    QWidget* w = rec.Frame;
    if (!w) return;
    w->setFont(font);
    if (auto* v = dynamic_cast<QTableView*>(w)) v->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    w->update();
}

void NotifyFocusChange(QWidget* old, QWidget* now) {
    HWND from = old ? WindowLayer::HandleOf(old) : nullptr;
    HWND to = now ? WindowLayer::HandleOf(now) : nullptr;
    if (from == to) return;
    auto tell = [](HWND h, bool gained) {
        WindowRecord* rec = WindowLayer::Record(h);
        if (!rec || rec->TopLevel || rec->Destroying) return;
        switch (rec->Kind) {
        case CtlKind::Edit: WindowLayer::Notify(*rec, gained ? EN_SETFOCUS : EN_KILLFOCUS); break;
        case CtlKind::ComboBox: WindowLayer::Notify(*rec, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); break;
        case CtlKind::ListBox:
            if (rec->Style & LBS_NOTIFY) WindowLayer::Notify(*rec, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
            break;
        case CtlKind::ListView: {
            NMHDR h2;
            h2.code = gained ? NM_SETFOCUS : NM_KILLFOCUS;
            WindowLayer::NotifyHeader(*rec, h2);
            break;
        }
        default: break;
        }
    };
    if (from) tell(from, false);
    if (to) tell(to, true);
}

// ---- Test driver's user actions ----
bool UserSetText(WindowRecord& rec, const std::string& text) {
    QWidget* w = rec.Frame;
    if (auto* e = dynamic_cast<EditWidget*>(w)) {
        if (e->isReadOnly()) return false;
        QString s = QText(text);
        if (e->maxLength() < s.size()) s.truncate(e->maxLength());
        if (e->Upper) s = s.toUpper();
        e->setText(s);
        return true;
    }
    if (auto* m = dynamic_cast<MultiEditWidget*>(w)) {
        if (m->isReadOnly()) return false;
        m->setPlainText(ToLines(text));
        return true;
    }
    if (auto* c = dynamic_cast<ComboWidget*>(w); c && c->isEditable()) {
        {
            QuietScope q(c);
            c->setEditText(QText(text));
        }
        c->Tell(c, CBN_EDITCHANGE);
        return true;
    }
    return false;
}

bool UserPickRow(WindowRecord& rec, int row, int clicks, bool right) {
    QWidget* w = rec.Frame;
    if (auto* c = dynamic_cast<ComboWidget*>(w)) {
        if (row < 0 || row >= c->count()) return false;
        {
            QuietScope q(c);
            c->setCurrentIndex(row);
        }
        c->Tell(c, CBN_SELCHANGE);
        return true;
    }
    if (auto* l = dynamic_cast<ListBoxWidget*>(w)) {
        if (row < 0 || row >= l->count()) return false;
        if (l->selectionMode() == QAbstractItemView::SingleSelection) l->setCurrentRow(row);
        else l->item(row)->setSelected(!l->item(row)->isSelected());
        if (clicks > 1 && (rec.Style & LBS_NOTIFY)) l->Tell(l, LBN_DBLCLK);
        return true;
    }
    if (auto* v = dynamic_cast<ListViewBase*>(w)) {
        if (row < 0 || row >= static_cast<int>(v->Model->Rows.size())) return false;
        QModelIndex i = v->Model->index(row, 0);
        v->View->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        v->View->scrollTo(i);
        QRect r = v->View->visualRect(i);
        NMITEMACTIVATE n;
        n.hdr.code = right ? NM_RCLICK : NM_CLICK;
        n.iItem = row;
        QPoint at = v->View->viewport()->mapTo(v->View, r.center());
        n.ptAction = CPoint(at.x(), at.y());
        v->TellHeader(v->View, n.hdr);
        if (clicks > 1 && !right) {
            n.hdr.code = NM_DBLCLK;
            v->TellHeader(v->View, n.hdr);
        }
        return true;
    }
    return false;
}

int ControlRowCount(WindowRecord& rec) {
    QWidget* w = rec.Frame;
    if (auto* c = dynamic_cast<QComboBox*>(w)) return c->count();
    if (auto* l = dynamic_cast<QListWidget*>(w)) return l->count();
    if (auto* v = dynamic_cast<ListViewBase*>(w)) return static_cast<int>(v->Model->Rows.size());
    if (auto* t = dynamic_cast<QTabWidget*>(w)) return t->count();
    return -1;
}

std::string ControlRowText(WindowRecord& rec, int row, int column) {
    QWidget* w = rec.Frame;
    if (auto* c = dynamic_cast<QComboBox*>(w)) return row >= 0 && row < c->count() ? AnsiText(c->itemText(row)) : "";
    if (auto* l = dynamic_cast<QListWidget*>(w)) return row >= 0 && row < l->count() ? AnsiText(l->item(row)->text()) : "";
    if (auto* v = dynamic_cast<ListViewBase*>(w)) {
        if (row < 0 || row >= static_cast<int>(v->Model->Rows.size())) return "";
        const auto& texts = v->Model->Rows[static_cast<size_t>(row)].Texts;
        return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(column)] : "";
    }
    if (auto* t = dynamic_cast<QTabWidget*>(w)) return AnsiText(t->tabText(row));
    return "";
}

std::vector<int> ControlSelectedRows(WindowRecord& rec) {
    QWidget* w = rec.Frame;
    std::vector<int> rows;
    if (auto* c = dynamic_cast<QComboBox*>(w)) {
        if (c->currentIndex() >= 0) rows.push_back(c->currentIndex());
    } else if (auto* l = dynamic_cast<QListWidget*>(w)) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected()) rows.push_back(i);
    } else if (auto* v = dynamic_cast<ListViewBase*>(w)) {
        for (const QModelIndex& i : v->View->selectionModel()->selectedRows()) rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
    } else if (auto* t = dynamic_cast<QTabWidget*>(w)) {
        if (t->currentIndex() >= 0) rows.push_back(t->currentIndex());
    }
    return rows;
}

bool UserSelectTab(WindowRecord& rec, int index) {
    auto* t = dynamic_cast<TabWidget*>(rec.Frame.data());
    if (!t || index < 0 || index >= t->count()) return false;
    if (t->currentIndex() == index) {
        NMHDR h;
        h.code = TCN_SELCHANGE;
        t->TellHeader(t, h);
    } else {
        t->setCurrentIndex(index);
    }
    return true;
}

namespace {
QDateTime QDateTimeOf(const CDateTime& d) {
    CDateTime::Parts p;
    if (!d.GetParts(p)) return {};
    return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second));
}
CDateTime CDateTimeOf(const QDateTime& d) {
    if (!d.isValid()) return CDateTime::Invalid();
    return CDateTime::FromParts(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                d.time().minute(), d.time().second());
}
}  // namespace

bool UserSetDate(WindowRecord& rec, const CDateTime& date) {
    QDateTime q = QDateTimeOf(date);
    if (!q.isValid()) return false;
    if (auto* d = dynamic_cast<DateWidget*>(rec.Frame.data())) {
        d->setDateTime(q);
        return true;
    }
    if (auto* c = dynamic_cast<CalendarWidget*>(rec.Frame.data())) {
        c->setSelectedDate(q.date());
        NMHDR h;
        h.code = MCN_SELECT;
        c->TellHeader(c, h);
        return true;
    }
    return false;
}

bool UserScroll(WindowRecord& rec, UINT code, int pos) {
    auto* s = dynamic_cast<ScrollWidget*>(rec.Frame.data());
    if (!s) return false;
    s->Tell2(code, pos);
    return true;
}

int ControlCheck(WindowRecord& rec) {
    auto* b = dynamic_cast<QAbstractButton*>(rec.Frame.data());
    if (!b) return -1;
    if (auto* c = dynamic_cast<QCheckBox*>(b); c && c->checkState() == Qt::PartiallyChecked) return BST_INDETERMINATE;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// ---- CButton ----
int CButton::GetCheck() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? std::max(0, ControlCheck(*rec)) : 0;
}

void CButton::SetCheck(int check) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    auto* b = rec ? dynamic_cast<QAbstractButton*>(rec->Frame.data()) : nullptr;
    if (!b) return;
    QuietScope q(b);
    if (auto* c = dynamic_cast<QCheckBox*>(b); c && check == BST_INDETERMINATE) {
        c->setCheckState(Qt::PartiallyChecked);
        return;
    }
    if (!b->isCheckable()) return;
    if (rec->RadioGroup && !check) {
        // A group may be left with nothing checked, as the platform's radio buttons may.
        rec->RadioGroup->setExclusive(false);
        b->setChecked(false);
        rec->RadioGroup->setExclusive(true);
        return;
    }
    b->setChecked(check != 0);
}

UINT CButton::GetState() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    auto* b = rec ? dynamic_cast<QAbstractButton*>(rec->Frame.data()) : nullptr;
    if (!b) return 0;
    return static_cast<UINT>(GetCheck()) | (b->isDown() ? 4u : 0u);
}

void CButton::SetState(BOOL pushed) {
    if (auto* b = Widget<QAbstractButton>(this)) b->setDown(pushed);
}

DWORD CButton::GetButtonStyle() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? (rec->Style & 0xFFFF) : 0;
}

void CButton::SetButtonStyle(DWORD style, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    rec->Style = (rec->Style & ~BS_TYPEMASK) | (style & BS_TYPEMASK);
    if (auto* b = dynamic_cast<QPushButton*>(rec->Frame.data())) b->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

HICON CButton::SetIcon(HICON icon) {
    auto* b = Widget<QAbstractButton>(this);
    if (!b) return nullptr;
    QImage image = IconImage(icon);
    b->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    if (!image.isNull()) b->setIconSize(image.size());
    return nullptr;
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    auto* b = Widget<QAbstractButton>(this);
    GdiObject* g = GdiOf(bitmap);
    if (!b) return nullptr;
    b->setIcon(g ? QIcon(QPixmap::fromImage(g->Image)) : QIcon());
    if (g) b->setIconSize(g->Image.size());
    return nullptr;
}

void CButton::Click() {
    if (auto* b = Widget<QAbstractButton>(this)) b->click();
}

// ---- CStatic ----
HICON CStatic::SetIcon(HICON icon) {
    if (auto* s = Widget<StaticWidget>(this)) {
        s->Picture = IconImage(icon);
        s->update();
    }
    return nullptr;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    if (auto* s = Widget<StaticWidget>(this)) {
        GdiObject* g = GdiOf(bitmap);
        s->Picture = g ? g->Image : QImage();
        s->update();
    }
    return nullptr;
}

// ---- CEdit ----
void CEdit::SetSel(int start, int end, BOOL) {
    if (auto* e = Widget<QLineEdit>(this)) {
        int n = static_cast<int>(e->text().size());
        if (start < 0) {
            e->deselect();
            return;
        }
        if (end < 0 || end > n) end = n;
        start = std::min(start, n);
        e->setSelection(start, end - start);
        if (end == start) e->setCursorPosition(start);
    } else if (auto* m = Widget<QPlainTextEdit>(this)) {
        QTextCursor c = m->textCursor();
        int n = static_cast<int>(m->toPlainText().size());
        if (end < 0 || end > n) end = n;
        c.setPosition(std::clamp(start, 0, n));
        c.setPosition(end, QTextCursor::KeepAnchor);
        m->setTextCursor(c);
    }
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (auto* e = Widget<QLineEdit>(this)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = start + static_cast<int>(e->selectedText().size());
        } else {
            start = end = e->cursorPosition();
        }
    } else if (auto* m = Widget<QPlainTextEdit>(this)) {
        start = m->textCursor().selectionStart();
        end = m->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(const std::string& text, BOOL) {
    if (auto* e = Widget<QLineEdit>(this)) e->insert(QText(text));
    else if (auto* m = Widget<QPlainTextEdit>(this)) m->insertPlainText(ToLines(text));
}

void CEdit::LimitText(int chars) {
    if (auto* e = Widget<QLineEdit>(this)) e->setMaxLength(chars <= 0 ? 32767 : chars);
    else if (auto* m = Widget<MultiEditWidget>(this)) m->Limit = chars;
}

int CEdit::GetLimitText() const {
    if (auto* e = Widget<QLineEdit>(this)) return e->maxLength();
    if (auto* m = Widget<MultiEditWidget>(this)) return m->Limit ? m->Limit : 32767;
    return 0;
}

void CEdit::SetReadOnly(BOOL readOnly) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    if (readOnly) rec->Style |= ES_READONLY;
    else rec->Style &= ~ES_READONLY;
    if (auto* e = Widget<QLineEdit>(this)) e->setReadOnly(readOnly);
    else if (auto* m = Widget<QPlainTextEdit>(this)) m->setReadOnly(readOnly);
}

void CEdit::SetPasswordChar(char ch) {
    auto* e = Widget<QLineEdit>(this);
    if (!e) return;
    if (!ch) {
        e->setEchoMode(QLineEdit::Normal);
        return;
    }
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QString("lineedit-password-character: %1").arg(QText(std::string(1, ch)).at(0).unicode()));
}

int CEdit::GetLineCount() const {
    if (auto* m = Widget<QPlainTextEdit>(this)) return m->document()->blockCount();
    return Widget<QLineEdit>(this) ? 1 : 0;
}

void CEdit::Clear() {
    if (auto* e = Widget<QLineEdit>(this)) e->del();
    else if (auto* m = Widget<QPlainTextEdit>(this)) m->textCursor().removeSelectedText();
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
    int at = rec->Style & CBS_SORT ? SortedPlace(c->count(), ComboText(c), text) : c->count();
    return InsertString(at, text);
}

int CComboBox::InsertString(int index, const std::string& text) {
    auto* c = Widget<ComboWidget>(this);
    if (!c) return CB_ERR;
    if (index < 0 || index > c->count()) index = c->count();
    QuietScope q(c);
    QString edit = c->isEditable() ? c->currentText() : QString();
    int selected = c->currentIndex();
    c->insertItem(index, QText(text), QVariant::fromValue<qulonglong>(0));
    // Inserting never selects: the selection stays what it was.
    if (selected < 0) c->setCurrentIndex(-1);
    if (c->isEditable() && selected < 0) c->setEditText(edit);
    return index;
}

int CComboBox::DeleteString(int index) {
    auto* c = Widget<ComboWidget>(this);
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    QuietScope q(c);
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
        c->lineEdit()->setSelection(std::clamp(start, 0, n), end - std::clamp(start, 0, n));
    }
}

// ---- CListBox ----
namespace {
std::function<std::string(int)> ListText(QListWidget* l) {
    return [l](int i) { return AnsiText(l->item(i)->text()); };
}
}  // namespace

int CListBox::AddString(const std::string& text) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l) return LB_ERR;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    int at = rec->Style & LBS_SORT ? SortedPlace(l->count(), ListText(l), text) : l->count();
    return InsertString(at, text);
}

int CListBox::InsertString(int index, const std::string& text) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l) return LB_ERR;
    if (index < 0 || index > l->count()) index = l->count();
    QuietScope q(l);
    auto* item = new QListWidgetItem(QText(text));
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    l->insertItem(index, item);
    return index;
}

int CListBox::DeleteString(int index) {
    auto* l = Widget<ListBoxWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    QuietScope q(l);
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
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        return index < 0 ? 0 : LB_ERR;
    }
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    l->scrollToItem(l->item(index));
    return index;
}

int CListBox::GetText(int index, std::string& text) const {
    auto* l = Widget<QListWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    text = AnsiText(l->item(index)->text());
    return static_cast<int>(text.size());
}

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
    QModelIndex i = l->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

int CListBox::SetTopIndex(int index) {
    auto* l = Widget<QListWidget>(this);
    if (!l || index < 0 || index >= l->count()) return LB_ERR;
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

// ---- CImageList ----
struct CImageList::Images {
    QSize Size;
    std::vector<QImage> List;
};

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    List = std::make_unique<Images>();
    List->Size = QSize(cx, cy);
    return TRUE;
}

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
    for (int x = 0; x + w <= strip.width(); x += w) List->List.push_back(strip.copy(x, 0, w, strip.height()));
    return static_cast<int>(List->List.size()) > first ? first : -1;
}

int CImageList::GetImageCount() const { return List ? static_cast<int>(List->List.size()) : 0; }

BOOL CImageList::DeleteImageList() {
    List.reset();
    return TRUE;
}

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
    if (column < 0 || column > n) column = n;
    bool first = m->Columns.empty();
    if (first) m->beginResetModel();
    else m->beginInsertColumns(QModelIndex(), column, column);
    m->Columns.insert(m->Columns.begin() + column, ListModel::Column{QText(heading), format});
    for (auto& row : m->Rows)
        if (static_cast<int>(row.Texts.size()) > column) row.Texts.insert(row.Texts.begin() + column, std::string());
    if (first) m->endResetModel();
    else m->endInsertColumns();
    if (auto* t = dynamic_cast<QTableView*>(v->View)) {
        if (width < 0) width = QFontMetrics(t->font()).horizontalAdvance(QText(heading)) + 12;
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
    if (!t || column < 0 || column >= static_cast<int>(v->Model->Columns.size())) return 0;
    return t->horizontalHeader()->sectionSize(column);
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    ListViewBase* v = ListOf(this);
    auto* t = v ? dynamic_cast<QTableView*>(v->View) : nullptr;
    if (!t || column < 0 || column >= static_cast<int>(v->Model->Columns.size())) return FALSE;
    t->horizontalHeader()->resizeSection(column, std::max(width, 0));
    return TRUE;
}

int CListCtrl::InsertItem(int index, const std::string& text, int image) {
    ListViewBase* v = ListOf(this);
    if (!v) return -1;
    ListModel* m = v->Model;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    int n = static_cast<int>(m->Rows.size());
    if (rec->Style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        auto at = [m](int i) { return m->Rows[static_cast<size_t>(i)].Texts.empty() ? std::string() : m->Rows[static_cast<size_t>(i)].Texts[0]; };
        index = SortedPlace(n, at, text, rec->Style & LVS_SORTDESCENDING);
    } else if (index < 0 || index > n) {
        index = n;
    }
    ListModel::Row row;
    row.Texts.push_back(text);
    row.Image = image;
    QuietScope q(v->View);
    m->beginInsertRows(QModelIndex(), index, index);
    m->Rows.insert(m->Rows.begin() + index, std::move(row));
    m->endInsertRows();
    return index;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text) {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size()) || subItem < 0) return FALSE;
    if (subItem >= std::max<int>(1, static_cast<int>(v->Model->Columns.size()))) return FALSE;
    auto& texts = v->Model->Rows[static_cast<size_t>(item)].Texts;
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

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return FALSE;
    v->Model->Rows[static_cast<size_t>(item)].Data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    ListViewBase* v = ListOf(this);
    if (!v || item < 0 || item >= static_cast<int>(v->Model->Rows.size())) return 0;
    return v->Model->Rows[static_cast<size_t>(item)].Data;
}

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
    v->Model->beginResetModel();
    v->Model->Rows.clear();
    v->Model->endResetModel();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    ListViewBase* v = ListOf(this);
    return v ? static_cast<int>(v->Model->Rows.size()) : 0;
}

void CListCtrl::SetItemCount(int count) {
    if (ListViewBase* v = ListOf(this); v && count > 0) v->Model->Rows.reserve(static_cast<size_t>(count));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    ListModel* m = v->Model;
    int n = static_cast<int>(m->Rows.size());
    if (item >= n) return FALSE;
    QItemSelectionModel* sel = v->View->selectionModel();
    auto flags = QItemSelectionModel::Rows;
    if (mask & LVIS_SELECTED) {
        if (item < 0) {
            if (n == 0) return TRUE;
            QItemSelection all(m->index(0, 0), m->index(n - 1, 0));
            sel->select(all, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | flags);
        } else {
            bool single = v->View->selectionMode() == QAbstractItemView::SingleSelection;
            auto how = (state & LVIS_SELECTED) ? (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                               : QItemSelectionModel::Deselect;
            sel->select(m->index(item, 0), how | flags);
        }
    }
    if ((mask & LVIS_FOCUSED) && item >= 0) {
        if (state & LVIS_FOCUSED) sel->setCurrentIndex(m->index(item, 0), QItemSelectionModel::NoUpdate);
        else if (sel->currentIndex().row() == item) sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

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
    QModelIndex i = v->View->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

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
        for (const QModelIndex& i : v->View->selectionModel()->selectedRows())
            if (i.row() > start && (best < 0 || i.row() < best)) best = i.row();
        return best;
    }
    return start + 1 < n ? start + 1 : -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(first) + 1);
}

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
    v->View->doItemsLayout();
    v->View->scrollTo(v->Model->index(item, 0), QAbstractItemView::EnsureVisible);
    return TRUE;
}

int CListCtrl::GetTopIndex() const {
    ListViewBase* v = ListOf(this);
    if (!v) return 0;
    if (auto* t = dynamic_cast<QTableView*>(v->View)) return std::max(0, t->rowAt(0));
    QModelIndex i = v->View->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

int CListCtrl::GetCountPerPage() const {
    ListViewBase* v = ListOf(this);
    auto* t = v ? dynamic_cast<QTableView*>(v->View) : nullptr;
    if (!t) return v ? GetItemCount() : 0;
    int h = t->verticalHeader()->defaultSectionSize();
    return h > 0 ? t->viewport()->height() / h : 0;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info;
    info.pt = point;
    int item = SubItemHitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    ListViewBase* v = ListOf(this);
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    if (!v) return -1;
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
    if (auto* t = dynamic_cast<QTableView*>(v->View)) {
        int last = static_cast<int>(v->Model->Columns.size()) - 1;
        QRect end = t->visualRect(v->Model->index(item, std::max(0, last)));
        r = r.united(end);
    }
    QPoint at = v->View->viewport()->mapTo(v->View, r.topLeft());
    *rect = CRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
    return TRUE;
}

BOOL CListCtrl::SetBkColor(COLORREF color) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    QPalette p = v->View->palette();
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
    v->View->viewport()->update();
    return TRUE;
}

COLORREF CListCtrl::GetTextColor() const {
    ListViewBase* v = ListOf(this);
    if (!v) return 0;
    return v->Model->TextColor.isValid() ? ColorRefOf(v->Model->TextColor) : ColorRefOf(v->View->palette().color(QPalette::Text));
}

BOOL CListCtrl::SetTextBkColor(COLORREF color) {
    ListViewBase* v = ListOf(this);
    if (!v) return FALSE;
    v->Model->TextBack = color == CLR_NONE ? QColor() : QColorOf(color);
    v->View->viewport()->update();
    return TRUE;
}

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

CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    ListViewBase* v = ListOf(this);
    if (!v) return nullptr;
    CImageList*& slot = kind == LVSIL_NORMAL ? v->Model->Normal : v->Model->Small;
    CImageList* old = slot;
    slot = list;
    if (list) {
        CSize s = list->GetImageSize();
        if (kind == LVSIL_NORMAL || !v->Model->IconView) v->View->setIconSize(QSize(s.cx, s.cy));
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
    std::stable_sort(m->Rows.begin(), m->Rows.end(), [&](const ListModel::Row& a, const ListModel::Row& b) {
        return compare(static_cast<LPARAM>(a.Data), static_cast<LPARAM>(b.Data), static_cast<LPARAM>(data)) < 0;
    });
    emit m->layoutChanged();
    return TRUE;
}

// ---- CTabCtrl ----
int CTabCtrl::InsertItem(int index, const std::string& text) {
    auto* t = Widget<TabWidget>(this);
    if (!t) return -1;
    QuietScope q(t);
    return t->insertTab(index, new QWidget(), MnemonicText(text));
}

BOOL CTabCtrl::DeleteItem(int index) {
    auto* t = Widget<TabWidget>(this);
    if (!t || index < 0 || index >= t->count()) return FALSE;
    QuietScope q(t);
    QWidget* page = t->widget(index);
    t->removeTab(index);
    delete page;
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    auto* t = Widget<TabWidget>(this);
    if (!t) return FALSE;
    QuietScope q(t);
    while (t->count()) {
        QWidget* page = t->widget(0);
        t->removeTab(0);
        delete page;
    }
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    auto* t = Widget<QTabWidget>(this);
    return t ? t->count() : 0;
}

int CTabCtrl::GetCurSel() const {
    auto* t = Widget<QTabWidget>(this);
    return t ? t->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index) {
    auto* t = Widget<TabWidget>(this);
    if (!t || index < 0 || index >= t->count()) return -1;
    int old = t->currentIndex();
    QuietScope q(t);
    t->setCurrentIndex(index);
    return old;
}

std::string CTabCtrl::GetItemText(int index) const {
    auto* t = Widget<QTabWidget>(this);
    return t && index >= 0 && index < t->count() ? AnsiText(t->tabText(index)) : std::string();
}

BOOL CTabCtrl::SetItemText(int index, const std::string& text) {
    auto* t = Widget<QTabWidget>(this);
    if (!t || index < 0 || index >= t->count()) return FALSE;
    t->setTabText(index, MnemonicText(text));
    return TRUE;
}

// ---- CDateTimeCtrl and CMonthCalCtrl ----
BOOL CDateTimeCtrl::SetTime(const CDateTime& time) {
    auto* d = Widget<DateWidget>(this);
    QDateTime q = QDateTimeOf(time);
    if (!d || !q.isValid()) return FALSE;
    QuietScope quiet(d);
    d->setDateTime(q);
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(CDateTime& time) const {
    auto* d = Widget<QDateTimeEdit>(this);
    if (!d) return 1;
    time = CDateTimeOf(d->dateTime());
    return 0;
}

BOOL CDateTimeCtrl::SetFormat(const std::string& format) {
    auto* d = Widget<QDateTimeEdit>(this);
    if (!d) return FALSE;
    QString f = QText(format);
    f.replace("tt", "AP").replace('t', 'A');
    d->setDisplayFormat(f);
    return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const CDateTime& date) {
    auto* c = Widget<CalendarWidget>(this);
    QDateTime q = QDateTimeOf(date);
    if (!c || !q.isValid()) return FALSE;
    QuietScope quiet(c);
    c->setSelectedDate(q.date());
    return TRUE;
}

BOOL CMonthCalCtrl::GetCurSel(CDateTime& date) const {
    auto* c = Widget<QCalendarWidget>(this);
    if (!c) return FALSE;
    QDate d = c->selectedDate();
    date = CDateTime::FromParts(d.year(), d.month(), d.day());
    return TRUE;
}

// ---- CProgressCtrl ----
void CProgressCtrl::SetRange(short lower, short upper) { SetRange32(lower, upper); }

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (auto* p = Widget<ProgressWidget>(this)) {
        p->Lower = lower;
        p->Upper = upper;
        p->Show();
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    lower = upper = 0;
    if (auto* p = Widget<ProgressWidget>(this)) {
        lower = p->Lower;
        upper = p->Upper;
    }
}

int CProgressCtrl::SetPos(int pos) {
    auto* p = Widget<ProgressWidget>(this);
    if (!p) return 0;
    int old = p->Pos;
    p->Pos = std::clamp(pos, std::min(p->Lower, p->Upper), std::max(p->Lower, p->Upper));
    p->Move();
    return old;
}

int CProgressCtrl::GetPos() const {
    auto* p = Widget<ProgressWidget>(this);
    return p ? p->Pos : 0;
}

int CProgressCtrl::OffsetPos(int delta) {
    const int64_t next = int64_t{GetPos()} + delta;
    return SetPos(static_cast<int>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
}

int CProgressCtrl::SetStep(int step) {
    auto* p = Widget<ProgressWidget>(this);
    if (!p) return 0;
    int old = p->Step;
    p->Step = step;
    return old;
}

int CProgressCtrl::StepIt() {
    auto* p = Widget<ProgressWidget>(this);
    if (!p) return 0;
    int old = p->Pos;
    int64_t next = int64_t{p->Pos} + p->Step;
    // Stepping past the end starts again at the beginning.
    if (next > p->Upper) next = int64_t{p->Lower} + (next - p->Upper);
    SetPos(static_cast<int>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
    return old;
}

// ---- CScrollBar ----
void CScrollBar::SetScrollRange(int min, int max, BOOL) {
    if (auto* s = Widget<ScrollWidget>(this)) {
        QuietScope q(s);
        s->setRange(min, max);
        s->Pos = std::clamp(s->Pos, min, std::max(min, max));
        s->setSliderPosition(s->Pos);
    }
}

void CScrollBar::GetScrollRange(int* min, int* max) const {
    auto* s = Widget<ScrollWidget>(this);
    *min = s ? s->minimum() : 0;
    *max = s ? s->maximum() : 0;
}

int CScrollBar::SetScrollPos(int pos, BOOL) {
    auto* s = Widget<ScrollWidget>(this);
    if (!s) return 0;
    int old = s->Pos;
    s->Pos = std::clamp(pos, s->minimum(), s->maximum());
    QuietScope q(s);
    s->setSliderPosition(s->Pos);
    return old;
}

int CScrollBar::GetScrollPos() const {
    auto* s = Widget<ScrollWidget>(this);
    return s ? s->Pos : 0;
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL) {
    auto* s = Widget<ScrollWidget>(this);
    if (!s || !info) return FALSE;
    QuietScope q(s);
    if (info->fMask & SIF_PAGE) s->setPageStep(static_cast<int>(std::max(1u, info->nPage)));
    if (info->fMask & SIF_RANGE) {
        // The platform's range includes the page; Qt's maximum is where the page starts.
        int page = (info->fMask & SIF_PAGE) ? static_cast<int>(info->nPage) : 0;
        s->setRange(info->nMin, std::max(info->nMin, info->nMax - std::max(page - 1, 0)));
    }
    if (info->fMask & SIF_POS) s->Pos = std::clamp(info->nPos, s->minimum(), s->maximum());
    s->setSliderPosition(s->Pos);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
    auto* s = Widget<ScrollWidget>(this);
    if (!s || !info) return FALSE;
    info->fMask = mask;
    info->nPage = static_cast<UINT>(s->pageStep());
    info->nMin = s->minimum();
    info->nMax = s->maximum() + std::max(s->pageStep() - 1, 0);
    info->nPos = s->Pos;
    info->nTrackPos = s->sliderPosition();
    return TRUE;
}

// ---- CToolTipCtrl ----
BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    Parent = parent;
    return parent != nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* control, const std::string& text) {
    QWidget* w = control ? WindowLayer::ControlWidget(control) : nullptr;
    if (!w) return FALSE;
    Tools.emplace_back(control, text);
    w->setToolTip(Active ? QText(text) : QString());
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const std::string& text, CWnd* control) {
    for (auto& [c, t] : Tools)
        if (c == control) t = text;
    if (QWidget* w = control ? WindowLayer::ControlWidget(control) : nullptr) w->setToolTip(Active ? QText(text) : QString());
}

void CToolTipCtrl::DelTool(CWnd* control) {
    if (QWidget* w = control ? WindowLayer::ControlWidget(control) : nullptr) w->setToolTip(QString());
    std::erase_if(Tools, [control](const auto& t) { return t.first == control; });
}

void CToolTipCtrl::Activate(BOOL active) {
    Active = active;
    for (auto& [c, t] : Tools)
        if (QWidget* w = WindowLayer::ControlWidget(c)) w->setToolTip(active ? QText(t) : QString());
}

int CToolTipCtrl::SetMaxTipWidth(int width) { return width; }

// ---- CButtonST ----
CButtonST::CButtonST() { SetDefaultColors(FALSE); }

CButtonST::~CButtonST() { DestroyIcon(Icon); }

void CButtonST::SetIcon(HICON icon, int cx, int cy) {
    DestroyIcon(Icon);
    Icon = nullptr;
    if (GdiObject* g = GdiOf(icon)) Icon = NewIcon(g->Image);
    IconSize = CSize(cx, cy);
    Invalidate();
}

void CButtonST::SetIcon(UINT resourceId, int cx, int cy) {
    HICON icon = ::LoadIcon(resourceId);
    SetIcon(icon, cx, cy);
    DestroyIcon(icon);
}

void CButtonST::SetColor(int index, COLORREF color, BOOL repaint) {
    if (index < 0 || index >= BTNST_MAX_COLORS) return;
    Colors[index] = color;
    if (repaint) Invalidate();
}

COLORREF CButtonST::GetColor(int index) const {
    return index >= 0 && index < BTNST_MAX_COLORS ? Colors[index] : 0;
}

void CButtonST::SetDefaultColors(BOOL repaint) {
    COLORREF face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_BTNTEXT);
    Colors[BTNST_COLOR_BK_IN] = face;
    Colors[BTNST_COLOR_FG_IN] = text;
    Colors[BTNST_COLOR_BK_OUT] = face;
    Colors[BTNST_COLOR_FG_OUT] = text;
    Colors[BTNST_COLOR_BK_FOCUS] = face;
    Colors[BTNST_COLOR_FG_FOCUS] = text;
    if (repaint) Invalidate();
}

void CButtonST::SetAlign(int align, BOOL repaint) {
    Align = align;
    if (repaint) Invalidate();
}

void CButtonST::SetFlat(BOOL flat, BOOL repaint) {
    Flat = flat;
    if (repaint) Invalidate();
}

void CButtonST::DrawBorder(BOOL enable, BOOL repaint) {
    Border = enable;
    if (repaint) Invalidate();
}

void CButtonST::SetTooltipText(const std::string& text) {
    if (QWidget* w = WindowLayer::ControlWidget(this)) w->setToolTip(QText(text));
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = item->pDC;
    CRect r = item->rcItem;
    bool pressed = item->itemState & ODS_SELECTED;
    bool hot = item->itemState & ODS_HOTLIGHT;
    bool focus = item->itemState & ODS_FOCUS;
    bool disabled = item->itemState & ODS_DISABLED;
    COLORREF back = Colors[hot ? BTNST_COLOR_BK_IN : focus ? BTNST_COLOR_BK_FOCUS : BTNST_COLOR_BK_OUT];
    COLORREF fore = Colors[hot ? BTNST_COLOR_FG_IN : focus ? BTNST_COLOR_FG_FOCUS : BTNST_COLOR_FG_OUT];
    dc->FillSolidRect(&r, back);
    if (Border && (!Flat || hot || pressed)) {
        COLORREF light = RGB(255, 255, 255), dark = RGB(128, 128, 128);
        dc->Draw3dRect(&r, pressed ? dark : light, pressed ? light : dark);
    }
    CRect inner = r;
    inner.DeflateRect(3, 3);
    if (pressed) inner.OffsetRect(1, 1);
    std::string caption = GetWindowText();
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    CRect textRect = inner;
    if (Icon) {
        int ix, iy;
        if (Align == ST_ALIGN_VERT && !caption.empty()) {
            ix = inner.left + (inner.Width() - IconSize.cx) / 2;
            int textHeight = tm.tmHeight * 2;
            iy = inner.top + std::max(0, (inner.Height() - IconSize.cy - textHeight) / 2);
            textRect.top = iy + IconSize.cy + 2;
        } else if (Align == ST_ALIGN_HORIZ_RIGHT && !caption.empty()) {
            ix = inner.right - IconSize.cx - 2;
            iy = inner.top + (inner.Height() - IconSize.cy) / 2;
            textRect.right = ix - 2;
        } else if (Align == ST_ALIGN_HORIZ && !caption.empty()) {
            ix = inner.left + 2;
            iy = inner.top + (inner.Height() - IconSize.cy) / 2;
            textRect.left = ix + IconSize.cx + 4;
        } else {
            ix = inner.left + (inner.Width() - IconSize.cx) / 2;
            iy = inner.top + (inner.Height() - IconSize.cy) / 2;
        }
        dc->DrawIconEx(ix, iy, Icon, IconSize.cx, IconSize.cy);
    }
    if (!caption.empty()) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : fore);
        UINT format = DT_CENTER | DT_WORDBREAK;
        if (Icon && Align == ST_ALIGN_VERT) format |= DT_TOP;
        CRect measure = textRect;
        int h = dc->DrawText(caption, &measure, format | DT_CALCRECT);
        if (!(Icon && Align == ST_ALIGN_VERT)) textRect.top += std::max(0, (textRect.Height() - h) / 2);
        dc->DrawText(caption, &textRect, format);
    }
    if (focus && !Flat) {
        CRect f = r;
        f.DeflateRect(4, 4);
        dc->DrawFocusRect(&f);
    }
}
