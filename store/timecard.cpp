#include "store/timecard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/recovery.h"

namespace {

constexpr const char* kNotOpened = "Could not open TimeCard file";

int64_t HeaderEnd(uint32_t n) { return static_cast<int64_t>(sizeof(CPunchLogHeader)) + int64_t{36} * n; }

// The count, clamped to the punches the file's length holds.
uint32_t ReadHeader(CFile& file, CPunchLogHeader& header) {
    header = CPunchLogHeader{};
    file.SeekToBegin();
    file.Read(&header, sizeof header);
    const int64_t length = file.GetLength();
    const int64_t room = length < HeaderEnd(0) ? 0 : (length - HeaderEnd(0)) / int64_t{sizeof(CPunch)};
    return static_cast<uint32_t>(std::min<int64_t>(header.Count, room));
}

constexpr CRecordFrame kLogFrame{sizeof(CPunchLogHeader), sizeof(CPunch)};

// A punch as the log holds them: open with a punch-in, or closed with both times.
bool IsWholePunch(const CPunch& punch) {
    if (punch.EmployeeId == 0 || punch.State > 1 || !punch.PunchIn.IsValid()) return false;
    return punch.State == 1 ? punch.PunchOut.Status == CDateTime::invalid : punch.PunchOut.IsValid();
}

// Whether the table has the employee clocked in on punch n.
bool HoldsPunch(const CEmployeeTable& table, uint8_t employeeId, uint32_t n) {
    const int at = table.GetIndex(employeeId);
    return at >= 0 && table.Employees[at].ClockedIn != 0 && table.Employees[at].OpenPunchRecord == n;
}

bool ReadPunchAt(CFile& file, uint32_t count, uint32_t n, CPunch& punch) {
    return n < count && file.Seek(HeaderEnd(n), CFile::begin) >= 0 && file.Read(&punch, sizeof punch) == sizeof punch;
}

// The log held for one punch, its count checked: whole punches behind a count written low are
// punches that were stored (punches are never moved or removed), so the count is raised over
// them and no clock-in writes over one. A single open punch right at the count that its
// employee's record does not hold is a clock-in that stopped before its count: the next punch
// takes its place. Anything else behind the count may be damage: it is kept, and no punch is
// added until the log is seen to.
struct CHeldLog {
    CFile& File;
    CPunchLogHeader Header;
    uint32_t Count = 0;
    bool AppendRefused = false;
    std::string Notice;  // to tell once the files are let go

