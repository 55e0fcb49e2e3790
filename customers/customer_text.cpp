#include "customers/customer_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

#include "platform/file.h"
#include "platform/numformat.h"
#include "platform/numtext.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/customer_queries.h"
#include "store/localset.h"
#include "terms/numbers.h"

namespace {

constexpr int kAddressColumns = 6;
constexpr size_t kReadBlock = 512;
constexpr size_t kReportLines = 30;

// A text column: where its field lies in the record and what the report calls it.
struct CTextColumn {
    size_t Offset;
    size_t Width;
    const char* What;
};
#define TEXT_COLUMN(field, what) {offsetof(CCustomer, field), sizeof(CCustomer::field), what}
const CTextColumn kTextColumns[18] = {
    TEXT_COLUMN(Name, "name"),           TEXT_COLUMN(Company, "company"),
    TEXT_COLUMN(Address, "address"),     TEXT_COLUMN(City, "city"),
    TEXT_COLUMN(State, "state"),         TEXT_COLUMN(PostalCode, "postal code"),
    TEXT_COLUMN(Phone, "phone"),         TEXT_COLUMN(Phone2, "second phone"),
    TEXT_COLUMN(Email, "e-mail address"), TEXT_COLUMN(CustomerIdText, "customer ID"),
    TEXT_COLUMN(TaxId, "tax number"),    TEXT_COLUMN(LicenceDate, "licence date"),
    TEXT_COLUMN(Contact1, "first contact"), TEXT_COLUMN(Contact2, "second contact"),
    {offsetof(CCustomer, UserFields), 24, "user field 1"},
    {offsetof(CCustomer, UserFields) + 24, 24, "user field 2"},
    {offsetof(CCustomer, UserFields) + 48, 24, "user field 3"},
    {offsetof(CCustomer, UserFields) + 72, 24, "user field 4"},
};
#undef TEXT_COLUMN
// The text columns of card k (k = 0, 1, 2) from column 32 + 6k.
#define CARD_COLUMN(field, what) {offsetof(CCardOnFile, field), sizeof(CCardOnFile::field), what}
const CTextColumn kCardColumns[6] = {
    CARD_COLUMN(NameOnCard, "name on card"), CARD_COLUMN(Expiry, "card expiry"),
    CARD_COLUMN(CardNumber, "card number"),  CARD_COLUMN(Verification, "verification number"),
    CARD_COLUMN(PostalCode, "card postal code"), CARD_COLUMN(Street, "card billing street"),
};
#undef CARD_COLUMN
constexpr int kCardNumberColumn = 2, kVerificationColumn = 3;

std::string_view FieldAt(const void* base, const CTextColumn& column) {
    const char* field = static_cast<const char*>(base) + column.Offset;
    return {field, strnlen(field, column.Width)};
}

// ---- Writing ----

// What a spreadsheet reads as the start of a formula, and the apostrophe that escapes it.
bool IsFormulaStart(char c) { return std::string_view("=+-@'").find(c) != std::string_view::npos; }

// A text as a cell that a spreadsheet and our import both read back as it was.
void PutText(std::string& line, std::string_view text) {
    const bool marked = !text.empty() && IsFormulaStart(text.front());
    bool quoted = !marked && !text.empty() && text.front() == '"';
    // Most cells hold no control character at all: one compare a byte finds that.
    for (size_t i = 0; !quoted && i < text.size(); ++i) {
        const char c = text[i];
        quoted = static_cast<unsigned char>(c) < 0x20 && (c == '\t' || c == '\r' || c == '\n');
    }
    if (!quoted) {
        if (marked) line += '\'';
        line.append(text);
        return;
    }
    line += '"';
    if (marked) line += '\'';
    for (char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

template <typename Number>
void PutNumber(std::string& line, Number value) {
    char digits[24];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Notes and the billing address keep their line breaks as "<rn>".
std::string WithLineMarks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<rn>";
            ++i;
        } else if (text[i] == '\n') {
            out += "<rn>";
        } else {
            out += text[i];
        }
    }
    return out;
}

void Tab(std::string& line) { line += '\t'; }

}  // namespace

