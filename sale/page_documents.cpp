// The full-page documents of a sale, drawn box by box into the stored page layout: the page
// invoice and the quote (header, address boxes, info bar, item grid with totals, terms and
// payments) and the packing list (header and item grid). Each section makes its own fonts and
// frame brush and puts the context's font back when it ends.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tender/payment_lines.h"
#include "tender/payments.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "print/page_layout.h"
#include "print/pictures.h"
#include "print/printcontext.h"
#include "rental/rental_add.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/employees.h"
#include "store/customer_queries.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payment_terms.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
// DrawText formats of the page documents.
constexpr UINT kBox = 0x0800;            // no prefix
// The values combine the Win32 DT_ flags: 0x0001 centre, 0x0002 right, 0x0004 vertical centre,
// 0x0010 word break, 0x0020 single line. Vertical centring works only together with single line,
// so the grid formats carry both. No prefix keeps an ampersand in a name or address from being
// taken as an underline mark.
constexpr UINT kBoxText = 0x0810;        // left, word break
constexpr UINT kCentredText = 0x0811;    // centred, word break
constexpr UINT kCellLabel = 0x0820;      // top left, single line
constexpr UINT kWordFormat = 0x0822;     // right, single line
constexpr UINT kGridLeft = 0x0824;       // left, vertical centre, single line
constexpr UINT kCellValue = 0x0825;      // centred both ways, single line
constexpr UINT kGridRight = 0x0826;      // right, vertical centre, single line
constexpr UINT kWordBreak = 0x0010;
// Single line and vertical centre, which kGridLeft already has; the indent itself comes from the
// blanks in front of a text.
constexpr UINT kIndented = 0x0024;
constexpr COLORREF kFrameColour = RGB(4, 0, 0);

// Numbers of the printed words, looked up with T(). Two of them start a run: kTermTax1 leads to
// 33, 34 and 35 for the three taxes, and kTermModifierTitles to 71 up to 86 for the sixteen
// modifier lists.
constexpr int kTermCustomer = 9, kTermAddress = 60, kTermShipping = 121, kTermBilling = 122;
constexpr int kTermCashier = 8, kTermStaff = 12, kTermTerms = 2, kTermPO = 106;
constexpr int kTermDate = 50, kTermInvoice = 123, kTermItemCount = 199, kTermTime = 57, kTermQuote = 150;
constexpr int kTermPackingList = 176;
constexpr int kTermItem = 70, kTermDescription = 22, kTermQty = 21, kTermPrice = 26, kTermDiscount = 30;
constexpr int kTermTotal = 37, kTermSubtotal = 31, kTermTax1 = 33, kTermTaxes = 529, kTermHandling = 36;
constexpr int kTermPaid = 38, kTermBalance = 53, kTermBackorders = 391, kTermShip = 392;
constexpr int kTermModifierTitles = 71;
constexpr int kModifierLists = 16;
constexpr uint8_t kFilterNewItems = 2;
constexpr uint8_t kPayTypeDeposit = 3;

std::string T(int n) { return TermTable.Term(n); }

const CPageLayout& Layout() { return GlobalSettings.PageLayout; }

// Pads to a least width: "8.25" at width 5 becomes " 8.25". Longer text comes back uncut.
std::string PadLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Returns the text height that DrawText reports, in device units; callers add it to a top edge to
// go on below the text.
int Draw(const std::string& text, RECT& rect, UINT format) { return PrintContext.Dc.DrawText(text, &rect, format); }
// Uses the given format in place of the one stored in the cell.
int Draw(CLayoutRect& cell, UINT format) { return Draw(cell.Text, cell.Rect, format); }
int Draw(CLayoutRect& cell) { return Draw(cell.Text, cell.Rect, cell.Format); }
void Frame(RECT& rect, CBrush& brush) { PrintContext.Dc.FrameRect(&rect, &brush); }
void Shrink(RECT& rect) { ShrinkRect(rect, PrintContext.XScale, PrintContext.YScale); }