    CHeldLog(CFile& file, const CEmployeeTable& table) : File(file) {
        Count = ReadHeader(file, Header);
        const auto whole = [](int32_t, const void* record) { return IsWholePunch(*static_cast<const CPunch*>(record)); };
        const uint32_t at = Count;
        const auto stray = [&table, at](const void* record) {
            const auto& punch = *static_cast<const CPunch*>(record);
            return punch.State == 1 && !HoldsPunch(table, punch.EmployeeId, at);
        };
        const CCountCheck check =
            CheckCount(file, kLogFrame, static_cast<int32_t>(std::min<uint32_t>(Count, INT32_MAX)), whole, stray);
        if (!check.Refused && !check.Recovered) return;
        const std::string path = LocalSet.GetFileName("TCLog");
        if (check.Refused) {
            AppendRefused = true;
            Notice = CountRefusedText(path, static_cast<int32_t>(Count), check.Beyond);
            return;
        }
        CPunchLogHeader raised = Header;
        raised.Count = static_cast<uint32_t>(check.Count);
        if (file.SeekToBegin() != 0 || !file.Write(&raised, sizeof raised) || !file.Flush()) return;
        Notice = CountRecoveredText(path, static_cast<int32_t>(Count), check.Beyond);
        Header = raised;
        Count = raised.Count;
    }
};

// The punch of the employee's clocked-in flag, already turned, into the held log.
CPunch::Written WriteHeld(CPunch& punch, CHeldLog& log, CEmployee& employee, bool secondPass) {
    CFile& file = log.File;
    const uint8_t slot = employee.CurrentJob < kJobSlots ? employee.CurrentJob : 0;
    if (employee.ClockedIn) {
        if (log.AppendRefused) return CPunch::Written::Refused;
        punch = CPunch();
        punch.State = 1;
        punch.EmployeeId = employee.EmployeeId;
        punch.SecondPass = secondPass ? kPunchInSecondPass : 0;
        punch.WeeklySalary = employee.WeeklySalary[slot];
        punch.PayRate = employee.PayRate[slot];
        punch.OvertimeRate = employee.OvertimeRate[slot];
        punch.PunchIn = employee.LastPunch;
        CPunchLogHeader header = log.Header;
        header.Count = log.Count + 1;
        // The punch and its count reach the disk before the employee's record names it.
        if (file.Seek(HeaderEnd(log.Count), CFile::begin) < 0 || !file.Write(&punch, sizeof punch) ||
            file.SeekToBegin() != 0 || !file.Write(&header, sizeof header) || !file.Flush())
            return CPunch::Written::NotOpened;
        employee.OpenPunchRecord = log.Count;
        log.Header = header;
        log.Count = header.Count;
        return CPunch::Written::Done;
    }
    const uint32_t n = employee.OpenPunchRecord;
    CPunch stored;
    if (!ReadPunchAt(file, log.Count, n, stored)) return CPunch::Written::NoOpenPunch;
    // Only the employee's own open punch is closed; another one under this number is left alone.
    if (stored.State != 1 || stored.EmployeeId != employee.EmployeeId) return CPunch::Written::NoOpenPunch;
    punch = stored;
    punch.State = 0;
    punch.PunchOut = employee.LastPunch;
    punch.SecondPass =
        static_cast<uint8_t>((punch.SecondPass & kPunchInSecondPass) | (secondPass ? kPunchOutSecondPass : 0));
    // A rate changed during the shift applies to the whole punch.
    punch.WeeklySalary = employee.WeeklySalary[slot];
    punch.PayRate = employee.PayRate[slot];
    punch.OvertimeRate = employee.OvertimeRate[slot];
    if (file.Seek(HeaderEnd(n), CFile::begin) < 0 || !file.Write(&punch, sizeof punch) || !file.Flush())
        return CPunch::Written::NotOpened;
    return CPunch::Written::Done;
}

// A punch goes to the log first and then to the employee's record, so a stop between them
// leaves the log one punch ahead; these bring the record up to the log.
// A clock-in that stopped before the record: the log's last punch is open and its employee is
// clocked out, punched last no later than it. (Every punch first finishes this one, so a
// stopped clock-in is always the last punch.)
bool FinishStoppedClockIn(CEmployeeTable& table, uint32_t count, const CPunch& last) {
    if (last.State != 1) return false;
    const int at = table.GetIndex(last.EmployeeId);
    if (at < 0) return false;
    CEmployee& e = table.Employees[at];
    if (e.ClockedIn || (e.LastPunch.IsValid() && WallSeconds(e.LastPunch) > WallSeconds(last.PunchIn))) return false;
    e.ClockedIn = 1;
    e.OpenPunchRecord = count - 1;
    e.LastPunch = last.PunchIn;
    // The job punched for: the first slot whose pay the punch carries.
    for (uint8_t k = 0; k < kJobSlots; ++k)
        if (e.WeeklySalary[k] == last.WeeklySalary && e.PayRate[k] == last.PayRate &&
            e.OvertimeRate[k] == last.OvertimeRate) {
            e.CurrentJob = k;
            break;
        }
    return true;
}

// A clock-out that stopped before the record: the employee is clocked in on a punch of its own
// that the log has closed.
bool FinishStoppedClockOut(CEmployee& e, const CPunch& punch) {
    if (punch.State != 0 || punch.EmployeeId != e.EmployeeId || !punch.PunchOut.IsValid()) return false;
    e.ClockedIn = 0;
    e.LastPunch = punch.PunchOut;
    return true;
}

// The punches a stop left in the log alone, finished in the table: a stopped clock-in, and the
// stopped clock-outs of the employees clocked in on one of the last punches, which are read in
// one go (open shifts lie near the end of the log), and of the employee of index also (every
// employee with kEveryEmployee); an employee clocked in on an older punch is otherwise seen to
// at its own punch and at the start.
constexpr uint32_t kRecentPunches = 256;
constexpr int kEveryEmployee = -2;  // -1 is no employee
bool BringTableUpToLog(CEmployeeTable& table, CHeldLog& log, int also) {
    if (log.Count == 0) return false;
    // The last punch, and back from it the recent shifts, in one read.
    const uint32_t first = log.Count > kRecentPunches ? log.Count - kRecentPunches : 0;
    uint32_t from = log.Count - 1;
    for (int i = 0; i < table.EmployeeCount; ++i) {
        const CEmployee& e = table.Employees[i];
        if (e.ClockedIn && e.OpenPunchRecord < log.Count && e.OpenPunchRecord >= first)
            from = std::min(from, e.OpenPunchRecord);
    }
    std::vector<CPunch> recent(log.Count - from);
    const uint32_t bytes = static_cast<uint32_t>(recent.size() * sizeof(CPunch));
    if (log.File.Seek(HeaderEnd(from), CFile::begin) < 0 || log.File.Read(recent.data(), bytes) != bytes) return false;
    bool finished = FinishStoppedClockIn(table, log.Count, recent.back());
    for (int i = 0; i < table.EmployeeCount; ++i) {
        CEmployee& e = table.Employees[i];
        if (!e.ClockedIn || e.OpenPunchRecord >= log.Count) continue;
        CPunch punch;
        if (e.OpenPunchRecord >= from)
            punch = recent[e.OpenPunchRecord - from];
        else if ((also != kEveryEmployee && i != also) || !ReadPunchAt(log.File, log.Count, e.OpenPunchRecord, punch))
            continue;
        finished = FinishStoppedClockOut(e, punch) || finished;
    }
    return finished;
}

}  // namespace

