#pragma once
// "Daily Reconciliation": the drawer count of this register. With ZOutMode set before it runs
// it closes a Z-out period; it ends with OK when the count was completed.
#include <cstdint>

#include "platform/wnd.h"

class CRecon : public CDialog {
public:
    // The drawer is this register's.
    explicit CRecon(CWnd* parent = nullptr);
    intptr_t DoModal() override;
    uint8_t Drawer = 0;
    bool ZOutMode = false;
};
