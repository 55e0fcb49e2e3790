/*
 * Decides whether a sale may go on, by three checks that do not depend on each other. Two compare
 * amounts from the caller with limits in the customer's record; the third works out each line's
 * margin from the sale and compares it with the store's setting in Head. None of them changes the
 * sale or the customer, so a caller can stop on false and try again later.
 */
#include "sale/limits.h"

#include <string>

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "sale/prices.h"
#include "store/head.h"
#include "terms/numbers.h"

namespace {
// As the limit is stored: a limit of 0.001 kept in the record's float is none.
constexpr float kNoLimit = 0.001f;
}  // namespace

bool OrderLimitAccepted(const CCustomer& customer, double total) {
    if (customer.OrderLimit <= kNoLimit || total <= customer.OrderLimit) return true;
    const std::string shown = FormatNumber(customer.OrderLimit);
    AfxMessageBox(StrFormatStrStr("Order Limit Exceeded!\n\nOrder Limit %s\n\nThis customer has exceeded his order "
                                  "limit of %s.\nTo change this limit open the Customer\nwindow under the Settings "
                                  "menu.",
                                  shown, shown));
    return false;
}

bool DebtLimitAccepted(const CCustomer& customer, double orderDebt, const char* orderLabel) {
    // A balance of 80 and an order debt of 30 make 110, over a limit of 100; an order debt of 20
    // just passes.
    if (customer.DebtLimit <= kNoLimit || static_cast<double>(customer.Balance) + orderDebt <= customer.DebtLimit)
        return true;
    const std::string order = StrFormatStrStr("%s %s", orderLabel, FormatNumberD(orderDebt));
    AfxMessageBox(StrFormatStrStrStr("Debt Limit Exceeded!\n\nDebt Limit %s\nCurrent Debt %s\n%s\n\nTo change this "
                                     "limit open the Customer\nwindow under the Settings menu.",
                                     FormatNumber(customer.DebtLimit), FormatNumber(customer.Balance), order));
    return false;
}

bool MarginsAccepted(const CSale& sale, MarginLines lines) {
    if (!Head.MarginWatch) return true;
    for (int slot = 0; slot < kSaleItems; ++slot) {
        const CSaleItem& item = sale.Items[slot];
        const std::string name =
            lines == MarginLines::ByDescription ? FieldText(item.Description) : FieldText(item.ItemNumber);
        // Lines under a parent and lines without a cost are passed over; the cost test also keeps
        // the margin below from dividing by zero.
        if (name.empty() || item.Parent != kTopLine || item.Cost == 0) continue;
        const double cost = item.Cost;
        // The margin is a percentage of cost, not of price: a net price of 12 on a cost of 10 is
        // 20, which asks at a warning percent of 25 and passes at 20.
        const double margin = (ItemNetPrice(sale, slot) - cost) / cost * 100;
        if (margin >= Head.LowMarginPercent) continue;
        const std::string question = StrFormatStr(
            "Margin Low Warning\n\nThe margin in Item: %s is below the margin%% warning.\n\nProceed anyways?", name);
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
    }
    return true;
}
