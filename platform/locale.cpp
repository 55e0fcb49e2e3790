/*
 * Supplies the user's number and money settings, and formats, parses and names dates and times by
 * the same Qt locale. The choice of locale and the cached settings are shared under localeMutex,
 * and setting either raises a generation number that holders of copies can compare. The settings
 * are built on first request, while the date and time functions take their own copy of the locale
 * and then work without the lock.
 */
#include "platform/locale.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <memory>
#include <atomic>
#include <mutex>

#include "platform/text.h"

namespace {

// The locale's settings are built from Qt once and kept until the locale is set again: the
// number and money texts ask for them on every call.
std::mutex localeMutex;
bool haveChoice = false;
// Meaningful only while haveChoice is true; otherwise the system locale is asked for each time.
QLocale chosen;
// Null means the settings must be built again. A caller that holds the old object keeps it intact
// when this pointer is replaced.
std::shared_ptr<const CLocaleInfo> current;
// Raised whenever the locale is set, so that copies made of it know when to take it again.
std::atomic<uint64_t> generation{1};

// Takes localeMutex, which is not recursive, so it must not be called with the lock already held.
QLocale CurrentLocale() {
    std::lock_guard<std::mutex> lock(localeMutex);
    return haveChoice ? chosen : QLocale::system();
}

// Locale data may use a narrow no-break blank (before "PM", between digit groups), which code
// page 1252 lacks: show it as a plain blank.
std::string Ansi(QString s) {
    s.replace(QChar(0x202F), QChar(' '));
    return AnsiFromUtf8(s.toUtf8().toStdString());
}

// The money forms, read off how the locale writes one unit either way.
void ReadCurrencyForms(const QLocale& locale, CLocaleInfo& info) {
    QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    QString positive = locale.toCurrencyString(1.0);
    QString negative = locale.toCurrencyString(-1.0);
    // The place of the symbol and the blank are read from the positive text and serve both forms;
    // only the parentheses come from the negative one. "$1.00" has the symbol at 0 and the digit
    // at 1, so before is true.
    bool before = positive.indexOf(symbol) <= positive.indexOf(QLatin1Char('1'));
    bool spaced = positive.contains(QChar(' ')) || positive.contains(QChar(0xA0)) || positive.contains(QChar(0x202F));
    // "1,00 €" has its symbol after the number and a blank, giving 3, and "-1,00 €" then gives 8.
    // "$1.00" gives 0, with 1 for "-$1.00" or 0 for "($1.00)".
    info.PositiveCurrency = before ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
    bool parens = negative.startsWith(QLatin1Char('('));
    if (parens)
        info.NegativeCurrency = before ? (spaced ? 14 : 0) : (spaced ? 15 : 4);
    else
        info.NegativeCurrency = before ? (spaced ? 12 : 1) : (spaced ? 8 : 5);
}

CLocaleInfo InfoFromLocale(const QLocale& locale) {
    CLocaleInfo info;
    info.Name = locale.name().toStdString();
    info.DecimalSep = Ansi(locale.decimalPoint());
    info.ThousandSep = Ansi(locale.groupSeparator());
    // Group size, digit counts, leading zero and negative number form are fixed here and do not
    // vary with the locale.
    info.GroupSize = 3;
    info.Digits = 2;
    info.LeadingZero = true;
    info.NegativeNumber = 1;
    info.CurrencySymbol = Ansi(locale.currencySymbol(QLocale::CurrencySymbol));
    info.CurrencyDigits = 2;
    // Money uses the number separators, so these copies must come after those are set.
    info.MonDecimalSep = info.DecimalSep;
    info.MonThousandSep = info.ThousandSep;
    ReadCurrencyForms(locale, info);
    return info;
}

}  // namespace

std::shared_ptr<const CLocaleInfo> UserLocaleInfo() {
    std::lock_guard<std::mutex> lock(localeMutex);
    // The choice is spelled out again because CurrentLocale would try to take the held lock and
    // hang. Building under the lock also keeps two threads from both doing it.
    if (!current)
        current = std::make_shared<const CLocaleInfo>(InfoFromLocale(haveChoice ? chosen : QLocale::system()));
    return current;
}

// Read this before taking the settings, not after: a change in between then leaves the older
// number with the copy, and the next comparison notices it.
uint64_t UserLocaleGeneration() { return generation.load(std::memory_order_acquire); }

CLocaleInfo GetUserLocaleInfo() { return *UserLocaleInfo(); }

// An empty name goes back to the system locale.
void SetUserLocale(const std::string& name) {
    std::lock_guard<std::mutex> lock(localeMutex);
    haveChoice = !name.empty();
    if (haveChoice) chosen = QLocale(QString::fromStdString(name));
    current.reset();
    // Raised after the cache is dropped and still under the lock, so whoever sees the new number
    // gets settings at least as new from UserLocaleInfo.
    generation.fetch_add(1, std::memory_order_release);
}

