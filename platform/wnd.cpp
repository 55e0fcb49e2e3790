#include "platform/wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/application.h"
#include "platform/layer_qt.h"
#include "platform/testdriver.h"

namespace {

// ---- Registry of windows by handle ----
std::unordered_map<HWND, std::unique_ptr<WindowRecord>>& Records() {
    static std::unordered_map<HWND, std::unique_ptr<WindowRecord>> records;
    return records;
}
std::mutex liveMutex;
std::unordered_set<HWND>& Live() {
    static std::unordered_set<HWND> live;
    return live;
}
uintptr_t nextHandle = 0x100;

CWnd* mainWindow = nullptr;
Qt::KeyboardModifiers currentModifiers;
int deferring = 0;
std::vector<CDialog*> modalStack;

// ---- The posted-message queue: one FIFO for every window ----
struct Posted {
    MSG Msg;
    std::function<void()> Call;  // the layer's own steps (the driver's turn in a modal dialog)
};
std::mutex queueMutex;
std::deque<Posted>& Queue() {
    static std::deque<Posted> queue;
    return queue;
}

QObject* Dispatcher() {
    static QObject* dispatcher = new QObject(QCoreApplication::instance());
    return dispatcher;
}

void DeliverOne();
void Schedule() {
    QMetaObject::invokeMethod(Dispatcher(), [] { DeliverOne(); }, Qt::QueuedConnection);
}

void DeliverOne() {
    if (deferring > 0) {
        Schedule();
        return;
    }
    Posted item;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (Queue().empty()) return;
        item = std::move(Queue().front());
        Queue().pop_front();
    }
    if (item.Call) {
        item.Call();
        return;
    }
    WindowLayer::Deliver(item.Msg);
}

void PostCall(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        Queue().push_back(Posted{MSG{}, std::move(call)});
    }
    Schedule();
}

bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// ---- Keys ----
struct KeyPair {
    int Qt;
    UINT Vk;
};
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
        text = QChar(static_cast<char>(shift ? vk : vk + 32));
        return;
    }
    if (vk >= '0' && vk <= '9') {
        key = Qt::Key_0 + static_cast<int>(vk - '0');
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
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    if (vk == VK_SPACE) text = " ";
    if (vk == VK_RETURN) text = "\r";
    const char* plain = shift ? ":+<_>?~{|}\"" : ";=,-./`[\\]'";
    const UINT oem[] = {VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD, VK_OEM_2,
                        VK_OEM_3, VK_OEM_4, VK_OEM_5, VK_OEM_6, VK_OEM_7};
    for (int i = 0; i < 11; ++i)
        if (oem[i] == vk) text = QChar(plain[i]);
}

bool KeyHook(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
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
    msg.message = down ? (alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = vk;
    msg.lParam = 1 | (alt ? (1 << 29) : 0);
    if (WindowLayer::PreTranslate(msg)) return true;
    if (!down || alt || (key->modifiers() & Qt::ControlModifier)) return false;
    QString text = key->text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && WindowLayer::Record(hwnd)) {
        std::string ansi = AnsiText(text);
        if (ansi.size() == 1) {
            MSG ch = msg;
            ch.message = WM_CHAR;
            ch.wParam = static_cast<uint8_t>(ansi[0]);
            if (WindowLayer::PreTranslate(ch)) return true;
        }
    }
    return false;
}

