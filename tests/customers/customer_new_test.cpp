// "Customer": opened from the finder for a new customer and on a stored one.
#include <filesystem>

#include "customers/customer_find.h"
#include "customers/customer_new.h"
#include "platform/text.h"
#include "resources/category.h"
#include "resources/customer_find.h"
#include "resources/customer_new.h"
#include "resources/pay_make.h"
#include "store/access_check.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Each test gets the default terms table, a cleared pick-only flag and its own access check. These
// are globals, so they are set again before each test instead of being left as the last test had
// them.
class CustomerNewTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head.CustomerPickOnly = 0;
        // A check that returns true refuses the right: 64 gives true here, and the click on "Free"
        // below then ends in "Password failure".
        SetAccessCheck([](int right) { return right == 64; });  // every right but "Free"'s
    }
    void TearDown() override {
        // The check outlives the test that set it, so it is taken away here before the store goes
        // down.
        SetAccessCheck(nullptr);
        CustomerStoreTest::TearDown();
    }
};

TEST_F(CustomerNewTest, ANameWithNoMatchOpensANewCustomerThatOkStores) {
    CUiDriver driver;
    // Both dialog handlers must be registered before DoModal at the end, which blocks while they
    // run. Return on a name without a match leads from the finder's handler to the editor's.
    driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
        d.SetText(IDC_CF_SEARCH, "Anna Berg");
        driver.Pump();
        d.Key(VK_RETURN);
    });
    driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
        driver.Pump();
        EXPECT_EQ(e.Caption(), "Ny Kunde");
        EXPECT_EQ(e.Text(IDC_CN_FIELD1), "Anna Berg");
        // The name is already filled in from the search, so typing starts in the second field.
        EXPECT_EQ(e.FocusedId(), IDC_CN_FIELD1 + 1);
        const CRect tabs = e.ControlRect(IDC_CN_TABS);
        EXPECT_EQ(e.ControlRect(IDC_CN_CLUB).left, tabs.left + 10);
        CRect window, client;
        e.Window()->GetWindowRect(&window);
        e.Window()->GetClientRect(&client);
        EXPECT_EQ(client.Width(), tabs.right + 10) << "the pages' first places stay out of sight";
        // The smaller screen sets the tighter bound: the window may be at most 1024 wide and 768 -
        // 40 = 728 high.
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40);
        }
        const char* names[4] = {"settings", "levels", "metrics", "history"};
        // One control stands for each page, in tab order; a page counts as shown when its own
        // control is visible and the next page's is not.
        const int leads[4] = {IDC_CN_CLUB, IDC_CN_LEVEL1, IDC_CN_COUNT_LABEL, IDC_CN_HISTORY};
        for (int page = 0; page < 4; ++page) {
            ASSERT_TRUE(e.SelectTab(IDC_CN_TABS, page));
            EXPECT_TRUE(e.IsVisible(leads[page])) << names[page];
            // The remainder wraps round, so page 3 is checked against page 0, which was shown
            // earlier and must be hidden again.
            EXPECT_FALSE(e.IsVisible(leads[(page + 1) % 4])) << names[page];
            EXPECT_EQ(e.ControlRect(leads[page]).left, tabs.left + (page == 3 ? 5 : 10)) << names[page];
            ExpectTidyWindow(e, IDD_CUSTOMER_NEW, names[page], {IDC_CN_TABS});
            EXPECT_TRUE(e.SavePng(std::filesystem::absolute(std::string("customer_new_") + names[page] + ".png").string()));
        }
        EXPECT_EQ(e.Text(IDC_CN_LEVEL1 + 7), "Free");
        // "Free" needs a right this user lacks: the old level stays.
        e.SelectTab(IDC_CN_TABS, 1);
        // The answer is registered before the click, because the box opens while the click is
        // being handled.
        driver.ExpectMessageBox("Password failure", IDOK);
        e.Click(IDC_CN_LEVEL1 + 7);
        driver.Pump();
        EXPECT_EQ(e.Checked(IDC_CN_LEVEL1), BST_CHECKED);
        e.Click(IDC_CN_LEVEL1 + 1);
        driver.Pump();
        e.SelectTab(IDC_CN_TABS, 0);
        e.Check(IDC_CN_CLUB);
        e.Check(IDC_CN_TAX1);
        e.Check(IDC_CN_TAX3);
        // 300 is past the 255 that the list number may reach, so the first OK must store nothing
        // and leave the window open for the second.
        e.SetText(IDC_CN_MAILING, "300");
        e.SetText(IDC_CN_DEBT_LIMIT, "250");
        e.SetText(IDC_CN_ORDER_LIMIT, "100");
        driver.ExpectMessageBox("Enter an integer between 0 and 255.", IDOK);
        e.Click(IDOK);
        EXPECT_TRUE(e.Window()->IsWindow()) << "a refused save keeps the window";
        e.SetText(IDC_CN_MAILING, "7");
        e.Click(IDOK);
    });
    CCustomerFind find;
    ASSERT_EQ(find.DoModal(), IDOK);
    // The store was empty, so the new customer gets id 1, and the finder returns it as if it had
    // been picked from the list.
    EXPECT_EQ(find.ChosenId, 1);
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(1));
    EXPECT_EQ(FieldText(anna.Name), "Anna Berg");
    // The second tax box was left alone, so its bit must stay clear between the two that were
    // ticked.
    EXPECT_EQ(anna.Flags, kCustomerClubMember | kCustomerTaxExempt1 | kCustomerTaxExempt3);
    EXPECT_EQ(anna.PriceLevel, 1);
    EXPECT_EQ(anna.MailingList, 7);
    EXPECT_FLOAT_EQ(anna.DebtLimit, 250);
    EXPECT_FLOAT_EQ(anna.OrderLimit, 100);
    EXPECT_FALSE(anna.Birthday.IsValid()) << "an untouched picker stores no date";
}

