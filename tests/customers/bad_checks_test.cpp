// The bad checks on file: finding them by customer, adding, replacing, deleting and printing them,
// and the sale's bad-check search that shows them.
#include <filesystem>

#include "customers/bad_checks.h"
#include "customers/customer_windows.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "resources/bad_checks.h"
#include "resources/customer_find.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "screen_png.h"
#include "store/customers/customer_fixture.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/payments.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Drives the add window and the find window through scripted dialogs and then compares what they
// show with the bytes and records on disk. The current sale feeds the proposed values, and a
// sale's search or tender leads back to the same find window. Most tests register the handlers
// first and then run the window, with nested windows registered from inside the outer one. This
// name ties the printing test together: the printer is added, chosen and read back under it.
const char* const kPrinter = "Page printer 300 dpi";

// Gives each test one stored customer, two employees and an empty current sale, all of which the
// windows read from shared state.
class BadChecksTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        // The locale is fixed before the number formats are set up, so texts such as \"45.50\" and
        // \"3/15/2025\" do not depend on the machine.
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Head.CustomerPickOnly = 1;
        Head.ReportFontSize = 10;
        SetFieldText(LocalSet.ScreenFont, "Arial");
        TCDB = CEmployeeTable();
        // Two named employees let ids be turned into names: 1 is Ole and 2 is Bo, which the sale's
        // proposal relies on.
        TCDB.EmployeeCount = 2;
        TCDB.Employees[0].EmployeeId = 1;
        SetFieldText(TCDB.Employees[0].Name, "Ole");
        TCDB.Employees[1].EmployeeId = 2;
        SetFieldText(TCDB.Employees[1].Name, "Bo");
        CCustomer anna = MakeCustomer("Anna Berg", "Berg ApS");
        ASSERT_TRUE(anna.Add());
        // The id is kept from the stored record, since the tests compare and look up by it.
        Anna = anna.Id;
        CurrentSale = CSale();
        CurrentSale.Customer = 0;
    }
    void TearDown() override {
        CurrentSale = CSale();
        TCDB = CEmployeeTable();
        // A test may install an office that is local to it, so the pointer is cleared before
        // anything else can use it.
        SetSaleOffice(nullptr);
        SetUserLocale("");
        CustomerStoreTest::TearDown();
    }
    std::string ListPath() const { return Data + "BadChx.tlr"; }

    // The finder answers with the customer of this id, picked from its rows.
    void PickInFinder(const std::string& name, uint16_t id) {
        // Only registers the answer, so it has to be called before the click that opens the
        // finder. The name and id are captured by value because the handler runs after this
        // function has returned.
        Driver.OnDialog(IDD_CUSTOMER_FIND, [this, name, id](CWindowProbe& f) {
            f.SetText(IDC_CF_SEARCH, name);
            // The search reacts to the typed text through messages, so they are pumped before the
            // rows are read.
            Driver.Pump();
            for (int r = 0; r < f.RowCount(IDC_CF_LIST); ++r)
                if (f.RowText(IDC_CF_LIST, r, 3) == std::to_string(id)) {
                    // Picking the row also closes the finder, so nothing is clicked afterwards.
                    f.PickRow(IDC_CF_LIST, r);
                    return;
                }
            ADD_FAILURE() << "no finder row for " << id;
            // Without this the finder would stay open and the test would never end.
            f.Click(IDCANCEL);
        });
    }
    static std::vector<std::string> Row(CWindowProbe& d, int row) {
        std::vector<std::string> texts;
        // The columns are customer, check number, amount, date, record number, cashier and staff.
        for (int c = 0; c < 7; ++c) texts.push_back(d.RowText(IDC_BC_LIST, row, c));
        return texts;
    }
    static void Fill(CWindowProbe& d, const std::string& check, const std::string& amount, const std::string& record) {
        d.SetText(IDC_BC_CHECK_NUMBER, check);
        d.SetText(IDC_BC_AMOUNT, amount);
        d.SetText(IDC_BC_RECORD_NUMBER, record);
    }
    static void Add(uint16_t customer, uint16_t record, uint16_t number, float amount) {
        CBadCheck check = Check(customer, record, number, amount);
        ASSERT_TRUE(check.Add());
    }

    CUiDriver Driver;
    uint16_t Anna = 0;
};


}  // namespace