// ---- The widgets of a top-level window ----
class DialogClient : public QWidget {
public:
    explicit DialogClient(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    HWND Handle = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        WindowRecord* rec = WindowLayer::Record(Handle);
        QPainter painter(this);
        if (!rec) return;
        QColor background = palette().color(QPalette::Window);
        if (rec->Object) {
            CDC probe;
            probe.GetState()->CtlColorOnly = true;
            CWnd::CtlColorArgs args{&probe, rec->Object, CTLCOLOR_DLG};
            auto brush = reinterpret_cast<HBRUSH>(rec->Object->WindowProc(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&args)));
            if (GdiObject* b = GdiOf(brush); b && !b->NullBrush) background = b->BrushColor;
        }
        painter.fillRect(rect(), background);
        if (rec->Object) {
            rec->PaintPainter = &painter;
            painter.save();
            WindowLayer::Send(Handle, WM_PAINT, 0, 0);
            painter.restore();
            if ((rec = WindowLayer::Record(Handle))) rec->PaintPainter = nullptr;
        }
        if (rec && !rec->Overlay.isNull()) painter.drawImage(0, 0, rec->Overlay);
    }
    void resizeEvent(QResizeEvent*) override {
        if (WindowLayer::Record(Handle))
            WindowLayer::Send(Handle, WM_SIZE, window()->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED,
                              MAKELPARAM(width(), height()));
    }
    void MouseMessage(QMouseEvent* e, UINT message) {
        currentModifiers = e->modifiers();
        UINT flags = 0;
        if (e->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
        if (e->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
        if (e->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
        QPoint p = e->position().toPoint();
        MSG msg{Handle, message, flags, MAKELPARAM(static_cast<uint16_t>(p.x()), static_cast<uint16_t>(p.y())), {p.x(), p.y()}};
        if (!WindowLayer::PreTranslate(msg)) WindowLayer::Send(Handle, message, msg.wParam, msg.lParam);
    }
    void mousePressEvent(QMouseEvent* e) override {
        MouseMessage(e, e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        MouseMessage(e, e->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP);
        if (e->button() == Qt::RightButton && WindowLayer::Record(Handle)) {
            QPoint g = e->globalPosition().toPoint();
            WindowLayer::Send(Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle),
                              MAKELPARAM(static_cast<uint16_t>(g.x()), static_cast<uint16_t>(g.y())));
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { MouseMessage(e, WM_LBUTTONDBLCLK); }
    void mouseMoveEvent(QMouseEvent* e) override { MouseMessage(e, WM_MOUSEMOVE); }
};

class DialogFrame : public QWidget {
public:
    DialogFrame() : QWidget(nullptr) {}
    HWND Handle = nullptr;
    DialogClient* Client = nullptr;
    QMenuBar* Bar = nullptr;

    void Layout() {
        int top = Bar && !Bar->isHidden() ? Bar->sizeHint().height() : 0;
        if (Bar) Bar->setGeometry(0, 0, width(), top);
        if (Client) Client->setGeometry(0, top, width(), height() - top);
    }

protected:
    void resizeEvent(QResizeEvent*) override { Layout(); }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (WindowLayer::Record(Handle)) WindowLayer::Send(Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
};

QPoint DialogPixels(const WindowRecord& rec, int x, int y) {
    return QPoint(MulDiv(x, rec.BaseX, 4), MulDiv(y, rec.BaseY, 8));
}

void SetFrameSize(WindowRecord& rec, int w, int h) {
    QWidget* f = rec.Frame;
    if (!f) return;
    if (!(rec.Style & WS_THICKFRAME)) f->setFixedSize(w, h);
    else f->resize(w, h);
}

std::vector<HWND> TabStops(WindowRecord& dialog) {
    std::vector<HWND> stops;
    for (HWND h : dialog.Children) {
        WindowRecord* c = WindowLayer::Record(h);
        if (!c || !c->Frame) continue;
        if ((c->Style & WS_TABSTOP) && c->Frame->isVisibleTo(dialog.Client) && c->Frame->isEnabled()) stops.push_back(h);
    }
    return stops;
}

WindowRecord* FocusedControl(WindowRecord& dialog) {
    QWidget* top = dialog.Frame;
    if (!top) return nullptr;
    QWidget* focus = top->focusWidget();
    if (!focus) return nullptr;
    HWND h = WindowLayer::HandleOf(focus);
    WindowRecord* rec = WindowLayer::Record(h);
    return rec && rec->Parent == dialog.Handle ? rec : nullptr;
}

}  // namespace

bool (*ApplicationEventHook)(QObject*, QEvent*) = nullptr;

void QtKeyFor(UINT vk, bool shift, int& key, Qt::KeyboardModifiers& mods, QString& text) { QtKeyOf(vk, shift, key, mods, text); }

CWnd* FindTopLevelWindow(UINT templateId) {
    for (auto& [h, rec] : Records())
        if (rec->TopLevel && !rec->Destroying && static_cast<UINT>(rec->Id) == templateId) return rec->Object;
    return nullptr;
}

void ListTimers(std::vector<CTestDriver::TimerInfo>& list) {
    for (auto& [h, rec] : Records())
        for (auto& [id, elapse] : rec->TimerElapse) list.push_back({h, id, elapse});
}

// ---- Layer ----
WindowRecord* WindowLayer::Record(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto it = Records().find(hwnd);
    return it == Records().end() ? nullptr : it->second.get();
}

HWND WindowLayer::Register(QWidget* frame, QWidget* client) {
    InstallHooks();
    auto rec = std::make_unique<WindowRecord>();
    HWND h = reinterpret_cast<HWND>(nextHandle++);
    rec->Handle = h;
    rec->Frame = frame;
    rec->Client = client;
    frame->setProperty("tlrHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(h)));
    if (client != frame)
        client->setProperty("tlrHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(h)));
    Records()[h] = std::move(rec);
    std::lock_guard<std::mutex> lock(liveMutex);
    Live().insert(h);
    return h;
}

void WindowLayer::Bind(WindowRecord& rec, CWnd* object) {
    rec.Object = object;
    if (object) object->m_hWnd = rec.Handle;
}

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

CWnd* WindowLayer::ObjectOf(WindowRecord& rec) {
    if (rec.Object) return rec.Object;
    if (!rec.Wrapper) {
        rec.Wrapper = rec.TopLevel ? std::make_unique<CWnd>() : MakeWrapper(rec.Kind);
        rec.Wrapper->m_hWnd = rec.Handle;
    }
    return rec.Wrapper.get();
}

LRESULT WindowLayer::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* rec = Record(hwnd);
    if (!rec) return 0;
    return ObjectOf(*rec)->WindowProc(message, wParam, lParam);
}

void WindowLayer::Notify(WindowRecord& control, UINT code) {
    if (control.Destroying) return;
    Send(control.Parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(control.Id), code),
         reinterpret_cast<LPARAM>(control.Handle));
}

LRESULT WindowLayer::NotifyHeader(WindowRecord& control, NMHDR& header) {
    header.hwndFrom = control.Handle;
    header.idFrom = static_cast<UINT_PTR>(control.Id);
    return Send(control.Parent, WM_NOTIFY, static_cast<WPARAM>(control.Id), reinterpret_cast<LPARAM>(&header));
}

bool WindowLayer::PreTranslate(MSG& msg) {
    HWND h = msg.hwnd;
    while (WindowRecord* rec = Record(h)) {
        HWND parent = rec->TopLevel ? nullptr : rec->Parent;
        if (rec->Object && rec->Object->PreTranslateMessage(&msg)) return true;
        h = parent;
    }
    return false;
}

void WindowLayer::Deliver(MSG msg) {
    if (!Record(msg.hwnd)) return;
    if (PreTranslate(msg)) return;
    Send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void WindowLayer::FireTimer(HWND hwnd, UINT_PTR id) {
    if (deferring > 0) return;
    MSG msg{hwnd, WM_TIMER, id, 0, {}};
    Deliver(msg);
}

bool WindowLayer::ManualTimers() { return CTestDriver::Active() != nullptr; }

WindowRecord* WindowLayer::Control(const CWnd* parent, int id) {
    WindowRecord* p = Record(parent);
    if (!p) return nullptr;
    for (HWND h : p->Children)
        if (WindowRecord* c = Record(h); c && c->Id == id) return c;
    return nullptr;
}

QWidget* WindowLayer::ControlWidget(const CWnd* wnd) {
    WindowRecord* rec = Record(wnd);
    return rec ? rec->Frame.data() : nullptr;
}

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
    if (ApplicationEventHook) return;
    ApplicationEventHook = KeyHook;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::focusChanged, Dispatcher(), [](QWidget* old, QWidget* now) { NotifyFocusChange(old, now); });
}

QWidget* WindowLayer::ActiveModal() {
    if (!modalStack.empty())
        if (WindowRecord* rec = Record(modalStack.back())) return rec->Frame;
    if (QWidget* w = QApplication::activeWindow()) return w;
    QWidget* last = nullptr;
    for (auto& [h, rec] : Records())
        if (rec->TopLevel && rec->Frame && rec->Frame->isVisible()) last = rec->Frame;
    return last;
}

void WindowLayer::Destroy(HWND hwnd) {
    WindowRecord* rec = Record(hwnd);
    if (!rec || rec->Destroying) return;
    rec->Destroying = true;
    for (HWND child : std::vector<HWND>(rec->Children)) Destroy(child);
    for (auto& [id, timer] : rec->Timers) delete timer;
    rec->Timers.clear();
    if (rec->Object) rec->Object->m_hWnd = nullptr;
    if (rec->Wrapper) rec->Wrapper->m_hWnd = nullptr;
    if (WindowRecord* parent = Record(rec->Parent); parent && !parent->Destroying)
        std::erase(parent->Children, hwnd);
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
    auto keep = std::move(Records()[hwnd]);
    Records().erase(hwnd);
}

// ---- Message maps ----
const CMessageMapEntry* CMessageMap::Find(UINT message, UINT code, UINT id) const {
    for (const CMessageMap* m = this; m; m = m->Base)
        for (const auto& e : m->Entries) {
            if (e.Message != message) continue;
            if (e.AnyCode) return &e;
            if (e.Code == code && id >= e.FirstId && id <= e.LastId) return &e;
        }
    return nullptr;
}

CMessageMapEntry MessageMapDetail::Standard(UINT message, std::function<LRESULT(CWnd*, WPARAM, LPARAM)> call) {
    return {message, 0, 0, 0xFFFFFFFF, true, std::move(call)};
}

// ---- CWnd ----
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    if (rec->Object == this) {
        rec->Object = nullptr;
        if (rec->TopLevel) WindowLayer::Destroy(m_hWnd);
    }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    WindowRecord* rec = WindowLayer::Record(hwnd);
    return rec ? WindowLayer::ObjectOf(*rec) : nullptr;
}

BOOL CWnd::IsWindow() const { return WindowLayer::Record(m_hWnd) != nullptr; }

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    WindowRecord* rec = WindowLayer::Control(parent, static_cast<int>(id));
    if (!rec) return FALSE;
    WindowLayer::Bind(*rec, this);
    if (rec->Frame) rec->Frame->update();
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (WindowRecord* rec = WindowLayer::Record(h); rec && rec->Object == this) rec->Object = nullptr;
    m_hWnd = nullptr;
    return h;
}

const CMessageMap* CWnd::GetMessageMap() const {
    static const CMessageMap map{nullptr, {}};
    return &map;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!WindowLayer::Record(m_hWnd)) return 0;
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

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

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    if (const CMessageMapEntry* e = GetMessageMap()->Find(message, 0, 0)) return e->Call(this, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (const CMessageMapEntry* e = GetMessageMap()->Find(WM_COMMAND, code, id)) {
        e->Call(this, wParam, lParam);
        return TRUE;
    }
    // Menu and code commands that this window does not handle go to its owner.
    if (lParam == 0 && (code == 0 || code == 1)) {
        CWnd* owner = GetOwner();
        if (owner && owner != this && owner->IsWindow()) return owner->OnCommand(wParam, lParam);
    }
    return FALSE;
}

BOOL CWnd::SendCommand(UINT id) { return OnCommand(MAKEWPARAM(id, 0), 0); }

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    if (const CMessageMapEntry* e = GetMessageMap()->Find(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom))) {
        *result = e->Call(this, 0, lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: CWnd::OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return 1;
    case WM_CLOSE: CWnd::OnClose(); return 0;
    case WM_SYSCOMMAND: CWnd::OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;
    default: return 0;
    }
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    if (!item) return;
    WindowRecord* rec = WindowLayer::Record(item->hwndItem);
    if (rec && rec->Object) rec->Object->DrawItem(item);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

void CWnd::OnClose() {
    if (dynamic_cast<CDialog*>(this)) SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    else DestroyWindow();
}

void CWnd::OnSysCommand(UINT id, LPARAM) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    switch (id & 0xFFF0) {
    case SC_CLOSE: SendMessage(WM_CLOSE); break;
    case SC_MAXIMIZE: rec->Frame->showMaximized(); break;
    case SC_MINIMIZE: rec->Frame->showMinimized(); break;
    case SC_RESTORE: rec->Frame->showNormal(); break;
    default: break;
    }
}

