/*
 * Answers questions about customers without changing the stored files. Light queries walk the
 * index entries in memory; those that need full field values go on to the record file, where the
 * record at slot n belongs to entry n. Single customers are read through ReadFound, which checks
 * that link by id, while bulk queries stream the records in batches. CustomerIndexMutex guards the
 * index and is recursive, so a query can hold it and still call the finds that lock it again. The
 * finds, the texts by slot and the balance sum use the index as last loaded; the row builders and
 * single reads refresh it first. The remaining methods turn a record into text or move it to and
 * from controls.
 */
#include "store/customer_queries.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "platform/controls.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/localset.h"
#include "store/money.h"

namespace {

constexpr int64_t kRecordSize = sizeof(CCustomer);
constexpr size_t kRecordBatch = 256;

int OpenRecords(CFile& file) {
    return LocalSet.OpenFile(file, LocalSet.GetFileName("Customers"), OpenFlags::ReadShared);
}

// Opens the file anew for one record. A short read counts as failure but may already have written
// part of record, so callers pass a local. The slot is widened before the multiplication so that
// the offset is computed in 64 bits.
bool ReadRecordAt(size_t slot, CCustomer& record) {
    CFile file;
    if (OpenRecords(file) != 0) return false;
    const int64_t at = static_cast<int64_t>(slot) * kRecordSize;
    if (file.Seek(at, CFile::begin) != at || file.Read(&record, kRecordSize) != kRecordSize) return false;
    // Puts a zero in the last byte of each text field, so that damaged bytes cannot make a later
    // text read run on into the next field.
    record.TerminateTexts();
    return true;
}

// Reads the record of the entry that the find picks. A delete on another register between the
// refresh and the read moves records; the id in the record tells, and the read is tried again.
template <typename Find>
bool ReadFound(CCustomer& record, Find find) {
    // Held over refresh, find and read, so no other thread can reload the entries while the slot
    // is in use. Other registers are not held back by it, hence the id check below.
    std::lock_guard lock(CustomerIndexMutex);
    for (int attempt = 0; attempt < 3; ++attempt) {
        RefreshCustomerIndex(false);
        uint16_t slot = 0;
        if (!find(slot)) return false;
        const uint16_t id = CustomerEntries[slot].Id;
        // The record goes to a local first and reaches the caller only once its id matches. On any
        // failure the caller's record, often *this, keeps its old contents.
        CCustomer read;
        if (!ReadRecordAt(slot, read)) return false;
        if (read.Id == id) {
            record = read;
            return true;
        }
    }
    return false;
}

bool ReadCustomer(uint16_t id, CCustomer& record) {
    // Id 0 marks a place that a delete emptied, so it must never be looked up as a customer.
    if (id == 0) return false;
    return ReadFound(record, [id](uint16_t& slot) { return FindCustomerSlotById(id, slot); });
}

template <size_t N>
std::string Text(const char (&field)[N]) { return FieldText(field, N); }

bool Marked(const CCustomerIndexEntry& entry) { return entry.Flags & kCustomerMarked; }

std::string LabelOf(const CCustomerIndexEntry& entry) {
    std::string company = Text(entry.CompanyKey);
    return Marked(entry) ? "* " + company : company;
}

// Built from the index keys alone, without opening the record file. The name and company therefore
// show in upper case and the phone without its punctuation, each cut to the key's width.
// CustomerRecordRows gives the texts as stored.
CCustomerListRow RowOf(const CCustomerIndexEntry& entry) {
    return {Text(entry.NameKey), Text(entry.PhoneKey), LabelOf(entry), std::to_string(entry.Id)};
}

template <typename Test>
std::vector<CCustomerListRow> EntryRows(size_t limit, Test test) {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<CCustomerListRow> rows;
    // The limit counts rows taken, not entries looked at, so a rare match near the end is still
    // found. The walk stops as soon as the limit is reached.
    for (size_t i = 0; i < CustomerIndex.Count && rows.size() < limit; ++i)
        if (test(CustomerEntries[i])) rows.push_back(RowOf(CustomerEntries[i]));
    return rows;
}

// Reads the first count records in order, a batch at a time; false when the file won't open.
template <typename Visit>
bool ForEachRecord(size_t count, Visit visit) {
    CFile file;
    if (OpenRecords(file) != 0) return false;
    std::vector<CCustomer> batch(kRecordBatch);
    for (size_t done = 0; done < count;) {
        const size_t want = std::min(kRecordBatch, count - done);
        const uint32_t got = file.Read(batch.data(), static_cast<uint32_t>(want * kRecordSize));
        // The division drops a record that was only partly read at the end of the file.
        const size_t records = got / kRecordSize;
        for (size_t k = 0; k < records; ++k) {
            batch[k].TerminateTexts();
            if (!visit(done + k, batch[k])) return true;
        }
        // A short batch means the file has ended. Without this break a read that gives nothing
        // would leave done unchanged and the loop would never finish.
        if (records < want) break;
        done += records;
    }
    return true;
}

}  // namespace

