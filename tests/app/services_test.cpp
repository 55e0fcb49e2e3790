// The program's start gives the folders below the shell every service they ask of it: a
// service left out would leave its folder with its do-nothing default and nothing would say so.
#include <string>
#include <utility>
#include <vector>

#include "accounts/payments.h"
#include "app/services.h"
#include "input/keyboard.h"
#include "platform/launch.h"
#include "register/hooks.h"
#include "sale/sale.h"
#include "sale/shell.h"
#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/localset.h"
#include "store/progress.h"
#include "support/test_support.h"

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
    const CSaleShell& shell = SaleShell();
    const std::vector<std::pair<const char*, bool>> given = {
        {"VoidThisSale", bool(shell.VoidThisSale)},
        {"EditThisSale", bool(shell.EditThisSale)},
        {"PrintOnPrinter", bool(shell.PrintOnPrinter)},
        {"PrintOnAllPrinters", bool(shell.PrintOnAllPrinters)},
        {"PrintCorrectionOnPrinters", bool(shell.PrintCorrectionOnPrinters)},
        {"EmailReports", bool(shell.EmailReports)},
        {"ShowOptimizePoints", bool(shell.ShowOptimizePoints)},
        {"RefreshRegisterSale", bool(shell.RefreshRegisterSale)},
        {"OpenCalculator", bool(shell.OpenCalculator)},
        {"RunFunction", bool(RegisterHooks.RunFunction)},
        {"Finish", bool(RegisterHooks.Finish)},
        {"SendOrder", bool(RegisterHooks.SendOrder)},
        {"RefreshSalesList", bool(RegisterHooks.RefreshSalesList)},
        {"SetFilterCaptions", bool(RegisterHooks.SetFilterCaptions)},
    };
    for (const auto& [name, set] : given) EXPECT_TRUE(set) << name;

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

    // Long store work shows the progress window.
    EXPECT_NE(NewProgress(), nullptr);

    // The keyboard is the shell's launcher: with no keyboard program to be found it says so.
    SetProgramSearchPath(Root);
    MessageBoxRecorder boxes;
    OpenOnScreenKeyboard();
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("On Screen Keyboard"), std::string::npos) << boxes.Texts[0];
}

}  // namespace