// Fonts made by the page recipe, in the print context's face unless told; the font selected
// before the section goes back when it ends.
class CSectionFonts {
public:
    CSectionFonts() = default;
    ~CSectionFonts() {
        if (Saved) PrintContext.Dc.SelectObject(Old);
    }
    // A copy would put the font back a second time, at its own end.
    CSectionFonts(const CSectionFonts&) = delete;
    CSectionFonts& operator=(const CSectionFonts&) = delete;
    static void Make(CFont& font, int points, int weight) { Make(font, points, weight, FieldText(PrintContext.FontFace)); }
    static void Make(CFont& font, int points, int weight, const std::string& face) {
        CreatePageFont(font, PrintContext.Dc, points, weight, face);
    }
    void Select(CFont& font) {
        CFont* before = PrintContext.Dc.SelectObject(&font);
        // Only the first call records the font found. Later calls get back one of the section's
        // own fonts, which must not be the one restored.
        if (!Saved) Old = before;
        Saved = true;
    }

private:
    CFont* Old = nullptr;
    bool Saved = false;
};

// A picture of the picture folder at its natural size, its top left at the layout point.
bool DrawPicture(const std::string& name, const CPagePoint& at) {
    CPicture picture;
    // The result lets the header try another file name, and print the company heading when no logo
    // loads.
    if (!LoadStorePicture(picture, name)) return false;
    CDC& dc = PrintContext.Dc;
    const CSize size = picture.GetSize(&dc);
    const CPoint corner = MapLayoutPoint(PrintContext, at);
    picture.Render(&dc, corner.x, corner.y, size.cx, size.cy);
    return true;
}

// The document word: its box ends at the mapped InvoicePos and is as wide as the word drawn.
void DrawDocumentWord(const std::string& word) {
    const CPoint corner = MapLayoutPoint(PrintContext, Layout().NumberBlock);
    // Measured in the font selected now, so the caller selects the word font first. With the
    // corner at x 1000 and a word 180 wide, the box runs from 820 to 1000.
    const CSize size = PrintContext.Dc.GetTextExtent(word);
    RECT box{corner.x - size.cx, corner.y, corner.x, corner.y + size.cy};
    Draw(word, box, kWordFormat);
}

// The company box: the heading unless a logo stands for it, then the store's header lines.
void DrawCompanyBox(CSectionFonts& fonts, bool logoPrinted, CFont& companyFont, CFont& bodyFont) {
    CLayoutRect box;
    box.Scale(Layout().StoreHeader, kCompanyHeading, kBox);
    if (!logoPrinted) {
        fonts.Select(companyFont);
        // Moving the top by the drawn height starts the header lines right below the heading,
        // however many lines it wraps to. With a logo they start at the top of the box.
        box.Rect.top += Draw(box, kBoxText);
    }
    fonts.Select(bodyFont);
    Draw(Head.ReceiptHeaderText(), box.Rect, kBoxText);
}

// One cell to draw: its box in layout units, the term number of its label and its value, which may
// be empty.
struct CDateCell {
    CPageRect Box;
    int Term;
    std::string Value;
};

// Labelled and framed cells, their values centred below the label band.
void DrawDateCells(CSectionFonts& fonts, std::vector<CDateCell> cells, CFont& labelFont, CFont& bodyFont, CBrush& brush) {
    const CPrintContext& p = PrintContext;
    // The cells are gone through twice so that each font is selected once: labels and frames
    // first, then the values, whose texts wait in these rectangles.
    std::vector<CLayoutRect> rects(cells.size());
    fonts.Select(labelFont);
    for (size_t i = 0; i < cells.size(); ++i) {
        rects[i].Scale(cells[i].Box, cells[i].Value, kBox);
        Draw(AnsiUpper(" " + T(cells[i].Term)), rects[i].Rect, kCellLabel);
        Frame(rects[i].Rect, brush);
    }
    fonts.Select(bodyFont);
    for (CLayoutRect& cell : rects) {
        // The frame is already drawn, so these steps move only the value. With both scales at 2
        // the top drops by 36 and the left edge moves in by 10, the bottom and right edges by 2.
        cell.Rect.top += static_cast<int>(18 * p.YScale);
        cell.Rect.bottom -= static_cast<int>(1 * p.YScale);
        cell.Rect.left += static_cast<int>(5 * p.XScale);
        cell.Rect.right -= static_cast<int>(1 * p.XScale);
        Draw(cell, kCellValue);
    }
}

// The quantity a line prints with: what is left to send under the "new items" filter.
float PrintedQty(const CSaleItem& item) {
    // The item count in the invoice header and the invoice rows both take their quantity from
    // here, so that the count agrees with the rows.
    return PrintContext.ItemFilter == kFilterNewItems ? UntakenQty(item) : item.Qty;
}

