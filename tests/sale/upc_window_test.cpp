// "UPC Embeded Format": the format of a scale's barcodes, set up, checked with a scan and stored.
#include <filesystem>

#include "platform/locale.h"
#include "platform/sound.h"
#include "print/upc_format.h"
#include "resources/prompts.h"
#include "resources/upc.h"
#include "sale/upc_window.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Drives the UPC format window through scripted clicks and compares three views of one setting:
// the example text on screen, the global UpcFormat and the bytes of the stored file. Run registers
// a handler that performs a test's actions and then closes the window, and DoModal sets it going.
// Check nests a second handler for the scan prompt and joins the recorded sound to the answer
// text. The expected bytes stand in the order prefix choice, item digits, value digits, weight
// flag and omit-V flag, followed by a byte that is 0 in these tests.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return bytes; }

class UpcWindowTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The answers are expected as "2,50 kr." and "125,50", so the Danish locale is set before
        // the number formats are built.
        SetUserLocale("da_DK");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        SetSoundService(&Sounds);
    }
    void TearDown() override {
        // Sounds is a member of this fixture, so the global service must let go of it before the
        // fixture is destroyed.
        SetSoundService(nullptr);
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    std::string FormatPath() const { return LocalSet.GetFileName("UPC Format"); }
    // Runs the window with the actions given, then closes it with close (OK or Cancel).
    intptr_t Run(const std::function<void(CWindowProbe&)>& act, int close) {
        CUPC window;
        // The handler runs inside DoModal, so it has to be registered first; its references to act
        // and close stay valid because Run has not returned yet.
        Driver.OnDialog(IDD_UPC, [&](CWindowProbe& d) {
            act(d);
            d.Click(close);
        });
        return window.DoModal();
    }
    // The answer to a scanned code, with the sound it made.
    std::string Check(CWindowProbe& d, const std::string& code) {
        // The click on the check button opens this prompt, so its answer must be waiting
        // beforehand.
        Driver.OnDialog(IDD_ASKDESC2, [&](CWindowProbe& ask) {
            EXPECT_EQ(ask.Caption(), "Scan Barcode");
            ask.SetText(IDC_PROMPT_ENTRY, code);
            ask.Click(IDOK);
        });
        d.Click(IDC_UPC_CHECK);
        const auto calls = Sounds.Calls();
        // Only the last recorded sound is reported; "silent" appears only while nothing has been
        // recorded.
        return (calls.empty() ? std::string("silent") : calls.back().What) + ": " + d.Text(IDC_UPC_ANSWER);
    }
    CUiDriver Driver;
    CRecordingSoundService Sounds;
};

