// Make Payment on the current sale: the tendered amount taken on account, or the advanced
// payment window when the sale owes nothing.
#include "accounts/make_payment.h"

#include <cstdio>
#include <mutex>

#include "accounts/pay_make.h"
#include "input/number_pad.h"
#include "platform/msgbox.h"
#include "sale/change_window.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/optimize.h"
#include "tender/pay_choices.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr uint8_t kPayTypeCash = 1;
constexpr uint8_t kPayTypeQuickPay = 16;
constexpr const char* kSaleNotChangeable =
    "This operation can not be performed.\nThe sale may be open in another computer.\n";

// The amount of a payment on account: the pay type and what was tendered; false for none.
bool AskPayment(uint8_t& payType, float& amount) {
    float quickPay = 0;
    if (!SelectPayType(0, payType, quickPay)) return false;
    if (payType == kPayTypeQuickPay) {
        payType = kPayTypeCash;
        amount = quickPay;
        return true;
    }
    char caption[200];
    std::snprintf(caption, sizeof caption, "Enter tendered %s. Balance: %s", TermTable.Term(96).c_str(),
                  FormatNumber(CurrentSale.Balance).c_str());
    CNumberPad pad;
    pad.UseCurrencies = 1;
    pad.Caption = caption;
    pad.ExactAmount = CurrentSale.Balance;
    amount = pad.DoModal() == IDOK ? pad.Amount : 0;
    return true;
}

}  // namespace

bool MakePayment() {
    if (!CurrentSale.TryLock()) {
        (void)LoadSale(CurrentSale.InvoiceNumber);  // unread, it has said so; the lock below decides
        if (!CurrentSale.TryLock()) {
            AfxMessageBox(kSaleNotChangeable);
            return false;
        }
    }
    if (CurrentSale.IsOpen()) {
        CurrentSale.SetTaxRates();
        CurrentSale.CalcTotals();
        CurrentSale.UpdateBalance();
    }
    uint8_t payType = 0;
    float amount = 0;
    if (CurrentSale.Balance <= 0.001f) {
        RunAdvancedPayment(CurrentSale.Customer);
    } else if (AskPayment(payType, amount) && amount > 0.001f) {
        CPayment payment;
        CCustomer customer;
        if (CurrentSale.Customer != 0 && !customer.ReadById(CurrentSale.Customer)) customer = CCustomer();
        if (CurrentSale.AddPayment(payment, customer, amount, amount, payType)) return false;
        // The payment is stored on its own; a balance or sale not written now is written with the
        // next change.
        if (CurrentSale.Customer != 0) (void)customer.Update();
        (void)CurrentSale.Store();
        COptPay::Advance();
        COptSales::Advance();
        bool showChange = false;
        {
            std::lock_guard lock(HeadMutex);
            showChange = Head.ShowChangeWindow;
        }
        if (showChange)
            ShowChangeWindow();
        else
            CurrentSale.PrintReceiptDialog();
        LocalSet.OpenDrawerForPayType(payType);
    }
    return true;
}

