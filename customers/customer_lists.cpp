/*
 * Builds the rows of two customer lists, the balances and the bad checks, and puts them into list
 * controls. Each row builder works without a window, and its fill function hands the rows to the
 * control. For bad checks the row texts and the customer ids travel in two vectors matched by
 * position, so both have to grow together.
 */
#include "customers/customer_lists.h"

#include "platform/controls.h"
#include "platform/text.h"
#include "store/badchecks.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

std::vector<CCustomerListRow> CustomerBalanceRows() {
    std::vector<CCustomerListRow> rows;
    for (const CCustomerBalance& owing : CustomersWithBalance()) {
        std::string amount = owing.Balance > 0 ? FormatNumber(owing.Balance) : "<" + FormatNumber(-owing.Balance) + ">";
        rows.push_back({owing.Name, amount, owing.Company, std::to_string(owing.Id)});
    }
    return rows;
}

void FillCustomerListWithBalance(CListCtrl& list) { FillCustomerRows(list, CustomerBalanceRows()); }

bool BadCheckRows(uint16_t customerId, std::vector<CBadCheckRow>& rows, std::vector<uint16_t>* ids) {
    std::vector<CBadCheck> checks;
    if (!ReadBadChecks(customerId, checks)) return false;
    // The file is closed before the customer names are looked up in the customer store.
    rows.clear();
    // Cleared only after the read succeeded: on a failure both vectors keep what they held.
    if (ids) ids->clear();
    for (const CBadCheck& check : checks) {
        if (ids) ids->push_back(check.CustomerId);
        rows.push_back({
            CustomerNameById(check.CustomerId),
            std::to_string(check.CheckNumber),
            FormatNumber(check.Amount),
            FormatDateTime(check.Date, 0),
            std::to_string(check.RecordNumber),
            FieldText(check.Cashier),
            FieldText(check.SalesStaff),
        });
    }
    return true;
}

bool FillBadCheckList(CListCtrl& list, uint16_t customerId) {
    std::vector<CBadCheckRow> rows;
    std::vector<uint16_t> ids;
    if (!BadCheckRows(customerId, rows, &ids)) return false;
    list.DeleteAllItems();
    for (size_t n = 0; n < rows.size(); ++n) {
        const CBadCheckRow& row = rows[n];
        // Each row goes to the top; the windows' lists sort by the customer column.
        const int item = list.InsertItem(0, row[0]);
        // A row that could not be inserted is passed over whole. Its id goes with it, because ids
        // is indexed by n, not by the item number.
        if (item < 0) continue;
        list.SetItemData(item, ids[n]);
        for (int column = 1; column < kBadCheckColumns; ++column) list.SetItemText(item, column, row[column]);
    }
    return !rows.empty();
}