TEST_F(UpcWindowTest, APresetSetsTheFormatAndOkStoresIt) {
    const intptr_t result = Run(
        [](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "UPC Embeded Format");
            ASSERT_EQ(d.RowCount(IDC_UPC_FORMAT), 3);
            EXPECT_EQ(d.RowText(IDC_UPC_FORMAT, 0), "OFF");
            EXPECT_EQ(d.RowText(IDC_UPC_FORMAT, 1), "02");
            EXPECT_EQ(d.RowText(IDC_UPC_FORMAT, 2), "2");
            EXPECT_EQ(d.Text(IDC_UPC_EXAMPLE), "Off");
            EXPECT_EQ(d.RowCount(IDC_UPC_PRESET), 6);
            ExpectTidyWindow(d, IDD_UPC, "UPC Embeded Format");
            d.PickText(IDC_UPC_PRESET, "EAN-13 (02IIIIIPPPPPC)");
            EXPECT_EQ(d.Text(IDC_UPC_EXAMPLE), "Example: 02IIIIIPPPPPC");
            EXPECT_EQ(d.SelectedRow(IDC_UPC_FORMAT), 1);
            EXPECT_EQ(d.Text(IDC_UPC_VALUESIZE), "5");
            // The pattern has no V between the item and price digits: 2 + 5 + 5 + 1 makes the 13
            // digits.
            EXPECT_EQ(d.Checked(IDC_UPC_OMITV), 1);
            EXPECT_TRUE(d.SavePng(std::filesystem::absolute("upc_format.png").string()));
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(ReadBytes(FormatPath()), Bytes({1, 5, 5, 0, 1, 0}));
}

TEST_F(UpcWindowTest, AWeightFormatShowsWeightDigits) {
    Run(
        [](CWindowProbe& d) {
            d.PickText(IDC_UPC_PRESET, "EAN-13 (02IIIIIVPPPPC)");
            d.Click(IDC_UPC_WEIGHT);
            EXPECT_EQ(d.Text(IDC_UPC_EXAMPLE), "Example: 02IIIIIVWWWWC");
            EXPECT_EQ(d.Text(IDC_UPC_VALUELABEL), "Weight Size:");
            // OFF changes only the prefix choice. The sizes and the weight flag stay, which is why
            // 5, 4 and 1 are still in the stored bytes.
            d.PickText(IDC_UPC_FORMAT, "OFF");
            EXPECT_EQ(d.Text(IDC_UPC_EXAMPLE), "Off");
        },
        IDOK);
    EXPECT_EQ(ReadBytes(FormatPath()), Bytes({0, 5, 4, 1, 0, 0}));
}

TEST_F(UpcWindowTest, CheckUpcReadsAScanUnderTheFormatShown) {
    UpcFormat = CUpcFormat{1, 5, 4, 0, 0, 0};
    ASSERT_TRUE(LoadUpcFormat());  // made from the format in memory
    Run(
        [&](CWindowProbe& d) {
            // The code splits into 02, item 12345, V digit 7, price 0250 and check digit 5, and
            // 0250 reads as 2,50.
            EXPECT_EQ(Check(d, "0212345702505"), "Ding: Valid UPC\nVare#: 12345\nTotal Pris 2,50 kr.");
            // Same code with the last digit raised from 5 to 6, so the check digit no longer fits.
            EXPECT_EQ(Check(d, "0212345702506"), "chord: Invalid UPC");
            d.PickText(IDC_UPC_FORMAT, "2");
            // The check digit is still right, but the code starts with 0 and the chosen prefix is
            // 2.
            EXPECT_EQ(Check(d, "0212345702505"), "Ding: Valid UPC\nNot selected format\n");
            // A weight is a quantity, not an amount of money.
            d.PickText(IDC_UPC_PRESET, "UPC-A (2IIIIIPPPPPC)");
            d.Click(IDC_UPC_WEIGHT);
            // Here the digits are 2, item 12345, weight 12550 and check digit 2, with no V digit.
            EXPECT_EQ(Check(d, "212345125502"), "Ding: Valid UPC\nVare#: 12345\nTotal Weight 125,50");
        },
        IDCANCEL);
}

// Cancel puts back the format the window found, in memory as in the file.
TEST_F(UpcWindowTest, CancelLeavesTheFormatAsItWas) {
    Run([](CWindowProbe& d) { d.PickText(IDC_UPC_PRESET, "UPC-A (2IIIIIVPPPPC)"); }, IDCANCEL);
    EXPECT_EQ(UpcFormat.PrefixMode, 0);
    // The preset picked has four P digits, so a 5 here shows its sizes were dropped too.
    EXPECT_EQ(UpcFormat.ValueDigits, 5);
    EXPECT_EQ(ReadBytes(FormatPath()), Bytes({0, 5, 5, 0, 0, 0}));
}

// A size is kept in a byte: 300 is refused, not stored as 44.
TEST_F(UpcWindowTest, ASizeAboveAByteIsRefused) {
    Run(
        [&](CWindowProbe& d) {
            d.PickText(IDC_UPC_FORMAT, "02");
            d.SetText(IDC_UPC_ITEMSIZE, "7");
            // Setting 300 raises the message at once, so it must be expected before the text is
            // set.
            Driver.ExpectMessageBox("from 0 to 255", IDOK);
            d.SetText(IDC_UPC_ITEMSIZE, "300");
            EXPECT_EQ(d.Text(IDC_UPC_ITEMSIZE), "7");
            d.SetText(IDC_UPC_VALUESIZE, "x");
            EXPECT_EQ(d.Text(IDC_UPC_EXAMPLE), "Example: 02IIIIIIIVC");
        },
        IDOK);
    EXPECT_EQ(ReadBytes(FormatPath()), Bytes({1, 7, 0, 0, 0, 0}));
    // One message in all, so the "x" was taken without any.
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
}

// OK never makes the file: without it the window says so and stays open.
TEST_F(UpcWindowTest, OkWithoutTheFileSaysSoAndKeepsTheWindow) {
    Run(
        [&](CWindowProbe& d) {
            // Removed after the window has opened, so that it is OK that finds the file missing.
            std::filesystem::remove(FormatPath());
            Driver.ExpectMessageBox("Cannot find or create UPC file error.", IDOK);
            d.Click(IDOK);
            EXPECT_TRUE(d.IsVisible(IDC_UPC_CHECK));
        },
        IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(FormatPath()));
}

}  // namespace
