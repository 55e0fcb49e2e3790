/*
 * A tab control with no fields of its own: its calls read and change the tab widget behind the
 * window.
 */
#pragma once
// Tab controls.
#include <string>

#include "platform/wnd.h"

class CTabCtrl : public CWnd {
public:
    int InsertItem(int index, const std::string& text);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    std::string GetItemText(int index) const;
    BOOL SetItemText(int index, const std::string& text);
};