bool FindCustomerSlotById(uint16_t id, uint16_t& slot) {
    std::lock_guard lock(CustomerIndexMutex);
    const size_t found = CustomerSlotOf(id);
    // CustomerSlotOf gives the count for an unknown id, and the count is at most 65,000, so the
    // cast loses nothing.
    slot = static_cast<uint16_t>(found);
    return found < CustomerIndex.Count;
}

bool FindCustomerSlotByName(const std::string& name, uint16_t& slot) {
    std::lock_guard lock(CustomerIndexMutex);
    // The keys are upper case already; the upper-cased name compares exactly.
    const std::string key = AnsiUpper(name);
    const uint16_t count = CustomerIndex.Count;
    for (uint16_t i = 0; i < count; ++i) {
        const char* stored = CustomerEntries[i].NameKey;
        // The lengths are compared first, so only the whole key matches: ANN does not find ANNA.
        // strnlen keeps the scan within the field.
        if (strnlen(stored, sizeof CustomerEntries[i].NameKey) == key.size() &&
            std::memcmp(stored, key.data(), key.size()) == 0) {
            slot = i;
            return true;
        }
    }
    slot = count;
    return false;
}

bool FindCustomerByPhone(const std::string& phone, uint16_t& slot) {
    std::lock_guard lock(CustomerIndexMutex);
    // Tabs and line ends are trimmed here because CustomerPhoneKey drops only blanks and the five
    // punctuation marks. " (555) 010-2000" becomes "5550102000", the form in which the entries
    // hold it.
    const size_t first = phone.find_first_not_of(" \t\r\n\v\f");
    const size_t last = phone.find_last_not_of(" \t\r\n\v\f");
    const std::string key = first == std::string::npos ? "" : CustomerPhoneKey(phone.substr(first, last - first + 1));
    const uint16_t count = CustomerIndex.Count;
    for (uint16_t i = 0; i < count; ++i) {
        const char* stored = CustomerEntries[i].PhoneKey;
        // Entries without a phone are passed over; otherwise an empty search text would find the
        // first customer who has none.
        if (stored[0] && strnlen(stored, sizeof CustomerEntries[i].PhoneKey) == key.size() &&
            std::memcmp(stored, key.data(), key.size()) == 0) {
            slot = i;
            return true;
        }
    }
    slot = count;
    return false;
}

bool CustomerIdByName(const std::string& name, uint16_t& id) {
    if (name.empty()) return false;
    // Taken here as well as inside the find, so that the slot still means the same entry when its
    // id is read.
    std::lock_guard lock(CustomerIndexMutex);
    uint16_t slot = 0;
    if (!FindCustomerSlotByName(name, slot)) return false;
    id = CustomerEntries[slot].Id;
    return true;
}

bool CCustomer::ReadById(uint16_t id) { return ReadCustomer(id, *this); }

// Replaces the whole object, so changes not yet stored are lost. When the read fails they stay.
bool CCustomer::Reload() { return ReadCustomer(Id, *this); }

