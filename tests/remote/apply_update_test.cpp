/*
 * Applies hand-written product update files to a small test store and reads the products back. A
 * test adds the products that should exist beforehand, WriteUpdate writes a file under a number,
 * and ApplyUpdateFile takes the file with that number. The checks look products up again through
 * the product file, so they see what was stored. The last test lets a second process change stock
 * while a file is being applied.
 */
#include "remote/apply_update.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "remote/activity.h"
#include "remote/paths.h"
#include "remote_fixture.h"
#include "store/lists.h"
#include "store/products.h"
#include "support/ui_driver.h"

namespace fs = std::filesystem;

namespace {

class ApplyUpdateTest : public RemoteStoreTest {
protected:
    void SetUp() override {
        RemoteStoreTest::SetUp();
        fs::create_directories(Root + "Remote");
        // The base fixture saved store number 3; the files here are addressed to store 2. The
        // capacity has to be stored before the products are loaded. A failed ASSERT in SetUp keeps
        // the test body from running.
        ASSERT_EQ(ChangeHead([](CHead& head) {
                      head.StoreNumber = 2;
                      head.ProductCapacity = 100;
                  }),
                  0);
        ASSERT_EQ(LoadProducts(), "");
        // The department list outlives a single test. Emptied, it can hold "Kop" only if the
        // update added it.
        DeptList.Clear();
    }
    // Returns the number the product was given when it was added. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    static uint16_t Add(const std::string& item, float stock) {
        CProduct p;
        p.Clear();
        SetFieldText(p.ItemNumber, item);
        p.Stock = stock;
        EXPECT_TRUE(p.Add());
        return p.ProductNumber;
    }
    // False when the product file cannot be opened, the item is absent or its record cannot be
    // read. The file is closed again before returning, so a following update is not held up by
    // this lookup.
    static bool Read(const std::string& item, CProduct& p) {
        CProductChange change;
        std::string failure;
        if (!change.Open(failure)) return false;
        const int at = change.FindByItemNumber(item);
        const bool read = at >= 0 && change.Read(at, p);
        (void)change.Close();
        return read;
    }
    // The header says "count 2" whatever the blocks hold; the test with 1000 products relies on
    // all of them being applied all the same. A store list has a comma at both ends, as in
    // ",2,5,", or is the word ALL.
    static void WriteUpdate(uint8_t n, const std::string& stores, const std::string& blocks) {
        WriteText(UpdateFileLocal(n), "version 1\r\ncheck 1\r\ndate 12/13/26 21:40:05\r\ncount 2\r\nstores " +
                                          stores + "\r\n" + blocks);
    }
    // Raw bytes of a record, so that a check can pin where a value lies and not just that the
    // named field holds it.
    static std::string Bytes(const CProduct& p, size_t offset, size_t count) {
        return std::string(reinterpret_cast<const char*>(&p) + offset, count);
    }
    static std::string Float(float f) { return std::string(reinterpret_cast<const char*>(&f), 4); }
};

// PS opens a product and PE closes it. A1 names B7 as a part before B7 has appeared, and its tax
// number 9 is above the highest one allowed.
const std::string kBlocks =
    "PS A1\r\nD Mug\r\nP0 12.500000\r\nC 8.000000\r\nTID 9\r\nPP 1\r\nDI Kop\r\nPR 5\r\nBI0 B7\r\n"
    "RQ 1.000000\r\nDT 12/13/26 21:40:05\r\nPE 0\r\n"
    "PS B7\r\nD Saucer\r\nP0 3.000000\r\nC 1.250000\r\nPE 0\r\n";

TEST_F(ApplyUpdateTest, ProductsOfAFileForThisStoreAreUpdatedAndAdded) {
    // Only A1 exists beforehand, so one file exercises both the update of a product and the adding
    // of one, B7.
    Add("A1", 4);
    WriteUpdate(5, ",2,5,", kBlocks);
    ApplyUpdateFile(5);
    EXPECT_FALSE(fs::exists(UpdateFileLocal(5))) << "claimed and removed";

    CProduct a, b;
    ASSERT_TRUE(Read("A1", a));
    ASSERT_TRUE(Read("B7", b));
    EXPECT_EQ(Bytes(a, 216, 4), Float(12.5f));
    EXPECT_EQ(Bytes(a, 196, 4), Float(8.0f));
    EXPECT_EQ(a.TaxID, 7) << "above 7 becomes 7";
    EXPECT_EQ(a.Options, 1);
    uint8_t kop = 0;
    ASSERT_TRUE(DeptList.Find("Kop", kop));
    EXPECT_EQ(a.Department, kop);
    EXPECT_EQ(a.Printers, 5);
    EXPECT_EQ(a.OrderQty, 1.0f);
    EXPECT_EQ(a.Stock, 4.0f) << "the stock stays this store's";
    // B7 has no product number yet when A1's lines are read, so the link can only be filled in
    // once B7 has been added.
    EXPECT_EQ(a.Parts[0], b.ProductNumber) << "a reference to a product further down";
    CDateTime::Parts when;
    ASSERT_TRUE(a.Date.GetParts(when));
    // The file's 12/13/26 is read as month, day and two-digit year: 13 December 2026.
    EXPECT_EQ(std::vector<int>({when.Year, when.Month, when.Day, when.Hour, when.Minute, when.Second}),
              std::vector<int>({2026, 12, 13, 21, 40, 5}));
    EXPECT_EQ(FieldText(a.Description), "Mug");

    EXPECT_EQ(b.Prices[0], 3.0f);
    EXPECT_EQ(b.Cost, 1.25f);
    EXPECT_EQ(b.AvgCost, 1.25f) << "a new product's average cost is its cost";
}

