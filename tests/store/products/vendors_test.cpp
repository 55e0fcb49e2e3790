/*
 * Checks the supplier store by driving CVendor, FindOrAddVendor and the global VendorList, then
 * reading the bytes of Vend.tlr back. The file is a 488-byte header followed by 1151-byte records;
 * header byte 4 holds the count, byte 5 the next id, and a record starts with its id. Several
 * tests first write a damaged or nearly full file by hand, to pin down how the store treats bytes
 * it did not produce. VendorList is shared by the whole process, so SetUp clears it before each
 * test.
 */
#include <set>
#include <string>

#include "platform/text.h"
#include "store/lists.h"
#include "store/vendors.h"
#include "support/test_support.h"

namespace {

class VendorTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        VendorList.Clear();
    }
    std::string File() const { return Data + "Vend.tlr"; }
    // Returns the id given to the new supplier, or 0 when Add refuses. Ids begin at 1, so 0 cannot
    // be mistaken for one.
    static uint8_t AddNamed(const std::string& company) {
        CVendor v;
        SetFieldText(v.Company, company);
        return v.Add() ? v.ID : 0;
    }
    // Record n's id and company as stored.
    std::pair<int, std::string> Stored(int n) const {
        // Record 1, for example, begins at 488 + 1151 = 1639. at() throws when the file is too
        // short to hold the id, so a missing record fails the test.
        auto bytes = ReadBytes(File());
        return {bytes.at(488 + 1151 * n), TextAt(bytes, 488 + 1151 * n + 1)};
    }
};

}  // namespace

TEST_F(VendorTest, ANewFileHoldsTheDefaultHeader) {
    LoadVendorList();
    auto bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 488u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x66, 0x66, 0xA6, 0x3F}));
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[5], 1);
    EXPECT_EQ(TextAt(bytes, 6), "Company");
    // Labels lie 30 bytes apart from byte 6, so label 3 begins at 96 and label 15 at 456.
    EXPECT_EQ(TextAt(bytes, 6 + 30 * 3), "City, St, Code");
    EXPECT_EQ(TextAt(bytes, 6 + 30 * 15), "Misc");
    EXPECT_EQ(VendorList.Count, 0);
}

TEST_F(VendorTest, AddGivesIdsInTurn) {
    EXPECT_EQ(AddNamed("Acme"), 1);
    EXPECT_EQ(FileSize(File()), 1639);
    EXPECT_EQ(AddNamed("Bolt"), 2);
    EXPECT_EQ(ReadBytes(File())[4], 2);
    EXPECT_EQ(VendorList.Count, 2);
    EXPECT_EQ(VendorList.GetName(2), "Bolt");
}

TEST_F(VendorTest, DeleteMovesTheLastRecordAndKeepsTheNextId) {
    for (const char* name : {"One", "Two", "Three"}) AddNamed(name);
    CVendor first;
    first.ID = 1;  // by id: the company in the record does not choose
    SetFieldText(first.Company, "Two");
    EXPECT_TRUE(first.Delete());
    auto bytes = ReadBytes(File());
    // The count drops to 2 while the next id stays 4. Supplier 3 now fills slot 0, so the order of
    // the records is no longer the order of the ids.
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[5], 4);
    EXPECT_EQ(Stored(0), std::make_pair(3, std::string("Three")));
    EXPECT_EQ(Stored(1), std::make_pair(2, std::string("Two")));
    EXPECT_EQ(VendorList.Count, 2);
    EXPECT_EQ(VendorList.IDs[0], 3);
    EXPECT_EQ(AddNamed("Four"), 4) << "a deleted id is not given again";
}

TEST_F(VendorTest, TwoSuppliersOfOneNameAreReadAndDeletedByTheirIds) {
    for (const char* name : {"Nordkaffe", "Tehuset", "Nordkaffe"}) AddNamed(name);
    CVendor second;
    ASSERT_TRUE(second.ReadByID(3));
    EXPECT_EQ(FieldText(second.Company), "Nordkaffe");
    EXPECT_FALSE(CVendor().ReadByID(4));
    EXPECT_TRUE(second.Delete());
    // Id 3 was the last record, so nothing had to move. A deletion by name would have hit slot 0
    // and left id 3 there.
    EXPECT_EQ(Stored(0), std::make_pair(1, std::string("Nordkaffe")));
    EXPECT_EQ(Stored(1), std::make_pair(2, std::string("Tehuset")));
    EXPECT_EQ(ReadBytes(File())[4], 2);
    CVendor none;
    EXPECT_FALSE(none.Delete()) << "id 0 is no supplier";
}

