// The "Advanced Payment Window": its lists, applying money on account to invoices, moving a
// payment back off its invoice, deleting an unused payment, and the window itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/customer_accounts.h"
#include "accounts/dues.h"
#include "accounts/pay_make.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "reportview/report_frame.h"
#include "resources/giftcards.h"
#include "resources/number_pad.h"
#include "resources/pay_due.h"
#include "resources/pay_make.h"
#include "sale/office.h"
#include "sale/pay_add.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "store/payment_terms.h"
#include "store/payments.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/card_service.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Tests how money on account is bound to invoices, taken off them again, deleted and shown. Each
// test starts from the same seeded store, where payment 12 is unused and invoices 4 and 9 are owed
// by the same customer. ApplyPayments, MovePaymentToUnused and DeleteUnusedPayment change the
// files, and the tests then read records or raw bytes back to see what was really stored. The
// second fixture adds a receipt printer that is a file and runs the same operations through the
// window, with dialog answers scripted before the Run call. Record numbers are written out in the
// tests, so the order of the seeding matters.
std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

// Holds as long as SetUp adds her as the third customer, which it asserts.
constexpr uint16_t kAnna = 3;
constexpr uint8_t kVisa = 6;

// Danish words, en_US numbers and dates, 14 March 2026. Customer 3 "Anna Berg" owes 81.00 on
// the closed terms invoices 4 (2 Mar, "NET 30", PO "PO-77", 54.00: 50.00 and tax 1 4.00) and 9
// (10 Mar, 27.00: 25.00 and 2.00), and has paid 100.00 cash on account (payment 12, cashier 2,
// 12 Mar): her balance is -19.00. The other invoices and payments 0 to 11 are Bent's.
class PayMakeTest : public SaleStoreTest {
protected:
    // Some tests call TearDown and SetUp again for a fresh store in each case, so this must work
    // more than once within one object.
    void SetUp() override {
        SaleStoreTest::SetUp();
        SetUserLocale("en_US");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        int64_t now = 0;
        ASSERT_TRUE(InstantFromLocal(CDateTime::FromParts(2026, 3, 14, 9, 30), false, now));
        // The clock is fixed before the records are made, so that "today" is 14 March wherever the
        // code asks for the time.
        SetClockForTests(now);
        // The employee table and customer index are emptied before customers are added, so nothing
        // kept in memory from an earlier store shifts the ids asserted below.
        TCDB = CEmployeeTable();
        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
        ASSERT_TRUE(AllocateCustomerIndex());
        RefreshCustomerIndex(true);
        ASSERT_EQ(Customer("Bent Holm"), 1);
        ASSERT_EQ(Customer("anna lund"), 2);
        ASSERT_EQ(Customer("Anna Berg"), kAnna);
        ASSERT_EQ(ReadPaymentTerms().size(), 2u);  // made with its fixed terms: 1 is "NET 30"

        auto sale = std::make_unique<CSale>();
        // Ten paid invoices of 10.00 for customer 1, dated 1 to 10 March by number. Terms then
        // rewrites 4 and 9, so both must exist first.
        for (int32_t n = 0; n < 10; ++n) {
            ASSERT_EQ(sale->NewInvoice(), n);
            sale->Customer = 1;
            sale->SaleTime = CDateTime::FromParts(2026, 3, 1 + n, 10, 0);
            sale->Total = sale->Subtotal = 10;
            sale->Balance = 0;
            sale->PayType = kPayCash;
            sale->Open = 0;
            ASSERT_EQ(sale->Store(), n);
        }
        Terms(4, 3, 2, 50, 4, "PO-77");
        Terms(9, 3, 10, 25, 2, "");
        // The invoices left to customer 1: all ten but 4 and 9.
        const int32_t bents[8] = {0, 1, 2, 3, 5, 6, 7, 8};
        // Payments 0 to 7 each pay one of these invoices, so payment 4 pays invoice 5 and payment
        // 7 pays invoice 8. Payments 8 to 11 get invoice -1 and Applied 0, which makes them
        // unused.
        for (int32_t n = 0; n < 12; ++n) Pay(1, n < 8 ? bents[n] : -1, kPayCash, 10, 3, 1 + n % 10, n < 8 ? 1 : 0);
        ASSERT_EQ(Pay(kAnna, -1, kPayCash, 100, 3, 12, 0), 12);
        // The balance is written by hand to match the seeded records: 81.00 owed less 100.00 paid.
        ASSERT_TRUE(ChangeCustomer(kAnna, [](CCustomer& c) { c.Balance = -19; }));
    }
    // The card service may be an object local to the test body, which is gone by now, so the
    // pointer is cleared first. Clock and locale go back before the base fixture ends.
    void TearDown() override {
        SetCardService(nullptr);
        Head.CardProcessingOn = 0;
        ResetClock();
        SetUserLocale("");
        SaleStoreTest::TearDown();
    }
    // Gives the id of the new customer, or 0 when Add fails, which matches none of the ids
    // asserted in SetUp.
    static uint16_t Customer(const char* name) {
        CCustomer c;
        SetFieldText(c.Name, name);
        return c.Add() ? c.Id : 0;
    }
    // A closed terms invoice of the customer, owing all of subtotal + tax.
    static void Terms(int32_t n, uint16_t customer, int day, float subtotal, float tax, const char* po) {
        // Works on an invoice that exists already. Total and Balance get the same sum, as 50 and 4
        // make 54.00, so nothing counts as paid yet.
        auto sale = std::make_unique<CSale>();
        ASSERT_TRUE(sale->ReadInvoice(n));
        sale->Customer = customer;
        sale->SaleTime = CDateTime::FromParts(2026, 3, day, 10, 0);
        sale->Subtotal = sale->Taxable1 = subtotal;
        sale->Tax1 = tax;
        sale->Total = sale->Balance = subtotal + tax;
        sale->PayType = kPayTerms;
        sale->TermsId = 1;
        SetFieldText(sale->PONumber, po);
        ASSERT_EQ(sale->Store(), n);
    }
    // Adds a payment and gives back the number it was stored under. An unused one needs both
    // invoice -1 and applied 0. Add returns false on success, hence the EXPECT_FALSE. The
    // customer's balance is not set here.
    static int32_t Pay(uint16_t customer, int32_t invoice, uint8_t payType, float amount, int month, int day,
                       uint8_t applied) {
        CPaymentRecord p;
        p.CustomerId = customer;
        p.InvoiceNumber = invoice;
        p.PayType = payType;
        p.Amount = amount;
        p.Applied = applied;
        p.Cashier = 2;
        p.Date = CDateTime::FromParts(2026, month, day, 11, 0);
        EXPECT_FALSE(p.Add());
        return p.PaymentNumber;
    }
    // Reads from the file on each call, so a test sees what was stored and not an older copy. It
    // returns a value, so it can use EXPECT but not ASSERT.
    static CPaymentRecord Stored(int32_t n) {
        CPaymentRecord p;
        EXPECT_TRUE(p.Load(n)) << n;
        return p;
    }
    static std::unique_ptr<CSale> Invoice(int32_t n) {
        auto sale = std::make_unique<CSale>();
        EXPECT_TRUE(sale->ReadInvoice(n)) << n;
        return sale;
    }
    // The header starts zeroed, so a failed read leaves a count of 0 unless the read itself filled
    // it.
    static int32_t PaymentCount() {
        CPaymentHeader header{};
        ReadPaymentHeader(header);
        return header.Count;
    }
    // The sum of the counting payments of an invoice in the file.
    static double PaidOn(int32_t invoice) {
        // Adds up payments straight from the payment file, independent of the links held in the
        // invoice. A record counts only if it carries its own position as its number and its
        // amount is more than 0.009 either way.
        double sum = 0;
        for (int32_t n = 0; n < PaymentCount(); ++n) {
            const CPaymentRecord p = Stored(n);
            if (p.InvoiceNumber == invoice && p.PaymentNumber == n && std::fabs(p.Amount) > 0.009) sum += p.Amount;
        }
        return sum;
    }
    static float BalanceOf(uint16_t id) {
        CCustomer c;
        EXPECT_TRUE(c.ReadById(id));
        return c.Balance;
    }
    // Whole files as bytes, for checking the stored layout and for showing that a refused
    // operation left a file untouched.
    std::vector<uint8_t> Payments() const { return ReadBytes(DataPath("Pymnt.tlr")); }
    std::vector<uint8_t> Invoices() const { return ReadBytes(DataPath("Invs.tlr")); }
};

