/*
 * Drives the quote window through a UI driver against a quote file with five stored quotes. The
 * handlers act on the window while DoModal runs, and the tests then compare the list on screen,
 * the records in the file and CurrentSale. File order and list order are checked apart, because a
 * deletion changes the first without disturbing the second.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "resources/quotes_window.h"
#include "sale/quotes_window.h"
#include "sale/sale.h"
#include "store/localset.h"
#include "store/quotes.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

class QuotesWindowTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable.BuildDefaultTerms();
        for (int q = 1; q <= 5; ++q) {
            CSale quote;
            quote.Clear();
            // The total equals the quote number, so a loaded quote can still be recognised after
            // its own number has been replaced.
            quote.Total = static_cast<float>(q);
            EXPECT_EQ(quote.SaveQuote(), q);
        }
    }
    static std::vector<int32_t> StoredNumbers() {
        CFile quotes;
        CQuoteHeader header{};
        std::vector<int32_t> numbers;
        // A file that cannot be opened gives an empty list, which fails the caller's comparison.
        if (OpenQuotes(quotes, header, OpenFlags::ReadShared) != 0) return numbers;
        CSale quote;
        for (int32_t n = 0; n < header.Count; ++n) {
            // Records are read one after another without sorting, so the result shows where each
            // quote lies in the file.
            quotes.Read(&quote, sizeof quote);
            numbers.push_back(quote.InvoiceNumber);
        }
        return numbers;
    }
};

TEST_F(QuotesWindowTest, DeletingAQuoteMovesTheLastIntoItsPlaceAndTheListStaysInNumberOrder) {
    CFindQuote quotes;
    CUiDriver driver;
    driver.OnPopupMenu([](const CMenu&) { return ID_FQ_DELETE; });
    driver.OnDialog(IDD_FIND_QUOTE, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_FQ_LIST), 5);
        EXPECT_TRUE(d.SavePng(Png("quotes.png")));
        // Row 2 counts from zero and is quote 3. Quote 5, the last record, takes its place, giving
        // 1, 2, 5, 4.
        d.RightClickRow(IDC_FQ_LIST, 2);
        EXPECT_EQ(StoredNumbers(), (std::vector<int32_t>{1, 2, 5, 4}));
        ASSERT_EQ(d.RowCount(IDC_FQ_LIST), 4);
        const char* const listed[] = {"00001", "00002", "00004", "00005"};
        for (int r = 0; r < 4; ++r) EXPECT_EQ(d.RowText(IDC_FQ_LIST, r, 0), listed[r]);
        d.Click(IDOK);
    });
    EXPECT_EQ(quotes.DoModal(), IDOK);
}

TEST_F(QuotesWindowTest, AQuoteDeletedMeanwhileKeepsTheWindowOpenAndALoadedOneKeepsTheInvoiceNumber) {
    CurrentSale.Clear();
    CurrentSale.InvoiceNumber = 77;
    CFindQuote quotes;
    CUiDriver driver;
    driver.ExpectMessageBox("Read Invoice error: Quote Not Found.", IDOK);
    driver.OnDialog(IDD_FIND_QUOTE, [&](CWindowProbe& d) {
        // The window filled its list before this deletion, so row 0 still shows quote 1. Picking
        // it brings the expected message and a fresh list of four, in which row 0 is quote 2.
        CSale().DeleteQuote(1);  // another register
        d.PickRow(IDC_FQ_LIST, 0);
        ASSERT_EQ(d.RowCount(IDC_FQ_LIST), 4) << "still open, read again";
        d.PickRow(IDC_FQ_LIST, 0);  // quote 2
    });
    EXPECT_EQ(quotes.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(CurrentSale.Total, 2);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 77);
}

}  // namespace
