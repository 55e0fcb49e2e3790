// The mailing-list builder: which customers its filters and searches list, the row texts, the
// mailing number, the marks and the export.
#include <filesystem>

#include "customers/customer_list_work.h"
#include "customers/list_builder.h"
#include "customers/list_builder_dlg.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "store/localset.h"
#include "platform/text.h"
#include "resources/list_builder.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "sale/sale.h"
#include "screen_png.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "support/mail_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// What the progress windows of the work were told: the ranges started and the last position.
struct CProgressLog {
    // One entry per Start, so comparing with a vector of one value also shows that a single
    // progress window was started.
    std::vector<int32_t> Ranges;
    // The -1 tells "no position was reported" apart from position 0.
    int32_t LastPos = -1;
};
// Global because the progress objects are made inside the code under test, where a test can't
// reach them; the log outlives them.
CProgressLog ProgressLog;

// Takes the place of a progress window and notes the first range and first position; the second
// ones and the text are dropped.
class CRecordingProgress : public CProgress {
public:
    void Start(int32_t range1, int32_t, const std::string&) override { ProgressLog.Ranges.push_back(range1); }
    void SetPos(int32_t pos1, int32_t) override { ProgressLog.LastPos = pos1; }
};

// Records the progress windows while it lives.
struct CProgressRecorder {
    CProgressRecorder() {
        // Cleared first, so that entries from an earlier recorder can't satisfy the checks of this
        // one.
        ProgressLog = CProgressLog();
        SetProgressMaker([](CWnd*) { return std::make_unique<CRecordingProgress>(); });
    }
    // As a destructor this also runs when an ASSERT leaves the test early, so the recording maker
    // doesn't stay in place for later tests.
    ~CProgressRecorder() { SetProgressMaker(nullptr); }
};

// Starts each test with one stored customer, Anna, whose values the expected rows, exports and
// labels are built from. She has 4 purchases for 100 in total, an average of 25, owes 12.50, is
// marked, and has no mailing number or last mailing.
class ListBuilderTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        InitNumberFormats();
        // The table is global, so it is replaced before the default terms are built; terms changed
        // by an earlier test would otherwise remain.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetFieldText(Head.PriceLevelNames[0], "Retail");
        // Anna's PriceLevel of 1 is an index into these names, so her rows show "Wholesale".
        SetFieldText(Head.PriceLevelNames[1], "Wholesale");
        CCustomer anna = MakeCustomer("Anna Berg", "Berg ApS");
        SetFieldText(anna.Address, "Storgade 1");
        SetFieldText(anna.City, "Aarhus");
        SetFieldText(anna.State, "DK");
        SetFieldText(anna.PostalCode, "8000");
        SetFieldText(anna.Email, "anna@example.com");
        anna.PurchaseCount = 4;
        anna.PurchaseTotal = 100;
        anna.Balance = 12.5f;
        anna.PriceLevel = 1;
        anna.Flags = kCustomerMarked;
        anna.Birthday = CDateTime::FromParts(1980, 3, 9);
        ASSERT_TRUE(anna.Add());
        Anna = anna.Id;
    }
    void TearDown() override {
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }
    // Goes to the store for the record, so the checks see what was saved. It uses EXPECT because
    // ASSERT needs a function returning void; after a failed read the test goes on with the object
    // as it is.
    static CCustomer Read(uint16_t id) {
        CCustomer c;
        EXPECT_TRUE(c.ReadById(id));
        return c;
    }
    uint16_t Anna = 0;
};

}  // namespace

TEST_F(ListBuilderTest, ARowShowsTheTwelveColumns) {
    const std::vector<std::string> row = ListBuilderRow(Read(Anna));
    // Fatal, since the lines below index the row up to its twelfth cell.
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row[0], "Anna Berg");
    EXPECT_EQ(row[1], "anna@example.com");
    EXPECT_EQ(row[2], "") << "never mailed";
    EXPECT_EQ(row[3], "0");
    // Cells 4 to 11 in one comparison. Cell 8 is the average, 100 / 4 = 25, cell 9 the mark, cell
    // 10 the balance and cell 11 the customer's id.
    EXPECT_EQ(std::vector<std::string>(row.begin() + 4, row.end()),
              (std::vector<std::string>{"Wholesale", "", "$100.00", "4", "$25.00", "*", "$12.50", std::to_string(Anna)}));
    CCustomer none = Read(Anna);
    // The total stays 100 here, so an average would mean dividing by zero; the cell is left empty
    // instead.
    none.PurchaseCount = 0;
    EXPECT_EQ(ListBuilderRow(none)[8], "") << "no sales, no average";
}

