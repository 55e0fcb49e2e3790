/*
 * Numbers the settings window and its fields; manager.h uses the same IDC_MC_ prefix, so a new
 * name must not clash with one there.
 */
#pragma once
// The e-mail settings window "Configuration".
#include "platform/wintypes.h"

constexpr UINT IDD_MAIL_CONFIG = 223;
constexpr int IDC_MC_SERVER = 1000;
constexpr int IDC_MC_PORT = 1001;
constexpr int IDC_MC_USER = 1002;
constexpr int IDC_MC_PASSWORD = 1003;
constexpr int IDC_MC_BIND = 1004;
constexpr int IDC_MC_LOGIN = 1005;
constexpr int IDC_MC_MULTIPART = 1006;
constexpr int IDC_MC_HTML = 1007;
constexpr int IDC_MC_AUTODIAL = 1008;
