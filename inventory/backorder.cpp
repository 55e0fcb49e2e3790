/*
 * Lets the user split each line of the current sale between backorder and shipping now, then ships
 * it. Only the backorder is stored: the ship-now figure is worked out from it by ShipNowQty, so an
 * edit in either column ends up in QtyBackordered. Edits go straight into CurrentSale when a box
 * loses the focus, and all visible rows are then redrawn. OnOK prints, takes the stock and saves,
 * while OnCancel restores the backorders copied at opening.
 */
#include "inventory/backorder.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/msgbox.h"
#include "platform/scrollbar.h"
#include "platform/text.h"
#include "resources/backorder.h"
#include "sale/sale.h"
#include "sale/stock_updates.h"
#include "store/head.h"
#include "store/products.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermOrder = 92;
constexpr int kTermInventory = 139;
constexpr int kTermShipped = 394;
constexpr int kTermBackorders = 391;
constexpr int kTermShip = 392;
constexpr int kPackingListSlot = 1;
constexpr const char* kShipQuestion = "Print packing list and remove shipping items from inventory?";

// A sale line with an empty item number is a free slot; it is shown blank and its boxes are
// disabled.
bool InUse(const CSaleItem& item) { return item.ItemNumber[0] != '\0'; }

}  // namespace

float ShipNowQty(const CSaleItem& item) { return item.Qty - item.QtyTaken - item.QtyBackordered; }

// The limit is tested through ShipNowQty, which goes negative when too much is held back. With Qty
// 10 and QtyTaken 4, a backorder of 8 gives -2, so it is cut to 6 and true is returned. If more
// was taken than ordered, the result is 0.
bool SetBackorderQty(CSaleItem& item, float backorder) {
    item.QtyBackordered = std::max(0.0f, backorder);
    if (ShipNowQty(item) >= 0) return false;
    item.QtyBackordered = std::max(0.0f, item.Qty - item.QtyTaken);
    return true;
}

// With Qty 10 and QtyTaken 4, shipping 2 leaves 4 on backorder. Shipping 9 would leave -3, which
// becomes 0, so ShipNowQty then gives 6 and not the 9 typed.
void SetShipNowQty(CSaleItem& item, float shipNow) {
    item.QtyBackordered = item.Qty - item.QtyTaken - std::max(0.0f, shipNow);
    if (item.QtyBackordered < 0) item.QtyBackordered = 0;
}

bool ShipSaleNow(CSale& sale) {
    // Stock is taken before the save so that the stored sale includes the quantities just marked
    // as shipped.
    const bool taken = UpdateStock(sale);
    (void)sale.Save();  // a sale that cannot be stored now is stored by its next save
    return taken;
}

// The edit boxes of a column need consecutive ids: row r is the column's first id plus r, both in
// these ranges and in ShowRow.
BEGIN_MESSAGE_MAP(CBackorder, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BO_ROW_BACKORDER, IDC_BO_ROW_BACKORDER + kBackorderRows - 1,
                     OnBackorderKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BO_ROW_SHIP, IDC_BO_ROW_SHIP + kBackorderRows - 1, OnShipKillFocus)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_BO_ROW_BACKORDER, IDC_BO_ROW_BACKORDER + kBackorderRows - 1, OnRowSetFocus)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_BO_ROW_SHIP, IDC_BO_ROW_SHIP + kBackorderRows - 1, OnRowSetFocus)
    ON_BN_CLICKED(IDC_BO_AUTO, OnAutoCalculate)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CBackorder::CBackorder(CWnd* parent, std::function<void(int)> printSale)
    : CDialog(IDD_BACKORDER, parent), PrintSale(std::move(printSale)) {}
CBackorder::~CBackorder() = default;

BOOL CBackorder::OnInitDialog() {
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_BO_AUTO, Head.AutoBackorderQuantities ? BST_CHECKED : BST_UNCHECKED);
    SetWindowText(TermTable.Term(kTermBackorders));
    SetDlgItemText(IDC_BO_HEAD_ORDER, TermTable.Term(kTermOrder));
    SetDlgItemText(IDC_BO_HEAD_STOCK, TermTable.Term(kTermInventory));
    SetDlgItemText(IDC_BO_HEAD_SHIPPED, TermTable.Term(kTermShipped));
    SetDlgItemText(IDC_BO_HEAD_BACKORDER, TermTable.Term(kTermBackorders));
    SetDlgItemText(IDC_BO_HEAD_SHIP, TermTable.Term(kTermShip));
    TopLine = 0;
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_BO_SCROLL));
    bar->SetScrollRange(0, kSaleItems - 1);
    bar->SetScrollPos(0);
    for (int i = 0; i < kSaleItems; ++i) {
        const CSaleItem& item = CurrentSale.Items[i];
        BackorderedAtOpen[i] = item.QtyBackordered;
        CProduct product;
        // Stock is read once for display and is not refreshed while the window is open. A free
        // line, or a product that cannot be read, shows 0.
        Stock[i] = InUse(item) && product.ReadByNumber(item.Product) ? product.Stock : 0.0f;
    }
    // Set only after the arrays are filled: until then the kill-focus handlers ignore the boxes,
    // which do not yet hold the sale's quantities.
    Ready = true;
    ShowRows();
    return TRUE;
}

