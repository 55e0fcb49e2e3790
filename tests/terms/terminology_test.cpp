/*
 * Checks the step between the terminology window and the stores, without a window.
 * DenominationTexts turns the drawer denominations in Head into names and values in the locale's
 * form, and SaveDenominationsAndTerms writes such texts to Retail.pos and the words to Trmlgy.tlr.
 * Two of the words are also copied into price level names. The tests read the files' bytes to see
 * what was stored.
 */
#include <string>

#include "platform/locale.h"
#include "platform/localecountry.h"
#include "platform/text.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/terminology.h"
#include "terms/termtable.h"
#include "support/test_support.h"

namespace {

class TerminologyTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head and TermTable are global, so both start afresh for each test. The number formats
        // are built last, once Head and the locale they depend on are set.
        Head = CHead();
        ASSERT_EQ(Head.CheckVersion(), 0);
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetUserLocale("da_DK");
        InitNumberFormats();
    }
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    std::string Pos() const { return Data + "Retail.pos"; }
};

TEST_F(TerminologyTest, DenominationsShowInTheLocaleForm) {
    const CDenominationTexts texts = DenominationTexts();
    EXPECT_EQ(texts[0].Name, "25 \xF8re");
    EXPECT_EQ(texts[0].Value, "0,25");
    EXPECT_EQ(texts[11].Value, "1.000,00");
    EXPECT_EQ(texts[12].Name, "") << "the 13th row is empty in a fresh data folder";
    EXPECT_EQ(texts[12].Value, "0,00");
    EXPECT_EQ(GetUserLocaleCountryName(), "Danmark");
}

TEST_F(TerminologyTest, OkStoresDenominationsPriceLevelsAndTerms) {
    // Another register changed the store settings since this one loaded them.
    EXPECT_EQ(ChangeHead([](CHead& h) { h.StoreNumber = 7; }), 0);
    // Makes the copy in memory differ from the stored 7. A save that wrote this copy whole would
    // put the 1 into the file.
    Head.StoreNumber = 1;

    // The literal is split because a hex escape takes all the hex digits that follow, and b is one
    // of them.
    TermTable.SetTerm(kAtCostTerm, "Indk\xF8" "b");
    CDenominationTexts typed = DenominationTexts();
    typed[0].Value = "0,25";
    typed[1] = {std::string(40, 'N'), "1.234,5"};
    typed[12] = {"Ti tusinde", "abc"};
    SaveDenominationsAndTerms(typed);

    const auto pos = ReadBytes(Pos());
    EXPECT_EQ(ValueAt<float>(pos, 1840), 0.25f);
    // The values are four-byte floats in a row from 1840, so the second is at 1844. The names
    // start at 11348 and are 30 bytes apart, which leaves 29 characters and a closing zero.
    EXPECT_EQ(ValueAt<float>(pos, 1844), 1234.5f);
    EXPECT_EQ(ValueAt<float>(pos, 1840 + 4 * 12), 0.0f) << "text that is no number reads as 0";
    EXPECT_EQ(TextAt(pos, 11348 + 30), std::string(29, 'N'));
    EXPECT_EQ(TextAt(pos, 11348 + 30 * 12), "Ti tusinde");
    EXPECT_EQ(TextAt(pos, 8534), "Indk\xF8" "b");
    EXPECT_EQ(TextAt(pos, 8584), "Gratis");
    EXPECT_EQ(Head.StoreNumber, 7) << "the stored record was changed, not the stale copy";
    EXPECT_EQ(TextAt(ReadBytes(Data + "Trmlgy.tlr"), 17202), "Indk\xF8" "b");
}

TEST_F(TerminologyTest, LongTermsAreCutToThePriceLevelName) {
    TermTable.SetTerm(kFreeTerm, std::string(79, 'F'));
    SaveDenominationsAndTerms(DenominationTexts());
    // The price level name is shorter than a term: of the 79 characters only 49 fit before its
    // closing zero.
    EXPECT_EQ(FieldText(Head.PriceLevelNames[7]), std::string(49, 'F'));
    EXPECT_EQ(TextAt(ReadBytes(Pos()), 8584), std::string(49, 'F'));
}

}  // namespace
