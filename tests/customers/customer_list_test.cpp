// "Customers": the list and its filters, marks, deletes, birthday finds, field captions,
// printout and the balance list, on ids 1-10 in slots 0-9.
#include <filesystem>
#include <functional>
#include <memory>

#include "customers/customer_find.h"
#include "customers/customer_list.h"
#include "customers/customer_list_work.h"
#include "platform/locale.h"
#include "platform/menu.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "resources/customer_find.h"
#include "resources/customer_list.h"
#include "resources/customer_new.h"
#include "resources/pay_make.h"
#include "resources/prompts.h"
#include "store/access_check.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/invoices.h"
#include "store/payments.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

bool Refused = false;
// True means the right is refused: with Refused set, deleting under right 105 leaves the ten
// customers in place. Another right gets false whatever the flag says, so a test that sets Refused
// blocks just the commands that ask for 105.
bool Check(int right) { return right == 105 && Refused; }

std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Reads one byte of a store file from disk, past any copy in memory. A file that ends before the
// offset gives 0xEE, so a short file fails the comparison instead of reading outside the vector.
uint8_t ByteAt(const std::string& path, size_t at) {
    const auto bytes = ReadFirstBytes(path, at + 1);
    return bytes.size() > at ? bytes[at] : 0xEE;
}

// The word is put together low byte first, so bytes 07 00 give 7. If either byte is missing the
// result is 0xEEEE.
uint16_t WordAt(const std::string& path, size_t at) {
    const auto bytes = ReadFirstBytes(path, at + 2);
    return bytes.size() > at + 1 ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0xEEEE;
}

// What a progress window was told: each start as "range1 range2 'caption'", the last position.
struct CProgressLog {
    std::vector<std::string> Started;
    // Stays -1 until a position is reported, which tells a bar that was started but not moved from
    // one that stands at 0.
    int32_t Last = -1;
} ProgressLog;

// The window writes into the global ProgressLog because its maker hands ownership away; the log
// must outlive the window for the test to read it.
class CLoggedProgress : public CProgress {
public:
    void Start(int32_t range1, int32_t range2, const std::string& caption) override {
        ProgressLog.Started.push_back(std::to_string(range1) + " " + std::to_string(range2) + " '" + caption + "'");
    }
    void SetPos(int32_t pos1, int32_t) override { ProgressLog.Last = pos1; }
};

// Fixture of ten customers whose ids, names, levels and mailing lists the tests below rely on by
// number. Run opens the list window and plays an action in it, while the static helpers change or
// read the store directly, beside the window.
class CustomerListTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        SetUserLocale("en_US");
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        Refused = false;
        // SetUp installs the check and TearDown takes it out again, since it is a process-wide
        // hook. Refused is cleared first so a refusal from an earlier test does not carry over.
        SetAccessCheck(Check);
        SetFieldText(Head.PriceLevelNames[1], "Wholesale");
        for (int n = 1; n <= 10; ++n) {
            // Three customers answer a search for "berg", each by a different route: 3 by name and
            // firm, 8 by part of the name, 9 by the last argument alone. The other seven must stay
            // out of that result.
            CCustomer c = n == 3   ? MakeCustomer("Anna Berg", "Berg ApS", "555-0101")
                          : n == 8 ? MakeCustomer("Karl Bergsen", "", "555-0808")
                          : n == 9 ? MakeCustomer("Customer 9", "", "", "BERG-9")
                                   : MakeCustomer("Customer " + std::to_string(n), "Firm " + std::to_string(n));
            // Level 1 holds customers 2 and 3 and mailing list 7 holds 4 and 5, so the two filters
            // give results that do not overlap.
            c.PriceLevel = n == 2 || n == 3 ? 1 : 0;
            c.MailingList = n == 4 || n == 5 ? 7 : 0;
            ASSERT_TRUE(c.Add());
            // The tests name customers by id and work out file offsets from the slot, id - 1, so
            // SetUp stops here if the store numbers them differently.
            ASSERT_EQ(c.Id, n);
        }
    }
    void TearDown() override {
        SetAccessCheck(nullptr);
        CustomerStoreTest::TearDown();
    }
    static void Change(uint16_t id, const std::function<void(CCustomer&)>& change) {
        ASSERT_TRUE(ChangeCustomer(id, change));
    }
    static void Mark(uint16_t id) { Change(id, [](CCustomer& c) { c.Flags |= kCustomerMarked; }); }
    // The window run modally with the action inside it.
    void Run(const std::function<void(CWindowProbe&, CCustomerList&)>& action) {
        CCustomerList window;
        Driver.OnDialog(IDD_CUSTOMER_LIST, [&](CWindowProbe& d) {
            action(d, window);
            // An action may have closed the window itself, so OK is clicked only while the window
            // still exists.
            if (d.Window()->IsWindow()) d.Click(IDOK);
        });
        window.DoModal();
    }
    static std::vector<std::string> Column(CWindowProbe& d, int column) {
        std::vector<std::string> texts;
        for (int r = 0; r < d.RowCount(IDC_CL_LIST); ++r) texts.push_back(d.RowText(IDC_CL_LIST, r, column));
        return texts;
    }
    // Finds a customer by the id text in column 3, because the row depends on the name order and
    // not on the slot. It gives -1 when the id is not listed, which callers that go on to use the
    // row check with ASSERT_GE.
    static int RowOf(CWindowProbe& d, uint16_t id) {
        for (int r = 0; r < d.RowCount(IDC_CL_LIST); ++r)
            if (d.RowText(IDC_CL_LIST, r, 3) == std::to_string(id)) return r;
        return -1;
    }
    // Gives the ids in file order, which differs from the order on screen once a delete has moved
    // a customer. The lock is held over both the refresh and the copy, so the count and the
    // entries belong to the same state of the index.
    static std::vector<uint16_t> SlotIds() {
        std::lock_guard lock(CustomerIndexMutex);
        RefreshCustomerIndex(false);
        std::vector<uint16_t> ids;
        for (size_t i = 0; i < CustomerIndex.Count; ++i) ids.push_back(CustomerEntries[i].Id);
        return ids;
    }
    CUiDriver Driver;
};