std::string CWorkedTime::Text() const {
    char text[32];
    std::snprintf(text, sizeof text, "%i:%02i", Hours(), std::abs(Minutes()));
    return text;
}

int64_t WallSeconds(const CDateTime& time) {
    if (time.IsValid() && time.Value >= 0 && time.Value < 2958466.0) return std::llround(time.Value * 86400.0);
    CDateTime::Parts p;
    if (!time.GetParts(p)) return 0;
    const CDateTime day = CDateTime::FromParts(p.Year, p.Month, p.Day);
    return std::llround(day.Value) * 86400 + p.Hour * 3600 + p.Minute * 60 + p.Second;
}

CPunch::CPunch() : State(0), EmployeeId(0), SecondPass(0), WeeklySalary(0), PayRate(0), OvertimeRate(0) {
    PunchIn = CDateTime::Invalid();
    PunchOut = CDateTime::Invalid();
}

CPunch::Written CPunch::Write(CEmployee& employee, bool secondPass) {
    const Written result = WriteRecord(employee, secondPass);
    if (result == Written::NotOpened) AfxMessageBox(kNotOpened);
    return result;
}

CPunch::Written CPunch::WriteRecord(CEmployee& employee, bool secondPass) {
    CFile file;
    const CPunchLogHeader fresh{};
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadWrite,
                              [&](CFile& made) { return made.Write(&fresh, sizeof fresh); }) != 0)
        return Written::NotOpened;
    CHeldLog log(file, TCDB);
    const Written result = WriteHeld(*this, log, employee, secondPass);
    file.Close();
    if (!log.Notice.empty()) AfxMessageBox(log.Notice);
    return result;
}

bool CPunch::Read(uint32_t n) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadExclusive) != 0) return false;
    CPunchLogHeader header;
    if (n >= ReadHeader(file, header)) return false;
    CPunch punch;
    file.Seek(HeaderEnd(n), CFile::begin);
    if (file.Read(&punch, sizeof punch) != sizeof punch) return false;
    *this = punch;
    return true;
}

bool CPunch::Update(uint32_t n) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadWrite) != 0) return false;
    CPunchLogHeader header;
    if (n >= ReadHeader(file, header)) return false;
    file.Seek(HeaderEnd(n), CFile::begin);
    return file.Write(this, sizeof *this) && file.Flush();
}

