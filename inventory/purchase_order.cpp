/*
 * Keeps purchase orders in memory and on disk, where each order has a file of its own and one
 * index file holds a short entry for each. Create, Load, Save and ReceiveLines carry a CPOFile
 * between the two and keep in Stored the bytes last read or written. An order's file is written
 * before its index entry, and ReceiveLines compares that file with Stored before it touches stock.
 * The rest works out totals and reorder quantities, fills the list of orders and lays out the
 * printout.
 */
#include "inventory/purchase_order.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/recovery.h"
#include "store/stock.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

// The one order that the receive window and PrintPurchaseOrder work on.
CPOFile CurrentPO;

namespace {

constexpr uint32_t kHeaderBytes = sizeof(CPOHeader);
constexpr uint32_t kLineBytes = sizeof(CPOLine);
constexpr uint32_t kIndexHeaderBytes = sizeof(CPOIndexHeader);
constexpr uint32_t kEntryBytes = sizeof(CPOIndexEntry);
// Quantities are floats, so a remainder of up to a thousandth left by arithmetic does not count as
// a backorder.
constexpr float kBackorderedAbove = 0.001f;
constexpr int kFormatShortDate = 0;

constexpr int kTermQty = 21;
constexpr int kTermDescription = 22;
constexpr int kTermExtend = 27;
constexpr int kTermDiscount = 30;
constexpr int kTermSubtotal = 31;
constexpr int kTermTotal = 37;
constexpr int kTermItem = 70;
constexpr int kTermCost = 88;
constexpr int kTermPONumber = 106;
constexpr int kTermCreated = 107;
constexpr int kTermModified = 108;
constexpr int kTermReceived = 110;

constexpr COLORREF kListColour = RGB(240, 250, 240);

std::string Term(int n) { return TermTable.Term(n); }

int64_t EntryOffset(int i) { return kIndexHeaderBytes + static_cast<int64_t>(kEntryBytes) * i; }

// The entries a file of this length holds whole.
uint16_t EntriesHeld(int64_t length, uint16_t count) {
    // A file shorter than the index header would give a negative number, which is raised to 0; a
    // last entry that is only partly there falls away in the division.
    const int64_t held = std::max<int64_t>(0, (length - kIndexHeaderBytes) / kEntryBytes);
    return static_cast<uint16_t>(std::min<int64_t>(count, held));
}

// An order file's header and its lines, as stored: at most 500 lines and no more than the file
// holds. Empty when the header cannot be read.
std::vector<uint8_t> ReadOrderBytes(CFile& file) {
    std::vector<uint8_t> bytes(kHeaderBytes);
    if (file.SeekToBegin() != 0 || file.Read(bytes.data(), kHeaderBytes) != kHeaderBytes) return {};
    CPOHeader header;
    std::memcpy(&header, bytes.data(), kHeaderBytes);
    const int64_t held = std::max<int64_t>(0, (file.GetLength() - kHeaderBytes) / kLineBytes);
    // The smallest of three limits wins: a header that claims 12 lines in a file with room for 8
    // gives 8, and a negative count gives 0. The header in the returned bytes keeps the count as
    // stored; Load corrects it in its own copy.
    const int64_t count = std::min<int64_t>({std::max<int64_t>(0, header.LineCount), kPOLineLimit, held});
    bytes.resize(kHeaderBytes + count * kLineBytes);
    const uint32_t lines = static_cast<uint32_t>(count * kLineBytes);
    if (lines != 0 && file.Read(bytes.data() + kHeaderBytes, lines) != lines) return {};
    return bytes;
}

// Writes from the start and does not itself shorten the file. Old lines left behind a smaller
// count do no harm, because ReadOrderBytes goes by LineCount.
bool WriteAll(CFile& file, const std::vector<uint8_t>& bytes) {
    return file.SeekToBegin() == 0 && file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) && file.Flush();
}

constexpr CRecordFrame kIndexFrame{kIndexHeaderBytes, kEntryBytes};

