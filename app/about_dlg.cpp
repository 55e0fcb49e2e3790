/*
 * Fills the About window once, as it opens, from the constants below and the product name and
 * contact text held in WsTexts. The contact text also decides whether the maker's notice appears
 * under it. F4 is caught before the dialog's own key handling and opens the editor of those same
 * texts on top of this window.
 */
#include "app/about_dlg.h"

#include <charconv>

#include "app/about_ws.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "resources/help.h"
#include "resources/main.h"
#include "store/webtexts.h"

namespace {

// The build's identity.
constexpr UINT kF4 = VK_F1 + 3;
constexpr double kVersion = 1.0;
constexpr const char* kEdition = "Standard";
constexpr const char* kStyle = "Retail and Restaurant";
constexpr const char* kMarket = "Linux";
constexpr const char* kNotice = "Tillora is free software for small shops, restaurants and rental businesses.";

// Fixed format with three decimals turns 1.0 into "1.000". std::to_chars writes no terminating
// zero, so the string is built from the range up to result.ptr.
std::string VersionText() {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, kVersion, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string AboutDescription(const std::string& productName) {
    return productName + "\r\nVersion#\t" + VersionText() + "\r\nVersion:\t\t" + kEdition + "\r\nStyle:\t\t" + kStyle +
           "\r\nMarket:\t\t" + kMarket + "\r\nBuilt " + __DATE__;
}

// The text to compare with comes from a default-constructed CWsTexts, built once on the first
// call.
bool ShowsMakersNotice(const std::string& contactInfo) {
    static const CWsTexts builtIn;
    return contactInfo == FieldText(builtIn.ContactInfo);
}

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() {
    if (IconHandle) DestroyIcon(IconHandle);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Icon.SubclassDlgItem(IDC_ABOUT_ICON, this);
    if (!IconHandle) IconHandle = LoadIcon(IDI_MAIN);
    Icon.SetIcon(IconHandle);
    SetDlgItemText(IDC_ABOUT_DESCRIPTION, AboutDescription(FieldText(WsTexts.ProductName)));
    const std::string contact = FieldText(WsTexts.ContactInfo);
    SetDlgItemText(IDC_ABOUT_CONTACT, contact);
    SetDlgItemText(IDC_ABOUT_NOTICE, ShowsMakersNotice(contact) ? kNotice : "");
    return TRUE;
}

BOOL CAboutDlg::PreTranslateMessage(MSG* msg) {
    // With Alt held the key arrives as WM_SYSKEYDOWN, so Alt+F4 opens the editor too. Returning
    // TRUE ends the handling of the key here.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == kF4) {
        CAboutWS editor;
        editor.DoModal();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
