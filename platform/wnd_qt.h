#pragma once
// Inside the window layer only: what the layer's core (windowlayer.cpp), CWnd (wnd.cpp) and the
// dialogs (dialog.cpp) share. Nothing outside platform/ includes this.
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/cursor_clip.h"
#include "platform/layer_qt.h"

// The modifiers of the last key or mouse event (GetKeyState, the dialogs' keys).
extern Qt::KeyboardModifiers currentModifiers;
// The client area that had the last mouse message: SetCursor shapes the pointer over it.
extern QPointer<QWidget> lastMouseClient;
// Where on the screen the last button was pressed on a client area (a window moved by a drag).
extern QPoint lastMousePress;
// The modal dialogs running, the innermost last.
extern std::vector<CDialog*> modalStack;

// Queues one of the layer's own steps behind what is already posted (the driver's turn in a
// modal dialog).
void PostCall(std::function<void()> call);
bool Offscreen();

// ---- The widgets of a top-level window ----
class DialogClient : public QWidget {
public:
    explicit DialogClient(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);  // windows hear of the pointer's moves without a button, too
    }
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
        const CPoint held = ClampToCursorClip(CPoint(mapToGlobal(p).x(), mapToGlobal(p).y()));
        p = mapFromGlobal(QPoint(held.x, held.y));
        lastMouseClient = this;
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) lastMousePress = e->globalPosition().toPoint();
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
    // What the layer itself last asked of the frame: a size or state other than these comes
    // from the window manager.
    QSize LayerSize;
    Qt::WindowStates LayerState = Qt::WindowNoState;
    bool StateFromWindowManager = false;
    bool LayerChanging = false;  // while the layer itself maximises, minimises or restores
    // A modal dialog's owner: the one window it blocks while it runs (with the owner's owners).
    QPointer<QWidget> ModalOwner;

    void Layout() {
        int top = Bar && !Bar->isHidden() ? Bar->sizeHint().height() : 0;
        if (Bar) Bar->setGeometry(0, 0, width(), top);
        if (Client) Client->setGeometry(0, top, width(), height() - top);
    }

protected:
    // Set at every showing: a window shown again after a change of its flags may have a new
    // native window, which would block nothing.
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        QWindow* own = windowHandle();
        QWindow* owner = ModalOwner ? ModalOwner->windowHandle() : nullptr;
        if (own && owner && owner != own) own->setTransientParent(owner);
    }
    // The window manager's resizing reaches the window as WM_SIZING, its maximising, minimising
    // and restoring as the system commands, as they would on the platform the windows know.
    void resizeEvent(QResizeEvent* e) override {
        Layout();
        if (!isVisible() || e->size() == LayerSize) return;
        // A size given while the layer changes the state is the layer's own, as the platform
        // the windows know gives it before ShowWindow returns. A window manager gives the size
        // of a state later, when it has placed the window (a maximised register on X11): that
        // size reaches the window as the window manager's, or its layout never sees it.
        const bool own = LayerChanging;
        LayerSize = e->size();
        if (own) return;
        RECT r = CRectOf(frameGeometry());
        if (WindowLayer::Record(Handle)) WindowLayer::Send(Handle, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&r));
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::WindowStateChange) return;
        const Qt::WindowStates state = windowState() & (Qt::WindowMaximized | Qt::WindowMinimized);
        StateFromWindowManager = state != LayerState;
        if (!StateFromWindowManager) return;
        LayerState = state;
        const UINT command = state & Qt::WindowMinimized ? SC_MINIMIZE : state & Qt::WindowMaximized ? SC_MAXIMIZE : SC_RESTORE;
        if (WindowLayer::Record(Handle)) WindowLayer::Send(Handle, WM_SYSCOMMAND, command, 0);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (WindowLayer::Record(Handle)) WindowLayer::Send(Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
};

QPoint DialogPixels(const WindowRecord& rec, int x, int y);
void SetFrameSize(WindowRecord& rec, int w, int h);
// Maximises, minimises or restores a top-level frame at the layer's own request.
void ShowFrameState(QWidget* frame, Qt::WindowState state);
std::vector<HWND> TabStops(WindowRecord& dialog);
WindowRecord* FocusedControl(WindowRecord& dialog);