TEST_F(BadChecksTest, SavingFromTheFinderStoresTheRecordAndDeleteRemovesIt) {
    // A fixed date in the past, so that today's date cannot be mistaken for it in the row or in
    // the box.
    const CDateTime march = CDateTime::FromParts(2025, 3, 15);
    Driver.OnDialog(IDD_BAD_CHECKS_FIND, [&](CWindowProbe& f) {
        EXPECT_EQ(f.Caption(), "Find a Bad Check");
        auto* list = dynamic_cast<CListCtrl*>(f.Window()->GetDlgItem(IDC_BC_LIST));
        const int widths[] = {90, 60, 60, 70, 60, 90, 90};
        for (int c = 0; c < 7; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        // Registered from within the find window, and it runs when New is clicked further down.
        // The find window stays open around it.
        Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Add Bad Check");
            PickInFinder("Anna", Anna);
            d.Click(IDC_BC_CUSTOMER);
            EXPECT_EQ(d.Text(IDC_BC_CUSTOMER_NAME), "Anna Berg");
            Fill(d, "123", "45.50", "7");
            d.SetText(IDC_BC_CASHIER, "Ole");
            d.SetText(IDC_BC_STAFF, "Bo");
            d.SetDate(IDC_BC_DATE, march);
            d.Click(IDC_BC_SAVE);
            const auto bytes = ReadBytes(ListPath());
            // One record makes the file 132 bytes, the first 8 of which come before it.
            ASSERT_EQ(bytes.size(), 132u);
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
                      (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0x80, 0x3F}));
            // The record follows at byte 8 with the values typed above: customer 1, record number
            // 7, check number 123 as 0x7B, and from byte 16 the amount 45.50 as a little-endian
            // float, 0x42360000.
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 20),
                      (std::vector<uint8_t>{1, 0, 7, 0, 0x7B, 0, 0, 0, 0, 0, 0x36, 0x42}));
            // The names have fixed places in the record and are compared as zero-ended texts.
            EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 32), "Ole");
            EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 82), "Bo");
            ASSERT_EQ(d.RowCount(IDC_BC_LIST), 1);
            EXPECT_EQ(Row(d, 0), (std::vector<std::string>{"Anna Berg", "123", "45.50", "3/15/2025", "7", "Ole", "Bo"}));
            // A save empties the boxes for the next check but leaves the date alone.
            for (int box : {IDC_BC_CUSTOMER_NAME, IDC_BC_CHECK_NUMBER, IDC_BC_AMOUNT, IDC_BC_RECORD_NUMBER,
                            IDC_BC_CASHIER, IDC_BC_STAFF})
                EXPECT_EQ(d.Text(box), "") << box;
            CDateTime kept;
            dynamic_cast<CDateTimeCtrl*>(d.Window()->GetDlgItem(IDC_BC_DATE))->GetTime(kept);
            EXPECT_EQ(FormatDateTime(kept, 0), "3/15/2025") << "the date is kept";
            EXPECT_TRUE(d.SavePng(ScreenPng("bad_checks_add")));

            // The row back in the boxes, the amount changed: the same check, one record.
            d.PickRow(IDC_BC_LIST, 0);
            EXPECT_EQ(d.Text(IDC_BC_CUSTOMER_NAME), "Anna Berg");
            EXPECT_EQ(d.Text(IDC_BC_RECORD_NUMBER), "7");
            // Only the amount differs from the picked row. The save has to replace that record, so
            // the count in the first two bytes stays 1 while the four amount bytes change to
            // 50.00.
            d.SetText(IDC_BC_AMOUNT, "50.00");
            d.Click(IDC_BC_SAVE);
            auto again = ReadBytes(ListPath());
            EXPECT_EQ(ValueAt<uint16_t>(again, 0), 1);
            EXPECT_EQ(std::vector<uint8_t>(again.begin() + 16, again.begin() + 20), (std::vector<uint8_t>{0, 0, 0x48, 0x42}));

            Driver.ExpectMessageBox("Unable to find record.\n\nNothing deleted.", IDOK);
            d.PickRow(IDC_BC_LIST, 0);
            // The delete goes by what the boxes hold, not by the row that is picked. No stored
            // check has the amount 49.00, so nothing is removed.
            d.SetText(IDC_BC_AMOUNT, "49.00");
            d.Click(IDC_BC_DELETE);
            // Picking the row again brings 50.00 back into the boxes, and the second delete finds
            // its record.
            d.PickRow(IDC_BC_LIST, 0);
            d.Click(IDC_BC_DELETE);
            again = ReadBytes(ListPath());
            EXPECT_EQ(ValueAt<uint16_t>(again, 0), 0);
            // The count drops to 0 but the file keeps its length, so the number of records must be
            // taken from the count and not from the size.
            EXPECT_EQ(again.size(), 132u);
            EXPECT_EQ(d.RowCount(IDC_BC_LIST), 0);
            d.Click(IDOK);
        });
        f.Click(IDC_BC_NEW);
        EXPECT_TRUE(f.SavePng(ScreenPng("bad_checks_find")));
        f.Click(IDOK);
    });
    // With 0 the window opens without a customer chosen.
    RunBadChecksFind(0);
}