void CWnd::SetWindowText(const std::string& text) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    if (rec->TopLevel) rec->Frame->setWindowTitle(QText(text));
    else SetControlText(*rec, text);
}

std::string CWnd::GetWindowText() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return {};
    if (rec->TopLevel) return AnsiText(rec->Frame->windowTitle());
    return GetControlText(*rec);
}

BOOL CWnd::ShowWindow(int cmd) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    BOOL was = rec->Frame->isVisible();
    QWidget* f = rec->Frame;
    switch (cmd) {
    case SW_HIDE: f->hide(); break;
    case SW_MAXIMIZE: f->showMaximized(); break;
    case SW_MINIMIZE: f->showMinimized(); break;
    case SW_RESTORE: f->showNormal(); break;
    default:
        if (rec->TopLevel && f->isMinimized()) f->showNormal();
        else f->show();
        break;
    }
    if (WindowLayer::Record(m_hWnd)) SendMessage(WM_SHOWWINDOW, cmd != SW_HIDE, 0);
    return was;
}

BOOL CWnd::IsWindowVisible() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    if (rec->TopLevel) return rec->Frame->isVisible();
    // A control is visible when it and its window are.
    WindowRecord* parent = WindowLayer::Record(rec->Parent);
    bool own = parent && parent->Client ? rec->Frame->isVisibleTo(parent->Client) : !rec->Frame->isHidden();
    return own && parent && parent->Frame && parent->Frame->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    BOOL wasDisabled = !rec->Frame->isEnabled();
    rec->Frame->setEnabled(enable);
    if (enable) rec->Style &= ~WS_DISABLED;
    else rec->Style |= WS_DISABLED;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec && rec->Frame && rec->Frame->isEnabled();
}

