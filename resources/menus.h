#pragma once
// Menu resource numbers.
#include <string>

#include "platform/resource.h"
#include "platform/wintypes.h"

constexpr UINT IDR_MANAGER_MENU = 194;
constexpr UINT IDR_PRODUCT_MENU = 225;
constexpr UINT IDR_REPORT_MENU = 489;
constexpr UINT IDR_REGISTER_MENU = 505;

// A menu entry whose window or command is not in the program yet: it shows greyed.
inline CMenuTemplateItem Later(const std::string& text, UINT id) { return MenuItem(text, id, MF_GRAYED); }
// A menu entry that has no action in its window: it shows greyed.
inline CMenuTemplateItem NoAction(const std::string& text, UINT id) { return MenuItem(text, id, MF_GRAYED); }
