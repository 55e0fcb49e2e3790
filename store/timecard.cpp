#include "store/timecard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "store/employees.h"
#include "store/localset.h"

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
    CPunchLogHeader header;
    const uint32_t count = ReadHeader(file, header);
    const uint8_t slot = employee.CurrentJob < kJobSlots ? employee.CurrentJob : 0;
    if (employee.ClockedIn) {
        *this = CPunch();
        State = 1;
        EmployeeId = employee.EmployeeId;
        SecondPass = secondPass ? kPunchInSecondPass : 0;
        WeeklySalary = employee.WeeklySalary[slot];
        PayRate = employee.PayRate[slot];
        OvertimeRate = employee.OvertimeRate[slot];
        PunchIn = employee.LastPunch;
        file.Seek(HeaderEnd(count), CFile::begin);
        if (!file.Write(this, sizeof *this)) return Written::NotOpened;
        header.Count = count + 1;
        file.SeekToBegin();
        if (!file.Write(&header, sizeof header) || !file.Flush()) return Written::NotOpened;
        employee.OpenPunchRecord = count;
        return Written::Done;
    }
    const uint32_t n = employee.OpenPunchRecord;
    if (n >= count) return Written::NoOpenPunch;
    CPunch stored;
    file.Seek(HeaderEnd(n), CFile::begin);
    if (file.Read(&stored, sizeof stored) != sizeof stored) return Written::NoOpenPunch;
    // Only the employee's own open punch is closed; another one under this number is left alone.
    if (stored.State != 1 || stored.EmployeeId != employee.EmployeeId) return Written::NoOpenPunch;
    *this = stored;
    State = 0;
    PunchOut = employee.LastPunch;
    SecondPass = static_cast<uint8_t>((SecondPass & kPunchInSecondPass) | (secondPass ? kPunchOutSecondPass : 0));
    // A rate changed during the shift applies to the whole punch.
    WeeklySalary = employee.WeeklySalary[slot];
    PayRate = employee.PayRate[slot];
    OvertimeRate = employee.OvertimeRate[slot];
    file.Seek(HeaderEnd(n), CFile::begin);
    if (!file.Write(this, sizeof *this) || !file.Flush()) return Written::NotOpened;
    return Written::Done;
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
    bool opened = true;
    const PunchStored result = [&] {
        std::lock_guard lock(TCDBMutex);
        CFile file;
        if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCDB"), OpenFlags::ReadWrite) != 0) {
            opened = false;
            return PunchStored::NotStored;
        }
        file.SeekToBegin();
        file.Read(this, sizeof *this);
        RepairRecords();
        const int at = GetIndex(seen.EmployeeId);
        if (at < 0) return PunchStored::Dropped;
        CEmployee e = Employees[at];
        // Another register punched this employee since the punch was asked for.
        if (e.ClockedIn != seen.ClockedIn || e.OpenPunchRecord != seen.OpenPunchRecord ||
            (seen.ClockedIn && std::memcmp(&e.LastPunch, &seen.LastPunch, sizeof e.LastPunch) != 0))
            return PunchStored::Dropped;
        if (!e.ClockedIn && currentJob < kJobSlots) e.CurrentJob = currentJob;
        e.ClockedIn = e.ClockedIn ? 0 : 1;
        e.LastPunch = time;
        CPunch punch;
        if (punch.WriteRecord(e, secondPass) == CPunch::Written::NotOpened) {
            opened = false;
            return PunchStored::NotStored;
        }
        Employees[at] = e;
        file.SeekToBegin();
        (void)(file.Write(this, sizeof *this) && file.Flush());
        return PunchStored::Punched;
    }();
    // No file is held while the message waits for the user.
    if (!opened) AfxMessageBox(kNotOpened);
    return result;
}
