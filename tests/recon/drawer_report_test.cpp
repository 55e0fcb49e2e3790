// The drawer report: which payments and sales count for a drawer, the report text, the Z-out
// record it stores, and the rules of the count.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "platform/testdriver.h"
#include "recon_fixture.h"
#include "support/ui_driver.h"

namespace {

// Checks a drawer's cash-up from payments to stored record, on the fixture's small shop. Payments
// are summed per pay type and gathered into tender groups; sales of the same period fill a record
// and a text section; both go into the printed report. Storing the Z-out then writes that record
// to file, moves the start of the next period and hands the new number to a depositor function.
// The tests therefore find the period's first sale and load the recorded payments before they
// store, and share globals such as LocalSet, DeptList and Handed.
TEST_F(ReconTest, RecordedPaymentsAreTheDrawersOwnOfThePeriodWithoutGiftCards) {
    double totals[kReconPayTypes];
    SumPaymentsByType(March(2, 18), ReconFixtureNow(), 1, totals);
    const struct {
        int type;
        float amount;
    } kRecorded[] = {{1, 66.00f}, {2, 44.00f}, {6, 33.00f}, {10, 11.00f}, {12, 8.00f}, {13, 0}, {15, -20.00f}, {7, 0}};
    for (const auto& c : kRecorded) EXPECT_FLOAT_EQ(totals[c.type], c.amount) << "pay type " << c.type;
    const CTenderGroups groups = GroupRecorded(totals);
    // Cash is type 1 with type 15 taken off: 66.00 - 20.00 = 46.00. The 44.00 of type 2 falls in
    // no group, so the groups total 98.00 and not 142.00.
    EXPECT_DOUBLE_EQ(groups.Cash, 46.00);
    EXPECT_DOUBLE_EQ(groups.CreditCards, 33.00);
    EXPECT_DOUBLE_EQ(groups.Checks, 11.00);
    EXPECT_DOUBLE_EQ(groups.FoodStamps, 8.00);
    EXPECT_DOUBLE_EQ(groups.Total(), 98.00);

    // Both ends of the period count; drawer 0 is a drawer of its own here, not all of them.
    SumPaymentsByType(March(3, 9), March(3, 10), 1, totals);
    EXPECT_FLOAT_EQ(totals[1], 55.00f);
    EXPECT_FLOAT_EQ(totals[6], 33.00f);
    // The array still holds 55.00 and 33.00 from the call before, so the zeros below also show
    // that each call clears it first.
    SumPaymentsByType(March(2, 18), ReconFixtureNow(), 0, totals);
    for (float t : totals) EXPECT_EQ(t, 0.0f);
}

TEST_F(ReconTest, TheSalesSectionAddsTaxesDepartmentsAndCashiersAndFillsTheRecord) {
    CRecon recon;
    recon.FirstSale = 5;
    CZOut record;
    record.Drawer = 1;
    record.PeriodStart = March(2, 18);
    record.PeriodEnd = ReconFixtureNow();
    const std::string text = recon.BuildSales(record, 5, 0x04, 0x10);
    // The total is worked down the lines: 155.00 + 15.50 + 8.00 - 16.50 - 20.00 = 142.00. That is
    // also the sum of the recorded types in the test above, so sales and payments agree for the
    // drawer.
    EXPECT_EQ(text.substr(0, text.find("\r\nTax Breakout")),
              "Taxed Subtotal\t       155.00\r\n"
              "Taxes Collected\t       15.50\r\n"
              "Untaxed Subtotal\t       8.00\r\n"
              "(Gift Card Amount)\t    16.50\r\n"
              "(Payouts)\t            -20.00\r\n"
              "-----------------------------------------------------\r\n"
              "Total\t                142.00\r\n");
    const size_t departments = text.find("\r\nAfdeling Subtotals\r\n");
    ASSERT_NE(departments, std::string::npos) << text;
    // Department amounts are before tax (8.00 + 55.00 + 100.00 = 163.00, the taxed and untaxed
    // subtotals together), while the cashiers' include it (85.00 + 93.50 = 178.50, the record's
    // Total).
    EXPECT_EQ(text.substr(departments),
              "\r\nAfdeling Subtotals\r\n"
              "no name\t                   1\r\n Total\t                 8.00\r\n"
              "Bakery\t                    3\r\n Total\t                55.00\r\n"
              "Drinks\t                    3\r\n Total\t               100.00\r\n"
              "\r\nEkspedient Subtotals\r\n"
              "Ann\t                       3\r\n Total\t                85.00\r\n"
              "Bo\t                        3\r\n Total\t                93.50\r\n");
    const struct {
        const char* name;
        float got, want;
    } kFigures[] = {
        {"total", record.Total, 178.50f},         {"taxed subtotal", record.TaxedSubtotal, 155.00f},
        {"tax 1", record.Tax1, 15.50f},           {"untaxed", record.UntaxedSubtotal, 8.00f},
        {"taxable 1", record.Taxable1, 155.00f},  {"gift cards", record.GiftCardAmount, 16.50f},
        {"payouts", record.Payouts, -20.00f},     {"store credit", record.StoreCreditAmount, 0},
    };
    for (const auto& f : kFigures) EXPECT_NEAR(f.got, f.want, 0.001) << f.name;
    // This is the recorded types without the payout, plus the gift cards: 66 + 44 + 33 + 11 + 8 +
    // 16.50 = 178.50.
    EXPECT_FLOAT_EQ(recon.PaymentsTotal, 178.50f);

    // Payment details list every payment of the period in file order; all drawers with 0.
    record.Drawer = 0;
    // Unlike in SumPaymentsByType, drawer 0 means every drawer here. The same recon is used again,
    // and 228.00 shows that PaymentsTotal starts afresh with each build; added to the earlier
    // 178.50 it would be 406.50.
    const std::string all = recon.BuildSales(record, 5, 0x02, 0);
    EXPECT_NE(all.find("\r\nPayment Detail:\r\n00005 Kontant \t"), std::string::npos) << all;
    EXPECT_NE(all.find("00012 MC \t"), std::string::npos) << all;
    EXPECT_FLOAT_EQ(recon.PaymentsTotal, 228.00f);
}

// An id of 255 must not be taken as an end or "none" mark: a loop that did so would drop the
// department and the cashier from the lists while their sale still counted in the totals.
TEST_F(ReconTest, DepartmentAndCashier255AreListedAsAnyOther) {
    DeptList.IDs[DeptList.Count] = 255;
    // Count is raised here and not on the line above, so that the id and its name land at the same
    // index.
    SetFieldText(DeptList.Names[DeptList.Count++], "Gifts");
    AddEmployee(255, "Cy");
    Sale(1, 255, March(3, 17, 30), 12, {{255, 12}});
    CRecon recon;
    CZOut record;
    record.Drawer = 1;
    record.PeriodStart = March(3, 17);
    record.PeriodEnd = ReconFixtureNow();
    // The last argument is 0 here, so 0x04 alone is enough to bring both the department and the
    // cashier lists.
    const std::string text = recon.BuildSales(record, 13, 0x04, 0);
    EXPECT_NE(text.find("Gifts\t                     1\r\n Total\t                12.00\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cy\t                        1\r\n Total\t                12.00\r\n"), std::string::npos) << text;
}

TEST_F(ReconTest, TheDrawerReportHoldsTheCountTheRecordedPaymentsAndTheSales) {
    Options(true, false, false, true);
    CRecon recon;
    recon.ZOutMode = true;
    recon.FirstSale = recon.GetPeriodStart();
    EXPECT_EQ(recon.FirstSale, 5);
    CDateTime from, to;
    recon.GetPeriod(from, to);
    recon.LoadRecorded(from, to);
    // Row 0 is the 25 øre count: 2 pieces print as 0.50 in the first line of the body, and the
    // empty row 1 prints as 0.00.
    const char* counts[13] = {"2", "", "5", "", "", "4", "5", "", "", "", "", "", ""};
    for (int row = 0; row < 13; ++row) recon.Counts[row] = counts[row];
    // The cash error is the count less the starting amount less the recorded cash: 145.50 - 100.00
    // - 46.00 = -0.50. Cards, checks and food stamps are counted exactly as recorded.
    recon.CountedCash = "   145.50";
    recon.DrawerStartText = "100.00";
    recon.RecordedCash = "    46.00";
    recon.CountedCards = "33";
    recon.RecordedCards = "    33.00";
    recon.CountedChecks = "11";
    recon.RecordedChecks = "    11.00";
    recon.CountedFood = "8";
    recon.RecordedFood = "     8.00";
    recon.Deposit = 100;

    std::string heading, body;
    recon.BuildText(heading, body);
    EXPECT_EQ(heading, ReportLeadLine() + "\r\n" + Head.ReportHeaderText() +
                           "\r\nDrawer #1 Z-Out\r\nFrom: 3/2/2026, 6:00 PM\r\nto:   3/3/2026, 6:30 PM");
    // BuildSales puts a tab between a label and its padded amount. The body drops the tab and
    // keeps the blanks, so "Taxed Subtotal" is still followed by seven of them.
    EXPECT_EQ(body.find('\t'), std::string::npos);
    // The letter ø is the single byte F8, so a line is 28 characters and its line end, and two
    // lines make the 60. With a two-byte ø the amounts would shift by one column.
    EXPECT_EQ(body.substr(0, 60), "25 \xF8re                  0.50\r\n50 \xF8re                  0.00\r\n");
    for (const char* line : {"Counted              145.50", "Starting             100.00", "Recorded              46.00",
                             "Error                 -0.50", "Udbetal              -20.00", "Betingelser           44.00",
                             "Total                142.00", "Taxed Subtotal       155.00", "(Payouts)            -20.00",
                             "Afdeling Subtotals", "Ann                       3", "Bo                        3",
                             "Cash                 100.00"})
        EXPECT_TRUE(HasLine(body, line)) << line << "\n" << body;
    EXPECT_EQ(body.find("Gavekort  "), std::string::npos) << "gift cards are not among the recorded payments";
    EXPECT_EQ(body.substr(body.size() - 30), "\r\nDrawer Opened            4\r\n");

    // After the Z-out is stored the heading carries its number; a reconciliation names its day.
    recon.ZOutNumber = 3;
    recon.BuildText(heading, body);
    EXPECT_NE(heading.find("\r\nDrawer #1 Z-Out# 3\r\nFrom: "), std::string::npos);
    CRecon daily;
    daily.WindowDate = March(3, 12);
    Options(false, false, false, false);
    // The strings still hold the Z-out's text, so the missing lines checked below also show that
    // BuildText replaces both and does not append.
    daily.BuildText(heading, body);
    EXPECT_EQ(heading.substr(heading.size() - 46), "\r\nDrawer #1 Reconciliation\r\n3/3/2026, 12:00 PM");
    EXPECT_EQ(body.find("Counted"), std::string::npos) << "nothing counted, no count lines";
    EXPECT_EQ(body.find("Taxed Subtotal"), std::string::npos) << "no sales section without options";
}

TEST_F(ReconTest, ADayWithNoPaymentsGivesAnEmptyRecordedTotal) {
    CRecon daily;
    daily.WindowDate = March(10, 12);
    // Both ends of a period count, so the day ends at 23:59:59; an end at the next midnight would
    // take in a payment made at that very second.
    daily.LoadRecorded(March(10, 0), March(10, 23, 59, 59));
    std::string heading, body;
    daily.BuildText(heading, body);
    // The rule follows the heading directly: without payments there are no rows of pay types, yet
    // the total is still printed.
    EXPECT_NE(body.find("\r\nRecorded Payments\r\n-----"), std::string::npos) << body;
    EXPECT_TRUE(HasLine(body, "Total                  0.00")) << body;
}

// With a count, the next start is the count less the deposit: 350 - 100 = 250. With nothing
// counted it is the start plus the recorded cash less the deposit: 100 + 300 - 100 = 300. The
// warnings come where the result is below zero, and their wording depends on whether anything was
// counted.
TEST(ReconRules, TheNextDrawerStartAndTheDepositWarnings) {
    const struct {
        double start, counted, recorded, deposit, next;
        const char* warning;
    } kCases[] = {
        {100, 350, 300, 100, 250, ""},
        {100, 145.50, 46, 100, 45.50, ""},  // the count holds the start: no warning
        {100, 0, 300, 100, 300, ""},        // nothing counted: the start stays in the drawer
        {0, 0, 300, 100, 200, ""},
        {0, 0, 50, 100, -50, "Enter the Starting amount manually"},
        {100, 80, 300, 100, -20, "Has the Drawer Starting amount been entered?"},
    };
    for (const auto& c : kCases) {
        EXPECT_DOUBLE_EQ(DrawerStartAfterDeposit(c.start, c.counted, c.recorded, c.deposit), c.next) << c.counted;
        const std::string warning = DepositWarning(c.start, c.counted, c.recorded, c.deposit);
        // A warning is matched by a part of its text, but where none is due the string must be
        // quite empty.
        if (*c.warning) EXPECT_NE(warning.find(c.warning), std::string::npos) << c.counted;
        else EXPECT_EQ(warning, "") << c.counted;
    }
}

TEST(ReconRules, ASavedReportIsSqueezedAndNamedByItsDay) {
    // A run of blanks becomes one tab if it holds a tab, otherwise one space. Line ends are kept
    // and part the runs, so the blanks that open the last line are squeezed by themselves.
    EXPECT_EQ(SqueezeReport("Counted              145.50\r\nError  \t   -0.50\r\n \t x"),
              "Counted 145.50\r\nError\t-0.50\r\n\tx");
    // The day in the name follows the user's locale, so it is set first. The date's parts are
    // joined by dashes, since a slash would split the file name into folders.
    SetUserLocale("en_US");
    EXPECT_EQ(SavedReportName(CDateTime::FromParts(2026, 12, 31, 9)), "Reports 12-31-2026.txt");
}

// The deposits as the Z-out hands them over: the stored record; VISA and cash are not written.
CZOut Handed;
std::vector<int> SeenDeposit(uint32_t zoutNumber) {
    Handed.ZOutNumber = zoutNumber;
    // Finding the number on file proves that the record is written before the deposits are asked
    // for.
    EXPECT_TRUE(Handed.FindByNumber());
    // These are the pay types whose deposit failed. StoreZOut names them in this order, 6 as VISA
    // and then 1 as Kontant, which is the order of the message boxes expected below.
    return {6, 1};
}

TEST_F(ReconTest, AStoredZOutKeepsItsFiguresAndStartsTheNextPeriod) {
    SetZOutDepositor(SeenDeposit);
    CRecon recon;
    recon.ZOutMode = true;
    recon.FirstSale = recon.GetPeriodStart();
    recon.LoadRecorded(March(2, 18), ReconFixtureNow());
    CUiDriver driver;
    driver.ExpectMessageBox("The auto deposit of VISA could not be written.", IDOK);
    driver.ExpectMessageBox("The auto deposit of Kontant could not be written.", IDOK);
    // A failed deposit is told to the user but does not undo the Z-out: the call still succeeds,
    // and the period is closed.
    ASSERT_TRUE(recon.StoreZOut(ReconFixtureNow()));
    EXPECT_EQ(recon.ZOutNumber, 3);
    // The start moves from sale 5 to 14, so the next Z-out begins after the sales this one took
    // in.
    EXPECT_EQ(LocalSet.ZOutStart, 14u);

    const std::vector<uint8_t> bytes = ReadBytes(Data + "zout.tlr");
    // The file is a 12-byte header and three records of 188 bytes: 12 + 564 = 576. The new record
    // is the third and so begins at 388.
    ASSERT_EQ(bytes.size(), 576u);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 3);
    EXPECT_EQ(ValueAt<float>(bytes, 4), 2.0f);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8), 4u);
    const size_t r = 12 + 2 * 188;
    EXPECT_EQ(bytes[r + 0], 4);
    EXPECT_EQ(bytes[r + 2], 1);
    EXPECT_EQ(bytes[r + 4], 1);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, r + 8), 3u);
    // From +72 on, a recorded amount lies at 68 + 4 * pay type: type 1 at 72, type 6 at 92, type
    // 15 at 128. The offsets before that hold the sales figures, so moving a field of the record
    // breaks files already stored.
    const struct {
        size_t offset;
        float value;
    } kFloats[] = {{12, 178.50f}, {16, 155.00f}, {20, 15.50f}, {32, 8.00f}, {36, 155.00f}, {48, 16.50f},
                   {56, -20.00f}, {72, 66.00f},  {76, 44.00f}, {92, 33.00f}, {108, 11.00f}, {116, 8.00f},
                   {120, 0},      {128, -20.00f}, {152, 0}};
    for (const auto& f : kFloats) EXPECT_NEAR(ValueAt<float>(bytes, r + f.offset), f.value, 0.001) << "+" << f.offset;
    const CDateTime start = ValueAt<CDateTime>(bytes, r + 164), end = ValueAt<CDateTime>(bytes, r + 176);
    EXPECT_EQ(start.Value, March(2, 18).Value);
    EXPECT_EQ(end.Value, ReconFixtureNow().Value);
    EXPECT_EQ(Handed.ZOutNumber, 3u) << "the deposits get the stored record";
    EXPECT_FLOAT_EQ(Handed.Recorded[1], 66.00f);
}

