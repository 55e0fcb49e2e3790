// The program's start gives the folders below the shell every service they ask of it: a
// service left out would leave its folder with its do-nothing default and nothing would say so.
#include <string>
#include <vector>

#include "app/services.h"
#include "platform/keyboard.h"
#include "platform/launch.h"
#include "resources/bad_checks.h"
#include "resources/customer_find.h"
#include "resources/pad.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/progress.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/payments.h"

namespace {

constexpr int kAnyRight = 1;

class ShellServicesTest : public DataFolderTest {
protected:
    void SetUp() override {
        ResetLinkedFolders();  // nothing installed, as a new process starts
        DataFolderTest::SetUp();
        InstallShellServices();
    }
};

TEST_F(ShellServicesTest, TheStartInstallsEveryServiceOfTheFoldersBelow) {
    // The rights: without the shell's check every right is refused.
    LocalSet.SecurityOn = 0;
    EXPECT_FALSE(AccessRefused(kAnyRight));

    // The activity log names the current sale and its cashier.
    CurrentSale.InvoiceNumber = 12;
    CurrentSale.Cashier = 7;
    EXPECT_EQ(ActivitySaleCashier(), 7);

    // A payment on the current sale takes its share of the sale's taxes.
    CurrentSale.Total = 100;
    CurrentSale.Tax1 = 8;
    CPayment payment;
    payment.InvoiceNumber = 12;
    payment.Amount = 25;
    payment.PayType = 1;
    ASSERT_FALSE(payment.Post());
    EXPECT_EQ(+payment.Tax1, 2.0f);

    // The sale engine chooses customers and shows bad checks in the customer windows.
    ASSERT_TRUE(HasSaleOffice());
    {
        CUiDriver driver;
        bool shown = false;
        driver.OnDialog(IDD_BAD_CHECKS_FIND, [&](CWindowProbe& find) {
            shown = true;
            find.Click(IDOK);
        });
        SaleOffice().ShowBadChecks(0);
        EXPECT_TRUE(shown);
        // The accounts' finder, which only picks, is "Select Customer" too.
        driver.OnDialog(IDD_CUSTOMER_FIND, [](CWindowProbe& find) { find.Click(IDCANCEL); });
        uint16_t chosen = 0;
        EXPECT_FALSE(SaleOffice().ChooseCustomer("", chosen, true));
        EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{IDD_BAD_CHECKS_FIND, IDD_CUSTOMER_FIND}));
    }

    // Long store work shows the progress window.
    EXPECT_NE(NewProgress(), nullptr);

    // The keyboard is the shell's launcher: with no keyboard program to be found it says so.
    SetProgramSearchPath(Root);
    MessageBoxRecorder boxes;
    OpenOnScreenKeyboard();
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("On Screen Keyboard"), std::string::npos) << boxes.Texts[0];
}

// The password pad and the log-in that the access check gives the folders below it.
TEST_F(ShellServicesTest, TheStartGivesThePasswordPadAndTheLogIn) {
    CUiDriver driver;
    driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) {
        pad.SetText(IDC_PAD_ENTRY, "4711");
        pad.Click(IDOK);
    });
    std::string entered;
    EXPECT_TRUE(AskPasswordPad("Password", entered));
    EXPECT_EQ(entered, "4711");

    ASSERT_EQ(SetManagerPassword("2468"), SecretResult::Ok);
    driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) {
        pad.SetText(IDC_PAD_ENTRY, "2468");
        pad.Click(IDOK);
    });
    AskLogIn();
    EXPECT_EQ(LocalSet.SecurityLevel, 7);
}

}  // namespace