BOOL CWnd::IsZoomed() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec && rec->Frame && rec->Frame->isMaximized();
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    if (rec->TopLevel) {
        // The rectangle given is the whole window with its frame, as GetWindowRect gives it.
        QWidget* f = rec->Frame;
        QSize margins = f->frameGeometry().size() - f->geometry().size();
        f->move(x, y);
        SetFrameSize(*rec, std::max(cx - margins.width(), 1), std::max(cy - margins.height(), 1));
    } else {
        rec->Frame->setGeometry(x, y, std::max(cx, 0), ShownControlHeight(*rec, std::max(cy, 0)));
    }
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return FALSE;
    QWidget* f = rec->Frame;
    if (rec->TopLevel && !(flags & SWP_NOZORDER) && (after == &wndTopMost || after == &wndNoTopMost)) {
        bool top = after == &wndTopMost;
        bool visible = f->isVisible();
        f->setWindowFlag(Qt::WindowStaysOnTopHint, top);
        if (top) rec->ExStyle |= WS_EX_TOPMOST;
        else rec->ExStyle &= ~WS_EX_TOPMOST;
        if (visible) f->show();
    }
    QRect g = rec->TopLevel ? f->frameGeometry() : f->geometry();
    int nx = flags & SWP_NOMOVE ? g.x() : x, ny = flags & SWP_NOMOVE ? g.y() : y;
    int ncx = flags & SWP_NOSIZE ? g.width() : cx, ncy = flags & SWP_NOSIZE ? g.height() : cy;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) MoveWindow(nx, ny, ncx, ncy);
    if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const {
    *rect = RECT{};
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    QWidget* f = rec->Frame;
    if (rec->TopLevel) {
        *rect = CRectOf(f->frameGeometry());
    } else {
        QPoint p = f->mapToGlobal(QPoint(0, 0));
        *rect = CRect(p.x(), p.y(), p.x() + f->width(), p.y() + f->height());
    }
}

void CWnd::GetClientRect(LPRECT rect) const {
    *rect = RECT{};
    if (WindowRecord* rec = WindowLayer::Record(m_hWnd)) *rect = WindowLayer::ClientRectOf(*rec);
}

void CWnd::ScreenToClient(POINT* point) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Client) return;
    QPoint p = rec->Client->mapFromGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ScreenToClient(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ClientToScreen(POINT* point) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Client) return;
    QPoint p = rec->Client->mapToGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ClientToScreen(LPRECT rect) const {
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame || !placement) return FALSE;
    QWidget* f = rec->Frame;
    placement->showCmd = f->isMaximized() ? SW_MAXIMIZE : f->isMinimized() ? SW_MINIMIZE : SW_SHOWNORMAL;
    placement->rcNormalPosition = CRectOf(!rec->TopLevel ? f->geometry() : f->isMaximized() ? f->normalGeometry() : f->frameGeometry());
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame || !placement) return FALSE;
    const RECT& r = placement->rcNormalPosition;
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (rec->TopLevel) {
        if (placement->showCmd == SW_MAXIMIZE) rec->Frame->showMaximized();
        else if (placement->showCmd == SW_MINIMIZE) rec->Frame->showMinimized();
    } else if (placement->showCmd == SW_HIDE) {
        rec->Frame->hide();
    }
    return TRUE;
}

