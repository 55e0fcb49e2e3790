/*
 * Checks the bad check list both through its calls and through the bytes of BadChx.tlr. The file
 * is an 8-byte header, with a 16-bit count at offset 0 and a float at 4, followed by records of
 * 124 bytes. Tests build a check with Check(), add or delete it, and then read the file back at
 * offsets such as 8 + slot * 124 + field. The count and not the file length says how many records
 * are in use, because a delete lowers the count and leaves the length alone.
 */
#include <cstring>

#include "customer_fixture.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "store/badchecks.h"

namespace {

uint16_t CountIn(const std::vector<uint8_t>& bytes) { return ValueAt<uint16_t>(bytes, 0); }

}  // namespace

// Sets a fixed locale after the store has started and resets it before the store's own tear-down,
// so texts and amounts don't depend on the machine.
class BadCheckTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
    }
    void TearDown() override {
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }
    std::string ListPath() const { return Data + "BadChx.tlr"; }
};

TEST_F(BadCheckTest, TheFileIsMadeOnFirstUse) {
    EXPECT_FALSE(FindBadChecks(0));
    // A count of 0, two zero bytes, then 1.0f in little-endian order (00 00 80 3F).
    EXPECT_EQ(ReadBytes(ListPath()), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x80, 0x3F}));

    CBadCheck check = Check(0, 0, 101, 25.0f);
    SetFieldText(check.Cashier, "Kim");
    check.Add();
    const auto bytes = ReadBytes(ListPath());
    // 8 bytes of header and one record of 124.
    ASSERT_EQ(bytes.size(), 132u);
    EXPECT_EQ(CountIn(bytes), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 4), 101);
    EXPECT_EQ(ValueAt<float>(bytes, 8 + 8), 25.0f);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 20), 0) << "the date is valid";
    EXPECT_EQ(TextAt(bytes, 8 + 24), "Kim");
    EXPECT_TRUE(FindBadChecks(0));
}

// Nothing may touch the list before these calls: even a lookup such as FindBadChecks makes the
// file, as the test above shows.
TEST_F(BadCheckTest, MissingFileMeansNoMatchForReplaceAndDelete) {
    CBadCheck check = Check(1, 5, 7, 1.0f);
    EXPECT_FALSE(check.ReplaceIfListed());
    EXPECT_FALSE(check.Delete());
    EXPECT_EQ(FileSize(ListPath()), -1) << "neither creates the file";
}

TEST_F(BadCheckTest, AddReplacesTheSameCheck) {
    Check(3, 40, 1001, 10.0f).Add();
    Check(4, 0, 2002, 20.0f).Add();
    struct Case { const char* what; CBadCheck check; uint16_t count; };
    // The cases build on each other, starting from two records. Record number 40 matches slot 0
    // and customer 4 with check 2002 matches slot 1, so the count stays 2. Check 2003 matches
    // neither and makes 3. With both customer and record number 0 nothing counts as the same
    // check, so the last two cases are each appended, giving 4 and 5.
    const Case cases[] = {
        {"same record number, anything else differs", Check(9, 40, 9, 99.0f), 2},
        {"same customer and check number", Check(4, 0, 2002, 21.0f), 2},
        {"same customer, other check number", Check(4, 0, 2003, 21.0f), 3},
        {"no record number and no customer", Check(0, 0, 1001, 10.0f), 4},
        {"the same again", Check(0, 0, 1001, 10.0f), 5},
    };
    for (const auto& c : cases) {
        CBadCheck check = c.check;
        check.Add();
        EXPECT_EQ(CountIn(ReadBytes(ListPath())), c.count) << c.what;
    }
    const auto bytes = ReadBytes(ListPath());
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8), 9) << "slot 0 was overwritten in place";
    // Slot 1 begins at 8 + 124, and its amount lies 8 bytes further on. 21.0 in place of 20.0
    // shows that the second case overwrote it.
    EXPECT_EQ(ValueAt<float>(bytes, 8 + 124 + 8), 21.0f);
}

TEST_F(BadCheckTest, DeleteNeedsTheExactNumberAndAmount) {
    // Numbers 100 to 104 with amounts 10 to 14, so the number 102 belongs to 12.0.
    for (uint16_t i = 0; i < 5; ++i) Check(0, 0, static_cast<uint16_t>(100 + i), 10.0f + i).Add();
    float nearly = 12.0f;
    uint32_t bits;
    std::memcpy(&bits, &nearly, 4);
    // One more in the bit pattern gives the next float above 12.0, the smallest difference an
    // amount can have.
    ++bits;
    std::memcpy(&nearly, &bits, 4);
    EXPECT_FALSE(Check(0, 0, 102, nearly).Delete());
    EXPECT_FALSE(Check(0, 0, 103, 12.0f).Delete());

    ASSERT_TRUE(Check(0, 0, 102, 12.0f).Delete());
    auto bytes = ReadBytes(ListPath());
    EXPECT_EQ(CountIn(bytes), 4);
    // Slot 2 held 102. The gap is filled from the end, so the order of the list changes: 100, 101,
    // 104, 103.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 2 * 124 + 4), 104) << "the last record took slot 2";
    EXPECT_EQ(bytes.size(), 8u + 5 * 124);

    // Leaves 103 as the sole record, so the next delete has no other record to move into the gap.
    for (uint16_t n : {100, 101, 104}) {
        ASSERT_TRUE(Check(0, 0, n, 10.0f + (n - 100)).Delete()) << n;
    }
    ASSERT_TRUE(Check(0, 0, 103, 13.0f).Delete()) << "the only record";
    bytes = ReadBytes(ListPath());
    EXPECT_EQ(CountIn(bytes), 0);
    EXPECT_EQ(bytes.size(), 8u + 5 * 124) << "the file keeps its length";
    EXPECT_FALSE(FindBadChecks(0));
}

