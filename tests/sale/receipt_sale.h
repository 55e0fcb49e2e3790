/*
 * Builds the sale, its employee table, its payment and its printer, and offers helpers that print
 * the receipt and read the rows back from the device file. SetUp runs in a fixed order: the base
 * fixture, the locale and terms, the sale with its stored payment, and the printer slots. Tests
 * change Sale or the global settings after that, print, and then look at Rows() or HasRow(). The
 * expected texts in the tests depend on these names and amounts, so a change here reaches them
 * too.
 */
#pragma once
// The worked sale of the receipt tests on a receipt printer at a device file: invoice 41 with
// Kaffe, Wienerbrød and Avis, cashier 1 "Sofie", paid in cash, Danish formats.
#include <string>
#include <vector>

#include "accounts/payments.h"
#include "platform/locale.h"
#include "platform/testdriver.h"
#include "print/print_support.h"
#include "print/printerslots.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/lists.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

// ADD_FAILURE marks the test as failed but lets it run on, so this can be called from inside a
// driver callback.
inline void Fail(const std::string& message) { ADD_FAILURE() << message; }

// Fills one line from scratch. The amount is quantity times price with no discount, and the sale's
// totals stay as they are, so the caller sets those. Printer bit 1 puts the line on the first
// printer.
inline void AddLine(CSale& sale, int slot, const char* item, const char* description, float qty, float price, uint8_t tax) {
    CSaleItem& line = sale.Items[slot];
    line.Clear();
    line.Product = static_cast<uint16_t>(slot + 1);
    SetFieldText(line.ItemNumber, item);
    SetFieldText(line.Description, description);
    line.Qty = qty;
    line.Price = price;
    line.Amount = qty * price;
    line.TaxCode = tax;
    line.PrinterBits = 1;
}

// Invoice 41 of 14.03.2026 09:05 by cashier 1 "Sofie", paid in cash: 100.00 for 80.50.
class ReceiptTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The locale is set before the number formats are initialised, so that amounts come out in
        // Danish form, such as 80,50 kr.
        SetUserLocale("da_DK");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        TCDB.EmployeeCount = 1;
        TCDB.Employees[0].EmployeeId = 1;
        SetFieldText(TCDB.Employees[0].Name, "Sofie");

        Sale = CSale();
        Sale.InvoiceNumber = 41;
        Sale.SaleTime = CDateTime::FromParts(2026, 3, 14, 9, 5);
        Sale.Cashier = 1;
        AddLine(Sale, 0, "K1", "Kaffe", 2, 25.00f, 1);
        AddLine(Sale, 1, "W1", "Wienerbr\xf8" "d", 1, 18.50f, 1);
        AddLine(Sale, 2, "A1", "Avis", 1, 12.00f, 0);
        // Prices include the 25 % tax: Kaffe 50.00 and Wienerbrød 18.50 make 68.50, of which 68.50
        // / 1.25 = 54.80 is net and 13.70 tax. The untaxed Avis adds 12.00, giving the subtotal
        // 66.80 and the total 80.50.
        Sale.TaxRate1 = 25;
        Sale.Subtotal = 66.80f;
        Sale.Tax1 = 13.70f;
        Sale.Total = 80.50f;
        CPayment cash;
        cash.PayType = 1;
        cash.Amount = 80.50f;
        cash.InvoiceNumber = 41;
        // The payment is stored first because the slot below refers to it by PaymentNumber.
        ASSERT_FALSE(cash.Add());
        Sale.PaymentCount = 1;
        Sale.SlotPayType[0] = 1;
        Sale.SlotPayment[0] = cash.PaymentNumber;
        Sale.SlotTendered[0] = 100.00f;
        Sale.SlotChange[0] = 19.50f;

        LocalSet.SetPrinter(Device, "ESC/POS", Device, 0);
        SetStartupDefaultPrinter(Device);
        LocalSet.FillEmptyPrinterSlots();
    }
    void TearDown() override {
        // The modifier lists are global, so names set by one test would otherwise show up in the
        // next.
        for (CListTable& list : ModLists) list.Clear();
        SetUserLocale("");
        PrintTest::TearDown();
    }
    // Printer 1 as the print-on-printer command drives it.
    void PrintOnPrinter1() {
        LocalSet.SelectPrinter(0);
        HDC dc = DefaultPrinterDC();
        ASSERT_NE(dc, nullptr);
        PrintContext.Dc.Attach(dc);
        Sale.PrintReceipt();
        // The context lets go of the device context before it is deleted, and the default printer
        // is restored last, after the print is finished.
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
        LocalSet.RestoreDefaultPrinter();
    }
    // The printed rows without the reset, code page and bold switches.
    std::vector<std::string> Rows() const {
        std::string text = ReadText(Device);
        // The explicit length 3 keeps the zero byte of the bold-off code, which would otherwise
        // end the string. "\x1b" stands apart from "E" because E is a hex digit.
        for (const std::string& code : {std::string("\x1b@\x1bt\x10"), std::string("\x1b" "E\x01", 3),
                                       std::string("\x1b" "E\0", 3)})
            for (size_t at; (at = text.find(code)) != std::string::npos;) text.erase(at, code.size());
        std::vector<std::string> rows;
        // A row counts once its line feed is there; text after the last one is not returned.
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(text.substr(start, end - start));
        return rows;
    }
    bool HasRow(const std::string& row) const {
        for (const auto& r : Rows())
            if (r == row) return true;
        return false;
    }
    CSale Sale;
};

inline std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }


// Entry id of modifier list group named name; the list is emptied first when fresh is set.
inline void SetModName(int group, uint8_t id, const std::string& name, bool fresh = true) {
    CListTable& list = ModLists[group];
    if (fresh) list.Clear();
    // New entries go at the old Count, so calls with fresh false add to the list in order.
    const int n = list.Count++;
    list.IDs[n] = id;
    SetFieldText(list.Names[n], name);
}
