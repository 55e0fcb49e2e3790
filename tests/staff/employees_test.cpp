#include <string>
#include <vector>

#include "platform/text.h"
#include "store/employees.h"
#include "store/secrets.h"
#include "terms/termtable.h"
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
        if (c.slot < kJobSlots) e.JobStatus[c.slot] = c.status;
        EXPECT_EQ(e.GetJobType(), c.type) << int(c.slot) << " " << int(c.status);
    }
}

TEST_F(EmployeeTableTest, SaveMakesTheWholeFileAndIndexesFollowIds) {
    AddPlain(3, 2, "");
    AddPlain(9, 2, "");
    TCDB.Save();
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

// What a combo box is given.
struct CNameBox {
    std::vector<std::string> Names{"left over"};
    void ResetContent() { Names.clear(); }
    void AddString(const std::string& name) { Names.push_back(name); }
};

CEmployee Employee(const char* name, uint8_t level, std::vector<uint8_t> statuses, uint8_t current) {
    CEmployee e;
    SetFieldText(e.Name, name);
    e.EmployeeLevel = level;
    e.CurrentJob = current;
    for (size_t k = 0; k < statuses.size(); ++k) {
        e.JobStatus[k] = statuses[k];
        e.JobId[k] = static_cast<uint8_t>(k + 1);
    }
    return e;
}

// Anna (cashier), Bo (staff, a cashier's job in slot 1) and Cy (both, clocked in for slot 2).
class EmployeeChangeTest : public EmployeeTableTest {
protected:
    void SetUp() override {
        EmployeeTableTest::SetUp();
        TermTable.BuildDefaultTerms();
        CEmployee anna = Employee("Anna", 3, {kJobStatusCashier}, 0);
        anna.PayRate[0] = 12.5f;
        SetFieldText(anna.EmployeePassword, "4711");
        ASSERT_EQ(TCDB.Add(anna), 1);
        ASSERT_EQ(anna.EmployeeId, 1);
        CEmployee bo = Employee("Bo", 2, {kJobStatusStaff, kJobStatusCashier}, 0);
        ASSERT_EQ(TCDB.Add(bo), 2);
        CEmployee cy = Employee("Cy", 2, {2, 2, kJobStatusBoth}, 2);
        cy.ClockedIn = 1;
        cy.OpenPunchRecord = 17;
        ASSERT_EQ(TCDB.Add(cy), 3);
        // The time clock sets what Add leaves to it.
        TCDB.Employees[2].ClockedIn = 1;
        TCDB.Employees[2].CurrentJob = 2;
        TCDB.Employees[2].OpenPunchRecord = 17;
        TCDB.Save();
    }
    std::vector<uint8_t> Stored() const { return ReadBytes(DataPath("TCDB.kvt")); }
    static constexpr size_t kRecord0 = 8;
};

TEST_F(EmployeeTableTest, TheFirstAddMakesTheWholeTable) {
    CEmployee anna = Employee("Anna", 3, {kJobStatusCashier}, 0);
    anna.PayRate[0] = 12.5f;
    ASSERT_EQ(TCDB.Add(anna), 1);
    const auto b = ReadBytes(DataPath("TCDB.kvt"));
    ASSERT_EQ(b.size(), 209928u);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 2);
    EXPECT_EQ(b[8 + 1], 1);
    EXPECT_EQ(b[8 + 2], 3);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 16, b.begin() + 20)), (std::vector<uint8_t>{4, 2, 2, 2}));
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 24, b.begin() + 28)), (std::vector<uint8_t>{0, 0, 0x48, 0x41}));
    EXPECT_EQ(TextAt(b, 130), "Anna");
}