TEST_F(CustomerListTest, OpensWithEveryCustomerAsTheIndexKeysThem) {
    Mark(3);
    Run([&](CWindowProbe& d, CCustomerList& w) {
        EXPECT_EQ(d.Caption(), "Customers");
        EXPECT_EQ(w.ListMode, 0);
        EXPECT_EQ(d.Checked(IDC_CL_LIST_ALL), 1);
        ASSERT_EQ(d.RowCount(IDC_CL_LIST), 10);
        const int row = RowOf(d, 3);
        ASSERT_GE(row, 0);
        // The full list shows the search keys of the index, not the stored texts: capitals for
        // name and firm, and the phone without its dash, 555-0101 becoming 5550101. A marked
        // customer's firm gets "* " in front.
        EXPECT_EQ(d.RowText(IDC_CL_LIST, row, 0), "ANNA BERG");
        EXPECT_EQ(d.RowText(IDC_CL_LIST, row, 1), "5550101");
        EXPECT_EQ(d.RowText(IDC_CL_LIST, row, 2), "* BERG APS");
        EXPECT_EQ(d.RowText(IDC_CL_LIST, 0, 0), "ANNA BERG") << "sorted by name";
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_CL_LIST));
        ASSERT_NE(list, nullptr);
        // The fourth column has width 0: it carries the id for the program, as RowOf uses it,
        // without showing it to the user.
        const int widths[4] = {120, 78, 105, 0};
        for (int c = 0; c < 4; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        EXPECT_FALSE(d.IsVisible(IDC_CL_COUNT));
        EXPECT_TRUE(d.IsEnabled(IDC_CL_BALANCE));
        EXPECT_TRUE(d.IsEnabled(IDC_CL_PAYMENT));
        CMenu* menu = d.Window()->GetMenu();
        ASSERT_NE(menu, nullptr);
        for (UINT id : {ID_CL_IMPORT, ID_CL_EXPORT, ID_CL_MAKE_PAYMENT, ID_CL_DELETE_MARKED, ID_CL_RESET_ALL,
                        ID_CL_ALL_PAYMENTS, ID_CL_BALANCE_REPORT})
            EXPECT_FALSE(menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;

        d.Click(IDC_CL_LEVELS + 1);
        // Rows stand by name, so "ANNA BERG" (3) comes before "CUSTOMER 2". Choosing level 1 gives
        // ListMode 2.
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"3", "2"}));
        EXPECT_EQ(w.ListMode, 2);

        CRect window;
        d.Window()->GetWindowRect(&window);
        // The window is measured against both screen sizes, with 40 pixels of height held back.
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx);
            EXPECT_LE(window.Height(), screen.cy - 40) << "room for the task bar";
        }
        ExpectTidyWindow(d, IDD_CUSTOMER_LIST, "customers");
        d.Click(IDC_CL_LIST_ALL);
        EXPECT_TRUE(d.SavePng(Png("customer_list.png")));
    });
}

