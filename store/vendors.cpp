/*
 * Keeps the suppliers in one file, a header followed by fixed-size records, and mirrors their ids
 * and company names in the shared VendorList. A change opens the file without sharing, reads the
 * header again under that open, writes, and closes before the list is brought up to date, so the
 * file and the list's lock are not held together. A record's position is no key, since a delete
 * moves the last record into the gap; suppliers are therefore found by id or by name in a fresh
 * read. The text export and import go through the same file type, and the import hands out new
 * ids.
 */
#include "store/vendors.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/msgbox.h"
#include "exchange/fields.h"
#include "platform/text.h"
#include "store/localset.h"

namespace {

constexpr const char* kVendorFile = "Vendor";
constexpr int64_t kRecordsStart = sizeof(CVendorFileHeader);

const char* const kDefaultLabels[kVendorLabels] = {
    "Company", "Address", "Address", "City, St, Code", "Phone#", "Email", "Cell#", "Fax#",
    "Contact 1", "Contact 2", "Contact 3", "Contact 4", "Terms", "Discount", "Misc", "Misc",
};

int64_t RecordOffset(int n) { return kRecordsStart + static_cast<int64_t>(sizeof(CVendor)) * n; }

std::string CompanyOf(const CVendor& vendor) { return FieldText(vendor.Company); }

// The supplier file as one change or one read sees it: the header and the records behind it.
struct CVendorFile {
    // After Read, Header.Count and the size of Records agree, and the indexes the methods use rest
    // on that. An append changes the header alone and leaves Records as read.
    CFile File;
    CVendorFileHeader Header;
    std::vector<CVendor> Records;

    // Opens for a change (read and write, no sharing) or for reading (others may read). A
    // missing file is made with the default header when create is set.
    bool Open(unsigned flags, bool create) {
        const std::string path = LocalSet.GetFileName(kVendorFile);
        // Without create a missing file is a plain failure, so a lookup or a delete never leaves a
        // new file behind.
        if (!create) return LocalSet.OpenFile(File, path, flags) == 0;
        return LocalSet.OpenOrCreate(File, path, flags, [](CFile& made) {
            CVendorFileHeader fresh;
            return made.Write(&fresh, sizeof fresh);
        }) == 0;
    }

    // A damaged count is held to the records the file really has.
    void Read() {
        File.SeekToBegin();
        File.Read(&Header, sizeof Header);
        // The division drops a record cut short at the end: a count of 10 over a file with room
        // for 7 and a half records gives 7. A file shorter than its header gives a number of 0 or
        // below, which the clamp holds at 0.
        int64_t stored = (File.GetLength() - kRecordsStart) / static_cast<int64_t>(sizeof(CVendor));
        int count = static_cast<int>(std::clamp<int64_t>(stored, 0, Header.Count));
        // The held count stays in the header, so the next append lands right behind the last whole
        // record and the next WriteHeader stores the corrected number.
        Header.Count = static_cast<uint8_t>(count);
        Records.assign(count, CVendor{});
        if (count > 0) {
            File.Seek(kRecordsStart, CFile::begin);
            File.Read(Records.data(), static_cast<uint32_t>(sizeof(CVendor) * count));
        }
    }

    int FindByName(const std::string& name) const {
        for (size_t n = 0; n < Records.size(); ++n)
            if (ListNamesEqual(CompanyOf(Records[n]), name)) return static_cast<int>(n);
        return -1;
    }

    bool IdInUse(uint8_t id) const {
        return std::any_of(Records.begin(), Records.end(), [id](const CVendor& v) { return v.ID == id; });
    }

    // Gives the next id; 0 when the file is full or every id has been given. The next id only
    // grows and never wraps, so an id is never given twice.
    uint8_t TakeNextID() {
        if (Header.Count >= kVendorMaxCount) return 0;
        // Ids that a record already holds are passed over: with NextID 5 and suppliers 5 and 6
        // present, 7 is given and 8 is kept as next. Once 255 is given NextID becomes 0, and each
        // later call returns 0. The step is made in memory only, so the caller must write the
        // header for it to last.
        while (Header.NextID != 0 && IdInUse(Header.NextID))
            Header.NextID = Header.NextID == 255 ? 0 : static_cast<uint8_t>(Header.NextID + 1);
        uint8_t id = Header.NextID;
        if (id != 0) Header.NextID = id == 255 ? 0 : static_cast<uint8_t>(id + 1);
        return id;
    }

