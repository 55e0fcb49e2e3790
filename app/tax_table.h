#pragma once
// "Tax & Precision": the three tax rates, added or included taxes, the cash rounding and the
// decimals of quantities and percentages. Rates and decimals reach Head as they are typed, so
// the samples show them; OK stores them, Cancel puts back what the window opened with.
#include "app/settings_store.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

class CTaxTable : public CDialog {
public:
    explicit CTaxTable(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void Refresh();
    int ReadChoice() const;
    void OnRateLeft(UINT id);
    void OnDecimalsLeft(UINT id);
    void OnTaxAdded();
    void OnTaxIncluded();

    int Choice = -1;
    CTaxValues Opened;
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};
