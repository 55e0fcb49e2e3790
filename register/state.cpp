/*
 * Sets the register's shared selection, panel and paging variables back to their starting values,
 * and gives the sale engine two callbacks that choose or change a line's modifiers through a fresh
 * CModSelect each time. The two functions do not depend on each other.
 */
#include "register/state.h"

#include <algorithm>
#include <iterator>

#include "register/entry.h"
#include "register/mod_select.h"
#include "register/panel.h"
#include "register/register_state.h"
#include "sale/add_item.h"

void ResetRegisterState() {
    RegisterIsOpen = 0;
    SelectedLine = -1;
    CategoryButtonCount = 0;
    ProductButtonCount = 0;
    std::fill(std::begin(ButtonColors), std::end(ButtonColors), COLORREF{});
    std::fill(std::begin(CategoryButtonIds), std::end(CategoryButtonIds), uint8_t{});
    for (auto& item : ProductButtonItems) std::fill(std::begin(item), std::end(item), '\0');
    for (std::string& caption : ProductButtonCaptions) caption.clear();
    for (std::string& picture : ProductButtonPictures) picture.clear();
    for (std::string& picture : CategoryButtonPictures) picture.clear();
    CategoryPageStart = 0;
    CategoryTotal = 0;
    CurrentDepartment = 0;
    CurrentCategory = 0;
    CurrentCategoryButton = 0;
    ProductPage = 0;
    // Only the pointer is forgotten; the menu itself is not destroyed.
    SavedMenu = nullptr;
    EntryBoxBusy = 0;
}

void InstallRegisterServices() {
    // The sale engine chooses a line's modifiers with the register's window.
    SetModifierChoice({
        [](CSale& sale, int16_t slot) { CModSelect().SelectModifiers(sale, slot); },
        [](CSale& sale, int16_t slot) { CModSelect().ChangeModifiers(sale, slot); },
    });
}