// Entries behind a count written low: each that names an order of its own (a number no entry
// before it has, whose order file is there) was stored, and the count is raised over them;
// anything else behind the count may be damage and is kept, with no entry added over it.
CCountCheck CheckIndexCount(CFile& file, uint16_t count) {
    if (kIndexFrame.Stored(file) <= count) return {count, 0, false, false};
    NumberSet numbers;
    std::vector<CPOIndexEntry> counted(count);
    const uint32_t bytes = static_cast<uint32_t>(counted.size() * kEntryBytes);
    if (file.Seek(kIndexHeaderBytes, CFile::begin) < 0 || (bytes != 0 && file.Read(counted.data(), bytes) != bytes))
        return {count, 0, false, true};
    // The numbers already counted are marked first, so that an entry behind the count which
    // repeats one of them is not taken for an order of its own.
    for (const CPOIndexEntry& e : counted) numbers[e.OrderNumber] = true;
    // Marks each number as it accepts it, so of two entries behind the count that both name order
    // 8 only the first passes. Number 0 is refused because no order ever gets it.
    const auto holdsPlace = [&numbers](int32_t, const void* record) {
        const uint16_t number = FieldOf<uint16_t>(record, offsetof(CPOIndexEntry, OrderNumber));
        if (number == 0 || numbers[number] || !FileExists(CPOFile::OrderPath(number))) return false;
        numbers[number] = true;
        return true;
    };
    CCountCheck check = CheckCount(file, kIndexFrame, count, holdsPlace);
    // The count is 16-bit: more entries than it can count are damage.
    if (check.Recovered && check.Count > 0xFFFF) check = {count, check.Beyond, false, true};
    return check;
}

// Leaves the order number and both dates alone: Create sets them all, while Save sets only
// Modified, so the entry keeps its creation date. The last byte of each text is zeroed, so the
// entry's texts end even where the header's do not.
void CopyHeaderToEntry(const CPOHeader& header, CPOIndexEntry& entry) {
    entry.Status = header.Status;
    entry.Subtotal = header.Subtotal;
    entry.Discount = header.Discount;
    entry.Shipping = header.Shipping;
    entry.Total = header.Total;
    std::memcpy(entry.PONumber, header.PONumber, sizeof entry.PONumber);
    std::memcpy(entry.Description, header.Description, sizeof entry.Description);
    entry.PONumber[sizeof entry.PONumber - 1] = 0;
    entry.Description[sizeof entry.Description - 1] = 0;
}

std::string OpenFailedText(const std::string& path) {
    return StrFormatStr("Failed to open Purchase Order file %s.", path);
}

std::string PadLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// The record goes to the file byte for byte, so all of it is zeroed, padding included.
CPOIndexEntry::CPOIndexEntry() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

CPOHeader::CPOHeader() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Version = 5.0f;
}

CPOLine::CPOLine() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

std::string CPOFile::IndexPath() { return LocalSet.GetDataFolder() + "PO/POIDX.tlr"; }

std::string CPOFile::OrderPath(uint16_t number) {
    return LocalSet.GetDataFolder() + StrFormatWord("PO/PO-%04u.tlr", number);
}

// Gives the order in its stored form: the header followed by just the lines in use. The count is
// brought into range in a copy, so Header itself does not change.
std::vector<uint8_t> CPOFile::FileBytes() const {
    const int count = std::clamp<int>(Header.LineCount, 0, kPOLineLimit);
    std::vector<uint8_t> bytes(kHeaderBytes + static_cast<size_t>(count) * kLineBytes);
    CPOHeader header = Header;
    header.LineCount = static_cast<int16_t>(count);
    std::memcpy(bytes.data(), &header, kHeaderBytes);
    if (count != 0) std::memcpy(bytes.data() + kHeaderBytes, Lines, static_cast<size_t>(count) * kLineBytes);
    return bytes;
}

