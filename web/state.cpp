#include "web/state.h"

#include "web/mail_send.h"

void ResetWebState() { SetMailPasswordPrompt(nullptr); }
