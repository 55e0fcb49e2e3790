// The job templates, an employee's job slots, and the job asked for at clock-in.
#include <gtest/gtest.h>

#include "resources/staff_windows.h"
#include "staff/jobs.h"
#include "staff_fixture.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"

namespace {

// Jobs are saved through fresh CJobList objects, so a test sees what reached JobDesc.tlr and not
// what one object remembers. Driver answers the windows a test opens.
class JobsTest : public StaffTest {
protected:
    std::vector<uint8_t> Stored() const { return ReadBytes(DataPath("JobDesc.tlr")); }
    // An id of 0 asks for a new job, and SaveJob writes the id it gave back into the variable.
    // Every job made here has pay 10 and overtime 15, which later tests rely on.
    static uint8_t SaveNew(const std::string& name, uint8_t status = kJobStatusEmployee, bool weekly = false) {
        CJobList jobs;
        uint8_t id = 0;
        EXPECT_EQ(jobs.SaveJob(id, name, status, weekly, 10, 15), CJobList::Saved::Done) << name;
        return id;
    }
    CUiDriver Driver;
};

TEST_F(JobsTest, TheFirstLoadMakesTheFileAndASaveStoresTheJobInItsPlaces) {
    CJobList jobs;
    ASSERT_TRUE(jobs.Load());
    auto bytes = Stored();
    // The parts add up for 24 jobs: rates at 76 and 172 take 96 bytes each, and names start at 268
    // with 14 bytes each, so 268 + 336 = 604.
    ASSERT_EQ(bytes.size(), 604u);
    // A new file holds zeros but for the next id, 1 at byte 1, and a status of 2 in each of the 24
    // status bytes from 50.
    for (size_t at = 0; at < bytes.size(); ++at)
        EXPECT_EQ(bytes[at], at == 1 ? 1 : (at >= 50 && at < 74 ? 2 : 0)) << at;

    uint8_t id = 0;
    ASSERT_EQ(jobs.SaveJob(id, "Kasse", kJobStatusCashier, false, 12.5f, 18.75f), CJobList::Saved::Done);
    EXPECT_EQ(id, 1);
    bytes = Stored();
    // The first three bytes are the job count, the next id to give and the id in the first place:
    // one job, next 2, id 1.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), (std::vector<uint8_t>{1, 2, 1}));
    EXPECT_EQ(bytes[50], 4);
    // Rates are stored as four-byte floats with the low byte first, pay from byte 76 and overtime
    // from byte 172.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 76, bytes.begin() + 80), (std::vector<uint8_t>{0, 0, 0x48, 0x41}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 172, bytes.begin() + 176), (std::vector<uint8_t>{0, 0, 0x96, 0x41}));
    EXPECT_EQ(TextAt(bytes, 268), "Kasse");
}

TEST_F(JobsTest, NamesKeepThirteenCharactersAndTheTwentyFifthJobIsRefused) {
    const uint8_t weekend = SaveNew("Weekend Supervisor");
    CJobList stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GetName(weekend), "Weekend Super");
    // The loop starts at 1 because the weekend job already fills one place; together they make 24,
    // and the next save must be refused without touching the file.
    for (int n = 1; n < kMaxJobs; ++n) SaveNew("Job " + std::to_string(n));
    const auto before = Stored();
    CJobList jobs;
    uint8_t id = 0;
    EXPECT_EQ(jobs.SaveJob(id, "One more", 2, false, 1, 1), CJobList::Saved::Full);
    EXPECT_EQ(Stored(), before);
}

