#pragma once
// Backups of the data folder: every file of the folder and of its purchase-order and shortage
// folders ("PO/", "shortage/") copied into a backup folder while registers go on working. All files are held open, denying writers, from the
// first open until the last copy is made, so the copies show one moment of the store; each copy
// is written under a temporary name and renamed over the old one only when it is complete.
#include <cstddef>
#include <functional>
#include <string>

enum class CBackupResult {
    Done,
    SameFolder,    // the backup folder is the data folder itself
    NoFolder,      // the backup folder cannot be made
    OpenFailed,    // a data file stayed held by another register or cannot be read
    CopyFailed,    // a copy could not be written; the earlier backup of that file is kept
    Stopped,       // the progress callback asked to stop
};

// Told before each file is copied: files done, files in all, the file's name. Returning false
// stops the backup before that file.
using CBackupProgress = std::function<bool(size_t done, size_t total, const std::string& name)>;

// Copies LocalSet's data folder into folder (made when missing).
[[nodiscard]] CBackupResult BackupDataFolder(const std::string& folder, const CBackupProgress& progress = {});

// The daily backup's folder when none was chosen: beside the data folder, "/srv/shop/tlr/"
// giving "/srv/shop/tlr Backup".
std::string DefaultBackupFolder(const std::string& dataFolder);

// True when the folder holds a complete backup made today (its copy of the store settings is
// dated today): the daily offer is made only otherwise.
[[nodiscard]] bool BackupMadeToday(const std::string& folder);

// After a complete backup: today's day of the week (1 Sunday .. 7 Saturday) into the store
// settings. Returns the store's cause.
[[nodiscard]] int MarkBackupDone();
