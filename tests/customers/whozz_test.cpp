// "Phone Orders": the caller-ID box on a pseudo-terminal mapped to com1, the caller found among
// the customers, and sales started or filled from their recent orders.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <termios.h>

#include "customers/customer_windows.h"
#include "platform/locale.h"
#include "platform/program.h"
#include "platform/serial.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "print/callerid.h"
#include "print/devices/device_fixture.h"
#include "resources/add_sale.h"
#include "resources/whozz.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "screen_png.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

using namespace std::chrono_literals;

// 61 bytes as the box sends them.
const std::string kAnnaCalls = "01 I S 0274 G 01 03/14 09:05 PM (555) 123-4567 ANNA KIRA BERG";
// The caller's name is padded to 16 columns before the number: 14 characters and two spaces here,
// 7 and nine for "UNKNOWN" further down.
const std::string kAnnaLogged = "ANNA KIRA BERG  (555) 123-4567 09:05 PM";

struct CLine {
    const char* Item;
    const char* Description;
    float Qty;
    uint8_t Parent;
    uint8_t Options2;
};

// The window's listener works beside the test and is watched through its log rows, the recorded
// sounds and globals such as CallerIdListening. SetUp leaves 41 invoices, 0 to 40, and three
// customers, of whom Anna, id 3, has orders 12 and 7. Tests therefore expect a new sale to be
// number 41.
class WhozzTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        // The tests cut and change this record by column, so a change in its length would shift
        // what they hit.
        ASSERT_EQ(kAnnaCalls.size(), 61u);
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        SetUserLocale("en_US");
        InitNumberFormats();
        SetSoundService(&Sounds);
        // MapCom1 writes Devices.txt into Root, so the program folder has to point there for com1
        // to lead to the fake port.
        SetProgramFolder(Root);
        SetSerialFaults({});
        Port = std::make_unique<CFakePort>();
        MapCom1(Port->Path());
        LocalSet.CallerIdPort = 1;
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
        AddProduct("P100", "Pizza Margherita", 14.5f);
        AddProduct("C050", "Cola 0.5 l", 3);
        AddProduct("K1", "Ost", 20);
        ReadInvoiceCount(InvoiceCount);
        auto sale = std::make_unique<CSale>();
        for (int n = 0; n <= 40; ++n) {
            ASSERT_EQ(sale->NewInvoice(), n);
            sale->Open = 0;
            // Anna is added later, so her id 3 is assumed here and checked once she exists.
            sale->Customer = n == 12 || n == 7 ? 3 : 0;
            std::vector<CLine> lines;
            if (n == 12)
                lines = {{"P100", "Pizza Margherita", 2, kTopLine, 0}, {"K1", "Ost", 1, 0, 0x02}, {"C050", "Cola 0.5 l", 1, kTopLine, 0}};
            // T200 is not among the products added above, so it stands for an item no longer sold.
            if (n == 7) lines = {{"T200", "Tiramisu", 1, kTopLine, 0}};
            for (size_t k = 0; k < lines.size(); ++k) {
                CSaleItem& item = sale->Items[k];
                SetFieldText(item.ItemNumber, lines[k].Item);
                SetFieldText(item.Description, lines[k].Description);
                item.Qty = lines[k].Qty;
                item.Parent = lines[k].Parent;
                item.Options2 = lines[k].Options2;
                item.Product = 1;
                item.Price = item.Amount = 10;
            }
            ASSERT_EQ(sale->Save(), n);
        }
        ASSERT_NE(AddCustomer("Bo Holm", "", "555-000-1111"), 0);
        ASSERT_NE(AddCustomer("Carl Dam"), 0);
        CCustomer anna = MakeCustomer("Anna Berg", "", "555-123-4567");
        anna.RecentInvoices[0] = 12;
        anna.RecentInvoices[1] = 7;
        // 0xFFFFFFFF marks a slot without an invoice; the window then shows two order buttons
        // instead of three.
        anna.RecentInvoices[2] = 0xFFFFFFFF;
        ASSERT_TRUE(anna.Add());
        ASSERT_EQ(anna.Id, 3);
        ASSERT_TRUE(LoadSale(40));
        // Tests that need an open sale set Open to 1 themselves; with one open, the window also
        // offers to add to it.
        CurrentSale.Open = 0;
    }
    // Sounds is a member, so the sound service must stop pointing at it before the fixture is
    // destroyed.
    void TearDown() override {
        ReleaseSaleLock();
        SetSoundService(nullptr);
        SetSerialFaults({});
        Port.reset();
        SetProgramFolder("");
        CustomerStoreTest::TearDown();
    }
    void MapCom1(const std::string& path) { WriteText(Root + "Devices.txt", "com1=" + path + "\n"); }
    static void AddProduct(const char* item, const char* description, float stock) {
        CProduct product;
        SetFieldText(product.ItemNumber, item);
        SetFieldText(product.Description, description);
        product.Prices[0] = 10;
        product.Stock = stock;
        ASSERT_TRUE(product.Add());
    }
    // Pumps the window's messages until done holds; false after five seconds.
    static bool WaitFor(CUiDriver& driver, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            driver.Pump();
            if (done()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    static bool LogTops(CUiDriver& driver, CWindowProbe& w, const std::string& text) {
        // The newest entry is row 0. The row count is tested first because an empty log has no
        // such row.
        return WaitFor(driver, [&] { return w.RowCount(IDC_WZ_LOG) > 0 && w.RowText(IDC_WZ_LOG, 0) == text; });
    }
    static std::vector<std::string> Rows(const CWindowProbe& w, int id, int column = 0) {
        std::vector<std::string> rows;
        for (int r = 0; r < w.RowCount(id); ++r) rows.push_back(w.RowText(id, r, column));
        return rows;
    }
    int SoundsOf(const char* what) const {
        int count = 0;
        for (const auto& call : Sounds.Calls()) count += call.What == what;
        return count;
    }
    // Sums over the lines, so it does not matter whether an order was merged into a line or added
    // as a new one; 0 means the item is absent.
    static float QtyOf(const CSale& sale, const char* item) {
        float qty = 0;
        for (const CSaleItem& line : sale.Items)
            if (FieldText(line.ItemNumber) == item) qty += line.Qty;
        return qty;
    }
    // Runs the window with Anna's call taken, then the action.
    void WithAnnaCalling(CUiDriver& driver, const std::function<void(CWindowProbe&)>& action) {
        // RunPhoneOrders returns when the window closes, so the action has to close it, by a
        // button or by starting a sale that does. An ASSERT in here ends the handler only, not the
        // test.
        driver.OnDialog(IDD_WHOZZ, [&](CWindowProbe& w) {
            ASSERT_TRUE(LogTops(driver, w, "Listening"));
            // Sending waits for "Listening", so that the port is open when the record arrives.
            Port->Send(kAnnaCalls);
            ASSERT_TRUE(LogTops(driver, w, kAnnaLogged));
            action(w);
        });
        RunPhoneOrders();
        // The listener must have ended by the time RunPhoneOrders returns, or it would run on into
        // whatever the test does next.
        EXPECT_EQ(CallerIdListening, 0);
    }
    CRecordingSoundService Sounds;
    std::unique_ptr<CFakePort> Port;
};

TEST(CallerRecord, TheFieldsComeFromTheirColumnsOfTheTrimmedText) {
    struct Case {
        std::string Text;
        bool Good;
        const char* FieldA;
        const char* FieldB;
        const char* Phone;
        const char* Caller;
    };
    // Columns count from 0 after trimming: G at 12 is required, then FieldA from 17, FieldB from
    // 23, the number from 32 and the name from 47. A text that ends early keeps what it has, so
    // the 19 characters "01 I S 0274 G 01 03" give FieldA "03" and nothing else.
    const Case kCases[] = {
        {kAnnaCalls, true, "03/14", "09:05 PM", "(555) 123-4567", "ANNA KIRA BERG"},
        {"   " + kAnnaCalls + "  ", true, "03/14", "09:05 PM", "(555) 123-4567", "ANNA KIRA BERG"},
        {"01 I S 0274 G 01 03/14 09:05 PM (555) 123-45", true, "03/14", "09:05 PM", "(555) 123-45", ""},
        {"01 I S 0274 G 01 03", true, "03", "", "", ""},
        {"01 I S 0274 X 01 03/14 09:05 PM (555) 123-4567 ANNA KIRA BERG", false, "", "", "", ""},
        {"01 I S 0274", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const Case& c : kCases) {
        CCallerIdState state;
        EXPECT_EQ(state.ParseCallerRecord(c.Text), c.Good) << c.Text;
        EXPECT_EQ(state.FieldA, c.FieldA) << c.Text;
        EXPECT_EQ(state.FieldB, c.FieldB) << c.Text;
        EXPECT_EQ(state.Phone, c.Phone) << c.Text;
        EXPECT_EQ(state.Caller, c.Caller) << c.Text;
    }
}

TEST_F(WhozzTest, ACallerIsFoundWithTheirRecentOrdersAndRefusedRecordsAreLogged) {
    CUiDriver driver;
    driver.OnDialog(IDD_WHOZZ, [&](CWindowProbe& w) {
        EXPECT_EQ(w.Caption(), "Phone Orders");
        ASSERT_TRUE(LogTops(driver, w, "Listening"));
        unsigned cflag = 0, iflag = 0, speed = 0;
        ASSERT_TRUE(Port->LineSettings(cflag, iflag, speed));
        EXPECT_EQ(speed, static_cast<unsigned>(B9600));
        // 8 data bits, no parity, one stop bit and no hardware flow control; input is also taken
        // without software flow control or turning carriage returns into line feeds.
        EXPECT_EQ(cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<unsigned>(CS8));
        EXPECT_EQ(iflag & (IXON | IXOFF | INPCK | ICRNL), 0u);
        for (int id = IDC_WZ_ORDER1; id <= IDC_WZ_ORDER3; ++id) EXPECT_FALSE(w.IsVisible(id));

        // Anna was added at another register, and this one has not read her yet.
        {
            std::lock_guard lock(CustomerIndexMutex);
            // Count 2 hides Anna, the third entry, and the counter set back by one makes this
            // register's index out of date, so she is found only if it is read again. The lock is
            // needed because the listener may look up a caller at the same time.
            CustomerIndex.Count = 2;
            --CustomerIndex.ChangeCounter;
        }
        // The record comes in two parts near the end of a wait: it is read whole, and the
        // silence before it logs nothing.
        std::this_thread::sleep_for(1750ms);
        // The first 30 characters end inside the time, "09:05 P", and have the G, so taken alone
        // they would be accepted as a record without a number.
        Port->Send(kAnnaCalls.substr(0, 30));
        std::this_thread::sleep_for(200ms);
        Port->Send(kAnnaCalls.substr(30));
        ASSERT_TRUE(LogTops(driver, w, kAnnaLogged));
        EXPECT_EQ(Rows(w, IDC_WZ_LOG), (std::vector<std::string>{kAnnaLogged, "Listening"}));
        EXPECT_EQ(CallerIdState.FieldA, "03/14");
        // The name comes from the customer's record, not from the caller ID text, and the match
        // ignores how the numbers are written: "(555) 123-4567" finds "555-123-4567". K1, the line
        // under the pizza, is left out.
        const std::vector<std::string> orders = {"ANNA BERG",        "Rekord#", "Pizza Margherita", "Cola 0.5 l",
                                                 "================", "Rekord#", "Tiramisu"};
        EXPECT_EQ(Rows(w, IDC_WZ_ORDERS), orders);
        EXPECT_EQ(Rows(w, IDC_WZ_ORDERS, 1), (std::vector<std::string>{"", "12", "P100", "C050", "====", "7", "T200"}));
        // The third column is the stock at hand; T200 has no product and so no figure.
        EXPECT_EQ(Rows(w, IDC_WZ_ORDERS, 2), (std::vector<std::string>{"", "", "14.50", "3.00", "====", "", ""}));
        EXPECT_EQ(w.Text(IDC_WZ_ORDER1), "12");
        EXPECT_EQ(w.Text(IDC_WZ_ORDER1 + 1), "7");
        EXPECT_FALSE(w.IsVisible(IDC_WZ_ORDER3));
        ExpectTidyWindow(w, IDD_WHOZZ, "phone orders");
        EXPECT_TRUE(w.SavePng(ScreenPng("phone_orders_caller")));

        // No G at column 12: the text as it came, never read as a format; the caller's orders stay.
        std::string refused = kAnnaCalls;
        refused[12] = 'X';
        // The new piece is 14 characters like the name, so the length stays 61. Read as a printf
        // format, %n would write to memory. Its closing space has to show up in the log as well.
        refused.replace(47, 14, "%s%n%s%n BERG ");
        Port->Send(refused);
        ASSERT_TRUE(LogTops(driver, w, "ERROR " + refused));
        EXPECT_EQ(SoundsOf("chord"), 1);
        // The name row is gone, so the first order moves up to row 0.
        EXPECT_EQ(w.RowText(IDC_WZ_ORDERS, 0), "Rekord#");
        // Too short to reach column 12: refused with the short read's code.
        Port->Send("01 I S");
        ASSERT_TRUE(LogTops(driver, w, "ERR#" + std::to_string(kSerialTimedOut) + " 01 I S"));
        EXPECT_EQ(SoundsOf("chord"), 2);

        // A number no customer has.
        Port->Send("01 I S 0274 G 01 03/14 09:07 PM (555) 999-0000 UNKNOWN");
        ASSERT_TRUE(LogTops(driver, w, "UNKNOWN         (555) 999-0000 09:07 PM"));
        EXPECT_EQ(Rows(w, IDC_WZ_ORDERS), (std::vector<std::string>{"Add New Customer"}));
        for (int id = IDC_WZ_ORDER1; id <= IDC_WZ_ORDER3; ++id) EXPECT_FALSE(w.IsVisible(id));
        // Neither it nor the name row asks anything.
        w.PickRow(IDC_WZ_ORDERS, 0);
        // After it, a refused record shows nobody's orders.
        Port->Send(refused);
        ASSERT_TRUE(WaitFor(driver, [&] { return SoundsOf("chord") == 3; }));
        EXPECT_EQ(w.RowCount(IDC_WZ_ORDERS), 0);
        w.Key(VK_ESCAPE);
    });
    RunPhoneOrders();
    EXPECT_EQ(CallerIdListening, 0);
    // Stop ends as 1 while the number and customer id are cleared, so no caller is carried into
    // the next opening.
    EXPECT_EQ(CallerIdState.Stop, 1);
    EXPECT_EQ(CallerIdState.Phone, "");
    EXPECT_EQ(CallerIdState.CustomerId, 0);
    EXPECT_EQ(SoundsOf("Beep"), 1);
    EXPECT_EQ(Port->Received(0), "");  // nothing is ever sent to the box
    EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(WhozzTest, AWholeOrderStartsANewSaleWhenNoneIsOpen) {
    // No comes first: it must leave the count at 41, or Yes would not get invoice 41.
    for (int answer : {IDNO, IDYES}) {
        CUiDriver driver;
        WithAnnaCalling(driver, [&](CWindowProbe& w) {
            driver.ExpectMessageBox("Start a new sale with these items?", answer);
            // Row 1 is the "Rekord#" row of order 12 and stands for the whole order.
            w.PickRow(IDC_WZ_ORDERS, 1);
            if (answer == IDNO) {
                EXPECT_TRUE(w.Window()->IsWindow());
                // The separator and the name row do nothing.
                w.PickRow(IDC_WZ_ORDERS, 4);
                w.PickRow(IDC_WZ_ORDERS, 0);
                // After Yes the window closes by itself; after No it has to be closed here.
                w.Click(IDOK);
            }
        });
        int32_t count = 0;
        ReadInvoiceCount(count);
        EXPECT_EQ(count, answer == IDYES ? 42 : 41);
    }
    EXPECT_EQ(CurrentSale.InvoiceNumber, 41);
    EXPECT_EQ(CurrentSale.Customer, 3);
    auto stored = std::make_unique<CSale>();
    ASSERT_TRUE(stored->ReadInvoice(41));
    EXPECT_FLOAT_EQ(QtyOf(*stored, "P100"), 2);
    EXPECT_FLOAT_EQ(QtyOf(*stored, "C050"), 1);
    EXPECT_EQ(stored->Customer, 3);
}

TEST_F(WhozzTest, WithAnOpenSaleTheOrderGoesIntoItOrANewOne) {
    struct Case {
        int Button;
        int32_t Invoice;
        float QtyIn40;
    };
    // 40 keeps what the first case put there.
    for (const Case& c : {Case{IDC_AS_FIRST, 40, 2}, Case{IDC_AS_SECOND, 41, 2}}) {
        ASSERT_TRUE(LoadSale(40));
        // An open sale is what brings up the two-way question instead of the plain box.
        CurrentSale.Open = 1;
        CUiDriver driver;
        WithAnnaCalling(driver, [&](CWindowProbe& w) {
            driver.OnDialog(IDD_ADD_SALE, [&](CWindowProbe& a) {
                EXPECT_EQ(a.Text(IDC_AS_FIRST_TEXT), "Add these items to the current sale?");
                EXPECT_EQ(a.Text(IDC_AS_SECOND_TEXT), "Start a new sale with these items?");
                a.Click(c.Button);
            });
            w.Click(IDC_WZ_ORDER1);  // "12"
        });
        EXPECT_EQ(CurrentSale.InvoiceNumber, c.Invoice);
        EXPECT_FLOAT_EQ(QtyOf(CurrentSale, "P100"), 2);
        auto stored = std::make_unique<CSale>();
        ASSERT_TRUE(stored->ReadInvoice(40));
        EXPECT_FLOAT_EQ(QtyOf(*stored, "P100"), c.QtyIn40);
    }
}

TEST_F(WhozzTest, AnItemGoesIntoTheOpenSaleAndTheWindowStays) {
    CurrentSale.Open = 1;
    CUiDriver driver;
    WithAnnaCalling(driver, [&](CWindowProbe& w) {
        driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) {
            EXPECT_EQ(a.Text(IDC_AS_FIRST_TEXT), "Add this item to this sale?");
            a.Click(IDC_AS_FIRST);
        });
        // The rows are the name, order 12 with two items, the separator, then order 7 with its
        // item, so 3 is the cola and 6 the tiramisu.
        w.PickRow(IDC_WZ_ORDERS, 3);  // "Cola 0.5 l"
        EXPECT_TRUE(w.Window()->IsWindow());
        EXPECT_EQ(SoundsOf("Ding"), 1);
        auto stored = std::make_unique<CSale>();
        ASSERT_TRUE(stored->ReadInvoice(40));
        EXPECT_FLOAT_EQ(QtyOf(*stored, "C050"), 1);
        // A product no longer there adds nothing and says so.
        driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) { a.Click(IDC_AS_FIRST); });
        w.PickRow(IDC_WZ_ORDERS, 6);  // "Tiramisu"
        EXPECT_EQ(SoundsOf("Ding"), 1);
        EXPECT_EQ(SoundsOf("chord"), 1);
        // 2: a new sale with it, and the window closes.
        driver.OnDialog(IDD_ADD_SALE, [](CWindowProbe& a) { a.Click(IDC_AS_SECOND); });
        w.PickRow(IDC_WZ_ORDERS, 3);
    });
    EXPECT_EQ(CurrentSale.InvoiceNumber, 41);
    EXPECT_FLOAT_EQ(QtyOf(CurrentSale, "C050"), 1);
    EXPECT_EQ(QtyOf(CurrentSale, "P100"), 0);
}

