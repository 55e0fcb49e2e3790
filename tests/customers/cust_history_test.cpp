// "Customer History": the customer's sales and one sale's rows, the figures, moving through the
// list, and the sales opened, copied and started from it.
#include <filesystem>
#include <memory>

#include "customers/cust_history.h"
#include "customers/customer_history.h"
#include "customers/customer_windows.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "resources/cust_history.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/customers/customer_fixture.h"
#include "store/block_reader.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "screen_png.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Shared state for the history tests: one stored customer whose id is in Anna, a recorder in place
// of the real sound service, and no sale open. The window, CurrentSale, LocalSet and the sound
// service are globals, so what a test leaves in them lasts until SetUp or TearDown resets it.
class CustHistoryTest : public CustomerStoreTest {
protected:
    // The base SetUp comes first because the later steps read and write the store it prepares. If
    // the ASSERT fails, Google Test skips the test body but still runs TearDown.
    void SetUp() override {
        CustomerStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        // The tests compare formatted text such as 12.50 and 3/2/2026, so the locale is fixed here
        // and not taken from the machine.
        SetUserLocale("en_US");
        InitNumberFormats();
        SetSoundService(&Sounds);
        ReadInvoiceCount(InvoiceCount);
        CCustomer anna = MakeCustomer("Anna Berg");
        // The window test reads these figures back: 100 over 4 purchases gives the average of
        // 25.00. The price level, terms and club flag are what the New button has to carry into a
        // sale.
        anna.Balance = 12.5f;
        anna.PurchaseCount = 4;
        anna.PurchaseTotal = 100;
        anna.PriceLevel = 2;
        anna.PaymentTerms = 1;
        anna.Flags = kCustomerClubMember;
        ASSERT_TRUE(anna.Add());
        Anna = anna.Id;
        // The global sale outlives a test, so it is emptied, marked as not open and given the
        // number -1, which belongs to no invoice.
        CurrentSale.Clear();
        CurrentSale.Open = 0;
        CurrentSale.InvoiceNumber = -1;
    }
    void TearDown() override {
        // A test may end with the window still open, as the one for New does, so it is destroyed
        // here while the store and the sound recorder still exist.
        if (CustomerHistoryWindow) CustomerHistoryWindow->DestroyWindow();
        ReleaseSaleLock();
        // Sounds is a member of this fixture, so the global pointer to it has to go before the
        // object does.
        SetSoundService(nullptr);
        CustomerStoreTest::TearDown();
    }
    // Invoices 0 to count - 1, finished, each with one line; customer gives each its customer.
    void MakeInvoices(int count, const std::function<uint16_t(int)>& customer) {
        // One sale object serves for all the invoices; each round overwrites the customer, the
        // time, the first row and the totals.
        auto sale = std::make_unique<CSale>();
        for (int n = 0; n < count; ++n) {
            // Numbers must come out as 0, 1, 2 and so on, which holds only while the store has no
            // invoices. Call this helper once per test, before anything else makes a sale.
            ASSERT_EQ(sale->NewInvoice(), n);
            sale->Open = 0;
            sale->Customer = customer(n);
            // Invoice n is dated 1 + n March, so invoice 1 shows as 3/2/2026. A count above 31
            // would run past the end of the month.
            sale->SaleTime = CDateTime::FromParts(2026, 3, 1 + n, 10, 0, 0);
            SetFieldText(sale->Items[0].ItemNumber, "A" + std::to_string(n));
            SetFieldText(sale->Items[0].Description, "Cykel " + std::to_string(n));
            sale->Items[0].Product = 1;
            sale->Items[0].Qty = 1;
            sale->Items[0].Price = sale->Items[0].Amount = 10.0f + n;
            sale->Subtotal = sale->Total = 10.0f + n;
            ASSERT_EQ(sale->Save(), n);
        }
        // SetUp read the count before these invoices existed, so it is read again.
        ReadInvoiceCount(InvoiceCount);
    }
    static std::vector<std::string> Column(CWindowProbe& d, int list, int column) {
        std::vector<std::string> rows;
        for (int r = 0; r < d.RowCount(list); ++r) rows.push_back(d.RowText(list, r, column));
        return rows;
    }
    // Folds each beep into one number, frequency times 1000 plus milliseconds, so 100 for 100 ms
    // reads 100100. Other sounds are skipped, and the list covers the whole test because the
    // recorder is not emptied in between.
    std::vector<int> Beeps() const {
        std::vector<int> beeps;
        for (const auto& call : Sounds.Calls())
            if (call.What == "Beep") beeps.push_back(call.Frequency * 1000 + call.Milliseconds);
        return beeps;
    }
    CRecordingSoundService Sounds;
    // Stays 0 until the customer is stored; in these tests 0 is also the customer of a sale that
    // has none.
    uint16_t Anna = 0;
};