TEST_F(BadChecksTest, TheFinderShowsOneCustomersChecksOrAll) {
    const uint16_t other = AddCustomer("Karl Lund");
    // Anna's two checks lie on either side of the other customer's, so the filter has to read past
    // a record that does not match.
    Add(Anna, 0, 1, 10);
    Add(other, 0, 2, 20);
    Add(Anna, 0, 3, 30);
    Driver.OnDialog(IDD_BAD_CHECKS_FIND, [&](CWindowProbe& f) {
        EXPECT_EQ(f.Text(IDC_BC_CUSTOMER_NAME), "Anna Berg");
        EXPECT_EQ(f.RowCount(IDC_BC_LIST), 2);
        // Listing all lifts the filter, so the row count goes from 2 to 3. Choosing a customer
        // afterwards narrows the list again.
        f.Click(IDC_BC_LIST_ALL);
        EXPECT_EQ(f.RowCount(IDC_BC_LIST), 3);
        PickInFinder("Karl", other);
        f.Click(IDC_BC_CUSTOMER);
        EXPECT_EQ(f.Text(IDC_BC_CUSTOMER_NAME), "Karl Lund");
        ASSERT_EQ(f.RowCount(IDC_BC_LIST), 1);
        EXPECT_EQ(f.RowText(IDC_BC_LIST, 0, 1), "2");
        f.Click(IDOK);
    });
    RunBadChecksFind(Anna);
}

TEST_F(BadChecksTest, ASaleProposesItsCustomerFirstChequeTotalInvoiceAndPeople) {
    CurrentSale.Customer = Anna;
    CurrentSale.InvoiceNumber = 7;
    CurrentSale.Total = 45.5;
    CurrentSale.Cashier = 1;
    CurrentSale.Staff = 2;
    CurrentSale.SaleTime = CDateTime::FromParts(2025, 3, 15, 10, 30);
    // Both payments belong to invoice 7 and the cash one is stored first, so taking the first
    // payment without looking at its type would propose \"55\".
    for (auto [type, comment] : {std::pair{kPayCash, "55"}, std::pair{kPayCheque, "1001"}}) {
        CPaymentRecord payment;
        payment.PayType = type;
        payment.InvoiceNumber = 7;
        SetFieldText(payment.Comment, comment);
        // A payment's Add returns zero when it succeeds, unlike a bad check's, which returns true.
        ASSERT_FALSE(payment.Add());
    }
    const CBadCheckProposal proposal = ProposeBadCheck(CurrentSale);
    EXPECT_EQ(proposal.CustomerId, Anna);
    EXPECT_EQ(proposal.CheckNumber, "1001") << "the cheque's, not the cash payment's";
    EXPECT_EQ(proposal.Amount, "45.50");
    EXPECT_EQ(proposal.RecordNumber, "7");
    EXPECT_EQ(proposal.Cashier, "Ole");
    EXPECT_EQ(proposal.Staff, "Bo");

    // Nothing is typed here: the window takes the proposal from the current sale when it opens,
    // and saving it as it stands must give a complete record.
    Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_BC_CUSTOMER_NAME), "Anna Berg");
        EXPECT_EQ(d.Text(IDC_BC_CHECK_NUMBER), "1001");
        EXPECT_EQ(d.Text(IDC_BC_AMOUNT), "45.50");
        EXPECT_EQ(d.Text(IDC_BC_RECORD_NUMBER), "7");
        EXPECT_EQ(d.Text(IDC_BC_CASHIER), "Ole");
        EXPECT_EQ(d.Text(IDC_BC_STAFF), "Bo");
        d.Click(IDC_BC_SAVE);
        d.Click(IDOK);
    });
    CBadChecksDlg add;
    add.DoModal();
    std::vector<CBadCheck> checks;
    ASSERT_TRUE(ReadBadChecks(Anna, checks));
    ASSERT_EQ(checks.size(), 1u);
    CDateTime::Parts parts;
    ASSERT_TRUE(checks[0].Date.GetParts(parts));
    // The date stored is the sale's own day, not today. Its time of day is left out of the
    // comparison.
    EXPECT_EQ(std::vector<int>({parts.Year, parts.Month, parts.Day}), (std::vector<int>{2025, 3, 15}));

    // An invoice past the record's 16 bits is not proposed.
    CurrentSale.InvoiceNumber = 70000;
    EXPECT_EQ(ProposeBadCheck(CurrentSale).RecordNumber, "");
}