TEST_F(ApplyUpdateTest, AFileForOtherStoresChangesNothing) {
    Add("A1", 4);
    WriteUpdate(5, ",2,5,", kBlocks);
    // Store 3 is not in ",2,5,", so the absence of B7 shows that the file was passed over.
    ASSERT_EQ(ChangeHead([](CHead& head) { head.StoreNumber = 3; }), 0);
    ApplyUpdateFile(5);
    CProduct b;
    EXPECT_FALSE(Read("B7", b));
    WriteUpdate(6, "ALL", kBlocks);
    ApplyUpdateFile(6);
    EXPECT_TRUE(Read("B7", b)) << "ALL applies anywhere";
}

TEST_F(ApplyUpdateTest, LinesThatAreNoValueAreSkippedNotZeroed) {
    CProduct p;
    p.Clear();
    SetFieldText(p.ItemNumber, "A1");
    // Known values other than zero, so that a bad line that cleared its field would be noticed.
    p.TaxID = 2;
    p.Prices[0] = 4;
    SetFieldText(p.Picture, "mug.jpg");
    ASSERT_TRUE(p.Add());
    WriteUpdate(7, "ALL",
                "PS A1\r\nTID x\r\nP0 cheap\r\nPP 300\r\nPIC ../../etc/passwd\r\nDT someday\r\nD Mug\r\nPE 0\r\n"
                "PS 123456789012345678\r\nD Too long\r\nPE 0\r\n");
    CUiDriver driver;
    driver.Pump();  // rows other tests' workers posted
    ASSERT_NE(ShowExchangeActivity(nullptr), nullptr);
    ApplyUpdateFile(7);
    driver.Pump();
    ASSERT_EQ(RemoteStatusWindow->RowCount(), 1);
    EXPECT_EQ(RemoteStatusWindow->Row(0).Job, "Update Check");
    // Five lines of A1 are skipped: TID, P0, PP, PIC and DT. The sixth is the PS line of 18
    // characters; the rest of its block is dropped without being counted.
    EXPECT_EQ(RemoteStatusWindow->Row(0).Outcome, "Skipped 6 lines of #7");
    CloseExchangeActivity();
    driver.Pump();
    CProduct a;
    ASSERT_TRUE(Read("A1", a));
    EXPECT_EQ(a.TaxID, 2);
    EXPECT_EQ(a.Prices[0], 4.0f);
    EXPECT_EQ(a.Options, 0);
    EXPECT_EQ(FieldText(a.Picture), "mug.jpg");
    EXPECT_EQ(FieldText(a.Description), "Mug");
    CProduct none;
    // Looks under the first 17 characters, which is where a number cut to fit would have ended up.
    EXPECT_FALSE(Read("12345678901234567", none)) << "an Item# over 17 characters skips its block";
}

TEST_F(ApplyUpdateTest, AnotherRegistersStockChangeDuringTheApplyIsKept) {
    constexpr int kProducts = 1000;
    ASSERT_EQ(ChangeHead([](CHead& head) { head.ProductCapacity = kProducts + 100; }), 0);
    ASSERT_EQ(LoadProducts(), "");
    std::vector<uint16_t> numbers;
    std::string blocks;
    for (int n = 0; n < kProducts; ++n) {
        numbers.push_back(Add("P" + std::to_string(n), 10));
        blocks += "PS P" + std::to_string(n) + "\r\nC 2.000000\r\nPE 0\r\n";
    }
    WriteUpdate(8, "ALL", blocks);
    // The child plays another register on the same store: it takes one piece of each product while
    // the parent applies new costs to the same records.
    const pid_t child = fork();
    if (child == 0) {
        int failed = 0;
        for (uint16_t number : numbers) {
            CProduct p;
            if (!p.ReadByNumber(number) || !p.TakeFromStock(1)) ++failed;
        }
        // Leaves at once, without running the parent's exit handlers or test reporting a second
        // time. The exit code is how failures reach the parent.
        _exit(failed == 0 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    ApplyUpdateFile(8);
    int status = 0;
    // Both sides must be done before the records are compared.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int wrong = 0;
    for (uint16_t number : numbers) {
        CProduct p;
        ASSERT_TRUE(p.ReadByNumber(number));
        // Stock 10 would mean that the update wrote back an old record, and a cost other than 2
        // that the child did.
        if (p.Stock != 9.0f || p.Cost != 2.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "each ends 1 lower with the new cost";
}

}  // namespace
