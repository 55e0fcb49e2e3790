#pragma once
// "Payments" (Pymnt.tlr): an 8-byte header, then one 132-byte record per amount tendered or paid
// on account, payment n at 8 + 132 x n. The file only grows: a record never moves, and a deleted
// payment keeps its slot, marked "* Deleted", so payment numbers stay valid for good. Emptying
// the file only resets the count. The record and its file live with the store; the payment that
// posts and reverses itself through the card processor is tender/payments.h's CPayment.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/file.h"
#include "store/recovery.h"

// The pay types the tender tells apart (a payment's PayType, 0-20).
constexpr uint8_t kPayNone = 0;
// A sale paid in cash (its first tender) has its total rounded.
constexpr uint8_t kPayCash = 1;
constexpr uint8_t kPayTerms = 2;
constexpr uint8_t kPayDeposit = 3;
constexpr uint8_t kPayDebit = 4;
constexpr uint8_t kPaySplit = 5;
constexpr uint8_t kPayVisa = 6;
constexpr uint8_t kPayCheque = 10;
constexpr uint8_t kPayFoodStamps = 12;
constexpr uint8_t kPayTypeGiftCard = 13;
constexpr uint8_t kPayStoreCredit = 14;
constexpr uint8_t kPayQuick = 16;
constexpr uint8_t kPaySpareAccount1 = 17;
constexpr uint8_t kPaySpareAccount2 = 18;
constexpr uint8_t kPayCashBack = 19;
constexpr uint8_t kPayCreditCard = 20;

#pragma pack(push, 1)

struct CPaymentHeader {
    int32_t Fixed;  // always 8
    int32_t Count;
};
static_assert(sizeof(CPaymentHeader) == 8);

constexpr int32_t kPaymentHeaderMark = 8;
constexpr uint8_t kFirstInvalidPayType = 21;
constexpr uint8_t kPaymentDebitCard = 0x01;  // Flags: paid by debit card
constexpr uint8_t kPaymentSplitCharge = 0x02;  // Flags: its card charge was split with other payments
constexpr int kNamedPayTypes = 15;  // pay types 0-14 have names that people choose from
constexpr const char* kDeletedPaymentNote = "* Deleted";
constexpr const char* kPaymentFileOpenFailed = "Error opening Payment file.";
constexpr const char* kGiftCardMissing = "Error: couldn't find Gift Card.";

class CPaymentFile;

// A payment that changes another file with it: while "Payments" is held for the add, Before
// hears the number the payment gets (and may read the held file); false writes nothing. After
// hears, once the payment is on the disk or its write failed, whether it was written. With them
// the payment reaches the disk at once, even while a finish holds the flush.
struct CPaymentAddSteps {
    std::function<bool(int32_t n, CPaymentFile& file)> Before;
    std::function<void(bool written)> After;
};

struct CPaymentRecord {
    uint8_t Cashier;          // 0
    uint8_t PayType;          // 1: 0-20; 21 and above is not a valid record
    uint8_t Register;         // 2
    uint8_t Flags;            // 3: kPaymentDebitCard, kPaymentSplitCharge
    uint8_t Staff;            // 4
    uint8_t Applied;          // 5: 1 once counted among its invoice's payments
    uint16_t CustomerId;      // 6
    int32_t PaymentNumber;    // 8: its own record number; -1 before it is added and when deleted
    int32_t InvoiceNumber;    // 12: -1 applied to no invoice
    int32_t CardTransaction;  // 16: 0 not charged
    float Amount;             // 20: negative for a refund
    float Tip;                // 24
    float Tax1;               // 28: shares of the sale's figures
    float Tax2;               // 32
    float Tax3;               // 36
    float UntaxedSubtotal;    // 40
    float Taxable1;           // 44
    float Taxable2;           // 48
    float Taxable3;           // 52
    float CashBack;           // 56
    char Comment[30];         // 60
    char PaymentInfo[30];     // 90
    CDateTime Date;           // 120

    // Every field 0 or empty, both record numbers -1, dated now.
    CPaymentRecord();

    // Appends the record as the next payment number. False on success; true, with nothing
    // written, when the file cannot be opened or written, or steps->Before refused.
    [[nodiscard]] bool Add(const CPaymentAddSteps* steps = nullptr);
    // Rewrites the record at its own payment number. True on failure.
    [[nodiscard]] bool Save();
    // Reads payment n. False when it cannot be read (the record is then unchanged) and when its
    // pay type is 21 or more (the copy read then has pay type 0).
    [[nodiscard]] bool Load(int32_t n);
    // From position on, the first payment of the invoice: true with it read and position at it;
    // false with position at the count when there is none, and false with position unchanged
    // when it is below 0, not below the count or the file cannot be opened.
    [[nodiscard]] bool FindNextForInvoice(int32_t invoice, int32_t& position);
};

