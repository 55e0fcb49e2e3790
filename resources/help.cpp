/*
 * Defines three modal windows as constant objects built at program start. They share one frame
 * style and one style for scrolling text boxes, so a change to either constant reaches all three
 * windows. Controls with an empty text start out blank and have numbers of their own, by which
 * code can fill them.
 */
#include "resources/help.h"

#include "platform/resource.h"

namespace {

constexpr DWORD kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// ES_WANTRETURN makes Enter start a new line in these boxes; without it Enter would press the
// dialog's default button.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP;

// The contact text is a read-only edit box and not a label, so a long text can be scrolled and
// copied. A static with SS_ICON takes the size of its icon, whatever width and height are given
// here.
const CDialogResource About({IDD_ABOUTBOX, 0, 0, 280, 190, "About ", kModal, "MS Sans Serif", 8, 0,
                             {
                                 Control("", IDC_ABOUT_ICON, CtlKind::Static, SS_ICON, 10, 10, 21, 20),
                                 LText("", IDC_ABOUT_DESCRIPTION, 40, 10, 230, 56),
                                 EditText(IDC_ABOUT_CONTACT, 40, 70, 230, 72, kMultiLine | ES_READONLY),
                                 LText("", IDC_ABOUT_NOTICE, 40, 148, 230, 16),
                                 DefPushButton("OK", IDOK, 216, 168, 54, 16),
                             }});

// One-line rows are 17 units apart (145, 162, 179, 196). One more would start at 213 and end at
// 226, where the buttons begin, so a new row means moving them down and raising the height of 250.
const CDialogResource AboutWs({IDD_ABOUTWS, 0, 0, 320, 250, "Product Information", kModal, "MS Sans Serif", 8, 0,
                               {
                                   LText("Product Name:", IDC_STATIC, 7, 9, 60, 8),
                                   EditText(IDC_WS_NAME, 70, 7, 243, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                   LText("Contact Info:", IDC_STATIC, 7, 26, 60, 8),
                                   EditText(IDC_WS_CONTACT, 70, 24, 243, 56, kMultiLine),
                                   LText("Advertisement:", IDC_STATIC, 7, 86, 60, 8),
                                   EditText(IDC_WS_ADVERTISEMENT, 70, 84, 243, 56, kMultiLine),
                                   LText("Email:", IDC_STATIC, 7, 147, 60, 8),
                                   EditText(IDC_WS_EMAIL, 70, 145, 243, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                   LText("Website:", IDC_STATIC, 7, 164, 60, 8),
                                   EditText(IDC_WS_WEBSITE, 70, 162, 243, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                   LText("AIM:", IDC_STATIC, 7, 181, 60, 8),
                                   EditText(IDC_WS_AIM, 70, 179, 243, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                   LText("Forum:", IDC_STATIC, 7, 198, 60, 8),
                                   EditText(IDC_WS_FORUM, 70, 196, 243, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                                   DefPushButton("OK", IDOK, 199, 226, 54, 16),
                                   PushButton("Cancel", IDCANCEL, 259, 226, 54, 16),
                               }});

// Done is the default button yet carries IDCANCEL, so Done, Esc and the close box arrive as the
// same command, and no control here sends IDOK. Enter inside the message box still adds a line.
const CDialogResource HelpCenter({IDD_HELPCENTER, 0, 0, 300, 170, "Help Center", kModal, "MS Sans Serif", 8, 0,
                                  {
                                      LText("Message:", IDC_STATIC, 7, 7, 120, 8),
                                      EditText(IDC_HELP_MESSAGE, 7, 18, 200, 100, kMultiLine),
                                      PushButton("Email", IDC_HELP_EMAIL, 215, 18, 78, 18),
                                      PushButton("AIM", IDC_HELP_AIM, 215, 40, 78, 18),
                                      PushButton("Forum", IDC_HELP_FORUM, 215, 62, 78, 18),
                                      PushButton("Help Doc", IDC_HELP_DOC, 215, 84, 78, 18),
                                      PushButton("About", IDC_HELP_ABOUT, 215, 106, 78, 18),
                                      LText("", IDC_HELP_DATABASE, 7, 126, 200, 18),
                                      DefPushButton("Done", IDCANCEL, 215, 144, 78, 18),
                                  }});

}  // namespace