bool CPunch::Correct(uint32_t n, uint8_t employeeId, const CDateTime& in, const CDateTime& out, float payRate,
                     float overtimeRate) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadWrite) != 0) return false;
    CPunchLogHeader header;
    if (n >= ReadHeader(file, header)) return false;
    CPunch stored;
    file.Seek(HeaderEnd(n), CFile::begin);
    if (file.Read(&stored, sizeof stored) != sizeof stored) return false;
    if (stored.State != 0 || stored.EmployeeId != employeeId || !stored.PunchIn.IsValid() || !stored.PunchOut.IsValid())
        return false;
    if (WallSeconds(stored.PunchIn) != WallSeconds(in)) stored.SecondPass &= static_cast<uint8_t>(~kPunchInSecondPass);
    if (WallSeconds(stored.PunchOut) != WallSeconds(out)) stored.SecondPass &= static_cast<uint8_t>(~kPunchOutSecondPass);
    stored.PunchIn = in;
    stored.PunchOut = out;
    stored.PayRate = payRate;
    stored.OvertimeRate = overtimeRate;
    file.Seek(HeaderEnd(n), CFile::begin);
    return file.Write(&stored, sizeof stored) && file.Flush();
}

int64_t CPunch::WorkedSeconds() const {
    if (State != 0 || !PunchIn.IsValid() || !PunchOut.IsValid()) return 0;
    return ElapsedSeconds(PunchIn, (SecondPass & kPunchInSecondPass) != 0, PunchOut,
                          (SecondPass & kPunchOutSecondPass) != 0);
}

namespace {

// The closed punches whose punch-in lies between the wall times first and last, both included,
// in one pass through the log: each one's worked seconds go to add with its employee id.
template <class Add>
void ScanClosedPunches(int64_t first, int64_t last, uint8_t onlyId, Add add) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadExclusive) != 0) return;
    CPunchLogHeader header;
    const uint32_t count = ReadHeader(file, header);
    const CWallRange range(first, last);
    // One pass through the log in large blocks of whole punches.
    constexpr size_t kBlockPunches = 29127;  // about 1 MB
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBlockPunches * sizeof(CPunch)]);
    file.Seek(HeaderEnd(0), CFile::begin);
    CPunch punch;
    for (uint32_t done = 0; done < count;) {
        const uint32_t want = static_cast<uint32_t>(std::min<size_t>(kBlockPunches, count - done));
        const size_t read = file.Read(buffer.get(), static_cast<uint32_t>(want * sizeof(CPunch)));
        if (read < sizeof(CPunch)) break;
        done += static_cast<uint32_t>(read / sizeof(CPunch));
        for (size_t at = 0; at + sizeof(CPunch) <= read; at += sizeof(CPunch)) {
            if (onlyId != 0 && buffer[at + offsetof(CPunch, EmployeeId)] != onlyId) continue;
            if (range.SurelyOutside(buffer.get() + at + offsetof(CPunch, PunchIn))) continue;
            std::memcpy(static_cast<void*>(&punch), buffer.get() + at, sizeof punch);
            if (punch.State != 0 || !punch.PunchIn.IsValid() || !punch.PunchOut.IsValid()) continue;
            // A shift counts in the range that holds its start, as the payroll counts it.
            if (!range.Holds(punch.PunchIn)) continue;
            add(punch.EmployeeId, punch.WorkedSeconds());
        }
    }
}

CWorkedTime SumPunches(const std::string& name, int64_t first, int64_t last) {
    CWorkedTime total;
    const uint8_t id = TCDB.GetID(name);
    if (id == 0) return total;
    ScanClosedPunches(first, last, id, [&](uint8_t, int64_t seconds) { total.Seconds += seconds; });
    return total;
}

}  // namespace

CWorkedTime CPunch::HoursInRange(const std::string& name, const CDateTime& from, const CDateTime& to) {
    return SumPunches(name, WallSeconds(from), WallSeconds(to));
}

std::array<CWorkedTime, 256> CPunch::HoursInRangeById(const CDateTime& from, const CDateTime& to) {
    std::array<CWorkedTime, 256> hours{};
    ScanClosedPunches(WallSeconds(from), WallSeconds(to), 0,
                      [&](uint8_t id, int64_t seconds) { hours[id].Seconds += seconds; });
    return hours;
}

CWorkedTime CPunch::HoursOnDay(const CDateTime& day, const std::string& name) {
    const int64_t first = WallSeconds(day);
    return SumPunches(name, first, first + 86400 - 1);
}

