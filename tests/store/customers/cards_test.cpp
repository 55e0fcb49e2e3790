/*
 * Follows card numbers from the caller's customer into Cust.tlr and the secret store. A write
 * seals the number, leaves a marker in the record and drops the verification number; GetCardNumber
 * gets the number back, and MaskedCardNumber shows its end. The tests search the raw files to
 * prove that the plain number is absent, then cover removal, older plain records and registers
 * without a usable key. A secret is named after the customer's id and the card's place counted
 * from 1, so it stays valid when a delete moves the record.
 */
#include <algorithm>
#include <cstring>
#include <string_view>

#include "customer_fixture.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/secrets.h"

namespace {

// Sizes and offsets in Cust.tlr: a record's cards start at 1024 and take 88 bytes each, so three
// fill it exactly (1024 + 3 * 88 = 1288). Within a card the expiry is at 22, the number at 28 and
// the verification number at 52.
constexpr size_t kRecord = 1288;
constexpr size_t kCards = 1024;
constexpr size_t kCard = 88;
const std::string kNumber = "4111111111111111";

// Searches the whole file and not one field, so a copy left anywhere in it is found.
bool FileHolds(const std::string& path, std::string_view text) {
    const auto bytes = ReadBytes(path);
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

CCustomer WithCard(const std::string& name, int card, const std::string& number) {
    CCustomer c = MakeCustomer(name);
    SetFieldText(c.Cards[card].NameOnCard, name);
    SetFieldText(c.Cards[card].Expiry, "1229");
    SetFieldText(c.Cards[card].CardNumber, number);
    SetFieldText(c.Cards[card].Verification, "987");
    return c;
}

}  // namespace

using CardsOnFileTest = CustomerStoreTest;

TEST_F(CardsOnFileTest, ANewCardIsStoredSealedAndShownMasked) {
    CCustomer ann = WithCard("Ann", 1, kNumber);
    EXPECT_TRUE(ann.Add());
    ASSERT_EQ(ann.Id, 1);
    EXPECT_TRUE(IsSecretMarker(FieldText(ann.Cards[1].CardNumber))) << "the caller's copy is sealed too";

    const auto records = ReadBytes(RecordPath());
    // Card 1 of the first record: 1024 + 88 + 28 = 1140.
    EXPECT_EQ(TextAt(records, kCards + kCard + 28), std::string(kSecretMarker));
    EXPECT_EQ(TextAt(records, kCards + kCard + 52), "") << "no verification number";
    EXPECT_EQ(TextAt(records, kCards + kCard + 22), "1229");
    EXPECT_FALSE(FileHolds(RecordPath(), kNumber));
    EXPECT_FALSE(FileHolds(Data + "Secrets.tlr", kNumber));

    CCustomer read;
    ASSERT_TRUE(read.ReadById(1));
    std::string number;
    EXPECT_EQ(read.GetCardNumber(1, number), SecretResult::Ok);
    EXPECT_EQ(number, kNumber);
    EXPECT_EQ(read.MaskedCardNumber(1), "************1111");
    EXPECT_EQ(read.MaskedCardNumber(0), "") << "no card in that slot";
}

TEST_F(CardsOnFileTest, APlainNumberOfAnOlderRecordIsSealedAtItsNextWrite) {
    AddCustomer("Ann");
    AddCustomer("Bob");
    auto records = ReadBytes(RecordPath());
    // The first and second record. Plain numbers are written straight into the file, since Add
    // would seal them.
    for (size_t at : {size_t{0}, kRecord}) {
        // The extra byte is the terminator.
        std::memcpy(records.data() + at + kCards + 28, kNumber.c_str(), kNumber.size() + 1);
        std::memcpy(records.data() + at + kCards + 52, "123", 4);
    }
    WriteBytes(RecordPath(), records);

    CCustomer ann;
    ASSERT_TRUE(ann.ReadById(1));
    EXPECT_EQ(ann.MaskedCardNumber(0), "************1111") << "read as it is";
    // Ann's record is written by Update and Bob's by the balance change, so both ways of writing
    // have to seal.
    ASSERT_TRUE(ann.Update());
    ASSERT_NE(CustomerAddToBalance(2, 5.0f), 0.0f) << "a sale's balance change is a write too";

    records = ReadBytes(RecordPath());
    for (size_t at : {size_t{0}, kRecord}) {
        EXPECT_EQ(TextAt(records, at + kCards + 28), std::string(kSecretMarker));
        EXPECT_EQ(TextAt(records, at + kCards + 52), "");
    }
    EXPECT_FALSE(FileHolds(RecordPath(), kNumber));
    CCustomer bob;
    ASSERT_TRUE(bob.ReadById(2));
    std::string number;
    EXPECT_EQ(bob.GetCardNumber(0, number), SecretResult::Ok);
    EXPECT_EQ(number, kNumber);
}

TEST_F(CardsOnFileTest, RemovedCardsAndDeletedCustomersLeaveNoSecretBehind) {
    CCustomer ann = WithCard("Ann", 0, kNumber);
    EXPECT_TRUE(ann.Add());
    CCustomer bob = WithCard("Bob", 2, "5500000000000004");
    EXPECT_TRUE(bob.Add());
    CCustomer cy = WithCard("Cy", 0, "340000000000009");
    EXPECT_TRUE(cy.Add());
    ASSERT_TRUE(IsSecretSet("Customer card 1.1"));

    // Clearing changes the copy in memory; the secret goes when Update stores the record.
    ann.Cards[0].Clear();
    ASSERT_TRUE(ann.Update());
    EXPECT_FALSE(IsSecretSet("Customer card 1.1"));

    CCustomer gone;
    gone.Id = 2;
    ASSERT_TRUE(gone.Delete());
    // Bob's card sits at index 2, so its secret ends in 3.
    EXPECT_FALSE(IsSecretSet("Customer card 2.3"));
    // Cy's record moves into the place Bob leaves, but his id stays 3 and his secret is still
    // found under it.
    EXPECT_TRUE(IsSecretSet("Customer card 3.1")) << "the moved customer keeps the card";
    CCustomer moved;
    ASSERT_TRUE(moved.ReadById(3));
    EXPECT_EQ(moved.MaskedCardNumber(0), "***********0009");

    // Making the files anew drops the customers, so their secrets must go too.
    CreateCustomerFiles();
    EXPECT_FALSE(IsSecretSet("Customer card 3.1"));
}

TEST_F(CardsOnFileTest, WithoutTheStoreKeyTheNumberStaysHidden) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    CCustomer ann = WithCard("Ann", 0, kNumber);
    EXPECT_TRUE(ann.Add());
    // The child has its own copy of LocalSet, so the changed path does not reach this process.
    // Exit codes 1 to 3 tell which step failed.
    ASSERT_EQ(RunInChild([] {
        // Another register, with a key of its own beside its program.
        SetFieldText(LocalSet.LocalFilePath, LocalSet.GetDataFolder() + "PO/LocalFileNames.plf");
        CCustomer read;
        std::string number;
        if (!read.ReadById(1)) return 1;
        if (read.GetCardNumber(0, number) != SecretResult::NoKey || !number.empty()) return 2;
        return read.MaskedCardNumber(0) == "****" ? 0 : 3;
    }), 0);
}