    bool WriteHeader() {
        File.SeekToBegin();
        return File.Write(&Header, sizeof Header);
    }
    bool WriteRecord(int n, const CVendor& record) {
        // The seek is checked first, so a failed one cannot put the record over other bytes of the
        // file.
        return File.Seek(RecordOffset(n), CFile::begin) >= 0 && File.Write(&record, sizeof record);
    }
    void Close() { File.Close(); }
};

void SetVendorListEntry(int position, const CVendor& vendor, int count) {
    std::lock_guard lock(CListTable::ListTableMutex());
    // The count is set before the position is checked: it holds for the whole file even when this
    // supplier has no slot in the list.
    VendorList.Count = static_cast<uint8_t>(count);
    if (position < 0 || position >= kListSlots) return;
    VendorList.IDs[position] = vendor.ID;
    SetFieldText(VendorList.Names[position], CompanyOf(vendor));
}

}  // namespace

CVendorFileHeader::CVendorFileHeader() {
    // Clearing all the bytes first leaves no stray memory in the labels' unused tails, which go to
    // the disk with the header.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Version = kVendorFileVersion;
    Count = 0;
    // Ids begin at 1, because 0 stands for no supplier and for no id left.
    NextID = 1;
    for (int i = 0; i < kVendorLabels; ++i) SetFieldText(Labels[i], kDefaultLabels[i]);
}

void CVendorFileHeader::Load() {
    const std::string path = LocalSet.GetFileName(kVendorFile);
    CFile file;
    // A file made here takes this object's captions but counts no records, whatever count the
    // object held. When the file does not open, the object stays as it was.
    CVendorFileHeader fresh = *this;
    fresh.Count = 0;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadShared,
                                      [&fresh](CFile& made) { return made.Write(&fresh, sizeof fresh); });
    if (cause != 0) return;
    file.SeekToBegin();
    file.Read(this, sizeof *this);
    file.Close();
}

void CVendorFileHeader::Save() const {
    // Only the version and the captions are the caller's: the count and the next id are taken
    // from the file under the same open, since another register may have added a supplier.
    CVendorFile file;
    const std::string path = LocalSet.GetFileName(kVendorFile);
    CVendorFileHeader fresh = *this;
    fresh.Count = 0;
    int cause = LocalSet.OpenOrCreate(file.File, path, OpenFlags::ReadWrite,
                                      [&fresh](CFile& made) { return made.Write(&fresh, sizeof fresh); });
    if (cause != 0) return;
    file.File.SeekToBegin();
    // The header alone is read, not the records; a file just made gives back the header written a
    // moment before.
    file.File.Read(&file.Header, sizeof file.Header);
    file.Header.Version = Version;
    std::memcpy(file.Header.Labels, Labels, sizeof Labels);
    file.WriteHeader();
    file.Close();
}

CVendor::CVendor() { Clear(); }

void CVendor::Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void LoadVendorList() {
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadShared, true)) return;
    file.Read();
    file.File.Close();
    std::lock_guard lock(CListTable::ListTableMutex());
    const int count = static_cast<int>(file.Records.size());
    VendorList.Count = static_cast<uint8_t>(count);
    // Names beyond kListSlots are left out while the count still includes them. Slots behind the
    // count keep what they held, so a reader must go by Count.
    for (int n = 0; n < count && n < kListSlots; ++n) {
        VendorList.IDs[n] = file.Records[n].ID;
        SetFieldText(VendorList.Names[n], CompanyOf(file.Records[n]));
    }
}

bool ReadVendorRows(std::vector<CVendorRow>& rows) {
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadShared, false)) return false;
    file.Read();
    file.File.Close();
    // The rows are emptied only once the file has been read, so a caller that gets false still has
    // its old rows.
    rows.clear();
    for (const auto& v : file.Records) rows.push_back({CompanyOf(v), FieldText(v.Phone), FieldText(v.Email), v.ID});
    return true;
}

