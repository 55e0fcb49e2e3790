#include "store/customers.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/head.h"
#include "store/recovery.h"
#include "store/secrets.h"

CCustomerIndexHeader CustomerIndex;
std::vector<CCustomerIndexEntry> CustomerEntries;
std::recursive_mutex CustomerIndexMutex;

namespace {

constexpr const char* kIndexFile = "Customer Index";
constexpr const char* kRecordFile = "Customers";
constexpr int64_t kHeaderSize = sizeof(CCustomerIndexHeader);
constexpr int64_t kEntrySize = sizeof(CCustomerIndexEntry);
constexpr int64_t kRecordSize = sizeof(CCustomer);

const char* const kDefaultCaptions[kCustomerCaptions] = {
    "Name",    "Company",   "Address",   "City, St, Code", "Phone#",  "Email",
    "Customer ID", "Tax ID#", "Lic Date", "Contact 1",     "Contact 2", "undef 1",
    "undef 2", "undef 3",   "undef 4",   "Notes",          "Billing Adrs", "Birthday",
};

template <size_t N>
void Terminate(char (&field)[N]) { field[N - 1] = 0; }

int64_t EntryOffset(size_t slot) { return kHeaderSize + static_cast<int64_t>(slot) * kEntrySize; }
int64_t RecordOffset(size_t slot) { return static_cast<int64_t>(slot) * kRecordSize; }

bool ReadAt(CFile& file, int64_t at, void* buffer, uint32_t count) {
    return file.Seek(at, CFile::begin) == at && file.Read(buffer, count) == count;
}

bool WriteAt(CFile& file, int64_t at, const void* buffer, uint32_t count) {
    return file.Seek(at, CFile::begin) == at && file.Write(buffer, count);
}

int Open(CFile& file, const char* name, unsigned flags) {
    return LocalSet.OpenFile(file, LocalSet.GetFileName(name), flags);
}

// Opens for reading and writing, exclusive; a missing file is created, nothing else is.
int OpenOrCreate(CFile& file, const char* name) {
    return LocalSet.OpenOrCreate(file, LocalSet.GetFileName(name), OpenFlags::ReadWrite);
}

uint16_t Capacity() {
    std::lock_guard lock(HeadMutex);
    if (Head.CustomerCapacity == 0) Head.CustomerCapacity = kCustomerCapacityStep;
    return Head.CustomerCapacity;
}

// Grows the stored capacity inside one exclusive open of the store settings, since another
// register may have grown it already.
void GrowCapacity(uint16_t count) {
    // The capacity in memory serves this session; the next grow tries again.
    (void)ChangeHead([count](CHead& head) {
        if (count >= head.CustomerCapacity && head.CustomerCapacity < kMaxCustomers)
            head.CustomerCapacity = static_cast<uint16_t>(std::min<int>(count + kCustomerCapacityStep, kMaxCustomers));
    });
}

// Each id's slot, kept with the entries so that a lookup by id does not walk them. It is made
// again from the entries when they were loaded or changed since (every change here forgets
// it, and a moved array or count tells of any other), and a slot it gives is checked against
// its entry before it is used.
class CSlotMap {
public:
    void Forget() { Made = false; }
    // The slot of the first valid entry with this id, or Count.
    size_t Find(uint16_t id) {
        const size_t count = CustomerIndex.Count;
        if (!Current(count)) Make(count);
        size_t slot = Slots[id];
        if (slot < count && CustomerEntries[slot].Id == id) return slot;
        if (slot == kNone) return count;
        Make(count);  // the entries changed unseen
        slot = Slots[id];
        return slot < count ? slot : count;
    }

private:
    static constexpr uint16_t kNone = 0xFFFF;  // above every slot: at most 65,000 customers
    bool Current(size_t count) const {
        return Made && Count == count && Entries == CustomerEntries.data() && Size == CustomerEntries.size();
    }
    void Make(size_t count) {
        Slots.assign(65536, kNone);
        // From the top, so that of two entries with one id the first one wins.
        for (size_t i = std::min(count, CustomerEntries.size()); i-- > 0;)
            Slots[CustomerEntries[i].Id] = static_cast<uint16_t>(i);
        Made = true;
        Count = count;
        Entries = CustomerEntries.data();
        Size = CustomerEntries.size();
    }
    std::vector<uint16_t> Slots;
    bool Made = false;
    size_t Count = 0, Size = 0;
    const CCustomerIndexEntry* Entries = nullptr;
};
CSlotMap SlotMap;

size_t SlotOf(uint16_t id) { return SlotMap.Find(id); }

// A grown index that does not fit in memory ends the program, as the start-up would.
void Reallocate(size_t slots) {
    try {
        std::vector<CCustomerIndexEntry> fresh(slots);
        CustomerEntries.swap(fresh);
        SlotMap.Forget();
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Not enough memory for customer database.\n\nExiting program\n", MB_ICONSTOP);
        std::exit(EXIT_FAILURE);
    }
}

// Reads the header of an open index file into CustomerIndex, grows the index when full and
// reloads the entries when the change counter moved or when forced. False when the file is
// too short to hold a header (nothing changes then).
bool LoadFromOpenIndex(CFile& index, bool force) {
    const int64_t length = index.GetLength();
    if (length < kHeaderSize) return false;
    CCustomerIndexHeader header;
    if (!ReadAt(index, 0, &header, kHeaderSize)) return false;
    header.TerminateTexts();

    // A damaged count is held to what the file and the store can hold.
    const int64_t stored = (length - kHeaderSize) / kEntrySize;
    header.Count = static_cast<uint16_t>(std::min<int64_t>({header.Count, kMaxCustomers, stored}));

    const uint16_t held = CustomerIndex.ChangeCounter;
    CustomerIndex = header;

    if (header.Count >= Capacity() && Capacity() < kMaxCustomers) {
        GrowCapacity(header.Count);
        Reallocate(std::max<size_t>(Capacity(), header.Count));
        force = true;
    }
    const size_t slots = std::max<size_t>(Capacity(), header.Count);
    if (CustomerEntries.size() < slots) {
        Reallocate(slots);
        force = true;
    }

    if (force || header.ChangeCounter != held) {
        const uint32_t bytes = static_cast<uint32_t>(header.Count * kEntrySize);
        uint32_t got = 0;
        if (index.Seek(kHeaderSize, CFile::begin) == kHeaderSize && bytes)
            got = index.Read(CustomerEntries.data(), bytes);
        CustomerIndex.Count = static_cast<uint16_t>(got / kEntrySize);
        for (size_t i = 0; i < CustomerIndex.Count; ++i) CustomerEntries[i].TerminateTexts();
        SlotMap.Forget();
    }
    return true;
}


bool WriteEmptyFiles(CFile& index, CFile& records) {
    CustomerIndex.Count = 0;
    CustomerIndex.NextId = 1;
    ++CustomerIndex.ChangeCounter;
    const CCustomerIndexEntry slot{};
    const CCustomer blank;
    bool ok = index.SetLength(0) && WriteAt(index, 0, &CustomerIndex, kHeaderSize) &&
              index.Write(&slot, kEntrySize);
    ok = records.SetLength(0) && WriteAt(records, 0, &blank, kRecordSize) && ok;
    return ok;
}

constexpr CRecordFrame kCustomerFrame{0, static_cast<uint32_t>(kRecordSize)};

// A stored record's customer number, or 0 when the bytes hold no customer (no name or no id).
uint16_t CustomerNumberOf(const void* bytes) {
    const auto& record = *static_cast<const CCustomer*>(bytes);
    return record.Name[0] == 0 ? 0 : record.Id;
}

// The index was lost, cut, or counts fewer customers than the records hold: make it again from
// the records, in file order, keeping the first record of each id and closing up the gaps. The
// places a delete leaves behind hold no id, so deleted customers stay deleted. Returns the count.
int RebuildIndex(CFile& index, CFile& records) {
    std::vector<CCustomerIndexEntry> entries;
    const CRebuiltRecords rebuilt = RebuildRecords(records, kCustomerFrame, kMaxCustomers, CustomerNumberOf,
                                                   [&entries](int, const void* bytes) {
        CCustomer record = *static_cast<const CCustomer*>(bytes);
        record.TerminateTexts();
        entries.push_back(MakeCustomerIndexEntry(record));
    });
    // The captions stay as the index held them when its header is still there.
    CCustomerIndexHeader header;
    if (index.GetLength() >= kHeaderSize && ReadAt(index, 0, &header, kHeaderSize)) {
        header.TerminateTexts();
        CustomerIndex = header;
    }
    CustomerIndex.Count = static_cast<uint16_t>(rebuilt.Count);
    if (CustomerIndex.NextId <= rebuilt.Highest) CustomerIndex.NextId = static_cast<uint16_t>(rebuilt.Highest + 1);
    ++CustomerIndex.ChangeCounter;
    if (entries.empty()) entries.emplace_back();
    WriteAt(index, 0, &CustomerIndex, kHeaderSize);
    // An index that did not reach the file is rebuilt on the next refresh.
    (void)index.Write(entries.data(), static_cast<uint32_t>(entries.size() * kEntrySize));
    return rebuilt.Count;
}

// Whether the index must be made again: it has no header, its count reaches past the entries it
// holds, or (with whole) a customer lies beyond its count that no counted entry names; without
// whole only the record at the count, where the next add would go, is looked at. before is the
// count it held, -1 without a header.
bool IndexNeedsRebuild(CFile& index, CFile& records, bool whole, int& before) {
    CCustomerIndexHeader header;
    if (index.GetLength() < kHeaderSize || !ReadAt(index, 0, &header, kHeaderSize)) {
        before = -1;
        return true;
    }
    before = header.Count;
    if (header.Count > (index.GetLength() - kHeaderSize) / kEntrySize || header.Count > kMaxCustomers) return true;
    std::vector<CCustomerIndexEntry> counted(header.Count);
    if (header.Count && !ReadAt(index, kHeaderSize, counted.data(), static_cast<uint32_t>(header.Count * kEntrySize)))
        return true;
    NumberSet ids;
    for (const auto& e : counted) ids[e.Id] = true;
    if (whole) return CountHiddenRecords(records, kCustomerFrame, header.Count, CustomerNumberOf, ids) > 0;
    CCustomer next;
    if (!ReadAt(records, RecordOffset(header.Count), &next, kRecordSize)) return false;
    const uint16_t id = CustomerNumberOf(&next);
    return id != 0 && !ids[id];
}

std::string RebuiltText(int before, int after) {
    return IndexRebuiltText(LocalSet.GetFileName(kIndexFile), LocalSet.GetFileName(kRecordFile), "customer", before,
                            after);
}

// Under an exclusive hold of both files: an index that is missing, cut or hides customers is
// made again from the records, or both files are made new when there are none. A register that
// did this meanwhile leaves nothing to do. Returns what to tell the shop, or "".
std::string MendIndex(bool whole) {
    CFile index;
    if (OpenOrCreate(index, kIndexFile) != 0) return {};
    CFile records;
    if (OpenOrCreate(records, kRecordFile) != 0) return {};
    int before = 0;
    if (!IndexNeedsRebuild(index, records, whole, before)) return {};
    if (before < 0 && CountHiddenRecords(records, kCustomerFrame, 0, CustomerNumberOf, NumberSet()) == 0) {
        WriteEmptyFiles(index, records);
        return {};
    }
    return RebuiltText(before, RebuildIndex(index, records));
}

std::string CardSecretName(uint16_t id, int card) {
    return "Customer card " + std::to_string(id) + "." + std::to_string(card + 1);
}

// Before a record is stored: verification numbers go, card numbers in the clear are sealed,
// and the secrets of cards taken off since the stored version are forgotten. A number that
// cannot be sealed now is never written in the clear: a newly typed one is dropped, and only
// an older record's stored plain number stays as it was until a later write can seal it.
// Gives why the first dropped number could not be sealed; Ok when none was dropped.
SecretResult ProtectCards(CCustomer& record, const CCustomer* stored) {
    SecretResult dropped = SecretResult::Ok;
    for (int k = 0; k < kCardsOnFile; ++k) {
        CCardOnFile& card = record.Cards[k];
        std::memset(card.Verification, 0, sizeof card.Verification);
        const std::string name = CardSecretName(record.Id, k);
        if (IsPlainSecret(FieldText(card.CardNumber))) {
            std::string plain = FieldText(card.CardNumber);
            SecretResult sealed = SetSecretField(card.CardNumber, sizeof card.CardNumber, name, plain, SecretForm::Sealed);
            WipeText(plain);
            if (sealed == SecretResult::Ok) continue;
            bool storedSo = stored && stored->Id == record.Id &&
                            std::memcmp(stored->Cards[k].CardNumber, card.CardNumber, sizeof card.CardNumber) == 0;
            if (!storedSo) {
                std::memset(card.CardNumber, 0, sizeof card.CardNumber);
                if (dropped == SecretResult::Ok) dropped = sealed;
            }
        } else if (!card.IsPresent() && stored && stored->Id == record.Id &&
                 IsSecretMarker(FieldText(stored->Cards[k].CardNumber)))
            ClearSecret(name);
    }
    return dropped;
}

// A typed card number is sealed while the customer files are held: the store key is made
// ready before, so that its messages come before the files are taken.
void PrepareCardKey(const CCustomer& record) {
    for (const auto& card : record.Cards)
        if (IsPlainSecret(FieldText(card.CardNumber))) {
            PrepareStoreKey();
            return;
        }
}

void ShowCardNotStored(SecretResult why) {
    const char* reason = why == SecretResult::NoKey     ? "this register has no store key it may use."
                         : why == SecretResult::TooLong ? "it is too long."
                                                        : "the secrets file could not be written.";
    AfxMessageBox(std::string("The card number was not stored: ") + reason, MB_ICONEXCLAMATION);
}

void ForgetCards(const CCustomer& record) {
    for (int k = 0; k < kCardsOnFile; ++k)
        if (IsSecretMarker(FieldText(record.Cards[k].CardNumber))) ClearSecret(CardSecretName(record.Id, k));
}

// The sealed cards of every stored customer, before the files are emptied.
void ForgetAllCards(CFile& index, CFile& records) {
    CCustomerIndexHeader header;
    if (index.GetLength() < kHeaderSize || !ReadAt(index, 0, &header, kHeaderSize)) return;
    const int64_t count = std::min<int64_t>(header.Count, records.GetLength() / kRecordSize);
    CCustomer record;
    for (int64_t k = 0; k < count; ++k) {
        if (!ReadAt(records, RecordOffset(static_cast<size_t>(k)), &record, kRecordSize)) return;
        record.TerminateTexts();
        ForgetCards(record);
    }
}

// Both files held exclusively, index first, with the header read again under the lock. A
// message it has for the shop is shown once both files are let go.
struct CWriteSession {
    CQuietStoreKey Quiet;  // no message while the files are held
    CFile Index;
    CFile Records;
    std::string Pending;
    ~CWriteSession() {
        Records.Close();
        Index.Close();
        if (!Pending.empty()) AfxMessageBox(Pending);
    }
    bool Open(unsigned recordFlags) {
        if (::Open(Index, kIndexFile, OpenFlags::ReadWrite) != 0) return false;
        if (::Open(Records, kRecordFile, recordFlags) != 0) return false;
        // A count too low would let an add write over the customer that lies at it.
        int before = 0;
        if (IndexNeedsRebuild(Index, Records, false, before)) {
            Pending = RebuiltText(before, RebuildIndex(Index, Records));
            return LoadFromOpenIndex(Index, true);
        }
        return LoadFromOpenIndex(Index, false);
    }
    // A place behind the count that a delete left or an add could not finish keeps its bytes but
    // no id, so that it is never taken for a customer that a count too low hides.
    void Blank(size_t slot) {
        const uint16_t none = 0;
        WriteAt(Records, RecordOffset(slot) + offsetof(CCustomer, Id), &none, sizeof none);
        WriteAt(Index, EntryOffset(slot) + offsetof(CCustomerIndexEntry, Id), &none, sizeof none);
    }
    bool ReadRecord(size_t slot, CCustomer& record) {
        if (!ReadAt(Records, RecordOffset(slot), &record, kRecordSize)) return false;
        record.TerminateTexts();
        return true;
    }
    // Record first, then the entry, then the header: a failure on the way never leaves the
    // header counting an entry or record that was not written.
    bool Write(size_t slot, const CCustomer& record, const CCustomerIndexEntry& entry,
               const CCustomerIndexHeader& header) {
        bool ok = WriteAt(Records, RecordOffset(slot), &record, kRecordSize) &&
                  WriteAt(Index, EntryOffset(slot), &entry, kEntrySize) &&
                  WriteAt(Index, 0, &header, kHeaderSize);
        if (!ok) return false;
        CustomerIndex = header;
        CustomerEntries[slot] = entry;
        SlotMap.Forget();
        return true;
    }
};

// Stores the record at an existing slot; the new header raises the change counter.
bool UpdateAt(CWriteSession& session, size_t slot, const CCustomer& record) {
    CCustomerIndexHeader header = CustomerIndex;
    ++header.ChangeCounter;
    return session.Write(slot, record, MakeCustomerIndexEntry(record), header);
}

}  // namespace

