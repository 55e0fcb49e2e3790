/*
 * Prints a product list from the text in its cells, not from the stored records, so the paper
 * follows the list's order and contents. After the user picks a printer, each page is laid out as
 * heading, captions, rule and rows, placed by a small helper that maps a fixed grid of units to
 * device pixels. The cost and price totals and the current row carry over from page to page, and
 * the totals line follows the last row. The helper only borrows the printer DC; the printing
 * function owns it and must detach and delete it.
 */
#include "products/product_list_print.h"

#include <cmath>
#include <mutex>
#include <string>

#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kNoProducts = "There are no products listed.";

// The printable width counts as this many units across.
constexpr double kPageUnits = 992.0;

// Entries of the terminology table, so the captions use whatever wording the table holds.
constexpr int kTermStock = 20;
constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermItemNumber = 70;
constexpr int kTermSupplier = 87;
constexpr int kTermCost = 88;

// The list's columns the printout reads.
constexpr int kListItemNumber = 0;
constexpr int kListDescription = 2;
constexpr int kListPrice = 3;
constexpr int kListStock = 9;
constexpr int kListCost = 11;
// Serves twice: as the list column to read and as the index into ProductListShown that decides
// whether the supplier is printed.
constexpr int kListSupplier = 14;

// A column's edges in units.
struct CSpan {
    int From, To;
};
// Neighbouring columns leave ten units between them, which keeps right-aligned figures clear of
// the next column. kTotals overlaps kItemNumber, but the totals line prints no item number.
constexpr CSpan kItemNumber{100, 210}, kDescription{220, 390}, kStock{400, 460}, kCost{470, 540},
    kCostTotal{550, 620}, kPrice{630, 700}, kPriceTotal{710, 780}, kSupplier{790, 940}, kTotals{100, 170},
    kHeading{100, 900};

class CListPage {
public:
    explicit CListPage(CDC& dc) : Dc(dc) {
        Dc.GetClipBox(&Clip);
        // A clip box 4960 pixels wide gives 5 pixels a unit, so the item number column (100 to
        // 210) runs from 500 to 1050 pixels right of the clip's left edge.
        Unit = Clip.Width() / kPageUnits;
    }

    // A position: it includes the clip box's left edge, which need not be 0.
    int X(int units) const { return Clip.left + static_cast<int>(units * Unit); }
    // A length, without the left edge. Vertical gaps use it too, at the horizontal scale.
    int Units(int units) const { return static_cast<int>(units * Unit); }