// Stores the order in memory as a new one. The index is opened and its count checked, a free
// number is claimed by creating the order's file, and only then is the entry added. A stop or
// failure after the order file is written leaves a file without an entry, whose number the next
// call passes over.
bool CPOFile::Create(CPOIndexHeader& index) {
    if (FieldText(Header.PONumber).empty()) {
        AfxMessageBox(kPONumberMissingText);
        return false;
    }
    CFile file;
    // The caller's header starts a new index file and also stands in when the stored one cannot be
    // read.
    const CPOIndexHeader defaults = index;
    if (LocalSet.OpenOrCreate(file, IndexPath(), OpenFlags::ReadWrite, [&defaults](CFile& made) {
            return made.Write(&defaults, sizeof defaults) && made.SeekToBegin() == 0;
        }) != 0)
        return false;
    CPOIndexHeader stored = defaults;
    if (file.SeekToBegin() == 0 && file.Read(&stored, sizeof stored) == sizeof stored) index = stored;
    index.Count = EntriesHeld(file.GetLength(), index.Count);
    // A count written low must not let the new entry take the place of a stored one.
    const CCountCheck check = CheckIndexCount(file, index.Count);
    if (check.Refused) {
        file.Close();
        AfxMessageBox(CountRefusedText(IndexPath(), index.Count, check.Beyond));
        return false;
    }
    const std::string notice = check.Recovered ? CountRecoveredText(IndexPath(), index.Count, check.Beyond) : "";
    index.Count = static_cast<uint16_t>(check.Count);

    // Both the count and the numbers are 16-bit; a number whose file is there already (an
    // order whose entry never made it into the index) is skipped, never written over.
    bool full = index.Count == 0xFFFF || index.NextNumber == 0;
    uint16_t number = index.NextNumber;
    CFile order;
    int cause = FileCause::AlreadyExists;
    // With 41 as the next number and files 41 and 42 present, the loop creates file 43 and
    // NextNumber becomes 44. The create-new flag settles a race: if another register makes the
    // same file after the FileExists test, the open reports AlreadyExists and the loop moves on.
    // Any other failure ends it with its cause.
    while (!full) {
        if (!FileExists(OrderPath(number))) {
            cause = LocalSet.OpenFile(order, OrderPath(number),
                                      OpenFlags::CreateWrite | CFile::modeCreateNew | CFile::modeCreateHidden);
            if (cause != FileCause::AlreadyExists) break;
        }
        // The last number is taken too; full is set before the increment wraps to 0, or the search
        // would start over.
        if (number == 0xFFFF) full = true;
        ++number;
    }
    if (full) {
        file.Close();
        AfxMessageBox(kPOListFullText);
        return false;
    }
    if (cause != 0) {
        file.Close();
        if (!notice.empty()) AfxMessageBox(notice);
        return false;
    }

    // The order's file is whole before its entry names it.
    const uint16_t previous = Header.OrderNumber;
    // The number is set before FileBytes runs, so that the stored header carries it; a failed
    // write puts the old number back.
    Header.OrderNumber = number;
    const std::vector<uint8_t> bytes = FileBytes();
    if (!WriteAll(order, bytes) || order.Publish() != 0) {
        order.Close();
        Header.OrderNumber = previous;
        return false;
    }
    order.Close();

    CPOIndexEntry entry;
    CopyHeaderToEntry(Header, entry);
    entry.Status = kPOOpen;
    entry.OrderNumber = number;
    entry.Created = entry.Modified = CDateTime::Now();
    const int at = index.Count;
    // After 65535 the next number is stored as 0, which the test for a full list reads as no
    // numbers left.
    index.NextNumber = static_cast<uint16_t>(number == 0xFFFF ? 0 : number + 1);
    ++index.Count;
    // The entry is written before the header that counts it. A stop between the two leaves the
    // entry behind the count, where CheckIndexCount can find it again.
    const bool ok = file.Seek(EntryOffset(at), CFile::begin) >= 0 && file.Write(&entry, sizeof entry) &&
                    file.SeekToBegin() == 0 && file.Write(&index, sizeof index) && file.Flush();
    file.Close();
    Stored = bytes;
    if (!notice.empty()) AfxMessageBox(notice);
    return ok;
}

