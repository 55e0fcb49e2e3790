#pragma once
// The employee table TCDB (TCDB.kvt in the data folder): an 8-byte header and 256 employee
// records of 820 bytes, 209,928 bytes held whole in memory and always read whole.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

constexpr int kEmployeeSlots = 256;
constexpr int kJobSlots = 4;
constexpr uint8_t kMaxSecurityLevel = 7;
constexpr uint8_t kMaxJobStatus = 5;
constexpr uint8_t kJobStatusInactive = 1;
constexpr uint8_t kJobStatusEmployee = 2;
constexpr uint8_t kJobStatusStaff = 3;
constexpr uint8_t kJobStatusCashier = 4;
constexpr uint8_t kJobStatusBoth = 5;  // staff and cashier

#pragma pack(push, 1)
struct CEmployee {
    uint8_t ClockedIn;                  // 0
    uint8_t EmployeeId;                 // 1: 1-255, 0 no id yet
    uint8_t EmployeeLevel;              // 2: security level 0-7
    uint8_t CurrentJob;                 // 3: job slot 0-3
    uint8_t JobId[kJobSlots];           // 4
    uint8_t JobStatus[kJobSlots];       // 8: 0 released .. 5 staff and cashier
    uint8_t WeeklySalary[kJobSlots];    // 12
    float PayRate[kJobSlots];           // 16
    float OvertimeRate[kJobSlots];      // 32
    uint32_t OpenPunchRecord;           // 48
    CDateTime LastPunch;                // 52
    CDateTime HireDate;                 // 64
    CDateTime ReleaseDate;              // 76
    CDateTime Birthday;                 // 88
    CDateTime ReviewDate;               // 100
    char EmployeePassword[10];          // 112
    char Name[18];                      // 122: the screen name
    char Picture[30];                   // 140
    char Info1[24];                     // 170
    char Info2[24];                     // 194
    char Notes[256];                    // 218
    char PayrollId[24];                 // 474
    char EmployeeNumber[24];            // 498
    char TaxId[24];                     // 522
    char Email[48];                     // 546
    char Phones[4][18];                 // 594
    char FirstName[24];                 // 666
    char MiddleInitial[4];              // 690
    char LastName[24];                  // 694
    char Address1[30];                  // 718
    char Address2[30];                  // 748
    char City[24];                      // 778
    char State[6];                      // 802
    char PostalCode[12];                // 808

    CEmployee();

    // The status of the current job slot; Employee when the slot or the status is out of range.
    uint8_t GetJobType() const;
};
static_assert(sizeof(CEmployee) == 820);
static_assert(offsetof(CEmployee, JobStatus) == 8);
static_assert(offsetof(CEmployee, LastPunch) == 52);
static_assert(offsetof(CEmployee, ReviewDate) == 100);
static_assert(offsetof(CEmployee, EmployeePassword) == 112);
static_assert(offsetof(CEmployee, Name) == 122);
static_assert(offsetof(CEmployee, Notes) == 218);
static_assert(offsetof(CEmployee, Phones) == 594);
static_assert(offsetof(CEmployee, PostalCode) == 808);

class CEmployeeTable {
public:
    float Version;              // 0: 2.0
    uint8_t EmployeeCount;      // 4: records 0 to count - 1 are in use
    uint8_t NextId;             // 5
    uint8_t FirstDayOfWeek;     // 6: 0 Sunday .. 6 Saturday
    uint8_t RegularHoursPerWeek;  // 7
    CEmployee Employees[kEmployeeSlots];  // 8

    CEmployeeTable();

    // Reads the table whole from "TCDB" and repairs out-of-range values; a file that does not
    // open leaves the table as it was.
    void Load();
    // Writes the table whole, creating the file when there is none; "Could not open TimeCard
    // file" when it can be neither opened nor made (the table stays in memory as it is).
    void Save();
    // The first day of the week and the regular hours, written alone inside one exclusive open
    // that first re-reads the table, so that other registers' employee changes are kept; the
    // table in memory becomes the stored one. Returns the open cause.
    [[nodiscard]] int ChangeWeekSettings(uint8_t firstDayOfWeek, uint8_t regularHoursPerWeek);
    // The screen name of the employee with this id; empty when no employee has it.
    std::string GetName(uint8_t id) const;
    // The record index of the employee with this id; -1 when none has it.
    int GetIndex(uint8_t id) const;
    // The id of the employee whose screen name is name, case aside; false for an empty name or
    // when nobody has it.
    bool FindByName(const std::string& name, uint8_t& id) const;
    // The screen names of the employees whose first job is above Inactive, in record order.
    std::vector<std::string> ActiveNames() const;
    // Empties the combo box and adds the active employees' names.
    template <class ComboBox>
    void FillCBox(ComboBox& box) const {
        box.ResetContent();
        for (const std::string& name : ActiveNames()) box.AddString(name);
    }

    // Passwords are kept as case-blind hashes in the secrets file, one per employee id; the
    // record's password field holds the secret marker. An older table's plain password is
    // accepted once and then protected.
    // The id of the first employee whose password is password, without regard to case; 0 when
    // none. An empty password matches nobody.
    uint8_t GetIDByPassword(std::string_view password);
    // The record index of the first (or, with last, the last) employee in table order whose
    // password is entered; -1 when none.
    int FindPasswordIndex(std::string_view entered, bool last = false);
    // Stores the password of the employee with this id (empty removes it) and saves the
    // table; false when the employee is not stored or the password could not be kept.
    bool SetPassword(uint8_t id, std::string_view password);
};
#pragma pack(pop)
static_assert(sizeof(CEmployeeTable) == 209928);
static_assert(offsetof(CEmployeeTable, EmployeeCount) == 4);
static_assert(offsetof(CEmployeeTable, FirstDayOfWeek) == 6);
static_assert(offsetof(CEmployeeTable, Employees) == 8);

extern CEmployeeTable TCDB;

// The record indexes, in table order, of at most limit employees whose current job is of
// jobType (staff or cashier) or of both, and who are clocked in unless anyone may work
// without clocking in (noTimeClockLogin).
std::vector<int> EmployeesOnDuty(uint8_t jobType, bool noTimeClockLogin, size_t limit);
// True when the employee's current job is of jobType or of both.
bool HasJobOf(const CEmployee& employee, uint8_t jobType);
// True when some employee on file has a cashier's job (or both), and so may log in as cashier.
bool AnyCashierOnFile();
// Guards TCDB: Load and GetName take it themselves.
extern std::recursive_mutex TCDBMutex;