TEST_F(BadChecksTest, NumbersPastSixteenBitsAreRefused) {
    struct Case { const char* text; bool ok; uint16_t value; };
    // 65535 is the largest number accepted. Decimals are cut, so \"12.9\" gives 12, and an empty
    // text counts as 0 and not as an error.
    const Case cases[] = {{"65535", true, 65535}, {"12.9", true, 12}, {"65536", false, 0}, {"70000", false, 0},
                          {"-1", false, 0}, {"", true, 0}};
    for (const Case& c : cases) {
        uint16_t value = 0;
        EXPECT_EQ(ReadCheckField(c.text, value), c.ok) << c.text;
        // After a refusal the value is not looked at, so callers must go by the result first.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
        Driver.ExpectMessageBox("Enter a number between 0 and 65535.", IDOK);
        Fill(d, "1", "5", "70000");
        d.Click(IDC_BC_SAVE);
        EXPECT_EQ(d.Text(IDC_BC_RECORD_NUMBER), "70000") << "the boxes stay for mending";
        d.Click(IDOK);
    });
    CBadChecksDlg add;
    add.DoModal();
    // The refused save must leave nothing on file, although the other two fields were valid.
    EXPECT_FALSE(FindBadChecks(0));
}

TEST_F(BadChecksTest, TheChosenCustomerKeepsTheCheckWhenTwoShareAName) {
    const uint16_t first = AddCustomer("Jens Hansen", "Nord");
    const uint16_t second = AddCustomer("Jens Hansen", "Syd");
    // Both customers get check 500 over 25, so name, number and amount are the same and only the
    // customer id tells the records apart.
    Add(first, 0, 500, 25);  // the first Jens's equal check must survive the second's delete
    Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
        // Picks by id, since the name alone matches two rows in the finder.
        PickInFinder("Jens", second);
        d.Click(IDC_BC_CUSTOMER);
        Fill(d, "500", "25", "");
        d.Click(IDC_BC_SAVE);
        std::vector<CBadCheck> checks;
        ASSERT_TRUE(ReadBadChecks(second, checks));
        EXPECT_EQ(checks.size(), 1u);

        // The second's row, picked and deleted: the first's check stays.
        int secondRow = -1;
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_BC_LIST));
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemData(r) == second) secondRow = r;
        ASSERT_GE(secondRow, 0);
        d.PickRow(IDC_BC_LIST, secondRow);
        d.Click(IDC_BC_DELETE);
        // Customer 0 asks for the checks of all customers.
        ASSERT_TRUE(ReadBadChecks(0, checks));
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].CustomerId, first);

        // A typed name is looked up; one nobody has asks first.
        Driver.ExpectMessageBox("No customer has this name.\n\nStore the check without a customer?", IDNO);
        d.SetText(IDC_BC_CUSTOMER_NAME, "Nobody");
        Fill(d, "9", "1", "");
        d.Click(IDC_BC_SAVE);
        EXPECT_EQ(d.Text(IDC_BC_CUSTOMER_NAME), "Nobody");
        Driver.ExpectMessageBox("No customer has this name.\n\nStore the check without a customer?", IDYES);
        d.Click(IDC_BC_SAVE);
        d.SetText(IDC_BC_CUSTOMER_NAME, "anna berg");
        Fill(d, "10", "1", "");
        d.Click(IDC_BC_SAVE);
        d.Click(IDOK);
    });
    CBadChecksDlg add;
    add.DoModal();
    std::vector<CBadCheck> checks;
    ASSERT_TRUE(ReadBadChecks(0, checks));
    // The checks come back in the order they were stored: the first Jens's, the one without a
    // customer, then Anna's.
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1].CustomerId, 0);
    EXPECT_EQ(checks[2].CustomerId, Anna) << "a typed name is found whatever its case";
}

