#pragma once
// "Security Control": the manager password, this computer's security switch, the level each
// right needs (twenty rows at a time) and two employee options. Level changes are stored as
// they are made; there is no Cancel.
#include "app/security.h"
#include "platform/controls.h"
#include "platform/wnd.h"

class CSecurity : public CDialog {
public:
    explicit CSecurity(CWnd* parent = nullptr);

    int TopRight() const { return Top; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override {}
    void ShowRows();
    void ScrollTo(int top);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnLevelChosen(UINT id);
    void OnConfirmChange();
    void OnSecurityOn();
    void OnSecurityOff();
    int FocusedRow() const;

    CComboBox Levels[kSecurityRows];
    CScrollBar Scroll;
    int Top = 0;
    bool Filling = false;
    DECLARE_MESSAGE_MAP()
};