TEST_F(CustomerNewTest, AStoredCustomerShowsItsFiguresAndCancelStoresNothing) {
    const uint16_t id = AddCustomer("Anna Berg", "Berg Co");
    ASSERT_TRUE(ChangeCustomer(id, [](CCustomer& c) {
        // Two decimals would show this balance as zero, yet the label must still say "Kredit": it
        // follows the sign of the stored value, not the rounded text.
        c.Balance = -0.002f;
        c.Points = 9;
        c.PurchaseCount = 4;
        c.PurchaseTotal = 100;
        c.PriceLevel = 2;
    }));
    CUiDriver driver;
    driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
        driver.Pump();
        // The accented letter is the single byte E9, so this text is not UTF-8. The hex escape
        // ends there because "r" is no hex digit.
        EXPECT_EQ(e.Caption(), "Redig\xE9r Kunde");
        EXPECT_EQ(e.Text(IDC_CN_FIELD1 + 1), "Berg Co");
        EXPECT_EQ(e.Checked(IDC_CN_LEVEL1 + 2), BST_CHECKED);
        e.SelectTab(IDC_CN_TABS, 2);
        // The average is worked out from the stored figures: 100 over 4 purchases gives 25.00.
        EXPECT_EQ(e.Text(IDC_CN_AVERAGE), "25.00");
        EXPECT_EQ(e.Text(IDC_CN_BALANCE_LABEL), "Kredit");
        EXPECT_EQ(e.Text(IDC_CN_POINTS), "9");
        EXPECT_TRUE(e.SavePng(std::filesystem::absolute("customer_edit_metrics.png").string()));
        // "* NEW *" opens the customer-type list's editor, then lists the types anew.
        bool listEdited = false;
        // Registered from inside the running editor, and before the pick, since picking the entry
        // opens the list's editor at once.
        driver.OnDialog(IDD_CATEGORY, [&](CWindowProbe& c) {
            listEdited = true;
            c.Close();
        });
        e.SelectTab(IDC_CN_TABS, 0);
        e.PickText(IDC_CN_TYPE, "* NEW *");
        EXPECT_TRUE(listEdited);
        EXPECT_EQ(e.Text(IDC_CN_TYPE), "* NEW *");
        e.SetText(IDC_CN_FIELD1, "Changed");
        e.Click(IDCANCEL);
    });
    CCustomerNew editor;
    editor.CustomerId = id;
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(id));
    EXPECT_EQ(FieldText(anna.Name), "Anna Berg");
}

