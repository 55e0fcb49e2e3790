/*
 * Exercises the employee table over a data folder: the job type lookup, the size of the saved
 * file, lookup by id and password handling. The tests share the global TCDB, which is replaced
 * with a fresh table once the folder is set up and again before it is torn down. Records are added
 * in memory and reach the disk with Save, and the expected indexes follow the order of adding.
 */
#include "platform/text.h"
#include "store/employees.h"
#include "store/secrets.h"
#include "support/staff_support.h"
#include "support/test_support.h"

namespace {

class EmployeeTableTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        TCDB = CEmployeeTable();
    }
    void TearDown() override {
        TCDB = CEmployeeTable();
        DataFolderTest::TearDown();
    }
    static void AddPlain(uint8_t id, uint8_t level, const char* password) { AddTestEmployee(id, level, password); }
};

TEST_F(EmployeeTableTest, JobTypeFallsBackToEmployeeOutOfRange) {
    struct Case { uint8_t slot, status, type; };
    const Case cases[] = {{0, 4, 4}, {3, 5, 5}, {4, 4, kJobStatusEmployee}, {1, 6, kJobStatusEmployee}};
    for (const auto& c : cases) {
        CEmployee e;
        e.CurrentJob = c.slot;
        // Slot 4 is one past the last slot, so no status is written for it and GetJobType has to
        // catch the slot itself.
        if (c.slot < kJobSlots) e.JobStatus[c.slot] = c.status;
        EXPECT_EQ(e.GetJobType(), c.type) << int(c.slot) << " " << int(c.status);
    }
}

TEST_F(EmployeeTableTest, SaveMakesTheWholeFileAndIndexesFollowIds) {
    AddPlain(3, 2, "");
    AddPlain(9, 2, "");
    TCDB.Save();
    // 8 bytes of header and 256 records of 820 bytes make 209928, although only two employees were
    // added.
    EXPECT_EQ(FileSize(DataPath("TCDB.kvt")), 209928);
    EXPECT_EQ(TCDB.GetIndex(9), 1);
    EXPECT_EQ(TCDB.GetIndex(4), -1);
}

TEST_F(EmployeeTableTest, PasswordsAreCaseBlindHashesAndPlainOnesAreProtectedOnFirstUse) {
    AddPlain(3, 2, "ab11");
    AddPlain(5, 6, "Zz22");
    AddPlain(7, 6, "zZ22");
    AddPlain(8, 1, "");
    TCDB.Save();

    EXPECT_EQ(TCDB.GetIDByPassword("AB11"), 3);
    // Every plain password went to the secrets file; the records keep only the marker.
    const auto stored = ReadBytes(DataPath("TCDB.kvt"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextAt(stored, 8 + 820 * i + 112), kSecretMarker) << i;
        EXPECT_TRUE(IsSecretMarker(FieldText(TCDB.Employees[i].EmployeePassword)));
    }
    EXPECT_EQ(ReadText(DataPath("Secrets.tlr")).find("Zz22"), std::string::npos);

    struct Case { const char* entered; bool last; int index; };
    // Ids 5 and 7, at indexes 1 and 2, share a password once case is ignored: false finds the
    // first of them, true the last. An empty entry matches nobody, not even id 8 without a
    // password.
    const Case cases[] = {
        {"zz22", false, 1}, {"ZZ22", true, 2}, {"ab11", true, 0}, {"99", false, -1}, {"", false, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TCDB.FindPasswordIndex(c.entered, c.last), c.index) << c.entered;

    ASSERT_TRUE(TCDB.SetPassword(8, "new1"));
    EXPECT_EQ(TCDB.GetIDByPassword("NEW1"), 8);
    ASSERT_TRUE(TCDB.SetPassword(8, ""));
    EXPECT_EQ(TCDB.GetIDByPassword("new1"), 0);
    EXPECT_EQ(TCDB.Employees[3].EmployeePassword[0], 0);
    EXPECT_FALSE(TCDB.SetPassword(40, "x"));
}

}  // namespace
