#pragma once
// "Equipment Settings": the six printer slots (font, size, style, items, copies), the cash
// drawer, the pole display, the scale port and the paper cut of this register.
#include "app/settings_store.h"
#include "platform/combobox.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

class CSetEquipment : public CDialog {
public:
    explicit CSetEquipment(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void FillPrinterFonts();
    void OnStyleChanged(UINT id);
    void OnDrawerChanged();
    void OnEscPos();
    void OnUpc();
    void ApplyStyleRule(int row);

    CEquipmentValues Values;
    CComboBox Fonts[kEquipmentSlots];
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};
