/*
 * Runs a touch window with one list that three queries fill in turn: products out of stock,
 * products low in stock, and those matching the search text. Each button's handler replaces the
 * rows through Show and then returns the focus to the search box, where Enter or Tab starts a
 * search as the find button does. Printing reads the rows back from the list, so it prints the
 * result of whichever query ran last.
 */
#include "reports/inventory_out_list.h"

#include <vector>

#include "platform/keyboard.h"
#include "products/low_stock.h"
#include "reportview/reportprinter.h"
#include "resources/staff_windows.h"
#include "resources/touch_pictures.h"
#include "store/head.h"
#include "terms/datetext.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermItem = 70;
constexpr int kTermDescription = 22;
constexpr int kTermStock = 20;
constexpr int kTermPrice = 26;
constexpr int kTermPrint = 134;
constexpr int kTermLow = 447;
constexpr int kTermOut = 448;
constexpr int kTermClose = 49;
constexpr int kTermFind = 209;
constexpr int kTermProduct = 44;
constexpr COLORREF kListColour = RGB(245, 255, 255);
constexpr int kButtonPicture = 32;
constexpr uint8_t kPrintWidths[kReportColumns] = {14, 24, 8, 8, 8, 8, 8, 8, 8, 8};
constexpr uint8_t kPrintAligns[kReportColumns] = {0, 0, 2, 2, 2, 2, 2, 0, 2, 2};

std::string Two(int first, int second) { return TermTable.Term(first) + " " + TermTable.Term(second); }

template <class List>
void Show(List& list, const std::vector<CLowStockRow>& rows) {
    list.DeleteAllItems();
    for (const CLowStockRow& r : rows) {
        // The list keeps its rows in Item# order: each goes to its place.
        const int at = list.InsertItem(list.GetItemCount(), r.ItemNumber);
        // The other cells must use the returned index, as the new row need not be the last one.
        list.SetItemText(at, 1, r.Description);
        list.SetItemText(at, 2, r.Stock);
        list.SetItemText(at, 3, r.Price);
    }
}

}  // namespace

// Tabs part the cells and a newline ends each row. Longer texts lose their end and shorter ones
// stay whole: an item number of 16 characters keeps its first 13. Whatever header and body held is
// replaced, and with no rows the body is empty.
void BuildOutListPrint(const std::vector<COutListRow>& rows, std::string& header, std::string& body) {
    header = TermTable.Term(kTermItem) + "\t" + TermTable.Term(kTermDescription) + "\t" + TermTable.Term(kTermStock) +
             "\t" + TermTable.Term(kTermPrice) + "\n";
    body.clear();
    for (const COutListRow& r : rows)
        body += r.ItemNumber.substr(0, 13) + "\t" + r.Description.substr(0, 25) + "\t" + r.Stock.substr(0, 8) + "\t" +
                r.Price.substr(0, 9) + "\n";
}

