/*
 * Numbers the three windows and their controls, with a separate block per window (from 1001, 1010
 * and 1020), so no control number is shared among them.
 */
#pragma once
// The About window, the Product Information editor and the Help Center.
#include "platform/wintypes.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_ABOUTWS = 920;
constexpr UINT IDD_HELPCENTER = 921;

constexpr int IDC_ABOUT_ICON = 1001;
constexpr int IDC_ABOUT_DESCRIPTION = 1002;
constexpr int IDC_ABOUT_CONTACT = 1003;
constexpr int IDC_ABOUT_NOTICE = 1004;

// 1010 to 1016 follow the order of the fields from top to bottom.
constexpr int IDC_WS_NAME = 1010;
constexpr int IDC_WS_CONTACT = 1011;
constexpr int IDC_WS_ADVERTISEMENT = 1012;
constexpr int IDC_WS_EMAIL = 1013;
constexpr int IDC_WS_WEBSITE = 1014;
constexpr int IDC_WS_AIM = 1015;
constexpr int IDC_WS_FORUM = 1016;

constexpr int IDC_HELP_MESSAGE = 1020;
constexpr int IDC_HELP_EMAIL = 1021;
constexpr int IDC_HELP_AIM = 1022;
constexpr int IDC_HELP_FORUM = 1023;
constexpr int IDC_HELP_DOC = 1024;
constexpr int IDC_HELP_ABOUT = 1025;
constexpr int IDC_HELP_DATABASE = 1026;
