#pragma once
// "Select Add-ons": the cashier picks among a product's 32 add-ons; each one chosen becomes a
// child line of the parent. The window is the products'; the two entry points that add and
// remove the lines are the sale engine's (sale/add_ons.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"
#include "store/addons.h"
#include "store/products.h"

class CPicture;
class CSale;

// One shown button: the slot it stands for (1-32), "Ost  +5.00" and the picture's file name.
struct CAddOnButton {
    int Slot = 0;
    std::string Caption;
    std::string Picture;
};
// The buttons of a product's add-ons in slot order; a slot whose product no longer exists gets
// none and the later ones move up.
std::vector<CAddOnButton> AddOnButtons(const CProduct& product);
// "Select Tillæg for Pizza, First 2 are free".
std::string AddOnSelectCaption(const std::string& description, uint8_t maxChoices, uint8_t freeChoices);
// OK's check: more chosen add-on slots (with a product number) than a non-zero maximum.
bool TooManyAddOns(const CProduct& product, uint32_t chosen, uint8_t maxChoices);

constexpr const char* kTooManyAddOns = "To many selections!";
constexpr uint8_t kOption4DontAsk = 0x04;
constexpr uint8_t kOption4PriceRollUp = 0x80;

class CAddModSel : public CDialog {
public:
    explicit CAddModSel(CWnd* parent = nullptr);

    uint32_t AddOnBits = 0;  // the chosen mask: bit n-1 for slot n
    uint8_t AddOnMax = 0;    // how many may be chosen, 0 any
    uint8_t AddOnFree = 0;   // how many come free
    int32_t EditLine = -1;   // the line whose add-ons EditLineAddOns edits
    CProduct Product;        // the product whose add-ons are offered

    // Adds the chosen add-ons of the product under the parent slot; the slot of the last one
    // added, or the parent when none was. The caller presets the mask, max and free.
    int16_t AddChosenAddOns(CSale& sale, uint8_t parent, uint16_t product);
    // Offers the add-ons of a line's product again and changes the line's add-on children.
    void EditLineAddOns(CSale& sale, int16_t slot);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnAddOnButton(UINT id);
    void OnClearAll();
    void OnSetAll();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CAddOnButton> Buttons;
    std::vector<std::shared_ptr<CPicture>> Pictures;  // per button, null without one
};
