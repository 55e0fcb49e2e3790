#include "store/stock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>


#include "platform/msgbox.h"
#include "platform/numformat.h"
#include "platform/numtext.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/progress.h"

namespace {

constexpr double kLargestUpdateNumber = 1e9;
constexpr int kListedLines = 15;  // per list of the update report: a screenful in all
constexpr int kLinesPerHold = 256;  // update lines received under one hold of the product files
constexpr auto kLongestHold = std::chrono::milliseconds(50);
constexpr const char* kUpdateReadText = "\r\nUpdate file read succesfully.\r\n";
constexpr const char* kWaitingHeader = "Item#\tDescription\tQuantity\tPrice\tCost";

// The value of the stock: its average cost, or the last cost while no average is kept.
double StockValue(const CProduct& p) { return p.AvgCost != 0 ? p.AvgCost : p.Cost; }

// Arrivals at a cost go through the one stock rule: onto oversold stock, or as a negative
// quantity, a blend with what is not on hand would give an average no unit ever cost.
void ReceiveInto(CProduct& stored, const CProduct& received) {
    if (received.Cost != 0) {
        CStockFigures figures{stored.Stock, static_cast<float>(StockValue(stored)), received.Cost};
        TakeFromStockFigures(figures, -received.Stock);
        stored.AvgCost = figures.Stock == 0 ? 0.0f : figures.AvgCost;
        stored.Cost = received.Cost;
        stored.Stock = figures.Stock;
    } else {
        stored.Stock = static_cast<float>(static_cast<double>(stored.Stock) + received.Stock);
    }
    if (received.Prices[0] != 0) stored.Prices[0] = received.Prices[0];
}

// Takes q out of the product at position p inside the held change, opening units of its
// linked bulk product when it runs out, and writes what changed.
bool TakeOut(CProductChange& change, int p, CProduct& product, float quantity) {
    if (product.Options & kProductService) return true;
    CStockFigures figures{product.Stock, product.AvgCost, product.Cost};
    TakeFromStockFigures(figures, quantity);
    product.Stock = figures.Stock;
    product.AvgCost = figures.AvgCost;

    // A case of one unit or less would drain the bulk product without filling this one.
    const uint16_t bulkNumber = product.Parts[0];
    const float perUnit = product.PartQtys[0];
    if (product.Stock <= 0 && (product.Options3 & kProductCase) && bulkNumber != 0 && perUnit > 1) {
        CProduct bulk;
        int b = change.FindByNumber(bulkNumber);
        if (b >= 0 && b != p && change.Read(b, bulk)) {
            bool opened = false;
            while (bulk.Stock >= 1 && product.Stock <= 0) {
                bulk.Stock -= 1;
                product.Stock += perUnit;
                opened = true;
            }
            if (opened && !change.Write(b, bulk)) return false;
        }
    }
    if (product.Stock == 0) product.AvgCost = 0;
    return change.Write(p, product);
}

enum class CReceived { Yes, NotFound, Failed };

// Receives one product record (item number, quantity, cost, price 1) inside a held change.
CReceived ReceiveIn(CProductChange& change, const CProduct& received) {
    const int p = change.FindByItemNumberNoCase(FieldText(received.ItemNumber));
    if (p < 0) return CReceived::NotFound;
    CProduct stored;
    if (!change.Read(p, stored)) return CReceived::Failed;
    if (stored.Options & kProductService) return CReceived::Yes;
    ReceiveInto(stored, received);
    return change.Write(p, stored) ? CReceived::Yes : CReceived::Failed;
}

void ShowIfAny(const std::string& text) {
    if (!text.empty()) AfxMessageBox(text);
}

// ---- the "Update" file ----

bool HasDigit(std::string_view text, bool nonZero) {
    return std::any_of(text.begin(), text.end(), [nonZero](char c) { return c >= (nonZero ? '1' : '0') && c <= '9'; });
}

// A number field: the decimal point form the files are meant to hold, or the locale's number
// text that the stock window's transfer writes. Empty reads as 0. Returns why it is refused, or
// null.
const char* ReadUpdateNumber(const std::string& text, float& value) {
    double v = 0;
    if (!text.empty() && !ParseDouble(text, v)) {
        if (!HasDigit(text, false)) return "is not a number";
        // Read as the locale's number text is read everywhere (through the four-decimal
        // currency type), straight from the locale: the store lies below the formatters.
        int64_t currency = 0;
        v = ParseLocaleCurrency(text, currency) ? static_cast<float>(LeadingDouble(CurrencyText(currency))) : 0.0f;
        if (v == 0 && HasDigit(text, true)) return "is not a number";
    }
    if (!std::isfinite(v) || std::fabs(v) > kLargestUpdateNumber) return "is out of range";
    value = static_cast<float>(v);
    return nullptr;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool HeaderNames(const std::string& field, const std::string& term, const char* word) {
    const std::string name = Trim(field);
    return !name.empty() && (AnsiEqualNoCase(name, word) || AnsiEqualNoCase(name, Trim(term)));
}

struct CUpdateColumns {
    int Price = 3;
    int Cost = 4;
};

// Fourth and fifth fields: price then cost unless the header row names them cost then price.
CUpdateColumns ChooseColumns(const std::vector<std::string>& header, const CUpdateHeaderWords& words) {
    CUpdateColumns columns;
    auto at = [&](size_t i) { return i < header.size() ? header[i] : std::string(); };
    if (HeaderNames(at(3), words.Cost, "Cost") || HeaderNames(at(4), words.Price, "Price")) {
        columns.Cost = 3;
        columns.Price = 4;
    }
    return columns;
}

// Fills a received record from one line; an empty text when the line is good, else why not.
std::string ReadUpdateLine(const std::vector<std::string>& fields, const CUpdateColumns& columns, CProduct& r) {
    auto at = [&](int i) { return i < static_cast<int>(fields.size()) ? fields[i] : std::string(); };
    const std::string item = at(0);
    const std::string description = at(1);
    if (item.empty()) return "no Item#";
    if (item.size() >= sizeof r.ItemNumber) return "Item# longer than 17 characters";
    if (description.size() >= sizeof r.Description) return "description longer than 49 characters";
    float quantity = 0, price = 0, cost = 0;
    if (const char* why = ReadUpdateNumber(at(2), quantity)) return std::string("the quantity ") + why;
    if (const char* why = ReadUpdateNumber(at(columns.Price), price)) return std::string("the price ") + why;
    if (const char* why = ReadUpdateNumber(at(columns.Cost), cost)) return std::string("the cost ") + why;
    SetFieldText(r.ItemNumber, item);
    SetFieldText(r.Description, description);
    r.Stock = quantity;
    r.Prices[0] = price;
    r.Cost = cost;
    return {};
}

// Lines ending in a line feed, split at tabs, carriage returns dropped. Text after the last
// line feed is a line too (unless wholeLinesOnly): the update file is deleted once applied, so
// nothing in it may be left out.
std::vector<std::vector<std::string>> SplitLines(const std::string& bytes, bool wholeLinesOnly = false) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> fields(1);
    for (char c : bytes) {
        if (c == '\r') continue;
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\n') {
            lines.push_back(std::move(fields));
            fields.assign(1, std::string());
        } else {
            fields.back() += c;
        }
    }
    if (!wholeLinesOnly && (fields.size() > 1 || !fields[0].empty())) lines.push_back(std::move(fields));
    return lines;
}

