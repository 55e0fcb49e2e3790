#pragma once
// "Item Edit": one line of the current sale after it was rung up: its quantity, price, discount,
// tax code, descriptions, serial number, the 16 modifier choices and a return line's reason.
// EditLine fills the window from the line, runs it and, after OK, writes the values back and
// settles a changed quantity (rights, correction slip, stock) and the stock warning.
//
//     CItemEdit edit;
//     edit.EditLine(SelectedLine);
#include <cstdint>
#include <memory>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "sale/line_edits.h"

struct CProduct;

class CItemEdit : public CDialog {
public:
    explicit CItemEdit(CWnd* parent = nullptr);
    ~CItemEdit() override;

    void EditLine(int16_t slot);

    // The working copy and the window's own fields.
    CLineEdit Edit;
    int16_t Slot = 0;
    float ModifierValue[kModifierLists] = {};
    // Where correction slips of a lowered sent quantity go.
    CCorrectionPrinter PrintCorrection = OrderPrinters();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnQtyButton();
    void OnPriceButton();
    void OnDiscountButton();
    void OnPriceUnlock();
    void OnDescriptionUnlock();
    void OnModifierChange(UINT id);
    void OnReasonChange();
    void OnKeyboard();
    void Refresh();
    void SetPriceControls(bool enabled);
    std::string ChosenModifierName(int k) const;

    std::unique_ptr<CProduct> Product;
    CButtonST QtyButton, PriceButton, DiscountButton, Ok, Cancel;
    CComboBox ModifierBoxes[kModifierLists];
    CComboBox Taxes;
    CComboBox Reasons;
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};
