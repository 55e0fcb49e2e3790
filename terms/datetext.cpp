/*
 * Builds date and time text for the user's locale, putting question marks in place of a half that
 * the locale refuses.
 */
#include "terms/datetext.h"

#include "platform/locale.h"

std::string FormatDateTime(CDateTime value, int kind) {
    CDateTime::Parts parts;
    value.GetParts(parts);  // an invalid value leaves every part -1, which the locale refuses

    // Only kind 3 drops the date; an unlisted kind such as 0 gives the short date alone.
    bool withDate = kind != 3;
    bool withTime = kind == 1 || kind == 3 || kind == 4;
    std::string date, time;
    if (withDate && !FormatLocaleDate(parts, kind == 2, date))
        date = kind == 2 ? "\\??" : "??";
    if (withTime && !FormatLocaleTime(parts, kind == 4, time))
        time = "??:??";

    if (kind == 1 || kind == 4) return date + ", " + time;
    if (kind == 3) return time;
    return date;
}
