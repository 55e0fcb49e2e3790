/*
 * Translates the discount rule between the store settings and the values a window can show.
 * SaleDateValues copies the settings out, and StoreSaleDateValues writes them back with days
 * widened to whole days and hours reduced to a bare time of day. Both work on the CHead they are
 * given and take no lock, so the caller must guard it.
 */
#include "products/sale_date_rules.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr uint8_t kWeekdays = 0x7F;

CDateTime DayAt(const CDateTime& day, int hour, int minute, int second) {
    CDateTime::Parts parts;
    // An unreadable day is stored as invalid, which SaleDateValues later answers with now in all
    // six pickers.
    if (!day.GetParts(parts)) return CDateTime::Invalid();
    return CDateTime::FromParts(parts.Year, parts.Month, parts.Day, hour, minute, second);
}

CDateTime TimeOfDay(const CDateTime& picked, int second) {
    CDateTime::Parts parts;
    if (!picked.GetParts(parts)) return CDateTime{0.0, CDateTime::valid};
    // The picked date and seconds are dropped. With second 59, a pick of 17:30 gives 63059 /
    // 86400, about 0.7298 of a day.
    return CDateTime{(parts.Hour * 3600 + parts.Minute * 60 + second) / kSecondsPerDay, CDateTime::valid};
}

}  // namespace

CSaleDateValues SaleDateValues(const CHead& head, const CDateTime& now) {
    CSaleDateValues v;
    v.Mode = head.ItemDiscountMode;
    v.Days1 = head.HappyHourDays1;
    v.Days2 = head.HappyHourDays2;
    if (head.SaleDateFirstDay.IsValid() && head.SaleDateLastDay.IsValid()) {
        v.FirstDay = head.SaleDateFirstDay;
        v.LastDay = head.SaleDateLastDay;
        v.Start1 = head.HappyHourStart1;
        v.End1 = head.HappyHourEnd1;
        v.Start2 = head.HappyHourStart2;
        v.End2 = head.HappyHourEnd2;
    } else {
        v.FirstDay = v.LastDay = v.Start1 = v.End1 = v.Start2 = v.End2 = now;
    }
    return v;
}

void StoreSaleDateValues(const CSaleDateValues& v, CHead& head) {
    head.ItemDiscountMode = static_cast<uint8_t>(v.Mode);
    head.SaleDateFirstDay = DayAt(v.FirstDay, 0, 0, 0);
    head.SaleDateLastDay = DayAt(v.LastDay, 23, 59, 59);
    head.HappyHourStart1 = TimeOfDay(v.Start1, 0);
    head.HappyHourEnd1 = TimeOfDay(v.End1, 59);
    head.HappyHourStart2 = TimeOfDay(v.Start2, 0);
    head.HappyHourEnd2 = TimeOfDay(v.End2, 59);
    // With 0x85 stored and 0x03 picked, the result is 0x80 | 0x03 = 0x83.
    head.HappyHourDays1 = static_cast<uint8_t>((head.HappyHourDays1 & ~kWeekdays) | (v.Days1 & kWeekdays));
    head.HappyHourDays2 = static_cast<uint8_t>((head.HappyHourDays2 & ~kWeekdays) | (v.Days2 & kWeekdays));
}
