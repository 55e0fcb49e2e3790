#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/wnd_qt.h"

QPointer<QWidget> lastMouseClient;

namespace {

std::optional<RECT> clip;
HCURSOR current = LoadCursor(nullptr, IDC_ARROW);

RECT WholeScreen() {
    QScreen* s = QGuiApplication::primaryScreen();
    const QRect r = s ? s->virtualGeometry() : QRect();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Qt::CursorShape ShapeOf(HCURSOR cursor) {
    switch (reinterpret_cast<intptr_t>(cursor)) {
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace

HCURSOR LoadCursor(void*, int id) {
    if (id != IDC_ARROW && id != IDC_CROSS && id != IDC_SIZEALL) return nullptr;
    return reinterpret_cast<HCURSOR>(static_cast<intptr_t>(id));
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR before = current;
    current = cursor;
    if (lastMouseClient) lastMouseClient->setCursor(ShapeOf(cursor));
    return before;
}

HCURSOR GetCursor() { return current; }

BOOL ClipCursor(const RECT* rect) {
    const RECT screen = WholeScreen();
    if (!rect || (rect->left <= screen.left && rect->top <= screen.top && rect->right >= screen.right &&
                  rect->bottom >= screen.bottom)) {
        clip.reset();
        return TRUE;
    }
    clip = *rect;
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    *rect = clip ? *clip : WholeScreen();
    return TRUE;
}

POINT ClipCursorPoint(POINT screen) {
    if (!clip) return screen;
    // The clip's right and bottom are outside it, as with every rectangle.
    return {std::clamp<int>(screen.x, clip->left, std::max(clip->left, clip->right - 1)),
            std::clamp<int>(screen.y, clip->top, std::max(clip->top, clip->bottom - 1))};
}
