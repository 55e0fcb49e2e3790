// "Terms": the file's fixed start, adding and deleting terms, the texts, and the Terms box of
// the customer editor.
#include <filesystem>

#include "customers/customer_new.h"
#include "customers/terms_dlg.h"
#include "platform/combobox.h"
#include "platform/locale.h"
#include "resources/customer_new.h"
#include "resources/payment_terms.h"
#include "store/customers/customer_fixture.h"
#include "store/payment_terms.h"
#include "screen_png.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

class PaymentTermsTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        // TermTable is global, so it is built anew here and nothing a test leaves in it reaches
        // the next one.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        // The tests type and expect "2.6" with a decimal point, so the locale is fixed rather than
        // taken from the machine.
        SetUserLocale("en_US");
    }
    std::string TermsPath() const { return Data + "Terms.tlr"; }
    // Returns the id that Add wrote into the record. A refused Add is reported with EXPECT because
    // ASSERT returns without a value, which a function returning uint8_t cannot do.
    static uint8_t AddTerm(float percent, uint16_t discountDays, uint16_t netDays) {
        CPaymentTerm term{};
        term.DiscountPercent = percent;
        term.DiscountDays = discountDays;
        term.NetDays = netDays;
        EXPECT_EQ(term.Add(), CPaymentTerm::AddResult::Added);
        return term.Id;
    }
    static std::vector<std::string> Rows(CWindowProbe& d, int column) {
        std::vector<std::string> rows;
        for (int r = 0; r < d.RowCount(IDC_PT_LIST); ++r) rows.push_back(d.RowText(IDC_PT_LIST, r, column));
        return rows;
    }
};

// Copies from the offset up to the first zero byte, so the offset must lie inside the vector and a
// zero must follow before its end.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at));
}

TEST(PaymentTerm, TextsFollowTheDiscountAndDays) {
    struct Case {
        uint8_t Id;
        float Percent;
        uint16_t DiscountDays, NetDays;
        const char* Text;
    };
    // Id 0 gives "COD" whatever the other fields hold, and a zero discount leaves out the part
    // before "NET". The last case makes the longest text, 21 characters plus the closing zero.
    const Case kCases[] = {
        {2, 2, 10, 30, "2/10 NET 30"},
        {2, 2.6f, 10, 30, "3/10 NET 30"},  // no decimals in the text
        {3, 0, 0, 15, "NET 15"},
        {0, 5, 10, 30, "COD"},
        {9, 99999, 65535, 65535, "99999/65535 NET 65535"},
    };
    for (const Case& c : kCases) {
        CPaymentTerm term{};
        term.Id = c.Id;
        term.DiscountPercent = c.Percent;
        term.DiscountDays = c.DiscountDays;
        term.NetDays = c.NetDays;
        term.BuildText();
        EXPECT_STREQ(term.Text, c.Text);
    }
}

