// The printed product list: the rows of a product window's list with or without prices, and the
// stock valued at cost and at price.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "products/product_list_print.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// The ids belong to a small dialog defined only for these tests. It stands in for a product
// window, because printing needs nothing but a list control.
constexpr UINT IDD_PRINTED_LIST = 9503;
constexpr int IDC_PRINTED_LIST = 101;
constexpr int kListColumns = 15;
const char* const kPrinter = "Page printer 300 dpi";

// Nothing below refers to this object by name: the Window member finds the template through
// IDD_PRINTED_LIST.
const CDialogResource PrintedList({IDD_PRINTED_LIST, 0, 0, 420, 100, "Products", WS_CAPTION, "MS Sans Serif", 8, 0,
                                   {Control("", IDC_PRINTED_LIST, CtlKind::ListView, LVS_REPORT | WS_BORDER, 7, 7,
                                            400, 80)}});

// Cells are given as the text the list displays, because that is what printing gets to read.
// Numbers must be parsed back from it, separators included.
struct CRow {
    const char* Item;
    const char* Description;
    const char* Price;
    const char* Stock;
    const char* Cost;
    const char* Supplier = "";
};

// en_US, the built Danish words; A4 at 300 dpi, all of it printable.
class ProductListPrintTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        Head.QtyDecimals = 2;
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        GlobalSettings = CGlobalSettings();
        SetFieldText(LocalSet.ReportFont, "Arial");
        // A4 is 8.27 by 11.69 inches, which at 300 dpi gives 2480 by 3508 dots.
        AddPagePrinter(kPrinter, 2480, 3508, 300);
        ASSERT_TRUE(Window.Create());
        List = static_cast<CListCtrl*>(Window.GetDlgItem(IDC_PRINTED_LIST));
        // Fifteen columns are needed because the supplier sits in column 14. They have no
        // headings, so the headings on paper cannot come from the list.
        for (int column = 0; column < kListColumns; ++column) List->InsertColumn(column, "", LVCFMT_LEFT, 40);
    }
    void TearDown() override {
        // The window goes first, while the data folder and settings it was created under are still
        // there.
        Window.DestroyWindow();
        SetUserLocale("");
        DataFolderTest::TearDown();
    }

    void Fill(const std::vector<CRow>& rows) {
        List->DeleteAllItems();
        for (const CRow& r : rows) {
            // The item number fills column 0 and the other cells use the numbers of the real
            // product list, leaving gaps for columns that printing does not read.
            const int row = List->InsertItem(List->GetItemCount(), r.Item);
            List->SetItemText(row, 2, r.Description);
            List->SetItemText(row, 3, r.Price);
            List->SetItemText(row, 9, r.Stock);
            List->SetItemText(row, 11, r.Cost);
            List->SetItemText(row, 14, r.Supplier);
        }
    }
    CPrintedDocument Print(bool withPrices) {
        // Printed documents pile up per printer, so the count taken before tells whether this call
        // added one. If not, an empty document is returned and the caller's check on its pages
        // fails.
        const size_t before = PrintedDocuments(kPrinter).size();
        Driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPrinter); });
        PrintProductList(*List, withPrices);
        const auto documents = PrintedDocuments(kPrinter);
        if (documents.size() == before) return {};
        return documents.back();
    }
    static std::vector<std::string> Texts(const CPrintedPage& page) {
        std::vector<std::string> texts;
        for (const auto& t : page.Texts) texts.push_back(t.Text);
        return texts;
    }
    // Returns a pointer into the page, so the page must outlive it. The counter nth drops only on
    // a matching text, because the comparison before it short-circuits: nth = 1 skips the first
    // match and returns the second.
    static const CPrintedText* Find(const CPrintedPage& page, const std::string& text, size_t nth = 0) {
        for (const auto& t : page.Texts)
            if (t.Text == text && nth-- == 0) return &t;
        return nullptr;
    }
    // The left edge of a unit on the 2480-wide page.
    static int X(int units) { return static_cast<int>(units * 2480 / 992.0); }

    CUiDriver Driver;
    CDialog Window{IDD_PRINTED_LIST};
    CListCtrl* List = nullptr;
    const std::vector<CRow> kRows = {{"A1", "Pen", "2.00", "1,234.00", "0.50"},
                                     {"B2", "Mug", "8.00", "4.00", "3.00"},
                                     {"C3", "Tea", "5.00", "2.50", "2.00"}};
};

