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
    EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts[0];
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
    EXPECT_EQ(FieldText(LocalSet.DataFolder), Data);
    for (const auto& m : made) EXPECT_EQ(FileSize(Root + m.file), m.size) << m.file;
}

TEST_F(StartupTest, TheStoredWebTextsAreLoaded) {
    MessageBoxRecorder boxes;
    ASSERT_EQ(RunStartup(), 0);
    SetFieldText(WsTexts.ProductName, "Corner Shop");
    WsTexts.Save();
    WsTexts = CWsTexts();

    LocalSet = CLocalSet();
    ASSERT_EQ(RunStartup(), 0);
    EXPECT_EQ(FieldText(WsTexts.ProductName), "Corner Shop");
    WsTexts = CWsTexts();
}