TEST_F(WhozzTest, NewOrderStartsASavedSaleAndCloses) {
    CUiDriver driver;
    // No closing click: the button closes the window itself.
    WithAnnaCalling(driver, [&](CWindowProbe& w) { w.Click(IDC_WZ_NEW_ORDER); });
    EXPECT_EQ(CurrentSale.InvoiceNumber, 41);
    EXPECT_TRUE(CurrentSale.IsOpen());
    int32_t count = 0;
    ReadInvoiceCount(count);
    EXPECT_EQ(count, 42);
}

TEST_F(WhozzTest, AMissingPortIsTriedTenTimesThenListenStartsAgain) {
    MapCom1(Root + "no-such-port");
    CUiDriver driver;
    driver.OnDialog(IDD_WHOZZ, [&](CWindowProbe& w) {
        const auto opened = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitFor(driver, [&] { return SoundsOf("Beep") == 1; }));
        // Ten tries have nine pauses between them, so at least 9 * 400 = 3600 ms pass, which still
        // fits the five seconds of WaitFor.
        EXPECT_GE(std::chrono::steady_clock::now() - opened, 9 * 400ms);
        EXPECT_EQ(Rows(w, IDC_WZ_LOG), std::vector<std::string>(10, "Cannot open Communication Port."));
        for (const auto& call : Sounds.Calls()) {
            if (call.What != "Beep") continue;
            EXPECT_EQ(call.Frequency, 100);
            EXPECT_EQ(call.Milliseconds, 50);
        }
        EXPECT_EQ(CallerIdListening, 0);
        // Listen starts a new listener; pressed again while it runs, it says so.
        w.Click(IDC_WZ_LISTEN);
        driver.Pump();
        EXPECT_EQ(CallerIdListening, 1);
        w.Click(IDC_WZ_LISTEN);
        EXPECT_EQ(w.RowText(IDC_WZ_LOG, 0), "Allready Lintening");
        EXPECT_EQ(SoundsOf("chord"), 1);
        ASSERT_TRUE(LogTops(driver, w, "Cannot open Communication Port."));
        w.Click(IDOK);
    });
    RunPhoneOrders();
    EXPECT_EQ(CallerIdListening, 0);
}