std::string CustomerAddressLine(const CCustomer& customer) {
    std::string line;
    for (int c = 0; c < kAddressColumns; ++c) {
        if (c) Tab(line);
        PutText(line, FieldAt(&customer, kTextColumns[c]));
    }
    return line + "\r\n";
}

std::string CustomerFullLine(const CCustomer& customer) { return CustomerFullLine(customer, FormatNumber(0)); }

std::string CustomerFullLine(const CCustomer& customer, const std::string& zeroText) {
    std::string line;
    line.reserve(512);
    AppendCustomerFullLine(line, customer, zeroText);
    return line;
}

void AppendCustomerFullLine(std::string& line, const CCustomer& customer, const std::string& zeroText) {
    for (const CTextColumn& column : kTextColumns) {
        PutText(line, FieldAt(&customer, column));
        Tab(line);
    }
    PutNumber(line, customer.PriceLevel);
    line += "\t\t";
    PutNumber(line, customer.PaymentTerms);
    Tab(line);
    PutNumber(line, customer.Flags & kCustomerClubMember);
    Tab(line);
    PutNumber(line, customer.Flags);
    Tab(line);
    PutNumber(line, customer.MailingList);
    Tab(line);
    // Most limits are 0: its text is made once for a whole export.
    for (float money : {customer.DebtLimit, customer.OrderLimit, customer.Balance})
        (line += money == 0 ? zeroText : FormatNumber(money)) += '\t';
    PutText(line, WithLineMarks(FieldText(customer.Notes)));
    Tab(line);
    PutText(line, WithLineMarks(FieldText(customer.BillingAddress)));
    Tab(line);
    PutNumber(line, customer.Points);
    Tab(line);
    PutNumber(line, customer.PurchaseCount);
    Tab(line);
    line += FormatFixed(customer.PurchaseTotal, 6);
    for (const CCardOnFile& card : customer.Cards)
        for (int c = 0; c < 6; ++c) {
            Tab(line);
            // The number and verification columns stay empty whatever the record holds.
            if (c != kCardNumberColumn && c != kVerificationColumn) PutText(line, FieldAt(&card, kCardColumns[c]));
        }
    line += "\r\n";
}

namespace {

// ---- Reading ----

// One line cut into its cells, quotes taken off; false when a quote is left open or text
// follows a closing quote inside its cell.
bool SplitLine(std::string_view line, std::vector<std::string>& cells) {
    // The cells' strings are kept from line to line, so that their room is made once.
    size_t used = 0;
    size_t at = 0;
    while (true) {
        if (used == cells.size()) cells.emplace_back();
        std::string& cell = cells[used++];
        cell.clear();
        if (at < line.size() && line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        cell += '"';
                        at += 2;
                        continue;
                    }
                    closed = true;
                    ++at;
                    break;
                }
                cell += line[at++];
            }
            if (!closed || (at < line.size() && line[at] != '\t')) return false;
        } else {
            const size_t end = std::min(line.find('\t', at), line.size());
            cell.assign(line.substr(at, end - at));
            if (cell.find('\r') != std::string::npos) std::erase(cell, '\r');
            at = end;
        }
        if (at >= line.size()) break;
        ++at;  // the tab
    }
    cells.resize(used);
    return true;
}

