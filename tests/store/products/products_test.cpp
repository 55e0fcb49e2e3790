/*
 * Exercises the product store through its return values, its tables in memory and the bytes it
 * leaves in ProdIdx.tlr and Prod.tlr. The fixture resets Head and gives a fresh data folder; a
 * test then loads the store, changes it and reads the files back at fixed offsets. Some tests
 * write the files themselves or run a second process, playing another register whose changes
 * arrive through RefreshProductIndex. The offsets rest on an 8-byte index header, 22-byte index
 * entries and 1072-byte records, where entry n and record n describe the same product.
 */
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"

namespace {

// Record n starts at n * 1072. Within it the tests use offset 68 for the product number, 332 for
// the item number and 440 for the 50-byte description; a change of layout has to be carried into
// these by hand.
constexpr size_t kRecord = 1072;

// Head and the sharing retry bound outlive a test, so they are reset around each one. LoadProducts
// is left to the test bodies, because several must put files in the folder before the load.
class ProductTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        SetSharingRetryBound(30000);
    }
    void TearDown() override {
        // A failed ASSERT can leave a test early with the bound still lowered, so it is put back
        // here too.
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string Index() const { return Data + "ProdIdx.tlr"; }
    std::string Records() const { return Data + "Prod.tlr"; }

    // Returns the number the store gave, or 0 for a refused add; 0 is free to mean failure because
    // no product is given it.
    static uint16_t AddProduct(const std::string& item, const std::string& description = "") {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description.empty() ? item : description);
        return p.Add() ? p.ProductNumber : 0;
    }
    // Takes a position counted from 0, not a product number: product 1 of a fresh store is
    // Summary(0).
    static std::string Summary(int n) { return FieldText(ProductSummaries[n].Description); }

    // A store written straight into the files: product n has number n + 1 and item "I<n>".
    void WriteStore(int count, uint8_t counter = 0) {
        // Count 3 means numbers 1 to 3 in use and 4 as the next. The change counter matters when a
        // store is already loaded: a refresh reads past the header when it differs from the
        // counter in memory.
        CProductIndexHeader header{0, static_cast<uint16_t>(count), static_cast<uint16_t>(count + 1), counter, 0};
        std::ofstream index(Index(), std::ios::binary | std::ios::trunc);
        index.write(reinterpret_cast<const char*>(&header), sizeof header);
        std::ofstream records(Records(), std::ios::binary | std::ios::trunc);
        for (int n = 0; n < count; ++n) {
            CProduct p;
            p.ProductNumber = static_cast<uint16_t>(n + 1);
            SetFieldText(p.ItemNumber, "I" + std::to_string(n));
            SetFieldText(p.Description, "D" + std::to_string(n));
            CProductIndexEntry e{p.ProductNumber, 0, 0, {}};
            // The item number is stored in both files, so the entry takes it from the record to
            // keep the two in agreement.
            SetFieldText(e.ItemNumber, FieldText(p.ItemNumber));
            index.write(reinterpret_cast<const char*>(&e), sizeof e);
            records.write(reinterpret_cast<const char*>(&p), sizeof p);
        }
    }
    // Changes a record's description in the file without telling the index.
    void TamperDescription(int n, const std::string& text) {
        auto bytes = ReadBytes(Records());
        // Clearing all 50 bytes first leaves no tail of the old text and supplies the ending zero,
        // so the new text must stay under 50 characters.
        std::memset(bytes.data() + n * kRecord + 440, 0, 50);
        std::memcpy(bytes.data() + n * kRecord + 440, text.data(), text.size());
        WriteBytes(Records(), bytes);
    }
};

}  // namespace

