#pragma once
// Pointing a register at the shop's shared data folder ("File > Connect..."). A finder lists
// the folders that may be another computer's shared data folder; the search takes the last of
// them whose "Retail.pos" is of this program's version. When it finds none, or the user does
// not want the one found, the user picks the folder in the folder browser.
#include <string>
#include <vector>

class CServerFinder {
public:
    virtual ~CServerFinder() = default;
    // Data folders that other computers may share, each ending with '/', in the order found.
    // False when the search itself could not be made.
    [[nodiscard]] virtual bool ListDataFolders(std::vector<std::string>& folders) = 0;
    // The folder browser: the chosen folder ending with '/', or empty when cancelled.
    virtual std::string BrowseForFolder(const std::string& title) = 0;
};

// The finder of this computer: a "tlr" folder on each mounted CIFS, SMB or NFS share, then one
// in each folder named in "ServerFolders.txt" beside the program (a folder a line); a share or
// folder that is itself named "tlr" is taken as the data folder. Browses with the system's
// folder dialog.
class CNetworkShareFinder : public CServerFinder {
public:
    [[nodiscard]] bool ListDataFolders(std::vector<std::string>& folders) override;
    std::string BrowseForFolder(const std::string& title) override;
};

// The finder "File > Connect..." uses; null puts the computer's own back.
CServerFinder& GetServerFinder();
void SetServerFinder(CServerFinder* finder);

class CFindServer {
public:
    explicit CFindServer(CServerFinder& finder) : Finder(finder) {}
    virtual ~CFindServer() = default;

    // The data folder of the last listed folder whose "Retail.pos" holds the version of the
    // store settings in memory; empty when there is none.
    std::string Find();

private:
    CServerFinder& Finder;
};

// The folder browser step of the connection: the chosen folder ending with '/', or empty after
// telling the user why there is none.
std::string FileConnect(CServerFinder& finder);

// What a higher folder holds in memory of the data folder and loads again once
// "File > Connect..." has made a new folder this register's and loaded the store's own tables
// from it: stage 0 the tables, stage 1 what works on them (the current sale's totals). The
// folder that holds the table gives the reload, once, when the program starts.
void AddFolderReload(int stage, void (*reload)());
void ForgetFolderReloads();
