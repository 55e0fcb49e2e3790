/*
 * Holds one optional rectangle for the whole program: ClipCursor sets or clears it and
 * ClampToCursorClip applies it to positions.
 */
#include "platform/cursor_clip.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace {
std::optional<CRect> Clip;

CRect VirtualScreen() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return CRect(0, 0, 0, 0);
    const QRect g = s->virtualGeometry();
    return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}
}  // namespace

BOOL ClipCursor(const RECT* rect) {
    const CRect screen = VirtualScreen();
    // A rectangle that covers the whole virtual screen confines nothing, so it frees the pointer
    // as null does.
    if (!rect || (rect->left <= screen.left && rect->top <= screen.top && rect->right >= screen.right &&
                  rect->bottom >= screen.bottom)) {
        Clip.reset();
        return TRUE;
    }
    // Keeps Clip from being empty: std::clamp needs a low bound no greater than its high one.
    if (rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
    Clip = CRect(rect->left, rect->top, rect->right, rect->bottom);
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    *rect = Clip ? *Clip : VirtualScreen();
    return TRUE;
}

CPoint ClampToCursorClip(CPoint screen) {
    if (!Clip) return screen;
    // With left 10 and right 20, x = 25 becomes 19.
    return CPoint(std::clamp(screen.x, Clip->left, Clip->right - 1), std::clamp(screen.y, Clip->top, Clip->bottom - 1));
}
