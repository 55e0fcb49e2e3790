/*
 * Brings the products of a numbered update file into the local product file. ApplyUpdateFile
 * claims the file, ReadBlocks checks that it is meant for this store and cuts it into CBlocks, and
 * two passes run over the blocks under one CProductChange. ApplyFields stores the plain values;
 * ApplyReferences then turns Item# links into product numbers, which needs the linked products to
 * be stored already. One skipped counter runs through the reading and the first pass and ends as a
 * row in the activity list.
 */
#include "remote/apply_update.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/file.h"
#include "platform/locale.h"
#include "platform/numtext.h"
#include "platform/program.h"
#include "platform/text.h"
#include "remote/jobs.h"
#include "remote/key_lines.h"
#include "remote/keyvalue.h"
#include "remote/paths.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"
#include "store/vendors.h"

namespace {

constexpr size_t kItemNumberMax = 17;

struct CLine {
    std::string Key, Value;
};
// One product of the file. ItemNumber may be empty, in which case ApplyFields falls back on the
// UPC.
struct CBlock {
    std::string ItemNumber;
    std::vector<CLine> Lines;  // between PS and PE
};

void Row(const std::string& job, const std::string& outcome) {
    CDateTime::Parts parts;
    std::string time;
    // If the clock cannot be read or formatted, the row still goes out, with an empty time.
    if (!CDateTime::Now().GetParts(parts) || !FormatLocaleTime(parts, true, time)) time.clear();
    AddRemoteLog("", time, job, outcome);
}

// Whole numbers only: text that is no number, or one the field cannot hold, is no value.
bool WholeNumber(const std::string& text, long long low, long long high, long long& value) {
    // The range is tested on the wide value, before a caller narrows it: 256 for a byte field is
    // refused and does not wrap to 0.
    return ParseInteger(text, value) && value >= low && value <= high;
}

bool FloatNumber(const std::string& text, float& value) {
    double v = 0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // bounds lie just inside what a float can hold, which keeps the cast below in range.
    if (!ParseDouble(text, v) || !(v > -3.0e38 && v < 3.0e38)) return false;
    value = static_cast<float>(v);
    return true;
}

template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
    // Text that is too long is cut, not refused: a field of 8 bytes takes the first 7 characters.
    SetFieldText(field, text.substr(0, N - 1));
}

