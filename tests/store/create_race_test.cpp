// Two registers starting on a fresh data folder at the same moment: the one that finds a shared
// file missing must never empty the file the other made and already wrote to.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/file.h"
#include "platform/program.h"
#include "sale/sale.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "terms/termtable.h"

namespace {

// One shared file and the two start-ups that race to make it. The test runs both functions at once
// and then hands ChangeKept the raw bytes of File, so the verdict rests on what is on disk and not
// on either side's memory.
struct RaceCase {
    const char* Name;
    const char* File;
    // False becomes exit code 1 and ends the test, so a change that failed openly is not counted
    // as a lost one.
    std::function<bool()> StartAndChange;  // the first register starts, then stores a change
    std::function<void()> Start;           // the second register only starts
    std::function<bool(const std::vector<uint8_t>&)> ChangeKept;
};

const RaceCase kCases[] = {
    {"invoice count", "Invs.tlr",
     [] {
         ReadInvoiceCount(InvoiceCount);
         auto sale = std::make_unique<CSale>();
         // The numbers must come out as 0, 1, 2. That leaves a count of 3 at offset 0, which a
         // file emptied afterwards would not show.
         for (int i = 0; i < 3; ++i)
             if (sale->NewInvoice() != i) return false;
         return true;
     },
     [] {
         int32_t count = 0;
         ReadInvoiceCount(count);
     },
     [](const std::vector<uint8_t>& b) { return ValueAt<int32_t>(b, 0) == 3; }},
    {"suppliers", "Vend.tlr",
     [] {
         CVendorFileHeader header;
         header.Load();
         bool failed = false;
         return FindOrAddVendor("Acme", failed) != 0 && !failed;
     },
     [] { CVendorFileHeader().Load(); },
     [](const std::vector<uint8_t>& b) { return b.size() > 4 && b[offsetof(CVendorFileHeader, Count)] == 1; }},
    {"store settings", "Retail.pos",
     [] {
         // Head is a global, so it goes back to its defaults first and the start does not work
         // from values set earlier.
         Head = CHead();
         return Head.CheckVersion() == 0 && ChangeHead([](CHead& h) { h.StoreNumber = 7; }) == 0;
     },
     [] {
         Head = CHead();
         (void)Head.CheckVersion();  // what reached the file is checked afterwards
     },
     [](const std::vector<uint8_t>& b) { return ValueAt<uint8_t>(b, offsetof(CHead, StoreNumber)) == 7; }},
    {"layout settings", "Defaults.tlr",
     [] {
         GlobalSettings = CGlobalSettings();
         GlobalSettings.Load();
         const int widths[kLayoutListColumns] = {};
         return GlobalSettings.SetColumns(0, widths, 3);
     },
     [] { CGlobalSettings().Load(); },
     [](const std::vector<uint8_t>& b) { return ValueAt<uint8_t>(b, offsetof(CGlobalSettings, SortColumns)) == 3; }},
    {"term table", "Trmlgy.tlr",
     [] {
         TermTable.BuildDefaultTerms();
         TermTable.SetTerm(12, "Mine");
         return TermTable.Save() == 0;
     },
     [] { TermTable.BuildDefaultTerms(); },
     [](const std::vector<uint8_t>& b) {
         // The term count comes first in the file. Term 12 starts 12 * kTermWidth bytes into
         // Terms, as the terms have a fixed width.
         return ValueAt<uint16_t>(b, 0) == kTermCount && TextAt(b, offsetof(CTermTable, Terms) + 12 * kTermWidth) == "Mine";
     }},
};

using CreateRaceTest = DataFolderTest;

TEST_F(CreateRaceTest, AFileMadeByAnotherRegisterIsNeverEmptied) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The outcome depends on timing, so a single round could pass by luck.
    constexpr int kRounds = 40;
    for (const auto& c : kCases) {
        int lost = 0;
        for (int round = 0; round < kRounds; ++round) {
            // Both sides must find the file missing, so it goes before each round.
            RemoveFile(Data + c.File);
            auto [first, second] = RunTogether([&] { return c.StartAndChange() ? 0 : 1; }, [&] {
                c.Start();
                return 0;
            });
            ASSERT_EQ(first, 0) << c.Name << " round " << round;
            ASSERT_EQ(second, 0) << c.Name << " round " << round;
            // Losses are counted instead of ending the test, so the message can tell how often the
            // race was lost.
            if (!c.ChangeKept(ReadBytes(Data + c.File))) ++lost;
        }
        EXPECT_EQ(lost, 0) << c.Name << ": the change was lost in " << lost << " of " << kRounds << " rounds";
    }
}

}  // namespace