// Looks up the name now in the object, whatever its case, and replaces every field with those of
// the first customer in position order who has it.
bool CCustomer::ReadByName() {
    const std::string name = FieldText(Name);
    return ReadFound(*this, [&name](uint16_t& slot) { return FindCustomerSlotByName(name, slot); });
}

std::vector<CCustomerListRow> CustomerListRows(uint8_t priceLevelKey) {
    return EntryRows(kCustomerListRowLimit, [priceLevelKey](const CCustomerIndexEntry& entry) {
        // The key is one above the level so that 0 can stand for no filter: key 1 picks level 0
        // and key 3 picks level 2.
        return priceLevelKey == 0 || entry.PriceLevel == priceLevelKey - 1;
    });
}

std::vector<CCustomerListRow> CustomerListRowsByGroup(uint16_t mailingList) {
    return EntryRows(kCustomerListRowLimit,
                     [mailingList](const CCustomerIndexEntry& entry) { return entry.MailingList == mailingList; });
}

bool CustomerSearchMatches(const CCustomerIndexEntry& entry, std::string_view upperText) {
    // "%s %s %s %s" of the four keys, made in place for each entry.
    char joined[sizeof(CCustomerIndexEntry) + 4];
    auto put = [&joined](size_t at, const char* key, size_t width) {
        const size_t n = strnlen(key, width);
        std::memcpy(joined + at, key, n);
        return at + n;
    };
    size_t at = put(0, entry.NameKey, sizeof entry.NameKey);
    joined[at++] = ' ';
    at = put(at, entry.CompanyKey, sizeof entry.CompanyKey);
    joined[at++] = ' ';
    at = put(at, entry.PhoneKey, sizeof entry.PhoneKey);
    joined[at++] = ' ';
    at = put(at, entry.IdKey, sizeof entry.IdKey);
    // The search runs over the joined text, so it can match across two keys: the end of a name,
    // one blank and the start of the company.
    return std::string_view(joined, at).find(upperText) != std::string_view::npos;
}

std::vector<CCustomerListRow> SearchCustomerRows(const std::string& text) {
    const std::string what = AnsiUpper(text);
    return EntryRows(kCustomerSearchRowLimit,
                     [&what](const CCustomerIndexEntry& entry) { return CustomerSearchMatches(entry, what); });
}

std::vector<CCustomerBalance> CustomersWithBalance() {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<CCustomerBalance> owing;
    ForEachRecord(CustomerIndex.Count, [&owing](size_t slot, const CCustomer& record) {
        // Leaves out the tiny remainders of float arithmetic: 0.0004 counts as settled, while 0.01
        // and -0.01 are both listed.
        if (record.Balance > 0.001f || record.Balance < -0.001f)
            owing.push_back({Text(record.Name), record.Balance, Text(record.Company), CustomerEntries[slot].Id});
        // Tested after the push, so the read ends with the record that fills the list.
        return owing.size() < kCustomerListRowLimit;
    });
    return owing;
}

// Walks the records because match may ask for fields that the index does not hold. It runs with
// the lock held and the record file open, so it should be quick and must not try to write
// customers.
bool CustomerRecordRows(const std::function<bool(const CCustomer&)>& match, std::vector<CCustomerListRow>& rows) {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<CCustomerListRow> found;
    const bool opened = ForEachRecord(CustomerIndex.Count, [&](size_t, const CCustomer& record) {
        if (record.Id != 0 && match(record)) {
            const std::string company = Text(record.Company);
            found.push_back({Text(record.Name), Text(record.Phone),
                             record.Flags & kCustomerMarked ? "* " + company : company, std::to_string(record.Id)});
        }
        return true;
    });
    if (!opened) return false;
    // Handed over only after a successful open, so on false the caller's rows are unchanged.
    rows = std::move(found);
    return true;
}

std::vector<std::string> CustomerComboNames() {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<std::string> names;
    for (size_t i = 0; i < CustomerIndex.Count && names.size() < kCustomerComboLimit; ++i)
        names.push_back(Text(CustomerEntries[i].NameKey));
    return names;
}

