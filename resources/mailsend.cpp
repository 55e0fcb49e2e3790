/*
 * Describes the window for writing a message, with the address and subject above a large text box
 * and the buttons at the bottom right.
 */
#include "resources/mailsend.h"

#include "platform/resource.h"

// ES_WANTRETURN makes Enter start a new line in the message; without it Enter would press Send,
// the default button. Send has its own number, so it does not arrive as IDOK.
static const CDialogResource MailSend({
    IDD_MAILSEND, 0, 0, 320, 226, "Email", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        LText("To:", IDC_STATIC, 7, 9, 40, 8),
        EditText(IDC_MAILSEND_TO, 50, 7, 263, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Subject:", IDC_STATIC, 7, 27, 40, 8),
        EditText(IDC_MAILSEND_SUBJECT, 50, 25, 263, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        EditText(IDC_MAILSEND_BODY, 7, 45, 306, 150,
                 ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP),
        DefPushButton("Send", IDC_MAILSEND_SEND, 189, 203, 60, 16),
        PushButton("Cancel", IDCANCEL, 253, 203, 60, 16),
    }});