TEST_F(BadCheckTest, ChecksOfOneCustomerOrAll) {
    const uint16_t ann = AddCustomer("Ann");
    Check(ann, 812, 3001, 1234.5f).Add();
    Check(0, 0, 17, 5.0f).Add();
    Check(77, 0, 18, 6.0f).Add();  // a customer who is gone

    std::vector<CBadCheck> checks;
    ASSERT_TRUE(ReadBadChecks(ann, checks));
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].CheckNumber, 3001);
    // Customer 0 asks for the whole list, including checks whose customer no longer exists.
    ASSERT_TRUE(ReadBadChecks(0, checks));
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[2].CustomerId, 77);
    EXPECT_TRUE(FindBadChecks(ann));
    EXPECT_TRUE(FindBadChecks(77));
    EXPECT_FALSE(FindBadChecks(5));
}

TEST_F(BadCheckTest, DamagedCountsAndTextsAreBounded) {
    Check(1, 0, 1, 1.0f).Add();
    Check(1, 0, 2, 2.0f).Add();
    auto bytes = ReadBytes(ListPath());
    bytes[0] = 50;  // count 50 with two records stored
    // Fifty letters from the start of the cashier text leave no terminator among them. The text
    // read back must stop at 49.
    std::memset(bytes.data() + 8 + 24, 'K', 50);
    WriteBytes(ListPath(), bytes);
    std::vector<CBadCheck> checks;
    ASSERT_TRUE(ReadBadChecks(0, checks));
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(FieldText(checks[0].Cashier), std::string(49, 'K'));
    // The new count is 2 stored records plus 1, not the damaged 50 plus 1.
    Check(1, 0, 3, 3.0f).Add();
    EXPECT_EQ(CountIn(ReadBytes(ListPath())), 3) << "the add counts from what the file holds";
}

TEST_F(BadCheckTest, AFullListRefusesTheAdd) {
    std::vector<uint8_t> bytes(8 + 65535u * 124, 0);
    // Two bytes of 0xFF make the count 65535, the highest a uint16_t holds. One more would wrap to
    // 0 and make the full list look empty.
    bytes[0] = bytes[1] = 0xFF;
    const float version = 1.0f;
    std::memcpy(bytes.data() + 4, &version, 4);
    WriteBytes(ListPath(), bytes);
    MessageBoxRecorder boxes;
    Check(0, 0, 1, 1.0f).Add();
    EXPECT_EQ(FileSize(ListPath()), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(CountIn(ReadFirstBytes(ListPath(), 2)), 65535) << "no wrap to 0";
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0], "The bad check list is full.\n\nNothing added.");
}

TEST_F(BadCheckTest, RegistersAddingAtOnceLoseNothing) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    auto adds = [](uint16_t first) {
        return [first] {
            // Customer and record number are 0, so no add replaces another. The ranges 1000 to
            // 1099 and 2000 to 2099 must give exactly 200 records.
            for (uint16_t i = 0; i < 100; ++i) Check(0, 0, static_cast<uint16_t>(first + i), 1.0f).Add();
            return 0;
        };
    };
    ASSERT_EQ(RunTogether(adds(1000), adds(2000)), std::make_pair(0, 0));
    EXPECT_EQ(CountIn(ReadBytes(ListPath())), 200);
    EXPECT_EQ(FileSize(ListPath()), 8 + 200 * 124);
}

TEST_F(BadCheckTest, DeleteTakesOnlyTheNamedCustomersCheck) {
    // The two checks differ in the customer alone, so number and amount are not enough to pick the
    // one to delete.
    Check(3, 0, 500, 25.0f).Add();
    Check(4, 0, 500, 25.0f).Add();
    EXPECT_FALSE(Check(5, 0, 500, 25.0f).Delete()) << "nobody else's equal check";
    ASSERT_TRUE(Check(4, 0, 500, 25.0f).Delete());
    const auto bytes = ReadBytes(ListPath());
    EXPECT_EQ(CountIn(bytes), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8), 3) << "the first customer's check stays";
}
