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

    // Local time now.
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