using Bytes = std::vector<uint8_t>;
// A range past the end of the file gives an empty result, so comparing it with expected bytes
// fails instead of reading out of bounds.
Bytes At(const Bytes& file, size_t offset, size_t n) {
    return offset + n <= file.size() ? Bytes(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset + n))
                                     : Bytes{};
}

TEST_F(PayMakeTest, ListsTheCustomersOwingInvoicesWithTheirPaymentsAndTheUnusedPayments) {
    // The last argument is a set of flags: only the lists asked for are filled. The newest invoice
    // comes first.
    CPayMakeLists lists = ReadPayMakeLists(kAnna, false, kPayMakeInvoiceList | kPayMakeUnusedList);
    const std::vector<CPayMakeInvoiceRow> invoices = {
        {"", "00009", "27.00", "27.00", "", "Betingelser", "3/10/2026", "", ""},
        {"", "00004", "54.00", "54.00", "", "Betingelser", "3/2/2026", "PO-77", ""},
    };
    EXPECT_EQ(lists.Invoices, invoices);
    EXPECT_EQ(lists.Unused, (std::vector<CPayMakeUnusedRow>{{"", "100.00", "Kontant", "3/12/2026", "12"}}));

    // Bent's invoices are paid: with "Show all" they come with their payments beneath them.
    lists = ReadPayMakeLists(1, true, kPayMakeInvoiceList);
    ASSERT_EQ(lists.Invoices.size(), 16u);  // eight invoices, one payment each
    EXPECT_EQ(lists.Invoices[0][1], "00008");
    // A payment row leaves the invoice number and total blank, shows the amount as negative, and
    // carries the payment number in the last column.
    const CPayMakeInvoiceRow payment = {"", "", "-10.00", "  Betaling", "", "Kontant", "3/8/2026", "", "7"};
    EXPECT_EQ(lists.Invoices[1], payment);
    EXPECT_TRUE(lists.Unused.empty()) << "not asked for";
    // Without "Show all" a customer who owes nothing has no rows.
    EXPECT_TRUE(ReadPayMakeLists(1, false, kPayMakeInvoiceList).Invoices.empty());
}

