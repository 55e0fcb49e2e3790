#include <string>

#include "restaurant/table_layout.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDineIn = 444;
constexpr int kTermDriveThru = 207;
constexpr int kTermTakeOut = 201;
constexpr int kTermDelivery = 202;
constexpr int kTermPickUp = 203;

}  // namespace

std::string GetTableName(uint8_t table) {
    switch (table) {
    case 0: return TermTable.Term(kTermDineIn);
    case 252: return TermTable.Term(kTermDriveThru);
    case 253: return TermTable.Term(kTermTakeOut);
    case 254: return TermTable.Term(kTermDelivery);
    case 255: return TermTable.Term(kTermPickUp);
    default: break;
    }
    CTableLayout layout;
    (void)layout.Load();  // without a stored layout the table keeps its default name
    return layout.TableName(table);
}

int GetTableSection(uint8_t table) {
    CTableLayout layout;
    (void)layout.Load();  // without a stored layout no table is placed
    return layout.TableSection(table);
}
