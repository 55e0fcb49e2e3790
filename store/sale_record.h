#pragma once
// The stored form of a sale: a 308-byte header, 150 line slots, the lines' second descriptions
// and serial numbers, the message, the notes and the lines' rental periods, 53,648 bytes. The
// same bytes are what the invoice files and the quote file store, so the layout below is the
// stored layout. It lives beside the invoice files, which read and write it; the sale engine
// (sale/sale.h) builds CSale on it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/datetime.h"

class CFile;
class CSaleStockChange;

constexpr int kSaleItems = 150;
constexpr uint8_t kTopLine = 255;  // parent of a line that hangs under no other line

// SaleFlags (header byte 11).
constexpr uint8_t kSaleExemptTax1 = 0x01;
constexpr uint8_t kSaleWaiting = 0x08;
constexpr uint8_t kSaleInsuranceSold = 0x10;
constexpr uint8_t kSaleClubDiscount = 0x20;
constexpr uint8_t kSaleExemptTax2 = 0x40;
constexpr uint8_t kSaleExemptTax3 = 0x80;
// VoidFlags (header byte 12).
constexpr uint8_t kSaleVoided = 0x01;

#pragma pack(push, 1)

// A length of time: a day count and a status, 0 valid.
struct CTimeSpan {
    double Value = 0;
    int32_t Status = 0;
};
static_assert(sizeof(CTimeSpan) == 12);

// A line's rental period; the record of "Rent Items". No period while From is not valid.
struct RentalPeriod {
    CDateTime From;
    CDateTime To;
    CTimeSpan Length;

    void Clear();                     // all 36 bytes zero
    void ClearForLine();              // From and To invalid, Length 0 valid: the empty period of a line
    bool IsSet() const { return From.Status == CDateTime::valid; }
};
static_assert(sizeof(RentalPeriod) == 36);
static_assert(offsetof(RentalPeriod, To) == 12);
static_assert(offsetof(RentalPeriod, Length) == 24);

// One line slot; stored unchanged as a record of "Sold".
struct CSaleItem {
    uint8_t Kind;             // 0: sell mode 0-10 of the product
    uint8_t PrinterBits;      // 1
    uint8_t TaxCode;          // 2: 0-7
    uint8_t Supplier;         // 3
    uint8_t Department;       // 4
    uint8_t Category;         // 5
    uint8_t SubCategory;      // 6: the product's "Product Cat2" id
    uint8_t Seat;             // 7
    uint8_t Options;          // 8
    uint8_t Options2;         // 9
    uint8_t Options3;         // 10
    uint8_t Options4;         // 11
    uint8_t Parent;           // 12: slot of the parent line, kTopLine for none
    uint8_t Location;         // 13
    uint8_t ConsignPercent;   // 14
    uint8_t ReturnCount;      // 15
    uint8_t Points;           // 16
    uint8_t ReturnReason;     // 17
    uint8_t MinuteAdded;      // 18
    uint8_t GiftCardLoaded;   // 19: 1 once a gift card line's amount is on its card
    uint8_t Reserved20;       // 20
    uint8_t Flags;            // 21
    uint8_t Modifiers[16];    // 22
    uint16_t GiftCard;        // 38
    uint16_t Product;         // 40: 0 marks an empty slot, never stored
    uint16_t ModifierAskBits; // 42
    int32_t SoldRecord;       // 44: record numbers, -1 none
    int32_t Desc2Record;      // 48
    int32_t SerialRecord;     // 52
    int32_t RentRecord;       // 56
    float Qty;                // 60
    float QtyTaken;           // 64
    float QtyBackordered;     // 68
    float Price;              // 72
    float AutoDiscount;       // 76
    float Discount;           // 80
    float Amount;             // 84
    float Cost;               // 88
    float Commission;         // 92
    float Weight;             // 96
    char ItemNumber[18];      // 100: the slot is in use when this is not empty
    char Description[50];     // 118

    // Every field zero or empty, Parent kTopLine, the four record numbers -1.
    void Clear();
};
static_assert(sizeof(CSaleItem) == 168);
static_assert(offsetof(CSaleItem, Parent) == 12);
static_assert(offsetof(CSaleItem, Flags) == 21);
static_assert(offsetof(CSaleItem, Modifiers) == 22);
static_assert(offsetof(CSaleItem, Product) == 40);
static_assert(offsetof(CSaleItem, SoldRecord) == 44);
static_assert(offsetof(CSaleItem, Desc2Record) == 48);
static_assert(offsetof(CSaleItem, SerialRecord) == 52);
static_assert(offsetof(CSaleItem, RentRecord) == 56);
static_assert(offsetof(CSaleItem, Qty) == 60);
static_assert(offsetof(CSaleItem, Amount) == 84);
static_assert(offsetof(CSaleItem, Weight) == 96);
static_assert(offsetof(CSaleItem, ItemNumber) == 100);
static_assert(offsetof(CSaleItem, Description) == 118);

