#pragma once
// The 12-byte date value of the records: days since 30 December 1899 as a double, the time of
// day as its fraction, and a status (0 valid, 1 invalid, 2 null).
#include <cstdint>

#pragma pack(push, 1)
struct CDateTime {
    static constexpr int32_t valid = 0;
    static constexpr int32_t invalid = 1;
    static constexpr int32_t null = 2;

    double Value = 0;
    int32_t Status = valid;

    bool IsValid() const { return Status == valid; }

    // Local time now, from the clock (ClockNow).
    static CDateTime Now();
    // A date from calendar parts; an impossible date gives status invalid.
    static CDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static CDateTime Invalid() { return CDateTime{0, invalid}; }

    // Calendar parts; false (and every part -1) when the value is not valid.
    struct Parts {
        int Year = -1, Month = -1, Day = -1, DayOfWeek = -1;  // DayOfWeek 0 Sunday .. 6 Saturday
        int Hour = -1, Minute = -1, Second = -1;
    };
    bool GetParts(Parts& parts) const;

    // The same day at 00:00:00.
    CDateTime DateOnly() const;
};
#pragma pack(pop)
static_assert(sizeof(CDateTime) == 12);

// The clock and the zone's rules. An instant is whole seconds since 1970-01-01 00:00 UTC; a
// local time is what the zone of the process (TZ, the system zone database) shows for it. Where
// the clocks go back, one hour of local times comes twice: secondPass tells the second.
int64_t ClockNow();
// Tests set the clock to an instant (it then stands still), or give it back to the system.
void SetClockForTests(int64_t instant);
void ResetClock();
// The local time of an instant, whole seconds, and whether it lies in the repeated hour's
// second pass.
CDateTime LocalFromInstant(int64_t instant, bool* secondPass = nullptr);
// The instant of a local time: in the repeated hour the first pass unless secondPass; a time
// the clocks skipped counts from the offset before the change. False for an invalid date.
bool InstantFromLocal(const CDateTime& local, bool secondPass, int64_t& instant);
// Elapsed seconds from one local time to another under the zone's rules (negative when to
// comes first); 0 when either is invalid.
int64_t ElapsedSeconds(const CDateTime& from, bool fromSecondPass, const CDateTime& to, bool toSecondPass);
