#pragma once
// The working pieces of the full-page documents (invoice, quote, packing list): the mapping of
// the 992 x 1300 logical page of the stored page layout onto the printer's printable area, a
// piece of text placed on the page, and the one recipe by which they make their fonts.
#include <string>

#include "platform/dc.h"
#include "store/globalsettings.h"

class CPrintContext;

constexpr int kLogicalPageWidth = 992;
constexpr int kLogicalPageHeight = 1300;
// The farthest a place on the printed page goes, either way, in device units.
constexpr int kFarOffPage = 1 << 28;

// The heading of the company box when no logo is printed; the layout designer shows it too.
constexpr const char* kCompanyHeading = "From";

// One placed piece of text: a device rectangle, its text and its DrawText format.
class CLayoutRect {
public:
    RECT Rect{};
    std::string Text;
    UINT Format = 0;

    // source in logical units; each side is trunc(side x scale + offset).
    void Scale(const CPageRect& source, std::string text, UINT format, int xOffset, int yOffset, double xScale,
               double yScale);
    // The same with the mapping of the page the print context is on.
    void Scale(const CPageRect& source, std::string text, UINT format);
};

// Moves the four sides of a device rectangle 10 logical units inwards.
void ShrinkRect(RECT& rect, double xScale, double yScale);
// Moves every cell of an item grid row down by n device units.
void ShiftRow6(CLayoutRect (&row)[6], int n);
void ShiftRow5(CLayoutRect (&row)[5], int n);

// The page mapping: scales from the print context's clip box, offsets from the layout's margin.
void MapLayoutPage(CPrintContext& p, const CPageLayout& layout);
// A logical point of the layout (a picture's corner, the document word's corner) on the page.
CPoint MapLayoutPoint(const CPrintContext& p, const CPagePoint& point);

// Every font of the page documents: points at the device's pixels per inch, the given weight
// and face.
BOOL CreatePageFont(CFont& font, const CDC& dc, int points, int weight, const std::string& face);
