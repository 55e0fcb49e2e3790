// Stand-ins for inventory windows and stock reports that are not built yet; each is replaced where it is built.
#include "inventory/backorder.h"
#include "inventory/purchase_order.h"
#include "inventory/stock_reports.h"
#include "inventory/store_inventory.h"
#include "platform/msgbox.h"

// The backorders window: nothing changes.
void RunBackorder() {}

// Purchase orders are not kept yet: none is found, none is stored, the windows end as cancelled.
CPOFile CurrentPO;
bool CPOFile::Load(uint16_t) { return false; }
bool CPOFile::Save(CPOIndexHeader&) { return false; }
bool CPOFile::Create(CPOIndexHeader&) { return false; }
CPOFind::CPOFind(CWnd*) {}
intptr_t CPOFind::DoModal() { return IDCANCEL; }
CPOEdit::CPOEdit(CWnd*) {}
intptr_t CPOEdit::DoModal() { return IDCANCEL; }
CPOReceive::CPOReceive(CWnd*) {}
intptr_t CPOReceive::DoModal() { return IDCANCEL; }

// The multi-store inventory view is not built: it says so and changes nothing.
void RunStoreInventory(const std::string&) { AfxMessageBox("This is not available yet."); }