TEST_F(PaymentTermsTest, AFreshFolderGetsTheTwoFixedTermsAndSaveAppends) {
    CUiDriver driver;
    driver.OnDialog(IDD_PAYMENT_TERMS, [&](CWindowProbe& d) {
        const std::vector<uint8_t> made = ReadBytes(TermsPath());
        // A 4-byte header and two 44-byte records: 4 + 2 * 44 = 92. They are there before anything
        // has been saved in the window.
        ASSERT_EQ(made.size(), 92u);
        EXPECT_EQ(std::vector<uint8_t>(made.begin(), made.begin() + 4), (std::vector<uint8_t>{2, 0, 2, 0}));
        EXPECT_EQ(TextAt(made, 16), "COD");
        EXPECT_EQ(made[48], 1);
        // The second record starts at 48; its net days are 4 bytes in (0x1E is 30) and its text 12
        // bytes in, at 60.
        EXPECT_EQ(made[52], 0x1E);
        EXPECT_EQ(TextAt(made, 60), "NET 30");
        EXPECT_EQ(Rows(d, 1), (std::vector<std::string>{"0.0", "0.0"}));

        d.SetText(IDC_PT_DISCOUNT, "2");
        d.SetText(IDC_PT_DISCOUNT_DAYS, "10");
        d.SetText(IDC_PT_NET_DAYS, "30");
        d.Click(IDC_PT_SAVE);
        const std::vector<uint8_t> saved = ReadBytes(TermsPath());
        ASSERT_EQ(saved.size(), 136u);
        EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 4), (std::vector<uint8_t>{3, 0, 3, 0}));
        const std::vector<uint8_t> term(saved.begin() + 92, saved.begin() + 104);
        // Id 2 in byte 0, discount days 10 in bytes 2-3, net days 30 in bytes 4-5, then the
        // percent as a little-endian float in bytes 8-11, where 0x40000000 is 2.0.
        EXPECT_EQ(term, (std::vector<uint8_t>{2, 0, 0x0A, 0, 0x1E, 0, 0, 0, 0, 0, 0, 0x40}));
        EXPECT_EQ(TextAt(saved, 104), "2/10 NET 30");
        EXPECT_EQ(Rows(d, 1), (std::vector<std::string>{"0.0", "0.0", "2.0"}));

        // A clicked row fills the boxes; saving it adds a copy with the next id.
        d.PickRow(IDC_PT_LIST, 2);
        EXPECT_EQ(d.Text(IDC_PT_NET_DAYS), "30");
        d.SetText(IDC_PT_DISCOUNT, "2.6");
        d.Click(IDC_PT_SAVE);
        EXPECT_EQ(Rows(d, 0), (std::vector<std::string>{"0", "1", "2", "3"}));
        // The list keeps one decimal of the percent, while the text below rounds it to 3.
        EXPECT_EQ(Rows(d, 1).back(), "2.6");
        EXPECT_EQ(GetPaymentTermText(3), "3/10 NET 30");
        EXPECT_EQ(GetPaymentTermText(2), "2/10 NET 30");
        ExpectTidyWindow(d, IDD_PAYMENT_TERMS, "terms");
        EXPECT_TRUE(d.SavePng(ScreenPng("payment_terms")));
        d.Click(IDOK);
    });
    CTermsDlg window;
    window.DoModal();
}

TEST_F(PaymentTermsTest, DeleteMovesTheLastTermAndRefusesTheFixedOnes) {
    (void)ReadPaymentTerms();
    AddTerm(2, 10, 30);
    AddTerm(0, 0, 60);
    // Four records now, ids 0 to 3, so 4 + 4 * 44 = 180 bytes.
    const int64_t length = FileSize(TermsPath());
    CUiDriver driver;
    driver.OnDialog(IDD_PAYMENT_TERMS, [&](CWindowProbe& d) {
        // The answer is set up before the click, because the box opens and closes within it.
        driver.ExpectMessageBox("The first two Terms can't been deleted or changed", IDOK);
        d.Click(IDC_PT_DELETE);  // no row chosen yet
        d.PickRow(IDC_PT_LIST, 1);
        driver.ExpectMessageBox("The first two Terms can't been deleted or changed", IDOK);
        d.Click(IDC_PT_DELETE);
        d.PickRow(IDC_PT_LIST, 2);
        driver.ExpectMessageBox("Delete this Term?\n\nIf you delete this Term, any outstanding Invoices\nthat are "
                                "using it will not function properly.\n", IDNO);
        d.Click(IDC_PT_DELETE);
        EXPECT_EQ(d.RowCount(IDC_PT_LIST), 4);
        driver.ExpectMessageBox("Delete this Term?", IDYES);
        d.Click(IDC_PT_DELETE);
        EXPECT_EQ(Rows(d, 0), (std::vector<std::string>{"0", "1", "3"}));
        d.Click(IDOK);
    });
    CTermsDlg window;
    window.DoModal();
    const std::vector<uint8_t> bytes = ReadBytes(TermsPath());
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), length);  // the old last slot stays
    // The count drops to 3 while the next id stays 4, so the deleted id 2 is not given out again.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{3, 0, 4, 0}));
    // Record 3 now fills the slot of record 2, at 4 + 2 * 44 = 92.
    EXPECT_EQ(bytes[92], 3);
    EXPECT_EQ(TextAt(bytes, 104), "NET 60");
}

