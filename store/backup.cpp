#include "store/backup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/datetime.h"
#include "platform/file.h"
#include "platform/filefind.h"
#include "platform/program.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr uint32_t kChunk = 64 * 1024;
constexpr const char* kPartSuffix = ".part~";
constexpr const char* kHeadFileName = "Retail.pos";

// The files that are held together are taken in the store's one fixed order; the rest follow
// in name order, the store settings last, so that their copy is dated only by a complete backup.
const char* const kFirstFiles[] = {"Invoices", "Payments"};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lock files hold other registers' claims, not data, and are held by them for good.
bool IsBackedUp(const std::string& name) {
    return !EndsWith(name, ".lck") && !EndsWith(name, ".lock") && !EndsWith(name, kPartSuffix);
}

std::vector<std::string> FilesInOrder(const std::string& dataFolder) {
    std::vector<std::string> names;
    CFileFind find;
    if (find.FindFile(dataFolder + "*.*")) {
        bool more = true;
        while (more) {
            more = find.FindNextFile();
            if (find.IsDots() || !FileExists(find.GetFilePath())) continue;
            if (IsBackedUp(find.GetFileName())) names.push_back(find.GetFileName());
        }
    }
    std::vector<std::string> ordered;
    for (const char* logical : kFirstFiles) {
        const std::string name = NameOf(LocalSet.GetFileName(logical));
        auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) continue;
        ordered.push_back(name);
        names.erase(at);
    }
    auto head = std::find(names.begin(), names.end(), kHeadFileName);
    if (head != names.end()) std::rotate(head, head + 1, names.end());
    ordered.insert(ordered.end(), names.begin(), names.end());
    return ordered;
}

bool CopyHeld(CFile& in, const std::string& target) {
    const std::string part = target + kPartSuffix;
    bool ok = false;
    {
        CFile out;
        if (!out.Open(part, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return false;
        std::vector<char> buffer(kChunk);
        ok = in.SeekToBegin() == 0;
        while (ok) {
            const uint32_t got = in.Read(buffer.data(), kChunk);
            if (got == 0) {
                ok = in.LastCause() == 0;
                break;
            }
            ok = out.Write(buffer.data(), got);
        }
        ok = ok && out.Flush();
    }
    if (ok && RenameFile(part, target)) return true;
    RemoveFile(part);
    return false;
}

}  // namespace

CBackupResult BackupDataFolder(const std::string& folder, const CBackupProgress& progress) {
    const std::string dataFolder = WithSlash(LocalSet.GetDataFolder());
    const std::string target = WithSlash(folder);
    if (!CreateFolder(target) || !FolderExists(target)) return CBackupResult::NoFolder;
    if (IsSameFolder(target, dataFolder)) return CBackupResult::SameFolder;

    const std::vector<std::string> names = FilesInOrder(dataFolder);
    std::vector<std::unique_ptr<CFile>> held;
    std::vector<std::string> heldNames;
    for (const std::string& name : names) {
        auto file = std::make_unique<CFile>();
        const int cause = LocalSet.OpenFile(*file, dataFolder + name, OpenFlags::ReadShared);
        if (cause == FileCause::NotFound) continue;  // removed since the folder was read
        if (cause != 0) return CBackupResult::OpenFailed;
        held.push_back(std::move(file));
        heldNames.push_back(name);
    }
    for (size_t i = 0; i < held.size(); ++i) {
        if (progress && !progress(i, held.size(), heldNames[i])) return CBackupResult::Stopped;
        if (!CopyHeld(*held[i], target + heldNames[i])) return CBackupResult::CopyFailed;
    }
    if (progress) progress(held.size(), held.size(), "");
    return CBackupResult::Done;
}

std::string DefaultBackupFolder(const std::string& dataFolder) {
    std::string parent = dataFolder;
    for (size_t at = parent.find("tlr/"); at != std::string::npos; at = parent.find("tlr/", at))
        parent.erase(at, 4);
    std::string folder = parent + "tlr Backup";
    if (folder.size() > 259) folder.resize(259);
    return folder;
}

bool BackupMadeToday(const std::string& folder) {
    if (folder.empty()) return false;
    CDateTime::Parts stamp;
    CDateTime::Parts today;
    if (!FileModifiedTime(WithSlash(folder) + kHeadFileName).GetParts(stamp)) return false;
    CDateTime::Now().GetParts(today);
    return stamp.Year == today.Year && stamp.Month == today.Month && stamp.Day == today.Day;
}

int MarkBackupDone() {
    CDateTime::Parts today;
    CDateTime::Now().GetParts(today);
    return ChangeHead([&](CHead& head) { head.BackupWeekday = static_cast<uint8_t>(today.DayOfWeek + 1); });
}
