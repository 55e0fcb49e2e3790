#pragma once
// The employee table TCDB (TCDB.kvt in the data folder): an 8-byte header and 256 employee
// records of 820 bytes, 209,928 bytes held whole in memory and always read whole.
#include <cstddef>
#include <cstdint>
#include <functional>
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
constexpr int kMaxEmployees = 255;     // the count is one byte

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
    // The store's word for the status of the current job (staff/job_status.cpp); "none" when the
    // slot or the status is out of range.
    std::string GetJobStatusName() const;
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
    // The changes below each re-read the stored table, change it and write it back inside one
    // exclusive open, so that another register's change made meanwhile is kept; when the file
    // can be neither opened nor made, "Could not open TimeCard file" and the change is made in
    // memory only. A password field holding a typed password is stored as its hash under the
    // employee's id (the field gets the marker); the marker keeps the stored hash; an empty
    // field removes it.
    // Appends the record under the next free id and writes that id into it; the id, or 0 when
    // the table is full ("The employee table is full.", nothing changed).
    uint8_t Add(CEmployee& record);
    // Overwrites the stored record of record's id but for what the time clock owns (clocked-in
    // flag, current job, open punch, last punch); 0 when updated, 1 when no record has the id
    // (nothing saved).
    int Update(CEmployee record);
    // Removes the employee and its password; the last record moves into its place. An id not
    // stored changes nothing.
    void Delete(uint8_t id);
    // The id of the employee of this name, added with status as the job of its first slot when
    // there is none. The name loses its line breaks and double quotes, its blanks at both ends
    // and what passes the 17 characters a screen name holds. 0 with full set when 255
    // employees are stored; 0 for a name that is empty once cleaned.
    uint8_t FindOrAddByName(const std::string& name, uint8_t status, bool& full);

    // The first day of the week and the regular hours, written alone inside one exclusive open
    // that first re-reads the table, so that other registers' employee changes are kept; the
    // table in memory becomes the stored one. Returns the open cause.
    [[nodiscard]] int ChangeWeekSettings(uint8_t firstDayOfWeek, uint8_t regularHoursPerWeek);
    // The screen name of the employee with this id; empty when no employee has it.
    std::string GetName(uint8_t id) const;
    // The record index of the employee with this id; -1 when none has it.
    int GetIndex(uint8_t id) const;
    // The id (record index) of the first employee whose screen name is name, case aside; 0 (-1)
    // when none.
    uint8_t GetID(const std::string& name) const;
    int GetIndexByName(const std::string& name) const;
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
    // The screen names of the employees whose current job is of jobType or both, in record order.
    std::vector<std::string> NamesOfJob(uint8_t jobType) const;
    // Empty the combo box and add the sales staff, or the cashiers.
    template <class ComboBox>
    void FillStaffCombo(ComboBox& box) const {
        box.ResetContent();
        for (const std::string& name : NamesOfJob(kJobStatusStaff)) box.AddString(name);
    }
    template <class ComboBox>
    void FillCashierCombo(ComboBox& box) const {
        box.ResetContent();
        for (const std::string& name : NamesOfJob(kJobStatusCashier)) box.AddString(name);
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

    // Clocking in and out at the time clock (staff/punch.cpp). PunchByPassword punches the first
    // employee in record order whose password is password (case aside, never an empty one) and
    // wipes the text; false when nobody has it or the punch was not stored. TogglePunch asks
    // what the punch needs (the job at clock-in, the stock list, the closing report) and then
    // stores it; false when it was not stored.
    bool PunchByPassword(std::string& password);
    bool TogglePunch(int index);
    // Stores a punch decided on the record as it was seen: inside one exclusive open of the
    // table (and within it the time-card log) the stored record is read again; when another
    // register punched the employee meanwhile the punch is dropped. Otherwise the flag turns,
    // time becomes the last punch, at a clock-in currentJob the current job, the punch goes to
    // the log and the record's time-clock fields to the table. Nothing changes when either file
    // does not open ("Could not open TimeCard file").
    // The punch goes to the time-card log first and then to the table. What a stop left in the
    // log alone is finished first (the records brought up to the log): a stopped clock-in, and
    // the stopped clock-outs of this employee and of the shifts among the last punches.
    enum class PunchStored { Punched, Dropped, NotStored };
    PunchStored StorePunch(const CEmployee& seen, uint8_t currentJob, const CDateTime& time, bool secondPass);
    // At start-up: every punch that a stop left in the time-card log alone is finished, so that
    // each open punch is its employee's one open shift and no clocked-in employee's punch is
    // closed.
    void FinishStoppedPunches();

private:
    enum class StoredChange { Written, Unchanged, InMemoryOnly };
    // Re-reads the stored table into this one inside one exclusive open, applies change and
    // writes the table back when change returns true. When the file can be neither opened nor
    // made, change is applied to the table in memory and the failure is shown.
    StoredChange ChangeStored(const std::function<bool()>& change);
    // What Load repairs in the records in use.
    void RepairRecords();
    // The record's password field as it is to be stored for id: typed text becomes the hash,
    // the marker stays, empty removes the stored one.
    static void StorePasswordField(char (&field)[10], const char (&given)[10], uint8_t id);
    int FindIndexByName(const std::string& name) const;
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
