#pragma once
// "About ": Tillora's own description, the contact text, and F4 to the Product Information
// editor.
#include <string>

#include "platform/controls.h"
#include "platform/wnd.h"

// The description as the window shows it, from the product name and the build's identity.
std::string AboutDescription(const std::string& productName);
// The maker's notice shows only while the contact text is the built-in one.
bool ShowsMakersNotice(const std::string& contactInfo);

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    CStatic Icon;
    HICON IconHandle = nullptr;
};
