// Customers to and from text: the two line layouts, the strict reading of a file, the export
// and the import as one change of both files, and both runs from the customer list.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "customers/customer_export.h"
#include "customers/customer_list.h"
#include "customers/customer_text.h"
#include "screen_png.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "resources/customer_export.h"
#include "resources/customer_list.h"
#include "store/customers/customer_fixture.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Splits at each tab and keeps empty cells, so a line with 49 tabs gives 50 cells and an empty
// line gives one. It knows nothing of quotes: a tab inside a quoted text would split too, so it
// suits lines without such texts.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    size_t at = 0;
    while (true) {
        const size_t tab = line.find('\t', at);
        cells.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return cells;
        at = tab + 1;
    }
}

std::string FileText(const std::string& path) {
    const auto bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A failed ASSERT leaves just this helper; the failure is recorded, but the calling test goes on.
void WriteText(const std::string& path, const std::string& text) {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(file.Write(text.data(), static_cast<uint32_t>(text.size())));
}

// The first card is left empty and the second filled, so a test can tell the two groups of card
// columns apart. The notes hold a line break, which the one-line layout has to carry. The amounts
// are exact in a float, so they print without rounding noise.
CCustomer Anna() {
    CCustomer c = MakeCustomer("Anna Berg", "Berg ApS", "555-0101");
    SetFieldText(c.Address, "Storgade 1");
    SetFieldText(c.City, "Aarhus");
    SetFieldText(c.State, "DK");
    SetFieldText(c.PostalCode, "8000");
    c.Balance = 12.5f;
    c.Points = 40;
    c.PurchaseCount = 4;
    c.PurchaseTotal = 100;
    SetFieldText(c.Notes, "Line 1\r\nLine 2");
    SetFieldText(c.Cards[1].NameOnCard, "ANNA BERG");
    SetFieldText(c.Cards[1].Expiry, "1227");
    SetFieldText(c.Cards[1].CardNumber, "4111111111111111");
    SetFieldText(c.Cards[1].Verification, "123");
    return c;
}

// Lifts the limit of the file size this process may write while it lives, so that a write
// past it fails as on a full disk.
struct CFileSizeLimit {
    explicit CFileSizeLimit(rlim_t most) {
        getrlimit(RLIMIT_FSIZE, &Before);
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write returns an error that the code under test can handle. It must be ignored before
        // the limit is set, and it stays ignored afterwards.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Before;
        // Lowers the soft limit alone. A process without special rights cannot raise its hard
        // limit again, so the destructor could not restore that one.
        limit.rlim_cur = most;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Before); }
    rlimit Before{};
};

class CustomerTextTest : public CustomerStoreTest {
protected:
    // The locale belongs to the whole process and some tests switch it to Danish, so it is set
    // both before and after each test.
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
    }
    void TearDown() override {
        SetUserLocale("en_US");
        CustomerStoreTest::TearDown();
    }
    // A pick with nothing set takes every customer, which makes this the source for exports that
    // are not about choosing.
    static std::vector<CCustomerSlot> AllSlots() { return PickCustomerSlots(CCustomerExportPick{}); }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value; after
    // a failed write the text of whatever file is there is still returned.
    std::string Export(bool full) {
        const std::string path = Data + "Customer.txt";
        std::string failure;
        EXPECT_TRUE(WriteCustomerText(path, full, AllSlots(), {}, failure)) << failure;
        return FileText(path);
    }
    // As the customer list imports: the file checked whole, then its good lines stored.
    static std::string Import(const std::string& text) { return StoreCheckedCustomers(text, CheckCustomerText(text)); }
    static CCustomer Stored(uint16_t id) {
        CCustomer c;
        EXPECT_TRUE(c.ReadById(id)) << id;
        return c;
    }
};

TEST_F(CustomerTextTest, AnAddressLineIsTheSixAddressTexts) {
    const std::string line = CustomerAddressLine(Anna());
    EXPECT_EQ(line, "Anna Berg\tBerg ApS\tStorgade 1\tAarhus\tDK\t8000\r\n");
    // 39 characters of text, 5 tabs and the 2 of the line end make 46; there is no tab after the
    // last column.
    EXPECT_EQ(line.size(), 46u);
}

