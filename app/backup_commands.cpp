// File > Backup Files and the daily backup offer at exit: the data folder copied into a backup
// folder with the progress window showing, the folder remembered for the next backup.
#include <cstring>

#include "app/main_window.h"
#include "app/progress.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "store/backup.h"
#include "store/head.h"
#include "store/localset.h"

namespace {

constexpr const char* kBrowseTitle = "Please select the folder you want the backup to be placed in.";
constexpr const char* kDailyQuestion = "Would you like to do a daily backup?";
constexpr const char* kSameFolderText = "The backup folder is the data folder itself. Please choose another folder.";
constexpr size_t kFolderWidth = 259;

// The store's cause; a folder that could not be kept leaves the daily backup its default folder.
[[nodiscard]] int StoreBackupFolder(const std::string& folder) {
    return ChangeHead([&](CHead& head) {
        std::memset(head.BackupFolder, 0, sizeof head.BackupFolder);
        std::memcpy(head.BackupFolder, folder.data(), std::min(folder.size(), kFolderWidth));
    });
}

std::string StoredBackupFolder() {
    std::lock_guard<std::recursive_mutex> hold(HeadMutex);
    return std::string(Head.BackupFolder, strnlen(Head.BackupFolder, sizeof Head.BackupFolder));
}

CBackupResult BackupWithProgress(const std::string& folder, CWnd* parent) {
    CProgressDlg progress(parent);
    bool started = false;
    const CBackupResult result = BackupDataFolder(folder, [&](size_t done, size_t total, const std::string& name) {
        if (!started) progress.Start(static_cast<int32_t>(total), 0, "Backing up the data files");
        started = true;
        progress.SetPos(static_cast<int32_t>(done), 0);
        (void)name;
        return true;
    });
    progress.DestroyWindow();
    // The daily offer goes by the copy's own date, so a weekday that could not be stored loses
    // nothing.
    if (result == CBackupResult::Done) (void)MarkBackupDone();
    return result;
}

// Each backup has its own words for a stopped and a failed copy.
void TellBackupResult(CBackupResult result, const char* stopped, const char* failed) {
    switch (result) {
    case CBackupResult::Done: return;
    case CBackupResult::SameFolder: AfxMessageBox(kSameFolderText); return;
    case CBackupResult::Stopped: AfxMessageBox(stopped); return;
    default: AfxMessageBox(failed); return;
    }
}

}  // namespace

void CMain::BackupFiles() {
    const std::string folder = BrowseForFolder(kBrowseTitle, "", this);
    if (folder.empty()) return;  // nothing chosen: no backup, and nothing to say
    // The backup goes ahead even when the folder cannot be kept for the daily one.
    (void)StoreBackupFolder(folder);
    TellBackupResult(BackupWithProgress(folder, m_hWnd ? this : nullptr), "Exception error; Unable to rename file.",
                     "Exception error; Unable to copy files");
}

void CMain::DailyBackup() {
    std::string folder = StoredBackupFolder();
    if (BackupMadeToday(folder)) return;
    if (AfxMessageBox(kDailyQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (folder.empty()) {
        folder = DefaultBackupFolder(LocalSet.GetDataFolder());
        // Not kept: the next daily backup works out the same default folder again.
        (void)StoreBackupFolder(folder);
    }
    TellBackupResult(BackupWithProgress(folder, m_hWnd ? this : nullptr), "Some error",
                     "Exception error; Please consult your technical staff");
}
