/*
 * Paints a static control from its window record's style bits and caption, and turns mouse input
 * into click notices. Each paint looks the record up afresh, asks for colours through
 * WindowLayer::CtlColor, then branches on the style type: filled, framed and etched shapes finish
 * at once, while pictures and text go on through the edge code, which shrinks the rectangle they
 * are laid out in. The mouse handlers act only under SS_NOTIFY and otherwise ignore the event, so
 * that Qt offers it to the parent.
 */
#pragma once
// Inside the window layer only: the static widget: text, frames and pictures, painted here so that OnCtlColor holds. Nothing outside platform/ includes this.
#include <QMouseEvent>

#include "platform/control_qt.h"

class StaticWidget : public QWidget, public ControlBase {
public:
    explicit StaticWidget(QWidget* parent) : QWidget(parent) {}
    // While this is null, the SS_BITMAP and SS_ICON types paint no more than their background and
    // edges.
    QImage Picture;

protected:
    void paintEvent(QPaintEvent*) override {
        WindowRecord* rec = Rec(this);
        if (!rec) return;
        QPainter p(this);
        QColor text = palette().color(QPalette::WindowText);
        QColor back;
        bool transparent = true;
        // text goes in holding the palette's colour, because it is used below whether or not
        // custom colours are reported; back counts only when they are and the background is not
        // transparent.
        bool custom = WindowLayer::CtlColor(*rec, CTLCOLOR_STATIC, text, back, transparent);
        if (custom && !transparent) p.fillRect(rect(), back);
        DWORD type = rec->Style & SS_TYPEMASK;
        QRect r = rect();
        switch (type) {
        case SS_BLACKRECT: p.fillRect(r, Qt::black); return;
        case SS_GRAYRECT: p.fillRect(r, Qt::gray); return;
        case SS_WHITERECT: p.fillRect(r, Qt::white); return;
        // A one-pixel pen draws one pixel past the rectangle's width and height, hence the -1: a
        // 100 by 20 static gets lines on columns 0 and 99 and rows 0 and 19.
        case SS_BLACKFRAME: p.setPen(Qt::black); p.drawRect(r.adjusted(0, 0, -1, -1)); return;
        case SS_GRAYFRAME: p.setPen(Qt::gray); p.drawRect(r.adjusted(0, 0, -1, -1)); return;
        case SS_WHITEFRAME: p.setPen(Qt::white); p.drawRect(r.adjusted(0, 0, -1, -1)); return;
        case SS_ETCHEDHORZ:
            p.setPen(palette().color(QPalette::Mid)); p.drawLine(0, 0, width(), 0);
            p.setPen(palette().color(QPalette::Light)); p.drawLine(0, 1, width(), 1);
            return;
        case SS_ETCHEDVERT:
            p.setPen(palette().color(QPalette::Mid)); p.drawLine(0, 0, 0, height());
            p.setPen(palette().color(QPalette::Light)); p.drawLine(1, 0, 1, height());
            return;
        case SS_ETCHEDFRAME:
            // Two frames one pixel apart give the groove: in a widget 100 wide the Mid one spans
            // columns 0 to 98 and the Light one 1 to 99.
            p.setPen(palette().color(QPalette::Mid)); p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(palette().color(QPalette::Light)); p.drawRect(r.adjusted(1, 1, -1, -1));
            return;
        default: break;
        }
        bool sunken = (rec->Style & SS_SUNKEN) || (rec->ExStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE));
        if (sunken) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            // Each edge takes a pixel off every side of r, so that the text or picture does not
            // run over it.
            r.adjust(1, 1, -1, -1);
        }
        if (rec->Style & WS_BORDER) {
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        if (type == SS_BITMAP || type == SS_ICON) {
            if (Picture.isNull()) return;
            if (rec->Style & SS_CENTERIMAGE) {
                p.drawImage(r.x() + (r.width() - Picture.width()) / 2, r.y() + (r.height() - Picture.height()) / 2, Picture);
            } else {
                p.drawImage(r.topLeft(), Picture);
            }
            return;
        }
        if (type == SS_OWNERDRAW) return;
        // Doubled ampersands are parked as character 1 while the single ones are removed, then
        // come back as one: "Save && &Exit" is shown as "Save & Exit".
        QString s = rec->Style & SS_NOPREFIX ? QText(rec->Caption) : QText(rec->Caption).replace("&&", "\x01").remove('&').replace('\x01', '&');
        int flags = Qt::AlignTop;
        if (type == SS_CENTER) flags = Qt::AlignHCenter | Qt::AlignTop;
        else if (type == SS_RIGHT) flags = Qt::AlignRight | Qt::AlignTop;
        else flags = Qt::AlignLeft | Qt::AlignTop;
        if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) flags |= Qt::TextWordWrap;
        // For text, this style centres vertically and gives up word wrap; the left, centre or
        // right part of the flags stays.
        if (rec->Style & SS_CENTERIMAGE) flags = (flags & ~Qt::AlignTop & ~Qt::TextWordWrap) | Qt::AlignVCenter;
        p.setPen(isEnabled() ? text : palette().color(QPalette::Disabled, QPalette::WindowText));
        p.setFont(font());
        p.drawText(r, flags, s);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        WindowRecord* rec = Rec(this);
        // The click counts on release and only inside the widget, so dragging off before letting
        // go cancels it.
        if (rec && (rec->Style & SS_NOTIFY) && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            Tell(this, STN_CLICKED);
        else
            e->ignore();
    }
    void mousePressEvent(QMouseEvent* e) override {
        WindowRecord* rec = Rec(this);
        // A press left accepted makes Qt send the release here too; an ignored one goes to the
        // parent, and the release follows it.
        if (!rec || !(rec->Style & SS_NOTIFY)) e->ignore();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        WindowRecord* rec = Rec(this);
        if (rec && (rec->Style & SS_NOTIFY)) Tell(this, STN_DBLCLK);
        else e->ignore();
    }
};

QWidget* MakeStaticWidget(const CControlTemplate& t, QWidget* parent);
