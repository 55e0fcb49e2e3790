// The register functions' catalogue and what the 14 positions show.
#include <gtest/gtest.h>

#include "register/functions.h"
#include "register_support.h"

namespace {

// Checks the table of register functions and what a position shows for a code: whether it appears,
// its text with key and caption, and whether it can be used. The tests call the lookup functions
// directly, without a window; the default layout is read from LocalSet, which the register fixture
// prepares.
class FunctionsTest : public RegisterTest {};

TEST_F(FunctionsTest, CatalogueHoldsCodesTwoToSixty) {
    // Runs through every value a stored byte can have, so a damaged setting is covered too.
    for (int code = 0; code < 256; ++code) {
        const CFunctionInfo* f = FindFunction(static_cast<uint8_t>(code));
        EXPECT_EQ(f != nullptr, code >= 2 && code <= 60) << code;
        if (f) { EXPECT_EQ(f->Code, code); }
    }
    EXPECT_FALSE(PositionShown(0));
    EXPECT_FALSE(PositionShown(1));
    EXPECT_FALSE(PositionShown(61));
    EXPECT_EQ(PositionText(3, 61), "");
}

TEST_F(FunctionsTest, DefaultPositionsReadTheirKeysAndCaptions) {
    const char* const expected[] = {
        "F2 V\xE6lg Ekspedient", "F3 V\xE6lg Medarbejder", "F4 V\xE6lg Kunde",  "F5 Historik", "F6 \xC5" "ben Check", nullptr,
        nullptr,         nullptr,          "F10 Nyt Salg", "F11 Find salg", "Find Vare", "Favoriter", "V\xE6lg",
        "Tidsur"};
    for (int p = 0; p < kFunctionPositions; ++p) {
        const std::string text = PositionText(p, LocalSet.FunctionButtons[p]);
        // A null entry is not compared, but its key is still checked. The digit test keeps
        // "Favoriter" from counting as a key.
        if (expected[p]) { EXPECT_EQ(text, expected[p]) << p; }
        // Positions 11-14 show no key.
        EXPECT_EQ(text.rfind('F', 0) == 0 && std::isdigit(static_cast<unsigned char>(text[1])), p < 10) << text;
    }
}

TEST_F(FunctionsTest, FinishedSaleKeepsOnlyTheFunctionsThatWorkWithoutIt) {
    struct Case { uint8_t code; bool finished; };
    const Case cases[] = {
        {2, false}, {10, false}, {4, false}, {20, false}, {15, false}, {37, false}, {38, false}, {13, false},
        {3, true},  {23, true},  {26, true}, {58, true},  {16, true},  {12, true},  {39, true},  {40, true},
        {52, true}, {53, true},  {5, true},  {18, false}, {60, true},
    };
    for (const Case& c : cases) {
        // The second argument false stands for a finished sale; with true each listed function is
        // enabled.
        EXPECT_EQ(PositionEnabled(c.code, false), c.finished) << int(c.code);
        EXPECT_TRUE(PositionEnabled(c.code, true)) << int(c.code);
    }
}

}  // namespace
