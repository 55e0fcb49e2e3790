/*
 * Lists one folder and finds names in it without regard to case. FindFile reads the whole folder
 * at once, keeps the matching names and sorts them; FindNextFile then only steps through that
 * list, so later changes in the folder go unseen. FindFileNoCase runs such a search when the exact
 * name is missing.
 */
#include "platform/filefind.h"

#include <algorithm>
#include <dirent.h>
#include <strings.h>
#include <fnmatch.h>
#include <unistd.h>

BOOL CFileFind::FindFile(const std::string& pattern) {
    Close();
    const size_t slash = pattern.find_last_of('/');
    // The folder keeps its final '/', so GetFilePath can simply join it to the name.
    Folder = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
    std::string match = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    // To fnmatch "*.*" would demand a dot in the name and miss "README".
    if (match == "*.*" || match.empty()) match = "*";
    DIR* dir = ::opendir(Folder.empty() ? "." : Folder.c_str());
    if (!dir) return FALSE;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (::fnmatch(match.c_str(), name.c_str(), 0) == 0)
            Names.push_back(name);
    }
    ::closedir(dir);
    // Name order as people read it: without regard to case, then byte order.
    std::sort(Names.begin(), Names.end(), [](const std::string& a, const std::string& b) {
        const int folded = ::strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    });
    return Names.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
    if (Next >= Names.size()) return FALSE;
    Current = Names[Next++];
    // The result speaks of the entry after the current one: with two names the second call returns
    // FALSE, yet its entry is valid and must still be handled.
    return Next < Names.size() ? TRUE : FALSE;
}

std::string CFileFind::GetFileName() const { return Current; }
std::string CFileFind::GetFilePath() const { return Folder + Current; }
BOOL CFileFind::IsDots() const { return Current == "." || Current == ".."; }

void CFileFind::Close() {
    Folder.clear();
    Names.clear();
    Next = 0;
    Current.clear();
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    const std::string exact = folder + name;
    if (::access(exact.c_str(), F_OK) == 0) return exact;
    CFileFind find;
    if (!find.FindFile(folder + "*")) return exact;
    for (BOOL more = TRUE; more;) {
        more = find.FindNextFile();
        if (::strcasecmp(find.GetFileName().c_str(), name.c_str()) == 0) return find.GetFilePath();
    }
    return exact;
}