void CCardOnFile::Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

CCustomer::CCustomer() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (auto& invoice : RecentInvoices) invoice = 0xFFFFFFFF;
    Birthday = LastMailing = FirstPurchase = LastPurchase = CDateTime::Invalid();
}

void CCustomer::TerminateTexts() {
    Terminate(Name);
    Terminate(Company);
    Terminate(Address);
    Terminate(City);
    Terminate(State);
    Terminate(PostalCode);
    Terminate(Phone);
    Terminate(Phone2);
    Terminate(Email);
    Terminate(CustomerIdText);
    Terminate(TaxId);
    Terminate(LicenceDate);
    Terminate(Contact1);
    Terminate(Contact2);
    for (auto& field : UserFields) Terminate(field);
    Terminate(Notes);
    Terminate(BillingAddress);
    for (auto& card : Cards) {
        Terminate(card.NameOnCard);
        Terminate(card.Expiry);
        Terminate(card.CardNumber);
        Terminate(card.Verification);
        Terminate(card.PostalCode);
        Terminate(card.Street);
    }
}

CCustomerIndexHeader::CCustomerIndexHeader() {
    FormatMark = 7;
    ChangeCounter = 0;
    Count = 0;
    NextId = 1;
    for (int i = 0; i < kCustomerCaptions; ++i) SetFieldText(Captions[i], kDefaultCaptions[i]);
}