bool IsBlankLine(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trim(f).empty(); });
}

}  // namespace

CStockFileRead ReadStockFile(const std::string& bytes, const CUpdateHeaderWords& words, bool wholeLinesOnly) {
    CStockFileRead read;
    const auto lines = SplitLines(bytes, wholeLinesOnly);
    if (lines.empty()) return read;
    const CUpdateColumns columns = ChooseColumns(lines[0], words);
    for (size_t n = 1; n < lines.size(); ++n) {
        if (IsBlankLine(lines[n])) continue;
        CProduct line;
        const std::string why = ReadUpdateLine(lines[n], columns, line);
        if (!why.empty()) {
            read.Bad.push_back("Line " + std::to_string(n + 1) + ": " + why);
            continue;
        }
        read.Lines.push_back({FieldText(line.ItemNumber), FieldText(line.Description), line.Stock, line.Prices[0],
                              line.Cost});
    }
    return read;
}

bool ReadStockNumber(const std::string& text, float& value) { return ReadUpdateNumber(text, value) == nullptr; }

void TakeFromStockFigures(CStockFigures& product, float q) {
    // Units leaving are valued at the average cost, so the average of what stays is unchanged.
    // Units put back join what is on hand at the product's cost; on oversold (negative) stock
    // there is nothing on hand to average with, and the blend could turn negative.
    if (q < 0 && product.Stock - q != 0) {
        if (product.Stock > 0) {
            float value = product.AvgCost != 0 ? product.AvgCost : product.Cost;
            product.AvgCost = (value * product.Stock - q * product.Cost) / (product.Stock - q);
        } else if (product.Stock - q > 0) {
            product.AvgCost = product.Cost;
        }
    }
    product.Stock = product.Stock - q;
}