TEST_F(BadChecksTest, ASaveThatStoresNothingSaysSoAndKeepsTheBoxes) {
    // Creates the list file, so that there is something for the holder to open.
    Add(Anna, 0, 1, 1);
    CFile holder;
    // Keeping the file open for writing is what makes the save fail.
    ASSERT_TRUE(holder.Open(ListPath(), OpenFlags::ReadWrite));
    // A small bound makes the save give up soon instead of waiting for the file. It is raised to
    // 30000 after the window has closed, so later tests do not inherit it.
    SetSharingRetryBound(50);
    Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
        // Other messages may come before the one of interest, so all are answered and the text is
        // looked for among them afterwards.
        Driver.AnswerAllMessageBoxes(IDOK);
        Fill(d, "2", "5", "");
        d.Click(IDC_BC_SAVE);
        EXPECT_EQ(d.Text(IDC_BC_CHECK_NUMBER), "2");
        d.Click(IDOK);
    });
    CBadChecksDlg add;
    add.DoModal();
    SetSharingRetryBound(30000);
    const auto& texts = Driver.MessageBoxTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The bad check could not be stored."), texts.end());
}

TEST_F(BadChecksTest, TheSalesBadCheckSearchShowsTheCustomersChecks) {
    // The bad-check list as the shell installs it.
    struct COffice : CSaleOffice {
        void ShowBadChecks(uint16_t customer) override { RunBadChecksFind(customer); }
    } office;
    // The sale reaches the list only through the installed office, so without one the find window
    // would not be part of this test. The object is local and is removed in the teardown.
    SetSaleOffice(&office);
    Add(Anna, 0, 1, 10);
    CurrentSale.Customer = Anna;
    // CheckBadChecks returns true when the sale should stop: OK gives false and Cancel gives true.
    for (int answer : {IDOK, IDCANCEL}) {
        CUiDriver driver;
        driver.ExpectMessageBox("Bad check found", IDOK);
        driver.OnDialog(IDD_BAD_CHECKS_FIND, [](CWindowProbe& f) {
            EXPECT_EQ(f.RowCount(IDC_BC_LIST), 1);
            f.Click(IDOK);
        });
        driver.ExpectMessageBox("Process sale anyway?", answer);
        CCustomer customer;
        EXPECT_EQ(CurrentSale.CheckBadChecks(customer), answer != IDOK);
    }
    // The tender asks before a cheque when the search is on; cancelled, nothing is paid.
    Head.BadCheckSearch = 1;
    // One item at 20 gives the sale something to pay, so the missing payment is due to the
    // cancelled question and not to an empty total.
    CurrentSale.Items[0].Product = 1;
    CurrentSale.Items[0].Qty = 1;
    CurrentSale.Items[0].Price = 20;
    SetFieldText(CurrentSale.Items[0].ItemNumber, "A1");
    CurrentSale.CalcTotals();
    {
        CUiDriver driver;
        driver.ExpectMessageBox("Bad check found", IDOK);
        driver.OnDialog(IDD_BAD_CHECKS_FIND, [](CWindowProbe& f) { f.Click(IDOK); });
        driver.ExpectMessageBox("Process sale anyway?", IDCANCEL);
        CCustomer customer;
        ASSERT_TRUE(customer.ReadById(Anna));
        EXPECT_FALSE(CurrentSale.Tender(customer, kPayCheque));
        EXPECT_EQ(CurrentSale.PaymentCount, 0);
    }
    // Deleted, the sale goes on without a question.
    ASSERT_TRUE(Check(Anna, 0, 1, 10).Delete());
    CUiDriver quiet;
    CCustomer customer;
    EXPECT_FALSE(CurrentSale.CheckBadChecks(customer));
    EXPECT_TRUE(quiet.MessageBoxTexts().empty());
}