TEST_F(CustomerTextTest, AFullLineHasFiftyColumnsWithMoneyInTheLocaleAndTheTotalWithAPoint) {
    struct LocaleCase {
        const char* Locale;
        const char* Balance;
    };
    // The balance follows the user's locale, while the purchase total must read 100.000000 in
    // both, so a test in one locale would not show the difference.
    for (const LocaleCase& l : {LocaleCase{"en_US", "12.50"}, LocaleCase{"da_DK", "12,50"}}) {
        SetUserLocale(l.Locale);
        std::string line = CustomerFullLine(Anna());
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        // The line end is cut off first, or it would stick to the last cell.
        line.resize(line.size() - 2);
        const auto cells = Cells(line);
        ASSERT_EQ(cells.size(), 50u) << l.Locale;
        EXPECT_EQ(cells[0], "Anna Berg");
        EXPECT_EQ(cells[6], "555-0101");
        EXPECT_EQ(cells[18], "0");
        EXPECT_EQ(cells[19], "");
        EXPECT_EQ(cells[24], l.Locale == std::string("en_US") ? "0.00" : "0,00");
        EXPECT_EQ(cells[26], l.Balance);
        // A real line break would end the customer's line early, so the notes carry a mark in its
        // place.
        EXPECT_EQ(cells[27], "Line 1<rn>Line 2");
        EXPECT_EQ(cells[29], "40");
        EXPECT_EQ(cells[30], "4");
        EXPECT_EQ(cells[31], "100.000000") << l.Locale;
        EXPECT_EQ(cells[32], "") << "card 0 is empty";
        // Each card takes six columns: the first card starts at 32 and the second at 38, with its
        // number at 40 and its verification number at 41.
        EXPECT_EQ(cells[38], "ANNA BERG");
        EXPECT_EQ(cells[39], "1227");
        // The customer does hold both numbers in memory; they are left empty by the export, not by
        // missing data.
        EXPECT_EQ(cells[40], "") << "no card number";
        EXPECT_EQ(cells[41], "") << "no verification number";
    }
}

TEST_F(CustomerTextTest, TextsThatWouldShiftColumnsOrReadAsFormulasComeBackAsTheyWere) {
    // A tab or a leading double quote needs quoting, and a start of =, +, - or @ gets an
    // apostrophe in front. Texts that begin with an apostrophe of their own are here because
    // reading must not strip it as if the export had added it.
    const char* const texts[] = {"tab\there", "\"quoted\" start", "inner \"quote\"", "=SUM(A1:A9)", "+45 1234",
                                 "-5", "@home", "'s-Hertogenbosch", "'plain", "lone\rCR"};
    for (const char* text : texts) {
        CCustomer c = MakeCustomer(text);
        // The notes mix both kinds of line end. The bare line feed before "third" comes back as a
        // carriage return and line feed, so notes return with one kind.
        SetFieldText(c.Notes, std::string(text) + "\r\nnext\tline\nthird");
        SetFieldText(c.Cards[0].Street, text);
        const std::string line = CustomerFullLine(c);
        // A full line and an address line go into one text, as the reader takes each line by the
        // columns it has, not by a layout for the whole file.
        const CCustomerTextRead read = ReadCustomerText(line + CustomerAddressLine(c));
        // The count can be wrong with no problem reported, so the message looks before it takes
        // the first problem.
        ASSERT_EQ(read.Customers.size(), 2u) << text << ": " << (read.Problems.empty() ? "" : read.Problems[0]);
        EXPECT_EQ(FieldText(read.Customers[0].Name), text);
        EXPECT_EQ(FieldText(read.Customers[0].Notes), std::string(text) + "\r\nnext\tline\r\nthird");
        EXPECT_EQ(FieldText(read.Customers[0].Cards[0].Street), text);
        EXPECT_EQ(FieldText(read.Customers[1].Name), text);
    }
    // Ten characters cover both cells with their added apostrophes and tabs: 5 + 1 + 3 + 1.
    EXPECT_EQ(CustomerAddressLine(MakeCustomer("=1+1", "@x")).substr(0, 10), "'=1+1\t'@x\t");
    EXPECT_EQ(CustomerAddressLine(MakeCustomer("a\tb")).substr(0, 6), "\"a\tb\"\t");
}

