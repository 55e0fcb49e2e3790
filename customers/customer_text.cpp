#include "customers/customer_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/file.h"
#include "platform/locale.h"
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

// ---- Writing ----

// What a spreadsheet reads as the start of a formula, and the apostrophe that escapes it.
bool IsFormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\''; }

// The most bytes a text of n characters takes as a cell: each byte doubled or a line mark of
// four, two quotes and the apostrophe.
constexpr size_t MostCellBytes(size_t n) { return 4 * n + 3; }
constexpr size_t kMostNumber = 24;

// The most bytes a full line takes, with the locale's three money texts.
constexpr size_t MostFullLine() {
    size_t most = MostCellBytes(sizeof(CCustomer::Notes)) + MostCellBytes(sizeof(CCustomer::BillingAddress)) +
                  3 * (kLocaleTextLimit + 1) + 8 * kMostNumber + kCustomerFullColumns + 2;
    for (const CTextColumn& column : kTextColumns) most += MostCellBytes(column.Width);
    for (const CTextColumn& column : kCardColumns) most += kCardsOnFile * MostCellBytes(column.Width);
    return most;
}
constexpr size_t kMostFullLine = MostFullLine();
constexpr size_t MostAddressLine() {
    size_t most = kAddressColumns + 2;
    for (int c = 0; c < kAddressColumns; ++c) most += MostCellBytes(kTextColumns[c].Width);
    return most;
}
constexpr size_t kMostAddressLine = MostAddressLine();

// Writes a line into room that the caller made (the most the line can take), without a text
// of its own per cell: an export writes some three million cells.
class CLineOut {
public:
    explicit CLineOut(char* at) : At(at) {}
    char* End() const { return At; }

    void Tab() { *At++ = '\t'; }
    void Append(std::string_view text) {
        std::memcpy(At, text.data(), text.size());
        At += text.size();
    }
    template <typename Number>
    void Put(Number value) {
        At = std::to_chars(At, At + kMostNumber, value).ptr;
    }
    void Fixed6(float value) {
        const double v = std::isfinite(value) ? static_cast<double>(value) : 0.0;
        At = std::to_chars(At, At + kMostNumber + 40, v, std::chars_format::fixed, 6).ptr;
    }
    void Field(const void* base, const CTextColumn& column) {
        const char* field = static_cast<const char*>(base) + column.Offset;
        if (field[0] != 0) Text({field, strnlen(field, column.Width)});
    }

    // A text as a cell that a spreadsheet and our import both read back as it was.
    void Text(std::string_view text) {
        if (text.empty()) return;
        const bool marked = IsFormulaStart(text.front());
        // Written plain first: most cells hold no break, found while copying.
        char* out = At;
        if (marked) *out++ = '\'';
        unsigned breaks = 0;
        for (const char c : text) {
            *out++ = c;
            breaks |= static_cast<unsigned>(c == '\t') | static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n');
        }
        if (!breaks && (marked || text.front() != '"')) {
            At = out;
            return;
        }
        out = At;
        *out++ = '"';
        if (marked) *out++ = '\'';
        for (const char c : text) {
            if (c == '"') *out++ = '"';
            *out++ = c;
        }
        *out++ = '"';
        At = out;
    }

    // Notes and the billing address keep their line breaks as "<rn>".
    template <size_t N>
    void Lines(const char (&field)[N]) {
        const std::string_view text(field, strnlen(field, N));
        if (text.find('\n') == std::string_view::npos) return Text(text);
        char marked[4 * N];
        size_t n = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                std::memcpy(marked + n, "<rn>", 4);
                n += 4;
                if (text[i] == '\r') ++i;
            } else {
                marked[n++] = text[i];
            }
        }
        Text({marked, n});
    }

private:
    char* At;
};

void PutAddressLine(CLineOut& out, const CCustomer& customer) {
    for (int c = 0; c < kAddressColumns; ++c) {
        if (c) out.Tab();
        out.Field(&customer, kTextColumns[c]);
    }
    out.Append("\r\n");
}

