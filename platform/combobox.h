#pragma once
// Combo boxes.
#include <string>

#include "platform/wnd.h"

constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
public:
    // With CBS_SORT the string goes to its place in case-blind order; returns its index.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);  // -1 clears the selection; CB_ERR when out of range
    int GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // Case-blind prefix (FindString) or whole text (FindStringExact) after start; CB_ERR when none.
    int FindString(int start, const std::string& text) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& text);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    void LimitText(int chars);
    void SetEditSel(int start, int end);
};