TEST_F(ProductTest, ANewFolderGetsBothFilesAndTheFirstNumbers) {
    EXPECT_EQ(LoadProducts(), "");
    // An empty store is the header alone, with next number 1 in bytes 4 and 5, low byte first.
    EXPECT_EQ(ReadBytes(Index()), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(FileSize(Records()), 0);
    EXPECT_EQ(Head.ProductCapacity, 1000);

    EXPECT_EQ(AddProduct("A1"), 1);
    EXPECT_EQ(AddProduct("B2"), 2);
    auto index = ReadBytes(Index());
    // 8 + 2 * 22 = 52. Entry 1 starts at 30 with its number, followed by its stamp at 32 and its
    // item number at 34.
    ASSERT_EQ(index.size(), 52u);
    EXPECT_EQ(ValueAt<uint16_t>(index, 2), 2);
    EXPECT_EQ(ValueAt<uint16_t>(index, 4), 3);
    EXPECT_EQ(index[6], 2);
    EXPECT_EQ(ValueAt<uint16_t>(index, 30), 2);
    EXPECT_EQ(index[32], 1);
    EXPECT_EQ(TextAt(index, 34), "B2");
    auto records = ReadBytes(Records());
    ASSERT_EQ(records.size(), 2144u);
    EXPECT_EQ(ValueAt<uint16_t>(records, 1140), 2);
    EXPECT_EQ(records[0], 1);
    EXPECT_EQ(records[kRecord], 1);
    EXPECT_EQ(ValueAt<float>(records, 184), 1.0f);
    EXPECT_EQ(TextAt(records, kRecord + 332), "B2");

    CProduct p;
    // ReadByItemNumber falls back to a match that ignores case, while FindProductByItemNumber
    // takes the exact text alone, so "b2" finds B2 through the first and nothing through the
    // second.
    EXPECT_EQ(p.ReadByItemNumber("b2"), 1);
    EXPECT_EQ(FindProductByItemNumber("b2"), -1);
}

TEST_F(ProductTest, LookupsByItemNumberAndNumber) {
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A1");
    AddProduct("B2", "second");
    AddProduct("b2", "same item, other case");
    CProduct p;
    EXPECT_EQ(p.ReadByItemNumber("b2"), 2) << "the exact item number wins over a case-blind match";
    EXPECT_EQ(FieldText(p.Description), "same item, other case");
    EXPECT_EQ(p.ReadByItemNumber("B2"), 1);
    EXPECT_EQ(FieldText(p.Description), "second");
    EXPECT_EQ(p.ReadByItemNumber("a1"), 0) << "case-blind when nothing matches exactly";
    EXPECT_EQ(FindProductByItemNumber("b2"), 2);
    EXPECT_EQ(FindProductByItemNumber("B2"), 1);
    EXPECT_EQ(FindProductByItemNumber("a1"), -1);
    EXPECT_EQ(p.ReadByItemNumber("nothing"), -1);
    // Thirty characters cannot fit the 18-byte item field; such a text must find nothing rather
    // than be cut short and matched.
    EXPECT_EQ(p.ReadByItemNumber(std::string(30, 'A')), -1);
    EXPECT_TRUE(p.ReadByNumber(3));
    EXPECT_EQ(FieldText(p.ItemNumber), "b2");
    EXPECT_FALSE(p.ReadByNumber(9));
    // Numbers start at 1 and positions at 0, so number 2 sits at position 1. ReadByNumber takes
    // the one and ReadAt the other.
    EXPECT_EQ(FindProductIndex(2), 1);
    EXPECT_EQ(ProductItemNumber(1), "A1");
    EXPECT_EQ(ProductDescription(2), "second");
    EXPECT_EQ(ProductItemNumber(9), "");
    EXPECT_TRUE(p.ReadAt(0));
    EXPECT_FALSE(p.ReadAt(3));
}

TEST_F(ProductTest, DeleteMovesTheLastProductIntoThePlace) {
    EXPECT_EQ(LoadProducts(), "");
    // Positions 0 to 4 hold numbers 1 to 5. Deleting number 1 copies P5 into position 0, giving 5,
    // 2, 3, 4. Number 4 is then the last, so deleting it just lowers the count and leaves 5, 2, 3.
    for (const char* item : {"P1", "P2", "P3", "P4", "P5"}) AddProduct(item);
    CProduct p;
    p.ProductNumber = 1;
    ASSERT_TRUE(p.Delete());
    EXPECT_EQ(p.ProductNumber, 5) << "the object holds the moved product";
    p.ProductNumber = 4;
    ASSERT_TRUE(p.Delete());
    EXPECT_EQ(p.ProductNumber, 4) << "the last record is written over itself";

    auto index = ReadBytes(Index());
    EXPECT_EQ(ValueAt<uint16_t>(index, 2), 3);
    EXPECT_EQ(ValueAt<uint16_t>(index, 8), 5);
    // Records past the count stay behind as leftovers, so the number of products comes from the
    // index and not from this file's length.
    EXPECT_EQ(FileSize(Records()), static_cast<int64_t>(5 * kRecord)) << "the file never shrinks";
    EXPECT_EQ(ValueAt<uint16_t>(ReadBytes(Records()), 68), 5);

    // The hashed lookups follow the moves.
    const uint16_t expected[] = {5, 2, 3};
    for (int n = 0; n < 3; ++n) EXPECT_EQ(FindProductIndex(expected[n]), n);
    EXPECT_EQ(FindProductIndex(1), -1);
    EXPECT_EQ(FindProductIndex(4), -1);
    EXPECT_EQ(FindProductByItemNumber("P5"), 0);
    EXPECT_EQ(FindProductByItemNumber("P4"), -1);

    // A number the store does not have is refused through the return value alone.
    p.ProductNumber = 77;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(p.Delete());
    EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(ProductTest, DeletingTheFirstOfThree) {
    EXPECT_EQ(LoadProducts(), "");
    for (const char* item : {"A", "B", "C"}) AddProduct(item);
    CProduct p;
    p.ProductNumber = 1;
    ASSERT_TRUE(p.Delete());
    auto index = ReadBytes(Index());
    EXPECT_EQ(ValueAt<uint16_t>(index, 2), 2);
    // C moves from position 2 to 0, so entry 0 carries number 3, while the file keeps 3 * 1072 =
    // 3216 bytes.
    EXPECT_EQ(ValueAt<uint16_t>(index, 8), 3);
    EXPECT_EQ(FileSize(Records()), 3216);
}

TEST_F(ProductTest, UpdateWritesInPlaceOrAdds) {
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A");
    CProduct p;
    ASSERT_TRUE(p.ReadByNumber(1));
    // Update finds the product by its number, which is why the item number itself may change. The
    // lookup must then know the new text and drop the old one.
    SetFieldText(p.ItemNumber, "A-new");
    p.Prices[0] = 5;
    ASSERT_TRUE(p.Update());
    auto index = ReadBytes(Index());
    EXPECT_EQ(TextAt(index, 12), "A-new");
    // Stamp and counter both stood at 1 after the add. The counter tells other registers that
    // something changed, the stamp which record to read again.
    EXPECT_EQ(index[10], 2) << "stamp raised";
    EXPECT_EQ(index[6], 2) << "change counter raised";
    EXPECT_EQ(ProductSummaries[0].Price, 5.0f);
    EXPECT_EQ(FindProductByItemNumber("A-new"), 0);
    EXPECT_EQ(FindProductByItemNumber("A"), -1);

    CProduct stranger;
    // Number 400 is not in the index, so Update becomes an add and the number in the object is
    // replaced by the next free one.
    stranger.ProductNumber = 400;
    SetFieldText(stranger.ItemNumber, "S");
    ASSERT_TRUE(stranger.Update());
    EXPECT_EQ(stranger.ProductNumber, 2) << "added with a new number";
    EXPECT_EQ(ValueAt<uint16_t>(ReadBytes(Index()), 2), 2);
}

TEST_F(ProductTest, NumbersSkipZeroAndNumbersInUse) {
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A");  // number 1
    AddProduct("B");  // number 2
    auto index = ReadBytes(Index());
    struct Case { uint16_t next; uint16_t given; uint16_t after; };
    // With 1 and 2 in use, a next number of 0 or 2 moves on to 3, and 4 is stored. After 0xFFFF
    // the stored value is 1 although 1 is taken: numbers in use are skipped when a number is
    // given, not when the next one is stored.
    const Case cases[] = {
        {0, 3, 4},          // 0 is never given
        {2, 3, 4},          // 2 is taken
        {0xFFFF, 0xFFFF, 1},  // the counter comes round past 0
    };
    for (const auto& c : cases) {
        index = ReadBytes(Index());
        // The next number is patched without raising the change counter, and the add must still go
        // by it, so it has to come from the file and not from memory.
        index[4] = static_cast<uint8_t>(c.next & 0xFF);
        index[5] = static_cast<uint8_t>(c.next >> 8);
        WriteBytes(Index(), index);
        uint16_t number = AddProduct("N");
        EXPECT_EQ(number, c.given) << c.next;
        EXPECT_EQ(ValueAt<uint16_t>(ReadBytes(Index()), 4), c.after) << c.next;
        CProduct p;
        // Deleting the product frees its number, so the next case again starts with just 1 and 2
        // in use.
        p.ProductNumber = number;
        EXPECT_TRUE(p.Delete());
    }
}

TEST_F(ProductTest, AddIsRefusedAt65000Products) {
    // The next number 65001 still fits in 16 bits, so the refusal comes from the count and not
    // from a lack of numbers.
    CProductIndexHeader header{0, 65000, 65001, 0, 0};
    std::vector<uint8_t> index(8 + 22 * 65000, 0);
    std::memcpy(index.data(), &header, sizeof header);
    for (int n = 0; n < 65000; ++n) {
        uint16_t number = static_cast<uint16_t>(n + 1);
        std::memcpy(index.data() + 8 + 22 * n, &number, 2);
    }
    WriteBytes(Index(), index);
    {
        CFile records;
        ASSERT_TRUE(records.Open(Records(), OpenFlags::CreateWrite));
        // Gives the file room for 65000 records without writing them one by one. A shorter file
        // would make the load report a read error.
        EXPECT_TRUE(records.SetLength(65000 * static_cast<int64_t>(kRecord)));
    }
    EXPECT_EQ(LoadProducts(), "");
    // The usual 1000 spare places are cut off at the limit, so this is 65000 and not 66000.
    EXPECT_EQ(Head.ProductCapacity, 65000);
    MessageBoxRecorder boxes;
    EXPECT_EQ(AddProduct("one too many"), 0);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kProductsFull});
    EXPECT_EQ(ReadBytes(Index()), index);
    EXPECT_EQ(FileSize(Records()), 65000 * static_cast<int64_t>(kRecord));
}

