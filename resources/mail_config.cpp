/*
 * Describes the mail settings form as a column of labels beside a column of fields, followed by
 * three check boxes and the two closing buttons. The constant is local to this source, so other
 * code can only refer to the window and its fields by number.
 */
#include "resources/mail_config.h"

#include "platform/resource.h"

// Field rows are 16 units apart (7, 23, 39 and so on) and each label sits 2 units lower to line up
// with the typed text. The login list has no entries here, and its height of 60 includes the
// dropped-down part. ES_NUMBER blocks typed letters but allows an empty or too large port.
static const CDialogResource MailConfig({
    IDD_MAIL_CONFIG, 0, 0, 230, 176, "Configuration", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0,
    {
        LText("Mail Server:", IDC_STATIC, 7, 9, 70, 8),
        EditText(IDC_MC_SERVER, 80, 7, 143, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Port:", IDC_STATIC, 7, 25, 70, 8),
        EditText(IDC_MC_PORT, 80, 23, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
        LText("User Name:", IDC_STATIC, 7, 41, 70, 8),
        EditText(IDC_MC_USER, 80, 39, 143, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Password:", IDC_STATIC, 7, 57, 70, 8),
        EditText(IDC_MC_PASSWORD, 80, 55, 143, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP),
        LText("Bind Address:", IDC_STATIC, 7, 73, 70, 8),
        EditText(IDC_MC_BIND, 80, 71, 143, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        LText("Login Method:", IDC_STATIC, 7, 89, 70, 8),
        ComboBox(IDC_MC_LOGIN, 80, 87, 143, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        AutoCheckBox("Send as MIME multipart", IDC_MC_MULTIPART, 7, 107, 150, 10),
        AutoCheckBox("HTML message body", IDC_MC_HTML, 7, 121, 150, 10),
        AutoCheckBox("Dial up before sending", IDC_MC_AUTODIAL, 7, 135, 150, 10),
        DefPushButton("OK", IDOK, 119, 153, 50, 16),
        PushButton("Cancel", IDCANCEL, 173, 153, 50, 16),
    }});