// The fixed form the main store writes: "12/13/26 21:40:05", two-digit years as %y reads them.
bool ReadDateTime(const std::string& text, CDateTime& date) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The extra %c catches trailing text: "12/13/26 21:40:05" gives 6 conversions, the same with
    // an "x" behind it gives 7 and is refused.
    if (std::sscanf(text.c_str(), "%2d/%2d/%2d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return false;
    // 68 becomes 2068 and 69 becomes 1969.
    year += year < 69 ? 2000 : 1900;
    CDateTime read = CDateTime::FromParts(year, month, day, hour, minute, second);
    if (!read.IsValid()) return false;
    CDateTime::Parts parts;
    // The date is read back and compared, so a day its month lacks, such as 02/30, is refused if
    // it has turned into a day in March. The caller's date is written only after this test.
    if (!read.GetParts(parts) || parts.Day != day || parts.Month != month) return false;
    date = read;
    return true;
}

// A picture is a file name in the store's picture folder, never a path.
bool BareFileName(const std::string& name) {
    return name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

uint8_t ListId(CListTable& list, const char* listName, const std::string& name) {
    bool failed = false;
    const uint8_t id = list.FindOrAdd(name, listName, failed);
    // An entry that can be neither found nor added gives 0, and the field line still counts as
    // taken.
    return failed ? 0 : id;
}

// One field line into the product; false when the value cannot be taken (the line is skipped).
bool ApplyField(CProduct& p, const std::string& key, const std::string& v) {
    long long n = 0;
    float f = 0;
    // This helper and the two after it leave the field as it was when they refuse a value, so a
    // bad line keeps what the product already had.
    auto byte = [&](uint8_t& field) {
        if (!WholeNumber(v, 0, 255, n)) return false;
        field = static_cast<uint8_t>(n);
        return true;
    };
    auto word = [&](uint16_t& field) {
        if (!WholeNumber(v, 0, 65535, n)) return false;
        field = static_cast<uint16_t>(n);
        return true;
    };
    auto real = [&](float& field) {
        if (!FloatNumber(v, f)) return false;
        field = f;
        return true;
    };
    // Matches a stem followed by nothing but an index below count. That lets stems share a
    // beginning: "PD1" fails for "P" because "D1" is no number, and later matches "PD" with index
    // 1.
    auto indexed = [&](const char* stem, int count, int& index) {
        const size_t len = std::char_traits<char>::length(stem);
        if (key.size() <= len || key.compare(0, len, stem) != 0) return false;
        long long i = 0;
        if (!ParseInteger(std::string_view(key).substr(len), i) || i < 0 || i >= count) return false;
        index = static_cast<int>(i);
        return true;
    };
    int i = 0;
    // The list names are shared with the user-interface thread's windows.
    std::unique_lock lists(ProductIndexMutex(), std::defer_lock);
    if (key == "D") return PutText(p.Description, v), true;
    if (key == "C") return real(p.Cost);
    if (key == "TID") {
        if (!WholeNumber(v, 0, 255, n)) return false;
        // Values from 8 to 255 are stored as 7; 256 and above have already been refused.
        p.TaxID = static_cast<uint8_t>(std::min<long long>(n, 7));
        return true;
    }
    if (key == "IM") return byte(p.SellMode);
    if (key == "PP") return byte(p.Options);
    if (key == "PP2") return byte(p.Options2);
    if (key == "PP3") return byte(p.Options3);
    if (key == "PP4") return byte(p.Options4);
    if (key == "PP5") return byte(p.Options5);
    if (key == "AL") return byte(p.AddOnMax);
    if (key == "RI") return byte(p.RentalLength);
    if (key == "PT") return byte(p.Points);
    if (key == "PR") return byte(p.Printers);
    if (key == "CN") return byte(p.ConsignmentPercent);
    if (key == "CB") return byte(p.DeviceCommand);
    if (key == "RD") return word(p.RedeemPoints);
    if (key == "IS") return word(p.InsuranceItem);
    if (key == "MX") return word(p.MatrixNumber);
    if (key == "AK") return word(p.ModAskBits);
    if (key == "CUI") {
        if (!WholeNumber(v, -32768, 32767, n)) return false;
        p.CustomInteger = static_cast<int16_t>(n);
        return true;
    }
    if (key == "ADB") {
        if (!WholeNumber(v, 0, 0xFFFFFFFFLL, n)) return false;
        p.AddOnDefaults = static_cast<uint32_t>(n);
        return true;
    }
    if (key == "RQ") return real(p.OrderQty);
    if (key == "LQ") return real(p.OrderPoint);
    if (key == "MKD") return real(p.SalePercent);
    if (key == "RP") return real(p.RentPrice);
    if (key == "CMS") return real(p.CommissionPercent);
    if (key == "SC") return real(p.ShippingCost);
    // The comma operator takes the lock before ListId touches the list, and the return releases
    // it. Keys that need no list never take the mutex.
    if (key == "DI") return lists.lock(), p.Department = ListId(DeptList, "Product Dept", v), true;
    if (key == "CI") return lists.lock(), p.Category = ListId(CatList, "Product Cat", v), true;
    if (key == "WL") return lists.lock(), p.Location = ListId(LocationList, "Product Location", v), true;
    if (key == "UPC") return PutText(p.UPC, v), true;
    if (key == "D2") return PutText(p.LongDescription, v), true;
    if (key == "D3") return PutText(p.ShortDescription, v), true;
    if (key == "PMT") return PutText(p.PromptMessage, v), true;
    if (key == "MU") return PutText(p.Manufacturer, v), true;
    if (key == "PIC") {
        if (!BareFileName(v)) return false;
        return PutText(p.Picture, v), true;
    }
    if (key == "DT") return ReadDateTime(v, p.Date);
    // These keys count from 1, so CM1 goes to CustomTexts[0] and CM8 to CustomTexts[7]; the
    // indexed keys below count from 0.
    if (key.size() == 3 && key.compare(0, 2, "CM") == 0 && key[2] >= '1' && key[2] <= '8')
        return PutText(p.CustomTexts[key[2] - '1'], v), true;
    // An index out of range matches no line here: "P6" runs on to the final return and is ignored
    // without being counted as skipped.
    if (indexed("P", 6, i)) return real(p.Prices[i]);
    if (indexed("M", 6, i)) return real(p.Markups[i]);
    if (indexed("QD", 3, i)) return byte(p.QtyTiers[i]);
    if (indexed("CV", 4, i)) return real(p.VendorCosts[i]);
    if (indexed("BQ", 8, i)) return real(p.PartQtys[i]);
    if (indexed("PD", 3, i)) return real(p.DiscountPercents[i]);
    if (indexed("IV", 4, i)) return PutText(p.VendorItemNumbers[i], v), true;
    if (indexed("VI", 4, i)) {
        bool failed = false;
        lists.lock();
        const uint8_t id = FindOrAddVendor(v, failed);
        p.Vendors[i] = failed ? 0 : id;
        return true;
    }
    if (indexed("MD", 16, i)) {
        lists.lock();
        // The key counts from 0 but ModListName from 1, so MD0 uses ModLists[0] and
        // ModListName(1).
        p.ModChoices[i] = ListId(ModLists[i], ModListName(i + 1).c_str(), v);
        return true;
    }
    return true;  // a key this store does not know, or a product reference for the second pass
}

// The product reference a key names, or null for any other key.
uint16_t* Reference(CProduct& p, const std::string& key) {
    // The result points into p itself, so writing through it changes the product, and it is valid
    // only as long as p is.
    if (key == "US") return &p.BiggerSize;
    if (key == "DS") return &p.SmallerSize;
    if (key == "II") return &p.IncludeItem;
    if (key == "UI") return &p.UpsellItem;
    long long i = 0;
    auto index = [&](const char* stem, int count) {
        const size_t len = std::char_traits<char>::length(stem);
        return key.size() > len && key.compare(0, len, stem) == 0 &&
               ParseInteger(std::string_view(key).substr(len), i) && i >= 0 && i < count;
    };
    if (index("ADI", 32)) return &p.AddOns[i];
    if (index("BI", 8)) return &p.Parts[i];
    if (index("AI", 8)) return &p.Alternates[i];
    return nullptr;
}

bool ReadBlocks(const std::string& path, uint8_t store, std::vector<CBlock>& blocks, unsigned& skipped) {
    CFile file;
    if (LocalSet.OpenFile(file, path, OpenFlags::ReadShared) != 0) return false;
    std::string stores;
    (void)FindKeyValue(file, "stores", stores);
    // The number is searched with a comma on each side, so store 1 is found in ",1,12," but not in
    // ",12,". The list therefore needs a comma at its start and end as well.
    std::string member(1, ',');
    member += std::to_string(store);
    member += ',';
    if (stores.find(member) == std::string::npos && stores.find("ALL") == std::string::npos) return false;
    // Read whole and split as ReadKeyValueLine splits: a byte at a time from the file would
    // cost a read for every byte.
    file.SeekToBegin();
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Cut to what was really read, so that a short read leaves no zero bytes to be parsed as
    // lines.
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    bool inBlock = false;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        const bool whole = end != std::string::npos;
        if (!whole) end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        // A CR is taken as the first half of CR LF and passes two bytes, an LF passes one. The
        // position may end up beyond the last byte, which the loop condition allows for.
        at = !whole ? end : bytes[end] == '\r' ? end + 2 : end + 1;
        const size_t blank = line.find(' ');
        const std::string key(line.substr(0, blank));
        // A cut last line keeps its key but not its value.
        const std::string value = whole && blank != std::string_view::npos ? std::string(line.substr(blank + 1)) : "";
        if (key == "PS") {
            // An Item# over the limit turns the whole block off: its lines are passed over until
            // the next PS, and the block adds one to skipped, however many lines it has.
            inBlock = value.size() <= kItemNumberMax;
            if (!inBlock) ++skipped;
            else blocks.push_back({value, {}});
        } else if (inBlock) {
            // The PE line is stored as well, because the check after the loop looks for it to see
            // whether the last block is complete.
            blocks.back().Lines.push_back({key, value});
            if (key == "PE") inBlock = false;
        }
    }
    // A block without its end changes nothing.
    if (!blocks.empty() && (blocks.back().Lines.empty() || blocks.back().Lines.back().Key != "PE")) blocks.pop_back();
    return true;
}

enum class BlockResult { Done, Dropped, Full, Failed };

// The first pass of one block: the stored product read afresh, changed and written back, inside
// the exclusive open of the whole pass, so a sale's stock change is never written over.
BlockResult ApplyFields(CProductChange& change, const CBlock& block, unsigned& skipped) {
    std::string failure;
    CProduct p;
    int at = change.FindByItemNumber(block.ItemNumber);
    if (at < 0 || !change.Read(at, p)) {
        p.Clear();
        // An Item# not on file starts from a cleared product, so fields the block does not mention
        // keep their cleared values. For a stored product they keep the stored ones.
        if (at < 0) SetFieldText(p.ItemNumber, block.ItemNumber);
    }
    for (const CLine& line : block.Lines) {
        if (line.Key == "PE") break;
        if (!ApplyField(p, line.Key, line.Value)) ++skipped;
    }
    // Only an average cost of 0 is replaced, so an average already built up survives a new cost.
    if (p.AvgCost == 0) p.AvgCost = p.Cost;
    // A product without an Item# goes by its UPC; with neither it could not be found again and is
    // dropped.
    if (p.ItemNumber[0] == 0) PutText(p.ItemNumber, FieldText(p.UPC));
    if (p.ItemNumber[0] == 0) return BlockResult::Dropped;
    // Looked up again because the Item# may just have come from the UPC. If that number is already
    // on file, the record is written over and no second one is appended.
    at = change.FindByItemNumber(FieldText(p.ItemNumber));
    BlockResult result = BlockResult::Done;
    if (at >= 0) {
        if (!change.Write(at, p)) result = BlockResult::Failed;
    } else if (!change.Append(p, failure)) {
        // Full is told apart from other failures because it alone makes ApplyUpdateFile stop the
        // first pass.
        result = failure == kProductsFull ? BlockResult::Full : BlockResult::Failed;
    }
    return result;
}

// The second pass: product references by exact Item#, once every product of the file is in.
void ApplyReferences(CProductChange& change, const CBlock& block) {
    bool any = false;
    for (const CLine& line : block.Lines) {
        // A throwaway product serves only to ask whether the key is a reference. Blocks without
        // one are spared the lookup, read and write.
        CProduct probe;
        if (Reference(probe, line.Key)) any = true;
    }
    if (!any) return;
    CProduct p;
    const int at = change.FindByItemNumber(block.ItemNumber.substr(0, kItemNumberMax));
    if (at >= 0 && change.Read(at, p)) {
        for (const CLine& line : block.Lines) {
            uint16_t* field = Reference(p, line.Key);
            if (!field) continue;
            CProduct linked;
            const int found = change.FindByItemNumber(line.Value);
            // The file names the linked product by Item#, the record holds its ProductNumber. If
            // the linked product is not found, the old reference stays.
            if (found >= 0 && change.Read(found, linked)) *field = linked.ProductNumber;
        }
        (void)change.Write(at, p);
    }
}

}  // namespace