std::string Quoted(std::string_view text) {
    std::string shown(text.substr(0, 40));
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

// Reads one line into record; "" when good, else why not.
class CLineReader {
public:
    CLineReader(const std::vector<std::string>& cells, CCustomer& record) : Cells(cells), Record(record) {}

    std::string Read() {
        const size_t columns = std::min<size_t>(Cells.size(), kCustomerFullColumns);
        for (size_t c = 0; c < columns && Why.empty(); ++c) Column(static_cast<int>(c), Cells[c]);
        if (Why.empty() && Record.Name[0] == 0) Why = "no name";
        return Why;
    }

private:
    void Column(int c, const std::string& cell) {
        if (c < 18) return Text(&Record, kTextColumns[c], Unmarked(cell));
        switch (c) {
        case 18: {
            long long level = 0;
            if (Whole(cell, level, 0, 7)) Record.PriceLevel = static_cast<uint8_t>(level);
            else Fail("the price level " + Quoted(cell) + " is not 0-7");
            return;
        }
        case 19: return;
        case 20: return Byte(cell, "the payment terms", Record.PaymentTerms);
        case 21: {
            uint8_t club = 0;
            Byte(cell, "the club member column", club);
            if (club) Record.Flags |= kCustomerClubMember;
            return;
        }
        case 22: return Byte(cell, "the flags", Record.Flags);
        case 23: return Byte(cell, "the mailing list", Record.MailingList);
        case 24: return Money(cell, "the debt limit", Record.DebtLimit);
        case 25: return Money(cell, "the order limit", Record.OrderLimit);
        case 26: return Money(cell, "the balance", Record.Balance);
        case 27: return Lines(cell, "notes", Record.Notes, sizeof Record.Notes);
        case 28: return Lines(cell, "billing address", Record.BillingAddress, sizeof Record.BillingAddress);
        case 29: {
            long long points = 0;
            if (Whole(cell, points, -32768, 32767)) Record.Points = static_cast<int16_t>(points);
            else Fail("the points " + Quoted(cell) + " are not a whole number from -32768 to 32767");
            return;
        }
        case 30: {
            long long count = 0;
            if (Whole(cell, count, 0, 65535)) Record.PurchaseCount = static_cast<uint16_t>(count);
            else Fail("the purchase count " + Quoted(cell) + " is not a whole number from 0 to 65535");
            return;
        }
        case 31: {
            // Written with a decimal point whatever the locale: read so.
            double total = 0;
            if (Trimmed(cell).empty()) Record.PurchaseTotal = 0;
            else if (ParseDouble(cell, total) && total > -3.4e38 && total < 3.4e38)
                Record.PurchaseTotal = static_cast<float>(total);
            else Fail("the purchase total " + Quoted(cell) + " is not a number");
            return;
        }
        default: break;
        }
        const int card = (c - 32) / 6, part = (c - 32) % 6;
        CCardOnFile& onFile = Record.Cards[card];
        if (part == kVerificationColumn) return;  // never stored
        if (part == kCardNumberColumn) {
            const std::string number = Trimmed(cell);
            if (number.size() >= sizeof onFile.CardNumber ||
                !std::all_of(number.begin(), number.end(), [](char d) { return d >= '0' && d <= '9'; }))
                return Fail("the card number of card " + std::to_string(card + 1) + " is not up to 23 digits");
            std::memcpy(onFile.CardNumber, number.data(), number.size());
            return;
        }
        Text(&onFile, kCardColumns[part], Unmarked(cell));
    }

    static std::string Trimmed(std::string_view text) {
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
    }
    // The apostrophe that keeps a spreadsheet from reading a formula comes off again.
    static std::string_view Unmarked(std::string_view cell) {
        if (cell.size() >= 2 && cell[0] == '\'' && IsFormulaStart(cell[1])) cell.remove_prefix(1);
        return cell;
    }
    static bool Whole(const std::string& cell, long long& value, long long low, long long high) {
        std::string text = Trimmed(cell);
        if (text.empty()) {
            value = 0;
            return true;
        }
        if (text[0] == '+') text.erase(0, 1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
    }
    void Fail(std::string why) {
        if (Why.empty()) Why = std::move(why);
    }
    void Byte(const std::string& cell, const char* what, uint8_t& field) {
        long long value = 0;
        if (Whole(cell, value, 0, 255)) field = static_cast<uint8_t>(value);
        else Fail(std::string(what) + " " + Quoted(cell) + " is not 0-255");
    }
    void Money(const std::string& cell, const char* what, float& field) {
        const std::string text = Trimmed(cell);
        int64_t currency = 0;
        if (text.empty()) field = 0;
        else if (ParseLocaleCurrency(text, currency)) field = static_cast<float>(LeadingDouble(CurrencyText(currency)));
        else Fail(std::string(what) + " " + Quoted(cell) + " is not an amount");
    }
    void Put(char* field, size_t width, std::string_view text, const char* what) {
        if (text.find('\0') != std::string_view::npos) return Fail(std::string("the ") + what + " holds a zero byte");
        if (text.size() >= width)
            return Fail(std::string("the ") + what + " is longer than " + std::to_string(width - 1) + " characters");
        std::memset(field, 0, width);
        std::memcpy(field, text.data(), text.size());
    }
    void Text(void* base, const CTextColumn& column, std::string_view text) {
        Put(static_cast<char*>(base) + column.Offset, column.Width, text, column.What);
    }
    void Lines(const std::string& cell, const char* what, char* field, size_t width) {
        std::string text(Unmarked(cell));
        for (size_t at = 0; (at = text.find("<rn>", at)) != std::string::npos; at += 2) text.replace(at, 4, "\r\n");
        Put(field, width, text, what);
    }

    const std::vector<std::string>& Cells;
    CCustomer& Record;
    std::string Why;
};

}  // namespace

CCustomerTextRead ReadCustomerText(std::string_view bytes, const std::function<void(int)>& progress) {
    CCustomerTextRead read;
    std::vector<std::string> cells;
    size_t at = 0, number = 0;
    while (at < bytes.size()) {
        if (progress && number % 256 == 0) progress(static_cast<int>(number));
        ++number;
        // A line ends at an LF outside double quotes; the last one may have none.
        size_t end = at;
        bool quoted = false, cellStart = true;
        for (; end < bytes.size(); ++end) {
            const char c = bytes[end];
            if (quoted) {
                if (c == '"') {
                    if (end + 1 < bytes.size() && bytes[end + 1] == '"') ++end;
                    else quoted = false;
                }
                continue;
            }
            if (c == '\n') break;
            if (c == '"' && cellStart) quoted = true;
            cellStart = c == '\t';
        }
        // A quote never closed would take the rest of the file: the line ends at its LF.
        if (quoted) end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto label = [number] { return "Line " + std::to_string(number) + ": "; };
        if (!SplitLine(line, cells)) {
            read.Problems.push_back(label() + "a double quote is not closed where its column ends");
            continue;
        }
        CCustomer& record = read.Customers.emplace_back();
        const std::string why = CLineReader(cells, record).Read();
        if (!why.empty()) {
            read.Customers.pop_back();
            read.Problems.push_back(label() + why);
        }
    }
    if (progress) progress(static_cast<int>(number));
    return read;
}

std::string CustomerImportReport(const std::vector<std::string>& problems, unsigned cardsDropped) {
    std::string text;
    if (!problems.empty()) {
        text = "These lines of the customer file were not imported:\n\n";
        const size_t shown = std::min(problems.size(), kReportLines);
        for (size_t i = 0; i < shown; ++i) text += problems[i] + "\n";
        if (problems.size() > shown) text += "... and " + std::to_string(problems.size() - shown) + " more lines\n";
    }
    if (cardsDropped) {
        if (!text.empty()) text += "\n";
        text += std::to_string(cardsDropped) +
                " card numbers could not be stored safely on this register and were left out.\n";
    }
    return text;
}

bool CCustomerExportPick::Takes(const CCustomerIndexEntry& entry) const {
    if (Mode >= 1 && Mode <= 6) return entry.PriceLevel == Mode - 1;
    if (Mode == 7) return CustomerSearchMatches(entry, AnsiUpper(SearchText));
    if (Mode == 8) {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(MailingText.data(), MailingText.data() + MailingText.size(), number);
        return !MailingText.empty() && error == std::errc() && end == MailingText.data() + MailingText.size() &&
               entry.MailingList == number;
    }
    return true;
}

std::vector<CCustomerSlot> PickCustomerSlots(const CCustomerExportPick& pick) {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<CCustomerSlot> slots;
    for (uint32_t slot = 0; slot < CustomerIndex.Count; ++slot) {
        const CCustomerIndexEntry& entry = CustomerEntries[slot];
        if (entry.Id != 0 && pick.Takes(entry)) slots.push_back({slot, entry.Id});
    }
    return slots;
}

bool WriteCustomerText(const std::string& path, bool full, const std::vector<CCustomerSlot>& slots,
                       const std::function<void(int)>& progress, std::string& failure) {
    CFile records;
    if (LocalSet.OpenFile(records, LocalSet.GetFileName("Customers"), OpenFlags::ReadShared) != 0) {
        failure = "The customer file could not be opened.\n\nNothing was exported.";
        return false;
    }
    const std::string temporary = path + ".tmp";
    CFile out;
    int cause = 0;
    if (!out.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &cause)) {
        failure = "The file " + path + " could not be made: " + CFile::CauseText(cause) + "\n\nNothing was exported.";
        return false;
    }
    std::vector<CCustomer> block(kReadBlock);
    const std::string zero = FormatNumber(0);
    std::string text;
    int written = 0;
    bool ok = true;
    for (size_t s = 0; ok && s < slots.size();) {
        // The next run of picked customers that lies within one block of the file.
        const uint32_t first = slots[s].Slot;
        size_t e = s;
        while (e < slots.size() && slots[e].Slot < first + kReadBlock) ++e;
        const uint32_t span = slots[e - 1].Slot - first + 1;
        const auto bytes = static_cast<uint32_t>(span * sizeof(CCustomer));
        ok = records.Seek(static_cast<int64_t>(first) * static_cast<int64_t>(sizeof(CCustomer)), CFile::begin) >= 0 &&
             records.Read(block.data(), bytes) == bytes;
        if (!ok) break;
        text.clear();
        for (; s < e; ++s) {
            CCustomer& record = block[slots[s].Slot - first];
            record.TerminateTexts();
            // A customer that another register's delete moved meanwhile is left out.
            if (record.Id != slots[s].Id) continue;
            if (full)
                AppendCustomerFullLine(text, record, zero);
            else
                text += CustomerAddressLine(record);
            ++written;
        }
        ok = out.Write(text.data(), static_cast<uint32_t>(text.size()));
        if (progress) progress(written);
    }
    records.Close();
    out.Close();
    if (!ok || !ReplaceFile(temporary, path)) {
        (void)RemoveFile(temporary);
        failure = "The customers could not be written to " + path + ".\n\nThe file was not changed.";
        return false;
    }
    return true;
}

