#pragma once
// The job windows: "Job Templates" edits the store's job templates, "Employee Jobs" gives one
// employee's record jobs from them, "Select Job" asks at clock-in which job the shift is for.
#include <cstdint>
#include <string>

#include "platform/combobox.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/employees.h"

// The six status words, in status order.
void FillJobStatusCombo(CComboBox& box);
std::string JobStatusWord(uint8_t status);

class CJobsDlg : public CDialog {
public:
    explicit CJobsDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void FillList();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnSave();
    void OnDelete();

    CListCtrl List;
    CComboBox Status;
    DECLARE_MESSAGE_MAP()
};

// Works on the caller's record only; the employee window stores it.
class CJob : public CDialog {
public:
    CJob(CEmployee* employee, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void FillLists();
    void OnTemplateClick(NMHDR* header, LRESULT* result);
    void OnJobClick(NMHDR* header, LRESULT* result);
    void OnSave();
    void OnDelete();
    void OnEditTemplates();

    CEmployee* Employee;
    CListCtrl Templates;
    CListCtrl Jobs;
    CComboBox Status;
    DECLARE_MESSAGE_MAP()
};

// The result is the job slot 0-3 chosen, in Slot.
class CJobSelect : public CDialog {
public:
    explicit CJobSelect(int employeeIndex, CWnd* parent = nullptr);
    int Slot = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override;
    void OnJob(UINT id);
    void ChooseFirstUsable();

    int EmployeeIndex;
    DECLARE_MESSAGE_MAP()
};

// Saving a job into an employee's slots, as "Employee Jobs" does: a weekly job becomes the only
// job, in slot 0 and current; an hourly one empties the weekly slots, then updates the slot of
// its id or takes the first empty one. False when all four slots hold other jobs.
bool PutJobInSlots(CEmployee& employee, uint8_t jobId, float payRate, float overtimeRate, uint8_t status, bool weekly);
// Empties the first slot of this job id, weekly flag too; false when no slot holds it.
bool RemoveJobFromSlots(CEmployee& employee, uint8_t jobId);
// The slot Select Job takes without a choice: the first whose job id is not 0 and whose status is
// above Inactive; slot 0 when none is.
int FirstUsableJobSlot(const CEmployee& employee);
