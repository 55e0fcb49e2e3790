#pragma once
// What the two report windows share: the report font, the columns from Header, the rows from
// Body, and Print, Email, Save, Copy and OK. The caller sets Aligns, Title, Header and Body,
// fills Widths and Landscape from the report's layout slot, runs the window and stores them
// back.
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/wnd.h"

class CReportWindow : public CDialog {
public:
    uint8_t Landscape = 0;
    int ColumnCount = 0;
    int CharWidth = 0;        // pixels of "0" in the report font
    int CharHeight = 0;
    uint8_t Aligns[10] = {};  // 0 left, 1 centre, 2 right; other values left
    uint8_t Widths[10] = {};  // in CharWidth units
    std::string Body;
    std::string Header;
    std::string Title;

    // The whole text that Email, Save and Copy take: Title, Header and Body as they are.
    std::string ReportText() const { return Title + Header + Body; }

protected:
    CReportWindow(UINT templateId, CWnd* parent);

    // L1, the store's report header and the caller's title, one line after another.
    void ComposeTitle();
    // The report font on the list and the caption box; CharWidth and CharHeight measured.
    void MakeReportFont();
    void InsertColumns();
    void InsertRows(const std::string& body, bool pageMarks);
    // The columns' current widths in whole "0" widths, rounded up.
    void TakeColumnWidths();

    void Print();
    void Email();
    void Save();
    void Copy();
    void OnOK() override;

    CListCtrl List;
    CFont ReportFont;
    DECLARE_MESSAGE_MAP()
};