TEST_F(BadChecksTest, PrintingListsEveryRowAndAdvancesByTheTallestCell) {
    // The page is A4 at 300 dots per inch, and its width of 2480 is used again to work out the
    // column positions.
    AddPagePrinter(kPrinter, 2480, 3508, 300);
    Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
        // An empty list gives this message and no print dialog.
        Driver.ExpectMessageBox("There is nothing listed.", IDOK);
        d.Click(IDC_BC_PRINT);
        CBadCheck one = Check(Anna, 0, 1, 10);
        // A name too long for its column, so that the cell has to wrap and make the row taller.
        SetFieldText(one.SalesStaff, "Bodil Ravnsborg-Kristiansen Holm");
        // These checks are added behind the open window's back, so printing is tried in a second
        // window that reads them when it opens.
        ASSERT_TRUE(one.Add());
        Add(AddCustomer("Zed"), 0, 2, 20);
        d.Click(IDOK);
    });
    CBadChecksDlg add;
    add.DoModal();
    Driver.OnDialog(IDD_BAD_CHECKS_ADD, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_BC_LIST), 2);
        // The dialog is answered with the printer's name, which sends the job to the printer added
        // above.
        Driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPrinter); });
        d.Click(IDC_BC_PRINT);
        d.Click(IDOK);
    });
    CBadChecksDlg again;
    again.DoModal();
    const auto documents = PrintedDocuments(kPrinter);
    ASSERT_FALSE(documents.empty());
    // The last document is the one just printed, whatever was printed before it.
    const CPrintedDocument& doc = documents.back();
    EXPECT_EQ(doc.Name, "Bad Checks");
    ASSERT_EQ(doc.Pages.size(), 1u);
    const CPrintedPage& page = doc.Pages[0];
    ASSERT_FALSE(page.Texts.empty());
    EXPECT_EQ(page.Texts[0].Text, "Bad Checks\n" + FormatDateTime(CDateTime::Now(), 2) + "\nPage 1");
    const auto find = [&](const std::string& text) -> const CPrintedText* {
        // Returns a pointer into the page's own texts, or null when the text is missing, which the
        // assertion below checks before any use.
        for (const auto& t : page.Texts)
            if (t.Text == text) return &t;
        return nullptr;
    };
    std::vector<std::string> captions;
    // The heading is text 0 and the seven column captions follow it as texts 1 to 7. The size is
    // checked too, so a short page gives a failed comparison and not a read past the end.
    for (size_t n = 1; n < 8 && n < page.Texts.size(); ++n) captions.push_back(page.Texts[n].Text);
    // The captions come from the default terms and stay Danish even under the en_US locale. The
    // literal is split after \\xF8 because the b would otherwise be read as part of the hex
    // number.
    EXPECT_EQ(captions, (std::vector<std::string>{"Kunde", "Check", "Bel\xF8" "b", "Dato", "Rekord#", "Ekspedient",
                                                  "Medarbejder"}));
    const CPrintedText* anna = find("Anna Berg");
    const CPrintedText* zed = find("Zed");
    const CPrintedText* staff = find(std::string("Bodil Ravnsborg-Kristiansen Holm"));
    ASSERT_TRUE(anna && zed && staff);
    // Columns are placed on a page 992 units wide and scaled to the printer: 740 times 2480 / 992
    // is 1850.
    EXPECT_EQ(staff->Box.left, static_cast<int>(740 * 2480 / 992.0));
    EXPECT_TRUE(staff->Format & DT_WORDBREAK);
    EXPECT_GE(zed->Box.top, staff->Box.bottom) << "the next row starts below the wrapped cell";
    // Shows that the name really wrapped. If it had fitted on one line, the check on the next
    // row's position would prove little.
    EXPECT_GT(staff->Box.Height(), anna->Box.Height());
    // Amounts are set to the right so that their decimals line up.
    EXPECT_TRUE(find("20.00") && (find("20.00")->Format & DT_RIGHT));
    EXPECT_TRUE(page.SavePng(std::filesystem::absolute("bad_checks_print.png").string()));
}
