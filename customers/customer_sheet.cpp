/*
 * Prints one customer's address as a short document on the printer of slot 0. CustomerSheetLines
 * settles the text without needing a printer; PrintCustomerSheet then measures a fixed-pitch font
 * and sends the lines through the shared PrintContext. Both ways out of it call
 * RestoreDefaultPrinter to undo SelectPrinter.
 */
#include "customers/customer_sheet.h"

#include <mutex>

#include "platform/dc.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/printjobs.h"
#include "store/head.h"
#include "store/localset.h"

std::vector<std::string> CustomerSheetLines(const CCustomerSheet& sheet) {
    std::vector<std::string> lines;
    for (const std::string* text : {&sheet.Name, &sheet.Company, &sheet.Address})
        if (!text->empty()) lines.push_back(*text);
    // "Salem", "OR" and "97301" give "Salem, OR 97301"; when all three are empty the line is left
    // out.
    std::string place;
    if (!sheet.City.empty()) place += sheet.City + ", ";
    if (!sheet.State.empty()) place += sheet.State + " ";
    place += sheet.PostalCode;
    if (!place.empty()) lines.push_back(place);
    if (!sheet.Phone.empty()) lines.push_back(sheet.Phone);
    return lines;
}

void PrintCustomerSheet(const CCustomerSheet& sheet) {
    LocalSet.SelectPrinter(0);
    HDC dc = DefaultPrinterDC();
    if (!dc) {
        LocalSet.RestoreDefaultPrinter();
        ShowPrinterNotSelected(0);
        return;
    }
    CPrintContext& p = PrintContext;
    p.Dc.Attach(dc);
    DOCINFO info;
    info.lpszDocName = "Customer";
    if (p.Dc.StartDoc(&info) >= 0) {
        p.Dc.StartPage();
        p.Dc.GetClipBox(&p.ClipBox);
        p.X = p.Y = 0;
        CFont font;
        font.CreateFont(-MulDiv(p.FontSize, p.Dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0,
                        0, FIXED_PITCH, p.FontFace);
        CFont* before = p.Dc.SelectObject(&font);
        const CSize w = p.Dc.GetTextExtent("W");
        if (w.cy > 0) p.LineHeight = w.cy;
        if (w.cx > 0) {
            uint8_t rollWidth;
            {
                std::lock_guard lock(HeadMutex);
                rollWidth = Head.PaperRollWidth;
            }
            // The roll width counts 32nds of an inch: 96 at 203 dots per inch is 609 dots, or 50
            // characters 12 dots wide. The result is held to 0-255 because LineWidth is one byte.
            const int chars = rollWidth * p.Dc.GetDeviceCaps(LOGPIXELSX) / 32 / w.cx;
            LocalSet.LineWidth = static_cast<uint8_t>(chars < 0 ? 0 : chars > 255 ? 255 : chars);
        }
        for (const std::string& line : CustomerSheetLines(sheet)) p.PrintLine(line);
        p.PrintLine(" ");
        p.Dc.EndPage();
        p.Dc.EndDoc();
        // The old font goes back first, since font is destroyed at the end of this block.
        p.Dc.SelectObject(before);
    }
    p.Dc.Detach();
    DeletePrinterDC(dc);
    LocalSet.RestoreDefaultPrinter();
}
