/*
 * Keeps one current cursor handle and shows its shape on the widget in lastMouseClient. A handle
 * is the IDC number itself cast to a pointer, so it points at no object and must not be
 * dereferenced or freed.
 */
#include "platform/cursor.h"

#include <QPointer>
#include <QWidget>

#include "platform/wnd_qt.h"

QPointer<QWidget> lastMouseClient;
QPoint lastMousePress;

namespace {

HCURSOR current = LoadCursor(nullptr, IDC_ARROW);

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
    // The QPointer turns null when its widget is destroyed; the new handle is then only
    // remembered.
    if (lastMouseClient) lastMouseClient->setCursor(ShapeOf(cursor));
    return before;
}

HCURSOR GetCursor() { return current; }

