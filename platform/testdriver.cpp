/*
 * Plays the user for tests. CWindowProbe acts on one window and reads its controls, while
 * CTestDriver answers the dialogs, message boxes and menus that the program opens. Actions on a
 * control find it through Find, which refuses hidden or disabled ones; most then change the widget
 * and send its notices directly, while the Screen methods feed input in at Qt's window-system
 * level. Failures go to the active driver's Fail. Expectations are queued ahead and used up as
 * they are met, and the destructor reports those left over.
 */
#include "platform/testdriver.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWindow>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>

#include "platform/combobox_qt.h"
#include "platform/commdlg.h"
#include "platform/datepicker_qt.h"
#include "platform/edit_qt.h"
#include "platform/layer_qt.h"
#include "platform/listbox_qt.h"
#include "platform/listview_qt.h"
#include "platform/menu.h"
#include "platform/scrollbar_qt.h"
#include "platform/tab_qt.h"
#include "platform/wnd_qt.h"

namespace {
// The driver in charge now. Each driver remembers the one before it and puts it back when
// destroyed, so nested drivers must go in the reverse order of their creation.
CTestDriver* active = nullptr;

// typeid on the object gives its run-time class, and the null check must come first because typeid
// of a dereferenced null pointer throws.
std::string Name(const CWnd* wnd) { return wnd ? typeid(*wnd).name() : "null"; }

// Picks the answer that commits to least: No where there is a Yes and a No, Cancel for OK and
// Cancel, otherwise OK. Only the low four bits, the button set, are looked at, so icon flags do
// not matter: MB_YESNO with MB_ICONQUESTION still gives IDNO.
int Cautious(unsigned type) {
    unsigned buttons = type & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : (buttons == MB_OKCANCEL ? IDCANCEL : IDOK);
}
}  // namespace

// ---- CWindowProbe ----
CWindowProbe::CWindowProbe(CWnd* wnd) : Wnd(wnd) {}

// 0 means that the window is not a CDialog, or that there is none, since dynamic_cast of null
// gives null.
UINT CWindowProbe::TemplateId() const {
    auto* d = dynamic_cast<CDialog*>(Wnd);
    return d ? d->GetTemplateId() : 0;
}

namespace {
// Finds a control and, with mustAct, checks that a user could reach it. isHidden looks at the
// control's own flag, so a control in a window not yet shown still passes, whereas isEnabled is
// also false when a parent is disabled. A record without a Frame passes both checks, so callers
// still test Frame or cast it. The reason for a null result goes to the active driver; without
// one, the null is the only sign.
WindowRecord* Find(const CWnd* wnd, int id, const char* doing, bool mustAct) {
    WindowRecord* rec = WindowLayer::Control(wnd, id);
    CTestDriver* d = CTestDriver::Active();
    auto fail = [&](const std::string& why) {
        if (d) d->Fail(std::string(doing) + " control " + std::to_string(id) + ": " + why);
    };
    if (!rec) {
        fail("no such control");
        return nullptr;
    }
    if (mustAct && rec->Frame && rec->Frame->isHidden()) {
        fail("hidden");
        return nullptr;
    }
    if (mustAct && rec->Frame && !rec->Frame->isEnabled()) {
        fail("disabled");
        return nullptr;
    }
    return rec;
}

// With no active driver this does nothing, and the caller's false is the only sign of the failure.
void Failed(const std::string& what) {
    if (CTestDriver* d = CTestDriver::Active()) d->Fail(what);
}
}  // namespace

bool CWindowProbe::SetText(int id, const std::string& text) {
    WindowRecord* rec = Find(Wnd, id, "SetText", true);
    if (!rec) return false;
    // Refused for read-only edits, combo boxes without an edit part and controls of other kinds.
    if (!UserSetText(*rec, text)) {
        Failed("SetText control " + std::to_string(id) + ": takes no typing");
        return false;
    }
    return true;
}

// Holds Shift in currentModifiers for the length of Click, whose handlers run before it returns.
// The earlier value is put back rather than cleared, so modifiers already held by the caller
// survive.
bool CWindowProbe::ShiftClick(int id) {
    const Qt::KeyboardModifiers kept = currentModifiers;
    currentModifiers = kept | Qt::ShiftModifier;
    const bool clicked = Click(id);
    currentModifiers = kept;
    return clicked;
}

bool CWindowProbe::Click(int id) {
    WindowRecord* rec = Find(Wnd, id, "Click", true);
    if (!rec) return false;
    auto* b = dynamic_cast<QAbstractButton*>(rec->Frame.data());
    if (!b) {
        // Statics with SS_NOTIFY answer clicks too.
        if (rec->Kind == CtlKind::Static && (rec->Style & SS_NOTIFY)) {
            // A static has no click() to call, so its notice is sent straight to the window layer
            // with no mouse event.
            WindowLayer::Notify(*rec, STN_CLICKED);
            return true;
        }
        Failed("Click control " + std::to_string(id) + ": not a button");
        return false;
    }
    // The focus moves first, as it does under a real mouse, so that a field losing it is dealt
    // with before the button's own handler runs.
    b->setFocus(Qt::MouseFocusReason);
    b->click();
    return true;
}

bool CWindowProbe::Check(int id, bool checked) {
    WindowRecord* rec = Find(Wnd, id, "Check", true);
    if (!rec) return false;
    auto* b = dynamic_cast<QAbstractButton*>(rec->Frame.data());
    if (!b) {
        Failed("Check control " + std::to_string(id) + ": not a button");
        return false;
    }
    // Clicks only when the state differs, so Check(id, true) on a box already checked sends no
    // notice. A third state counts as not checked, and a button that cannot be checked is clicked
    // whatever was asked.
    if ((ControlCheck(*rec) == BST_CHECKED) != checked || !b->isCheckable()) b->click();
    return true;
}