bool CProduct::Receive() {
    const std::string item = FieldText(ItemNumber);
    std::string failure, pending;
    bool found = true;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            const CReceived received = ReceiveIn(change, *this);
            found = received != CReceived::NotFound;
            ok = received == CReceived::Yes;
            pending = change.Close();
        }
    }
    ShowIfAny(pending);
    if (!failure.empty()) {
        AfxMessageBox(failure);
        return false;
    }
    if (!found) {
        AfxMessageBox("Not Found\n\nItem# " + item + "\nDescription: " + FieldText(Description) + "\n");
        return false;
    }
    return ok;
}

bool CProduct::TakeFromStock(float quantity) {
    std::string failure, pending;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            // The stored record, not this copy: another register's stock change stays.
            int p = change.FindByNumber(ProductNumber);
            CProduct stored;
            if (p >= 0 && change.Read(p, stored)) {
                ok = TakeOut(change, p, stored, quantity);
                *this = stored;
            }
            pending = change.Close();
        }
    }
    ShowIfAny(pending);
    ShowIfAny(failure);
    return ok;
}

bool AdjustProductStock(const std::string& itemNumber, float quantity) {
    std::string failure, pending;
    bool found = false;
    bool ok = false;
    {
        CProductChange change;
        if (change.Open(failure)) {
            int p = change.FindByItemNumberNoCase(itemNumber);
            CProduct stored;
            found = p >= 0;
            if (found && change.Read(p, stored)) ok = TakeOut(change, p, stored, quantity);
            pending = change.Close();
        }
    }
    ShowIfAny(pending);
    if (!failure.empty()) {
        AfxMessageBox(failure);
        return false;
    }
    if (!found) AfxMessageBox(kProductNotFoundText);
    return ok;
}

float CProduct::StockWithLinked() const {
    double stock = Stock;
    if ((Options3 & kProductCase) && Parts[0] != 0) {
        CProduct bulk;
        if (bulk.ReadByNumber(Parts[0])) stock += static_cast<double>(bulk.Stock) * PartQtys[0];
    }
    return static_cast<float>(stock);
}

float CProduct::PriceOfLevel(int level) const {
    if (level == 6) return Cost;
    if (level < 0 || level > 5) return 0;
    for (int k = level; k >= 0; --k)
        if (Prices[k] > 0) return Prices[k];
    return Prices[0];
}

namespace {

// Hidden products count: the category test looks at no option bit.
template <class Visit>
void ForEachCounted(uint8_t department, Visit visit) {
    bool byDepartment;
    {
        std::lock_guard head(HeadMutex);
        byDepartment = Head.ShowDepartmentButtons;
    }
    std::lock_guard lock(ProductIndexMutex());
    const int count = std::min<int>(ProductIndex.Count, static_cast<int>(ProductSummaries.size()));
    for (int n = 0; n < count; ++n) {
        const auto& s = ProductSummaries[n];
        if (!byDepartment || s.Department == department)
            if (visit(s.Category)) return;
    }
}

}  // namespace

bool IsCategoryUsed(uint8_t category, uint8_t department) {
    bool used = false;
    ForEachCounted(department, [&](uint8_t c) { return used = c == category; });
    return used;
}

std::bitset<256> UsedCategories(uint8_t department) {
    std::bitset<256> used;
    ForEachCounted(department, [&](uint8_t c) {
        used.set(c);
        return false;
    });
    return used;
}

