// "Select Customer": the type-ahead search, Enter, the name list, the preset customer and a
// driver's licence read.
#include <filesystem>

#include "store/customers/customer_fixture.h"
#include "customers/customer_find.h"
#include "customers/customer_windows.h"
#include "customers/licence_scan.h"
#include "platform/keyboard.h"
#include "resources/customer_find.h"
#include "resources/customer_new.h"
#include "screen_png.h"
#include "store/head.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// A licence of Jane Doe, born 15 June 1980: track 1, then track 2 with the birth date's year,
// month and day digits just before its closing question mark.
const std::string kTrack1 = "%COANYTOWN^DOE$JANE^123 ELM ST^?";
const std::string kTrack2 = ";6360231234567890=150519800615?";

TEST(LicenceScan, TracksAreHeldJoinedAndRead) {
    // The caller owns the held track, which lets the two halves of a licence arrive in separate
    // calls.
    std::string held;
    CLicenceScan scan = ScanLicenceText(kTrack1, held);
    EXPECT_EQ(scan.What, CLicenceScan::Step::Held);
    EXPECT_EQ(held, kTrack1);
    scan = ScanLicenceText(kTrack2, held);  // in a later finder too: the track stays held
    ASSERT_EQ(scan.What, CLicenceScan::Step::Read);
    // A finished read empties the held text, so the next licence does not start with this one's
    // track.
    EXPECT_TRUE(held.empty());
    // The $ between last and first name on the track becomes a space.
    EXPECT_EQ(scan.Name, "DOE JANE");
    // The birthday itself already counts: 29 on the day before it, 30 on 15 June 2010.
    EXPECT_EQ(LicenceAge(scan, CDateTime::FromParts(2010, 6, 14)), 29);
    EXPECT_EQ(LicenceAge(scan, CDateTime::FromParts(2010, 6, 15)), 30);

    struct Case {
        const char* Name;
        std::string Text;
        CLicenceScan::Step What;
    };
    // The last case has both track marks but no digits where the date should be, and has to come
    // out as unreadable. Text that is no scan at all falls through to an ordinary search.
    const Case kCases[] = {
        {"both tracks at once", kTrack1 + kTrack2, CLicenceScan::Step::Read},
        {"not starting with %", ";1" + kTrack1 + "?", CLicenceScan::Step::Unreadable},
        {"a name typed", "Smith", CLicenceScan::Step::Search},
        {"track 2 with nothing held", kTrack2, CLicenceScan::Step::Search},
        {"a date cut short", "%^^^?;?", CLicenceScan::Step::Unreadable},
    };
    for (const Case& c : kCases) {
        // A track left over from an earlier case would complete the lone track 2, which must be
        // seen with nothing held.
        held.clear();
        EXPECT_EQ(ScanLicenceText(c.Text, held).What, c.What) << c.Name;
    }
}

TEST(LicenceScan, APaymentCardIsToldFromALicenceAndANameTyped) {
    struct Case {
        std::string Text;
        bool Card;
    };
    // The first number passes the Luhn check, its digits adding up to 30; ending in 2 they give
    // 31, so that text is no card. The two licence tracks must not be taken for cards either.
    const Case kCases[] = {
        {"%B4111111111111111^DOE/JOHN^2512101?", true},
        {";4111111111111111=2512101?", true},
        {";4111111111111112=2512101?", false},  // check digit wrong
        {kTrack1, false},
        {kTrack2, false},
        {"Smith", false},
    };
    for (const Case& c : kCases) EXPECT_EQ(IsPaymentCardText(c.Text), c.Card) << c.Text;
}

// Three customers chosen for their overlap: "smi" matches Smith by name and Anders through the
// company Blacksmith Ltd, while "zo" matches only Zoe.
class CustomerFindTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Smith = AddCustomer("Smith", "", "555-1234");
        Black = AddCustomer("Anders", "Blacksmith Ltd");
        Other = AddCustomer("Zoe", "Acme");
    }
    static std::vector<std::string> Names(CWindowProbe& d) {
        std::vector<std::string> names;
        for (int r = 0; r < d.RowCount(IDC_CF_LIST); ++r) names.push_back(d.RowText(IDC_CF_LIST, r, 0));
        return names;
    }
    // Types into the search box and lets the type-ahead search run.
    static void Type(CUiDriver& driver, CWindowProbe& d, const std::string& text) {
        d.SetText(IDC_CF_SEARCH, text);
        driver.Pump();
    }
    uint16_t Smith = 0, Black = 0, Other = 0;
};

// Kept at file scope because the handler that counts captures nothing. It is not reset, so the
// expected 1 holds for a single click.
int KeyboardsOpened = 0;

