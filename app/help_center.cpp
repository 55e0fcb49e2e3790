/*
 * A modeless window that creates and shows itself in its constructor and deletes itself once its
 * window is gone. It must therefore be allocated with new and not be touched after closing.
 * HelpCenterWindow is cleared on that way out, which lets the main window tell whether one is
 * open. The link buttons turn texts stored in WsTexts into links and open nothing when the link
 * comes out empty.
 */
#include "app/help_center.h"

#include "app/about_dlg.h"
#include "platform/open_url.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "resources/help.h"
#include "store/localset.h"
#include "store/webtexts.h"

CHelpCenter* HelpCenterWindow = nullptr;

BEGIN_MESSAGE_MAP(CHelpCenter, CDialog)
    ON_BN_CLICKED(IDC_HELP_EMAIL, OnEmail)
    ON_BN_CLICKED(IDC_HELP_AIM, OnAim)
    ON_BN_CLICKED(IDC_HELP_FORUM, OnForum)
    ON_BN_CLICKED(IDC_HELP_DOC, OnHelpDoc)
    ON_BN_CLICKED(IDC_HELP_ABOUT, OnAbout)
END_MESSAGE_MAP()

CHelpCenter::CHelpCenter(CWnd* parent) : CDialog(IDD_HELPCENTER, parent) {
    if (!Create(IDD_HELPCENTER, parent)) return;
    ShowWindow(SW_SHOW);
    // The two flags make the zeros for position and size ignored; only the stacking order changes.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CHelpCenter::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_HELP_DATABASE, "Database: " + LocalSet.GetDataFolder());
    return TRUE;
}

// EndDialog would merely hide a modeless dialog; DestroyWindow leads on to PostNcDestroy, where
// the object is freed.
void CHelpCenter::OnCancel() { DestroyWindow(); }

void CHelpCenter::PostNcDestroy() {
    // Cleared before the delete, and only when it points at this object, so no pointer to a freed
    // window stays behind.
    if (HelpCenterWindow == this) HelpCenterWindow = nullptr;
    delete this;
}

void CHelpCenter::OnEmail() {
    const std::string link = SupportMailLink(FieldText(WsTexts.Email), GetDlgItemText(IDC_HELP_MESSAGE));
    if (!link.empty()) OpenUrl(link, kShowNormal);
    SetDlgItemText(IDC_HELP_MESSAGE, "");
}

void CHelpCenter::OnAim() {
    const std::string link = StoredLink(FieldText(WsTexts.Aim), false);
    if (!link.empty()) OpenUrl(link, kShowNormal);
}

void CHelpCenter::OnForum() {
    const std::string link = StoredLink(FieldText(WsTexts.Forum), false);
    if (!link.empty()) OpenUrl(link, kShowNormal);
}

void CHelpCenter::OnHelpDoc() { ShellOpen(LocalSet.GetFileName("Help Doc")); }

void CHelpCenter::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}
