// The pictures of the register screen: its fixed buttons and every register function, each a
// pictogram on a coloured tile, drawn at the size asked.
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/resource.h"
#include "resources/icon_paint.h"
#include "resources/touch.h"

namespace {

// The nominal size given to each icon resource. The painters work from the cx and cy they receive,
// so nothing in the shapes depends on 48.
constexpr int kSize = 48;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(40, 40, 50);

// Each value needs a case in PaintGlyph. The switch has no default, so a value without one would
// leave a bare tile.
enum class Glyph {
    Person, People, Magnifier, Star, Clock, Printer, Coin, Percent, Plus, Back, Drawer, List, Gear, Truck,
    Card, Cheque, Calculator, Keyboard, Scale, Box, Tag, Gift, Cross, Tick, Pencil, Tools, Copy, Number,
    Table, Calendar, Send, Hourglass, Split, Menu, Page, Globe, Info, Leaf, Hand, Stack,
};

// One row of the table below. The painters keep copies of it, and Text points at a string literal,
// so the pointer stays valid for the whole run.
struct CIconSpec {
    UINT Id;
    Glyph Shape;
    COLORREF Tile;
    // Must not be null, because PaintGlyph dereferences it; an empty string stands for no text.
    const char* Text;  // a word or figure some pictures carry
};

// MakeIcons walks the whole table, so a new picture needs only a new row. Rows that share a glyph
// are told apart by tile colour or text: the two Back rows 517 and 337 differ in both.
const CIconSpec kIcons[] = {
    {IDI_TOUCH_EDIT, Glyph::Pencil, RGB(60, 120, 200), ""},
    {IDI_TOUCH_DUPLICATE, Glyph::Copy, RGB(60, 150, 110), ""},
    {IDI_TOUCH_QTY, Glyph::Number, RGB(60, 150, 110), "123"},
    {IDI_TOUCH_ITEM_TOOLS, Glyph::Tools, RGB(120, 100, 170), ""},
    {331, Glyph::Cross, RGB(150, 150, 150), ""},
    {349, Glyph::Person, RGB(40, 120, 190), ""},      // customer
    {339, Glyph::Person, RGB(200, 120, 40), ""},      // cashier
    {351, Glyph::People, RGB(90, 140, 60), ""},       // staff
    {441, Glyph::Table, RGB(150, 90, 50), ""},        // find table
    {328, Glyph::Calendar, RGB(170, 60, 90), ""},     // reservations
    {326, Glyph::Printer, RGB(90, 100, 120), ""},     // print copy, packing, gift receipt
    {401, Glyph::Coin, RGB(190, 140, 30), "-"},       // pay out
    {523, Glyph::Percent, RGB(200, 70, 60), ""},      // sale discount
    {333, Glyph::Box, RGB(150, 110, 60), "+"},        // handling
    {598, Glyph::Cheque, RGB(100, 120, 150), ""},     // open cheque
    {384, Glyph::Cross, RGB(190, 60, 60), ""},        // clear sale
    {364, Glyph::Menu, RGB(110, 110, 130), ""},       // hide menu bar
    {321, Glyph::Plus, RGB(50, 150, 90), ""},         // quick add
    {362, Glyph::List, RGB(70, 110, 170), ""},        // history
    {363, Glyph::Drawer, RGB(120, 120, 120), ""},     // open drawer
    {348, Glyph::Table, RGB(120, 80, 40), ""},        // table
    {517, Glyph::Back, RGB(60, 140, 140), "+"},       // trade-in
    {337, Glyph::Back, RGB(190, 90, 40), ""},         // returns
    {356, Glyph::Hourglass, RGB(160, 120, 40), ""},   // waiting
    {581, Glyph::Send, RGB(50, 130, 190), ""},        // send order
    {347, Glyph::Magnifier, RGB(70, 90, 170), ""},    // find sale
    {403, Glyph::Calendar, RGB(60, 130, 120), ""},    // rental window
    {444, Glyph::Info, RGB(50, 120, 200), ""},        // sale info
    {346, Glyph::Page, RGB(40, 150, 80), "+"},        // new sale
    {406, Glyph::List, RGB(150, 110, 40), ""},        // payment history
    {616, Glyph::Split, RGB(140, 90, 160), ""},       // split
    {382, Glyph::Coin, RGB(40, 140, 80), ""},         // payment
    {427, Glyph::Gift, RGB(200, 60, 110), ""},        // gift cards
    {445, Glyph::Truck, RGB(90, 110, 140), ""},       // shipping
    {456, Glyph::Truck, RGB(60, 140, 170), ""},       // ship info
    {500, Glyph::Card, RGB(40, 90, 170), ""},         // credit card
    {501, Glyph::Coin, RGB(40, 150, 60), ""},         // cash
    {596, Glyph::Cheque, RGB(80, 120, 90), ""},       // cheque
    {506, Glyph::Stack, RGB(170, 50, 50), "Z"},       // Z-out
    {322, Glyph::Magnifier, RGB(40, 140, 120), ""},   // find product
    {509, Glyph::Star, RGB(220, 150, 20), ""},        // favourites
    {592, Glyph::Gear, RGB(100, 110, 130), ""},       // options
    {474, Glyph::Globe, RGB(40, 110, 170), ""},       // online search
    {557, Glyph::Scale, RGB(110, 120, 130), ""},      // scale
    {560, Glyph::Box, RGB(90, 130, 70), "?"},         // check stock
    {558, Glyph::Box, RGB(170, 70, 50), "0"},         // out of stock
    {561, Glyph::Box, RGB(200, 140, 30), "-"},        // low stock
    {562, Glyph::Tag, RGB(150, 80, 150), ""},         // change sizes
    {566, Glyph::Number, RGB(100, 100, 160), "1"},    // user program 1
    {575, Glyph::Number, RGB(100, 100, 160), "2"},    // user program 2
    {635, Glyph::Keyboard, RGB(90, 90, 110), ""},     // keyboard
    {636, Glyph::Tag, RGB(40, 130, 160), ""},         // name tag
    {642, Glyph::Calculator, RGB(80, 90, 100), ""},   // calculator
    {644, Glyph::Leaf, RGB(60, 150, 60), ""},         // food stamps
    {645, Glyph::Coin, RGB(90, 140, 60), "-"},        // staff pay out
    {649, Glyph::Hand, RGB(70, 130, 180), ""},        // employee toolbar
    {650, Glyph::Hand, RGB(170, 80, 60), ""},         // manager toolbar
    {661, Glyph::Info, RGB(60, 140, 110), ""},        // product info
    {697, Glyph::Clock, RGB(60, 130, 120), ""},       // rental period
    {702, Glyph::Gift, RGB(60, 160, 90), ""},         // free
    {703, Glyph::People, RGB(160, 100, 50), ""},      // customer count
    {708, Glyph::Magnifier, RGB(150, 90, 50), ""},    // find sold items
    {710, Glyph::Person, RGB(110, 90, 150), "18"},    // check age
    {655, Glyph::Keyboard, RGB(150, 110, 40), ""},    // password
    {426, Glyph::Leaf, RGB(120, 140, 50), ""},        // recipe
    {654, Glyph::Back, RGB(170, 60, 60), ""},         // exit sales
    {482, Glyph::Send, RGB(60, 110, 170), ""},        // e-mail the drawer report
    {508, Glyph::Page, RGB(70, 120, 90), ""},         // save the drawer report
    {494, Glyph::Calendar, RGB(60, 110, 170), "52"},  // Report Center: weekly trend
    {490, Glyph::Calendar, RGB(70, 130, 90), "12"},   // monthly trend
    {492, Glyph::Clock, RGB(150, 90, 50), ""},        // sales by hour of day
    {493, Glyph::Clock, RGB(110, 90, 150), "7"},      // sales by hour of week
    {495, Glyph::Star, RGB(200, 150, 30), ""},        // best selling
    {496, Glyph::Back, RGB(170, 60, 60), ""},         // worst selling
    {497, Glyph::People, RGB(60, 140, 110), ""},      // top customers
    {498, Glyph::Stack, RGB(120, 100, 60), ""},       // departments
};

// Turns a percentage of the picture's side into pixels, rounding down: 36 percent of 48 is 1728 /
// 100 = 17. Multiplying first matters, since 36 / 100 alone would be 0 in integers.
int P(int size, int percent) { return size * percent / 100; }

// Shapes are filled with the current brush and outlined with the current pen, so the two are set
// together.
void Brush(CDC& dc, CBrush& brush, CPen& pen) {
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
}

// Uses whichever pen is selected at the time; callers pick the pen first.
void Line(CDC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Draws the pictogram over a tile that is already painted. Coordinates are percentages passed
// through P, so one drawing serves every size. Within a case the order of calls is the stacking
// order: later shapes cover earlier ones, and a selected brush or pen stays in force until the
// next selection.
void PaintGlyph(CDC& dc, const CIconSpec& spec, int cx, int cy) {
    CBrush white(kWhite);
    CPen rim(PS_SOLID, 2, kInk);
    // Grows with the picture, 48 / 12 + 1 = 5 pixels at the nominal size; the added 1 keeps a
    // stroke on very small ones. The rim pen stays at 2 pixels at every size.
    CPen thick(PS_SOLID, cx / 12 + 1, kWhite);
    CBrush ink(kInk);
    // The starting state for each case: white fill, dark outline. Cases that need something else
    // select it themselves.
    Brush(dc, white, rim);
    const RECT all{0, 0, cx, cy};
    switch (spec.Shape) {
    case Glyph::Person:
        // At 48 pixels the head spans 17 to 30 across and 6 to 20 down, just above the shoulders,
        // which start at 22.
        dc.Ellipse(P(cx, 36), P(cy, 14), P(cx, 64), P(cy, 42));
        dc.RoundRect(P(cx, 24), P(cy, 46), P(cx, 76), P(cy, 86), cx / 4, cy / 4);
        break;
    case Glyph::People:
        dc.Ellipse(P(cx, 16), P(cy, 20), P(cx, 40), P(cy, 44));
        dc.RoundRect(P(cx, 8), P(cy, 48), P(cx, 48), P(cy, 84), cx / 5, cy / 5);
        dc.Ellipse(P(cx, 58), P(cy, 20), P(cx, 82), P(cy, 44));
        dc.RoundRect(P(cx, 50), P(cy, 48), P(cx, 90), P(cy, 84), cx / 5, cy / 5);
        break;
    case Glyph::Magnifier: {
        CPen handle(PS_SOLID, cx / 8, kInk);
        // The handle goes first with its wide pen, then the rim pen returns so that the lens is
        // outlined normally and overlaps the handle's near end.
        dc.SelectObject(&handle);
        Line(dc, P(cx, 58), P(cy, 58), P(cx, 84), P(cy, 84));
        dc.SelectObject(&rim);
        dc.Ellipse(P(cx, 16), P(cy, 16), P(cx, 64), P(cy, 64));
        break;
    }
    case Glyph::Star: {
        CBrush gold(RGB(255, 230, 90));
        dc.SelectObject(&gold);
        // The points alternate between outer tips and inner corners, clockwise from the top.
        // Polygon joins the last one back to the first.
        const POINT star[] = {{P(cx, 50), P(cy, 10)}, {P(cx, 61), P(cy, 38)}, {P(cx, 90), P(cy, 38)},
                              {P(cx, 67), P(cy, 56)}, {P(cx, 76), P(cy, 86)}, {P(cx, 50), P(cy, 68)},
                              {P(cx, 24), P(cy, 86)}, {P(cx, 33), P(cy, 56)}, {P(cx, 10), P(cy, 38)},
                              {P(cx, 39), P(cy, 38)}};
        dc.Polygon(star, 10);
        break;
    }
    case Glyph::Clock:
        dc.Ellipse(P(cx, 14), P(cy, 14), P(cx, 86), P(cy, 86));
        // Both hands start at the centre, one pointing straight up and the other right and
        // slightly down, so the clock reads about four.
        Line(dc, cx / 2, cy / 2, cx / 2, P(cy, 24));
        Line(dc, cx / 2, cy / 2, P(cx, 70), P(cy, 60));
        break;
    case Glyph::Printer:
        dc.Rectangle(P(cx, 28), P(cy, 12), P(cx, 72), P(cy, 40));
        dc.RoundRect(P(cx, 10), P(cy, 36), P(cx, 90), P(cy, 72), cx / 8, cy / 8);
        // The front sheet comes after the body, so it seems to leave the printer, while the first
        // sheet is partly covered by the body and seems to enter it.
        dc.Rectangle(P(cx, 28), P(cy, 60), P(cx, 72), P(cy, 90));
        Line(dc, P(cx, 34), P(cy, 70), P(cx, 66), P(cy, 70));
        Line(dc, P(cx, 34), P(cy, 80), P(cx, 60), P(cy, 80));
        break;
    case Glyph::Coin: {
        CBrush gold(RGB(250, 215, 80));
        dc.SelectObject(&gold);
        dc.Ellipse(P(cx, 14), P(cy, 14), P(cx, 86), P(cy, 86));
        // The row's text goes before the dollar sign: "-" gives "-$" for the pay out pictures, and
        // an empty text gives a plain "$".
        DrawIconText(dc, std::string(*spec.Text ? spec.Text : "") + "$", all, P(cy, 44), kInk);
        break;
    }
    // The character is the whole picture here, drawn in white straight on the tile with no shape
    // behind it.
    case Glyph::Percent: DrawIconText(dc, "%", all, P(cy, 72), kWhite); break;
    case Glyph::Plus: DrawIconText(dc, "+", all, P(cy, 90), kWhite); break;
    case Glyph::Back: {
        dc.SelectObject(&thick);
        // The last two points are the start and end of the arc. GDI runs counterclockwise by
        // default, from the bottom round the right side to the top; swapping the points would draw
        // the left half instead.
        dc.Arc(P(cx, 22), P(cy, 24), P(cx, 82), P(cy, 84), P(cx, 52), P(cy, 84), P(cx, 52), P(cy, 24));
        dc.SelectObject(&white);
        // A white pen, despite its name: the arrowhead gets an outline of its own colour and so
        // merges with the arc instead of showing a dark rim.
        CPen none(PS_SOLID, 1, kWhite);
        dc.SelectObject(&none);
        const POINT head[] = {{P(cx, 14), P(cy, 30)}, {P(cx, 52), P(cy, 8)}, {P(cx, 52), P(cy, 44)}};
        dc.Polygon(head, 3);
        // The text is kept to the lower right quarter, clear of the arrowhead.
        if (*spec.Text) DrawIconText(dc, spec.Text, RECT{P(cx, 50), P(cy, 50), cx, cy}, P(cy, 40), kWhite);
        break;
    }
    case Glyph::Drawer:
        dc.Rectangle(P(cx, 10), P(cy, 30), P(cx, 90), P(cy, 84));
        dc.Rectangle(P(cx, 18), P(cy, 48), P(cx, 82), P(cy, 76));
        // FillSolidRect takes a width and a height where Rectangle takes a second corner: this
        // handle runs from 40 to 60 percent across and from 58 to 66 down.
        dc.FillSolidRect(P(cx, 40), P(cy, 58), P(cx, 20), P(cy, 8), kInk);
        break;
    case Glyph::List:
    case Glyph::Page:
        dc.Rectangle(P(cx, 22), P(cy, 10), P(cx, 78), P(cy, 90));
        // List and Page share the sheet. A list gets five ruled lines, at 24, 37, 50, 63 and 76
        // percent, all above the sheet's lower edge at 90; a page carries the row's text.
        if (spec.Shape == Glyph::List)
            for (int k = 0; k < 5; ++k) Line(dc, P(cx, 30), P(cy, 24 + 13 * k), P(cx, 70), P(cy, 24 + 13 * k));
        else
            DrawIconText(dc, spec.Text, all, P(cy, 56), RGB(40, 150, 80));
        break;
    case Glyph::Gear: {
        // Four strokes through the centre make eight teeth. The diagonals stop at 22 and 78 so
        // that they reach as far as the upright ones: 28 * 1.41 is about 40.
        CPen teeth(PS_SOLID, cx / 7, kWhite);
        dc.SelectObject(&teeth);
        Line(dc, cx / 2, P(cy, 10), cx / 2, P(cy, 90));
        Line(dc, P(cx, 10), cy / 2, P(cx, 90), cy / 2);
        Line(dc, P(cx, 22), P(cy, 22), P(cx, 78), P(cy, 78));
        Line(dc, P(cx, 78), P(cy, 22), P(cx, 22), P(cy, 78));
        // The disc hides the crossing of the strokes and leaves just their ends showing as teeth.
        dc.SelectObject(&rim);
        dc.Ellipse(P(cx, 24), P(cy, 24), P(cx, 76), P(cy, 76));
        // Painted in the tile's colour, so the centre looks cut through.
        CBrush hole(spec.Tile);
        dc.SelectObject(&hole);
        dc.Ellipse(P(cx, 40), P(cy, 40), P(cx, 60), P(cy, 60));
        break;
    }
    case Glyph::Truck:
        dc.Rectangle(P(cx, 8), P(cy, 26), P(cx, 62), P(cy, 70));
        dc.Rectangle(P(cx, 62), P(cy, 40), P(cx, 90), P(cy, 70));
        // The wheels follow the body because they overlap its lower edge: they start at 62 percent
        // and the body ends at 70.
        dc.SelectObject(&ink);
        dc.Ellipse(P(cx, 16), P(cy, 62), P(cx, 36), P(cy, 82));
        dc.Ellipse(P(cx, 64), P(cy, 62), P(cx, 84), P(cy, 82));
        break;
    case Glyph::Card:
        dc.RoundRect(P(cx, 8), P(cy, 22), P(cx, 92), P(cy, 78), cx / 8, cy / 8);
        // The stripe starts at 9 percent and is 82 wide, ending at 91, so it stays within the
        // card's edges at 8 and 92.
        dc.FillSolidRect(P(cx, 9), P(cy, 32), P(cx, 82), P(cy, 12), kInk);
        dc.FillSolidRect(P(cx, 18), P(cy, 56), P(cx, 30), P(cy, 8), RGB(230, 180, 40));
        break;
    case Glyph::Cheque:
        dc.Rectangle(P(cx, 6), P(cy, 26), P(cx, 94), P(cy, 74));
        Line(dc, P(cx, 14), P(cy, 62), P(cx, 60), P(cy, 62));
        // The sign is confined to a box that begins at 60 percent, where the written line ends.
        DrawIconText(dc, "$", RECT{P(cx, 60), P(cy, 28), P(cx, 92), P(cy, 60)}, P(cy, 30), kInk);
        break;
    case Glyph::Calculator:
        dc.RoundRect(P(cx, 20), P(cy, 8), P(cx, 80), P(cy, 92), cx / 8, cy / 8);
        dc.FillSolidRect(P(cx, 28), P(cy, 16), P(cx, 44), P(cy, 18), RGB(150, 200, 150));
        // Nine keys in three columns: the last starts at 28 + 32 = 60 and ends at 72, level with
        // the right end of the display above.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                dc.FillSolidRect(P(cx, 28 + 16 * k), P(cy, 42 + 16 * r), P(cx, 12), P(cy, 10), kInk);
        break;
    case Glyph::Keyboard:
        dc.RoundRect(P(cx, 6), P(cy, 28), P(cx, 94), P(cy, 74), cx / 10, cy / 10);
        // Two rows of six keys: the last starts at 14 + 65 = 79 and ends at 88, inside the case.
        // The second row ends at 59, leaving room for the long bar at 63.
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 6; ++k)
                dc.FillSolidRect(P(cx, 14 + 13 * k), P(cy, 36 + 14 * r), P(cx, 9), P(cy, 9), kInk);
        dc.FillSolidRect(P(cx, 28), P(cy, 63), P(cx, 44), P(cy, 6), kInk);
        break;
    case Glyph::Scale: {
        // The pan is wider at the top than at the bottom; the post and the base below it are plain
        // rectangles.
        const POINT pan[] = {{P(cx, 14), P(cy, 30)}, {P(cx, 86), P(cy, 30)}, {P(cx, 74), P(cy, 44)},
                             {P(cx, 26), P(cy, 44)}};
        dc.Polygon(pan, 4);
        dc.Rectangle(P(cx, 44), P(cy, 44), P(cx, 56), P(cy, 70));
        dc.Rectangle(P(cx, 18), P(cy, 70), P(cx, 82), P(cy, 86));
        break;
    }
    case Glyph::Box: {
        CBrush card(RGB(235, 200, 140));
        dc.SelectObject(&card);
        dc.Rectangle(P(cx, 14), P(cy, 30), P(cx, 86), P(cy, 86));
        // The line marks the lid, and the text goes in the area below. That text is what names the
        // state of the box: "+", "?", "0" or "-" in the table.
        Line(dc, P(cx, 14), P(cy, 44), P(cx, 86), P(cy, 44));
        DrawIconText(dc, spec.Text, RECT{0, P(cy, 40), cx, P(cy, 90)}, P(cy, 40), kInk);
        break;
    }
    case Glyph::Tag: {
        const POINT tag[] = {{P(cx, 10), P(cy, 50)}, {P(cx, 34), P(cy, 24)}, {P(cx, 90), P(cy, 24)},
                             {P(cx, 90), P(cy, 76)}, {P(cx, 34), P(cy, 76)}};
        dc.Polygon(tag, 5);
        // The tile's colour makes this circle look like the string hole.
        CBrush hole(spec.Tile);
        dc.SelectObject(&hole);
        dc.Ellipse(P(cx, 26), P(cy, 44), P(cx, 38), P(cy, 56));
        break;
    }
    case Glyph::Gift: {
        dc.Rectangle(P(cx, 14), P(cy, 36), P(cx, 86), P(cy, 88));
        // The ribbons cover part of the box's outline, so they must follow it. The upright one
        // runs from 44 to 56 percent, centred on 50, where the two loops of the bow meet.
        dc.FillSolidRect(P(cx, 44), P(cy, 36), P(cx, 12), P(cy, 52), RGB(220, 40, 60));
        dc.FillSolidRect(P(cx, 14), P(cy, 52), P(cx, 72), P(cy, 10), RGB(220, 40, 60));
        CBrush bow(RGB(220, 40, 60));
        dc.SelectObject(&bow);
        dc.Ellipse(P(cx, 26), P(cy, 16), P(cx, 50), P(cy, 38));
        dc.Ellipse(P(cx, 50), P(cy, 16), P(cx, 74), P(cy, 38));
        break;
    }
    case Glyph::Cross:
        // Only strokes are drawn, so the white fill plays no part.
        dc.SelectObject(&thick);
        Line(dc, P(cx, 26), P(cy, 26), P(cx, 74), P(cy, 74));
        Line(dc, P(cx, 74), P(cy, 26), P(cx, 26), P(cy, 74));
        break;
    case Glyph::Tick:
        dc.SelectObject(&thick);
        Line(dc, P(cx, 24), P(cy, 52), P(cx, 42), P(cy, 70));
        Line(dc, P(cx, 42), P(cy, 70), P(cx, 76), P(cy, 30));
        break;
    case Glyph::Pencil: {
        CBrush wood(RGB(250, 200, 70));
        dc.SelectObject(&wood);
        const POINT pencil[] = {{P(cx, 66), P(cy, 12)}, {P(cx, 88), P(cy, 34)}, {P(cx, 36), P(cy, 86)},
                                {P(cx, 12), P(cy, 88)}, {P(cx, 14), P(cy, 64)}};
        dc.Polygon(pencil, 5);
        // Separates the point from the wood by joining the two corners of the outline where the
        // taper begins.
        Line(dc, P(cx, 14), P(cy, 64), P(cx, 36), P(cy, 86));
        break;
    }
    case Glyph::Tools: {
        CPen shaft(PS_SOLID, cx / 9, kWhite);
        dc.SelectObject(&shaft);
        Line(dc, P(cx, 24), P(cy, 76), P(cx, 66), P(cy, 34));
        Line(dc, P(cx, 26), P(cy, 26), P(cx, 76), P(cy, 76));
        // The rim pen returns for the head, which is drawn over the upper end of the first shaft.
        dc.SelectObject(&rim);
        dc.Ellipse(P(cx, 58), P(cy, 12), P(cx, 88), P(cy, 42));
        break;
    }
    case Glyph::Copy:
        dc.Rectangle(P(cx, 14), P(cy, 12), P(cx, 62), P(cy, 66));
        // The front sheet hides a corner of the back one, and the plus sign uses exactly the front
        // sheet's rectangle.
        dc.Rectangle(P(cx, 38), P(cy, 34), P(cx, 86), P(cy, 88));
        DrawIconText(dc, "+", RECT{P(cx, 38), P(cy, 34), P(cx, 86), P(cy, 88)}, P(cy, 40), kInk);
        break;
    case Glyph::Number:
    case Glyph::Stack:
        // Three sheets, each 6 percent further right and down; the last spans 28 to 84 across and
        // ends up in front. The text must follow, or the sheets would cover it.
        if (spec.Shape == Glyph::Stack)
            for (int k = 0; k < 3; ++k) dc.Rectangle(P(cx, 16 + 6 * k), P(cy, 14 + 6 * k), P(cx, 72 + 6 * k), P(cy, 70 + 6 * k));
        // Longer texts are drawn smaller to fit: at 48 pixels "123" gets 19 and "1" gets 28. On a
        // stack the text is red because white would vanish against the sheets.
        DrawIconText(dc, spec.Text, all, P(cy, std::string(spec.Text).size() > 1 ? 40 : 60),
                     spec.Shape == Glyph::Stack ? RGB(170, 50, 50) : kWhite);
        break;
    case Glyph::Table:
        dc.Rectangle(P(cx, 10), P(cy, 34), P(cx, 90), P(cy, 46));
        dc.Rectangle(P(cx, 18), P(cy, 46), P(cx, 28), P(cy, 84));
        dc.Rectangle(P(cx, 72), P(cy, 46), P(cx, 82), P(cy, 84));
        break;
    case Glyph::Calendar:
        dc.Rectangle(P(cx, 12), P(cy, 18), P(cx, 88), P(cy, 88));
        // The header begins one percent inside the sheet to spare its outline. The day marks below
        // form four columns and three rows, the last ending at 80 percent both ways, inside the
        // sheet's 88.
        dc.FillSolidRect(P(cx, 13), P(cy, 19), P(cx, 74), P(cy, 16), RGB(200, 50, 50));
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                dc.FillSolidRect(P(cx, 20 + 17 * k), P(cy, 44 + 14 * r), P(cx, 9), P(cy, 8), kInk);
        break;
    case Glyph::Send: {
        // The fourth point lies inside the triangle of the other three, which gives the plane its
        // notch.
        const POINT plane[] = {{P(cx, 10), P(cy, 46)}, {P(cx, 90), P(cy, 14)}, {P(cx, 60), P(cy, 88)},
                               {P(cx, 46), P(cy, 58)}};
        dc.Polygon(plane, 4);
        break;
    }
    case Glyph::Hourglass: {
        // The points follow the outline in order, narrowing to a waist between 46 and 54 percent
        // at mid height. Another order would make the edges cross.
        const POINT glass[] = {{P(cx, 24), P(cy, 12)}, {P(cx, 76), P(cy, 12)}, {P(cx, 54), P(cy, 50)},
                               {P(cx, 76), P(cy, 88)}, {P(cx, 24), P(cy, 88)}, {P(cx, 46), P(cy, 50)}};
        dc.Polygon(glass, 6);
        break;
    }
    case Glyph::Split:
        dc.Rectangle(P(cx, 10), P(cy, 20), P(cx, 44), P(cy, 80));
        dc.Rectangle(P(cx, 56), P(cy, 20), P(cx, 90), P(cy, 80));
        break;
    case Glyph::Menu:
        dc.Rectangle(P(cx, 10), P(cy, 16), P(cx, 90), P(cy, 84));
        dc.FillSolidRect(P(cx, 11), P(cy, 17), P(cx, 78), P(cy, 14), RGB(60, 90, 160));
        for (int k = 0; k < 3; ++k) Line(dc, P(cx, 20), P(cy, 46 + 12 * k), P(cx, 70), P(cy, 46 + 12 * k));
        break;
    case Glyph::Globe:
        dc.Ellipse(P(cx, 12), P(cy, 12), P(cx, 88), P(cy, 88));
        // The narrow ellipse shares the outer one's top and bottom and serves as a meridian; the
        // line across is the equator.
        dc.Ellipse(P(cx, 34), P(cy, 12), P(cx, 66), P(cy, 88));
        Line(dc, P(cx, 12), cy / 2, P(cx, 88), cy / 2);
        break;
    case Glyph::Info:
        dc.Ellipse(P(cx, 12), P(cy, 12), P(cx, 88), P(cy, 88));
        // Written in the tile's colour, so the letter seems cut out of the white disc.
        DrawIconText(dc, "i", all, P(cy, 60), spec.Tile);
        break;
    case Glyph::Leaf: {
        CBrush leaf(RGB(200, 240, 150));
        dc.SelectObject(&leaf);
        dc.Ellipse(P(cx, 18), P(cy, 14), P(cx, 82), P(cy, 86));
        Line(dc, P(cx, 28), P(cy, 76), P(cx, 72), P(cy, 24));
        break;
    }
    case Glyph::Hand:
        dc.Rectangle(P(cx, 10), P(cy, 30), P(cx, 90), P(cy, 70));
        // The four blocks take the tile's colour and so read as openings in the white bar; the
        // last runs from 73 to 86 percent.
        for (int k = 0; k < 4; ++k) dc.FillSolidRect(P(cx, 16 + 19 * k), P(cy, 38), P(cx, 13), P(cy, 24), spec.Tile);
        break;
    }
}

// Makes one image resource per table row. Nothing is painted here: each resource gets a function
// that draws the tile and then the glyph at whatever size it is called with.
std::vector<CImageResource> MakeIcons() {
    std::vector<CImageResource> icons;
    // Room for every row is taken at once, so the vector does not move its elements while it
    // grows.
    icons.reserve(std::size(kIcons));
    for (const CIconSpec& spec : kIcons) {
        // The row is captured by value, so each painter carries its own id, shape, colour and
        // text.
        icons.emplace_back(spec.Id, kSize, kSize, [spec](CDC& dc, int cx, int cy) {
            CBrush tile(spec.Tile);
            // The border is the tile's colour with each channel halved: (60, 120, 200) gives (30,
            // 60, 100).
            CPen rim(PS_SOLID, 1, RGB(GetRValue(spec.Tile) / 2, GetGValue(spec.Tile) / 2, GetBValue(spec.Tile) / 2));
            dc.SelectObject(&tile);
            dc.SelectObject(&rim);
            // One pixel is left free at the edge. The tile has to come before the glyph, since it
            // would otherwise paint over it.
            dc.RoundRect(1, 1, cx - 1, cy - 1, cx / 4, cy / 4);
            PaintGlyph(dc, spec, cx, cy);
        });
    }
    return icons;
}
// Built during static initialization and kept for the whole run; it stands after kIcons, the table
// it reads.
const std::vector<CImageResource> Icons = MakeIcons();

// The hide mark of the navigation area: a small cross.
const CImageResource NavHide(IDB_TOUCH_NAV_HIDE, 11, 10, [](CDC& dc, int cx, int cy) {
    // The background covers the full area, so no earlier pixels show between the strokes.
    dc.FillSolidRect(0, 0, cx, cy, RGB(220, 220, 220));
    CPen pen(PS_SOLID, 2, RGB(120, 30, 30));
    dc.SelectObject(&pen);
    // At 11 by 10 the strokes run from (2, 2) to (8, 7) and from (8, 2) to (2, 7), leaving a
    // margin for the 2 pixel pen.
    dc.MoveTo(2, 2);
    dc.LineTo(cx - 3, cy - 3);
    dc.MoveTo(cx - 3, 2);
    dc.LineTo(2, cy - 3);
});

}  // namespace
