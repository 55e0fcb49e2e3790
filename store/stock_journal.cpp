/*
 * Turns a stock change into journal bytes and back, so that a change which stopped partway can be
 * finished later. An entry is laid out as mark, header counts, text, product records, files, sale
 * part, sum and done byte; the Put functions write that order and the reading functions must
 * follow it exactly. Entries chain together, each naming the sum of the one before, and reading
 * stops at the first that is damaged or does not follow on. File paths are stored relative to
 * folders looked up from LocalSet on each side. The last functions work on the journal file
 * itself, the files it carries and the texts for the shop.
 */
#include "store/stock_journal.h"

#include <cstring>

#include "platform/file.h"
#include "platform/program.h"
#include "store/localset.h"

namespace {

// Starts every entry, and DecodeAt refuses bytes that begin otherwise; a changed layout therefore
// needs another mark, or old entries would be read with the wrong fields.
constexpr char kMark[4] = {'T', 'S', 'J', '1'};
constexpr char kInDataFolder = 'D';
constexpr char kBesideDataFolder = 'U';  // the folder of the "Update" file, the data folder's parent
constexpr char kAsGiven = 'A';

// Copies the value's memory as it stands, so the argument's type sets how many bytes go out.
// Changing the type of a journalled field changes the format, and the matching Get must use the
// same type.
template <typename T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
    Put(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Reads what was put, in order, from at; every read past the end fails and leaves the reader
// failed.
class CReader {
public:
    // The start must not lie past the end of the bytes, because the room left is found by an
    // unsigned subtraction. The reader keeps a reference, so the string has to outlive it.
    CReader(const std::string& bytes, size_t at) : Bytes(bytes), At(at) {}
    template <typename T>
    bool Get(T& value) {
        if (Bytes.size() - At < sizeof value) return false;
        std::memcpy(&value, Bytes.data() + At, sizeof value);
        At += sizeof value;
        return true;
    }
    bool GetBytes(std::string& text, size_t size) {
        // Comparing with the room left, rather than adding size to At, keeps a huge length in
        // damaged bytes from wrapping round and passing.
        if (Bytes.size() - At < size) return false;
        text.assign(Bytes, At, size);
        At += size;
        return true;
    }
    bool GetText(std::string& text) {
        uint32_t size = 0;
        return Get(size) && GetBytes(text, size);
    }
    size_t Position() const { return At; }

private:
    const std::string& Bytes;
    size_t At;
};

std::string JournalPath() { return LocalSet.GetFileName("Stock Journal"); }

// Keeps the closing slash: "/srv/shop/Update" gives "/srv/shop/". Without a slash, npos + 1 wraps
// to 0 and the result is empty.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The folders a path is kept relative to, so that a register that mounts the data folder under
// another name finds the file under its own.
struct CFolders {
    std::string Data = LocalSet.GetDataFolder();
    std::string Beside = FolderOf(LocalSet.GetFileName("Update"));
};

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PutSalePart(std::string& out, const CSaleStockPart& sale) {
    Put(out, sale.Invoice);
    // A negative invoice means the change belongs to no sale; the number alone is then stored, and
    // GetSalePart stops at the same point.
    if (sale.Invoice < 0) return;
    Put(out, sale.StoredSum);
    Put(out, sale.RecordSum);
    Put(out, static_cast<uint32_t>(sale.Products.size()));
    Put(out, static_cast<uint32_t>(sale.Lines.size()));
    Put(out, static_cast<uint32_t>(sale.Moves.size()));
    for (const CSaleStockProduct& product : sale.Products) {
        Put(out, product.Number);
        Put(out, product.Stock);
        Put(out, product.AvgCost);
        Put(out, product.BeforeSum);
        Put(out, product.AfterSum);
    }
    for (const CSaleStockLine& line : sale.Lines) {
        Put(out, line.Record);
        Put(out, line.Product);
        Put(out, line.Before);
        Put(out, line.Taken);
        Put(out, static_cast<uint8_t>(line.Unchanged ? 1 : 0));
    }
    for (const CSaleStockMove& move : sale.Moves) {
        Put(out, move.Line);
        Put(out, move.Qty);
    }
}

bool GetSalePart(CReader& in, CSaleStockPart& sale) {
    if (!in.Get(sale.Invoice)) return false;
    if (sale.Invoice < 0) return true;
    uint32_t products = 0, lines = 0, moves = 0;
    if (!in.Get(sale.StoredSum) || !in.Get(sale.RecordSum) || !in.Get(products) || !in.Get(lines) || !in.Get(moves))
        return false;
    // The sum has not been checked yet, so the counts may be damaged. Growing the lists one item
    // at a time lets a count that is too large end in a failed read instead of a huge allocation.
    for (uint32_t i = 0; i < products; ++i) {
        CSaleStockProduct product;
        if (!in.Get(product.Number) || !in.Get(product.Stock) || !in.Get(product.AvgCost) || !in.Get(product.BeforeSum) ||
            !in.Get(product.AfterSum))
            return false;
        sale.Products.push_back(product);
    }
    for (uint32_t i = 0; i < lines; ++i) {
        CSaleStockLine line;
        uint8_t unchanged = 0;
        if (!in.Get(line.Record) || !in.Get(line.Product) || !in.Get(line.Before) || !in.Get(line.Taken) ||
            !in.Get(unchanged))
            return false;
        line.Unchanged = unchanged != 0;
        sale.Lines.push_back(line);
    }
    for (uint32_t i = 0; i < moves; ++i) {
        CSaleStockMove move;
        // A move refers to its line by position, so an index outside the lines just read makes the
        // whole entry unreadable.
        if (!in.Get(move.Line) || !in.Get(move.Qty) || move.Line >= lines) return false;
        sale.Moves.push_back(move);
    }
    return true;
}

// The entry that begins at, and where it ends; false for bytes there that are not one whole entry.
bool DecodeAt(const std::string& bytes, size_t at, CStockJournal& journal, size_t& end) {
    CReader in(bytes, at);
    char mark[sizeof kMark];
    // Everything is gathered here first; journal and end change only once the whole entry has
    // proved good.
    CStockJournal read;
    uint32_t whatBytes = 0, products = 0, files = 0;
    if (!in.Get(mark) || std::memcmp(mark, kMark, sizeof kMark) != 0 || !in.Get(read.Index) || !in.Get(read.Previous) ||
        !in.Get(whatBytes) || !in.Get(products) || !in.Get(files))
        return false;
    if (!in.GetBytes(read.What, whatBytes)) return false;
    for (uint32_t i = 0; i < products; ++i) {
        CProduct product;
        if (!in.Get(product)) return false;
        read.Products.push_back(product);
    }
    if (files > 0) {
        const CFolders folders;
        for (uint32_t i = 0; i < files; ++i) {
            CJournalFile file;
            char where = 0, whole = 0;
            if (!in.Get(where) || !in.Get(whole) || !in.GetText(file.Path) || !in.GetText(file.Bytes)) return false;
            if (where != kInDataFolder && where != kBesideDataFolder && where != kAsGiven) return false;
            if (where == kInDataFolder) file.Path = folders.Data + file.Path;
            if (where == kBesideDataFolder) file.Path = folders.Beside + file.Path;
            file.Whole = whole != 0;
            read.Files.push_back(std::move(file));
        }
    }
    if (!GetSalePart(in, read.Sale)) return false;
    const size_t summed = in.Position();
    uint64_t sum = 0;
    uint8_t done = 0;
    // The sum is taken from the entry's own start, so it comes out the same wherever the entry
    // lies in the file. An entry cut short fails here or at an earlier read.
    if (!in.Get(sum) || sum != JournalSum(bytes.data() + at, summed - at) || !in.Get(done) || done > 1) return false;
    read.Sum = sum;
    read.Done = done == 1;
    end = in.Position();
    journal = std::move(read);
    return true;
}

}  // namespace

// The 64-bit FNV-1a hash, which finds damaged or half-written entries and links each entry to the
// next. No bytes at all give the starting value, not 0.
uint64_t JournalSum(const void* bytes, size_t count) {
    const auto* from = static_cast<const unsigned char*>(bytes);
    uint64_t sum = 14695981039346656037ull;
    for (size_t i = 0; i < count; ++i) {
        sum ^= from[i];
        sum *= 1099511628211ull;
    }
    return sum;
}

std::string EncodeStockJournal(const CStockJournal& journal) {
    std::string out(kMark, sizeof kMark);
    Put(out, journal.Index);
    Put(out, journal.Previous);
    Put(out, static_cast<uint32_t>(journal.What.size()));
    Put(out, static_cast<uint32_t>(journal.Products.size()));
    Put(out, static_cast<uint32_t>(journal.Files.size()));
    out += journal.What;
    for (const CProduct& product : journal.Products) out.append(reinterpret_cast<const char*>(&product), sizeof product);
    if (!journal.Files.empty()) {
        const CFolders folders;
        for (const CJournalFile& file : journal.Files) {
            // The data folder is tried first because its parent's path is a prefix of it too: with
            // data in "/srv/shop/data/", the file "/srv/shop/data/a" is stored as 'D' and "a", not
            // 'U' and "data/a". An empty folder is ruled out since every path starts with an empty
            // text.
            const bool inData = !folders.Data.empty() && file.Path.starts_with(folders.Data);
            const bool beside = !inData && !folders.Beside.empty() && file.Path.starts_with(folders.Beside);
            out += inData ? kInDataFolder : beside ? kBesideDataFolder : kAsGiven;
            out += static_cast<char>(file.Whole ? 1 : 0);
            PutText(out, file.Path.substr(inData ? folders.Data.size() : beside ? folders.Beside.size() : 0));
            PutText(out, file.Bytes);
        }
    }
    PutSalePart(out, journal.Sale);
    Put(out, JournalSum(out.data(), out.size()));
    // Lies after the sum and outside it, so an entry can go from 0 to 1 in this last byte while
    // its sum, and the link from the next entry, still hold.
    Put(out, static_cast<uint8_t>(journal.Done ? 1 : 0));
    return out;
}

// Accepts exactly one entry filling all the bytes; anything after it fails. Index and Previous are
// not checked here, only in DecodeStockJournals.
bool DecodeStockJournal(const std::string& bytes, CStockJournal& journal) {
    CStockJournal read;
    size_t end = 0;
    if (!DecodeAt(bytes, 0, read, end) || end != bytes.size()) return false;
    journal = std::move(read);
    return true;
}

// Gives the entries that hold together from the start, with end just past the last of them, or 0
// when there are none. Bytes beyond end are left out without an error.
std::vector<CStockJournal> DecodeStockJournals(const std::string& bytes, size_t& end) {
    std::vector<CStockJournal> chain;
    end = 0;
    CStockJournal entry;
    size_t next = 0;
    while (DecodeAt(bytes, end, entry, next)) {
        // An entry of an older chain past the end of this one does not follow on.
        if (entry.Index != chain.size() || entry.Previous != (chain.empty() ? 0 : chain.back().Sum)) break;
        chain.push_back(std::move(entry));
        end = next;
    }
    return chain;
}

// Goes by size alone: a journal with any bytes counts as pending, whatever they hold and whether
// or not its entries are done.
bool StockJournalPending() { return FileSize(JournalPath()) > 0; }

// Writes from the start of the file, so doing it again gives the same result. Ten bytes over a
// file of 25 leave 10 when Whole is set; otherwise the first 10 are replaced and the other 15
// stay.
bool WriteJournalFile(CFile& file, const CJournalFile& part) {
    const uint32_t count = static_cast<uint32_t>(part.Bytes.size());
    if (file.SeekToBegin() != 0 || (count != 0 && !file.Write(part.Bytes.data(), count))) return false;
    return !part.Whole || file.SetLength(count);
}

std::string StockChangeFinishedText(const std::string& what, const std::vector<std::string>& kept) {
    std::string text = "A stock change was stopped before it was finished: " + what +
                       ".\n\nIt has now been finished: the stock and the files agree.";
    if (!kept.empty()) {
        text += "\n\nThese files could not be written where they belong; their text was kept instead:";
        for (const std::string& line : kept) text += "\n" + line;
    }
    return text;
}

// Puts the file's bare name in the data folder, so "/srv/shop/Update" becomes "Stopped Update"
// there.
std::string KeptElsewherePath(const std::string& path) { return LocalSet.GetDataFolder() + "Stopped " + NameOf(path); }

// Leaves the work to opening and closing a CProductChange. Returns an empty text when no journal
// is pending, the failure text when opening fails, and otherwise what Close returns.
std::string FinishStoppedStockChange() {
    if (!StockJournalPending()) return {};
    std::string failure;
    CProductChange change;
    if (!change.Open(failure, true)) return failure;
    return change.Close();
}
