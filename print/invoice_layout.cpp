/*
 * Keeps an editable copy of a page layout: LoadLayout fills it, the mouse, arrow keys and number
 * fields change it, and StoreInto writes it back. Positions stay in page units and ToClient maps
 * them to pixels for drawing and hit tests, so mouse distances are multiplied by 3 before they are
 * applied. Press chooses the target, Move applies the distance from the last point, and Release
 * ends the drag. Handles is derived from the selected box and goes stale when that box changes
 * until PlaceHandles runs. PlacePictures has to run before Press can hit a picture or the word.
 */
#include "print/invoice_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/cursor.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "print/page_layout.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDate = 50, kTermInvoice = 123;
constexpr UINT kBoxFormat = 0x0825;  // centred on one line, no prefix

// The boxes in the designer's order, as fields of the record.
constexpr CPageRect CPageLayout::*kBoxFields[kLayoutBoxCount] = {
    &CPageLayout::StoreHeader,     &CPageLayout::HeaderMessage,  &CPageLayout::Title,
    &CPageLayout::ShippingAddress, &CPageLayout::BillingAddress, &CPageLayout::Message,
    &CPageLayout::InfoBar,         &CPageLayout::Terms,          &CPageLayout::Payments,
    &CPageLayout::ItemTable};
// The rows of box fields, in the record's order.
constexpr int kBoxFieldRows[kLayoutBoxCount] = {kBoxCompany, kBoxTitle,   kBoxDate,     kBoxShipping, kBoxBilling,
                                                kBoxMessage, kBoxInfoBar, kBoxProducts, kBoxTerms,    kBoxPayments};

// Typed values may lie anywhere in 32 bits: sums are made in 64 and held at the 32-bit edges.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Page unit 100 with margin 20 shows at pixel 40. The division truncates toward zero, so sums from
// -2 to 2 all land on pixel 0.
int Screen(int64_t pageUnits, int64_t margin) { return Clamp32((pageUnits + margin) / kLayoutScreenScale); }

// Both edges count as inside, so a rectangle of zero size still holds one point, while one with
// its sides swapped holds none.
bool Holds(const RECT& r, CPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

}  // namespace

void CInvLayout::LoadLayout(const CPageLayout& layout, const CHead& head) {
    Margin = {layout.PrintOffset, layout.PrintOffsetY};
    PaidPos = layout.PaidStamp;
    InvoicePos = layout.NumberBlock;
    LogoPos = layout.Logo;
    // Index i has to mean the same box in Boxes, BoxText and kBoxFields, so the CLayoutBox enum
    // and that table must keep one order. The names differ in places: kBoxDate is the record's
    // Title.
    for (int i = 0; i < kLayoutBoxCount; ++i) {
        Boxes[i] = layout.*kBoxFields[i];
        BoxFormat[i] = kBoxFormat;
    }
    BoxText[kBoxCompany] = std::string(kCompanyHeading) + "\n" + head.ReceiptHeaderText();
    BoxFormat[kBoxCompany] = 0x0810;
    BoxText[kBoxTitle] = FieldText(head.ReceiptHeaderMessage);
    BoxFormat[kBoxTitle] = 0x0811;
    BoxText[kBoxDate] = " " + TermTable.Term(kTermDate) + "   " + TermTable.Term(kTermInvoice) + " ";
    BoxText[kBoxShipping] = "Shipping Address";
    BoxText[kBoxBilling] = "Billing Address";
    BoxText[kBoxMessage] = "Message";
    BoxText[kBoxInfoBar] = "Info Bar";
    BoxText[kBoxTerms] = FieldText(head.ReceiptFooterMessage);
    BoxFormat[kBoxTerms] = 0x0810;
    BoxText[kBoxPayments] = "Payments";
    BoxText[kBoxProducts].clear();
    for (int k = 0; k < 6; ++k) ColumnWidth[k] = layout.ItemColumnWidths[k];
    TotalsWidth = layout.ItemColumnExtra;
    PageUnits = layout.Page;
    Selected = -1;
    Handle = 0;
    SelectionShown = false;
    Drag = CLayoutDrag::None;
}

