/*
 * Connects window handles with Qt widgets and framework objects and carries messages between them.
 * A handle leads to a WindowRecord, and that to the widgets and to the CWnd whose WindowProc takes
 * the message. Posted messages and calls wait in one queue, and each push schedules a queued Qt
 * call that takes one item off again. Key events come in through an application hook and are
 * offered to PreTranslateMessage as messages. The records have no lock of their own, so
 * PostMessage, which worker threads may call, checks a separate locked set of live handles
 * instead.
 */
#include "platform/wnd_qt.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/testdriver.h"

// Modifiers of the last key or mouse-button event the hook saw; GetKeyState answers from these and
// does not ask the keyboard.
Qt::KeyboardModifiers currentModifiers;
// ActiveModal and DialogOwner take the back as the innermost open dialog.
std::vector<CDialog*> modalStack;

namespace {

// ---- Registry of windows by handle ----
// The registry, the live set and the queue are never destroyed: windows held by objects of
// static lifetime look them up on their way out, after every other static has gone.
std::unordered_map<HWND, std::unique_ptr<WindowRecord>>& Records() {
    static auto* records = new std::unordered_map<HWND, std::unique_ptr<WindowRecord>>;
    return *records;
}
// Guards the live set alone. It is not held together with queueMutex: PostMessage lets it go
// before it locks the queue.
std::mutex liveMutex;
std::unordered_set<HWND>& Live() {
    static auto* live = new std::unordered_set<HWND>;
    return *live;
}
// Handles count up and are not reused, so one kept after its window has gone finds no record,
// rather than a newer window.
uintptr_t nextHandle = 0x100;

// Above zero while PumpPaintMessages runs: posted items are put off and timer ticks are dropped.
// As a counter it stays up through nested pumps until the outermost one ends.
int deferring = 0;
size_t layerSteps = 0;

// ---- The posted-message queue: one FIFO for every window ----
struct Posted {
    // Looked at only when Call is empty.
    MSG Msg;
    std::function<void()> Call;  // the layer's own steps (the driver's turn in a modal dialog)
};
std::mutex queueMutex;
std::deque<Posted>& Queue() {
    static auto* queue = new std::deque<Posted>;
    return *queue;
}

QObject* Dispatcher() {
    // Whichever thread posts first makes it; it lives in the user-interface thread all the same,
    // or what a worker thread posted would wait for an event loop that thread never runs.
    static QObject* dispatcher = [] {
        auto* made = new QObject;
        // The application object must exist by the first post, since its thread is taken here.
        made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return dispatcher;
}

void DeliverOne();
void Schedule() {
    // The queued connection makes DeliverOne run from the event loop of the dispatcher's thread,
    // even when the caller is already on that thread.
    QMetaObject::invokeMethod(Dispatcher(), [] { DeliverOne(); }, Qt::QueuedConnection);
}

void DeliverOne() {
    // Asks for another turn, or the item would stay in the queue with no call left to fetch it.
    if (deferring > 0) {
        Schedule();
        return;
    }
    // The item is taken out under the lock but handled after its release: a handler may post
    // again, and locking the same mutex twice on one thread would hang.
    Posted item;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (Queue().empty()) return;
        item = std::move(Queue().front());
        Queue().pop_front();
    }
    if (item.Call) {
        ++layerSteps;
        item.Call();
        return;
    }
    WindowLayer::Deliver(item.Msg);
}

}  // namespace

// Calls share the queue with window messages, so a call runs after whatever was posted before it.
void PostCall(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        Queue().push_back(Posted{MSG{}, std::move(call)});
    }
    Schedule();
}

size_t LayerStepsRun() { return layerSteps; }

void PostTask(std::function<void()> task) { PostCall(std::move(task)); }

bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

