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
#include "store/stock_journal.h"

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

CStockTaken TakeOutOfStock(CProductChange& change, const std::string& itemNumber, float quantity) {
    const int p = change.FindByItemNumberNoCase(itemNumber);
    if (p < 0) return CStockTaken::NotFound;
    CProduct stored;
    return change.Read(p, stored) && TakeOut(change, p, stored, quantity) ? CStockTaken::Taken : CStockTaken::Failed;
}

bool AdjustProductStock(const std::string& itemNumber, float quantity) {
    std::string failure, pending;
    CStockTaken taken = CStockTaken::Failed;
    {
        CProductChange change;
        if (change.Open(failure)) {
            taken = TakeOutOfStock(change, itemNumber, quantity);
            pending = change.Close();
        }
    }
    ShowIfAny(pending);
    if (!failure.empty()) {
        AfxMessageBox(failure);
        return false;
    }
    if (taken == CStockTaken::NotFound) AfxMessageBox(kProductNotFoundText);
    return taken == CStockTaken::Taken;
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

// ---- a claimed update file's progress ----
//
// Beside each claimed file lies its progress ("<claimed>.done"): the first line holds the number
// of its lines handled (the header row is line 0), or "kept" and the name of the file its waiting
// lines were written to, to be given back; the waiting lines follow. Each batch of lines goes
// into stock as one stock change with the progress, so that a stop leaves them agreeing, and the
// next run goes on where it stopped. The progress is made, and held open, before the update
// file is claimed, and is held while the claimed file is worked on: a claimed file without one
// is an earlier run's, whose lines may all be in stock, and is never applied again; one whose
// progress another register holds is that register's.
constexpr const char* kKeptMark = "kept";
constexpr int kClaimNames = 100;

struct CUpdateProgress {
    size_t Handled = 1;
    std::string KeptIn;  // the name (in the claimed file's folder) of the file holding the waiting lines
    std::vector<std::string> Waiting;
};

struct CClaimed {
    std::string Name;
    std::unique_ptr<CFile> Progress;  // held alone for the whole run
    CUpdateProgress Done;              // as the run found it
    bool Fresh = true;                 // claimed by this run, not left by a stop
};

std::string ClaimedName(const std::string& path, int n) {
    return path + ".applying" + (n > 1 ? std::to_string(n) : std::string());
}
std::string ProgressPath(const std::string& claimed) { return claimed + ".done"; }
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

std::string ProgressText(const CUpdateProgress& progress) {
    std::string text = progress.KeptIn.empty() ? std::to_string(progress.Handled)
                                               : std::string(kKeptMark) + "\t" + progress.KeptIn;
    text += "\n";
    for (const std::string& line : progress.Waiting) text += line + "\n";
    return text;
}

// The lines of a text, each without its line feed and carriage return.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const auto& fields : SplitLines(text, true)) lines.push_back(Join(fields));
    return lines;
}

