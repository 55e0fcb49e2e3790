#pragma once
// "TimeClock Report": the manager's view of the time-card log, run modally.
#include "platform/wnd.h"

class CTimeClockReport : public CDialog {
public:
    explicit CTimeClockReport(CWnd* parent = nullptr);
    intptr_t DoModal() override;
};