// Replaces only the cached settings, until the next SetUserLocale. Dates, times and names go on
// following the chosen or system locale.
void SetUserLocaleInfo(const CLocaleInfo& info) {
    std::lock_guard<std::mutex> lock(localeMutex);
    current = std::make_shared<const CLocaleInfo>(info);
    generation.fetch_add(1, std::memory_order_release);
}

bool FormatLocaleDate(const CDateTime::Parts& parts, bool longDate, std::string& text) {
    QDate date(parts.Year, parts.Month, parts.Day);
    // Years before 1601 and impossible days such as 30 February fail here, with text untouched.
    if (parts.Year < 1601 || !date.isValid()) return false;
    QLocale locale = CurrentLocale();
    QString format = locale.dateFormat(longDate ? QLocale::LongFormat : QLocale::ShortFormat);
    // The short form of the platform shows the whole year.
    if (!longDate && !format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    text = Ansi(locale.toString(date, format));
    // Text of 80 bytes or more counts as failure, though text has been overwritten by then.
    return text.size() < 80;
}

// Tries the short date with a short time, then with a long time, then the date alone, which yields
// midnight. If none fits, it returns false and leaves parts as they were.
bool ParseLocaleDateTime(const std::string& text, CDateTime::Parts& parts) {
    const QLocale locale = CurrentLocale();
    const QString value = QString::fromStdString(Utf8FromAnsi(text)).trimmed();
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // The test matters because "yyyy" itself contains "yy" twice and would grow to eight letters.
    if (!dateFormat.contains(QLatin1String("yyyy"))) dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const QString timeFormats[] = {locale.timeFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat)};
    for (const QString& timeFormat : timeFormats) {
        const QDateTime both = locale.toDateTime(value, dateFormat + QLatin1Char(' ') + timeFormat);
        if (both.isValid()) {
            parts = {both.date().year(), both.date().month(), both.date().day(), -1,
                     both.time().hour(), both.time().minute(), both.time().second()};
            return true;
        }
    }
    const QDate date = locale.toDate(value, dateFormat);
    if (!date.isValid()) return false;
    parts = {date.year(), date.month(), date.day(), -1, 0, 0, 0};
    return true;
}

bool FormatLocaleTime(const CDateTime::Parts& parts, bool withSeconds, std::string& text) {
    QTime time(parts.Hour, parts.Minute, parts.Second);
    if (!time.isValid()) return false;
    QLocale locale = CurrentLocale();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (withSeconds && !format.contains(QLatin1Char('s'))) {
        // The seconds follow the minutes with the separator that stands before the minutes.
        int minutes = format.indexOf(QLatin1String("mm"));
        QChar sep = QLatin1Char(':');
        // A letter or closing quote before the minutes is no separator, so the colon stays.
        // "HH.mm" takes the dot and becomes "HH.mm.ss"; "H'h'mm" becomes "H'h'mm:ss".
        if (minutes > 0 && !format[minutes - 1].isLetter() && format[minutes - 1] != QLatin1Char('\''))
            sep = format[minutes - 1];
        if (minutes >= 0) format.insert(minutes + 2, sep + QLatin1String("ss"));
    }
    // Some short forms may carry seconds already: "HH:mm:ss" is cut to "HH:mm".
    if (!withSeconds) {
        format.remove(QLatin1String(":ss"));
        format.remove(QLatin1String(".ss"));
    }
    text = Ansi(locale.toString(time, format));
    return text.size() < 80;
}

// Hour is on the 24-hour clock: 0 to 11 give the morning text, 12 and later the other.
std::string LocaleAmPmText(int hour) {
    const QLocale locale = CurrentLocale();
    return Ansi(hour < 12 ? locale.amText() : locale.pmText());
}

std::string LocaleMonthName(int month) {
    if (month < 1 || month > 12) return "";
    // The standalone form is the one for a month named by itself; some languages inflect the name
    // inside a date.
    return Ansi(CurrentLocale().standaloneMonthName(month, QLocale::LongFormat));
}

// Days run from 0 for Sunday to 6 for Saturday, so only Sunday needs converting; other numbers
// give an empty string.
std::string LocaleWeekdayName(int dayOfWeek) {
    if (dayOfWeek < 0 || dayOfWeek > 6) return "";
    // Qt counts Monday 1 to Sunday 7.
    return Ansi(CurrentLocale().dayName(dayOfWeek == 0 ? 7 : dayOfWeek, QLocale::LongFormat));
}
