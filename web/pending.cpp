// Stand-ins for web and e-mail services that are not built yet; each is replaced where it is
// built.
#include "platform/msgbox.h"
#include "web/mail_send.h"

// E-mail: nothing is sent, and the user is told so.
void CMailSend::LoadSettings() {}
bool CMailSend::Send() {
    AfxMessageBox("E-mail is not available: the message to " + To + " was not sent.", MB_ICONEXCLAMATION);
    return false;
}
