#pragma once
// Common dialogs: open and save file, folder browser; and the clipboard's text.
#include <string>

#include "platform/wintypes.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

// filter: the framework's "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
class CFileDialog {
public:
    CFileDialog(BOOL openFile, const std::string& defaultExt = "", const std::string& fileName = "",
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const std::string& filter = "",
                CWnd* parent = nullptr);
    intptr_t DoModal();
    std::string GetPathName() const { return Path; }
    std::string GetFileName() const;
    std::string GetFileExt() const;
    std::string GetFileTitle() const;

    // What the dialog was asked (read by the test driver too).
    BOOL OpenFile;
    std::string DefaultExt;
    std::string FileName;
    DWORD Flags;
    std::string Filter;
    std::string InitialDir;
    std::string Title;

private:
    std::string Path;
};

// The chosen folder, ending with '/'; empty after Cancel.
std::string BrowseForFolder(const std::string& title, const std::string& start = "", CWnd* parent = nullptr);

BOOL SetClipboardText(const std::string& text);
std::string GetClipboardText();
