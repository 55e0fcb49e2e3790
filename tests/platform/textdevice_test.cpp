// The receipt printer's text device: text by rows and columns, as the bytes it sends.
#include <gtest/gtest.h>

#include <string>

#include "platform/textdevice.h"

namespace {

const std::string kReset = "\x1b@\x1bt\x10";

struct RowCase {
    const char* Name;
    int X;
    const char* Text;
    const char* Bytes;  // after the reset
};
const RowCase kRows[] = {
    {"left", 0, "Total", "Total\n"},
    {"column 3", 3 * CTextDevice::kCharWidth, "Ab", "   Ab\n"},
    // A centred empty row (the middle of the paper) is an empty line, not 24 blanks.
    {"centred empty", CTextDevice::kWidth / 2, "", "\n"},
    {"beyond the paper", CTextDevice::kWidth, "x", "\n"},
};

TEST(TextDevice, RowsHoldTheirTextAtItsColumn) {
    for (const auto& c : kRows) {
        CTextDevice device;
        device.StartDoc();
        device.StartPage();
        device.TextOut(c.X, 0, c.Text, 400, "Arial");
        EXPECT_EQ(device.EndDoc(), kReset + c.Bytes) << c.Name;
    }
}

TEST(TextDevice, AnEmptyTextBesideTextAddsNoBlanks) {
    CTextDevice device;
    device.StartDoc();
    device.StartPage();
    device.TextOut(0, 0, "Sum", 400, "Arial");
    device.TextOut(10 * CTextDevice::kCharWidth, 0, "", 400, "Arial");
    device.TextOut(CTextDevice::kWidth / 2, 2 * CTextDevice::kCharHeight, "", 400, "Arial");
    EXPECT_EQ(device.EndDoc(), kReset + "Sum\n\n\n");
}

}  // namespace
