#pragma once
// Employees and the activity log as tests set them up and read them back.
#include <string>
#include <vector>

#include "platform/text.h"
#include "store/activitylog.h"
#include "store/employees.h"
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
