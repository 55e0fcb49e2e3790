
/*
 * Fills list views and a combo box from the customer index held in memory, and moves a customer's
 * address fields into edit controls and back. The fixture builds a real dialog from a template
 * made in code, on top of the store fixture that supplies the data folder. The list tests put
 * customers into the store first, call a fill or search function on the control, then read back
 * what the control shows.
 */
#include "customer_fixture.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/customer_queries.h"
#include "store/localset.h"
#include "support/ui_driver.h"

namespace {

constexpr UINT IDD_CUSTOMER_LISTS = 9501;
constexpr int IDC_CUSTOMERS = 101;
constexpr int IDC_NAMES = 103;
constexpr int IDC_FIRST_FIELD = 110;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> controls = {
        Control("", IDC_CUSTOMERS, CtlKind::ListView, LVS_REPORT | LVS_SORTASCENDING | WS_BORDER, 7, 7, 200, 80),
        ComboBox(IDC_NAMES, 7, 92, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
    };
    // Six fields go in a row, so field 17 lands at x = 7 + 5 * 68 = 347 and y = 110 + 2 * 18 =
    // 146, still inside the 420 by 170 dialog.
    for (int i = 0; i < kCustomerAddressFields; ++i)
        controls.push_back(EditText(IDC_FIRST_FIELD + i, 7 + (i % 6) * 68, 110 + (i / 6) * 18, 64, 14));
    return controls;
}

const CDialogResource CustomerLists({IDD_CUSTOMER_LISTS, 0, 0, 420, 170, "Customers", WS_CAPTION, "MS Sans Serif",
                                     8, 0, Controls()});

class CustomerWindowTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        // The controls exist only once the window does, so their pointers are fetched after this.
        // A failed assertion leaves them null.
        ASSERT_TRUE(Window.Create());
        Window.ShowWindow(SW_SHOW);
        Customers = static_cast<CListCtrl*>(Window.GetDlgItem(IDC_CUSTOMERS));
        Names = static_cast<CComboBox*>(Window.GetDlgItem(IDC_NAMES));
        for (int column = 0; column < 4; ++column) Customers->InsertColumn(column, "", LVCFMT_LEFT, 50);
    }
    void TearDown() override {
        Window.DestroyWindow();
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }
    std::vector<std::string> Row(CListCtrl* list, int item, int columns) const {
        std::vector<std::string> row;
        for (int column = 0; column < columns; ++column) row.push_back(list->GetItemText(item, column));
        return row;
    }

    CUiDriver Driver;
    CDialog Window{IDD_CUSTOMER_LISTS};
    CListCtrl* Customers = nullptr;
    CComboBox* Names = nullptr;
};

}  // namespace

TEST_F(CustomerWindowTest, ListsAreEmptiedAndFilledWithinTheirLimits) {
    WriteCustomerFiles(Data, 1200);
    RefreshCustomerIndex(false);
    Customers->InsertItem(0, "left over");

    FillCustomerList(*Customers, 0);
    EXPECT_EQ(Customers->GetItemCount(), 1000);
    EXPECT_EQ(Customers->GetItemText(0, 0), "CUSTOMER 0") << "the list sorts its rows";

    FillCustomerList(*Customers, 2);
    EXPECT_EQ(Customers->GetItemCount(), 400);

    // The written names run from CUSTOMER 0 to CUSTOMER 1199. The matches are 11, 110 to 119 and
    // 1100 to 1199: 1 + 10 + 100 = 111.
    EXPECT_EQ(SearchCustomerList(*Customers, "customer 11"), 111);
    EXPECT_EQ(Customers->GetItemCount(), 111);
    EXPECT_EQ(SearchCustomerList(*Customers, ""), 300);

    FillCustomerListByGroup(*Customers, 1);
    EXPECT_EQ(Customers->GetItemCount(), 0);

    Names->AddString("left over");
    FillCustomerCombo(*Names);
    ASSERT_EQ(Names->GetCount(), 999);
    // The combo has no sort style, so its last line is the last customer added to it.
    EXPECT_EQ(Names->GetLBText(998), "CUSTOMER 998");
}

TEST_F(CustomerWindowTest, RowsCarryTheirColumns) {
    CCustomer smith = MakeCustomer("Smith & Co", "", "555-12.34");
    smith.Flags = kCustomerMarked;
    EXPECT_TRUE(smith.Add());
    CCustomer jones = MakeCustomer("Jones", "Blacksmith Ltd");
    EXPECT_TRUE(jones.Add());
    AddCustomer("Green");

    // One match is in a name, the other in a company. Jones comes first by sorting although Smith
    // was added first.
    EXPECT_EQ(SearchCustomerList(*Customers, "smith"), 2);
    EXPECT_EQ(Row(Customers, 0, 4), (std::vector<std::string>{"JONES", "", "BLACKSMITH LTD", "2"}));
    EXPECT_EQ(Row(Customers, 1, 4), (std::vector<std::string>{"SMITH & CO", "5551234", "* ", "1"}));
}

TEST_F(CustomerWindowTest, AddressFieldsMoveToAndFromTheWindow) {
    CCustomer ann = MakeCustomer("Ann", "Acme", "555-1", "C7");
    SetFieldText(ann.UserFields[3], "last");
    ann.ToDialog(&Window, IDC_FIRST_FIELD);
    EXPECT_EQ(Window.GetDlgItemText(IDC_FIRST_FIELD), "Ann");
    EXPECT_EQ(Window.GetDlgItemText(IDC_FIRST_FIELD + 6), "555-1");
    EXPECT_EQ(Window.GetDlgItemText(IDC_FIRST_FIELD + 17), "last");

    // Both texts are longer than their fields: 60 letters come back as 49, and 13 digits as 11.
    Window.SetDlgItemText(IDC_FIRST_FIELD, std::string(60, 'n'));
    Window.SetDlgItemText(IDC_FIRST_FIELD + 5, "1234567890123");
    CCustomer read;
    read.FromDialog(&Window, IDC_FIRST_FIELD);
    EXPECT_EQ(FieldText(read.Name), std::string(49, 'n'));
    EXPECT_EQ(FieldText(read.PostalCode), "12345678901");
    EXPECT_EQ(FieldText(read.Company), "Acme");
    EXPECT_EQ(FieldText(read.UserFields[3]), "last");
}
