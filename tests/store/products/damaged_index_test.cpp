// A product index that was lost, cut or written with a low count beside a sound Prod.tlr.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"

namespace {

// Bytes in one stored product record, so 301 products must make a file of 301 * 1072 = 322,672
// bytes.
constexpr size_t kRecord = 1072;
constexpr int kProducts = 300;

// Starts from a matching index and record file, then damages only the index. Before holds the
// record bytes from that start, so the checks can prove that recovery and later adds left the old
// records alone.
class DamagedProductIndexTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        // Leaves room above the 300 stored products, since the tests also add one.
        Head.ProductCapacity = 1000;
        WriteStore();
        Before = ReadBytes(Records());
    }
    std::string Index() const { return Data + "ProdIdx.tlr"; }
    std::string Records() const { return Data + "Prod.tlr"; }

    // 300 products as the store writes them: product n has number n + 1 and item "I<n>".
    void WriteStore() const {
        // The count is the second field, at byte 2, where SetCount overwrites it. The third, 301,
        // is the number the next added product is expected to get.
        CProductIndexHeader header{0, kProducts, kProducts + 1, 7, 0};
        std::ofstream index(Index(), std::ios::binary | std::ios::trunc);
        index.write(reinterpret_cast<const char*>(&header), sizeof header);
        std::ofstream records(Records(), std::ios::binary | std::ios::trunc);
        for (int n = 0; n < kProducts; ++n) {
            CProduct p;
            p.ProductNumber = static_cast<uint16_t>(n + 1);
            p.Stock = static_cast<float>(n);
            SetFieldText(p.ItemNumber, "I" + std::to_string(n));
            SetFieldText(p.Description, "D" + std::to_string(n));
            // Entry n and record n describe the same product, so a place in the index is also a
            // place in the record file.
            CProductIndexEntry e{p.ProductNumber, 3, 0, {}};
            SetFieldText(e.ItemNumber, FieldText(p.ItemNumber));
            index.write(reinterpret_cast<const char*>(&e), sizeof e);
            records.write(reinterpret_cast<const char*>(&p), sizeof p);
        }
    }
    void SetCount(uint16_t count) const {
        auto index = ReadBytes(Index());
        std::memcpy(index.data() + 2, &count, sizeof count);
        WriteBytes(Index(), index);
    }

    // Every product that was stored is still there, unchanged, and found both ways.
    void ExpectEveryProduct() const {
        const auto records = ReadBytes(Records());
        // The comparison below reads as many bytes as Before holds, so a shorter file has to stop
        // here. A longer one is fine, because products may have been appended.
        ASSERT_GE(records.size(), Before.size());
        EXPECT_TRUE(std::equal(Before.begin(), Before.end(), records.begin())) << "no record was written over";
        ASSERT_EQ(ProductIndex.Count, kProducts);
        // Samples places 0, 37, 74 and so on up to 296; the last product, at 299, is checked by
        // its summary below.
        for (int n = 0; n < kProducts; n += 37) {
            CProduct p;
            // The small "i" shows that the search ignores case. The result is the place n, while
            // the product's number is n + 1.
            EXPECT_EQ(p.ReadByItemNumber("i" + std::to_string(n)), n);
            ASSERT_TRUE(p.ReadByNumber(static_cast<uint16_t>(n + 1)));
            EXPECT_EQ(FieldText(p.Description), "D" + std::to_string(n));
        }
        EXPECT_EQ(FieldText(ProductSummaries[kProducts - 1].Description), "D299");
    }
    // The new product must take number 301 and place 300, and the file must grow by exactly one
    // record. A place taken from a low count would show up as changed old bytes.
    void ExpectAddGoesAfterThem() const {
        CProduct p;
        SetFieldText(p.ItemNumber, "NEW");
        ASSERT_TRUE(p.Add());
        EXPECT_EQ(p.ProductNumber, kProducts + 1);
        EXPECT_EQ(FindProductByItemNumber("NEW"), kProducts);
        const auto records = ReadBytes(Records());
        EXPECT_EQ(records.size(), (kProducts + 1) * kRecord);
        EXPECT_TRUE(std::equal(Before.begin(), Before.end(), records.begin()));
    }

    std::vector<uint8_t> Before;
};

struct DamageCase {
    const char* What;
    std::function<void()> Damage;
};

}  // namespace

