/*
 * Holds the one shared employee table and fills it from the TCDB file, putting out-of-range values
 * back in range before other code indexes by them. Load and GetName each take TCDBMutex.
 */
#include "staff/employees.h"

#include <cstring>

#include "platform/file.h"
#include "platform/text.h"
#include "store/localset.h"

CEmployeeTable TCDB;
std::recursive_mutex TCDBMutex;

CEmployee::CEmployee() {
    // Must come first: it zeroes the whole record, and the lines below then set the fields whose
    // starting value is not zero.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    std::memset(JobStatus, kJobStatusEmployee, sizeof JobStatus);
    LastPunch = CDateTime::Invalid();
    HireDate = CDateTime::Now();
    ReleaseDate = CDateTime::Invalid();
    Birthday = CDateTime::Invalid();
    ReviewDate = CDateTime::Invalid();
}

CEmployeeTable::CEmployeeTable() : Version(2.0f), EmployeeCount(0), NextId(1), FirstDayOfWeek(0), RegularHoursPerWeek(40) {}

void CEmployeeTable::Load() {
    std::lock_guard lock(TCDBMutex);
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCDB"), OpenFlags::ReadExclusive) != 0) return;
    // The bytes land straight on the object, so its layout is the file's layout; a failed open has
    // already returned and leaves the table as it was.
    file.Read(this, sizeof *this);
    file.Close();

    const CDateTime now = CDateTime::Now();
    for (int i = 0; i < EmployeeCount; ++i) {
        CEmployee& e = Employees[i];
        if (e.EmployeeLevel > kMaxSecurityLevel) e.EmployeeLevel = 0;
        if (e.CurrentJob >= kJobSlots) e.CurrentJob = 0;
        for (uint8_t& status : e.JobStatus)
            if (status > kMaxJobStatus) status = 0;
        for (CDateTime* date : {&e.LastPunch, &e.HireDate, &e.ReleaseDate, &e.Birthday, &e.ReviewDate})
            if (!date->IsValid()) *date = now;
        if (e.Name[0] == 0) SetFieldText(e.Name, "-");
    }
}

std::string CEmployeeTable::GetName(uint8_t id) const {
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < EmployeeCount; ++i)
        if (Employees[i].EmployeeId == id) return FieldText(Employees[i].Name);
    return {};
}
