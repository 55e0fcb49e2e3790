#include "store/server_search.h"

#include <algorithm>
#include <mutex>
#include <sstream>

#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/mounts.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "store/vendors.h"

namespace {

constexpr int kReloadStages = 2;

struct CFolderReload {
    int Stage;
    void (*Reload)();
};

// Given while the program starts, before any connect.
std::vector<CFolderReload>& FolderReloads() {
    static std::vector<CFolderReload> reloads;
    return reloads;
}

constexpr const char* kServerFoldersFile = "ServerFolders.txt";
constexpr const char* kBrowseTitle =
    "Server not found. Open My Network Places and find the server. Select the 'tlr' folder inside 'Tillora POS'.";
// A data folder text must fit the local settings' field with its terminating zero.
constexpr size_t kMaxFolderText = sizeof(CLocalSet::DataFolder) - 1;

CServerFinder* installedFinder = nullptr;

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// "/mnt/shop/tlr/" gives "tlr"; "//server/tlr" gives "tlr".
std::string LastName(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The data folder under a shared folder: the folder itself when it is the "tlr" folder.
std::string DataFolderUnder(const std::string& root, const std::string& shareName) {
    if (AnsiEqualNoCase(LastName(root), "tlr") || AnsiEqualNoCase(LastName(shareName), "tlr")) return root;
    return root + "tlr/";
}

std::vector<std::string> ReadServerFolders() {
    std::vector<std::string> folders;
    CFile file;
    if (!file.Open(LocalSet.ProgramFolder() + kServerFoldersFile, OpenFlags::ReadShared)) return folders;
    std::string text(static_cast<size_t>(std::max<int64_t>(file.GetLength(), 0)), '\0');
    text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t last = line.find_last_not_of(" \t\r");
        folders.push_back(WithSlash(line.substr(first, last - first + 1)));
    }
    return folders;
}

}  // namespace

bool CNetworkShareFinder::ListDataFolders(std::vector<std::string>& folders) {
    for (const CNetworkMount& mount : ListNetworkMounts())
        folders.push_back(DataFolderUnder(mount.MountPoint, mount.Source));
    for (const std::string& folder : ReadServerFolders()) folders.push_back(DataFolderUnder(folder, ""));
    return true;
}

std::string CNetworkShareFinder::BrowseForFolder(const std::string& title) {
    return ::BrowseForFolder(title, "", AfxGetMainWnd());
}

CServerFinder& GetServerFinder() {
    static CNetworkShareFinder network;
    return installedFinder ? *installedFinder : network;
}

void SetServerFinder(CServerFinder* finder) { installedFinder = finder; }

std::string CFindServer::Find() {
    std::vector<std::string> folders;
    if (!Finder.ListDataFolders(folders)) return {};
    float version = 0;
    {
        std::lock_guard lock(HeadMutex);
        version = Head.Version;
    }
    std::string found;
    for (const std::string& folder : folders) {
        if (folder.size() > kMaxFolderText) continue;
        const std::string probe = folder + "Retail.pos";
        if (!FileExists(probe)) continue;
        CFile file;
        // The shared open waits while a register of that computer holds the file.
        if (LocalSet.OpenFile(file, probe, OpenFlags::ReadExclusive) != 0) continue;
        float stored = 0;
        const uint32_t got = file.Read(&stored, sizeof stored);
        const bool failed = got != sizeof stored && file.LastCause() != 0;
        file.Close();
        if (failed) {
            AfxMessageBox(StrFormatStr("Error when searching path '%s'", probe));
            continue;
        }
        if (got == sizeof stored && stored == version) found = folder;
    }
    return found;
}

std::string FileConnect(CServerFinder& finder) {
    std::string folder = finder.BrowseForFolder(kBrowseTitle);
    if (folder.empty()) {
        AfxMessageBox("Error:Cannot obtain the selected folder.");
        return {};
    }
    folder = WithSlash(folder);
    if (folder.size() > kMaxFolderText || !FolderExists(folder)) {
        AfxMessageBox("Could not obtain the path for the ID.");
        return {};
    }
    return folder;
}

void AddFolderReload(int stage, void (*reload)()) {
    for (const CFolderReload& added : FolderReloads())
        if (added.Stage == stage && added.Reload == reload) return;
    FolderReloads().push_back({stage, reload});
}

void ForgetFolderReloads() { FolderReloads().clear(); }

int CLocalSet::ConnectToServer() {
    CServerFinder& finder = GetServerFinder();
    std::string folder = CFindServer(finder).Find();
    // Any computer that shares a "tlr" folder would become the store's data folder unasked:
    // the user confirms the one found, or picks another.
    if (!folder.empty() &&
        AfxMessageBox("A shared data folder was found:\n\n" + folder + "\n\nUse it as this register's data folder?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        folder.clear();
    if (folder.empty()) folder = FileConnect(finder);
    if (folder.empty()) {
        AfxMessageBox("Read the help document about the Network.  The 'tlr' folder must be set to Sharing on the server.");
        return 1;
    }

    SetDataFolder(folder);
    (void)Head.Load();  // a folder without store settings keeps the defaults
    ReadInvoiceCount(InvoiceCount);
    // Forced: the change counter of another folder's index says nothing about the entries
    // held from this one, which would otherwise stay when the two counters happen to match.
    RefreshCustomerIndex(true);
    CurrentInvoice = InvoiceCount > 0 ? static_cast<uint32_t>(InvoiceCount - 1) : 0;
    // The new folder's tables come first: totalling the sale refreshes the product index, which
    // must be the new folder's, not the one held from the old folder.
    const std::string failure = LoadProducts();
    if (!failure.empty()) {
        AfxMessageBox(failure, MB_OK | MB_ICONSTOP);
        return 1;
    }
    DeptList.Load("Product Dept");
    CatList.Load("Product Cat");
    LoadVendorList();
    for (int stage = 0; stage < kReloadStages; ++stage)
        for (const CFolderReload& reload : FolderReloads())
            if (reload.Stage == stage) reload.Reload();
    AfxMessageBox("Please restart the program after it loads.");
    return 0;
}
