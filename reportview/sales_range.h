#pragma once
// "Date Range": the period of a report, from a first and a last day, the store's start-of-day
// and end-of-day times (kept in the store settings for every register) and seven presets.
// After OK, Start and End bound the period, both inclusive.
#include "platform/datepicker.h"
#include "platform/datetime.h"
#include "platform/wnd.h"

class CSalesRange : public CDialog {
public:
    explicit CSalesRange(CWnd* parent = nullptr);

    CDateTime Start;
    CDateTime End;
    int Preset = 0;  // the preset applied on opening, 0-6
    CDateTime StartOfDay;
    CDateTime EndOfDay;

    // Start and End from the controls with the day times on them; the day times stored; the
    // period shown.
    void BuildDateRange();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPreset(UINT id);
    void OnDayChange(NMHDR* header, LRESULT* result);
    void ApplyPreset(int preset);
    void ReadControls();
    void FillControls();

    CDateTimeCtrl FirstDay;
    CDateTimeCtrl LastDay;
    CDateTimeCtrl StartPicker;
    CDateTimeCtrl EndPicker;
    DECLARE_MESSAGE_MAP()
};
