#pragma once
// "Export Customer Information": which customers the customer list exports, in which layout.
#include <cstdint>

#include "platform/wnd.h"

class CExport : public CDialog {
public:
    explicit CExport(CWnd* parent = nullptr);
    // 0 all addresses, 1 listed addresses, 2 all information, 3 listed information.
    uint16_t Choice = 0;

protected:
    void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};