void CInvLayout::StoreInto(CPageLayout& layout) const {
    layout.PrintOffset = Margin.X;
    layout.PrintOffsetY = Margin.Y;
    layout.PaidStamp = PaidPos;
    layout.NumberBlock = InvoicePos;
    layout.Logo = LogoPos;
    for (int i = 0; i < kLayoutBoxCount; ++i) layout.*kBoxFields[i] = Boxes[i];
    for (int k = 0; k < 6; ++k) layout.ItemColumnWidths[k] = ColumnWidth[k];
    layout.ItemColumnExtra = TotalsWidth;
}

// n has to lie between 0 and 54. For example, n = 37 leaves 29 after the points; 29 / 4 is row 7,
// the products box, and 29 % 4 is 1, its Left. 48 is the totals width and 49 to 54 are the
// columns. The result is a reference into this object, so a box side written through it needs
// PlaceHandles afterwards.
int32_t& CInvLayout::Field(int n) {
    CPagePoint* points[4] = {&Margin, &LogoPos, &InvoicePos, &PaidPos};
    if (n < kLayoutPointFields) return n % 2 ? points[n / 2]->Y : points[n / 2]->X;
    n -= kLayoutPointFields;
    if (n < kLayoutBoxFields) {
        CPageRect& box = Boxes[kBoxFieldRows[n / 4]];
        int32_t* sides[4] = {&box.Top, &box.Left, &box.Bottom, &box.Right};
        return *sides[n % 4];
    }
    n -= kLayoutBoxFields;
    return n == 0 ? TotalsWidth : ColumnWidth[n - 1];
}

int32_t CInvLayout::ReadField(const std::string& text) {
    const long long value = LeadingInteger(text);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

void CInvLayout::PlaceHandles() {
    if (Selected < 0) return;
    const CPageRect& b = Boxes[Selected];
    const int64_t l = b.Left, t = b.Top, r = b.Right, bottom = b.Bottom;
    const int64_t mx = (l + r) / 2, my = (t + bottom) / 2;
    constexpr int64_t s = kLayoutHandleSize, h = kLayoutHandleSize / 2;
    const auto handle = [](int64_t left, int64_t top, int64_t right, int64_t bottomEdge) {
        return RECT{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottomEdge)};
    };
    // The handles lie outside the box and touch its edges: with Left and Top at 300, the first
    // spans 282 to 300 both ways. Their numbering, top row, two sides, bottom row, is what Move
    // relies on when it resizes.
    Handles[0] = handle(l - s, t - s, l, t);
    Handles[1] = handle(mx - h, t - s, mx + h, t);
    Handles[2] = handle(r, t - s, r + s, t);
    Handles[3] = handle(l - s, my - h, l, my + h);
    Handles[4] = handle(r, my - h, r + s, my + h);
    Handles[5] = handle(l - s, bottom, l, bottom + s);
    Handles[6] = handle(mx - h, bottom, mx + h, bottom + s);
    Handles[7] = handle(r, bottom, r + s, bottom + s);
}

RECT CInvLayout::PageRect() const {
    constexpr int k = kLayoutScreenScale;
    return {PageUnits.Left / k, PageUnits.Top / k, PageUnits.Right / k, PageUnits.Bottom / k};
}

RECT CInvLayout::ToClient(const CPageRect& r) const { return ToClient(RECT{r.Left, r.Top, r.Right, r.Bottom}); }

// Despite its type, r is in page units here, as the entries of Handles are.
RECT CInvLayout::ToClient(const RECT& r) const {
    return {Screen(r.left, Margin.X), Screen(r.top, Margin.Y), Screen(r.right, Margin.X), Screen(r.bottom, Margin.Y)};
}

CPoint CInvLayout::ToClient(const CPagePoint& p) const { return {Screen(p.X, Margin.X), Screen(p.Y, Margin.Y)}; }

