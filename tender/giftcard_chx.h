#pragma once
// "Check Gift Card": the balance of the card whose number is typed, scanned or swiped. Enter
// and Tab never close it, so a reader's trailing key leaves the balance on screen.
#include "platform/wnd.h"

class CGiftCardChx : public CDialog {
public:
    explicit CGiftCardChx(CWnd* parent = nullptr);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnNumberChange();
    DECLARE_MESSAGE_MAP()
};
