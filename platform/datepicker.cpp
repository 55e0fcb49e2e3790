/*
 * Builds the date and calendar widgets from a control template's style bits and carries values
 * between them and the CDateTimeCtrl and CMonthCalCtrl wrappers. QDateTimeOf and CDateTimeOf
 * convert in both directions by calendar parts, so both setters refuse an invalid date before they
 * touch the widget.
 */
#include "platform/datepicker.h"

#include <QLocale>

#include "platform/datepicker_qt.h"

QWidget* MakeDateWidget(const CControlTemplate& t, QWidget* parent) {
    DWORD style = t.Style;
    auto* d = new DateWidget(parent);
    QLocale locale;
    // The whole mask is compared, so a style that has just some of its bits does not make a time
    // picker.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        QString f = locale.timeFormat(QLocale::ShortFormat);
        // "HH:mm" becomes "HH:mm:ss"; a picture that already shows seconds is left alone.
        if (!f.contains('s')) f.replace("mm", "mm:ss");
        d->setDisplayFormat(f);
    } else if (style & DTS_LONGDATEFORMAT) {
        d->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
        d->setCalendarPopup(!(style & DTS_UPDOWN));
    } else {
        QString f = locale.dateFormat(QLocale::ShortFormat);
        // "dd/MM/yy" becomes "dd/MM/yyyy". Without the test, a four-digit year would match "yy"
        // twice and be doubled.
        if (!f.contains("yyyy")) f.replace("yy", "yyyy");
        d->setDisplayFormat(f);
        d->setCalendarPopup(!(style & DTS_UPDOWN));
    }
    {
        // The DateWidget constructor has already connected dateTimeChanged to TellHeader, so the
        // starting value is set inside a QuietScope.
        QuietScope q(d);
        d->setDateTime(QDateTime::currentDateTime());
    }
    if (style & DTS_RIGHTALIGN) d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->setFocusPolicy(Qt::StrongFocus);
    return d;
}

QWidget* MakeCalendarWidget(const CControlTemplate& t, QWidget* parent) {
    auto* c = new CalendarWidget(parent);
    if (t.Style & MCS_WEEKNUMBERS) c->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    return c;
}

QDateTime QDateTimeOf(const CDateTime& d) {
    CDateTime::Parts p;
    // An empty QDateTime is not valid, which is what the setters below test for.
    if (!d.GetParts(p)) return {};
    return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second));
}
CDateTime CDateTimeOf(const QDateTime& d) {
    if (!d.isValid()) return CDateTime::Invalid();
    return CDateTime::FromParts(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                d.time().minute(), d.time().second());
}

// ---- CDateTimeCtrl and CMonthCalCtrl ----
BOOL CDateTimeCtrl::SetTime(const CDateTime& time) {
    auto* d = Widget<DateWidget>(this);
    QDateTime q = QDateTimeOf(time);
    if (!d || !q.isValid()) return FALSE;
    QuietScope quiet(d);
    d->setDateTime(q);
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(CDateTime& time) const {
    auto* d = Widget<QDateTimeEdit>(this);
    if (!d) return 1;
    time = CDateTimeOf(d->dateTime());
    return 0;
}

BOOL CDateTimeCtrl::SetFormat(const std::string& format) {
    auto* d = Widget<QDateTimeEdit>(this);
    if (!d) return FALSE;
    QString f = QText(format);
    // The order matters: "tt" has to become "AP" before a single 't' becomes 'A', or "tt" would
    // end as "AA".
    f.replace("tt", "AP").replace('t', 'A');
    d->setDisplayFormat(f);
    return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const CDateTime& date) {
    auto* c = Widget<CalendarWidget>(this);
    QDateTime q = QDateTimeOf(date);
    if (!c || !q.isValid()) return FALSE;
    QuietScope quiet(c);
    c->setSelectedDate(q.date());
    return TRUE;
}

BOOL CMonthCalCtrl::GetCurSel(CDateTime& date) const {
    auto* c = Widget<QCalendarWidget>(this);
    if (!c) return FALSE;
    QDate d = c->selectedDate();
    date = CDateTime::FromParts(d.year(), d.month(), d.day());
    return TRUE;
}
