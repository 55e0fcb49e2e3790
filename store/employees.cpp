/*
 * Keeps the employee table in memory as one block and stores that block whole in the TCDB file.
 * Add, Update, Delete and FindOrAddByName go through ChangeStored, which re-reads the file,
 * applies the change and writes it back in one open, so that registers don't undo each other's
 * work. Passwords go to the secrets file under a name made from the employee id, while the record
 * keeps a marker. Lookups scan the table under TCDBMutex. An index they give holds until the next
 * re-read or delete, whereas an id stays with its employee.
 */
#include "store/employees.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/crypto.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/secrets.h"

CEmployeeTable TCDB;

// Recursive because locked methods call others that lock again: SetPassword holds it through Load,
// GetIndex and Save.
std::recursive_mutex TCDBMutex;

namespace {

// Built from the id, not the table position, so a record moved by Delete still finds its password.
// Id 12 gives "Employee Password 12".
std::string PasswordSecretName(uint8_t id) { return "Employee Password " + std::to_string(id); }

std::string StoredPassword(const CEmployee& e) { return FieldText(e.EmployeePassword); }

// Every text field cut to its width: the last byte is always the end.
void TerminateTexts(CEmployee& e) {
    auto end = [](auto& field) { field[sizeof field - 1] = 0; };
    end(e.Name), end(e.Picture), end(e.Info1), end(e.Info2), end(e.Notes), end(e.PayrollId), end(e.EmployeeNumber);
    end(e.TaxId), end(e.Email), end(e.FirstName), end(e.MiddleInitial), end(e.LastName), end(e.Address1);
    end(e.Address2), end(e.City), end(e.State), end(e.PostalCode);
    for (auto& phone : e.Phones) end(phone);
}

// The next id to hand out, passing 0 and the ids still in use once the counter has gone round;
// the table has a free one while fewer than 255 are stored.
uint8_t FreeId(const CEmployeeTable& table) {
    // The byte wraps: after id 255 NextId is 0, the loop steps to 1 and goes on to the first id
    // not in use. With all 255 ids taken it would not end, so callers test for a full table first.
    uint8_t id = table.NextId;
    while (id == 0 || table.GetIndex(id) >= 0) ++id;
    return id;
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// A job slot or status out of range counts as plain employee, so a damaged record never indexes
// past JobStatus.
uint8_t CEmployee::GetJobType() const {
    if (CurrentJob >= kJobSlots || JobStatus[CurrentJob] > kMaxJobStatus) return kJobStatusEmployee;
    return JobStatus[CurrentJob];
}

CEmployee::CEmployee() {
    // Clears padding and text tails too, since the record goes to the file as raw bytes. It has to
    // come before the fields set below.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    std::memset(JobStatus, kJobStatusEmployee, sizeof JobStatus);
    LastPunch = CDateTime::Invalid();
    HireDate = CDateTime::Now();
    ReleaseDate = CDateTime::Invalid();
    Birthday = CDateTime::Invalid();
    ReviewDate = CDateTime::Invalid();
}

// Ids start at 1 because 0 is what the lookups give for no employee.
CEmployeeTable::CEmployeeTable() : Version(2.0f), EmployeeCount(0), NextId(1), FirstDayOfWeek(0), RegularHoursPerWeek(40) {}

// When the file cannot be opened the table in memory stays as it is, and nothing is shown. A file
// shorter than the table replaces just its leading part.
void CEmployeeTable::Load() {
    std::lock_guard lock(TCDBMutex);
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCDB"), OpenFlags::ReadExclusive) != 0) return;
    file.Read(this, sizeof *this);
    file.Close();
    RepairRecords();
}

// Brings values read from the file back into range in memory; nothing is written here.
// ChangeStored runs it before the change, so the repairs reach the file with the next change that
// is written.
void CEmployeeTable::RepairRecords() {
    const CDateTime now = CDateTime::Now();
    for (int i = 0; i < EmployeeCount; ++i) {
        CEmployee& e = Employees[i];
        if (e.EmployeeLevel > kMaxSecurityLevel) e.EmployeeLevel = 0;
        if (e.CurrentJob >= kJobSlots) e.CurrentJob = 0;
        for (uint8_t& status : e.JobStatus)
            if (status > kMaxJobStatus) status = 0;
        // A never-punched employee keeps no last punch: the time clock would show one at now.
        for (CDateTime* date : {&e.HireDate, &e.ReleaseDate, &e.Birthday, &e.ReviewDate})
            if (!date->IsValid()) *date = now;
        if (e.Name[0] == 0) SetFieldText(e.Name, "-");
    }
}

// Writes the table as memory holds it, without reading the file first. Whoever calls it should
// have loaded just before, as SetPassword does, or changes stored by another register since then
// are replaced.
void CEmployeeTable::Save() {
    bool opened = false;
    {
        std::lock_guard lock(TCDBMutex);
        CFile file;
        opened = LocalSet.OpenOrCreate(file, LocalSet.GetFileName("TCDB"), OpenFlags::Write) == 0;
        // Only the open has a message of its own; the table stays in memory either way.
        if (opened) (void)(file.Write(this, sizeof *this) && file.Flush());
    }
    // No lock is held while the message waits for the user.
    if (!opened) AfxMessageBox("Could not open TimeCard file");
}

// Gives 0 or the cause of the failed open or write. The two settings are taken into memory once
// the file is open, even if writing them then fails.
int CEmployeeTable::ChangeWeekSettings(uint8_t firstDayOfWeek, uint8_t regularHoursPerWeek) {
    bool opened = true;
    const int cause = [&] {
        std::lock_guard lock(TCDBMutex);
        CFile file;
        bool created = false;
        const int openCause = LocalSet.OpenOrCreate(
            file, LocalSet.GetFileName("TCDB"), OpenFlags::ReadWrite,
            [this](CFile& made) { return made.Write(this, sizeof *this); }, &created);
        if (openCause != 0) {
            opened = false;
            return openCause;
        }
        // A file just made was filled from this table, and one shorter than the table is not read,
        // so in both cases memory keeps its records.
        if (!created && file.GetLength() >= static_cast<int64_t>(sizeof *this)) {
            file.SeekToBegin();
            file.Read(this, sizeof *this);
        }
        // Set after the read, which would otherwise put the old settings back.
        FirstDayOfWeek = firstDayOfWeek;
        RegularHoursPerWeek = regularHoursPerWeek;
        // Two bytes are written in place of the whole table. This relies on RegularHoursPerWeek
        // lying directly behind FirstDayOfWeek.
        file.Seek(offsetof(CEmployeeTable, FirstDayOfWeek), CFile::begin);
        const uint8_t bytes[2] = {firstDayOfWeek, regularHoursPerWeek};
        if (!file.Write(bytes, sizeof bytes) || !file.Flush()) return file.LastCause();
        return 0;
    }();
    // No lock is held while the message waits for the user.
    if (!opened) AfxMessageBox("Could not open TimeCard file");
    return cause;
}

// Runs change exactly once, on the freshly read table, or on the one in memory when the file
// cannot be opened. The lock and the file are held meanwhile, so change should not show messages;
// Add and FindOrAddByName set a flag and leave the telling for afterwards. Indexes found before
// the call may be stale, so change has to look its record up itself.
CEmployeeTable::StoredChange CEmployeeTable::ChangeStored(const std::function<bool()>& change) {
    bool opened = true;
    const StoredChange result = [&] {
        std::lock_guard lock(TCDBMutex);
        CFile file;
        bool created = false;
        if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName("TCDB"), OpenFlags::ReadWrite,
                                  [this](CFile& made) { return made.Write(this, sizeof *this); }, &created) != 0) {
            opened = false;
            (void)change();
            return StoredChange::InMemoryOnly;
        }
        // A shorter file keeps what the rest of the table held, as a load does.
        if (!created) {
            file.SeekToBegin();
            file.Read(this, sizeof *this);
            RepairRecords();
        }
        // False from change skips the write, but memory keeps the table just read.
        if (!change()) return StoredChange::Unchanged;
        file.SeekToBegin();
        (void)(file.Write(this, sizeof *this) && file.Flush());
        return StoredChange::Written;
    }();
    // No lock is held while the message waits for the user.
    if (!opened) AfxMessageBox("Could not open TimeCard file");
    return result;
}

