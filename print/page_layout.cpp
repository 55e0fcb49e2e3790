/*
 * Turns logical page positions into device units for the documents. MapLayoutPage sets the scales
 * and offsets in the print context, and has to run before the shorter Scale and MapLayoutPoint,
 * which read them.
 */
#include "print/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "print/printcontext.h"

namespace {
// Conversions truncate toward zero, also for the negative values the designer's nudges leave.
// The designer takes any 32-bit value; a place far off the page is held at kFarOffPage, so the
// sums the documents make with it stay in range.
int32_t Trunc(double value) { return static_cast<int32_t>(std::clamp(value, -double(kFarOffPage), double(kFarOffPage))); }
}  // namespace

void CLayoutRect::Scale(const CPageRect& source, std::string text, UINT format, int xOffset, int yOffset,
                        double xScale, double yScale) {
    // The offset is added before the fraction is dropped: 3 x 2.5 + 10 is 17.5 and gives 17.
    Rect.left = Trunc(source.Left * xScale + xOffset);
    Rect.right = Trunc(source.Right * xScale + xOffset);
    Rect.top = Trunc(source.Top * yScale + yOffset);
    Rect.bottom = Trunc(source.Bottom * yScale + yOffset);
    Text = std::move(text);
    Format = format;
}

void CLayoutRect::Scale(const CPageRect& source, std::string text, UINT format) {
    const CPrintContext& p = PrintContext;
    Scale(source, std::move(text), format, p.XOffset, p.YOffset, p.XScale, p.YScale);
}

void ShrinkRect(RECT& rect, double xScale, double yScale) {
    // At a scale of 2.55 the sides move in by 25. A rectangle under 20 logical units wide ends up
    // with left past right.
    const int dx = Trunc(xScale * 10.0);
    const int dy = Trunc(yScale * 10.0);
    rect.left += dx;
    rect.right -= dx;
    rect.top += dy;
    rect.bottom -= dy;
}

namespace {
template <size_t N>
void ShiftRow(CLayoutRect (&row)[N], int n) {
    for (CLayoutRect& cell : row) {
        cell.Rect.top += n;
        cell.Rect.bottom += n;
    }
}
}  // namespace

void ShiftRow6(CLayoutRect (&row)[6], int n) { ShiftRow(row, n); }
void ShiftRow5(CLayoutRect (&row)[5], int n) { ShiftRow(row, n); }

// The clip box is taken to start at 0, so its right side is the width: 2480 / 992 is 2.5. The
// scales come first because the offsets use them.
void MapLayoutPage(CPrintContext& p, const CPageLayout& layout) {
    p.XScale = p.ClipBox.right / static_cast<double>(kLogicalPageWidth);
    p.YScale = p.ClipBox.bottom / static_cast<double>(kLogicalPageHeight);
    p.XOffset = Trunc(layout.PrintOffset * p.XScale);
    p.YOffset = Trunc(layout.PrintOffsetY * p.YScale);
}

CPoint MapLayoutPoint(const CPrintContext& p, const CPagePoint& point) {
    return CPoint(Trunc(point.X * p.XScale + p.XOffset), Trunc(point.Y * p.YScale + p.YOffset));
}

BOOL CreatePageFont(CFont& font, const CDC& dc, int points, int weight, const std::string& face) {
    // Negative, so the points measure the characters without the cell's extra space: 10 points at
    // 600 pixels per inch are -83.
    return font.CreateFont(-MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET,
                           OUT_DEVICE_PRECIS, 5, PROOF_QUALITY, VARIABLE_PITCH, face);
}
