#pragma once
// The pictures of the touch windows' buttons: OK, Cancel, Smaller, Bigger, the numbers 0 to 20,
// Clear and the keyboard. All are drawn by our own code at their size.
#include "platform/wintypes.h"

constexpr UINT IDI_BIGGER = 323;
constexpr UINT IDI_SMALLER = 324;
constexpr UINT IDI_CANCEL = 376;
constexpr UINT IDI_OK = 379;
constexpr UINT IDI_NUMBER0 = 673;  // 673-693: the numbers 0 to 20
constexpr UINT IDI_CLEAR = 700;
constexpr UINT IDI_KEYBOARD = 701;

constexpr int kIconSize = 48;
constexpr int kKeyboardWidth = 48;
constexpr int kKeyboardHeight = 24;
