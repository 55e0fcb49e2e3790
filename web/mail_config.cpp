/*
 * Moves the mail server settings between the shared Head record and the configuration window.
 * LoadMailSettings copies them out under HeadMutex, OnInitDialog fills the controls from that
 * copy, and OnOK gathers the controls into a new CMailSettings for SaveMailSettings. The password
 * takes its own path: it is not loaded, and a typed one goes to SetSmtpPassword and not into Head.
 */
#include "web/mail_config.h"

#include <charconv>
#include <mutex>

#include "platform/combobox.h"
#include "platform/crypto.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/mail_config.h"
#include "store/head.h"

namespace {

// The order is the stored number: the list index is saved as LoginMethod, so a method moved here
// would change the meaning of settings already stored.
constexpr const char* kLoginMethods[4] = {"None", "CRAM-MD5", "AUTH LOGIN", "PLAIN"};
// Runs parallel to the texts array in OnInitDialog; the two must keep the same order.
constexpr int kTextIds[4] = {IDC_MC_SERVER, IDC_MC_USER, IDC_MC_PASSWORD, IDC_MC_BIND};
constexpr int kTextMax = 31;

// Skips leading blanks and reads digits into a type wider than a port, so 70000 is seen as too
// large and not wrapped. Empty text, "0", "-1" and 65536 all give false and leave port untouched.
bool ReadPort(const std::string& text, uint32_t& port) {
    const size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    unsigned long value = 0;
    const auto r = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (r.ec != std::errc() || value < 1 || value > 65535) return false;
    port = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

CMailSettings LoadMailSettings() {
    std::lock_guard lock(HeadMutex);
    CMailSettings s;
    s.Server = FieldText(Head.SmtpServer);
    s.User = FieldText(Head.SmtpUser);
    s.BindAddress = FieldText(Head.SmtpBindAddress);
    s.Port = std::to_string(Head.SmtpPort);
    // A number outside the list, such as 7, reads as 0, so the window can use the value as a list
    // index.
    s.LoginMethod = Head.SmtpLoginMethod <= 3 ? Head.SmtpLoginMethod : 0;
    s.Multipart = Head.MailMultipart;
    s.HtmlBody = Head.MailHtmlBody;
    s.Autodial = Head.MailAutodial;
    return s;
}

bool SaveMailSettings(const CMailSettings& s, std::string& failure) {
    uint32_t port = 0;
    // Checked before anything is stored, so a bad port leaves Head and the password as they were.
    if (!ReadPort(s.Port, port)) {
        failure = kMailPortRange;
        return false;
    }
    // Only the fields of this window: another register's change to the others stays.
    (void)ChangeHead([&](CHead& head) {
        SetFieldText(head.SmtpServer, s.Server);
        SetFieldText(head.SmtpUser, s.User);
        SetFieldText(head.SmtpBindAddress, s.BindAddress);
        head.SmtpPort = port;
        head.SmtpLoginMethod = s.LoginMethod <= 3 ? s.LoginMethod : 0;
        head.MailMultipart = s.Multipart ? 1 : 0;
        head.MailHtmlBody = s.HtmlBody ? 1 : 0;
        head.MailAutodial = s.Autodial ? 1 : 0;
    });
    // Comes after the Head change: if the password cannot be kept, the other settings are already
    // stored.
    if (!s.Password.empty() && SetSmtpPassword(s.Password) != SecretResult::Ok) {
        failure = "The password could not be kept.";
        return false;
    }
    return true;
}

CMailConfig::CMailConfig(CWnd* parent) : CDialog(IDD_MAIL_CONFIG, parent) {}

BOOL CMailConfig::OnInitDialog() {
    CDialog::OnInitDialog();
    const CMailSettings s = LoadMailSettings();
    const std::string texts[4] = {s.Server, s.User, std::string(), s.BindAddress};
    for (int i = 0; i < 4; ++i) {
        Edits[i].SubclassDlgItem(kTextIds[i], this);
        Edits[i].LimitText(kTextMax);
        Edits[i].SetWindowText(texts[i]);
    }
    SetDlgItemText(IDC_MC_PORT, s.Port);
    if (auto* login = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MC_LOGIN))) {
        for (const char* method : kLoginMethods) login->AddString(method);
        login->SetCurSel(static_cast<int>(s.LoginMethod));
    }
    CheckDlgButton(IDC_MC_MULTIPART, s.Multipart);
    CheckDlgButton(IDC_MC_HTML, s.HtmlBody);
    CheckDlgButton(IDC_MC_AUTODIAL, s.Autodial);
    return TRUE;
}

void CMailConfig::OnOK() {
    CMailSettings s;
    s.Server = GetDlgItemText(IDC_MC_SERVER);
    s.User = GetDlgItemText(IDC_MC_USER);
    s.Password = GetDlgItemText(IDC_MC_PASSWORD);
    s.BindAddress = GetDlgItemText(IDC_MC_BIND);
    s.Port = GetDlgItemText(IDC_MC_PORT);
    const auto* login = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MC_LOGIN));
    // With no selection GetCurSel is negative, which counts as 0, no log-in.
    s.LoginMethod = login && login->GetCurSel() > 0 ? static_cast<uint32_t>(login->GetCurSel()) : 0;
    s.Multipart = IsDlgButtonChecked(IDC_MC_MULTIPART) != 0;
    s.HtmlBody = IsDlgButtonChecked(IDC_MC_HTML) != 0;
    s.Autodial = IsDlgButtonChecked(IDC_MC_AUTODIAL) != 0;
    std::string failure;
    const bool saved = SaveMailSettings(s, failure);
    // Wiped before the outcome is looked at, so the copy is cleared on both paths and does not
    // wait behind a message box.
    WipeText(s.Password);
    if (!saved) {
        AfxMessageBox(failure, MB_OK);
        // Returning without the base OnOK keeps the window open with its entries, to be corrected.
        return;
    }
    CDialog::OnOK();
}