TEST_F(ProductListPrintTest, WithPricesEveryRowIsValuedAndTheTotalsCloseTheList) {
    Fill(kRows);
    // Turns the supplier column off, since it would add an eighth heading and cell to each row and
    // shift the slices below.
    GlobalSettings.ProductListShown[14] = 0;
    const CPrintedDocument doc = Print(true);
    EXPECT_EQ(doc.Name, "Product List");
    ASSERT_EQ(doc.Pages.size(), 1u);
    const CPrintedPage& page = doc.Pages[0];
    const std::vector<std::string> texts = Texts(page);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Product Listing\n" + FormatDateTime(CDateTime::Now(), 2) + "\nPage 1");
    EXPECT_TRUE(page.Texts[0].Format & DT_CENTER);
    // Text 0 is the page header, 1 to 7 are the column headings and the first row starts at 8.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 8),
              (std::vector<std::string>{"Vare#", "Beskrivelse", "Lager", "Indk.Pris", "C-Total", "Pris", "P-Total"}));
    // The stock reads with its group separator: 1,234 at 0.50 and at 2.00.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.begin() + 15),
              (std::vector<std::string>{"A1", "Pen", "1,234.00", "0.50", "617.00", "2.00", "2,468.00"}));
    // At cost the rows give 617.00 + 12.00 + 5.00 = 634.00, and at price 2,468.00 + 32.00 + 12.50
    // = 2,512.50.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Totals", "634.00", "2,512.50"}));

    // Columns on the 992-unit page; cells on one line, clipped at their column.
    const CPrintedText* pen = Find(page, "Pen");
    ASSERT_NE(pen, nullptr);
    // One unit is 2480 / 992 = 2.5 dots, so the description runs from 550 to 975.
    EXPECT_EQ(pen->Box.left, X(220));
    EXPECT_EQ(pen->Box.right, X(390));
    EXPECT_TRUE(pen->Format & DT_SINGLELINE);
    EXPECT_FALSE(pen->Format & DT_WORDBREAK);
    EXPECT_EQ(pen->FontWeight, FW_BOLD);
    const CPrintedText* total = Find(page, "2,512.50");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Box.left, X(710));
    EXPECT_TRUE(total->Format & DT_RIGHT);
    const CPrintedText* tea = Find(page, "Tea");
    ASSERT_NE(tea, nullptr);
    // Compares the step from Tea to the totals with the step from Mug to Tea, which avoids naming
    // a row height in dots.
    EXPECT_EQ(Find(page, "Totals")->Box.top - tea->Box.top, tea->Box.top - Find(page, "Mug")->Box.top)
        << "the totals take the line after the last row";
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].From.x, X(100));
    EXPECT_EQ(page.Lines[0].To.x, X(900));
    EXPECT_TRUE(page.SavePng(std::filesystem::absolute("product_list_print.png").string()));
}

TEST_F(ProductListPrintTest, WithoutPricesThreeColumnsAndZeroTotals) {
    Fill(kRows);
    GlobalSettings.ProductListShown[14] = 0;
    const CPrintedDocument doc = Print(false);
    ASSERT_EQ(doc.Pages.size(), 1u);
    const std::vector<std::string> texts = Texts(doc.Pages[0]);
    // The totals line is still printed, but at zero, since no row is valued without prices.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
              (std::vector<std::string>{"Vare#", "Beskrivelse", "Lager", "A1", "Pen", "1,234.00", "B2", "Mug", "4.00",
                                        "C3", "Tea", "2.50", "Totals", "0.00", "0.00"}));

    // The Supplier column when the "Products" window shows it.
    GlobalSettings.ProductListShown[14] = 1;
    Fill({{"A1", "Pen", "2.00", "1.00", "0.50", "Acme"}});
    const CPrintedDocument supplied = Print(false);
    ASSERT_EQ(supplied.Pages.size(), 1u);
    const CPrintedText* acme = Find(supplied.Pages[0], "Acme");
    ASSERT_NE(acme, nullptr);
    // The supplier column starts at unit 790 and brings its heading with it.
    EXPECT_EQ(acme->Box.left, X(790));
    EXPECT_NE(Find(supplied.Pages[0], "Leverand\xF8r"), nullptr);
}

TEST_F(ProductListPrintTest, ALongListGoesOnOverPagesNumberedFromOne) {
    // A hundred and twenty rows are more than one page can hold. Equal rows make the sums easy:
    // 120 times 0.50 is 60.00 and 120 times 1.00 is 120.00.
    std::vector<CRow> rows(120, CRow{"X1", "Thing", "1.00", "1.00", "0.50"});
    Fill(rows);
    const CPrintedDocument doc = Print(true);
    ASSERT_GE(doc.Pages.size(), 2u);
    size_t listed = 0;
    for (size_t n = 0; n < doc.Pages.size(); ++n) {
        const CPrintedPage& page = doc.Pages[n];
        EXPECT_NE(page.Texts.at(0).Text.find("\nPage " + std::to_string(n + 1)), std::string::npos);
        // The comparison counts as 0 or 1. Summed over the pages it must equal the number of rows,
        // so none is lost or repeated at a page break.
        for (const auto& t : page.Texts) listed += t.Text == "Thing";
        // The totals may stand on the last page and nowhere else.
        EXPECT_EQ(Find(page, "Totals") != nullptr, n + 1 == doc.Pages.size()) << n;
    }
    EXPECT_EQ(listed, rows.size());
    const CPrintedPage& last = doc.Pages.back();
    EXPECT_NE(Find(last, "60.00"), nullptr);
    EXPECT_NE(Find(last, "120.00"), nullptr);
}

TEST_F(ProductListPrintTest, AnEmptyListSaysSoAndACancelledDialogPrintsNothing) {
    Driver.AnswerAllMessageBoxes(IDOK);
    PrintProductList(*List, true);
    EXPECT_EQ(Driver.MessageBoxTexts(), (std::vector<std::string>{"There are no products listed."}));
    // The message has to come before the print dialog, so the user is not asked for a printer in
    // vain.
    EXPECT_TRUE(Driver.DialogsShown().empty());

    Fill(kRows);
    const size_t before = PrintedDocuments(kPrinter).size();
    // An empty name is how the driver reports a cancelled dialog.
    Driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });
    PrintProductList(*List, true);
    EXPECT_EQ(PrintedDocuments(kPrinter).size(), before);
}

TEST_F(ProductListPrintTest, ToPdf) {
    Fill(kRows);
    const std::string pdf = Root + "products.pdf";
    // Returning a file path instead of a printer name sends the output to a PDF.
    Driver.OnPrintDialog([&](CPrintDialog&) { return pdf; });
    PrintProductList(*List, true);
    const std::string out = Root + "products.txt";
    // Needs the pdftotext tool on the machine. The quotes keep a folder name with spaces in one
    // piece, and -layout keeps the columns of a row together on a line.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + out + "'").c_str()), 0);
    const std::string text = ReadText(out);
    for (const char* word : {"Product Listing", "Page 1", "C-Total", "P-Total", "617.00", "2,468.00", "634.00",
                             "2,512.50"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

}  // namespace