TEST_F(CustomerListTest, AFullFileListsItsFirstThousand) {
    // The ten customers of SetUp are replaced on disk by 1200, so the store has to be started
    // again before the window reads them. The list stops at 1000 rows although the file holds
    // more.
    WriteCustomerFiles(Data, 1200);
    StartCustomerStore();
    Run([&](CWindowProbe& d, CCustomerList&) { EXPECT_EQ(d.RowCount(IDC_CL_LIST), 1000); });
}

TEST_F(CustomerListTest, SearchAndMailingListFillAndRefillTheList) {
    Run([&](CWindowProbe& d, CCustomerList& w) {
        d.SetText(IDC_CL_SEARCH, "berg");
        d.Focus(IDC_CL_SEARCH);
        // Enter would normally press a dialog's default button, so the test first makes sure the
        // window survived the key before it looks at the rows.
        d.Key(VK_RETURN);
        ASSERT_TRUE(d.Window()->IsWindow()) << "Enter in the search box searches";
        // The order is by name again: Anna Berg (3), Customer 9, Karl Bergsen (8).
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"3", "9", "8"}));
        EXPECT_EQ(d.Checked(IDC_CL_SEARCH_MODE), 1);
        EXPECT_EQ(w.ListMode, 7);

        // After an Edit the list is the search for the text now in the box.
        Driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& editor) {
            d.SetText(IDC_CL_SEARCH, "anna");
            editor.Click(IDOK);
        });
        d.DoubleClickRow(IDC_CL_LIST, 0);
        EXPECT_EQ(Column(d, 3), std::vector<std::string>{"3"});

        // Setting the text is enough to fill the list; no button or Enter follows. This also
        // switches the mode from 7 to 8.
        d.SetText(IDC_CL_MAILING, "7");
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"4", "5"}));
        EXPECT_EQ(d.Checked(IDC_CL_MAILING_MODE), 1);
        EXPECT_EQ(w.ListMode, 8);
        // Expected before the text is emptied, because the box opens inside SetText. The empty
        // number is answered with the message and the two old rows stay.
        Driver.ExpectMessageBox("Enter a mailing list#", IDOK);
        d.SetText(IDC_CL_MAILING, "");
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"4", "5"}));
        // The number is put back so that the refill after New has a mailing list to look for.
        d.SetText(IDC_CL_MAILING, "7");

        // New refills however it closed: a customer added meanwhile shows.
        Driver.OnDialog(IDD_CUSTOMER_NEW, [&](CWindowProbe& editor) {
            // Customer 5 leaves mailing list 7 behind the window's back, and the editor is then
            // cancelled. That just row 4 is left shows that the refill happened without an OK.
            Change(5, [](CCustomer& c) { c.MailingList = 0; });
            editor.Click(IDCANCEL);
        });
        d.Click(IDC_CL_NEW);
        EXPECT_EQ(Column(d, 3), std::vector<std::string>{"4"});
    });
}

TEST_F(CustomerListTest, CtrlMTogglesTheMarkInBothFilesInOneChange) {
    Run([&](CWindowProbe& d, CCustomerList&) {
        const int row = RowOf(d, 3);
        ASSERT_GE(row, 0);
        for (bool marked : {true, false}) {
            // The word at offset 2 of the index file is its change counter; other registers tell
            // from it that their copy is old.
            const uint16_t before = WordAt(IndexPath(), 2);
            d.PickRow(IDC_CL_LIST, row);
            // The two flags are Shift and Ctrl, so this is Ctrl+M on the picked row. The first
            // round sets the mark and the second clears it.
            d.Key('M', false, true);
            // Customer 3 lies in slot 2, and the flags are the first byte of a record, so 2576 is
            // two records of 1288 bytes.
            EXPECT_EQ(ByteAt(RecordPath(), 2576) & kCustomerMarked, marked ? kCustomerMarked : 0);
            // The index keeps its own copy of the flags in the second byte of an entry: the
            // header, two entries and 1 come to 2133. Both files must agree, or the list and the
            // record would show different marks.
            EXPECT_EQ(ByteAt(IndexPath(), 2133) & kCustomerMarked, marked ? kCustomerMarked : 0);
            EXPECT_GT(WordAt(IndexPath(), 2), before);
            EXPECT_EQ(d.RowText(IDC_CL_LIST, row, 2), marked ? "* BERG APS" : "BERG APS");
        }
    });
}

