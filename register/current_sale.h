#pragma once
// The back office's commands on the current sale that the register and Sales Control run too:
// Clear, Edit and Void This Sale, and the register's refresh after a window changed the sale.
// Each protected one checks its right and puts the level and user back.

constexpr int kRightClearSale = 80;
constexpr int kRightEditSale = 81;
constexpr int kRightVoidSale = 82;

// With the register open: its sale and its sales list shown again.
void RefreshRegisterSale();
// The open side windows that show the current sale (payment history, customer history, sale
// information) follow it.
void RefreshSideWindows();
// An open sale emptied of its items; its payments stay.
void ClearThisSale();
// A finished sale opened again for changes: its items go back to stock, its payments stay.
void EditThisSale();
// "Split Ticket" on the open sale, which the register then shows again.
void OpenSplitTicket();
// A finished sale voided for good: items back to stock, payments refunded.
void VoidThisSale();
