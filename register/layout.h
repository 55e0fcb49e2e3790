#pragma once
// The register window's layout arithmetic, apart from the window: each layout scales the
// controls by the ratio of the new client size to the size at the last layout. The rectangles
// are kept unrounded between layouts and truncated only when a control is placed, so that
// resizing back and forth never drifts the controls.
#include <map>
#include <vector>

#include "platform/wintypes.h"

struct CRectD {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The pixels a control is placed at: each edge truncated.
RECT PlacedRect(const CRectD& r);

struct CTouchLayoutSettings {
    bool ShowDepartments = false;
    bool ShowNavigate = true;
    int Departments = 0;
    int CategoryButtons = 6;
    int ProductButtons = 24;
    std::vector<int> FunctionIds;  // the function positions that have a button
};

// Pixels the hidden department strip gives the other controls on the first layout.
constexpr int kStripPixels = 43;
// The first layout moves the product buttons this far right.
constexpr int kProductButtonShift = 3;

class CTouchLayout {
public:
    // Every control the layout moves, by id; the window fills it from the controls' places
    // before the first layout.
    std::map<int, CRectD> Rects;
    SIZE LayoutSize{0, 0};  // the client size at the last layout
    double BaseFontSize = 0;
    bool FirstLayout = true;

    // The ids whose rectangles the layout reads or moves.
    static std::vector<int> Ids(const CTouchLayoutSettings& s);
    // Lays the controls out for a client of this size; false (nothing changed) while the
    // client or the last layout's size is empty.
    bool Layout(SIZE client, const CTouchLayoutSettings& s);
    // The width of the sale lines list's description column after the layout.
    int DescriptionWidth() const;

private:
    void Scale(int id, double sx, double sy, int shift, const CTouchLayoutSettings& s);
};