// " " and the description, the location's name and the serial number.
std::string DescriptionText(const CSale& sale, int i, bool withLocation) {
    const CSaleItem& item = sale.Items[i];
    // Only parts that are present add a comma: the description Lamp without a location but with
    // serial number A12 gives " Lamp, A12".
    std::string text = " " + FieldText(item.Description);
    if (withLocation && item.Location != 0) text += ", " + LocationList.GetName(item.Location);
    const std::string serial = FieldText(sale.Serial[i]);
    if (!serial.empty()) text += ", " + serial;
    return text;
}

// Overloads on the number of columns, so that DrawLineExtras works for the invoice's six and the
// packing list's five.
void ShiftRow(CLayoutRect (&row)[6], int n) { ShiftRow6(row, n); }
void ShiftRow(CLayoutRect (&row)[5], int n) { ShiftRow5(row, n); }

// The rows under a line's own row: description 2, the rental period, the modifiers; each in
// the description cell, the row moving down after each.
template <size_t N>
void DrawLineExtras(const CSale& sale, int i, CLayoutRect (&row)[N], int rowHeight) {
    // The caller has already moved the row below the line's own one, and finds it afterwards at
    // the next free row. ExtraRowsOverflow counts these same rows ahead of drawing, so a new kind
    // of row has to be added in both places.
    const CSaleItem& item = sale.Items[i];
    CLayoutRect& cell = row[1];
    auto put = [&](const std::string& text, UINT format) {
        Draw(text, cell.Rect, format);
        ShiftRow(row, rowHeight);
    };
    const std::string desc2 = FieldText(sale.Desc2[i]);
    if (Head.PrintDescription2 && !desc2.empty()) put(" " + desc2, cell.Format);
    const UINT indented = cell.Format | kIndented;
    if (IsRentalMode(item.Kind)) {
        const RentalPeriod& period = sale.Rental[i];
        put(RentedLengthText(item.Kind, period.Length.Value), indented);
        put("  Pickup " + FormatDateTime(period.From, 1), indented);
        put("  Return " + FormatDateTime(period.To, 1), indented);
    }
    if (!Head.PrintModifiersOnReceipt) return;
    std::string joined;
    for (int m = 0; m < kModifierLists; ++m) {
        // 0 means that nothing is chosen from this list.
        if (item.Modifiers[m] == 0) continue;
        const std::string name = ModLists[m].GetName(item.Modifiers[m]);
        // In full form each modifier takes a row with the title of its list. In compact form the
        // names are collected without titles and share one row, such as "  Large, Red".
        if (!Head.CompactModifiers) put("  " + T(kTermModifierTitles + m) + ": " + name, indented);
        else joined += (joined.empty() ? "  " : ", ") + name;
    }
    if (!joined.empty()) put(joined, indented);
}

// Grid columns side by side from the left of the products box, each as wide as its column
// width, the heading row rowHeight device units high.
template <size_t N>
void LayHeadingRow(CLayoutRect (&row)[N], const std::string (&headings)[N], const UINT (&formats)[N], int rowHeight) {
    const CPageRect& products = Layout().ItemTable;
    // Scale turns layout units into device units, so the height is first divided by the scale: 39
    // device units at a YScale of 1.5 become 26 layout units.
    const int32_t bottom = static_cast<int32_t>(products.Top + rowHeight / PrintContext.YScale);
    int32_t x = products.Left;
    for (size_t i = 0; i < N; ++i) {
        // A width of 0 leaves x where it is, so the next column starts at the same place and
        // closes the gap.
        const int32_t width = Layout().ItemColumnWidths[i];
        row[i].Scale(CPageRect{x, products.Top, x + width, bottom}, headings[i], formats[i]);
        x += width;
    }
}

// Measured in the font selected at the time, so select it before the call. Text 21 high gives 27
// for the factor 1.3 and 25 for 1.2, the fraction cut off.
int HeightOfRows(double factor) {
    return static_cast<int>(PrintContext.Dc.GetTextExtent("HEIGHT").cy * factor);
}

}  // namespace

