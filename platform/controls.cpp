/*
 * Turns template entries into registered Qt widgets and then serves their text, font, colours and
 * focus notices. The kFamilies table picks both the widget to build and the wrapper object for a
 * kind, and CreateControlWidget ties the widget to a WindowRecord. Later calls start from that
 * record and find the widget's class by dynamic_cast, since each class keeps its text in its own
 * way. Focus moves pass through one remembered handle, focusTold, so a move reported twice is told
 * once. SortedPlace and FindIn work on a text callback alone and know no widget.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <utility>

#include "platform/button_qt.h"
#include "platform/combobox_qt.h"
#include "platform/control_qt.h"
#include "platform/datepicker_qt.h"
#include "platform/edit_qt.h"
#include "platform/listbox_qt.h"
#include "platform/listview_qt.h"
#include "platform/progress_qt.h"
#include "platform/scrollbar_qt.h"
#include "platform/static_qt.h"
#include "platform/tab_qt.h"

QString MnemonicText(const std::string& ansi) { return QText(ansi); }

void ApplyCtlColors(QWidget* w, UINT kind, QPalette::ColorRole textRole, QPalette::ColorRole backRole) {
    WindowRecord* rec = WindowLayer::Record(WindowLayer::HandleOf(w));
    if (!rec) return;
    // Starts from the application's colours, not the widget's own, so that a colour set by an
    // earlier call does not become the default of this one.
    QColor text = QApplication::palette().color(textRole);
    QColor back = QApplication::palette().color(backRole);
    bool transparent = false;
    WindowLayer::CtlColor(*rec, kind, text, back, transparent);
    QPalette p = w->palette();
    // With a transparent background the back colour is neither compared nor set.
    if (p.color(textRole) == text && (transparent || p.color(backRole) == back)) return;
    p.setColor(textRole, text);
    if (!transparent) p.setColor(backRole, back);
    w->setPalette(p);
}

// Items before lo belong ahead of the text and items from hi on behind it, until the two meet.
// Equal texts count as ahead, so a new one lands after them: "bob" into "apple", "Bob", "cat"
// tries 1, moves lo to 2, tries 2, and returns 2.
int SortedPlace(int count, const std::function<std::string(int)>& textAt, const std::string& text, bool descending) {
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
    // The item at start is tried last: with four items and start 2 the order is 3, 0, 1, 2. A
    // start of -1 or past the end begins at 0.
    int first = start < 0 || start >= count ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        std::string t = textAt(i);
        // A prefix search for an empty text matches the first item tried; an exact one matches
        // only an empty item.
        if (exact ? AnsiEqualNoCase(t, text) : (t.size() >= text.size() && AnsiEqualNoCase(t.substr(0, text.size()), text)))
            return i;
    }
    return -1;
}

QImage IconImage(HICON icon) {
    GdiObject* g = GdiOf(icon);
    return g ? g->Image : QImage();
}

// ---- Making controls ----
namespace {
// One row per control family: the widget a template entry makes and the object GetDlgItem hands
// out when none is bound. A table rather than self-registration, which a static library's
// linker would drop with the family's file.
struct ControlFamily {
    CtlKind Kind;
    QWidget* (*Make)(const CControlTemplate& t, QWidget* parent);
    std::unique_ptr<CWnd> (*Wrap)();
};

template <class T>
std::unique_ptr<CWnd> WrapAs() {
    // Gives each class a plain function of one common type, which the constant table can hold.
    return std::make_unique<T>();
}

// A kind without a row gets no widget from CreateControlWidget and a bare CWnd from MakeWrapper.
constexpr ControlFamily kFamilies[] = {
    {CtlKind::Button, MakeButtonWidget, WrapAs<CButton>},
    {CtlKind::Static, MakeStaticWidget, WrapAs<CStatic>},
    {CtlKind::Edit, MakeEditWidget, WrapAs<CEdit>},
    {CtlKind::ComboBox, MakeComboWidget, WrapAs<CComboBox>},
    {CtlKind::ListBox, MakeListBoxWidget, WrapAs<CListBox>},
    {CtlKind::ListView, MakeListViewWidget, WrapAs<CListCtrl>},
    {CtlKind::Tab, MakeTabWidget, WrapAs<CTabCtrl>},
    {CtlKind::DateTime, MakeDateWidget, WrapAs<CDateTimeCtrl>},
    {CtlKind::MonthCal, MakeCalendarWidget, WrapAs<CMonthCalCtrl>},
    {CtlKind::Progress, MakeProgressWidget, WrapAs<CProgressCtrl>},
    {CtlKind::ScrollBar, MakeScrollWidget, WrapAs<CScrollBar>},
};

const ControlFamily* FamilyOf(CtlKind kind) {
    for (const ControlFamily& f : kFamilies)
        if (f.Kind == kind) return &f;
    return nullptr;
}
}  // namespace

QWidget* CreateControlWidget(const CControlTemplate& t, QWidget* parent, WindowRecord& dialog) {
    const ControlFamily* family = FamilyOf(t.Kind);
    QWidget* w = family ? family->Make(t, parent) : nullptr;
    if (!w) return nullptr;
    // Registering makes the record that the lines below fill in; when no widget was made, nothing
    // has been registered.
    HWND h = WindowLayer::Register(w, w);
    WindowRecord& rec = *WindowLayer::Record(h);
    rec.Parent = dialog.Handle;
    rec.Id = t.Id;
    rec.Kind = t.Kind;
    rec.Style = t.Style;
    rec.ExStyle = t.ExStyle;
    rec.Caption = t.Caption;
    // GetControlText reads an edit's text from the widget, so the caption must be put there as
    // well. This comes last because setting it can send a notice, which goes out through the
    // finished record.
    if (t.Kind == CtlKind::Edit && !t.Caption.empty()) SetControlText(rec, t.Caption);
    return w;
}

int ShownControlHeight(WindowRecord& rec, int cy) {
    // A drop-down's template height includes its open list, so the closed box takes no more than
    // its natural height: 120 with a hint of 24 gives 24. A simple combo keeps the full height for
    // its list.
    if (rec.Kind == CtlKind::ComboBox && (rec.Style & 3) != CBS_SIMPLE && rec.Frame)
        return std::min(cy, rec.Frame->sizeHint().height());
    return cy;
}

std::unique_ptr<CWnd> MakeWrapper(CtlKind kind) {
    const ControlFamily* family = FamilyOf(kind);
    return family ? family->Wrap() : std::make_unique<CWnd>();
}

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
        // Without an edit line the shown text is the selected item, so the widget is left alone
        // and GetControlText goes on returning that item.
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
    // For the other widgets, buttons and group boxes among them, the record's caption is the text,
    // which is why SetControlText stores it first.
    return rec.Caption;
}

void ApplyControlFont(WindowRecord& rec, const QFont& font) {
    QWidget* w = rec.Frame;
    if (!w) return;
    w->setFont(font);
    // Table rows do not follow the font by themselves: a font height of 16 gives rows of 20.
    if (auto* v = dynamic_cast<QTableView*>(w)) v->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    w->update();
}

namespace {
// The control the windows were last told has the focus.
HWND focusTold = nullptr;

void TellFocus(HWND h, bool gained) {
    WindowRecord* rec = WindowLayer::Record(h);
    // The handle is looked up afresh, so a control that has lost its record, or is being
    // destroyed, is passed over.
    if (!rec || rec->TopLevel || rec->Destroying) return;
    switch (rec->Kind) {
    case CtlKind::Edit: WindowLayer::Notify(*rec, gained ? EN_SETFOCUS : EN_KILLFOCUS); break;
    case CtlKind::ComboBox: WindowLayer::Notify(*rec, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); break;
    case CtlKind::ListBox:
        // A list box reports its focus only when its style asks for notices; edits and combos
        // report theirs regardless.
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
}

void MoveFocusTold(HWND to) {
    // The new handle is stored before anyone is told, so a handler that moves the focus again
    // starts from the current state. The loss is told before the gain.
    const HWND from = std::exchange(focusTold, to);
    if (from == to) return;
    if (from) TellFocus(from, false);
    if (to) TellFocus(to, true);
}
}  // namespace

void NotifyFocusChange(QWidget*, QWidget* now) {
    // Qt hands its focus to an open drop-down list or pop-up menu and back; on the window system
    // the windows know the control keeps the focus all along, so those moves tell nothing.
    if (now && now->window()->windowType() == Qt::Popup) return;
    // When no widget has the focus, the last control is told it lost it.
    MoveFocusTold(now ? WindowLayer::HandleOf(now) : nullptr);
}

// Runs ahead of Qt's own focus move; when NotifyFocusChange then brings the same handle,
// MoveFocusTold finds it unchanged and tells nothing.
void NotifyFocusOn(QWidget* control) { MoveFocusTold(WindowLayer::HandleOf(control)); }
