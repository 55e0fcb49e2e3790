#pragma once
// "Discount Levels": levels 0-5 get a name, a discount percent and a sale subtotal, and the
// mode says how the register applies them. Every change is stored at once.
#include <array>
#include <cstdint>
#include <string>

#include "platform/wnd.h"

constexpr int kNamedPriceLevels = 6;

// The window's texts: names, percents and subtotals as shown, and the mode (0 none, 1 by the
// customer's level, 2 by the sale's subtotal).
struct CDiscountLevelForm {
    std::array<std::string, kNamedPriceLevels> Names, Percents, Subtotals;
    uint8_t Mode = 0;
};

// The stored levels, read again from the store settings.
CDiscountLevelForm LoadDiscountLevels();
// Each percent and subtotal below the largest one above it is raised to it; every one is
// rewritten in the locale's form. Text that is no number counts as 0.
void RaiseDiscountLevels(CDiscountLevelForm& form);
// Stores names, percents, subtotals and mode into the store settings; the open's cause.
int StoreDiscountLevels(const CDiscountLevelForm& form);

class CDiscountLevels : public CDialog {
public:
    explicit CDiscountLevels(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnEditLeft(UINT id);
    void OnModeClick(UINT id);
    void ApplyChange();
    void EnableByMode(uint8_t mode);
    void Show(const CDiscountLevelForm& form);
    CDiscountLevelForm ReadForm() const;
    DECLARE_MESSAGE_MAP()
};
