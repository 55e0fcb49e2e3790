#pragma once
// A file search over one folder, as the dialog framework's file finder gives it: FindFile on a
// pattern ("folder/*.gif"; "*.*" is every entry), then FindNextFile steps to each entry in turn
// and says whether another follows. Entries come in name order (case aside), "." and ".." first.
#include <string>
#include <vector>

#include "platform/wintypes.h"

class CFileFind {
public:
    // True when the pattern matches at least one entry; none is current until FindNextFile.
    BOOL FindFile(const std::string& pattern);
    // Makes the next entry current; true when one more follows it.
    BOOL FindNextFile();
    std::string GetFileName() const;
    std::string GetFilePath() const;
    BOOL IsDots() const;
    void Close();

private:
    std::string Folder;
    std::vector<std::string> Names;
    size_t Next = 0;
    std::string Current;
};

// The path of the entry of folder (ending with '/') named name without regard to case: the
// entry of exactly that name first, else the first in name order; folder + name when none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);
