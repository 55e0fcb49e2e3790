#pragma once
// Employees and the activity log as tests set them up and read them back.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/text.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/timecard.h"
#include "support/test_support.h"

// Appends an employee to TCDB in memory, its password in the clear as an older table holds it.
inline CEmployee& AddTestEmployee(uint8_t id, uint8_t level, const char* password) {
    CEmployee& e = TCDB.Employees[TCDB.EmployeeCount++];
    e.EmployeeId = id;
    e.EmployeeLevel = level;
    SetFieldText(e.Name, "E" + std::to_string(id));
    SetFieldText(e.EmployeePassword, password);
    return e;
}

// Every entry of the activity log file at path, in the order written.
inline std::vector<CActivityEntry> ReadActivityLog(const std::string& path) {
    const auto bytes = ReadBytes(path);
    std::vector<CActivityEntry> entries;
    for (size_t at = sizeof(CActivityLogHeader); at + sizeof(CActivityEntry) <= bytes.size(); at += sizeof(CActivityEntry))
        entries.push_back(ValueAt<CActivityEntry>(bytes, at));
    return entries;
}

// Why the time-card log ("TC.log") and the employee table ("TCDB.kvt") of the data folder break
// the punches' rule: every open punch is its employee's one open shift, the one the table names,
// and every clocked-in employee's punch is an open one of theirs. Empty when they keep it.
inline std::string PunchFault(const std::string& data) {
    const std::vector<uint8_t> log = ReadBytes(data + "TC.log");
    const std::vector<uint8_t> table = ReadBytes(data + "TCDB.kvt");
    const uint32_t count =
        log.size() < sizeof(CPunchLogHeader)
            ? 0
            : std::min<uint32_t>(ValueAt<uint32_t>(log, 0),
                                 static_cast<uint32_t>((log.size() - sizeof(CPunchLogHeader)) / sizeof(CPunch)));
    const auto punchAt = [&](uint32_t n) { return ValueAt<CPunch>(log, sizeof(CPunchLogHeader) + n * sizeof(CPunch)); };
    const auto employee = [&](int i) {
        return ValueAt<CEmployee>(table, offsetof(CEmployeeTable, Employees) + static_cast<size_t>(i) * sizeof(CEmployee));
    };
    const int employees = ValueAt<uint8_t>(table, offsetof(CEmployeeTable, EmployeeCount));
    std::string fault;
    for (uint32_t n = 0; n < count; ++n) {
        const CPunch punch = punchAt(n);
        if (punch.State != 1) continue;
        bool held = false;
        for (int i = 0; i < employees; ++i) {
            const CEmployee e = employee(i);
            held = held || (e.EmployeeId == punch.EmployeeId && e.ClockedIn == 1 && e.OpenPunchRecord == n);
        }
        if (!held) fault += "punch " + std::to_string(n) + " is open, but not its employee's open shift; ";
    }
    for (int i = 0; i < employees; ++i) {
        const CEmployee e = employee(i);
        if (e.ClockedIn == 0) continue;
        if (e.OpenPunchRecord >= count || punchAt(e.OpenPunchRecord).State != 1 ||
            punchAt(e.OpenPunchRecord).EmployeeId != e.EmployeeId)
            fault += FieldText(e.Name) + " is clocked in on punch " + std::to_string(e.OpenPunchRecord) +
                     ", which is not an open punch of theirs; ";
    }
    return fault;
}
