#pragma once
// A Danish store in Copenhagen's zone with Ann (id 3): one hourly Cashier job, "Kasse" (job 1), at
// 12.50 and 18.75 overtime, password "11". The clock stands where a test puts it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/datetime.h"
#include "platform/locale.h"
#include "platform/sound.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/jobs.h"
#include "store/products.h"
#include "support/staff_support.h"
#include "support/test_support.h"
#include "support/zone_support.h"
#include "terms/termtable.h"

class StaffTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("da_DK");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head = CHead();
        ASSERT_EQ(Head.CheckVersion(), 0);
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
        TCDB = CEmployeeTable();
        SetSoundService(&Sound);
    }
    void TearDown() override {
        SetSoundService(nullptr);
        ResetClock();
        ForgetProducts();
        TCDB = CEmployeeTable();
        Head = CHead();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // Ann as record index 0 of the stored table, and her job among the templates.
    CEmployee& AddAnn(uint8_t status = kJobStatusCashier) {
        CJobList jobs;
        uint8_t id = 0;
        EXPECT_EQ(jobs.SaveJob(id, "Kasse", kJobStatusCashier, false, 12.50f, 18.75f), CJobList::Saved::Done);
        CEmployee& ann = AddEmployee(3, "Ann", "11");
        ann.JobId[0] = id;
        ann.JobStatus[0] = status;
        ann.PayRate[0] = 12.50f;
        ann.OvertimeRate[0] = 18.75f;
        TCDB.Save();
        return TCDB.Employees[0];
    }
    static CEmployee& AddEmployee(uint8_t id, const char* name, const char* password) {
        CEmployee& e = AddTestEmployee(id, 2, password);
        SetFieldText(e.Name, name);
        for (uint8_t& status : e.JobStatus) status = 0;
        return e;
    }
    // Local time in Copenhagen; secondPass for the repeated hour.
    static void SetClock(int year, int month, int day, int hour, int minute, int second, bool secondPass = false) {
        int64_t instant = 0;
        ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(year, month, day, hour, minute, second), secondPass, instant));
        SetClockForTests(instant);
    }
    static bool Punch(const char* password) {
        std::string typed = password;
        return TCDB.PunchByPassword(typed);
    }
    std::vector<uint8_t> Log() const { return ReadBytes(DataPath("TC.log")); }
    // Beside the test program; a run on a named screen (TILLORA_SCREEN) keeps its own.
    static std::string Png(const std::string& name) {
        const char* screen = std::getenv("TILLORA_SCREEN");
        std::string file = name;
        if (screen && file.ends_with(".png")) file = file.substr(0, file.size() - 4) + "_" + screen + ".png";
        return std::filesystem::absolute(file).string();
    }

    CTestZone Zone{"Europe/Copenhagen"};
    CRecordingSoundService Sound;
};