TEST_F(ListBuilderTest, TheCustomerFilterRejectsWhatItNames) {
    CCustomer c = Read(Anna);
    // Works on a copy, so the base customer keeps its own 4 purchases for the other cases.
    const auto withAverage = [&](uint16_t count, float total) {
        CCustomer copy = c;
        copy.PurchaseCount = count;
        copy.PurchaseTotal = total;
        return copy;
    };
    struct Case { const char* what; CCustomer customer; CListBuilderFilter filter; bool passes; };
    // Each filter below sets one field and leaves the rest at their defaults, so a rejected case
    // can be put down to that field.
    CListBuilderFilter avg;
    avg.Average = 50;
    CListBuilderFilter level;
    // The filter counts levels from 1 and the record from 0: 2 finds PriceLevel 1, which is
    // Anna's, and 1 looks for PriceLevel 0.
    level.Level = 2;
    CListBuilderFilter otherLevel;
    otherLevel.Level = 1;
    CListBuilderFilter postal;
    postal.PostalCode = "8000";
    CListBuilderFilter club;
    club.Club = 1;
    CListBuilderFilter notClub;
    // Club is a choice, not a flag: 1 asks for members and 2 for those who are not.
    notClub.Club = 2;
    CListBuilderFilter email;
    email.Address = 2;
    CListBuilderFilter balance;
    balance.Balance = true;
    CListBuilderFilter mailing;
    mailing.MailingNumber = 9;
    CCustomer noEmail = c;
    // A zero in the first byte makes the fixed text field empty.
    noEmail.Email[0] = 0;
    CCustomer paid = c;
    paid.Balance = 0;
    // The average is a lower bound that includes itself: 100 / 2 = 50 passes and 49.99 / 1
    // doesn't. A customer without purchases has no average and still passes.
    const Case cases[] = {
        {"average exactly 50", withAverage(2, 100), avg, true},
        {"no purchases", withAverage(0, 0), avg, true},
        {"average 49.99", withAverage(1, 49.99f), avg, false},
        {"level 1 is combo row 2", c, level, true},
        {"another level", c, otherLevel, false},
        {"the postal code", c, postal, true},
        {"not a club member", c, club, false},
        {"not in the club", c, notClub, true},
        {"no e-mail", noEmail, email, false},
        {"owes", c, balance, true},
        {"owes nothing", paid, balance, false},
        {"another mailing list", c, mailing, false},
    };
    for (const Case& k : cases) EXPECT_EQ(PassesCustomerFilter(k.customer, k.filter), k.passes) << k.what;
}