// The given field holds either typed text or the marker of a password already stored. The marker
// must be caught first, or it would itself be hashed as a new password.
void CEmployeeTable::StorePasswordField(char (&field)[10], const char (&given)[10], uint8_t id) {
    std::string typed = FieldText(given);
    if (IsSecretMarker(typed)) return;  // the stored hash stays
    // Stored as the hash or removed; a field that cannot be kept so stays as it was stored.
    (void)SetSecretField(field, sizeof field, PasswordSecretName(id), typed, SecretForm::HashedCaseBlind);
    WipeText(typed);
}

// Gives the new id, or 0 when the table is full. The caller's record gets the id and the stored
// form of its password, so it can be passed to Update later.
uint8_t CEmployeeTable::Add(CEmployee& record) {
    uint8_t added = 0;
    bool full = false;
    (void)ChangeStored([&] {
        if (EmployeeCount >= kMaxEmployees) {
            full = true;
            return false;
        }
        const uint8_t id = FreeId(*this);
        CEmployee& e = Employees[EmployeeCount];
        e = record;
        e.ClockedIn = 0;
        e.EmployeeId = id;
        e.CurrentJob = 0;
        e.OpenPunchRecord = 0;
        // The assignment above copied the typed password into the table. Emptied first, the field
        // stays empty if the password cannot be stored. A record copied from another employee
        // carries a marker, which StorePasswordField skips, so the new employee starts without a
        // password.
        std::memset(e.EmployeePassword, 0, sizeof e.EmployeePassword);
        // An id handed out again must not find the former holder's password.
        (void)ClearSecret(PasswordSecretName(id));
        StorePasswordField(e.EmployeePassword, record.EmployeePassword, id);
        TerminateTexts(e);
        ++EmployeeCount;
        // Id 255 leaves 0 here, which FreeId passes over.
        NextId = static_cast<uint8_t>(id + 1);
        added = id;
        return true;
    });
    if (full) {
        AfxMessageBox("The employee table is full.\n\nNo more than 255 employees can be stored.");
        return 0;
    }
    record.EmployeeId = added;
    std::lock_guard lock(TCDBMutex);
    // Looked up again because the lock was let go after the change and the record may have moved.
    if (const int at = GetIndex(added); at >= 0)
        std::memcpy(record.EmployeePassword, Employees[at].EmployeePassword, sizeof record.EmployeePassword);
    return added;
}