TEST_F(CustomerFindTest, TypingSearchesNamesCompaniesAndPhoneDigits) {
    SetOnScreenKeyboard([] { ++KeyboardsOpened; });
    CUiDriver driver;
    // PickCustomer does not return until its dialog closes, so what happens inside is registered
    // first and has to end by closing the window.
    driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
        d.Click(IDC_CF_KEYBOARD);
        EXPECT_EQ(KeyboardsOpened, 1);
        Type(driver, d, "smi");
        EXPECT_EQ(Names(d), (std::vector<std::string>{"ANDERS", "SMITH"}));  // sorted by name
        EXPECT_TRUE(d.SavePng(std::filesystem::absolute("customer_find.png").string()));
        // Phone numbers are searched by their digits alone: the dash finds nobody, though the
        // number was stored with one.
        Type(driver, d, "555-1234");
        EXPECT_EQ(d.RowCount(IDC_CF_LIST), 0);
        Type(driver, d, "5551234");
        EXPECT_EQ(Names(d), std::vector<std::string>{"SMITH"});
        EXPECT_TRUE(d.IsVisible(IDC_CF_NAMES));
        // The name list holds all three customers, whatever the search has narrowed the result
        // list to.
        EXPECT_EQ(d.RowCount(IDC_CF_NAMES), 3);
        d.Click(IDCANCEL);
    });
    uint16_t chosen = 0;
    EXPECT_FALSE(PickCustomer(chosen));
    EXPECT_EQ(chosen, 0);
    // Removes this test's handler so that later tests do not add to its count.
    SetOnScreenKeyboard(nullptr);
}

TEST_F(CustomerFindTest, EnterTakesTheOnlyMatchAndAClickOrTheNameListTakesOne) {
    struct Case {
        const char* Name;
        std::function<void(CUiDriver&, CWindowProbe&)> Act;
        uint16_t Expected;
    };
    // Each action has to close the finder by itself, with no further click. Other, Smith and Black
    // already hold ids here, since SetUp runs before the body.
    const Case kCases[] = {
        {"Enter, one match", [](CUiDriver& driver, CWindowProbe& d) { Type(driver, d, "zo"); d.Key(VK_RETURN); },
         Other},
        {"a click", [](CUiDriver& driver, CWindowProbe& d) { Type(driver, d, "smi"); d.PickRow(IDC_CF_LIST, 1); },
         Smith},
        {"the name list", [](CUiDriver&, CWindowProbe& d) { d.PickText(IDC_CF_NAMES, "ANDERS"); }, Black},
        {"Enter on a selected row",
         [](CUiDriver& driver, CWindowProbe& d) {
             Type(driver, d, "smi");
             auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_CF_LIST));
             ASSERT_NE(list, nullptr);
             // The rows are ANDERS and SMITH, so index 1 is Smith. With two matches, Enter needs
             // this selection to know which one to take.
             list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
             d.Focus(IDC_CF_LIST);
             d.Key(VK_RETURN);
         },
         Smith},
    };
    for (const Case& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) { c.Act(driver, d); });
        uint16_t chosen = 0;
        EXPECT_TRUE(PickCustomer(chosen)) << c.Name;
        EXPECT_EQ(chosen, c.Expected) << c.Name;
        EXPECT_EQ(Head.CustomerPickOnly, 0) << c.Name;  // the store option is never written
    }
}

TEST_F(CustomerFindTest, ThePresetCustomerShowsAtOnceAndNothingElseIsTakenWithoutTheEditor) {
    CUiDriver driver;
    // Two editors are expected, one for the picked row and one for the search that finds nobody.
    // Both are cancelled, which must leave the finder open.
    for (int editor = 0; editor < 2; ++editor) driver.OnDialog(IDD_CUSTOMER_NEW, [](CWindowProbe& e) { e.Click(IDCANCEL); });
    driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
        driver.Pump();
        EXPECT_EQ(d.Text(IDC_CF_SEARCH), "SMITH");
        EXPECT_EQ(Names(d), (std::vector<std::string>{"ANDERS", "SMITH"}));  // Blacksmith Ltd too
        // Outside pick-only mode the editor comes first; cancelled, the finder stays.
        d.PickRow(IDC_CF_LIST, 0);
        EXPECT_TRUE(d.Window()->IsWindow());
        // Enter matching nobody offers a new customer, through the editor too.
        Type(driver, d, "Nobody");
        d.Key(VK_RETURN);
        EXPECT_TRUE(d.Window()->IsWindow());
        // Enter in the list is the window's OK, with nothing new chosen.
        d.Focus(IDC_CF_LIST);
        d.Key(VK_RETURN);
    });
    CCustomerFind find;
    // An id set before DoModal is the preset: the finder searches for that customer's name as it
    // opens. The same field carries the choice back, so it must still be Smith at the end.
    find.ChosenId = Smith;
    EXPECT_EQ(find.DoModal(), IDOK);
    EXPECT_EQ(find.ChosenId, Smith);
}

TEST_F(CustomerFindTest, OnlySmallFilesGetTheNameList) {
    // The two counts on either side of the limit: 499 customers still get the name list, 500 do
    // not.
    for (unsigned count : {499u, 500u}) {
        WriteCustomerFiles(Data, count);
        // The files were replaced underneath the store, so it is started again to take in the new
        // customers.
        StartCustomerStore();
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
            EXPECT_EQ(d.IsVisible(IDC_CF_NAMES), count < 500) << count;
            d.Click(IDCANCEL);
        });
        uint16_t chosen = 0;
        EXPECT_FALSE(PickCustomer(chosen));
    }
}

