/*
 * Declares a dialog whose handlers write a short line each time they are called. A test creates
 * the form, acts on it and then compares the log, or reads the public members that keep details
 * the log leaves out. Options must be set before the window is created if the opening step reads
 * them.
 */
#pragma once
// A window of the tests that records what reaches its handlers.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "test_templates.h"

class CTestForm : public CDialog {
public:
    explicit CTestForm(CWnd* parent = nullptr) : CDialog(IDD_TEST_FORM, parent) {}
    // Lines are only ever appended by the form, so their order is the order of the events.
    std::vector<std::string> Log;
    CPoint LastListClick;  // where the last click on the list view was
    std::string Name;
    int Taxable = 0;
    // Read once, in OnInitDialog; changing it later has no effect.
    bool PostOnOpen = true;
    CListCtrl List;
    CButtonST Kit;
    int DrawnPaints = 0;
    CPoint CursorAt;  // where GetCursorPos put the pointer at the last WM_SETCURSOR
    // Looked up at each colour request, so a new value shows at the next paint.
    COLORREF TotalText = RGB(0, 220, 20);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClear() { Log.push_back("clear"); }
    void OnNameChange() { Log.push_back("name change"); }
    void OnNameEntered() { Log.push_back("name entered"); }
    void OnNameLeft() { Log.push_back("name left"); }
    void OnKindChange() { Log.push_back("kind change"); }
    void OnKindDrop() { Log.push_back("kind drop"); }
    void OnItemsChange() { Log.push_back("items change"); }
    void OnItemsDouble() { Log.push_back("items double"); }
    void OnTaxable() { Log.push_back("taxable clicked"); }
    void OnListChanged(NMHDR* hdr, LRESULT*);
    void OnListClick(NMHDR* hdr, LRESULT*);
    void OnListDouble(NMHDR* hdr, LRESULT*);
    void OnTimer(UINT_PTR id) { Log.push_back("timer " + std::to_string(id)); }
    void OnGrid() { Log.push_back("grid"); }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnPrivate(WPARAM wParam, LPARAM) {
        Log.push_back("sent " + std::to_string(wParam));
        // A fixed answer lets the sender check that the result of the handler comes back to it.
        return 42;
    }
    // Must live as long as the window paints, since OnCtlColor returns it.
    CBrush Black;
    DECLARE_MESSAGE_MAP()
};
