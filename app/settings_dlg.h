#pragma once
// "General Settings": the option boxes of the store, of this register, the time clock's week and
// the register screen's font. OK stores each record's own fields; Cancel changes nothing but
// the invoice field that "Show Field" stored at once.
#include <string>

#include "app/settings_store.h"
#include "platform/combobox.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

class CSettingsDlg : public CDialog {
public:
    explicit CSettingsDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnOptionClicked(UINT id);
    void OnLocate1();
    void OnLocate2();
    void Locate(int field);
    void OnShowField();
    void ShowOptions();
    void TakeOptions();

    CGeneralValues Values;
    std::string MapKey;  // as stored when the window opened
    CComboBox Font;
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};