    // Cells stay on their line, cut at their column, so that a long text never runs into the
    // next row.
    void Cell(const std::string& text, CSpan span, int top, int height, UINT align) {
        CRect box(X(span.From), top, X(span.To), top + height);
        // DT_NOPREFIX prints an ampersand in a product's text as it is; without it the ampersand
        // would vanish and underline the next letter.
        Dc.DrawText(text, &box, align | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Unlike a cell, a caption wider than its column wraps, since its box reaches down to the
    // bottom of the page.
    void Caption(const std::string& text, CSpan span, int top, UINT align) {
        CRect box(X(span.From), top, X(span.To), Clip.bottom);
        Dc.DrawText(text, &box, align | DT_WORDBREAK | DT_NOPREFIX);
    }

    CDC& Dc;
    CRect Clip;
    double Unit = 1;
};

std::string Word(int term) { return TermTable.Term(term); }

// A list number as the locale reads it (at most four decimals), without the float's tail.
double ListNumber(const std::string& text) { return std::round(double{ParseNumber(text)} * 10000) / 10000; }

}  // namespace

void PrintProductList(const CListCtrl& list, bool withPrices) {
    const int rows = list.GetItemCount();
    if (rows <= 0) {
        AfxMessageBox(kNoProducts, MB_OK);
        return;
    }
    // PD_RETURNDC makes the dialog create a DC for the chosen printer, which is then taken over
    // below.
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    if (dialog.DoModal() != IDOK) return;
    CDC dc;
    if (!dc.Attach(dialog.TakePrinterDC())) return;
    DOCINFO info;
    info.lpszDocName = "Product List";
    // A result of zero or less means that no document was started, so there is nothing to end and
    // only the DC has to be given back.
    if (dc.StartDoc(&info) <= 0) {
        DeletePrinterDC(dc.Detach());
        return;
    }

    const bool withSupplier = GlobalSettings.ProductListShown[kListSupplier] != 0;
    const std::string date = FormatDateTime(CDateTime::Now(), 2);
    int points = 0;
    {
        // The lock covers just the copy of the font size; held through the whole printing, it
        // would keep other users of Head waiting.
        std::lock_guard lock(HeadMutex);
        points = Head.ReportFontSize;
    }
    CFont font;
    // A negative height asks for the character height without internal leading. At 600 dots per
    // inch, 10 points give 10 x 600 / 72, rounded to 83, so -83 is passed.
    font.CreateFont(-MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET,
                    OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, VARIABLE_PITCH, FieldText(LocalSet.ReportFont));
    CFont* oldFont = dc.SelectObject(&font);
    {
        CListPage page(dc);
        // The line height is measured with the report font, so the font must already be selected.
        // All vertical steps below build on it.
        const int h = dc.GetTextExtent("Font Height").cy;
        double costTotal = 0, priceTotal = 0;
        int row = 0;
        unsigned pageNumber = 1;
        // One pass prints one page. The inner loop starts with full unset, so each page takes at
        // least one row and the loop ends even on a very short page.
        while (row < rows) {
            dc.StartPage();
            const std::string heading = "Product Listing\n" + date + "\nPage " + std::to_string(pageNumber);
            CRect headingBox(page.X(kHeading.From), page.Clip.top + 2 * h, page.X(kHeading.To), page.Clip.bottom - 2 * h);
            dc.DrawText(heading, &headingBox, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            // The heading's three lines start two lines below the clip's top; stepping four lines
            // from there leaves one blank line before the captions.
            int top = headingBox.top + (2 + 2) * h;

            page.Caption(Word(kTermItemNumber), kItemNumber, top, DT_LEFT);
            page.Caption(Word(kTermDescription), kDescription, top, DT_LEFT);
            page.Caption(Word(kTermStock), kStock, top, DT_RIGHT);
            if (withPrices) {
                page.Caption(Word(kTermCost), kCost, top, DT_RIGHT);
                page.Caption("C-Total", kCostTotal, top, DT_RIGHT);
                page.Caption(Word(kTermPrice), kPrice, top, DT_RIGHT);
                page.Caption("P-Total", kPriceTotal, top, DT_RIGHT);
            }
            if (withSupplier) page.Caption(Word(kTermSupplier), kSupplier, top, DT_LEFT);
            const int rule = top + h + page.Units(5);
            dc.MoveTo(page.X(kHeading.From), rule);
            dc.LineTo(page.X(kHeading.To), rule);
            // Ten units of gap follow the caption line, with the rule drawn halfway through it.
            top += h + page.Units(10);

            bool full = false;
            while (row < rows && !full) {
                const std::string stock = list.GetItemText(row, kListStock);
                page.Cell(list.GetItemText(row, kListItemNumber), kItemNumber, top, h, DT_LEFT);
                page.Cell(list.GetItemText(row, kListDescription), kDescription, top, h, DT_LEFT);
                page.Cell(stock, kStock, top, h, DT_RIGHT);
                if (withPrices) {
                    // The stock shows as the list has it, with its group separators: read it as
                    // the locale writes numbers, as the price and the cost are.
                    const double cost = ListNumber(list.GetItemText(row, kListCost));
                    const double price = ListNumber(list.GetItemText(row, kListPrice));
                    const double quantity = ListNumber(stock);
                    // The totals add the computed products, not the formatted cells. A cost of 2.5
                    // with a stock of 4 adds 10; a negative stock lowers the total.
                    costTotal += cost * quantity;
                    priceTotal += price * quantity;
                    page.Cell(FormatNumberD(cost), kCost, top, h, DT_RIGHT);
                    page.Cell(FormatNumberD(cost * quantity), kCostTotal, top, h, DT_RIGHT);
                    page.Cell(FormatNumberD(price), kPrice, top, h, DT_RIGHT);
                    page.Cell(FormatNumberD(price * quantity), kPriceTotal, top, h, DT_RIGHT);
                }
                if (withSupplier) page.Cell(list.GetItemText(row, kListSupplier), kSupplier, top, h, DT_LEFT);
                top += h;
                ++row;
                // Keeps room for the totals. With lines of 100 and a bottom at 6000, a row may
                // start at 5690 but not at 5700; after it top is 5790, and a totals line there
                // ends at 5890.
                full = top >= page.Clip.bottom - 3 * h;
            }
            // The totals share the page of the last row, so they never need a page of their own.
            if (row >= rows) {
                page.Cell("Totals", kTotals, top, h, DT_LEFT);
                page.Cell(FormatNumberD(costTotal), kCostTotal, top, h, DT_RIGHT);
                page.Cell(FormatNumberD(priceTotal), kPriceTotal, top, h, DT_RIGHT);
            }
            dc.EndPage();
            ++pageNumber;
        }
    }
    dc.EndDoc();
    // The font must leave the DC before the DC is deleted and before the font object is destroyed.
    dc.SelectObject(oldFont);
    DeletePrinterDC(dc.Detach());
}