bool CWindowProbe::PickRow(int id, int row) {
    WindowRecord* rec = Find(Wnd, id, "PickRow", true);
    if (!rec) return false;
    if (!UserPickRow(*rec, row, 1, false)) {
        Failed("PickRow control " + std::to_string(id) + ": no row " + std::to_string(row));
        return false;
    }
    return true;
}

bool CWindowProbe::ClickCell(int id, int row, int column) {
    WindowRecord* rec = Find(Wnd, id, "ClickCell", true);
    if (!rec) return false;
    auto* v = dynamic_cast<ListViewBase*>(rec->Frame.data());
    // The column is checked here because UserPickRow checks only the row. The pick stands last in
    // the condition, so a bad column leaves the selection alone and sends nothing.
    if (!v || column < 0 || column >= static_cast<int>(v->Model->Columns.size()) || !UserPickRow(*rec, row, 1, false, column)) {
        Failed("ClickCell control " + std::to_string(id) + ": no cell " + std::to_string(row) + ", " + std::to_string(column));
        return false;
    }
    return true;
}

bool CWindowProbe::PickText(int id, const std::string& text) {
    WindowRecord* rec = Find(Wnd, id, "PickText", true);
    if (!rec) return false;
    // A control without rows gives -1, so the loop is skipped and the failure below is reported.
    // The whole text of column 0 must match, and the first match wins over later duplicates.
    int n = ControlRowCount(*rec);
    for (int i = 0; i < n; ++i)
        if (ControlRowText(*rec, i, 0) == text) return UserPickRow(*rec, i, 1, false);
    Failed("PickText control " + std::to_string(id) + ": no row \"" + text + "\"");
    return false;
}

bool CWindowProbe::DragColumnDivider(int id, int column, int width) {
    WindowRecord* rec = Find(Wnd, id, "DragColumnDivider", true);
    if (!rec) return false;
    if (!UserDragDivider(*rec, column, width)) {
        Failed("DragColumnDivider control " + std::to_string(id) + ": no column " + std::to_string(column));
        return false;
    }
    return true;
}

bool CWindowProbe::DoubleClickRow(int id, int row) {
    WindowRecord* rec = Find(Wnd, id, "DoubleClickRow", true);
    if (!rec) return false;
    // Two clicks make UserPickRow send the double-click notice after the single one in a list
    // view; a list box sends its own only with LBS_NOTIFY.
    if (!UserPickRow(*rec, row, 2, false)) {
        Failed("DoubleClickRow control " + std::to_string(id) + ": no row " + std::to_string(row));
        return false;
    }
    return true;
}

bool CWindowProbe::RightClickRow(int id, int row) {
    WindowRecord* rec = Find(Wnd, id, "RightClickRow", true);
    if (!rec) return false;
    if (!UserPickRow(*rec, row, 1, true)) {
        Failed("RightClickRow control " + std::to_string(id) + ": no row " + std::to_string(row));
        return false;
    }
    return true;
}

bool CWindowProbe::RightClickCell(int id, int row, int column) {
    WindowRecord* rec = Find(Wnd, id, "RightClickCell", true);
    if (!rec) return false;
    auto* v = dynamic_cast<ListViewBase*>(rec->Frame.data());
    // As in ClickCell, the column must be proved before the pick, which changes the selection and
    // sends notices.
    if (!v || column < 0 || column >= static_cast<int>(v->Model->Columns.size()) || !UserPickRow(*rec, row, 1, true, column)) {
        Failed("RightClickCell control " + std::to_string(id) + ": no cell " + std::to_string(row) + ", " + std::to_string(column));
        return false;
    }
    return true;
}

bool CWindowProbe::SelectTab(int id, int index) {
    WindowRecord* rec = Find(Wnd, id, "SelectTab", true);
    if (!rec) return false;
    if (!UserSelectTab(*rec, index)) {
        Failed("SelectTab control " + std::to_string(id) + ": no tab " + std::to_string(index));
        return false;
    }
    return true;
}

bool CWindowProbe::SetDate(int id, const CDateTime& date) {
    WindowRecord* rec = Find(Wnd, id, "SetDate", true);
    if (!rec) return false;
    if (!UserSetDate(*rec, date)) {
        Failed("SetDate control " + std::to_string(id) + ": not a date control, or no date");
        return false;
    }
    return true;
}

bool CWindowProbe::Scroll(int id, UINT code, int pos) {
    WindowRecord* rec = Find(Wnd, id, "Scroll", true);
    if (!rec) return false;
    if (!UserScroll(*rec, code, pos)) {
        Failed("Scroll control " + std::to_string(id) + ": not a scroll bar");
        return false;
    }
    return true;
}

bool CWindowProbe::Focus(int id) {
    WindowRecord* rec = Find(Wnd, id, "Focus", true);
    if (!rec) return false;
    // A user clicks into the window first: a modeless window that is not the active one
    // becomes it, so that focus changes inside it reach its controls' parents as they would
    // on a screen (the offscreen platform activates only the windows it opens itself).
    if (QWidget* window = rec->Frame ? rec->Frame->window() : nullptr; window && !window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
        // The activation must be dealt with before SetFocus, or the focus change would happen in a
        // window still inactive.
        QCoreApplication::processEvents();
    }
    WindowLayer::ObjectOf(*rec)->SetFocus();
    return true;
}

