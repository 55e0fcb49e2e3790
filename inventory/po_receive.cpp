/*
 * Runs two purchase order dialogs: one lets the user pick a stored order and leaves its number in
 * ChosenNumber, the other receives the order held in CurrentPO into stock. The second works on
 * that global directly, so the order has to be loaded before the window opens. Its rows are taken
 * over when a field loses focus and once more on saving, after which ReceiveLines changes stock
 * and the order file together.
 */
#include <algorithm>

#include "inventory/purchase_order.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/purchase_order.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kFormatShortDate = 0;
constexpr int kTermDescription = 22;
constexpr int kTermPONumber = 106;
constexpr int kTermReceiveOrder = 326;
constexpr const char* kNoneSelected = "No purchase order selected";
constexpr const char* kReceiveQuestion = "Update inventory with newly received PO?";

std::string Term(int n) { return TermTable.Term(n); }

CListCtrl& OrderList(CWnd* window) { return *static_cast<CListCtrl*>(window->GetDlgItem(IDC_PO_ORDER_LIST)); }

}  // namespace

// ---- find ----

BEGIN_MESSAGE_MAP(CPOFind, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_PO_ORDER_LIST, OnRowClick)
    ON_NOTIFY(NM_DBLCLK, IDC_PO_ORDER_LIST, OnRowDoubleClick)
END_MESSAGE_MAP()

CPOFind::CPOFind(CWnd* parent) : CDialog(IDD_PO_FIND, parent) {}

BOOL CPOFind::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list control exists only after the base class has built the dialog, so it is set up here
    // and not in the constructor.
    CPOFile::SetupOrderList(OrderList(this));
    return TRUE;
}

void CPOFind::OnRowClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    if (OrderList(this).GetNextItem(-1, LVNI_SELECTED) >= 0) GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CPOFind::OnRowDoubleClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    // Goes through the same check as the button, so a double click beside the rows gets the
    // message and the window stays open.
    OnOK();
}

void CPOFind::OnOK() {
    ChosenNumber = CPOFile::SelectedOrderNumber(OrderList(this));
    // 0 stands for no selection; it is never a usable order number.
    if (ChosenNumber == 0) {
        AfxMessageBox(kNoneSelected);
        return;
    }
    CDialog::OnOK();
}

// ---- receive ----

BEGIN_MESSAGE_MAP(CPOReceive, CPOLinesWindow)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_COST, IDC_PO_ROW_COST + kPORows - 1, OnLineKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_DISCOUNT, IDC_PO_ROW_DISCOUNT + kPORows - 1, OnLineKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_BO, IDC_PO_ROW_BO + kPORows - 1, OnLineKillFocus)
    ON_COMMAND(ID_PO_PRINT, OnPrint)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CPOReceive::CPOReceive(CWnd* parent) : CPOLinesWindow(IDD_PO_RECEIVE, parent) {}
CPOReceive::~CPOReceive() = default;

BOOL CPOReceive::OnInitDialog() {
    CPOLinesWindow::OnInitDialog();
    const CPOHeader& h = CurrentPO.Header;
    SetDlgItemText(IDC_PO_DESCRIPTION, FieldText(h.Description));
    SetDlgItemText(IDC_PO_NUMBER, FieldText(h.PONumber));
    SetDlgItemText(IDC_PO_CREATED, "Created " + FormatDateTime(h.Created, kFormatShortDate));
    SetDlgItemText(IDC_PO_MODIFIED, "Modified " + FormatDateTime(h.Modified, kFormatShortDate));
    SetDlgItemText(IDC_PO_DESCRIPTION_LABEL, Term(kTermDescription));
    SetDlgItemText(IDC_PO_NUMBER_LABEL, Term(kTermPONumber));
    SetWindowText(Term(kTermReceiveOrder));
    // Extensions are worked out anew before the rows show them.
    CurrentPO.UpdateTotals();
    ShowLines();
    SetScroll();
    return TRUE;
}

// A line received in full gets no new backorder; one with a backorder is received further by
// lowering it.
void CPOReceive::AfterShowLines() {
    const int top = CurrentPO.Header.TopLine;
    const int count = std::clamp<int>(CurrentPO.Header.LineCount, 0, kPOLineLimit);
    for (int r = 0; r < kPORows; ++r) {
        const int i = top + r;
        const bool shown = i >= 0 && i < count;
        // The range test comes first, so that a row below the last line never reads Lines out of
        // bounds; such rows are simply disabled.
        GetDlgItem(IDC_PO_ROW_BO + r)->EnableWindow(shown && CurrentPO.Lines[i].Received != CurrentPO.Lines[i].Ordered);
    }
}

void CPOReceive::OnLineKillFocus(UINT) { TakeRows(); }

void CPOReceive::OnPrint() { PrintPurchaseOrder(); }

void CPOReceive::OnOK() { OnSave(); }

void CPOReceive::OnSave() {
    // Moving the focus to the window makes a field still being edited lose it, which runs its
    // kill-focus handler first.
    SetFocus();
    // Discount and shipping are read only here: the total follows them before it is kept.
    TakeRows();
    // Declining leaves stock and the order file as they are, but the window still closes with
    // IDOK.
    if (AfxMessageBox(kReceiveQuestion, MB_OKCANCEL) == IDOK) {
        // Nothing is saved over an order that another register changed or whose stock could
        // not be reached: the window ends as cancelled.
        if (CurrentPO.ReceiveLines() != CPOReceipt::Received) {
            EndDialog(IDCANCEL);
            return;
        }
    }
    EndDialog(IDOK);
}

BOOL CPOReceive::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        if (msg->wParam == VK_TAB && id == IDC_PO_ROW_ITEM + kPORows - 1) return TRUE;
        // Return moves on to the next control and is used up here, so it cannot press the default
        // button and start a receipt in the middle of typing.
        if (msg->wParam == VK_RETURN) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CPOLinesWindow::PreTranslateMessage(msg);
}
