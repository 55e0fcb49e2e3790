// The access check: levels, the manager, master and employee passwords, and the log entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/access.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "resources/pad.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/master_password.h"
#include "support/staff_support.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Checks who the access check lets through and what it leaves behind: the level and user in
// LocalSet, log entries, message boxes and beeps. CheckSecurity answers true for a refusal. A test
// queues the pad's reply with Answer before the call, since the pad is modal and the driver must
// be ready when it opens. Prompts, Sounds and the log file hold what happened for the later
// expectations.
class AccessTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        LocalSet.SecurityOn = 1;
        LocalSet.Cashier = 4;
        SetSoundService(&Sounds);
    }
    // Sounds is a member and dies with the fixture, so the global sound service must let go of its
    // address first.
    void TearDown() override {
        SetSoundService(nullptr);
        TCDB = CEmployeeTable();
        DataFolderTest::TearDown();
    }

    static void AddEmployee(uint8_t id, uint8_t level, const char* password) {
        AddTestEmployee(id, level, "");
        TCDB.Save();
        ASSERT_TRUE(TCDB.SetPassword(id, password));
    }
    // The pad answers with text; the prompt it showed is kept.
    void Answer(const std::string& text) {
        // The text is captured by value because the handler runs later, inside CheckSecurity or
        // LogIn, when the argument is gone.
        Driver.OnDialog(IDD_PAD, [this, text](CWindowProbe& d) {
            Prompts.push_back(d.Text(IDC_PAD_PROMPT));
            d.SetText(IDC_PAD_ENTRY, text);
            d.Click(IDOK);
        });
    }
    std::vector<CActivityEntry> Log() const { return ReadActivityLog(DataPath("Log.tlr")); }
    int Beeps() const {
        int n = 0;
        for (const auto& call : Sounds.Calls())
            if (call.What == "Beep" && call.Frequency == 100 && call.Milliseconds == 200) ++n;
        return n;
    }

    CUiDriver Driver;
    CRecordingSoundService Sounds;
    std::vector<std::string> Prompts;
};

// No pad reply is queued, as none of these three checks should ask: security is off, level 4 is
// enough, or the right needs level 0. Passing is still logged, under the cashier's number.
TEST_F(AccessTest, WithoutAPromptWhenSecurityIsOffOrTheLevelSuffices) {
    LocalSet.SecurityOn = 0;
    EXPECT_FALSE(CheckSecurity(0));
    LocalSet.SecurityOn = 1;
    LocalSet.SecurityLevel = 4;
    EXPECT_FALSE(CheckSecurity(kRightExitProgram));
    Head.RightLevels[9] = 0;
    EXPECT_FALSE(CheckSecurity(9));
    const auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    for (const auto& entry : log) {
        EXPECT_EQ(entry.Employee, 4);
        EXPECT_EQ(entry.Result, 1);
    }
    EXPECT_EQ(log[1].Code, kRightExitProgram);
    EXPECT_EQ(LocalSet.SecurityLevel, 4);
}

TEST_F(AccessTest, ManagerPasswordIgnoresCaseAndTheMasterOnlyMatchesExactly) {
    ASSERT_EQ(SetManagerPassword("aBC123"), SecretResult::Ok);
    ASSERT_TRUE(SetMasterPassword("Mst9"));
    MessageBoxRecorder boxes;
    struct Case { const char* entered; bool refused; };
    const Case cases[] = {{"Abc123", false}, {"Mst9", false}, {"mst9", true}, {"", true}};
    for (const auto& c : cases) {
        // Level 4 is too low for right 9, so the pad opens. User 9 is a marker that must turn into
        // 0, as neither password belongs to an employee.
        LocalSet.SecurityLevel = 4;
        LocalSet.SecurityUser = 9;
        Answer(c.entered);
        EXPECT_EQ(CheckSecurity(9), c.refused) << c.entered;
        EXPECT_EQ(LocalSet.SecurityLevel, c.refused ? 0 : 7) << c.entered;
        EXPECT_EQ(LocalSet.SecurityUser, 0) << c.entered;
    }
    EXPECT_EQ(Prompts[0], "Momsvindue");
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"Password doesn't match.", "Password doesn't match."}));
    const auto log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Employee, 0);
    EXPECT_EQ(log[2].Employee, 4);  // a refusal is booked to the logged cashier
    EXPECT_EQ(log[2].Result, 0);
}

TEST_F(AccessTest, EmployeesGiveTheirOwnLevelAndRefusalsResetIt) {
    AddEmployee(3, 2, "11");
    AddEmployee(5, 6, "22");
    AddEmployee(7, 6, "22");
    MessageBoxRecorder boxes;

    // Employees 5 and 7 share this password and level. The check takes the earlier one, 5, while
    // LogIn further down takes 7.
    Answer("22");
    EXPECT_FALSE(CheckSecurity(9));
    EXPECT_EQ(LocalSet.SecurityUser, 5);
    EXPECT_EQ(LocalSet.SecurityLevel, 6);

    // Level 6 from the first answer would satisfy the right without a prompt, so it is cleared.
    LocalSet.SecurityLevel = 0;
    Answer("11");
    EXPECT_TRUE(CheckSecurity(9));
    // A known password with too low a level, 2 here, gets its own message and no beep; an unknown
    // one gets the other message and a beep.
    EXPECT_EQ(boxes.Texts.back(), "Access Denied!");
    EXPECT_EQ(Beeps(), 0);

    Answer("99");
    EXPECT_TRUE(CheckSecurity(9));
    EXPECT_EQ(boxes.Texts.back(), "Password doesn't match.");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(LocalSet.SecurityLevel, 0);
    EXPECT_EQ(LocalSet.SecurityUser, 0);

    // A cancelled prompt beeps and refuses.
    Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    EXPECT_TRUE(CheckSecurity(9));
    EXPECT_EQ(Beeps(), 2);

    const auto log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Employee, 5);
    EXPECT_EQ(log[0].Result, 1);
    for (size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i].Result, 0);

    // The register's log-in takes the later of two employees with one password, silently.
    Answer("22");
    LogIn();
    EXPECT_EQ(LocalSet.SecurityUser, 7);
    Answer("99");
    LogIn();
    EXPECT_EQ(LocalSet.SecurityUser, 0);
    EXPECT_EQ(LocalSet.SecurityLevel, 0);
    EXPECT_EQ(Log().size(), 4u);
    EXPECT_EQ(Prompts.back(), "Password");
}

TEST_F(AccessTest, AMasterPasswordFileOthersCouldReadIsNotTrusted) {
    ASSERT_TRUE(SetMasterPassword("Mst9"));
    EXPECT_TRUE(CheckMasterPassword("Mst9"));
    // The add option leaves the owner's bits as they are, so the group's read bit is the one
    // difference between the accepted and the refused call with the same password.
    std::filesystem::permissions(MasterPasswordPath(), std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    EXPECT_FALSE(CheckMasterPassword("Mst9"));
    ASSERT_TRUE(SetMasterPassword(""));
    EXPECT_FALSE(CheckMasterPassword("Mst9"));
}

}  // namespace