std::string CustomerNameById(uint16_t id) {
    CCustomer record;
    return ReadCustomer(id, record) ? Text(record.Name) : std::string();
}

namespace {
std::string InfoLineOf(const CCustomer& record) {
    return Text(record.Name) + ", " + Text(record.Company) + ", " + Text(record.Phone) + ", " +
           Text(record.CustomerIdText);
}
}  // namespace

std::string CustomerInfoLine(uint16_t id) {
    CCustomer record;
    return ReadCustomer(id, record) ? InfoLineOf(record) : std::string();
}

std::vector<CCustomerInfoLine> AllCustomerInfoLines() {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    std::vector<CCustomerInfoLine> lines;
    lines.reserve(CustomerIndex.Count);
    // The result is not looked at: a record file that does not open gives an empty list.
    ForEachRecord(CustomerIndex.Count, [&lines](size_t slot, const CCustomer& record) {
        const uint16_t id = CustomerEntries[slot].Id;
        if (id != 0 && record.Id == id) lines.push_back({id, InfoLineOf(record)});
        return true;
    });
    return lines;
}

std::string CustomerPostalLine(uint16_t id) {
    CCustomer record;
    if (!ReadCustomer(id, record)) return {};
    return Text(record.Address) + ", " + Text(record.City) + ", " + Text(record.State) + " " +
           Text(record.PostalCode);
}

std::string CustomerAddressBlock(uint16_t id) {
    CCustomer record;
    return ReadCustomer(id, record) ? record.AddressBlock() : std::string();
}

std::string CustomerTwoLines(uint16_t id) {
    CCustomer record;
    // The billing address decides alone: without one the text is empty even if Phone2 is filled.
    if (!ReadCustomer(id, record) || record.BillingAddress[0] == 0) return {};
    return Text(record.BillingAddress) + "\r\n" + Text(record.Phone2) + "\r\n";
}

// Each balance goes through RoundCents before it is added, so that the sum agrees with the rounded
// amounts added one by one. The adding is done in double and turned to float only at the end. A
// file that does not open gives 0.
float SumCustomerBalances() {
    std::lock_guard lock(CustomerIndexMutex);
    double sum = 0;
    ForEachRecord(CustomerIndex.Count, [&sum](size_t, const CCustomer& record) {
        sum += RoundCents(record.Balance);
        return true;
    });
    return static_cast<float>(RoundCents(sum));
}

// The slot is a position in the index as last loaded. A refresh in between can put another
// customer there, so a slot should not be kept across one.
std::string CustomerMarkTextAt(uint16_t slot) {
    std::lock_guard lock(CustomerIndexMutex);
    if (slot >= CustomerIndex.Count) return {};
    return Marked(CustomerEntries[slot]) ? "*" : "";
}

std::string CustomerListLabelAt(uint16_t slot) {
    std::lock_guard lock(CustomerIndexMutex);
    if (slot >= CustomerIndex.Count) return {};
    return LabelOf(CustomerEntries[slot]);
}

std::string CCustomer::AddressBlock() const {
    std::string block;
    auto line = [&block](const std::string& text) {
        if (!text.empty()) block += text + "\r\n";
    };
    line(Text(Name));
    line(Text(Company));
    line(Text(Address));
    // The city decides whether this line appears; state and postal code are never shown without
    // it. The other lines are left out when their field is empty, so the block has no blank lines.
    if (City[0]) block += Text(City) + ", " + Text(State) + " " + Text(PostalCode) + "\r\n";
    line(Text(Phone));
    return block;
}

std::string CCustomer::MarkedName() const {
    return Flags & kCustomerMarked ? "* " + Text(Name) : Text(Name);
}

std::string CCustomer::MarkText() const { return Flags & kCustomerMarked ? "*" : ""; }