// Counts the rows DrawLineExtras would put under a line and tells whether they reach the limit. y
// is the bottom of the line's own row: with y 900, rows of 25 and a rental with one modifier, the
// 4 extra rows end at 1000, and a limit of 1000 already counts as overflow. A line without extra
// rows is tested on y alone. A slot outside the sale gives false.
bool CSale::ExtraRowsOverflow(int line, int y, int rowHeight, int limit) const {
    if (line < 0 || line >= kSaleItems) return false;
    const CSaleItem& item = Items[line];
    int extra = 0;
    if (Head.PrintModifiersOnReceipt) {
        int chosen = 0;
        for (uint8_t modifier : item.Modifiers) chosen += modifier != 0;
        // Compact modifiers share one row.
        extra += Head.CompactModifiers ? (chosen > 0 ? 1 : 0) : chosen;
    }
    if (IsRentalMode(item.Kind)) extra += 3;
    if (Head.PrintDescription2 && Desc2[line][0] != 0) extra += 1;
    return y + rowHeight * extra >= limit;
}

// ---- The page invoice and the quote ----

void CSale::PrintInvoiceHeader() {
    CPrintContext& p = PrintContext;
    // The quote shares this code; it differs in its title message and its document word, and gets
    // no paid stamp.
    const bool quote = p.Style == kStyleInvoiceQuote;
    CSectionFonts fonts;
    CFont body, label, word, company;
    CSectionFonts::Make(body, p.FontSize, 700);
    CSectionFonts::Make(label, Head.SmallFontSize - 1, 800);
    CSectionFonts::Make(word, p.FontSize + 4, 800);
    CSectionFonts::Make(company, Head.CompanyFontSize, 700, FieldText(LocalSet.CompanyFont));
    CBrush brush(kFrameColour);

    // The second name is tried only when the first did not load. Either picture takes the place of
    // the company heading in DrawCompanyBox.
    const bool logo = DrawPicture("Logo.jpg", Layout().Logo) || DrawPicture("Logo.gif", Layout().Logo);
    if (!quote && Paid) DrawPicture("paid.gif", Layout().PaidStamp);

    fonts.Select(body);
    // A quote without a header message of its own takes the receipt's; when that is empty too, no
    // title is drawn.
    std::string title = quote ? FieldText(Head.QuoteHeaderMessage) : std::string();
    if (title.empty()) title = FieldText(Head.ReceiptHeaderMessage);
    if (!title.empty()) {
        CLayoutRect box;
        box.Scale(Layout().HeaderMessage, title, 0x0801);
        Draw(box, kCentredText);
    }
    DrawCompanyBox(fonts, logo, company, body);

    fonts.Select(word);
    DrawDocumentWord(T(quote ? kTermQuote : kTermInvoice));

    // The title box is the upper row of a grid two cells wide, and the lower row repeats its
    // height directly below. A box from 40 to 80 puts the time and the item count at 80 to 120.
    const CPageRect& d = Layout().Title;
    const int32_t mid = (d.Left + d.Right) / 2;
    const int32_t h = d.Bottom - d.Top;
    // Adds up from slot 0 and not from PageStartLine, so a later page shows the count of the whole
    // sale too.
    float count = 0;
    for (int i = 0; i < kSaleItems; ++i)
        if (ItemNeedsPrinting(i)) count += PrintedQty(Items[i]);
    // With the item count switched off its cell is still labelled and framed, only without a
    // value.
    DrawDateCells(fonts, {{{d.Left, d.Top, mid, d.Bottom}, kTermDate, FormatDateTime(SaleTime, 0)},
                   {{mid, d.Top, d.Right, d.Bottom}, kTermInvoice, std::to_string(static_cast<uint32_t>(InvoiceNumber))},
                   {{mid, d.Bottom, d.Right, d.Bottom + h}, kTermItemCount, Head.PrintItemCount ? FormatQty(count) : ""},
                   {{d.Left, d.Bottom, mid, d.Bottom + h}, kTermTime, FormatDateTime(SaleTime, 3)}},
                  label, body, brush);
}