TEST_F(ProductTest, DamagedCountsAndTextsAreHeldToTheFile) {
    WriteStore(2);
    auto index = ReadBytes(Index());
    // The count now claims 500 while the file holds 2 entries. The load makes the index again from
    // the records, which is also why the item number overwritten with X comes back as I0.
    index[2] = 0xF4;  // 500
    index[3] = 0x01;
    std::memset(index.data() + 8 + 4, 'X', 18);  // entry 0's item without its zero
    WriteBytes(Index(), index);
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadProducts(), "");
    EXPECT_EQ(boxes.Texts.size(), 1u) << "a count beyond the entries held makes the index again";
    EXPECT_EQ(ProductIndex.Count, 2);
    EXPECT_EQ(ProductItemNumber(1), "I0") << "made from the record";
    EXPECT_EQ(AddProduct("C"), 3);
    EXPECT_EQ(ValueAt<uint16_t>(ReadBytes(Index()), 2), 3) << "the repaired count is written";

    // An entry's item number without its zero is bounded when read.
    index = ReadBytes(Index());
    std::memset(index.data() + 8 + 4, 'X', 18);
    // Without a raised counter the refresh would not look at the entries. The count is right this
    // time, so the entry is kept and its text ends after 17 characters, the field less its ending
    // zero.
    index[6] += 1;
    WriteBytes(Index(), index);
    RefreshProductIndex();
    EXPECT_EQ(ProductItemNumber(1), std::string(17, 'X'));
}