void PutFullLine(CLineOut& out, const CCustomer& customer, const std::string& zeroText) {
    for (const CTextColumn& column : kTextColumns) {
        out.Field(&customer, column);
        out.Tab();
    }
    out.Put(customer.PriceLevel);
    out.Append("\t\t");
    out.Put(customer.PaymentTerms);
    out.Tab();
    out.Put(customer.Flags & kCustomerClubMember);
    out.Tab();
    out.Put(customer.Flags);
    out.Tab();
    out.Put(customer.MailingList);
    out.Tab();
    // Most limits are 0: its text is made once for a whole export.
    for (float money : {customer.DebtLimit, customer.OrderLimit, customer.Balance}) {
        if (money == 0) out.Append(zeroText);
        else out.Append(FormatNumber(money));
        out.Tab();
    }
    out.Lines(customer.Notes);
    out.Tab();
    out.Lines(customer.BillingAddress);
    out.Tab();
    out.Put(customer.Points);
    out.Tab();
    out.Put(customer.PurchaseCount);
    out.Tab();
    out.Fixed6(customer.PurchaseTotal);
    for (const CCardOnFile& card : customer.Cards)
        for (int c = 0; c < 6; ++c) {
            out.Tab();
            // The number and verification columns stay empty whatever the record holds.
            if (c != kCardNumberColumn && c != kVerificationColumn) out.Field(&card, kCardColumns[c]);
        }
    out.Append("\r\n");
}

}  // namespace

std::string CustomerAddressLine(const CCustomer& customer) {
    std::string line(kMostAddressLine, '\0');
    CLineOut out(line.data());
    PutAddressLine(out, customer);
    line.resize(static_cast<size_t>(out.End() - line.data()));
    return line;
}

std::string CustomerFullLine(const CCustomer& customer) { return CustomerFullLine(customer, FormatNumber(0)); }

std::string CustomerFullLine(const CCustomer& customer, const std::string& zeroText) {
    std::string line;
    AppendCustomerFullLine(line, customer, zeroText);
    return line;
}

void AppendCustomerFullLine(std::string& line, const CCustomer& customer, const std::string& zeroText) {
    const size_t start = line.size();
    line.resize(start + kMostFullLine + 3 * zeroText.size());
    CLineOut out(line.data() + start);
    PutFullLine(out, customer, zeroText);
    line.resize(static_cast<size_t>(out.End() - line.data()));
}