// "Payment" opens the account window for the stored customer; the fields typed so far are saved
// and the figures shown again as stored (the account window changed the balance).
TEST_F(CustomerNewTest, PaymentOpensTheAccountWindowThenShowsTheStoredFigures) {
    const uint16_t id = AddCustomer("Anna Berg", "Berg Co");
    std::string opened;
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        opened = d.Text(IDC_PMK_NAME);
        // Changes the stored balance behind the open editor, so the figure shown afterwards can
        // come only from reading the customer again.
        ASSERT_TRUE(ChangeCustomer(id, [](CCustomer& c) { c.Balance = 40; }));
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
        driver.Pump();
        // Typed but not yet saved. Unless Payment stores it before the figures are read again, the
        // old company would come back.
        e.SetText(IDC_CN_FIELD1 + 1, "Berg ApS");
        ASSERT_TRUE(e.IsEnabled(IDC_CN_PAYMENT));
        e.Click(IDC_CN_PAYMENT);
        driver.Pump();
        EXPECT_EQ(opened, "Anna Berg");
        e.SelectTab(IDC_CN_TABS, 2);
        EXPECT_EQ(e.Text(IDC_CN_BALANCE), "40.00");
        EXPECT_EQ(e.Text(IDC_CN_FIELD1 + 1), "Berg ApS");
        // Cancel drops just what was typed after the payment; the company was stored when Payment
        // was clicked and stays.
        e.Click(IDCANCEL);
    });
    CCustomerNew editor;
    editor.CustomerId = id;
    editor.DoModal();
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(id));
    EXPECT_EQ(FieldText(anna.Company), "Berg ApS") << "saved with the payment";
    // Guards against the editor writing its older copy of the balance over the one set in the
    // account window.
    EXPECT_FLOAT_EQ(anna.Balance, 40);

    // A customer not stored yet has no account to open.
    opened.clear();
    // No CustomerId is set for this editor. The account window's handler would fill the cleared
    // text, so an empty text shows that the window did not open.
    driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
        driver.Pump();
        e.Click(IDC_CN_PAYMENT);
        EXPECT_EQ(opened, "");
        e.Click(IDCANCEL);
    });
    CCustomerNew fresh;
    fresh.DoModal();
}

// A second level clicked while the first click's password is asked is ignored: the buttons go
// back to what OK stores, whether the first click was granted or refused.
CWindowProbe* LevelEditor = nullptr;
bool RefuseFree = false;
// The check receives nothing but the right, so the window to click in and the wanted answer reach
// it through the two variables above. The inner click happens for right 64 alone, so a check for
// another right does not click again.
bool ClickAtCostWhileAsked(int right) {
    if (right == 64 && LevelEditor) {
        LevelEditor->Click(IDC_CN_LEVEL1 + 6);  // "At Cost", on top of the prompt for "Free"
        // Delivers the second click while the first is still waiting for its answer.
        CTestDriver::Active()->Pump();
    }
    return right == 64 && RefuseFree;
}

TEST_F(CustomerNewTest, ALevelClickedDuringTheRightCheckLeavesWhatIsShownStored) {
    struct Case { bool refused; int level; };
    // Granted ends on level 7 and refused falls back to level 0; level 6, clicked in between, must
    // not win in either case.
    for (const Case& c : {Case{false, 7}, Case{true, 0}}) {
        const uint16_t id = AddCustomer(c.refused ? "Refused" : "Granted", "");
        RefuseFree = c.refused;
        SetAccessCheck(ClickAtCostWhileAsked);
        CUiDriver driver;
        if (c.refused) driver.ExpectMessageBox("Password failure", IDOK);
        driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
            driver.Pump();
            e.SelectTab(IDC_CN_TABS, 1);
            LevelEditor = &e;
            e.Click(IDC_CN_LEVEL1 + 7);  // "Free"
            driver.Pump();
            // Cleared before OK so that a later check cannot click again, or use the probe after
            // its dialog is gone.
            LevelEditor = nullptr;
            // Looks at all eight buttons, since a button left checked beside the right one would
            // show a level that is not stored.
            for (int level = 0; level < 8; ++level)
                EXPECT_EQ(e.Checked(IDC_CN_LEVEL1 + level), level == c.level ? BST_CHECKED : BST_UNCHECKED)
                    << c.refused << " " << level;
            e.Click(IDOK);
        });
        CCustomerNew editor;
        editor.CustomerId = id;
        EXPECT_EQ(editor.DoModal(), IDOK);
        CCustomer stored;
        ASSERT_TRUE(stored.ReadById(id));
        EXPECT_EQ(stored.PriceLevel, c.level) << c.refused;
    }
}

}  // namespace