TEST_F(WhozzTest, ALostLineEndsTheAttemptAndRefusedSettingsAreShownByTheWindow) {
    CUiDriver driver;
    driver.OnDialog(IDD_WHOZZ, [&](CWindowProbe& w) {
        ASSERT_TRUE(LogTops(driver, w, "Listening"));
        // The other end goes away: the read fails, and the listener tries the port anew.
        Port.reset();
        ASSERT_TRUE(LogTops(driver, w, "Cannot open Communication Port."));
        w.Click(IDOK);
    });
    RunPhoneOrders();

    Port = std::make_unique<CFakePort>();
    MapCom1(Port->Path());
    SetSerialFaults({.RefuseState = true});
    CUiDriver refusing;
    refusing.AnswerAllMessageBoxes(IDOK);
    refusing.OnDialog(IDD_WHOZZ, [&](CWindowProbe& w) {
        ASSERT_TRUE(LogTops(refusing, w, "GetCommState Error"));
        // The log entry comes from the listener and the box from the window, so the box can appear
        // later and needs its own wait.
        ASSERT_TRUE(WaitFor(refusing, [&] { return !refusing.MessageBoxTexts().empty(); }));
        EXPECT_EQ(refusing.MessageBoxTexts()[0], "SetCommState Error");
        w.Click(IDOK);
    });
    RunPhoneOrders();
}

}  // namespace
