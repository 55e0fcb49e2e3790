// The "Update" file: lines that could not be received wait for the next start, the shop hears
// of them once, and a long file is applied under the progress window.
#include <string>

#include "app/progress.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "resources/progress.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"
#include "terms/termtable.h"
#include "support/test_support.h"

namespace {

class UpdateFileTest : public DataFolderTest {
protected:
    // Head and TermTable are globals that outlive a test, so both are replaced with fresh values
    // before the products are loaded from this test's own folder.
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.ProductCapacity = 1000;
        TermTable = CTermTable();
        LoadProducts();
    }
    // Puts back the bound that the first test cuts to 50; otherwise the tests after it in the same
    // process would give up on a busy file just as early.
    void TearDown() override {
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string UpdateFile() const { return Root + "update.txt"; }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the product.
    static void AddProduct(const std::string& item) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        ASSERT_TRUE(p.Add());
    }
    // Reads the product into a new record on each call, so the stock comes from the store and not
    // from a copy a test already holds. EXPECT is used because ASSERT can't stand in a function
    // that returns a value.
    static float StockOf(const std::string& item) {
        CProduct p;
        EXPECT_GE(p.ReadByItemNumber(item), 0) << item;
        return p.Stock;
    }
};

constexpr const char* kHeader = "Item#\tDescription\tQty\tCost\tPrice\n";

}  // namespace

TEST_F(UpdateFileTest, LinesThatCannotBeStoredWaitInTheFileGivenBack) {
    AddProduct("A");
    AddProduct("B");
    const std::string text = std::string(kHeader) + "A\tone\t2\t0\t0\nB\ttwo\t3\t0\t0\n";
    WriteText(UpdateFile(), text);

    // While this handle is open the update can't open the products. The short bound ends its
    // retries soon, and the handle must be closed before the second run can succeed.
    CFile reader;  // another register reads the products the whole time
    ASSERT_TRUE(reader.Open(Data + "Prod.tlr", OpenFlags::ReadShared));
    SetSharingRetryBound(50);
    CUpdateOutcome outcome;
    ASSERT_TRUE(ApplyUpdateFile(&outcome));
    reader.Close();
    EXPECT_EQ(outcome.Applied, 0);
    EXPECT_EQ(outcome.Waiting, 2);
    EXPECT_NE(outcome.Message.find("0 of 2 lines were applied, 2 wait for the next start"), std::string::npos);
    EXPECT_NE(outcome.Message.find(kProductsOpenFailed), std::string::npos) << outcome.Message;
    EXPECT_EQ(ReadText(UpdateFile()), text) << "the claimed file is given back as it came";

    ASSERT_TRUE(ApplyUpdateFile(&outcome));
    EXPECT_EQ(outcome.Applied, 2);
    EXPECT_EQ(outcome.Message, "\r\nUpdate file read succesfully.\r\n");
    EXPECT_FLOAT_EQ(StockOf("A"), 2);
    EXPECT_FLOAT_EQ(StockOf("B"), 3);
    EXPECT_FALSE(FileExists(UpdateFile()));
}

TEST_F(UpdateFileTest, OnlyTheLinesThatWereNotAppliedWait) {
    AddProduct("A");
    AddProduct("GONE");
    CProduct gone;
    ASSERT_GE(gone.ReadByItemNumber("GONE"), 0);
    // The child's memory is its own, so this process is not told of the delete and the update has
    // to find out by itself. The record is read first because the child works on a copy of it.
    ASSERT_EQ(RunInChild([&] { return gone.Delete() ? 0 : 1; }), 0);  // another register deletes it
    // Cost before price, as the stock window writes them; the waiting file keeps its own order.
    WriteText(UpdateFile(), std::string(kHeader) + "A\tone\t2\t4\t9\nGONE\tlost\t5\t6\t7\nA\tagain\t1\t0\t0\n");
    // Without an outcome to fill, the result is told in a message box, which the recorder catches.
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ApplyUpdateFile());
    ASSERT_EQ(boxes.Texts.size(), 1u) << "told once";
    EXPECT_EQ(boxes.Texts[0],
              "Update file read: 2 of 3 lines were applied, 1 wait for the next start.\n\n"
              "Item numbers not in the store (1):\nGONE  lost\n");
    // 2 + 1: the line that fails between them doesn't stop the second A line.
    EXPECT_FLOAT_EQ(StockOf("A"), 3);
    // Once some lines are applied the file is written anew with its own headings. Price now stands
    // before Cost, so 6 and 7 change places and each stays under its heading.
    EXPECT_EQ(ReadText(UpdateFile()), "Item#\tDescription\tQuantity\tPrice\tCost\nGONE\tlost\t5\t7\t6\n");

    ASSERT_TRUE(ApplyUpdateFile());
    EXPECT_FLOAT_EQ(StockOf("A"), 3) << "an applied line is never applied again";
}

TEST_F(UpdateFileTest, ManyUnknownItemNumbersMakeOneMessage) {
    std::string text = kHeader;
    for (int n = 0; n < 200; ++n) text += "X" + std::to_string(n) + "\tthing " + std::to_string(n) + "\t1\t0\t0\n";
    WriteText(UpdateFile(), text);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ApplyUpdateFile());
    ASSERT_EQ(boxes.Texts.size(), 1u);
    const std::string& told = boxes.Texts[0];
    EXPECT_NE(told.find("0 of 200 lines were applied, 200 wait"), std::string::npos);
    EXPECT_NE(told.find("Item numbers not in the store (200):\nX0  thing 0\n"), std::string::npos);
    EXPECT_NE(told.find("X14  thing 14\n... and 185 more\n"), std::string::npos) << told;
    // Fifteen numbers are listed, X0 to X14, which leaves 200 - 15 = 185. The search would also
    // find X150 to X159.
    EXPECT_EQ(told.find("X15"), std::string::npos);
    // No line was applied, so the text stays as it was, down to the "Qty" heading.
    EXPECT_EQ(ReadText(UpdateFile()), text);
}

TEST_F(UpdateFileTest, ALongFileIsAppliedUnderTheProgressWindow) {
    for (int n = 0; n < 10; ++n) AddProduct("P" + std::to_string(n));
    constexpr int kLines = 200000;
    std::string text = kHeader;
    // A line such as "P3\tx\t1\t0\t0\n" has 11 characters, so 16 for each leaves room for the
    // header too.
    text.reserve(kLines * 16);
    for (int n = 0; n < kLines; ++n) text += "P" + std::to_string(n % 10) + "\tx\t1\t0\t0\n";
    WriteText(UpdateFile(), text);

    // The test owns the dialog, so its window can still be found and probed after the update
    // returns.
    CProgressDlg progress;
    CUpdateOutcome outcome;
    ASSERT_TRUE(ApplyUpdateFile(&outcome, &progress));
    CWnd* window = CTestDriver::FindWindow(IDD_PROGRESS);
    ASSERT_NE(window, nullptr);
    CWindowProbe probe(window);
    EXPECT_EQ(probe.Caption(), "Applying Update File");
    EXPECT_TRUE(probe.IsVisible(IDC_PROGRESS_UPPER));
    EXPECT_EQ(probe.ProgressRange(IDC_PROGRESS_UPPER), std::make_pair(0, kLines));
    EXPECT_EQ(probe.ProgressPos(IDC_PROGRESS_UPPER), kLines) << "stepped to the last line";
    EXPECT_EQ(outcome.Applied, kLines);
    // Each of the ten products gets every tenth line, 20000 pieces of one, a sum a float still
    // holds exactly.
    EXPECT_FLOAT_EQ(StockOf("P3"), kLines / 10);
}