void ApplyUpdateFile(uint8_t number) {
    const std::string path = UpdateFileLocal(number);
    std::string claimed;
    if (!ClaimFile(path, claimed)) return;
    uint8_t store = 0;
    {
        // The store number is copied under the lock, so HeadMutex is not held during the file
        // work.
        std::lock_guard lock(HeadMutex);
        store = Head.StoreNumber;
    }
    std::vector<CBlock> blocks;
    unsigned skipped = 0;
    if (ReadBlocks(claimed, store, blocks, skipped)) {
        CProductChange change;
        std::string failure;
        if (change.Open(failure)) {
            for (const CBlock& block : blocks) {
                // Only a full database ends the pass; a block that is dropped or fails to be
                // written does not hold up the next ones. The second pass still runs, so the
                // products that did get in receive their references.
                if (ApplyFields(change, block, skipped) == BlockResult::Full) {
                    Row("Update Check", "Database full");
                    break;
                }
            }
            for (const CBlock& block : blocks) ApplyReferences(change, block);
            (void)change.Close();
        } else {
            Row("Update Check", OneLineText(failure));
        }
        // The total holds both refused field lines and blocks refused for their Item#.
        if (skipped > 0) Row("Update Check", "Skipped " + std::to_string(skipped) + " lines of #" + std::to_string(number));
    }
    (void)RemoveFile(claimed);
}
