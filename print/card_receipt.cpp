/*
 * Prints one payment's receipt through the shared PrintContext. PrintCardReceipt selects the
 * printer, attaches its DC to the context, opens a document with one page and sets up the roll;
 * PrintLines then writes the lines from top to bottom, some of them only when the payment has the
 * value or Head's settings ask for it. The printer choice is restored at the end, also when no DC
 * or document could be had.
 */
#include "print/card_receipt.h"

#include <string>

#include "platform/format.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "tender/payments.h"

namespace {

constexpr int kTermCashier = 8;
constexpr int kTermStaff = 12;
constexpr int kTermPayment = 13;
constexpr int kTermTotal = 37;
constexpr int kTermDate = 50;
constexpr int kTermPayMethod = 69;
constexpr int kTermReceipt = 124;
constexpr int kTermRefund = 131;

constexpr const char* kAgreement =
    "I agree to pay above total amount\r\naccording to card issuer agreement\r\n(Merchant Agreement if credit voucher)";

std::string T(int n) { return TermTable.Term(n); }

// A label in its 12-character column, a blank, then the value.
std::string Row(const std::string& label, const std::string& value) {
    // A label longer than 12 characters is not cut; it pushes its value to the right. "Total:" is
    // filled from 6 to 12, so its value starts after 13 characters.
    std::string row = label;
    if (row.size() < 12) row.resize(12, ' ');
    return row + " " + value;
}

// Cut to its last characters, so that the value at its end stays on the paper.
std::string KeepEnd(const std::string& line) {
    // At a width of 32, a line of 40 loses its first 8 characters, so the label is cut before the
    // value.
    const size_t width = LocalSet.LineWidth;
    return line.size() > width ? line.substr(line.size() - width) : line;
}

void PrintLines(const CPayment& payment, bool signature) {
    CPrintContext& p = PrintContext;
    p.PrintText(Head.ReceiptHeaderText(), Head.CenterCompanyOnRoll);
    p.PrintLine(" ");
    p.PrintText(T(kTermPayment), true);
    p.PrintLine(" ");
    if (payment.PayType != 0) {
        if (payment.Amount < 0) p.PrintText(T(kTermRefund), true);
        p.PrintLine(KeepEnd(Row(T(kTermPayMethod) + ":", PayTypeName(payment.PayType))));
    }
    p.PrintLine(" ");
    p.PrintLine(" ");
    std::string money = FormatMoney(payment.Amount);
    // An amount of five characters gets three blanks in front, so that amounts of up to eight
    // characters end in the same column.
    if (money.size() < 8) money.insert(0, 8 - money.size(), ' ');
    p.PrintLine(KeepEnd(Row(T(kTermTotal) + ":", money + " ")));
    p.PrintLine(Row(T(kTermDate) + ":", FormatDateTime(payment.Date, 0) + ", " + FormatDateTime(payment.Date, 3)));
    // For a gift card, "1234567890" becomes "#####7890".
    std::string reference = FieldText(payment.Comment);
    // A gift card's payment keeps the card's whole number: only its end is printed.
    if (payment.PayType == kPayTypeGiftCard && !reference.empty())
        reference = "#####" + (reference.size() > 4 ? reference.substr(reference.size() - 4) : reference);
    if (!reference.empty()) p.PrintLine(Row("Reference: ", reference));
    // 0 is printed as a number; a negative one leaves the line out.
    if (payment.InvoiceNumber >= 0) p.PrintLine(Row(T(kTermReceipt) + " #", std::to_string(payment.InvoiceNumber)));
    if (payment.CardTransaction != 0)
        p.PrintLine(Row("TroutD #", std::to_string(static_cast<uint32_t>(payment.CardTransaction))));
    if (payment.Staff != 0 && Head.PrintSalespersonName)
        p.PrintLine(Row(T(kTermStaff) + ":", TCDB.GetName(payment.Staff)));
    if (payment.Cashier != 0 && Head.PrintCashierName)
        p.PrintLine(Row(T(kTermCashier) + ":", TCDB.GetName(payment.Cashier)));
    if (payment.CustomerId != 0) p.PrintText("\n" + CustomerAddressBlock(payment.CustomerId), false);
    if (signature) {
        p.PrintLine(" ");
        p.PrintLine(" ");
        // Built 159 characters long and cut to the paper: a width of 42 leaves the x and 41
        // underscores, a width of 80 the x, 50 underscores and 29 blanks.
        p.PrintLine(("x" + std::string(50, '_') + std::string(108, ' ')).substr(0, LocalSet.LineWidth));
        p.PrintLine("Signature");
        p.PrintLine(" ");
        p.PrintText(kAgreement, false);
    }
    p.FeedLines();
}

}  // namespace

void PrintCardReceipt(const CPayment& payment, bool signature) {
    CPrintContext& p = PrintContext;
    LocalSet.SelectPrinter(0);
    if (HDC dc = DefaultPrinterDC()) {
        p.Dc.Attach(dc);
        DOCINFO info;
        info.lpszDocName = "Receipt";
        if (p.Dc.StartDoc(&info) > 0) {
            p.Dc.StartPage();
            p.Dc.GetClipBox(&p.ClipBox);
            // The context is shared, so its position and offsets are set back to zero for this
            // page.
            p.X = p.Y = p.XOffset = p.YOffset = 0;
            CFont receiptFont;
            p.SetUpRoll(receiptFont, 0);
            PrintLines(payment, signature);
            p.Dc.EndPage();
            p.Dc.EndDoc();
        }
        // PrintContext outlives this call, so it must let go of the handle before the DC is
        // deleted.
        p.Dc.Detach();
        DeletePrinterDC(dc);
    }
    LocalSet.RestoreDefaultPrinter();
}