TEST_F(CustomerListTest, MarksOfManyCustomersAndTheMarkedList) {
    Run([&](CWindowProbe& d, CCustomerList& w) {
        d.SetText(IDC_CL_MAILING, "7");
        const uint16_t before = WordAt(IndexPath(), 2);
        d.Command(ID_CL_MARK_LISTED);
        EXPECT_EQ(WordAt(IndexPath(), 2), before + 1) << "one change for the whole list";
        EXPECT_EQ(Column(d, 2), (std::vector<std::string>{"* FIRM 4", "* FIRM 5"}));
        // Going back to the full list first makes sure that the two rows found next come from the
        // marks and not from the mailing filter.
        d.Click(IDC_CL_LIST_ALL);
        d.Command(ID_CL_LIST_MARKED);
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"4", "5"}));
        EXPECT_EQ(w.ListMode, 0) << "the marked list leaves the mode";
        d.Command(ID_CL_UNMARK_ALL);
        EXPECT_EQ(Column(d, 2), (std::vector<std::string>{"FIRM 4", "FIRM 5"}));
        // Marking two customers and clearing the marks raise the counter by one apiece, so the
        // total is two however many records were touched.
        EXPECT_EQ(WordAt(IndexPath(), 2), before + 2);
        // The whole flags byte is compared with 0, not just the mark bit, in each of the ten
        // records.
        for (size_t slot = 0; slot < 10; ++slot) EXPECT_EQ(ByteAt(RecordPath(), slot * sizeof(CCustomer)), 0) << slot;
    });
}

TEST_F(CustomerListTest, MarksOfManyCustomersReachEveryBlockOfTheFile) {
    WriteCustomerFiles(Data, 1200);
    StartCustomerStore();
    // Ids 1, 600 and 1200 count, giving 3; they lie at the start, in the middle and at the end of
    // the file.
    EXPECT_EQ(MarkListedCustomers({1, 600, 1200, 0, 5000}), 3) << "ids 0 and unknown are left out";
    // True only if both the record and the index entry carry the mark, so a write that reached one
    // file alone fails the check.
    auto marked = [this](size_t slot) {
        return (ByteAt(RecordPath(), slot * sizeof(CCustomer)) & kCustomerMarked) != 0 &&
               (ByteAt(IndexPath(), sizeof(CCustomerIndexHeader) + slot * sizeof(CCustomerIndexEntry) + 1) &
                kCustomerMarked) != 0;
    };
    for (size_t slot : {0u, 599u, 1199u}) EXPECT_TRUE(marked(slot)) << slot;
    // Slots 1 and 1198 are next to marked ones, and 511 and 512 lie further in; a write that
    // landed a record off or spilled over would show here.
    for (size_t slot : {1u, 511u, 512u, 1198u}) EXPECT_FALSE(marked(slot)) << slot;
    EXPECT_EQ(MarkedCustomerRows().size(), 3u);
    // The result counts the customers gone through, 1200, not the three that had a mark.
    EXPECT_EQ(UnmarkAllCustomers(), 1200);
    for (size_t slot : {0u, 599u, 1199u}) EXPECT_FALSE(marked(slot)) << slot;
    CCustomer last;
    ASSERT_TRUE(last.ReadById(1200));
    // Id 1200 is in slot 1199, and the generated name carries the slot number.
    EXPECT_EQ(FieldText(last.Name), "Customer 1199") << "the records kept their texts";
}

TEST_F(CustomerListTest, DeleteMarkedLooksAgainAtEveryCustomerMovedIn) {
    // Deleting moves the last customer into the free slot. Slot 2 loses 3 and receives 10, which
    // is marked too; deleting that brings in 9, also marked; deleting that brings in 8, which
    // stays. A walk that went on to slot 3 after the first delete would miss 10.
    for (uint16_t id : {3, 9, 10}) Mark(id);
    Refused = true;
    Run([&](CWindowProbe& d, CCustomerList&) { d.Command(ID_CL_DELETE_MARKED); });
    EXPECT_EQ(SlotIds().size(), 10u) << "right 105 guards it";
    Refused = false;
    Run([&](CWindowProbe& d, CCustomerList&) {
        d.Command(ID_CL_DELETE_MARKED);
        EXPECT_EQ(d.RowCount(IDC_CL_LIST), 7);
    });
    EXPECT_EQ(SlotIds(), (std::vector<uint16_t>{1, 2, 8, 4, 5, 6, 7}));
    // The word at offset 4 of the index header is the customer count, and it has to follow the
    // deletes.
    EXPECT_EQ(WordAt(IndexPath(), 4), 7);
}

