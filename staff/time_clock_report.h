#pragma once
// "TimeClock Report": the manager's view of the time-card log, run modally.
#include <vector>

#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "staff/time_card.h"

class CTimeClockReport : public CDialog {
public:
    explicit CTimeClockReport(CWnd* parent = nullptr);

    CDateTime FirstDay, LastDay;

    // Refills the list from the range and the employee chosen.
    void FillList();

protected:
    BOOL OnInitDialog() override;
    void OnRangeChange(NMHDR* header, LRESULT* result);
    void OnEmployeeChange();
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnPrintList();
    void OnSummary();
    void OnPayroll();
    void ReadRange(CDateTime& from, CDateTime& to);
    // The chosen employee's id; 0 for "  ALL".
    uint8_t ChosenId() const;
    std::vector<CTimeCardEntry> Entries() const;

    CComboBox Employee;
    CListCtrl List;
    CDateTimeCtrl First, Last;
    DECLARE_MESSAGE_MAP()
};