// Moves the oldest first so that nothing is overwritten before it is copied: 7, 5, 3 with 9 pushed
// becomes 9, 7, 5. Only the object changes; Update or Add stores it.
void CCustomer::PushRecentValue(uint32_t invoice) {
    RecentInvoices[2] = RecentInvoices[1];
    RecentInvoices[1] = RecentInvoices[0];
    RecentInvoices[0] = invoice;
}

namespace {
// The eighteen address fields in control order (const or not).
template <typename Record, typename Visit>
void ForEachAddressField(Record& r, Visit visit) {
    visit(r.Name, sizeof r.Name);
    visit(r.Company, sizeof r.Company);
    visit(r.Address, sizeof r.Address);
    visit(r.City, sizeof r.City);
    visit(r.State, sizeof r.State);
    visit(r.PostalCode, sizeof r.PostalCode);
    visit(r.Phone, sizeof r.Phone);
    visit(r.Phone2, sizeof r.Phone2);
    visit(r.Email, sizeof r.Email);
    visit(r.CustomerIdText, sizeof r.CustomerIdText);
    visit(r.TaxId, sizeof r.TaxId);
    visit(r.LicenceDate, sizeof r.LicenceDate);
    visit(r.Contact1, sizeof r.Contact1);
    visit(r.Contact2, sizeof r.Contact2);
    for (auto& field : r.UserFields) visit(field, sizeof field);
}
}  // namespace

std::vector<std::string> CCustomer::AddressFieldTexts() const {
    std::vector<std::string> texts;
    ForEachAddressField(*this, [&texts](const char* field, size_t width) { texts.push_back(FieldText(field, width)); });
    return texts;
}

void CCustomer::SetAddressFieldTexts(const std::vector<std::string>& texts) {
    size_t i = 0;
    ForEachAddressField(*this, [&](char* field, size_t width) {
        // Missing texts empty their fields instead of leaving old values, and surplus texts are
        // ignored.
        SetFieldText(field, width, i < texts.size() ? texts[i] : std::string());
        ++i;
    });
}

// The filling of the controls; the rows come from the functions above.
void FillCustomerRows(CListCtrl& list, const std::vector<CCustomerListRow>& rows) {
    list.DeleteAllItems();
    list.SetItemCount(static_cast<int>(rows.size()));
    for (const auto& row : rows) {
        // The list sorts rows by its own order; the index it gives is where this one went.
        const int item = list.InsertItem(list.GetItemCount(), row.Text);
        if (item < 0) continue;
        list.SetItemText(item, 1, row.Column1);
        list.SetItemText(item, 2, row.Column2);
        list.SetItemText(item, 3, row.Column3);
    }
}

void FillCustomerList(CListCtrl& list, uint8_t priceLevelKey) { FillCustomerRows(list, CustomerListRows(priceLevelKey)); }

void FillCustomerListByGroup(CListCtrl& list, uint16_t mailingList) {
    FillCustomerRows(list, CustomerListRowsByGroup(mailingList));
}

// Returns the number of rows found, which stops at kCustomerSearchRowLimit; a result of 300 can
// mean that there are more.
int SearchCustomerList(CListCtrl& list, const std::string& text) {
    const auto rows = SearchCustomerRows(text);
    FillCustomerRows(list, rows);
    return static_cast<int>(rows.size());
}

void FillCustomerCombo(CComboBox& combo) {
    const auto names = CustomerComboNames();
    combo.ResetContent();
    for (const auto& name : names) combo.AddString(name);
}

// The controls must have consecutive ids from firstId on, in the order of ForEachAddressField.
void CCustomer::ToDialog(CWnd* window, int firstId) const {
    const auto texts = AddressFieldTexts();
    for (int i = 0; i < kCustomerAddressFields; ++i) window->SetDlgItemText(firstId + i, texts[i]);
}

// Changes only the object in memory, and only the address fields; the id, balance, cards and the
// rest stay as they were.
void CCustomer::FromDialog(CWnd* window, int firstId) {
    std::vector<std::string> texts;
    for (int i = 0; i < kCustomerAddressFields; ++i) texts.push_back(window->GetDlgItemText(firstId + i));
    SetAddressFieldTexts(texts);
}