TEST_F(EmployeeChangeTest, NamesJobsAndCombos) {
    CNameBox cashiers, staff;
    TCDB.FillCashierCombo(cashiers);
    TCDB.FillStaffCombo(staff);
    EXPECT_EQ(cashiers.Names, (std::vector<std::string>{"Anna", "Cy"}));
    EXPECT_EQ(staff.Names, (std::vector<std::string>{"Bo", "Cy"}));
    EXPECT_EQ(TCDB.Employees[0].GetJobStatusName(), "Ekspedient");
    EXPECT_EQ(TCDB.Employees[1].GetJobStatusName(), "Medarbejder");
    EXPECT_EQ(TCDB.Employees[2].GetJobStatusName(), "Alle job");
    CEmployee odd = TCDB.Employees[0];
    odd.CurrentJob = 5;
    EXPECT_EQ(odd.GetJobStatusName(), "none");
    EXPECT_EQ(TCDB.GetID("ANNA"), 1);
    EXPECT_EQ(TCDB.GetIndexByName("cy"), 2);
    EXPECT_EQ(TCDB.GetID("Eva"), 0);
    EXPECT_EQ(TCDB.GetIndexByName("Eva"), -1);
}

TEST_F(EmployeeChangeTest, DeleteMovesTheLastRecordAndUpdateLeavesTheClockAlone) {
    TCDB.Delete(1);
    auto b = Stored();
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(b[5], 4);
    EXPECT_EQ(b[kRecord0 + 0], 1);
    EXPECT_EQ(b[kRecord0 + 1], 3);
    EXPECT_EQ(b[kRecord0 + 3], 2);
    EXPECT_EQ(ValueAt<uint32_t>(b, kRecord0 + 48), 17u);

    // Neither an id nobody has nor one deleted (another register's edit) changes a byte.
    TCDB.Delete(9);
    EXPECT_EQ(Stored(), b);
    EXPECT_EQ(TCDB.Update(Employee("Anna", 3, {kJobStatusCashier}, 0)), 1);
    CEmployee gone = Employee("Anna", 3, {kJobStatusCashier}, 0);
    gone.EmployeeId = 1;
    EXPECT_EQ(TCDB.Update(gone), 1);
    EXPECT_EQ(Stored(), b);

    CEmployee cy = TCDB.Employees[0];
    cy.ClockedIn = 0;
    cy.CurrentJob = 0;
    cy.OpenPunchRecord = 0;
    cy.EmployeeLevel = 5;
    SetFieldText(cy.Name, "Cyril");
    EXPECT_EQ(TCDB.Update(cy), 0);
    b = Stored();
    EXPECT_EQ(b[kRecord0 + 2], 5);
    EXPECT_EQ(TextAt(b, kRecord0 + 122), "Cyril");
    EXPECT_EQ(b[kRecord0 + 0], 1);
    EXPECT_EQ(b[kRecord0 + 3], 2);
    EXPECT_EQ(ValueAt<uint32_t>(b, kRecord0 + 48), 17u);
}

TEST_F(EmployeeChangeTest, FindOrAddByNameFindsTheCleanedNameOrAddsIt) {
    TCDB.Delete(1);
    bool full = true;
    EXPECT_EQ(TCDB.FindOrAddByName("  bo\r\n", 4, full), 2);
    EXPECT_FALSE(full);
    EXPECT_EQ(Stored()[4], 2);

    EXPECT_EQ(TCDB.FindOrAddByName("\"Dag\"", kJobStatusStaff, full), 4);
    auto b = Stored();
    const size_t dag = kRecord0 + 2 * 820;
    EXPECT_EQ(b[dag + 1], 4);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + dag + 8, b.begin() + dag + 12)), (std::vector<uint8_t>{3, 2, 2, 2}));
    EXPECT_EQ(b[5], 5);
    EXPECT_EQ(TCDB.FindOrAddByName("Dag", kJobStatusStaff, full), 4);

    // A name longer than a screen name is found again by what was stored of it.
    const uint8_t max = TCDB.FindOrAddByName("Maximilian Andersen", kJobStatusCashier, full);
    EXPECT_EQ(TextAt(Stored(), kRecord0 + 3 * 820 + 122), "Maximilian Anders");
    EXPECT_EQ(TCDB.FindOrAddByName("Maximilian Andersen", kJobStatusCashier, full), max);
    EXPECT_EQ(Stored()[4], 4);
}

