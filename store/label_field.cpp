/*
 * Turns a label field's stored edges into a rectangle placed in a given area at a zoom, and turns
 * moves and resizes measured at that zoom back into stored units.
 */
#include <cmath>
#include <cstdint>

#include "store/head.h"

namespace {
// trunc(edge + offset / zoom), or the edge as it was when that leaves the 16-bit range.
int16_t Shifted(int16_t edge, int16_t offset, double zoom) {
    // Written as a negated test so that NaN is refused along with zero and negative zooms.
    if (!(zoom > 0)) return edge;
    // Edge 10 moved by 5 at zoom 2 gives 12.5 and is stored as 12.
    const double moved = std::trunc(edge + offset / zoom);
    if (moved < INT16_MIN || moved > INT16_MAX) return edge;
    return static_cast<int16_t>(moved);
}

int Scaled(int origin, int16_t edge, double zoom) { return static_cast<int>(std::trunc(origin + zoom * edge)); }
}  // namespace

CRect CLabelField::ScaledRect(const CRect& area, double zoom) const {
    return CRect(Scaled(area.left, Left, zoom), Scaled(area.top, Top, zoom), Scaled(area.left, Right, zoom),
                 Scaled(area.top, Bottom, zoom));
}

void CLabelField::MoveBy(int16_t dx, int16_t dy, double zoom) {
    Left = Shifted(Left, dx, zoom);
    Right = Shifted(Right, dx, zoom);
    Top = Shifted(Top, dy, zoom);
    Bottom = Shifted(Bottom, dy, zoom);
}

void CLabelField::ResizeBy(int16_t dx, int16_t dy, double zoom) {
    Right = Shifted(Right, dx, zoom);
    Bottom = Shifted(Bottom, dy, zoom);
}