// Everything is read into a buffer first, so an order that cannot be read leaves Header and Lines
// as they were.
bool CPOFile::Load(uint16_t number) {
    CFile file;
    if (LocalSet.OpenFile(file, OrderPath(number), OpenFlags::ReadShared) != 0) return false;
    std::vector<uint8_t> bytes = ReadOrderBytes(file);
    file.Close();
    if (bytes.empty()) return false;
    std::memcpy(&Header, bytes.data(), kHeaderBytes);
    // The count now says how many lines were really read, whatever the stored header claimed.
    // Lines past it are not cleared and may still hold those of an earlier order.
    Header.LineCount = static_cast<int16_t>((bytes.size() - kHeaderBytes) / kLineBytes);
    std::memcpy(Lines, bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
    if (Header.TopLine < 0 || Header.TopLine > kPOTopLineLimit) Header.TopLine = 0;
    // Kept exactly as read, before any correction to the header, so that an unchanged file
    // compares equal when the order is received.
    Stored = std::move(bytes);
    return true;
}

// Rewrites an order that already has an index entry; without one it fails before anything is
// written to the order's file. On return, index holds the header as read, with its count
// corrected.
bool CPOFile::Save(CPOIndexHeader& index) {
    if (FieldText(Header.PONumber).empty()) {
        AfxMessageBox(kPONumberMissingText);
        return false;
    }
    std::string notice;
    const bool saved = [&] {
        CFile file;
        if (LocalSet.OpenFile(file, IndexPath(), OpenFlags::ReadWrite) != 0) return false;
        if (file.Read(&index, sizeof index) != sizeof index) return false;
        index.Count = EntriesHeld(file.GetLength(), index.Count);
        // The order's entry may lie behind a count written low: the count is raised over it first.
        const CCountCheck check = CheckIndexCount(file, index.Count);
        if (check.Recovered) {
            notice = CountRecoveredText(IndexPath(), index.Count, check.Beyond);
            index.Count = static_cast<uint16_t>(check.Count);
            // The raised count is stored at once and stays even if a later step of the save fails.
            if (file.SeekToBegin() != 0 || !file.Write(&index, sizeof index)) return false;
        }
        std::vector<CPOIndexEntry> entries(index.Count);
        const uint32_t entryBytes = static_cast<uint32_t>(entries.size() * kEntryBytes);
        if (file.Seek(kIndexHeaderBytes, CFile::begin) < 0 ||
            (entryBytes != 0 && file.Read(entries.data(), entryBytes) != entryBytes))
            return false;
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [this](const CPOIndexEntry& e) { return e.OrderNumber == Header.OrderNumber; });
        if (found == entries.end()) return false;

        // Comes before FileBytes and CopyHeaderToEntry, so that the order file and the index entry
        // get the same status.
        SetReceivedStatus();
        // The order's file first: its entry is rewritten only once the order itself is stored.
        const std::string path = OrderPath(Header.OrderNumber);
        CFile order;
        if (LocalSet.OpenFile(order, path, OpenFlags::Write) != 0) {
            notice += (notice.empty() ? "" : "\n\n") + OpenFailedText(path);
            return false;
        }
        const std::vector<uint8_t> bytes = FileBytes();
        const bool written = WriteAll(order, bytes);
        order.Close();
        if (!written) return false;
        Stored = bytes;

        CPOIndexEntry& entry = *found;
        CopyHeaderToEntry(Header, entry);
        entry.Modified = CDateTime::Now();
        const int at = static_cast<int>(found - entries.begin());
        // Only this order's entry is written back; the others in the index are left untouched.
        return file.Seek(EntryOffset(at), CFile::begin) >= 0 && file.Write(&entry, sizeof entry) && file.Flush();
    }();
    // No file is held while the message waits for the user.
    if (!notice.empty()) AfxMessageBox(notice);
    return saved;
}

