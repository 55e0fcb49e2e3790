#pragma once
// Inside the window layer only: the single-line and multi-line edit widgets. Nothing outside platform/ includes this.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/control_qt.h"

class EditWidget : public QLineEdit, public ControlBase {
public:
    explicit EditWidget(QWidget* parent) : QLineEdit(parent) {
        connect(this, &QLineEdit::textChanged, this, [this] { Tell(this, EN_CHANGE); });
    }
    bool Upper = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, isReadOnly() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT, QPalette::Text, QPalette::Base);
        QLineEdit::paintEvent(e);
    }
};

class MultiEditWidget : public QPlainTextEdit, public ControlBase {
public:
    explicit MultiEditWidget(QWidget* parent) : QPlainTextEdit(parent) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { Tell(this, EN_CHANGE); });
    }
    int Limit = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ApplyCtlColors(this, isReadOnly() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT, QPalette::Text, QPalette::Base);
        QPlainTextEdit::paintEvent(e);
    }
};

QWidget* MakeEditWidget(const CControlTemplate& t, QWidget* parent);
// A multi-line edit holds "\n"; the system's texts use "\r\n".
std::string FromLines(const QString& text);
QString ToLines(const std::string& text);
