#pragma once
// Copying a file as the shell copies one for a person: with the progress window showing, and a
// question before a file of the same name is replaced.
#include <string>

class CWnd;

enum class CFileCopyResult {
    Copied,
    Declined,  // the target exists and the person chose to keep it
    Failed,    // the source could not be read or the target not written; the target is removed
};

CFileCopyResult CopyFileWithProgress(const std::string& source, const std::string& target, CWnd* parent = nullptr);
