/*
 * Ties Qt's change signals to the notifications a parent window expects. Each constructor connects
 * its widget's signals to lambdas that fill an NMHDR with a code and pass it to TellHeader, so the
 * connections stand before the factory functions set a first value.
 */
#pragma once
// Inside the window layer only: the date and time picker and the month calendar widgets. Nothing outside platform/ includes this.
#include <QCalendarWidget>
#include <QDateTimeEdit>

#include "platform/control_qt.h"

class DateWidget : public QDateTimeEdit, public ControlBase {
public:
    explicit DateWidget(QWidget* parent) : QDateTimeEdit(parent) {
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
            NMHDR h;
            h.code = DTN_DATETIMECHANGE;
            TellHeader(this, h);
        });
    }
};

class CalendarWidget : public QCalendarWidget, public ControlBase {
public:
    explicit CalendarWidget(QWidget* parent) : QCalendarWidget(parent) {
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // selectionChanged also fires when code sets the date, as CMonthCalCtrl::SetCurSel does.
        connect(this, &QCalendarWidget::selectionChanged, this, [this] {
            NMHDR h;
            h.code = MCN_SELCHANGE;
            TellHeader(this, h);
        });
        // clicked comes from the mouse alone, and also for the date already selected, when
        // selectionChanged stays silent.
        connect(this, &QCalendarWidget::clicked, this, [this] {
            NMHDR h;
            h.code = MCN_SELECT;
            TellHeader(this, h);
        });
    }
};

QWidget* MakeDateWidget(const CControlTemplate& t, QWidget* parent);
QWidget* MakeCalendarWidget(const CControlTemplate& t, QWidget* parent);
QDateTime QDateTimeOf(const CDateTime& d);
CDateTime CDateTimeOf(const QDateTime& d);
