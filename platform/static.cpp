/*
 * Creates the static control's widget and swaps its picture; without a StaticWidget behind the
 * control, the setters do nothing.
 */
#include "platform/static.h"

#include "platform/static_qt.h"

QWidget* MakeStaticWidget(const CControlTemplate&, QWidget* parent) { return new StaticWidget(parent); }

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
        // A handle without a GDI object clears the picture.
        s->Picture = g ? g->Image : QImage();
        s->update();
    }
    return nullptr;
}