RECT CInvLayout::ConfineRect() const {
    constexpr int k = kLayoutScreenScale;
    // This matches the limits in Move. With a page bottom of 3300 and a margin of 30, a box bottom
    // may approach 3252, which shows at (3252 + 30) / 3 = 1094, the same as (3300 - 18) / 3.
    const int64_t s = kLayoutHandleSize;
    return {Clamp32((int64_t{PageUnits.Left} + Margin.X + 6) / k), Clamp32((int64_t{PageUnits.Top} + Margin.Y + 6) / k),
            Clamp32((PageUnits.Right - s) / k), Clamp32((PageUnits.Bottom - s) / k)};
}

CPageRect CInvLayout::ColumnBox(int k) const {
    const CPageRect& products = Boxes[kBoxProducts];
    // Columns follow one another from the left edge of the products box, whose own Right plays no
    // part. With widths 100, 200 and 300, column 2 runs from Left + 300 to Left + 600. k has to be
    // 0 to 5.
    int64_t x = products.Left;
    for (int i = 0; i < k; ++i) x += ColumnWidth[i];
    return {Clamp32(x), products.Top, Clamp32(x + ColumnWidth[k]), products.Bottom};
}

CPageRect CInvLayout::TotalsBox() const {
    const int64_t end = ColumnBox(5).Right;
    const int64_t top = Boxes[kBoxProducts].Bottom;
    // Right-aligned with the last column and as wide as that column plus TotalsWidth: with the
    // columns ending at 2100, a last width of 300 and TotalsWidth 400, it runs from 1400 to 2100.
    return {Clamp32(end - TotalsWidth - ColumnWidth[5]), Clamp32(top), Clamp32(end), Clamp32(top + kTotalsBoxHeight)};
}

void CInvLayout::PlacePictures(CSize paid, CSize word, CSize logo) {
    // The corners are mapped first and the sizes added afterwards, because the sizes are already
    // in pixels and must not be divided by 3.
    const CPoint p = ToClient(PaidPos), w = ToClient(InvoicePos), l = ToClient(LogoPos);
    const auto box = [](int64_t left, int64_t top, int64_t right, int64_t bottom) {
        return RECT{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};
    };
    PaidRect = box(p.x, p.y, int64_t{p.x} + paid.cx, int64_t{p.y} + paid.cy);
    WordRect = box(int64_t{w.x} - word.cx, w.y, w.x, int64_t{w.y} + word.cy);
    LogoRect = box(l.x, l.y, int64_t{l.x} + logo.cx, int64_t{l.y} + logo.cy);
}

bool CInvLayout::Press(CPoint at) {
    Drag = CLayoutDrag::None;
    // Handles are tested before the boxes: they lie outside the selected box and may cover a
    // neighbour, which would otherwise take the press.
    if (SelectionShown && Selected >= 0) {
        for (int h = 0; h < kLayoutHandleCount; ++h) {
            if (!Holds(ToClient(Handles[h]), at)) continue;
            Handle = h;
            Last = at;
            Drag = CLayoutDrag::ResizeBox;
            return true;
        }
    }
    SelectionShown = false;
    // Where boxes overlap, the lowest index wins. The pictures and the word are reached only at
    // points that no box holds.
    for (int i = 0; i < kLayoutBoxCount; ++i) {
        if (!Holds(ToClient(Boxes[i]), at)) continue;
        Selected = i;
        Drag = CLayoutDrag::MoveBox;
        Last = at;
        return true;
    }
    if (PaidLoaded && Holds(PaidRect, at)) Drag = CLayoutDrag::Paid;
    else if (Holds(WordRect, at)) Drag = CLayoutDrag::Word;
    else if (LogoLoaded && Holds(LogoRect, at)) Drag = CLayoutDrag::Logo;
    // A miss keeps Selected, but with SelectionShown off the handles, arrow keys and cursor ignore
    // it.
    if (Drag == CLayoutDrag::None) return false;
    Selected = -1;
    Last = at;
    return true;
}

