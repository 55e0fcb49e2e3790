/*
 * Loads each menu resource, runs the function that puts the shop's words on it, and compares the
 * captions with the global TermTable. Entries are reached by command id and pop-up titles by
 * position. Beyond the captions, the tests hold that relabelling keeps pop-ups and entry states,
 * that certain commands are removed, and that a menu keeps the words it was given until it is
 * loaded and labelled again.
 */
#include <string>

#include "platform/menu.h"
#include "resources/menus.h"
#include "terms/menuwords.h"
#include "terms/termtable.h"
#include "support/test_support.h"

namespace {

class MenuWordsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The table is global and one test changes a word in it. It is emptied first because the
        // defaults fill only gaps, so an earlier test's word would otherwise stay. The base SetUp
        // has to come before this, since building the defaults also uses the table file in the
        // data folder.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
    }
};

std::string CaptionOf(const CMenu& menu, UINT command) {
    std::string text;
    menu.GetMenuString(command, text, MF_BYCOMMAND);
    return text;
}

// Reads by position because a title that opens a pop-up has no command id to ask for. Positions
// count from 0 and include separators.
std::string CaptionAt(const CMenu& menu, int position) {
    std::string text;
    menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

// Compares with the not-found value and not with zero, because a state of zero is an ordinary
// enabled, unchecked entry.
bool Holds(const CMenu& menu, UINT command) { return menu.GetMenuState(command, MF_BYCOMMAND) != kMenuNotFound; }

TEST_F(MenuWordsTest, TheRegisterMenuShowsTheShopsWords) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_REGISTER_MENU));
    ApplyTermsToRegisterMenu(&menu);
    EXPECT_EQ(CaptionOf(menu, 33161), "Del Salg");
    // The text after the tab is the shortcut shown at the right edge of the menu, so the
    // relabelled caption has to carry it as well as the word.
    EXPECT_EQ(CaptionOf(menu, 33000), "Z-Out\tCtrl-R");
    EXPECT_EQ(CaptionAt(menu, 0), "Filer");
    EXPECT_EQ(CaptionOf(menu, 32773), TermTable.Term(49));
    EXPECT_EQ(CaptionOf(menu, 32946), TermTable.Term(167)) << "the item the missing-printer message names";
    ASSERT_NE(menu.GetSubMenu(4), nullptr) << "a relabelled title keeps its pop-up";
    // The first command inside shows that it is still the same pop-up with its contents, not
    // merely some pop-up at that position.
    EXPECT_EQ(menu.GetSubMenu(4)->GetMenuItemID(0), 33000u);
    for (UINT gone : {33162u, 33243u}) EXPECT_FALSE(Holds(menu, gone)) << gone;
    EXPECT_TRUE(Holds(menu, 33345)) << "Table Status stays on the register";

    // A new word leaves what an entry does as it was: greyed, checked or usable.
    CMenu states;
    ASSERT_TRUE(states.LoadMenu(IDR_REGISTER_MENU));
    // The states are set before the words are applied, so a relabelling that wrote fresh flags
    // along with the text would lose them and fail below.
    states.EnableMenuItem(33226, MF_BYCOMMAND | MF_GRAYED);
    states.CheckMenuItem(33192, MF_BYCOMMAND | MF_CHECKED);
    states.EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED);  // the Customers title
    ApplyTermsToRegisterMenu(&states);
    EXPECT_TRUE(states.GetMenuState(33226, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(states.GetMenuState(33192, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(states.GetMenuState(3, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(CaptionAt(states, 3), TermTable.Term(168));
    // The counterpart to the greyed entries: one that was usable must not come out grey.
    EXPECT_FALSE(states.GetMenuState(33221, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MenuWordsTest, TheReportCenterJoinsWordsByItsFormats) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_REPORT_MENU));
    ApplyTermsToReportMenu(&menu);
    EXPECT_EQ(CaptionOf(menu, 33240), "Salg Detaljeret");
    EXPECT_EQ(CaptionOf(menu, 33177), "Solgt Varer by Serie#");
    EXPECT_EQ(CaptionAt(menu, 8), "Remote") << "not relabelled";
    CMenu* sales = menu.GetSubMenu(0);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(CaptionAt(*sales, 0), TermTable.Term(370));
    ASSERT_NE(sales->GetSubMenu(0), nullptr);
    EXPECT_EQ(sales->GetSubMenu(0)->GetMenuItemCount(), 5);
    EXPECT_EQ(CaptionOf(menu, 33019), TermTable.Term(371));

    // A word the shop changed shows at the next opening; its text is never read as a format.
    TermTable.SetTerm(25, "Oms\xE6" "tning 100%s");
    CMenu next;
    ASSERT_TRUE(next.LoadMenu(IDR_REPORT_MENU));
    ApplyTermsToReportMenu(&next);
    // The word holds a "%s" on purpose. Used as a format it would ask for an argument that is not
    // there; it has to come out as plain text.
    EXPECT_EQ(CaptionAt(next, 0), "Oms\xE6" "tning 100%s");
    // Here the changed word is put into a joining format, and its own "%s" must still survive.
    EXPECT_EQ(CaptionOf(next, 33240), "Oms\xE6" "tning 100%s Detaljeret");
    // The first menu got its text when the words were applied and has no tie to the table
    // afterwards.
    EXPECT_EQ(CaptionOf(menu, 33240), "Salg Detaljeret") << "an open window keeps its words";
}

TEST_F(MenuWordsTest, TheManagerMenuLeavesOutWhatTheDashboardDoesNotOffer) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MANAGER_MENU));
    // Shows that the commands are in the resource to begin with; without this the checks after the
    // call would also pass for ids that never existed.
    for (UINT command : {33231u, 33045u, 33162u, 33345u, 33244u}) EXPECT_TRUE(Holds(menu, command)) << command;
    ApplyTermsToManagerMenu(&menu);
    for (UINT command : {33231u, 33045u, 33162u, 33345u, 33244u}) EXPECT_FALSE(Holds(menu, command)) << command;

    CMenu* products = menu.GetSubMenu(2);
    ASSERT_NE(products, nullptr);
    // Position 9 is counted after the removals, so deleting or keeping another entry above it in
    // this pop-up shifts the number.
    EXPECT_EQ(CaptionAt(*products, 9), TermTable.Term(109));
    ASSERT_NE(products->GetSubMenu(9), nullptr);
    EXPECT_EQ(products->GetSubMenu(9)->GetMenuItemCount(), 16);
    EXPECT_EQ(CaptionOf(menu, 33353), TermTable.Term(86));
    EXPECT_EQ(CaptionOf(menu, 32990), TermTable.Term(311));

    // A second run finds nothing more to delete and changes nothing else.
    ApplyTermsToManagerMenu(&menu);
    EXPECT_EQ(CaptionOf(menu, 32990), TermTable.Term(311));
    // A null menu must be accepted; the check is that the call returns.
    ApplyTermsToManagerMenu(nullptr);
}

TEST_F(MenuWordsTest, TheProductMenuKeepsItsLastTwoCaptions) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_PRODUCT_MENU));
    ApplyTermsToProductMenu(&menu);
    EXPECT_EQ(CaptionOf(menu, 33049), TermTable.Term(87));
    EXPECT_EQ(CaptionOf(menu, 33126), TermTable.Term(78));
    EXPECT_EQ(CaptionOf(menu, 33056), "Club Discounts");
    // In a menu a single ampersand marks the shortcut letter, so the doubled one shows as one, and
    // reading the caption back gives both. The manager menu puts term 311 on this same command,
    // while here the resource's caption has to stay.
    EXPECT_EQ(CaptionOf(menu, 32990), "Currency && Terminology");
}

}  // namespace