namespace {

// ---- Keys ----
struct KeyPair {
    int Qt;
    UINT Vk;
};
// Searched in both directions, and the first match wins. Qt names the character typed, so shifted
// characters stand beside plain ones: Key_Semicolon and Key_Colon both give VK_OEM_1. The other
// way the order matters: VK_RETURN must meet Key_Return before Key_Enter, and VK_TAB must meet
// Key_Tab before Key_Backtab.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1}, {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7}, {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// Tries the keypad, then letters, digits and function keys by their offset, then the table; 0
// means no match. Key_5 with the keypad flag gives VK_NUMPAD0 + 5 = 0x65, without it '5' = 0x35.
UINT VirtualKey(const QKeyEvent* e) {
    int key = e->key();
    if (e->modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        // Other keypad keys, such as Enter and the arrows, go on to the main lookup and share the
        // codes of the main keys.
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    for (const auto& k : kKeys)
        if (k.Qt == key) return k.Vk;
    return 0;
}

// The Qt key, its modifiers and its text for a virtual key, as a US keyboard types it.
void QtKeyOf(UINT vk, bool shift, int& key, Qt::KeyboardModifiers& mods, QString& text) {
    // An unknown virtual key leaves key at 0. mods is only added to, so the caller's Shift and
    // Control stay in it.
    key = 0;
    text.clear();
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        key = Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
        mods |= Qt::KeypadModifier;
        text = QChar('0' + static_cast<int>(vk - VK_NUMPAD0));
        return;
    }
    switch (vk) {
    case VK_MULTIPLY: key = Qt::Key_Asterisk; mods |= Qt::KeypadModifier; text = "*"; return;
    case VK_ADD: key = Qt::Key_Plus; mods |= Qt::KeypadModifier; text = "+"; return;
    case VK_SUBTRACT: key = Qt::Key_Minus; mods |= Qt::KeypadModifier; text = "-"; return;
    case VK_DECIMAL: key = Qt::Key_Period; mods |= Qt::KeypadModifier; text = "."; return;
    case VK_DIVIDE: key = Qt::Key_Slash; mods |= Qt::KeypadModifier; text = "/"; return;
    default: break;
    }
    if (vk >= 'A' && vk <= 'Z') {
        key = Qt::Key_A + static_cast<int>(vk - 'A');
        // Lower-case letters lie 32 above the upper-case ones: 'A' is 65, so without Shift it
        // types 97, 'a'.
        text = QChar(static_cast<char>(shift ? vk : vk + 32));
        return;
    }
    if (vk >= '0' && vk <= '9') {
        key = Qt::Key_0 + static_cast<int>(vk - '0');
        // The string is indexed by the digit and so begins with the character over 0: '2' with
        // Shift picks index 2, '@'.
        text = QChar(shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk));
        return;
    }
    if (vk >= VK_F1 && vk <= VK_F1 + 23) {
        key = Qt::Key_F1 + static_cast<int>(vk - VK_F1);
        return;
    }
    for (const auto& k : kKeys)
        if (k.Vk == vk) {
            key = k.Qt;
            break;
        }
    // Qt reports Tab with Shift as a key of its own, while the table search stops at Key_Tab.
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    if (vk == VK_SPACE) text = " ";
    if (vk == VK_RETURN) text = "\r";
    // Both strings run parallel to oem, eleven characters each: VK_OEM_2 stands at index 5 and
    // gives '/', or '?' with Shift. A key added to one must be added at the same place in all
    // three, and to the loop's bound.
    const char* plain = shift ? ":+<_>?~{|}\"" : ";=,-./`[\\]'";
    const UINT oem[] = {VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD, VK_OEM_2,
                        VK_OEM_3, VK_OEM_4, VK_OEM_5, VK_OEM_6, VK_OEM_7};
    for (int i = 0; i < 11; ++i)
        if (oem[i] == vk) text = QChar(plain[i]);
}

// Offers a key event to PreTranslateMessage in the form of a Windows message and returns true when
// a window took it. A press that nobody took and that types a character is offered a second time
// as WM_CHAR.
bool KeyHook(QObject* receiver, QEvent* event) {
    // A click with Shift held asks GetKeyState while the click is handled.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        currentModifiers = static_cast<QMouseEvent*>(event)->modifiers();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Qt also sends key events to its QWindow objects; passing over what is not a widget keeps one
    // key from being offered twice.
    auto* widget = dynamic_cast<QWidget*>(receiver);
    if (!widget) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    currentModifiers = key->modifiers();
    HWND hwnd = WindowLayer::HandleOf(widget);
    if (!hwnd) return false;
    UINT vk = VirtualKey(key);
    if (vk == 0) return false;
    bool alt = key->modifiers() & Qt::AltModifier;
    bool down = event->type() == QEvent::KeyPress;
    MSG msg;
    msg.hwnd = hwnd;
    // Alt turns a key into its system form, and F10 is pressed as a system key even without Alt.
    msg.message = down ? (alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = vk;
    // As in the Windows lParam: a repeat count of 1 in the low bits, and bit 29 set while Alt is
    // held.
    msg.lParam = 1 | (alt ? (1 << 29) : 0);
    if (WindowLayer::PreTranslate(msg)) return true;
    if (!down || alt || (key->modifiers() & Qt::ControlModifier)) return false;
    QString text = key->text();
    // The record is looked up again because a PreTranslateMessage handler may have destroyed the
    // window. Text below 0x20, such as Enter's carriage return, gives no WM_CHAR.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && WindowLayer::Record(hwnd)) {
        std::string ansi = AnsiText(text);
        // The message carries one byte, so text that does not convert to exactly one is not
        // offered.
        if (ansi.size() == 1) {
            MSG ch = msg;
            ch.message = WM_CHAR;
            // Going through uint8_t keeps bytes above 0x7F from being sign-extended into a huge
            // wParam.
            ch.wParam = static_cast<uint8_t>(ansi[0]);
            if (WindowLayer::PreTranslate(ch)) return true;
        }
    }
    return false;
}
}  // namespace

