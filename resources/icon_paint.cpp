/*
 * Draws one centred line of text over whatever is already painted.
 */
#include "resources/icon_paint.h"

void DrawIconText(CDC& dc, const std::string& text, RECT r, int height, COLORREF color) {
    CFont font;
    // A negative height sets the character height, without internal leading.
    font.CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color);
    dc.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
