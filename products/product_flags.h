#pragma once
// The product editor's twenty option boxes and the option rules of its sell modes, without the
// window: which bit a box sets, what else it sets, how the window refreshes after it.
#include <cstdint>

#include "store/products.h"

enum class COptionRefresh { Reload, States, None };

struct COptionBox {
    int Id;
    uint8_t CProduct::*Byte;
    uint8_t Bit;
    COptionRefresh Refresh;
    const char* Tip;
};
constexpr int kOptionBoxCount = 20;
extern const COptionBox kOptionBoxes[kOptionBoxCount];

constexpr int kOptionQtyPrompt = 2383;
constexpr int kOptionPrintSalesLabel = 2389;

// The box of that id; nullptr for any other control.
const COptionBox* FindOptionBox(int id);
// Sets or clears the box's bit with its extra effect (Discontinued also sets No Search, Total
// Prompt also sets One Item per line; clearing them leaves those). The refresh it asks for.
COptionRefresh ApplyOptionBox(CProduct& product, const COptionBox& box, bool checked);

// The option bits that follow the sell mode just stored (the coupons and the link).
void ApplySellModeRules(CProduct& product);
