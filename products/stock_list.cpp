/*
 * Prints a stock count sheet on a printer the user picks. PrintStockList takes the device context
 * from the print dialog, begins the document, has DrawStockList draw the pages and then gives the
 * context up. DrawStockList heads each page with title, date and rule, fills it with rows and ends
 * the list with a single dot.
 */
#include "products/stock_list.h"

#include <mutex>

#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "products/change_all.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/datetext.h"

namespace {

constexpr double kPageUnits = 992.0;
constexpr int kLeftUnits = 10, kRightUnits = 990;
constexpr int kLongDate = 2;
constexpr const char* kRule = "========================================";

}  // namespace

void DrawStockList(CDC& dc, const std::vector<CStockListRow>& rows) {
    CRect clip;
    dc.GetClipBox(&clip);
    // The layout is 992 units wide whatever the printer: a clip.right of 4960 gives a scale of 5,
    // so text runs from 50 to 4950.
    const double scale = clip.right / kPageUnits;
    int points = 0;
    {
        std::lock_guard lock(HeadMutex);
        points = Head.ReportFontSize;
    }
    CFont font;
    // A negative height asks Windows for the character height without internal leading. Ten points
    // at 600 dots per inch become -83.
    font.CreateFont(-MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET,
                    OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, VARIABLE_PITCH, FieldText(LocalSet.ReportFont));
    CFont* old = dc.SelectObject(&font);
    // At least 1, so that each line moves down the page even if the measured height is 0.
    const int line = std::max(1, static_cast<int>(dc.GetTextExtent("Font Height").cy));
    const int charsPerLine = LocalSet.LineWidth;
    const int left = static_cast<int>(kLeftUnits * scale), right = static_cast<int>(kRightUnits * scale);
    const std::string date = FormatDateTime(CDateTime::Now(), kLongDate);
    size_t next = 0;
    bool dotDrawn = false;
    do {
        dc.StartPage();
        int top = clip.top + line;
        auto draw = [&](const std::string& text) {
            CRect box(left, top, right, clip.bottom - 2 * line);
            dc.DrawText(text, &box, DT_NOPREFIX);
            top += line;
        };
        draw("Product Listing");
        draw(date);
        draw(kRule);
        // A page always takes at least one row, so that a tiny page cannot loop for ever.
        bool any = false;
        // Rows stop three lines above the bottom, while the text box ends two lines above it. With
        // a bottom of 1000 and lines of 20, the last row starts above 940 and so ends above 960.
        while (next < rows.size() && (!any || top < clip.bottom - 3 * line)) {
            draw(StockListLine(rows[next].first, rows[next].second, charsPerLine));
            ++next;
            any = true;
        }
        // Also true at once for an empty list, which prints one page with the headings and the
        // dot.
        if (next >= rows.size()) {
            draw(".");
            dotDrawn = true;
        }
        dc.EndPage();
    } while (!dotDrawn);
    // The font must leave the context before it is destroyed at the end of this function.
    dc.SelectObject(old);
}

void PrintStockList(const std::vector<CStockListRow>& rows) {
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    if (dialog.DoModal() != IDOK) return;
    CDC dc;
    if (!dc.Attach(dialog.TakePrinterDC())) return;
    DOCINFO info;
    info.lpszDocName = "Stock List";
    // StartDoc gives a positive number only when the document has begun; otherwise there is
    // nothing to draw or end.
    if (dc.StartDoc(&info) > 0) {
        DrawStockList(dc, rows);
        dc.EndDoc();
    }
    // Runs whether or not the document began. Detach first takes the handle away from dc, so that
    // it is deleted just once.
    DeletePrinterDC(dc.Detach());
    LocalSet.RestoreDefaultPrinter();
}