TEST_F(ProductTest, AShortProductsFileStopsTheLoad) {
    WriteStore(3);
    auto records = ReadBytes(Records());
    // Two whole records and 100 bytes of the third: the first two load and the third stays empty.
    // The load gives its caller no error; the message box tells of it.
    records.resize(2 * kRecord + 100);
    WriteBytes(Records(), records);
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadProducts(), "");
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Error reading Products file.\n\n"});
    EXPECT_EQ(Summary(1), "D1");
    EXPECT_EQ(Summary(2), "");
}

TEST_F(ProductTest, AReloadKeepsNothingOfTheStoreBefore) {
    WriteStore(3);
    ASSERT_EQ(LoadProducts(), "");
    // Both stores carry counter 0, so the second load cannot go by a changed counter and has to
    // read everything. Position 2, filled by the first store, must be emptied in the tables and in
    // the lookups.
    WriteStore(2);
    TamperDescription(0, "New");
    ASSERT_EQ(LoadProducts(), "");
    EXPECT_EQ(Summary(0), "New");
    EXPECT_EQ(Summary(1), "D1");
    EXPECT_EQ(Summary(2), "") << "the slot behind the count is empty again";
    EXPECT_EQ(ProductIndexEntries[2].Number, 0);
    EXPECT_EQ(FindProductByItemNumber("I2"), -1);
    EXPECT_EQ(FindProductIndex(3), -1);
    EXPECT_EQ(FindProductByItemNumber("I1"), 1);
}

