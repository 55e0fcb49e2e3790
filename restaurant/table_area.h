#pragma once
// "Select Area": the table areas of the restaurant's layout, one button each.
#include <cstdint>

#include "platform/wnd.h"
#include "restaurant/table_layout.h"

class CAskTblNum : public CDialog {
public:
    explicit CAskTblNum(CWnd* parent = nullptr);
    uint16_t Area;
    CTableLayout Layout;

protected:
    BOOL OnInitDialog() override;
    void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};

// The chosen table area; the register's own area after Cancel.
uint8_t AskTableArea();