TEST_F(ListBuilderTest, DateSearchesCompareTheChosenDate) {
    const CDateTime d = CDateTime::FromParts(1980, 3, 9);
    const CDateTime march = CDateTime::FromParts(2025, 3, 20);
    // The end date matters to Range; the other searches leave it empty.
    struct Case { CDateSearch search; CDateTime date, chosen, end; bool match; };
    // By Month looks at the month alone, so 9 March 1980 matches 20 March 2025. On the chosen day
    // itself Before fails and After passes. This Date needs the same year but ignores the time of
    // day, and Range includes its last day. An invalid date doesn't match.
    const Case cases[] = {
        {CDateSearch::ByMonth, d, march, {}, true},
        {CDateSearch::ByMonth, d, CDateTime::FromParts(1980, 4, 9), {}, false},
        {CDateSearch::ByYear, d, CDateTime::FromParts(1980, 12, 1), {}, true},
        {CDateSearch::Before, d, d, {}, false},
        {CDateSearch::After, d, d, {}, true},
        {CDateSearch::ThisDate, d, CDateTime::FromParts(1981, 3, 9), {}, false},
        {CDateSearch::ThisDate, d, CDateTime::FromParts(1980, 3, 9, 15), {}, true},
        {CDateSearch::Range, d, CDateTime::FromParts(1980, 3, 1), CDateTime::FromParts(1980, 3, 9), true},
        {CDateSearch::Range, d, CDateTime::FromParts(1980, 3, 10), CDateTime::FromParts(1980, 4, 1), false},
        {CDateSearch::ByMonth, CDateTime::Invalid(), march, {}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(DateMatches(k.search, k.date, k.chosen, k.end), k.match);
}

TEST_F(ListBuilderTest, SearchAllSumsFinishedSalesSinceTheStart) {
    const uint16_t karl = AddCustomer("Karl Lund");
    const uint16_t ida = AddCustomer("Ida Holm");
    struct Sale { uint16_t customer; bool open; float subtotal; std::vector<std::pair<const char*, float>> lines; uint8_t dept; };
    // Karl's open sale has item A1, department 3 and 500, enough for all three sales filters
    // below, so his absence from their results shows that open sales are skipped. Ida's A1 line
    // would likewise list her if reading went on past the empty line.
    const Sale sales[] = {
        {Anna, false, 100, {{"A1", 60}, {"B2", 40}}, 3},
        {karl, true, 500, {{"A1", 500}}, 3},                 // open: not read
        {ida, false, 20, {{"B2", 20}, {"", 0}, {"A1", 5}}, 3},  // A1 after the first empty line
        {ida, false, -20, {{"B2", -20}}, 3},                 // the return nets the department to 0
    };
    int32_t count = 0;
    ReadInvoiceCount(count);  // the invoice file, as a register has it
    for (const Sale& s : sales) {
        auto sale = std::make_unique<CSale>();
        ASSERT_GE(sale->NewInvoice(), 0);
        sale->Customer = s.customer;
        sale->Subtotal = s.subtotal;
        int slot = 0;
        // Lines go into the slots in order from 0, and the one with an empty item number takes a
        // slot too; that is what ends the reading of Ida's first sale.
        for (const auto& [item, amount] : s.lines) {
            SetFieldText(sale->Items[slot].ItemNumber, item);
            sale->Items[slot].Amount = amount;
            sale->Items[slot].Department = s.dept;
            sale->Items[slot].Product = 1;
            ++slot;
        }
        sale->Open = s.open ? 1 : 0;
        sale->Balance = s.open ? s.subtotal : 0;  // a sale owing nothing is stored as finished
        ASSERT_GE(sale->Store(), 0);
    }
    const CDateTime start = SearchStart("", CDateTime::Now());
    struct Case { const char* what; CSalesFilter filter; std::vector<uint16_t> ids; };
    CSalesFilter item;
    // Lower case on purpose, as the sales hold "A1".
    item.ItemNumber = "a1";
    CSalesFilter total;
    total.HasTotal = true;
    // Anna's sales sum to exactly 100, so the limit itself has to count.
    total.Total = 100;
    CSalesFilter dept;
    // For department 3 Anna has 60 + 40 = 100 and stays, while Ida has 20 - 20 = 0 and drops out.
    dept.Department = 3;
    CSalesFilter none;
    const Case cases[] = {
        {"item A1, letter case aside", item, {Anna}},
        {"total 100 or more", total, {Anna}},
        {"a department netting 0 drops", dept, {Anna}},
        {"no sales filter: everybody", none, {Anna, karl, ida}},
    };
    int32_t invoices = 0;
    // Read after the sales are stored, as the progress range is expected to cover them; the last
    // position is one less, counting from 0.
    ReadInvoiceCount(invoices);
    // Taken by value, because the start is filled in and the ids are sorted while the table is
    // const.
    for (Case c : cases) {
        c.filter.Start = start;
        std::vector<uint16_t> ids;
        // Made anew for each case, so the log holds the progress of this search alone.
        CProgressRecorder recorder;
        ASSERT_EQ(SearchAllCustomers(c.filter, ids), CSearchResult::Listed) << c.what;
        if (c.filter.Any()) {
            EXPECT_EQ(ProgressLog.Ranges, std::vector<int32_t>{invoices}) << "progress over the invoices";
            EXPECT_EQ(ProgressLog.LastPos, invoices - 1);
        }
        // The order of the result is not under test, so both sides are sorted before they are
        // compared.
        std::sort(ids.begin(), ids.end());
        std::sort(c.ids.begin(), c.ids.end());
        EXPECT_EQ(ids, c.ids) << c.what;
    }
    CSalesFilter later = item;
    // With "now" moved 5 days ahead, 2 days back is still 3 days in the future, after the sales
    // just stored, so the item that found Anna finds nobody. Read as weeks, the 2 would put the
    // start 9 days in the past and list her.
    later.Start = SearchStart("2", CDateTime{CDateTime::Now().Value + 5, CDateTime::valid});
    std::vector<uint16_t> ids;
    ASSERT_EQ(SearchAllCustomers(later, ids), CSearchResult::Listed);
    EXPECT_TRUE(ids.empty()) << "days, as labelled: sales before the start are not counted";
}

TEST_F(ListBuilderTest, SearchAllWithoutInvoicesListsNothing) {
    // With the invoice file gone a sales filter has nothing to sum. The search must report that as
    // a result of its own, not as a list that happens to be empty.
    std::filesystem::remove(Data + "Invs.tlr");
    CSalesFilter item;
    item.ItemNumber = "A1";
    std::vector<uint16_t> ids;
    EXPECT_EQ(SearchAllCustomers(item, ids), CSearchResult::NoInvoices);
    EXPECT_TRUE(ids.empty());
}

TEST_F(ListBuilderTest, MailingNumbersMarksAndTheExport) {
    const uint16_t karl = AddCustomer("Karl Lund");
    // One above the range, one below it, no number, a number with a letter after it, and nothing.
    // The read that follows shows that a refused text changes no record.
    for (const char* bad : {"256", "-1", "abc", "9x", ""}) EXPECT_FALSE(SetMailingNumber({Anna, karl}, bad)) << bad;
    EXPECT_EQ(Read(Anna).MailingList, 0);
    ASSERT_TRUE(SetMailingNumber({Anna, karl}, "9"));
    const auto bytes = ReadBytes(RecordPath());
    // The file is just the two records one after the other, so the same field of the second lies
    // one record size further on. Byte 3 of each holds the mailing number.
    ASSERT_EQ(bytes.size(), 2 * sizeof(CCustomer));
    EXPECT_EQ(bytes[3], 9);
    EXPECT_EQ(bytes[sizeof(CCustomer) + 3], 9);

    // Karl was unmarked, so the toggle marks him; Anna isn't in the list passed and keeps the mark
    // from SetUp.
    MarkCustomers({karl}, CMarkChange::Toggle);
    EXPECT_EQ(MarkedCustomers(), (std::vector<uint16_t>{Anna, karl}));
    MarkCustomers({Anna}, CMarkChange::Clear);
    EXPECT_EQ(MarkedCustomers(), (std::vector<uint16_t>{karl}));
    EXPECT_GE(UnmarkAllCustomers(), 0);
    EXPECT_TRUE(MarkedCustomers().empty());

    // One customer per line, with tabs between the fields and a CRLF at the end; the e-mail
    // address is not part of it.
    EXPECT_EQ(ListBuilderExport({Anna}), "Anna Berg\tBerg ApS\tStorgade 1\tAarhus\tDK\t8000\r\n");
}

TEST_F(ListBuilderTest, TheWindowCollectsEachCustomerOnceAndAsksForDates) {
    CUiDriver driver;
    std::vector<std::string> captions;
    driver.OnDialog(IDD_LIST_BUILDER, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "List Builder");
        ExpectTidyWindow(d, IDD_LIST_BUILDER, "List Builder");
        // The probe gives cell texts, but the column widths have to come from the list control
        // itself.
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_LB_LIST));
        ASSERT_TRUE(list);
        // The last column, which holds the customer's id, has width 0 and so stays out of sight.
        const int widths[] = {90, 80, 70, 55, 105, 85, 70, 42, 70, 35, 70, 0};
        ASSERT_EQ(list->GetColumnCount(), 12);
        for (int c = 0; c < 12; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        // The answer is prepared before the click, as the box comes up during it.
        driver.ExpectMessageBox("There are no customers listed.", IDOK);
        d.Click(IDC_LB_EXPORT);
        d.Click(IDC_LB_SEARCH_ALL);
        d.Click(IDC_LB_SEARCH_ALL);
        ASSERT_EQ(d.RowCount(IDC_LB_LIST), 1) << "no row twice";
        EXPECT_EQ(d.RowText(IDC_LB_LIST, 0, 4), "Wholesale");

        // Range asks twice; By Month on March lists the March birthdays.
        d.Click(IDC_LB_CLEAR_LIST);
        // One handler for each of the two prompts, start and end. OK is pressed without picking a
        // date, which leaves the range at today, so Anna's birthday in 1980 falls outside it.
        for (int n = 0; n < 2; ++n)
            driver.OnDialog(IDD_GETDATE, [&](CWindowProbe& p) {
                captions.push_back(p.Caption());
                p.Click(IDOK);
            });
        d.Click(IDC_LB_RANGE);
        EXPECT_EQ(d.RowCount(IDC_LB_LIST), 0) << "no birthday today";
        driver.OnDialog(IDD_GETDATE, [&](CWindowProbe& p) {
            // Neither the day nor the year is Anna's; the month is enough.
            p.SetDate(IDC_PROMPT_CALENDAR, CDateTime::FromParts(2025, 3, 28));
            p.Click(IDOK);
        });
        d.Click(IDC_LB_BY_MONTH);
        EXPECT_EQ(d.RowCount(IDC_LB_LIST), 1);
        // Emptied so that the rows used from here on come from the Search All below.
        d.Click(IDC_LB_CLEAR_LIST);

        driver.OnDialog(IDD_PAD, [](CWindowProbe& p) {
            EXPECT_EQ(p.Text(IDC_PAD_PROMPT), "Enter Mailing List# (0-255)");
            p.SetText(IDC_PAD_ENTRY, "9");
            p.Click(IDOK);
        });
        d.Click(IDC_LB_SEARCH_ALL);
        d.Click(IDC_LB_SET_MAILING);
        // The row on screen shows the new number without another search.
        EXPECT_EQ(d.RowText(IDC_LB_LIST, 0, 3), "9");
        driver.OnDialog(IDD_PAD, [](CWindowProbe& p) {
            // One past the top of the range the prompt names.
            p.SetText(IDC_PAD_ENTRY, "256");
            p.Click(IDOK);
        });
        driver.ExpectMessageBox("Number out of range.", IDOK);
        d.Click(IDC_LB_SET_MAILING);
        d.Click(IDC_LB_UNMARK_ALL);
        EXPECT_EQ(d.RowText(IDC_LB_LIST, 0, 9), "");
        EXPECT_TRUE(d.SavePng(ScreenPng("list_builder")));
        d.Click(IDOK);
    });
    CReminderControl window;
    window.DoModal();
    // The captions are compared as single bytes, with \xE6 for one letter; the escape ends there
    // because l is no hex digit.
    EXPECT_EQ(captions, (std::vector<std::string>{"V\xE6lg Start Dato", "V\xE6lg SLUT Dato"}));
    // Still 9, so the refused 256 didn't replace the number stored before it.
    EXPECT_EQ(Read(Anna).MailingList, 9);
    EXPECT_FALSE(Read(Anna).Flags & kCustomerMarked);
}

