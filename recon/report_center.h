#pragma once
// "Report Center": the hub of the graphical and ranking reports, and the place where the
// store's business day (its start and end times) and the first day of the week are set. Its
// menu bar is the back office's report menu: every command but Sales > Sales Summary goes to
// the owner window, which runs it as from its own menu.
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

class CReportCenter : public CDialog {
public:
    explicit CReportCenter(CWnd* parent = nullptr);

    CDateTime StartOfDay;
    CDateTime EndOfDay;

    // The products of a period, ranked by the quantity sold: the 20 best with the rest summed,
    // or the 254 worst.
    void OnBestSelling();
    void OnWorstSelling();

protected:
    BOOL OnInitDialog() override;
    void SaveDayBounds();
    void OnDayBoundChange(NMHDR* header, LRESULT* result);
    void OnFirstDayChange();
    void OnTrendWeek();
    void OnTrendMonth();
    void OnHourOfDay();
    void OnHourOfWeek();
    void OnTopCustomers();
    void OnDepartments();
    void OnSalesSummary();

    CDateTimeCtrl StartPicker;
    CDateTimeCtrl EndPicker;
    CComboBox FirstDayList;
    CButtonST Buttons[9];
    DECLARE_MESSAGE_MAP()
};