bool IsVendorUsed(uint8_t vendor) {
    int count = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        count = ProductIndex.Count;
    }
    CFile file;
    // A file that cannot be read says nothing: the supplier is kept, as in use.
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Products"), OpenFlags::ReadShared) != 0) return true;
    constexpr int kBlock = 256;
    std::vector<CProduct> block(kBlock);
    count = static_cast<int>(std::min<int64_t>(count, file.GetLength() / static_cast<int64_t>(sizeof(CProduct))));
    for (int done = 0; done < count;) {
        const int want = std::min(kBlock, count - done);
        const uint32_t got = file.Read(block.data(), static_cast<uint32_t>(want * sizeof(CProduct)));
        const int whole = static_cast<int>(got / sizeof(CProduct));
        for (int i = 0; i < whole; ++i)
            for (uint8_t v : block[i].Vendors)
                if (v == vendor) return true;
        if (whole < want) break;
        done += want;
    }
    return false;
}

bool AddMatrixRecord(CProduct& templ) {
    const std::string path = LocalSet.GetFileName("Matrix");
    CFile file;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite, [](CFile& made) {
        CMatrixFileHeader fresh{0, 1};
        return made.Write(&fresh, sizeof fresh) && made.SeekToBegin() == 0;
    });
    if (cause != 0) return false;

    CMatrixFileHeader header{0, 1};
    file.Read(&header, sizeof header);
    const int64_t stored = std::max<int64_t>(0, (file.GetLength() - 4) / static_cast<int64_t>(sizeof(CProduct)));
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, stored));
    // Both are 16-bit: refuse rather than wrap to a number already given.
    if (header.Count == 0xFFFF || header.NextNumber == 0) {
        file.Close();
        AfxMessageBox(kMatrixFullText);
        return false;
    }
    const uint16_t saved = templ.ProductNumber;
    templ.ProductNumber = header.NextNumber;
    const int p = header.Count;
    header.NextNumber = static_cast<uint16_t>(header.NextNumber == 0xFFFF ? 0 : header.NextNumber + 1);
    ++header.Count;
    bool ok = file.Seek(4 + p * static_cast<int64_t>(sizeof(CProduct)), CFile::begin) >= 0 && file.Write(&templ, sizeof templ);
    ok = ok && file.SeekToBegin() >= 0 && file.Write(&header, sizeof header);
    file.Close();
    if (!ok) templ.ProductNumber = saved;
    return ok;
}

std::string PrinterList(uint8_t bits) {
    std::string text;
    for (int k = 0; k < 6; ++k) {
        if (!(bits & (1 << k))) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(k + 1);
    }
    return text;
}

namespace {

// Flags of a product the out-of-stock list never shows.
constexpr uint8_t kNotListedFlags = 0x01 | 0x04 | 0x80;

}  // namespace

std::vector<CLowStock> OutOfStockProducts(bool& full) {
    full = false;
    std::vector<CLowStock> found;
    std::lock_guard lock(ProductIndexMutex());
    (void)ScanProducts(0, [&](int n, const CProduct& product) {
        if (n >= static_cast<int>(ProductSummaries.size()) || (ProductSummaries[n].Options & kNotListedFlags)) return true;
        if (!(product.Stock < 1)) return true;
        if (static_cast<int>(found.size()) == kStockListLimit) {
            full = true;
            return false;
        }
        found.push_back({FieldText(product.ItemNumber), FieldText(product.Description), product.Stock, product.Prices[0]});
        return true;
    });
    return found;
}

std::vector<CLowStock> ProductsWithItemText(const std::string& text, bool& full) {
    full = false;
    std::vector<CLowStock> found;
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    for (int n = 0; n < ProductIndex.Count && n < static_cast<int>(ProductSummaries.size()); ++n) {
        const CProductSummary& summary = ProductSummaries[n];
        if (summary.Options & kNotListedFlags) continue;
        const std::string item = FieldText(ProductIndexEntries[n].ItemNumber);
        if (item.find(text) == std::string::npos) continue;
        if (static_cast<int>(found.size()) == kStockListLimit) {
            full = true;
            break;
        }
        found.push_back({item, FieldText(summary.Description), summary.Stock, summary.Price});
    }
    return found;
}

