/*
 * These tests append Z-outs to zout.tlr and read them back in two ways: through CZOut and the
 * lookup functions, and as raw bytes. The raw reads depend on the file's layout, a 12-byte header
 * followed by records of 188 bytes. The last two tests leave that file aside and check how the
 * global employee table loads from TCDB.kvt.
 */
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/zout.h"
#include "store/zout_fixture.h"
#include "support/test_support.h"

namespace {

TEST_F(ZOutTest, TheFirstZOutIsNumberOne) {
    CZOut z;
    EXPECT_EQ(z.Drawer, 3);
    EXPECT_TRUE(z.PeriodStart.IsValid());
    z.Cashier = 4;
    z.Total = 250.5f;
    ASSERT_TRUE(z.Append());
    EXPECT_EQ(z.ZOutNumber, 1u);

    // One Z-out makes 12 + 188 = 200 bytes. Offsets from 12 on lie in the record, so the Z-out
    // number at 20 is the record's byte 8, and the total is at its byte 12.
    auto bytes = ReadBytes(Data + "zout.tlr");
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 1);
    EXPECT_EQ(ValueAt<float>(bytes, 4), 2.0f);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8), 2u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 20), 1u);
    EXPECT_EQ(bytes[12 + 2], 4);
    EXPECT_EQ(ValueAt<float>(bytes, 12 + 12), 250.5f);

    // The upper bound lies beyond the current time so that a Z-out made just now falls inside the
    // range.
    const auto stored = ReadZOutsWithin(Day(1, 0), CDateTime{CDateTime::Now().Value + 1, CDateTime::valid});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ZOutNumber, 1u);
    EXPECT_EQ(stored[0].Drawer, 3);
}

TEST_F(ZOutTest, FindByNumberReadsTheStoredZOut) {
    AppendDays(5);
    CZOut z;
    z.ZOutNumber = 3;
    ASSERT_TRUE(z.FindByNumber());
    EXPECT_EQ(z.Total, 300.0f);
    // Only numbers 1 to 5 were given out, so 9 must fail.
    z.ZOutNumber = 9;
    EXPECT_FALSE(z.FindByNumber());
}

// Unlike ZOutDateRange, which leaves a file with just a header, a lookup must not create anything.
TEST_F(ZOutTest, FindByNumberDoesNotMakeTheFile) {
    CZOut z;
    z.ZOutNumber = 1;
    EXPECT_FALSE(z.FindByNumber());
    EXPECT_FALSE(std::filesystem::exists(Data + "zout.tlr"));
}

TEST_F(ZOutTest, DateRangeOfTheFileOrNowWhenEmpty) {
    CDateTime first, last;
    const double before = CDateTime::Now().Value;
    ZOutDateRange(first, last);
    EXPECT_GE(first.Value, before);
    EXPECT_EQ(first.Value, last.Value);
    EXPECT_EQ(FileSize(Data + "zout.tlr"), 12) << "made with its header";

    AppendDays(3);
    ZOutDateRange(first, last);
    EXPECT_EQ(first.Value, Day(1, 8).Value);
    EXPECT_EQ(last.Value, Day(3, 20).Value);

    // Another register's Z-out, taken later, covers an earlier start: the range still holds it.
    CZOut other;
    other.PeriodStart = Day(1, 6);
    other.PeriodEnd = Day(2, 9);
    // This record is last in the file but starts at 6:00 on day 1 and ends on day 2. Taking the
    // first record's start and the last record's end would get both dates wrong.
    ASSERT_TRUE(other.Append());
    ZOutDateRange(first, last);
    EXPECT_EQ(first.Value, Day(1, 6).Value);
    EXPECT_EQ(last.Value, Day(3, 20).Value);
}

TEST_F(ZOutTest, TwoRegistersNeverShareANumber) {
    ASSERT_TRUE(CZOut().Append());
    // Two registers append at the same time; each holds the file from header to header.
    auto appendMany = [] {
        for (int k = 0; k < 20; ++k)
            if (!CZOut().Append()) return 1;
        return 0;
    };
    // The -1 can't pass for success if the thread never stores its result; it is read only after
    // the join.
    int other = -1;
    std::thread register2([&] { other = appendMany(); });
    EXPECT_EQ(appendMany(), 0);
    register2.join();
    EXPECT_EQ(other, 0);
    auto bytes = ReadBytes(Data + "zout.tlr");
    ASSERT_EQ(ValueAt<int32_t>(bytes, 0), 41);
    std::map<uint32_t, int> seen;
    // One Z-out beforehand and 20 from each thread make 41. With 41 different numbers, lowest 1
    // and highest 41, none is repeated or skipped.
    for (int i = 0; i < 41; ++i) seen[ValueAt<uint32_t>(bytes, 12 + 188 * i + 8)]++;
    EXPECT_EQ(seen.size(), 41u);
    EXPECT_EQ(seen.begin()->first, 1u);
    EXPECT_EQ(seen.rbegin()->first, 41u);
}

// The employee table the Z-out list takes its names from.
TEST_F(ZOutTest, EmployeeTableLoadRepairsItsRecords) {
    CEmployeeTable stored;
    stored.EmployeeCount = 2;
    CEmployee& odd = stored.Employees[0];
    odd.EmployeeId = 5;
    odd.EmployeeLevel = 9;
    odd.CurrentJob = 5;
    odd.JobStatus[1] = 7;
    odd.HireDate = CDateTime::Invalid();
    CEmployee& named = stored.Employees[1];
    named.EmployeeId = 6;
    named.EmployeeLevel = 4;
    SetFieldText(named.Name, "Bo");
    // The table is written as raw bytes, so the out-of-range values reach Load just as they would
    // from a damaged file.
    std::vector<uint8_t> bytes(sizeof stored);
    std::memcpy(bytes.data(), &stored, sizeof stored);
    WriteBytes(Data + "TCDB.kvt", bytes);

    const double before = CDateTime::Now().Value;
    TCDB.Load();
    const CEmployee& e = TCDB.Employees[0];
    EXPECT_EQ(e.EmployeeLevel, 0);
    EXPECT_EQ(e.CurrentJob, 0);
    EXPECT_EQ(e.JobStatus[1], 0);
    EXPECT_EQ(e.JobStatus[0], 2);
    EXPECT_TRUE(e.HireDate.IsValid());
    EXPECT_GE(e.HireDate.Value, before);
    // A known employee without a name gives "-", while an unknown id gives an empty text.
    EXPECT_EQ(TCDB.GetName(5), "-");
    EXPECT_EQ(TCDB.GetName(6), "Bo");
    EXPECT_EQ(TCDB.Employees[1].EmployeeLevel, 4);
    EXPECT_EQ(TCDB.GetName(7), "");
}

TEST_F(ZOutTest, AMissingEmployeeFileKeepsTheTable) {
    TCDB.EmployeeCount = 1;
    TCDB.Employees[0].EmployeeId = 2;
    SetFieldText(TCDB.Employees[0].Name, "Cy");
    TCDB.Load();
    EXPECT_EQ(TCDB.GetName(2), "Cy");
    EXPECT_EQ(CEmployeeTable().RegularHoursPerWeek, 40);
    EXPECT_EQ(CEmployeeTable().NextId, 1);
}

}  // namespace
