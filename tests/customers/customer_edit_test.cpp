// The customer editor's save: what its boxes store, what they keep, and what is refused.
#include <cstring>

#include "customers/customer_edit.h"
#include "platform/text.h"
#include "store/customers/customer_fixture.h"
#include "support/ui_driver.h"

namespace {

// These tests need no editor window: they fill a form, save it and read the record back. Several
// checks compare raw bytes at fixed offsets, so moving a field inside CCustomer makes them fail.
class CustomerEditTest : public CustomerStoreTest {
protected:
    // Starts from the form of a blank customer, so every box but the name holds its default.
    static CCustomerForm Form(const std::string& name) {
        CCustomerForm form = CustomerFormOf(CCustomer());
        form.Fields[0] = name;
        return form;
    }
    // Copies count bytes starting at offset at; the two together must stay within CCustomer.
    static std::vector<uint8_t> Bytes(const CCustomer& customer, size_t at, size_t count) {
        std::vector<uint8_t> bytes(count);
        std::memcpy(bytes.data(), reinterpret_cast<const uint8_t*>(&customer) + at, count);
        return bytes;
    }
    // Reads the record from the store each time, so a check sees what was saved and not what the
    // form held. If the read fails, the test is marked failed but goes on with what the object
    // holds.
    static CCustomer Stored(uint16_t id) {
        CCustomer customer;
        EXPECT_TRUE(customer.ReadById(id));
        return customer;
    }
};

TEST_F(CustomerEditTest, ANewCustomerStoresItsSettingsAndLeavesAnUntouchedDateUnset) {
    CCustomerForm form = Form("Anna Berg");
    form.Club = form.ExemptTax1 = form.ExemptTax3 = true;
    form.TermsId = 1;
    form.MailingList = "7";
    form.DebtLimit = "250";
    form.OrderLimit = "100";
    form.PriceLevel = 1;
    // 0 asks for a new customer; the save puts the new id here, and the second save below uses it
    // to change the same record.
    uint16_t id = 0;
    ASSERT_TRUE(SaveCustomerForm(form, id));
    EXPECT_EQ(id, 1);
    const CCustomer anna = Stored(id);
    EXPECT_EQ(Bytes(anna, 0, 4), (std::vector<uint8_t>{0x23, 0x01, 0x01, 0x07}));
    EXPECT_EQ(Bytes(anna, 6, 2), (std::vector<uint8_t>{0x01, 0x00}));
    // 250 as a four-byte float is 0x437A0000, stored low byte first; the 100 below is 0x42C80000.
    EXPECT_EQ(Bytes(anna, 24, 4), (std::vector<uint8_t>{0x00, 0x00, 0x7A, 0x43}));
    EXPECT_EQ(Bytes(anna, 28, 4), (std::vector<uint8_t>{0x00, 0x00, 0xC8, 0x42}));
    EXPECT_EQ(FieldText(anna.Name), "Anna Berg");
    EXPECT_EQ(Bytes(anna, 984, 1), (std::vector<uint8_t>{0x01}));

    form.Birthday = CDateTime::FromParts(1990, 3, 15, 13, 45);  // stored as the whole day
    ASSERT_TRUE(SaveCustomerForm(form, id));
    // The eight bytes are the double 32947, the OLE day number of 15 March 1990. Had 13:45 been
    // kept, about 0.57 would have been added.
    EXPECT_EQ(Bytes(Stored(id), 976, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0x60, 0x16, 0xE0, 0x40}));
}

TEST_F(CustomerEditTest, AnEditKeepsWhatTheEditorDoesNotShowAndWhatChangedMeanwhile) {
    const uint16_t id = AddCustomer("Anna Berg");
    ASSERT_TRUE(ChangeCustomer(id, [](CCustomer& c) {
        c.Points = 12;
        c.Balance = 10;
        c.Flags = kCustomerMarked | 0x40 | 0x80 | kCustomerClubMember;
        c.PurchaseTotal = 99;
    }));
    // Filled before the payment below, so the form is out of date when it is saved. The save must
    // not put the old balance of 10 back.
    CCustomerForm form = CustomerFormOf(Stored(id));
    form.Club = false;
    // The fraction is cut off, not rounded: 7.9 is stored as 7.
    form.MailingList = "7.9";
    // The tab, quotes, line break and escape character are all dropped from a one-line field,
    // while the line break in the notes is kept.
    form.Fields[1] = "Berg\t\"&\" Co\r\n\x1b";
    form.Notes = "first\r\nsecond";
    // Another register takes a payment while the window is open.
    ASSERT_FLOAT_EQ(CustomerAddToBalance(id, 5), 15);
    uint16_t saved = id;
    ASSERT_TRUE(SaveCustomerForm(form, saved));
    const CCustomer anna = Stored(id);
    // These bytes are the float 15: the balance of 10 plus the payment of 5.
    EXPECT_EQ(Bytes(anna, 32, 4), (std::vector<uint8_t>{0x00, 0x00, 0x70, 0x41}));
    EXPECT_EQ(anna.Points, 12);
    EXPECT_FLOAT_EQ(anna.PurchaseTotal, 99);
    // Only the club bit follows the form; the other three flags survive the save.
    EXPECT_EQ(anna.Flags, kCustomerMarked | 0x40 | 0x80);
    EXPECT_EQ(anna.MailingList, 7);
    EXPECT_EQ(FieldText(anna.Company), "Berg& Co");
    EXPECT_EQ(FieldText(anna.Notes), "first\r\nsecond");
}

TEST_F(CustomerEditTest, ARefusedSaveSaysWhyAndStoresNothing) {
    const uint16_t anna = AddCustomer("Anna Berg");
    struct Case {
        const char* Name;
        std::string CustomerName, MailingList;
        uint16_t Id;
        const char* Message;
    };
    // Id 0 stands for a new customer. Only one customer is stored, so anna + 1 finds no record,
    // just as after a deletion.
    const Case kCases[] = {
        {"no name", "", "0", 0, "Please enter a customer name."},
        {"mailing list too large", "Bo", "300", 0, "Enter an integer between 0 and 255."},
        {"mailing list negative", "Bo", "-1", anna, "Enter an integer between 0 and 255."},
        {"customer deleted meanwhile", "Bo", "0", static_cast<uint16_t>(anna + 1), "The customer could not be saved."},
    };
    for (const Case& c : kCases) {
        CCustomerForm form = Form(c.CustomerName);
        form.MailingList = c.MailingList;
        CUiDriver driver;
        // The message box opens inside the save, so the answer has to be lined up beforehand.
        driver.ExpectMessageBox(c.Message, IDOK);
        uint16_t id = c.Id;
        EXPECT_FALSE(SaveCustomerForm(form, id)) << c.Name;
        EXPECT_EQ(id, c.Id) << c.Name;
    }
    // No refused case added a customer, and the one that carried Anna's id did not rename her to
    // Bo.
    EXPECT_EQ(CustomerIndex.Count, 1);
    EXPECT_EQ(FieldText(Stored(anna).Name), "Anna Berg");
}

TEST(CustomerEdit, EachLevelAsksItsRight) {
    // The index is the price level: 0 to 5 share right 65, level 6 asks for 63 and level 7 for 64.
    const int kRights[] = {65, 65, 65, 65, 65, 65, 63, 64};
    for (int level = 0; level < 8; ++level) EXPECT_EQ(PriceLevelRight(level), kRights[level]) << level;
}

}  // namespace
