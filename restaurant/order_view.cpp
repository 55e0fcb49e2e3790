/*
 * Prepares the ticket window for one station. The caller sets Station before running the dialog,
 * because OnInitDialog reads it once for the title and the label.
 */
#include "restaurant/order_view.h"

#include "resources/order_view.h"
#include "terms/termtable.h"

namespace {

constexpr int kKitchenTerm = 457;
constexpr int kBarTerm = 458;

struct CTicketColumn {
    const char* Heading;
    int Width;
};
const CTicketColumn kColumns[] = {{"Ticket", 80}, {"Table", 80}, {"Time", 90}, {"Items", 340}};

}  // namespace

// Any station number other than kStationBar gets the kitchen's term.
std::string StationName(uint8_t station) {
    return TermTable.Term(station == kStationBar ? kBarTerm : kKitchenTerm);
}

COrderViewRest::COrderViewRest(CWnd* parent) : CDialog(IDD_ORDER_VIEW, parent) {}

BOOL COrderViewRest::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string name = StationName(Station);
    SetWindowText(name);
    SetDlgItemText(IDC_OV_STATION, name);
    // Tickets has no window until it is attached here, so the columns and styles must come after.
    Tickets.SubclassDlgItem(IDC_OV_TICKETS, this);
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
        Tickets.InsertColumn(c, kColumns[c].Heading, LVCFMT_LEFT, kColumns[c].Width);
    Tickets.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return TRUE;
}