void CWnd::CenterWindow(CWnd* alternate) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    QRect area = QRectOf(GetWorkArea());
    CWnd* over = alternate ? alternate : GetOwner();
    if (!rec->TopLevel) {
        WindowRecord* parent = WindowLayer::Record(rec->Parent);
        if (parent && parent->Client) area = parent->Client->rect();
    } else if (over && over->IsWindow()) {
        CRect r;
        over->GetWindowRect(&r);
        area = QRectOf(r);
    }
    QSize s = rec->Frame->frameGeometry().size();
    rec->Frame->move(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2);
}

DWORD CWnd::GetStyle() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return 0;
    DWORD style = rec->Style & ~(WS_VISIBLE | WS_DISABLED);
    if (rec->Frame && !rec->Frame->isHidden()) style |= WS_VISIBLE;
    if (rec->Frame && !rec->Frame->isEnabled()) style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->ExStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return FALSE;
    rec->Style = (rec->Style & ~remove) | add;
    if (rec->Frame) rec->Frame->update();
    return TRUE;
}

CWnd* CWnd::GetParent() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return nullptr;
    return CWnd::FromHandle(rec->TopLevel ? rec->Owner : rec->Parent);
}

CWnd* CWnd::GetOwner() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return nullptr;
    if (!rec->TopLevel) return CWnd::FromHandle(rec->Parent);
    if (CWnd* owner = CWnd::FromHandle(rec->Owner)) return owner;
    return this == mainWindow ? nullptr : mainWindow;
}

void CWnd::SetOwner(CWnd* owner) {
    if (WindowRecord* rec = WindowLayer::Record(m_hWnd)) rec->Owner = owner ? owner->m_hWnd : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    WindowRecord* rec = WindowLayer::Control(this, id);
    return rec ? WindowLayer::ObjectOf(*rec) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->Id : 0;
}

void CWnd::SetDlgItemText(int id, const std::string& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int id) const {
    CWnd* c = GetDlgItem(id);
    return c ? c->GetWindowText() : std::string();
}

void CWnd::SetDlgItemInt(int id, int value, BOOL isSigned) {
    SetDlgItemText(id, isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value)));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    std::string text = GetDlgItemText(id);
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) value = std::min<int64_t>(value * 10 + (text[i] - '0'), 0xFFFFFFFFLL);
    while (i < text.size() && text[i] == ' ') ++i;
    bool ok = digits > 0 && i == text.size();
    if (translated) *translated = ok;
    if (!ok) return 0;
    return static_cast<UINT>(negative ? -value : value);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CWnd::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        if (GetDlgItem(id)) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id)) return id;
    return 0;
}

CWnd* CWnd::SetFocus() {
    CWnd* before = GetFocus();
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return before;
    QWidget* target = rec->TopLevel ? rec->Client.data() : rec->Frame.data();
    if (QWidget* proxy = target->focusProxy()) target = proxy;
    if (rec->TopLevel) target->setFocusPolicy(std::max(target->focusPolicy(), Qt::ClickFocus));
    target->setFocus(Qt::OtherFocusReason);
    return before;
}

CWnd* CWnd::GetFocus() {
    QWidget* top = WindowLayer::ActiveModal();
    QWidget* focus = QApplication::focusWidget();
    if (!focus && top) focus = top->focusWidget();
    return focus ? CWnd::FromHandle(WindowLayer::HandleOf(focus)) : nullptr;
}

void CWnd::Invalidate(BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    rec->Overlay = QImage();
    if (rec->Client) rec->Client->update();
    rec->Frame->update();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Client) return;
    if (!rect) return Invalidate(erase);
    rec->Overlay = QImage();
    rec->Client->update(QRectOf(*rect).intersected(rec->Client->rect()));
}

void CWnd::UpdateWindow() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (rec && rec->Frame && rec->Frame->isVisible() && !rec->RedrawOff) rec->Frame->repaint();
}

void CWnd::RedrawWindow() {
    Invalidate();
    UpdateWindow();
}

void CWnd::SetRedraw(BOOL redraw) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return;
    rec->RedrawOff = redraw ? 0 : 1;
    rec->Frame->setUpdatesEnabled(redraw);
}

void CWnd::SetFont(CFont* font, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame || !font || !font->Get()) return;
    rec->Font = font;
    if (rec->TopLevel) rec->Client->setFont(font->Get()->FontValue);
    else ApplyControlFont(*rec, font->Get()->FontValue);
}

CFont* CWnd::GetFont() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->Font : nullptr;
}

int CWnd::SetWindowRgn(const CRgn* region, BOOL) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->Frame) return 0;
    if (!region || !region->Get()) rec->Frame->clearMask();
    else rec->Frame->setMask(region->Get()->RegionValue);
    return 1;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return 0;
    if (CTestDriver* d = CTestDriver::Active(); d && d->TimersFailing()) return 0;
    if (id == 0) id = 1;
    rec->TimerElapse[id] = elapse;
    auto it = rec->Timers.find(id);
    if (it != rec->Timers.end()) {
        delete it->second;
        rec->Timers.erase(it);
    }
    if (!WindowLayer::ManualTimers()) {
        auto* timer = new QTimer();
        HWND h = m_hWnd;
        QObject::connect(timer, &QTimer::timeout, [h, id] { WindowLayer::FireTimer(h, id); });
        timer->start(static_cast<int>(std::max<UINT>(elapse, 1)));
        rec->Timers[id] = timer;
    }
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->TimerElapse.count(id)) return FALSE;
    rec->TimerElapse.erase(id);
    if (auto it = rec->Timers.find(id); it != rec->Timers.end()) {
        it->second->stop();
        it->second->deleteLater();
        rec->Timers.erase(it);
    }
    return TRUE;
}

