/*
 * Turns what reaches a dialog into lines of text, so that a test can compare the order and content
 * of events with a plain list. Messages taken from the queue pass PreTranslateMessage first, where
 * some are recorded and stopped; the rest go on to the handlers chosen by the message map. The
 * painting handlers use fixed colours that a test can look for in a saved picture. What the form
 * does not treat specially goes to the base class, which keeps the usual dialog behaviour.
 */
#include "test_form.h"

#include "platform/dc.h"

BEGIN_MESSAGE_MAP(CTestForm, CDialog)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_TAXABLE, OnTaxable)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
    ON_EN_SETFOCUS(IDC_NAME, OnNameEntered)
    ON_EN_KILLFOCUS(IDC_NAME, OnNameLeft)
    ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
    ON_CBN_DROPDOWN(IDC_KIND, OnKindDrop)
    ON_LBN_SELCHANGE(IDC_ITEMS, OnItemsChange)
    ON_LBN_DBLCLK(IDC_ITEMS, OnItemsDouble)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnListChanged)
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDouble)
    ON_COMMAND(ID_VIEW_GRID, OnGrid)
    ON_MESSAGE(WM_APP + 20, OnPrivate)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CTestForm::DoDataExchange(CDataExchange* dx) {
    // Binds the member to its control, so List is usable only once the window exists.
    DDX_Control(dx, IDC_LIST, List);
    DDX_Text(dx, IDC_NAME, Name);
    DDX_Check(dx, IDC_TAXABLE, Taxable);
}

BOOL CTestForm::OnInitDialog() {
    CDialog::OnInitDialog();
    Log.push_back("init");
    // Made once and kept as a member, because OnCtlColor hands it out for painting after that
    // handler has returned.
    Black.CreateSolidBrush(RGB(0, 0, 0));
    Kit.SubclassDlgItem(IDC_KIT, this);
    Kit.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(0, 0, 160));
    Kit.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(255, 255, 255));
    if (PostOnOpen) {
        PostMessage(0x8000);
        // PreTranslateMessage logs this one as "post 1:7": the offset from 0x8000, then wParam.
        PostMessage(0x8001, 7);
    }
    return TRUE;
}

BOOL CTestForm::PreTranslateMessage(MSG* msg) {
    // The range ends well below WM_APP + 20, so the message meant for OnPrivate is not caught
    // here. Returning TRUE stops a message from going further.
    if (msg->message >= 0x8000 && msg->message <= 0x8005) {
        Log.push_back("post " + std::to_string(msg->message - 0x8000) + ":" + std::to_string(msg->wParam));
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        std::string kind = msg->message == WM_KEYDOWN ? "key " : "syskey ";
        // A negative state means that the key is down. Ctrl+Shift+A is logged as "key
        // ctrl+shift+65".
        if (GetKeyState(VK_CONTROL) < 0) kind += "ctrl+";
        if (GetKeyState(VK_SHIFT) < 0) kind += "shift+";
        Log.push_back(kind + std::to_string(msg->wParam));
        // The key is logged before it is stopped; all others still reach the base class.
        if (msg->wParam == VK_F12) return TRUE;  // eaten
    }
    return CDialog::PreTranslateMessage(msg);
}

void CTestForm::OnListChanged(NMHDR* hdr, LRESULT*) {
    // The cast relies on NMHDR being the first member of the larger structure.
    auto* n = reinterpret_cast<NMLISTVIEW*>(hdr);
    Log.push_back("list changed " + std::to_string(n->iItem) + " " + std::to_string(n->uNewState));
}

void CTestForm::OnListClick(NMHDR* hdr, LRESULT*) {
    LastListClick = reinterpret_cast<NMITEMACTIVATE*>(hdr)->ptAction;
    Log.push_back("list click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
}

void CTestForm::OnListDouble(NMHDR* hdr, LRESULT*) {
    Log.push_back("list double " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
}

HBRUSH CTestForm::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (kind == CTLCOLOR_STATIC && control && control->GetDlgCtrlID() == IDC_TOTAL) {
        dc->SetTextColor(TotalText);
        // The text background is set as well as the brush, or the letters would stand on boxes of
        // another colour.
        dc->SetBkColor(RGB(0, 0, 0));
        return Black;
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

void CTestForm::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    // The Kit button is owner-drawn too, so requests for other ids must be passed on.
    if (id != IDC_DRAWN) {
        CDialog::OnDrawItem(id, item);
        return;
    }
    ++DrawnPaints;
    item->pDC->FillSolidRect(&item->rcItem, RGB(200, 0, 0));
    // Keeps the red fill visible behind the letters.
    item->pDC->SetBkMode(TRANSPARENT);
    item->pDC->SetTextColor(RGB(255, 255, 255));
    CRect r = item->rcItem;
    item->pDC->DrawText("Drawn", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

BOOL CTestForm::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    POINT at{};
    GetCursorPos(&at);
    // The pointer comes in screen coordinates and is stored relative to the form.
    ScreenToClient(&at);
    CursorAt = CPoint(at.x, at.y);
    Log.push_back("set cursor " + std::to_string(window ? window->GetDlgCtrlID() : 0) + " " + std::to_string(hitTest) +
                  " " + std::to_string(message));
    return CDialog::OnSetCursor(window, hitTest, message);
}