#pragma pack(pop)

#pragma pack(push, 1)

class CSaleRecord {
public:
    // Header, the first 308 bytes of an invoice record and of a quote.
    uint8_t Paid;                 // 0
    uint8_t Open;                 // 1
    uint8_t PaymentCount;         // 2
    uint8_t Register;             // 3
    uint8_t TermsId;              // 4
    uint8_t PriceLevel;           // 5
    uint8_t Cashier;              // 6
    uint8_t Staff;                // 7
    uint8_t TableNumber;          // 8
    uint8_t TableSection;         // 9
    uint8_t ExportFlags;          // 10: set by the exports
    uint8_t Flags;                // 11: kSale... flags
    uint8_t VoidFlags;            // 12
    uint8_t CustomersServed;      // 13
    uint8_t Reserved14;           // 14
    uint8_t PayType;              // 15
    uint8_t SlotPayType[6];       // 16
    uint8_t LinksInDoubt;         // 22: 1 while a payment bound to this open sale may be stored
                                  // before the record that links it (see MarkLinksInDoubt)
    uint8_t Reserved23[9];        // 23
    uint16_t Customer;            // 32
    uint16_t ShipTo;              // 34
    uint16_t Reserved36;          // 36
    uint8_t Unused38[2];          // 38
    int32_t InvoiceNumber;        // 40: record number in "Invoices" (a quote's number in "Quotes")
    int32_t MessageRecord;        // 44: record numbers, -1 none
    int32_t NotesRecord;          // 48
    int32_t RentalRecord;         // 52: the sale's record in "Rentals"
    int32_t SlotPayment[6];       // 56: payment record numbers, -1 none
    float TaxRate1;               // 80
    float TaxRate2;               // 84
    float TaxRate3;               // 88
    float Tax1;                   // 92
    float Tax2;                   // 96
    float Tax3;                   // 100
    float Subtotal;               // 104
    float Untaxed;                // 108
    float Taxable1;               // 112
    float Taxable2;               // 116
    float Taxable3;               // 120
    float DiscountTotal;          // 124
    float SaleDiscountPercent;    // 128
    float SaleDiscountAmount;     // 132
    float AutoDiscountPercent;    // 136
    float AutoDiscountAmount;     // 140
    float Handling;               // 144
    float Balance;                // 148
    float CostTotal;              // 152
    float Total;                  // 156
    float Reserved160;            // 160
    float SlotTendered[6];        // 164
    float SlotChange[6];          // 188
    char Name[30];                // 212
    char PONumber[30];            // 242
    CDateTime SaleTime;           // 272
    CDateTime StartTime;          // 284
    CDateTime ShipDate;           // 296

    CSaleItem Items[kSaleItems];  // 308
    char Desc2[kSaleItems][120];  // 25508: second description of each line
    char Serial[kSaleItems][30];  // 43508: serial number of each line
    char Message[120];            // 48008
    char Notes[120];              // 48128
    RentalPeriod Rental[kSaleItems];  // 48248

    CSaleRecord();

    // The empty open sale, dated now; Register and InvoiceNumber stay as they are.
    void Clear();
    void ClearItem(int slot);
    // First slot whose item number and description are both empty; -1 when all are used.
    int16_t FirstFreeItem() const;
    void SetTaxRates();
    bool IsOpen() const { return Open != 0; }
    bool HasLines() const { return Items[0].ItemNumber[0] != 0; }

    // Registers sharing the invoices keep apart through one lock per invoice number
    // (store/sale_lock.cpp). A register holds one: its current sale's, or the one it last took.
    // True when this register holds this sale's lock, taking it when nobody else holds it.
    [[nodiscard]] bool TryLock() const;
    // True when another register holds this sale's lock.
    bool IsLockedElsewhere() const;

    // The invoice store. Reads return true when the sale was filled.
    static int OpenInvoices(CFile& file, int32_t& count, unsigned flags);
    static int ReopenInvoices(CFile& file, unsigned flags);
    bool ReadInvoice(int32_t n);
    bool ReadItemsAt(CFile& invoices, int32_t count, int32_t n);
    bool ReadNextInvoice(CFile& invoices);
    bool ReadHeaderAt(CFile& invoices, int32_t count, int32_t n);
    // The 308 header bytes alone, without the message and notes of the side files.
    bool ReadBareHeaderAt(CFile& invoices, int32_t count, int32_t n);
    bool ReadHeader(int32_t n);