BOOL CWnd::SetMenu(CMenu* menu) {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec || !rec->TopLevel) return FALSE;
    rec->Menu = menu;
    BuildMenuBar(*rec);
    if (auto* frame = dynamic_cast<DialogFrame*>(rec->Frame.data())) {
        frame->Bar = rec->MenuBar;
        frame->Layout();
    }
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    return rec ? rec->Menu : nullptr;
}

void CWnd::DrawMenuBar() {
    if (WindowRecord* rec = WindowLayer::Record(m_hWnd)) BuildMenuBar(*rec);
}

BOOL CWnd::DestroyWindow() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return FALSE;
    HWND h = m_hWnd;
    SendMessage(WM_DESTROY);
    WindowLayer::Destroy(h);
    PostNcDestroy();
    return TRUE;
}

// ---- Free functions ----
void SetMainWindow(CWnd* wnd) { mainWindow = wnd; }
CWnd* AfxGetMainWnd() { return mainWindow; }

CRect GetWorkArea() {
    QScreen* s = QGuiApplication::primaryScreen();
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

short GetKeyState(int vk) {
    Qt::KeyboardModifiers m = currentModifiers;
    bool down = (vk == VK_SHIFT && (m & Qt::ShiftModifier)) || (vk == VK_CONTROL && (m & Qt::ControlModifier)) ||
                (vk == VK_MENU && (m & Qt::AltModifier));
    return down ? static_cast<short>(0x8000) : 0;
}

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
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
}

void PumpPaintMessages() {
    ++deferring;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --deferring;
}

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
    return rec->Frame->grab().save(QString::fromStdString(path), "PNG");
}

// ---- Dialog templates ----
namespace {
std::unordered_map<UINT, CDialogTemplate>& Templates() {
    static std::unordered_map<UINT, CDialogTemplate> templates;
    return templates;
}
}  // namespace

CDialogResource::CDialogResource(CDialogTemplate dialog) {
    UINT id = dialog.Id;
    // Two templates under one number would make one window show another's controls.
    if (Templates().count(id)) {
        std::fprintf(stderr, "Dialog template %u is defined twice\n", id);
        std::abort();
    }
    Templates()[id] = std::move(dialog);
}