std::vector<CLowStock> LowStockProducts() {
    std::vector<CLowStock> found;
    std::lock_guard lock(ProductIndexMutex());
    RefreshProductIndex();
    for (int n = 0; n < ProductIndex.Count && static_cast<int>(found.size()) < kLowStockListLimit; ++n) {
        if (!(ProductSummaries[n].Options & kProductInventoryPriority)) continue;
        CProduct product;
        if (!product.ReadAt(n) || !(product.OrderPoint > product.Stock)) continue;
        found.push_back({FieldText(product.ItemNumber), FieldText(product.Description), product.Stock, product.Prices[0]});
    }
    return found;
}

namespace {

// What applying one or more claimed update files came to.
struct CUpdateRun {
    int Lines = 0;
    int Applied = 0;
    std::vector<std::string> Waiting;   // lines kept for the next start, in the waiting file's columns
    std::vector<std::string> Unknown;   // "item  description" of lines whose item is not in the store, left out
    std::vector<std::string> Bad;       // "Line n: why" of lines that can never apply
    std::string StoreFailure;           // why the product files could not be held or written
};

std::string Join(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

// A waiting line in the columns of the waiting file's header, whatever order its own file had.
std::string WaitingLine(const std::vector<std::string>& fields, const CUpdateColumns& columns) {
    auto at = [&](int i) { return i < static_cast<int>(fields.size()) ? fields[i] : std::string(); };
    return Join({at(0), at(1), at(2), at(columns.Price), at(columns.Cost)});
}

// Reads a claimed file and receives its lines, a batch at a time under one hold of the product
// files, so that other registers wait no longer than a moment. Once the files cannot be held,
// every later line waits.
void ApplyClaimed(const std::string& claimed, const CUpdateHeaderWords& words, CProgress& progress, CUpdateRun& run) {
    CFile file;
    if (LocalSet.OpenFile(file, claimed, OpenFlags::ReadShared) != 0) return;
    std::string bytes(static_cast<size_t>(std::max<int64_t>(0, file.GetLength())), '\0');
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    file.Close();

    const auto lines = SplitLines(bytes);
    if (lines.empty()) return;
    const CUpdateColumns columns = ChooseColumns(lines[0], words);
    const int total = static_cast<int>(lines.size()) - 1;
    progress.Start(std::max(total, 1), 0, "Applying Update File");
    bool holdable = run.StoreFailure.empty();
    for (size_t n = 1; n < lines.size();) {
        CProductChange change;
        std::string failure;
        const bool held = holdable && change.Open(failure);
        if (!held && holdable) {
            holdable = false;
            run.StoreFailure = failure;
        }
        const auto until = std::chrono::steady_clock::now() + kLongestHold;
        auto more = [&](int batch) {
            return !held || batch == 0 || (batch < kLinesPerHold && std::chrono::steady_clock::now() < until);
        };
        for (int batch = 0; n < lines.size() && more(batch); ++n, ++batch) {
            progress.SetPos(static_cast<int32_t>(n), 0);
            const auto& fields = lines[n];
            if (IsBlankLine(fields)) continue;
            ++run.Lines;
            CProduct received;
            const std::string why = ReadUpdateLine(fields, columns, received);
            if (!why.empty()) {
                run.Bad.push_back("Line " + std::to_string(n + 1) + ": " + why);
                continue;
            }
            const CReceived outcome = held ? ReceiveIn(change, received) : CReceived::Failed;
            if (outcome == CReceived::Yes) {
                ++run.Applied;
                continue;
            }
            // An item the store does not have is reported and its line dropped: it would only
            // come back at every start. A line the files could not take waits for the next.
            if (outcome == CReceived::NotFound) {
                run.Unknown.push_back(FieldText(received.ItemNumber) + "  " + FieldText(received.Description));
                continue;
            }
            run.Waiting.push_back(WaitingLine(fields, columns));
            if (run.StoreFailure.empty()) run.StoreFailure = "A product record could not be written.";
        }
        const std::string pending = change.Close();
        if (!pending.empty() && run.StoreFailure.empty()) run.StoreFailure = pending;
    }
    progress.SetPos(std::max(total, 1), 0);
}

// Writes the waiting lines as a new update file and puts it in place of the one that was
// claimed; false when another update file has arrived there meanwhile.
bool GiveBackWaiting(const std::string& path, const std::string& kept, const std::vector<std::string>& waiting) {
    RemoveFile(kept);
    CFile file;
    if (LocalSet.OpenOrCreate(file, kept, OpenFlags::ReadWrite) != 0) return false;
    std::string text = std::string(kWaitingHeader) + "\n";
    for (const auto& line : waiting) text += line + "\n";
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size())) && file.Flush();
    file.Close();
    return written && RenameFile(kept, path);
}

