/*
 * Drives the store selection window with scripted clicks and checks the text it returns, the rows
 * it shows and the bytes it leaves in Retail.pos. SetUp saves a head with four named stores and
 * one group; the Choose helper answers with a single button, while longer tests register their own
 * script before select.Choose() opens the window. Checks on the window run inside the script, and
 * the returned text is checked after it. StoredByte and StoredText read the file instead of Head,
 * so they show what was really saved.
 */
#include "remote/store_select.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text.h"
#include "resources/store_select.h"
#include "store/head.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// A TILLORA_SCREEN value goes into the file name, so runs with different values keep separate
// pictures: "store_select" with the value "a" becomes store_select_a.png in the working folder.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

class StoreSelectTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        Head = CHead();
        for (auto [n, name] : {std::pair{3, "North"}, {5, "Harbour"}, {7, "South"}, {12, "East"}})
            SetFieldText(Head.StoreNames[n], name);
        // Groups count from 0 here, so index 1 is the group behind IDC_SS_GROUP2. Store 20 is a
        // member that must stay out of both the list and the returned text.
        for (int n : {3, 7, 12, 20}) Head.StoreGroups[1][n] = 1;  // 20 has no name
        TermTable.SetTerm(129, "Nummer");
        TermTable.SetTerm(22, "Beskrivelse");
        ASSERT_EQ(Head.Save(), 0);
    }
    std::string Choose(int button) {
        CUiDriver driver;
        driver.OnDialog(IDD_STORE_SELECT, [button](CWindowProbe& d) { d.Click(button); });
        CStoreSelect select;
        // A leftover no case expects: a cancel or an empty group has to return "" and not what
        // Result held before.
        select.Result = "stale";
        return select.Choose();
    }
    uint8_t StoredByte(size_t offset) const { return ReadBytes(DataPath("Retail.pos")).at(offset); }
    std::string StoredText(size_t offset) const {
        const std::vector<uint8_t> bytes = ReadBytes(DataPath("Retail.pos"));
        return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
    }
};

TEST_F(StoreSelectTest, TheButtonsGiveTheStoreListText) {
    EXPECT_EQ(Choose(IDC_SS_GROUP2), ",3,7,12,");
    EXPECT_EQ(Choose(IDC_SS_GROUP1), "");
    EXPECT_EQ(Choose(IDCANCEL), "");
    EXPECT_EQ(Choose(IDC_SS_ALL), "ALL");
    // ALL does not depend on the names, but a group lists only its named members, so with the
    // names blanked it comes out empty.
    for (auto& name : Head.StoreNames) name[0] = 0;
    EXPECT_EQ(Choose(IDC_SS_ALL), "ALL");
    EXPECT_EQ(StoreGroupList(Head, 1), "");
}

TEST_F(StoreSelectTest, TheListShowsNamedStoresAndTheirGroups) {
    CUiDriver driver;
    driver.OnDialog(IDD_STORE_SELECT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Store Select");
        ASSERT_EQ(d.RowCount(IDC_SS_LIST), 4);
        // Group index g is shown in column g + 2, so the fixture's index 1 puts its X in column 3.
        const char* const rows[4][6] = {{"3", "North", "", "X", "", ""},
                                        {"5", "Harbour", "", "", "", ""},
                                        {"7", "South", "", "X", "", ""},
                                        {"12", "East", "", "X", "", ""}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_EQ(d.RowText(IDC_SS_LIST, r, c), rows[r][c]) << r << c;
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_SS_LIST));
        ASSERT_NE(list, nullptr);
        const int widths[6] = {50, 150, 50, 50, 50, 50};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        EXPECT_EQ(list->GetBkColor(), RGB(245, 255, 255));
        EXPECT_EQ(list->GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
                  LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        ExpectTidyWindow(d, IDD_STORE_SELECT, "store select");
        EXPECT_TRUE(d.SavePng(Png("store_select")));
        d.Click(IDCANCEL);
    });
    CStoreSelect select;
    EXPECT_EQ(select.Choose(), "");
}

