#pragma once
// The exchange activity window: what each exchange transfer did, newest on top.
#include "platform/wintypes.h"

constexpr UINT IDD_EXCHANGE_ACTIVITY = 578;
constexpr int IDC_EA_LIST = 2270;
// "Exchange Activity" in the Remote menus.
constexpr UINT ID_REMOTE_EXCHANGE_ACTIVITY = 33336;