void CInvLayout::Move(CPoint at) {
    const int64_t dx = int64_t{at.x} - Last.x, dy = int64_t{at.y} - Last.y;
    constexpr int64_t k = kLayoutScreenScale, s = kLayoutHandleSize;
    // The lowest bottom and the rightmost right a box may reach, kept apart of the edge.
    const int64_t bottomLimit = int64_t{PageUnits.Bottom} - Margin.Y - s;
    const int64_t rightLimit = int64_t{PageUnits.Right} - Margin.X - s;
    switch (Drag) {
    case CLayoutDrag::None: return;
    case CLayoutDrag::MoveBox: {
        CPageRect& b = Boxes[Selected];
        const int64_t top = b.Top + k * dy, bottom = b.Bottom + k * dy;
        // Each axis is taken whole or not at all: with 9 units of room, a step of 4 pixels (12
        // units) leaves the box where it was, while the other axis may still move.
        if (top >= PageUnits.Top && bottom < bottomLimit) {
            b.Top = Clamp32(top);
            b.Bottom = Clamp32(bottom);
        }
        const int64_t left = b.Left + k * dx, right = b.Right + k * dx;
        if (left >= PageUnits.Left && right < rightLimit) {
            b.Left = Clamp32(left);
            b.Right = Clamp32(right);
        }
        PlaceHandles();
        break;
    }
    case CLayoutDrag::ResizeBox: {
        CPageRect& b = Boxes[Selected];
        // A corner handle moves two sides and a middle one a single side: 0 moves top and left, 4
        // only the right.
        const bool movesTop = Handle <= 2, movesBottom = Handle >= 5;
        const bool movesLeft = Handle == 0 || Handle == 3 || Handle == 5;
        const bool movesRight = Handle == 2 || Handle == 4 || Handle == 7;
        const int64_t top = b.Top + (movesTop ? k * dy : 0), bottom = b.Bottom + (movesBottom ? k * dy : 0);
        // Keeps the box at least 18 units high, so the top cannot be dragged past the bottom. Both
        // sides are tested, including the one that stays.
        if (top >= PageUnits.Top && bottom - s >= top && bottom < bottomLimit) {
            b.Top = Clamp32(top);
            b.Bottom = Clamp32(bottom);
        }
        const int64_t left = b.Left + (movesLeft ? k * dx : 0), right = b.Right + (movesRight ? k * dx : 0);
        if (left >= PageUnits.Left && right - s >= left && right < rightLimit) {
            b.Left = Clamp32(left);
            b.Right = Clamp32(right);
        }
        PlaceHandles();
        break;
    }
    case CLayoutDrag::Paid:
    case CLayoutDrag::Word:
    case CLayoutDrag::Logo: {
        CPagePoint& pos = Drag == CLayoutDrag::Paid ? PaidPos : Drag == CLayoutDrag::Word ? InvoicePos : LogoPos;
        RECT& r = Drag == CLayoutDrag::Paid ? PaidRect : Drag == CLayoutDrag::Word ? WordRect : LogoRect;
        const CPoint before = ToClient(pos);
        // The size of a picture is known only in pixels, so its bounds are tested in pixels,
        // unlike those of the boxes.
        if (r.top + dy >= (int64_t{PageUnits.Top} + Margin.Y) / k && r.bottom + dy < PageUnits.Bottom / k)
            pos.Y = Clamp32(pos.Y + k * dy);
        if (r.left + dx >= (int64_t{PageUnits.Left} + Margin.X) / k && r.right + dx < PageUnits.Right / k)
            pos.X = Clamp32(pos.X + k * dx);
        // The picture follows at once, before it is next painted.
        const CPoint after = ToClient(pos);
        // The shift comes from the mapped corner before and after, so an axis whose step was
        // refused gives 0 and the rectangle stays in line with its stored position.
        const int64_t mx = int64_t{after.x} - before.x, my = int64_t{after.y} - before.y;
        r = {Clamp32(r.left + mx), Clamp32(r.top + my), Clamp32(r.right + mx), Clamp32(r.bottom + my)};
        break;
    }
    }
    // Last advances even when a step was refused. That distance is dropped, not made up later, and
    // the box then trails the pointer.
    Last = at;
}

