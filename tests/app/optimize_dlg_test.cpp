/*
 * Runs the optimize dialog against real data files and reads what it shows. The fixture saves paid
 * invoices through CSale, builds Pymnt.tlr byte by byte, and clears the global product and
 * customer indexes, whose counts a test can then set directly. COptSales::Advance and
 * COptPay::Advance work from the files, so the files have to be written first. Show then opens the
 * dialog modally and hands its controls to the test's callback.
 */
#include <filesystem>
#include <functional>
#include <cstring>
#include <vector>

#include "sale/optimize_dlg.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/products.h"
#include "resources/optimize.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/payments.h"

namespace {

class OptimizeDlgTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        ProductIndex = CProductIndexHeader{};
        CustomerIndex = CCustomerIndexHeader();
    }

    void AddPaidInvoices(int count) {
        for (int k = 0; k < count; ++k) {
            CSale sale;
            // Numbers start at 0 in an empty store, so the helper works once per test, before
            // other invoices exist. A failed ASSERT here leaves only the helper, not the calling
            // test.
            ASSERT_EQ(sale.NewInvoice(), k);
            sale.Paid = 1;
            sale.Open = 0;
            ASSERT_EQ(sale.Save(), k);
        }
    }

    // Payments with these applied flags, each of 10.
    void WritePayments(const std::vector<uint8_t>& applied) const {
        const int32_t count = static_cast<int32_t>(applied.size());
        // The offset of the record after the last one is the file size: three flags fill records 0
        // to 2, and the buffer ends at PaymentOffset(3).
        std::vector<uint8_t> bytes(PaymentOffset(count), 0);
        const CPaymentHeader header{kPaymentHeaderMark, count};
        std::memcpy(bytes.data(), &header, sizeof header);
        for (int32_t n = 0; n < count; ++n) {
            CPayment payment{};
            payment.Applied = applied[n];
            payment.Amount = 10;
            std::memcpy(bytes.data() + PaymentOffset(n), &payment, sizeof payment);
        }
        WriteBytes(Data + "Pymnt.tlr", bytes);
    }

    // Opens the window, lets act run inside it, and closes it with OK.
    void Show(const std::function<void(CWindowProbe&)>& act) {
        CUiDriver driver;
        // Registered before DoModal, which does not return until the handler has clicked OK; that
        // is why capturing act by reference holds.
        driver.OnDialog(IDD_OPTIMIZE, [&](CWindowProbe& d) {
            act(d);
            d.Click(IDOK);
        });
        COptimizeDlg window;
        EXPECT_EQ(window.DoModal(), IDOK);
    }
};

TEST_F(OptimizeDlgTest, WithEveryInvoicePaidThePointIsTheCount) {
    AddPaidInvoices(5);
    // The point stops at the first payment not applied: flags 1, 1, 0 give 2 out of 3.
    WritePayments({1, 1, 0});
    COptSales::Advance();
    COptPay::Advance();
    ProductIndex.Count = 12;
    CustomerIndex.Count = 3;
    Show([](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Optimize Numbers");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_SALES_POINT), "5");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_SALES_COUNT), "Out of 5");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PAY_POINT), "2");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PAY_COUNT), "Out of 3");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PRODUCTS), "Products:  12");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_CUSTOMERS), "Customers:  3");
    });
}

TEST_F(OptimizeDlgTest, MissingFilesShowZeroAndLeaveTheCountsEmpty) {
    std::filesystem::remove(Data + "Invs.tlr");
    Show([](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_SALES_POINT), "0");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_SALES_COUNT), "");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PAY_POINT), "0");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PAY_COUNT), "");
    });
    // Looking at the window must not create the missing invoice file or a file for the point.
    EXPECT_FALSE(std::filesystem::exists(Data + "Invs.tlr"));
    EXPECT_FALSE(std::filesystem::exists(Data + "OptSales.tlr"));
}

TEST_F(OptimizeDlgTest, ResetScansBothFilesFromTheStart) {
    AddPaidInvoices(4);
    WritePayments({1, 1, 1, 1});
    COptSales::Advance();
    COptPay::Advance();
    // Another register changed payment 1 without lowering the point.
    WritePayments({1, 0, 1, 1});
    Show([](CWindowProbe& d) {
        // The point was advanced to 4 before the flags changed, and opening the window does not
        // scan again. Reset does: it stops at payment 1, while the four paid invoices still give
        // 4.
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PAY_POINT), "4");
        d.Click(IDC_OPTIMIZE_RESET);
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_PAY_POINT), "1");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_SALES_POINT), "4");
        EXPECT_EQ(d.Text(IDC_OPTIMIZE_SALES_COUNT), "Out of 4");
    });
}

}  // namespace