TEST_F(CustomerTextTest, EachLineFillsItsOwnColumnsAndTheLastNeedsNoLineEnd) {
    // Covers an address line, a blank line that is skipped without a report, a line ended by a
    // bare line feed, and a last line with no end. The 60 tabs put the final text in column 60,
    // past the last known column 49, where it is dropped without a complaint.
    const std::string text =
        "Anna Berg\tBerg ApS\tStorgade 1\tAarhus\tDK\t8000\r\n"
        "\r\n"
        "Bo\t\t\t\t\t\t555-0202\tx\tbo@example.com\n"
        "Cy" + std::string(60, '\t') + "ignored past 49";
    const CCustomerTextRead read = ReadCustomerText(text);
    // The message is built only when the check fails, so the first problem is not touched while
    // the list is empty.
    EXPECT_TRUE(read.Problems.empty()) << read.Problems[0];
    ASSERT_EQ(read.Customers.size(), 3u);
    const CCustomer& anna = read.Customers[0];
    EXPECT_EQ(FieldText(anna.PostalCode), "8000");
    EXPECT_EQ(FieldText(anna.Phone), "");
    // A customer read from text has no id until it is stored, and columns its line lacks keep the
    // values of an empty customer: no recent invoice, no birthday.
    EXPECT_EQ(anna.Id, 0);
    EXPECT_EQ(anna.RecentInvoices[0], 0xFFFFFFFFu);
    EXPECT_FALSE(anna.Birthday.IsValid());
    EXPECT_EQ(FieldText(read.Customers[1].Email), "bo@example.com");
    EXPECT_EQ(FieldText(read.Customers[1].Company), "");
    EXPECT_EQ(FieldText(read.Customers[2].Name), "Cy");
}

TEST_F(CustomerTextTest, ABadFieldLeavesItsLineOutAndIsReported) {
    struct BadCase {
        int Column;
        const char* Value;
        const char* Why;
    };
    // Several values would pass if they were cut to their field's width before the range check:
    // 256 in one byte is 0, and 40000 in a signed 16-bit number is -25536. "100,5" fails because
    // the total takes a point in any locale. Reports count cards from 1, so column 34 is card 1
    // and column 40 is card 2.
    const BadCase kCases[] = {
        {18, "9", "the price level \"9\" is not 0-7"},
        {18, "300", "the price level \"300\" is not 0-7"},
        {18, "12abc", "the price level \"12abc\" is not 0-7"},
        {22, "256", "the flags \"256\" is not 0-255"},
        {26, "abc", "the balance \"abc\" is not an amount"},
        {29, "40000", "the points \"40000\" are not a whole number from -32768 to 32767"},
        {31, "100,5", "the purchase total \"100,5\" is not a number"},
        {34, "4111 1111", "the card number of card 1 holds a blank; it may hold digits only"},
        {40, "4111-1111", "the card number of card 2 holds \"-\"; it may hold digits only"},
        {34, "411111111111111111111111", "the card number of card 1 is longer than 23 digits"},
        {3, "x123456789012345678901234", "the city is longer than 23 characters"},
        {1, "\"open quote", "a double quote is not closed where its column ends"},
    };
    for (const BadCase& c : kCases) {
        // As many tabs as the column's number, put after the name in column 0, land the value in
        // that column.
        const std::string columns = std::string(static_cast<size_t>(c.Column), '\t') + c.Value;
        // Good lines stand on both sides of two bad ones, so each case also shows that reading
        // goes on after a problem and that the line numbers stay right.
        const CCustomerTextRead read = ReadCustomerText("Good\r\nBad" + columns + "\r\n\tnameless\r\nAlso good");
        EXPECT_EQ(read.Customers.size(), 2u) << c.Why;
        ASSERT_EQ(read.Problems.size(), 2u) << c.Why;
        EXPECT_EQ(read.Problems[0], std::string("Line 2: ") + c.Why);
        EXPECT_EQ(read.Problems[1], "Line 3: no name");
    }
    EXPECT_EQ(CustomerImportReport({"Line 4: no name"}, 0),
              "These lines of the customer file were not imported:\n\nLine 4: no name\n");
    EXPECT_EQ(CustomerImportReport({}, 0), "");
    // One is one.
    EXPECT_EQ(CustomerImportReport({}, 1),
              "1 card number could not be stored safely on this register and was left out.\n");
    EXPECT_EQ(CustomerImportReport({}, 2),
              "2 card numbers could not be stored safely on this register and were left out.\n");
    // One more than the report lists: 30 lines are named and the last is just counted.
    const std::vector<std::string> many(31, "Line 9: no name");
    const std::string report = CustomerImportReport(many, 0);
    EXPECT_TRUE(report.ends_with("no name\n... and 1 more line\n")) << report;
}