bool (*ApplicationEventHook)(QObject*, QEvent*) = nullptr;

void QtKeyFor(UINT vk, bool shift, int& key, Qt::KeyboardModifiers& mods, QString& text) { QtKeyOf(vk, shift, key, mods, text); }

CWnd* FindTopLevelWindow(UINT templateId) {
    // The map has no order, so with two windows of the same template either may be found.
    for (auto& [h, rec] : Records())
        if (rec->TopLevel && !rec->Destroying && static_cast<UINT>(rec->Id) == templateId) return rec->Object;
    return nullptr;
}

std::vector<CWnd*> TopLevelWindows() {
    std::vector<CWnd*> windows;
    for (auto& [h, rec] : Records())
        if (rec->TopLevel && !rec->Destroying && rec->Object) windows.push_back(rec->Object);
    return windows;
}

void ListTimers(std::vector<CTestDriver::TimerInfo>& list) {
    // Appends to the list without clearing it first.
    for (auto& [h, rec] : Records())
        for (auto& [id, elapse] : rec->TimerElapse) list.push_back({h, id, elapse});
}

// ---- Layer ----
WindowRecord* WindowLayer::Record(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto it = Records().find(hwnd);
    // The pointer holds until Destroy erases the record; registering further windows does not move
    // it, since the map stores unique_ptr.
    return it == Records().end() ? nullptr : it->second.get();
}

HWND WindowLayer::Register(QWidget* frame, QWidget* client) {
    InstallHooks();
    auto rec = std::make_unique<WindowRecord>();
    HWND h = reinterpret_cast<HWND>(nextHandle++);
    rec->Handle = h;
    rec->Frame = frame;
    rec->Client = client;
    // The handle is also stored on the widgets, which lets HandleOf get from a widget back to its
    // window. Frame and client carry the same handle, so a search from inside the client ends
    // there.
    frame->setProperty("tlrHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(h)));
    if (client != frame)
        client->setProperty("tlrHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(h)));
    Records()[h] = std::move(rec);
    // The handle goes live last, so no thread can post to it before its record is there.
    std::lock_guard<std::mutex> lock(liveMutex);
    Live().insert(h);
    return h;
}

// Links record and object both ways. A null object detaches the record, and ObjectOf then falls
// back on a wrapper.
void WindowLayer::Bind(WindowRecord& rec, CWnd* object) {
    rec.Object = object;
    if (object) object->m_hWnd = rec.Handle;
}

// Climbs to the nearest ancestor that carries a handle, so an inner widget of a composite control
// counts as that control. The climb ends at the first window, so a popup does not pass for its
// owner. A handle whose record is gone gives null.
HWND WindowLayer::HandleOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property("tlrHwnd");
        if (v.isValid()) {
            HWND h = reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong()));
            return Record(h) ? h : nullptr;
        }
        if (w->isWindow()) break;
    }
    return nullptr;
}

// A window without an object of its own gets a wrapper on first use; the record keeps it, so later
// calls return the same one and it goes with the record.
CWnd* WindowLayer::ObjectOf(WindowRecord& rec) {
    if (rec.Object) return rec.Object;
    if (!rec.Wrapper) {
        rec.Wrapper = rec.TopLevel ? std::make_unique<CWnd>() : MakeWrapper(rec.Kind);
        rec.Wrapper->m_hWnd = rec.Handle;
    }
    return rec.Wrapper.get();
}