namespace {

// Adds nine customers of whom just the first and the third have one plain address, so a mailing to
// the whole list should bring the test server two messages.
class ListBuilderMailTest : public MailTest {
protected:
    void SetUp() override {
        MailTest::SetUp();
        StartCustomerStore();
        SetUserLocale("en_US");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        // Two addresses, a cell without one and cells that are not one plain address.
        const char* const emails[] = {"a@example.com", "", "c@example.com", "d@example.com, e@example.com",
                                      "d@example.com;e@example.com", "d@example.com e@example.com",
                                      "Dan <d@example.com>", "d@example.com\r\nRCPT TO:<e@example.com>",
                                      "d@example.com\x0b"};
        // Cells with several addresses, a display name or a control character can't go into a mail
        // command as they stand; a line break, for one, would end the command line.
        for (const char* email : emails) {
            // Rows is raised before use, so the names run from "Customer 1", and it ends as the
            // number of rows the list should show.
            CCustomer c = MakeCustomer("Customer " + std::to_string(++Rows));
            SetFieldText(c.Email, email);
            ASSERT_TRUE(c.Add());
        }
    }
    void TearDown() override {
        SetUserLocale("");
        MailTest::TearDown();
    }
    // Lists everybody, then sends "Nyhed" with "Hej <b>" to the list.
    std::vector<std::string> SendToList() {
        CUiDriver driver;
        driver.AnswerAllMessageBoxes(IDOK);
        driver.OnDialog(IDD_LIST_BUILDER, [&](CWindowProbe& d) {
            d.Click(IDC_LB_SEARCH_ALL);
            EXPECT_EQ(d.RowCount(IDC_LB_LIST), Rows);
            // Set up inside the outer handler, ahead of the click on the mail button that brings
            // up the message window.
            driver.OnDialog(IDD_EMAIL_MESSAGE, [](CWindowProbe& m) {
                m.SetText(IDC_EM_SUBJECT, "Nyhed");
                m.SetText(IDC_EM_MESSAGE, "Hej <b>");
                m.Click(IDOK);
            });
            d.Click(IDC_LB_EMAIL);
            d.Click(IDOK);
        });
        CReminderControl window;
        window.DoModal();
        // Message boxes are answered with OK and their texts handed back, so an empty result means
        // that the mailing had nothing to report.
        return driver.MessageBoxTexts();
    }
    int Rows = 0;
};

}  // namespace