TEST_F(CustomerTextTest, ALargeFileIsCheckedInHalvesWithItsLinesNumberedAsOne) {
    // Over a megabyte: the second half is checked on a thread of its own.
    std::string text;
    const int lines = 12000;
    for (int n = 1; n <= lines; ++n) {
        if (n == 2 || n == 11000) text += "\tnameless\r\n";
        else text += "Customer " + std::to_string(n) + "\t" + std::string(45, 'x') + "\t" + std::string(45, 'y') + "\r\n";
    }
    // Keeps the test honest: with shorter lines the text could drop below the size and the split
    // would no longer be tried.
    ASSERT_GT(text.size(), size_t{1} << 20);
    const CCustomerTextCheck check = CheckCustomerText(text);
    EXPECT_EQ(check.Problems, (std::vector<std::string>{"Line 2: no name", "Line 11000: no name"}));
    ASSERT_EQ(check.Good.size(), static_cast<size_t>(lines - 2));
    EXPECT_TRUE(std::is_sorted(check.Good.begin(), check.Good.end()));
    EXPECT_EQ(text.compare(check.Good[10998], 15, "Customer 11001\t"), 0) << "the lines after the middle in order";
    // Stored from what the check kept of both halves, each customer from its own line.
    EXPECT_NE(StoreCheckedCustomers(text, check), "");
    for (const auto& [id, name] : {std::pair<uint16_t, const char*>{1, "Customer 1"}, {2, "Customer 3"},
                                   {10998, "Customer 10999"}, {10999, "Customer 11001"}, {11998, "Customer 12000"}}) {
        const CCustomer stored = Stored(id);
        EXPECT_EQ(FieldText(stored.Name), name) << id;
        EXPECT_EQ(FieldText(stored.Address), std::string(45, 'y')) << id;
    }
}

TEST_F(CustomerTextTest, NumbersReadInTheirWidthsAndTheTotalInTheCLocale) {
    for (const char* locale : {"en_US", "da_DK"}) {
        SetUserLocale(locale);
        std::string money = locale == std::string("en_US") ? "12.50" : "12,50";
        // The level is in column 18, the terms in 20, the club in 21, the flags in 22, the mailing
        // list in 23 and the balance in 26. The club column says 0 while the flags say 131, so the
        // flags decide when both are there.
        std::string line = "Anna\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t7\t\t3\t0\t131\t9\t\t\t" + money +
                           "\t\t\t-5\t65535\t100.000000";
        const CCustomerTextRead read = ReadCustomerText(line);
        ASSERT_EQ(read.Customers.size(), 1u) << locale << (read.Problems.empty() ? "" : read.Problems[0]);
        const CCustomer& c = read.Customers[0];
        EXPECT_EQ(c.PriceLevel, 7);
        EXPECT_EQ(c.PaymentTerms, 3);
        EXPECT_EQ(c.Flags, 131);
        EXPECT_EQ(c.MailingList, 9);
        EXPECT_FLOAT_EQ(c.Balance, 12.5f);
        EXPECT_EQ(c.Points, -5);
        // The purchase count uses all of an unsigned 16-bit number, while the points are signed;
        // read as signed, 65535 would not fit.
        EXPECT_EQ(c.PurchaseCount, 65535);
        EXPECT_FLOAT_EQ(c.PurchaseTotal, 100.0f) << locale;
    }
    // Without the flags column the club column sets its bit.
    const CCustomerTextRead club = ReadCustomerText("Anna\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t0\t\t0\t2");
    ASSERT_EQ(club.Customers.size(), 1u);
    EXPECT_EQ(club.Customers[0].Flags, kCustomerClubMember);
}

