/*
 * Builds a mail from the window's fields and sends it, either while the caller waits or on a
 * thread of its own. Both ways pass through MakeJob, which copies the settings and the built
 * message into a CMailJob, and RunMailJob, which talks to the server and returns a failure text. A
 * background failure travels back in a CMailOutcome, shared by the worker, the step it posts and
 * the list of running threads. That list belongs to the user-interface thread, and
 * JoinBackgroundMail empties it at the end.
 */
#include "web/mail_send.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/mailsend.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/sounds.h"

BEGIN_MESSAGE_MAP(CMailSend, CDialog)
    ON_BN_CLICKED(IDC_MAILSEND_SEND, OnSend)
END_MESSAGE_MAP()

CMailSend::CMailSend(CWnd* parent) : CDialog(IDD_MAILSEND, parent) {}

// Copies everything under the lock, so building and sending later work on the window's own fields
// and never hold HeadMutex during a slow exchange.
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

// Makes one pass over the input, so the '&' of an entity just written is not escaped again: "<"
// gives "&lt;" and not "&amp;lt;". Text that is already escaped would be escaped twice.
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
    // Files rule out the HTML form: with an attachment the message takes the plain branch even
    // when HtmlBody is set.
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

// One message with the server settings it goes by: all a sending thread needs.
struct CMailJob {
    std::string Server, User, Password, BindAddress;
    unsigned Port = 25;
    unsigned LoginMethod = 0;
    bool Autodial = false;
    std::unique_ptr<CSmtpMessage> Message;

    // Runs when the last holder lets go of the job, which for a background mail is not before the
    // worker has finished with the password.
    ~CMailJob() { std::fill(Password.begin(), Password.end(), '\0'); }
};

namespace {

// The whole exchange with the server: the text that says what failed, empty when the server
// took the message. A failed connection says why as well as the system error: a refused
// log-in, an untrusted certificate and a server that stopped answering all leave that at 0.
std::string RunMailJob(const CMailJob& job) {
    if (job.Autodial) SmtpAutodial();
    CSmtpConnection connection;
    std::string failure;
    if (!connection.Connect(job.Server, job.LoginMethod, job.User, job.Password, job.Port, job.BindAddress)) {
        failure = "Couldn't connect to server!, Error:" + std::to_string(connection.GetLastError());
        if (const std::string why = connection.GetLastResponse(); !why.empty()) failure += "\nResponse:" + why;
    } else if (!connection.SendMessage(*job.Message)) {
        failure = "Couldn't send message!\nResponse:" + connection.GetLastResponse();
    }
    // Reached after success and failure alike, so a line dialled for this job is hung up either
    // way.
    if (job.Autodial) SmtpHangUp();
    return failure;
}

// What a message sent in the background came to; shown once, on the user-interface thread.
struct CMailOutcome {
    std::mutex Mutex;
    bool Done = false;
    bool Shown = false;
    std::string Failure;
};

// Shows a failure at most once, though both the posted step and JoinBackgroundMail may call it.
// Shown is set under the lock and the text copied out, so the message box opens with the mutex
// free.
void ShowOutcome(CMailOutcome& outcome) {
    std::string failure;
    {
        std::lock_guard lock(outcome.Mutex);
        if (!outcome.Done || outcome.Shown) return;
        outcome.Shown = true;
        failure = outcome.Failure;
    }
    if (!failure.empty()) AfxMessageBox(failure, MB_ICONSTOP);
}

struct CBackgroundMail {
    std::thread Worker;
    std::shared_ptr<CMailOutcome> Outcome;
};

// The sending threads; user-interface thread only. Never destroyed: a thread still running when
// the statics go is not waited for.
std::vector<CBackgroundMail>& BackgroundMails() {
    static auto* mails = new std::vector<CBackgroundMail>;
    return *mails;
}

// Joins the threads that are done; their outcome shows through the step they posted.
void ForgetFinishedMails() {
    auto& mails = BackgroundMails();
    for (auto it = mails.begin(); it != mails.end();) {
        bool done = false;
        {
            // Done is written by the worker, so it is read under the same mutex; the lock ends
            // before the join.
            std::lock_guard lock(it->Outcome->Mutex);
            done = it->Outcome->Done;
        }
        if (!done) {
            ++it;
            continue;
        }
        // Done is set just before the worker posts its last step, so this waits for that step at
        // most and not for a server.
        it->Worker.join();
        it = mails.erase(it);
    }
}

}  // namespace

