// "Auto Task": the account each pay type's Z-out total goes into.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/acc_auto.h"
#include "accounts/accounts.h"
#include "accounts/auto_task.h"
#include "platform/text.h"
#include "resources/auto_task.h"
#include "store/head.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Runs the Auto Task window under a scripted driver and then reads the settings file's raw bytes,
// so the screen and the stored layout are checked separately. A test adds the accounts it needs,
// passes Run a lambda that picks rows and closes the window, and compares the file through
// StoredAccounts. Accounts are told apart by number, which follows the order of adding, so the
// expected values depend on that order.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

class AutoTaskTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head and TermTable are globals, so they are reset here and a test does not see what the
        // one before it left.
        Head = CHead();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
    }
    static void AddAccount(const std::string& name, uint8_t type, uint16_t parent = 0) {
        CAccount account;
        SetFieldText(account.Name, name);
        account.Type = type;
        account.Parent = parent;
        ASSERT_TRUE(account.Add()) << name;
    }
    // Reads the file without going through CAccAuto, so a change in the stored layout shows up.
    // Pay type p has a 16-bit account number at 1504 + 2p, which puts type 6 at 1516.
    static std::vector<uint16_t> StoredAccounts() {
        const std::vector<uint8_t> bytes = ReadBytes(AccAutoPath());
        std::vector<uint16_t> numbers;
        for (int p = 0; p < kAccAutoPayTypes; ++p) numbers.push_back(ValueAt<uint16_t>(bytes, 1504 + 2 * static_cast<size_t>(p)));
        return numbers;
    }
    // The Auto Task window, run modally with act inside it.
    intptr_t Run(CUiDriver& driver, const CTestDriver::DialogAction& act) {
        // The action has to be registered first, because DoModal returns after the window closes;
        // act must therefore click a button that closes it.
        driver.OnDialog(IDD_AUTO_TASK, act);
        CACAutoTask window;
        return window.DoModal();
    }
    // The register's smallest screen holds the whole window.
    static void ExpectFitsTheScreens(CWindowProbe& d) {
        CRect window;
        d.Window()->GetWindowRect(&window);
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40);
        }
    }
};

TEST_F(AutoTaskTest, AFreshFolderShowsNoAccountsAndMakesTheSettingsFile) {
    CUiDriver driver;
    Run(driver, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Auto Task");
        for (int row = 0; row < kAutoTaskRows; ++row) {
            // With no accounts each list holds just the empty item, and it is selected.
            EXPECT_EQ(d.RowCount(kAutoTaskListIds[row]), 1) << row;
            EXPECT_EQ(d.SelectedRow(kAutoTaskListIds[row]), 0) << row;
        }
        // Cancel, yet the file is expected afterwards, so making it cannot wait for OK.
        d.Click(IDCANCEL);
    });
    const std::vector<uint8_t> bytes = ReadBytes(AccAutoPath());
    ASSERT_EQ(bytes.size(), 1552u);
    const CDateStamp today;
    uint32_t todayBits = 0;
    std::memcpy(&todayBits, &today, sizeof todayBits);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 102), todayBits);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 898), todayBits);
    EXPECT_EQ(StoredAccounts(), std::vector<uint16_t>(kAccAutoPayTypes, 0));
}

TEST_F(AutoTaskTest, OkStoresTheChosenAccountsOfTheEightPayTypes) {
    AddAccount("Checking", 3);
    AddAccount("Savings", 3, 1);
    AddAccount("Rent", 1);
    CUiDriver driver;
    const intptr_t result = Run(driver, [&](CWindowProbe& d) {
        const char* const labels[kAutoTaskRows] = {"Kontant", "VISA",  "MC",          "Discover",
                                                   "AMEX",    "Check", "Diners Club", "Debet kort"};
        for (int row = 0; row < kAutoTaskRows; ++row) {
            EXPECT_EQ(d.Text(kAutoTaskLabelIds[row]), labels[row]) << row;
            // The empty item and three accounts, Savings included although it is a sub-account.
            ASSERT_EQ(d.RowCount(kAutoTaskListIds[row]), 4) << row;
            EXPECT_EQ(d.RowText(kAutoTaskListIds[row], 1), "Checking") << "the lists sort their names";
        }
        // List 2881 belongs to pay type 1, 2883 to type 6, and 2884 and 2887 to types 7 and 10;
        // the other lists stay on the empty item and store 0.
        EXPECT_TRUE(d.PickText(2881, "Checking"));
        EXPECT_TRUE(d.PickText(2884, "Checking"));
        EXPECT_TRUE(d.PickText(2887, "Checking"));
        EXPECT_TRUE(d.PickText(2883, "Savings"));
        ExpectTidyWindow(d, IDD_AUTO_TASK, "Auto Task", {});
        ExpectFitsTheScreens(d);
        EXPECT_TRUE(d.SavePng(Png("auto_task.png")));
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    std::vector<uint16_t> expected(kAccAutoPayTypes, 0);
    expected[1] = expected[7] = expected[10] = 1;
    expected[6] = 2;
    EXPECT_EQ(StoredAccounts(), expected);
    const std::vector<uint8_t> bytes = ReadBytes(AccAutoPath());
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 1506), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 1516), 2);

    // Opened again: each list shows its account, under the name it has now.
    CAccount savings;
    ASSERT_TRUE(savings.LoadByNumber(2));
    SetFieldText(savings.Name, "Reserve");
    ASSERT_TRUE(savings.Update());
    Run(driver, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(2881), "Checking");
        EXPECT_EQ(d.Text(2883), "Reserve");
        EXPECT_EQ(d.Text(2885), "");
        EXPECT_TRUE(d.PickRow(2881, 0));  // the empty item: no deposit
        d.Click(IDOK);
    });
    EXPECT_EQ(StoredAccounts()[1], 0);
    EXPECT_EQ(StoredAccounts()[6], 2);
}

TEST_F(AutoTaskTest, EqualNamesKeepTheirAccountsAndOtherTypesKeepTheStoredChoice) {
    AddAccount("Bank", 3);
    AddAccount("Bank", 3);
    CAccAuto settings;
    ASSERT_EQ(settings.SaveAccounts({{6, 2}, {9, 7}}), 0);  // 7: an account that does not exist
    CUiDriver driver;
    Run(driver, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(2883), "Bank");
        EXPECT_EQ(d.Text(2886), "") << "a number no account has shows the empty item";
        // Meanwhile another register chooses accounts for types this window does not show.
        CAccAuto other;
        // Written while the window is open. OK has to change just the types it shows; writing back
        // all the numbers as they were at opening would return types 2 and 12 to 0.
        ASSERT_EQ(other.SaveAccounts({{2, 1}, {12, 2}}), 0);
        d.Click(IDOK);
    });
    const std::vector<uint16_t> stored = StoredAccounts();
    EXPECT_EQ(stored[6], 2) << "the second of two accounts named alike";
    // Account 7 showed as the empty item, so OK stores 0 in its place.
    EXPECT_EQ(stored[9], 0);
    EXPECT_EQ(stored[2], 1);
    EXPECT_EQ(stored[12], 2);
}

}  // namespace
