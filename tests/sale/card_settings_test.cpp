/*
 * Checks how PPC.tlr and UPC Format.tlr are loaded into the globals PCChargeSettings and
 * UpcFormat. A missing file is made from the defaults, a stored one is read, and a path that
 * cannot be opened is reported as an error. The globals outlive a single test, so each test
 * assigns a default object before its first load.
 */
#include <filesystem>

#include "print/upc_format.h"
#include "support/test_support.h"
#include "tender/pccharge.h"

namespace {

using PPCTest = DataFolderTest;

TEST_F(PPCTest, AMissingFileIsMadeFromTheDefaultsAndAStoredOneIsRead) {
    PCChargeSettings = CPCChargeSet();
    EXPECT_EQ(PCChargeSettings.Load(), 0);
    std::vector<uint8_t> expected(76, 0);
    // Byte 2 holds the timeout, 0x5A = 90 by default; the stored copy below changes it to 30.
    expected[2] = 0x5A;
    EXPECT_EQ(ReadBytes(DataPath("PPC.tlr")), expected);

    std::vector<uint8_t> stored = expected;
    stored[2] = 30;
    stored[12] = 'A';
    WriteBytes(DataPath("PPC.tlr"), stored);
    PCChargeSettings = CPCChargeSet();
    EXPECT_EQ(PCChargeSettings.Load(), 0);
    EXPECT_EQ(PCChargeSettings.TimeoutSeconds, 30);
    EXPECT_STREQ(PCChargeSettings.ProcessorId, "A");
}

TEST_F(PPCTest, AFileThatWillNotOpenIsNeverReplaced) {
    // A failure other than "not found" (here: a folder in the file's place) leaves it alone.
    ASSERT_TRUE(std::filesystem::create_directory(DataPath("PPC.tlr")));
    PCChargeSettings = CPCChargeSet();
    // Differs from the default 90, so finding 45 afterwards shows that the failed load did not
    // touch the object.
    PCChargeSettings.TimeoutSeconds = 45;
    EXPECT_NE(PCChargeSettings.Load(), 0);
    EXPECT_EQ(PCChargeSettings.TimeoutSeconds, 45);
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("PPC.tlr")));
    PCChargeSettings = CPCChargeSet();
}

TEST_F(PPCTest, TheBarcodeFormatIsMadeWhenMissingAndReadWhenStored) {
    UpcFormat = CUpcFormat();
    EXPECT_TRUE(LoadUpcFormat());
    EXPECT_EQ(ReadBytes(DataPath("UPC Format.tlr")), (std::vector<uint8_t>{0, 5, 5, 0, 0, 0}));

    WriteBytes(DataPath("UPC Format.tlr"), {1, 5, 4});  // a short file fills what it holds
    EXPECT_TRUE(LoadUpcFormat());
    // Three of the six bytes are present: the mode and the digits come from them, and ValueKind
    // keeps its 0.
    EXPECT_EQ(UpcFormat.PrefixMode, 1);
    EXPECT_EQ(UpcFormat.ValueDigits, 4);
    EXPECT_EQ(UpcFormat.ValueKind, 0);

    std::filesystem::remove(DataPath("UPC Format.tlr"));
    std::filesystem::create_directory(DataPath("UPC Format.tlr"));
    UpcFormat = CUpcFormat();
    EXPECT_FALSE(LoadUpcFormat());
    UpcFormat = CUpcFormat();
}

}  // namespace
