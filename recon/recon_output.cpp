// The drawer report sent out: e-mailed, saved as a text file, printed on a page printer. Each
// takes the report options from the check boxes first (in memory; OK stores them).
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/printcontext.h"
#include "recon/clock.h"
#include "recon/recon.h"
#include "store/head.h"
#include "store/localset.h"
#include "web/mail_send.h"

namespace {

constexpr const char* kReportFilter = "Reports (*.txt)|*.txt|All Files (*.*)|*.*||";

// Every line of text at the print position, tabs as blanks; an empty line as one blank.
void PrintLines(std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    size_t start = 0;
    // The loop still runs when start equals the size, so an empty text, or the empty piece after a
    // final line feed, prints one blank line. On the last piece find returns npos, min cuts that
    // to the size, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        PrintContext.PrintLine(line.empty() ? " " : line);
        start = end + 1;
    }
}

}  // namespace

void CRecon::OnEmail() {
    TakeOptions();
    std::string heading, body;
    BuildText(heading, body);
    CMailSend mail;
    mail.Closing = heading + "\n\n" + body;
    mail.DoModal();
}

void CRecon::OnSave() {
    TakeOptions();
    std::string heading, body;
    BuildText(heading, body);
    // The heading ends without a line break of its own.
    const std::string text = SqueezeReport(heading + "\r\n" + body);
    CFileDialog save(FALSE, ".txt", SavedReportName(ReconNow()), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kReportFilter, this);
    if (save.DoModal() != IDOK) return;
    CFile file;
    if (!file.Open(save.GetPathName(), CFile::modeCreate | CFile::modeWrite)) {
        AfxMessageBox("File Error\n\nCould not create file.");
        return;
    }
    if (!file.Write(text.data(), static_cast<uint32_t>(text.size())) || !file.Flush())
        AfxMessageBox("File Error\n\nCould not create file.");
}

void CRecon::Print() {
    CPrintContext& p = PrintContext;
    // Paired with RestoreDefaultPrinter at the end, which is reached also when the dialog is
    // cancelled or the document does not start; a return added in between would leave this printer
    // selected.
    LocalSet.SelectPrinter(0);
    TakeOptions();
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    if (dialog.DoModal() == IDOK) {
        HDC dc = dialog.TakePrinterDC();
        p.Dc.Attach(dc);
        DOCINFO info;
        info.lpszDocName = "Receipt";
        if (p.Dc.StartDoc(&info) > 0) {
            p.Dc.StartPage();
            p.X = p.Y = 0;
            CFont font;
            // A negative height asks for the character height, here turned from points into device
            // pixels: 10 points at 600 dots per inch give -83.
            const int height = -MulDiv(p.FontSize, p.Dc.GetDeviceCaps(LOGPIXELSY), 72);
            font.CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, p.FontFace);
            p.Dc.SelectObject(&font);
            const CSize w = p.Dc.GetTextExtent("W");
            if (w.cy > 0) p.LineHeight = w.cy;
            if (w.cx > 0) {
                // The roll width counts in 32nds of an inch: a width of 80 at 600 dots per inch is
                // 1500 pixels, or 30 characters of 50 pixels. LineWidth holds one byte, hence the
                // clamp, and it is set before BuildText runs.
                const double chars = Head.PaperRollWidth * p.Dc.GetDeviceCaps(LOGPIXELSX) / 32.0 / w.cx;
                LocalSet.LineWidth = static_cast<uint8_t>(std::clamp(std::lround(chars), 0L, 255L));
            }
            std::string heading, body;
            BuildText(heading, body);
            PrintLines(heading);
            PrintLines(body);
            p.FeedLines();
            p.Dc.EndPage();
            p.Dc.EndDoc();
        }
        // PrintContext outlives this call, so it gives up the handle before the DC is deleted.
        // This is done even when StartDoc fails.
        p.Dc.Detach();
        DeletePrinterDC(dc);
    }
    LocalSet.RestoreDefaultPrinter();
}
