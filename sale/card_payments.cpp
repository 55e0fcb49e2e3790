/*
 * Both overrides open a new CCharge on the given window, hand it the invoice and customer numbers
 * and return its result unchanged. The numbers are read from CurrentSale at each call, so the
 * single static service follows the sale in progress.
 */
#include "sale/card_payments.h"

#include "input/card_charge.h"
#include "sale/sale.h"
#include "tender/card_service.h"

namespace {

class CSaleCardService : public CCardService {
public:
    bool ChargePayment(CWnd* window, CPayment& payment) override {
        CCharge charge(window);
        charge.InvoiceNumber = CurrentSale.InvoiceNumber;
        charge.CustomerNumber = CurrentSale.Customer;
        return charge.ChargePayment(payment);
    }
    bool VoidPayment(CWnd* window, CPayment& payment) override {
        CCharge charge(window);
        charge.InvoiceNumber = CurrentSale.InvoiceNumber;
        charge.CustomerNumber = CurrentSale.Customer;
        return charge.VoidPayment(payment);
    }
};

CSaleCardService Service;

}  // namespace

CCardService& SaleCardService() { return Service; }
