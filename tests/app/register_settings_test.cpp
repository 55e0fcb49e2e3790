// The register's menu runs the main window's settings commands, with their rights, and shows
// the sale again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/main_window.h"
#include "register/register_support.h"
#include "register/touch.h"
#include "resources/pad.h"
#include "resources/settings.h"
#include "resources/stock_warn.h"
#include "resources/touch.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/invoices.h"
#include "support/staff_support.h"
#include "support/ui_driver.h"

namespace {

// Serves both as the index into Head.RightLevels and as the code looked for in the activity log.
constexpr int kRightGeneralSettings = 6;

// The back office behind the register takes its menu commands, as the main window does.
class CBackOffice : public CDialog {
public:
    CBackOffice() : CDialog(IDD_STOCK_WARN) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A menu command arrives with lParam 0 and its id in the low word of wParam, while a
        // control sends its handle in lParam. Whatever is not a settings command goes on to the
        // dialog.
        if (lParam == 0 && CMain().RunSettingsCommandById(LOWORD(wParam))) return TRUE;
        return CDialog::OnCommand(wParam, lParam);
    }
};

// A register on an open sale of one coffee, in front of the back office.
class RegisterSettingsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Security is off while the sale is built; the test turns it on once its levels are set.
        LocalSet.SecurityOn = 0;
        ReadInvoiceCount(InvoiceCount);
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        // The number is held across Clear and put back, so that Save below stores the sale under
        // n.
        const int32_t n = CurrentSale.InvoiceNumber;
        CurrentSale.Clear();
        CurrentSale.InvoiceNumber = n;
        CurrentSale.Open = 1;
        ASSERT_EQ(CurrentSale.AddProduct("C100", -1, 0, 1.0f, 0, kTopLine), 0);
        ASSERT_EQ(CurrentSale.Save(), n);
        ASSERT_TRUE(Office.Create(IDD_STOCK_WARN));
        // The office window is created first, since from here on it receives the commands meant
        // for the main window.
        SetMainWindow(&Office);
    }
    void TearDown() override {
        // Undone in reverse: the main window pointer is dropped before the window it points to is
        // destroyed. The globals are reset before the base class cleans up.
        SetMainWindow(nullptr);
        Office.DestroyWindow();
        RegisterOpen = 0;
        ReleaseSaleLock();
        TCDB = CEmployeeTable();
        RegisterTest::TearDown();
    }
    void Run(const std::function<void()>& action) {
        // The action runs while the register is open, with the first sale line selected.
        RunRegister(Driver, [&](CWindowProbe&) {
            SelectedLine = 0;
            action();
        });
    }
    // A manager at level 5 whose password the pad is given.
    void Password() {
        AddTestEmployee(9, 5, "");
        TCDB.Save();
        ASSERT_TRUE(TCDB.SetPassword(9, "4711"));
        // Only queues the answer, so this has to be called before the command that brings up the
        // pad.
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& d) {
            d.SetText(IDC_PAD_ENTRY, "4711");
            d.Click(IDOK);
        });
    }
    // Reads the log file itself, so it shows that the check was recorded, not just that the pad
    // appeared.
    bool Asked(int right) const {
        const auto log = ReadActivityLog(DataPath("Log.tlr"));
        return std::any_of(log.begin(), log.end(), [right](const CActivityEntry& e) { return e.Code == right; });
    }

    CBackOffice Office;
    CUiDriver Driver;
};

TEST_F(RegisterSettingsTest, GeneralSettingsKeepTheLevelAndShowTheNewSettings) {
    // Level 2 is below the 5 that the right needs, so the command has to ask. The manager's
    // password lets this one command through, and the level must still be 2 afterwards.
    LocalSet.SecurityLevel = 2;
    Head.RightLevels[kRightGeneralSettings] = 5;
    LocalSet.SecurityOn = 1;
    Run([&] {
        Password();
        Driver.OnDialog(IDD_SETTINGS, [](CWindowProbe& d) {
            // Changes the sale in memory while the settings are open. The list can show the new
            // text only if the register fills its lines again after the dialog closes.
            SetFieldText(CurrentSale.Items[0].Description, "Dark coffee");
            d.Click(IDOK);
        });
        ASSERT_NE(Register.GetMenu(), nullptr);
        Register.SendCommand(kMenuGeneralSettings);
        EXPECT_TRUE(Asked(kRightGeneralSettings));
        EXPECT_EQ(LocalSet.SecurityLevel, 2);
        EXPECT_EQ(Register.SaleLines().GetItemText(0, 2), "Dark coffee") << "the sale lines shown again";
    });
}

}  // namespace
