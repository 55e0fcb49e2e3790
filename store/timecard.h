#pragma once
// The time-card log TC.log ("TCLog"): an 8-byte header (the count of punches, a format version,
// 2.0 when made) and a 36-byte punch per clock-in, in the order punched. Punches are never moved
// or removed: a punch's number is its key, and a clocked-in employee keeps the number of its
// open punch.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/datetime.h"

struct CEmployee;

// Byte 2 of a punch: its times lie in the second pass of the hour the clocks repeat when they
// go back. Older punches hold 0, the first pass.
constexpr uint8_t kPunchInSecondPass = 0x01;
constexpr uint8_t kPunchOutSecondPass = 0x02;

// Worked time in whole seconds, shown as "%i:%02i" or as decimal hours.
struct CWorkedTime {
    int64_t Seconds = 0;
    int Hours() const { return static_cast<int>(Seconds / 3600); }
    int Minutes() const { return static_cast<int>(Seconds / 60 % 60); }
    double DecimalHours() const { return Hours() + Minutes() / 60.0; }
    std::string Text() const;
};

#pragma pack(push, 1)
struct CPunchLogHeader {
    uint32_t Count = 0;
    float Version = 2.0f;
};

class CPunch {
public:
    uint8_t State;          // 0: 1 open, 0 closed
    uint8_t EmployeeId;     // 1
    uint8_t SecondPass;     // 2: kPunchInSecondPass, kPunchOutSecondPass
    uint8_t WeeklySalary;   // 3
    float PayRate;          // 4: per hour, or the week's salary
    float OvertimeRate;     // 8
    CDateTime PunchIn;      // 12
    CDateTime PunchOut;     // 24: invalid while open

    CPunch();

    enum class Written { Done, NoOpenPunch, NotOpened, Refused };
    // The punch of the employee's clocked-in flag, already turned and with its time in
    // LastPunch: a clock-in appends an open punch and keeps its number in the record; a
    // clock-out closes the employee's open punch, when record OpenPunchRecord is one. secondPass
    // marks a time in the repeated hour. NotOpened: "Could not open TimeCard file", nothing
    // written and the record unchanged. A count written low is raised over the whole punches
    // behind it (the shop is told); Refused, after the message, when other records lie behind
    // it: no punch is added over them.
    Written Write(CEmployee& employee, bool secondPass = false);
    // The same without the message, for a caller that holds other files and tells it itself.
    Written WriteRecord(CEmployee& employee, bool secondPass);
    // Punch n; false (the object unchanged) when the log does not open or holds no punch n.
    bool Read(uint32_t n);
    // Rewrites punch n with the object; false when the log does not open or holds no punch n.
    bool Update(uint32_t n);
    // Corrects closed punch n of the employee inside one exclusive open, from the stored punch:
    // only its times and rates change, and a changed time loses its repeated-hour mark. False,
    // nothing written, when the log does not open or punch n is not that employee's closed one.
    static bool Correct(uint32_t n, uint8_t employeeId, const CDateTime& in, const CDateTime& out, float payRate,
                        float overtimeRate);

    // The time from punch-in to punch-out, elapsed under the zone's rules; 0 for an open punch.
    int64_t WorkedSeconds() const;
    // The closed punches of the employee of this screen name whose punch-in lies in from..to,
    // both included.
    static CWorkedTime HoursInRange(const std::string& name, const CDateTime& from, const CDateTime& to);
    // The same for every employee at once, by employee id, in one read of the log.
    static std::array<CWorkedTime, 256> HoursInRangeById(const CDateTime& from, const CDateTime& to);
    // The same for the day from day 00:00 up to the next 00:00.
    static CWorkedTime HoursOnDay(const CDateTime& day, const std::string& name);
};
#pragma pack(pop)
static_assert(sizeof(CPunchLogHeader) == 8);
static_assert(sizeof(CPunch) == 36);
static_assert(offsetof(CPunch, PayRate) == 4);
static_assert(offsetof(CPunch, PunchIn) == 12);
static_assert(offsetof(CPunch, PunchOut) == 24);

// Whole seconds of a local time on a clock without zone changes, for comparing times.
int64_t WallSeconds(const CDateTime& time);

// The wall seconds first..last, both included, as a scan of the log tests its times: a stored
// day number well outside is turned away before any rounding.
struct CWallRange {
    int64_t First, Last;
    double Low, High;  // day numbers just outside
    CWallRange(int64_t first, int64_t last)
        : First(first), Last(last), Low(static_cast<double>(first - 1) / 86400.0),
          High(static_cast<double>(last + 1) / 86400.0) {}
    // A stored time (its 12 bytes) that surely lies outside, read without the whole punch.
    bool SurelyOutside(const unsigned char* stored) const {
        double value = 0;
        std::memcpy(&value, stored, sizeof value);
        if (value >= Low && value <= High) return false;
        int32_t status = 0;
        std::memcpy(&status, stored + sizeof value, sizeof status);
        return status == CDateTime::valid && value >= 0 && value < 2958466.0;
    }
    bool Holds(const CDateTime& time) const {
        if (time.IsValid() && time.Value >= 0 && time.Value < 2958466.0 && (time.Value < Low || time.Value > High))
            return false;
        const int64_t s = WallSeconds(time);
        return s >= First && s <= Last;
    }
};