// The job holds copies and no pointer to the window, so the window may change or be destroyed
// while the worker is still sending.
std::shared_ptr<CMailJob> CMailSend::MakeJob(const std::string& password) const {
    auto job = std::make_shared<CMailJob>();
    job->Server = Server;
    job->User = User;
    job->Password = password;
    job->BindAddress = BindAddress;
    job->Port = Port;
    job->LoginMethod = LoginMethod;
    job->Autodial = Autodial;
    job->Message = BuildMessage();
    return job;
}

bool CMailSend::Send(const std::string& password) {
    // The temporary job dies at the end of this statement, so its password copy is wiped before a
    // message box can open.
    const std::string failure = RunMailJob(*MakeJob(password));
    if (!failure.empty()) AfxMessageBox(failure, MB_ICONSTOP);
    return failure.empty();
}

bool CMailSend::SendInBackground() {
    std::string password;
    // Without a log-in no password is needed and the empty one goes into the job.
    if (LoginMethod != kSmtpMethodNone && !GetMailPassword(false, password)) {
        PlayChord();
        return false;
    }
    const std::shared_ptr<CMailJob> job = MakeJob(password);
    std::fill(password.begin(), password.end(), '\0');
    ForgetFinishedMails();
    auto outcome = std::make_shared<CMailOutcome>();
    try {
        // Captures the two shared pointers and not this, so neither the job nor the outcome
        // depends on the window's lifetime.
        std::thread worker([job, outcome] {
            std::string failure = RunMailJob(*job);
            {
                // Failure and Done change under one lock, so a reader that sees Done also sees the
                // finished text.
                std::lock_guard lock(outcome->Mutex);
                outcome->Failure = std::move(failure);
                outcome->Done = true;
            }
            // The box must open on the user-interface thread, so the worker only posts the step.
            // The captured pointer keeps the outcome alive even if its list entry has been erased
            // by then.
            PostTask([outcome] { ShowOutcome(*outcome); });
        });
        BackgroundMails().push_back({std::move(worker), outcome});
    } catch (const std::system_error&) {
        // No thread to be had: the message goes here and now.
        const std::string failure = RunMailJob(*job);
        if (!failure.empty()) AfxMessageBox(failure, MB_ICONSTOP);
    }
    // True means that the mail was handed on; a failure at the server is reported by message box
    // and not here.
    return true;
}

void JoinBackgroundMail() {
    // The list is taken over first, so a mail started while a message box is open goes into the
    // shared list and does not disturb this loop.
    std::vector<CBackgroundMail> mails = std::move(BackgroundMails());
    BackgroundMails().clear();
    for (CBackgroundMail& mail : mails) {
        mail.Worker.join();
        // Shows the failure directly; a posted step that runs later finds Shown set and does
        // nothing.
        ShowOutcome(*mail.Outcome);
    }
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

// An empty stored password counts as none. Only a missing key leads to the password pad; other
// errors give false even when asking is allowed.
bool GetMailPassword(bool mayAsk, std::string& password) {
    switch (RecoverSmtpPassword(password)) {
    case SecretResult::Ok: return !password.empty();
    case SecretResult::NoKey:
        if (!mayAsk) return false;
        return AskPasswordPad("Password for the mail server", password) && !password.empty();
    default: return false;
    }
}

namespace {

// What was typed, as it reads in an HTML page.
std::string TypedTextAsHtml(const std::string& text) {
    std::string html;
    // Escapes first and adds the breaks afterwards, since a "<br>" put in earlier would be escaped
    // too. "a<b\r\nc" becomes "a&lt;b<br>c".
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
    // Tested before the password is fetched, so a bad address never brings up the password pad.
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
    // The window stays open after a failed send, so the text is kept for another try; the address
    // and subject are remembered only after success.
    if (!sent) return;
    // The last address and subject are only a convenience for the next mail.
    (void)ChangeHead([this](CHead& head) {
        SetFieldText(head.LastMailTo, To);
        SetFieldText(head.LastMailSubject, Subject);
    });
    EndDialog(IDOK);
}
