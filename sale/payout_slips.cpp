// The two slips of money that leaves the drawer outside a sale, each with lines to sign: the
// drawer-open slip and the pay-out receipt, on printer 1.
#include <functional>
#include <string>

#include "platform/datetime.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
constexpr uint8_t kMasterUser = 255;

std::string T(int n) { return TermTable.Term(n); }

// An underline that fills exactly one printed line: the text, then blanks, cut to the width.
std::string Underline(const std::string& text) { return (text + std::string(108, ' ')).substr(0, LocalSet.LineWidth); }

void PrintHeader(const std::string& title) {
    CPrintContext& p = PrintContext;
    p.PrintText(Head.ReceiptHeaderText(), Head.CenterCompanyOnRoll);
    p.PrintLine(" ");
    p.PrintText(title, true);
    p.PrintLine(" ");
}

void PrintSignature() {
    CPrintContext& p = PrintContext;
    for (int i = 0; i < 3; ++i) p.PrintLine(" ");
    p.PrintLine(Underline("x" + std::string(50, '_')));
    p.PrintLine("Signature");
    p.PrintLine(" ");
}

// The slip's frame on printer 1: lines prints the slip's own lines once the roll is measured.
// A printer that does not answer prints nothing and says nothing.
void PrintSlip(const std::function<void()>& lines) {
    CPrintContext& p = PrintContext;
    LocalSet.SelectPrinter(0);
    if (HDC dc = DefaultPrinterDC()) {
        p.Dc.Attach(dc);
        DOCINFO info;
        info.lpszDocName = "Payout Receipt";
        if (p.Dc.StartDoc(&info) > 0) {
            p.Dc.StartPage();
            p.Dc.GetClipBox(&p.ClipBox);
            p.X = p.Y = p.XOffset = p.YOffset = 0;
            CFont slipFont;
            p.SetUpRoll(slipFont, 0);
            lines();
            p.PrintLine(FormatDateTime(CDateTime::Now(), 1));
            p.FeedLines();
            p.Dc.EndPage();
            p.Dc.EndDoc();
        }
        p.Dc.Detach();
        DeletePrinterDC(dc);
    }
    LocalSet.RestoreDefaultPrinter();
}
}  // namespace

void CSale::PrintDrawerOpenSlip() {
    PrintSlip([this] {
        CPrintContext& p = PrintContext;
        PrintHeader(T(128));
        if (Cashier != 0) {
            std::string label = T(8);
            if (label.size() < 14) label.resize(14, ' ');
            p.PrintLine(label + ": " + TCDB.GetName(Cashier));
        }
        for (const char* reason : {"[ ] Make Change", "[ ] Correct Error", "[ ] Change Drawers"}) {
            p.PrintLine(" ");
            p.PrintLine(reason);
        }
        p.PrintLine(" ");
        p.PrintLine(Underline("[ ] " + std::string(47, '_')));
        p.PrintLine(" ");
        p.PrintLine(Underline(std::string(51, '_')));
        PrintSignature();
    });
}

void CSale::PrintPayoutReceipt(const std::string& note, float amount) {
    PrintSlip([&] {
        CPrintContext& p = PrintContext;
        PrintHeader(T(136));
        std::string money = FormatMoney(amount);
        if (money.size() < 8) money.insert(0, 8 - money.size(), ' ');
        const std::string line = T(96) + ": " + money + " ";
        const size_t width = LocalSet.LineWidth;
        p.PrintLine(line.size() > width ? line.substr(line.size() - width) : line);
        const uint8_t user = LocalSet.SecurityUser;
        if (user == kMasterUser) p.PrintLine(T(169) + ": " + T(302));
        else if (user != 0) p.PrintLine(T(169) + ": " + TCDB.GetName(user));
        p.PrintLine(" ");
        p.PrintLine(note);
        p.PrintLine(" ");
        p.PrintLine(Underline(std::string(51, '_')));
        p.PrintLine(" ");
        p.PrintLine(Underline(std::string(51, '_')));
        PrintSignature();
    });
}