TEST_F(JobsTest, DeletingMovesTheLastJobAndIdsComeRoundPastThoseInUse) {
    const uint8_t a = SaveNew("A"), b = SaveNew("B"), c = SaveNew("C");
    CJobList jobs;
    ASSERT_TRUE(jobs.DeleteJob(a));
    ASSERT_TRUE(jobs.Load());
    EXPECT_EQ(jobs.Count, 2);
    // The ids were 1, 2 and 3 in places 0 to 2. Deleting the first moves the last job, c, into
    // place 0 and leaves b where it was, so an index does not survive a delete but an id does.
    EXPECT_EQ(jobs.GetIndex(c), 0);
    EXPECT_EQ(jobs.GetIndex(b), 1);
    EXPECT_EQ(jobs.GetName(a), "none");

    // Saving the deleted id makes a new job instead of writing past the table.
    uint8_t gone = a;
    ASSERT_EQ(jobs.SaveJob(gone, "Again", 2, false, 1, 1), CJobList::Saved::Done);
    EXPECT_NE(gone, a);
    EXPECT_EQ(jobs.Count, 3);

    // After 255 the ids go round, passing 0, the jobs' ids (255, b and the new one) and those
    // employees still hold (1).
    jobs.NextId = 255;
    // This replaces c's id, so the table now holds 255, 2 and 4, and the search for a free id has
    // to start at one that is taken.
    jobs.JobId[0] = 255;
    ASSERT_TRUE(jobs.Save());
    AddEmployee(9, "Eva", "").JobId[2] = 1;
    uint8_t next = 0;
    ASSERT_EQ(jobs.SaveJob(next, "Round", 2, false, 1, 1), CJobList::Saved::Done);
    // The search goes 255 (taken), 0 (passed), 1 (held by Eva), 2 (b) and stops at 3. NextId then
    // points one past it, even though 4 is in use.
    EXPECT_EQ(next, 3);
    EXPECT_EQ(jobs.NextId, 4);
}

TEST_F(JobsTest, TwoRegistersSavingJobsTogetherKeepBoth) {
    // The file is made before the two savers start, so they compete over adding a job and not over
    // creating the file.
    ASSERT_TRUE(CJobList().Load());
    auto save = [](const char* name) {
        // The name is captured by value because the returned function runs after save has
        // returned. Its result is 0 for a stored job and 1 otherwise.
        return [name] {
            CJobList jobs;
            uint8_t id = 0;
            return jobs.SaveJob(id, name, 2, false, 1, 1) == CJobList::Saved::Done ? 0 : 1;
        };
    };
    EXPECT_EQ(RunAllTogether({save("Kasse"), save("Lager")}), (std::vector<int>{0, 0}));
    CJobList jobs;
    ASSERT_TRUE(jobs.Load());
    ASSERT_EQ(jobs.Count, 2);
    // Had both savers worked from the same stored table, they would have given the same next id or
    // one would have overwritten the other.
    EXPECT_NE(jobs.JobId[0], jobs.JobId[1]);
}