TEST_F(StoreSelectTest, AGroupCellClickTogglesAndKeepsOtherRegistersChanges) {
    // Group flags start at byte 64, one byte per store and 256 per group. Group 3 has index 2, so
    // store 5 is at 64 + 512 + 5 = 581.
    constexpr size_t kGroup3Store5 = 64 + 2 * 256 + 5;
    CUiDriver driver;
    driver.OnDialog(IDD_STORE_SELECT, [this](CWindowProbe& d) {
        // Another register puts store 12 into group 4 while the window is open.
        std::vector<uint8_t> bytes = ReadBytes(DataPath("Retail.pos"));
        bytes.at(64 + 3 * 256 + 12) = 1;
        WriteBytes(DataPath("Retail.pos"), bytes);
        d.ClickCell(IDC_SS_LIST, 1, 4);
        EXPECT_EQ(StoredByte(kGroup3Store5), 1);
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 1, 4), "X");
        // The click must save on top of the file as it is now; writing back a head loaded before
        // the other register's change would put 0 here.
        EXPECT_EQ(StoredByte(64 + 3 * 256 + 12), 1);
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 3, 5), "X");
        d.ClickCell(IDC_SS_LIST, 1, 4);
        EXPECT_EQ(StoredByte(kGroup3Store5), 0);
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 1, 4), "");
        d.Click(IDC_SS_GROUP4);
    });
    CStoreSelect select;
    EXPECT_EQ(select.Choose(), ",12,");
}

TEST_F(StoreSelectTest, TheNamePromptNamesTheNumberEntered) {
    CUiDriver driver;
    driver.OnDialog(IDD_STORE_SELECT, [&driver](CWindowProbe& d) {
        // Registered before the cell is clicked, because that click opens the prompt and runs this
        // script before it returns.
        driver.OnDialog(IDD_GET_STORE_NAME, [&driver](CWindowProbe& p) {
            EXPECT_EQ(p.Caption(), "Enter Store Name and Number");
            EXPECT_EQ(p.Text(IDC_GSN_NUMBER), "5");
            EXPECT_EQ(p.Text(IDC_GSN_NAME), "Harbour");
            ExpectTidyWindow(p, IDD_GET_STORE_NAME, "store name");
            EXPECT_TRUE(p.SavePng(Png("get_store_name")));
            for (const char* refused : {"256", "-1", "abc", ""}) {
                driver.ExpectMessageBox("Enter an integer between 0 and 255.", IDOK);
                p.SetText(IDC_GSN_NUMBER, refused);
                p.Click(IDOK);
                EXPECT_TRUE(p.Exists(IDC_GSN_NUMBER)) << refused;
            }
            // The name goes to the number entered, not to the row clicked: 5 keeps Harbour, and 6
            // gets a new row between 5 and 7.
            p.SetText(IDC_GSN_NUMBER, "6");
            p.SetText(IDC_GSN_NAME, "Vest");
            p.Click(IDOK);
        });
        d.ClickCell(IDC_SS_LIST, 1, 1);
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 2, 0), "6");
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 2, 1), "Vest");
        // An empty name is not stored.
        driver.OnDialog(IDD_GET_STORE_NAME, [](CWindowProbe& p) {
            p.SetText(IDC_GSN_NAME, "");
            p.Click(IDOK);
        });
        d.ClickCell(IDC_SS_LIST, 0, 0);
        EXPECT_EQ(d.RowText(IDC_SS_LIST, 0, 1), "North");
        d.Click(IDCANCEL);
    });
    CStoreSelect select;
    EXPECT_EQ(select.Choose(), "");
    // Names start at byte 2040 with 24 bytes each, so store 6 is at 2040 + 144 = 2184.
    EXPECT_EQ(StoredText(2040 + 6 * 24), "Vest");
    EXPECT_EQ(StoredText(2040 + 5 * 24), "Harbour");
}

}  // namespace
