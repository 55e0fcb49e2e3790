#pragma once
// Tooltips for controls.
#include <string>
#include <utility>
#include <vector>

#include "platform/wnd.h"

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* control, const std::string& text);
    void UpdateTipText(const std::string& text, CWnd* control);
    void DelTool(CWnd* control);
    void Activate(BOOL active);
    int SetMaxTipWidth(int width);
    // The platform shows tips itself; relaying messages is kept for the windows' code.
    void RelayEvent(MSG*) {}

private:
    CWnd* Parent = nullptr;
    bool Active = true;
    std::vector<std::pair<CWnd*, std::string>> Tools;
};
