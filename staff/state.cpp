#include "staff/state.h"

#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/server_search.h"

void ResetStaffState() {
    {
        std::lock_guard lock(TCDBMutex);
        TCDB = CEmployeeTable();
    }
    SetAccessCheck(nullptr);
    SetActivityInvoiceSource(nullptr);
    SetActivityCashierSource(nullptr);
    RunActivityLog = nullptr;
}

void InstallStaffServices() {
    // A register connected to another data folder works with that folder's employees.
    AddFolderReload(0, [] { TCDB.Load(); });
}