// Keeps the first line index within the sale. Top() + r can still run past the end, so callers
// test it against kSaleItems.
int CBackorder::Top() const { return std::clamp(TopLine, 0, kSaleItems - 1); }

void CBackorder::ShowRow(int r) {
    const int i = Top() + r;
    const bool shown = i < kSaleItems && InUse(CurrentSale.Items[i]);
    const CSaleItem* item = shown ? &CurrentSale.Items[i] : nullptr;
    SetDlgItemText(IDC_BO_ROW_ORDER + r, item ? FormatQty(item->Qty) : "");
    SetDlgItemText(IDC_BO_ROW_STOCK + r, item ? FormatQty(Stock[i]) : "");
    SetDlgItemText(IDC_BO_ROW_SHIPPED + r, item ? FormatQty(item->QtyTaken) : "");
    SetDlgItemText(IDC_BO_ROW_BACKORDER + r, item ? FormatQty(item->QtyBackordered) : "");
    SetDlgItemText(IDC_BO_ROW_SHIP + r, item ? FormatQty(ShipNowQty(*item)) : "");
    SetDlgItemText(IDC_BO_ROW_DESCRIPTION + r, item ? FieldText(item->Description) : "");
    GetDlgItem(IDC_BO_ROW_BACKORDER + r)->EnableWindow(shown);
    GetDlgItem(IDC_BO_ROW_SHIP + r)->EnableWindow(shown);
}

void CBackorder::ShowRows() {
    const bool ready = Ready;
    Ready = false;  // filling the boxes is not the user leaving them
    for (int r = 0; r < kBackorderRows; ++r) ShowRow(r);
    Ready = ready;
}

void CBackorder::TakeBackorders() {
    bool chord = false;
    for (int r = 0; r < kBackorderRows; ++r) {
        const int i = Top() + r;
        if (i >= kSaleItems || !InUse(CurrentSale.Items[i])) continue;
        // The call stands before || chord so that it runs for every row; the other way round, rows
        // after the first cut would be skipped. However many rows are cut, the chord sounds once.
        chord = SetBackorderQty(CurrentSale.Items[i], ParseNumber(GetDlgItemText(IDC_BO_ROW_BACKORDER + r))) || chord;
    }
    if (chord) PlayChord();
}

void CBackorder::OnBackorderKillFocus(UINT) {
    if (!Ready) return;
    TakeBackorders();
    ShowRows();
}

// Unlike a backorder that is too large, a ship-now quantity past the limit is cut without a chord;
// the redraw shows the quantity that was accepted.
void CBackorder::OnShipKillFocus(UINT) {
    if (!Ready) return;
    for (int r = 0; r < kBackorderRows; ++r) {
        const int i = Top() + r;
        if (i >= kSaleItems || !InUse(CurrentSale.Items[i])) continue;
        SetShipNowQty(CurrentSale.Items[i], ParseNumber(GetDlgItemText(IDC_BO_ROW_SHIP + r)));
    }
    ShowRows();
}

// Selects the whole quantity, so that typing replaces it.
void CBackorder::OnRowSetFocus(UINT id) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id)))) edit->SetSel(0, -1);
}

void CBackorder::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (!bar || bar->GetDlgCtrlID() != IDC_BO_SCROLL) return;
    int top = TopLine;
    switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= 5; break;
    case SB_PAGEDOWN: top += 5; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<int>(pos); break;
    default: return;
    }
    // The last line may be scrolled up to the first row, leaving the rows below it blank. A page
    // up from 3 gives -2, which becomes 0.
    TopLine = std::clamp(top, 0, kSaleItems - 1);
    bar->SetScrollPos(TopLine);
    ShowRows();
}

// Only this byte changes: the rest of the stored settings may be another register's.
void CBackorder::OnAutoCalculate() {
    const bool on = IsDlgButtonChecked(IDC_BO_AUTO) == BST_CHECKED;
    (void)ChangeHead([on](CHead& head) { head.AutoBackorderQuantities = on ? 1 : 0; });
}

void CBackorder::OnOK() {
    if (AfxMessageBox(kShipQuestion, MB_YESNO) != IDYES) return;
    // The list is printed before shipping, because ShipSaleNow marks the quantities as shipped and
    // they would no longer count as shipping now.
    if (PrintSale) PrintSale(kPackingListSlot);
    TakeBackorders();
    if (!ShipSaleNow(CurrentSale)) AfxMessageBox(kStockNotTaken);
    CDialog::OnOK();
}

// Nothing typed here outlives the window unless OK ships it.
void CBackorder::OnCancel() {
    // Restores all lines, not just the visible ones, since rows scrolled out of view may have been
    // edited too.
    for (int i = 0; i < kSaleItems; ++i) CurrentSale.Items[i].QtyBackordered = BackorderedAtOpen[i];
    CDialog::OnCancel();
}

// Enter moves to the next control, and leaving a quantity box is what takes its number. Without
// this, Enter in a box would act as the dialog's default button. On OK and in the two excepted
// boxes Enter keeps its normal effect.
BOOL CBackorder::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        if (id != IDOK && id != IDC_BO_NOTES && id != IDC_BO_MESSAGE) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// The result of DoModal is not needed: by the time it returns, the window has either shipped the
// sale or put the backorders back. An empty printSale skips the printing.
void RunBackorder(const std::function<void(int slot)>& printSale) {
    CBackorder window(nullptr, printSale);
    window.DoModal();
}
