// "Discount Levels": raising the columns, storing every change at once, the mode's edits, and
// "Add Sale".
#include <cstring>
#include <filesystem>

#include "customers/add_sale_choice.h"
#include "customers/customer_windows.h"
#include "customers/discount_levels.h"
#include "platform/button.h"
#include "platform/locale.h"
#include "resources/add_sale.h"
#include "resources/discount_levels.h"
#include "store/head.h"
#include "support/test_support.h"
#include "screen_png.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"

namespace {

// Drives the discount level window, and the load, raise and store functions behind it, against
// Retail.pos in the test's data folder. SetUp puts a default Head in place and stores it, so the
// tests start from known settings. Edits go in through the window probe or a form object, and the
// results are read back as raw bytes at fixed offsets, often while the window is still open, since
// edits have to reach the file before OK. The test of the add sale choice touches no settings and
// does without the fixture.
class DiscountLevelsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The number formats are set up after the locale, here and in the Danish test, because the
        // texts compared below, such as "100.00", depend on both.
        SetUserLocale("en_US");
        InitNumberFormats();
        Head = CHead();
        // The change itself does nothing; the call is made for the store that goes with it. A
        // failure here is fatal, so the test body would not run.
        ASSERT_EQ(ChangeHead([](CHead&) {}), 0);
    }
    std::string HeadPath() const { return Data + "Retail.pos"; }
    // Gives the values as their bytes in memory, four per float, so that a column in the file can
    // be compared exactly. Six values give the 24 bytes that are read for a whole column.
    static std::vector<uint8_t> Floats(std::initializer_list<float> values) {
        std::vector<uint8_t> bytes;
        for (float v : values) {
            uint8_t b[4];
            std::memcpy(b, &v, 4);
            bytes.insert(bytes.end(), b, b + 4);
        }
        return bytes;
    }
    // Reads the file anew on each call, so it shows what is on disk at that moment and not what
    // Head holds. The caller keeps at + count within the file, as the range is taken unchecked.
    std::vector<uint8_t> Stored(size_t at, size_t count) const {
        const std::vector<uint8_t> bytes = ReadBytes(HeadPath());
        return std::vector<uint8_t>(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
    }
};

TEST_F(DiscountLevelsTest, ColumnsRiseAndEveryChangeIsStoredAtOnce) {
    CUiDriver driver;
    driver.OnDialog(IDD_DISCOUNT_LEVELS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_DL_MODE_NONE), BST_CHECKED);
        d.Click(IDC_DL_MODE_SUBTOTAL);
        EXPECT_EQ(Stored(23, 1), std::vector<uint8_t>{2});
        const char* subtotals[6] = {"100", "50", "200", "", "", ""};
        const char* percents[6] = {"5", "3", "10", "", "", ""};
        // The control ids of a column are consecutive, so the first id plus n reaches row n.
        for (int n = 0; n < 6; ++n) {
            d.SetText(IDC_DL_SUBTOTAL1 + n, subtotals[n]);
            d.SetText(IDC_DL_PERCENT1 + n, percents[n]);
        }
        d.SetText(IDC_DL_NAME1, "Guld");
        // Another register changes the stored settings meanwhile.
        std::vector<uint8_t> bytes = ReadBytes(HeadPath());
        // The check for 77 further down fails if the window writes back its own older copy of the
        // settings instead of changing just its own fields.
        bytes[29] = 77;
        WriteBytes(HeadPath(), bytes);
        // Focus enters a percent field and leaves it again. By then the whole form must be raised
        // and stored, without OK.
        d.Focus(IDC_DL_PERCENT1);
        d.Focus(IDC_DL_NAME1);
        // A row may not lie below the one before it: 50 after 100 becomes 100, and the blank rows
        // after 200 take 200.
        const char* raised[6] = {"100.00", "100.00", "200.00", "200.00", "200.00", "200.00"};
        for (int n = 0; n < 6; ++n) EXPECT_EQ(d.Text(IDC_DL_SUBTOTAL1 + n), raised[n]) << n;
        EXPECT_EQ(Stored(1808, 24), Floats({100, 100, 200, 200, 200, 200}));
        // Percents follow the same rule: 5, 3, 10 and three blanks give 5, 5, 10, 10, 10, 10.
        EXPECT_EQ(Stored(1776, 24), Floats({5, 5, 10, 10, 10, 10}));
        EXPECT_EQ(Stored(29, 1), std::vector<uint8_t>{77});
        // The string stops at the first zero byte of the 50, and the temporary vector lives until
        // the whole expression is done.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored(8234, 50).data())), "Guld");
        ExpectTidyWindow(d, IDD_DISCOUNT_LEVELS, "discount levels");
        EXPECT_TRUE(d.SavePng(ScreenPng("discount_levels")));
        d.Click(IDOK);
    });
    RunDiscountLevels();
    EXPECT_EQ(Head.DiscountLevelMode, 2);
    EXPECT_FLOAT_EQ(Head.LevelSubtotal[5], 200);
}

