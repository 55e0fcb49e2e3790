/*
 * Defines the register screen's shared state, which starts with the window closed, no sale line
 * selected and an empty panel.
 */
#include "register/register_state.h"

#include "register/touch.h"

CTouch Register;
uint8_t RegisterIsOpen = 0;
// Both names are one byte, so a write through either shows in both.
uint8_t& RegisterOpen = RegisterIsOpen;
int16_t SelectedLine = -1;

int16_t CategoryButtonCount = 0;
int16_t ProductButtonCount = 0;
COLORREF ButtonColors[kPanelButtons] = {};
uint8_t CategoryButtonIds[kPanelButtons] = {};
char ProductButtonItems[kPanelButtons][kButtonItemWidth] = {};
std::string ProductButtonCaptions[kPanelButtons];
std::string ProductButtonPictures[kPanelButtons];
uint8_t CurrentDepartment = 0;
uint8_t CurrentCategory = 0;
int16_t CurrentCategoryButton = 0;
int16_t ProductPage = 0;
CMenu* SavedMenu = nullptr;
