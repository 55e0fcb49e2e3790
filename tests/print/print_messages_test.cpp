// "Receipt Messages": the store's receipt texts as stored in Retail.pos.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/button.h"
#include "platform/text.h"
#include "print/print_messages.h"
#include "resources/print_messages.h"
#include "store/head.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// Opens the receipt message window by script and checks the bytes it leaves in Retail.pos. The
// tests cover storing with OK, refusing texts that are too long, cancelling, and a record changed
// by another register. In each, the callback is registered first and DoModal then runs it. Field
// offsets are written out as numbers, so the tests also pin the layout of the stored record.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Reads a text field straight from the file bytes. Nothing checks the range, so offset + width
// must lie within the bytes passed in.
std::string StoredText(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    return FieldText(reinterpret_cast<const char*>(bytes.data()) + offset, width);
}

class PrintMessagesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        // Must succeed before a test body runs, since the tests compare against the bytes of
        // Retail.pos.
        ASSERT_EQ(Head.CheckVersion(), 0);
    }
    std::vector<uint8_t> HeadBytes() const { return ReadBytes(DataPath("Retail.pos")); }
    CUiDriver Driver;
};

TEST_F(PrintMessagesTest, OkStoresEachTextCutToItsFieldAndTheSixSwitches) {
    const std::string deposit(500, 'd');
    Driver.OnDialog(IDD_PRINT_MESSAGES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Receipt Messages");
        d.SetText(IDC_PM_RECEIPT_HEADER, "Welcome\r\nto Berg's");
        d.SetText(IDC_PM_DEPOSIT_TERMS, deposit);
        d.SetText(IDC_PM_INSURANCE_TERMS, "");
        d.SetText(IDC_PM_POLE_LINE1, std::string(20, 'p'));
        d.SetText(IDC_PM_INFO_LINE1, "Berg ApS");
        d.SetText(IDC_PM_INFO_LINE2, std::string(60, 's'));
        for (int n = 0; n < kStoreInfoLineCount; ++n) d.Check(IDC_PM_INCLUDE1 + n, n == 0 || n == 2);
        CRect window;
        d.Window()->GetWindowRect(&window);
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40) << "room for the task bar";
        }
        ExpectTidyWindow(d, IDD_PRINT_MESSAGES, "receipt messages");
        EXPECT_TRUE(d.SavePng(Png("print_messages.png")));
        d.Click(IDOK);
    });
    // Read before DoModal, while the callback above has not run yet, so this is the switch byte as
    // it was before OK.
    const uint8_t before = HeadBytes()[5];
    EXPECT_EQ(CPrintMessages().DoModal(), IDOK);
    const auto head = HeadBytes();
    EXPECT_EQ(StoredText(head, 8648, 400), "Welcome\r\nto Berg's") << "the line break is kept";
    // A field of 400 bytes keeps 399 characters and a terminator: the 500 typed are cut, and the
    // last byte, 10248 + 399 = 10647, is zero.
    EXPECT_EQ(StoredText(head, 10248, 400), deposit.substr(0, 399));
    EXPECT_EQ(head[10647], 0x00);
    EXPECT_EQ(StoredText(head, 11738, 22), std::string(20, 'p'));
    EXPECT_EQ(StoredText(head, 11248, 50), "Berg ApS") << "line 1";
    EXPECT_EQ(StoredText(head, 11048, 50), std::string(49, 's')) << "line 2";
    // The switches fill the low six bits; the top two must survive, so 0x40 from before plus 0x05
    // gives 0x45.
    EXPECT_EQ(head[5], (before & 0xC0) | 0x05) << "only the six switches change";
    EXPECT_EQ(head[5], 0x45);
    EXPECT_EQ(Head.ReceiptHeaderText(), "Berg ApS\n\n") << "line 3 is on but empty";
}

// The boxes are expected in this order, because the pole line is corrected before the quote terms
// are tried. The texts are one character over their limits, 21 for 20 and 400 for 399.
TEST_F(PrintMessagesTest, TooLongATextKeepsTheWindowOpenAndStoresNothing) {
    const auto stored = HeadBytes();
    Driver.ExpectMessageBox("Please enter no more than 20 characters.", IDOK);
    Driver.ExpectMessageBox("Please enter no more than 399 characters.", IDOK);
    Driver.OnDialog(IDD_PRINT_MESSAGES, [&](CWindowProbe& d) {
        d.SetText(IDC_PM_POLE_LINE2, std::string(21, 'p'));
        d.Click(IDOK);
        EXPECT_TRUE(d.Window()->IsWindowVisible());
        // The focus goes to the refused text, so the user can correct it at once.
        EXPECT_EQ(d.FocusedId(), IDC_PM_POLE_LINE2);
        d.SetText(IDC_PM_POLE_LINE2, "");
        d.SetText(IDC_PM_QUOTE_TERMS, std::string(400, 'q'));
        d.Click(IDOK);
        EXPECT_EQ(HeadBytes(), stored);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CPrintMessages().DoModal(), IDCANCEL);
    EXPECT_EQ(HeadBytes(), stored);
}

TEST_F(PrintMessagesTest, OpensOnTheStoredTextsAndCancelWritesNothing) {
    // Another register stored these; this one's memory is older.
    CHead other = Head;
    SetFieldText(other.QuoteHeaderMessage, "Quote for you");
    SetFieldText(other.StoreInfoLine(6), 50, "www.berg.dk");
    other.StoreInfoOnReceipt = 0x20;
    ASSERT_EQ(ChangeHead([&](CHead& h) { h = other; }), 0);
    // Makes this register's memory older than the file, so the texts seen in the window can only
    // come from the stored record.
    Head = CHead();
    const auto stored = HeadBytes();
    Driver.OnDialog(IDD_PRINT_MESSAGES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PM_QUOTE_HEADER), "Quote for you");
        EXPECT_EQ(d.Text(IDC_PM_INFO_LINE6), "www.berg.dk");
        EXPECT_EQ(d.Checked(IDC_PM_INCLUDE1 + 5), BST_CHECKED);
        EXPECT_EQ(d.Checked(IDC_PM_INCLUDE1), BST_UNCHECKED);
        d.SetText(IDC_PM_QUOTE_HEADER, "changed");
        d.Check(IDC_PM_INCLUDE1 + 5, false);
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(CPrintMessages().DoModal(), IDCANCEL);
    EXPECT_EQ(HeadBytes(), stored);
}

// The other register's change arrives while the window is already open. OK must put its own texts
// into the record as it now stands in the file.
TEST_F(PrintMessagesTest, OkKeepsWhatAnotherRegisterChangedMeanwhile) {
    Driver.OnDialog(IDD_PRINT_MESSAGES, [&](CWindowProbe& d) {
        CHead other = Head;
        other.StoreNumber = 77;
        ASSERT_EQ(ChangeHead([&](CHead& h) { h = other; }), 0);
        // A decoy in memory: if OK saved Head as a whole, the stored number would become 1 and not
        // stay 77.
        Head.StoreNumber = 1;
        d.SetText(IDC_PM_POLE_LINE2, "Hello");
        d.Click(IDOK);
    });
    EXPECT_EQ(CPrintMessages().DoModal(), IDOK);
    CHead stored;
    ASSERT_EQ(stored.Load(), 0);
    EXPECT_EQ(stored.StoreNumber, 77);
    EXPECT_EQ(FieldText(stored.PoleLine2), "Hello");
}

}  // namespace