bool ReadCustomerTextFile(const std::string& path, std::string& bytes, std::string& failure) {
    CFile file;
    int cause = 0;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &cause)) {
        failure = "The file " + path + " could not be opened: " + CFile::CauseText(cause) + "\n\nNothing imported.";
        return false;
    }
    const int64_t length = file.GetLength();
    if (length < 0 || length > (int64_t{1} << 30)) {
        failure = "The file " + path + " is too large for a customer file.\n\nNothing imported.";
        return false;
    }
    bytes.resize(static_cast<size_t>(length));
    if (length && file.Read(bytes.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length)) {
        failure = "The file " + path + " could not be read.\n\nNothing imported.";
        return false;
    }
    return true;
}

std::string StoreImportedCustomers(CCustomerTextRead& read) {
    unsigned cards = 0;
    size_t room = 0;
    switch (AddCustomers(read.Customers, cards, room)) {
    case CAddCustomersResult::Stored: return CustomerImportReport(read.Problems, cards);
    case CAddCustomersResult::Full:
        return "The file holds " + std::to_string(read.Customers.size()) + " customers; " + std::to_string(room) +
               " more can be stored.\n\nNothing imported.";
    case CAddCustomersResult::NotOpened: return "The customer files could not be opened.\n\nNothing imported.";
    case CAddCustomersResult::NotWritten:
        return "The customer files could not be written; they were put back as they were.\n\nNothing imported.";
    }
    return {};
}