TEST_F(DiscountLevelsTest, TheModeEnablesItsColumns) {
    struct Case {
        int Radio;
        uint8_t Mode;
        bool Percents, Subtotals;
    };
    // None comes last so that its click changes the mode from 1 to 0; as the first case it would
    // repeat the mode the window opens with.
    const Case kCases[] = {
        {IDC_DL_MODE_SUBTOTAL, 2, true, true},
        {IDC_DL_MODE_LEVEL, 1, true, false},
        {IDC_DL_MODE_NONE, 0, false, false},
    };
    CUiDriver driver;
    driver.OnDialog(IDD_DISCOUNT_LEVELS, [&](CWindowProbe& d) {
        for (const Case& c : kCases) {
            d.Click(c.Radio);
            EXPECT_EQ(Stored(23, 1), std::vector<uint8_t>{c.Mode});
            for (int n = 0; n < 6; ++n) {
                EXPECT_EQ(d.IsEnabled(IDC_DL_PERCENT1 + n), c.Percents) << c.Radio;
                EXPECT_EQ(d.IsEnabled(IDC_DL_SUBTOTAL1 + n), c.Subtotals) << c.Radio;
                EXPECT_TRUE(d.IsEnabled(IDC_DL_NAME1 + n));
            }
        }
        d.Click(IDOK);
    });
    RunDiscountLevels();
}

TEST_F(DiscountLevelsTest, PercentsAreReadInTheUserLocale) {
    // Replaces the en_US set by SetUp. In Danish the comma is the decimal sign and the point
    // groups thousands, so "1.000,50" is 1000.5.
    SetUserLocale("da_DK");
    InitNumberFormats();
    CDiscountLevelForm form = LoadDiscountLevels();
    form.Percents[0] = "12,50";
    form.Subtotals[0] = "1.000,50";
    RaiseDiscountLevels(form);
    ASSERT_EQ(StoreDiscountLevels(form), 0);
    EXPECT_EQ(Stored(1776, 4), Floats({12.5f}));
    EXPECT_EQ(Stored(1808, 4), Floats({1000.5f}));
    // Raising carried the first subtotal down to the last row, written in the same locale.
    EXPECT_EQ(form.Subtotals[5], "1.000,50");
}

TEST(AddSaleChoice, TheButtonsGiveTheirNumberAndEscNone) {
    struct Case {
        const char* Name;
        std::function<void(CWindowProbe&)> Act;
        int Result;
    };
    const Case kCases[] = {
        {"button 1", [](CWindowProbe& d) { d.Click(IDC_AS_FIRST); }, 1},
        {"Enter", [](CWindowProbe& d) { d.Key(VK_RETURN); }, 1},
        {"button 2", [](CWindowProbe& d) { d.Click(IDC_AS_SECOND); }, 2},
        {"Esc", [](CWindowProbe& d) { d.Key(VK_ESCAPE); }, 0},
    };
    for (const Case& c : kCases) {
        CUiDriver driver;
        driver.OnDialog(IDD_ADD_SALE, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_AS_FIRST_TEXT), "Add these items to the current sale?");
            EXPECT_EQ(d.Text(IDC_AS_SECOND_TEXT), "Start a new sale with these items?");
            // Just one case has the result 2, so the layout check and the picture are done once.
            if (c.Result == 2) {
                ExpectTidyWindow(d, IDD_ADD_SALE, "add sale");
                EXPECT_TRUE(d.SavePng(ScreenPng("add_sale")));
            }
            c.Act(d);
        });
        EXPECT_EQ(RunAddSaleChoice("Add these items to the current sale?", "Start a new sale with these items?"), c.Result)
            << c.Name;
    }
}

}  // namespace