TEST_F(CustomerTextTest, AFullExportImportsIntoAnEmptyStoreAsOneChangeOfBothFiles) {
    CCustomer anna = Anna();
    // 131 is 0x83 and -5 is 0xFFFB, values that are easy to find again in the raw bytes of the
    // record file below.
    anna.Flags = 131;
    anna.Points = -5;
    ASSERT_TRUE(anna.Add());
    ASSERT_EQ(AddCustomer("Bo Lund", "Lund & Co", "555-0202"), 2);
    ASSERT_EQ(AddCustomer("Cy =Sum", "+Plus"), 3);
    ASSERT_EQ(AddCustomer("Dot"), 4);
    CCustomer gone;
    gone.Id = 2;
    ASSERT_TRUE(gone.Delete());  // Dot moves into the second place
    // The export has to come before the customer files are made anew, as that empties the store it
    // reads from.
    const std::string text = Export(true);
    CreateCustomerFiles();

    EXPECT_EQ(Import(text), "");
    EXPECT_EQ(ReadBytes(IndexPath()).size(), 2280u);
    // Three records of 1288 bytes with nothing before them, which is why the first record's flags
    // are byte 0 of the file.
    EXPECT_EQ(ReadBytes(RecordPath()).size(), 3864u);
    const auto header = ReadFirstBytes(IndexPath(), 8);
    // Two 16-bit numbers, low byte first: 3 and 4, after three customers were given ids 1 to 3.
    EXPECT_EQ(std::vector<uint8_t>(header.begin() + 4, header.end()), (std::vector<uint8_t>{3, 0, 4, 0}));
    const auto records = ReadBytes(RecordPath());
    EXPECT_EQ(records[0], 0x83);
    // 12.5 as a float is 0x41480000 and 100 is 0x42C80000, both stored low byte first.
    EXPECT_EQ(std::vector<uint8_t>(records.begin() + 32, records.begin() + 36), (std::vector<uint8_t>{0, 0, 0x48, 0x41}));
    EXPECT_EQ(std::vector<uint8_t>(records.begin() + 36, records.begin() + 40), (std::vector<uint8_t>{0, 0, 0xC8, 0x42}));
    EXPECT_EQ(std::vector<uint8_t>(records.begin() + 8, records.begin() + 10), (std::vector<uint8_t>{0xFB, 0xFF}));
    EXPECT_EQ(records[984], 1) << "the birthday is unset";

    const CCustomer first = Stored(1);
    EXPECT_EQ(FieldText(first.Name), "Anna Berg");
    EXPECT_EQ(FieldText(first.Notes), "Line 1\r\nLine 2");
    EXPECT_EQ(FieldText(first.Cards[1].NameOnCard), "ANNA BERG");
    EXPECT_EQ(FieldText(first.Cards[1].CardNumber), "") << "card numbers never leave the store";
    EXPECT_EQ(FieldText(first.Cards[1].Verification), "");
    EXPECT_EQ(FieldText(Stored(2).Name), "Dot") << "ids in file order";
    EXPECT_EQ(FieldText(Stored(3).Name), "Cy =Sum");
    EXPECT_EQ(FieldText(Stored(3).Company), "+Plus");

    // Import does not look for customers already there. The second run gives ids 4 to 6, so the
    // third line of the file becomes customer 6.
    EXPECT_EQ(Import(text), "");
    EXPECT_EQ(FieldText(Stored(6).Name), "Cy =Sum") << "the same file twice doubles the customers";
}

TEST_F(CustomerTextTest, ImportedCardNumbersAreSealedAndVerificationNumbersDropped) {
    // 32 tabs put the next text in the first card's first column, its number in 34 and its
    // verification number in 35.
    const std::string cards(32, '\t');
    // Dropping the verification number is no problem to report, so the answer stays empty.
    EXPECT_EQ(Import("Anna" + cards + "ANNA\t1227\t4111111111111111\t987\t8000\tStorgade"), "");
    const CCustomer anna = Stored(1);
    // The field holds a marker in place of the number, so code that needs the number has to ask
    // GetCardNumber and check its result.
    EXPECT_TRUE(IsSecretMarker(FieldText(anna.Cards[0].CardNumber)));
    EXPECT_EQ(FieldText(anna.Cards[0].Verification), "");
    std::string number;
    EXPECT_EQ(anna.GetCardNumber(0, number), SecretResult::Ok);
    EXPECT_EQ(number, "4111111111111111");
    const auto records = ReadBytes(RecordPath());
    // Searches the raw file as well, since the number could be hidden from the field and still be
    // written somewhere in the record.
    EXPECT_EQ(std::search(records.begin(), records.end(), number.begin(), number.end()), records.end());
}

TEST_F(CustomerTextTest, AFileThatWouldPassTheLimitIsRefusedWhole) {
    // Leaves two places for three customers. The import must not fill them and drop the third, so
    // the file is refused before anything is written.
    WriteCustomerFiles(Data, kMaxCustomers - 2);
    // The files were written without the store, so it is started again to take them up.
    StartCustomerStore();
    const auto before = ReadBytes(IndexPath());
    EXPECT_EQ(Import("A\r\nB\r\nC\r\n"), "The file holds 3 customers; 2 more can be stored.\n\nNothing imported.");
    EXPECT_EQ(ReadBytes(IndexPath()), before);
}

