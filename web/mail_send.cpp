#include "web/mail_send.h"

#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/mailsend.h"
#include "store/head.h"
#include "store/sounds.h"

BEGIN_MESSAGE_MAP(CMailSend, CDialog)
    ON_BN_CLICKED(IDC_MAILSEND_SEND, OnSend)
END_MESSAGE_MAP()

CMailSend::CMailSend(CWnd* parent) : CDialog(IDD_MAILSEND, parent) {}

void CMailSend::LoadSettings() {
    std::lock_guard lock(HeadMutex);
    Server = FieldText(Head.SmtpServer);
    User = FieldText(Head.SmtpUser);
    BindAddress = FieldText(Head.SmtpBindAddress);
    SenderAddress = FieldText(Head.MailSenderAddress);
    SenderName = FieldText(Head.MailSenderName);
    Port = Head.SmtpPort;
    LoginMethod = Head.SmtpLoginMethod;
    HtmlBody = Head.MailHtmlBody;
    Multipart = Head.MailMultipart;
    Autodial = Head.MailAutodial;
    To = FieldText(Head.LastMailTo);
    Subject = FieldText(Head.LastMailSubject);
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::unique_ptr<CSmtpMessage> CMailSend::BuildMessage() const {
    auto message = std::make_unique<CSmtpMessage>();
    message->FromAddress = SenderAddress;
    message->FromName = SenderName;
    message->To = {To};
    message->Subject = Subject;
    message->Multipart = Multipart;
    if (HtmlBody && Files.empty()) {
        message->Html = true;
        message->Body = "<html><head><meta charset=\"utf-8\"></head><body>" + Body + "<br><br>" + Closing +
                        "</body></html>";
    } else {
        message->Body = Body + "\n\n" + Closing;
        message->Attachments = Files;
    }
    return message;
}

bool CMailSend::Send(const std::string& password) {
    if (Autodial) SmtpAutodial();
    CSmtpConnection connection;
    bool sent = false;
    if (!connection.Connect(Server, LoginMethod, User, password, Port, BindAddress)) {
        AfxMessageBox("Couldn't connect to server!, Error:" + std::to_string(connection.GetLastError()), MB_ICONSTOP);
    } else {
        std::unique_ptr<CSmtpMessage> message = BuildMessage();
        sent = connection.SendMessage(*message);
        if (!sent) AfxMessageBox("Couldn't send message!\nResponse:" + connection.GetLastResponse(), MB_ICONSTOP);
    }
    if (Autodial) SmtpHangUp();
    return sent;
}

bool CMailSend::Send() {
    std::string password;
    if (LoginMethod != kSmtpMethodNone && !GetMailPassword(false, password)) {
        PlayChord();
        return false;
    }
    const bool sent = Send(password);
    std::fill(password.begin(), password.end(), '\0');
    return sent;
}

namespace {

// A program without the shared prompts has no one to ask.
bool NoPrompt(const std::string&, std::string&) { return false; }
bool (*PasswordPrompt)(const std::string&, std::string&) = NoPrompt;

}  // namespace

void SetMailPasswordPrompt(bool (*ask)(const std::string& prompt, std::string& entered)) {
    PasswordPrompt = ask ? ask : NoPrompt;
}

bool GetMailPassword(bool mayAsk, std::string& password) {
    switch (RecoverSmtpPassword(password)) {
    case SecretResult::Ok: return !password.empty();
    case SecretResult::NoKey:
        if (!mayAsk) return false;
        return PasswordPrompt("Password for the mail server", password) && !password.empty();
    default: return false;
    }
}

namespace {

// What was typed, as it reads in an HTML page.
std::string TypedTextAsHtml(const std::string& text) {
    std::string html;
    for (char c : HtmlEscape(text)) {
        if (c == '\r') continue;
        html += c == '\n' ? std::string("<br>") : std::string(1, c);
    }
    return html;
}

}  // namespace

BOOL CMailSend::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MAILSEND_TO, To);
    SetDlgItemText(IDC_MAILSEND_SUBJECT, Subject);
    SetDlgItemText(IDC_MAILSEND_BODY, Body);
    return TRUE;
}

void CMailSend::OnSend() {
    To = GetDlgItemText(IDC_MAILSEND_TO);
    Subject = GetDlgItemText(IDC_MAILSEND_SUBJECT);
    const std::string typed = GetDlgItemText(IDC_MAILSEND_BODY);
    Body = HtmlBody ? TypedTextAsHtml(typed) : typed;
    if (!IsSingleMailAddress(To)) {
        AfxMessageBox("Please enter the address to send to.");
        return;
    }
    std::string password;
    if (LoginMethod != kSmtpMethodNone && !GetMailPassword(true, password)) {
        PlayChord();
        return;
    }
    CWaitCursor wait;
    const bool sent = Send(password);
    std::fill(password.begin(), password.end(), '\0');
    if (!sent) return;
    // The last address and subject are only a convenience for the next mail.
    (void)ChangeHead([this](CHead& head) {
        SetFieldText(head.LastMailTo, To);
        SetFieldText(head.LastMailSubject, Subject);
    });
    EndDialog(IDOK);
}