TEST_F(CustHistoryTest, TheWindowListsTheCustomersSalesAndMovesThroughThem) {
    // Anna gets invoices 1, 3 and 4, so row numbers and invoice numbers differ and mixing them up
    // would show.
    MakeInvoices(6, [this](int n) { return n == 1 || n == 3 || n == 4 ? Anna : uint16_t{0}; });
    // The window takes its customer and its first selection from the current sale, so the sale is
    // loaded before the window is created.
    ASSERT_TRUE(LoadSale(3));
    CUiDriver driver;
    ASSERT_NE(CreateCustomerHistoryWindow(nullptr), nullptr);
    CWindowProbe d(CustomerHistoryWindow);
    EXPECT_EQ(d.Caption(), "Anna Berg,  Click to View  -  Dbl Click to Open");
    EXPECT_EQ(d.Text(IDC_CH_BALANCE), "Customer Balance = 12.50");
    EXPECT_EQ(d.Text(IDC_CH_COUNT), "Purchase Count = 4");
    EXPECT_EQ(d.Text(IDC_CH_TOTAL), "Total Purchased = 100.00");
    EXPECT_EQ(d.Text(IDC_CH_AVERAGE), "Avg Purchased = 25.00");
    EXPECT_EQ(Column(d, IDC_CH_SALES, 0), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(d.RowText(IDC_CH_SALES, 0, 1), "3/2/2026");
    // Invoice 3 is the current sale and stands in row 1 of 1, 3, 4.
    EXPECT_EQ(d.SelectedRow(IDC_CH_SALES), 1);
    // Row 0 of the lower list is the sale's title; its goods start at row 1.
    EXPECT_EQ(d.RowText(IDC_CH_LINES, 0, 2), "Rekord# 3");
    EXPECT_EQ(d.RowText(IDC_CH_LINES, 1, 2), "Cykel 3");
    auto* lines = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_CH_LINES));
    ASSERT_NE(lines, nullptr);
    const int widths[6] = {70, 40, 162, 50, 62, 57};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(lines->GetColumnWidth(c), widths[c]) << c;
    ExpectTidyWindow(d, IDD_CUST_HISTORY, "history");
    EXPECT_TRUE(d.SavePng(ScreenPng("cust_history")));

    struct Step {
        int Button;
        int Selected;
        const char* Title;
    };
    const Step kSteps[] = {
        {IDC_CH_DOWN, 2, "Rekord# 4"},
        {IDC_CH_DOWN, 2, "Rekord# 4"},  // the last row stays
        {IDC_CH_UP, 1, "Rekord# 3"},
        {IDC_CH_UP, 0, "Rekord# 1"},
        {IDC_CH_UP, 0, "Rekord# 1"},    // the first row stays
    };
    // The steps share one window and build on each other: the first starts from row 1, and each
    // later one from where the step before it stopped.
    for (const Step& s : kSteps) {
        d.Click(s.Button);
        EXPECT_EQ(d.SelectedRow(IDC_CH_SALES), s.Selected);
        EXPECT_EQ(d.RowText(IDC_CH_LINES, 0, 2), s.Title);
    }
    d.PickRow(IDC_CH_SALES, 2);
    EXPECT_EQ(d.RowText(IDC_CH_LINES, 0, 2), "Rekord# 4");
    EXPECT_EQ(CurrentSale.InvoiceNumber, 3) << "a click only shows the sale";

    // A double click opens the sale; the register, when open, is told.
    struct COffice : CSaleOffice {
        int Told = 0;
        // The comma counts the call and then answers true.
        bool SaleChanged() override { return ++Told, true; }
    };
    static COffice office;  // the open window may still ask it after the test body
    // A static object keeps its count if the test is repeated in one process, so it starts from 0
    // again here.
    office.Told = 0;
    SetSaleOffice(&office);
    const int& told = office.Told;
    d.DoubleClickRow(IDC_CH_SALES, 0);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
    EXPECT_EQ(LocalSet.CurrentInvoice, 1u);
    EXPECT_EQ(told, 1);
    // A number that another register's count no longer holds only beeps.
    std::vector<uint8_t> bytes = ReadBytes(Data + "Invs.tlr");
    // Lowers the stored count from 6 to 4, leaving invoices 0 to 3. The list was filled earlier
    // and still offers invoice 4 in row 2.
    bytes[0] = 4;
    WriteBytes(Data + "Invs.tlr", bytes);
    d.DoubleClickRow(IDC_CH_SALES, 2);
    EXPECT_EQ(Beeps(), std::vector<int>{100100});
    EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
    EXPECT_EQ(told, 1);
    d.Click(IDOK);
    // The window is gone only after the queued messages have run, so they are pumped before the
    // pointer is checked.
    driver.Pump();
    EXPECT_EQ(CustomerHistoryWindow, nullptr);
}

