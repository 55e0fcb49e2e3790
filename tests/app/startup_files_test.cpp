// The program's start on the store's header and defaults records.
#include <cstring>
#include <vector>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/startup_support.h"
#include "support/test_support.h"

namespace {

constexpr size_t kDefaultsRecordSize = 1468;

class StartupFilesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetProgramFolder(Root);
        LocalSet = CLocalSet();
    }
    void TearDown() override {
        SetProgramFolder("");
        DataFolderTest::TearDown();
    }
};

TEST_F(StartupFilesTest, StartUpLoadsTheDefaultsRecord) {
    GlobalSettings.ListWidths[0][0] = 1;
    EXPECT_EQ(RunStartup(), 0);
    EXPECT_EQ(FileSize(Data + "Defaults.tlr"), static_cast<int64_t>(kDefaultsRecordSize));
    EXPECT_EQ(GlobalSettings.ListWidths[0][0], 1) << "a missing file takes the record in memory";
}

TEST_F(StartupFilesTest, StartUpEndsWhenTheHeaderRecordIsNotOurs) {
    CHead record;
    record.ApplyForcedValues();
    record.Version = 10.5f;
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    WriteBytes(Data + "Retail.pos", bytes);
    MessageBoxRecorder boxes(IDYES);
    EXPECT_NE(RunStartup(), 0);
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_EQ(boxes.Texts[0].rfind("File version incompatable.", 0), 0u);
    EXPECT_EQ(boxes.Texts[1], "Can not open Header file. Closing.");
}

}  // namespace