const CDialogTemplate* FindDialogTemplate(UINT id) {
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

// ---- CDialog ----
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnIdOk)
    ON_COMMAND(IDCANCEL, OnIdCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : TemplateId(templateId), ParentWnd(parent) {}

CDialog::~CDialog() {
    if (WindowLayer::Record(m_hWnd)) {
        HWND h = m_hWnd;
        SendMessage(WM_DESTROY);
        WindowLayer::Destroy(h);
    }
}

BOOL CDialog::MakeWindow(CWnd* owner, bool modal) {
    const CDialogTemplate* t = FindDialogTemplate(TemplateId);
    if (!t || !qobject_cast<QApplication*>(QCoreApplication::instance())) return FALSE;
    Modal = modal;
    Ended = false;
    Result = 0;

    auto* frame = new DialogFrame();
    auto* client = new DialogClient(frame);
    frame->Client = client;
    HWND h = WindowLayer::Register(frame, client);
    frame->Handle = h;
    client->Handle = h;
    WindowRecord& rec = *WindowLayer::Record(h);
    rec.TopLevel = true;
    rec.Style = t->Style;
    rec.ExStyle = t->ExStyle;
    rec.Id = static_cast<int>(t->Id);
    rec.Owner = owner ? owner->m_hWnd : nullptr;
    WindowLayer::Bind(rec, this);

    Qt::WindowFlags flags = Qt::Window;
    if (rec.Owner) flags = Qt::Dialog;
    if (t->Style & WS_CAPTION) {
        flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (t->Style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t->Style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (t->Style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (t->ExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    if (t->ExStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
    frame->setWindowFlags(flags);
    frame->setWindowTitle(QText(t->Caption));
    if (modal) frame->setWindowModality(Qt::ApplicationModal);

    QFont font = PointFont(t->Face, t->PointSize);
    client->setFont(font);
    frame->setFont(font);
    QFontMetrics fm(font);
    rec.BaseX = (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    rec.BaseY = fm.height();

    // Controls in template order, which is also the tab order; radio groups start at WS_GROUP.
    QButtonGroup* group = nullptr;
    for (const CControlTemplate& c : t->Controls) {
        QPoint p = DialogPixels(rec, c.X, c.Y);
        QPoint s = DialogPixels(rec, c.Cx, c.Cy);
        QWidget* w = CreateControlWidget(c, client, rec);
        if (!w) continue;
        HWND ch = WindowLayer::HandleOf(w);
        WindowRecord* child = WindowLayer::Record(ch);
        if (!child) continue;
        w->setGeometry(p.x(), p.y(), s.x(), ShownControlHeight(*child, s.y()));
        w->setVisible(c.Style & WS_VISIBLE);
        w->setEnabled(!(c.Style & WS_DISABLED));
        rec.Children.push_back(ch);
        if (c.Style & WS_GROUP) group = nullptr;
        DWORD type = c.Style & BS_TYPEMASK;
        if (c.Kind == CtlKind::Button && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON)) {
            if (!group) group = new QButtonGroup(client);
            if (auto* b = dynamic_cast<QAbstractButton*>(w)) {
                b->setAutoExclusive(false);
                if (type == BS_AUTORADIOBUTTON) group->addButton(b);
            }
            child->RadioGroup = group;
        }
    }
    for (HWND ch : rec.Children)
        if (WindowRecord* c = WindowLayer::Record(ch); c && c->Kind == CtlKind::Button &&
                                                       (c->Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !DefId)
            DefId = static_cast<UINT>(c->Id);

    QPoint size = DialogPixels(rec, t->Cx, t->Cy);
    if (t->MenuId) {
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(t->MenuId)) {
            rec.Menu = menu.get();
            rec.TemplateMenu = std::move(menu);
            BuildMenuBar(rec);
            frame->Bar = rec.MenuBar;
        }
    }
    int barHeight = frame->Bar ? frame->Bar->sizeHint().height() : 0;
    SetFrameSize(rec, size.x(), size.y() + barHeight);
    frame->Layout();
    CRect area = GetWorkArea();
    if (t->Style & DS_CENTER) {
        frame->move(area.left + (area.Width() - frame->width()) / 2, area.top + (area.Height() - frame->height()) / 2);
    } else {
        QPoint origin(area.left, area.top);
        if (WindowRecord* o = WindowLayer::Record(rec.Owner); o && o->Client) origin = o->Client->mapToGlobal(QPoint(0, 0));
        QPoint at = DialogPixels(rec, t->X, t->Y);
        frame->move(origin + at);
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

intptr_t CDialog::DoModal() {
    CWnd* owner = ParentWnd ? ParentWnd : AfxGetMainWnd();
    if (owner == this || (owner && !owner->IsWindow())) owner = nullptr;
    if (!MakeWindow(owner, true)) return -1;
    HWND h = m_hWnd;
    modalStack.push_back(this);
    CTestDriver* driver = CTestDriver::Active();
    BOOL focusFirst = OnInitDialog();
    if (WindowLayer::Record(h) && !Ended) {
        WindowRecord* rec = WindowLayer::Record(h);
        rec->Frame->show();
        if (focusFirst) {
            std::vector<HWND> stops = TabStops(*rec);
            if (!stops.empty()) CWnd::FromHandle(stops.front())->SetFocus();
        }
        // The test driver (or, with no one at the screen, the layer) takes its turn after the
        // messages that the dialog posted itself while it opened. A dialog that one of those
        // messages covered with a dialog of its own waits until it is on top again.
        UINT id = TemplateId;
        auto turn = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> again = turn;
        *turn = [this, h, driver, id, again] {
            if (!WindowLayer::Record(h) || Ended) return;
            if (!modalStack.empty() && modalStack.back() != this) {
                if (auto next = again.lock()) PostCall(*next);
                return;
            }
            if (driver && CTestDriver::Active() == driver) {
                driver->RunDialogAction(this);
            } else if (Offscreen() && !DialogsWaitForTheirUser()) {
                std::fprintf(stderr, "Dialog %u opened with nobody to answer it: cancelled\n", id);
                EndDialog(IDCANCEL);
            }
        };
        PostCall(*turn);
        if (!Ended) {
            QEventLoop loop;
            Loop = &loop;
            loop.exec();
            Loop = nullptr;
        }
    }
    std::erase(modalStack, this);
    if (WindowLayer::Record(h)) {
        SendMessage(WM_DESTROY);
        WindowLayer::Destroy(h);
        PostNcDestroy();
    }
    return Result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (templateId) TemplateId = templateId;
    if (parent) ParentWnd = parent;
    if (!MakeWindow(ParentWnd, false)) return FALSE;
    HWND h = m_hWnd;
    BOOL focusFirst = OnInitDialog();
    WindowRecord* rec = WindowLayer::Record(h);
    if (!rec) return FALSE;
    if (rec->Style & WS_VISIBLE) {
        rec->Frame->show();
        if (focusFirst) {
            std::vector<HWND> stops = TabStops(*rec);
            if (!stops.empty()) CWnd::FromHandle(stops.front())->SetFocus();
        }
    }
    return TRUE;
}

void CDialog::EndDialog(int result) {
    Result = result;
    Ended = true;
    if (Modal) {
        if (Loop) static_cast<QEventLoop*>(Loop)->exit(0);
    } else if (WindowRecord* rec = WindowLayer::Record(m_hWnd); rec && rec->Frame) {
        rec->Frame->hide();
    }
}

BOOL CDialog::UpdateData(BOOL save) {
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return !dx.Failed;
}

void CDialog::NextDlgCtrl() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    std::vector<HWND> stops = TabStops(*rec);
    if (stops.empty()) return;
    WindowRecord* focus = FocusedControl(*rec);
    size_t at = 0;
    if (focus) {
        auto it = std::find(stops.begin(), stops.end(), focus->Handle);
        at = it == stops.end() ? 0 : (static_cast<size_t>(it - stops.begin()) + 1) % stops.size();
    }
    if (WindowRecord* next = WindowLayer::Record(stops[at]); next && next->Frame) next->Frame->setFocus(Qt::TabFocusReason);
}

void CDialog::PrevDlgCtrl() {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return;
    std::vector<HWND> stops = TabStops(*rec);
    if (stops.empty()) return;
    WindowRecord* focus = FocusedControl(*rec);
    size_t at = stops.size() - 1;
    if (focus) {
        auto it = std::find(stops.begin(), stops.end(), focus->Handle);
        if (it != stops.end()) at = it == stops.begin() ? stops.size() - 1 : static_cast<size_t>(it - stops.begin()) - 1;
    }
    if (WindowRecord* prev = WindowLayer::Record(stops[at]); prev && prev->Frame) prev->Frame->setFocus(Qt::BacktabFocusReason);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control) return;
    if (WindowRecord* rec = WindowLayer::Record(control); rec && rec->Frame) rec->Frame->setFocus(Qt::TabFocusReason);
}

void CDialog::SetDefID(UINT id) { DefId = id; }
UINT CDialog::GetDefID() const { return DefId ? DefId : IDOK; }

void CDialog::MapDialogRect(LPRECT rect) const {
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    int bx = rec ? rec->BaseX : 6, by = rec ? rec->BaseY : 13;
    rect->left = MulDiv(rect->left, bx, 4);
    rect->right = MulDiv(rect->right, bx, 4);
    rect->top = MulDiv(rect->top, by, 8);
    rect->bottom = MulDiv(rect->bottom, by, 8);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

BOOL CDialog::IsDialogMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return FALSE;
    WindowRecord* rec = WindowLayer::Record(m_hWnd);
    if (!rec) return FALSE;
    WindowRecord* target = WindowLayer::Record(msg->hwnd);
    if (!target || (target->Handle != rec->Handle && target->Parent != rec->Handle)) return FALSE;
    bool ctrl = currentModifiers & Qt::ControlModifier;
    bool shift = currentModifiers & Qt::ShiftModifier;
    WindowRecord* focus = FocusedControl(*rec);
    switch (msg->wParam) {
    case VK_TAB:
        if (ctrl) return FALSE;
        if (focus && focus->Kind == CtlKind::Edit && (focus->Style & ES_MULTILINE) && (focus->Style & ES_WANTRETURN))
            return FALSE;
        shift ? PrevDlgCtrl() : NextDlgCtrl();
        return TRUE;
    case VK_RETURN: {
        if (focus && focus->Kind == CtlKind::Edit && (focus->Style & ES_MULTILINE) && (focus->Style & ES_WANTRETURN))
            return FALSE;
        if (focus && focus->Kind == CtlKind::Button) {
            DWORD type = focus->Style & BS_TYPEMASK;
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
                WindowLayer::Notify(*focus, BN_CLICKED);
                return TRUE;
            }
        }
        UINT id = GetDefID();
        WindowRecord* def = WindowLayer::Control(this, static_cast<int>(id));
        if (def && def->Frame && !def->Frame->isEnabled()) return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), def ? reinterpret_cast<LPARAM>(def->Handle) : 0);
        return TRUE;
    }
    case VK_ESCAPE: {
        WindowRecord* cancel = WindowLayer::Control(this, IDCANCEL);
        if (cancel && cancel->Frame && !cancel->Frame->isEnabled()) return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancel ? reinterpret_cast<LPARAM>(cancel->Handle) : 0);
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- Data exchange ----
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (!control.IsWindow() && !control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd)) dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    if (dx->m_bSaveAndValidate) value = dx->m_pDlgWnd->GetDlgItemText(id);
    else dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (!dx->m_bSaveAndValidate) {
        dx->m_pDlgWnd->SetDlgItemInt(id, value);
        return;
    }
    BOOL ok = FALSE;
    UINT v = dx->m_pDlgWnd->GetDlgItemInt(id, &ok, TRUE);
    if (!ok) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* c = dx->m_pDlgWnd->GetDlgItem(id)) c->SetFocus();
        dx->Fail();
        return;
    }
    value = static_cast<int>(v);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (dx->m_bSaveAndValidate) value = static_cast<int>(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else dx->m_pDlgWnd->CheckDlgButton(id, static_cast<UINT>(value));
}

void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
    WindowRecord* first = WindowLayer::Control(dx->m_pDlgWnd, firstId);
    WindowRecord* parent = WindowLayer::Record(dx->m_pDlgWnd);
    if (!first || !parent) return;
    auto it = std::find(parent->Children.begin(), parent->Children.end(), first->Handle);
    int index = 0;
    if (dx->m_bSaveAndValidate) value = -1;
    for (; it != parent->Children.end(); ++it, ++index) {
        WindowRecord* c = WindowLayer::Record(*it);
        if (!c || c->Kind != CtlKind::Button) break;
        if (index > 0 && (c->Style & WS_GROUP)) break;
        auto* b = dynamic_cast<CButton*>(WindowLayer::ObjectOf(*c));
        if (dx->m_bSaveAndValidate) {
            if (b->GetCheck()) value = index;
        } else {
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    auto* combo = dynamic_cast<CComboBox*>(dx->m_pDlgWnd->GetDlgItem(id));
    if (!combo) return;
    if (dx->m_bSaveAndValidate) index = combo->GetCurSel();
    else combo->SetCurSel(index);
}
