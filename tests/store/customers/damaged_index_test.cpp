// A customer index whose count no longer covers the 40 customers that Cust.tlr holds.
#include <cstring>
#include <string>

#include "customer_fixture.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

constexpr unsigned kCustomers = 40;

// Keeps the record file as it was written, so each test can show that no customer in it was
// overwritten. The customer at position i has id i + 1 and the name "Customer i".
class DamagedCustomerIndexTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        WriteCustomerFiles(Data, kCustomers);
        Before = ReadBytes(RecordPath());
    }
    // Changes the two count bytes alone. The change counter stays, so it gives no hint that the
    // index is damaged.
    void SetCount(uint16_t count) const {
        auto index = ReadBytes(IndexPath());
        std::memcpy(index.data() + offsetof(CCustomerIndexHeader, Count), &count, sizeof count);
        WriteBytes(IndexPath(), index);
    }
    void ExpectEveryCustomer() const {
        const auto records = ReadBytes(RecordPath());
        ASSERT_GE(records.size(), Before.size());
        EXPECT_TRUE(std::equal(Before.begin(), Before.end(), records.begin())) << "no record was written over";
        ASSERT_EQ(CustomerIndex.Count, kCustomers);
        // With a count of 5, id 6 is the first customer left out; 1 and 40 are the two ends.
        for (uint16_t id : {1, 6, 40}) {
            CCustomer c;
            ASSERT_TRUE(c.ReadById(id)) << id;
            EXPECT_EQ(FieldText(c.Name), "Customer " + std::to_string(id - 1));
        }
    }
    // The new record belongs at position 40, byte 40 * 1288 = 51520, right behind the old ones.
    void ExpectAddGoesAfterThem() const {
        EXPECT_EQ(AddCustomer("Newcomer"), kCustomers + 1);
        const auto records = ReadBytes(RecordPath());
        EXPECT_TRUE(std::equal(Before.begin(), Before.end(), records.begin()));
        EXPECT_EQ(ValueAt<uint16_t>(records, kCustomers * sizeof(CCustomer) + offsetof(CCustomer, Id)), kCustomers + 1);
    }

    std::vector<uint8_t> Before;
};

}  // namespace

TEST_F(DamagedCustomerIndexTest, TheStartUpRebuildsALowCount) {
    for (uint16_t count : {0, 5}) {
        SCOPED_TRACE(count);
        // Written afresh each round, as the round before added a customer.
        WriteCustomerFiles(Data, kCustomers);
        SetCount(count);
        MessageBoxRecorder boxes;
        StartCustomerStore();
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_NE(boxes.Texts[0].find("CustIdx.tlr counted " + std::to_string(count) + " customers"), std::string::npos)
            << boxes.Texts[0];
        EXPECT_NE(boxes.Texts[0].find("now lists 40 customers"), std::string::npos);
        ExpectEveryCustomer();
        ExpectAddGoesAfterThem();
    }
}

TEST_F(DamagedCustomerIndexTest, ACountWrittenLowWhileRunningNeverLetsAnAddWriteOverACustomer) {
    StartCustomerStore();
    SetCount(5);  // another register's torn write
    MessageBoxRecorder boxes;
    // Trusting the count of 5 would put the newcomer at position 5, over id 6. No refresh comes in
    // between, so the add itself must notice the damage and repair the index.
    ExpectAddGoesAfterThem();
    EXPECT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(CustomerIndex.Count, kCustomers + 1);
}

TEST_F(DamagedCustomerIndexTest, DeletedCustomersStayDeleted) {
    StartCustomerStore();
    // Once 40 is gone, deleting 3 moves id 39 from position 38 to 2. The file keeps its length, so
    // the start must tell such leftovers from customers missing in the count.
    for (uint16_t id : {40, 3}) {  // the last place, then one that moves the last customer
        CCustomer c;
        c.Id = id;
        ASSERT_TRUE(c.Delete());
    }
    MessageBoxRecorder boxes;
    StartCustomerStore();
    EXPECT_TRUE(boxes.Texts.empty()) << "the places a delete leaves are no hidden customers";
    EXPECT_EQ(CustomerIndex.Count, kCustomers - 2);
    CCustomer c;
    EXPECT_FALSE(c.ReadById(40));
    EXPECT_FALSE(c.ReadById(3));
    EXPECT_EQ(AddCustomer("Next"), kCustomers + 1);
}