TEST_F(CustomerListTest, DeleteAsksThenNeedsItsRight) {
    struct Case {
        const char* Name;
        bool Refuse;
        int Answer;
        size_t Left;
    };
    // The cases share one store and run in this order: the first two must leave the ten customers
    // alone for the third to end at nine. In the refused case the question is still asked and
    // answered Yes, so the right is looked at after the answer.
    const Case kCases[] = {
        {"No", false, IDNO, 10},
        {"refused", true, IDYES, 10},
        {"granted", false, IDYES, 9},
    };
    for (const Case& c : kCases) {
        Refused = c.Refuse;
        Run([&](CWindowProbe& d, CCustomerList&) {
            d.PickRow(IDC_CL_LIST, RowOf(d, 3));
            Driver.ExpectMessageBox("Delete this customer?", c.Answer);
            d.Click(IDC_CL_DELETE);
            EXPECT_EQ(static_cast<size_t>(d.RowCount(IDC_CL_LIST)), c.Left) << c.Name;
        });
        EXPECT_EQ(SlotIds().size(), c.Left) << c.Name;
    }
    EXPECT_EQ(SlotIds()[2], 10) << "the last customer moved in";

    // No row selected: the finder, only picking; its Cancel ends the command without a word.
    Run([&](CWindowProbe& d, CCustomerList&) {
        bool pickOnly = false;
        Driver.OnDialog(IDD_CUSTOMER_FIND, [&](CWindowProbe& find) {
            // PickOnly is read while the finder is open, since the window object belongs to the
            // command and is not kept for the test.
            pickOnly = find.As<CCustomerFind>()->PickOnly;
            find.Click(IDCANCEL);
        });
        d.Click(IDC_CL_DELETE);
        EXPECT_TRUE(pickOnly);
    });
    EXPECT_EQ(SlotIds().size(), 9u);
}

TEST_F(CustomerListTest, DeleteAllEmptiesBothFilesAfterTheConfirmAndTheRight) {
    Refused = true;
    Run([&](CWindowProbe& d, CCustomerList&) {
        // The question comes even when the right is refused; Yes alone then deletes nothing.
        Driver.ExpectMessageBox("*** CONFIRM ***\n\nDelete all Customers?", IDYES);
        d.Command(ID_CL_DELETE_ALL);
    });
    EXPECT_EQ(SlotIds().size(), 10u);
    Refused = false;
    Run([&](CWindowProbe& d, CCustomerList&) {
        Driver.ExpectMessageBox("*** CONFIRM ***\n\nDelete all Customers?", IDYES);
        d.Command(ID_CL_DELETE_ALL);
        EXPECT_EQ(d.RowCount(IDC_CL_LIST), 0);
        // Nothing listed: Mark All Listed and Delete Marked change nothing.
        d.Command(ID_CL_MARK_LISTED);
        d.Command(ID_CL_DELETE_MARKED);
    });
    // The two counter bytes are taken from the file itself, as their value depends on how many
    // changes came before. What is tested is the bytes around them, with the count at offset 4
    // down to 0.
    EXPECT_EQ(ReadFirstBytes(IndexPath(), 8), (std::vector<uint8_t>{7, 0, ByteAt(IndexPath(), 2), ByteAt(IndexPath(), 3), 0, 0, 1, 0}));
}

