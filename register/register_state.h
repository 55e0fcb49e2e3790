#pragma once
// What the register screen keeps in memory: for the sale engine, and shared by the parts of the
// register window.
#include <cstdint>
#include <string>

#include "platform/wintypes.h"

class CTouch;
class CMenu;

constexpr int kPanelButtons = 30;
constexpr size_t kButtonItemWidth = 30;

// The register window, built once; RegisterIsOpen (and RegisterOpen, the same) is 1 while its
// window is up.
extern CTouch Register;
extern uint8_t RegisterIsOpen;
extern uint8_t& RegisterOpen;
// The sale line the line operations act on; -1 for none.
extern int16_t SelectedLine;

// The panel: how many of its buttons show categories and products, their colours, the category
// on each category button and the product on each product button.
extern int16_t CategoryButtonCount;
extern int16_t ProductButtonCount;
extern COLORREF ButtonColors[kPanelButtons];
extern uint8_t CategoryButtonIds[kPanelButtons];
extern char ProductButtonItems[kPanelButtons][kButtonItemWidth];
extern std::string ProductButtonCaptions[kPanelButtons];
extern std::string ProductButtonPictures[kPanelButtons];
extern uint8_t CurrentDepartment;
extern uint8_t CurrentCategory;
extern int16_t CurrentCategoryButton;
extern int16_t ProductPage;
// The menu bar kept while it is hidden.
extern CMenu* SavedMenu;
