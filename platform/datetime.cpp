#include "platform/datetime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long kDaysTo1970 = 25569;  // 1899-12-30 to 1970-01-01

}  // namespace

namespace {

std::atomic<bool> ClockSet{false};
std::atomic<int64_t> ClockInstant{0};

long ZoneOffsetAt(int64_t instant) {
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// Stretches of time under one offset, as far as they have been asked for. A scan of many
// punches asks for the same few stretches over and over; each is found once, by bisection to
// the second of its changes. The zone (TZ) the stretches were found under is kept with them.
struct COffsetStretch {
    int64_t From, To;  // [From, To)
    long Offset;
};
struct COffsetCache {
    // The zone as tzset last set it, which is the one localtime_r follows.
    const char* Names[2] = {nullptr, nullptr};
    long Timezone = 0;
    int Daylight = 0;
    std::vector<COffsetStretch> Stretches;  // the last one used first
};

constexpr int64_t kProbe = 7 * 86400;
constexpr int64_t kReach = 400 * 86400;
constexpr size_t kStretchesKept = 32;

// The first instant after from (within the reach) whose offset is not offset; or from + reach.
int64_t EndOfOffset(int64_t from, long offset, int64_t direction) {
    int64_t inside = from;
    for (int64_t step = kProbe; std::llabs(inside - from) < kReach; inside += direction * step) {
        const int64_t next = inside + direction * step;
        if (ZoneOffsetAt(next) == offset) continue;
        int64_t in = inside, out = next;  // bisect: in has the offset, out does not
        while (std::llabs(out - in) > 1) {
            const int64_t mid = in + (out - in) / 2;
            (ZoneOffsetAt(mid) == offset ? in : out) = mid;
        }
        return direction > 0 ? out : in;
    }
    return from + direction * kReach;
}

// The zone's offset from UTC, in seconds, at an instant.
long OffsetAt(int64_t instant) {
    thread_local COffsetCache cache;
    if (cache.Names[0] != tzname[0] || cache.Names[1] != tzname[1] || cache.Timezone != timezone ||
        cache.Daylight != daylight) {
        ZoneOffsetAt(instant);  // sets the zone up on first use
        cache.Names[0] = tzname[0];
        cache.Names[1] = tzname[1];
        cache.Timezone = timezone;
        cache.Daylight = daylight;
        cache.Stretches.clear();
    }
    auto& stretches = cache.Stretches;
    for (size_t n = 0; n < stretches.size(); ++n)
        if (instant >= stretches[n].From && instant < stretches[n].To) {
            if (n) std::swap(stretches[0], stretches[n]);
            return stretches[0].Offset;
        }
    const long offset = ZoneOffsetAt(instant);
    const COffsetStretch found{EndOfOffset(instant, offset, -1), EndOfOffset(instant, offset, +1), offset};
    if (stretches.size() >= kStretchesKept) stretches.pop_back();
    stretches.insert(stretches.begin(), found);
    return offset;
}

// The local time's parts as seconds since 1970 on a clock without zone changes.
bool NaiveSeconds(const CDateTime& local, int64_t& seconds) {
    if (local.Status == CDateTime::valid && local.Value >= 0 && local.Value < 2958466.0) {
        seconds = std::llround(local.Value * 86400.0) - kDaysTo1970 * 86400;
        return true;
    }
    CDateTime::Parts p;
    if (!local.GetParts(p)) return false;
    seconds = (static_cast<int64_t>(DaysFromCivil(p.Year, static_cast<unsigned>(p.Month), static_cast<unsigned>(p.Day))) *
                   86400 +
               p.Hour * 3600 + p.Minute * 60 + p.Second);
    return true;
}

}  // namespace

int64_t ClockNow() {
    if (ClockSet.load()) return ClockInstant.load();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SetClockForTests(int64_t instant) {
    ClockInstant.store(instant);
    ClockSet.store(true);
}

void ResetClock() { ClockSet.store(false); }

CDateTime LocalFromInstant(int64_t instant, bool* secondPass) {
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm local{};
    localtime_r(&t, &local);
    if (secondPass) {
        // The same wall time an hour (or the change's size) earlier under a larger offset.
        const long now = local.tm_gmtoff;
        const long before = OffsetAt(instant - 86400);
        const long shift = before - now;
        *secondPass = shift > 0 && OffsetAt(instant - shift) == before;
    }
    return CDateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec);
}

bool InstantFromLocal(const CDateTime& local, bool secondPass, int64_t& instant) {
    int64_t naive = 0;
    if (!NaiveSeconds(local, naive)) return false;
    // A zone changes its offset at most once within a day on either side.
    const long before = OffsetAt(naive - 86400);
    const long after = OffsetAt(naive + 86400);
    if (before == after) {
        // No change within a day either side: the one offset.
        instant = naive - before;
        return true;
    }
    const bool fitsBefore = OffsetAt(naive - before) == before;
    const bool fitsAfter = OffsetAt(naive - after) == after;
    if (fitsBefore && fitsAfter && before != after) {
        // Both offsets give this wall time: the repeated hour.
        instant = naive - (secondPass ? std::min(before, after) : std::max(before, after));
        return true;
    }
    if (fitsBefore) instant = naive - before;
    else if (fitsAfter) instant = naive - after;
    else instant = naive - before;  // skipped by the change
    return true;
}

int64_t ElapsedSeconds(const CDateTime& from, bool fromSecondPass, const CDateTime& to, bool toSecondPass) {
    int64_t a = 0, b = 0;
    if (!InstantFromLocal(from, fromSecondPass, a) || !InstantFromLocal(to, toSecondPass, b)) return 0;
    return b - a;
}

CDateTime CDateTime::Now() { return LocalFromInstant(ClockNow()); }

CDateTime CDateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return Invalid();
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int days = kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > days)
        return Invalid();
    double whole = static_cast<double>(DaysFromCivil(year, month, day) + kDaysTo1970);
    double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Days before 1899-12-30 count down while the fraction counts up, as the date type has it.
    double value = whole >= 0 ? whole + fraction : whole - fraction;
    return CDateTime{value, valid};
}

bool CDateTime::GetParts(Parts& parts) const {
    parts = Parts{};
    if (Status != valid || !std::isfinite(Value) || Value > 2958466.0 || Value < -657435.0)
        return false;
    double whole = std::trunc(Value);
    double fraction = std::fabs(Value - whole);
    // Round to the second so 14:15:30 stored as a double reads back as 14:15:30.
    long seconds = std::lround(fraction * 86400.0);
    long day = static_cast<long>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += Value >= 0 ? 1 : -1;
    }
    CivilFromDays(day - kDaysTo1970, parts.Year, parts.Month, parts.Day);
    long dow = (day - kDaysTo1970 + 4) % 7;  // 1970-01-01 was a Thursday
    parts.DayOfWeek = static_cast<int>(dow < 0 ? dow + 7 : dow);
    parts.Hour = static_cast<int>(seconds / 3600);
    parts.Minute = static_cast<int>(seconds / 60 % 60);
    parts.Second = static_cast<int>(seconds % 60);
    return true;
}

CDateTime CDateTime::DateOnly() const {
    Parts p;
    if (!GetParts(p))
        return *this;
    return FromParts(p.Year, p.Month, p.Day);
}