TEST_F(CustHistoryTest, WithoutACustomerTheSalesWithoutOneAreListed) {
    // Invoices 0, 1 and 3 have no customer, so the third row found for customer 0 has to be
    // invoice 3.
    MakeInvoices(4, [this](int n) { return n == 2 ? Anna : uint16_t{0}; });
    std::vector<CCustomerSaleRow> rows;
    ASSERT_TRUE(ReadCustomerSales(0, rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Invoice, 3);
    const CHistoryTexts none = HistoryTexts(0);
    EXPECT_EQ(none.Caption, " No Customer in sale - Click to View - Dbl Click to Open");
    EXPECT_FALSE(none.HasCustomer);
    // With no purchases there is nothing to divide by, so the average shows its label and no
    // number.
    CCustomer newcomer = MakeCustomer("Bo");
    ASSERT_TRUE(newcomer.Add());
    EXPECT_EQ(HistoryTexts(newcomer.Id).Figures[3], "Avg Purchased = ");
}

TEST_F(CustHistoryTest, APaidSaleShowsItsSummaryAndAtMostSixPayments) {
    // This sale is never stored; SaleLineRows works from the object it is given, and only the
    // payments go to the store.
    auto sale = std::make_unique<CSale>();
    sale->Clear();
    sale->InvoiceNumber = 1234;
    sale->Paid = 1;
    SetFieldText(sale->Items[0].ItemNumber, "B1");
    SetFieldText(sale->Items[0].Description, "Hjelm");
    sale->Items[0].Qty = 2;
    sale->Items[0].Price = 25;
    // 2 x 25 is 50, and 10 percent off leaves the 45 in Amount.
    sale->Items[0].Discount = 10;
    sale->Items[0].Amount = 45;
    SetFieldText(sale->Items[1].ItemNumber, "B2");  // no description: no row
    sale->AutoDiscountPercent = 5;
    // 5 percent off 45 leaves 42.75; the taxes of 1 and 2 bring the total to 45.75.
    sale->Subtotal = 42.75f;
    sale->Tax1 = 1;
    sale->Tax3 = 2;
    sale->Total = 45.75f;
    // The zero in the third slot must give no row, which leaves five payments to show.
    const float amounts[6] = {10, 20, 0, 30, 40, 50};
    for (int k = 0; k < 6; ++k) {
        CPaymentRecord payment;
        payment.PayType = 1;
        payment.Amount = amounts[k];
        // For a payment, false is the answer expected when it is stored, the reverse of
        // CCustomer::Add in SetUp. Its number is read only afterwards.
        ASSERT_FALSE(payment.Add());
        sale->SlotPayment[k] = payment.PaymentNumber;
    }
    // One more than the six slots can hold, which is what brings up the closing "more payments..."
    // row.
    sale->PaymentCount = 7;
    const std::vector<CSaleLineRow> rows = SaleLineRows(*sale);
    // Title, one item, discount, subtotal, tax and total make six rows; five payments and the
    // closing row make twelve.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0][2], "Rekord# 1234, Betalt");
    EXPECT_EQ(rows[1], (CSaleLineRow{"B1", FormatQty(2), "Hjelm", "25.00", FormatQty(10), "45.00"}));
    EXPECT_EQ(rows[2][4], TermTable.Term(30) + "%");
    EXPECT_EQ(rows[2][5], "5.00");
    EXPECT_EQ(rows[3][4], TermTable.Term(31));
    EXPECT_EQ(rows[4][4], TermTable.Term(32));
    // Tax1 of 1 and Tax3 of 2 are added into a single row.
    EXPECT_EQ(rows[4][5], "3.00");
    EXPECT_EQ(rows[5][5], "45.75");
    std::vector<std::string> paid;
    for (size_t r = 6; r < rows.size(); ++r) paid.push_back(rows[r][5]);
    EXPECT_EQ(paid, (std::vector<std::string>{"10.00", "20.00", "30.00", "40.00", "50.00", ""}));
    EXPECT_EQ(rows.back()[4], "more payments...");
}

TEST_F(CustHistoryTest, ACopyIsANewOpenSaleThatLeavesTheOriginalAlone) {
    MakeInvoices(6, [this](int n) { return n == 5 ? Anna : uint16_t{0}; });
    {
        auto paid = std::make_unique<CSale>();
        // Invoice 5 is stored again with values a copy could wrongly take over. Paid, PaymentCount
        // and QtyTaken are among those checked on the copy below.
        ASSERT_TRUE(paid->ReadInvoice(5));
        paid->Paid = 1;
        paid->PaymentCount = 1;
        paid->SlotPayment[0] = 0;
        paid->TableNumber = 4;
        paid->ExportFlags = 3;
        paid->Items[0].QtyTaken = 1;
        ASSERT_EQ(paid->Store(), 5);
    }
    // Set before the copy is made, because the new sale takes its cashier and register from here
    // and not from the original.
    LocalSet.Cashier = 6;
    LocalSet.RegisterNumber = 2;
    const int32_t copy = CopySaleAsNew(5);
    ASSERT_EQ(copy, 6);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 6);
    EXPECT_TRUE(CurrentSale.IsOpen());
    EXPECT_EQ(CurrentSale.Paid, 0);
    EXPECT_EQ(CurrentSale.PaymentCount, 0);
    EXPECT_EQ(CurrentSale.Customer, Anna);
    EXPECT_EQ(CurrentSale.Register, 2);
    EXPECT_EQ(CurrentSale.Cashier, 6);
    EXPECT_EQ(CurrentSale.Staff, 0);
    EXPECT_EQ(CurrentSale.Items[0].QtyTaken, 0) << "the copy's finish takes its own stock";
    // Nothing is paid on the copy, so the whole total is still owed.
    EXPECT_FLOAT_EQ(CurrentSale.Balance, CurrentSale.Total);
    const std::vector<uint8_t> invoices = ReadBytes(Data + "Invs.tlr");
    // Looks at the record in the file, since the checks above see only the sale in memory.
    const uint8_t* header = invoices.data() + kInvoicesFile.Offset(6);
    EXPECT_EQ(header[8], 0);
    EXPECT_EQ(header[10], 0);
    for (size_t at : {44u, 48u, 52u, 56u, 76u}) EXPECT_EQ(FieldAt<int32_t>(header, at), -1) << at;

    auto original = std::make_unique<CSale>();
    ASSERT_TRUE(original->ReadInvoice(5));
    EXPECT_EQ(original->Paid, 1);
    EXPECT_STREQ(original->Items[0].Description, "Cykel 5");
    // Each sale needs its own sold record; if they shared one, editing the copy would change the
    // original.
    EXPECT_NE(original->Items[0].SoldRecord, CurrentSale.Items[0].SoldRecord);
    // The copy took number 6, so 7 is the first that does not exist. The call answers -1 and
    // leaves the current sale as it was.
    EXPECT_EQ(CopySaleAsNew(7), -1) << "no such invoice";
    EXPECT_EQ(CurrentSale.InvoiceNumber, 6);
}

