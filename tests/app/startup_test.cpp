/*
 * Runs the program's start several times over one folder and checks what each run leaves for the
 * next. The fixture removes the data folder, so the first start in a test has to build the store.
 * Before a later start the tests reset LocalSet, which stands for a new process: what the program
 * then knows must come from the files. One message box recorder spans all the starts of a test, so
 * its texts add up.
 */
#include <filesystem>

#include "support/startup_support.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/webtexts.h"
#include "support/test_support.h"

class StartupTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        std::filesystem::remove_all(Data);  // an empty program folder
        SetProgramFolder(Root);
        LocalSet = CLocalSet();
    }
    void TearDown() override {
        SetProgramFolder("");
        DataFolderTest::TearDown();
    }
};

TEST_F(StartupTest, FirstAndLaterStartsOfAnEmptyFolder) {
    MessageBoxRecorder boxes;
    ASSERT_EQ(RunStartup(), 0);
    // The streamed text is evaluated only when the check fails, and then a first box exists.
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts[0];
    // The table serves both starts: the second must leave every listed file at the size the first
    // gave it.
    struct Made { const char* file; int64_t size; };
    const Made made[] = {
        {"LocalFileNames.plf", 4040}, {"tlr/Retail.pos", 15296}, {"tlr/Trmlgy.tlr", 44482},
        {"tlr/Defaults.tlr", 1468},   {"tlr/PCatg.tlr", 21680},  {"tlr/Vend.tlr", 488},
        {"tlr/CustIdx.tlr", 1984},    {"tlr/Cust.tlr", 1288},
    };
    for (const auto& m : made) EXPECT_EQ(FileSize(Root + m.file), m.size) << m.file;

    // A later start finds everything and asks nothing.
    LocalSet = CLocalSet();
    ASSERT_EQ(RunStartup(), 0);
    EXPECT_TRUE(boxes.Texts.empty());
    // LocalSet was just blanked, so the second start itself must have filled in the folder.
    EXPECT_EQ(FieldText(LocalSet.DataFolder), Data);
    for (const auto& m : made) EXPECT_EQ(FileSize(Root + m.file), m.size) << m.file;
}

TEST_F(StartupTest, TheStoredWebTextsAreLoaded) {
    MessageBoxRecorder boxes;
    ASSERT_EQ(RunStartup(), 0);
    SetFieldText(WsTexts.ProductName, "Corner Shop");
    WsTexts.Save();
    // Blanked in memory after saving, so the name can only come back from the file.
    WsTexts = CWsTexts();

    LocalSet = CLocalSet();
    ASSERT_EQ(RunStartup(), 0);
    EXPECT_EQ(FieldText(WsTexts.ProductName), "Corner Shop");
    // The texts are global; the defaults are restored for the tests that follow.
    WsTexts = CWsTexts();
}

// A stock update file of items the store does not have is reported at the start in one box,
// and its lines go with it: the next start says nothing.
TEST_F(StartupTest, AnUpdateFileOfUnknownItemsIsToldOnceInOneBox) {
    MessageBoxRecorder boxes;
    // Builds the store first, so that the update file meets a later start.
    ASSERT_EQ(RunStartup(), 0);
    std::string text = "Item#\tDescription\tQty\tPrice\tCost\n";
    for (int n = 0; n < 200; ++n) text += "NEW-" + std::to_string(n) + "\tthing\t1\t0\t0\n";
    WriteText(Root + "update.txt", text);

    LocalSet = CLocalSet();
    ASSERT_EQ(RunStartup(), 0);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("0 of 200 lines were applied, 200 were left out."), std::string::npos)
        << boxes.Texts[0];
    // Of the 200 lines left out the box lists 15 and sums up the other 185.
    EXPECT_NE(boxes.Texts[0].find("... and 185 more"), std::string::npos) << boxes.Texts[0];
    EXPECT_FALSE(std::filesystem::exists(Root + "update.txt"));

    LocalSet = CLocalSet();
    ASSERT_EQ(RunStartup(), 0);
    // Still the one box from the start before.
    EXPECT_EQ(boxes.Texts.size(), 1u);
}