TEST_F(CustomerListTest, BirthdayFindsListTheRecordsAsStored) {
    Mark(3);
    // Customers 3 and 5 share the month but not the year, 3 and 6 the year but not the month, so a
    // find that compares the wrong part gives a different pair.
    Change(3, [](CCustomer& c) { c.Birthday = CDateTime::FromParts(1980, 3, 15); });
    Change(5, [](CCustomer& c) { c.Birthday = CDateTime::FromParts(1999, 3, 1); });
    Change(6, [](CCustomer& c) { c.Birthday = CDateTime::FromParts(1980, 4, 10); });
    Run([&](CWindowProbe& d, CCustomerList& w) {
        d.Click(IDC_CL_LEVELS + 1);
        std::vector<std::string> captions;
        Driver.OnDialog(IDD_GETDATE, [&](CWindowProbe& prompt) {
            captions.push_back(prompt.Caption());
            // Only the month of the picked day matters here: 20 March 2026 finds 15 March 1980 and
            // 1 March 1999.
            prompt.SetDate(IDC_PROMPT_CALENDAR, CDateTime::FromParts(2026, 3, 20));
            prompt.Click(IDOK);
        });
        d.Command(ID_CL_FIND_MONTH);
        EXPECT_EQ(captions, std::vector<std::string>{"V\xe6lg M\xe5ned"});
        EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"Anna Berg", "Customer 5"}));
        EXPECT_EQ(d.RowText(IDC_CL_LIST, 0, 1), "555-0101");
        EXPECT_EQ(d.RowText(IDC_CL_LIST, 0, 2), "* Berg ApS");
        EXPECT_EQ(w.ListMode, 2) << "the Dates commands leave the mode";

        captions.clear();
        for (CDateTime date : {CDateTime::FromParts(1980, 3, 15), CDateTime::FromParts(1980, 4, 10)})
            Driver.OnDialog(IDD_GETDATE, [&, date](CWindowProbe& prompt) {
                captions.push_back(prompt.Caption());
                prompt.SetDate(IDC_PROMPT_CALENDAR, date);
                prompt.Click(IDOK);
            });
        d.Command(ID_CL_FIND_RANGE);
        EXPECT_EQ(captions, (std::vector<std::string>{"V\xe6lg Start Dato", "V\xe6lg SLUT Dato"}));
        // The range compares whole dates with the year, so customer 5, born in 1999, falls outside
        // 15 March to 10 April 1980. The two found lie exactly on its ends.
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"3", "6"})) << "both days included";

        Driver.OnDialog(IDD_GETDATE, [](CWindowProbe& prompt) { prompt.Click(IDOK); });
        Driver.OnDialog(IDD_GETDATE, [](CWindowProbe& prompt) { prompt.Close(); });
        d.Command(ID_CL_FIND_RANGE);
        EXPECT_EQ(Column(d, 3), (std::vector<std::string>{"3", "6"})) << "cancelled at the second prompt";
    });
}

TEST(BirthdayMatches, ComparesValidDatesOnly) {
    const CDateTime born = CDateTime::FromParts(1980, 3, 15);
    // March 2026 shares just the month with the birthday and April 1980 just the year, so Month
    // and Year cannot stand in for each other unnoticed.
    const CDateTime march = CDateTime::FromParts(2026, 3, 1), april = CDateTime::FromParts(1980, 4, 1);
    struct Case {
        CBirthdayFind Find;
        CDateTime Birthday, From, To;
        bool Found;
    };
    // A birthday that is not a valid date matches nothing. Date compares the time of day as well,
    // so noon on the birthday differs from midnight, and After counts the day itself. The last
    // range starts on 1 April 1980, after the birthday, and finds nothing.
    const Case kCases[] = {
        {CBirthdayFind::Month, born, march, {}, true},
        {CBirthdayFind::Month, CDateTime::Invalid(), march, {}, false},
        {CBirthdayFind::Year, born, april, {}, true},
        {CBirthdayFind::Year, born, march, {}, false},
        {CBirthdayFind::Date, born, born, {}, true},
        {CBirthdayFind::Date, born, CDateTime::FromParts(1980, 3, 15, 12), {}, false},
        {CBirthdayFind::After, born, born, {}, true},
        {CBirthdayFind::After, born, april, {}, false},
        {CBirthdayFind::Range, born, born, born, true},
        {CBirthdayFind::Range, born, april, march, false},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        EXPECT_EQ(BirthdayMatches(c.Find, c.Birthday, c.From, c.To), c.Found) << i;
    }
}

