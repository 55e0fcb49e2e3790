// The gift cards as text: the list's rows, the printed list and the export and import file.
#include <charconv>

#include "platform/format.h"
#include "platform/locale.h"
#include "platform/text.h"
#include "platform/listview.h"
#include "store/customer_queries.h"
#include "store/employees.h"
#include "store/money.h"
#include "tender/giftcards.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDate = 50;
constexpr int kTermPrice = 26;
constexpr int kTermBalance = 53;
constexpr int kTermRecord = 52;
constexpr int kTermCustomer = 9;
constexpr int kTermCashier = 8;
constexpr int kTermGiftCardBalance = 346;
// The least a line may have; fields after the eighth are ignored.
constexpr size_t kImportFields = 8;

std::string CustomerName(uint16_t id) { return id == 0 ? "" : CustomerNameById(id); }
std::string CashierName(uint8_t id) { return TCDB.GetName(id); }

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails the test against end. A value too large for T is an error and does not wrap, as
// 70000 would be for a 16-bit field.
template <typename T>
bool WholeNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

std::vector<std::string> SplitTabs(const std::string& line) {
    // Starts with one empty field, so that n tabs give n + 1 fields and empty ones keep their
    // place: "a", tab, tab, "b" gives "a", "" and "b".
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\r') continue;
        if (c == '\t') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

// Reads the fields in the order GiftCardExportLine writes them. Too few fields, an empty card
// number, or an invoice or id that is not a whole number refuse the line. A date that cannot be
// read does not: the card is taken with an invalid date.
bool ParseLine(const std::string& line, CGiftCard& card) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() < kImportFields) return false;
    card.Clear();
    CDateTime::Parts parts;
    card.SoldDate = ParseLocaleDateTime(f[0], parts)
                        ? CDateTime::FromParts(parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, parts.Second)
                        : CDateTime::Invalid();
    card.Price = ParseNumber(f[1]);
    card.Balance = ParseNumber(f[2]);
    if (!WholeNumber(f[3], card.Invoice)) return false;
    if (f[4].empty()) return false;
    SetFieldText(card.Number, f[4].substr(0, kGiftCardNumberLength));
    // Names are turned back into ids; one that is not found leaves the 0 that Clear put there.
    uint16_t customer = 0;
    if (CustomerIdByName(f[5], customer)) card.Customer = customer;
    uint8_t cashier = 0;
    if (TCDB.FindByName(f[6], cashier)) card.Cashier = cashier;
    return WholeNumber(f[7], card.Id);
}

}  // namespace

std::string MaskedCardNumber(const std::string& number) {
    // The size test guards the subtraction, which would wrap below zero for a number shorter than
    // four. "12345678" becomes "#####5678".
    return "#####" + (number.size() > 4 ? number.substr(number.size() - 4) : number);
}

// The order here is the list's column order, as FillList sets the texts by their index.
std::vector<std::string> GiftCardListRow(const CGiftCard& card) {
    return {FormatDateTime(card.SoldDate, 0),
            FormatNumber(card.Price),
            FormatNumber(card.Balance),
            StrFormatInt("%d", card.Invoice),
            MaskedCardNumber(FieldText(card.Number)),
            CustomerName(card.Customer),
            CashierName(card.Cashier),
            StrFormatInt("%i", card.Id)};
}

// Carries the card number in full, since the import finds a stored card by it. The field order
// must stay that of ParseLine, and the closing line end is needed too: the import does not take a
// last line without its LF.
std::string GiftCardExportLine(const CGiftCard& card) {
    return FormatDateTime(card.SoldDate, 0) + "\t" + FormatNumber(card.Price) + "\t" + FormatNumber(card.Balance) +
           "\t" + StrFormatInt("%i", card.Invoice) + "\t" + FieldText(card.Number) + "\t" +
           CustomerName(card.Customer) + "\t" + CashierName(card.Cashier) + "\t" + StrFormatInt("%i", card.Id) + "\r\n";
}

CGiftCardImport ParseGiftCardImport(const std::string& text) {
    CGiftCardImport result;
    size_t start = 0;
    // Counted from 1 and raised for refused lines too, so the skipped numbers match the lines of
    // the text. With a bad second line out of three, Cards gets two cards and SkippedLines holds
    // 2. An empty line is reported as skipped, having one field only.
    int lineNumber = 0;
    while (start < text.size()) {
        ++lineNumber;
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            // A last line without its LF may be cut short: it is not taken.
            result.SkippedLines.push_back(lineNumber);
            break;
        }
        CGiftCard card{};
        if (ParseLine(text.substr(start, lf - start), card)) result.Cards.push_back(card);
        else result.SkippedLines.push_back(lineNumber);
        start = lf + 1;
    }
    return result;
}

void CGiftCard::FillList(CListCtrl& list) {
    // Emptied before the read, so a file that cannot be read leaves an empty list and not the old
    // rows.
    list.DeleteAllItems();
    std::vector<CGiftCard> cards;
    if (!ReadGiftCards(cards)) return;
    for (const CGiftCard& card : cards) {
        const std::vector<std::string> row = GiftCardListRow(card);
        // Each card goes in at row 0 and its other columns are set on that same row, so cards
        // later in the file stand above earlier ones.
        list.InsertItem(0, row[0]);
        for (int k = 1; k < static_cast<int>(row.size()); ++k) list.SetItemText(0, k, row[k]);
    }
}

// Builds the whole report in memory. The total adds each balance after RoundCents, the same sum
// GiftCardBalanceTotal makes, so both give one figure for the same cards. Invoices are padded to
// five digits here, 42 as 00042, unlike in the list and the export.
CGiftCardReport GiftCardPrintList(const std::vector<CGiftCard>& cards) {
    CGiftCardReport report;
    double total = 0;
    for (const CGiftCard& card : cards) {
        report.Body += FormatDateTime(card.SoldDate, 0) + "\t" + FormatNumber(card.Price) + "\t" +
                       FormatNumber(card.Balance) + "\t" + StrFormatInt("%05i", card.Invoice) + "\t" +
                       MaskedCardNumber(FieldText(card.Number)) + "\t" + CustomerName(card.Customer) + "\t" +
                       CashierName(card.Cashier) + "\t" + StrFormatInt("%i", card.Id) + "\r\n";
        total += RoundCents(card.Balance);
    }
    report.Title = FormatDateTime(CDateTime::Now(), 0) + "\r\n" +
                   StrFormatStrStr("%s: %8s\r\n", TermTable.Term(kTermGiftCardBalance), FormatNumberD(total));
    const std::string t = "\t";
    report.Heading = TermTable.Term(kTermDate) + t + TermTable.Term(kTermPrice) + t + TermTable.Term(kTermBalance) + t +
                     TermTable.Term(kTermRecord) + t + "Card#" + t + TermTable.Term(kTermCustomer) + t +
                     TermTable.Term(kTermCashier) + t + "ID\r\n";
    return report;
}