// Adds q units to the product and works the line's cost into its average. The average uses the
// discounted cost, so 20.00 less 10% counts as 18.00, while Cost takes the undiscounted 20.00. A
// product with no average yet starts from its Cost.
void ReceiveIntoProduct(CProduct& product, double q, const CPOLine& line) {
    const float unitCost = static_cast<float>(static_cast<double>(line.Cost) * ((100.0 - line.Discount) / 100.0));
    CStockFigures figures{product.Stock, product.AvgCost != 0 ? product.AvgCost : product.Cost, unitCost};
    // Receiving is taking a negative quantity from stock, hence the sign.
    TakeFromStockFigures(figures, static_cast<float>(-q));
    product.Stock = figures.Stock;
    product.AvgCost = figures.Stock == 0 ? 0.0f : figures.AvgCost;
    product.Cost = line.Cost;
}

// Books what has newly arrived on one line: with 10 ordered, 4 received earlier and 2 on
// backorder, 4 go into stock and Received becomes 8. A backorder raised since the last receipt
// makes q negative and takes stock back out. Returns false only when the product cannot be read or
// written.
bool CPOFile::ReceiveLine(CProductChange& change, CPOLine& line) {
    const int p = line.ProductNumber != 0 ? change.FindByNumber(line.ProductNumber) : -1;
    // A line that names no product, or one no longer in the product file, has no stock to change;
    // it is passed over and its Received stays as it was.
    if (p < 0) return true;
    CProduct product;
    if (!change.Read(p, product)) return false;
    const double q = static_cast<double>(line.Ordered) - line.Received - line.Backordered;
    ReceiveIntoProduct(product, q, line);
    if (!change.Write(p, product)) return false;
    // Set only after the product is written, since q is worked out from Received the next time.
    line.Received = line.Ordered - line.Backordered;
    return true;
}

// An open order stays open. For the others the status follows the lines both ways: one line with a
// backorder makes the order backordered, and once none is left it becomes received.
void CPOFile::SetReceivedStatus() {
    if (Header.Status == kPOOpen) return;
    const bool backordered = std::any_of(Lines, Lines + std::clamp<int>(Header.LineCount, 0, kPOLineLimit),
                                         [](const CPOLine& l) { return l.Backordered > kBackorderedAbove; });
    Header.Status = backordered ? kPOBackordered : kPOReceived;
}

// Receives the whole order as one change to the product files and the order file. The result stays
// Failed unless a branch sets it, and messages wait until the files are closed. The index is not
// written here; its entry follows at the next Save.
CPOReceipt CPOFile::ReceiveLines() {
    const std::string path = OrderPath(Header.OrderNumber);
    std::string failure, pending;
    CPOReceipt result = CPOReceipt::Failed;
    {
        // The product files first: a receipt that a stop left unfinished is finished as they
        // are opened, and its order file then tells that it was received.
        CProductChange change;
        if (change.Open(failure)) {
            CFile order;
            const int cause = LocalSet.OpenFile(order, path, OpenFlags::ReadWrite);
            // A missing file, or one whose bytes differ from Stored, means the order was changed
            // elsewhere, and receiving it again could stock the same goods twice.
            if (cause == FileCause::NotFound || (cause == 0 && ReadOrderBytes(order) != Stored)) {
                // Another register that received this order since we loaded it has stocked its
                // arrivals.
                failure = kPOChangedText;
                result = CPOReceipt::Changed;
            } else if (cause != 0) {
                failure = OpenFailedText(path);
            } else {
                // The arrivals and the order file that records them are one change: both are
                // made, or neither. A line whose product cannot be read keeps its received
                // quantity, so it arrives with the next receipt.
                auto received = std::make_unique<CPOFile>(*this);
                change.Stage();
                for (int i = 0; i < std::clamp<int>(received->Header.LineCount, 0, kPOLineLimit); ++i)
                    (void)ReceiveLine(change, received->Lines[i]);
                received->SetReceivedStatus();
                const std::vector<uint8_t> bytes = received->FileBytes();
                const std::string what = "receiving purchase order " + FieldText(Header.PONumber) + " (" + path + ")";
                // The order file stays open from the comparison above until the commit, which is
                // handed that same open file.
                switch (change.Commit(what, {{path, std::string(bytes.begin(), bytes.end()), false, &order}}, failure)) {
                case CProductChange::Committed::NotMade: break;
                // Later is treated like Made: the order takes over the copy's state, and Stored
                // takes the new bytes for the next comparison.
                case CProductChange::Committed::Later:
                case CProductChange::Committed::Made:
                    Header = received->Header;
                    std::copy(received->Lines, received->Lines + kPOLineLimit, Lines);
                    Stored = bytes;
                    result = CPOReceipt::Received;
                    break;
                }
            }
            order.Close();
            pending = change.Close();
        }
    }
    if (!pending.empty()) AfxMessageBox(pending);
    if (!failure.empty()) AfxMessageBox(failure);
    return result;
}

