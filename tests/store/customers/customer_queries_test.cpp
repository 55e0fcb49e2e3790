/*
 * Tests reading and searching customers: by id, name, phone or free text, as list rows, and as
 * address and information texts. Customers are added in a known order, so ids run from 1 and slots
 * from 0, and the expected values follow from that. The lookups go through the index, whose texts
 * are in upper case, while reads by id return the stored record as typed. A delete moves the last
 * entry into the gap, so a slot holds good until the next change but an id lasts.
 */
#include <algorithm>
#include <cstring>

#include "customer_fixture.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "store/customer_queries.h"

namespace {

// Reduces rows to their main text, so that a whole result can be compared in order.
std::vector<std::string> Texts(const std::vector<CCustomerListRow>& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.Text);
    return texts;
}

}  // namespace

// Fixes the locale for upper-casing and number texts, and resets it before the store is torn down.
class CustomerQueryTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
    }
    void TearDown() override {
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }
};

TEST_F(CustomerQueryTest, ReadingRecords) {
    AddCustomer("Ann Smith", "Acme");
    AddCustomer("Bob");
    CCustomer c;
    EXPECT_FALSE(c.ReadById(0));
    EXPECT_FALSE(c.ReadById(7));
    ASSERT_TRUE(c.ReadById(2));
    EXPECT_EQ(FieldText(c.Name), "Bob");

    // The name is matched without regard to case, and the stored record then replaces the whole
    // object, id and company included.
    CCustomer byName = MakeCustomer("ann SMITH");
    ASSERT_TRUE(byName.ReadByName());
    EXPECT_EQ(byName.Id, 1);
    EXPECT_EQ(FieldText(byName.Company), "Acme");

    // Changed in memory without an Update, so Reload has to bring the stored company back.
    SetFieldText(byName.Company, "changed in memory");
    ASSERT_TRUE(byName.Reload());
    EXPECT_EQ(FieldText(byName.Company), "Acme");

    CCustomer nobody = MakeCustomer("Nobody");
    EXPECT_FALSE(nobody.ReadByName());
}

TEST_F(CustomerQueryTest, AReadAfterAnotherRegistersDeleteFindsTheMovedRecord) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    for (const char* name : {"Ann", "Bob", "Cy"}) AddCustomer(name);
    // The delete happens in another process, so this one still has an index that puts Cy in slot
    // 2. The read must notice the change: Cy is now in slot 0 and Ann is gone.
    ASSERT_EQ(RunInChild([] {
        CCustomer ann;
        ann.Id = 1;
        return ann.Delete() ? 0 : 1;
    }), 0);
    CCustomer cy;
    ASSERT_TRUE(cy.ReadById(3));
    EXPECT_EQ(FieldText(cy.Name), "Cy");
    EXPECT_FALSE(cy.ReadById(1));
}

TEST_F(CustomerQueryTest, FindsBySlotNameAndPhone) {
    AddCustomer("Ann", "", "12.34.56");
    AddCustomer("Bob", "", "555-0100");
    AddCustomer("bob");
    uint16_t slot = 99;
    EXPECT_TRUE(FindCustomerSlotById(2, slot));
    EXPECT_EQ(slot, 1);
    EXPECT_FALSE(FindCustomerSlotById(9, slot));
    EXPECT_EQ(slot, 3) << "no match leaves the count";

    EXPECT_TRUE(FindCustomerSlotByName("BOB", slot));
    EXPECT_EQ(slot, 1) << "the first match wins";
    // Names must match in full; the start of one is not enough.
    EXPECT_FALSE(FindCustomerSlotByName("Bo", slot));

    struct Case { const char* phone; bool found; uint16_t slot; };
    // Separators are dropped from both sides: "12.34.56" is stored and " (12) 34-56 " is asked
    // for, and both become 123456. A failed search leaves slot at 3, the number of customers.
    const Case cases[] = {
        {" (12) 34-56 ", true, 0},
        {"123456", true, 0},
        {"5550100", true, 1},
        {"\t555 0100\r\n", true, 1},  // white space around it goes
        {"555\t0100", false, 3},      // a tab inside is not among the separators
        {"", false, 3},            // customers without a phone are never found
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindCustomerByPhone(c.phone, slot), c.found) << c.phone;
        EXPECT_EQ(slot, c.slot) << c.phone;
    }

    uint16_t id = 42;
    // An empty name is refused and the id passed in stays as it was.
    EXPECT_FALSE(CustomerIdByName("", id));
    EXPECT_EQ(id, 42);
    EXPECT_TRUE(CustomerIdByName("ann", id));
    EXPECT_EQ(id, 1);
}

