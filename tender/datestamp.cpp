/*
 * Takes today's date from the platform clock and formats a stamp as text.
 */
#include "tender/datestamp.h"

#include <cstdio>

#include "platform/datetime.h"

CDateStamp::CDateStamp() : Day(0), Month(0), Year(0) {
    CDateTime::Parts parts;
    // Without a clock reading the stamp stays 0000/00/00.
    if (!CDateTime::Now().GetParts(parts)) return;
    Day = static_cast<uint8_t>(parts.Day);
    Month = static_cast<uint8_t>(parts.Month);
    Year = static_cast<uint16_t>(parts.Year);
}

std::string CDateStamp::Text() const {
    // The widest fields, 65535/255/255, need 13 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%04u/%02u/%02u", unsigned{Year}, unsigned{Month}, unsigned{Day});
    return text;
}
