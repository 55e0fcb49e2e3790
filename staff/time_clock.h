#pragma once
// The time clock: a skinned window without a caption where employees clock in and out by
// password, with the working employees' state, last punch and hours today. Run modally.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/picture.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"

// One row of the list: what its six columns show.
struct CTimeClockRow {
    std::string Name;
    std::string InOut;  // "In", or "    Out"
    std::string Date;   // the last punch's; empty when there is none
    std::string Time;
    std::string Hours;  // today's, with the running shift
    uint8_t EmployeeId = 0;
};
// The rows as the list shows them at now (taken to the minute), in reverse record order: the
// employees with a job above Inactive in any slot, or all of them. Reads the time-card log once.
std::vector<CTimeClockRow> TimeClockRows(bool all, const CDateTime& now);
// "%I:%M %p": the two-digit hour of a 12-hour clock, the minutes and the locale's word.
std::string TimeClockTimeText(const CDateTime& time);

class CTimeClock : public CDialog {
public:
    explicit CTimeClock(CWnd* parent = nullptr);
    ~CTimeClock() override;

    void FillPunchList();
    void FillAllList();
    void StartMinuteTimer();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnLogInOut();
    void OnShowAll();
    void OnReports();
    void OnCloseButton();
    void FillList(bool all);

    CPicture Skin;
    HBITMAP SkinBitmap = nullptr;
    int ClickedRow = 0;  // the clicked row plus 1; 0 none
    CListCtrl List;
    CMonthCalCtrl Calendar;
    CToolTipCtrl ToolTip;
    DECLARE_MESSAGE_MAP()
};