// Gives 0 when the employee was found and 1 when not. The record comes by value because fields are
// replaced in it before it is stored.
int CEmployeeTable::Update(CEmployee record) {
    bool found = false;
    (void)ChangeStored([&] {
        const int at = GetIndex(record.EmployeeId);
        if (at < 0) return false;
        found = true;
        CEmployee& e = Employees[at];
        // The time clock owns these.
        record.ClockedIn = e.ClockedIn;
        record.CurrentJob = e.CurrentJob;
        record.OpenPunchRecord = e.OpenPunchRecord;
        record.LastPunch = e.LastPunch;
        // The password goes into the stored record first and its resulting field is copied back,
        // so that the whole-record assignment below doesn't bring typed text into the table.
        StorePasswordField(e.EmployeePassword, record.EmployeePassword, record.EmployeeId);
        std::memcpy(record.EmployeePassword, e.EmployeePassword, sizeof record.EmployeePassword);
        e = record;
        TerminateTexts(e);
        return true;
    });
    return found ? 0 : 1;
}

void CEmployeeTable::Delete(uint8_t id) {
    (void)ChangeStored([&] {
        const int at = GetIndex(id);
        if (at < 0) return false;
        (void)ClearSecret(PasswordSecretName(id));
        // The last record fills the gap, so the order is not kept. With 5 employees, deleting
        // index 1 moves index 4 there, blanks slot 4 and leaves a count of 4.
        Employees[at] = Employees[EmployeeCount - 1];
        Employees[EmployeeCount - 1] = CEmployee();
        --EmployeeCount;
        return true;
    });
}

