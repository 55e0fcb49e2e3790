// "Payment Methods" and "Credit Card Select" on the store's pay-type table.
#include <gtest/gtest.h>

#include "platform/commdlg.h"
#include "platform/text.h"
#include "resources/card_windows.h"
#include "resources/tender_windows.h"
#include "tender/pay_type_cc_select.h"
#include "tender/pay_type_rules.h"
#include "tender/pay_types_dlg.h"
#include "tender_fixture.h"

namespace {

// The tests run the two windows against the store's pay-type table and then look at what was kept.
// For "Payment Methods" they compare the bytes of Retail.pos before and after, since the window
// both shows the table and writes it back on OK. The card brand window is driven by the table in
// the global Head, which a test may change directly before opening it. PayTypeBoxId ties a pay
// type and a table row to the id of its check box.
constexpr size_t kTableAt = 12588;
// The end is one past the last byte: 12732 - 12588 = 144 bytes, six rows of 24 with one byte per
// pay type.
constexpr size_t kTableEnd = 12732;

class PayTypesWindowTest : public TenderWindowTest {
protected:
    std::vector<uint8_t> StoredTable() const {
        const std::vector<uint8_t> bytes = ReadBytes(DataPath("Retail.pos"));
        // A file too short for the table gives an empty vector instead of reading past the end.
        if (bytes.size() < kTableEnd) return {};
        return std::vector<uint8_t>(bytes.begin() + kTableAt, bytes.begin() + kTableEnd);
    }
    CUiDriver Driver;
};

TEST_F(PayTypesWindowTest, TheBoxesShowTheTableAndOkWithoutChangeStoresItAsItWas) {
    const std::vector<uint8_t> before = StoredTable();
    // Without this check, a missing table before and after would compare as equal and the test
    // would pass for nothing.
    ASSERT_FALSE(before.empty());
    Driver.OnDialog(IDD_PAYTYPES, [&](CWindowProbe& d) {
        for (uint8_t t : kPayTypeRows) {
            const int enable = PayTypeBoxId(t, kPayOffered);
            const bool offered = enable != 1514 && enable != 1521 && enable != 1522;
            EXPECT_EQ(d.Checked(enable), offered ? 1 : 0) << enable;
            EXPECT_EQ(d.Checked(PayTypeBoxId(t, kPayOpensDrawer)), 1) << int(t);
            const int processor = PayTypeBoxId(t, kPayUseProcessor);
            EXPECT_FALSE(d.IsEnabled(processor)) << processor;
            EXPECT_EQ(d.Checked(processor), 0) << processor;
        }
        EXPECT_EQ(d.Text(1511), "Kontant");
        EXPECT_EQ(d.Text(1520), "Check");
        for (int id : {1527, 1528}) {
            EXPECT_EQ(d.Checked(id), 1) << id;
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        }
        EXPECT_EQ(d.Checked(IDC_PT_CASHBACK), 1);
        d.SavePng(Png("pay_types.png"));
        d.Click(IDOK);
    });
    CPayTypes window;
    EXPECT_EQ(window.DoModal(), IDOK);
    EXPECT_EQ(StoredTable(), before);
}

TEST_F(PayTypesWindowTest, CardProcessorChecksStayWhileTheirBoxesAreDisabledAndOkWritesTheBoxes) {
    // The check is stored while card processing is off, so its box opens checked but disabled. OK
    // must write it back as it was.
    EXPECT_EQ(ChangeHead([](CHead& head) { head.PayTypeTable[kPayUseProcessor][kPayVisa] = 1; }), 0);
    Driver.OnDialog(IDD_PAYTYPES, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(1561), 1);
        EXPECT_FALSE(d.IsEnabled(1561));
        d.Check(1514);
        d.Check(1571, false);
        d.Click(IDOK);
    });
    CPayTypes window;
    EXPECT_EQ(window.DoModal(), IDOK);
    const std::vector<uint8_t> bytes = ReadBytes(DataPath("Retail.pos"));
    // 12592 - 12588 = 4: the first row, pay type 4.
    EXPECT_EQ(bytes.at(12592), 1);  // debit offered
    // 12709 - 12588 = 121 = 5 * 24 + 1: the last row, pay type 1.
    EXPECT_EQ(bytes.at(12709), 0);  // cash opens no drawer ...
    // Offset 136 = 5 * 24 + 16, pay type 16. Its box wasn't touched: quick pay takes its drawer
    // setting from cash.
    EXPECT_EQ(bytes.at(12724), 0);  // ... and neither does quick pay
    EXPECT_EQ(bytes.at(kTableAt + 3 * 24 + kPayVisa), 1);
}

