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
constexpr const char* kSecretsFileName = "Secrets.tlr";
// The folders inside the data folder whose files are the store's too: the purchase orders and
// the shortage lists. Their own sub-folders are not the store's.
const char* const kSubFolders[] = {"PO/", "shortage/"};
// A purchase order is made and saved inside an open of its index, and received inside a hold
// of the product files that then takes the order's own file: the index first, then the product
// files, then the orders.
constexpr const char* kOrderIndexName = "PO/POIDX.tlr";
constexpr const char* kOrderFolder = "PO/";

// The files are held in the one lock order of the store (store/catalog.cpp), so that a backup
// and a writer never wait on each other. The product files first: a sale whose stock moves is
// stored inside a hold of them. Then the sale files in the order every sale writer takes them:
// "Invoices" is the gate that each writer holds while it writes the others, then "Payments",
// "Sold" and the side files.
const char* const kProductFiles[] = {"Product Index", "Products"};
const char* const kSaleFiles[] = {"Invoices", "Payments", "Sold", "Desc2", "Serial", "Rent Items", "Message", "Notes"};
// Then each index before its records, as their writers take them; the other files follow, and
// the store settings and the secrets opened inside them come last.
const char* const kIndexedFiles[] = {"Customer Index", "Customers"};
// A sale file made while the folder was read lets go of everything and starts again; files are
// made only once, so a second try nearly always holds.
constexpr int kHoldTries = 5;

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

// The files of one folder of the data folder ("" the data folder itself, else "PO/"), named
// from the data folder.
void AddFilesOf(const std::string& dataFolder, const std::string& sub, std::vector<std::string>& names) {
    CFileFind find;
    if (!find.FindFile(dataFolder + sub + "*.*")) return;
    bool more = true;
    while (more) {
        more = find.FindNextFile();
        if (find.IsDots() || !FileExists(find.GetFilePath())) continue;
        if (IsBackedUp(find.GetFileName())) names.push_back(sub + find.GetFileName());
    }
}

// The data folder's files and those of the folders the store keeps inside it.
std::vector<std::string> FilesOf(const std::string& dataFolder) {
    std::vector<std::string> names;
    AddFilesOf(dataFolder, "", names);
    for (const char* sub : kSubFolders) AddFilesOf(dataFolder, sub, names);
    std::sort(names.begin(), names.end());
    return names;
}

struct CHeldFiles {
    std::vector<std::unique_ptr<CFile>> Files;
    std::vector<std::string> Names;

    // Opens one data file denying writers; a file removed meanwhile is left out.
    int Hold(const std::string& dataFolder, const std::string& name) {
        auto file = std::make_unique<CFile>();
        const int cause = LocalSet.OpenFile(*file, dataFolder + name, OpenFlags::ReadShared);
        if (cause == FileCause::NotFound) return 0;
        if (cause != 0) return cause;
        Files.push_back(std::move(file));
        Names.push_back(name);
        return 0;
    }
    bool Holds(const std::string& name) const { return std::find(Names.begin(), Names.end(), name) != Names.end(); }
    void Release() {
        Files.clear();
        Names.clear();
    }
};

// The files of the folder besides the sale files, in the order they are held.
std::vector<std::string> HoldingOrder(const std::vector<std::string>& found) {
    std::vector<std::string> order;
    auto take = [&](const std::string& name) {
        if (std::find(found.begin(), found.end(), name) != found.end() &&
            std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    };
    take(kOrderIndexName);
    for (const char* logical : kIndexedFiles) take(NameOf(LocalSet.GetFileName(logical)));
    for (const std::string& name : found)
        if (name.rfind(kOrderFolder, 0) == 0) take(name);
    for (const std::string& name : found)
        if (name != kHeadFileName && name != kSecretsFileName) take(name);
    take(kHeadFileName);
    take(kSecretsFileName);
    return order;
}

// Holds every data file in the lock order: the order index, the product files and the sale
// files first, so that no sale is caught half-written and none is taken with its header but
// without its lines; the folder is read only while they are held, so that a sale file made
// before cannot be missed and every order the index names is there.
int HoldAll(const std::string& dataFolder, CHeldFiles& held) {
    std::vector<std::string> first = {kOrderIndexName};
    for (const char* logical : kProductFiles) first.push_back(NameOf(LocalSet.GetFileName(logical)));
    for (const char* logical : kSaleFiles) first.push_back(NameOf(LocalSet.GetFileName(logical)));
    for (int attempt = 0; attempt < kHoldTries; ++attempt) {
        held.Release();
        for (const std::string& name : first)
            if (const int cause = held.Hold(dataFolder, name)) return cause;
        std::vector<std::string> rest = FilesOf(dataFolder);
        const bool missed = std::any_of(first.begin(), first.end(), [&](const std::string& name) {
            return !held.Holds(name) && std::find(rest.begin(), rest.end(), name) != rest.end();
        });
        if (missed && attempt + 1 < kHoldTries) continue;
        for (const std::string& name : HoldingOrder(rest))
            if (!held.Holds(name))
                if (const int cause = held.Hold(dataFolder, name)) return cause;
        return 0;
    }
    return 0;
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

    for (const char* sub : kSubFolders)
        if (FolderExists(dataFolder + sub) && !CreateFolder(target + sub)) return CBackupResult::NoFolder;
    CHeldFiles held;
    if (HoldAll(dataFolder, held) != 0) return CBackupResult::OpenFailed;
    const size_t total = held.Files.size();
    // The store settings are copied last, so that their copy is dated only by a complete backup.
    std::vector<size_t> copyOrder(total);
    for (size_t i = 0; i < total; ++i) copyOrder[i] = i;
    std::stable_partition(copyOrder.begin(), copyOrder.end(), [&](size_t i) { return held.Names[i] != kHeadFileName; });
    for (size_t step = 0; step < total; ++step) {
        const size_t i = copyOrder[step];
        if (progress && !progress(step, total, held.Names[i])) return CBackupResult::Stopped;
        if (!CopyHeld(*held.Files[i], target + held.Names[i])) return CBackupResult::CopyFailed;
    }
    if (progress) progress(total, total, "");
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
