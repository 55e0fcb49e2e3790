#include "platform/window_move.h"

#include <QWindow>

#include "platform/layer_qt.h"
#include "platform/wnd.h"

bool DragWindowWithMouse(CWnd* wnd) {
    WindowRecord* rec = WindowLayer::Record(wnd);
    if (!rec || !rec->Frame || !rec->TopLevel) return false;
    QWindow* window = rec->Frame->windowHandle();
    return window && window->startSystemMove();
}
