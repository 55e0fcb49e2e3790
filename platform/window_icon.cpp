/*
 * Wraps the icon's image in a pixmap for the window's frame; a null icon leaves the present one in
 * place.
 */
#include "platform/window_icon.h"

#include <QIcon>
#include <QPixmap>

#include "platform/layer_qt.h"
#include "platform/wnd.h"

void SetWindowIcon(CWnd* wnd, HICON icon, bool) {
    WindowRecord* rec = WindowLayer::Record(wnd);
    GdiObject* image = icon ? GdiOf(icon) : nullptr;
    if (!rec || !rec->Frame || !rec->TopLevel || !image) return;
    rec->Frame->setWindowIcon(QIcon(QPixmap::fromImage(image->Image)));
}
