#include "platform/window_move.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include "platform/wnd.h"
#include "platform/wnd_qt.h"

namespace {
// Moves a window with the mouse from the press on its surface until the button is let go,
// as the window system's own move loop does on a caption.
class CMouseMove : public QObject {
public:
    CMouseMove(QWidget* surface, QWidget* frame, QPoint pressedAt)
        : Surface(surface), Frame(frame), PressedAt(pressedAt), From(frame->pos()) {
        surface->installEventFilter(this);
    }
    ~CMouseMove() override {
        if (Surface) Surface->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                deleteLater();  // the release went elsewhere
                break;
            }
            if (Frame) Frame->move(From + mouse->globalPosition().toPoint() - PressedAt);
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress:
            deleteLater();
            break;
        default: break;
        }
        return false;
    }

private:
    QPointer<QWidget> Surface;
    QPointer<QWidget> Frame;
    QPoint PressedAt;
    QPoint From;
};

QPointer<CMouseMove> moving;
}  // namespace

bool DragWindowWithMouse(CWnd* wnd) {
    WindowRecord* rec = WindowLayer::Record(wnd);
    if (!rec || !rec->Frame || !rec->TopLevel || !rec->Client) return false;
    delete moving.data();
    // On X11 the window manager's own move starts only once its request has gone round the
    // server, after a quick drag may already have ended (openbox then moves nothing), and a
    // manager that did start late would move the window twice as far: there the window follows
    // the mouse itself, as it does on the offscreen platform. Elsewhere windows cannot move
    // themselves, and the manager is asked.
    const QString platform = QGuiApplication::platformName();
    const bool ownMove = platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
    if (!ownMove)
        if (QWindow* window = rec->Frame->windowHandle(); window && window->startSystemMove()) return true;
    moving = new CMouseMove(rec->Client, rec->Frame, lastMousePress);
    return true;
}
