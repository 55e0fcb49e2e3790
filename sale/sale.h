#pragma once
// The sale engine's sale: the stored form (store/sale_record.h) with what rings it up, totals,
// tenders and prints it. It adds no bytes: a CSale is its stored form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/sale_record.h"

class CCustomer;
struct CPayment;
struct CProduct;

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

class CSale : public CSaleRecord {
public:
    // Stamps the start time of an open, empty sale that is not waiting; false otherwise.
    [[nodiscard]] bool StampStartTime();
    void GetTaxTotals(CTaxTotals& totals) const;
    void SetTaxTotals(const CTaxTotals& totals);
    // Balance from the payments bound to this invoice, each marked applied.
    void RecalcBalance();
    // The totals of the sale engine; until they are built this leaves the sale as it is.
    void CalcTotals();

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
    // The sale as an HTML table, the body of the e-mailed copy (sale/receipt_html.cpp).
    std::string ReceiptHtml() const;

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

    // Rebuilds the links and the balance from the payment file, stores the sale and, when it
    // is the current sale, reads that again (sale/sales_io.cpp).
    void ReadPayments();

    // Printing (print/): the caller has selected the slot and attached its device context,
    // except for PrintReceiptDialog, which asks for a printer.
    void PrintReceipt();
    // The slip of a drawer opened without a sale, and the sales labels of the lines marked for
    // one on the sales label printer (slot 6).
    void PrintDrawerOpenSlip();
    void PrintItemLabels();
    // The slip of a pay-out: its note and its (negative) amount.
    void PrintPayoutReceipt(const std::string& note, float amount);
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
    // True when the extra rows of the line (description 2, rental period, modifiers) below a
    // row whose bottom is at y would reach limit.
    bool ExtraRowsOverflow(int line, int y, int rowHeight, int limit) const;
};
static_assert(sizeof(CSale) == 53648);

// The register's current sale.
extern CSale CurrentSale;

// Told when a sale that was being finished or sent could not be stored.
constexpr const char* kSaleNotStored =
    "The sale could not be stored.\n\nIt stays open: check the data folder and finish it again.";

// What a step that is not built yet says when it is asked for.
constexpr const char* kNotAvailableYet = "This is not available yet.";

// An open sale's taxes, totals and payments worked out again before it prints.
void BringSaleUpToDate(CSale& sale);

// The text of a line's return reason code (1, 2, 4, 16, 32); empty for any other.
const char* ReturnReasonText(uint8_t code);

// A finish that claimed this hour's e-mailed reports leaves them to run once it has returned:
// the register asks this after every finish and mails them. True once per claim.
bool TakeHourlyReportsClaim();

// Lets the user choose the sale's salesperson (CLocalSet::SelectStaff); true with the
// employee's number when one was chosen.
bool ChooseSalesperson(uint8_t& employeeNumber);
