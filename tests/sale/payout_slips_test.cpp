// The drawer-open slip and the pay-out receipt on printer 1.
#include <vector>

#include <cstdio>

#include "platform/datetime.h"
#include "platform/program.h"
#include "terms/datetext.h"

#include "receipt_sale.h"

namespace {

// Adds a second employee to the worked sale: table index 1 holds id 3, "Jens". Id and index differ
// on purpose for the lookup, so using the user number as an index would not find him.
class PayoutSlipTest : public ReceiptTest {
protected:
    void SetUp() override {
        ReceiptTest::SetUp();
        TCDB.EmployeeCount = 2;
        TCDB.Employees[1].EmployeeId = 3;
        SetFieldText(TCDB.Employees[1].Name, "Jens");
    }
    // The rows, with the moment's date row checked and left out.
    std::vector<std::string> RowsWithoutDate(const std::string& before) const {
        auto rows = Rows();
        // The caller formats the time before printing and this line formats it again afterwards,
        // so a clock that moves on during the print still matches one of the two. The date row is
        // third from the end, ahead of ". " and " ". With fewer than three rows, size() - 3 would
        // wrap, so the rows go back as they are and the caller's comparison fails.
        const std::string after = FormatDateTime(CDateTime::Now(), 1);
        if (rows.size() < 3) return rows;
        const std::string date = rows[rows.size() - 3];
        EXPECT_TRUE(date == before || date == after) << date;
        rows.erase(rows.end() - 3);
        return rows;
    }
};

std::vector<std::string> Signature() {
    // The x and 47 underscores make 48 characters, the full line at the width these expectations
    // use.
    return {" ", " ", " ", "x" + std::string(47, '_'), "Signature", " "};
}

TEST_F(PayoutSlipTest, TheDrawerSlipNamesTheCashierAndOffersThreeReasons) {
    for (uint8_t cashier : {1, 0}) {
        // The device file is emptied so that the rows and the byte count belong to this pass
        // alone.
        WriteText(Device, "");
        Sale.Cashier = cashier;
        const std::string now = FormatDateTime(CDateTime::Now(), 1);
        Sale.PrintDrawerOpenSlip();
        // The title is centred: 11 characters on a line of 48 leave 37, and half of that rounded
        // down is 18 blanks. The literal is split after \xc5 because the b and e that follow would
        // be read as more hex digits.
        std::vector<std::string> expected = {"", " ", std::string(18, ' ') + "\xc5" "ben skuffe", " "};
        if (cashier) expected.push_back("Ekspedient    : Sofie");
        for (const char* row : {" ", "[ ] Make Change", " ", "[ ] Correct Error", " ", "[ ] Change Drawers", " "})
            expected.push_back(row);
        expected.push_back("[ ] " + std::string(44, '_'));
        expected.push_back(" ");
        expected.push_back(std::string(48, '_'));
        for (const auto& row : Signature()) expected.push_back(row);
        expected.push_back(". ");
        expected.push_back(" ");
        EXPECT_EQ(RowsWithoutDate(now), expected) << +cashier;
        // The raw size also counts the control codes that Rows() strips, so a change in those
        // shows up here.
        if (cashier) {
            EXPECT_EQ(ReadText(Device).size(), 316u);
        }
    }
}

TEST_F(PayoutSlipTest, ThePayoutReceiptShowsTheNegativeAmountAndWhoAdmittedIt) {
    struct Case {
        uint8_t user;
        std::vector<std::string> userRows;
        size_t bytes;
    };
    // User 3 adds "Medarbejder: Jens", 17 characters and a line feed, which is the step from 260
    // to 278 bytes. User 0 adds no row. A byte count of 0 means the size is not checked.
    const Case cases[] = {
        {0, {}, 260},
        {3, {"Medarbejder: Jens"}, 278},
        {255, {"Medarbejder: 7 - Admin"}, 0},
    };
    for (const auto& c : cases) {
        WriteText(Device, "");
        LocalSet.SecurityUser = c.user;
        const std::string now = FormatDateTime(CDateTime::Now(), 1);
        Sale.PrintPayoutReceipt("Porto", -12.50f);
        std::vector<std::string> expected = {"", " ", std::string(20, ' ') + "Udbetal", " ", "Bel\xf8" "b: -12,50 kr. "};
        expected.insert(expected.end(), c.userRows.begin(), c.userRows.end());
        for (const char* row : {" ", "Porto", " "}) expected.push_back(row);
        expected.push_back(std::string(48, '_'));
        expected.push_back(" ");
        expected.push_back(std::string(48, '_'));
        for (const auto& row : Signature()) expected.push_back(row);
        expected.push_back(". ");
        expected.push_back(" ");
        EXPECT_EQ(RowsWithoutDate(now), expected) << +c.user;
        if (c.bytes) {
            EXPECT_EQ(ReadText(Device).size(), c.bytes) << +c.user;
        }
    }
}

// The underlines fill the printed line at its width; a short line cuts the amount's front.
TEST_F(PayoutSlipTest, UnderlinesFillTheLineAndTheAmountKeepsItsEnd) {
    Head.PaperRollWidth = 76;  // 40 characters
    Sale.PrintDrawerOpenSlip();
    EXPECT_EQ(LocalSet.LineWidth, 40);
    for (const auto& row : {"[ ] " + std::string(36, '_'), std::string(40, '_'), "x" + std::string(39, '_')})
        EXPECT_TRUE(HasRow(row)) << row;
    Head.PaperRollWidth = 22;  // 11 characters
    WriteText(Device, "");
    Sale.PrintPayoutReceipt("Porto", -12.50f);
    EXPECT_EQ(LocalSet.LineWidth, 11);
    // "-12,50 kr. " is exactly 11 characters, so the label in front of it is what gives way.
    EXPECT_TRUE(HasRow("-12,50 kr. "));
}

TEST_F(PayoutSlipTest, WithoutAPrinterNothingPrintsAndNothingIsSaid) {
    std::remove(Device.c_str());
    // The driver is told of no message to expect, and Fail turns whatever it reports into a test
    // failure.
    CTestDriver driver(Fail);
    Sale.PrintPayoutReceipt("Porto", -12.50f);
    Sale.PrintDrawerOpenSlip();
    // The removed device file must not come back: printing may not create it.
    EXPECT_FALSE(FileExists(Device));
    EXPECT_EQ(GetProfileString("windows", "device"), Device + ",ESC/POS," + Device);  // put back
}
}  // namespace
