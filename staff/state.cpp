#include "staff/state.h"

#include "staff/access_check.h"
#include "staff/activitylog.h"
#include "staff/employees.h"
#include "store/server_search.h"

void ResetStaffState() {
    {
        std::lock_guard lock(TCDBMutex);
        TCDB = CEmployeeTable();
    }
    SetAccessCheck(nullptr);
    SetLogIn(nullptr);
    SetActivityInvoiceSource(nullptr);
    SetActivityCashierSource(nullptr);
    RunActivityLog = nullptr;
}

void InstallStaffServices() {
    // A register connected to another data folder works with that folder's employees.
    AddFolderReload(0, [] { TCDB.Load(); });
}
