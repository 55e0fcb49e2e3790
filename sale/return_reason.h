#pragma once
// "Return Reason": one button per reason a returned item comes back for; the first three put it
// back into stock, the last two do not. Escape closes it with Reason 0.
#include <cstdint>

#include "platform/wnd.h"

class CReturnReason : public CDialog {
public:
    explicit CReturnReason(CWnd* parent = nullptr);
    uint32_t Reason = 0;

protected:
    void OnReason(UINT id);
    DECLARE_MESSAGE_MAP()
};
