/*
 * Drives the terminology window as a user would and then checks the files and the table in memory.
 * A handler registered with CUiDriver works the controls while DoModal runs, and the button it
 * clicks last decides the result. OK stores the denominations and words; Cancel writes neither
 * file, though words already changed stay in TermTable.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/locale.h"
#include "platform/testdriver.h"
#include "resources/terminology.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/terminology_dlg.h"
#include "terms/termtable.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// The number of the term renamed below. Its place in Trmlgy.tlr is 2 + 80 * 215 = 17202, the
// offset read after OK.
constexpr int kAtCost = 215;

class TerminologyWindowTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("da_DK");
        Head = CHead();
        ASSERT_EQ(Head.CheckVersion(), 0);
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
};

// A row's position says nothing of its term number, so the number is looked for in column 3, where
// the list keeps it. Gives -1 when no row has it.
int RowOfTerm(const CWindowProbe& d, int term) {
    for (int row = 0; row < d.RowCount(IDC_TERM_LIST); ++row)
        if (d.RowText(IDC_TERM_LIST, row, 3) == std::to_string(term)) return row;
    return -1;
}

// Selects a row of the term list as the user does.
void ChooseRow(CWindowProbe& d, int row) {
    // Catches the -1 of RowOfTerm. A failed ASSERT leaves only this helper; the calling handler
    // goes on.
    ASSERT_GE(row, 0);
    d.PickRow(IDC_TERM_LIST, row);
}

// Keeps the words in row order, so comparing two results notices a row that moved as well as a
// changed word.
std::vector<std::string> ListedWords(const CWindowProbe& d) {
    std::vector<std::string> words;
    for (int row = 0; row < d.RowCount(IDC_TERM_LIST); ++row) words.push_back(d.RowText(IDC_TERM_LIST, row));
    return words;
}

TEST_F(TerminologyWindowTest, ARenamedWordAndADenominationAreStoredOnOk) {
    // In a fresh data folder the first value shows as 0,25. The 5,00 expected in the window
    // therefore proves that it shows the stored change.
    EXPECT_EQ(ChangeHead([](CHead& h) { h.DrawerDenominations[0] = 5.0f; }), 0);
    const std::string png = std::filesystem::absolute("terminology_window.png").string();

    CUiDriver driver;
    // Registered before DoModal because that call does not return until the dialog closes. The
    // handler must end with a click that closes it.
    driver.OnDialog(IDD_TERMINOLOGY, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Terminolgy");
        // One row for each term from 0 to 555, the empty term 0 included.
        EXPECT_EQ(d.RowCount(IDC_TERM_LIST), 556);
        // The Change button works only while a row is chosen.
        EXPECT_FALSE(d.IsEnabled(IDC_TERM_CHANGE));
        EXPECT_EQ(d.Text(IDC_DENOMINATION_NAME), "25 \xF8re");
        EXPECT_EQ(d.Text(IDC_DENOMINATION_VALUE), "5,00");
        // The control ids of the values follow one another, as do those of the names, so adding 11
        // reaches the twelfth row.
        EXPECT_EQ(d.Text(IDC_DENOMINATION_VALUE + 11), "1.000,00");
        EXPECT_EQ(d.Text(IDC_DENOMINATION_NAME + 12), "");
        EXPECT_EQ(d.Text(IDC_COUNTRY), "Danmark");

        const int row = RowOfTerm(d, kAtCost);
        ASSERT_GE(row, 0);
        ChooseRow(d, row);
        EXPECT_EQ(d.Text(IDC_TERM_TEXT), "At Cost");
        EXPECT_TRUE(d.IsEnabled(IDC_TERM_CHANGE));
        d.SetText(IDC_TERM_TEXT, "Indk\xF8" "b");
        d.Click(IDC_TERM_CHANGE);
        // A change empties the field and drops the choice, so the next word needs a row chosen
        // again.
        EXPECT_EQ(d.Text(IDC_TERM_TEXT), "");
        EXPECT_FALSE(d.IsEnabled(IDC_TERM_CHANGE));
        // The row is looked up anew because the renamed word may stand elsewhere in the list.
        EXPECT_EQ(d.RowText(IDC_TERM_LIST, RowOfTerm(d, kAtCost)), "Indk\xF8" "b");

        d.SetText(IDC_DENOMINATION_VALUE, "0,25");
        d.SetText(IDC_DENOMINATION_NAME + 1, std::string(40, 'N'));
        d.SetText(IDC_DENOMINATION_NAME + 12, "Ti tusinde");
        // In Danish the point groups thousands, so this is ten thousand, not ten.
        d.SetText(IDC_DENOMINATION_VALUE + 12, "10.000");
        EXPECT_TRUE(d.SavePng(png));
        d.Click(IDOK);
    });
    CCurrency window;
    EXPECT_EQ(window.DoModal(), IDOK);

    const auto pos = ReadBytes(Data + "Retail.pos");
    EXPECT_EQ(TextAt(pos, 8534), "Indk\xF8" "b");
    EXPECT_EQ(TextAt(pos, 8584), "Gratis");
    EXPECT_EQ(ValueAt<float>(pos, 1840), 0.25f);
    EXPECT_EQ(ValueAt<float>(pos, 1840 + 4 * 12), 10000.0f);
    EXPECT_EQ(TextAt(pos, 11348 + 30), std::string(29, 'N'));
    EXPECT_EQ(TextAt(pos, 11348 + 30 * 12), "Ti tusinde");
    EXPECT_EQ(TextAt(ReadBytes(Data + "Trmlgy.tlr"), 17202), "Indk\xF8" "b");
    // A rough check that the picture holds something; its contents are not compared.
    EXPECT_GT(FileSize(png), 4000);
}

TEST_F(TerminologyWindowTest, CancelKeepsRenamedWordsInMemoryOnly) {
    // Both files are kept whole before the window opens, so a change to any byte of them would
    // show after Cancel.
    const auto storedTerms = ReadBytes(Data + "Trmlgy.tlr");
    const auto storedPos = ReadBytes(Data + "Retail.pos");

    CUiDriver driver;
    driver.OnDialog(IDD_TERMINOLOGY, [&](CWindowProbe& d) {
        // Storing a word unchanged leaves the list as it was.
        const auto before = ListedWords(d);
        ChooseRow(d, RowOfTerm(d, 22));
        d.Click(IDC_TERM_CHANGE);
        EXPECT_EQ(ListedWords(d), before);

        ChooseRow(d, RowOfTerm(d, 158));
        // More than a term holds, so the word is cut when it is changed.
        d.SetText(IDC_TERM_TEXT, std::string(90, 'x'));
        d.Click(IDC_TERM_CHANGE);
        d.SetText(IDC_DENOMINATION_VALUE, "7");
        d.Click(IDCANCEL);
    });
    CCurrency window;
    EXPECT_EQ(window.DoModal(), IDCANCEL);

    // Cancel does not undo the Change button: the word went into TermTable at the click. The typed
    // denomination is dropped, and neither file is touched.
    EXPECT_EQ(TermTable.Term(158), std::string(79, 'x')) << "cut to 79 characters";
    EXPECT_EQ(ReadBytes(Data + "Trmlgy.tlr"), storedTerms);
    EXPECT_EQ(ReadBytes(Data + "Retail.pos"), storedPos);
}

}  // namespace