    // Writers return the invoice number, or -1 when nothing was stored.
    int32_t NewInvoice();
    [[nodiscard]] int32_t Store();
    int32_t StoreInFile(CFile& invoices);
    [[nodiscard]] int32_t Save();
    // Store (finished) or Save with a change of the stock its lines take (store/sale_stock.h):
    // the sale is on the disk before it returns; what the write has to tell waits for
    // ShowSaleStoreNotice.
    [[nodiscard]] int32_t WriteWithStock(CSaleStockChange& stock, bool finished);
    // Writes the sale into the caller's open "Invoices" and into "Sold" and the side files;
    // false when it stopped before everything was written. durable: the parts are on the disk
    // before it returns true (the caller flushes "Invoices" itself). With stock the write goes
    // in the steps of that change, durable, and flushes "Invoices" too.
    bool WriteInvoice(CFile& invoices, bool durable = false, CSaleStockChange* stock = nullptr);

    // Quotes ("Quotes", store/quotes.h). SaveQuote returns the new quote number, -1 when
    // nothing was written; the object keeps its own invoice number.
    int32_t SaveQuote();
    bool ReadQuote(int32_t number);
    bool DeleteQuote(int32_t number);

    // The payments of this invoice (store/payment_links.cpp).
    // The balance from the linked payments (from all of them past six links), stored and returned.
    float UpdateBalance();
    // The sum of the applied payments of this invoice in the payment file.
    float SumPayments() const;
    // Rebuilds the links and the balance from the payment file and stores the sale; false when
    // "Invoices" or "Payments" could not be held or the number is no invoice's. (CSale's
    // ReadPayments also reads the current sale again.)
    bool LinkPayments();
};
#pragma pack(pop)
static_assert(sizeof(CSaleRecord) == 53648);
static_assert(offsetof(CSaleRecord, PayType) == 15);
static_assert(offsetof(CSaleRecord, SlotPayType) == 16);
static_assert(offsetof(CSaleRecord, LinksInDoubt) == 22);
static_assert(offsetof(CSaleRecord, Customer) == 32);
static_assert(offsetof(CSaleRecord, InvoiceNumber) == 40);
static_assert(offsetof(CSaleRecord, MessageRecord) == 44);
static_assert(offsetof(CSaleRecord, NotesRecord) == 48);
static_assert(offsetof(CSaleRecord, RentalRecord) == 52);
static_assert(offsetof(CSaleRecord, SlotPayment) == 56);
static_assert(offsetof(CSaleRecord, TaxRate1) == 80);
static_assert(offsetof(CSaleRecord, Tax1) == 92);
static_assert(offsetof(CSaleRecord, Subtotal) == 104);
static_assert(offsetof(CSaleRecord, Untaxed) == 108);
static_assert(offsetof(CSaleRecord, Taxable1) == 112);
static_assert(offsetof(CSaleRecord, DiscountTotal) == 124);
static_assert(offsetof(CSaleRecord, Handling) == 144);
static_assert(offsetof(CSaleRecord, Balance) == 148);
static_assert(offsetof(CSaleRecord, CostTotal) == 152);
static_assert(offsetof(CSaleRecord, Total) == 156);
static_assert(offsetof(CSaleRecord, SlotTendered) == 164);
static_assert(offsetof(CSaleRecord, SlotChange) == 188);
static_assert(offsetof(CSaleRecord, Name) == 212);
static_assert(offsetof(CSaleRecord, PONumber) == 242);
static_assert(offsetof(CSaleRecord, SaleTime) == 272);
static_assert(offsetof(CSaleRecord, StartTime) == 284);
static_assert(offsetof(CSaleRecord, ShipDate) == 296);
static_assert(offsetof(CSaleRecord, Items) == 308);
static_assert(offsetof(CSaleRecord, Desc2) == 25508);
static_assert(offsetof(CSaleRecord, Serial) == 43508);
static_assert(offsetof(CSaleRecord, Message) == 48008);
static_assert(offsetof(CSaleRecord, Notes) == 48128);
static_assert(offsetof(CSaleRecord, Rental) == 48248);

constexpr uint32_t kSaleHeaderSize = offsetof(CSaleRecord, Items);
static_assert(kSaleHeaderSize == 308);


// Invoice n became the current sale: the register lets its old lock go and takes n's unless
// another register holds it (the sale then stays unlocked here until TryLock gets it).
void LockCurrentSale(int32_t n);
// Lets go of the lock this register holds, if any.
void ReleaseSaleLock();
