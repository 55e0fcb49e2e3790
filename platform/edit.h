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
    // Shows nothing of what is typed (not even a mark per character).
    void SetNoEcho();
    // Empties a single-line edit that held a secret, overwriting the text it held first.
    void Wipe();
    int GetLineCount() const;
    void Clear();
    // Multi-line edits take and give lines ended by "\r\n".
};
