#pragma once
// "Product Information": the seven product information texts, stored in the "WS" file on OK.
#include "platform/edit.h"
#include "platform/wnd.h"

class CAboutWS : public CDialog {
public:
    explicit CAboutWS(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CEdit Boxes[7];
};