// Calls the handler directly, past the queue and PreTranslateMessage; a window that is gone
// answers 0.
LRESULT WindowLayer::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* rec = Record(hwnd);
    if (!rec) return 0;
    return ObjectOf(*rec)->WindowProc(message, wParam, lParam);
}

// The id goes in the low word and the code in the high word: EN_CHANGE from control 5 gives wParam
// 0x03000005. A control under destruction stays silent, so its parent hears nothing from a
// half-dismantled child.
void WindowLayer::Notify(WindowRecord& control, UINT code) {
    if (control.Destroying) return;
    Send(control.Parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control.Id), code),
         reinterpret_cast<LPARAM>(control.Handle));
}

// The caller sets the code beforehand. The handler gets the address of the caller's own header,
// which it must not keep after the call.
LRESULT WindowLayer::NotifyHeader(WindowRecord& control, NMHDR& header) {
    header.hwndFrom = control.Handle;
    header.idFrom = static_cast<UINT_PTR>(control.Id);
    return Send(control.Parent, WM_NOTIFY, static_cast<WPARAM>(control.Id), reinterpret_cast<LPARAM>(&header));
}

// Offers the message to the target first, then to each parent up to the top-level window, until
// one takes it. Windows without a bound object are passed over, but the climb goes on.
bool WindowLayer::PreTranslate(MSG& msg) {
    HWND h = msg.hwnd;
    while (WindowRecord* rec = Record(h)) {
        // Read before the handler runs, because the handler may destroy this window and its record
        // with it.
        HWND parent = rec->TopLevel ? nullptr : rec->Parent;
        if (rec->Object && rec->Object->PreTranslateMessage(&msg)) return true;
        h = parent;
    }
    return false;
}

void WindowLayer::Deliver(MSG msg) {
    // The window may have gone between posting and delivery. Send looks the record up once more,
    // since PreTranslate may end the window too.
    if (!Record(msg.hwnd)) return;
    if (PreTranslate(msg)) return;
    Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void WindowLayer::FireTimer(HWND hwnd, UINT_PTR id) {
    // A tick during a paint pump is dropped, unlike posted messages, which are only put off.
    if (deferring > 0) return;
    MSG msg{hwnd, WM_TIMER, id, 0, {}};
    Deliver(msg);
}

bool WindowLayer::ManualTimers() { return CTestDriver::Active() != nullptr; }

WindowRecord* WindowLayer::Control(const CWnd* parent, int id) {
    WindowRecord* p = Record(parent);
    if (!p) return nullptr;
    // Only direct children are searched, and with a repeated id the first one wins.
    for (HWND h : p->Children)
        if (WindowRecord* c = Record(h); c && c->Id == id) return c;
    return nullptr;
}

QWidget* WindowLayer::ControlWidget(const CWnd* wnd) {
    WindowRecord* rec = Record(wnd);
    return rec ? rec->Frame.data() : nullptr;
}

// Asks the parent for a control's colours: its WM_CTLCOLOR handler gets a probe device context,
// and what it sets there is read back afterwards. Returns false, with the output parameters
// untouched, when the handler gave neither a brush nor a text colour.
bool WindowLayer::CtlColor(WindowRecord& control, UINT kind, QColor& text, QColor& background, bool& transparent) {
    WindowRecord* parent = Record(control.Parent);
    if (!parent || !parent->Object) return false;
    CDC probe;
    CDC::State* s = probe.GetState();
    s->CtlColorOnly = true;
    CWnd::CtlColorArgs args{&probe, ObjectOf(control), kind};
    auto brush = reinterpret_cast<HBRUSH>(parent->Object->WindowProc(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&args)));
    GdiObject* b = GdiOf(brush);
    if (!b && !s->TextColorSet) return false;
    if (s->TextColorSet) text = QColorOf(s->TextColor);
    transparent = s->BkMode == TRANSPARENT || (b && b->NullBrush);
    // A coloured brush decides the background before the context's own background colour does, and
    // that colour counts only in opaque mode. With neither, what lies behind the control shows
    // through.
    if (b && !b->NullBrush) background = b->BrushColor;
    else if (s->BkColorSet && s->BkMode == OPAQUE) background = QColorOf(s->BkColor);
    else transparent = true;
    return true;
}

