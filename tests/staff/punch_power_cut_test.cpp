// A stop at any write of a punch: the time-card log is written first and the employee table
// after it, and whatever a cut leaves, the next start (or the next punch on any register) brings
// the table up to the log. Read from the files, every open punch is then its employee's one open
// shift, and every clocked-in employee's punch is open, also after the employee punches again.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "staff_fixture.h"
#include "store/timecard.h"
#include "support/power_cut.h"

namespace {

class PunchPowerCutTest : public StaffTest {
protected:
    void SetUp() override {
        StaffTest::SetUp();
        AddAnn();
        AddEmployee(4, "Bo", "22").JobStatus[0] = kJobStatusCashier;
        TCDB.Employees[1].JobId[0] = 1;
        TCDB.Save();
    }
    std::string PunchFault() const { return ::PunchFault(Data); }
    // A punch at the time clock, without the password check's hashing.
    static bool PunchOf(int index) {
        TCDB.Load();
        return TCDB.TogglePunch(index);
    }
    // Ann's punch at hour, on job slot job, that reached the log alone: the table never heard of it.
    static CEmployee PunchInTheLogAlone(bool in, int hour, uint8_t job = 0) {
        TCDB.Load();
        CEmployee ann = TCDB.Employees[0];
        ann.ClockedIn = in ? 1 : 0;
        ann.CurrentJob = job;
        ann.LastPunch = CDateTime::FromParts(2024, 3, 15, hour, 0);
        CPunch punch;
        EXPECT_EQ(punch.WriteRecord(ann, false), CPunch::Written::Done);
        return ann;
    }
    // The start after the stop.
    static void NextStart() {
        TCDB = CEmployeeTable();
        TCDB.Load();
        TCDB.FinishStoppedPunches();
    }
    // Every cut of Ann's punch at hour, each followed by the next start or by Bo punching on
    // another register, and then by Ann punching again.
    void ExpectEveryCutSound(int hour) {
        SetClock(2024, 3, 15, hour, 0, 0);
        const CDisk before = ReadDisk(Data);
        CDiskJournal journal;
        {
            CWatchedFiles watched(journal);
            ASSERT_TRUE(PunchOf(0));
        }
        ASSERT_EQ(PunchFault(), "");
        for (const bool started : {true, false}) {
            ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
                const std::string how = where + (started ? ", started again" : ", Bo punched first");
                WriteDisk(Data, disk);
                if (started) {
                    NextStart();
                } else {
                    TCDB = CEmployeeTable();
                    EXPECT_TRUE(PunchOf(1)) << how;
                }
                const std::string fault = PunchFault();
                EXPECT_EQ(fault, "") << how;
                SetClock(2024, 3, 15, hour, 30, 0);
                PunchOf(0);

                EXPECT_EQ(PunchFault(), "") << how << ", Ann punched again";
                SetClock(2024, 3, 15, hour, 0, 0);
                return fault.empty() && !HasFailure();
            });
        }
        WriteDisk(Data, before);
        TCDB.Load();
    }
};

}  // namespace

TEST_F(PunchPowerCutTest, AClockInStoppedAtAnyWriteLeavesOneOpenShift) { ExpectEveryCutSound(8); }

TEST_F(PunchPowerCutTest, AClockOutStoppedAtAnyWriteLeavesNoOpenShift) {
    SetClock(2024, 3, 15, 8, 0, 0);
    ASSERT_TRUE(PunchOf(0));
    ExpectEveryCutSound(16);
}

TEST_F(PunchPowerCutTest, AStoppedClockInIsFinishedOnItsJobAndAStoppedClockOutAtItsTime) {
    // The log alone holds Ann's clock-in on her second job.
    TCDB.Employees[0].JobId[1] = 1;
    TCDB.Employees[0].PayRate[1] = 15.00f;
    TCDB.Save();
    CEmployee ann = PunchInTheLogAlone(true, 8, 1);
    NextStart();
    EXPECT_EQ(TCDB.Employees[0].ClockedIn, 1);
    EXPECT_EQ(TCDB.Employees[0].OpenPunchRecord, 0u);
    EXPECT_EQ(TCDB.Employees[0].CurrentJob, 1);
    EXPECT_EQ(std::memcmp(&TCDB.Employees[0].LastPunch, &ann.LastPunch, sizeof ann.LastPunch), 0);

    // The log alone holds her clock-out at 16:00.
    ann = PunchInTheLogAlone(false, 16, 1);
    NextStart();
    EXPECT_EQ(TCDB.Employees[0].ClockedIn, 0);
    EXPECT_EQ(std::memcmp(&TCDB.Employees[0].LastPunch, &ann.LastPunch, sizeof ann.LastPunch), 0);
    EXPECT_EQ(PunchFault(), "");
    EXPECT_EQ(CPunch::HoursOnDay(CDateTime::FromParts(2024, 3, 15), "Ann").Text(), "8:00");
}

TEST_F(PunchPowerCutTest, AStoppedClockOutOnAnOldPunchIsFinishedByTheEmployeesOwnPunchAndByTheStart) {
    SetClock(2024, 3, 15, 8, 0, 0);
    ASSERT_TRUE(PunchOf(0));
    // Three hundred punches of others come after Ann's open one.
    std::vector<uint8_t> log = Log();
    CPunch other;
    other.EmployeeId = 9;
    other.PunchIn = CDateTime::FromParts(2024, 3, 15, 9, 0);
    other.PunchOut = CDateTime::FromParts(2024, 3, 15, 10, 0);
    for (int i = 0; i < 300; ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&other);
        log.insert(log.end(), bytes, bytes + sizeof other);
    }
    const uint32_t count = 301;
    std::memcpy(log.data(), &count, sizeof count);
    WriteBytes(DataPath("TC.log"), log);
    // Her clock-out at 16:00 reaches the log alone.
    const CEmployee ann = PunchInTheLogAlone(false, 16);
    const CDisk stopped = ReadDisk(Data);

    for (const bool started : {false, true}) {
        WriteDisk(Data, stopped);
        SetClock(2024, 3, 15, 16, 5, 0);
        if (started) {
            NextStart();
        } else {
            EXPECT_FALSE(PunchOf(0)) << "the stopped clock-out is finished, not a second one made";
        }
        TCDB.Load();
        EXPECT_EQ(TCDB.Employees[0].ClockedIn, 0) << started;
        EXPECT_EQ(std::memcmp(&TCDB.Employees[0].LastPunch, &ann.LastPunch, sizeof ann.LastPunch), 0) << started;
        EXPECT_EQ(PunchFault(), "") << started;
    }
}