TEST_F(ListBuilderMailTest, EveryListedAddressGetsTheEscapedMessageAsHtml) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    ASSERT_NE(server.Port(), 0u);
    MailSettings(server.Port());
    // Taken after MailSettings, so that what the fixture itself changes isn't counted against the
    // mailing.
    const auto before = ReadBytes(Data + "Retail.pos");
    {
        CProgressRecorder recorder;
        EXPECT_TRUE(SendToList().empty());
        // Skipped rows count too: the range is 9, not 2, and the last position is 8.
        EXPECT_EQ(ProgressLog.Ranges, std::vector<int32_t>{Rows}) << "progress over the rows";
        EXPECT_EQ(ProgressLog.LastPos, Rows - 1);
    }
    const std::string first = server.Message(1);
    EXPECT_TRUE(Has(first, "Rcpt: <a@example.com>")) << first;
    EXPECT_TRUE(Has(first, "Subject: Nyhed")) << first;
    // The message is typed as plain text and sent as HTML, so its "<b>" must arrive escaped to be
    // shown as typed.
    EXPECT_TRUE(Has(first, "Hej &lt;b&gt;<br><br>")) << first;
    EXPECT_TRUE(Has(server.Message(2), "Rcpt: <c@example.com>"));
    EXPECT_EQ(server.Message(3), "") << "the rows without one plain address are skipped";
    const auto after = ReadBytes(Data + "Retail.pos");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[12], before[12]) << "the stored mail options are left alone";
}