TEST_F(CardsOnFileTest, ANumberThatCannotBeSealedIsNeverStoredInTheClear) {
    // A folder where the store key should be: no key can be made on this register.
    ASSERT_TRUE(CreateFolder(StoreKeyPath()));
    const std::string said = "The card number was not stored: this register has no store key it may use.";
    CCustomer ann = WithCard("Ann", 0, kNumber);
    {
        MessageBoxRecorder boxes;
        // Add succeeds although the number is dropped; the message box is the sign of it. Update
        // below reports the same failure by returning false.
        EXPECT_TRUE(ann.Add()) << "the customer is stored, without the number";
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{said});
    }
    EXPECT_FALSE(FileHolds(RecordPath(), kNumber));
    CCustomer read;
    ASSERT_TRUE(read.ReadById(1));
    // Either the card is gone or its number field holds something else; both are accepted.
    EXPECT_FALSE(read.Cards[0].IsPresent() && FieldText(read.Cards[0].CardNumber) == kNumber);

    // Typed again on an update: the rest is stored, the failure is said and given.
    SetFieldText(read.Cards[0].CardNumber, kNumber);
    SetFieldText(read.City, "Springfield");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(read.Update());
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{said});
    EXPECT_FALSE(FileHolds(RecordPath(), kNumber));
    CCustomer again;
    ASSERT_TRUE(again.ReadById(1));
    // A false from Update does not mean that nothing was written: the city typed along with the
    // card is stored.
    EXPECT_EQ(FieldText(again.City), "Springfield");
}

// The counterpart to the test before: a newly typed number that can't be sealed is dropped, but
// one already stored in plain form must survive, as it may be the sole copy.
TEST_F(CardsOnFileTest, AnOlderPlainNumberOutlivesWritesOnARegisterThatCannotSealIt) {
    AddCustomer("Ann");
    AddCustomer("Bob");
    auto records = ReadBytes(RecordPath());
    for (size_t at : {size_t{0}, kRecord})
        std::memcpy(records.data() + at + kCards + 28, kNumber.c_str(), kNumber.size() + 1);
    WriteBytes(RecordPath(), records);
    ASSERT_TRUE(CreateFolder(StoreKeyPath()));  // no key can be made on this register

    // A sale's balance change on Bob, then Ann's delete, which moves Bob into her place.
    ASSERT_NE(CustomerAddToBalance(2, 5.0f), 0.0f);
    CCustomer ann;
    ann.Id = 1;
    // The delete rewrites Bob's record in the first slot, a second write that must carry the plain
    // number along.
    ASSERT_TRUE(ann.Delete());
    CCustomer bob;
    ASSERT_TRUE(bob.ReadById(2));
    std::string number;
    EXPECT_EQ(bob.GetCardNumber(0, number), SecretResult::Ok);
    EXPECT_EQ(number, kNumber) << "kept as stored until a register with the key seals it";
}