namespace {

// ---- Reading ----

std::string Quoted(std::string_view text) {
    std::string shown(text.substr(0, 40));
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

// "1 line", "2 lines".
std::string Counted(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A character where a digit should be, as the report names it.
std::string NotADigit(char c) {
    if (c == ' ') return "a blank";
    if (c > ' ' && c < 0x7F) return "\"" + std::string(1, c) + "\"";
    return "a character that is not a digit";
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// What the reading of a file keeps from line to line.
struct CReadScratch {
    std::string Plain;         // a cell with its quotes or CRs taken off
    std::string MoneyText[3];  // the last amount of each money column, and its value
    float MoneyValue[3] = {};
    std::string Why;
    // Held for the whole read: taking it per amount locks and counts on every line.
    std::shared_ptr<const CLocaleInfo> Locale = UserLocaleInfo();
};

// Stores each cell of one line in record as it is met; Why says what was wrong with the first
// bad cell, empty while all are good.
class CCellReader {
public:
    CCellReader(CCustomer& record, CReadScratch& scratch) : Record(record), Scratch(scratch) {}
    std::string Why;
    bool NoZeroByte = false;  // the next cell is known to hold none

    void Column(int c, std::string_view cell) {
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
        case 24: return Money(0, cell, "the debt limit", Record.DebtLimit);
        case 25: return Money(1, cell, "the order limit", Record.OrderLimit);
        case 26: return Money(2, cell, "the balance", Record.Balance);
        case 27: return Lines(cell, "notes", Record.Notes);
        case 28: return Lines(cell, "billing address", Record.BillingAddress);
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
            const std::string_view number = Trimmed(cell);
            // The number itself is never shown: only what in it is wrong.
            const std::string which = "the card number of card " + std::to_string(card + 1);
            const auto wrong = std::find_if(number.begin(), number.end(), [](char d) { return d < '0' || d > '9'; });
            if (wrong != number.end()) return Fail(which + " holds " + NotADigit(*wrong) + "; it may hold digits only");
            if (number.size() >= sizeof onFile.CardNumber)
                return Fail(which + " is longer than " + std::to_string(sizeof onFile.CardNumber - 1) + " digits");
            std::memcpy(onFile.CardNumber, number.data(), number.size());
            return;
        }
        Text(&onFile, kCardColumns[part], Unmarked(cell));
    }

private:
    // The apostrophe that keeps a spreadsheet from reading a formula comes off again.
    static std::string_view Unmarked(std::string_view cell) {
        if (cell.size() >= 2 && cell[0] == '\'' && IsFormulaStart(cell[1])) cell.remove_prefix(1);
        return cell;
    }
    static bool Whole(std::string_view cell, long long& value, long long low, long long high) {
        std::string_view text = Trimmed(cell);
        if (text.empty()) {
            value = 0;
            return true;
        }
        if (text[0] == '+') text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
    }
    void Fail(std::string why) {
        if (Why.empty()) Why = std::move(why);
    }
    void Byte(std::string_view cell, const char* what, uint8_t& field) {
        long long value = 0;
        if (Whole(cell, value, 0, 255)) field = static_cast<uint8_t>(value);
        else Fail(std::string(what) + " " + Quoted(cell) + " is not 0-255");
    }
    void Money(int column, std::string_view cell, const char* what, float& field) {
        const std::string_view text = Trimmed(cell);
        int64_t currency = 0;
        if (text.empty()) {
            field = 0;
        } else if (std::string& last = Scratch.MoneyText[column]; last == text) {
            field = Scratch.MoneyValue[column];  // the limits of most customers are the same
        } else if (ParseLocaleCurrency(text, *Scratch.Locale, currency)) {
            // Ten-thousandths divided exactly as the decimal text of them would read.
            field = static_cast<float>(static_cast<double>(currency) / 10000.0);
            last.assign(text);
            Scratch.MoneyValue[column] = field;
        } else {
            Fail(std::string(what) + " " + Quoted(cell) + " is not an amount");
        }
    }
    // The record is fresh: a text is copied in behind its zeros.
    bool Fits(std::string_view text, size_t width, const char* what) {
        if (!NoZeroByte && text.find('\0') != std::string_view::npos) {
            Fail(std::string("the ") + what + " holds a zero byte");
            return false;
        }
        if (text.size() >= width) {
            Fail(std::string("the ") + what + " is longer than " + std::to_string(width - 1) + " characters");
            return false;
        }
        return true;
    }
    void Text(void* base, const CTextColumn& column, std::string_view text) {
        if (!text.empty() && Fits(text, column.Width, column.What))
            std::memcpy(static_cast<char*>(base) + column.Offset, text.data(), text.size());
    }
    template <size_t N>
    void Lines(std::string_view cell, const char* what, char (&field)[N]) {
        const std::string_view marked = Unmarked(cell);
        // "<rn>" gives back its CR LF; the text only shrinks on the way.
        char text[N];
        size_t n = 0;
        bool longer = false;
        for (size_t i = 0; i < marked.size(); ++i) {
            const bool mark = marked[i] == '<' && marked.substr(i, 4) == "<rn>";
            if (n + (mark ? 2 : 1) >= N) {
                longer = true;
                break;
            }
            if (mark) {
                text[n++] = '\r';
                text[n++] = '\n';
                i += 3;
            } else {
                text[n++] = marked[i];
            }
        }
        if (!NoZeroByte && marked.find('\0') != std::string_view::npos)
            return Fail(std::string("the ") + what + " holds a zero byte");
        if (longer) return Fail(std::string("the ") + what + " is longer than " + std::to_string(N - 1) + " characters");
        std::memcpy(field, text, n);
    }

    CCustomer& Record;
    CReadScratch& Scratch;
};

// The end of a line from at, the way the lines are told apart: at an LF outside double quotes,
// where a quote opens a cell only at its start. npos when a quote is still open at the end.
size_t LineEnd(std::string_view bytes, size_t at, bool cellStart) {
    bool quoted = false;
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (quoted) {
            if (c == '"') {
                if (at + 1 < bytes.size() && bytes[at + 1] == '"') ++at;
                else quoted = false;
            }
            continue;
        }
        if (c == '\n') return at;
        if (c == '"' && cellStart) quoted = true;
        cellStart = c == '\t';
    }
    return quoted ? std::string_view::npos : bytes.size();
}

enum class CLineKind { Empty, Good, Bad };
constexpr int kFlagsColumn = 22;
constexpr const char* kOpenQuote = "a double quote is not closed where its column ends";

// Reads the line at next into record (a fresh one) and moves next past its LF; scratch.Why says
// what was wrong with a bad line.
CLineKind ReadLineAt(std::string_view bytes, size_t& next, CCustomer& record, CReadScratch& scratch) {
    std::string& plain = scratch.Plain;
    size_t at = next;  // kept here, not through the reference, while the bytes are walked
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    const size_t lineStart = at;
    CCellReader reader(record, scratch);
    bool badQuote = false, empty = false;
    // The cells one by one, each stored as it is met; a line ends at an LF outside quotes.
    for (int column = 0;; ++column) {
        std::string_view cell;
        bool lineEnds = false;
        if (at < size && data[at] == '"') {
            const size_t open = at + 1;
            size_t close = open;
            bool doubled = false;
            while (true) {
                const void* quote = close < size ? std::memchr(data + close, '"', size - close) : nullptr;
                if (!quote) break;
                close = static_cast<size_t>(static_cast<const char*>(quote) - data);
                if (close + 1 < size && data[close + 1] == '"') {
                    doubled = true;
                    close += 2;
                    continue;
                }
                break;
            }
            if (close >= size || data[close] != '"') {
                // A quote never closed would take the rest of the file: the line ends at its LF.
                badQuote = true;
                const void* lf = std::memchr(data + lineStart, '\n', size - lineStart);
                at = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : size;
                break;
            }
            cell = {data + open, close - open};
            reader.NoZeroByte = false;  // not looked at yet
            if (doubled) {
                plain.clear();
                for (size_t i = 0; i < cell.size(); ++i) {
                    plain += cell[i];
                    if (cell[i] == '"') ++i;
                }
                cell = plain;
            }
            at = close + 1;
            size_t after = at;
            while (after < size && data[after] == '\r') ++after;
            if (at < size && data[at] == '\t') {
                ++at;
            } else if (after >= size || data[after] == '\n') {
                at = after;
                lineEnds = true;
            } else {
                // Text behind the closing quote inside its cell.
                badQuote = true;
                const size_t end = LineEnd(bytes, at, false);
                at = end == std::string_view::npos ? size : end;
                if (end == std::string_view::npos) {
                    const void* lf = std::memchr(data + lineStart, '\n', size - lineStart);
                    at = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : size;
                }
                break;
            }
        } else {
            const size_t start = at;
            bool cr = false, zero = false;
            // Only a tab, LF, CR or zero byte is looked at twice: the bytes below 0x0E.
            while (at < size) {
                const auto c = static_cast<unsigned char>(data[at]);
                if (c < 0x0E) {
                    if (c == '\t' || c == '\n') break;
                    cr |= c == '\r';
                    zero |= c == 0;
                }
                ++at;
            }
            reader.NoZeroByte = !zero;
            cell = {data + start, at - start};
            if (cr) {
                plain.assign(cell);
                std::erase(plain, '\r');
                cell = plain;
                // A line of CRs alone is an empty line.
                empty = column == 0 && plain.empty() && (at >= size || data[at] == '\n');
            } else {
                empty = column == 0 && cell.empty() && (at >= size || data[at] == '\n');
            }
            if (at < size && data[at] == '\t') ++at;
            else lineEnds = true;
        }
        // An empty cell leaves a fresh record as it is, but the flags, which it sets to 0.
        if (column < kCustomerFullColumns && reader.Why.empty() && (!cell.empty() || column == kFlagsColumn))
            reader.Column(column, cell);
        if (lineEnds) break;
    }
    next = at + 1;  // past the LF
    if (!badQuote && reader.Why.empty() && record.Name[0] == 0 && !empty) reader.Why = "no name";
    if (empty) return CLineKind::Empty;
    if (badQuote) {
        scratch.Why = kOpenQuote;
        return CLineKind::Bad;
    }
    if (!reader.Why.empty()) {
        scratch.Why = std::move(reader.Why);
        return CLineKind::Bad;
    }
    return CLineKind::Good;
}

std::string LineLabel(size_t number) { return "Line " + std::to_string(number) + ": "; }

bool HasCardNumber(const CCustomer& record) {
    return std::any_of(std::begin(record.Cards), std::end(record.Cards), [](const CCardOnFile& c) { return c.CardNumber[0] != 0; });
}

std::string StoredText(CAddCustomersResult result, size_t count, size_t room, const std::vector<std::string>& problems,
                       unsigned cards) {
    switch (result) {
    case CAddCustomersResult::Stored: return CustomerImportReport(problems, cards);
    case CAddCustomersResult::Full:
        return "The file holds " + Counted(count, "customer", "customers") + "; " + std::to_string(room) +
               " more can be stored.\n\nNothing imported.";
    case CAddCustomersResult::NotOpened: return "The customer files could not be opened.\n\nNothing imported.";
    case CAddCustomersResult::NotWritten:
        return "The customer files could not be written; they were put back as they were.\n\nNothing imported.";
    }
    return {};
}

}  // namespace

CCustomerTextRead ReadCustomerText(std::string_view bytes, const std::function<void(int)>& progress) {
    CCustomerTextRead read;
    // Room for every line at once, up to what the store can take (more are refused anyway).
    const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    read.Customers.reserve(std::min<size_t>(lines, kMaxCustomers + 1));
    CReadScratch scratch;
    size_t at = 0, number = 0;
    while (at < bytes.size()) {
        if (progress && number % 256 == 0) progress(static_cast<int>(number));
        ++number;
        CCustomer& record = read.Customers.emplace_back();
        const CLineKind kind = ReadLineAt(bytes, at, record, scratch);
        if (kind != CLineKind::Good) read.Customers.pop_back();
        if (kind == CLineKind::Bad) read.Problems.push_back(LineLabel(number) + scratch.Why);
    }
    if (progress) progress(static_cast<int>(number));
    return read;
}

namespace {

// A customer kept as the runs of 8-byte words where it differs from a fresh record: a word
// holding the run's first word and its length, then the run. A word of 0 ends the customer.
constexpr size_t kRecordWords = sizeof(CCustomer) / 8;
static_assert(sizeof(CCustomer) % 8 == 0);

// A record as its words, for comparing and keeping them.
struct CRecordWords {
    uint64_t Words[kRecordWords];
    explicit CRecordWords(const CCustomer& record) { std::memcpy(Words, &record, sizeof Words); }
};

void KeepRecord(std::vector<uint64_t>& kept, const CCustomer& record, const CRecordWords& fresh) {
    const CRecordWords words(record);
    const uint64_t* const have = words.Words;
    const uint64_t* const empty = fresh.Words;
    for (size_t w = 0; w < kRecordWords;) {
        if (have[w] == empty[w]) {
            ++w;
            continue;
        }
        size_t e = w + 1;
        while (e < kRecordWords && have[e] != empty[e]) ++e;
        kept.push_back((uint64_t{w} << 32) | (e - w));
        kept.insert(kept.end(), have + w, have + e);
        w = e;
    }
    kept.push_back(0);
}

// Makes record (a fresh one) the customer kept at at of part, and moves past it.
void TakeRecord(const std::vector<std::vector<uint64_t>>& parts, size_t& part, size_t& at, CCustomer& record) {
    while (at == parts[part].size()) {
        ++part;
        at = 0;
    }
    const std::vector<uint64_t>& kept = parts[part];
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (uint64_t run; (run = kept[at++]) != 0;) {
        const size_t first = static_cast<size_t>(run >> 32), n = static_cast<size_t>(run & 0xFFFFFFFF);
        std::memcpy(bytes + first * 8, &kept[at], n * 8);
        at += n;
    }
}

// Checks the lines from at to end (a line's start and the end of a line), numbering them from
// first; number gets the number of the last.
CCustomerTextCheck CheckLines(std::string_view bytes, size_t at, size_t end, size_t& number,
                              const std::function<void(int)>& progress) {
    CCustomerTextCheck check;
    CReadScratch scratch;
    const CCustomer fresh;
    const CRecordWords freshWords(fresh);
    CCustomer record;
    // Room made beforehand, untouched until used: a customer keeps fewer words than its line
    // has bytes but for a few words of numbers.
    std::vector<uint64_t>& kept = check.Kept.emplace_back();
    kept.reserve(std::min((end - at) / 4, size_t{kMaxCustomers} * kRecordWords / 2));
    while (at < end) {
        if (progress && number % 256 == 0) progress(static_cast<int>(number));
        ++number;
        const size_t start = at;
        record = fresh;
        const CLineKind kind = ReadLineAt(bytes, at, record, scratch);
        if (kind == CLineKind::Good) {
            check.Good.push_back(start);
            check.PlainCards = check.PlainCards || HasCardNumber(record);
            // Beyond what the store can hold the file is refused whole: nothing more to keep.
            if (check.Good.size() <= kMaxCustomers) KeepRecord(kept, record, freshWords);
        } else if (kind == CLineKind::Bad) {
            check.Problems.push_back(LineLabel(number) + scratch.Why);
        }
    }
    return check;
}

constexpr size_t kHalvedFile = 1 << 20;

}  // namespace

CCustomerTextCheck CheckCustomerText(std::string_view bytes, const std::function<void(int)>& progress) {
    size_t number = 0;
    // A file without double quotes ends a line at every LF: its second half is checked on a
    // thread of its own meanwhile, from the line that begins after the middle.
    size_t half = bytes.size();
    if (bytes.size() >= kHalvedFile && bytes.find('"') == std::string_view::npos) {
        const size_t lf = bytes.find('\n', bytes.size() / 2);
        if (lf != std::string_view::npos && lf + 1 < bytes.size()) half = lf + 1;
    }
    CCustomerTextCheck second;
    size_t secondLines = static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(half), '\n'));
    std::thread helper;
    if (half < bytes.size()) {
        try {
            helper = std::thread([&] { second = CheckLines(bytes, half, bytes.size(), secondLines, {}); });
        } catch (const std::system_error&) {
            half = bytes.size();
        }
    }
    CCustomerTextCheck check = CheckLines(bytes, 0, half, number, progress);
    if (helper.joinable()) {
        helper.join();
        number = secondLines;
        check.Good.insert(check.Good.end(), second.Good.begin(), second.Good.end());
        for (std::vector<uint64_t>& part : second.Kept) check.Kept.push_back(std::move(part));
        for (std::string& problem : second.Problems) check.Problems.push_back(std::move(problem));
        check.PlainCards = check.PlainCards || second.PlainCards;
    }
    if (check.Good.size() > kMaxCustomers) check.Kept = {};
    if (progress) progress(static_cast<int>(number));
    return check;
}

