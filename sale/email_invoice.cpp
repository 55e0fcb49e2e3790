#include "sale/email_invoice.h"

#include <string>
#include <utility>

#include "platform/text.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "web/mail_send.h"

void EmailThisInvoice() {
    std::string body = CurrentSale.ReceiptHtml();
    if (body.empty()) return;  // no copy without its receipt
    // The copy always goes out as MIME HTML; the store's own mail options stay as they are.
    CMailSend mail;
    mail.LoadSettings();
    mail.HtmlBody = true;
    mail.Multipart = true;
    CCustomer customer;
    if (CurrentSale.Customer != 0 && customer.ReadById(CurrentSale.Customer)) {
        mail.To = FieldText(customer.Email);
        mail.Subject = "Invoice Copy";
    }
    mail.Body = std::move(body);
    mail.DoModal();
}