TEST_F(VendorTest, ReadByNameAndUpdate) {
    AddNamed("Acme");
    CVendor v;
    // The lookup ignores case, and it fills in the id by which Update then finds the record.
    SetFieldText(v.Company, "acme");
    ASSERT_TRUE(v.ReadByName());
    EXPECT_EQ(v.ID, 1);
    SetFieldText(v.Phone, "555-1234");
    EXPECT_TRUE(v.Update());
    EXPECT_EQ(TextAt(ReadBytes(File()), 488 + 301), "555-1234");

    CVendor missing;
    SetFieldText(missing.Company, "Nobody");
    SetFieldText(missing.Phone, "1");
    // A miss sets the id to 0 and empties Phone but keeps the company that was searched for.
    EXPECT_FALSE(missing.ReadByName());
    EXPECT_EQ(missing.ID, 0);
    EXPECT_EQ(FieldText(missing.Company), "Nobody");
    EXPECT_EQ(FieldText(missing.Phone), "");

    const auto before = ReadBytes(File());
    missing.ID = 9;
    EXPECT_FALSE(missing.Update());
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(VendorTest, FindOrAddVendorMatchesCleanedAndCutNames) {
    AddNamed("ACME");
    const auto before = ReadBytes(File());
    // Starts as true to prove that a successful call clears the flag.
    bool failed = true;
    EXPECT_EQ(FindOrAddVendor("Acme\r\n", failed), 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(ReadBytes(File()), before) << "found: nothing written";

    // Sixty letters are more than the company field keeps. The search has to cut the name as
    // storing does, or the second call would miss the stored one and add a third supplier.
    const std::string longName(60, 'L');
    uint8_t id = FindOrAddVendor(longName, failed);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(FindOrAddVendor(longName, failed), id) << "the stored name is the cut one";
    EXPECT_EQ(ReadBytes(File())[4], 2);

    EXPECT_EQ(FindOrAddVendor(" \"\" \r\n", failed), 0);
    EXPECT_TRUE(failed) << "an empty name is no supplier";
    EXPECT_EQ(ReadBytes(File())[4], 2);
}

TEST_F(VendorTest, CountAndIdsNeverWrap) {
    // A file with 254 suppliers refuses a further one.
    CVendorFileHeader header;
    // Count and next id take one byte each. Id 255 could still be given, so it is the count of 254
    // that brings the refusal here.
    header.Count = 254;
    header.NextID = 255;
    std::vector<uint8_t> bytes(488 + 1151 * 254, 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int n = 0; n < 254; ++n) bytes[488 + 1151 * n] = static_cast<uint8_t>(n + 1);
    WriteBytes(File(), bytes);
    MessageBoxRecorder boxes;
    CVendor v;
    SetFieldText(v.Company, "Extra");
    EXPECT_FALSE(v.Add());
    bool failed = false;
    EXPECT_EQ(FindOrAddVendor("Extra", failed), 0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadBytes(File()), bytes);
    // Two calls were refused, yet one message is recorded in total.
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kVendorFullMessage});

    // Id 255 is the last one ever given.
    header.Count = 1;
    // Now there is room for records but just one id left. Giving 255 turns the next id into 0,
    // which marks the ids as used up: the following Add fails although low ids such as 1 are free.
    header.NextID = 255;
    bytes.assign(488 + 1151, 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    bytes[488] = 7;
    WriteBytes(File(), bytes);
    EXPECT_EQ(AddNamed("Last"), 255);
    EXPECT_EQ(ReadBytes(File())[5], 0);
    EXPECT_EQ(AddNamed("After"), 0);
    EXPECT_EQ(ReadBytes(File())[4], 2);
}

TEST_F(VendorTest, ANextIdStillInUseIsSkipped) {
    AddNamed("A");
    AddNamed("B");
    auto bytes = ReadBytes(File());
    bytes[5] = 2;  // damaged: id 2 is taken
    WriteBytes(File(), bytes);
    EXPECT_EQ(AddNamed("C"), 3);
}

TEST_F(VendorTest, ADamagedCountIsHeldToTheRecords) {
    AddNamed("A");
    auto bytes = ReadBytes(File());
    // The header claims 200 records where the file's length has room for one. The length wins, so
    // B lands directly behind A and the file ends at 488 + 2302 = 2790 bytes.
    bytes[4] = 200;
    WriteBytes(File(), bytes);
    LoadVendorList();
    EXPECT_EQ(VendorList.Count, 1);
    EXPECT_EQ(AddNamed("B"), 2);
    EXPECT_EQ(ReadBytes(File())[4], 2);
    EXPECT_EQ(FileSize(File()), 488 + 2 * 1151);
}

TEST_F(VendorTest, SavingTheLabelsKeepsEverySupplier) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    CVendorFileHeader labels;
    labels.Load();  // creates the file
    AddNamed("A");
    // Another process adds B, so neither labels nor this process's VendorList learns of it. Save
    // has to keep the count and next id found in the file and replace the labels alone; writing
    // its own count of 0 would lose both suppliers.
    ASSERT_EQ(RunInChild([] { return AddNamed("B") == 2 ? 0 : 1; }), 0);
    SetFieldText(labels.Labels[0], "Firm");
    labels.Save();  // this copy still says count 0
    auto bytes = ReadBytes(File());
    EXPECT_EQ(TextAt(bytes, 6), "Firm");
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[5], 3);
    EXPECT_EQ(Stored(1), std::make_pair(2, std::string("B")));
}

