#include "recon/zout_list.h"

#include "platform/format.h"
#include "store/employees.h"
#include "store/zout.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

std::vector<CZOutRow> ReadZOutRows(const CDateTime& start, const CDateTime& end) {
    std::vector<CZOutRow> rows;
    for (const CZOut& record : ReadZOutsWithin(start, end)) {
        CZOutRow row;
        row.Columns[0] = StrFormatInt("%05u", static_cast<int32_t>(record.ZOutNumber));  // %u shows it unsigned again
        row.Columns[1] = TCDB.GetName(record.Cashier);
        row.Columns[2] = FormatDateTime(record.PeriodStart, 1);
        row.Columns[3] = FormatDateTime(record.PeriodEnd, 1);
        row.Columns[4] = FormatNumber(record.Total);
        row.Columns[5] = std::to_string(record.Drawer);
        rows.push_back(std::move(row));
    }
    return rows;
}