TEST_F(PayMakeTest, ApplyingSplitsOffWhatEachInvoiceOwesAndKeepsTheRestUnused) {
    // 54.00 goes to invoice 4 as payment 13 and 27.00 to invoice 9 as payment 14. Payment 12 keeps
    // its place with 100 - 54 - 27 = 19.00.
    ASSERT_FALSE(ApplyPayments(kAnna, {12}, {4, 9}).PaymentChanged);
    const Bytes pay = Payments();
    EXPECT_EQ(pay.size(), 1988u);
    const size_t p13 = PaymentOffset(13), p14 = PaymentOffset(14), p12 = PaymentOffset(12);
    EXPECT_EQ(pay[p13 + 1], 1);
    // Byte 5 is the Applied flag: 1 in a part bound to an invoice, 0 in the rest that stays
    // unused.
    EXPECT_EQ(pay[p13 + 5], 1);
    // Numbers are stored low byte first: customer 3 is 03 00 and, below, invoice 4 is 04 00 00 00.
    EXPECT_EQ(At(pay, p13 + 6, 2), (Bytes{0x03, 0x00}));
    EXPECT_EQ(At(pay, p13 + 12, 4), (Bytes{0x04, 0, 0, 0}));
    EXPECT_EQ(At(pay, p13 + 20, 4), (Bytes{0x00, 0x00, 0x58, 0x42}));  // 54.00
    // A part takes over the tax and taxable amounts of the invoice it pays, here 4.00 on 50.00,
    // which together make its 54.00.
    EXPECT_EQ(At(pay, p13 + 28, 4), (Bytes{0x00, 0x00, 0x80, 0x40}));  // tax 1 4.00
    EXPECT_EQ(At(pay, p13 + 44, 4), (Bytes{0x00, 0x00, 0x48, 0x42}));  // taxable 1 50.00
    EXPECT_EQ(pay[p13], pay[p12]) << "the cashier of the payment";
    // Who took the money and when stays true for a part, so both are copied from the payment it
    // was split from.
    EXPECT_EQ(At(pay, p13 + 120, 12), At(pay, p12 + 120, 12)) << "and its date";
    const CPaymentRecord second = Stored(14);
    EXPECT_EQ(second.InvoiceNumber, 9);
    EXPECT_EQ(At(pay, p14 + 20, 4), (Bytes{0x00, 0x00, 0xD8, 0x41}));  // 27.00
    EXPECT_FLOAT_EQ(second.Tax1, 2);
    EXPECT_FLOAT_EQ(second.Taxable1, 25);
    EXPECT_EQ(At(pay, p12 + 20, 4), (Bytes{0x00, 0x00, 0x98, 0x41}));  // 19.00 left
    // All bits set is -1, no invoice.
    EXPECT_EQ(At(pay, p12 + 12, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(pay[p12 + 5], 0);
    // The rest belongs to no invoice, so it carries no tax.
    EXPECT_EQ(Stored(12).Tax1, 0);

    const Bytes inv = Invoices();
    // Invoice records are 908 bytes behind a 4-byte header: invoice 4 starts at 4 + 4 * 908 = 3636
    // and invoice 9 at 4 + 9 * 908 = 8176. The offsets below count from these.
    EXPECT_EQ(At(inv, 3636, 3), (Bytes{0x01, 0x00, 0x01}));  // paid, closed, one link
    EXPECT_EQ(inv[3651], 2) << "sold on terms still";
    EXPECT_EQ(inv[3652], 1);
    // The first payment link lies 56 bytes into the record: 3636 + 56 = 3692 holds payment 13, and
    // 8176 + 56 = 8232 holds payment 14.
    EXPECT_EQ(At(inv, 3692, 4), (Bytes{0x0D, 0, 0, 0}));
    EXPECT_EQ(At(inv, 3784, 4), (Bytes{0, 0, 0, 0}));
    // The amount of the first link, 164 bytes into the record: 54.00 here and 27.00 at 8340 for
    // invoice 9.
    EXPECT_EQ(At(inv, 3800, 4), (Bytes{0x00, 0x00, 0x58, 0x42}));
    EXPECT_EQ(inv[8176], 1);
    EXPECT_EQ(At(inv, 8232, 4), (Bytes{0x0E, 0, 0, 0}));
    EXPECT_EQ(At(inv, 8340, 4), (Bytes{0x00, 0x00, 0xD8, 0x41}));
    // The balance already counted the 100.00 when it came in, so binding it must not credit the
    // customer a second time.
    EXPECT_FLOAT_EQ(BalanceOf(kAnna), -19) << "applying moves no money";

    const CPayMakeLists after = ReadPayMakeLists(kAnna, false, kPayMakeInvoiceList | kPayMakeUnusedList);
    EXPECT_TRUE(after.Invoices.empty());
    ASSERT_EQ(after.Unused.size(), 1u);
    EXPECT_EQ(after.Unused[0][1], "19.00");
}

TEST_F(PayMakeTest, APaymentWithinACentOfTheBalanceIsBoundWhole) {
    struct Case {
        const char* name;
        float amount;
        int32_t count;      // payments afterwards
        float bound;        // the invoice's new payment, or the payment itself when bound whole
        float unused;       // what payment 12 keeps unused; 0 when bound
    };
    // Only a payment larger than the balance by more than a cent is split, which adds record 13
    // and makes the count 14. Otherwise payment 12 itself is bound and the count stays 13.
    const Case kCases[] = {
        {"100.00 on 30.00: 30.00 split off", 100, 14, 30, 70},
        {"30.004 on 30.00: bound whole", 30.004f, 13, 30.004f, 0},
        {"20.00 on 30.00: bound whole, owing 10.00", 20, 13, 20, 0},
    };
    for (const Case& c : kCases) {
        // SetUp has already run once for this test, so each case ends that store before making its
        // own.
        TearDown();
        SetUp();
        // Invoice 9 now owes 28 + 2 = 30.00.
        Terms(9, kAnna, 10, 28, 2, "");
        ASSERT_TRUE(ChangeCustomer(kAnna, [](CCustomer&) {}));
        CPaymentRecord p = Stored(12);
        p.Amount = c.amount;
        ASSERT_FALSE(p.Save());
        ApplyPayments(kAnna, {12}, {9});
        EXPECT_EQ(PaymentCount(), c.count) << c.name;
        // A count of 14 means a part was split off as payment 13; with 13 records the bound
        // payment is 12 itself.
        const CPaymentRecord bound = Stored(c.count == 14 ? 13 : 12);
        EXPECT_EQ(bound.InvoiceNumber, 9) << c.name;
        EXPECT_FLOAT_EQ(bound.Amount, c.bound) << c.name;
        const CPaymentRecord rest = Stored(12);
        if (c.unused > 0) {
            EXPECT_EQ(rest.InvoiceNumber, -1) << c.name;
            EXPECT_FLOAT_EQ(rest.Amount, c.unused) << c.name;
        }
        const auto sale = Invoice(9);
        // 30.004 on 30.00 leaves a balance of 0 and not -0.004, and the invoice counts as paid.
        // 20.00 leaves 10.00 owing.
        EXPECT_FLOAT_EQ(sale->Balance, c.amount >= 30 ? 0 : 30 - c.amount) << c.name;
        EXPECT_EQ(sale->Paid, c.amount >= 30 ? 1 : 0) << c.name;
    }
}

// An invoice already paid, by another register or by an earlier payment, takes nothing: no
// payment of 0.00 is split off.
TEST_F(PayMakeTest, APaidInvoiceIsPassedOver) {
    ApplyPayments(kAnna, {12}, {4, 9});
    // Stored as payment 15, behind the parts 13 and 14.
    const int32_t ten = Pay(kAnna, -1, kPayCash, 10, 3, 13, 0);
    const CApplyResult again = ApplyPayments(kAnna, {ten}, {4, 9});
    EXPECT_FALSE(again.AnyBound);
    // The count still ends at payment 15, so no part was added.
    EXPECT_EQ(PaymentCount(), ten + 1);
    EXPECT_EQ(Stored(ten).InvoiceNumber, -1);
    EXPECT_FLOAT_EQ(Stored(ten).Amount, 10);

    // The newest payment goes first: 10.00 bound whole to 4, then 100.00 split over both.
    TearDown();
    SetUp();
    const int32_t newer = Pay(kAnna, -1, kPayCash, 10, 3, 13, 0);
    ApplyPayments(kAnna, {newer, 12}, {4, 9});
    // 10.00 is less than the 54.00 owed, so the payment is bound whole and invoice 4 owes 44.00
    // afterwards.
    EXPECT_EQ(Stored(newer).InvoiceNumber, 4);
    EXPECT_DOUBLE_EQ(PaidOn(4), 54);
    EXPECT_DOUBLE_EQ(PaidOn(9), 27);
    // 100.00 less 44.00 for what was left on invoice 4 and 27.00 for invoice 9.
    EXPECT_FLOAT_EQ(Stored(12).Amount, 29);
}

// Past six links the invoice still counts every payment: the seventh is not paid again.
TEST_F(PayMakeTest, EveryCountingPaymentCountsPastTheSixLinks) {
    // Payments 13 to 19, 35.00 together, all bound to invoice 4. The invoice has room to link six
    // of them.
    for (int i = 0; i < 7; ++i) Pay(kAnna, 4, kPayCash, 5, 3, 3, 1);
    auto sale = Invoice(4);
    sale->ReadPayments();
    EXPECT_EQ(Invoice(4)->PaymentCount, 7);
    ApplyPayments(kAnna, {12}, {4});
    EXPECT_DOUBLE_EQ(PaidOn(4), 54);
    // Invoice 4 still owes 54 - 35 = 19.00, so 81.00 stays unused. Counting only the six linked
    // payments would take 24.00 and pay 5.00 too much.
    EXPECT_FLOAT_EQ(Stored(12).Amount, 81);
    const auto paid = Invoice(4);
    EXPECT_EQ(paid->PaymentCount, 8);
    EXPECT_EQ(paid->Paid, 1);
    // Links hold payments 13 to 18. Payment 19 and the new part have no link but are in the count
    // of 8.
    EXPECT_EQ(paid->SlotPayment[5], 18) << "the first six in file order";
}

TEST_F(PayMakeTest, APaymentChangedOnAnotherRegisterIsNotApplied) {
    struct Case {
        const char* name;
        void (*change)(CPaymentRecord&);
    };
    // Each change leaves payment 12 unfit to apply for this customer: already bound, owned by
    // someone else, or emptied.
    const Case kCases[] = {
        {"applied elsewhere", [](CPaymentRecord& p) { p.Applied = 1, p.InvoiceNumber = 2; }},
        {"moved to another customer", [](CPaymentRecord& p) { p.CustomerId = 1; }},
        {"deleted", [](CPaymentRecord& p) { p = CPaymentRecord(), p.InvoiceNumber = -1; }},
    };
    for (const Case& c : kCases) {
        TearDown();
        SetUp();
        CPaymentRecord p = Stored(12);
        c.change(p);
        {
            // Writes the record directly, past the payment routines, as a change the caller does
            // not know of. The inner block ends the file object before ApplyPayments runs.
            CPaymentFile file;
            ASSERT_EQ(file.Open(OpenFlags::ReadWrite), 0);
            ASSERT_TRUE(file.Write(12, p));
        }
        const Bytes before = Payments();
        EXPECT_TRUE(ApplyPayments(kAnna, {12}, {4, 9}).PaymentChanged) << c.name;
        // One changed payment stops the whole call: not a byte of the payment file differs, and
        // invoice 4 still owes 54.00.
        EXPECT_EQ(Payments(), before) << c.name;
        EXPECT_FLOAT_EQ(Invoice(4)->Balance, 54) << c.name;
    }
}

TEST_F(PayMakeTest, APartACountWrittenLowHidesIsCountedBeforeTheInvoiceIsPaidAgain) {
    ASSERT_TRUE(ApplyPayments(kAnna, {12}, {4}).AnyBound);
    ASSERT_EQ(PaymentCount(), 14);
    {
        CPaymentFile file;
        ASSERT_EQ(file.Open(OpenFlags::ReadWrite), 0);
        // Record 13 stays in the file; only the header denies it. Trusting the count would make
        // invoice 4 look unpaid and let a new part overwrite the hidden one.
        file.Header.Count = 13;  // the part paying invoice 4 lies behind the count
        ASSERT_TRUE(file.WriteHeader());
    }
    // Must exist before the next call, which tells the user about the corrected count.
    MessageBoxRecorder messages;
    EXPECT_FALSE(ApplyPayments(kAnna, {12}, {4}).AnyBound) << "invoice 4 is paid by the part";
    EXPECT_EQ(PaymentCount(), 14);
    EXPECT_DOUBLE_EQ(PaidOn(4), 54);
    // 100.00 less the single 54.00 of the first call.
    EXPECT_FLOAT_EQ(Stored(12).Amount, 46);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_NE(messages.Texts[0].find("counted 13 records but holds 1 more"), std::string::npos) << messages.Texts[0];
    // 46.00 is left, enough for the 27.00 of invoice 9. The count is right by now, so no second
    // message appears.
    ASSERT_TRUE(ApplyPayments(kAnna, {12}, {9}).AnyBound);
    EXPECT_EQ(messages.Texts.size(), 1u) << "told once";
}

// Two registers apply the same payment at the same moment: each invoice is bound once.
TEST_F(PayMakeTest, TwoRegistersApplyingOnePaymentBindEachInvoiceOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The result is 1 only if the payment was found changed. The register that comes second still
    // finds payment 12 unused, now with 19.00, and both invoices paid, so it binds nothing and
    // reports no change.
    auto apply = [] { return ApplyPayments(kAnna, {12}, {4, 9}).PaymentChanged ? 1 : 0; };
    const auto [first, second] = RunTogether(apply, apply);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // 13 records and two parts. Had both registers split the payment there would be 17.
    EXPECT_EQ(PaymentCount(), 15);
    EXPECT_DOUBLE_EQ(PaidOn(4), 54);
    EXPECT_DOUBLE_EQ(PaidOn(9), 27);
    EXPECT_FLOAT_EQ(Stored(12).Amount, 19);
}

TEST_F(PayMakeTest, MovingAPaymentOffItsInvoiceMakesItUnusedAndRelinksTheInvoice) {
    ApplyPayments(kAnna, {12}, {4, 9});
    // The second argument is the invoice the caller believes the payment is bound to. On a
    // mismatch nothing moves, so an outdated list cannot detach a payment from another invoice.
    EXPECT_EQ(MovePaymentToUnused(13, 9), CPaymentMove::Changed) << "13 pays invoice 4";
    EXPECT_EQ(Stored(13).InvoiceNumber, 4);
    EXPECT_EQ(MovePaymentToUnused(13, 4), CPaymentMove::Moved);
    const Bytes pay = Payments();
    const size_t p13 = PaymentOffset(13);
    EXPECT_EQ(pay[p13 + 5], 0);
    EXPECT_EQ(At(pay, p13 + 12, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // The customer stays on the payment: the money is still hers, just without an invoice.
    EXPECT_EQ(At(pay, p13 + 6, 2), (Bytes{0x03, 0x00}));
    const auto sale = Invoice(4);
    EXPECT_EQ(sale->Paid, 0);
    EXPECT_FLOAT_EQ(sale->Balance, 54);
    EXPECT_EQ(sale->PaymentCount, 0);
    // An empty link holds -1, because 0 is a valid payment number.
    EXPECT_EQ(sale->SlotPayment[0], -1);
    EXPECT_EQ(sale->PayType, kPayTerms);
    // The point may lie no later than the record that was just changed.
    EXPECT_LE(PaymentsOptimizePoint(), 13);
    const CPayMakeLists lists = ReadPayMakeLists(kAnna, false, kPayMakeInvoiceList | kPayMakeUnusedList);
    ASSERT_EQ(lists.Invoices.size(), 1u);
    EXPECT_EQ(lists.Invoices[0][3], "54.00");
    // Payment 13 with 54.00 is listed before payment 12 with 19.00. Invoice 9 is still paid and so
    // not shown.
    ASSERT_EQ(lists.Unused.size(), 2u);
    EXPECT_EQ(lists.Unused[0][4], "13");
}

TEST_F(PayMakeTest, OnlyAStillUnusedPaymentIsDeletedAndCredited) {
    CPaymentRecord elsewhere = Stored(12);
    elsewhere.Applied = 1;
    elsewhere.InvoiceNumber = 4;
    {
        CPaymentFile file;
        ASSERT_EQ(file.Open(OpenFlags::ReadWrite), 0);
        ASSERT_TRUE(file.Write(12, elsewhere));
    }
    // Deleting looks at the stored record, not at what the caller last saw, and refuses once the
    // payment is bound.
    EXPECT_FALSE(DeleteUnusedPayment(12, kAnna));
    EXPECT_FLOAT_EQ(Stored(12).Amount, 100) << "applied meanwhile: kept";
    EXPECT_FLOAT_EQ(BalanceOf(kAnna), -19);

    elsewhere.Applied = 0;
    elsewhere.InvoiceNumber = -1;
    {
        CPaymentFile file;
        ASSERT_EQ(file.Open(OpenFlags::ReadWrite), 0);
        ASSERT_TRUE(file.Write(12, elsewhere));
    }
    EXPECT_FALSE(DeleteUnusedPayment(12, 1)) << "not that customer's";
    EXPECT_TRUE(DeleteUnusedPayment(12, kAnna));
    // A deleted payment keeps its place in the file and is marked in the comment, 90 bytes into
    // the record, so the numbers of later payments do not shift.
    EXPECT_EQ(TextAt(Payments(), PaymentOffset(12) + 90), "* Deleted");
    // Deleting takes the 100.00 back out of the balance: -19 + 100 = 81, the full amount of both
    // invoices.
    EXPECT_FLOAT_EQ(BalanceOf(kAnna), 81);
}

// Records what the payment routines ask of the card processor.
struct CCardsSeen : CCardService {
    std::vector<float> Charged;
    std::vector<int32_t> Voided;
    // Returning true stands for an approval. A refund arrives here as a charge with a negative
    // amount, so Charged alone tells both apart by sign.
    bool ChargePayment(CWnd*, CPayment& payment) override {
        Charged.push_back(payment.Amount);
        return true;
    }
    bool VoidPayment(CWnd*, CPayment& payment) override {
        Voided.push_back(payment.CardTransaction);
        return true;
    }
};

// A card payment split over invoices: each part carries the charge, and deleting the unused rest
// the same day refunds the rest alone while the parts stay bound.
TEST_F(PayMakeTest, ASplitCardPaymentKeepsItsChargeInEveryPart) {
    CCardsSeen cards;
    SetCardService(&cards);
    Head.CardProcessingOn = 1;
    // The processor is asked only with card processing on and this pay type marked for it, so both
    // are set before the payment is touched.
    Head.PayTypeTable[kPayUseProcessor][kVisa] = 1;
    CPaymentRecord p = Stored(12);
    p.PayType = kVisa;
    p.CardTransaction = 4711;
    // Today by the test clock, so that the deletion below falls on the day of the charge.
    p.Date = CDateTime::Now();
    SetFieldText(p.Comment, "#####1234");
    ASSERT_FALSE(p.Save());
    ApplyPayments(kAnna, {12}, {4, 9});
    for (int32_t n : {13, 14}) {
        EXPECT_EQ(Stored(n).CardTransaction, 4711) << n;
        EXPECT_EQ(FieldText(Stored(n).Comment), "#####1234") << n;
    }
    EXPECT_TRUE(DeleteUnusedPayment(12, kAnna));
    EXPECT_TRUE(cards.Voided.empty());
    // A void works on transaction 4711 as a whole, which also paid for parts 13 and 14. Only the
    // unused 19.00 may go back.
    EXPECT_EQ(cards.Charged, std::vector<float>{-19});
    EXPECT_DOUBLE_EQ(PaidOn(4) + PaidOn(9), 81);
    // The last part standing is refunded too: a void would give back the whole 100.00.
    for (int32_t n : {14, 13}) {
        CPayment part;
        EXPECT_TRUE(part.Delete(n)) << n;
    }
    EXPECT_TRUE(cards.Voided.empty());
    // The three refunds add up to the charge: 19 + 27 + 54 = 100.
    EXPECT_EQ(cards.Charged, (std::vector<float>{-19, -27, -54}));
}

TEST_F(PayMakeTest, ThePrintoutListsTheInvoicesThenTheUnappliedPayments) {
    const CPayMakeLists lists = ReadPayMakeLists(kAnna, false, kPayMakeInvoiceList | kPayMakeUnusedList);
    CCustomer anna;
    ASSERT_TRUE(anna.ReadById(kAnna));
    // The report is built from the list rows as given, so it prints what the lists hold. The mark,
    // PO and payment number columns are left out.
    const CReportFields report = PayMakeReport(anna, lists.Invoices, lists.Unused, CDateTime::Now());
    EXPECT_EQ(report.Title.substr(0, 25), "\n\nInvoices and Payments\n\n");
    EXPECT_NE(report.Title.find("\nBalance:  -19.00"), std::string::npos);
    EXPECT_EQ(report.Header, "Record#\tTotal\tBalance\tDiscount\tPay Type\tDate\n");
    EXPECT_EQ(report.Body,
              "00009\t27.00\t27.00\t\tBetingelser\t3/10/2026\n"
              "00004\t54.00\t54.00\t\tBetingelser\t3/2/2026\n"
              "\n\nUnapplied Payments\n\nPay Type\tTotal\tDate\n__\t__\t__\n"
              "Kontant\t100.00\t3/12/2026\n");
    EXPECT_EQ(report.Widths[4], 20);
    EXPECT_EQ(report.Aligns[1], 2);
}

// The window ------------------------------------------------------------------------------------

class PaymentWindowsMakeTest : public PayMakeTest {
protected:
    void SetUp() override {
        PayMakeTest::SetUp();
        // The receipt printer is a file; the print dialog decides whether anything reaches it.
        WriteText(Device(), "");
        LocalSet.SetPrinter(Device(), "ESC/POS", Device(), 0);
    }
    std::string Device() const { return DataPath("receipt-printer"); }
    // What the window must show before anything is clicked. A failed ASSERT ends only this helper,
    // and the handler that called it carries on.
    static void Opened(CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Advanced Payment Window");
        EXPECT_EQ(d.Text(IDC_PMK_NAME), "Anna Berg");
        auto* list = dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_PMK_INVOICES));
        ASSERT_NE(list, nullptr);
        // The last column has width 0: it keeps the payment number in the row without showing it.
        const int widths[kPayMakeInvoiceColumns] = {20, 60, 60, 60, 60, 60, 70, 60, 0};
        for (int c = 0; c < kPayMakeInvoiceColumns; ++c) EXPECT_EQ(list->GetColumnWidth(c), widths[c]) << c;
        EXPECT_EQ(list->GetBkColor(), RGB(235, 255, 255));
        ASSERT_EQ(d.RowCount(IDC_PMK_INVOICES), 2);
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 0, 1), "00009");
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 7), "PO-77");
        ASSERT_EQ(d.RowCount(IDC_PMK_UNUSED), 1);
        EXPECT_EQ(d.RowText(IDC_PMK_UNUSED, 0, 1), "100.00");
        // The balance of -19.00 is shown without its sign, and the caption says that it is a
        // credit.
        EXPECT_EQ(d.Text(IDC_PMK_DEBT), "19.00");
        EXPECT_EQ(d.Text(IDC_PMK_DEBT_CAPTION), "Kredit");
        // Delete and print need a marked row, so they stay hidden until there is one.
        EXPECT_FALSE(d.IsVisible(IDC_PMK_DELETE));
        EXPECT_FALSE(d.IsVisible(IDC_PMK_PRINT_INVOICE));
        EXPECT_TRUE(d.IsVisible(IDC_PMK_APPLY));
    }
};