bool CVendor::ReadByName() {
    // The name is taken out first because it is this object's own field. When nothing is found the
    // object ends blank except for that name.
    const std::string wanted = CompanyOf(*this);
    CVendorFile file;
    if (file.Open(OpenFlags::ReadShared, false)) {
        file.Read();
        file.File.Close();
        int n = file.FindByName(wanted);
        if (n >= 0) {
            *this = file.Records[n];
            return true;
        }
    }
    Clear();
    SetFieldText(Company, wanted);
    return false;
}

bool CVendor::ReadByID(uint8_t id) {
    // Cleared before anything can fail, so false always leaves a blank record with id 0.
    Clear();
    if (id == 0) return false;
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadShared, false)) return false;
    file.Read();
    file.File.Close();
    for (const CVendor& v : file.Records)
        if (v.ID == id) {
            *this = v;
            return true;
        }
    return false;
}

bool CVendor::Update() const {
    if (ID == 0) return false;
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadWrite, false)) return false;
    file.Read();
    // The place is looked up under this open, since a delete on another register may have moved
    // the record since it was read. The header needs no write, as neither the count nor the next
    // id changes.
    int at = -1;
    for (size_t n = 0; n < file.Records.size() && at < 0; ++n)
        if (file.Records[n].ID == ID) at = static_cast<int>(n);
    if (at < 0) {
        file.File.Close();
        return false;
    }
    bool ok = file.WriteRecord(at, *this);
    file.Close();
    if (!ok) return false;
    SetVendorListEntry(at, *this, file.Header.Count);
    return true;
}

bool CVendor::Add() {
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadWrite, true)) return false;
    file.Read();
    uint8_t id = file.TakeNextID();
    if (id == 0) {
        file.File.Close();
        AfxMessageBox(kVendorFullMessage);  // the file is no longer held
        return false;
    }
    ID = id;
    const int at = file.Header.Count;
    // With 4 suppliers the record goes to index 4 and the count then becomes 5. A stop between the
    // two writes leaves the count at 4, and the next append takes the same place.
    bool ok = file.WriteRecord(at, *this);
    if (ok) {
        ++file.Header.Count;
        ok = file.WriteHeader();
    }
    file.Close();
    if (!ok) return false;
    SetVendorListEntry(at, *this, file.Header.Count);
    return true;
}

bool CVendor::Delete() const {
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadWrite, false)) return false;
    file.Read();
    // By id: two suppliers may share a company name, and products name suppliers by id.
    int at = -1;
    for (size_t n = 0; n < file.Records.size() && at < 0; ++n)
        if (file.Records[n].ID == ID) at = static_cast<int>(n);
    if (ID == 0 || at < 0) {
        file.File.Close();
        return false;
    }
    // A match was found, so there is at least one record and last is not negative.
    const int last = file.Header.Count - 1;
    // The last record fills the gap: deleting index 1 of 5 copies index 4 over it and lowers the
    // count to 4. The old bytes at index 4 stay behind the count until an append covers them.
    // NextID is not touched, so the deleted id is not given again.
    bool ok = file.WriteRecord(at, file.Records[last]);
    if (ok) {
        --file.Header.Count;
        ok = file.WriteHeader();
    }
    file.Close();
    // Reloaded whole, since the moved supplier changes its place in the list too, and also after a
    // failed write, so that the list follows the file.
    LoadVendorList();
    return ok;
}

uint8_t FindOrAddVendor(const std::string& name, bool& failed) {
    failed = false;
    // Cut to the stored width before the search; a longer name would otherwise be compared whole
    // with its own shortened record, miss it and be added again.
    const std::string clean = CleanListName(name).substr(0, kVendorTextWidth - 1);
    if (clean.empty()) {
        failed = true;
        return 0;
    }
    CVendorFile file;
    // The search and the add share one open without sharing, so two registers asking for the same
    // new name cannot both add it.
    if (!file.Open(OpenFlags::ReadWrite, true)) {
        failed = true;
        return 0;
    }
    file.Read();
    int found = file.FindByName(clean);
    if (found >= 0) {
        file.File.Close();
        return file.Records[found].ID;
    }
    CVendor vendor;
    vendor.ID = file.TakeNextID();
    if (vendor.ID == 0) {
        file.File.Close();
        failed = true;
        return 0;
    }
    SetFieldText(vendor.Company, clean);
    // The record goes first: a header is never written that counts a record not there.
    bool ok = file.WriteRecord(file.Header.Count, vendor);
    if (ok) {
        ++file.Header.Count;
        ok = file.WriteHeader();
    }
    file.Close();
    if (!ok) {
        failed = true;
        return 0;
    }
    SetVendorListEntry(file.Header.Count - 1, vendor, file.Header.Count);
    return vendor.ID;
}