TEST_F(CustHistoryTest, NewStartsASaleForTheCustomerWithItsSettings) {
    MakeInvoices(2, [this](int n) { return n == 1 ? Anna : uint16_t{0}; });
    // Makes Anna the window's customer, and so the customer of the sale that New starts.
    ASSERT_TRUE(LoadSale(1));
    LocalSet.Salesperson = 9;
    ASSERT_NE(CreateCustomerHistoryWindow(nullptr), nullptr);
    CWindowProbe d(CustomerHistoryWindow);
    d.Click(IDC_CH_NEW);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 2);
    EXPECT_TRUE(CurrentSale.IsOpen());
    EXPECT_EQ(CurrentSale.Customer, Anna);
    EXPECT_EQ(CurrentSale.Staff, 9);
    // The price level, terms and club discount come from the customer record written in SetUp,
    // while the staff number comes from LocalSet.
    EXPECT_EQ(CurrentSale.PriceLevel, 2);
    EXPECT_EQ(CurrentSale.TermsId, 1);
    EXPECT_TRUE(CurrentSale.Flags & kSaleClubDiscount);
    // Without the register the window follows the new sale itself.
    EXPECT_EQ(Column(d, IDC_CH_SALES, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(d.SelectedRow(IDC_CH_SALES), 1);
    EXPECT_EQ(d.RowCount(IDC_CH_LINES), 3);  // the title, subtotal and total

    // Copy with nothing chosen sounds the plain beep even on a muted register.
    auto* sales = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_CH_SALES));
    ASSERT_NE(sales, nullptr);
    // A new state of 0 under this mask clears both selection and focus on row 1, which leaves no
    // row chosen.
    sales->SetItemState(1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    d.Click(IDC_CH_COPY);
    EXPECT_EQ(Beeps(), std::vector<int>{100100});
    EXPECT_EQ(CurrentSale.InvoiceNumber, 2);
    d.Click(IDC_CH_DOWN);  // no row chosen: the first
    EXPECT_EQ(d.SelectedRow(IDC_CH_SALES), 0);
}

}  // namespace
