/*
 * Checks the customer store, which keeps an index file of a header and entries beside a file of
 * full records, where entry i describes record i. The tests change customers through CCustomer,
 * then compare raw bytes of both files with the index and entries held in memory. Those globals
 * are one process's copy and can lag behind the files until a refresh or a change reads them
 * again. Child processes play the other registers that share the files. Damaged, missing, locked
 * and full files are set up by writing or holding them directly.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "customer_fixture.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/localset.h"
#include "platform/text.h"
#include "store/customer_queries.h"
#include "store/head.h"

namespace {

// The sizes are written out as numbers so that a changed struct layout fails here. The header is 8
// bytes, 18 captions of 30 bytes and a blank record: 8 + 540 + 1288 = 1836.
constexpr size_t kHeader = 1836;
constexpr size_t kEntry = 148;
constexpr size_t kRecord = 1288;

// Every counted entry must describe the record at its position.
void ExpectFilesInStep(const std::vector<uint8_t>& index, const std::vector<uint8_t>& records) {
    // The record file may hold more records than are counted, since deletes leave old ones at its
    // end, so only a minimum size is required.
    const uint16_t count = ValueAt<uint16_t>(index, 4);
    ASSERT_GE(records.size(), count * kRecord);
    std::set<uint16_t> ids;
    for (size_t i = 0; i < count; ++i) {
        // Entry 1 has its id at 1836 + 148 + 4 = 1988, and record 1 has its own at 1288 + 6 =
        // 1294.
        const uint16_t id = ValueAt<uint16_t>(index, kHeader + i * kEntry + 4);
        EXPECT_NE(id, 0) << "entry " << i;
        EXPECT_EQ(ValueAt<uint16_t>(records, i * kRecord + 6), id) << "position " << i;
        // The entry keeps the name in upper case for searching, while the record keeps it as
        // typed.
        EXPECT_EQ(TextAt(index, kHeader + i * kEntry + 6), AnsiUpper(TextAt(records, i * kRecord + 44)));
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), count) << "ids are distinct";
}

}  // namespace

// A new store already has room for one entry and one record, though its count is 0: the index is
// 1836 + 148 = 1984 bytes long.
TEST_F(CustomerStoreTest, FirstStartMakesBothFiles) {
    const auto index = ReadBytes(IndexPath());
    ASSERT_EQ(index.size(), 1984u);
    EXPECT_EQ(FileSize(RecordPath()), 1288);
    EXPECT_EQ(ValueAt<uint16_t>(index, 0), 7);
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 0);
    EXPECT_EQ(ValueAt<uint16_t>(index, 6), 1);
    const char* captions[] = {"Name", "Company", "Address", "City, St, Code", "Phone#", "Email",
                              "Customer ID", "Tax ID#", "Lic Date", "Contact 1", "Contact 2", "undef 1",
                              "undef 2", "undef 3", "undef 4", "Notes", "Billing Adrs", "Birthday"};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(TextAt(index, 8 + 30 * i), captions[i]);
    // The template follows the captions at 8 + 18 * 30 = 548, and a blank record has 0xFF in bytes
    // 12 to 23.
    EXPECT_EQ(ValueAt<uint32_t>(index, 548 + 12), 0xFFFFFFFFu) << "the template is a blank record";
    EXPECT_EQ(CustomerIndex.Count, 0);
    EXPECT_EQ(CustomerIndex.NextId, 1);
}

// Comparing every byte also catches padding or a new field left without a value, which would
// otherwise reach the file as it is.
TEST_F(CustomerStoreTest, BlankRecordDefaults) {
    CCustomer blank;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&blank);
    for (int i = 0; i < 1288; ++i) {
        bool recent = i >= 12 && i < 24;
        bool status = i == 976 + 8 || i == 988 + 8 || i == 1000 + 8 || i == 1012 + 8;  // invalid dates
        EXPECT_EQ(bytes[i], recent ? 0xFF : status ? 1 : 0) << "byte " << i;
    }
}

// The first add fills the slot made at the first start, so the files grow from the second one on.
// Three customers take 1836 + 3 * 148 = 2280 and 3 * 1288 = 3864 bytes.
TEST_F(CustomerStoreTest, ThreeAddsAppendToBothFiles) {
    EXPECT_EQ(AddCustomer("Ann"), 1);
    EXPECT_EQ(AddCustomer("Bob"), 2);
    EXPECT_EQ(AddCustomer("Cy"), 3);
    const auto index = ReadBytes(IndexPath());
    const auto records = ReadBytes(RecordPath());
    EXPECT_EQ(index.size(), 2280u);
    EXPECT_EQ(records.size(), 3864u);
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 3);
    EXPECT_EQ(ValueAt<uint16_t>(index, 6), 4);
    // This is the id in the third entry: 1836 + 2 * 148 + 4 = 2136.
    EXPECT_EQ(ValueAt<uint16_t>(index, 2136), 3);
    for (size_t i = 12; i < 24; ++i) EXPECT_EQ(records[2 * kRecord + i], 0xFF);
    ExpectFilesInStep(index, records);
}

TEST_F(CustomerStoreTest, EmptyNameIsNeverStored) {
    CCustomer nameless;
    EXPECT_FALSE(nameless.Add());
    EXPECT_EQ(nameless.Id, 0);
    AddCustomer("Ann");
    CCustomer ann;
    // Ann has id 1, so the refused add before her used up no number.
    ASSERT_TRUE(ann.ReadById(1));
    SetFieldText(ann.Name, "");
    EXPECT_FALSE(ann.Update());
    EXPECT_EQ(CustomerIndex.Count, 1);
    EXPECT_EQ(TextAt(ReadBytes(RecordPath()), 44), "Ann");
}

TEST_F(CustomerStoreTest, IdsAreNotReusedAndSkipTakenOnes) {
    CCustomer first = MakeCustomer("First");
    EXPECT_TRUE(first.Add());
    EXPECT_EQ(first.Id, 1);
    ASSERT_TRUE(first.Delete());
    // The store is empty again here, yet the number of the deleted customer is not given out: the
    // next id only moves on.
    EXPECT_EQ(AddCustomer("Second"), 2);
    EXPECT_EQ(AddCustomer("Third"), 3);

    // A next id that wrapped to 0 skips 0 and the numbers still taken.
    auto index = ReadBytes(IndexPath());
    index[6] = 0;
    index[7] = 0;
    // The change counter in the file stays as it was, while the next id in memory is still 4.
    // Getting 1 below shows that an add takes the next id from the file.
    WriteBytes(IndexPath(), index);
    EXPECT_EQ(AddCustomer("Fourth"), 1) << "1 is free again";
    EXPECT_EQ(AddCustomer("Fifth"), 4) << "2 and 3 are taken";
}

// Positions stay without gaps: the last record and its entry are copied over the deleted one and
// the count drops by one. Code that remembers a position across a delete may therefore find
// another customer there.
TEST_F(CustomerStoreTest, DeleteMovesTheLastCustomerIntoTheGap) {
    for (int i = 1; i <= 10; ++i) AddCustomer("Customer " + std::to_string(i));
    CCustomer fourth;
    fourth.Id = 4;  // position 3
    // The id alone is enough for a delete; the rest of this record is blank.
    ASSERT_TRUE(fourth.Delete());
    EXPECT_EQ(fourth.Id, 10) << "the caller gets the moved record";
    const auto index = ReadBytes(IndexPath());
    const auto records = ReadBytes(RecordPath());
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 9);
    // Position 3 starts at 3 * 1288 = 3864 in the record file.
    EXPECT_EQ(ValueAt<uint16_t>(records, 3864 + 6), 10);
    EXPECT_EQ(TextAt(records, 3864 + 44), "Customer 10");
    EXPECT_EQ(ValueAt<uint16_t>(index, kHeader + 3 * kEntry + 4), 10);
    EXPECT_EQ(records.size(), 10 * kRecord) << "a delete never shortens the file";
    ExpectFilesInStep(index, records);

    // After the first delete, position 3 holds id 10 and positions 4 to 8 hold ids 5 to 9.
    // Deleting id 9 thus has nothing to move, and entry 3 must stay as it is.
    CCustomer last;
    last.Id = 9;  // position 8, the last one now
    ASSERT_TRUE(last.Delete());
    EXPECT_EQ(CustomerIndex.Count, 8);
    EXPECT_EQ(CustomerEntries[3].Id, 10);
    ExpectFilesInStep(ReadBytes(IndexPath()), ReadBytes(RecordPath()));

    CCustomer unknown;
    unknown.Id = 99;
    EXPECT_FALSE(unknown.Delete());
    EXPECT_EQ(CustomerIndex.Count, 8);
}

TEST_F(CustomerStoreTest, UpdateRewritesRecordAndEntry) {
    AddCustomer("Ann");
    AddCustomer("Bob");
    CCustomer bob;
    ASSERT_TRUE(bob.ReadById(2));
    const uint16_t counter = ValueAt<uint16_t>(ReadBytes(IndexPath()), 2);
    SetFieldText(bob.Name, "Robert");
    SetFieldText(bob.Phone, "555-12 34");
    bob.PriceLevel = 3;
    EXPECT_TRUE(bob.Update());
    const auto index = ReadBytes(IndexPath());
    // Each change raises the counter by one, which is how other registers notice it. The cast lets
    // 65535 wrap to 0 without failing the comparison.
    EXPECT_EQ(ValueAt<uint16_t>(index, 2), static_cast<uint16_t>(counter + 1));
    // Bob is at position 1, so his entry starts at 1836 + 148 = 1984. Within an entry the price
    // level is at byte 2, the name key at 6 and the phone key at 106.
    EXPECT_EQ(TextAt(index, kHeader + kEntry + 6), "ROBERT");
    EXPECT_EQ(TextAt(index, kHeader + kEntry + 106), "5551234");
    EXPECT_EQ(index[kHeader + kEntry + 2], 3);
    EXPECT_EQ(TextAt(ReadBytes(RecordPath()), kRecord + 44), "Robert");

    // An update finds its customer by id, and an id that is not in the index is refused instead of
    // being added.
    CCustomer stranger = MakeCustomer("Nobody");
    stranger.Id = 42;
    EXPECT_FALSE(stranger.Update());
}

// The entry is computed from the record alone, so no store is needed. Phone keys lose blanks,
// brackets, dashes, dots and slashes but keep a plus sign and letters, so a number is found
// however it was typed.
TEST(CustomerEntry, KeysFollowTheRecord) {
    struct Case { const char* phone; const char* phoneKey; const char* name; const char* nameKey; };
    const Case cases[] = {
        {"(12) 3-4/5.6", "123456", "Smith & Co", "SMITH & CO"},
        {"+45 12 34", "+451234", "\xE9mile", "\xC9MILE"},   // 1252 upper case
        {"ext12a", "ext12a", "o'brien", "O'BRIEN"},           // letters keep their case
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        CCustomer record = MakeCustomer(c.name, "acme", c.phone, "id-7");
        record.Id = 12;
        // Two flags are set together to show that the whole value is carried over, not just the
        // mark.
        record.Flags = kCustomerMarked | kCustomerTaxExempt2;
        record.MailingList = 4;
        CCustomerIndexEntry entry = MakeCustomerIndexEntry(record);
        EXPECT_EQ(FieldText(entry.PhoneKey), c.phoneKey) << c.phone;
        EXPECT_EQ(FieldText(entry.NameKey), c.nameKey) << c.name;
        EXPECT_EQ(FieldText(entry.CompanyKey), "ACME");
        EXPECT_EQ(FieldText(entry.IdKey), "ID-7");
        EXPECT_EQ(entry.Id, 12);
        EXPECT_EQ(entry.Flags, kCustomerMarked | kCustomerTaxExempt2);
        EXPECT_EQ(entry.MailingList, 4);
        EXPECT_EQ(entry.Reserved, 0);
    }
}

TEST_F(CustomerStoreTest, TheThousandAndFirstCustomerGrowsTheCapacity) {
    // Growing reads and rewrites the capacity stored in Retail.pos, so that file has to exist
    // first.
    ASSERT_EQ(Head.Save(), 0);
    WriteCustomerFiles(Data, 1000);
    // No refresh comes before this: the add itself has to notice the 1000 customers just written,
    // find the capacity used up and raise it to 2000.
    EXPECT_EQ(AddCustomer("Number 1001"), 1001);
    EXPECT_EQ(ValueAt<uint16_t>(ReadBytes(Data + "Retail.pos"), 1408), 2000);
    EXPECT_EQ(Head.CustomerCapacity, 2000);
    EXPECT_GE(CustomerEntries.size(), 2000u);
    EXPECT_EQ(CustomerIndex.Count, 1001);
    EXPECT_EQ(CustomerEntries[999].Id, 1000) << "the grown index was loaded again";
}

// Capacity grows as soon as the count reaches what this process holds, even on a mere refresh. In
// the first case the stored 3000 is taken over without adding to it; in the second, 64500 rises to
// the limit of 65000 and no further.
TEST_F(CustomerStoreTest, GrowthTakesTheStoredCapacityAndStopsAtTheLimit) {
    struct Case { unsigned count; uint16_t held; uint16_t stored; uint16_t grown; };
    const Case cases[] = {
        {1000, 1000, 3000, 3000},     // another register grew it already
        {64500, 64500, 64500, 65000},
    };
    for (const auto& c : cases) {
        Head.CustomerCapacity = c.stored;
        ASSERT_EQ(Head.Save(), 0);
        // Set after the save, so that memory and file differ the way they do when another register
        // has grown the capacity meanwhile.
        Head.CustomerCapacity = c.held;
        WriteCustomerFiles(Data, c.count, false);
        RefreshCustomerIndex(false);
        EXPECT_EQ(Head.CustomerCapacity, c.grown) << c.count;
        EXPECT_EQ(ValueAt<uint16_t>(ReadBytes(Data + "Retail.pos"), 1408), c.grown) << c.count;
        EXPECT_EQ(CustomerEntries[c.count - 1].Id, c.count);
    }
}

// A refused add must leave no trace: the id stays 0, and neither the count, the file size nor the
// change counter moves. The user is told in one message that names the customer.
TEST_F(CustomerStoreTest, AFullStoreRefusesTheAdd) {
    WriteCustomerFiles(Data, 65000, false);
    Head.CustomerCapacity = 65000;
    RefreshCustomerIndex(true);
    const int64_t before = FileSize(IndexPath());
    CCustomer extra = MakeCustomer("One too many");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(extra.Add());
    EXPECT_EQ(extra.Id, 0);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0],
              "The customer list is full: at most 65,000 customers can be kept.\n\nOne too many was not added.");
    EXPECT_EQ(CustomerIndex.Count, 65000);
    EXPECT_EQ(FileSize(IndexPath()), before);
    // Only the first 8 bytes are read, as the 65000 entries behind them take over 9 million bytes.
    EXPECT_EQ(ValueAt<uint16_t>(ReadFirstBytes(IndexPath(), 8), 2), 77) << "the counter did not move";
}

TEST_F(CustomerStoreTest, AnAddTheFilesRefuseSaysSo) {
    AddCustomer("Ann");
    // The bound is lowered so that the add gives up on the held file soon, and put back before the
    // add that should succeed.
    SetSharingRetryBound(50);
    CFile held;
    ASSERT_TRUE(held.Open(IndexPath(), OpenFlags::ReadWrite));  // another register holds the index
    CCustomer bob = MakeCustomer("Bob");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(bob.Add());
    SetSharingRetryBound(30000);
    EXPECT_EQ(bob.Id, 0);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"The customer files could not be opened.\n\nBob was not added."});
    held.Close();
    // The same object can be added again after a failure, and it gets 2, so the failed try used up
    // no number.
    EXPECT_TRUE(bob.Add());
    EXPECT_EQ(bob.Id, 2);
}

TEST_F(CustomerStoreTest, DamagedCountsAndTextsAreBounded) {
    AddCustomer("Ann");
    AddCustomer("Bob");
    auto index = ReadBytes(IndexPath());
    // The count is stored low byte first: 0x1388 is 5000, far more than the two entries in the
    // file.
    index[4] = 0x88;  // count 5000
    index[5] = 0x13;
    // The N's fill the whole key, its final zero included. They must not show up later, because
    // the index is made again from the records, whose name is overwritten with A's below.
    std::memset(index.data() + kHeader + 6, 'N', 50);  // a name key without its zero
    std::memset(index.data() + 8, 'C', 30);             // a caption without its zero
    WriteBytes(IndexPath(), index);
    auto records = ReadBytes(RecordPath());
    std::memset(records.data() + 44, 'A', 50);
    WriteBytes(RecordPath(), records);

    MessageBoxRecorder boxes;
    RefreshCustomerIndex(true);
    EXPECT_EQ(boxes.Texts.size(), 1u) << "a count beyond the entries held makes the index again";
    EXPECT_EQ(CustomerIndex.Count, 2);
    EXPECT_EQ(FieldText(CustomerEntries[0].NameKey), std::string(49, 'A')) << "made from the record";
    // Captions exist only in the index, so the rebuild keeps them and cuts this one to 29
    // characters plus the final zero.
    EXPECT_EQ(FieldText(CustomerIndex.Captions[0]), std::string(29, 'C'));
    CCustomer ann;
    // Reading a record bounds its texts as well: the 50 A's in the file come back as 49.
    ASSERT_TRUE(ann.ReadById(1));
    EXPECT_EQ(FieldText(ann.Name), std::string(49, 'A'));
}

TEST_F(CustomerStoreTest, AnotherRegistersChangesArriveThroughTheCounter) {
    // A forked child has only the thread that forked, so a lock held by another thread would stay
    // locked in it.
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddCustomer("Ann");
    // The child works on its own copy of the index, so its changes reach this process through the
    // files alone. Its exit code carries the result back.
    int code = RunInChild([] {
        CCustomer bob = MakeCustomer("Bob", "", "555 1");
        EXPECT_TRUE(bob.Add());
        CCustomer ann;
        ann.Id = 1;
        return bob.Id == 2 && ann.Delete() ? 0 : 1;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(CustomerIndex.Count, 1) << "nothing moves before the refresh";
    RefreshCustomerIndex(false);
    EXPECT_EQ(CustomerIndex.Count, 1);
    // The count is 1 both before and after, since the child added one customer and deleted one.
    // Bob's id at position 0 is what shows that the refresh read the file.
    EXPECT_EQ(CustomerEntries[0].Id, 2);
    EXPECT_EQ(FieldText(CustomerEntries[0].PhoneKey), "5551");
}

// If two processes read the same count or next id before either wrote, one customer would
// overwrite another or share its number. 300 customers with distinct ids and a next id of 301 rule
// that out.
TEST_F(CustomerStoreTest, RegistersAddingAtOnceLoseNothing) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    auto adds = [](const char* prefix) {
        // The prefix is captured by value because the inner function runs after the outer one has
        // returned.
        return [prefix] {
            for (int i = 0; i < 150; ++i) {
                CCustomer c = MakeCustomer(prefix + std::to_string(i));
                EXPECT_TRUE(c.Add());
                if (c.Id == 0) return 1;
            }
            return 0;
        };
    };
    ASSERT_EQ(RunTogether(adds("A"), adds("B")), std::make_pair(0, 0));
    RefreshCustomerIndex(false);
    EXPECT_EQ(CustomerIndex.Count, 300);
    EXPECT_EQ(CustomerIndex.NextId, 301);
    ExpectFilesInStep(ReadBytes(IndexPath()), ReadBytes(RecordPath()));
}

// Each delete may move a customer the other process is about to update: at the start, deleting id
// 1 brings id 200 from position 199 to 0. An update must look up the position again by id when it
// writes, or it would hit the wrong record.
TEST_F(CustomerStoreTest, DeletesAndUpdatesAtOnceKeepBothFilesInStep) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    WriteCustomerFiles(Data, 200);
    RefreshCustomerIndex(true);
    auto deletes = [] {
        for (uint16_t id = 1; id <= 100; ++id) {
            CCustomer c;
            c.Id = id;
            if (!c.Delete()) return 1;
        }
        return 0;
    };
    auto updates = [] {
        for (uint16_t id = 101; id <= 200; ++id) {
            CCustomer c;
            if (!c.ReadById(id)) return 1;
            SetFieldText(c.Company, "Updated");
            if (!c.Update()) return 1;
        }
        return 0;
    };
    ASSERT_EQ(RunTogether(deletes, updates), std::make_pair(0, 0));
    RefreshCustomerIndex(false);
    EXPECT_EQ(CustomerIndex.Count, 100);
    const auto records = ReadBytes(RecordPath());
    ExpectFilesInStep(ReadBytes(IndexPath()), records);
    for (size_t i = 0; i < 100; ++i) {
        // Ids 1 to 100 are gone, so each of the 100 places left must hold one of the updated
        // customers.
        EXPECT_GT(ValueAt<uint16_t>(records, i * kRecord + 6), 100);
        EXPECT_EQ(TextAt(records, i * kRecord + 94), "Updated") << "position " << i;
    }
}

TEST_F(CustomerStoreTest, BalanceChangesFromTwoRegistersAllCount) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddCustomer("Ann");
    // A result of 0 means failure here. That works because the balance starts at 0 and only rises,
    // so a payment that succeeded returns at least 1.
    auto pay = [] {
        for (int i = 0; i < 100; ++i)
            if (CustomerAddToBalance(1, 1.0f) == 0) return 1;
        return 0;
    };
    ASSERT_EQ(RunTogether(pay, pay), std::make_pair(0, 0));
    CCustomer ann;
    ASSERT_TRUE(ann.ReadById(1));
    // The change is added to the stored balance, not to a copy read earlier, so 2 * 100 payments
    // of 1 make 200. These amounts are exact in a float and can be compared directly.
    EXPECT_EQ(ann.Balance, 200.0f);
    EXPECT_EQ(CustomerAddToBalance(1, -50.5f), 149.5f);
    // Id 0 and an unknown id give 0 and change nothing.
    EXPECT_EQ(CustomerAddToBalance(0, 5), 0);
    EXPECT_EQ(CustomerAddToBalance(9, 5), 0);
}

TEST_F(CustomerStoreTest, AMissingIndexIsRebuiltFromTheRecords) {
    for (const char* name : {"Ann", "Bob", "Cy", "Dee"}) AddCustomer(name);
    CCustomer bob;
    bob.Id = 2;
    ASSERT_TRUE(bob.Delete());  // Dee moves to position 1; her old copy stays at position 3
    std::filesystem::remove(IndexPath());

    StartCustomerStore();
    // The records hold Ann 1, Dee 4, Cy 3 and again Dee 4. The second Dee repeats an id already
    // seen and is not counted, which leaves 3.
    EXPECT_EQ(CustomerIndex.Count, 3);
    // The next id is rebuilt as the highest id found plus one, 4 + 1 = 5.
    EXPECT_EQ(CustomerIndex.NextId, 5);
    const auto records = ReadBytes(RecordPath());
    EXPECT_EQ(records.size(), 4 * kRecord) << "the records are kept";
    const auto index = ReadBytes(IndexPath());
    ExpectFilesInStep(index, records);
    const char* names[] = {"ANN", "DEE", "CY"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FieldText(CustomerEntries[i].NameKey), names[i]);
    EXPECT_EQ(AddCustomer("Eve"), 5);

    // The labels window's save finds the index gone too.
    std::filesystem::remove(IndexPath());
    SetFieldText(CustomerIndex.Captions[11], "Birth town");
    // The save has to rebuild the entries from the records and still store the caption changed in
    // memory. The four customers are Ann, Dee, Cy and Eve, who took the place of Dee's old copy.
    SaveCustomerIndex();
    const auto saved = ReadBytes(IndexPath());
    EXPECT_EQ(ValueAt<uint16_t>(saved, 4), 4);
    EXPECT_EQ(TextAt(saved, 8 + 30 * 11), "Birth town");
    ExpectFilesInStep(saved, ReadBytes(RecordPath()));
}

TEST_F(CustomerStoreTest, SaveWritesEveryCapacitySlotAndKeepsOtherRegistersAdds) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    AddCustomer("Ann");
    SetFieldText(CustomerIndex.Captions[11], "Shoe size");
    // Bob is added after the caption was changed, so this process still counts one customer when
    // it saves. Writing its own entries and count as they are would lose him.
    ASSERT_EQ(RunInChild([] { return AddCustomer("Bob") == 2 ? 0 : 1; }), 0);
    SaveCustomerIndex();
    const auto index = ReadBytes(IndexPath());
    // That is 1836 + 1000 * 148 = 149836 bytes, although just two entries are in use.
    EXPECT_EQ(index.size(), kHeader + 1000 * kEntry);
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 2) << "Bob stays";
    EXPECT_EQ(TextAt(index, 8 + 30 * 11), "Shoe size");
    ExpectFilesInStep(index, ReadBytes(RecordPath()));
}

TEST_F(CustomerStoreTest, SaveWritesTheSlotsBehindTheCountEmptyAndNeverCutsTheFile) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    for (const char* name : {"Ann", "Bob", "Cy"}) AddCustomer(name);
    // Another register deletes Bob and Cy: this one still holds their entries behind the count.
    ASSERT_EQ(RunInChild([] {
        for (uint16_t id : {2, 3}) {
            CCustomer gone;
            if (!gone.ReadById(id) || !gone.Delete()) return 1;
        }
        return 0;
    }), 0);
    // An index longer than the capacity: its tail is behind the count too.
    auto bytes = ReadBytes(IndexPath());
    const size_t longer = kHeader + 1200 * kEntry;
    // The file now has 1200 slots, 200 more than the capacity. The Z's make it visible whether the
    // save clears the slots beyond the ones it holds.
    bytes.resize(longer, 'Z');
    WriteBytes(IndexPath(), bytes);

    SetFieldText(CustomerIndex.Captions[11], "Shoe size");
    SaveCustomerIndex();
    const auto saved = ReadBytes(IndexPath());
    ASSERT_EQ(saved.size(), longer);
    EXPECT_EQ(ValueAt<uint16_t>(saved, 4), 1);
    EXPECT_EQ(TextAt(saved, 8 + 30 * 11), "Shoe size");
    EXPECT_EQ(TextAt(saved, kHeader + 6), "ANN");
    // This covers the entries of Bob and Cy still held in memory as well as the Z's, up to the end
    // of the file.
    EXPECT_TRUE(std::all_of(saved.begin() + kHeader + kEntry, saved.end(), [](uint8_t b) { return b == 0; }))
        << "the slots behind the count are empty, as in a new file";
    ExpectFilesInStep(saved, ReadBytes(RecordPath()));
    EXPECT_EQ(AddCustomer("Dee"), 4);
    EXPECT_EQ(CustomerIndex.Count, 2);
}

TEST_F(CustomerStoreTest, CreateCustomerFilesEmptiesBoth) {
    for (const char* name : {"Ann", "Bob", "Cy"}) AddCustomer(name);
    Head.CustomerCapacity = 3000;
    // The counter must go on from its old value. If it started over, another register could find
    // the value it already knows and keep its old customers.
    const uint16_t counter = CustomerIndex.ChangeCounter;
    CreateCustomerFiles();
    EXPECT_EQ(FileSize(IndexPath()), 1984);
    EXPECT_EQ(FileSize(RecordPath()), 1288);
    EXPECT_EQ(Head.CustomerCapacity, 1000);
    const auto index = ReadBytes(IndexPath());
    EXPECT_EQ(ValueAt<uint16_t>(index, 2), static_cast<uint16_t>(counter + 1));
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 0);
    EXPECT_EQ(ValueAt<uint16_t>(index, 6), 1);
    RefreshCustomerIndex(false);
    EXPECT_EQ(CustomerIndex.Count, 0);
    // Unlike deleting customers one by one, this starts the numbers again at 1.
    EXPECT_EQ(AddCustomer("New"), 1);
}
