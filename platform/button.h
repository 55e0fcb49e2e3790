#pragma once
// Buttons: push buttons, check boxes, radio buttons and group boxes, and the owner-drawn
// button kit.
#include <string>

#include "platform/dc.h"
#include "platform/wnd.h"

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;   // BST_PUSHED (4) while held down, with the check state
    void SetState(BOOL pushed);
    DWORD GetButtonStyle() const;
    void SetButtonStyle(DWORD style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);          // the button shows it instead of (or beside) its text
    HBITMAP SetBitmap(HBITMAP bitmap);
    // Presses the button as a click would (BN_CLICKED to the parent).
    void Click();
};

// ---- The owner-drawn button kit: a 48 x 48 (or any size) icon, a caption and colours, with
// hover tracking. Bind it to a button of the template with SubclassDlgItem.
class CButtonST : public CButton {
public:
    enum { BTNST_COLOR_BK_IN = 0, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
           BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT, ST_ALIGN_HORIZ_RIGHT, ST_ALIGN_OVERLAP };

    CButtonST();
    ~CButtonST() override;
    // The icon is copied; the caller keeps its own.
    void SetIcon(HICON icon, int cx = 48, int cy = 48);
    void SetIcon(UINT resourceId, int cx = 48, int cy = 48);
    void SetColor(int index, COLORREF color, BOOL repaint = TRUE);
    COLORREF GetColor(int index) const;
    void SetDefaultColors(BOOL repaint = TRUE);
    void SetAlign(int align, BOOL repaint = TRUE);
    void SetFlat(BOOL flat = TRUE, BOOL repaint = TRUE);
    void DrawBorder(BOOL enable = TRUE, BOOL repaint = TRUE);
    void SetTooltipText(const std::string& text);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    HICON Icon = nullptr;
    CSize IconSize{48, 48};
    COLORREF Colors[BTNST_MAX_COLORS] = {};
    int Align = ST_ALIGN_VERT;
    bool Flat = true;
    bool Border = true;
};