void CCustomerIndexHeader::TerminateTexts() {
    for (auto& caption : Captions) Terminate(caption);
    Template.TerminateTexts();
}

void CCustomerIndexEntry::TerminateTexts() {
    Terminate(NameKey);
    Terminate(CompanyKey);
    Terminate(PhoneKey);
    Terminate(IdKey);
}

namespace {

bool PhoneKeySkips(char c) { return c == ' ' || c == '-' || c == '/' || c == '.' || c == '(' || c == ')'; }

}  // namespace

std::string CustomerPhoneKey(const std::string& phone) {
    std::string key;
    key.reserve(phone.size());
    for (char c : phone)
        if (!PhoneKeySkips(c)) key += c;
    return key;
}

namespace {

// The phone key straight from the field, cut to the key's width less one.
template <size_t N, size_t M>
void PutPhoneKey(char (&key)[N], const char (&phone)[M]) {
    size_t n = 0;
    for (size_t i = 0; i < M && phone[i] != 0 && n < N - 1; ++i)
        if (!PhoneKeySkips(phone[i])) key[n++] = phone[i];
}

// The field in upper case, cut to the key's width less one; an import makes 65,000 at once.
template <size_t N, size_t M>
void PutUpperKey(char (&key)[N], const char (&field)[M]) {
    const auto& upper = AnsiUpperTable();
    for (size_t i = 0; i < N - 1 && i < M && field[i] != 0; ++i) key[i] = upper[static_cast<unsigned char>(field[i])];
}

}  // namespace