void CInvLayout::Release() {
    // A box shows its handles from here on, not from the press; after dragging a picture they stay
    // hidden. A release without a drag leaves the flag alone.
    if (Drag != CLayoutDrag::None) SelectionShown = Drag == CLayoutDrag::MoveBox || Drag == CLayoutDrag::ResizeBox;
    Drag = CLayoutDrag::None;
    // Needed for a plain click: Press selects the box without placing its handles, and no Move may
    // have followed.
    PlaceHandles();
}

bool CInvLayout::Nudge(UINT vk) {
    if (!SelectionShown || Selected < 0) return false;
    int dx = 0, dy = 0;
    switch (vk) {
    case VK_LEFT: dx = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_UP: dy = -1; break;
    case VK_DOWN: dy = 1; break;
    default: return false;
    }
    CPageRect& b = Boxes[Selected];
    // No page bound here; at the 32-bit edge the box stays where it is.
    const auto moved = [](int32_t low, int32_t high, int d) {
        // Clamp32 alters a sum only when it leaves the 32-bit range, so equality means that the
        // step fits.
        return Clamp32(int64_t{low} + d) == int64_t{low} + d && Clamp32(int64_t{high} + d) == int64_t{high} + d;
    };
    if (moved(b.Left, b.Right, dx) && moved(b.Top, b.Bottom, dy)) {
        // The step is one page unit, a third of a pixel, so it takes three presses to shift the
        // box by one pixel on screen.
        b.Left += dx;
        b.Right += dx;
        b.Top += dy;
        b.Bottom += dy;
    }
    PlaceHandles();
    // Also true when the 32-bit edge held the box in place: the key counts as used.
    return true;
}

int CInvLayout::CursorAt(CPoint at) const {
    if (!SelectionShown || Selected < 0) return 0;
    for (const RECT& h : Handles)
        if (Holds(ToClient(h), at)) return IDC_CROSS;
    return Holds(ToClient(Boxes[Selected]), at) ? IDC_SIZEALL : IDC_ARROW;
}

// Only the first failing test is mended in a call, so a box with several faults needs a call for
// each until null comes back. The order matters: the page limits are tested before the size.
const char* CInvLayout::CheckAddress() {
    static constexpr const char* kOffPage = "The Address can not be off the page.";
    static constexpr const char* kSmall = "The Address is to small.";
    const auto mend = [](int32_t& side, int64_t value, const char* message) {
        side = Clamp32(value);
        return message;
    };
    CPageRect& b = Boxes[kBoxCompany];
    const int64_t w = PageUnits.Right, h = PageUnits.Bottom;
    const int64_t top = b.Top, left = b.Left, bottom = b.Bottom, right = b.Right;
    if (b.Top < 0) return mend(b.Top, 0, kOffPage);
    if (b.Left < 0) return mend(b.Left, 0, kOffPage);
    // Top has to stay 300 units above the lower limit, and Left 400 before the right one. With a
    // page bottom of 3300 and a margin of 30, a Top of 3100 becomes 2970.
    if (b.Top > h - Margin.Y - 300) return mend(b.Top, h - Margin.Y - 300, kOffPage);
    if (b.Left > w - Margin.X - 400) return mend(b.Left, w - Margin.X - 400, kOffPage);
    if (b.Bottom > h - Margin.Y) return mend(b.Bottom, h - Margin.Y, kOffPage);
    if (b.Right > w - Margin.X) return mend(b.Right, w - Margin.X, kOffPage);
    // A box less than 80 high is made 125 high, by raising Top if the page has room above. Top 100
    // and Bottom 150 give Top 25; Top 20 and Bottom 60 would give a negative Top, so Bottom
    // becomes 145.
    if (top > bottom - 80)
        return bottom - 125 < 0 ? mend(b.Bottom, top + 125, kSmall) : mend(b.Top, bottom - 125, kSmall);
    if (left > right - 150)
        return left - 200 < 0 ? mend(b.Right, left + 200, kSmall) : mend(b.Left, right - 200, kSmall);
    return nullptr;
}