TEST_F(PayTypesWindowTest, WithCardProcessingTheCardTypesProcessorBoxesOpen) {
    EXPECT_EQ(ChangeHead([](CHead& head) { head.CardProcessingOn = 1; }), 0);
    // "PCCharge" opens the card processing setup for the card program, "Hypercom" for the terminal.
    Driver.OnDialog(IDD_PCCHARGE_SETUP, [](CWindowProbe& setup) {
        EXPECT_TRUE(setup.IsVisible(IDC_PCS_PROCESSOR));
        setup.Click(IDCANCEL);
    });
    // Two actions wait for the same window and serve its openings in turn, so their order must
    // match the two clicks below.
    Driver.OnDialog(IDD_PCCHARGE_SETUP, [](CWindowProbe& setup) {
        EXPECT_FALSE(setup.IsVisible(IDC_PCS_PROCESSOR));
        setup.Click(IDCANCEL);
    });
    Driver.OnDialog(IDD_PAYTYPES, [&](CWindowProbe& d) {
        for (uint8_t t : kPayTypeRows)
            EXPECT_EQ(d.IsEnabled(PayTypeBoxId(t, kPayUseProcessor)), CanUseProcessor(t)) << int(t);
        d.Click(IDC_PT_PCCHARGE);
        d.Click(IDC_PT_HYPERCOM);
        EXPECT_TRUE(d.IsEnabled(1561));
        d.Click(IDCANCEL);
    });
    CPayTypes window;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
}

TEST_F(PayTypesWindowTest, TheApplicationKeeps259CharactersAndALocatedOneStaysAfterCancel) {
    const std::string located = Root + "drawer-applet";
    WriteText(located, "");
    Driver.OnFileDialog([&](const CFileDialog& dialog) {
        // rfind with position 0 tests the start of the filter and leaves room for further entries
        // after it.
        EXPECT_EQ(dialog.Filter.rfind("All Files (*.*)|*.*|", 0), 0u) << dialog.Filter;
        EXPECT_EQ(dialog.DefaultExt, "");
        return located;
    });
    Driver.OnDialog(IDD_PAYTYPES, [&](CWindowProbe& d) {
        d.Click(IDC_PT_LOCATE);
        EXPECT_EQ(d.Text(IDC_PT_APPLICATION), located);
        d.Click(IDCANCEL);
    });
    CPayTypes locate;
    EXPECT_EQ(locate.DoModal(), IDCANCEL);
    CLocalSet saved;
    // A fresh object gets nothing but the path and then loads the file, so the name found in it
    // must have been written by Locate itself, although the window was cancelled.
    SetFieldText(saved.LocalFilePath, FieldText(LocalSet.LocalFilePath));
    // Load returns false when it succeeds.
    ASSERT_FALSE(saved.Load());
    EXPECT_EQ(FieldText(saved.SaleApplication), located);

    Driver.OnDialog(IDD_PAYTYPES, [&](CWindowProbe& d) {
        // 300 characters go in and 259 are kept: the text is cut and OK is not refused.
        d.SetText(IDC_PT_APPLICATION, std::string(300, 'a'));
        d.Click(IDOK);
    });
    CPayTypes typed;
    EXPECT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(FieldText(LocalSet.SaleApplication), std::string(259, 'a'));
}

TEST_F(PayTypesWindowTest, TheCardBrandWindowOffersTheOfferedBrandsAndReturnsTheChosenOne) {
    const char* const kLabels[] = {"VISA - F1", "MC - F2", "Discover - F3", "AMEX - F4"};
    Driver.OnDialog(IDD_PAYTYPE_CCSELECT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Betalingsmiddel");
        for (int n = 0; n < 4; ++n) {
            EXPECT_TRUE(d.IsVisible(IDC_CCS_CARD + n)) << n;
            EXPECT_EQ(d.Text(IDC_CCS_LABEL + n), kLabels[n]) << n;
        }
        for (int n : {4, 5}) {
            EXPECT_FALSE(d.IsVisible(IDC_CCS_CARD + n)) << n;
            EXPECT_FALSE(d.IsVisible(IDC_CCS_LABEL + n)) << n;
        }
        d.SavePng(Png("card_select.png"));
        d.Click(IDC_CCS_CARD + 2);
    });
    CPayTypeCCSelect select;
    EXPECT_EQ(select.DoModal(), IDOK);
    EXPECT_EQ(select.PayType, kPayDiscover);

    Head.PayTypeTable[kPayOffered][kPayDebit] = 1;
    // With three brands off and debit on, slots 0 and 5 remain. The slots don't close up, so debit
    // keeps F6.
    for (uint8_t t : {kPayMasterCard, kPayDiscover, kPayAmex}) Head.PayTypeTable[kPayOffered][t] = 0;
    Driver.OnDialog(IDD_PAYTYPE_CCSELECT, [&](CWindowProbe& d) {
        for (int n = 0; n < kCardSelectSlots; ++n) EXPECT_EQ(d.IsVisible(IDC_CCS_CARD + n), n == 0 || n == 5) << n;
        EXPECT_EQ(d.Text(IDC_CCS_LABEL + 5), TermTable.Term(4) + " - F6");
        d.Click(IDCANCEL);
    });
    CPayTypeCCSelect cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
