// The Z-out history list: which Z-outs a date range shows and how their rows read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "recon/zout_list.h"
#include "store/zout_fixture.h"
#include "terms/datetext.h"

namespace {

// A list view as the Z-out history window's: rows inserted at a position, texts by column.
struct FakeListView {
    std::vector<std::vector<std::string>> Rows;
    void DeleteAllItems() { Rows.clear(); }
    int InsertItem(int at, const std::string& text) {
        Rows.insert(Rows.begin() + at, std::vector<std::string>(6));
        Rows[at][0] = text;
        return at;
    }
    void SetItemText(int row, int column, const std::string& text) { Rows[row][column] = text; }
};

TEST_F(ZOutTest, TheListShowsTheRangeNewestFirst) {
    AppendDays(4);
    CZOut early;  // starts one second before the range
    early.PeriodStart = CDateTime::FromParts(2024, 3, 2, 7, 59, 59);
    early.PeriodEnd = Day(2, 9);
    ASSERT_TRUE(early.Append());

    FakeListView list;
    list.Rows.push_back({"stale"});
    FillZOutList(list, Day(2, 8), Day(4, 20));
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0][0], "00004");
    EXPECT_EQ(list.Rows[1][0], "00003");
    EXPECT_EQ(list.Rows[2][0], "00002");
    EXPECT_EQ(list.Rows[2][2], FormatDateTime(Day(2, 8), 1));
    EXPECT_EQ(list.Rows[2][3], FormatDateTime(Day(2, 20), 1));
}

TEST_F(ZOutTest, NumbersKeepFiveDigitsAndCashiersTheirNames) {
    // The table of employees: id 4 is "Ann".
    TCDB.EmployeeCount = 1;
    TCDB.Employees[0].EmployeeId = 4;
    SetFieldText(TCDB.Employees[0].Name, "Ann");

    const struct {
        uint32_t next;
        uint8_t cashier;
        const char* number;
        const char* name;
    } kCases[] = {{7, 4, "00007", "Ann"}, {123456, 9, "123456", ""}};
    for (const auto& c : kCases) {
        std::filesystem::remove(Data + "zout.tlr");
        const CZOutHeader header{0, kZOutVersion, c.next};
        std::vector<uint8_t> bytes(sizeof header);
        std::memcpy(bytes.data(), &header, sizeof header);
        WriteBytes(Data + "zout.tlr", bytes);
        CZOut z;
        z.Cashier = c.cashier;
        ASSERT_TRUE(z.Append());
        auto rows = ReadZOutRows(Day(1), CDateTime{CDateTime::Now().Value + 1, CDateTime::valid});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Columns[0], c.number);
        EXPECT_EQ(rows[0].Columns[1], c.name);
    }
}

}  // namespace
