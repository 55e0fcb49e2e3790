#pragma once
// The sale: a 308-byte header, 150 line slots, the lines' second descriptions and serial numbers,
// the message, the notes and the lines' rental periods, 53,648 bytes. The same bytes are what the
// invoice files and the quote file store, so the layout below is the stored layout.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/datetime.h"

class CCustomer;
class CFile;
struct CPayment;
struct CProduct;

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
    uint8_t Reserved19[2];    // 19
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

// The totals worked in doubles (never stored); each field mirrors the header field of its name.
struct CTaxTotals {
    uint8_t TaxCode = 0;
    double LineAmount = 0;
    double TaxRate1 = 0, TaxRate2 = 0, TaxRate3 = 0;
    double Tax1 = 0, Tax2 = 0, Tax3 = 0;
    double Subtotal = 0;
    double Untaxed = 0;
    double Taxable1 = 0, Taxable2 = 0, Taxable3 = 0;
    double DiscountTotal = 0;
    double SaleDiscountPercent = 0;
    double SaleDiscountAmount = 0;
    double AutoDiscountPercent = 0;
    double AutoDiscountAmount = 0;
    double Handling = 0;
    double Balance = 0;
    double CostTotal = 0;
    double Total = 0;
    double SlotTendered[6] = {};
    double SlotChange[6] = {};
};

#pragma pack(push, 1)

class CSale {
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
    uint8_t Reserved22[10];       // 22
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

    CSale();

    // The empty open sale, dated now; Register and InvoiceNumber stay as they are.
    void Clear();
    void ClearItem(int slot);
    // First slot whose item number and description are both empty; -1 when all are used.
    int16_t FirstFreeItem() const;
    // Stamps the start time of an open, empty sale that is not waiting; false otherwise.
    [[nodiscard]] bool StampStartTime();
    void GetTaxTotals(CTaxTotals& totals) const;
    void SetTaxTotals(const CTaxTotals& totals);
    // Balance from the payments bound to this invoice, each marked applied.
    void RecalcBalance();
    void SetTaxRates();
    // The totals of the sale engine; until they are built this leaves the sale as it is.
    void CalcTotals();
    bool IsOpen() const { return Open != 0; }
    bool HasLines() const { return Items[0].ItemNumber[0] != 0; }

    // Ringing up (sale/add_product.cpp, sale/add_item.cpp). mode: kAddSale, kAddTradeIn or
    // kAddReturn; slot -1 for a new line; parent kTopLine for a top line. Each returns the slot
    // of the line added, or -1 when nothing was added.
    // Finds the product by a typed or scanned code and adds it with its built parts.
    int16_t AddProduct(const std::string& code, int16_t slot, uint8_t mode, float qty, int depth, uint8_t parent);
    int16_t AddProductByNumber(uint16_t number);
    // One product as a line with its prompts, insurance, included product and up-sell; qty is
    // the quantity to add and comes back as a prompt set it; code is what was typed or scanned.
    int16_t AddItem(const CProduct& product, int16_t slot, uint8_t mode, uint8_t parent, float& qty,
                    const std::string& code);
    // Rings up the other sale's top lines afresh at its price level, for its customer.
    void AddItemsFromSale(const CSale& other);

    // Taking payment and finishing (sale/finish.cpp, sale/tender.cpp, sale/customer_choice.cpp).
    // The register's tender button: 0 lets the cashier choose, 1 cash, 10 cheque, 20 a card.
    // True when the sale was finished and stored.
    bool Finish(uint8_t tenderType);
    // The cashier and staff a sale needs, and a sale with nothing in it; true when it may be
    // finished.
    bool CheckRequired();
    // True when the sale must stop for the customer's bad checks (customer is read again when
    // one is chosen here).
    bool CheckBadChecks(CCustomer& customer);
    void AskCustomerCount();
    // The customer choice of the tables 253-255 for a sale without a customer.
    void ChooseCustomer();
    // Attaches a customer chosen in the customer finder, given a search text.
    void SetCustomer(const std::string& searchText);
    // Takes the money: true when the sale is paid or its rest is left on account. customer is
    // the sale's customer record; its balance follows every payment, stored at once.
    bool Tender(CCustomer& customer, uint8_t tenderType);
    // The one rule that turns a tendered amount into a payment. False on success, true when
    // nothing was recorded.
    bool AddPayment(CPayment& payment, CCustomer& customer, float tendered, float eligible, uint8_t payType);
    // Applies the customer's payments not yet applied to this sale.
    void WritePayment(CCustomer& customer);
    // The register's "Return Payments".
    void ReturnPayments();
    // The sale as an HTML table, the body of the e-mailed copy (print/).
    std::string ReceiptHtml() const;

    // Registers sharing the invoices keep apart through one lock per invoice number
    // (sale/sale_lock.cpp). A register holds one: its current sale's, or the one it last took.
    // True when this register holds this sale's lock, taking it when nobody else holds it.
    [[nodiscard]] bool TryLock() const;
    // True when another register holds this sale's lock.
    bool IsLockedElsewhere() const;