TEST_F(CustomerQueryTest, AnIdFindsItsSlotAfterDeletesAndAddsMoveEntries) {
    for (const char* name : {"Ann", "Bob", "Cy"}) AddCustomer(name);
    uint16_t slot = 99;
    ASSERT_TRUE(FindCustomerSlotById(3, slot));
    EXPECT_EQ(slot, 2);
    CCustomer ann;
    ann.Id = 1;
    ASSERT_TRUE(ann.Delete());
    ASSERT_TRUE(FindCustomerSlotById(3, slot));
    // The order is now Cy, Bob. Bob keeps slot 1, and a failed search gives the new count, 2.
    EXPECT_EQ(slot, 0) << "the last customer moved into the gap";
    EXPECT_FALSE(FindCustomerSlotById(1, slot));
    EXPECT_EQ(slot, 2);
    // Id 1 is free again but not reused; the next one is 4. Dee takes slot 2, the end of the list.
    EXPECT_EQ(AddCustomer("Dee"), 4);
    ASSERT_TRUE(FindCustomerSlotById(4, slot));
    EXPECT_EQ(slot, 2);
    ASSERT_TRUE(FindCustomerSlotById(2, slot));
    EXPECT_EQ(slot, 1);
}

TEST_F(CustomerQueryTest, SearchJoinsTheFourKeys) {
    AddCustomer("Smith & Co", "", "555-1234", "A-1");
    AddCustomer("Jones", "Blacksmith Ltd");
    AddCustomer("Brown", "", "", "vip smith");
    AddCustomer("Green", "Acme");
    struct Case { const char* text; std::vector<std::string> names; };
    // The search text is looked for in name, company, phone and id text joined by spaces. "JONES
    // BLACK" therefore matches the end of one key and the start of the next, and an empty text
    // matches everyone.
    const Case cases[] = {
        {"smith", {"SMITH & CO", "JONES", "BROWN"}},
        {"5551234", {"SMITH & CO"}},
        {"555-1234", {}},                 // the phone key has no separators
        {"JONES BLACK", {"JONES"}},       // across two keys
        {"", {"SMITH & CO", "JONES", "BROWN", "GREEN"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts(SearchCustomerRows(c.text)), c.names) << c.text;

    const auto rows = SearchCustomerRows("smith & co");
    ASSERT_EQ(rows.size(), 1u);
    // The columns hold the phone without separators, the company and the id.
    EXPECT_EQ(rows[0].Column1, "5551234");
    EXPECT_EQ(rows[0].Column2, "");
    EXPECT_EQ(rows[0].Column3, "1");
}

TEST_F(CustomerQueryTest, ListRowsKeepTheirTestsAndLimits) {
    WriteCustomerFiles(Data, 1200);  // price levels 0, 1, 2 in turn
    // The files were written past the store, so the index in memory knows nothing of the 1200
    // customers until it is refreshed.
    RefreshCustomerIndex(false);
    // 0 means no price level filter. The list stops at 1000 rows and the search at 300, though all
    // 1200 customers match.
    EXPECT_EQ(CustomerListRows(0).size(), 1000u);
    EXPECT_EQ(SearchCustomerRows("CUSTOMER").size(), 300u);
    // The argument is the price level plus 1, so 1 asks for level 0: every third customer, 400 of
    // 1200.
    const auto level0 = CustomerListRows(1);
    EXPECT_EQ(level0.size(), 400u);
    EXPECT_TRUE(std::all_of(level0.begin(), level0.end(), [](const CCustomerListRow& row) {
        // Column3 is the id. Ids start at 1, so id - 1 is the number the level was made from.
        return (std::stoi(row.Column3) - 1) % 3 == 0;
    }));
    // 3 asks for level 2, and customer 2 is the first to have it.
    EXPECT_EQ(CustomerListRows(3).front().Text, "CUSTOMER 2");

    const auto names = CustomerComboNames();
    // The combo list has its own limit of 999, so the last name is number 998.
    ASSERT_EQ(names.size(), 999u);
    EXPECT_EQ(names.front(), "CUSTOMER 0");
    EXPECT_EQ(names.back(), "CUSTOMER 998");
}

TEST_F(CustomerQueryTest, GroupsAndMarks) {
    CCustomer ann = MakeCustomer("Ann", "Acme");
    ann.MailingList = 5;
    ann.Flags = kCustomerMarked;
    EXPECT_TRUE(ann.Add());
    CCustomer bob = MakeCustomer("Bob", "Bobs");
    bob.MailingList = 6;
    EXPECT_TRUE(bob.Add());

    const auto group = CustomerListRowsByGroup(5);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].Text, "ANN");
    EXPECT_EQ(group[0].Column2, "* ACME");
    // 0 is not a group that can be listed, and it doesn't stand for all groups either.
    EXPECT_TRUE(CustomerListRowsByGroup(0).empty());

    EXPECT_EQ(CustomerMarkTextAt(0), "*");
    EXPECT_EQ(CustomerMarkTextAt(1), "");
    EXPECT_EQ(CustomerMarkTextAt(2), "") << "beyond the count";
    EXPECT_EQ(CustomerListLabelAt(1), "BOBS");
    // MarkedName keeps the name as typed, whereas the rows show the index's upper case.
    EXPECT_EQ(ann.MarkedName(), "* Ann");
    EXPECT_EQ(ann.MarkText(), "*");
    EXPECT_EQ(bob.MarkedName(), "Bob");
    EXPECT_EQ(bob.MarkText(), "");
}

