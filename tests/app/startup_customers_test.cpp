// The program's start on a store without customer files makes them at the store's capacity.
#include <filesystem>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/customers/customer_fixture.h"
#include "support/startup_support.h"
#include "support/test_support.h"

namespace {

TEST_F(CustomerStoreTest, TheFirstStartOfTheProgramMakesTheCustomerFiles) {
    // Files, index, entries and head are all cleared, so nothing the fixture prepared can satisfy
    // the checks below.
    std::filesystem::remove(IndexPath());
    std::filesystem::remove(RecordPath());
    CustomerIndex = CCustomerIndexHeader();
    CustomerEntries.clear();
    Head = CHead();
    // The start has to replace this zero: the checks expect a capacity of 1000 and as many entries
    // in memory.
    Head.CustomerCapacity = 0;
    SetProgramFolder(Root);
    LocalSet = CLocalSet();
    MessageBoxRecorder boxes(IDYES);
    EXPECT_EQ(RunStartup(), 0);
    // The program folder outlives the test, so it is put back before the checks.
    SetProgramFolder("");
    EXPECT_EQ(FileSize(IndexPath()), 1984);
    EXPECT_EQ(FileSize(RecordPath()), 1288);
    EXPECT_EQ(Head.CustomerCapacity, 1000);
    EXPECT_EQ(CustomerEntries.size(), 1000u);
}

}  // namespace
