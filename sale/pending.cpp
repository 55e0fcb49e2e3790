// Stand-ins for steps that are not built yet; each is replaced where it is built.

#include "platform/msgbox.h"
#include "print/product_labels.h"
#include "products/add_on_select.h"
#include "products/inv_find.h"
#include "products/list_db.h"
#include "register/mod_select.h"
#include "sale/sale.h"
#include "web/amazon.h"

// The register's modifier choice: nothing is chosen.
void CModSelect::SelectModifiers(CSale&, int16_t) {}

// The add-on picker: nothing is chosen.
int16_t CAddModSel::AddChosenAddOns(CSale&, uint8_t, uint16_t) { return -1; }

// Changing a line's modifiers and add-ons: nothing is chosen.
void CModSelect::ChangeModifiers(CSale&, int16_t) {}
void CAddModSel::EditLineAddOns(CSale&, int16_t) {}

// The other product finders and the online store search: nothing is chosen.
CListDB::CListDB(CWnd*) {}
int CListDB::DoModal() { return IDCANCEL; }
CInvFind::CInvFind(CWnd*) {}
int CInvFind::DoModal() { return IDCANCEL; }
CAmazon::CAmazon(CWnd*) {}
int CAmazon::DoModal() { return IDCANCEL; }

// Product labels: nothing is printed.
void PrintListedProductLabels(const CListCtrl&, int) {}
