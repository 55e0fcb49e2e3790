/*
 * The Qt widgets behind the button controls. Each kind that can be clicked turns Qt's clicked
 * signal into BN_CLICKED through Tell. The check, radio and group widgets fetch their colours
 * before Qt paints them, while the owner-drawn one paints nothing itself and sends WM_DRAWITEM to
 * its parent.
 */
#pragma once
// Inside the window layer only: the button widgets (push, check, radio, group and owner-drawn). Nothing outside platform/ includes this.
#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/control_qt.h"

class PushWidget : public QPushButton, public ControlBase {
public:
    explicit PushWidget(QWidget* parent) : QPushButton(parent) {
        // Otherwise Qt would let any focused push button in a dialog act as the default one and
        // take the Enter key.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }
    bool AutoCheck = true;

protected:
    // Qt calls this on a click before it emits clicked. With AutoCheck off the state stays as it
    // was, and the BN_CLICKED handler sees the old one.
    void nextCheckState() override {
        if (AutoCheck) QPushButton::nextCheckState();
    }
};

class CheckWidget : public QCheckBox, public ControlBase {
public:
    explicit CheckWidget(QWidget* parent) : QCheckBox(parent) {
        connect(this, &QCheckBox::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }
    bool AutoCheck = true;

protected:
    void nextCheckState() override {
        if (AutoCheck) QCheckBox::nextCheckState();
    }
    void paintEvent(QPaintEvent* e) override {
        // Check boxes ask for the colours of static text, not of buttons, as on Win32; radio
        // buttons and group boxes do the same.
        ApplyCtlColors(this, CTLCOLOR_STATIC, QPalette::WindowText, QPalette::Window);
        QCheckBox::paintEvent(e);
    }
};

class RadioWidget : public QRadioButton, public ControlBase {
public:
    explicit RadioWidget(QWidget* parent) : QRadioButton(parent) {
        connect(this, &QRadioButton::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }
    bool AutoCheck = true;

protected:
    void nextCheckState() override {
        if (AutoCheck) QRadioButton::nextCheckState();
    }
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, CTLCOLOR_STATIC, QPalette::WindowText, QPalette::Window);
        QRadioButton::paintEvent(e);
    }
};

class GroupWidget : public QGroupBox, public ControlBase {
public:
    // The frame surrounds other controls, so mouse events must pass through it to whatever lies
    // beneath.
    explicit GroupWidget(QWidget* parent) : QGroupBox(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, CTLCOLOR_STATIC, QPalette::WindowText, QPalette::Window);
        QGroupBox::paintEvent(e);
    }
};

// Owner-drawn: the parent's OnDrawItem (or the bound object's DrawItem) paints it.
class OwnerDrawWidget : public QAbstractButton, public ControlBase {
public:
    explicit OwnerDrawWidget(QWidget* parent) : QAbstractButton(parent) {
        // Without this attribute Qt sends no hover events, and event() below could not follow the
        // mouse.
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, this, [this] { Tell(this, BN_CLICKED); });
    }

protected:
    bool event(QEvent* e) override {
        // Entering or leaving changes ODS_HOTLIGHT, so the button has to be painted again.
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        // The parent follows the mouse over its owner-drawn buttons, as over its own client area.
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove || e->type() == QEvent::HoverLeave)
            if (WindowRecord* rec = Rec(this))
                WindowLayer::Send(rec->Parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(rec->Handle),
                                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return QAbstractButton::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        WindowRecord* rec = Rec(this);
        if (!rec) return;
        // The context and the item structure live only as long as this call, so a handler must not
        // keep pointers to them.
        CDC dc;
        AttachDcPainter(dc, &painter, font());
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(rec->Id);
        dis.itemAction = ODA_DRAWENTIRE;
        // The flags add up: a button held down under the mouse has both ODS_SELECTED and
        // ODS_HOTLIGHT.
        if (isDown()) dis.itemState |= ODS_SELECTED;
        if (isChecked()) dis.itemState |= ODS_CHECKED;
        if (hasFocus()) dis.itemState |= ODS_FOCUS;
        if (!isEnabled()) dis.itemState |= ODS_DISABLED;
        if (underMouse()) dis.itemState |= ODS_HOTLIGHT;
        dis.hwndItem = rec->Handle;
        dis.pDC = &dc;
        // The rectangle is in the button's own coordinates and starts at 0, 0, wherever the button
        // stands in its parent.
        dis.rcItem = CRect(0, 0, width(), height());
        WindowLayer::Send(rec->Parent, WM_DRAWITEM, static_cast<WPARAM>(rec->Id), reinterpret_cast<LPARAM>(&dis));
    }
};

QWidget* MakeButtonWidget(const CControlTemplate& t, QWidget* parent);