void CSale::PrintInvoiceAddresses() {
    CSectionFonts fonts;
    CFont label, body;
    CSectionFonts::Make(label, Head.SmallFontSize, 800);
    CSectionFonts::Make(body, PrintContext.FontSize, 700);
    CBrush brush(kFrameColour);

    // Every address printed takes the next box.
    const CPageRect* boxes[3] = {&Layout().ShippingAddress, &Layout().BillingAddress, &Layout().Message};
    int used = 0;
    // An empty address takes no box, so the next one moves up into it. Three calls share three
    // boxes, which keeps the index in range; a fourth kind of address would need a fourth box.
    auto put = [&](const std::string& address, const std::string& caption) {
        if (address.empty()) return;
        CLayoutRect box;
        box.Scale(*boxes[used++], address, kBox);
        fonts.Select(label);
        // The caption's height becomes the label band. One frame goes around the whole box and a
        // second around the part below the band, which draws the line between caption and address.
        const int band = Draw(caption, box.Rect, kBoxText);
        Frame(box.Rect, brush);
        box.Rect.top += band;
        Frame(box.Rect, brush);
        // Shrunk only after both frames are drawn, to keep the text clear of their lines.
        Shrink(box.Rect);
        fonts.Select(body);
        Draw(box, kBoxText);
    };
    if (Head.PrintCustomerAddress && Customer != 0)
        put(CustomerAddressBlock(Customer), " " + T(kTermCustomer) + " " + T(kTermAddress));
    if (Head.PrintShippingAddress && ShipTo != 0) put(CustomerAddressBlock(ShipTo), " " + T(kTermShipping));
    if (Head.PrintBillingAddress && Customer != 0) put(CustomerTwoLines(Customer), " " + T(kTermBilling));

    const std::string message = FieldText(Message);
    // The third address box is also the message's own box, so the message prints only while fewer
    // than three addresses have been placed.
    if (used < 3 && !message.empty()) {
        CLayoutRect box;
        box.Scale(Layout().Message, message, kBox);
        Frame(box.Rect, brush);
        Shrink(box.Rect);
        fonts.Select(body);
        Draw(box, kBoxText);
    }
}

void CSale::PrintInvoiceInfoBar() {
    CDC& dc = PrintContext.Dc;
    CSectionFonts fonts;
    CFont label, value;
    CSectionFonts::Make(label, Head.SmallFontSize, 800);
    CSectionFonts::Make(value, PrintContext.FontSize, 700);
    CBrush brush(kFrameColour);

    struct CInfoCell {
        int Term;
        std::string Value;
    };
    // Only details that are switched on and present get a cell, so the bar fills from the left
    // without gaps.
    std::vector<CInfoCell> cells;
    if (Head.PrintCashierName && Cashier != 0) cells.push_back({kTermCashier, TCDB.GetName(Cashier)});
    if (Head.PrintSalespersonName && Staff != 0) cells.push_back({kTermStaff, TCDB.GetName(Staff)});
    if (Head.PrintPaymentType && PrintContext.Style != kStyleInvoiceQuote) {
        // A term unknown to the file leaves the value empty.
        cells.push_back({kTermTerms, IsUnrecordedPaymentType(PayType) ? GetPaymentTermText(TermsId) : PayTypeName(PayType)});
    }
    const std::string po = FieldText(PONumber);
    if (!po.empty()) cells.push_back({kTermPO, po});
    // The sale record keeps no ship-via or FOB, so their cells never print.

    CLayoutRect bar;
    bar.Scale(Layout().InfoBar, "", kCellLabel);
    const int right = bar.Rect.right;
    RECT cell = bar.Rect;
    for (const CInfoCell& c : cells) {
        // Opened to the end of the bar while the caption is drawn, because the cell's width is
        // known only after both texts have been measured, each in its own font.
        cell.right = right;
        const std::string caption = AnsiUpper(" " + T(c.Term) + " ");
        const std::string text = " " + c.Value + " ";
        fonts.Select(label);
        const CSize labelSize = dc.GetTextExtent(caption);
        Draw(caption, cell, kCellLabel);
        fonts.Select(value);
        const int valueWidth = dc.GetTextExtent(text).cx;
        // The wider text decides: a caption of 60 and a value of 85 give a cell of 85, and the
        // next cell starts at its right edge.
        cell.right = cell.left + (labelSize.cx > valueWidth ? labelSize.cx : valueWidth);
        Frame(cell, brush);
        // The value is centred in the part below the caption. The same step is taken back
        // afterwards, so that the next cell starts at the top of the bar again.
        cell.top += labelSize.cy + 5;
        Draw(text, cell, kCellValue);
        Frame(cell, brush);
        cell.top -= labelSize.cy + 5;
        cell.left = cell.right;
    }
}

