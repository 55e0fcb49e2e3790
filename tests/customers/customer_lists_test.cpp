// The customer lists with amounts and dates: customers with a balance and the bad checks.
#include "store/customers/customer_fixture.h"
#include "customers/customer_lists.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/badchecks.h"
#include "store/localset.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {

constexpr UINT IDD_CUSTOMER_AMOUNT_LISTS = 9502;
constexpr int IDC_BALANCES = 101;
constexpr int IDC_CHECKS = 102;

// Nothing uses this object by name; building it makes the dialog known under its id before a
// fixture creates the window. Both lists sort their first column, which the order checks below
// depend on.
const CDialogResource AmountLists(
    {IDD_CUSTOMER_AMOUNT_LISTS, 0, 0, 420, 100, "Customers", WS_CAPTION, "MS Sans Serif", 8, 0,
     {Control("", IDC_BALANCES, CtlKind::ListView, LVS_REPORT | LVS_SORTASCENDING | WS_BORDER, 7, 7, 200, 80),
      Control("", IDC_CHECKS, CtlKind::ListView, LVS_REPORT | LVS_SORTASCENDING | WS_BORDER, 213, 7, 200, 80)}});

// Keeps a real window with two list controls, since the fill functions work on controls and not on
// plain rows. The window has to be created before the controls can be fetched, and the columns
// must exist before a row can hold more than its first text.
class CustomerListsTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        ASSERT_TRUE(Window.Create());
        Window.ShowWindow(SW_SHOW);
        Balances = static_cast<CListCtrl*>(Window.GetDlgItem(IDC_BALANCES));
        Checks = static_cast<CListCtrl*>(Window.GetDlgItem(IDC_CHECKS));
        for (int column = 0; column < 4; ++column) Balances->InsertColumn(column, "", LVCFMT_LEFT, 50);
        for (int column = 0; column < kBadCheckColumns; ++column) Checks->InsertColumn(column, "", LVCFMT_LEFT, 50);
    }
    void TearDown() override {
        Window.DestroyWindow();
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }

    CUiDriver Driver;
    CDialog Window{IDD_CUSTOMER_AMOUNT_LISTS};
    // Both pointers refer to controls that belong to Window and are of no use once it is
    // destroyed.
    CListCtrl* Balances = nullptr;
    CListCtrl* Checks = nullptr;
};

}  // namespace

TEST_F(CustomerListsTest, BalancesShowAsNumberTextWithCreditsInAngleBrackets) {
    struct Case { const char* name; float balance; };
    // 0.0005 is treated as paid, like 0, so four customers give two rows.
    const Case cases[] = {{"Owes", 12.5f}, {"Credit", -5.0f}, {"Paid", 0.0005f}, {"Zero", 0.0f}};
    for (const auto& c : cases) {
        CCustomer customer = MakeCustomer(c.name, std::string(c.name) + " Inc");
        customer.Balance = c.balance;
        EXPECT_TRUE(customer.Add());
    }
    const auto rows = CustomerBalanceRows();
    ASSERT_EQ(rows.size(), 2u);
    // The rows come in the order the customers were added, with the id in Column3; sorting is left
    // to the control.
    EXPECT_EQ(rows[0].Text, "Owes");
    EXPECT_EQ(rows[0].Column1, FormatNumber(12.5f));
    EXPECT_EQ(rows[0].Column2, "Owes Inc");
    EXPECT_EQ(rows[0].Column3, "1");
    EXPECT_EQ(rows[1].Column1, "<" + FormatNumber(5.0f) + ">");
    EXPECT_EQ(rows[1].Column1, "<5.00>");

    // A row from before must be gone after the fill, or the count would be 3.
    Balances->InsertItem(0, "left over");
    FillCustomerListWithBalance(*Balances);
    ASSERT_EQ(Balances->GetItemCount(), 2);
    EXPECT_EQ(Balances->GetItemText(0, 0), "Credit") << "the list sorts its rows";
    EXPECT_EQ(Balances->GetItemText(0, 1), "<5.00>");
    EXPECT_EQ(Balances->GetItemText(0, 2), "Credit Inc");
    EXPECT_EQ(Balances->GetItemText(0, 3), "2");
}

TEST_F(CustomerListsTest, BadCheckRowsShowTheSevenColumnsOfOneCustomerOrAll) {
    const uint16_t ann = AddCustomer("Ann");
    CBadCheck check = Check(ann, 812, 3001, 1234.5f);
    check.Date = CDateTime::FromParts(2024, 3, 9, 14, 30);
    SetFieldText(check.Cashier, "Kim");
    SetFieldText(check.SalesStaff, "Lee");
    check.Add();
    Check(0, 0, 17, 5.0f).Add();
    // Neither customer 0 nor 77 exists, so both checks come out with a blank name instead of being
    // dropped.
    Check(77, 0, 18, 6.0f).Add();  // a customer who is gone

    std::vector<CBadCheckRow> rows;
    ASSERT_TRUE(BadCheckRows(ann, rows));
    ASSERT_EQ(rows.size(), 1u);
    // The columns follow the order of the window, not of the record: the record number 3001 stands
    // second and the check number 812 fifth.
    const CBadCheckRow expected = {"Ann", "3001", FormatNumber(1234.5f), FormatDateTime(check.Date, 0),
                                   "812", "Kim", "Lee"};
    EXPECT_EQ(rows[0], expected);
    EXPECT_EQ(rows[0][2], "1,234.50");

    // Id 0 asks for the checks of every customer, not just the one stored with id 0.
    ASSERT_TRUE(BadCheckRows(0, rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "");
    EXPECT_EQ(rows[2][0], "");
}

TEST_F(CustomerListsTest, BadChecksStandInCustomerOrder) {
    const uint16_t zed = AddCustomer("Zed");
    const uint16_t amy = AddCustomer("Amy");
    uint16_t number = 100;
    // Zed is added first and has the first check, so neither id order nor file order would put Amy
    // on top.
    for (uint16_t id : {zed, amy, zed}) {
        CBadCheck check;
        check.CustomerId = id;
        check.CheckNumber = number++;
        check.RecordNumber = 0;
        check.Amount = 10;
        check.Add();
    }
    Checks->InsertItem(0, "left over");
    ASSERT_TRUE(FillBadCheckList(*Checks, 0));
    ASSERT_EQ(Checks->GetItemCount(), 3);
    EXPECT_EQ(Checks->GetItemText(0, 0), "Amy");
    EXPECT_EQ(Checks->GetItemText(2, 0), "Zed");
    EXPECT_EQ(Checks->GetItemText(0, 2), "10.00");

    ASSERT_TRUE(FillBadCheckList(*Checks, amy));
    EXPECT_EQ(Checks->GetItemCount(), 1);
    // A customer without checks also gives false, but here the list is emptied.
    EXPECT_FALSE(FillBadCheckList(*Checks, 999));
    EXPECT_EQ(Checks->GetItemCount(), 0);

    // A file that another register keeps holding leaves the list as it was.
    FillBadCheckList(*Checks, 0);
    CFile holder;
    ASSERT_TRUE(holder.Open(Data + "BadChx.tlr", OpenFlags::ReadWrite));
    // A low bound makes the fill give up soon instead of waiting for the holder. It is
    // process-wide, so the usual bound is set again right after.
    SetSharingRetryBound(50);
    EXPECT_FALSE(FillBadCheckList(*Checks, 0));
    SetSharingRetryBound(30000);
    EXPECT_EQ(Checks->GetItemCount(), 3);
}

