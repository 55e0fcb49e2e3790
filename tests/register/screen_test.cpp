// The register maximised on a cashier's screen, saved as a picture: run by CTest on the screens
// of screen_*.json (TILLORA_SCREEN names the one in use).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "accounts/payments.h"
#include "register/hooks.h"
#include "register/touch.h"
#include "register_support.h"
#include "resources/touch.h"
#include "store/invoices.h"
#include "store/sales_io.h"
#include "support/ui_driver.h"

namespace {

class RegisterScreen : public RegisterTest {};

TEST_F(RegisterScreen, MaximisedWindowShowsTheSaleWhole) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    RingUpSale(CurrentSale);
    CPayment cash;
    cash.PayType = 1;
    cash.Amount = 20.00f;
    cash.InvoiceNumber = CurrentSale.InvoiceNumber;
    ASSERT_FALSE(cash.Add());
    CurrentSale.PaymentCount = 1;
    CurrentSale.SlotPayment[0] = cash.PaymentNumber;

    const std::string png = (std::filesystem::absolute(".") / ("register_" + std::string(screen) + ".png")).string();
    CUiDriver driver;
    driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        const CSize client = d.ClientSize();
        const CRect work = GetWorkArea();
        EXPECT_EQ(client.cx, work.Width());
        // Every shown control lies whole inside the client area.
        for (int id : CTouchLayout::Ids(Register.LayoutSettings())) {
            if (!d.IsVisible(id) || id == IDC_TOUCH_CATEGORY_FRAME) continue;
            const CRect r = d.ControlRect(id);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy)
                << id << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        }
        ASSERT_EQ(d.RowCount(IDC_TOUCH_SALE_LINES), 12);
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 10, 0), "w000");
        EXPECT_EQ(d.RowText(IDC_TOUCH_SALE_LINES, 11, 4), "16.71");
        EXPECT_TRUE(d.SavePng(png)) << png;
        std::cout << "Register picture: " << png << "\n";
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
    RegisterOpen = 0;
}

TEST_F(RegisterScreen, NavigationListShowsTheRecentSales) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    if (!screen) GTEST_SKIP() << "run by CTest on a configured screen";
    ReadInvoiceCount(InvoiceCount);
    CSale sale;
    for (int n = 0; n < 8; ++n) {
        ASSERT_EQ(sale.NewInvoice(), n);
        sale.Total = 5.25f * (n + 1);
        sale.Open = n % 3 == 0 ? 1 : 0;
        if (n == 6) {
            sale.Flags |= kSaleWaiting;
            SetFieldText(sale.Name, "Window seat");
        }
        ASSERT_EQ(sale.Save(), n);
    }
    ASSERT_TRUE(LoadSale(7));
    LocalSet.ListFlags |= 0x20;  // Show Navigate window
    InstallRegisterOperations();
    RegisterHooks.SendOrder = [](CTouch&) {};
    const std::string png = (std::filesystem::absolute(".") / ("register_list_" + std::string(screen) + ".png")).string();
    CUiDriver driver;
    driver.OnDialog(IDD_TOUCH, [&](CWindowProbe& d) {
        driver.Pump();
        ASSERT_EQ(d.RowCount(IDC_TOUCH_NAV_LIST), 8);
        EXPECT_EQ(d.RowText(IDC_TOUCH_NAV_LIST, 0, 0), "7");
        EXPECT_EQ(d.RowText(IDC_TOUCH_NAV_LIST, 1, 3), "W* Window seat");
        EXPECT_EQ(d.SelectedRow(IDC_TOUCH_NAV_LIST), 0);
        EXPECT_EQ(d.Text(IDC_TOUCH_NAV_CASHIER), "Ekspedient Salg");
        EXPECT_EQ(d.Text(IDC_TOUCH_NAV_STAFF), "Medarbejder Salg");
        EXPECT_EQ(d.Text(IDC_TOUCH_ENTRY_LABEL), "Vare#");
        const CRect list = d.ControlRect(IDC_TOUCH_NAV_LIST);
        EXPECT_TRUE(list.right <= d.ClientSize().cx && list.bottom <= d.ClientSize().cy);
        EXPECT_TRUE(d.SavePng(png)) << png;
        std::cout << "Register picture: " << png << "\n";
        // A click on a row opens that sale.
        d.PickRow(IDC_TOUCH_NAV_LIST, 2);
        EXPECT_EQ(CurrentSale.InvoiceNumber, 5);
        EXPECT_EQ(d.Caption(), "Salgsvindue,  Kasse #2,  Faktura #5");
        Register.EndDialog(IDCANCEL);
    });
    Register.DoModal();
    RegisterHooks = CRegisterHooks();
    LocalSet.ListFlags &= ~0x20;
    RegisterOpen = 0;
    ReleaseSaleLock();
}

}  // namespace
