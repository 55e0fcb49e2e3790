#pragma once
// "Manager Control": the store's dashboard and the manager menu, run modally from the main
// window. Its menu's commands go on to its owner, the main window. The dashboard works on
// register 1 only; elsewhere the window opens with its figures disabled or hidden.
#include <cstdint>

#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "recon/dashboard.h"

// The connection warning: a button whose long text wraps to its width.
class CWarningButton : public CButton {
protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class CSettingsControl : public CDialog {
public:
    explicit CSettingsControl(CWnd* parent = nullptr);
    ~CSettingsControl() override;

    const CDashboard& Dashboard() const { return Board; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnReports();
    void OnMonitor();
    void OnHideWarning();
    // Refreshes the figures, the dials and the panels, and asks for one repaint of the graph.
    void Refresh(const CDateTime& now);
    void ListConnectionErrors();
    DECLARE_MESSAGE_MAP()

private:
    void DrawDial(CStatic& dial, int id, const CDial& figures);

    CDashboard Board;
    bool Tracking = false;  // register 1: the figures are kept
    CListCtrl Payroll, Stock;
    CStatic SalesDial, LaborDial, CustomerDial;
    CButtonST ReportsButton, MonitorButton, OkButton;
    CWarningButton Warning;
    CBrush WhiteBrush, BlackBrush, RedBrush;
    CFont TextFont;
};

// The shell greys the manager menu's commands whose windows are not in the program yet; set once
// at start, none until then.
void SetManagerMenuGreying(void (*grey)(CMenu& menu));