TEST_F(CustomerQueryTest, BalanceRowsAndSum) {
    struct Case { const char* name; float balance; };
    // 0.0005 is not zero but rounds to 0.00, so it has to stay out of the list and the sum just
    // like the true zero. The credit of -5.0 is listed, as it is a balance too.
    const Case cases[] = {{"Owes", 12.5f}, {"Credit", -5.0f}, {"Paid", 0.0005f}, {"Zero", 0.0f}};
    for (const auto& c : cases) {
        CCustomer customer = MakeCustomer(c.name, std::string(c.name) + " Inc");
        customer.Balance = c.balance;
        EXPECT_TRUE(customer.Add());
    }
    const auto owing = CustomersWithBalance();
    ASSERT_EQ(owing.size(), 2u);
    EXPECT_EQ(owing[0].Name, "Owes");
    EXPECT_FLOAT_EQ(owing[0].Balance, 12.5f);
    EXPECT_EQ(owing[0].Company, "Owes Inc");
    EXPECT_EQ(owing[0].Id, 1);
    EXPECT_EQ(owing[1].Name, "Credit");
    EXPECT_FLOAT_EQ(owing[1].Balance, -5.0f);
    // Each balance to the cent as it is added: what is below a cent owes nothing.
    EXPECT_FLOAT_EQ(SumCustomerBalances(), 12.5f - 5.0f);
}