// Draws one page of the grid, beginning at the slot in PageStartLine. The cells of row serve as a
// cursor that moves down the page: the headings, then each line with its extra rows. The totals
// are drawn under the grid on each call, also when lines are left over.
void CSale::PrintInvoiceItems() {
    CPrintContext& p = PrintContext;
    CSectionFonts fonts;
    CFont heading, body;
    CSectionFonts::Make(heading, Head.SmallFontSize, 800);
    CSectionFonts::Make(body, p.FontSize, 700);
    CBrush brush(kFrameColour);

    fonts.Select(heading);
    const int headingHeight = HeightOfRows(1.3);
    CLayoutRect products;
    products.Scale(Layout().ItemTable, "", 0x0802);
    // The row moves, so the grid's bounds are kept apart: the bottom edge ends the page and places
    // the totals.
    const RECT grid = products.Rect;

    CLayoutRect row[6];
    const std::string headings[6] = {" " + T(kTermItem), " " + T(kTermDescription), T(kTermQty) + " ",
                                     T(kTermPrice) + " ",  T(kTermDiscount) + " ",    T(kTermTotal) + " "};
    const UINT formats[6] = {kGridLeft, kGridLeft, kGridRight, kGridRight, kGridRight, kGridRight};
    LayHeadingRow(row, headings, formats, headingHeight);
    for (CLayoutRect& cell : row) {
        Draw(cell);
        Frame(cell.Rect, brush);
    }
    ShiftRow6(row, headingHeight);

    fonts.Select(body);
    const int rowHeight = HeightOfRows(1.2);
    bool anyLine = false;
    for (int i = p.PageStartLine; i < kSaleItems; ++i) {
        // Set also for slots that are passed over, so that after the loop it names the last slot
        // dealt with, which is 149 when the loop ran to its end.
        p.PageStartLine = static_cast<uint16_t>(i);
        if (!ItemNeedsPrinting(i)) continue;
        // The page ends before a line whose rows would run past the grid; it takes its first
        // line whatever that needs.
        if (anyLine && ExtraRowsOverflow(i, row[2].Rect.bottom, rowHeight, grid.bottom)) {
            // The line that did not fit is not counted as dealt with: when slot 12 does not fit,
            // 11 is left here. An earlier slot was drawn on this page, so i is at least 1 and the
            // result cannot go below 0.
            p.PageStartLine = static_cast<uint16_t>(i - 1);
            break;
        }
        anyLine = true;
        const CSaleItem& item = Items[i];
        const float qty = PrintedQty(item);
        Draw(" " + FieldText(item.ItemNumber), row[0].Rect, row[0].Format);
        Draw(DescriptionText(*this, i, Head.PrintLocationOnList), row[1].Rect, row[1].Format);
        Draw(FormatQty(qty) + " ", row[2].Rect, row[2].Format);
        Draw(FormatNumber(item.Price) + " ", row[3].Rect, row[3].Format);
        // An amount of 0 leaves the cell empty. The tax mark takes the place of the trailing
        // blank.
        if (item.Amount != 0) {
            const bool marked = item.TaxCode != 0 && Head.PrintTaxedMark;
            Draw(FormatNumber(item.Amount) + (marked ? "t" : " "), row[5].Rect, row[5].Format);
        }
        // A column width of 0 switches the discounts off. A discount is what the amount falls
        // short of price times quantity: 3 at 10.00 with an amount of 27.00 prints -3.00. Float
        // rounding below a cent prints nothing, nor does an amount above the full price.
        if (Layout().ItemColumnWidths[4] != 0) {
            const double discount = double{item.Amount} - double{item.Price} * qty;
            if (discount <= -0.01) Draw(FormatNumberD(discount) + " ", row[4].Rect, row[4].Format);
        }
        // DrawLineExtras expects the row to stand below the line's own one, and leaves it where
        // the next line goes.
        ShiftRow6(row, rowHeight);
        DrawLineExtras(*this, i, row, rowHeight);
    }

    // The columns framed over the whole grid, the totals below it.
    for (CLayoutRect& cell : row) {
        // The row stands somewhere down the page by now, so only its left and right edges are
        // used; the height comes from the grid.
        RECT column{cell.Rect.left, grid.top, cell.Rect.right, grid.bottom};
        Frame(column, brush);
    }
    const int totalsHeight = HeightOfRows(1.3);
    // The captions get a cell of their own width to the left of the total column, independent of
    // the discount column above it.
    RECT labelCell{row[5].Rect.left - static_cast<int>(Layout().ItemColumnExtra * p.XScale), grid.bottom,
                   row[5].Rect.left, grid.bottom + totalsHeight};
    RECT valueCell{row[5].Rect.left, grid.bottom, row[5].Rect.right, grid.bottom + totalsHeight};
    // Each call draws one framed pair and moves both cells down a row. The order of the calls is
    // therefore the order on paper, and a total left out leaves no gap.
    auto total = [&](const std::string& caption, const std::string& amount, UINT extraFormat = 0) {
        Draw(caption, labelCell, row[4].Format | extraFormat);
        Frame(labelCell, brush);
        Draw(amount, valueCell, row[5].Format);
        Frame(valueCell, brush);
        for (RECT* r : {&labelCell, &valueCell}) {
            r->top += totalsHeight;
            r->bottom += totalsHeight;
        }
    };
    if (SaleDiscountAmount != 0) total(T(kTermDiscount) + " ", FormatNumber(SaleDiscountAmount) + " ");
    total(T(kTermSubtotal) + " ", FormatNumber(Subtotal) + " ");
    const float taxes[3] = {Tax1, Tax2, Tax3};
    const float rates[3] = {TaxRate1, TaxRate2, TaxRate3};
    const float taxSum = Tax1 + Tax2 + Tax3;
    // Each tax is tested, not their sum, so that taxes which cancel out, such as 5.00 and -5.00,
    // still print.
    const bool anyTax = Tax1 != 0 || Tax2 != 0 || Tax3 != 0;
    if (Head.PrintTaxOnReceipt && anyTax) {
        if (Head.ShowTaxesSeparately) {
            int printed = 0;
            for (int t = 0; t < 3; ++t) {
                if (taxes[t] == 0) continue;
                total(T(kTermTax1 + t) + " " + PadLeft(FormatTaxPercent(rates[t]), 5) + "% ", FormatNumber(taxes[t]) + " ");
                ++printed;
            }
            // With a single tax the sum would only repeat the row above it.
            if (printed > 1) total(T(kTermTotal) + " " + T(kTermTaxes) + " ", FormatNumber(taxSum) + " ");
        } else {
            total(T(kTermTaxes) + " ", FormatNumber(taxSum) + " ");
        }
    }
    if (Handling != 0) total(T(kTermHandling) + " ", FormatNumber(Handling) + " ");
    total(T(kTermTotal) + " ", FormatMoney(Total) + " ");
    if (p.Style != kStyleInvoiceQuote) {
        // The paid amount is derived from the balance: a total of 100.00 with 30.00 still open
        // prints 70.00.
        total(T(kTermTotal) + " " + T(kTermPaid) + " ", FormatMoney(Total - Balance) + " ", kWordBreak);
        total(T(kTermBalance) + " ", FormatMoney(Balance) + " ", kWordBreak);
    }
}