std::string StoreCheckedCustomers(std::string_view bytes, const CCustomerTextCheck& check) {
    unsigned cards = 0;
    size_t room = 0;
    CReadScratch scratch;
    const CCustomer fresh;
    size_t part = 0, kept = 0;  // the blocks are asked for in file order
    const bool whole = !check.Kept.empty();
    const CAddCustomersResult result = AddCustomerBlocks(
        check.Good.size(), check.PlainCards,
        [&](size_t first, CCustomer* block, size_t n) {
            for (size_t k = 0; k < n; ++k) {
                block[k] = fresh;
                if (whole) {
                    TakeRecord(check.Kept, part, kept, block[k]);
                } else {
                    size_t at = check.Good[first + k];
                    (void)ReadLineAt(bytes, at, block[k], scratch);
                }
            }
        },
        cards, room);
    return StoredText(result, check.Good.size(), room, check.Problems, cards);
}

std::string CustomerImportReport(const std::vector<std::string>& problems, unsigned cardsDropped) {
    std::string text;
    if (!problems.empty()) {
        text = "These lines of the customer file were not imported:\n\n";
        const size_t shown = std::min(problems.size(), kReportLines);
        for (size_t i = 0; i < shown; ++i) text += problems[i] + "\n";
        if (problems.size() > shown)
            text += "... and " + Counted(problems.size() - shown, "more line", "more lines") + "\n";
    }
    if (cardsDropped) {
        if (!text.empty()) text += "\n";
        text += Counted(cardsDropped, "card number", "card numbers") +
                " could not be stored safely on this register and " + (cardsDropped == 1 ? "was" : "were") +
                " left out.\n";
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

bool ReadCustomerSlots(CFile& records, const std::vector<CCustomerSlot>& slots,
                       const std::function<void(const CCustomer&)>& take) {
    std::vector<CCustomer> block(kReadBlock);
    for (size_t s = 0; s < slots.size();) {
        // The next run of slots that lies within one block of the file.
        const uint32_t first = slots[s].Slot;
        uint32_t last = first;
        size_t e = s;
        for (; e < slots.size() && slots[e].Slot >= first && slots[e].Slot < first + kReadBlock; ++e)
            last = std::max(last, slots[e].Slot);
        const auto bytes = static_cast<uint32_t>((last - first + 1) * sizeof(CCustomer));
        if (records.Seek(static_cast<int64_t>(first) * static_cast<int64_t>(sizeof(CCustomer)), CFile::begin) < 0 ||
            records.Read(block.data(), bytes) != bytes)
            return false;
        for (; s < e; ++s) {
            CCustomer& record = block[slots[s].Slot - first];
            record.TerminateTexts();
            if (record.Id == slots[s].Id) take(record);
        }
    }
    return true;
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
    const std::string zero = FormatNumber(0);
    // Room for a block's lines at their longest, made once and written straight into.
    const size_t mostLine = full ? kMostFullLine + 3 * zero.size() : kMostAddressLine;
    const std::unique_ptr<char[]> text(new char[kReadBlock * mostLine]);
    CLineOut line(text.get());
    int written = 0, inBlock = 0;
    bool ok = true;
    auto flush = [&] {
        ok = ok && out.Write(text.get(), static_cast<uint32_t>(line.End() - text.get()));
        line = CLineOut(text.get());
        inBlock = 0;
        if (progress) progress(written);
    };
    const bool read = ReadCustomerSlots(records, slots, [&](const CCustomer& record) {
        if (!ok) return;
        if (full)
            PutFullLine(line, record, zero);
        else
            PutAddressLine(line, record);
        ++written;
        if (++inBlock == static_cast<int>(kReadBlock)) flush();
    });
    flush();
    ok = ok && read;
    records.Close();
    out.Close();
    if (!ok || !ReplaceFile(temporary, path)) {
        (void)RemoveFile(temporary);
        failure = "The customers could not be written to " + path + ".\n\nThe file was not changed.";
        return false;
    }
    return true;
}

bool WriteCustomerTextFile(const std::string& path, const std::string& text, std::string& failure) {
    const std::string temporary = path + ".tmp";
    CFile out;
    int cause = 0;
    if (!out.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &cause)) {
        failure = "The file " + path + " could not be made: " + CFile::CauseText(cause) + "\n\nNothing was exported.";
        return false;
    }
    const bool ok = out.Write(text.data(), static_cast<uint32_t>(text.size()));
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
    const CAddCustomersResult result = AddCustomers(read.Customers, cards, room);
    return StoredText(result, read.Customers.size(), room, read.Problems, cards);
}