void CPOFile::UpdateTotals() {
    double subtotal = 0;
    for (int i = 0; i < std::clamp<int>(Header.LineCount, 0, kPOLineLimit); ++i) {
        CPOLine& l = Lines[i];
        // Goes by the quantity ordered, not received: 4 at 12.50 less 10% come to 45.00. The
        // subtotal adds up the extensions after they are rounded to float, so it agrees with the
        // stored lines.
        l.Extension = static_cast<float>(static_cast<double>(l.Cost) * l.Ordered * (100.0 - l.Discount) / 100.0);
        subtotal += l.Extension;
    }
    Header.Subtotal = static_cast<float>(subtotal);
    Header.Total = static_cast<float>(subtotal - Header.Discount + Header.Shipping);
}

int CPOFile::AppendLine() {
    const int at = std::clamp<int>(Header.LineCount, 0, kPOLineLimit - 1);
    // The slot may still hold a line from an order loaded earlier, so it is cleared before use.
    Lines[at] = CPOLine();
    Header.LineCount = static_cast<int16_t>(at + 1);
    return at;
}

// The last line moves into the gap, so the lines do not keep their order and the index of the
// former last line changes to p. An index outside the lines in use does nothing.
void CPOFile::RemoveLine(int p) {
    if (p < 0 || p >= Header.LineCount) return;
    const int last = Header.LineCount - 1;
    Header.LineCount = static_cast<int16_t>(last);
    // Scrolls up by one line when the window would otherwise show an empty row at its bottom, but
    // never above the first line.
    if (last - kPORows < Header.TopLine) Header.TopLine = static_cast<int16_t>(std::max(0, Header.TopLine - 1));
    Lines[p] = Lines[last];
    Lines[last] = CPOLine();
}

// The highest TopLine that still fills the window; 0 when all the lines fit.
int CPOFile::LastRowsTopLine() const { return std::max(0, Header.LineCount - kPORows); }

// Orders in whole multiples of the reorder quantity, enough to bring stock up to the order point.
// With quantity 12, point 30 and stock 5, 25 are lacking, so three lots give 36. Stock already
// above the point still gives one lot.
float SuggestedOrder(float reorderQty, float orderPoint, float stock) {
    // A quantity of zero or less comes back unchanged, which also keeps it out of the division
    // below; written this way, the test catches NaN too.
    if (!(reorderQty > 0)) return reorderQty;
    double times = std::max(1.0, std::ceil((static_cast<double>(orderPoint) - stock) / reorderQty));
    // The float sum decides, as the list shows it.
    if (orderPoint > stock + static_cast<float>(times * reorderQty)) ++times;
    return static_cast<float>(times * reorderQty);
}

