/*
 * Exercises the payment routines against a real Pymnt.tlr in the test's data folder, often
 * checking the raw bytes. The file is a header of 8 bytes, whose second half is the record count,
 * followed by records of 132 bytes numbered from 0. Post may charge a card and then adds the
 * record; Delete reverses the charge or refills the gift card and marks the slot, which stays in
 * place. Post, Add and Save return true on failure, while Load, Delete and FindNextForInvoice
 * return true on success. The tests share the globals Head and CurrentSale, which the fixture sets
 * anew, and a fake card service that they install themselves.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "tender/payments.h"
#include "terms/termtable.h"
#include "support/test_support.h"

namespace {

// Pay types are positions in Head.PayTypeTable; these three match the places of Cash, VISA and
// Gift Card in kNames further down.
constexpr uint8_t kCash = 1;
constexpr uint8_t kVisa = 6;
constexpr uint8_t kGiftCard = 13;

// Records what the payment routines ask of card processing and answers as told.
struct FakeCardService : CCardService {
    bool ChargeWorks = true;
    bool VoidWorks = true;
    std::vector<float> Charged;
    std::vector<int32_t> Voided;

    // Notes the amount before answering, so a refused charge is seen too. A refusal leaves the
    // payment as it was; a success gives it transaction 4711, by which tests tell a new charge
    // from one the payment already had.
    bool ChargePayment(CWnd*, CPayment& payment) override {
        Charged.push_back(payment.Amount);
        if (!ChargeWorks) return false;
        payment.CardTransaction = 4711;
        SetFieldText(payment.Comment, "#####1234");
        return true;
    }
    // Notes the transaction whether or not the void works, and leaves clearing it to the caller.
    bool VoidPayment(CWnd*, CPayment& payment) override {
        Voided.push_back(payment.CardTransaction);
        return VoidWorks;
    }
};

class PaymentTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        CurrentSale = CSale();
        // Posting gives a payment a share of the current sale's tax if it belongs to that sale.
        // Number 500 keeps the payments of the small invoice numbers used below out of this,
        // unless a test changes it.
        CurrentSale.InvoiceNumber = 500;
    }
    void TearDown() override {
        // The fake service is a local variable of the test, so the pointer to it must not outlive
        // the test body.
        SetCardService(nullptr);
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string File() const { return Data + "Pymnt.tlr"; }

    // Builds the payment in memory; nothing is stored until Add or Post.
    static CPayment Payment(int32_t invoice, float amount, uint8_t payType = kCash) {
        CPayment payment;
        payment.InvoiceNumber = invoice;
        payment.Amount = amount;
        payment.PayType = payType;
        return payment;
    }
    // Adds a payment and returns its number.
    static int32_t AddPayment(int32_t invoice, float amount, uint8_t payType = kCash) {
        CPayment payment = Payment(invoice, amount, payType);
        EXPECT_FALSE(payment.Add());
        return payment.PaymentNumber;
    }
    // Both switches are needed for a charge: the one for the store and the one for the pay type.
    static void CardsOnFor(uint8_t payType) {
        Head.CardProcessingOn = 1;
        Head.PayTypeTable[kPayUseProcessor][payType] = 1;
    }
    // Rewrites the stored date of payment n.
    void Redate(int32_t n, const CDateTime& date) {
        CPayment payment;
        ASSERT_TRUE(payment.Load(n));
        payment.Date = date;
        ASSERT_FALSE(payment.Save());
    }
};

TEST_F(PaymentTest, PostingACashPaymentGivesTheStoredBytes) {
    CurrentSale.InvoiceNumber = 7;
    CurrentSale.Total = 100;
    CurrentSale.Tax1 = 8;
    CurrentSale.Taxable1 = 100;
    // 25 of a total of 100 is a quarter, so the payment carries 8 * 0.25 = 2 of the tax and 100 *
    // 0.25 = 25 of the taxable amount.
    CPayment payment = Payment(7, 25);
    ASSERT_FALSE(payment.Post());
    EXPECT_EQ(payment.PaymentNumber, 0);

    auto bytes = ReadBytes(File());
    // The header of 8 bytes and one record of 132.
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{8, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(bytes[8 + 1], 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), 0);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 12), 7);
    // 25.0f as a little-endian float, 20 bytes into the record.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 32), (std::vector<uint8_t>{0, 0, 0xC8, 0x41}));
    EXPECT_EQ(ValueAt<float>(bytes, 8 + 28), 2.0f) << "a quarter of tax 1";
    EXPECT_EQ(ValueAt<float>(bytes, 8 + 44), 25.0f) << "a quarter of the taxable subtotal";
    EXPECT_EQ(bytes[8 + 5], 0) << "not applied yet";

    CPayment deleted;
    // Deletion rewrites the slot in place. Removing it would shift the later records, and the
    // numbers by which sales link to their payments would no longer fit.
    ASSERT_TRUE(deleted.Delete(0));
    EXPECT_EQ(+deleted.Amount, 25.0f) << "the record holds the payment as it was";
    bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4), 1) << "the count does not change";
    // The payment number in the slot becomes -1 while the invoice number stays.
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), -1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 12), 7);
    EXPECT_EQ(TextAt(bytes, 8 + 90), "* Deleted");

    CPayment slot;
    EXPECT_TRUE(slot.Load(0)) << "a deleted slot loads as a valid record";
    // The unary plus turns the uint8_t into an int, so a failure prints a number and not a
    // character.
    EXPECT_EQ(+slot.PayType, 0);
    EXPECT_EQ(+slot.Amount, 0.0f);
    EXPECT_EQ(slot.PaymentNumber, -1);
}

TEST_F(PaymentTest, PaymentsOfOtherInvoicesKeepTheirShares) {
    CurrentSale.InvoiceNumber = 7;
    CurrentSale.Total = 100;
    CurrentSale.Tax1 = 8;
    // Invoice -1 is not the current sale, so the tax set here by hand must reach the file
    // unchanged.
    CPayment onAccount = Payment(-1, 40);
    onAccount.Tax1 = 1.5f;
    ASSERT_FALSE(onAccount.Post());
    // The share is a division by the sale's total, so a total of 0 needs a case of its own.
    CurrentSale.Total = 0;
    CPayment ofNothing = Payment(7, 10);
    ASSERT_FALSE(ofNothing.Post());
    auto bytes = ReadBytes(File());
    EXPECT_EQ(ValueAt<float>(bytes, PaymentOffset(0) + 28), 1.5f);
    EXPECT_EQ(ValueAt<float>(bytes, PaymentOffset(1) + 28), 0.0f) << "a sale of total 0 gives no share";
}

TEST_F(PaymentTest, AddCreatesOnlyAMissingFile) {
    EXPECT_EQ(AddPayment(3, 1), 0);
    EXPECT_EQ(AddPayment(3, 2), 1);
    EXPECT_EQ(ValueAt<int32_t>(ReadBytes(File()), 4), 2);

    // A damaged count reaching past the records is cut to what the file holds.
    auto bytes = ReadBytes(File());
    // The low byte of the count: the header now claims 90 records where two are stored. The next
    // payment must get number 2, not 90, or it would leave a gap of records that were never
    // written.
    bytes[4] = 90;
    WriteBytes(File(), bytes);
    EXPECT_EQ(AddPayment(3, 3), 2);
    EXPECT_EQ(FileSize(File()), PaymentOffset(3));

    std::filesystem::remove(File());
    // A directory of that name exists but cannot be opened as a payment file, which tells a failed
    // open from a missing file.
    std::filesystem::create_directory(File());
    CPayment payment = Payment(3, 4);
    EXPECT_TRUE(payment.Add()) << "a file that will not open is a failure, and is not replaced";
    EXPECT_EQ(payment.PaymentNumber, -1);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(PaymentTest, ReadPaymentHeaderCreatesTheEmptyFile) {
    // Starts from values that are wrong for an empty file, so the test sees both being filled in.
    CPaymentHeader header{0, 77};
    ReadPaymentHeader(header);
    EXPECT_EQ(header.Fixed, 8);
    EXPECT_EQ(header.Count, 0);
    EXPECT_EQ(ReadBytes(File()), (std::vector<uint8_t>{8, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PaymentTest, LoadAndSaveRefuseWhatIsNotThere) {
    MessageBoxRecorder boxes;
    CPayment payment = Payment(2, 9);
    payment.PaymentNumber = 0;
    EXPECT_TRUE(payment.Save()) << "no file";
    ASSERT_EQ(boxes.Texts, std::vector<std::string>{"Error opening Payment file."});
    // Without a file Load just fails; unlike Save it shows no message.
    EXPECT_FALSE(payment.Load(0));

    AddPayment(2, 5);
    AddPayment(2, 6, 23);
    // Two records are stored, so 1 is the highest number and 2 lies just beyond.
    payment.PaymentNumber = 2;
    EXPECT_TRUE(payment.Save()) << "beyond the count";
    payment.PaymentNumber = -1;
    EXPECT_TRUE(payment.Save());
    EXPECT_EQ(boxes.Texts.size(), 1u) << "a bad number is refused without a message";

    for (int32_t n : {-1, 2}) {
        EXPECT_FALSE(payment.Load(n)) << n;
        EXPECT_EQ(+payment.Amount, 9.0f) << "unchanged";
    }
    // False does not always mean an untouched record: here the stored amount of 6 is read in and
    // the unknown pay type becomes 0. After a number out of range the record keeps its old
    // contents.
    EXPECT_FALSE(payment.Load(1)) << "pay type 23 is not valid";
    EXPECT_EQ(+payment.PayType, 0);
    EXPECT_EQ(+payment.Amount, 6.0f);

    ASSERT_TRUE(payment.Load(0));
    payment.Amount = 4.5f;
    EXPECT_FALSE(payment.Save());
    CPayment again;
    ASSERT_TRUE(again.Load(0));
    EXPECT_EQ(+again.Amount, 4.5f);
}

TEST_F(PaymentTest, FindNextForInvoiceWalksAnInvoicesPayments) {
    for (int32_t invoice : {4, 9, 4, 4, 9}) AddPayment(invoice, static_cast<float>(invoice));
    std::vector<int32_t> found;
    CPayment payment;
    // The position goes in as the place to start and comes out as the place found. The caller has
    // to step past a hit, or the same payment would be found again.
    for (int32_t position = 0; payment.FindNextForInvoice(4, position); ++position) found.push_back(position);
    EXPECT_EQ(found, (std::vector<int32_t>{0, 2, 3}));

    int32_t position = 4;
    // Position 4 holds a payment of invoice 9, so the search runs on to 5, the count.
    EXPECT_FALSE(payment.FindNextForInvoice(4, position));
    EXPECT_EQ(position, 5) << "the end of the file";
    EXPECT_FALSE(payment.FindNextForInvoice(4, position));
    EXPECT_EQ(position, 5) << "at the count: unchanged";
    position = -1;
    EXPECT_FALSE(payment.FindNextForInvoice(4, position));
    EXPECT_EQ(position, -1);
}

TEST_F(PaymentTest, WithoutACardProcessorACardPaymentWritesNothing) {
    MessageBoxRecorder boxes;
    CardsOnFor(kVisa);
    CPayment payment = Payment(1, 20, kVisa);
    EXPECT_TRUE(payment.Post());
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Card processing is not available."});
    // A size of -1 means there is no file. The charge is tried before the record is added, so its
    // failure leaves no trace on disk.
    EXPECT_EQ(FileSize(File()), -1);
}

TEST_F(PaymentTest, PostChargesOnlyWhatNeedsCharging) {
    FakeCardService cards;
    SetCardService(&cards);
    CardsOnFor(kVisa);
    struct Case { const char* name; float amount; uint8_t payType; int32_t transaction; bool charged; };
    // A charge needs an amount that matters, of either sign, a pay type that is processed and no
    // transaction yet.
    const Case kCases[] = {
        {"a card payment", 20, kVisa, 0, true},
        {"a refund", -20, kVisa, 0, true},
        {"already charged", 20, kVisa, 99, false},
        {"too small to charge", 0.001f, kVisa, 0, false},
        {"cash", 20, kCash, 0, false},
    };
    for (const auto& c : kCases) {
        cards.Charged.clear();
        CPayment payment = Payment(1, c.amount, c.payType);
        payment.CardTransaction = c.transaction;
        EXPECT_FALSE(payment.Post()) << c.name;
        EXPECT_EQ(cards.Charged.size(), c.charged ? 1u : 0u) << c.name;
        CPayment stored;
        ASSERT_TRUE(stored.Load(payment.PaymentNumber)) << c.name;
        // The number is in the stored record because the charge is made before the record is
        // written.
        EXPECT_EQ(stored.CardTransaction, c.charged ? 4711 : c.transaction) << c.name;
    }
    // The switch for the pay type is still on, so the store's switch alone stops the charge.
    Head.CardProcessingOn = 0;
    cards.Charged.clear();
    CPayment payment = Payment(1, 20, kVisa);
    EXPECT_FALSE(payment.Post());
    EXPECT_TRUE(cards.Charged.empty()) << "card processing off for the store";
}

TEST_F(PaymentTest, AFailedChargeOrAFailedAddLeavesNoChargedPaymentBehind) {
    FakeCardService cards;
    SetCardService(&cards);
    CardsOnFor(kVisa);
    cards.ChargeWorks = false;
    CPayment refused = Payment(1, 20, kVisa);
    EXPECT_TRUE(refused.Post());
    EXPECT_EQ(FileSize(File()), -1) << "nothing written";

    cards.ChargeWorks = true;
    // No file was made by the refused post, so a directory can take its name. The charge now works
    // but the Add after it fails.
    std::filesystem::create_directory(File());
    CPayment unrecorded = Payment(1, 20, kVisa);
    EXPECT_TRUE(unrecorded.Post());
    EXPECT_EQ(cards.Voided, std::vector<int32_t>{4711}) << "the charge is taken back";
    EXPECT_EQ(unrecorded.CardTransaction, 0) << "so that posting it again charges it again";

    // When the void fails as well, the customer's card is still charged. The transaction number
    // has to stay in the payment, since a payment with a number is not charged again.
    cards.VoidWorks = false;
    CPayment stuck = Payment(1, 20, kVisa);
    EXPECT_TRUE(stuck.Post());
    EXPECT_EQ(stuck.CardTransaction, 4711) << "still charged: a second post must not charge again";
}

TEST_F(PaymentTest, DeletingACardPaymentReversesItsCharge) {
    FakeCardService cards;
    SetCardService(&cards);
    CardsOnFor(kVisa);
    // Value counts days, so one less is this time yesterday.
    const CDateTime yesterday{CDateTime::Now().Value - 1, CDateTime::valid};
    struct Case { const char* name; bool today; bool voidWorks; bool voided; bool refunded; };
    const Case kCases[] = {
        {"today: voided", true, true, true, false},
        {"today, the void fails: refunded", true, false, true, true},
        {"yesterday: refunded", false, true, false, true},
    };
    for (const auto& c : kCases) {
        cards.Charged.clear();
        cards.Voided.clear();
        cards.VoidWorks = c.voidWorks;
        CPayment payment = Payment(1, 30, kVisa);
        // With a transaction already set Post makes no charge, so what the fake records afterwards
        // comes from the deletion.
        payment.CardTransaction = 55;
        ASSERT_FALSE(payment.Post());
        if (!c.today) Redate(payment.PaymentNumber, yesterday);
        CPayment gone;
        EXPECT_TRUE(gone.Delete(payment.PaymentNumber)) << c.name;
        EXPECT_EQ(cards.Voided.size(), c.voided ? 1u : 0u) << c.name;
        // A refund is a charge of the negative amount. It is used for a payment of another day and
        // also when the void of today's payment fails.
        EXPECT_EQ(cards.Charged, c.refunded ? std::vector<float>{-30} : std::vector<float>{}) << c.name;

        cards.Voided.clear();
        cards.Charged.clear();
        // The slot no longer holds a payment. Deleting it again succeeds but must not give the
        // money back twice.
        EXPECT_TRUE(gone.Delete(payment.PaymentNumber)) << c.name;
        EXPECT_TRUE(cards.Voided.empty() && cards.Charged.empty()) << "a deleted slot has nothing to reverse: " << c.name;
    }
}

// Payments that share one charge (here without the mark of a split on account): deleting one
// while another stands refunds it alone; the last one standing is voided as a whole payment is.
TEST_F(PaymentTest, APartOfASplitChargeIsRefundedNotVoided) {
    FakeCardService cards;
    SetCardService(&cards);
    CardsOnFor(kVisa);
    // One charge of 100, transaction 55, stored as two payments of 19 and 81.
    CPayment rest = Payment(-1, 19, kVisa), part = Payment(4, 81, kVisa);
    rest.CardTransaction = part.CardTransaction = 55;
    ASSERT_FALSE(rest.Add());
    ASSERT_FALSE(part.Add());
    CPayment gone;
    // Voiding transaction 55 here would take back the whole 100 while the payment of 81 still
    // stands, so 19 is refunded.
    ASSERT_TRUE(gone.Delete(rest.PaymentNumber));
    EXPECT_TRUE(cards.Voided.empty());
    EXPECT_EQ(cards.Charged, std::vector<float>{-19});
    cards.Charged.clear();
    ASSERT_TRUE(gone.Delete(part.PaymentNumber));
    EXPECT_EQ(cards.Voided, std::vector<int32_t>{55}) << "nothing else shares the charge now";
    EXPECT_TRUE(cards.Charged.empty());
}

// A condition the stored payment must still meet is checked in the same hold as the deletion.
TEST_F(PaymentTest, ADeleteOnConditionLeavesAPaymentThatNoLongerMeetsIt) {
    CPayment payment = Payment(4, 19);
    ASSERT_FALSE(payment.Add());
    const auto before = ReadBytes(File());
    CPayment gone;
    // The stored payment belongs to invoice 4, so the first condition fails. Delete then returns
    // false and does not touch the file.
    EXPECT_FALSE(gone.Delete(0, [](const CPaymentRecord& p) { return p.InvoiceNumber == -1; }));
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_TRUE(gone.Delete(0, [](const CPaymentRecord& p) { return p.InvoiceNumber == 4; }));
    EXPECT_EQ(TextAt(ReadBytes(File()), PaymentOffset(0) + 90), "* Deleted");
}

TEST_F(PaymentTest, DeletingAGiftCardPaymentPutsTheAmountBack) {
    MessageBoxRecorder boxes;
    CGiftCard card{};
    card.Clear();
    SetFieldText(card.Number, "GC-100");
    // Price is set but Balance is not. The 12.50 found after the deletion shows that the balance
    // started at 0.
    card.Price = 20;
    ASSERT_EQ(card.Save(), 0);
    CPayment payment = Payment(1, 12.5f, kGiftCard);
    // The payment's comment holds the card number, and that is how Delete finds the card to
    // refill.
    SetFieldText(payment.Comment, "GC-100");
    ASSERT_FALSE(payment.Add());
    CPayment gone;
    ASSERT_TRUE(gone.Delete(0));
    ASSERT_EQ(card.FindByNumber("GC-100", false), 0);
    EXPECT_FLOAT_EQ(card.Balance, 12.5f);
    EXPECT_EQ(card.MarkKind, kGiftCardUnmarked);
    EXPECT_TRUE(boxes.Texts.empty());
    // True again, but the balance stays 12.50 and does not go to 25.
    EXPECT_TRUE(gone.Delete(0)) << "a deleted slot has nothing left to give back";
    ASSERT_EQ(card.FindByNumber("GC-100", false), 0);
    EXPECT_FLOAT_EQ(card.Balance, 12.5f);

    SetFieldText(payment.Comment, "GC-GONE");
    ASSERT_FALSE(payment.Add());
    // A missing card is reported in a message and does not stop the deletion; there is just no
    // balance to refill.
    EXPECT_TRUE(gone.Delete(1)) << "deleted all the same";
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Error: couldn't find Gift Card."});
    EXPECT_EQ(TextAt(ReadBytes(File()), PaymentOffset(1) + 90), "* Deleted");

    CPayment nothing;
    EXPECT_FALSE(nothing.Delete(2)) << "beyond the count";
    EXPECT_FALSE(nothing.Delete(-1));
}

TEST_F(PaymentTest, TheChangeWindowsNoteGoesToTheFirstLinkedPayment) {
    MessageBoxRecorder boxes;
    CurrentSale.SlotPayment[0] = 0;
    SetFirstPaymentNote(CurrentSale, "no file yet");
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Error opening Payment file."});

    AddPayment(1, 5);
    AddPayment(1, 6);
    CurrentSale.SlotPayment[0] = 1;
    SetFirstPaymentNote(CurrentSale, "Check 000123 from the bank on the corner");
    auto bytes = ReadBytes(File());
    // The note is cut to 29 characters and ends here at "from the bank on".
    EXPECT_EQ(TextAt(bytes, PaymentOffset(1) + 90), std::string("Check 000123 from the bank on the corner").substr(0, 29));
    EXPECT_EQ(TextAt(bytes, PaymentOffset(0) + 90), "");

    // Two payments are stored, so link 2 points beyond them and -1 is no link. Both are passed
    // over without a message and leave the file alone.
    CurrentSale.SlotPayment[0] = 2;
    SetFirstPaymentNote(CurrentSale, "ignored");
    CurrentSale.SlotPayment[0] = -1;
    SetFirstPaymentNote(CurrentSale, "ignored");
    EXPECT_EQ(ReadBytes(File()), bytes);
    EXPECT_EQ(boxes.Texts.size(), 1u);
}

TEST_F(PaymentTest, PaymentDates) {
    const CDateTime before = CDateTime::Now();
    const CDateTime empty = FirstPaymentDate();
    EXPECT_GE(empty.Value, before.Value) << "now, not midnight, when there are no payments";
    EXPECT_EQ(FindFirstPaymentByDate(before), 0) << "no file";

    for (int n = 0; n < 4; ++n) AddPayment(1, 1);
    Redate(0, CDateTime::FromParts(2023, 5, 6, 14, 30));
    Redate(1, CDateTime::FromParts(2023, 5, 7, 9));
    Redate(2, CDateTime::FromParts(2023, 5, 8, 9));
    Redate(3, CDateTime::FromParts(2023, 5, 9, 9));
    // The first payment was made at 14:30, but the date comes back as midnight of that day. With
    // no payments, as above, the time of day is kept.
    EXPECT_EQ(FirstPaymentDate().Value, CDateTime::FromParts(2023, 5, 6).Value);
    EXPECT_EQ(FindFirstPaymentByDate(CDateTime::FromParts(2023, 5, 7, 9)), 1) << "on the date";
    // Gives the first payment at or after the time asked for. Payment 1 is from 9:00, so an hour
    // later the answer is 2.
    EXPECT_EQ(FindFirstPaymentByDate(CDateTime::FromParts(2023, 5, 7, 10)), 2);
    EXPECT_EQ(FindFirstPaymentByDate(CDateTime::FromParts(2024, 1, 1)), 4) << "none: the count";
}

// Has just the two calls that FillPayTypeCombo makes on a combo box. The "old" item shows whether
// the list is emptied before it is filled.
struct FakeCombo {
    std::vector<std::string> Items{"old"};
    void ResetContent() { Items.clear(); }
    void AddString(const char* text) { Items.emplace_back(text); }
};

TEST_F(PaymentTest, PayTypeNamesComeFromTheTerms) {
    const char* kNames[] = {"None", "Cash", "Terms", "Deposit", "Debit", "Split", "VISA", "MC", "Discover", "AMEX",
                            "Cheque", "Diners", "Food Stamps", "Gift Card", "Credit", "Pay Out"};
    TermTable = CTermTable();
    for (int t = 0; t < 16; ++t) {
        // The table stores term numbers in a byte; the highest one here, 215, still fits.
        Head.PayTypeTable[kPayNameTerm][t] = static_cast<uint8_t>(200 + t);
        TermTable.SetTerm(200 + t, kNames[t]);
    }
    // 99 is no pay type of this test, so an unchanged 99 shows that a failed search does not write
    // to its result.
    uint8_t payType = 99;
    EXPECT_TRUE(PayTypeFromName("gift CARD", payType));
    EXPECT_EQ(payType, 13);
    payType = 99;
    EXPECT_FALSE(PayTypeFromName("", payType));
    EXPECT_FALSE(PayTypeFromName("Pay Out", payType)) << "pay types above 14 are never found";
    EXPECT_EQ(payType, 99);

    FakeCombo combo;
    FillPayTypeCombo(combo);
    // Pay types 0 to 14. "Pay Out", number 15, is left out here just as in the search by name.
    ASSERT_EQ(combo.Items.size(), 15u);
    EXPECT_EQ(combo.Items[0], "None");
    EXPECT_EQ(combo.Items[14], "Credit");
}

TEST_F(PaymentTest, ResetEmptiesTheFileDownToItsHeader) {
    AddPayment(1, 1);
    AddPayment(1, 2);
    EXPECT_TRUE(ResetPaymentFile());
    auto bytes = ReadBytes(File());
    // PaymentOffset(0) is the size of the header. With the records cut off as well as the count
    // set to 0, numbering starts at 0 again.
    EXPECT_EQ(bytes.size(), PaymentOffset(0)) << "no old payment stays behind the zero count";
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4), 0);
    EXPECT_EQ(AddPayment(1, 3), 0);
}

}  // namespace

namespace {

// A count below the true number would make Add write over stored payments. Add therefore looks at
// what lies behind the counted records: if it reads as payments the count is raised over it,
// otherwise the new payment is refused. In both cases the user is told.
TEST_F(PaymentTest, ALowCountIsRaisedOverStoredPaymentsAndNeverWrittenOver) {
    struct Case {
        const char* What;
        int32_t Count;
        int Garbage;
        bool Refused;
        const char* Told;
    };
    const Case cases[] = {
        {"count 0", 0, 0, false, "counted 0 records but holds 5 more"},
        {"count -1", -1, 0, false, "counted 0 records but holds 5 more"},
        {"damage behind the count", 5, 1, true, "counts 5 records but holds 1 more after them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove(File());
        for (int i = 0; i < 5; ++i) AddPayment(i, 1.0f + i);
        CPayment deleted;
        ASSERT_TRUE(deleted.Delete(4));  // a deleted slot is a payment's all the same
        auto bytes = ReadBytes(File());
        std::memcpy(bytes.data() + 4, &c.Count, sizeof c.Count);
        // Adds one record's length of bytes that do not make a payment.
        bytes.resize(bytes.size() + 132 * c.Garbage, 0x55);
        WriteBytes(File(), bytes);

        MessageBoxRecorder boxes;
        CPayment next = Payment(9, 9);
        // Add returns true on failure, which makes its result the same as Refused.
        EXPECT_EQ(next.Add(), c.Refused);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_NE(boxes.Texts[0].find("Pymnt.tlr " + std::string(c.Told)), std::string::npos) << boxes.Texts[0];
        const auto after = ReadBytes(File());
        if (c.Refused) {
            // A refused Add leaves the damaged file exactly as it was, count included.
            EXPECT_EQ(after, bytes);
            continue;
        }
        // The five old slots, the deleted one among them, keep the numbers 0 to 4. The new payment
        // gets 5 and the count becomes 6.
        EXPECT_EQ(next.PaymentNumber, 5);
        EXPECT_EQ(ValueAt<int32_t>(after, 4), 6);
        // The comparison starts behind the header because the count in it has changed.
        EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.end(), after.begin() + 8)) << "no payment was written over";
    }
}

}  // namespace