    // Which lines print on the printer slot just selected (sale/print_filter.cpp), by the
    // print context's item filter: 0 the whole sale, 1 the slot's own lines, 2 what of them
    // has not been sent yet.
    bool IsItemForPrinter(int slot) const;
    bool ItemNeedsPrinting(int slot) const;
    bool HasItemsToPrint() const;
    // The same, leaving out lines on hold.
    bool HasItemsToPrintNotHeld() const;
    // True when any line slot from slot on is used.
    bool HasItemsFrom(int slot) const;
    // True when any line has a quantity sent.
    bool HasSentItems() const;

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
    // Writes the sale into the caller's open "Invoices" and into "Sold" and the side files;
    // false when it stopped before everything was written. durable: the parts are on the disk
    // before it returns true (the caller flushes "Invoices" itself).
    bool WriteInvoice(CFile& invoices, bool durable = false);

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
    // Rebuilds the links and the balance from the payment file and stores the sale.
    void ReadPayments();

    // Printing (print/): the caller has selected the slot and attached its device context,
    // except for PrintReceiptDialog, which asks for a printer.
    void PrintReceipt();
    // The slip of a drawer opened without a sale, and the sales labels of the lines marked for
    // one on the sales label printer (slot 6).
    void PrintDrawerOpenSlip();
    void PrintItemLabels();
    void PrintReceiptDialog();
    void PrintCorrection(int line, float change);
    int PrintGiftReceipt();
    // The renderers, each into the page the entry started.
    void PrintRollReceipt();
    void PrintRollList();
    void PrintCorrectionSlip(int line, float change);
    void PrintInvoiceHeader();
    void PrintInvoiceAddresses();
    void PrintInvoiceInfoBar();
    void PrintInvoiceItems();
    void PrintInvoiceTerms();
    void PrintPackingListHeader();
    void PrintPackingListItems();
    void PrintShippingLabel();
};
#pragma pack(pop)
static_assert(sizeof(CSale) == 53648);
static_assert(offsetof(CSale, PayType) == 15);
static_assert(offsetof(CSale, SlotPayType) == 16);
static_assert(offsetof(CSale, Customer) == 32);
static_assert(offsetof(CSale, InvoiceNumber) == 40);
static_assert(offsetof(CSale, MessageRecord) == 44);
static_assert(offsetof(CSale, NotesRecord) == 48);
static_assert(offsetof(CSale, RentalRecord) == 52);
static_assert(offsetof(CSale, SlotPayment) == 56);
static_assert(offsetof(CSale, TaxRate1) == 80);
static_assert(offsetof(CSale, Tax1) == 92);
static_assert(offsetof(CSale, Subtotal) == 104);
static_assert(offsetof(CSale, Untaxed) == 108);
static_assert(offsetof(CSale, Taxable1) == 112);
static_assert(offsetof(CSale, DiscountTotal) == 124);
static_assert(offsetof(CSale, Handling) == 144);
static_assert(offsetof(CSale, Balance) == 148);
static_assert(offsetof(CSale, CostTotal) == 152);
static_assert(offsetof(CSale, Total) == 156);
static_assert(offsetof(CSale, SlotTendered) == 164);
static_assert(offsetof(CSale, SlotChange) == 188);
static_assert(offsetof(CSale, Name) == 212);
static_assert(offsetof(CSale, PONumber) == 242);
static_assert(offsetof(CSale, SaleTime) == 272);
static_assert(offsetof(CSale, StartTime) == 284);
static_assert(offsetof(CSale, ShipDate) == 296);
static_assert(offsetof(CSale, Items) == 308);
static_assert(offsetof(CSale, Desc2) == 25508);
static_assert(offsetof(CSale, Serial) == 43508);
static_assert(offsetof(CSale, Message) == 48008);
static_assert(offsetof(CSale, Notes) == 48128);
static_assert(offsetof(CSale, Rental) == 48248);

constexpr uint32_t kSaleHeaderSize = offsetof(CSale, Items);
static_assert(kSaleHeaderSize == 308);

// The register's current sale.
extern CSale CurrentSale;

// Invoice n became the current sale: the register lets its old lock go and takes n's unless
// another register holds it (the sale then stays unlocked here until TryLock gets it).
void LockCurrentSale(int32_t n);
// Lets go of the lock this register holds, if any.
void ReleaseSaleLock();

// The text of a line's return reason code (1, 2, 4, 16, 32); empty for any other.
const char* ReturnReasonText(uint8_t code);

// A finish that claimed this hour's e-mailed reports leaves them to run once it has returned:
// the register calls this after every finish. True when the reports ran.
bool RunClaimedHourlyReports();

// Lets the user choose the sale's salesperson (app/cashier_login.cpp); true with the
// employee's number when one was chosen.
bool ChooseSalesperson(uint8_t& employeeNumber);
