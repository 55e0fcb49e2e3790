// Who works at this register: the cashier's log-in and log-out, and the choice of the staff
// member who serves a sale. Both take an employee's password when the store requires one and
// offer the choosers otherwise; only an employee whose current job suits the task is taken.
#include "input/access.h"
#include "app/cashier_select.h"
#include "app/employee_chooser.h"
#include "app/main_window.h"
#include "platform/crypto.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "recon/recon.h"
#include "reports/reports.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

constexpr int kCashierTerm = 8;
constexpr int kStaffTerm = 12;
constexpr int kPasswordTerm = 428;
constexpr int kNoMatchTerm = 532;
constexpr int kNotSetUpTerm = 533;
constexpr uint8_t kCashierClosingReport = 0x01;
constexpr uint8_t kCashierZOut = 0x02;

struct CFoundEmployee {
    int Index = -1;
    uint8_t Id = 0;
    uint8_t Level = 0;
    bool Suits = false;
};

// Asks for the password of an employee whose job must be jobType (or both); says why when it
// finds nobody or one of another job. False when cancelled or refused.
bool AskEmployee(int word, uint8_t jobType, CFoundEmployee& found) {
    const std::string wordText = TermTable.Term(word);
    std::string entered;
    if (!AskPassword(StrFormatStrStr("%s %s", wordText, TermTable.Term(kPasswordTerm)), entered)) return false;
    const uint8_t id = entered.empty() ? 0 : TCDB.GetIDByPassword(entered);
    WipeText(entered);
    {
        std::lock_guard lock(TCDBMutex);
        found.Index = id ? TCDB.GetIndex(id) : -1;
        if (found.Index >= 0) {
            const CEmployee& e = TCDB.Employees[found.Index];
            found.Id = e.EmployeeId;
            found.Level = e.EmployeeLevel;
            found.Suits = HasJobOf(e, jobType);
        }
    }
    if (found.Index < 0) {
        AfxMessageBox(TermTable.Term(kNoMatchTerm));
        return false;
    }
    if (!found.Suits) {
        AfxMessageBox(StrFormatStrStr("%s %s", TermTable.Term(kNotSetUpTerm), wordText));
        return false;
    }
    return true;
}

bool LogOut(CLocalSet& local) {
    if (AfxMessageBox("Log out?", MB_OKCANCEL) != IDOK) return false;
    bool report = (local.CashierFlags & kCashierClosingReport) != 0;
    if (local.CashierFlags & kCashierZOut) {
        CRecon recon;
        recon.ZOutMode = true;
        // A Z-out that was not completed has no shift to report on.
        if (recon.DoModal() != IDOK) report = false;
    }
    if (report) CashierReport(local.Cashier, local.CashierLogInTime, CDateTime::Now());
    local.SecurityLevel = 0;
    local.Cashier = 0;
    local.Save();
    return true;
}

bool LogInByPassword(CLocalSet& local) {
    CFoundEmployee found;
    if (!AskEmployee(kCashierTerm, kJobStatusCashier, found)) return false;
    local.CashierLogInTime = CDateTime::Now();
    local.SecurityLevel = found.Level;
    local.Cashier = found.Id;
    local.Save();
    return true;
}

// The list path leaves the level in force as it is: picking a name proves nothing.
bool LogInFromList(CLocalSet& local) {
    CCashierSelect select(MainWindow);
    if (select.DoModal() != IDOK) return false;
    uint8_t id = 0;
    {
        std::lock_guard lock(TCDBMutex);
        id = TCDB.Employees[select.CashierIndex].EmployeeId;
    }
    if (id == 0) {
        AfxMessageBox("Cashier selection error.");
        return false;
    }
    local.CashierLogInTime = CDateTime::Now();
    local.Cashier = id;
    local.Save();
    return true;
}

}  // namespace

bool LogCashierInOrOut(CLocalSet& local) {
    if (local.Cashier != 0) return LogOut(local);
    return EmployeePasswordRequired() ? LogInByPassword(local) : LogInFromList(local);
}

bool SelectStaffMember(CLocalSet& local, uint8_t& staffIndex) {
    if (EmployeePasswordRequired()) {
        CFoundEmployee found;
        if (!AskEmployee(kStaffTerm, kJobStatusStaff, found)) return false;
        local.SecurityLevel = found.Level;
        staffIndex = static_cast<uint8_t>(found.Index);
        return true;
    }
    CStaffSelect select;
    if (select.DoModal() != IDOK) return false;
    staffIndex = select.StaffIndex;
    return true;
}