TEST_F(ReconTest, AZOutThatCannotBeStoredClosesNothing) {
    struct Never {
        static std::vector<int> Deposit(uint32_t) {
            ADD_FAILURE() << "nothing is deposited for a Z-out that was not stored";
            return {};
        }
    };
    SetZOutDepositor(Never::Deposit);
    std::filesystem::remove(Data + "zout.tlr");
    std::filesystem::create_directory(Data + "zout.tlr");  // no file can be made there
    CRecon recon;
    recon.ZOutMode = true;
    // The record must be on file before anything else changes. If the start moved on regardless,
    // the sales from 5 on would belong to no Z-out; as it stays, a second try covers them again.
    EXPECT_FALSE(recon.StoreZOut(ReconFixtureNow()));
    EXPECT_EQ(recon.ZOutNumber, -1);
    EXPECT_EQ(LocalSet.ZOutStart, 5u);
}

// The deposits reach the accounts the auto task chose: one entry per pay type with a total.
TEST_F(ReconTest, TheStoredZOutDepositsEachChosenPayTypeIntoItsAccount) {
    // The accounts must be chosen before the Z-out is stored, because StoreZOut makes the deposits
    // itself.
    ChooseDepositAccounts();
    CRecon recon;
    recon.ZOutMode = true;
    recon.FirstSale = recon.GetPeriodStart();
    recon.LoadRecorded(March(2, 18), ReconFixtureNow());
    ASSERT_TRUE(recon.StoreZOut(ReconFixtureNow()));

    // Cash goes in as the 66.00 of its pay type, not the 46.00 left after payouts. Account 3 takes
    // two types and ends at 77.00; account 1 gets nothing and shows that no deposit strays.
    const struct {
        uint16_t Account;
        std::vector<std::pair<float, std::string>> Entries;
    } kLedgers[] = {
        {3, {{66.00f, "Auto Deposit Kontant"}, {11.00f, "Auto Deposit Check"}}},
        {4, {{33.00f, "Auto Deposit VISA"}}},
        {1, {}},
    };
    for (const auto& l : kLedgers) {
        CAccount account;
        ASSERT_TRUE(account.LoadByNumber(l.Account));
        // A ledger is 4 bytes and then 24 for each entry, so account 3 has 52 and the untouched
        // account 1 has 4. The exact size rules out an extra entry that the loop below would not
        // see.
        EXPECT_EQ(ReadBytes(account.LedgerPath()).size(), 4 + 24 * l.Entries.size()) << l.Account;
        float sum = 0;
        for (size_t n = 0; n < l.Entries.size(); ++n) {
            CAccEntry entry;
            // Entry ids count from 1, the list here from 0.
            ASSERT_TRUE(account.LoadEntryById(entry, static_cast<uint16_t>(n + 1)));
            EXPECT_EQ(entry.Source, 2);
            EXPECT_FLOAT_EQ(entry.Amount, l.Entries[n].first);
            EXPECT_EQ(AccMemoText(entry.MemoIndex), l.Entries[n].second);
            sum += entry.Amount;
        }
        // The balance is kept apart from the entries, so a deposit has to change both.
        EXPECT_FLOAT_EQ(account.Balance, sum) << l.Account;
    }
}

}  // namespace
