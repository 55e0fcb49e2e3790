#pragma once
// "Time Log Edit": a closed punch's in and out and its two rates, as the caller fills them.
#include <string>

#include "platform/datepicker.h"
#include "platform/wnd.h"

class CTimeLogEdit : public CDialog {
public:
    explicit CTimeLogEdit(CWnd* parent = nullptr);

    float PayRate = 0, OvertimeRate = 0;
    CDateTime InDate, OutDate, InTime, OutTime;
    std::string Name;

    // The day of date at the hour and minute of time, seconds 0; invalid when either is.
    static CDateTime Combine(const CDateTime& date, const CDateTime& time);
    CDateTime PunchIn() const { return Combine(InDate, InTime); }
    CDateTime PunchOut() const { return Combine(OutDate, OutTime); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CDateTimeCtrl InDatePicker, OutDatePicker, InTimePicker, OutTimePicker;
};