// Gives the id of the employee with this name, ignoring case, or adds one. The result is 0 when
// nothing is left of the name after cleaning, or when the table is full, which full tells apart.
// An employee already there keeps the job status on file; status is used for a new one.
uint8_t CEmployeeTable::FindOrAddByName(const std::string& name, uint8_t status, bool& full) {
    full = false;
    std::string cleaned;
    for (char c : name)
        if (c != '\r' && c != '\n' && c != '"') cleaned += c;
    cleaned = TrimBlanks(cleaned);
    // Compared as it would be stored, so that a long name is found again at the next import.
    cleaned = cleaned.substr(0, sizeof(CEmployee::Name) - 1);
    if (cleaned.empty()) return 0;
    uint8_t id = 0;
    (void)ChangeStored([&] {
        if (const int at = FindIndexByName(cleaned); at >= 0) {
            id = Employees[at].EmployeeId;
            return false;
        }
        if (EmployeeCount >= kMaxEmployees) {
            full = true;
            return false;
        }
        const uint8_t next = FreeId(*this);
        CEmployee& e = Employees[EmployeeCount];
        e = CEmployee();
        e.EmployeeId = next;
        e.JobStatus[0] = status;
        SetFieldText(e.Name, cleaned);
        (void)ClearSecret(PasswordSecretName(next));
        ++EmployeeCount;
        NextId = static_cast<uint8_t>(next + 1);
        id = next;
        return true;
    });
    return id;
}

int CEmployeeTable::GetIndex(uint8_t id) const {
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < EmployeeCount; ++i)
        if (Employees[i].EmployeeId == id) return i;
    return -1;
}

uint8_t CEmployeeTable::GetIDByPassword(std::string_view password) {
    std::lock_guard lock(TCDBMutex);
    int at = FindPasswordIndex(password);
    return at < 0 ? 0 : Employees[at].EmployeeId;
}

// Gives the table index of the employee whose password matches, or -1. When several share a
// password the first in table order wins, or the last when last is set. It is not a pure lookup:
// with plain passwords present it may re-read and rewrite the table.
int CEmployeeTable::FindPasswordIndex(std::string_view entered, bool last) {
    std::lock_guard lock(TCDBMutex);
    if (entered.empty()) return -1;
    // The records with a password, in the order asked; the hashed ones are checked together
    // with one read of the secrets file.
    std::vector<int> order;
    for (int i = 0; i < EmployeeCount && i < kEmployeeSlots; ++i)
        if (Employees[i].EmployeePassword[0] != 0) order.push_back(i);
    if (last) std::reverse(order.begin(), order.end());

    int plainMatch = -1;
    bool anyPlain = false;
    // These two run in step: names[k] is the secret of the record at hashed[k], which turns
    // FindPassword's answer back into a table index.
    std::vector<std::string> names;
    std::vector<int> hashed;
    for (int i : order) {
        std::string stored = StoredPassword(Employees[i]);
        if (IsSecretMarker(stored)) {
            names.push_back(PasswordSecretName(Employees[i].EmployeeId));
            hashed.push_back(i);
        } else {
            anyPlain = true;
            if (plainMatch < 0 && AnsiEqualNoCase(stored, entered)) plainMatch = i;
        }
        WipeText(stored);
    }
    // Upper case to suit the case-blind hashes; plain passwords are compared without case above.
    std::string upper = AnsiUpper(entered);
    const int k = FindPassword(names, upper);
    WipeText(upper);
    int found = k >= 0 ? hashed[static_cast<size_t>(k)] : -1;
    if (plainMatch >= 0) {
        // Hashed and plain matches are found separately, so their places in the search order
        // decide. If record 2 matches by hash and record 5 in plain, 2 wins; with last set the
        // order is reversed and 5 wins.
        auto rank = [&](int index) { return std::find(order.begin(), order.end(), index) - order.begin(); };
        if (found < 0 || rank(plainMatch) < rank(found)) found = plainMatch;
    }
    // Once no plain passwords are left, a lookup ends here without opening the table file.
    if (!anyPlain) return found;

    // An older table's plain passwords: accepted this once, then kept as hashes only.
    // Read, changed and written in one hold of the file: a punch another register stores
    // meanwhile is never written over.
    const uint8_t foundId = found >= 0 ? Employees[found].EmployeeId : 0;
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("TCDB"), OpenFlags::ReadWrite) == 0) {
        file.SeekToBegin();
        file.Read(this, sizeof *this);
        RepairRecords();
        bool changed = false;
        for (int i = 0; i < EmployeeCount; ++i) {
            CEmployee& e = Employees[i];
            // The call stands before the || so that it runs for each record; with changed in
            // front, conversion would stop after the first success.
            changed = ProtectPlainField(e.EmployeePassword, sizeof e.EmployeePassword,
                                        PasswordSecretName(e.EmployeeId), SecretForm::HashedCaseBlind) ||
                      changed;
        }
        if (changed && file.SeekToBegin() == 0) (void)(file.Write(this, sizeof *this) && file.Flush());
    }
    return found >= 0 ? GetIndex(foundId) : -1;
}

