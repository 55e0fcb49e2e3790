#pragma once
// "Advanced Payment Window": one customer's invoices with the payments bound to each, and the
// customer's unused payments (money on account), which are applied to invoices here, split
// where they exceed an invoice's balance, moved back off an invoice, taken and deleted.
//
// Money on account meets invoices one invoice at a time, inside one hold of "Invoices" and then
// "Payments": the payment and the invoice are read again there and the balance is what the
// payment file says, so a payment is never bound twice, whatever other registers do meanwhile.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/customers.h"

class CProgress;
struct CReportFields;

constexpr int kPayMakeInvoiceColumns = 9;
constexpr int kPayMakeUnusedColumns = 5;
constexpr int kPayMakeIdColumn = 8;      // invoice list: the number of a payment row
constexpr int kPayMakeUnusedIdColumn = 4;
constexpr const char* kPaymentChangedElsewhere = "A payment was changed on another computer.\n\nThe lists are refreshed.";
constexpr const char* kPayMakeInvoiceHeld = "Can not delete payment\n\nThis sale is open in another computer.";

using CPayMakeInvoiceRow = std::array<std::string, kPayMakeInvoiceColumns>;
using CPayMakeUnusedRow = std::array<std::string, kPayMakeUnusedColumns>;

struct CPayMakeLists {
    // Newest invoice first, each followed by its applied payments, newest first.
    std::vector<CPayMakeInvoiceRow> Invoices;
    // Newest first, from the payments optimize point on.
    std::vector<CPayMakeUnusedRow> Unused;
};
constexpr unsigned kPayMakeInvoiceList = 1;
constexpr unsigned kPayMakeUnusedList = 2;

// The lists asked for, from one read of each file. An invoice is listed when it is the
// customer's and showAll is set or it is neither paid nor open.
CPayMakeLists ReadPayMakeLists(uint16_t customer, bool showAll, unsigned lists, CProgress* progress = nullptr);

struct CApplyResult {
    int32_t LastInvoice = -1;     // the last invoice read, for its printout
    bool PaymentChanged = false;  // a payment was no longer the customer's unused one
    bool AnyBound = false;
};
// Applies the unused payments (newest first) to the invoices (oldest first): a payment that
// does not exceed an invoice's balance by a cent is bound whole; a larger one is split, the
// part that pays the invoice becoming a new payment. Invoices already paid are passed over.
CApplyResult ApplyPayments(uint16_t customer, const std::vector<int32_t>& payments, const std::vector<int32_t>& invoices);

enum class CPaymentMove { Moved, InvoiceHeld, Changed };
// The payment bound to the invoice becomes an unused payment of the invoice's customer; the
// invoice's links and balance follow from the payments that remain.
CPaymentMove MovePaymentToUnused(int32_t payment, int32_t invoice);

// Deletes the customer's unused payment (with its card reversal) and gives the customer the
// amount back; false, with nothing changed, when it is no longer that (applied elsewhere,
// deleted) or could not be deleted.
bool DeleteUnusedPayment(int32_t payment, uint16_t customer);

// The account as printed: the invoice list's columns 1 to 6, then the unused payments.
CReportFields PayMakeReport(const CCustomer& customer, const std::vector<CPayMakeInvoiceRow>& invoices,
                            const std::vector<CPayMakeUnusedRow>& unused, const CDateTime& now);

class CPayMake : public CDialog {
public:
    explicit CPayMake(CWnd* parent = nullptr);
    ~CPayMake() override;

    CCustomer Customer;  // the caller sets Customer.Id; 0 asks

protected:
    BOOL OnInitDialog() override;
    // False when the chooser was cancelled: the window then closes.
    bool OnCustomer();
    void OnCustomerButton();
    void OnShowAll();
    void FillInvoices();
    void FillPayments();
    void FillLists(unsigned lists);
    void UpdateTotals();
    void OnInvoiceClick(NMHDR* header, LRESULT* result);
    void OnPaymentClick(NMHDR* header, LRESULT* result);
    void ClickInvoiceRow(int row, int column);
    void MovePayment(int row);
    void ApplyPayments();
    void OnNewPayment();
    void OnDelete();
    void OnPrint();
    void OnPrintInvoice();

    CListCtrl Invoices;
    CListCtrl Payments;
    DECLARE_MESSAGE_MAP()
};

void RunAdvancedPayment(uint16_t customer);
