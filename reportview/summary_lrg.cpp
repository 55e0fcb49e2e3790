#include "reportview/summary_lrg.h"

#include <algorithm>

#include "platform/button.h"
#include "reportview/report_text.h"
#include "reportview/reportprinter.h"
#include "resources/report_windows.h"
#include "store/globalsettings.h"

BEGIN_MESSAGE_MAP(CSummaryLrg, CReportWindow)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_SUMMARY_LANDSCAPE, OnLandscape)
END_MESSAGE_MAP()

CSummaryLrg::CSummaryLrg(CWnd* parent) : CReportWindow(IDD_SUMMARY_LRG, parent) {}

BOOL CSummaryLrg::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_SUMMARY_LIST, this);
    ComposeTitle();
    SetDlgItemText(IDC_SUMMARY_CAPTION, CaptionBoxText(Title));
    MakeReportFont();
    InsertColumns();
    InsertRows(Body, true);
    CheckDlgButton(IDC_SUMMARY_LANDSCAPE, Landscape ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CSummaryLrg::OnOK() {
    TakeColumnWidths();
    ReportFont.DeleteObject();
    CDialog::OnOK();
}

void CSummaryLrg::OnLandscape() { Landscape = IsDlgButtonChecked(IDC_SUMMARY_LANDSCAPE) == BST_CHECKED ? 1 : 0; }

HBRUSH CSummaryLrg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH brush = CWnd::OnCtlColor(dc, control, kind);
    if (control && control->GetDlgCtrlID() == IDC_SUMMARY_CAPTION) dc->SetBkMode(TRANSPARENT);
    return brush;
}

void ShowSummaryLarge(const std::string& title, const std::string& text, int layoutSlot) {
    CSummaryLrg window;
    window.Aligns[0] = kAlignLeft;
    std::fill(std::begin(window.Aligns) + 1, std::end(window.Aligns), kAlignRight);
    // The text's first line is its column captions.
    const size_t lf = text.find('\n');
    window.Header = lf == std::string::npos ? text : text.substr(0, lf + 1);
    window.Body = lf == std::string::npos ? std::string() : text.substr(lf + 1);
    window.Title = title;
    int widths[kLayoutListColumns] = {};
    int landscape = 0;
    if (GlobalSettings.GetColumns(layoutSlot, widths, landscape)) {
        for (int n = 0; n < kLayoutListColumns; ++n) window.Widths[n] = static_cast<uint8_t>(std::clamp(widths[n], 0, 255));
        window.Landscape = landscape ? 1 : 0;
    }
    window.DoModal();
    for (int n = 0; n < kLayoutListColumns; ++n) widths[n] = window.Widths[n];
    (void)GlobalSettings.SetColumns(layoutSlot, widths, window.Landscape);
}