TEST_F(ListBuilderMailTest, HasABalanceSendsEachListedCustomerItsStatement) {
    CSmtpTestServer server(ServerFolder(), "pa55");
    ASSERT_NE(server.Port(), 0u);
    MailSettings(server.Port());
    // Customers 1 and 3 owe money; 1 on a closed sale of 54.00.
    int32_t count = 0;
    ReadInvoiceCount(count);
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    // Closed but with its whole total of 54 still owed, which makes it an invoice for the
    // statement to list.
    sale->Open = 0;
    sale->Customer = 1;
    sale->Total = sale->Balance = 54;
    const int32_t invoice = sale->Store();
    ASSERT_GE(invoice, 0);
    // Both have a plain address, so a missing second message comes from the deletion below and not
    // from the address.
    for (uint16_t id : {1, 3}) ASSERT_TRUE(ChangeCustomer(id, [](CCustomer& c) { c.Balance = 54; }));
    CUiDriver driver;
    driver.AnswerAllMessageBoxes(IDOK);
    driver.OnDialog(IDD_LIST_BUILDER, [&](CWindowProbe& d) {
        // With the balance filter on, the nine customers come down to the two that owe something.
        d.Check(IDC_LB_BALANCE);
        d.Click(IDC_LB_SEARCH_ALL);
        ASSERT_EQ(d.RowCount(IDC_LB_LIST), 2);
        EXPECT_TRUE(d.SavePng(ScreenPng("list_builder_balance")));
        // Customer 3 goes before the mail does: its row is passed over.
        CCustomer gone;
        ASSERT_TRUE(gone.ReadById(3));
        ASSERT_TRUE(gone.Delete());
        d.Click(IDC_LB_EMAIL);  // no message is asked for
        d.Click(IDOK);
    });
    CReminderControl window;
    window.DoModal();
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
    const std::string first = server.Message(1);
    EXPECT_TRUE(Has(first, "Rcpt: <a@example.com>")) << first;
    EXPECT_TRUE(Has(first, "Subject: Balance Report")) << first;
    // The statement's own HTML document follows the preset text after two line breaks.
    EXPECT_TRUE(Has(first, "message from file<br><br><!DOCTYPE HTML")) << first;
    EXPECT_TRUE(Has(first, " for: Customer 1")) << first;
    EXPECT_TRUE(Has(first, "<table width='100%'>")) << first;
    // Store returned this invoice number; it is the first cell of the sale's row in the statement.
    EXPECT_TRUE(Has(first, "<tr><td>" + std::to_string(invoice) + "</td>")) << first;
    EXPECT_EQ(server.Message(2), "") << "the deleted customer gets nothing";
}