CEmployeeTable::PunchStored CEmployeeTable::StorePunch(const CEmployee& seen, uint8_t currentJob,
                                                       const CDateTime& time, bool secondPass) {
    std::string failure, notice;
    const PunchStored result = [&] {
        std::lock_guard lock(TCDBMutex);
        CFile table;
        if (LocalSet.OpenFile(table, LocalSet.GetFileName("TCDB"), OpenFlags::ReadWrite) != 0) {
            failure = kNotOpened;
            return PunchStored::NotStored;
        }
        table.SeekToBegin();
        table.Read(this, sizeof *this);
        RepairRecords();
        const auto saveTable = [&] {
            table.SeekToBegin();
            (void)(table.Write(this, sizeof *this) && table.Flush());
        };
        // Only a clock-in makes the log: a punch dropped below leaves no file behind.
        const std::string logPath = LocalSet.GetFileName("TCLog");
        CFile file;
        const int cause = LocalSet.OpenFile(file, logPath, OpenFlags::ReadWrite);
        if (cause != 0 && cause != FileCause::NotFound) {
            failure = kNotOpened;
            return PunchStored::NotStored;
        }
        std::optional<CHeldLog> log;
        bool finished = false;
        const int at = GetIndex(seen.EmployeeId);
        if (cause == 0) {
            log.emplace(file, *this);
            finished = BringTableUpToLog(*this, *log, at);
        }
        // Another register punched this employee since the punch was asked for (or a stopped
        // punch of the employee was just finished).
        if (at < 0 || Employees[at].ClockedIn != seen.ClockedIn || Employees[at].OpenPunchRecord != seen.OpenPunchRecord ||
            (seen.ClockedIn && std::memcmp(&Employees[at].LastPunch, &seen.LastPunch, sizeof seen.LastPunch) != 0)) {
            if (finished) saveTable();
            if (log) notice = log->Notice;
            return PunchStored::Dropped;
        }
        CEmployee e = Employees[at];
        if (!e.ClockedIn && currentJob < kJobSlots) e.CurrentJob = currentJob;
        e.ClockedIn = e.ClockedIn ? 0 : 1;
        e.LastPunch = time;
        if (!log && e.ClockedIn) {
            const CPunchLogHeader fresh{};
            if (LocalSet.OpenOrCreate(file, logPath, OpenFlags::ReadWrite,
                                      [&](CFile& made) { return made.Write(&fresh, sizeof fresh); }) != 0) {
                failure = kNotOpened;
                return PunchStored::NotStored;
            }
            log.emplace(file, *this);
        }
        if (log) notice = log->Notice;
        CPunch punch;
        const CPunch::Written written = log ? WriteHeld(punch, *log, e, secondPass) : CPunch::Written::NoOpenPunch;
        if (written == CPunch::Written::NotOpened || written == CPunch::Written::Refused) {
            if (finished) saveTable();
            if (written == CPunch::Written::NotOpened) failure = kNotOpened;
            return PunchStored::NotStored;
        }
        // The record follows the log; a stop before it is written is finished from the log.
        Employees[at] = e;
        saveTable();
        return PunchStored::Punched;
    }();
    // No file is held while the messages wait for the user.
    if (!notice.empty()) AfxMessageBox(notice);
    if (!failure.empty()) AfxMessageBox(failure);
    return result;
}

void CEmployeeTable::FinishStoppedPunches() {
    std::string notice;
    {
        std::lock_guard lock(TCDBMutex);
        CFile table, file;
        if (LocalSet.OpenFile(table, LocalSet.GetFileName("TCDB"), OpenFlags::ReadWrite) != 0) return;
        table.SeekToBegin();
        table.Read(this, sizeof *this);
        RepairRecords();
        if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCLog"), OpenFlags::ReadWrite) != 0) return;
        CHeldLog log(file, *this);
        notice = log.Notice;
        if (BringTableUpToLog(*this, log, kEveryEmployee)) {
            table.SeekToBegin();
            (void)(table.Write(this, sizeof *this) && table.Flush());
        }
    }
    if (!notice.empty()) AfxMessageBox(notice);
}