TEST_F(PaymentWindowsMakeTest, MarkingAndApplyingBindsThePaymentAndRefillsTheLists) {
    // Counted outside the handler, to show that Apply asks for a printer once.
    int printDialogs = 0;
    CUiDriver driver;
    driver.OnPrintDialog([&](CPrintDialog&) {
        ++printDialogs;
        return std::string();  // Cancel
    });
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        Opened(d);
        // A click in column 0 sets the X or, on a marked row, takes it away.
        ASSERT_TRUE(d.ClickCell(IDC_PMK_INVOICES, 0, 0));
        ASSERT_TRUE(d.ClickCell(IDC_PMK_INVOICES, 1, 0));
        ASSERT_TRUE(d.ClickCell(IDC_PMK_UNUSED, 0, 0));
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 0), "X");
        EXPECT_EQ(d.Text(IDC_PMK_SELECTED_TOTAL), "81.00");
        EXPECT_EQ(d.Text(IDC_PMK_SELECTED_PAYMENTS), "100.00");
        // Marked invoices less marked payments: 27 + 54 - 100.
        EXPECT_EQ(d.Text(IDC_PMK_SELECTED_BALANCE), "-19.00");
        EXPECT_TRUE(d.IsVisible(IDC_PMK_DELETE));
        EXPECT_TRUE(d.IsVisible(IDC_PMK_PRINT_INVOICE));
        EXPECT_TRUE(d.SavePng(ScreenPng("advanced_payment")));
        ExpectTidyWindow(d, IDD_PAY_MAKE, "advanced payment");
        CRect window;
        d.Window()->GetWindowRect(&window);
        EXPECT_LE(window.Width(), 1024);
        EXPECT_LE(window.Height(), 768 - 40);
        // Takes the mark off again. Apply still uses the payment, as there is no other to choose
        // from.
        ASSERT_TRUE(d.ClickCell(IDC_PMK_UNUSED, 0, 0));  // the only payment needs no mark
        EXPECT_EQ(d.Text(IDC_PMK_SELECTED_PAYMENTS), "0.00");
        d.Click(IDC_PMK_APPLY);
        EXPECT_EQ(d.RowCount(IDC_PMK_INVOICES), 0);
        ASSERT_EQ(d.RowCount(IDC_PMK_UNUSED), 1);
        EXPECT_EQ(d.RowText(IDC_PMK_UNUSED, 0, 1), "19.00");
        d.Click(IDOK);
    });
    RunAdvancedPayment(kAnna);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(ReadText(Device()), "") << "cancelled: nothing printed";
    // The two parts were stored although printing was cancelled: applying does not depend on the
    // printout.
    EXPECT_EQ(PaymentCount(), 15);
}