TEST_F(CustomerQueryTest, TextsOfOneCustomer) {
    CCustomer full = MakeCustomer("Ann", "Acme", "555-1", "C7");
    SetFieldText(full.Address, "1 Main St");
    SetFieldText(full.City, "Springfield");
    SetFieldText(full.State, "IL");
    SetFieldText(full.PostalCode, "62701");
    SetFieldText(full.BillingAddress, "PO Box 9\r\nSpringfield");
    SetFieldText(full.Phone2, "555-2");
    EXPECT_TRUE(full.Add());
    CCustomer sparse = MakeCustomer("Bob");
    SetFieldText(sparse.City, "Aarhus");
    SetFieldText(sparse.PostalCode, "8000");
    SetFieldText(sparse.Phone2, "555-3");
    EXPECT_TRUE(sparse.Add());

    EXPECT_EQ(CustomerNameById(1), "Ann");
    EXPECT_EQ(CustomerInfoLine(1), "Ann, Acme, 555-1, C7");
    EXPECT_EQ(CustomerPostalLine(1), "1 Main St, Springfield, IL 62701");
    EXPECT_EQ(CustomerAddressBlock(1), "Ann\r\nAcme\r\n1 Main St\r\nSpringfield, IL 62701\r\n555-1\r\n");
    // The two lines are the billing address, which may itself contain a line break, and the second
    // phone.
    EXPECT_EQ(CustomerTwoLines(1), "PO Box 9\r\nSpringfield\r\n555-2\r\n");
    // Missing company, street and phone leave no blank lines, but the town line is put together as
    // city, comma, state, space and postal code even when the state is empty.
    EXPECT_EQ(CustomerAddressBlock(2), "Bob\r\nAarhus,  8000\r\n") << "the empty state still stands between";
    // The second phone is not shown alone, although this customer has one.
    EXPECT_EQ(CustomerTwoLines(2), "") << "no billing address";
    EXPECT_EQ(CCustomer().AddressBlock(), "");
    const std::vector<CCustomerInfoLine> all = AllCustomerInfoLines();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Id, 1);
    EXPECT_EQ(all[0].Line, CustomerInfoLine(1));
    EXPECT_EQ(all[1].Id, 2);
    // The information line keeps its commas for empty fields, so it always has four parts, unlike
    // the address block.
    EXPECT_EQ(all[1].Line, "Bob, , , ");
    // Neither 0 nor 9 belongs to a customer; the result is an empty text.
    for (uint16_t id : {0, 9}) {
        EXPECT_EQ(CustomerNameById(id), "");
        EXPECT_EQ(CustomerInfoLine(id), "");
        EXPECT_EQ(CustomerPostalLine(id), "");
        EXPECT_EQ(CustomerAddressBlock(id), "");
    }
}

TEST_F(CustomerQueryTest, RecentInvoicesShiftTowardsTheOldest) {
    CCustomer c;
    c.PushRecentValue(10);
    c.PushRecentValue(11);
    EXPECT_EQ(c.RecentInvoices[0], 11u);
    EXPECT_EQ(c.RecentInvoices[1], 10u);
    // An unused place holds 0xFFFFFFFF and not 0, because 0 is a real invoice number.
    EXPECT_EQ(c.RecentInvoices[2], 0xFFFFFFFFu);
    c.PushRecentValue(12);
    c.PushRecentValue(13);
    EXPECT_EQ(c.RecentInvoices[0], 13u);
    // Three places are checked: after four values they hold 13, 12, 11, and 10 has dropped off the
    // end.
    EXPECT_EQ(c.RecentInvoices[2], 11u);
}

TEST_F(CustomerQueryTest, AddressFieldsGoOutAndComeBackCut) {
    CCustomer c;
    std::vector<std::string> typed(18);
    // Each text is 60 copies of its own letter, a to r. That is longer than any field, so each one
    // is cut, and a text that landed in the wrong field would show by its letter.
    for (int i = 0; i < 18; ++i) typed[i] = std::string(60, static_cast<char>('a' + i));
    c.SetAddressFieldTexts(typed);
    // The longest text each field can give back, in the order of the fields.
    const size_t widths[18] = {49, 49, 49, 23, 23, 11, 17, 17, 49, 23, 23, 23, 23, 23, 23, 23, 23, 23};
    const auto back = c.AddressFieldTexts();
    ASSERT_EQ(back.size(), 18u);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(back[i], typed[i].substr(0, widths[i])) << i;
    EXPECT_EQ(FieldText(c.UserFields[3]), std::string(23, 'r'));
    // A cut that wrote too far could spill into the notes, so their first byte must still be 0.
    EXPECT_EQ(c.Notes[0], 0) << "nothing beyond the eighteen fields";
}