TEST_F(PaymentTermsTest, LoadOfAnAbsentIdKeepsTheRecord) {
    (void)ReadPaymentTerms();
    AddTerm(0, 0, 45);
    CPaymentTerm term{};
    ASSERT_TRUE(term.Load(2));
    EXPECT_EQ(term.NetDays, 45);
    // A failed load leaves the fields of the earlier one in place, so a caller must test the
    // result before using the record.
    EXPECT_FALSE(term.Load(7));
    EXPECT_EQ(term.Id, 2);
    EXPECT_STREQ(term.Text, "NET 45");
    EXPECT_EQ(GetPaymentTermText(7), "");
    EXPECT_EQ(GetPaymentTermText(1), "NET 30");
}

TEST_F(PaymentTermsTest, TheListIsFullBeforeAnIdWouldComeBackAndDaysStayIn16Bits) {
    // 255 terms, next id 255: one more fits, then the one-byte id would wrap.
    std::vector<uint8_t> bytes(4 + 255 * 44, 0);
    // Low bytes of the 16-bit count and next id; the high bytes stay zero.
    bytes[0] = 255;
    bytes[2] = 255;
    for (int n = 0; n < 255; ++n) bytes[4 + 44 * n] = static_cast<uint8_t>(n);
    WriteBytes(TermsPath(), bytes);
    EXPECT_EQ(AddTerm(0, 0, 10), 255);
    CPaymentTerm more{};
    EXPECT_EQ(more.Add(), CPaymentTerm::AddResult::Full);
    EXPECT_EQ(ReadPaymentTerms().size(), 256u);

    CUiDriver driver;
    driver.OnDialog(IDD_PAYMENT_TERMS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_PT_LIST), 256);
        driver.ExpectMessageBox("The list of payment terms is full.\n\nNothing added.", IDOK);
        d.SetText(IDC_PT_NET_DAYS, "30");
        d.Click(IDC_PT_SAVE);
        // These get the range message although the list is full, so the days are checked before
        // the add. Cut to 16 bits, 65536 would become 0 and -1 would become 65535.
        for (const char* days : {"65536", "-1"}) {
            driver.ExpectMessageBox("Enter an integer between 0 and 65535.", IDOK);
            d.SetText(IDC_PT_NET_DAYS, days);
            d.Click(IDC_PT_SAVE);
        }
        d.Click(IDOK);
    });
    CTermsDlg window;
    window.DoModal();
    EXPECT_EQ(ReadPaymentTerms().size(), 256u);
}

TEST_F(PaymentTermsTest, TheCustomerEditorShowsTheTermsInFileOrderAndStoresTheChosenId) {
    (void)ReadPaymentTerms();
    // Ids 2, 3 and 4. Deleting 2 moves 4 into its place, so the file order becomes 0, 1, 4, 3.
    for (uint16_t days : {15, 45, 60}) AddTerm(0, 0, days);
    CPaymentTerm gone{};
    gone.Id = 2;
    ASSERT_EQ(gone.Delete(), CPaymentTerm::DeleteResult::Deleted);  // id 4 now stands third
    CCustomer customer = MakeCustomer("Anna Berg");
    customer.PaymentTerms = 4;
    ASSERT_TRUE(customer.Add());
    const uint16_t id = customer.Id;

    CUiDriver driver;
    driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& e) {
        driver.Pump();
        EXPECT_EQ(e.RowCount(IDC_CN_TERMS), 4);
        EXPECT_EQ(e.RowText(IDC_CN_TERMS, 2), "NET 60");
        // Id 4 stands in row 2, so the selection has to be found by id and not used as a row
        // number.
        EXPECT_EQ(e.SelectedRow(IDC_CN_TERMS), 2);
        e.PickRow(IDC_CN_TERMS, 3);  // id 3, "NET 45"
        e.Click(IDOK);
    });
    CCustomerNew editor;
    editor.CustomerId = id;
    ASSERT_EQ(editor.DoModal(), IDOK);
    CCustomer stored;
    ASSERT_TRUE(stored.ReadById(id));
    EXPECT_EQ(stored.PaymentTerms, 3);
}

}  // namespace
