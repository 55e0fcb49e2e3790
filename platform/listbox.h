/*
 * Offers a list box whose rows are addressed by index from 0 and can hold a number beside their
 * text. Failing calls that return an int give LB_ERR, so results need a check before they serve as
 * an index.
 */
#pragma once
// List boxes.
#include <string>

#include "platform/wnd.h"

// Also the value Qt uses for "no row", so GetCurSel can pass it through.
constexpr int LB_ERR = -1;

class CListBox : public CWnd {
public:
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetText(int index, std::string& text) const;
    std::string GetText(int index) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int FindString(int start, const std::string& text) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& text);
    // Multiple selection.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int max, int* items) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
};
