/*
 * Keeps the table of job templates in step with its file. Changes to single jobs go through
 * ChangeStoredJobs, which reads the stored block over the caller's table, lets a callback edit it
 * and writes it back within one open, so the edit starts from what is stored and not from an older
 * copy in memory. Load and Save move the whole table without that step. Lookups work on the table
 * in memory, and the employee table is read under TCDBMutex.
 */
#include "store/jobs.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>

#include "platform/file.h"
#include "platform/text.h"
#include "store/employees.h"
#include "store/localset.h"

namespace {

// Opens "Job Desc" for a change, making it from the defaults when it is absent, reads the stored
// block over table and lets change work on it; the block is written when change says so.
bool ChangeStoredJobs(CJobList& table, const std::function<bool()>& change) {
    CFile file;
    const CJobList defaults;
    bool created = false;
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName("Job Desc"), OpenFlags::ReadWrite,
                              [&](CFile& made) { return made.Write(&defaults, sizeof defaults); }, &created) != 0)
        return false;
    // Bytes that a short file does not supply then hold defaults, not leftovers of the caller's
    // table.
    table = defaults;
    file.SeekToBegin();
    file.Read(&table, sizeof table);
    table.Count = std::min<uint8_t>(table.Count, kMaxJobs);
    // True here means the file was opened, not that anything changed, so deleting a job that does
    // not exist also reports true.
    if (!change()) return true;
    file.SeekToBegin();
    return file.Write(&table, sizeof table) && file.Flush();
}

// The ids the employees' job slots still name.
std::set<uint8_t> IdsInEmployeeSlots() {
    std::set<uint8_t> ids;
    std::lock_guard lock(TCDBMutex);
    // Slot value 0 names no job and is left out.
    for (int i = 0; i < TCDB.EmployeeCount && i < kEmployeeSlots; ++i)
        for (uint8_t id : TCDB.Employees[i].JobId)
            if (id) ids.insert(id);
    return ids;
}

}  // namespace

CJobList::CJobList() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    NextId = 1;
    // A byte fill works because each status is one byte; unused places hold the employee status,
    // as RemoveAt also leaves them.
    std::memset(Status, kJobStatusEmployee, sizeof Status);
}

bool CJobList::Load() {
    CFile file;
    // An absent file is made from this table's present contents, whereas ChangeStoredJobs makes it
    // from defaults.
    const CJobList current = *this;
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName("Job Desc"), OpenFlags::ReadExclusive,
                              [&](CFile& made) { return made.Write(&current, sizeof current); }) != 0)
        return false;
    file.Read(this, sizeof *this);
    Count = std::min<uint8_t>(Count, kMaxJobs);
    return true;
}

bool CJobList::Save() {
    CFile file;
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName("Job Desc"), OpenFlags::Write) != 0) return false;
    return file.Write(this, sizeof *this) && file.Flush();
}

namespace {

// The index must lie within 0 to Count - 1, which both callers check. With 5 jobs, removing index
// 1 moves job 4 there, clears place 4 and leaves Count at 4. The moved job keeps its id but not
// its index.
void RemoveAt(CJobList& t, int index) {
    const int last = t.Count - 1;
    t.JobId[index] = t.JobId[last];
    t.WeeklySalary[index] = t.WeeklySalary[last];
    t.Status[index] = t.Status[last];
    t.PayRate[index] = t.PayRate[last];
    t.OvertimeRate[index] = t.OvertimeRate[last];
    std::memcpy(t.Name[index], t.Name[last], sizeof t.Name[index]);
    t.JobId[last] = 0;
    t.WeeklySalary[last] = 0;
    t.Status[last] = kJobStatusEmployee;
    t.PayRate[last] = t.OvertimeRate[last] = 0;
    std::memset(t.Name[last], 0, sizeof t.Name[last]);
    --t.Count;
}

}  // namespace

bool CJobList::Delete(int index) {
    return ChangeStoredJobs(*this, [&] {
        // Checked inside the callback because Count has just been read from the file and may
        // differ from the caller's.
        if (index < 0 || index >= Count) return false;
        RemoveAt(*this, index);
        return true;
    });
}

bool CJobList::DeleteJob(uint8_t id) {
    return ChangeStoredJobs(*this, [&] {
        const int at = GetIndex(id);
        if (at == kNoJobIndex) return false;
        RemoveAt(*this, at);
        return true;
    });
}

CJobList::Saved CJobList::SaveJob(uint8_t& id, const std::string& name, uint8_t status, bool weekly, float payRate,
                                  float overtimeRate) {
    // Gathered before the file is opened, so TCDBMutex is not held during file work.
    const std::set<uint8_t> named = IdsInEmployeeSlots();
    Saved result = Saved::Done;
    const bool opened = ChangeStoredJobs(*this, [&] {
        int at = id ? GetIndex(id) : kNoJobIndex;
        if (at == kNoJobIndex) {
            if (Count >= kMaxJobs) {
                result = Saved::Full;
                return false;
            }
            // The next id, going round past 255 but never to 0 or to an id still in use.
            uint8_t next = NextId;
            int tries = 0;
            auto taken = [&](uint8_t candidate) {
                return candidate == 0 || GetIndex(candidate) != kNoJobIndex || named.count(candidate) != 0;
            };
            while (taken(next) && tries < 256) ++next, ++tries;
            if (tries >= 256) {
                result = Saved::NoFreeId;
                return false;
            }
            at = Count++;
            JobId[at] = next;
            // After id 255 this stores 0, which the next search skips.
            NextId = static_cast<uint8_t>(next + 1);
        }
        WeeklySalary[at] = weekly ? 1 : 0;
        Status[at] = status;
        PayRate[at] = payRate;
        OvertimeRate[at] = overtimeRate;
        std::memset(Name[at], 0, sizeof Name[at]);
        // Copies at most 13 characters, so the zero from the memset still ends the name.
        std::memcpy(Name[at], name.data(), std::min(name.size(), sizeof Name[at] - 1));
        id = JobId[at];
        return true;
    });
    // A failed write or flush also ends as NotOpened. Full and NoFreeId come through because their
    // callbacks return false, which counts as opened.
    return opened ? result : Saved::NotOpened;
}

int CJobList::GetIndex(uint8_t id) const {
    for (int i = 0; i < Count && i < kMaxJobs; ++i)
        if (JobId[i] == id) return i;
    // The value 255 is beyond any valid index, so NameAt turns it into "none".
    return kNoJobIndex;
}

std::string CJobList::NameAt(int index) const {
    if (index < 0 || index >= Count || index >= kMaxJobs) return "none";
    return FieldText(Name[index]);
}

std::string CJobList::GetName(uint8_t id) const { return NameAt(GetIndex(id)); }

std::string CJobList::GetCurrentJobName(int employeeIndex) const {
    // Held until the name is found, so CurrentJob and the slot it selects are read together.
    std::lock_guard lock(TCDBMutex);
    if (employeeIndex < 0 || employeeIndex >= kEmployeeSlots) return "none";
    const CEmployee& e = TCDB.Employees[employeeIndex];
    if (e.CurrentJob >= kJobSlots) return "none";
    return GetName(e.JobId[e.CurrentJob]);
}
