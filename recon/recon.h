#pragma once
// The daily reconciliation and the Z-out history.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "platform/wnd.h"

// "Daily Reconciliation": the drawer count of this register. With ZOutMode set before it runs
// it closes a Z-out period; DoModal gives IDOK when the count was completed.
class CRecon : public CDialog {
public:
    // The drawer is this register's.
    explicit CRecon(CWnd* parent = nullptr);
    intptr_t DoModal() override;
    // The reconciliation text of a period, from FirstInvoice on, for Drawer.
    std::string BuildReport(CDateTime start, CDateTime end);

    int32_t FirstInvoice = 0;
    uint8_t Drawer = 0;
    bool ZOutMode = false;
};

// The "Z-Out History" window; its date range starts as today.
class CZListDlg {
public:
    CZListDlg();
    intptr_t DoModal();
    CDateTime From;
    CDateTime To;
};