bool ExportSuppliers(const std::string& path) {
    CVendorFile file;
    if (!file.Open(OpenFlags::ReadShared, false)) return false;
    file.Read();
    file.File.Close();
    CFile out;
    if (!out.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
    std::string text;
    // Ids are not written.
    for (const CVendor& v : file.Records) {
        for (int k = 0; k < kVendorTexts; ++k) {
            // A text holding a tab or line break would split the record when read back.
            text += RemoveFieldBreaks(FieldText(v.Text(k), kVendorTextWidth));
            text += k + 1 < kVendorTexts ? "\t" : "\r\n";
        }
    }
    const bool ok = out.Write(text.data(), static_cast<uint32_t>(text.size()));
    out.Close();
    return ok;
}

namespace {

// One field as the import keeps it: no breaks or quotes, trimmed, at most 49 characters.
std::string ImportField(const std::string& raw) {
    std::string clean = RemoveFieldBreaks(raw);
    // Trimmed before the cut, so leading blanks use up none of the 49 characters. A field of
    // blanks alone becomes empty.
    const auto first = clean.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = clean.find_last_not_of(" \t\r\n\f\v");
    return clean.substr(first, last - first + 1).substr(0, kVendorTextWidth - 1);
}

// The records of the text, in order; a last record without LF and under nineteen fields is
// not among them.
std::vector<std::vector<std::string>> ImportRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    std::string field;
    auto closeRecord = [&] {
        fields.push_back(field);
        field.clear();
        records.push_back(std::move(fields));
        fields.clear();
    };
    for (char c : text) {
        if (c == '\r') continue;
        // A line feed closes a record however few fields it has; an empty line gives a record of
        // one empty field, which the import counts as skipped.
        if (c == '\n') {
            closeRecord();
        } else if (c == '\t') {
            fields.push_back(field);
            field.clear();
            // The nineteenth tab closes a record too, so records that follow one another without
            // line breaks are still told apart.
            if (static_cast<int>(fields.size()) == kVendorTexts) {
                records.push_back(std::move(fields));
                fields.clear();
            }
        } else {
            field += c;
        }
    }
    // The field still being read counts as one: 18 tabs and a last text make nineteen. After a
    // closing line feed no fields are left, and nothing is added.
    if (static_cast<int>(fields.size()) + 1 >= kVendorTexts) closeRecord();
    return records;
}

}  // namespace

CSupplierImport ImportSuppliers(const std::string& path) {
    CSupplierImport result;
    CFile in;
    if (!in.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return result;
    std::string text(static_cast<size_t>(std::max<int64_t>(0, in.GetLength())), '\0');
    // Cut to the bytes really read, so a short read adds no zero characters to the last field. The
    // text is read and closed before the supplier file is taken, which keeps the other registers
    // waiting less.
    text.resize(in.Read(text.data(), static_cast<uint32_t>(text.size())));
    in.Close();

    CVendorFile file;
    if (!file.Open(OpenFlags::ReadWrite, true)) return result;
    result.Opened = true;
    file.Read();
    for (const auto& fields : ImportRecords(text)) {
        CVendor vendor;
        for (int k = 0; k < kVendorTexts && k < static_cast<int>(fields.size()); ++k)
            SetFieldText(vendor.Text(k), kVendorTextWidth, ImportField(fields[k]));
        // Checked before an id is taken, so a skipped record uses none up.
        if (vendor.Company[0] == '\0') {
            ++result.Skipped;
            continue;
        }
        vendor.ID = file.TakeNextID();
        if (vendor.ID == 0) {
            result.Full = true;
            break;
        }
        // After the counted records, over whatever a delete left behind them.
        if (!file.WriteRecord(file.Header.Count, vendor)) break;
        ++file.Header.Count;
        ++result.Added;
    }
    // Written once for the whole import, also after an early end: it counts just the records that
    // were written and keeps the ids given. A stop before this leaves the old count, with the new
    // records uncounted behind it.
    file.WriteHeader();
    file.Close();
    LoadVendorList();
    return result;
}
