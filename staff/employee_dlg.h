#pragma once
// "Employee Information": the manager's window on the employees, their record pages, jobs,
// picture and printed record. EmployeeId, set before DoModal, opens that employee; 0 a new one.
#include <cstdint>
#include <string>

#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/picture.h"
#include "platform/tab.h"
#include "platform/wnd.h"
#include "store/employees.h"

// The highest level the user may give: his own while the security switch is on, else 7.
uint8_t HighestLevelToGive();
// Stores the record as the window's Save does: "Enter a screen name for this employee" and
// false for an empty name; an update of its id, or an addition under a new id (written into the
// record) when it has none or another register deleted it. False when it was not stored.
bool StoreEmployeeRecord(CEmployee& record);
// The one-page "Employee Record" of the record, on a printer chosen in the print dialog.
void PrintEmployeeRecord(const CEmployee& record);

class CEmployeeDlg : public CDialog {
public:
    explicit CEmployeeDlg(CWnd* parent = nullptr);
    uint8_t EmployeeId = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnPaint();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnTabChange(NMHDR* header, LRESULT* result);
    void OnNew();
    void OnSave();
    void OnDelete();
    void OnAddJob();
    void OnPrint();
    void OnPicture();

    void ShowPage();
    void FillEmployeeList();
    void FillJobList(const CEmployee& e);
    // Shows the stored employee of this id; false (nothing shown) when there is none the user
    // may see.
    bool ShowEmployee(uint8_t id);
    CEmployee BuildRecord() const;
    bool StoreRecord(CEmployee& record);
    // Add Job on the record as built; false when it could not be stored first.
    bool AddJob();

    uint8_t HighestLevel = 7;
    bool FocusNameOnShow = false;
    std::string PictureName;
    CListCtrl List;
    CListCtrl Jobs;
    CTabCtrl Tab;
    CComboBox Level;
    CDateTimeCtrl Review, Birthday, Hire, Release;
    CPicture Picture;
    DECLARE_MESSAGE_MAP()
};