TEST_F(ListBuilderMailTest, ARefusedMessageStopsTheMailing) {
    CSmtpTestServer server(ServerFolder(), "pa55", true);
    ASSERT_NE(server.Port(), 0u);
    MailSettings(server.Port());
    const std::vector<std::string> texts = SendToList();
    // The list holds two plain addresses, yet just one box appears: the mailing ended at the first
    // refusal. The check is fatal because the next line reads texts[0].
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Couldn't send message!\nResponse:554 5.7.1 rejected");
}

TEST_F(ListBuilderTest, LabelsPrintOnePagePerCustomerOnTheLabelPrinter) {
    const char* const labels = "Customer label pages";
    AddPagePrinter(labels, 1200, 800, 300);
    AddPagePrinter("Office pages", 2480, 3508, 300);
    // A default other than the label printer, so that the check at the end can tell whether
    // printing changed it and put it back.
    SetStartupDefaultPrinter("Office pages");
    LocalSet.SetPrinter(labels, "Pages", labels, 7);
    LocalSet.FillEmptyPrinterSlots();
    // A reference, so the lines below set the label layout in the global Head.
    CLabelField& field = Head.CustomerLabelField;
    field.FontSize = 10;
    SetFieldText(field.FontFace, "Courier");
    // The field keeps 50 units from every edge of the 1200 by 800 page: 1200 - 50 = 1150 and 800 -
    // 50 = 750.
    field.Left = 50;
    field.Top = 50;
    field.Right = 1150;
    field.Bottom = 750;
    const uint16_t bare = AddCustomer("Karl Lund");
    PrintCustomerLabels({Anna, bare});
    const auto documents = PrintedDocuments(labels);
    // Both labels go out as one document with a page each. The counts are fatal checks, as the
    // pages and texts are indexed next.
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].Name, "Customer Labels");
    ASSERT_EQ(documents[0].Pages.size(), 2u);
    ASSERT_EQ(documents[0].Pages[0].Texts.size(), 1u);
    const CPrintedText& text = documents[0].Pages[0].Texts[0];
    EXPECT_EQ(text.Text, "Anna Berg\nBerg ApS\nStorgade 1\nAarhus, DK 8000");
    EXPECT_EQ(text.Box.left, 50);
    EXPECT_EQ(text.FontWeight, FW_BOLD);
    // With no city, state or postal code the last line still has its comma and two spaces, so it
    // isn't empty and stays; the company and address lines go.
    EXPECT_EQ(documents[0].Pages[1].Texts[0].Text, "Karl Lund\n,  ") << "empty lines are left out";
    const std::string device = GetProfileString("windows", "device");
    // The device entry lists the printer's name first, before a comma, so the text up to there is
    // the default printer.
    EXPECT_EQ(device.substr(0, device.find(',')), "Office pages") << "the default printer is put back";

    CUiDriver driver;
    // The slot has a name, but no such printer exists, and that counts as having none selected.
    LocalSet.SetPrinter("No such printer", "Pages", "No such printer", 7);
    driver.ExpectMessageBox("You have no label printer selected.", IDOK);
    PrintCustomerLabels({Anna});
}
