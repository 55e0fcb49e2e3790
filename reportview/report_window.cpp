/*
 * Does the work common to the report windows: it sets the font, fills the list from Header and
 * Body, and passes the report on to printer, mail, file or clipboard. The steps depend on each
 * other: MakeReportFont measures CharWidth, which InsertColumns needs for pixel widths, and
 * InsertColumns sets ColumnCount, which InsertRows and TakeColumnWidths rely on. Widths are held
 * in units of a "0" so that they do not depend on font size or screen resolution.
 */
#include "reportview/report_window.h"

#include <algorithm>
#include <mutex>

#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "reportview/report_text.h"
#include "reportview/reportprinter.h"
#include "resources/report_windows.h"
#include "store/head.h"
#include "store/localset.h"
#include "web/mail_send.h"

namespace {

constexpr const char* kDefaultReportFace = "Arial";
constexpr int kDefaultReportPoints = 9;
constexpr int kWidestStoredColumn = 200;
constexpr int kColumnTooWide = 8;
constexpr const char* kSaveFilter = "Reports (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char* kCouldNotCreate = "File Error\n\nCould not create file.";

int ColumnFormat(uint8_t align) {
    if (align == kAlignCentre) return LVCFMT_CENTER;
    if (align == kAlignRight) return LVCFMT_RIGHT;
    return LVCFMT_LEFT;
}

bool WriteReportFile(const std::string& path, const std::string& text) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
    // Flushing before the result is taken lets a failure to write out buffered data count as a
    // failed save.
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size())) && file.Flush();
    file.Close();
    return written;
}

}  // namespace

BEGIN_MESSAGE_MAP(CReportWindow, CDialog)
    ON_BN_CLICKED(IDC_SUMMARY_PRINT, Print)
    ON_BN_CLICKED(IDC_SUMMARY_EMAIL, Email)
    ON_BN_CLICKED(IDC_SUMMARY_SAVE, Save)
    ON_BN_CLICKED(IDC_SUMMARY_COPY, Copy)
END_MESSAGE_MAP()

CReportWindow::CReportWindow(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

// Puts its lines in front of the present Title, so a second call would repeat them.
void CReportWindow::ComposeTitle() {
    std::string storeHeader;
    {
        std::lock_guard lock(HeadMutex);
        storeHeader = Head.ReportHeaderText();
    }
    Title = StrFormatStrStrStr("%s\r\n%s\r\n%s", ReportLeadLine(), storeHeader, Title);
}

void CReportWindow::MakeReportFont() {
    int points = kDefaultReportPoints;
    {
        std::lock_guard lock(HeadMutex);
        // A stored size of 0 means none is set and leaves the default of 9 points.
        if (Head.ReportFontSize) points = Head.ReportFontSize;
    }
    std::string face = FieldText(LocalSet.ReportFont);
    if (face.empty()) face = kDefaultReportFace;
    CClientDC dc(this);
    // The negative height asks for character height rather than cell height; 9 points at 96 dpi
    // give -12 pixels.
    ReportFont.CreateFont(-MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                          ANSI_CHARSET, OUT_DEVICE_PRECIS, 0, PROOF_QUALITY, FIXED_PITCH, face);
    List.SetFont(&ReportFont);
    if (CWnd* caption = GetDlgItem(IDC_SUMMARY_CAPTION)) caption->SetFont(&ReportFont);
    // The text is measured with the report font selected; the old font goes back before dc is
    // destroyed.
    CFont* old = dc.SelectObject(&ReportFont);
    const CSize zero = dc.GetTextExtent("0");
    dc.SelectObject(old);
    CharWidth = std::max<int>(1, zero.cx);  // no width ever divides by 0
    CharHeight = zero.cy;
}

void CReportWindow::InsertColumns() {
    ColumnCount = 0;
    for (const std::string& caption : ReportCaptions(Header)) {
        const int n = ColumnCount;
        // A width above 200 is not taken as a real one: 201 falls back to 8, while 200 stays. The
        // replacement is kept in Widths.
        if (Widths[n] > kWidestStoredColumn) Widths[n] = kColumnTooWide;
        List.InsertColumn(n, caption, ColumnFormat(Aligns[n]), Widths[n] * CharWidth);
        ++ColumnCount;
    }
}

void CReportWindow::InsertRows(const std::string& body, bool pageMarks) {
    // Holding back the redraw spares the list a repaint for each row and cell; it must be switched
    // on again afterwards.
    List.SetRedraw(FALSE);
    SplitReportRows(body, ColumnCount, pageMarks, [this](int row, int column, std::string_view cell) {
        if (column == 0) List.InsertItem(row, std::string(cell));
        else List.SetItemText(row, column, std::string(cell));
    });
    List.SetRedraw(TRUE);
}

void CReportWindow::TakeColumnWidths() {
    for (int n = 0; n < ColumnCount; ++n) {
        const int pixels = std::max(0, List.GetColumnWidth(n));
        // Rounding up keeps a column from shrinking below its shown size: 50 pixels at a CharWidth
        // of 7 give 56 / 7 = 8. The cap of 255 is what a byte holds.
        Widths[n] = static_cast<uint8_t>(std::min(255, (pixels + CharWidth - 1) / CharWidth));
    }
}

void CReportWindow::Print() {
    // PrintReport takes the title by value and strips CRs from header and body alone, so the title
    // loses its own here.
    Title.erase(std::remove(Title.begin(), Title.end(), '\r'), Title.end());
    TakeColumnWidths();
    PrintReport(Header, Body, Widths, Aligns, Title, Landscape != 0);
}

void CReportWindow::Email() {
    CMailSend mail;
    mail.LoadSettings();
    const std::string text = ReportText();
    // A report in an HTML message is text inside the page, never mark-up.
    mail.Closing = mail.HtmlBody ? "<pre>" + HtmlEscape(text) + "</pre>" : text;
    mail.DoModal();
}

void CReportWindow::Save() {
    CFileDialog dialog(FALSE, "txt", ReportFileName(CDateTime::Now()), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kSaveFilter, this);
    if (dialog.DoModal() != IDOK) return;
    // Blanks are collapsed for the file only; mail and clipboard get the text unchanged.
    if (!WriteReportFile(dialog.GetPathName(), CollapseBlanks(ReportText()))) AfxMessageBox(kCouldNotCreate);
}

void CReportWindow::Copy() { SetClipboardText(ReportText()); }

void CReportWindow::OnOK() {
    // The widths must be read while the list still exists, before the base class closes the
    // dialog.
    TakeColumnWidths();
    CDialog::OnOK();
}