void CSale::PrintInvoiceTerms() {
    const bool quote = PrintContext.Style == kStyleInvoiceQuote;
    CSectionFonts fonts;
    CFont boxFont;
    CSectionFonts::Make(boxFont, Head.SmallFontSize, 700);
    fonts.Select(boxFont);
    CBrush brush(kFrameColour);

    std::string terms;
    // A deposit sale uses the deposit message alone, on a quote as well; when that is empty, no
    // terms box is drawn. Otherwise a quote without terms of its own falls back to the receipt
    // footer.
    if (PayType == kPayTypeDeposit) {
        terms = FieldText(Head.DepositTermsMessage);
    } else {
        if (quote) terms = FieldText(Head.QuoteTermsMessage);
        if (terms.empty()) terms = FieldText(Head.ReceiptFooterMessage);
    }
    if (!terms.empty()) {
        CLayoutRect box;
        box.Scale(Layout().Terms, terms, kBoxText);
        Frame(box.Rect, brush);
        Shrink(box.Rect);
        Draw(box);
    }
    // A quote ends here, without a payments box.
    if (quote) return;
    // The payments box is framed also when the sale has no payments.
    CLayoutRect box;
    box.Scale(Layout().Payments, PaymentLinesText(InvoiceNumber, PaymentCount, SlotPayment, false), kBoxText);
    Frame(box.Rect, brush);
    Shrink(box.Rect);
    Draw(box);
}

// ---- The packing list ----