TEST_F(CustomerTextTest, AStoreThatFailsPartWayPutsBothFilesBack) {
    AddCustomer("Anna");
    AddCustomer("Bo");
    const auto index = ReadBytes(IndexPath());
    const auto records = ReadBytes(RecordPath());
    std::string text;
    // Far more customers than the limit leaves room for, so the failure comes after some of them
    // could already be written.
    for (int n = 0; n < 600; ++n) text += "Customer " + std::to_string(n) + "\r\n";
    CCustomerTextRead read = ReadCustomerText(text);
    std::string said;
    {
        // Leaves room in the record file for roughly 100 of the 600 new customers. The block ends
        // the limit before the files are compared and before the last customer is added, which has
        // to write again.
        CFileSizeLimit limit(records.size() + 100 * sizeof(CCustomer));
        said = StoreImportedCustomers(read);
    }
    EXPECT_EQ(said, "The customer files could not be written; they were put back as they were.\n\nNothing imported.");
    EXPECT_EQ(ReadBytes(IndexPath()), index);
    EXPECT_EQ(ReadBytes(RecordPath()), records);
    // Reads the index from disk again, so the count checked is the one put back in the file, not
    // one kept in memory.
    RefreshCustomerIndex(true);
    EXPECT_EQ(CustomerIndex.Count, 2);
    // The failed import used up no ids: the next customer follows directly after the two that were
    // there.
    EXPECT_EQ(AddCustomer("Cy"), 3);
}

TEST_F(CustomerTextTest, AnExportThatCannotBeWrittenLeavesTheOldFile) {
    for (int n = 0; n < 50; ++n) AddCustomer("Customer " + std::to_string(n));
    const std::string path = Data + "Customer.txt";
    WriteText(path, "old");
    std::string failure;
    {
        // A full line has at least 49 tabs and a line end, 51 bytes, so 50 customers need over
        // 2500 bytes and cannot fit in 1000. The old file is written before the limit starts.
        CFileSizeLimit limit(1000);
        EXPECT_FALSE(WriteCustomerText(path, true, AllSlots(), {}, failure));
        std::string listed;
        EXPECT_FALSE(WriteCustomerTextFile(path, std::string(5000, 'x'), listed)) << "the List Builder's export";
        // Both ways of exporting must give the same words for the same failure.
        EXPECT_EQ(listed, failure);
    }
    EXPECT_EQ(failure, "The customers could not be written to " + path + ".\n\nThe file was not changed.");
    EXPECT_EQ(FileText(path), "old");
    // After a failed write neither a damaged export nor a half-written file beside it may stay
    // behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A missing folder fails earlier, when the file is made, and has a message of its own.
    EXPECT_FALSE(WriteCustomerText(Data + "no/such/Customer.txt", false, AllSlots(), {}, failure));
    EXPECT_NE(failure.find("could not be made"), std::string::npos);
}

// ---- From the customer list ----

