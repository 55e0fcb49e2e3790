#pragma once
// Edits, single-line and multi-line.
#include <string>

#include "platform/wnd.h"

class CEdit : public CWnd {
public:
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const std::string& text, BOOL canUndo = FALSE);
    void LimitText(int chars = 0);
    void SetLimitText(int chars) { LimitText(chars); }
    int GetLimitText() const;
    void SetReadOnly(BOOL readOnly = TRUE);
    void SetPasswordChar(char ch);
    int GetLineCount() const;
    void Clear();
    // Multi-line edits take and give lines ended by "\r\n".
};
