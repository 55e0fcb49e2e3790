/*
 * Drives SaveProduct through its outcomes (added, replaced, written, stopped) and checks each
 * against the message boxes shown and the raw bytes of the product, index and log files. The
 * fixture resets the global head, sale and terms and loads an empty product store before each
 * test. A recorder answers the boxes, so a test chooses the path by its answer. The later tests
 * hold the index file open to force failed writes, and run two saves at once to show that one item
 * number is stored once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/product_save.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kReplaceQuestion = "This Vare# already exist.\nWould you like to replace it?";
constexpr const char* kPlacementQuestion =
    "To see this product in the Sales window,\na Afdeling and Kategori must be selected.\n\nContinue with Save?";

class ProductSaveTest : public DataFolderTest {
protected:
    // Head, CurrentSale and TermTable are globals that keep what the previous test left, so they
    // are set afresh here. The base class goes first because the product files lie in its data
    // folder.
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        CurrentSale = CSale();
        // A cashier other than 0 can be told from an unset byte in the log.
        CurrentSale.Cashier = 3;
        TermTable.BuildDefaultTerms();
        ASSERT_EQ(LoadProducts(), "");
    }
    // One test lowers the retry bound to 50. Restoring it here also covers a test that ends early
    // on a failed assertion.
    void TearDown() override {
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    // With a department and a category set, the placement question is not asked, so a test sees
    // just the boxes it is about.
    static CProduct Placed(const std::string& item) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        p.Department = 1;
        p.Category = 1;
        return p;
    }
    std::vector<uint8_t> Log() const { return ReadBytes(Data + "Log.tlr"); }
    std::vector<uint8_t> Index() const { return ReadBytes(Data + "ProdIdx.tlr"); }
    std::vector<uint8_t> Records() const { return ReadBytes(Data + "Prod.tlr"); }
};

TEST_F(ProductSaveTest, ANewProductIsAddedThenReplacedUnderItsNumber) {
    MessageBoxRecorder boxes(IDYES);
    CProduct p = Placed("1234");
    EXPECT_EQ(SaveProduct(p, true), CProductSaveResult::Added);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Product ID: 1234 Saved."});
    auto records = Records();
    // A record takes 1072 bytes and the file has no header, so the first product starts at byte 0.
    ASSERT_EQ(records.size(), 1072u);
    EXPECT_EQ(records[3], 0x80) << "the update flag";
    EXPECT_EQ(ValueAt<uint16_t>(records, 68), 1);
    auto index = Index();
    // An 8-byte header and one 22-byte entry.
    ASSERT_EQ(index.size(), 30u);
    // These are 16-bit values, low byte first: the count 1, the next product number 2 and a change
    // counter, then the entry's product number 1 and its own change counter.
    EXPECT_EQ(std::vector<uint8_t>(index.begin() + 2, index.begin() + 12),
              (std::vector<uint8_t>{1, 0, 2, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(TextAt(index, 12), "1234");
    auto log = Log();
    // An 8-byte header, with the number of entries at byte 4, and one 24-byte entry. The activity
    // code is the entry's second byte, hence 9 here and 8 + 24 + 1 for the second entry.
    ASSERT_EQ(log.size(), 32u);
    EXPECT_EQ(ValueAt<uint32_t>(log, 4), 1u);
    EXPECT_EQ(log[9], kActivityProductAdded);
    EXPECT_EQ(log[10], 3) << "the cashier of the current sale";
    EXPECT_EQ(log[13], 1);

    boxes.Texts.clear();
    CProduct again = Placed("1234");
    SetFieldText(again.Description, "second");
    EXPECT_EQ(SaveProduct(again, true), CProductSaveResult::Replaced);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{kReplaceQuestion});
    // Answering Yes gives the product the number of the stored one, so it is written over that
    // record and the index keeps its size.
    EXPECT_EQ(again.ProductNumber, 1);
    index = Index();
    ASSERT_EQ(index.size(), 30u);
    // Both change counters, in the header and in the entry, go from 1 to 2 on a replace.
    EXPECT_EQ(index[6], 2);
    EXPECT_EQ(index[10], 2);
    EXPECT_EQ(TextAt(Records(), 440), "second");
    log = Log();
    EXPECT_EQ(ValueAt<uint32_t>(log, 4), 2u);
    EXPECT_EQ(log[8 + 24 + 1], kActivityProductWritten);
}

// Each row passes the checks before the one it is meant to fail: the link product, for example,
// has a placement and an item number.
TEST_F(ProductSaveTest, QuestionsAndChecksThatStopBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        uint8_t department;
        int answer;
        std::string item, upc;
        uint8_t sellMode;
        std::string message;
    };
    const Case cases[] = {
        {"placement answered No", 0, IDNO, "1234", "", 0, kPlacementQuestion},
        {"no item number or UPC", 1, IDYES, "", "", 0, "Please enter a Vare#"},
        {"link without add-ons or parts", 1, IDYES, "L1", "", 7,
         "This is a Link product.\n\nA Link product must point to something.\nIt must have either a Add-on or Parts."},
    };
    for (const auto& c : cases) {
        MessageBoxRecorder boxes(c.answer);
        CProduct p = Placed(c.item);
        p.Department = c.department;
        p.SellMode = c.sellMode;
        SetFieldText(p.UPC, c.upc);
        EXPECT_EQ(SaveProduct(p, true), CProductSaveResult::Stopped) << c.name;
        EXPECT_EQ(boxes.Texts.back(), c.message) << c.name;
        // The product file exists but is empty since SetUp loaded it; -1 means the log file was
        // never created.
        EXPECT_EQ(FileSize(Data + "Prod.tlr"), 0) << c.name;
        EXPECT_EQ(FileSize(Data + "Log.tlr"), -1) << c.name;
    }
}

TEST_F(ProductSaveTest, ItemNumbersComeFromTheUpcAndCountTheirCase) {
    MessageBoxRecorder boxes(IDYES);
    CProduct upc = Placed("");
    SetFieldText(upc.UPC, "0123456789012");
    EXPECT_EQ(SaveProduct(upc, true), CProductSaveResult::Added);
    // The look-up returns the position in the index, counted from 0, not the product number.
    EXPECT_EQ(FindProductByItemNumber("0123456789012"), 0);

    CProduct upper = Placed("ABC"), lower = Placed("abc");
    EXPECT_EQ(SaveProduct(upper, true), CProductSaveResult::Added);
    EXPECT_EQ(SaveProduct(lower, true), CProductSaveResult::Added);
    EXPECT_EQ(ProductIndex.Count, 3);
    for (const std::string& text : boxes.Texts) EXPECT_NE(text, kReplaceQuestion);

    // A single add-on is enough for a link product, and it need not be in the first slot.
    CProduct link = Placed("L2");
    link.SellMode = 7;
    link.AddOns[4] = 1;
    EXPECT_EQ(SaveProduct(link, true), CProductSaveResult::Added);
}

TEST_F(ProductSaveTest, AStoredProductIsWrittenUnderItsNumberAlsoWithANewItemNumber) {
    MessageBoxRecorder boxes(IDYES);
    CProduct first = Placed("A"), second = Placed("B");
    ASSERT_EQ(SaveProduct(first, true), CProductSaveResult::Added);
    ASSERT_EQ(SaveProduct(second, true), CProductSaveResult::Added);
    boxes.Texts.clear();

    CProduct stored;
    // Reading the product also brings its product number, which decides the record that the save
    // writes to.
    ASSERT_EQ(stored.ReadByItemNumber("A"), 0);
    SetFieldText(stored.ItemNumber, "B");  // another product's item number: not checked
    EXPECT_EQ(SaveProduct(stored, false), CProductSaveResult::Written);
    EXPECT_TRUE(boxes.Texts.empty());
    EXPECT_EQ(ProductIndex.Count, 2);
    // The first entry now holds item number B but still product number 1, so no entry was added or
    // moved.
    EXPECT_EQ(TextAt(Index(), 8 + 4), "B");
    EXPECT_EQ(ValueAt<uint16_t>(Index(), 8), 1);
    const auto log = Log();
    EXPECT_EQ(ValueAt<uint32_t>(log, 4), 3u);
    EXPECT_EQ(log[8 + 2 * 24 + 1], kActivityProductWritten);
}

TEST_F(ProductSaveTest, AFailedWriteKeepsTheEditsAndLogsNothing) {
    {
        MessageBoxRecorder boxes(IDYES);
        CProduct stored = Placed("S");
        ASSERT_EQ(SaveProduct(stored, true), CProductSaveResult::Added);
    }
    const auto log = Log();
    CFile holder;  // another register holds the index
    // With the short bound, a save that meets the held file gives up soon.
    SetSharingRetryBound(50);

    {
        MessageBoxRecorder boxes(IDYES);
        ASSERT_TRUE(holder.Open(Data + "ProdIdx.tlr", OpenFlags::ReadWrite));
        CProduct p = Placed("N");
        EXPECT_EQ(SaveProduct(p, true), CProductSaveResult::Stopped);
        EXPECT_EQ(boxes.Texts.back(), "Product ID: N NOT Saved - ERROR.");

        CProduct s = Placed("S");
        s.ProductNumber = 1;
        // The held index keeps product 1 from being written under its number, so the save offers
        // to create it. No stops there; Yes goes on to an add that fails on the same file.
        boxes.Answer = IDNO;
        EXPECT_EQ(SaveProduct(s, false), CProductSaveResult::Stopped);
        EXPECT_EQ(boxes.Texts.back(), "This looks like a new product?\nWould you like to create a new Product?");
        boxes.Answer = IDYES;
        EXPECT_EQ(SaveProduct(s, false), CProductSaveResult::Stopped);
        EXPECT_EQ(boxes.Texts.back(), "Product ID: S NOT Saved - ERROR.");
        holder.Close();
    }

    // Replace: the files are free for the look-up, then taken before the write.
    std::vector<std::string> texts;
    // The handler takes the index at the moment the question shows, which lies between the look-up
    // and the write.
    SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
        texts.push_back(text);
        if (text == kReplaceQuestion) { EXPECT_TRUE(holder.Open(Data + "ProdIdx.tlr", OpenFlags::ReadWrite)); }
        return IDYES;
    });
    CProduct again = Placed("S");
    EXPECT_EQ(SaveProduct(again, true), CProductSaveResult::Stopped);
    // The handler refers to local variables, so it is removed before they go out of scope.
    SetMessageBoxHandler(nullptr);
    holder.Close();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Product ID: S NOT Saved - ERROR.");
    EXPECT_EQ(Log(), log) << "nothing was written, so nothing is logged";
}

TEST_F(ProductSaveTest, TwoRegistersSavingOneNewItemNumberStoreItOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // Each run makes its own recorder and product, so the two saves share nothing but the files.
    auto saveR1 = [] {
        MessageBoxRecorder boxes(IDYES);
        CProduct p = Placed("R1");
        return static_cast<int>(SaveProduct(p, true));
    };
    for (int round = 0; round < 5; ++round) {
        const auto [first, second] = RunTogether(saveR1, saveR1);
        // The saves change the files from other processes, so the index in memory must be read
        // again before its count means anything.
        RefreshProductIndex();
        EXPECT_EQ(ProductIndex.Count, 1) << round;
        const std::vector<int> results = {first, second};
        // Either run may come first, so the first round looks for one of each result in any order.
        // From the second round on, the product exists and both must replace it.
        if (round == 0) {
            EXPECT_NE(std::find(results.begin(), results.end(), static_cast<int>(CProductSaveResult::Added)), results.end());
            EXPECT_NE(std::find(results.begin(), results.end(), static_cast<int>(CProductSaveResult::Replaced)),
                      results.end());
        } else {
            EXPECT_EQ(first, static_cast<int>(CProductSaveResult::Replaced));
            EXPECT_EQ(second, static_cast<int>(CProductSaveResult::Replaced));
        }
    }
}

}  // namespace