CRect WindowLayer::ClientRectOf(WindowRecord& rec) {
    QWidget* c = rec.Client;
    return c ? CRect(0, 0, c->width(), c->height()) : CRect();
}

void WindowLayer::InstallHooks() {
    // Every Register comes through here; the hook being set marks the work as done, so
    // focusChanged is connected only once.
    if (ApplicationEventHook) return;
    ApplicationEventHook = KeyHook;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::focusChanged, Dispatcher(), [](QWidget* old, QWidget* now) { NotifyFocusChange(old, now); });
}

// Prefers the innermost modal dialog, then Qt's active window, then some visible top-level window;
// null when there is none.
QWidget* WindowLayer::ActiveModal() {
    if (!modalStack.empty())
        if (WindowRecord* rec = Record(modalStack.back())) return rec->Frame;
    if (QWidget* w = QApplication::activeWindow()) return w;
    QWidget* last = nullptr;
    for (auto& [h, rec] : Records())
        if (rec->TopLevel && rec->Frame && rec->Frame->isVisible()) last = rec->Frame;
    return last;
}

QWidget* WindowLayer::TopFrame(const CWnd* wnd) {
    WindowRecord* rec = Record(wnd);
    while (rec && !rec->TopLevel) rec = Record(rec->Parent);
    return rec ? rec->Frame.data() : nullptr;
}

// A window is blocked when a modal dialog hangs from it through the chain of owners. If the main
// window owns A and A owns the modal B, the main window and A are blocked, while B is not.
bool WindowLayer::BlockedByModal(const QWidget* frame) {
    const QWindow* window = frame ? frame->windowHandle() : nullptr;
    if (!window) return false;
    for (CDialog* dialog : modalStack) {
        WindowRecord* rec = Record(dialog);
        QWindow* modal = rec && rec->Frame ? rec->Frame->windowHandle() : nullptr;
        for (QWindow* owner = modal ? modal->transientParent() : nullptr; owner; owner = owner->transientParent())
            if (owner == window) return true;
    }
    return false;
}

// Tries the active window, then the innermost modal dialog, then the main window.
QWidget* WindowLayer::DialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) {
        WindowRecord* rec = Record(HandleOf(active));
        // The active window may be a popup or a dialog of Qt's own, so it counts only as the frame
        // of a top-level record that no modal dialog blocks.
        if (rec && rec->TopLevel && rec->Frame == active && !BlockedByModal(active)) return active;
    }
    if (!modalStack.empty())
        if (WindowRecord* rec = Record(modalStack.back()); rec && rec->Frame) return rec->Frame;
    WindowRecord* main = Record(AfxGetMainWnd());
    return main ? main->Frame.data() : nullptr;
}

// Takes a window down from the inside out: children, timers, the objects' handles, the parent's
// list, the widget, and the record last.
void WindowLayer::Destroy(HWND hwnd) {
    WindowRecord* rec = Record(hwnd);
    if (!rec || rec->Destroying) return;
    // Set before anything else: a nested Destroy of the same window then returns at once, Notify
    // stays silent, and the children leave this record's list alone.
    rec->Destroying = true;
    // The loop runs over a copy, so a change to the list meanwhile cannot upset it.
    for (HWND child : std::vector<HWND>(rec->Children)) Destroy(child);
    for (auto& [id, timer] : rec->Timers) delete timer;
    rec->Timers.clear();
    if (rec->Object) rec->Object->m_hWnd = nullptr;
    if (rec->Wrapper) rec->Wrapper->m_hWnd = nullptr;
    if (WindowRecord* parent = Record(rec->Parent); parent && !parent->Destroying)
        std::erase(parent->Children, hwnd);
    // deleteLater lets an event handler of the widget that led here finish first. A child whose
    // parent is itself being destroyed is not deleted separately.
    if (rec->TopLevel && rec->Frame) {
        rec->Frame->hide();
        rec->Frame->deleteLater();
    } else if (rec->Frame && !Record(rec->Parent)) {
        rec->Frame->deleteLater();
    } else if (rec->Frame) {
        if (WindowRecord* parent = Record(rec->Parent); parent && !parent->Destroying) {
            rec->Frame->hide();
            rec->Frame->deleteLater();
        }
    }
    {
        std::lock_guard<std::mutex> lock(liveMutex);
        Live().erase(hwnd);
    }
    // Moved out of the map before the entry is erased, so the record and its wrapper die at the
    // end of the function, when a lookup of the handle already finds nothing.
    auto keep = std::move(Records()[hwnd]);
    Records().erase(hwnd);
}