class CustomerListTextTest : public CustomerTextTest {
protected:
    void SetUp() override {
        CustomerTextTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        // Levels and lists are spread so that each filter has a known answer: customers 3 and 5
        // have price level 2, and customer 4 alone is on mailing list 7.
        for (int n = 1; n <= 6; ++n) {
            CCustomer c = n == 3 ? Anna() : MakeCustomer("Customer " + std::to_string(n));
            c.PriceLevel = n == 3 || n == 5 ? 2 : 0;
            c.MailingList = n == 4 ? 7 : 0;
            ASSERT_TRUE(c.Add());
        }
    }
    // Runs the action inside the open list window and then closes it. A failed ASSERT in an action
    // returns from the action alone, so the OK click still follows and DoModal can return.
    void Run(const std::function<void(CWindowProbe&)>& action) {
        CCustomerList window;
        Driver.OnDialog(IDD_CUSTOMER_LIST, [&](CWindowProbe& d) {
            action(d);
            if (d.Window()->IsWindow()) d.Click(IDOK);
        });
        window.DoModal();
    }
    // Lets the posted count and end of a run arrive.
    void WaitForRun(CWindowProbe& d) {
        // The run's messages arrive only while the driver pumps, so a plain sleep would never see
        // the end. Both signs must hold, the count hidden and OK enabled; 3000 turns of 5 ms give
        // it at least 15 seconds before the check below fails.
        for (int n = 0; n < 3000 && (d.IsVisible(IDC_CL_COUNT) || !d.IsEnabled(IDOK)); ++n) {
            Driver.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(d.IsVisible(IDC_CL_COUNT));
    }
    // Exports with the choice, the list in the given mode; the file's lines.
    std::vector<std::string> ExportFrom(CWindowProbe& d, int choice) {
        const std::string path = Data + "Customer.txt";
        // Both answers must be ready before the command, which asks for the file first and for the
        // choice second.
        Driver.OnFileDialog([path](const CFileDialog&) { return path; });
        Driver.OnDialog(IDD_CUSTOMER_EXPORT, [choice](CWindowProbe& e) { e.Click(IDC_CE_FIRST_CHOICE + choice); });
        d.Command(ID_CL_EXPORT);
        WaitForRun(d);
        std::vector<std::string> lines;
        const std::string text = FileText(path);
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            // Keeps the text before the first tab, the customer's name; this relies on each
            // exported line having a tab.
            lines.push_back(text.substr(at, text.find('\t', at) - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }
    CUiDriver Driver;
};

TEST_F(CustomerListTextTest, ExportAsksForTheFileThenTheChoiceAndWritesOnAThread) {
    Run([&](CWindowProbe& d) {
        EXPECT_FALSE(d.Window()->GetMenu()->GetMenuState(ID_CL_EXPORT, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(d.Window()->GetMenu()->GetMenuState(ID_CL_IMPORT, MF_BYCOMMAND) & MF_GRAYED);
        const std::string path = Data + "Customer.txt";
        Driver.OnFileDialog([&](const CFileDialog& f) {
            EXPECT_FALSE(f.OpenFile);
            EXPECT_EQ(f.FileName, "Customer.txt");
            EXPECT_EQ(f.DefaultExt, "txt");
            EXPECT_EQ(f.Filter, "Customer (*.txt)|*.txt|All Files (*.*)|*.*||");
            EXPECT_TRUE(f.Flags & OFN_OVERWRITEPROMPT);
            EXPECT_TRUE(f.Flags & OFN_HIDEREADONLY);
            return path;
        });
        Driver.OnDialog(IDD_CUSTOMER_EXPORT, [&](CWindowProbe& e) {
            EXPECT_EQ(e.Caption(), "Export Customer Information");
            const char* const buttons[] = {"Export All Addresses", "Export Listed Address", "Export All Information",
                                           "Export Listed Information"};
            for (int n = 0; n < 4; ++n) EXPECT_EQ(e.Text(IDC_CE_FIRST_CHOICE + n), buttons[n]);
            ExpectTidyWindow(e, IDD_CUSTOMER_EXPORT, "export");
            EXPECT_TRUE(e.SavePng(ScreenPng("customer_export")));
            e.Click(IDCANCEL);
        });
        // The file was already named when the choice was cancelled, so naming it must not create
        // it.
        d.Command(ID_CL_EXPORT);
        EXPECT_FALSE(std::filesystem::exists(path)) << "Cancel exports nothing";

        // The filter is set on purpose: choice 0 has to pass over it and still export all six.
        d.Click(IDC_CL_LEVELS + 2);
        const auto lines = ExportFrom(d, 0);
        EXPECT_EQ(lines.size(), 6u) << "choice 0 takes every customer";
        // 17 characters for each of the two bare customers and 46 for the third make the 80
        // compared.
        EXPECT_EQ(FileText(path).substr(0, 80),
                  "Customer 1\t\t\t\t\t\r\nCustomer 2\t\t\t\t\t\r\n"
                  "Anna Berg\tBerg ApS\tStorgade 1\tAarhus\tDK\t8000\r\n");
        EXPECT_EQ(d.Checked(IDC_CL_LIST_ALL), 1);
        EXPECT_EQ(d.RowCount(IDC_CL_LIST), 6);
        EXPECT_TRUE(d.IsEnabled(IDC_CL_NEW));
        EXPECT_TRUE(Driver.MessageBoxTexts().empty());

        // The export put the list back to showing all, as checked above, so the level has to be
        // chosen again.
        d.Click(IDC_CL_LEVELS + 2);
        EXPECT_EQ(ExportFrom(d, 1), (std::vector<std::string>{"Anna Berg", "Customer 5"})) << "price level 2 only";
    });
}

TEST_F(CustomerListTextTest, AListedExportFollowsTheLevelSearchAndMailingList) {
    // Replaces the six customers with 400 whose names count from 0, which is why id 5 is "Customer
    // 4" in the answers below.
    WriteCustomerFiles(Data, 400);
    StartCustomerStore();
    ASSERT_EQ(AddCustomer("Anna Berg", "Berg ApS"), 401);
    ASSERT_TRUE(ChangeCustomer(401, [](CCustomer& c) {
        c.PriceLevel = 5;
        c.MailingList = 7;
    }));
    ASSERT_TRUE(ChangeCustomer(5, [](CCustomer& c) { c.PriceLevel = 5; }));
    Run([&](CWindowProbe& d) {
        d.Click(IDC_CL_LEVELS + 5);
        EXPECT_EQ(ExportFrom(d, 1), (std::vector<std::string>{"Customer 4", "Anna Berg"}));

        d.SetText(IDC_CL_SEARCH, "customer");
        d.Focus(IDC_CL_SEARCH);
        d.Key(VK_RETURN);
        // The search finds the names whatever the case of their letters, and the customer added
        // last does not match, so 400 of the 401 are exported.
        EXPECT_EQ(ExportFrom(d, 3).size(), 400u) << "the search without its row limit";

        d.SetText(IDC_CL_MAILING, "7");
        EXPECT_EQ(ExportFrom(d, 1), std::vector<std::string>{"Anna Berg"});
        d.Click(IDC_CL_MAILING_MODE);
        Driver.ExpectMessageBox("Enter a mailing list#", IDOK);
        d.SetText(IDC_CL_MAILING, "");
        EXPECT_TRUE(ExportFrom(d, 1).empty()) << "an empty mailing-list box takes nobody";
    });
}

TEST_F(CustomerListTextTest, ARunHoldsTheWindowAndItsButtonsUntilItEnds) {
    Run([&](CWindowProbe& d) {
        // Another register holding the customer file keeps the export waiting.
        CFile held;
        // Held open for reading and writing, the file keeps the export's thread waiting, so the
        // checks below see the run in progress however fast the machine is.
        ASSERT_EQ(LocalSet.OpenFile(held, LocalSet.GetFileName("Customers"), OpenFlags::ReadWrite), 0);
        const std::string path = Data + "Customer.txt";
        Driver.OnFileDialog([path](const CFileDialog&) { return path; });
        Driver.OnDialog(IDD_CUSTOMER_EXPORT, [](CWindowProbe& e) { e.Click(IDC_CE_FIRST_CHOICE + 2); });
        d.Command(ID_CL_EXPORT);
        EXPECT_TRUE(d.IsVisible(IDC_CL_COUNT));
        for (int id : {IDOK, IDC_CL_NEW, IDC_CL_EDIT, IDC_CL_DELETE, IDC_CL_BALANCE, IDC_CL_PAYMENT})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        // Escape and the close box are two separate ways out, and a run has to block both, not
        // just the disabled OK button.
        d.Key(VK_ESCAPE);
        d.Close();
        EXPECT_TRUE(d.Window()->IsWindow()) << "the window stays while the run works on it";
        Driver.ExpectMessageBox("Customers are being exported or imported.", IDOK);
        d.Command(ID_CL_IMPORT);
        // Must come before the wait: the run cannot end while the file is held.
        held.Close();
        WaitForRun(d);
        EXPECT_TRUE(d.IsEnabled(IDOK));
        EXPECT_TRUE(d.IsEnabled(IDC_CL_BALANCE));
        // The count is hidden by now but keeps its last text, the number of customers exported.
        EXPECT_EQ(d.Text(IDC_CL_COUNT), "6");
        EXPECT_EQ(Cells(FileText(path).substr(0, FileText(path).find("\r\n"))).size(), 50u);
    });
}

TEST_F(CustomerListTextTest, ImportAsksFirstThenStoresTheGoodLinesAndReportsTheRest) {
    const std::string path = Data + "New customers.txt";
    // 18 tabs put the 9 in the price level column, where 7 is the highest allowed, so the middle
    // line fails between two good ones.
    WriteText(path, "Eva\tEva AB\r\nBad\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t9\r\nFia");
    Run([&](CWindowProbe& d) {
        // The first try is cancelled at the question, so no file dialog may appear; its answer is
        // registered only for the second try.
        Driver.ExpectMessageBox("Import Addresses\n\nImports tab delimited text files", IDCANCEL);
        d.Command(ID_CL_IMPORT);
        Driver.ExpectMessageBox("As always, if you have any questions, send us an email for a fast\nresponse.\n", IDOK);
        Driver.OnFileDialog([&](const CFileDialog& f) {
            EXPECT_TRUE(f.OpenFile);
            EXPECT_EQ(f.FileName, "Customer.txt");
            EXPECT_EQ(f.Filter, "Customer (*.txt)|*.txt|All Files (*.*)|*.*||");
            return path;
        });
        Driver.ExpectMessageBox(
            "These lines of the customer file were not imported:\n\nLine 2: the price level \"9\" is not 0-7\n", IDOK);
        d.Command(ID_CL_IMPORT);
        WaitForRun(d);
        // Six customers and the two good lines make 8 rows, while the count below also includes
        // the refused line and ends at 3.
        EXPECT_EQ(d.RowCount(IDC_CL_LIST), 8);
        EXPECT_EQ(d.Text(IDC_CL_COUNT), "3");
    });
    // The refused line takes no id, so the two new customers are 7 and 8.
    EXPECT_EQ(FieldText(Stored(7).Name), "Eva");
    EXPECT_EQ(FieldText(Stored(8).Name), "Fia");
    EXPECT_TRUE(std::filesystem::exists(path)) << "the shop's own file is not claimed";
}

}  // namespace
