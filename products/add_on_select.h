#pragma once
// "Select Add-ons": the cashier picks among a product's 32 add-ons; each one chosen becomes a
// child line of the parent.
#include <cstdint>

class CSale;

class CAddModSel {
public:
    uint32_t AddOnBits = 0;  // the product's add-ons offered ticked
    uint8_t AddOnMax = 0;    // how many may be chosen
    uint8_t AddOnFree = 0;   // how many come free

    // Adds the chosen add-ons of the product under the parent slot; the slot of the last one
    // added, or -1 when none was.
    int16_t AddChosenAddOns(CSale& sale, uint8_t parent, uint16_t product);
    // Offers the add-ons of a line's product again and changes the line's add-on children.
    void EditLineAddOns(CSale& sale, int16_t slot);
};
