#pragma once
// One e-mail message sent with the store's e-mail settings.
#include <string>

class CMailSend {
public:
    std::string To;
    std::string Cc;
    std::string Subject;
    std::string Body;
    // How the message is built: MIME multipart, and the body as HTML.
    bool Multipart = false;
    bool HtmlBody = false;

    // Takes the sender, server and log-in settings of the store.
    void LoadSettings();
    // Connects, sends the message and hangs up a dial-up connection it made. False when it was
    // not sent; the failure has been shown.
    bool Send();
};

// True for one plain address: no line break, blank, comma or semicolon, and one '@' with text
// on both sides. Anything else could add recipients or header lines to a message.
bool IsSingleMailAddress(const std::string& address);