TEST_F(ProductTest, RentalPriceStandsInForAMissingPriceAfterTheLoad) {
    EXPECT_EQ(LoadProducts(), "");
    CProduct p;
    SetFieldText(p.ItemNumber, "R");
    p.RentPrice = 12;
    ASSERT_TRUE(p.Add());
    EXPECT_EQ(LoadProducts(), "");
    // Price 1 is 0, so the load shows the rental price of 12. Reading the record again puts the
    // product's own price, 0, into the summary.
    EXPECT_EQ(ProductSummaries[0].Price, 12.0f);
    ASSERT_TRUE(p.ReadAt(0));
    EXPECT_EQ(ProductSummaries[0].Price, 0.0f);
}

TEST_F(ProductTest, CapacityFollowsTheCount) {
    WriteStore(100);
    Head.ProductCapacity = 5000;
    EXPECT_EQ(LoadProducts(), "");
    // The 5000 set beforehand is not kept: the capacity becomes the count plus 1000, and the
    // tables are sized by it.
    EXPECT_EQ(Head.ProductCapacity, 1100);
    EXPECT_EQ(ProductIndexEntries.size(), 1100u);

    // Another register fills the store up to the capacity: the next refresh grows it.
    WriteStore(1100, 9);
    RefreshProductIndex();
    EXPECT_EQ(Head.ProductCapacity, 2100);
    EXPECT_EQ(ProductSummaries.size(), 2100u);
    EXPECT_EQ(Summary(1099), "D1099");
    EXPECT_EQ(FindProductIndex(1100), 1099);

    CProduct p;
    // Positions run from 0 to 2099, so 2100 is refused and the record file must not grow.
    EXPECT_FALSE(p.WriteAt(2100));
    EXPECT_EQ(FileSize(Records()), static_cast<int64_t>(1100 * kRecord));
}

TEST_F(ProductTest, OtherRegistersChangesArePickedUp) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A", "alpha");
    AddProduct("B", "beta");
    AddProduct("C", "gamma");

    // The child process changes its own copy of the tables, so its add reaches this process
    // through the files alone.
    ASSERT_EQ(RunInChild([] { return AddProduct("D", "delta") == 4 ? 0 : 1; }), 0);
    RefreshProductIndex();
    EXPECT_EQ(ProductIndex.Count, 4);
    EXPECT_EQ(Summary(3), "delta");
    EXPECT_EQ(FindProductByItemNumber("D"), 3);

    // Only the records whose stamps moved are read again: record 0 changed behind the index's
    // back stays as this register last read it.
    TamperDescription(0, "tampered");
    ASSERT_EQ(RunInChild([] {
                  CProduct p;
                  if (!p.ReadByNumber(2)) return 1;
                  SetFieldText(p.Description, "beta 2");
                  return p.Update() ? 0 : 1;
              }),
              0);
    RefreshProductIndex();
    EXPECT_EQ(Summary(0), "alpha");
    EXPECT_EQ(Summary(1), "beta 2");

    // Deleting number 2 moves delta, number 4, from position 3 to 1. The refresh must notice that
    // a known position now holds another product.
    ASSERT_EQ(RunInChild([] {
                  CProduct p;
                  p.ProductNumber = 2;
                  return p.Delete() ? 0 : 1;
              }),
              0);
    RefreshProductIndex();
    EXPECT_EQ(ProductIndex.Count, 3);
    EXPECT_EQ(Summary(1), "delta");
    EXPECT_EQ(FindProductIndex(2), -1);
    EXPECT_EQ(FindProductIndex(4), 1);
}

