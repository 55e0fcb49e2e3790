#pragma once
// The "Email" window's template: address, subject, the message text and Send.
#include "platform/wintypes.h"

constexpr UINT IDD_MAILSEND = 380;
constexpr int IDC_MAILSEND_TO = 1000;
constexpr int IDC_MAILSEND_SUBJECT = 1001;
constexpr int IDC_MAILSEND_BODY = 1002;
constexpr int IDC_MAILSEND_SEND = 1003;
