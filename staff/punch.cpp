// Clocking in and out: what a punch asks for before it is stored.
#include <mutex>

#include "platform/crypto.h"
#include "reports/inventory_out_list.h"
#include "reports/reports.h"
#include "staff/jobs.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/sounds.h"

bool CEmployeeTable::PunchByPassword(std::string& password) {
    Load();
    const int at = FindPasswordIndex(password);
    WipeText(password);
    if (at < 0) return false;
    return TogglePunch(at);
}

bool CEmployeeTable::TogglePunch(int index) {
    if (index < 0 || index >= kEmployeeSlots) return false;
    // The punch is taken to the minute; the instant tells which pass of a repeated hour it is.
    bool secondPass = false;
    CDateTime::Parts p;
    if (!LocalFromInstant(ClockNow(), &secondPass).GetParts(p)) return false;
    const CDateTime time = CDateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute);

    CEmployee seen;
    {
        std::lock_guard lock(TCDBMutex);
        seen = Employees[index];
    }
    bool closingReport = false, lowStock = false;
    {
        std::lock_guard lock(HeadMutex);
        closingReport = Head.WaiterClosingReport;
        lowStock = Head.ShowLowStockAtClockIn;
    }
    uint8_t job = seen.CurrentJob;
    // No file is held while the windows and the report are up.
    if (seen.ClockedIn) {
        SoundBeep(300, 200);
        SoundBeep(200, 200);
        if (closingReport && seen.CurrentJob < kJobSlots && seen.JobStatus[seen.CurrentJob] == kJobStatusStaff)
            ReportSalesByPayType(seen.EmployeeId, seen.LastPunch, CDateTime::Now());
    } else {
        if (job >= kJobSlots || seen.WeeklySalary[job] == 0) {
            CJobSelect select(index);
            select.DoModal();
            job = static_cast<uint8_t>(select.Slot);
        }
        if (lowStock) RunInventoryOutList();
    }
    return StorePunch(seen, job, time, secondPass) == PunchStored::Punched;
}