void CSale::PrintPackingListHeader() {
    CPrintContext& p = PrintContext;
    CSectionFonts fonts;
    CFont body, label, word, company;
    CSectionFonts::Make(body, p.FontSize, 700);
    CSectionFonts::Make(label, Head.SmallFontSize - 1, 800);
    CSectionFonts::Make(word, p.FontSize + 4, 800);
    CSectionFonts::Make(company, Head.CompanyFontSize, 700, FieldText(LocalSet.CompanyFont));
    CBrush brush(kFrameColour);

    fonts.Select(body);
    const std::string title = FieldText(Head.ReceiptHeaderMessage);
    if (!title.empty()) {
        CLayoutRect box;
        box.Scale(Layout().HeaderMessage, title, 0x0801);
        Draw(box, kCentredText);
    }
    // This document draws no logo, so the company heading is always printed.
    DrawCompanyBox(fonts, false, company, body);
    fonts.Select(word);
    DrawDocumentWord(T(kTermPackingList));

    const CPageRect& d = Layout().Title;
    const int32_t mid = (d.Left + d.Right) / 2;
    // Only the upper row of the title grid is used, without the time and the item count.
    DrawDateCells(fonts, {{{d.Left, d.Top, mid, d.Bottom}, kTermDate, FormatDateTime(SaleTime, 0)},
                   {{mid, d.Top, d.Right, d.Bottom}, kTermInvoice, std::to_string(static_cast<uint32_t>(InvoiceNumber))}},
                  label, body, brush);
}

// Pages through the lines by PageStartLine just as PrintInvoiceItems does, with quantities in
// place of prices and no totals. A change to the paging rules belongs in both loops.
void CSale::PrintPackingListItems() {
    CPrintContext& p = PrintContext;
    CSectionFonts fonts;
    CFont heading, body;
    CSectionFonts::Make(heading, Head.SmallFontSize, 800);
    CSectionFonts::Make(body, p.FontSize, 700);
    CBrush brush(kFrameColour);

    fonts.Select(heading);
    const int headingHeight = HeightOfRows(1.3);
    CLayoutRect products;
    products.Scale(Layout().ItemTable, "", 0x0802);
    const RECT grid = products.Rect;

    CLayoutRect row[5];
    const std::string headings[5] = {" " + T(kTermItem), " " + T(kTermDescription), T(kTermQty) + " ",
                                     T(kTermBackorders) + " ", T(kTermShip) + " "};
    const UINT formats[5] = {kGridLeft, kGridLeft, kGridRight, kGridRight, kGridRight};
    LayHeadingRow(row, headings, formats, headingHeight);
    // The first row starts 30 layout units below the top of the grid, whatever the font.
    const int firstRow = static_cast<int>(30 * p.YScale);
    for (CLayoutRect& cell : row) {
        Draw(cell);
        Frame(cell.Rect, brush);
        // The headings are already drawn, so the same cells can move down to become the first item
        // row.
        cell.Rect.top += firstRow;
        cell.Rect.bottom += firstRow;
    }

    fonts.Select(body);
    const int rowHeight = HeightOfRows(1.2);
    bool anyLine = false;
    for (int i = p.PageStartLine; i < kSaleItems; ++i) {
        p.PageStartLine = static_cast<uint16_t>(i);
        if (!ItemNeedsPrinting(i)) continue;
        // Tested before anything of the line is drawn, so that a line which does not fit moves on
        // with all its extra rows. The bottom of one cell stands for the whole row, as the cells
        // move together.
        if (anyLine && ExtraRowsOverflow(i, row[2].Rect.bottom, rowHeight, grid.bottom)) {
            p.PageStartLine = static_cast<uint16_t>(i - 1);
            break;
        }
        anyLine = true;
        const CSaleItem& item = Items[i];
        Draw(" " + FieldText(item.ItemNumber), row[0].Rect, row[0].Format);
        Draw(DescriptionText(*this, i, Head.PrintLocationOnList), row[1].Rect, row[1].Format);
        // The whole quantity under every item filter.
        const float quantities[3] = {item.Qty, item.QtyBackordered, UntakenQty(item)};
        // The quantities fill the last three columns, so their order has to match the headings. A
        // quantity of 0 leaves its cell empty.
        for (int c = 0; c < 3; ++c)
            if (quantities[c] != 0) Draw(" " + FormatQty(quantities[c]) + " ", row[2 + c].Rect, row[2 + c].Format);
        ShiftRow5(row, rowHeight);
        DrawLineExtras(*this, i, row, rowHeight);
    }
}
