#pragma once
// Date and time pickers and month calendars.
#include <string>

#include "platform/datetime.h"
#include "platform/wnd.h"

class CDateTimeCtrl : public CWnd {
public:
    BOOL SetTime(const CDateTime& time);
    // Fills time; GDT_VALID (0).
    DWORD GetTime(CDateTime& time) const;
    // The platform's picture: "HH:mm", "dd/MM/yyyy", "MMMM d, yyyy" ...; empty for the style's.
    BOOL SetFormat(const std::string& format);
};

class CMonthCalCtrl : public CWnd {
public:
    BOOL SetCurSel(const CDateTime& date);
    BOOL GetCurSel(CDateTime& date) const;
};
