#pragma once
#include <cstdint>
#include <string>

// The folder of the running program, ending with '/'; empty when the system gives no name.
std::string GetProgramFolder();
// Tests run the start-up in a folder of their own.
void SetProgramFolder(const std::string& folder);
// Creates a folder; an existing one is left as it is. False when it cannot be made.
bool CreateFolder(const std::string& path);
bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// The length of a file; -1 when there is no file at path.
int64_t FileSize(const std::string& path);
// Renames a file; false when it cannot (the target exists on another register's claim, say).
bool RenameFile(const std::string& from, const std::string& to);
// Puts a file in place of another in one step: a reader finds the old file or the new one,
// never a part of either. False when it cannot.
bool ReplaceFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);
// True when both paths name one existing folder (however each is spelled or linked).
bool IsSameFolder(const std::string& a, const std::string& b);
// The local date and time a file was last written; invalid when it cannot be read.
struct CDateTime;
CDateTime FileModifiedTime(const std::string& path);
// When the file was made, where the file system keeps that; else when it was last written.
CDateTime FileCreatedTime(const std::string& path);