// How much stock falls short of the sales expected over the given days: 30 sold in 60 days means
// 10 in the next 20, so a stock of 4 is 6 short. A surplus or a shortage under 0.01 gives 0, and
// so does an empty span, which could not be divided by.
float OrderShort(float sold, int spanDays, int days, float stock) {
    if (spanDays <= 0) return 0;
    const double shortBy = static_cast<double>(sold) / spanDays * days - stock;
    return shortBy < 0.01 ? 0.0f : static_cast<float>(shortBy);
}

// ---- the find window's list ----

void CPOFile::SetupOrderList(CListCtrl& list) {
    // The last column has no width: it carries the order number unseen, for SelectedOrderNumber to
    // read back. Moving it means changing the index 6 there and in FillOrderList.
    const struct {
        std::string Heading;
        int Width, Format;
    } columns[] = {
        {Term(kTermPONumber), 70, LVCFMT_LEFT}, {"Title", 90, LVCFMT_LEFT},
        {Term(kTermTotal), 70, LVCFMT_RIGHT},   {Term(kTermReceived), 60, LVCFMT_LEFT},
        {Term(kTermCreated), 70, LVCFMT_LEFT},  {Term(kTermModified), 70, LVCFMT_LEFT},
        {"", 0, LVCFMT_LEFT},
    };
    int c = 0;
    for (const auto& column : columns) list.InsertColumn(c++, column.Heading, column.Format, column.Width);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.SetBkColor(kListColour);
    list.SetTextBkColor(kListColour);
    FillOrderList(list);
}

void CPOFile::FillOrderList(CListCtrl& list) {
    // Cleared before the index is opened, so a failure to read leaves an empty list rather than an
    // outdated one.
    list.DeleteAllItems();
    CFile file;
    if (LocalSet.OpenFile(file, IndexPath(), OpenFlags::ReadShared) != 0) return;
    CPOIndexHeader header;
    if (file.Read(&header, sizeof header) != sizeof header) return;
    // Entries behind a count written low that the next change counts again are listed already.
    const CCountCheck check = CheckIndexCount(file, EntriesHeld(file.GetLength(), header.Count));
    std::vector<CPOIndexEntry> entries(static_cast<size_t>(check.Count));
    const uint32_t bytes = static_cast<uint32_t>(entries.size() * kEntryBytes);
    if (file.Seek(kIndexHeaderBytes, CFile::begin) < 0 || (bytes != 0 && file.Read(entries.data(), bytes) != bytes))
        return;
    file.Close();
    list.SetRedraw(FALSE);
    for (const CPOIndexEntry& e : entries) {
        const int at = list.InsertItem(list.GetItemCount(), FieldText(e.PONumber));
        list.SetItemText(at, 1, FieldText(e.Description));
        list.SetItemText(at, 2, FormatNumber(e.Total));
        list.SetItemText(at, 3, e.Status == kPOOpen ? "No" : e.Status == kPOReceived ? "Yes" : "B/O");
        list.SetItemText(at, 4, FormatDateTime(e.Created, kFormatShortDate));
        list.SetItemText(at, 5, FormatDateTime(e.Modified, kFormatShortDate));
        list.SetItemText(at, 6, std::to_string(e.OrderNumber));
    }
    list.SetRedraw(TRUE);
}

// Gives 0 for no selection, for text that is not all digits and for a number too large. The limit
// is tested after each digit, so "70000" is refused at its last one and the sum cannot overflow
// however long the text is.
uint16_t CPOFile::SelectedOrderNumber(const CListCtrl& list) {
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return 0;
    const std::string text = list.GetItemText(row, 6);
    unsigned long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + static_cast<unsigned long>(c - '0');
        if (number > 0xFFFF) return 0;
    }
    return static_cast<uint16_t>(number);
}

// ---- the printout ----

