/*
 * Checks the settings record that registers share in Defaults.tlr: how it is created, brought up
 * to the current version, read, and changed column by column. Each test starts from a fresh
 * GlobalSettings in a data folder of its own. StoreRecord writes the file behind the back of that
 * object, as another register would, and the tests then compare file bytes with the values in
 * memory. A change to columns is expected to start from the stored record, so that what others
 * saved is not lost.
 */
#include <cstring>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "store/globalsettings.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {

constexpr size_t kRecordSize = 1468;
// The layout is the last part of the record: its final value is at 232 and takes 4 bytes, and 1232
// + 236 = 1468.
constexpr size_t kPageLayout = 1232;

class GlobalSettingsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The settings are global to the process, so values from an earlier test would otherwise
        // carry over.
        GlobalSettings = CGlobalSettings();
    }
    void TearDown() override {
        // Done here and not in the test that lowers the bound, so that it also happens when that
        // test stops at a failed assertion.
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string File() const { return Data + "Defaults.tlr"; }

    // A stored record as another register (or an older program) left it.
    void StoreRecord(const std::function<void(CGlobalSettings&)>& edit) {
        // The edit starts from a default record, so a test states only what differs. The bytes of
        // the struct are the file format.
        CGlobalSettings record;
        edit(record);
        std::vector<uint8_t> bytes(sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        WriteBytes(File(), bytes);
    }
    static uint8_t WidthByte(const std::vector<uint8_t>& b, int list, int column) {
        // Ten bytes belong to each list: column 0 of list 30 is at 376 + 300 = 676.
        return b[376 + 10 * list + column];
    }
};

// A list view as the windows hand it over: the widths of the columns it has.
struct FakeListView {
    std::vector<int> Widths;
    int GetColumnWidth(int column) const {
        // A column that does not exist is 0 wide, so the code under test can ask for all 30
        // columns of a row.
        return column >= 0 && column < static_cast<int>(Widths.size()) ? Widths[column] : 0;
    }
};

struct ByteCase {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
};

TEST_F(GlobalSettingsTest, AMissingFileIsCreatedWithTheDefaults) {
    GlobalSettings.Load();
    const auto b = ReadBytes(File());
    ASSERT_EQ(b.size(), kRecordSize);

    // A run may span several lists: 20 bytes from list 47 cover 47 and 48. The 80 lists end at 376
    // + 800 = 1176, where the values checked next begin.
    const ByteCase cases[] = {
        {"version", 0, {4, 0}},
        {"choices and tip party", 2, {0, 0, 0, 0}},
        {"Products widths", 6, {50, 50, 150, 50, 50}},
        {"report fields", 36, {2, 4, 5, 6, 7, 8, 9, 28, 28, 28}},
        {"sales detail fields", 46, {1, 4, 5, 6, 7, 9, 14, 8, 10, 0}},
        {"advanced find widths", 86, {50, 50, 150, 50}},
        {"sales search widths", 116, {55, 80, 120, 70, 70, 70, 70, 180, 40, 0}},
        {"mini sale list", 136, {56, 50, 60, 155, 155, 55, 0}},
        {"register sale list", 146, {25, 40, 50, 60, 46, 52, 0}},
        {"shown flags", 156, std::vector<uint8_t>(60, 1)},
        {"sort columns 0-7", 216, {1, 0, 0, 0, 0, 0, 1, 1}},
        {"sort columns 43-46", 216 + 43, {1, 0, 1, 0}},
        {"list byte", 296, std::vector<uint8_t>(80, 0)},
        {"list 0", 376, {14, 30, 10, 10, 10, 10, 10, 8, 0, 0}},
        {"list 17", 376 + 170, {22, 14, 14, 12, 12, 12, 12, 12, 12, 12}},
        {"list 39", 376 + 390, {25, 6, 0}},
        {"list 47", 376 + 470, std::vector<uint8_t>(20, 10)},
        {"list 49", 376 + 490, {14, 14, 14, 10, 10, 10, 10, 10, 10, 10}},
        {"list 52", 376 + 520, {24, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {"lists 53-64", 376 + 530, std::vector<uint8_t>(120, 10)},
        {"lists 65-79", 376 + 650, std::vector<uint8_t>(150, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + c.offset, b.begin() + c.offset + c.bytes.size()), c.bytes) << c.what;

    EXPECT_EQ(ValueAt<int16_t>(b, 1176), 140);
    EXPECT_EQ(ValueAt<int16_t>(b, 1178), 363);
    EXPECT_EQ(ValueAt<int16_t>(b, 1180), 70);
    EXPECT_EQ(ValueAt<float>(b, 1196), 0.0f);

    struct Value { size_t offset; int32_t value; };
    // These offsets count from the start of the page layout, so 188 is byte 1420 of the file.
    const Value layout[] = {
        {0, 100},   {4, 80},    {8, 609},   {12, 135},  {24, 690},   {32, 120},  {36, 300},  {52, 110},
        {56, 150},  {68, 992},  {72, 1300}, {92, 273},  {108, 580},  {112, 35},  {172, 0},   {176, 394},
        {188, 0},   {192, 439}, {196, 800}, {200, 1019}, {204, 0},   {208, 1025}, {220, 260}, {232, 1155},
    };
    for (const auto& v : layout) EXPECT_EQ(ValueAt<int32_t>(b, kPageLayout + v.offset), v.value) << v.offset;
}

// A record of version 3 is replaced by the defaults except for its page layout, and the result is
// written back at once. Each field outside the layout is given an unusual value here, so that one
// carried over by mistake would show.
TEST_F(GlobalSettingsTest, AnOlderRecordKeepsOnlyItsPageLayout) {
    StoreRecord([](CGlobalSettings& r) {
        r.Version = 3;
        r.ListWidths[0][0] = 99;
        r.SortColumns[0] = 5;
        r.ProductListShown[4] = 0;
        r.AutoTipPercent = 15.0f;
        r.PageLayout.PrintOffset = 7;
        r.PageLayout.ItemTable = {1, 2, 3, 4};
    });
    GlobalSettings.Load();

    EXPECT_EQ(GlobalSettings.Version, 4);
    EXPECT_EQ(GlobalSettings.ListWidths[0][0], 14);
    EXPECT_EQ(GlobalSettings.SortColumns[0], 1);
    EXPECT_EQ(GlobalSettings.ProductListShown[4], 1);
    EXPECT_EQ(GlobalSettings.AutoTipPercent, 0.0f);
    EXPECT_EQ(GlobalSettings.PageLayout.PrintOffset, 7);

    const auto b = ReadBytes(File());
    ASSERT_EQ(b.size(), kRecordSize);
    EXPECT_EQ(ValueAt<uint16_t>(b, 0), 4);
    EXPECT_EQ(WidthByte(b, 0, 0), 14);
    EXPECT_EQ(b[216], 1);
    EXPECT_EQ(ValueAt<int32_t>(b, kPageLayout), 7);
    // The item table starts at 1232 + 188 = 1420, and its fourth number is at 1432.
    EXPECT_EQ(ValueAt<int32_t>(b, 1420), 1);
    EXPECT_EQ(ValueAt<int32_t>(b, 1432), 4);
}

TEST_F(GlobalSettingsTest, ARecordOfThisVersionIsTakenAsStored) {
    StoreRecord([](CGlobalSettings& r) {
        r.ListWidths[12][3] = 0;
        r.SortColumns[12] = 3;
        r.AutoTipPartySize = 6;
        r.PageLayout.Logo = {5, 6};
    });
    const auto stored = ReadBytes(File());
    GlobalSettings.Load();
    EXPECT_EQ(GlobalSettings.AutoTipPartySize, 6);
    EXPECT_EQ(GlobalSettings.PageLayout.Logo.Y, 6);
    // Loading a record of the current version must not write, as that could undo a change another
    // register makes at the same time.
    EXPECT_EQ(ReadBytes(File()), stored) << "not written back";

    int widths[10];
    int sort = -1;
    // Widths of 0 are handed out as 1, while the stored byte stays 0. List numbers run from 0 to
    // 79, and others are refused on both sides.
    ASSERT_TRUE(GlobalSettings.GetColumns(12, widths, sort));
    EXPECT_EQ(std::vector<int>(widths, widths + 10), (std::vector<int>{20, 30, 10, 1, 1, 1, 1, 1, 1, 1}))
        << "a stored 0 reads as 1";
    EXPECT_EQ(sort, 3);
    EXPECT_FALSE(GlobalSettings.GetColumns(80, widths, sort));
    EXPECT_FALSE(GlobalSettings.GetColumns(-1, widths, sort));
}

TEST_F(GlobalSettingsTest, ColumnsAreStoredAndRestored) {
    GlobalSettings.Load();
    // Another register stored its own widths of another list since.
    StoreRecord([](CGlobalSettings& r) { r.ListWidths[30][0] = 44; });

    // One byte holds a width, so 256 must become 255 and not wrap to 0, and -4 becomes 0. Reading
    // turns the stored zeros into 1.
    const int widths[10] = {12, 300, 255, 256, -4, 0, 7, 8, 9, 10};
    ASSERT_TRUE(GlobalSettings.SetColumns(5, widths, 2));

    const auto b = ReadBytes(File());
    const std::vector<uint8_t> stored(b.begin() + 376 + 50, b.begin() + 376 + 60);
    EXPECT_EQ(stored, (std::vector<uint8_t>{12, 255, 255, 255, 0, 0, 7, 8, 9, 10})) << "wide columns are cut to 255";
    EXPECT_EQ(b[216 + 5], 2);
    EXPECT_EQ(WidthByte(b, 30, 0), 44) << "the other register's change is kept";

    // A fresh record makes sure that the widths below come from the file.
    GlobalSettings = CGlobalSettings();
    GlobalSettings.Load();
    int read[10];
    int sort = 0;
    ASSERT_TRUE(GlobalSettings.GetColumns(5, read, sort));
    EXPECT_EQ(std::vector<int>(read, read + 10), (std::vector<int>{12, 255, 255, 255, 1, 1, 7, 8, 9, 10}));
    EXPECT_EQ(sort, 2);
    EXPECT_FALSE(GlobalSettings.SetColumns(80, widths, 0));
}

TEST_F(GlobalSettingsTest, StoringListViewWidthsFollowsTheWindowsOwnShownColumns) {
    struct RowCase {
        const char* window;
        CGlobalSettings::WidthRow row;
        CGlobalSettings::WidthRow shown;
        CGlobalSettings::WidthRow otherShown;
        size_t offset;
    };
    // Both windows run through the same code with the member pointers swapped, which would reveal
    // flags taken from the wrong window.
    const RowCase rows[] = {
        {"Products", &CGlobalSettings::ProductListWidths, &CGlobalSettings::ProductListShown,
         &CGlobalSettings::AdvancedFindShown, 6},
        {"Find Product Advanced", &CGlobalSettings::AdvancedFindWidths, &CGlobalSettings::AdvancedFindShown,
         &CGlobalSettings::ProductListShown, 86},
    };
    for (const auto& c : rows) {
        StoreRecord([&](CGlobalSettings& r) {
            (r.*c.shown)[3] = 0;  // hidden here: drawn 0 wide, its width stays
            (r.*c.row)[3] = 77;
            (r.*c.otherShown)[5] = 0;  // the other window's flags do not count
        });
        // Nothing is loaded after this, so the 77 and the hidden flag can only come from the file.
        GlobalSettings = CGlobalSettings();
        const FakeListView view{{60, 10, 300, 0, 31, 40, 30, 29, 0, 120, 255, 256}};
        GlobalSettings.StoreColumnWidths(view, c.row, c.shown);

        const auto b = ReadBytes(File());
        const std::vector<uint8_t> got(b.begin() + c.offset, b.begin() + c.offset + 30);
        // Shown columns are kept between 30 and 255: 10, 29 and 0 become 30, while 300 and 256
        // become 255. Column 3 is hidden and keeps its 77. Column 5 is hidden only in the other
        // window, so its 40 is stored.
        std::vector<uint8_t> want = {60, 30, 255, 77, 31, 40, 30, 30, 30, 120, 255, 255};
        want.resize(30, 30);  // columns the view does not have
        EXPECT_EQ(got, want) << c.window;
        EXPECT_EQ(std::vector<uint8_t>((GlobalSettings.*c.row), (GlobalSettings.*c.row) + 30), want) << c.window;
    }
}

// A file that cannot be opened is not the same as a missing one: creating it then would replace
// everyone's settings with defaults.
TEST_F(GlobalSettingsTest, OnlyAMissingFileIsCreated) {
    StoreRecord([](CGlobalSettings& r) { r.AutoTipPartySize = 8; });
    const auto stored = ReadBytes(File());
    SetSharingRetryBound(50);
    CFile holder;
    ASSERT_TRUE(holder.Open(File(), OpenFlags::ReadWrite));  // another register holds it

    // Differs from the stored 8, so a load that got through would be noticed.
    GlobalSettings.AutoTipPartySize = 2;
    GlobalSettings.Load();
    EXPECT_EQ(GlobalSettings.AutoTipPartySize, 2) << "the record in memory stays";
    const int widths[10] = {40, 40};
    // The call succeeds although nothing could be written, so the window goes on with its new
    // widths for this run.
    EXPECT_TRUE(GlobalSettings.SetColumns(3, widths, 1));
    EXPECT_EQ(GlobalSettings.ListWidths[3][0], 40) << "the change stays in memory";
    GlobalSettings.Save();
    holder.Close();
    EXPECT_EQ(ReadBytes(File()), stored);

    // The folder does not exist, so neither call can create the file, and both must return without
    // making the folder.
    SetFieldText(LocalSet.DataFolder, Data + "gone/");
    GlobalSettings.Load();
    GlobalSettings.Save();
    EXPECT_EQ(FileSize(Data + "gone/Defaults.tlr"), -1);
}

}  // namespace