std::string ReadWhole(CFile& file) {
    std::string bytes(static_cast<size_t>(std::max<int64_t>(0, file.GetLength())), '\0');
    if (file.SeekToBegin() != 0) return {};
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

bool ReadProgress(CFile& file, CUpdateProgress& progress) {
    std::vector<std::string> lines = TextLines(ReadWhole(file));
    if (lines.empty()) return false;
    const std::string& first = lines[0];
    if (first.starts_with(std::string(kKeptMark) + "\t")) {
        progress.KeptIn = first.substr(std::strlen(kKeptMark) + 1);
    } else {
        double handled = 0;
        if (!ParseDouble(first, handled) || handled < 1 || handled != std::floor(handled)) return false;
        progress.Handled = static_cast<size_t>(handled);
    }
    progress.Waiting.assign(lines.begin() + 1, lines.end());
    return true;
}

bool WriteProgress(CFile& file, const CUpdateProgress& progress) {
    const std::string text = ProgressText(progress);
    return file.SeekToBegin() == 0 && file.Write(text.data(), static_cast<uint32_t>(text.size())) &&
           file.SetLength(static_cast<int64_t>(text.size())) && file.Flush();
}

// The progress file held alone in one try: false when there is none or another register holds it.
bool HoldProgress(const std::string& path, CFile& file) { return file.Open(path, OpenFlags::ReadWrite); }

// Claims the update file under the first free name, its progress made and held first.
bool ClaimUpdateFile(const std::string& path, CClaimed& claimed) {
    if (!FileExists(path)) return false;
    for (int n = 1; n <= kClaimNames; ++n) {
        const std::string name = ClaimedName(path, n);
        auto progress = std::make_unique<CFile>();
        // Made only where none is: another register's claim (or a stop's) keeps its own.
        if (FileExists(name) || !progress->Open(ProgressPath(name), OpenFlags::CreateReadWrite | CFile::modeCreateNew))
            continue;
        if (WriteProgress(*progress, {}) && RenameFile(path, name)) {
            claimed = {name, std::move(progress), {}, true};
            return true;
        }
        RemoveFile(ProgressPath(name));
        if (!FileExists(path)) return false;  // another register claimed it first
    }
    return false;
}

// The claimed files a stop left, with the progress of each, held; a progress left without its
// claimed file goes.
std::vector<CClaimed> TakeStoppedClaims(const std::string& path) {
    std::vector<CClaimed> stopped;
    for (int n = 1; n <= kClaimNames; ++n) {
        const std::string name = ClaimedName(path, n);
        auto progress = std::make_unique<CFile>();
        if (!FileExists(ProgressPath(name)) || !HoldProgress(ProgressPath(name), *progress)) continue;
        CUpdateProgress done;
        if (!FileExists(name) || !ReadProgress(*progress, done)) {
            // A claim that stopped before its rename, or whose run ended before it could go.
            if (!FileExists(name)) RemoveFile(ProgressPath(name));
            continue;
        }
        stopped.push_back({name, std::move(progress), done, false});
    }
    return stopped;
}

// Reads a claimed file and receives its lines from where its progress stands, a batch at a time
// under one hold of the product files, so that other registers wait no longer than a moment;
// each batch is one stock change with the progress. Once the files cannot be held, every later
// line waits. Lines whose batch could not be stored wait too.
void ApplyClaimed(CClaimed& claimed, const CUpdateHeaderWords& words, CProgress& progress, CUpdateRun& run) {
    CFile file;
    if (LocalSet.OpenFile(file, claimed.Name, OpenFlags::ReadShared) != 0) return;
    const std::string bytes = ReadWhole(file);
    file.Close();

    const auto lines = SplitLines(bytes);
    CUpdateProgress done = claimed.Done;
    if (!done.KeptIn.empty()) {
        // Its waiting lines were written to be given back: they are given back with this run's.
        done.KeptIn.clear();
        done.Handled = std::max<size_t>(lines.size(), 1);
        done.Waiting.clear();
    }
    if (lines.empty()) return;
    const CUpdateColumns columns = ChooseColumns(lines[0], words);
    const int total = static_cast<int>(lines.size()) - 1;
    progress.Start(std::max(total, 1), 0, "Applying Update File");
    bool holdable = run.StoreFailure.empty();
    for (size_t n = done.Handled; n < lines.size();) {
        CProductChange change;
        std::string failure;
        const bool held = holdable && change.Open(failure);
        if (!held && holdable) {
            holdable = false;
            run.StoreFailure = failure;
        }
        if (held) change.Stage();
        const auto until = std::chrono::steady_clock::now() + kLongestHold;
        auto more = [&](int batch) {
            return !held || batch == 0 || (batch < kLinesPerHold && std::chrono::steady_clock::now() < until);
        };
        std::vector<std::string> received;  // this batch's, as waiting lines
        for (int batch = 0; n < lines.size() && more(batch); ++n, ++batch) {
            progress.SetPos(static_cast<int32_t>(n), 0);
            const auto& fields = lines[n];
            if (IsBlankLine(fields)) continue;
            ++run.Lines;
            CProduct line;
            const std::string why = ReadUpdateLine(fields, columns, line);
            if (!why.empty()) {
                run.Bad.push_back("Line " + std::to_string(n + 1) + ": " + why);
                continue;
            }
            const CReceived outcome = held ? ReceiveIn(change, line) : CReceived::Failed;
            if (outcome == CReceived::Yes) {
                received.push_back(WaitingLine(fields, columns));
                continue;
            }
            // An item the store does not have is reported and its line dropped: it would only
            // come back at every start. A line the files could not take waits for the next.
            if (outcome == CReceived::NotFound) {
                run.Unknown.push_back(FieldText(line.ItemNumber) + "  " + FieldText(line.Description));
                continue;
            }
            done.Waiting.push_back(WaitingLine(fields, columns));
            if (run.StoreFailure.empty()) run.StoreFailure = "A product record could not be written.";
        }
        if (held) {
            CUpdateProgress after = done;
            after.Handled = n;
            const std::vector<CJournalFile> files = {
                {ProgressPath(claimed.Name), ProgressText(after), true, claimed.Progress.get()}};
            if (change.Commit("the update file " + claimed.Name, files, failure) == CProductChange::Committed::NotMade) {
                holdable = false;
                if (run.StoreFailure.empty()) run.StoreFailure = failure;
                done.Waiting.insert(done.Waiting.end(), received.begin(), received.end());
                received.clear();
            } else {
                done.Handled = n;
            }
        }
        run.Applied += static_cast<int>(received.size());
        const std::string pending = change.Close();
        if (!pending.empty() && run.StoreFailure.empty()) run.StoreFailure = pending;
    }
    run.Waiting.insert(run.Waiting.end(), done.Waiting.begin(), done.Waiting.end());
    progress.SetPos(std::max(total, 1), 0);
}

// The waiting lines of claimed files that a stop left given back but not gone, each file once.
void TakeKeptLines(const std::vector<CClaimed>& claimed, CUpdateRun& run) {
    std::vector<std::string> read;
    for (const CClaimed& c : claimed) {
        if (c.Done.KeptIn.empty() || std::find(read.begin(), read.end(), c.Done.KeptIn) != read.end()) continue;
        read.push_back(c.Done.KeptIn);
        CFile kept;
        if (LocalSet.OpenFile(kept, FolderOf(c.Name) + c.Done.KeptIn, OpenFlags::ReadShared) != 0) continue;
        const std::vector<std::string> lines = TextLines(ReadWhole(kept));
        if (!lines.empty()) run.Waiting.insert(run.Waiting.end(), lines.begin() + 1, lines.end());
    }
}

// Writes the waiting lines as the file kept (whole, in one step), marks every claimed file's
// progress as given back to it, and puts it in place of the update file; false when another
// update file has arrived there meanwhile.
bool GiveBackWaiting(const std::string& path, const std::string& kept, const std::vector<std::string>& waiting,
                     const std::vector<CClaimed>& claimed) {
    const std::string fresh = kept + ".new";
    RemoveFile(fresh);
    CFile file;
    if (LocalSet.OpenOrCreate(file, fresh, OpenFlags::ReadWrite) != 0) return false;
    std::string text = std::string(kWaitingHeader) + "\n";
    for (const auto& line : waiting) text += line + "\n";
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size())) && file.Flush();
    file.Close();
    if (!written || !ReplaceFile(fresh, kept)) return false;
    for (const CClaimed& c : claimed) {
        CUpdateProgress given;
        given.KeptIn = kept.substr(FolderOf(kept).size());
        if (!WriteProgress(*c.Progress, given)) return false;
    }
    return RenameFile(kept, path);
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
    // Files that a stop left claimed go first, from where they stopped.
    std::vector<CClaimed> claimed = TakeStoppedClaims(path);
    CClaimed fresh;
    if (ClaimUpdateFile(path, fresh)) claimed.push_back(std::move(fresh));
    if (claimed.empty()) return false;
    std::unique_ptr<CProgress> own;
    if (!progress) {
        own = NewProgress();
        progress = own.get();
    }
    CUpdateRun run;
    TakeKeptLines(claimed, run);
    for (CClaimed& c : claimed) ApplyClaimed(c, words, *progress, run);

    // Lines that did not apply are never lost: a file of which nothing applied or was left out
    // goes back as it came; otherwise a file of the waiting lines takes its place. An update file
    // that arrived meanwhile is applied too before that is tried again. When none of that works,
    // the claimed files and their progress stay for the next run to finish.
    std::string keptIn;
    bool asItCame = false, placed = true;
    if (claimed.size() == 1 && claimed[0].Fresh && run.Applied == 0 && LeftOut(run) == 0 && !run.Waiting.empty() &&
        RenameFile(claimed[0].Name, path)) {
        asItCame = true;
    } else if (!run.Waiting.empty()) {
        const std::string kept = claimed[0].Name + ".waiting";
        placed = GiveBackWaiting(path, kept, run.Waiting, claimed);
        for (int round = 0; !placed && round < 5; ++round) {
            CClaimed next;
            if (ClaimUpdateFile(path, next)) {
                claimed.push_back(std::move(next));
                ApplyClaimed(claimed.back(), words, *progress, run);
            }
            placed = GiveBackWaiting(path, kept, run.Waiting, claimed);
        }
        if (!placed) keptIn = FileExists(kept) ? kept : claimed[0].Name;
    }
    // Each claimed file goes before its progress, so that one that could not be deleted is
    // never taken for a claim to finish.
    for (const CClaimed& c : claimed) {
        if (!placed) break;
        if (!asItCame) RemoveFile(c.Name);
        if (!FileExists(c.Name)) RemoveFile(ProgressPath(c.Name));
    }
    claimed.clear();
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
