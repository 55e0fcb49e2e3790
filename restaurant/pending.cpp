// Stand-ins for restaurant steps that are not built yet; each is replaced where it is built.
#include <string>

#include "platform/msgbox.h"
#include "restaurant/split_ticket.h"
#include "restaurant/table_layout.h"

// Marking a table as ordered: no table changes yet.
void MarkTableOrdered(uint8_t) {}

// The tables' own slots are not laid out yet: a table is named by its number.
std::string CTableLayout::TableName(uint8_t table) const { return std::to_string(table); }
int CTableLayout::TableSection(uint8_t) const { return 0; }

// The split ticket window: not in the program yet.
void RunSplitTicket() { AfxMessageBox("This is not available yet."); }
bool SplitTicketAvailable() { return false; }