TEST_F(EmployeeChangeTest, TwoRegistersAddingAtOnceKeepBoth) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    auto add = [](const char* name) {
        return [name] {
            bool full = false;
            return TCDB.FindOrAddByName(name, kJobStatusCashier, full) != 0 ? 0 : 1;
        };
    };
    auto [first, second] = RunTogether(add("Eva"), add("Finn"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    TCDB.Load();
    EXPECT_EQ(TCDB.EmployeeCount, 5);
    EXPECT_GE(TCDB.GetIndexByName("Eva"), 3);
    EXPECT_GE(TCDB.GetIndexByName("Finn"), 3);
    EXPECT_NE(TCDB.GetID("Eva"), TCDB.GetID("Finn"));
}

TEST_F(EmployeeChangeTest, AFullTableRefusesAndIdsPastTheCounterAreFree) {
    // The counter has gone round: 0 and the ids in use are passed.
    TCDB.NextId = 0;
    TCDB.Employees[2].EmployeeId = 4;
    TCDB.Save();
    CEmployee dag = Employee("Dag", 2, {kJobStatusStaff}, 0);
    EXPECT_EQ(TCDB.Add(dag), 3);
    EXPECT_EQ(TCDB.NextId, 4);
    EXPECT_EQ(TCDB.Add(dag), 5);

    for (int i = TCDB.EmployeeCount; i < kMaxEmployees; ++i) TCDB.Employees[i].EmployeeId = static_cast<uint8_t>(i + 1);
    TCDB.EmployeeCount = kMaxEmployees;
    TCDB.Save();
    const auto before = Stored();
    MessageBoxRecorder boxes;
    EXPECT_EQ(TCDB.Add(dag), 0);
    bool full = false;
    EXPECT_EQ(TCDB.FindOrAddByName("Eva", kJobStatusCashier, full), 0);
    EXPECT_TRUE(full);
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"The employee table is full.\n\nNo more than 255 employees can be stored."}));
    EXPECT_EQ(Stored(), before);
}

TEST_F(EmployeeChangeTest, PasswordsAreKeptAsHashesUnderTheId) {
    EXPECT_EQ(TCDB.GetIDByPassword("4711"), 1);
    const auto b = Stored();
    EXPECT_EQ(std::string(b.begin(), b.end()).find("4711"), std::string::npos);
    EXPECT_EQ(TextAt(b, kRecord0 + 112), kSecretMarker);

    // The marker keeps the hash; a typed one replaces it; an empty field removes it.
    CEmployee anna = TCDB.Employees[0];
    ASSERT_EQ(TCDB.Update(anna), 0);
    EXPECT_EQ(TCDB.GetIDByPassword("4711"), 1);
    SetFieldText(anna.EmployeePassword, "abc9");
    ASSERT_EQ(TCDB.Update(anna), 0);
    EXPECT_EQ(TCDB.GetIDByPassword("ABC9"), 1);
    EXPECT_EQ(TCDB.GetIDByPassword("4711"), 0);
    SetFieldText(anna.EmployeePassword, "4711");
    ASSERT_EQ(TCDB.Update(anna), 0);

    // A deleted employee's password goes with it, so an id handed out again inherits none.
    TCDB.Delete(1);
    EXPECT_EQ(TCDB.GetIDByPassword("4711"), 0);
    TCDB.NextId = 1;
    TCDB.Save();
    CEmployee again = Employee("Eva", 3, {kJobStatusCashier}, 0);
    SetFieldText(again.EmployeePassword, std::string(kSecretMarker));
    ASSERT_EQ(TCDB.Add(again), 1);
    EXPECT_EQ(TCDB.GetIDByPassword("4711"), 0);
}

}  // namespace