TEST_F(PaymentWindowsMakeTest, WithSeveralInvoicesOneMustBeMarked) {
    CUiDriver driver;
    // The expected message must be in place before the click that raises it. The invoice word
    // comes from the term table, so it is Danish here.
    driver.ExpectMessageBox("Select the Faktura the payment will be applied to.\nClick in the Invoice X column.", IDOK);
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        d.Click(IDC_PMK_APPLY);
        d.Click(IDOK);
    });
    RunAdvancedPayment(kAnna);
    // Still the 13 seeded payments, so the refused Apply split nothing off.
    EXPECT_EQ(PaymentCount(), 13);
}

TEST_F(PaymentWindowsMakeTest, TheDiscountColumnPreviewsTheTermsDiscountAndTakesItBack) {
    // "2/10 NET 30": 2 % off.
    CPaymentTerm term{};
    term.DiscountDays = 10;
    term.NetDays = 30;
    term.DiscountPercent = 2;
    ASSERT_EQ(term.Add(), CPaymentTerm::AddResult::Added);
    // The seeded invoice has only totals. It gets a line of 50.00 taxed at 8 %, which agrees with
    // its 4.00 tax, to give the discount something to work on.
    auto sale = Invoice(4);
    sale->TermsId = term.Id;
    sale->Items[0].Clear();
    SetFieldText(sale->Items[0].ItemNumber, "MUG");
    sale->Items[0].Product = 1;
    sale->Items[0].Qty = 1;
    sale->Items[0].Price = 50;
    sale->Items[0].Amount = 50;
    sale->Items[0].TaxCode = 1;
    sale->TaxRate1 = 8;
    ASSERT_EQ(sale->Store(), 4);
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        // Column 4 is the discount, and row 1 is invoice 4.
        ASSERT_TRUE(d.ClickCell(IDC_PMK_INVOICES, 1, 4));
        const double discounted = ParseNumber(d.RowText(IDC_PMK_INVOICES, 1, 2));
        EXPECT_LT(discounted, 54);
        // The discount shown is exactly what the total dropped by. The exact figure is not fixed
        // here, only that the columns agree.
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 4), FormatNumberD(54 - discounted));
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 3), d.RowText(IDC_PMK_INVOICES, 1, 2));
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 0), "") << "the discount click marks nothing";
        ASSERT_TRUE(d.ClickCell(IDC_PMK_INVOICES, 1, 4));
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 2), "54.00");
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 3), "54.00");
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 1, 4), "");
        d.Click(IDOK);
    });
    // Taken after the invoice got its new term and line, so any difference later comes from the
    // window.
    const Bytes before = Invoices();
    RunAdvancedPayment(kAnna);
    EXPECT_EQ(Invoices(), before) << "a preview stores nothing";
}