TEST_F(JobsTest, SlotsTakeJobsAsEmployeeJobsSavesThem) {
    struct Case {
        const char* name;
        uint8_t ids[4];
        uint8_t weekly[4];
        uint8_t job;
        bool asWeekly;
        bool kept;
        uint8_t after[4];
        uint8_t weeklyAfter[4];
    };
    // A weekly job stands alone: it clears the hourly ones, and an hourly job replaces it. A job
    // already held is updated in its own slot, so 1, 2 stays 1, 2, and a fifth job leaves all
    // slots as they were.
    const Case cases[] = {
        {"weekly over two hourly", {1, 2, 0, 0}, {0, 0, 0, 0}, 3, true, true, {3, 0, 0, 0}, {1, 0, 0, 0}},
        {"hourly over the weekly", {3, 0, 0, 0}, {1, 0, 0, 0}, 1, false, true, {1, 0, 0, 0}, {0, 0, 0, 0}},
        {"same job updated", {1, 2, 0, 0}, {0, 0, 0, 0}, 2, false, true, {1, 2, 0, 0}, {0, 0, 0, 0}},
        {"a fifth job", {1, 2, 3, 4}, {0, 0, 0, 0}, 5, false, false, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CEmployee e;
        // Starting at slot 1 makes the reset visible: a weekly job takes slot 0, so CurrentJob
        // must follow it there.
        e.CurrentJob = 1;
        for (int s = 0; s < kJobSlots; ++s) e.JobId[s] = c.ids[s], e.WeeklySalary[s] = c.weekly[s];
        EXPECT_EQ(PutJobInSlots(e, c.job, 9, 13, kJobStatusStaff, c.asWeekly), c.kept) << c.name;
        for (int s = 0; s < kJobSlots; ++s) {
            EXPECT_EQ(e.JobId[s], c.after[s]) << c.name << " slot " << s;
            EXPECT_EQ(e.WeeklySalary[s], c.weeklyAfter[s]) << c.name << " slot " << s;
        }
        if (c.asWeekly) {
            EXPECT_EQ(e.CurrentJob, 0) << c.name;
        }
    }
    CEmployee weekly;
    ASSERT_TRUE(PutJobInSlots(weekly, 7, 500, 0, kJobStatusEmployee, true));
    ASSERT_TRUE(RemoveJobFromSlots(weekly, 7));
    EXPECT_EQ(weekly.WeeklySalary[0], 0) << "an emptied slot is no weekly job";
    // The first removal emptied the slot, so a second one finds no such job and answers false.
    EXPECT_FALSE(RemoveJobFromSlots(weekly, 7));
}

TEST_F(JobsTest, SelectJobClosesOnItsOwnWithOneJobAndEnterNeverTakesAReleasedOne) {
    const uint8_t kasse = SaveNew("Kasse"), lager = SaveNew("Lager");
    CEmployee& ann = AddEmployee(3, "Ann", "11");
    // Slot 0 holds a released job; slots 1 and 3 can be worked.
    ann.JobId[0] = kasse;
    ann.JobStatus[0] = 0;
    ann.JobId[1] = kasse;
    ann.JobStatus[1] = kJobStatusCashier;
    ann.JobId[3] = lager;
    ann.JobStatus[3] = kJobStatusStaff;
    TCDB.Save();
    // Each button's control id is IDC_SJ_JOB1 plus its slot number. The handler must be registered
    // before DoModal, which returns only when the window has closed.
    Driver.OnDialog(IDD_SELECT_JOB, [&](CWindowProbe& d) {
        EXPECT_FALSE(d.IsVisible(IDC_SJ_JOB1));
        EXPECT_EQ(d.Text(IDC_SJ_JOB1 + 1), "Kasse");
        EXPECT_EQ(d.Text(IDC_SJ_JOB1 + 3), "Lager");
        EXPECT_FALSE(d.IsVisible(IDC_SJ_JOB1 + 2));
        EXPECT_TRUE(d.SavePng(Png("select_job.png")));
        d.Key(VK_RETURN);
    });
    CJobSelect enter(0);
    enter.DoModal();
    // Enter takes the first slot that can be worked, which is 1 here because slot 0 is released.
    EXPECT_EQ(enter.Slot, 1);
    Driver.OnDialog(IDD_SELECT_JOB, [](CWindowProbe& d) { d.Click(IDC_SJ_JOB1 + 3); });
    CJobSelect button(0);
    button.DoModal();
    EXPECT_EQ(button.Slot, 3);

    // One job left: no choice is shown and that job is taken.
    TCDB.Employees[0].JobStatus[1] = kJobStatusInactive;
    TCDB.Save();
    // No handler is registered for this window. With slot 1 inactive only slot 3 remains, and the
    // window has to close without input.
    CJobSelect alone(0);
    alone.DoModal();
    EXPECT_EQ(alone.Slot, 3);
}

TEST_F(JobsTest, JobTemplatesSavesInTheUsersNumbersAndShowsTheJob) {
    Driver.OnDialog(IDD_JOB_TEMPLATES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), TermTable.Term(538));
        EXPECT_FALSE(d.IsVisible(IDC_JT_ID));
        d.SetText(IDC_JT_NAME, "Kasse");
        d.PickText(IDC_JT_STATUS, "Ekspedient");
        // The fixture's Danish locale uses a decimal comma, so the text must be read as 12.5 and
        // shown again as 12,50.
        d.SetText(IDC_JT_PAY, "12,50");
        d.SetText(IDC_JT_OT, "18,75");
        d.Click(IDC_JT_SAVE);
        ASSERT_EQ(d.RowCount(IDC_JT_LIST), 1);
        const char* row[] = {"Kasse", "12,50", "18,75", "Ekspedient", "Hr", "1"};
        for (int column = 0; column < 6; ++column) EXPECT_EQ(d.RowText(IDC_JT_LIST, 0, column), row[column]) << column;
        d.PickRow(IDC_JT_LIST, 0);
        EXPECT_EQ(d.Text(IDC_JT_ID), "1");
        EXPECT_TRUE(d.IsVisible(IDC_JT_DELETE));
        ExpectTidyWindow(d, IDD_JOB_TEMPLATES, "Job Templates");
        EXPECT_TRUE(d.SavePng(Png("job_templates.png")));
        // Deleted, the job's id is gone from the window: Save makes a new job.
        d.Click(IDC_JT_DELETE);
        EXPECT_EQ(d.Text(IDC_JT_ID), "");
        EXPECT_EQ(d.RowCount(IDC_JT_LIST), 0);
        // The name and rates are still in the fields after the delete. With the id gone they are
        // saved as a new job, which gets id 2 because ids move on and do not reuse 1 at once.
        d.Click(IDC_JT_SAVE);
        EXPECT_EQ(d.RowCount(IDC_JT_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_JT_LIST, 0, 5), "2");
        d.Click(IDOK);
    });
    CJobsDlg window;
    window.DoModal();
    CJobList jobs;
    ASSERT_TRUE(jobs.Load());
    EXPECT_EQ(jobs.Count, 1);
    EXPECT_FLOAT_EQ(jobs.PayRate[0], 12.5f);
}