#pragma pack(pop)
static_assert(sizeof(CPaymentRecord) == 132);
static_assert(offsetof(CPaymentRecord, PayType) == 1);
static_assert(offsetof(CPaymentRecord, Applied) == 5);
static_assert(offsetof(CPaymentRecord, CustomerId) == 6);
static_assert(offsetof(CPaymentRecord, PaymentNumber) == 8);
static_assert(offsetof(CPaymentRecord, InvoiceNumber) == 12);
static_assert(offsetof(CPaymentRecord, CardTransaction) == 16);
static_assert(offsetof(CPaymentRecord, Amount) == 20);
static_assert(offsetof(CPaymentRecord, Tax1) == 28);
static_assert(offsetof(CPaymentRecord, UntaxedSubtotal) == 40);
static_assert(offsetof(CPaymentRecord, Taxable1) == 44);
static_assert(offsetof(CPaymentRecord, CashBack) == 56);
static_assert(offsetof(CPaymentRecord, Comment) == 60);
static_assert(offsetof(CPaymentRecord, PaymentInfo) == 90);
static_assert(offsetof(CPaymentRecord, Date) == 120);

constexpr int64_t PaymentOffset(int32_t n) { return sizeof(CPaymentHeader) + int64_t{sizeof(CPaymentRecord)} * n; }

// "Payments" held open for one piece of work. Count is the stored count as far as the file's
// length holds it; records are read through a block buffer, so a walk over the file costs a
// read per block rather than per payment.
class CPaymentFile {
public:
    // The shared open. With create set, a missing file (and only a missing one) is created
    // with the empty header. Returns the open cause.
    [[nodiscard]] int Open(unsigned flags, bool create = false);
    void Close();
    int32_t Count() const { return Header.Count; }
    [[nodiscard]] bool Read(int32_t n, CPaymentRecord& payment);
    // The same for a walk from the last payment to the first: the block read ends at n.
    [[nodiscard]] bool ReadBackward(int32_t n, CPaymentRecord& payment);
    [[nodiscard]] bool Write(int32_t n, const CPaymentRecord& payment);
    [[nodiscard]] bool WriteHeader();
    [[nodiscard]] bool Flush() { return File.Flush(); }
    // The flush of added or applied payments, left to the invoice while a finish holds it
    // (CPaymentFlushHeld below).
    [[nodiscard]] bool FlushUnlessHeld();
    // Whether the next payment may go at the count: records behind it that carry their own
    // numbers raise it; any other record there refuses it.
    CCountCheck CheckCount();

    CPaymentHeader Header{kPaymentHeaderMark, 0};

private:
    CFile File;
    std::vector<CPaymentRecord> Block;
    int32_t BlockFirst = 0;
};

class CSaleRecord;
// The payment's shares of the sale's taxes and subtotals (Tax1 to Taxable3) when it pays amount
// of the sale's total after paidBefore was paid. Each is the figure's part paid once this payment
// is in, to the cent, less its part paid before it, so that the shares of the payments that pay
// a sale in full add up to its figures to the cent.
void ShareSaleFigures(const CSaleRecord& sale, double paidBefore, double amount, CPaymentRecord& payment);

// Reads the header, creating the file with the empty header when it is missing. Leaves header
// as it was when the file cannot be opened.
void ReadPaymentHeader(CPaymentHeader& header);

// Held while a sale is finished: the payments added meanwhile are written at once but reach
// the disk with the sale's lines, in the stored invoice's first flush, rather than one flush
// each. When the last hold goes, payments that no invoice flushed are flushed then, and the
// open sale's record that waited for them is written.
class CPaymentFlushHeld {
public:
    CPaymentFlushHeld();
    ~CPaymentFlushHeld();
    CPaymentFlushHeld(const CPaymentFlushHeld&) = delete;
    CPaymentFlushHeld& operator=(const CPaymentFlushHeld&) = delete;
};
// Whether a finish holds the flushes now, and whether a held add left "Payments" unflushed.
bool PaymentFlushesHeld();
bool HeldPaymentsUnflushed();
// Flushes "Payments" when a held add left it unflushed. False when that flush failed.
[[nodiscard]] bool FlushHeldPayments();
// The same together with the open files given, all sent to the disk at once and then waited
// for. False when any flush failed.
[[nodiscard]] bool FlushHeldPaymentsWith(std::vector<CFile*> files);

// Empties the payment file (the count only; a missing file is not created) and lowers both
// optimize points to 0. False when the file is there but could not be emptied.
[[nodiscard]] bool ResetPaymentFile();