TEST_F(CustomerFindTest, ALicenceReadSearchesItsNameAndShowsTheAge) {
    // The licence button is enabled by this store option, which is therefore set before the finder
    // opens.
    Head.CheckDriversLicense = 1;
    AddCustomer("Doe Jane");
    CUiDriver driver;
    driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_CF_LICENCE));
        Type(driver, d, kTrack1 + kTrack2);
        EXPECT_EQ(d.Text(IDC_CF_SEARCH), "DOE JANE");
        EXPECT_EQ(Names(d), std::vector<std::string>{"DOE JANE"});
        // The age depends on the day the test runs, so only its presence is checked.
        EXPECT_FALSE(d.Text(IDC_CF_AGE).empty());
        // An unreadable scan empties the box, so its raw text is not left behind as a search.
        Type(driver, d, ";1" + kTrack1 + "?");
        EXPECT_EQ(d.Text(IDC_CF_SEARCH), "");
        d.Click(IDCANCEL);
    });
    uint16_t chosen = 0;
    EXPECT_FALSE(PickCustomer(chosen));
}

}  // namespace

TEST_F(CustomerFindTest, ASalesSearchTextFillsTheBoxAndCancelKeepsItsCustomer) {
    // In this mode a click on a row closes the finder at once; otherwise the customer editor would
    // come up first.
    Head.CustomerPickOnly = 1;
    struct Case {
        const char* Name;
        bool Click;
        bool Chosen;
        uint16_t Expected;
    };
    const Case kCases[] = {{"a click", true, true, Black}, {"Cancel", false, false, Other}};
    for (const Case& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
            driver.Pump();
            // The caller's text, not the preset's name, is searched.
            EXPECT_EQ(d.Text(IDC_CF_SEARCH), "smi") << c.Name;
            EXPECT_EQ(Names(d), (std::vector<std::string>{"ANDERS", "SMITH"})) << c.Name;
            if (c.Click)
                d.PickRow(IDC_CF_LIST, 0);
            else
                d.Click(IDCANCEL);
        });
        // The customer the sale already has goes in and, on Cancel, comes back unchanged; a click
        // on row 0, ANDERS, replaces it with Black.
        uint16_t chosen = Other;
        EXPECT_EQ(FindCustomer("smi", chosen), c.Chosen) << c.Name;
        EXPECT_EQ(chosen, c.Expected) << c.Name;
    }
}

// Text alone cannot tell two entries reading the same apart, so the list must keep each customer's
// id with its row.
TEST_F(CustomerFindTest, TheNameListReachesEachOfTwoCustomersOfOneName) {
    const uint16_t first = AddCustomer("Ann Berg");
    const uint16_t second = AddCustomer("Ann Berg", "Berg Co");
    for (uint16_t wanted : {first, second}) {
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
            auto* names = dynamic_cast<CComboBox*>(d.Window()->GetDlgItem(IDC_CF_NAMES));
            ASSERT_NE(names, nullptr);
            // Finds the row by the id stored as its item data and picks it by position.
            for (int row = 0; row < names->GetCount(); ++row)
                if (names->GetItemData(row) == wanted) d.PickRow(IDC_CF_NAMES, row);
        });
        uint16_t chosen = 0;
        EXPECT_TRUE(PickCustomer(chosen));
        EXPECT_EQ(chosen, wanted);
    }
}

// A pick from either list must check that the customer still exists, because both were filled
// before the deletion.
TEST_F(CustomerFindTest, ACustomerDeletedMeanwhileIsNotHandedBackAndTheFinderStays) {
    // Anders stands in the name list and in the result list; then another register deletes him.
    for (bool pickOnly : {true, false}) {
        CUiDriver driver;
        driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& d) {
            Type(driver, d, "anders");
            ASSERT_EQ(Names(d), std::vector<std::string>{"ANDERS"});
            CCustomer gone;
            ASSERT_TRUE(gone.ReadById(Black));
            // Deleted while the finder is open, so both lists still show a customer the store no
            // longer has.
            ASSERT_TRUE(gone.Delete());
            d.PickText(IDC_CF_NAMES, "ANDERS");
            EXPECT_TRUE(d.Window()->IsWindow()) << "the name list";
            d.PickRow(IDC_CF_LIST, 0);
            EXPECT_TRUE(d.Window()->IsWindow()) << "the result list";
            if (pickOnly) {
                EXPECT_TRUE(d.SavePng(ScreenPng("customer_find_deleted")));
            }
            d.Click(IDCANCEL);
        });
        uint16_t chosen = Other;
        // The first round goes through PickCustomer, the second through FindCustomer with no
        // search text. Both must answer false and leave the caller's customer alone.
        EXPECT_FALSE(pickOnly ? PickCustomer(chosen) : FindCustomer("", chosen)) << pickOnly;
        EXPECT_EQ(chosen, Other) << pickOnly;
        EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{IDD_CUSTOMER_FIND}) << "no editor on a deleted customer";
        // Stored again for the next round, which reads and deletes him by the id kept in Black.
        Black = AddCustomer("Anders", "Blacksmith Ltd");
    }
}