TEST_F(ProductTest, UpcLookupsFollowEveryChange) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    EXPECT_EQ(LoadProducts(), "");
    const auto addWithUpc = [](const std::string& item, const std::string& upc) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.UPC, upc);
        return p.Add() ? p.ProductNumber : 0;
    };
    const auto setUpc = [](uint16_t number, const std::string& upc) {
        CProduct p;
        // The record is read first so that Update writes its other fields back unchanged.
        if (!p.ReadByNumber(number)) return false;
        SetFieldText(p.UPC, upc);
        return p.Update();
    };
    using Positions = std::vector<int>;
    addWithUpc("A", "012345678905");
    addWithUpc("B", "77");
    addWithUpc("C", "012345678905");
    addWithUpc("D", "x-9");
    AddProduct("E");  // no UPC: "" finds nothing
    EXPECT_EQ(FindProductsByUpc("012345678905"), (Positions{0, 2})) << "duplicates, lowest first";
    EXPECT_EQ(FindProductsByUpc("X-9"), Positions{3}) << "case ignored";
    EXPECT_EQ(FindProductsByUpc("01234567890"), Positions{}) << "the whole code only";
    EXPECT_EQ(FindProductsByUpc(""), Positions{});
    EXPECT_EQ(FindProductsByUpc(std::string(40, '7')), Positions{});

    ASSERT_TRUE(setUpc(1, "555"));
    EXPECT_EQ(FindProductsByUpc("012345678905"), Positions{2}) << "changed: not found under the old code";
    EXPECT_EQ(FindProductsByUpc("555"), Positions{0});

    // The order is A, B, C, D, E. The first delete leaves A, E, C, D and the second A, D, C.
    CProduct gone;
    gone.ProductNumber = 2;
    ASSERT_TRUE(gone.Delete());  // E moves into position 1
    EXPECT_EQ(FindProductsByUpc("77"), Positions{});
    gone.ProductNumber = 5;
    ASSERT_TRUE(gone.Delete());  // D moves into position 1
    EXPECT_EQ(FindProductsByUpc("x-9"), Positions{1});

    // Another register's change, a refresh, then a full reload.
    ASSERT_EQ(RunInChild([&] { return setUpc(4, "012345678905") && setUpc(3, "") ? 0 : 1; }), 0);
    RefreshProductIndex();
    EXPECT_EQ(FindProductsByUpc("x-9"), Positions{});
    EXPECT_EQ(FindProductsByUpc("012345678905"), Positions{1});
    EXPECT_EQ(LoadProducts(), "");
    EXPECT_EQ(FindProductsByUpc("012345678905"), Positions{1});
    EXPECT_EQ(FindProductsByUpc("555"), Positions{0});
    EXPECT_EQ(FindProductsByItemNumberNoCase("d"), Positions{1});
}

TEST_F(ProductTest, OwnWritesAreNotReadAgain) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A", "alpha");
    AddProduct("B", "beta");
    CProduct p;
    ASSERT_TRUE(p.ReadByNumber(1));
    SetFieldText(p.Description, "mine");
    ASSERT_TRUE(p.Update());
    TamperDescription(0, "tampered");
    // The child's add moves the counter, so the refresh compares stamps. A's stamp is the one this
    // register wrote itself, so its record is not read again and the tampered text stays unseen.
    ASSERT_EQ(RunInChild([] { return AddProduct("C") ? 0 : 1; }), 0);
    RefreshProductIndex();
    EXPECT_EQ(Summary(0), "mine");
    EXPECT_EQ(ProductIndex.Count, 3);
}

TEST_F(ProductTest, ARefreshWithNothingChangedReadsOnlyTheHeader) {
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A", "alpha");
    TamperDescription(0, "tampered");
    auto index = ReadBytes(Index());
    index[12] = 'Z';  // entry 0's item, behind the counter's back
    WriteBytes(Index(), index);
    RefreshProductIndex();
    EXPECT_EQ(Summary(0), "alpha");
    EXPECT_EQ(ProductItemNumber(1), "A");
}

TEST_F(ProductTest, TwoRegistersAddingAtOnceTakeTheirOwnPlaces) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    EXPECT_EQ(LoadProducts(), "");
    // Returns a function, so each process gets its own prefix and the items a0 to a99 and b0 to
    // b99 never collide.
    auto addMany = [](const char* prefix) {
        return [prefix] {
            EXPECT_EQ(LoadProducts(), "");
            for (int i = 0; i < 100; ++i)
                if (AddProduct(prefix + std::to_string(i)) == 0) return 1;
            return 0;
        };
    };
    auto [mine, other] = RunTogether(addMany("a"), addMany("b"));
    ASSERT_EQ(mine, 0);
    ASSERT_EQ(other, 0);

    EXPECT_EQ(LoadProducts(), "");
    ASSERT_EQ(ProductIndex.Count, 200);
    // Sets drop duplicates, so 200 members in each prove that no number was given twice and no
    // item was lost.
    std::set<int> numbers;
    std::set<std::string> items;
    auto records = ReadBytes(Records());
    for (int n = 0; n < 200; ++n) {
        numbers.insert(ProductIndexEntries[n].Number);
        items.insert(FieldText(ProductIndexEntries[n].ItemNumber));
        // Entry n and record n must carry the same number; a mismatch would mean the two registers
        // took different places in the two files.
        EXPECT_EQ(ValueAt<uint16_t>(records, n * kRecord + 68), ProductIndexEntries[n].Number) << n;
    }
    EXPECT_EQ(numbers.size(), 200u);
    EXPECT_EQ(items.size(), 200u);
    EXPECT_EQ(ProductIndex.NextNumber, 201);
}

