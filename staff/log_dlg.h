#pragma once
// "Activity Log": the activity log of the day picked, narrowed to one activity or to the
// entries of one sale, with Print. After OK with a row selected it gives that row's sale.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "staff/activity_rows.h"

class CLogDlg : public CDialog {
public:
    explicit CLogDlg(CWnd* parent = nullptr);

    CDateTime Day;
    std::string RecordText;
    // The activity shown, 0 for all: the last choice holds for the next window too.
    static int ActivityFilter;
    // After OK: the invoice of the selected row; -1 when none was selected or it was cancelled.
    int32_t Chosen = -1;

    // Lists the entries of day, or of the sale the text names; a log that cannot be read leaves
    // the list as it was.
    void FillList(CListCtrl& list, const CDateTime& day, const std::string& text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDayChange(NMHDR* header, LRESULT* result);
    void OnFilterChange();
    void OnRecordChange();
    void OnPrint();
    void Refill();

    CDateTimeCtrl DayPicker;
    CComboBox Filter;
    CListCtrl List;
    std::vector<CActivityRow> Rows;
    DECLARE_MESSAGE_MAP()
};

// Runs the window; the invoice chosen in it, -1 for none.
int32_t RunActivityLog();
