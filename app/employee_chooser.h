#pragma once
// The touch choosers of an employee on duty: one name button per employee whose current job
// suits the task, "Add" for a new employee and "TimeClock" for one who has not clocked in.
// "Select Staff" (CStaffSelect) chooses who serves a sale; "Select Cashier" (CCashierSelect,
// app/cashier_select.h) who works the register.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/wnd.h"

class CEmployeeChooser : public CDialog {
protected:
    // jobType: the job the task needs (an employee whose job is both always suits); word: the
    // term naming that job; buttons: how many of the template's name buttons are used.
    CEmployeeChooser(UINT templateId, CWnd* parent, uint8_t jobType, int word, int buttons);

    BOOL OnInitDialog() override;
    // Enter chooses nobody: only a name button answers.
    void OnOK() override {}
    void OnName(UINT id);
    void OnAdd();
    void OnTimeClock();
    // Fills the name buttons from the employees on duty; says so when there is none.
    void FillButtons();
    // A press of a button that stands for nobody.
    virtual void RefuseButton() = 0;
    // The record index a name button gives; the chooser ends with OK.
    virtual void Choose(int recordIndex) = 0;

    CWnd* Parent;
    std::vector<int> ButtonEmployee;  // per shown button, the employee's record index
    CButtonST TimeClock;
    DECLARE_MESSAGE_MAP()

private:
    uint8_t JobType;
    int Word;
    int Buttons;
};

// "Select Staff": a sales person picks himself for the sale. Construct with no parent, run
// modally; after OK StaffIndex is the chosen employee's record index in TCDB.
class CStaffSelect : public CEmployeeChooser {
public:
    explicit CStaffSelect(CWnd* parent = nullptr);
    uint8_t StaffIndex = 0;

protected:
    void RefuseButton() override;
    void Choose(int recordIndex) override;
};

// Whether Security Control has employees give their passwords (otherwise they choose by name).
bool EmployeePasswordRequired();
// The message when nobody of the job with this word is on duty.
std::string NobodyOnDutyText(const std::string& word);