TEST_F(ProductTest, AChangeOpensBothFilesBeforeItChangesEither) {
    EXPECT_EQ(LoadProducts(), "");
    AddProduct("A");
    const auto index = ReadBytes(Index());
    const auto records = ReadBytes(Records());

    CFile holder;  // another register holds "Products"
    ASSERT_TRUE(holder.Open(Records(), OpenFlags::ReadWrite));
    // The store keeps trying a held file up to this bound, so a low one keeps the failing calls
    // below from waiting long.
    SetSharingRetryBound(50);
    MessageBoxRecorder boxes;
    CProduct p;
    p.ProductNumber = 1;
    SetFieldText(p.ItemNumber, "changed");
    EXPECT_FALSE(p.Update());
    EXPECT_FALSE(p.WriteAt(0)) << "a skipped file is a failure";
    EXPECT_FALSE(p.Delete());
    EXPECT_EQ(AddProduct("B"), 0);
    holder.Close();

    EXPECT_EQ(boxes.Texts, std::vector<std::string>(4, kProductsOpenFailed));
    // Had a change written the index before failing on the records, the two would disagree. Files,
    // counter and lookup must therefore all stand as they did before the four calls.
    EXPECT_EQ(ReadBytes(Index()), index);
    EXPECT_EQ(ReadBytes(Records()), records);
    EXPECT_EQ(ProductIndex.ChangeCounter, index[6]);
    EXPECT_EQ(FindProductByItemNumber("A"), 0);

    ASSERT_TRUE(holder.Open(Index(), OpenFlags::ReadWrite));
    EXPECT_EQ(AddProduct("B"), 0);
    holder.Close();
    EXPECT_EQ(boxes.Texts.back(), kProductIndexOpenFailed);

    ASSERT_TRUE(holder.Open(Records(), OpenFlags::ReadWrite));
    // Reads need the record file too, and report a held one through their usual failure results.
    EXPECT_EQ(p.ReadByItemNumber("A"), -1);
    EXPECT_FALSE(p.ReadAt(0));
}

// The store reports it; the start of the program ends on it, a change of data folder does not.
TEST_F(ProductTest, AnIndexThatCannotBeMadeIsReportedToTheCaller) {
    SetFieldText(LocalSet.DataFolder, Root + "missing/tlr/");
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadProducts(), "Can not open Products Index file.");
    EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(ProductTest, VisibleProductsByDepartmentAndCategory) {
    EXPECT_EQ(LoadProducts(), "");
    CProduct p;
    SetFieldText(p.ItemNumber, "hidden");
    p.Department = 2;
    p.Category = 3;
    // A product with this option does not count as visible, so department 2 looks empty until the
    // second product is added.
    p.Options = kProductNoSearch;
    EXPECT_TRUE(p.Add());
    EXPECT_FALSE(HasVisibleProductsInDept(2));
    CProduct q;
    SetFieldText(q.ItemNumber, "shown");
    q.Department = 2;
    q.Category = 4;
    EXPECT_TRUE(q.Add());
    EXPECT_TRUE(HasVisibleProductsInDept(2));
    // The arguments are category, then department. Category 3 holds the hidden product alone, and
    // category 4 counts in department 2 but not in department 1.
    EXPECT_FALSE(HasVisibleProductsInCategory(3, 2));
    EXPECT_TRUE(HasVisibleProductsInCategory(4, 2));
    EXPECT_FALSE(HasVisibleProductsInCategory(4, 1));
}

TEST_F(ProductTest, ClearSetsTheDefaults) {
    CProduct p;
    // Nothing is called on p, so the constructor itself has to set the defaults. Byte 0 is the
    // same 1 that starts the stored records in the first test.
    auto* bytes = reinterpret_cast<const uint8_t*>(&p);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(p.OrderQty, 1.0f);
    EXPECT_EQ(p.Stock, 0.0f);
    EXPECT_EQ(p.ItemNumber[0], 0);
    EXPECT_TRUE(p.Date.IsValid());
    const double today = p.Date.Value;  // a packed field: copied before it is compared
    EXPECT_GT(today, 40000);
}