BEGIN_MESSAGE_MAP(CInventoryOutList, CDialog)
    ON_BN_CLICKED(IDC_OS_OUT, OnOut)
    ON_BN_CLICKED(IDC_OS_LOW, OnLow)
    ON_BN_CLICKED(IDC_OS_FIND, OnFind)
    ON_BN_CLICKED(IDC_OS_PRINT, OnPrint)
    ON_STN_CLICKED(IDC_OS_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CInventoryOutList::CInventoryOutList(CWnd* parent) : CDialog(IDD_INVENTORY_OUT, parent) {}
CInventoryOutList::~CInventoryOutList() = default;

BOOL CInventoryOutList::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_OS_LIST, this);
    struct CColumn { int Term, Width, Format; };
    const CColumn columns[] = {{kTermItem, 88, LVCFMT_LEFT}, {kTermDescription, 230, LVCFMT_LEFT},
                               {kTermStock, 52, LVCFMT_RIGHT}, {kTermPrice, 70, LVCFMT_RIGHT}};
    int n = 0;
    for (const CColumn& c : columns) List.InsertColumn(n++, TermTable.Term(c.Term), c.Format, c.Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    struct CPicture { int Button; UINT Icon; int Label; std::string Text; };
    const CPicture pictures[] = {
        {IDC_OS_FIND, IDI_OS_FIND, IDC_OS_FIND_LABEL, TermTable.Term(kTermFind)},
        {IDC_OS_PRINT, IDI_OS_PRINT, IDC_OS_PRINT_LABEL, TermTable.Term(kTermPrint)},
        {IDC_OS_LOW, IDI_OS_LOW, IDC_OS_LOW_LABEL, Two(kTermLow, kTermStock)},
        {IDC_OS_OUT, IDI_OS_OUT, IDC_OS_OUT_LABEL, Two(kTermStock, kTermOut)},
        {IDOK, IDI_OS_OK, IDC_OS_OK_LABEL, TermTable.Term(kTermClose)},
    };
    n = 0;
    // Buttons has five places, filled in this order; a sixth picture needs a larger array in the
    // class, or it would be written past the end.
    for (const CPicture& p : pictures) {
        Buttons[n].SubclassDlgItem(p.Button, this);
        Buttons[n].SetIcon(p.Icon, kButtonPicture, kButtonPicture);
        ++n;
        SetDlgItemText(p.Label, p.Text);
    }
    ShowKeyboardPicture(this, IDC_OS_KEYBOARD);
    // Comes last, since it needs the list's columns and leaves the focus in the search box.
    OnOut();
    return FALSE;  // the focus is in the search box
}

BOOL CInventoryOutList::PreTranslateMessage(MSG* msg) {
    // Tab or Enter in the search box finds; the dialog does not see them.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_TAB)) {
        // The keys are taken only while the search box has the focus; on a button or in the list
        // they reach the dialog as usual.
        CWnd* focus = GetFocus();
        if (focus && focus->GetDlgCtrlID() == IDC_OS_SEARCH) {
            OnFind();
            // TRUE marks the key as handled, so Enter does not also act as OK and close the
            // window.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CInventoryOutList::OnOut() {
    SetWindowText(Two(kTermStock, kTermOut));
    Show(List, OutOfStockRows());
    // A click leaves the focus on the button; without this, Enter and Tab would no longer start a
    // search.
    GetDlgItem(IDC_OS_SEARCH)->SetFocus();
}

void CInventoryOutList::OnLow() {
    Show(List, LowStockRows());
    GetDlgItem(IDC_OS_SEARCH)->SetFocus();
}

void CInventoryOutList::OnFind() {
    SetWindowText(Two(kTermFind, kTermProduct));
    Show(List, ItemTextRows(GetDlgItemText(IDC_OS_SEARCH)));
    GetDlgItem(IDC_OS_SEARCH)->SetFocus();
}

void CInventoryOutList::OnKeyboard() {
    OpenOnScreenKeyboard();
    // The focus must return to the search box for the on-screen keys to be typed there.
    GetDlgItem(IDC_OS_SEARCH)->SetFocus();
}

void CInventoryOutList::OnPrint() {
    std::vector<COutListRow> rows;
    // Reads the four columns back in the order in which COutListRow declares its fields; the
    // braces rely on that order.
    for (int row = 0; row < List.GetItemCount(); ++row)
        rows.push_back({List.GetItemText(row, 0), List.GetItemText(row, 1), List.GetItemText(row, 2),
                        List.GetItemText(row, 3)});
    std::string header, body;
    BuildOutListPrint(rows, header, body);
    const std::string title =
        "\nInventory Report\n" + ReportLeadLine() + "\n" + FormatDateTime(CDateTime::Now(), 2) + "\n\n";
    PrintReport(header, body, kPrintWidths, kPrintAligns, title, false);
}

void RunInventoryOutList() {
    CInventoryOutList list;
    list.DoModal();
}