// True means that the pointer was moved to the control's centre, not that the control reacted.
bool CWindowProbe::MoveMouse(int id) {
    WindowRecord* rec = Find(Wnd, id, "MoveMouse", true);
    if (!rec || !rec->Frame) return false;
    QWidget* control = rec->Frame.data();
    // The window settles first: a window not yet shown on the screen hears of no enter or leave.
    QCoreApplication::processEvents();
    // The offscreen platform turns a pointer move into the window system's own mouse move, so
    // enter, leave and hover reach the widgets as they would on a screen.
    QCursor::setPos(control->mapToGlobal(control->rect().center()));
    // Handling the move can post further events, so several rounds are run before the caller looks
    // at the result.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    return true;
}

namespace {
// Shared by all probes: SendMouse sets it on a press and clears it on a release, so the moves in
// between are seen as a drag.
bool leftButtonHeld = false;
}

// Qt's own entries for input as the window system delivers it (its test library uses them).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
// Both declarations must match the Qt library's own parameter types exactly; a mismatch shows only
// when linking.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {
// Apart by more than a double-click's time: two clicks are never taken for one double-click.
int screenTime = 0;

// Sends one left-button press or release to the native window under a widget. The point is in the
// widget's own coordinates and is mapped both to its window and to the screen. A window with no
// native handle yet gets nothing.
void ScreenButton(QWidget* over, QPoint at, QEvent::Type type) {
    QWidget* top = over->window();
    QWindow* window = top->windowHandle();
    if (!window) return;
    // From 0, the first click is pressed at 5000 and released at 5050, and the next is pressed at
    // 10050.
    screenTime += type == QEvent::MouseButtonPress ? 5000 : 50;
    // Qt expects the buttons held after the event, so a release of the only button reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(window, over->mapTo(top, at), over->mapToGlobal(at), held, Qt::LeftButton, type, Qt::NoModifier,
                        screenTime);
}

// One click as the window system would deliver it, with events run before, between and after so
// that whatever the press starts has happened before the release.
void ScreenClickAt(QWidget* over, QPoint at) {
    QCoreApplication::processEvents();
    // Handling the press may destroy the widget or its window; the guards then turn null, and the
    // release is not sent.
    QPointer<QWidget> guard(over);
    QPointer<QWidget> top(over->window());
    ScreenButton(over, at, QEvent::MouseButtonPress);
    // A press brings an inactive window to the front, except a pop-up or a window that a modal
    // dialog blocks.
    if (top && top->windowType() != Qt::Popup && !top->isActiveWindow() && !WindowLayer::BlockedByModal(top))
        if (QWindow* window = top->windowHandle()) window->requestActivate();
    QCoreApplication::processEvents();
    if (guard) ScreenButton(guard, at, QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
}
}  // namespace

// Unlike Click, this needs no button and calls no widget directly: Qt decides from the position
// who gets the press, so a widget lying over the control's centre would get it. True says only
// that the control was found and the click attempted.
bool CWindowProbe::ScreenClick(int id) {
    WindowRecord* rec = Find(Wnd, id, "ScreenClick", true);
    if (!rec || !rec->Frame) return false;
    ScreenClickAt(rec->Frame, rec->Frame->rect().center());
    return true;
}

bool CWindowProbe::ScreenPickRow(int id, int row) {
    WindowRecord* rec = Find(Wnd, id, "ScreenPickRow", true);
    // When rec is null, Find has already reported why, so only a control of the wrong kind is
    // reported below.
    auto* combo = rec ? dynamic_cast<QComboBox*>(rec->Frame.data()) : nullptr;
    if (!combo) {
        if (rec) Failed("ScreenPickRow control " + std::to_string(id) + ": not a combo box");
        return false;
    }
    ScreenClickAt(combo, combo->rect().center());
    QAbstractItemView* list = combo->view();
    // The first click must have opened the list; without this check the second would land on a
    // list that is not on the screen.
    if (!list->isVisible()) {
        Failed("ScreenPickRow control " + std::to_string(id) + ": the click opened no list");
        return false;
    }
    // A combo box may show a column other than the first, or a branch of its model, so both are
    // taken from the combo and its view.
    const QModelIndex index = list->model()->index(row, combo->modelColumn(), list->rootIndex());
    if (!index.isValid()) {
        Failed("ScreenPickRow control " + std::to_string(id) + ": no row " + std::to_string(row));
        // The list is closed again, so that a failed pick does not leave a pop-up taking the input
        // of later steps.
        combo->hidePopup();
        return false;
    }
    // A row out of view has its rectangle outside the viewport, so the list must scroll before the
    // centre is worked out.
    list->scrollTo(index);
    ScreenClickAt(list->viewport(), list->visualRect(index).center());
    return true;
}

// Goes to whichever window has the focus, not to the probe's own, so an open dialog can receive
// it. With no focused window, nothing is sent.
void CWindowProbe::ScreenKey(UINT vk) {
    QCoreApplication::processEvents();
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) return;
    int key = 0;
    Qt::KeyboardModifiers mods;
    QString text;
    QtKeyFor(vk, false, key, mods, text);
    // The press may close the window, for example a dialog on Escape; the release is then dropped.
    QPointer<QWindow> guard(window);
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text);
    if (guard) qt_handleKeyEvent(guard, QEvent::KeyRelease, key, mods, text);
    QCoreApplication::processEvents();
}