TEST_F(CustomerListTest, DefineFieldsStoresTheCaptionsForEveryRegister) {
    // The captions dialog is opened from inside the list window, so its handler is registered in
    // the running action, just before the command that opens it.
    auto runLabels = [&](const std::function<void(CWindowProbe&)>& act) {
        Run([&](CWindowProbe& d, CCustomerList&) {
            Driver.OnDialog(IDD_CUST_LABELS, act);
            d.Command(ID_CL_DEFINE_FIELDS);
        });
    };
    // The whole header is kept, change counter included, so a Cancel that merely raised the
    // counter would also be noticed.
    const auto stored = ReadFirstBytes(IndexPath(), sizeof(CCustomerIndexHeader));
    runLabels([](CWindowProbe& labels) {
        labels.SetText(IDC_LB_FIRST + 11, "Medlemsnr");
        labels.Click(IDCANCEL);
    });
    EXPECT_EQ(ReadFirstBytes(IndexPath(), sizeof(CCustomerIndexHeader)), stored) << "Cancel writes nothing";

    // Another register holds the captions as they were.
    const CCustomerIndexHeader other = CustomerIndex;
    runLabels([](CWindowProbe& labels) {
        // One column, top to bottom captions 0, 1, 2, 3, 6, 4, 5, 7 ... 17.
        const int order[] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        for (size_t k = 1; k < std::size(order); ++k)
            EXPECT_GT(labels.ControlRect(IDC_LB_FIRST + order[k]).top, labels.ControlRect(IDC_LB_FIRST + order[k - 1]).top) << k;
        EXPECT_EQ(labels.Text(IDC_LB_FIRST + 4), "Phone#");
        EXPECT_TRUE(labels.SavePng(Png("cust_labels.png")));
        labels.SetText(IDC_LB_FIRST + 11, "Medlemsnr");
        labels.SetText(IDC_LB_FIRST + 12, std::string(35, 'x'));
        labels.Click(IDOK);
    });
    const auto bytes = ReadFirstBytes(IndexPath(), 400);
    // A caption takes 30 bytes and the first starts at offset 8, so number 11 is at 8 + 11 * 30 =
    // 338 and number 12 at 368. The length 10 is given so that the closing zero is compared too.
    EXPECT_EQ(std::string(bytes.begin() + 338, bytes.begin() + 348), std::string("Medlemsnr\0", 10));
    // The 35 letters are cut to 29, leaving the last of the 30 bytes for the zero that ends the
    // text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 368), std::string(29, 'x'));
    CustomerIndex = other;
    // The counter on disk is now ahead of the one put back, which makes the refresh read the
    // header again even without being forced.
    RefreshCustomerIndex(false);
    EXPECT_EQ(FieldText(CustomerIndex.Captions[11]), "Medlemsnr") << "the change counter moved";
}

// Adds two printers that write to plain files: Office is the system default and Device takes slot
// 0. A printout in the Device file thus shows that the slot was used, and the default can be
// checked afterwards.
class CustomerPrintTest : public CustomerListTest {
protected:
    void SetUp() override {
        CustomerListTest::SetUp();
        Office = Root + "office-printer";
        Device = Root + "customer-printer";
        WriteText(Office, "");
        WriteText(Device, "");
        SetStartupDefaultPrinter(Office);
        LocalSet.FillEmptyPrinterSlots();
        LocalSet.SetPrinter(Device, "ESC/POS", Device, 0);
        SetFieldText(PrintContext.FontFace, "Courier New");
        Change(3, [](CCustomer& c) {
            c.Balance = 12.5f;
            c.Points = 40;
            SetFieldText(c.Address, "Storgade 1");
            SetFieldText(c.City, "Aarhus");
            SetFieldText(c.State, "DK");
            SetFieldText(c.PostalCode, "8000");
        });
    }
    void TearDown() override {
        SetStartupDefaultPrinter("");
        // The default printer and its saved name outlive the fixture, so they are cleared here
        // before another test sets up its own.
        SavedDefaultPrinter = {};
        CustomerListTest::TearDown();
    }
    std::string Office, Device;
};

TEST_F(CustomerPrintTest, EachListedCustomerPrintsTwoBlocksOnPrinterOne) {
    Run([&](CWindowProbe& d, CCustomerList&) {
        d.SetText(IDC_CL_SEARCH, "anna");
        d.Focus(IDC_CL_SEARCH);
        d.Key(VK_RETURN);
        d.Click(IDC_CL_PRINT);
    });
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(3));
    const CCustomerPrintout out = CustomerPrintout(anna);
    EXPECT_EQ(out.Line, "Anna Berg, Berg ApS, Storgade 1, Aarhus, DK 8000");
    // "Wholesale" is the name given to price level 1 in SetUp, which customer 3 has. The parts are
    // padded to fixed columns.
    EXPECT_EQ(out.Block, "     Saldo: 12.50         Point: 40    Wholesale        555-0101             \r\n\r\n");
    // A receipt printer's 48 columns show the start of the block, then the blank line.
    const std::string printed = ReadText(Device);
    // The first 48 characters end exactly after "Wholesale", so the phone number does not reach
    // the receipt.
    EXPECT_NE(printed.find(out.Line + "\n" + out.Block.substr(0, 48) + "\n\n \n"), std::string::npos) << printed;
    // rfind with position 0 is a test for how the string starts: the entry begins with the
    // printer's name and a comma.
    EXPECT_EQ(GetProfileString("windows", "device").rfind(Office + ",", 0), 0u) << "the default printer is back";

    WriteText(Device, "");
    Run([&](CWindowProbe& d, CCustomerList&) {
        d.SetText(IDC_CL_SEARCH, "nobody");
        d.Focus(IDC_CL_SEARCH);
        d.Key(VK_RETURN);
        d.Click(IDC_CL_PRINT);
    });
    const std::string empty = ReadText(Device);
    // The search finds the three-byte ESC t command and looks at the two bytes after it. With no
    // customer listed, the closing line follows at once.
    EXPECT_EQ(empty.substr(empty.find("\x1bt\x10") + 3, 2), " \n") << "only the closing line";
}