// Loads first so that Save writes back current records. False for an unknown id or a password that
// could not be stored, and then nothing is saved.
bool CEmployeeTable::SetPassword(uint8_t id, std::string_view password) {
    std::lock_guard lock(TCDBMutex);
    Load();
    int at = GetIndex(id);
    if (at < 0) return false;
    CEmployee& e = Employees[at];
    // Cut to what the 10-byte field can hold: of a 12-character password the first 9 count.
    std::string cut(password.substr(0, sizeof e.EmployeePassword - 1));
    bool ok = SetSecretField(e.EmployeePassword, sizeof e.EmployeePassword, PasswordSecretName(id), cut,
                             SecretForm::HashedCaseBlind) == SecretResult::Ok;
    WipeText(cut);
    if (ok) Save();
    return ok;
}

std::string CEmployeeTable::GetName(uint8_t id) const {
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < EmployeeCount; ++i)
        if (Employees[i].EmployeeId == id) return FieldText(Employees[i].Name);
    return {};
}

// Leaves id untouched when nobody matches, unlike GetID, which gives 0.
bool CEmployeeTable::FindByName(const std::string& name, uint8_t& id) const {
    if (name.empty()) return false;
    const std::string wanted = AnsiUpper(name);
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < EmployeeCount; ++i) {
        if (AnsiUpper(FieldText(Employees[i].Name)) != wanted) continue;
        id = Employees[i].EmployeeId;
        return true;
    }
    return false;
}

// Takes no lock itself, so callers hold TCDBMutex. With equal names the first in the table is
// found.
int CEmployeeTable::FindIndexByName(const std::string& name) const {
    for (int i = 0; i < EmployeeCount; ++i)
        if (AnsiEqualNoCase(FieldText(Employees[i].Name), name)) return i;
    return -1;
}

// The lock ends with the call, so a caller that goes on to use the index should hold TCDBMutex
// around both.
int CEmployeeTable::GetIndexByName(const std::string& name) const {
    std::lock_guard lock(TCDBMutex);
    return FindIndexByName(name);
}

uint8_t CEmployeeTable::GetID(const std::string& name) const {
    std::lock_guard lock(TCDBMutex);
    const int at = FindIndexByName(name);
    return at < 0 ? 0 : Employees[at].EmployeeId;
}

std::vector<std::string> CEmployeeTable::NamesOfJob(uint8_t jobType) const {
    std::vector<std::string> names;
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < EmployeeCount; ++i)
        if (HasJobOf(Employees[i], jobType)) names.push_back(FieldText(Employees[i].Name));
    return names;
}

// Judged by the first job slot, not by the current job that NamesOfJob goes by.
std::vector<std::string> CEmployeeTable::ActiveNames() const {
    std::vector<std::string> names;
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < EmployeeCount; ++i)
        if (Employees[i].JobStatus[0] > kJobStatusInactive) names.push_back(FieldText(Employees[i].Name));
    return names;
}

// The status for both jobs matches whatever type is asked for.
bool HasJobOf(const CEmployee& employee, uint8_t jobType) {
    const uint8_t job = employee.GetJobType();
    return job == jobType || job == kJobStatusBoth;
}

bool AnyCashierOnFile() {
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < TCDB.EmployeeCount; ++i)
        if (HasJobOf(TCDB.Employees[i], kJobStatusCashier)) return true;
    return false;
}

// Gives indexes into TCDB.Employees, not ids, in table order and at most limit of them. With
// noTimeClockLogin set, employees count as on duty without being clocked in.
std::vector<int> EmployeesOnDuty(uint8_t jobType, bool noTimeClockLogin, size_t limit) {
    std::vector<int> listed;
    std::lock_guard lock(TCDBMutex);
    for (int i = 0; i < TCDB.EmployeeCount && listed.size() < limit; ++i) {
        const CEmployee& e = TCDB.Employees[i];
        if (HasJobOf(e, jobType) && (e.ClockedIn != 0 || noTimeClockLogin)) listed.push_back(i);
    }
    return listed;
}