// Sends a mouse event straight to the window's client widget, with the point in client
// coordinates. Qt does no search by position here, so a child control under the point does not get
// the event. False means that the window has no record or no client.
static bool SendMouse(CWnd* wnd, QEvent::Type type, CPoint at, Qt::KeyboardModifiers mods) {
    WindowRecord* top = WindowLayer::Record(wnd);
    if (!top || !top->Client) return false;
    QWidget* client = top->Client;
    const QPointF local(at.x, at.y);
    // A move is caused by no button and only reports those held: a press has left and left held, a
    // move in a drag has none and left held, a release has left and none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The flag is updated before held is worked out, so the press itself already counts as held.
    if (type == QEvent::MouseButtonPress) leftButtonHeld = true;
    if (type == QEvent::MouseButtonRelease) leftButtonHeld = false;
    const Qt::MouseButtons held = leftButtonHeld ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, client->mapToGlobal(local), button, held, mods);
    QApplication::sendEvent(client, &event);
    return true;
}

bool CWindowProbe::PressAt(CPoint at, bool shift) {
    if (SendMouse(Wnd, QEvent::MouseButtonPress, at, shift ? Qt::ShiftModifier : Qt::NoModifier)) return true;
    Failed("PressAt: the window is gone");
    return false;
}

bool CWindowProbe::MoveTo(CPoint at) {
    if (SendMouse(Wnd, QEvent::MouseMove, at, Qt::NoModifier)) return true;
    Failed("MoveTo: the window is gone");
    return false;
}

bool CWindowProbe::ReleaseAt(CPoint at) {
    if (SendMouse(Wnd, QEvent::MouseButtonRelease, at, Qt::NoModifier)) return true;
    Failed("ReleaseAt: the window is gone");
    return false;
}

// Posts all the keys before any of them is handled, like typing that runs ahead of the program;
// Key, by contrast, has its press handled before it returns.
bool CWindowProbe::TypeBurst(const std::string& keys) {
    WindowRecord* top = WindowLayer::Record(Wnd);
    if (!top || !top->Frame) {
        Failed("TypeBurst: the window is gone");
        return false;
    }
    // The window settles first: its focus is where a reader's keys would go.
    QCoreApplication::processEvents();
    // The target is chosen once, so later keys still go to it even if an earlier one moves the
    // focus. Qt drops events still waiting for a widget that is destroyed.
    QWidget* target = top->Frame->focusWidget();
    if (!target) target = top->Client;
    for (char c : keys) {
        int key = 0;
        Qt::KeyboardModifiers mods;
        QString text;
        // Only Return and Tab take their key and text from QtKeyFor; for other characters, both
        // are filled in below.
        QtKeyFor(c == '\r' ? VK_RETURN : c == '\t' ? VK_TAB : static_cast<UINT>(0), false, key, mods, text);
        if (c != '\r' && c != '\t') {
            // Qt's letter keys carry the upper-case code while the text keeps its case: 'a'
            // becomes key 65 with the text "a". The cast to uchar keeps characters above 127 from
            // turning negative.
            key = QChar(static_cast<uchar>(c)).toUpper().unicode();
            text = QString(QChar(static_cast<uchar>(c)));
        }
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
    }
    // The posted keys are handled here, along with events that their handlers post in turn.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    return true;
}

// Sends a press and a release directly to the widget that has the focus within this window, or to
// the client when none has. The window need not be the active one.
bool CWindowProbe::Key(UINT vk, bool shift, bool control, bool alt) {
    WindowRecord* top = WindowLayer::Record(Wnd);
    if (!top || !top->Frame) {
        Failed("Key: the window is gone");
        return false;
    }
    QWidget* target = top->Frame->focusWidget();
    if (!target) target = top->Client;
    int key = 0;
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (control) mods |= Qt::ControlModifier;
    if (alt) mods |= Qt::AltModifier;
    QString text;
    QtKeyFor(vk, shift, key, mods, text);
    // With Ctrl or Alt the key is a command rather than typing, so it carries no text that an edit
    // could insert.
    if (control || alt) text.clear();
    // Handling the press may destroy the target, as when Return closes a dialog, and the release
    // must not reach a dead widget.
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(guard, &release);
    }
    return true;
}

