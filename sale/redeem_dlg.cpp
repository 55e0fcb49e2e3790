/*
 * Runs the window in which a customer's points are traded for free units. The rows are built once
 * when the window opens, from costs and points that must be filled in beforehand, and from then on
 * list row n stands for Rows[n]. Clicks change the ticks and the points left, while the sale stays
 * untouched until OK. OK answers IDOK only when units were redeemed and the points stored;
 * otherwise the window closes as cancelled.
 */
#include <memory>

#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/redeem.h"
#include "sale/redeem.h"
#include "store/customers.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDescription = 22;
constexpr int kTermPrice = 26;
constexpr int kTermPoints = 157;
constexpr int kTickColumn = 0;
constexpr int kPointsColumn = 3;
constexpr int kSlotColumn = 4;
constexpr int kListPoints = 12;
constexpr COLORREF kListText = RGB(0, 0, 225);
constexpr COLORREF kListBack = RGB(255, 255, 245);
constexpr COLORREF kCellBack = RGB(255, 255, 225);

}  // namespace

BEGIN_MESSAGE_MAP(CRedeemDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_REDEEM_LIST, OnClickList)
END_MESSAGE_MAP()

CRedeemDlg::CRedeemDlg(CSale& sale, CWnd* parent) : CDialog(IDD_REDEEM, parent), Sale(sale) {}

void CRedeemDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_REDEEM_LIST, List);
}

BOOL CRedeemDlg::OnInitDialog() {
    // The base call comes first: it runs DoDataExchange, which attaches List to its control, and
    // the calls on List below need that.
    CDialog::OnInitDialog();
    const std::string face = FieldText(LocalSet.ScreenFont);
    // A negative height asks for the height of the characters and not of the cell: 12 points at 96
    // dpi give -16.
    ListFont.CreateFont(-MulDiv(kListPoints, GetScreenDpiY(), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                        PROOF_QUALITY, VARIABLE_PITCH, face.empty() ? "Arial" : face);
    List.SetFont(&ListFont);
    List.InsertColumn(kTickColumn, "", LVCFMT_CENTER, 20);
    List.InsertColumn(1, TermTable.Term(kTermDescription), LVCFMT_LEFT, 259);
    List.InsertColumn(2, TermTable.Term(kTermPrice), LVCFMT_RIGHT, 79);
    List.InsertColumn(kPointsColumn, TermTable.Term(kTermPoints), LVCFMT_RIGHT, 60);
    List.InsertColumn(kSlotColumn, "idx", LVCFMT_CENTER, 0);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.SetTextColor(kListText);
    List.SetBkColor(kListBack);
    List.SetTextBkColor(kCellBack);

    Rows = RedeemRows(Sale, RedeemCost, PointsLeft);
    for (size_t n = 0; n < Rows.size(); ++n) {
        const CRedeemRow& row = Rows[n];
        const CSaleItem& item = Sale.Items[row.Slot];
        const int at = List.InsertItem(static_cast<int>(n), "");
        List.SetItemText(at, 1, FieldText(item.Description));
        List.SetItemText(at, 2, FormatNumber(item.Price));
        List.SetItemText(at, kPointsColumn, std::to_string(row.Points));
        List.SetItemText(at, kSlotColumn, std::to_string(row.Slot));
    }
    ShowPoints();
    return TRUE;
}

void CRedeemDlg::ShowPoints() { SetDlgItemText(IDC_REDEEM_POINTS, RedeemPointsText(PointsLeft)); }

void CRedeemDlg::OnClickList(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= static_cast<int>(Rows.size())) return;
    // A refused tick changes neither the row nor the points, so the sound is the only sign of it.
    if (!ToggleRedeemRow(Rows[static_cast<size_t>(row)], PointsLeft))
        PlayChord();
    else
        List.SetItemText(row, kTickColumn, Rows[static_cast<size_t>(row)].Ticked ? "X" : "");
    ShowPoints();
}

void CRedeemDlg::OnOK() {
    // The lines change on a copy; only when the customer's points are stored does the sale
    // take them, so that no unit goes free without its points spent.
    auto changed = std::make_unique<CSale>(Sale);
    const int32_t spent = ApplyRedeemRows(*changed, Rows);
    // Zero means that nothing was ticked or that no ticked unit found a slot. The copy is dropped
    // and Offer returns false.
    if (spent == 0) {
        EndDialog(IDCANCEL);
        return;
    }
    // The points are taken off the record handed in, not off PointsLeft, which dates from the
    // opening of the window.
    const bool stored = ChangeCustomer(Sale.Customer, [spent](CCustomer& record) {
        record.Points = static_cast<int16_t>(record.Points > spent ? record.Points - spent : 0);
    });
    if (!stored) {
        AfxMessageBox("The customer's points could not be stored. Nothing was redeemed.", MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
        return;
    }
    Sale = *changed;
    CDialog::OnOK();
}
