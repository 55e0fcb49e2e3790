#pragma once
// The "Email" window: a message to one address with the store's mail settings. Built and never
// shown, it serves the other windows' messages: LoadSettings, then the fields, then Send (or
// BuildMessage for a caller with a connection of its own).
#include <memory>
#include <string>
#include <vector>

#include "platform/smtp.h"
#include "platform/wnd.h"

struct CMailJob;

class CMailSend : public CDialog {
public:
    explicit CMailSend(CWnd* parent = nullptr);

    // The mail settings of Head and the remembered address and subject.
    void LoadSettings();
    // A new message: the body, "\n\n" and the closing text, with the files; or, when HtmlBody
    // is set and there are no files, the body, "<br><br>" and the closing text (both HTML,
    // escaped by their makers) in a page. Multipart makes it a MIME multipart message.
    std::unique_ptr<CSmtpMessage> BuildMessage() const;
    // Connects with the settings, sends the message BuildMessage makes and shows what failed
    // ("Couldn't connect to server!, Error:%d", "Couldn't send message!\nResponse:%s"); true
    // when the server took it.
    bool Send(const std::string& password);
    // The same with the stored password; a register that cannot read it back plays the chord
    // and sends nothing (nobody asked for this message at that moment).
    bool Send();
    // Send() on a thread of its own, so that a mail server that stops answering never holds the
    // caller: what failed shows once the server has answered or timed out. False (with the
    // chord) when there is no password to send with.
    bool SendInBackground();

    std::string To;
    std::string Subject;
    std::string Body;
    std::vector<std::string> Files;
    std::string Closing;

    std::string Server;
    std::string User;
    std::string BindAddress;
    std::string SenderAddress;
    std::string SenderName;
    unsigned Port = 25;
    unsigned LoginMethod = 0;
    bool HtmlBody = false;
    bool Multipart = false;
    bool Autodial = false;

protected:
    BOOL OnInitDialog() override;
    void OnSend();
    DECLARE_MESSAGE_MAP()

private:
    std::shared_ptr<CMailJob> MakeJob(const std::string& password) const;
};

// Waits for the messages still going out in the background and shows what failed: the end of
// the program, and tests.
void JoinBackgroundMail();

// The mail server's password. A register without the store key asks for it when mayAsk is set
// (a command someone started) with the password pad (AskPasswordPad,
// store/access_check.h) and otherwise gives up; false when there is none to use.
bool GetMailPassword(bool mayAsk, std::string& password);

// Text made safe to stand in an HTML page.
std::string HtmlEscape(const std::string& text);

// True for one plain address: no control character, blank, comma, semicolon, angle bracket or
// quote, and one '@' with text on both sides. Anything else could add recipients or header
// lines to a message.
bool IsSingleMailAddress(const std::string& address);
