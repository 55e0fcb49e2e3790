#include "sale/state.h"

#include "input/prompts.h"
#include "print/gift_receipt.h"
#include "print/printjobs.h"
#include "print/product_labels.h"
#include "print/sale_printing.h"
#include "sale/add_item.h"
#include "sale/lines.h"
#include "sale/office.h"
#include "sale/sale.h"
#include "sale/tendered_sale.h"
#include "sale/totals.h"
#include "store/activitylog.h"
#include "store/server_search.h"
#include "tender/pay_type_select.h"
#include "tender/payments.h"

bool HourlyReportsClaimed = false;

void ResetSaleState() {
    CurrentSale = CSale();
    LastRentFrom = CDateTime::Invalid();
    LastRentTo = CDateTime::Invalid();
    CurrentSeat = 0;
    HourlyReportsClaimed = false;
    SetModifierChoice({});
    SetSaleOffice(nullptr);
}

void InstallSaleServices() {
    // Totalled again once the tables of a newly connected data folder are loaded.
    AddFolderReload(1, [] { CurrentSale.CalcTotals(); });
    // A payment posted for the current sale takes its share of the sale's taxes.
    SetPaymentShare([](CPayment& payment) {
        if (payment.InvoiceNumber == CurrentSale.InvoiceNumber) ApportionToPayment(CurrentSale, payment);
    });
    // Activity entries name the sale the register is on.
    SetActivityInvoiceSource([] { return CurrentSale.InvoiceNumber; });
    SetActivityCashierSource([] { return CurrentSale.Cashier; });
    // The tender window tenders the current sale.
    SetTenderedSale(&CurrentTenderedSale());
    // The print-on-printer commands print the current sale's receipt.
    SetCurrentReceipt({[] {
                           if (!CurrentSale.HasItemsToPrint()) return false;
                           BringSaleUpToDate(CurrentSale);
                           return true;
                       },
                       [] { CurrentSale.PrintReceipt(); }});
    // Product label jobs ask their copies and format with the shell's prompts.
    SetProductLabelPrompt([](int32_t& copies, int16_t& format) {
        copies = AskNumber(999, 1, "Enter number of copies:", 1, 1);
        return AskLabelFormat(format);
    });
    // The windows of printing reprint stored sales through the sale engine.
    SetSalePrinting({
        .NewSale = [] { return std::unique_ptr<CSaleRecord>(std::make_unique<CSale>()); },
        .HasItemsToPrint = [](const CSaleRecord& sale) { return static_cast<const CSale&>(sale).HasItemsToPrint(); },
        .PrintReceipt = [](CSaleRecord& sale) { static_cast<CSale&>(sale).PrintReceipt(); },
        .PrintGiftReceipt = [](CSaleRecord& sale) { (void)static_cast<CSale&>(sale).PrintGiftReceipt(); },
        .CopyItemTo = [](const CSaleRecord& source, int slot, CSaleRecord& target, int first) {
            return CopyItemTo(static_cast<const CSale&>(source), slot, static_cast<CSale&>(target), first);
        },
    });
    SetGiftQuantityPrompt([](int32_t top, int32_t start, const std::string& caption) {
        return AskNumber(top, start, caption, 1, 1);
    });
}