TEST_F(DamagedProductIndexTest, TheStartUpRebuildsTheIndexFromTheRecords) {
    const DamageCase cases[] = {
        {"index missing", [this] { std::filesystem::remove(Index()); }},
        {"index cut to 1,000 bytes", [this] { std::filesystem::resize_file(Index(), 1000); }},
        {"count 0", [this] { SetCount(0); }},
        {"count 10", [this] { SetCount(10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The case before this one damaged the index and added a product, so both files are
        // written afresh.
        WriteStore();
        Before = ReadBytes(Records());
        c.Damage();
        MessageBoxRecorder boxes;
        EXPECT_EQ(LoadProducts(), "");
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_NE(boxes.Texts[0].find("ProdIdx.tlr"), std::string::npos);
        EXPECT_NE(boxes.Texts[0].find("now lists 300 products"), std::string::npos) << boxes.Texts[0];
        ExpectEveryProduct();
        ExpectAddGoesAfterThem();
        // The rebuilt index was stored, and it still agrees with the records after the add, so a
        // second start has nothing to report.
        EXPECT_EQ(LoadProducts(), "");
        EXPECT_EQ(boxes.Texts.size(), 1u) << "told once";
    }
}

TEST_F(DamagedProductIndexTest, ACountWrittenLowWhileRunningNeverLetsAnAddWriteOverAProduct) {
    EXPECT_EQ(LoadProducts(), "");
    // Memory still counts 300 while the file says 10. An add that believed the file would put its
    // record at place 10, over product 11.
    SetCount(10);  // another register's torn write
    MessageBoxRecorder boxes;
    ExpectAddGoesAfterThem();
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("counted 10 products"), std::string::npos) << boxes.Texts[0];
    EXPECT_EQ(ProductIndex.Count, kProducts + 1);
    CProduct p;
    EXPECT_EQ(p.ReadByItemNumber("I299"), kProducts - 1);
}

TEST_F(DamagedProductIndexTest, DeletedProductsStayDeleted) {
    EXPECT_EQ(LoadProducts(), "");
    // Deleting 300 just drops place 299. Deleting 5 moves 299 into place 4, and deleting 299 there
    // moves 298 into the same place, which leaves 297 products.
    for (uint16_t number : {300, 5, 299}) {  // the last place, then two that move the last one
        CProduct p;
        p.ProductNumber = number;
        ASSERT_TRUE(p.Delete());
    }
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadProducts(), "");
    EXPECT_TRUE(boxes.Texts.empty()) << "the places a delete leaves are no hidden products";
    EXPECT_EQ(ProductIndex.Count, kProducts - 3);
    EXPECT_EQ(FindProductIndex(300), -1);
    EXPECT_EQ(FindProductIndex(5), -1);

    // Now only the records can tell which products exist, so the deletions must be visible there
    // too.
    std::filesystem::remove(Index());
    EXPECT_EQ(LoadProducts(), "");
    EXPECT_EQ(ProductIndex.Count, kProducts - 3) << "a rebuild brings none of them back";
    EXPECT_EQ(FindProductIndex(300), -1);
    EXPECT_EQ(FindProductIndex(299), -1);
    // Product 298 was moved twice over freed places and must not be lost with them.
    EXPECT_GE(FindProductIndex(298), 0);
}

TEST_F(DamagedProductIndexTest, TwoRegistersStartingAtOnceRebuildItOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    std::filesystem::remove(Index());
    // Builds the work for one process. Its messages go to a file because the two processes share
    // no memory, and its exit code is 0 when it ends up with all 300 products.
    auto start = [this](const char* messages) {
        return [this, messages] {
            SetMessageBoxHandler([this, messages](const std::string& text, const std::string&, unsigned) {
                std::ofstream(Root + messages, std::ios::app) << text << "\n";
                return IDOK;
            });
            EXPECT_EQ(LoadProducts(), "");
            return ProductIndex.Count == kProducts ? 0 : 1;
        };
    };
    ASSERT_EQ(RunTogether(start("first.txt"), start("second.txt")), std::make_pair(0, 0));
    // A process that was told nothing leaves no file, so a missing one counts as empty text.
    const std::string told = (std::filesystem::exists(Root + "first.txt") ? ReadText(Root + "first.txt") : "") +
                             (std::filesystem::exists(Root + "second.txt") ? ReadText(Root + "second.txt") : "");
    size_t rebuilt = 0;
    // Counts the rebuild messages of both processes together. One is right: whichever process came
    // second must find the index already repaired.
    for (size_t at = told.find("was rebuilt"); at != std::string::npos; at = told.find("was rebuilt", at + 1)) ++rebuilt;
    EXPECT_EQ(rebuilt, 1u) << told;

    // A third load, in this process, finds the stored index sound and stays silent.
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadProducts(), "");
    EXPECT_TRUE(boxes.Texts.empty());
    ExpectEveryProduct();
}