CCustomerIndexEntry MakeCustomerIndexEntry(const CCustomer& record) {
    CCustomerIndexEntry entry{};
    entry.Flags = record.Flags;
    entry.PriceLevel = record.PriceLevel;
    entry.MailingList = record.MailingList;
    entry.Id = record.Id;
    PutUpperKey(entry.NameKey, record.Name);
    PutUpperKey(entry.CompanyKey, record.Company);
    PutPhoneKey(entry.PhoneKey, record.Phone);
    PutUpperKey(entry.IdKey, record.CustomerIdText);
    return entry;
}

size_t CustomerSlotOf(uint16_t id) {
    std::lock_guard lock(CustomerIndexMutex);
    return SlotOf(id);
}

bool AllocateCustomerIndex() {
    std::lock_guard lock(CustomerIndexMutex);
    try {
        std::vector<CCustomerIndexEntry> fresh(Capacity());
        CustomerEntries.swap(fresh);
        SlotMap.Forget();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CreateCustomerFiles() {
    std::lock_guard lock(CustomerIndexMutex);
    // Both files are held before either is emptied, so a failure leaves them as they were.
    CFile index, records;
    if (OpenOrCreate(index, kIndexFile) != 0) return;
    if (OpenOrCreate(records, kRecordFile) != 0) return;
    ForgetAllCards(index, records);
    {
        std::lock_guard headLock(HeadMutex);
        Head.CustomerCapacity = kCustomerCapacityStep;  // saved with the next store settings save
    }
    if (CustomerEntries.size() < kCustomerCapacityStep) Reallocate(kCustomerCapacityStep);
    WriteEmptyFiles(index, records);
}

void RefreshCustomerIndex(bool force) {
    std::lock_guard lock(CustomerIndexMutex);
    const std::string path = LocalSet.GetFileName(kIndexFile);
    CFile index;
    int cause = LocalSet.OpenFile(index, path, OpenFlags::ReadShared);
    bool mend = cause == FileCause::NotFound || (cause == 0 && index.GetLength() < kHeaderSize);
    // A forced refresh (the start-up, a new data folder) looks once at every record behind the
    // count, for customers that a damaged or restored index no longer counts.
    if (cause == 0 && force && !mend) {
        CFile records;
        int before = 0;
        mend = Open(records, kRecordFile, OpenFlags::ReadShared) == 0 && IndexNeedsRebuild(index, records, true, before);
    }
    std::string told;
    if (mend) {
        index.Close();
        told = MendIndex(true);
        force = true;
        cause = LocalSet.OpenFile(index, path, OpenFlags::ReadShared);
    }
    if (cause == 0) LoadFromOpenIndex(index, force);
    index.Close();
    if (!told.empty()) AfxMessageBox(told);
}

void SaveCustomerIndex() {
    std::lock_guard lock(CustomerIndexMutex);
    const std::string path = LocalSet.GetFileName(kIndexFile);
    CFile index;
    int cause = LocalSet.OpenFile(index, path, OpenFlags::ReadWrite);
    bool rebuilt = false;
    std::string told;
    if (cause == FileCause::NotFound) {
        told = MendIndex(false);
        rebuilt = true;
        cause = LocalSet.OpenFile(index, path, OpenFlags::ReadWrite);
    }
    if (!told.empty()) AfxMessageBox(told);
    if (cause != 0) return;

    // Only the captions are this register's to write; counts and entries that another
    // register stored since our last refresh are taken from the file first.
    char captions[kCustomerCaptions][30];
    std::memcpy(captions, CustomerIndex.Captions, sizeof captions);
    LoadFromOpenIndex(index, rebuilt);
    std::memcpy(CustomerIndex.Captions, captions, sizeof captions);
    ++CustomerIndex.ChangeCounter;

    // The slots behind the count go out empty, as in a new file: what this register still holds
    // there may be customers another register has deleted since. The file is never cut.
    const size_t count = std::min<size_t>(CustomerIndex.Count, CustomerEntries.size());
    const size_t slots = std::min(std::max<size_t>(Capacity(), count), CustomerEntries.size());
    std::fill(CustomerEntries.begin() + static_cast<std::ptrdiff_t>(count),
              CustomerEntries.begin() + static_cast<std::ptrdiff_t>(slots), CCustomerIndexEntry{});
    const int64_t held = std::max<int64_t>(index.GetLength() - kHeaderSize, 0);
    const int64_t behind = held - static_cast<int64_t>(slots) * kEntrySize;
    if (!WriteAt(index, 0, &CustomerIndex, kHeaderSize)) return;
    // An index that did not reach the file is rebuilt on the next refresh.
    if (slots && !index.Write(CustomerEntries.data(), static_cast<uint32_t>(slots * kEntrySize))) return;
    if (behind > 0) {
        const std::vector<char> empty(static_cast<size_t>(behind), 0);
        (void)index.Write(empty.data(), static_cast<uint32_t>(empty.size()));
    }
}

bool CCustomer::Add() {
    if (Name[0] == 0) return false;
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    PrepareCardKey(*this);
    const std::string name = FieldText(Name);
    enum class Outcome { Stored, NotOpened, Full, NotWritten } outcome;
    SecretResult card = SecretResult::Ok;
    {
        CWriteSession session;
        const bool opened = session.Open(OpenFlags::ReadWrite);
        CCustomerIndexHeader header = CustomerIndex;
        const size_t slot = header.Count;
        if (!opened) {
            outcome = Outcome::NotOpened;
        } else if (slot >= kMaxCustomers) {
            outcome = Outcome::Full;
        } else if (slot >= CustomerEntries.size()) {
            outcome = Outcome::NotWritten;
        } else {
            std::bitset<65536> taken;
            for (size_t i = 0; i < slot; ++i) taken[CustomerEntries[i].Id] = true;
            uint16_t id;
            do id = header.NextId++; while (id == 0 || taken[id]);

            CCustomer stored = *this;
            stored.Id = id;
            card = ProtectCards(stored, nullptr);
            ++header.Count;
            ++header.ChangeCounter;
            outcome = session.Write(slot, stored, MakeCustomerIndexEntry(stored), header) ? Outcome::Stored
                                                                                          : Outcome::NotWritten;
            if (outcome == Outcome::Stored)
                *this = stored;
            else
                session.Blank(slot);  // an add that failed half way must not come back as a hidden customer
        }
    }
    // Said once the customer files are let go.
    switch (outcome) {
    case Outcome::Stored:
        if (card != SecretResult::Ok) ShowCardNotStored(card);
        return true;
    case Outcome::Full:
        AfxMessageBox("The customer list is full: at most 65,000 customers can be kept.\n\n" + name +
                          " was not added.",
                      MB_ICONEXCLAMATION);
        return false;
    case Outcome::NotOpened:
        AfxMessageBox("The customer files could not be opened.\n\n" + name + " was not added.", MB_ICONEXCLAMATION);
        return false;
    case Outcome::NotWritten:
        AfxMessageBox("The customer files could not be written.\n\n" + name + " was not added.", MB_ICONEXCLAMATION);
        return false;
    }
    return false;
}

bool CCustomer::Update() {
    if (Name[0] == 0) return false;
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    PrepareCardKey(*this);
    SecretResult card = SecretResult::Ok;
    {
        CWriteSession session;
        if (!session.Open(OpenFlags::ReadWrite)) return false;
        const size_t slot = SlotOf(Id);
        if (slot >= CustomerIndex.Count || Id == 0) return false;
        CCustomer before;
        const bool readBefore = session.ReadRecord(slot, before);
        CCustomer stored = *this;
        card = ProtectCards(stored, readBefore ? &before : nullptr);
        if (!UpdateAt(session, slot, stored)) return false;
        *this = stored;
    }
    if (card == SecretResult::Ok) return true;
    ShowCardNotStored(card);
    return false;
}

bool CCustomer::Delete() {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    CWriteSession session;
    if (!session.Open(OpenFlags::ReadWrite)) return false;
    const size_t slot = SlotOf(Id);
    if (slot >= CustomerIndex.Count || Id == 0) return false;

    const size_t last = CustomerIndex.Count - 1u;
    CCustomer gone, moved;
    if (!session.ReadRecord(slot, gone) || !session.ReadRecord(last, moved)) return false;
    const CCustomer movedAsStored = moved;
    ProtectCards(moved, &movedAsStored);
    CCustomerIndexHeader header = CustomerIndex;
    --header.Count;
    ++header.ChangeCounter;
    if (!session.Write(slot, moved, MakeCustomerIndexEntry(moved), header)) return false;
    session.Blank(last);
    if (gone.Id == Id) ForgetCards(gone);
    *this = moved;
    return true;
}

bool ChangeCustomer(uint16_t id, const std::function<void(CCustomer&)>& change, CCustomer* after) {
    if (id == 0) return false;
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    // The record is read and written inside one exclusive open, so that another register's
    // sale or payment between the two is never lost.
    CWriteSession session;
    if (!session.Open(OpenFlags::ReadWrite)) return false;
    const size_t slot = SlotOf(id);
    if (slot >= CustomerIndex.Count) return false;
    CCustomer record;
    if (!session.ReadRecord(slot, record) || record.Id != id || record.Name[0] == 0) return false;
    const CCustomer asStored = record;
    change(record);
    record.Id = id;
    ProtectCards(record, &asStored);
    if (!UpdateAt(session, slot, record)) return false;
    if (after) *after = record;
    return true;
}

float CustomerAddToBalance(uint16_t id, float amount) {
    CCustomer stored;
    if (!ChangeCustomer(id, [amount](CCustomer& record) { record.Balance = record.Balance + amount; }, &stored)) return 0;
    return stored.Balance;
}

SecretResult CCustomer::GetCardNumber(int card, std::string& number) const {
    number.clear();
    if (card < 0 || card >= kCardsOnFile || !Cards[card].IsPresent()) return SecretResult::NotSet;
    const std::string field = FieldText(Cards[card].CardNumber);
    if (!IsSecretMarker(field)) {
        number = field;  // an older record, sealed at its next write
        return SecretResult::Ok;
    }
    return RecoverSecretText(CardSecretName(Id, card), number);
}

std::string CCustomer::MaskedCardNumber(int card) const {
    if (card < 0 || card >= kCardsOnFile || !Cards[card].IsPresent()) return {};
    std::string number;
    if (GetCardNumber(card, number) != SecretResult::Ok) return "****";
    for (size_t i = 0; i + 4 < number.size(); ++i) number[i] = '*';
    return number;
}

namespace {
constexpr size_t kChangeBlock = 512;
// The entries in memory went ahead of a file that was not written: a counter unlike the file's
// makes the next refresh load them again.
void ForceReload() { --CustomerIndex.ChangeCounter; }

// Whether a change left the texts that the index keys are made of as they were.
bool KeysUnchanged(const CCustomer& a, const CCustomer& b) {
    return std::memcmp(a.Name, b.Name, sizeof a.Name) == 0 && std::memcmp(a.Company, b.Company, sizeof a.Company) == 0 &&
           std::memcmp(a.Phone, b.Phone, sizeof a.Phone) == 0 &&
           std::memcmp(a.CustomerIdText, b.CustomerIdText, sizeof a.CustomerIdText) == 0;
}

// The entry with the record's flag, level and mailing-list bytes.
CCustomerIndexEntry EntryWithBytes(CCustomerIndexEntry entry, const CCustomer& record) {
    entry.Flags = record.Flags;
    entry.PriceLevel = record.PriceLevel;
    entry.MailingList = record.MailingList;
    return entry;
}
}  // namespace

int ChangeCustomers(const std::function<bool(const CCustomerIndexEntry&)>& pick,
                    const std::function<void(CCustomer&)>& change) {
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    CWriteSession session;
    if (!session.Open(OpenFlags::ReadWrite)) return -1;
    const size_t count = CustomerIndex.Count;
    std::vector<CCustomer> block(std::min(kChangeBlock, std::max<size_t>(count, 1)));
    std::vector<CCustomerIndexEntry> entries;
    int changed = 0;
    for (size_t first = 0; first < count; first += kChangeBlock) {
        const size_t n = std::min(kChangeBlock, count - first);
        std::vector<size_t> picked;
        for (size_t k = 0; k < n; ++k) {
            const CCustomerIndexEntry& entry = CustomerEntries[first + k];
            if (entry.Id != 0 && pick(entry)) picked.push_back(k);
        }
        if (picked.empty()) continue;
        const auto bytes = static_cast<uint32_t>(n * kRecordSize);
        if (!ReadAt(session.Records, RecordOffset(first), block.data(), bytes)) break;
        entries.clear();
        for (size_t k : picked) {
            CCustomer& record = block[k];
            record.TerminateTexts();
            // A record that does not belong to its entry is left as it is.
            if (record.Id != CustomerEntries[first + k].Id || record.Name[0] == 0) continue;
            const CCustomer asStored = record;
            change(record);
            record.Id = asStored.Id;
            ProtectCards(record, &asStored);
            entries.push_back(KeysUnchanged(record, asStored) ? EntryWithBytes(CustomerEntries[first + k], record)
                                                              : MakeCustomerIndexEntry(record));
        }
        if (!WriteAt(session.Records, RecordOffset(first), block.data(), bytes)) break;
        size_t e = 0;
        for (size_t k : picked)
            if (e < entries.size() && entries[e].Id == CustomerEntries[first + k].Id) {
                CustomerEntries[first + k] = entries[e++];
                ++changed;
            }
    }
    if (changed == 0) return 0;
    CCustomerIndexHeader header = CustomerIndex;
    ++header.ChangeCounter;
    // The entries go in one write, then the header: other registers reload on its counter.
    if (WriteAt(session.Index, EntryOffset(0), CustomerEntries.data(), static_cast<uint32_t>(count * kEntrySize)) &&
        WriteAt(session.Index, 0, &header, kHeaderSize))
        CustomerIndex = header;
    else
        ForceReload();
    SlotMap.Forget();
    return changed;
}

int DeleteMarkedCustomers(unsigned& failed) {
    failed = 0;
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    CWriteSession session;
    if (!session.Open(OpenFlags::ReadWrite)) return -1;
    size_t count = CustomerIndex.Count;
    int deleted = 0;
    for (size_t slot = 0; slot < count;) {
        if (!(CustomerEntries[slot].Flags & kCustomerMarked)) {
            ++slot;
            continue;
        }
        const size_t last = count - 1;
        const uint16_t goneId = CustomerEntries[slot].Id;
        CCustomer gone, moved;
        if (!session.ReadRecord(slot, gone)) {
            ++failed;
            ++slot;
            continue;
        }
        if (slot != last) {
            if (!session.ReadRecord(last, moved)) {
                ++failed;
                ++slot;
                continue;
            }
            const CCustomer movedAsStored = moved;
            ProtectCards(moved, &movedAsStored);
            if (!WriteAt(session.Records, RecordOffset(slot), &moved, kRecordSize)) {
                ++failed;
                ++slot;
                continue;
            }
            CustomerEntries[slot] = MakeCustomerIndexEntry(moved);
        }
        session.Blank(last);
        if (gone.Id == goneId) ForgetCards(gone);
        CustomerEntries[last] = CCustomerIndexEntry{};
        --count;
        ++deleted;
    }
    if (deleted == 0) return 0;
    CCustomerIndexHeader header = CustomerIndex;
    header.Count = static_cast<uint16_t>(count);
    ++header.ChangeCounter;
    if ((count == 0 ||
         WriteAt(session.Index, EntryOffset(0), CustomerEntries.data(), static_cast<uint32_t>(count * kEntrySize))) &&
        WriteAt(session.Index, 0, &header, kHeaderSize))
        CustomerIndex = header;
    else
        ForceReload();
    SlotMap.Forget();
    return deleted;
}

CAddCustomersResult AddCustomers(std::vector<CCustomer>& records, unsigned& cardsDropped, size_t& room) {
    auto plainCard = [](const CCardOnFile& card) { return card.CardNumber[0] != 0 && IsPlainSecret(FieldText(card.CardNumber)); };
    const bool plain = std::any_of(records.begin(), records.end(), [&](const CCustomer& record) {
        return std::any_of(std::begin(record.Cards), std::end(record.Cards), plainCard);
    });
    return AddCustomerBlocks(
        records.size(), plain,
        [&records](size_t first, CCustomer* block, size_t n) {
            std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(first), n, block);
        },
        cardsDropped, room);
}

CAddCustomersResult AddCustomerBlocks(size_t added, bool plainCards, const CCustomerBlockFill& fill,
                                      unsigned& cardsDropped, size_t& room) {
    cardsDropped = 0;
    room = 0;
    std::lock_guard lock(CustomerIndexMutex);
    RefreshCustomerIndex(false);
    // Asked before the files are held: no question while other registers wait for them.
    if (plainCards) PrepareStoreKey();
    CWriteSession session;
    if (!session.Open(OpenFlags::ReadWrite)) return CAddCustomersResult::NotOpened;
    const size_t count = CustomerIndex.Count;
    room = count < kMaxCustomers ? kMaxCustomers - count : 0;
    if (added > room) return CAddCustomersResult::Full;
    if (added == 0) return CAddCustomersResult::Stored;
    const size_t total = count + added;
    if (CustomerEntries.size() < total) {
        GrowCapacity(static_cast<uint16_t>(total));
        try {
            CustomerEntries.resize(std::max<size_t>(Capacity(), total));
        } catch (const std::bad_alloc&) {
            return CAddCustomersResult::NotWritten;
        }
        SlotMap.Forget();
    }

    CCustomerIndexHeader header = CustomerIndex;
    header.Count = static_cast<uint16_t>(total);
    ++header.ChangeCounter;
    std::bitset<65536> taken;
    for (size_t i = 0; i < count; ++i) taken[CustomerEntries[i].Id] = true;

    // What the files held before, so that a write that fails part way puts them back.
    const int64_t indexLength = session.Index.GetLength();
    const int64_t recordsLength = session.Records.GetLength();
    const CCustomerIndexHeader before = CustomerIndex;
    // The places behind the count that the new customers cover hold blanked customers; their
    // bytes go back too, so that a failed import leaves no customer there for a rebuild to find.
    auto keep = [](CFile& file, int64_t at, int64_t length, int64_t most) {
        std::vector<char> bytes(static_cast<size_t>(std::clamp<int64_t>(length - at, 0, most)));
        if (!bytes.empty() && !ReadAt(file, at, bytes.data(), static_cast<uint32_t>(bytes.size()))) bytes.clear();
        return bytes;
    };
    const auto oldRecords = keep(session.Records, RecordOffset(count), recordsLength,
                                 static_cast<int64_t>(added) * kRecordSize);
    const auto oldEntries = keep(session.Index, EntryOffset(count), indexLength,
                                 static_cast<int64_t>(added) * kEntrySize);
    std::vector<CCustomerIndexEntry> entries(added);
    std::vector<CCustomer> block(std::min(added, kChangeBlock));
    std::vector<CCustomer> sealed;  // whose cards went into the secrets file
    bool ok = true;
    for (size_t first = 0; ok && first < added; first += kChangeBlock) {
        const size_t n = std::min(kChangeBlock, added - first);
        fill(first, block.data(), n);
        for (size_t k = 0; k < n; ++k) {
            CCustomer& record = block[k];
            uint16_t id;
            do id = header.NextId++; while (id == 0 || taken[id]);
            taken[id] = true;
            record.Id = id;
            int plain = 0;
            for (const CCardOnFile& card : record.Cards)
                plain += card.CardNumber[0] != 0 && IsPlainSecret(FieldText(card.CardNumber)) ? 1 : 0;
            if (plain == 0) {
                for (CCardOnFile& card : record.Cards) std::memset(card.Verification, 0, sizeof card.Verification);
            } else {
                (void)ProtectCards(record, nullptr);
                for (const CCardOnFile& card : record.Cards) plain -= IsSecretMarker(FieldText(card.CardNumber)) ? 1 : 0;
                cardsDropped += static_cast<unsigned>(plain);
                sealed.push_back(record);
            }
            entries[first + k] = MakeCustomerIndexEntry(record);
        }
        ok = WriteAt(session.Records, RecordOffset(count + first), block.data(), static_cast<uint32_t>(n * kRecordSize));
    }
    ok = ok && WriteAt(session.Index, EntryOffset(count), entries.data(), static_cast<uint32_t>(entries.size() * kEntrySize)) &&
         WriteAt(session.Index, 0, &header, kHeaderSize);
    if (!ok) {
        (void)WriteAt(session.Index, 0, &before, kHeaderSize);
        (void)session.Index.SetLength(indexLength);
        (void)session.Records.SetLength(recordsLength);
        if (!oldRecords.empty())
            (void)WriteAt(session.Records, RecordOffset(count), oldRecords.data(), static_cast<uint32_t>(oldRecords.size()));
        if (!oldEntries.empty())
            (void)WriteAt(session.Index, EntryOffset(count), oldEntries.data(), static_cast<uint32_t>(oldEntries.size()));
        for (const CCustomer& record : sealed) ForgetCards(record);
        CustomerIndex = before;
        ForceReload();
        SlotMap.Forget();
        return CAddCustomersResult::NotWritten;
    }
    std::copy(entries.begin(), entries.end(), CustomerEntries.begin() + static_cast<std::ptrdiff_t>(count));
    CustomerIndex = header;
    SlotMap.Forget();
    return CAddCustomersResult::Stored;
}
