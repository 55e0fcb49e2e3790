/*
 * Checks the builders that turn one value into one "KEY value" line of an exchange file, and the
 * function that puts a finished file in place. Empty texts and zeros give no line at all, so lines
 * can be joined without testing each value first.
 */
#include <filesystem>
#include <string>

#include "platform/locale.h"
#include "remote/key_lines.h"
#include "support/test_support.h"

namespace {

TEST(KeyLines, EmptyAndZeroValuesLeaveTheirLineOut) {
    const std::pair<std::string, std::string> kCases[] = {
        {KeyLineStr("D %s", "Mug"), "D Mug\r\n"},
        {KeyLineStr("D %s", ""), ""},
        {KeyLineIdxStr("MD%i %s", 3, "Red"), "MD3 Red\r\n"},
        {KeyLineIdxStr("MD%i %s", 3, ""), ""},
        {KeyLineInt("CUI %i", -3), "CUI -3\r\n"},
        {KeyLineInt("ADB %u", 4294967295LL), "ADB 4294967295\r\n"},
        {KeyLineInt("PP %u", 0), ""},
        {KeyLineFloat("C %f", 12.5f), "C 12.500000\r\n"},
        {KeyLineFloat("C %f", -0.25f), "C -0.250000\r\n"},
        {KeyLineFloat("C %f", 0.0f), ""},
        {KeyLineIdxFloat("P%i %f", 0, 0.1f), "P0 0.100000\r\n"},
        {KeyLineIdxFloat("P%i %f", 5, 0.0f), ""},
        {KeyLineByte("QD%i %u", 2, 200), "QD2 200\r\n"},
        {KeyLineByte("QD%i %u", 2, 0), ""},
    };
    for (const auto& [line, expected] : kCases) EXPECT_EQ(line, expected);
}

TEST(KeyLines, ALineBreakInsideATextBecomesOneBlank) {
    // The pair \r\n counts as one break and gives one blank, as do \r and \n alone.
    EXPECT_EQ(KeyLineStr("D %s", "a\r\nb\rc\nd"), "D a b c d\r\n");
    EXPECT_EQ(KeyLineIdxStr("IV%i %s", 0, "\r\n"), "IV0  \r\n");
}

TEST(KeyLines, DecimalsIgnoreTheLocale) {
    // Danish writes a decimal comma, which would make the number unreadable for the receiving
    // side.
    SetUserLocale("da_DK");
    EXPECT_EQ(KeyLineFloat("C %f", 1234.5f), "C 1234.500000\r\n");
    SetUserLocale("");
}

class PutFileTest : public DataFolderTest {};

TEST_F(PutFileTest, TheFileTakesTheOlderOnesPlaceOnlyWhenWhole) {
    const std::string path = Data + "out.txt";
    WriteText(path, "old");
    ASSERT_EQ(PutFileInPlace(path, "new text"), CPutOutcome::Done);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new text");
    // A missing folder is reported, not created.
    EXPECT_EQ(PutFileInPlace(Data + "missing/out.txt", "x"), CPutOutcome::NotMade);
}

}  // namespace
