// The table layout file: read whole, made with the default section names when it is missing.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "restaurant/table_layout.h"
#include "support/test_support.h"

namespace {

class TableLayoutTest : public DataFolderTest {};

TEST_F(TableLayoutTest, AMissingFileIsMadeWithSectionsOneToTwelve) {
    CTableLayout layout;
    // Load returns 0 for a file it had to make as well as for one it read.
    EXPECT_EQ(layout.Load(), 0);
    const auto bytes = ReadBytes(DataPath("Table.tlr"));
    ASSERT_EQ(bytes.size(), 13920u);
    for (int s = 0; s < kTableSections; ++s) {
        EXPECT_EQ(layout.SectionName(s), std::to_string(s + 1));
        // Each name takes 12 bytes from the start of the file, so section 3 begins at byte 36.
        EXPECT_EQ(TextAt(bytes, 12 * s), std::to_string(s + 1));
    }
    // One past the last section gives an empty name instead of running on into the bytes after the
    // names.
    EXPECT_EQ(layout.SectionName(12), "");
}

TEST_F(TableLayoutTest, AStoredLayoutIsReadWhole) {
    CTableLayout stored;
    SetFieldText(stored.SectionNames[0], "Terrace");
    SetFieldText(stored.SectionNames[11], "Bar counter");
    // The names take 12 * 12 = 144 of the 13920 bytes, leaving 13776, so index 13775 is the file's
    // last byte and shows that nothing was cut off.
    stored.Tables[13775] = 9;
    WriteBytes(DataPath("Table.tlr"), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&stored),
                                                            reinterpret_cast<uint8_t*>(&stored) + sizeof stored));
    CTableLayout layout;
    EXPECT_EQ(layout.Load(), 0);
    EXPECT_EQ(layout.SectionName(0), "Terrace");
    EXPECT_EQ(layout.SectionName(11), "Bar counter");
    EXPECT_EQ(layout.SectionName(5), "6");
    EXPECT_EQ(layout.Tables[13775], 9);
}

}  // namespace
