#pragma once
// What the Sale Information window shows of a sale, and the payment deletion it offers, kept
// apart from the window so that they are reached without one.
#include <cstdint>
#include <string>
#include <vector>

class CCustomer;
class CSale;
struct CPayment;

// One row of the totals list: its key (the first character tells a click what the row is),
// the description, the amount and, for a payment row, the payment number.
struct CSaleInfoRow {
    std::string Key;
    std::string Description;
    std::string Extend;
    std::string Code;
};

// The totals rows of the sale, in the order the list shows them.
std::vector<CSaleInfoRow> SaleInfoRows(const CSale& sale);
// A customer as the window's address block: name, company and address each on its line when
// not empty, then "city, state postal".
std::string SaleInfoAddressBlock(const CCustomer& customer);

constexpr int kRightDeletePayment = 71;
constexpr const char* kPaymentHeldElsewhere =
    "This payment cannot be deleted\n\nThe sale appears to be open in another computer.";
constexpr const char* kPaymentNotDeleted = "Payment not deleted";

// Deletes the payment read for the cashier (right 71): the customer is credited only once the
// payment is gone, and its invoice is reopened with its links, pay type and balance rebuilt from
// the payments that remain. True when it was deleted; otherwise the reason was shown and nothing
// changed.
bool DeleteSalePayment(const CPayment& payment);

// The same without the right: an invoice that cannot be read or is held elsewhere shows
// heldMessage and keeps the payment. A payment of no invoice only credits its customer.
enum class CPaymentDelete { Deleted, Held, NotDeleted };
CPaymentDelete DeletePaymentAndRelink(const CPayment& payment, const char* heldMessage);