CReportFields PurchaseOrderPrint(const CPOFile& order) {
    const CPOHeader& h = order.Header;
    CReportFields print;
    std::string title = "\n" + ReportLeadLine() + "\n";
    {
        // The lock covers only the reading of the store's details and is released before the rest
        // of the report is built.
        std::lock_guard lock(HeadMutex);
        const struct {
            int Line;
            const char* Lead;
        } lines[] = {{2, "ph#   "}, {3, "ph#   "}, {4, "Fax#  "}, {5, "Cell# "}, {1, "Contact: "}};
        for (const auto& l : lines) {
            const std::string text = FieldText(Head.StoreInfoLine(l.Line), 50);
            if (!text.empty()) title += l.Lead + text + "\n";
        }
    }
    const std::string number = FieldText(h.PONumber);
    const std::string description = FieldText(h.Description);
    if (!number.empty()) title += Term(kTermPONumber) + "  " + number + "\n";
    title += "\n";
    if (!description.empty()) title += Term(kTermDescription) + "  " + description + "\n";
    title += "Date# " + FormatDateTime(h.Created, kFormatShortDate) + "\n\n";
    print.Title = title;

    // This choice sets the layout: a received order prints eight columns, an open one six, without
    // the received and backorder quantities. The heading, the rows, the tabs before the totals and
    // the widths all depend on it and have to change together.
    const bool received = h.Status != kPOOpen;
    print.Header = "\t" + Term(kTermItem) + "\t" + Term(kTermDescription) + "\t" + Term(kTermQty) + "\t" +
                   (received ? Term(kTermReceived) + "\tB/O\t" : std::string()) + Term(kTermCost) + "\t" +
                   Term(kTermExtend) + "\n";
    for (int i = 0; i < std::clamp<int>(h.LineCount, 0, kPOLineLimit); ++i) {
        const CPOLine& l = order.Lines[i];
        std::string line = std::to_string(i + 1) + "\t" + FieldText(l.ItemNumber) + "\t" + FieldText(l.Description) +
                           "\t" + PadLeft(FormatQty(l.Ordered), 7) + "\t";
        if (received)
            line += PadLeft(FormatQty(l.Received), 7) + "\t" + PadLeft(FormatQty(l.Backordered), 7) + "\t" +
                    PadLeft(FormatNumber(l.Cost), 12) + "\t" + PadLeft(FormatNumber(l.Extension), 12) + "\n";
        else
            line += PadLeft(FormatNumber(l.Cost), 10) + "\t" + PadLeft(FormatNumber(l.Extension), 10) + "\n";
        print.Body += line;
    }
    // Puts each label under the cost column and its amount under the extensions: after six tabs in
    // the wide layout, four in the narrow one.
    const std::string tabs(received ? 6 : 4, '\t');
    print.Body += "\n";
    const struct {
        std::string Label;
        float Amount;
    } totals[] = {{Term(kTermSubtotal), h.Subtotal},
                  {Term(kTermDiscount) + "%", h.Discount},
                  {"Shipping", h.Shipping},
                  {Term(kTermTotal), h.Total}};
    for (const auto& t : totals) print.Body += tabs + t.Label + "\t" + PadLeft(FormatNumber(t.Amount), 9) + "\n";

    const uint8_t receivedWidths[kReportColumns] = {4, 10, 25, 7, 7, 7, 8, 8, 0, 0};
    const uint8_t openWidths[kReportColumns] = {4, 13, 35, 9, 9, 9, 0, 0, 0, 0};
    std::copy_n(received ? receivedWidths : openWidths, kReportColumns, print.Widths);
    // The first three columns, line number, item and description, are set left; the quantities and
    // amounts after them are set right.
    for (int c = 0; c < kReportColumns; ++c) print.Aligns[c] = c < 3 ? kAlignLeft : kAlignRight;
    print.Landscape = false;
    return print;
}

// Prints the order as it stands in memory, including changes not yet saved.
void PrintPurchaseOrder() { PrintFields(PurchaseOrderPrint(CurrentPO)); }