TEST_F(JobsTest, JobTemplatesTellsWhenTheTemplatesAreFull) {
    for (int n = 0; n < kMaxJobs; ++n) SaveNew("Job " + std::to_string(n));
    const auto before = Stored();
    Driver.OnDialog(IDD_JOB_TEMPLATES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_JT_LIST), kMaxJobs);
        d.SetText(IDC_JT_NAME, "One more");
        // The box has to be expected before the click, since the click is what brings it up.
        Driver.ExpectMessageBox("Job descriptions are full", IDOK);
        d.Click(IDC_JT_SAVE);
        d.Click(IDOK);
    });
    CJobsDlg window;
    window.DoModal();
    EXPECT_EQ(Stored(), before);
}

TEST_F(JobsTest, EmployeeJobsGivesTheRecordJobsAndRefusesAFifth) {
    // A store without job templates is asked for them first.
    Driver.OnDialog(IDD_JOB_TEMPLATES, [&](CWindowProbe& d) {
        // The jobs are written straight to the file while the template window is open, so Employee
        // Jobs must read the templates after that window closes to show five.
        for (const char* name : {"Kasse", "Lager", "Bar", "Gulv", "Kontor"}) SaveNew(name, kJobStatusCashier);
        d.Click(IDOK);
    });
    CEmployee ann;
    Driver.OnDialog(IDD_EMPLOYEE_JOBS, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_EJ_TEMPLATES), 5);
        for (int row = 0; row < 4; ++row) {
            d.PickRow(IDC_EJ_TEMPLATES, row);
            d.Click(IDC_EJ_SAVE);
        }
        EXPECT_EQ(d.RowCount(IDC_EJ_JOBS), 4);
        EXPECT_EQ(d.RowText(IDC_EJ_JOBS, 0, 1), FormatNumber(10));
        ExpectTidyWindow(d, IDD_EMPLOYEE_JOBS, "Employee Jobs");
        EXPECT_TRUE(d.SavePng(Png("employee_jobs.png")));
        Driver.ExpectMessageBox("Only 4 jobs are allowed.\r\nPlease edit on of the existing jobs.", IDOK);
        d.PickRow(IDC_EJ_TEMPLATES, 4);
        d.Click(IDC_EJ_SAVE);
        d.PickRow(IDC_EJ_JOBS, 1);
        d.Click(IDC_EJ_DELETE);
        EXPECT_EQ(d.RowCount(IDC_EJ_JOBS), 3);
        d.Click(IDOK);
    });
    CJob window(&ann);
    window.DoModal();
    // Deleting row 1 empties slot 1 in place and the later jobs do not move up: the fourth job, id
    // 4, is still in slot 3.
    EXPECT_EQ(ann.JobId[1], 0);
    EXPECT_EQ(ann.JobId[3], 4);
    int dings = 0;
    for (const auto& call : Sound.Calls()) dings += call.What == "Ding";
    // Four is the number of accepted saves.
    EXPECT_EQ(dings, 4);
}

}  // namespace
