#include "web/state.h"

#include "web/mail_send.h"
#include "web/webgen.h"

void ResetWebState() {
    SetMailPasswordPrompt(nullptr);
    WebGenSettings = CWebGenSettings();
    SetFtpPasswordPrompt(nullptr);
}