TEST_F(VendorTest, FillVendorListShowsCompanyPhoneAndEmail) {
    struct FakeListView {
        std::vector<std::vector<std::string>> Rows;
        void DeleteAllItems() { Rows.clear(); }
        void SetItemCount(int) {}
        std::vector<unsigned> Ids;
        // Rows and Ids get their entry at the same index, so an id stays with its row when a later
        // row is inserted above it.
        int InsertItem(int row, const std::string& text) {
            Rows.insert(Rows.begin() + row, {text, "", ""});
            Ids.insert(Ids.begin() + row, 0);
            return row;
        }
        void SetItemText(int row, int column, const std::string& text) { Rows[row][column] = text; }
        void SetItemData(int row, unsigned id) { Ids[row] = id; }
    } view;
    CVendor v;
    SetFieldText(v.Company, "Acme");
    SetFieldText(v.Phone, "1");
    SetFieldText(v.Email, "a@b");
    EXPECT_TRUE(v.Add());
    AddNamed("Bolt");
    FillVendorList(view);
    ASSERT_EQ(view.Rows.size(), 2u);
    EXPECT_EQ(view.Rows[1], (std::vector<std::string>{"Acme", "1", "a@b"}));
    EXPECT_EQ(view.Rows[0][0], "Bolt");
    EXPECT_EQ(view.Ids, (std::vector<unsigned>{2, 1})) << "each row knows its own supplier";
}

TEST_F(VendorTest, TwoRegistersAddingAtOnceGetDistinctIds) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The prefixes keep the two sets of names apart, so no call finds an existing supplier and
    // each must add one. Unless reading the header and writing the record happen as one step
    // across both sides, two suppliers could get the same id or slot.
    auto addMany = [](char prefix) {
        return [prefix] {
            for (int i = 0; i < 40; ++i) {
                bool failed = false;
                if (FindOrAddVendor(std::string(1, prefix) + std::to_string(i), failed) == 0) return 1;
            }
            return 0;
        };
    };
    LoadVendorList();
    auto [mine, other] = RunTogether(addMany('a'), addMany('b'));
    ASSERT_EQ(mine, 0);
    ASSERT_EQ(other, 0);
    LoadVendorList();
    EXPECT_EQ(VendorList.Count, 80);
    // A set drops duplicates, so 80 entries prove 80 different ids; counting from 1, the next id
    // is then 81.
    std::set<int> ids(VendorList.IDs, VendorList.IDs + VendorList.Count);
    EXPECT_EQ(ids.size(), 80u);
    EXPECT_EQ(ReadBytes(File())[5], 81);
}