TEST_F(PaymentWindowsMakeTest, MovingDeletingAndTakingPayments) {
    ApplyPayments(kAnna, {12}, {4, 9});
    CUiDriver driver;
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        d.Check(IDC_PMK_SHOW_ALL);
        // Each invoice has its payment beneath it: 9 and payment 14, then 4 and payment 13 in row
        // 3.
        ASSERT_EQ(d.RowCount(IDC_PMK_INVOICES), 4);
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 3, 2), "-54.00");
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 3, kPayMakeIdColumn), "13");
        EXPECT_TRUE(d.SavePng(ScreenPng("advanced_payment_all")));
        // Expected only now, inside the handler, so the question must come from the next pick.
        driver.ExpectMessageBox("Do you want to move this payment to the Unused Payment window?", IDYES);
        ASSERT_TRUE(d.PickRow(IDC_PMK_INVOICES, 3));
        // The payment row is gone, and invoice 4 owes its 54.00 again.
        ASSERT_EQ(d.RowCount(IDC_PMK_INVOICES), 3);
        EXPECT_EQ(d.RowText(IDC_PMK_INVOICES, 2, 3), "54.00");
        ASSERT_EQ(d.RowCount(IDC_PMK_UNUSED), 2);

        // Payment 13, just moved, stands in row 0, so 12 is now in row 1.
        ASSERT_TRUE(d.PickRow(IDC_PMK_UNUSED, 1));  // payment 12, 19.00
        EXPECT_EQ(d.RowText(IDC_PMK_UNUSED, 1, kPayMakeUnusedIdColumn), "12");
        driver.ExpectMessageBox("Do you want to Delete this payment?", IDYES);
        d.Click(IDC_PMK_DELETE);
        ASSERT_EQ(d.RowCount(IDC_PMK_UNUSED), 1);
        // Taking back the 19.00 raises the balance from -19.00 to 0.00. Zero is captioned as a
        // debt, not as a credit.
        EXPECT_EQ(d.Text(IDC_PMK_DEBT), "0.00");
        EXPECT_EQ(d.Text(IDC_PMK_DEBT_CAPTION), "Debt");

        // "Payment Method" takes 25.00 cash.
        driver.OnDialog(IDD_PAY_ADD, [](CWindowProbe& m) {
            // The buttons follow the list of offered pay types, so the cash button is found by its
            // position there. If cash is missing, find gives the end and the ASSERT stops the
            // handler.
            uint8_t types[kPayAddButtons];
            const int offered = OfferedPayAddTypes(types);
            const int cash = static_cast<int>(std::find(types, types + offered, kPayCash) - types);
            ASSERT_LT(cash, offered);
            m.Click(IDC_PA_PAYTYPE + cash);
        });
        driver.OnDialog(IDD_NUMBERPAD, [](CWindowProbe& m) {
            // The pad reads the last two digits as cents: 2, 5, 0, 0 is 25.00.
            for (int digit : {2, 5, 0, 0}) m.Click(IDC_NP_DIGIT0 + digit);
            m.Click(IDOK);
        });
        driver.ExpectMessageBox("Print payment receipt?", IDYES);
        d.Click(IDC_PMK_NEW_PAYMENT);
        // Payment 13 and the new cash payment.
        EXPECT_EQ(d.RowCount(IDC_PMK_UNUSED), 2);
        EXPECT_EQ(d.Text(IDC_PMK_DEBT), "25.00");
        EXPECT_EQ(d.Text(IDC_PMK_DEBT_CAPTION), "Kredit");
        d.Click(IDOK);
    });
    RunAdvancedPayment(kAnna);
    EXPECT_EQ(TextAt(Payments(), PaymentOffset(12) + 90), "* Deleted");
    EXPECT_FLOAT_EQ(BalanceOf(kAnna), -25);
    CPayment taken;
    // A new payment goes to the end of the file, so its number is the count less one.
    ASSERT_TRUE(taken.Load(PaymentCount() - 1));
    EXPECT_EQ(taken.PayType, kPayCash);
    EXPECT_FLOAT_EQ(taken.Amount, 25);
    EXPECT_EQ(taken.InvoiceNumber, -1);
    EXPECT_EQ(taken.CustomerId, kAnna);
    const std::string receipt = ReadText(Device());
    EXPECT_NE(receipt.find("25"), std::string::npos) << "the new payment's receipt";
    EXPECT_EQ(receipt.find("Signature"), std::string::npos) << "without the signature block";
}