// Chooses a menu command as a user could: it must be in the window's menu and not greyed,
// otherwise the failure is reported and no message goes out.
bool CWindowProbe::Command(UINT id) {
    CMenu* menu = Wnd ? Wnd->GetMenu() : nullptr;
    if (!menu) {
        Failed("Command " + std::to_string(id) + ": the window has no menu");
        return false;
    }
    UINT state = menu->GetMenuState(id, MF_BYCOMMAND);
    // The not-found result is no set of flags, so it must be ruled out before the state bits are
    // tested.
    if (state == kMenuNotFound) {
        Failed("Command " + std::to_string(id) + ": not in the menu");
        return false;
    }
    if (state & (MF_GRAYED | MF_DISABLED)) {
        Failed("Command " + std::to_string(id) + ": greyed");
        return false;
    }
    // A zero high word marks the command as coming from a menu, as in the Windows API.
    Wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

void CWindowProbe::Close() {
    // Takes the route of the title bar's close command rather than destroying the window, so the
    // window's own handling has its say. A window already gone is passed over without a failure.
    if (Wnd && Wnd->IsWindow()) Wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CWindowProbe::UserResize(int cx, int cy) {
    if (WindowRecord* rec = WindowLayer::Record(Wnd); rec && rec->Frame) rec->Frame->resize(cx, cy);
    // Events run before returning, so that the program has seen the new size when the caller reads
    // positions.
    QCoreApplication::processEvents();
}

void CWindowProbe::UserMaximize() {
    if (WindowRecord* rec = WindowLayer::Record(Wnd); rec && rec->Frame) rec->Frame->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
}

std::string CWindowProbe::Caption() const { return Wnd ? Wnd->GetWindowText() : std::string(); }

// The reading methods look the control up without Find, so hidden and disabled controls can be
// read, and a missing one gives a default value rather than a failure.
std::string CWindowProbe::Text(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    return rec ? GetControlText(*rec) : std::string();
}

bool CWindowProbe::Exists(int id) const { return WindowLayer::Control(Wnd, id) != nullptr; }

bool CWindowProbe::IsVisible(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    // Asks about the control's own flag, so a control not hidden itself counts as visible even
    // while its window is not shown.
    return rec && rec->Frame && !rec->Frame->isHidden();
}

bool CWindowProbe::IsEnabled(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    return rec && rec->Frame && rec->Frame->isEnabled();
}

// -1 means that there is no such control.
int CWindowProbe::Checked(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    return rec ? ControlCheck(*rec) : -1;
}

// -1 covers both a missing control and one of a kind that has no rows.
int CWindowProbe::RowCount(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    return rec ? ControlRowCount(*rec) : -1;
}

std::string CWindowProbe::RowText(int id, int row, int column) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    return rec ? ControlRowText(*rec, row, column) : std::string();
}

// The rows come in ascending order, so with several selected this is the topmost; -1 means none,
// or no such control.
int CWindowProbe::SelectedRow(int id) const {
    std::vector<int> rows = SelectedRows(id);
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> CWindowProbe::SelectedRows(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    return rec ? ControlSelectedRows(*rec) : std::vector<int>();
}

// 0 means that nothing in the window has the focus, or that it lies on the top-level window itself
// rather than on a control.
int CWindowProbe::FocusedId() const {
    WindowRecord* top = WindowLayer::Record(Wnd);
    if (!top || !top->Frame || !top->Frame->focusWidget()) return 0;
    WindowRecord* rec = WindowLayer::Record(WindowLayer::HandleOf(top->Frame->focusWidget()));
    return rec && !rec->TopLevel ? rec->Id : 0;
}

CRect CWindowProbe::ControlRect(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    // The rectangle is relative to the control's parent widget, not to the screen.
    return rec && rec->Frame ? CRectOf(rec->Frame->geometry()) : CRect();
}

CSize CWindowProbe::ClientSize() const {
    WindowRecord* rec = WindowLayer::Record(Wnd);
    return rec && rec->Client ? CSize(rec->Client->width(), rec->Client->height()) : CSize();
}

// Tells whether a point lies within the window's shape. An empty mask means that no shape was set,
// so every point then counts as held.
bool CWindowProbe::OutlineHolds(int x, int y) const {
    WindowRecord* rec = WindowLayer::Record(Wnd);
    if (!rec || !rec->Frame) return false;
    const QRegion mask = rec->Frame->mask();
    return mask.isEmpty() || mask.contains(QPoint(x, y));
}

// -1 when the control is missing or its widget is not a progress bar.
int CWindowProbe::ProgressPos(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    auto* p = rec ? dynamic_cast<QProgressBar*>(rec->Frame.data()) : nullptr;
    return p ? static_cast<CProgressCtrl*>(WindowLayer::ObjectOf(*rec))->GetPos() : -1;
}

// A missing control, or one that is not a progress bar, gives 0 and 0.
std::pair<int, int> CWindowProbe::ProgressRange(int id) const {
    WindowRecord* rec = WindowLayer::Control(Wnd, id);
    auto* p = rec ? dynamic_cast<CProgressCtrl*>(WindowLayer::ObjectOf(*rec)) : nullptr;
    int lo = 0, hi = 0;
    if (p) p->GetRange(lo, hi);
    return {lo, hi};
}

bool CWindowProbe::SavePng(const std::string& path) const { return SaveWindowImage(Wnd, path); }

// ---- CTestDriver ----
CTestDriver::CTestDriver(FailureHandler onFailure) : OnFailure(std::move(onFailure)), Previous(active) { active = this; }

CTestDriver::~CTestDriver() {
    // Events still waiting may yet open an expected box or dialog, so they run while this driver
    // is active, before the leftovers are reported.
    Pump();
    for (const auto& e : Boxes) Fail("expected message box never came: \"" + e.Text + "\"");
    for (const auto& w : Dialogs)
        Fail(w.TemplateId ? "expected dialog " + std::to_string(w.TemplateId) + " never came"
                          : std::string("expected dialog of class ") + w.Class.name() + " never came");
    if (!Popups.empty()) Fail("expected pop-up menu never came");
    if (!Files.empty()) Fail("expected file dialog never came");
    if (!Folders.empty()) Fail("expected folder browser never came");
    if (!Prints.empty()) Fail("expected print dialog never came");
    // Comes last, so that the earlier driver answers nothing while this one is still finishing.
    active = Previous;
}

CTestDriver* CTestDriver::Active() { return active; }

CWnd* CTestDriver::FindWindow(UINT templateId) { return FindTopLevelWindow(templateId); }

std::vector<CWnd*> CTestDriver::OpenWindows() { return TopLevelWindows(); }

// From here on, things nobody expected are answered cautiously and listed in AnsweredList instead
// of failing. Queued expectations still go first. The fallback may be empty; otherwise it runs on
// each unexpected dialog before that is closed.
void CTestDriver::AnswerEverything(DialogAction fallback) {
    AnswerAny = true;
    Fallback = std::move(fallback);
}

// Without a handler, the message is printed and the process aborts. With one, this can return, so
// callers must still go on to a usable result.
void CTestDriver::Fail(const std::string& message) const {
    if (OnFailure) {
        OnFailure(message);
        return;
    }
    std::fprintf(stderr, "Test driver: %s\n", message.c_str());
    std::abort();
}

void CTestDriver::ExpectMessageBox(const std::string& textContains, int answer) { Boxes.push_back({textContains, answer}); }

void CTestDriver::AnswerAllMessageBoxes(int answer) {
    AnswerAll = true;
    AllAnswer = answer;
}

// Tries the queue first, then the blanket answer, then the cautious one; only when none applies is
// the box a failure. Each text is recorded beforehand, so BoxTexts also holds the unexpected ones.
int CTestDriver::AnswerMessageBox(const std::string& text, const std::string&, unsigned type) {
    BoxTexts.push_back(text);
    // Only the front entry is tried, so boxes must come in the order expected: with "Save" queued
    // before "Delete", a box saying "Delete file?" does not match, and both entries stay. The
    // expected text need only be a part of the box's.
    if (!Boxes.empty() && text.find(Boxes.front().Text) != std::string::npos) {
        // The answer is copied out because the erase destroys the entry.
        int answer = Boxes.front().Answer;
        Boxes.erase(Boxes.begin());
        return answer;
    }
    if (AnswerAll) return AllAnswer;
    if (AnswerAny) {
        AnsweredList.push_back("message box \"" + text + "\"");
        return Cautious(type);
    }
    Fail("unexpected message box: \"" + text + "\"" +
         (Boxes.empty() ? std::string() : " (expected \"" + Boxes.front().Text + "\")"));
    // Reached when the failure handler returns: the program still waits for an answer.
    return Cautious(type);
}

void CTestDriver::OnDialog(UINT templateId, DialogAction action) {
    // A type_index cannot be empty, so void fills the class slot; a nonzero template id is what
    // decides the match.
    Dialogs.push_back({templateId, std::type_index(typeid(void)), std::move(action)});
}

void CTestDriver::OnDialogClass(std::type_index windowClass, DialogAction action) {
    // A template id of 0 marks the entry as one to be matched by class.
    Dialogs.push_back({0, windowClass, std::move(action)});
}

// Runs the action queued for a dialog and makes sure that the dialog ends. Unlike message boxes,
// dialogs may come in any order: the whole queue is searched, and the first entry that fits is
// used up. False means that the dialog was unexpected.
bool CTestDriver::RunDialogAction(CDialog* dialog) {
    Shown.push_back(dialog->GetTemplateId());
    // This is the exact run-time class, so an entry for a base class does not fit a dialog derived
    // from it.
    std::type_index cls(typeid(*dialog));
    for (auto it = Dialogs.begin(); it != Dialogs.end(); ++it) {
        bool fits = it->TemplateId ? it->TemplateId == dialog->GetTemplateId() : it->Class == cls;
        if (!fits) continue;
        // The action is moved out and its entry erased before it runs, because it may open another
        // dialog and so come back here. That inner call could otherwise match the same entry
        // again, or change the list under the iterator.
        DialogAction action = std::move(it->Action);
        Dialogs.erase(it);
        CWindowProbe probe(dialog);
        // The action may destroy the dialog, so the handle is kept aside and looked up afterwards;
        // the dialog is touched only if its window still has a record.
        HWND h = dialog->m_hWnd;
        action(probe);
        if (WindowLayer::Record(h) && !dialog->Ended) {
            Fail("dialog " + std::to_string(dialog->GetTemplateId()) + " was left open by its test action");
            dialog->EndDialog(IDCANCEL);
        }
        return true;
    }
    const std::string what = "dialog " + std::to_string(dialog->GetTemplateId()) + " (" + Name(dialog) + ", \"" +
                             dialog->GetWindowText() + "\")";
    if (AnswerAny) {
        AnsweredList.push_back(what);
        HWND h = dialog->m_hWnd;
        // The fallback stays in place for later dialogs. Leaving the dialog open is no failure
        // here, unlike with a queued action: it is simply cancelled below.
        if (Fallback) {
            CWindowProbe probe(dialog);
            Fallback(probe);
        }
        if (WindowLayer::Record(h) && !dialog->Ended) dialog->EndDialog(IDCANCEL);
        return true;
    }
    Fail("unexpected " + what);
    // A dialog left running would hold up the test, so it is cancelled even after the failure.
    dialog->EndDialog(IDCANCEL);
    return false;
}

void CTestDriver::OnPopupMenu(std::function<UINT(const CMenu&)> choose) { Popups.push_back(std::move(choose)); }

void CTestDriver::OnFileDialog(std::function<std::string(const CFileDialog&)> answer) { Files.push_back(std::move(answer)); }

void CTestDriver::OnFolderBrowser(std::function<std::string(const std::string&)> answer) {
    Folders.push_back(std::move(answer));
}

// Returns the command chosen for a pop-up menu, with 0 for none. Menus are answered in the order
// queued.
UINT CTestDriver::ChoosePopup(const CMenu& menu) {
    if (Popups.empty() && AnswerAny) {
        AnsweredList.push_back("pop-up menu");
        return 0;
    }
    if (Popups.empty()) {
        Fail("unexpected pop-up menu");
        return 0;
    }
    // Taken off the queue before it runs, so a menu opened from within the choice meets the next
    // entry and not this one.
    auto choose = std::move(Popups.front());
    Popups.erase(Popups.begin());
    UINT id = choose(menu);
    // A user cannot pick what is not in the menu, so such an id is reported and turned into no
    // choice; a greyed command is treated the same way below.
    if (id && menu.GetMenuState(id, MF_BYCOMMAND) == kMenuNotFound) {
        Fail("pop-up menu has no command " + std::to_string(id));
        return 0;
    }
    if (id && (menu.GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) {
        Fail("pop-up menu command " + std::to_string(id) + " is greyed");
        return 0;
    }
    return id;
}

// False means cancelled: the dialog was not expected, or its answer gave an empty path. path is
// written only when a queued answer ran.
bool CTestDriver::AnswerFileDialog(const CFileDialog& dialog, std::string& path) {
    if (Files.empty() && AnswerAny) {
        AnsweredList.push_back("file dialog");
        return false;
    }
    if (Files.empty()) {
        Fail("unexpected file dialog");
        return false;
    }
    auto answer = std::move(Files.front());
    Files.erase(Files.begin());
    path = answer(dialog);
    return !path.empty();
}

void CTestDriver::OnPrintDialog(std::function<std::string(CPrintDialog&)> answer) {
    Prints.push_back(std::move(answer));
}

void CTestDriver::AddPrinterQueue(const std::string& name) {
    if (!HasPrinterQueue(name)) Queues.push_back(name);
}

bool CTestDriver::HasPrinterQueue(const std::string& name) const {
    return std::find(Queues.begin(), Queues.end(), name) != Queues.end();
}

void CTestDriver::AddDriverQueue(const std::string& name) {
    // A driver queue is also an ordinary printer queue, so the name goes into both lists, once in
    // each.
    AddPrinterQueue(name);
    if (!HasDriverQueue(name)) DriverQueues.push_back(name);
}

void CTestDriver::RejectPrinterJobs(const std::string& name) {
    // A name still accepted is not yet on the rejecting list, so this check keeps duplicates out.
    if (AcceptsPrinterJobs(name)) RejectingQueues.push_back(name);
}

bool CTestDriver::HasDriverQueue(const std::string& name) const {
    return std::find(DriverQueues.begin(), DriverQueues.end(), name) != DriverQueues.end();
}

// Only the rejecting list is looked at, so a name never added as a queue counts as accepting.
bool CTestDriver::AcceptsPrinterJobs(const std::string& name) const {
    return std::find(RejectingQueues.begin(), RejectingQueues.end(), name) == RejectingQueues.end();
}

// Keeps the job in Jobs instead of printing it; a rejecting queue gives false, and nothing is
// kept.
bool CTestDriver::SendPrinterJob(const std::string& queue, const std::string& title, const std::string& bytes) {
    if (!AcceptsPrinterJobs(queue)) return false;
    Jobs.push_back({queue, title, bytes});
    return true;
}

// The answer gets the dialog itself and can change its settings, besides returning the device; an
// empty device means cancelled.
bool CTestDriver::AnswerPrintDialog(CPrintDialog& dialog, std::string& device) {
    if (Prints.empty() && AnswerAny) {
        AnsweredList.push_back("print dialog");
        return false;
    }
    if (Prints.empty()) {
        Fail("unexpected print dialog");
        return false;
    }
    auto answer = std::move(Prints.front());
    Prints.erase(Prints.begin());
    device = answer(dialog);
    return !device.empty();
}

// Follows the rule of the file dialog: an empty path from the answer counts as cancelled.
bool CTestDriver::AnswerFolderBrowser(const std::string& title, std::string& path) {
    if (Folders.empty() && AnswerAny) {
        AnsweredList.push_back("folder browser \"" + title + "\"");
        return false;
    }
    if (Folders.empty()) {
        Fail("unexpected folder browser: \"" + title + "\"");
        return false;
    }
    auto answer = std::move(Folders.front());
    Folders.erase(Folders.begin());
    path = answer(title);
    return !path.empty();
}

// Delivers waiting events in three rounds, so that those posted by handlers in one round are still
// handled in the next.
void CTestDriver::Pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Counts the paint events delivered while action runs. Repaints that are only scheduled by then
// are not counted, so an action that wants them must run the events itself.
int CTestDriver::CountPaints(const std::function<void()>& action) {
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            Paints += e->type() == QEvent::Paint;
            // False lets each event go on to its receiver; the filter only watches.
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    action();
    QCoreApplication::instance()->removeEventFilter(&counter);
    return counter.Paints;
}

std::vector<CTestDriver::TimerInfo> CTestDriver::Timers() const {
    std::vector<TimerInfo> list;
    ListTimers(list);
    return list;
}

bool CTestDriver::HasTimer(const CWnd* wnd, UINT_PTR id) const {
    WindowRecord* rec = WindowLayer::Record(wnd);
    return rec && rec->TimerElapse.count(id);
}

// Fires the timer at once, without waiting for its interval. HasTimer has already proved that the
// window has a record.
bool CTestDriver::FireTimer(CWnd* wnd, UINT_PTR id) {
    if (!HasTimer(wnd, id)) {
        Fail("no timer " + std::to_string(id) + " on the window");
        return false;
    }
    WindowLayer::FireTimer(wnd->m_hWnd, id);
    return true;
}

// ---- Test driver's user actions ----
bool UserSetText(WindowRecord& rec, const std::string& text) {
    QWidget* w = rec.Frame;
    if (auto* e = dynamic_cast<EditWidget*>(w)) {
        if (e->isReadOnly()) return false;
        QString s = QText(text);
        // Text past the limit is cut as typing would be: with a limit of 5, "abcdefg" becomes
        // "abcde", and then "ABCDE" in an upper-case edit.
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
            // The inner block ends the QuietScope before the notice is sent by hand below.
            QuietScope q(c);
            c->setEditText(QText(text));
        }
        c->Tell(c, CBN_EDITCHANGE);
        return true;
    }
    return false;
}

bool UserDragDivider(WindowRecord& rec, int column, int width) {
    auto* v = dynamic_cast<ListViewBase*>(rec.Frame.data());
    auto* table = v ? dynamic_cast<QTableView*>(v->View) : nullptr;
    if (!table || column < 0 || column >= static_cast<int>(v->Model->Columns.size())) return false;
    // A width below zero is taken as zero, as when a divider is dragged past the column's left
    // side.
    table->horizontalHeader()->resizeSection(column, std::max(width, 0));
    // Setting the size by code is no drag, so the notice that ends one is sent by hand.
    v->TellDivider(HDN_ENDTRACK, column);
    return true;
}

// Picks a row as a click would, and sends the notices that go with it. The column and the right
// button matter only in list views. False means that the row does not exist or the control has no
// rows to pick.
bool UserPickRow(WindowRecord& rec, int row, int clicks, bool right, int column) {
    QWidget* w = rec.Frame;
    if (auto* c = dynamic_cast<ComboWidget*>(w)) {
        if (row < 0 || row >= c->count()) return false;
        {
            QuietScope q(c);
            c->setCurrentIndex(row);
        }
        // The index was set under a QuietScope, so the one notice of the pick is sent here, even
        // when the row was already current.
        c->Tell(c, CBN_SELCHANGE);
        return true;
    }
    if (auto* l = dynamic_cast<ListBoxWidget*>(w)) {
        if (row < 0 || row >= l->count()) return false;
        // A single-selection list moves to the row. Otherwise the row is toggled, so picking it
        // twice takes it out again while the other rows keep their state.
        if (l->selectionMode() == QAbstractItemView::SingleSelection) l->setCurrentRow(row);
        else l->item(row)->setSelected(!l->item(row)->isSelected());
        if (clicks > 1 && (rec.Style & LBS_NOTIFY)) l->Tell(l, LBN_DBLCLK);
        return true;
    }
    if (auto* v = dynamic_cast<ListViewBase*>(w)) {
        if (row < 0 || row >= static_cast<int>(v->Model->Rows.size())) return false;
        QModelIndex i = v->Model->index(row, column);
        // The whole row is selected in place of earlier ones, while the current index stays on the
        // cell that was clicked.
        v->View->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Must come before visualRect, which gives the position at the present scroll offset.
        v->View->scrollTo(i);
        QRect r = v->View->visualRect(i);
        NMITEMACTIVATE n;
        n.hdr.code = right ? NM_RCLICK : NM_CLICK;
        n.iItem = row;
        n.iSubItem = column;
        // The rectangle is relative to the viewport, while the notice's point is relative to the
        // view, which includes the header: a row centre at y 30 below a viewport offset of 25 is
        // reported as 55.
        QPoint at = v->View->viewport()->mapTo(v->View, r.center());
        n.ptAction = CPoint(at.x(), at.y());
        v->TellHeader(v->View, n.hdr);
        // A double click is reported as a click and then a double click, so handlers of both run;
        // a right click stays single.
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
    // -1 sets a control that has no rows apart from an empty one, which gives 0.
    return -1;
}

std::string ControlRowText(WindowRecord& rec, int row, int column) {
    QWidget* w = rec.Frame;
    if (auto* c = dynamic_cast<QComboBox*>(w)) return row >= 0 && row < c->count() ? AnsiText(c->itemText(row)) : "";
    if (auto* l = dynamic_cast<QListWidget*>(w)) return row >= 0 && row < l->count() ? AnsiText(l->item(row)->text()) : "";
    if (auto* v = dynamic_cast<ListViewBase*>(w)) {
        if (row < 0 || row >= static_cast<int>(v->Model->Rows.size())) return "";
        const auto& texts = v->Model->Rows[static_cast<size_t>(row)].Texts;
        // The column is checked against this row's own texts, since a row may hold fewer than the
        // view has columns.
        return column >= 0 && column < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(column)] : "";
    }
    // No range check is needed, as QTabWidget gives an empty text for an index out of range.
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
        // Qt lists the rows in no promised order, so they are sorted; SelectedRow relies on the
        // first being the topmost.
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
    // Selecting the tab already current changes nothing, so Qt would send no currentChanged; the
    // notice is sent by hand. Another tab goes through TabWidget's own handler, so the program
    // hears of it once either way.
    if (t->currentIndex() == index) {
        NMHDR h;
        h.code = TCN_SELCHANGE;
        t->TellHeader(t, h);
    } else {
        t->setCurrentIndex(index);
    }
    return true;
}

bool UserSetDate(WindowRecord& rec, const CDateTime& date) {
    QDateTime q = QDateTimeOf(date);
    // Checked before either widget is touched, so an invalid date leaves the control as it was.
    if (!q.isValid()) return false;
    if (auto* d = dynamic_cast<DateWidget*>(rec.Frame.data())) {
        d->setDateTime(q);
        return true;
    }
    if (auto* c = dynamic_cast<CalendarWidget*>(rec.Frame.data())) {
        // A calendar takes only the day and drops the time. Setting it by code is no user's pick,
        // so MCN_SELECT is sent by hand.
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
    // Passes the code and position on as given; the widget's own position is not set here.
    s->Tell2(code, pos);
    return true;
}

// Waits up to five seconds for the shared pool's work to finish and its threads to end; false
// means that some work was still running.
bool EndIdleWorkerThreads() { return QThreadPool::globalInstance()->waitForDone(5000); }