TEST_F(CustomerListTest, TheBalanceListLeavesTheMode) {
    // A negative balance is a credit and still counts as a balance; it shows in angle brackets
    // without the minus sign. The other nine customers have none and are left out.
    Change(3, [](CCustomer& c) { c.Balance = -12.5f; });
    Run([&](CWindowProbe& d, CCustomerList& w) {
        d.Click(IDC_CL_LEVELS + 1);
        d.Click(IDC_CL_BALANCE_LIST);
        ASSERT_EQ(d.RowCount(IDC_CL_LIST), 1);
        EXPECT_EQ(d.RowText(IDC_CL_LIST, 0, 1), "<12.50>");
        EXPECT_EQ(w.ListMode, 2);
        EXPECT_EQ(d.Checked(IDC_CL_LEVELS + 1), 1);
    });
}

TEST_F(CustomerListTest, BalanceResetsStoreWhatTheReceivablesGive) {
    // Customer 3 has 12.50 on account; customers 1 and 10 owe their number on a closed sale.
    CPaymentRecord onAccount;
    onAccount.CustomerId = 3;
    onAccount.Amount = 12.5f;
    // A false result is the good outcome here: the payment is expected to count in the reset
    // below.
    ASSERT_FALSE(onAccount.Add());
    int32_t count = 0;
    ReadInvoiceCount(count);  // the invoice file, as a register has it
    auto sale = std::make_unique<CSaleRecord>();
    for (uint16_t id : {1, 10}) {
        ASSERT_GE(sale->NewInvoice(), 0);
        sale->Open = 0;
        sale->Customer = id;
        sale->Total = sale->Balance = id;
        ASSERT_GE(sale->Store(), 0);
    }
    // 99 matches none of the amounts owed, so a balance that the reset passed over stands out.
    for (uint16_t id : {1, 3, 10}) Change(id, [](CCustomer& c) { c.Balance = 99; });
    // Reset All shows its work over the customers: one bar, 0 to their count, no caption.
    ProgressLog = CProgressLog();
    Run([&](CWindowProbe& d, CCustomerList&) {
        const int row = RowOf(d, 3);
        d.PickRow(IDC_CL_LIST, row);
        d.Command(ID_CL_RESET_BALANCE);
        EXPECT_EQ(d.RowText(IDC_CL_LIST, row, 1), "<12.50>");
        // The maker is installed just around Reset All and removed at once, as it is process-wide;
        // the single reset before it is not logged.
        SetProgressMaker([](CWnd*) { return std::make_unique<CLoggedProgress>(); });
        d.Command(ID_CL_RESET_ALL);
        SetProgressMaker(nullptr);
    });
    EXPECT_EQ(ProgressLog.Started, std::vector<std::string>{"10 0 ''"});
    EXPECT_EQ(ProgressLog.Last, 10) << "the bar ends at the count";
    for (uint16_t id : {1, 3, 10}) {
        CCustomer c;
        ASSERT_TRUE(c.ReadById(id));
        // A payment on account lowers the balance to -12.50, while the closed sales leave
        // customers 1 and 10 owing 1 and 10.
        EXPECT_EQ(c.Balance, id == 3 ? -12.5f : id) << id;
    }
}

TEST_F(CustomerListTest, PaymentOpensTheAccountWindowForTheSelectedCustomer) {
    std::vector<std::string> opened;
    const auto payMake = [&](CWindowProbe& d) {
        opened.push_back(d.Text(IDC_PMK_NAME));
        d.Click(IDOK);
    };
    Driver.OnDialog(IDD_PAY_MAKE, payMake);  // the button
    Driver.OnDialog(IDD_PAY_MAKE, payMake);  // the menu entry
    Run([&](CWindowProbe& d, CCustomerList&) {
        d.PickRow(IDC_CL_LIST, RowOf(d, 3));
        d.Click(IDC_CL_PAYMENT);
        d.Command(ID_CL_MAKE_PAYMENT);
    });
    CCustomer third;
    ASSERT_TRUE(third.ReadById(3));
    // Round brackets matter: they build two copies of the name, one for each way in.
    EXPECT_EQ(opened, (std::vector<std::string>(2, FieldText(third.Name))));
}

}  // namespace