TEST_F(PaymentWindowsMakeTest, WithoutACustomerTheFinderAsksAndItsCancelCloses) {
    // The office's finder, asked to pick only: Answer is the customer chosen, 0 Cancel.
    struct CPickingOffice : CSaleOffice {
        int Asked = 0;
        uint16_t Answer = 0;
        bool ChooseCustomer(const std::string& search, uint16_t& customer, bool selectOnly) override {
            ++Asked;
            EXPECT_TRUE(selectOnly);
            EXPECT_EQ(search, "");
            if (Answer == 0) return false;
            customer = Answer;
            return true;
        }
    } office;
    SetSaleOffice(&office);
    CUiDriver driver;
    RunAdvancedPayment(0);  // closed before it shows: no action is asked of the driver
    EXPECT_EQ(office.Asked, 1);

    office.Answer = kAnna;
    driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_PMK_NAME), "Anna Berg");
        EXPECT_EQ(d.RowCount(IDC_PMK_INVOICES), 2);
        d.Click(IDOK);
    });
    RunAdvancedPayment(0);
    // The office is local to this test, so it must be unset before it goes out of scope.
    SetSaleOffice(nullptr);
}

// "Unpaid Invoices" opens the window for the clicked invoice's customer; after its Apply the
// invoice is gone.
TEST_F(PaymentWindowsMakeTest, UnpaidInvoicesOpensTheAccountWindow) {
    CUiDriver driver;
    // Apply asks for a printer, and the empty answer cancels that dialog.
    driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });
    driver.OnDialog(IDD_PAY_DUE, [&](CWindowProbe& d) {
        ASSERT_EQ(d.RowCount(IDC_PD_LIST), 2);
        EXPECT_EQ(d.Text(IDC_PD_TOTAL), "81.00");
        // Registered before the pick that opens this window on top of the list. Both invoices have
        // the same customer, so one Apply pays them both.
        driver.OnDialog(IDD_PAY_MAKE, [&](CWindowProbe& w) {
            Opened(w);
            w.ClickCell(IDC_PMK_INVOICES, 0, 0);
            w.ClickCell(IDC_PMK_INVOICES, 1, 0);
            w.Click(IDC_PMK_APPLY);
            w.Click(IDOK);
        });
        ASSERT_TRUE(d.PickRow(IDC_PD_LIST, 0));
        // The list refills when the account window closes, with no further action from the user.
        EXPECT_EQ(d.RowCount(IDC_PD_LIST), 0);
        EXPECT_EQ(d.Text(IDC_PD_TOTAL), "0.00");
        d.Click(IDOK);
    });
    RunUnpaidInvoices();
}

}  // namespace