void AppendList(std::string& text, const char* title, const std::vector<std::string>& items) {
    if (items.empty()) return;
    text += "\n\n" + std::string(title) + " (" + std::to_string(items.size()) + "):\n";
    for (size_t i = 0; i < items.size() && i < kListedLines; ++i) text += items[i] + "\n";
    if (items.size() > kListedLines) text += "... and " + std::to_string(items.size() - kListedLines) + " more\n";
}

size_t LeftOut(const CUpdateRun& run) { return run.Unknown.size() + run.Bad.size(); }

std::string Report(const CUpdateRun& run, const std::string& keptIn) {
    if (run.Waiting.empty() && LeftOut(run) == 0) return kUpdateReadText;
    std::string text = "Update file read: " + std::to_string(run.Applied) + " of " + std::to_string(run.Lines) +
                       " lines were applied";
    if (!run.Waiting.empty()) text += ", " + std::to_string(run.Waiting.size()) + " wait for the next start";
    if (LeftOut(run) != 0) text += ", " + std::to_string(LeftOut(run)) + " were left out";
    text += ".";
    if (!run.StoreFailure.empty()) text += "\n\nThe product files could not be written:\n" + run.StoreFailure;
    AppendList(text, "Item numbers not in the store", run.Unknown);
    AppendList(text, "Lines that can never apply, left out", run.Bad);
    if (!keptIn.empty())
        text += "\n\nThe waiting lines could not be put back as the update file; they are kept in " + keptIn + ".";
    return text;
}

}  // namespace

bool ApplyUpdateFile(CUpdateOutcome* outcome, CProgress* progress, const CUpdateHeaderWords& words) {
    CWaitCursor wait;
    const std::string path = LocalSet.GetFileName("Update");
    std::vector<std::string> claimed(1);
    if (!ClaimFile(path, claimed[0])) return false;
    std::unique_ptr<CProgress> own;
    if (!progress) {
        own = NewProgress();
        progress = own.get();
    }
    CUpdateRun run;
    ApplyClaimed(claimed[0], words, *progress, run);

    // Lines that did not apply are never lost: with nothing applied or left out the claimed file
    // goes back as it came; otherwise a file of the waiting lines takes its place. An update file
    // that arrived meanwhile is applied too before that is tried again.
    std::string keptIn;
    if (run.Applied == 0 && LeftOut(run) == 0 && !run.Waiting.empty() && RenameFile(claimed[0], path)) {
        claimed.clear();
    } else if (!run.Waiting.empty()) {
        const std::string kept = claimed[0] + ".waiting";
        bool placed = GiveBackWaiting(path, kept, run.Waiting);
        for (int round = 0; !placed && round < 5; ++round) {
            std::string next;
            if (!ClaimFile(path, next)) {
                placed = GiveBackWaiting(path, kept, run.Waiting);
                continue;
            }
            claimed.push_back(next);
            ApplyClaimed(next, words, *progress, run);
            placed = GiveBackWaiting(path, kept, run.Waiting);
        }
        if (!placed && FileExists(kept)) {
            keptIn = kept;
        } else if (!placed) {
            keptIn = claimed[0];  // nothing could be written: the claimed file stays as it is
            claimed.clear();
        }
    }
    for (const auto& file : claimed) RemoveFile(file);
    own.reset();  // the window goes before the outcome is shown

    CUpdateOutcome result{run.Applied, static_cast<int>(run.Waiting.size()), static_cast<int>(LeftOut(run)),
                          Report(run, keptIn)};
    if (outcome)
        *outcome = result;
    else
        AfxMessageBox(result.Message);
    return true;
}

bool ClaimFile(const std::string& path, std::string& claimed) {
    for (int n = 1; n <= 100; ++n) {
        claimed = path + ".applying" + (n > 1 ? std::to_string(n) : std::string());
        if (RenameFile(path, claimed)) return true;
        if (!FileExists(claimed)) return false;  // the file itself is gone (or was never there)
    }
    return false;
}