// ---- Message maps ----
const CMessageMapEntry* CMessageMap::Find(UINT message, UINT code, UINT id) const {
    // The class's own map comes before its bases, so an entry there overrides an inherited one. An
    // AnyCode entry matches by message alone; otherwise the code must be equal and the id within
    // FirstId to LastId, both included.
    for (const CMessageMap* m = this; m; m = m->Base)
        for (const auto& e : m->Entries) {
            if (e.Message != message) continue;
            if (e.AnyCode) return &e;
            if (e.Code == code && id >= e.FirstId && id <= e.LastId) return &e;
        }
    return nullptr;
}

CMessageMapEntry MessageMapDetail::Standard(UINT message, std::function<LRESULT(CWnd*, WPARAM, LPARAM)> call) {
    // The true is AnyCode, so Find does not look at the code or the id range.
    return {message, 0, 0, 0xFFFFFFFF, true, std::move(call)};
}

// Works from a worker thread as well, since it touches only the live set and the queue, each under
// its lock. TRUE means queued, not handled: the window may still go before its turn, and Deliver
// then drops the message.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::mutex> lock(liveMutex);
        if (!Live().count(hwnd)) return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        Queue().push_back(Posted{MSG{hwnd, message, wParam, lParam, {}}, {}});
    }
    Schedule();
    return TRUE;
}

// ---- Free functions ----
namespace {
CWnd* mainWindow = nullptr;
}  // namespace

void SetMainWindow(CWnd* wnd) { mainWindow = wnd; }
CWnd* AfxGetMainWnd() { return mainWindow; }

CRect GetWorkArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    // A size to lay windows out by when there is no screen.
    return s ? CRectOf(s->availableGeometry()) : CRect(0, 0, 1024, 768);
}

int GetScreenDpiX() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchX()) : 96;
}

int GetScreenDpiY() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

BOOL GetCursorPos(POINT* point) {
    const QPoint p = QCursor::pos();
    point->x = p.x();
    point->y = p.y();
    return TRUE;
}

// Knows only Shift, Control and Alt; other keys read as up. 0x8000 as a short is negative, so a
// test for below zero works as well as one of the top bit.
short GetKeyState(int vk) {
    Qt::KeyboardModifiers m = currentModifiers;
    bool down = (vk == VK_SHIFT && (m & Qt::ShiftModifier)) || (vk == VK_CONTROL && (m & Qt::ControlModifier)) ||
                (vk == VK_MENU && (m & Qt::AltModifier));
    return down ? static_cast<short>(0x8000) : 0;
}

// Types into the focus widget of the active window, else the application's focus widget, else the
// window itself.
void SendKeyPress(UINT vk, bool shift, bool control) {
    QWidget* top = WindowLayer::ActiveModal();
    QWidget* target = top ? top->focusWidget() : nullptr;
    if (!target) target = QApplication::focusWidget();
    if (!target) target = top;
    if (!target) return;
    int key;
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (control) mods |= Qt::ControlModifier;
    QString text;
    QtKeyOf(vk, shift, key, mods, text);
    QPointer<QWidget> guard(target);
    // Sent, not posted: a scanner's keys typed after its Enter are already queued, and the Tab
    // must move the focus before they arrive.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may have destroyed the target, as when Enter closes a dialog; the guard is then
    // null and no release is sent.
    if (!guard) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(guard, &release);
}

// Lets Qt repaint in the middle of the caller's work without user input. The raised counter keeps
// posted messages and timers from running handlers inside that work.
void PumpPaintMessages() {
    ++deferring;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --deferring;
}

// Qt keeps override cursors on a stack, and this pushes one; without a QApplication there is no
// cursor to set.
CWaitCursor::CWaitCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}
CWaitCursor::~CWaitCursor() { Restore(); }
void CWaitCursor::Restore() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool SaveWindowImage(const CWnd* wnd, const std::string& path) {
    WindowRecord* rec = WindowLayer::Record(wnd);
    if (!rec || !rec->Frame) return false;
    // grab renders the widget itself, so windows lying over it do not appear in the picture.
    return rec->Frame->grab().save(QString::fromStdString(path), "PNG");
}
