// Stand-ins for steps that are not built yet; each is replaced where it is built.

#include "products/add_on_select.h"
#include "register/mod_select.h"
#include "sale/sale.h"

// The register's modifier choice: nothing is chosen.
void CModSelect::SelectModifiers(CSale&, int16_t) {}

// The add-on picker: nothing is chosen.
int16_t CAddModSel::AddChosenAddOns(CSale&, uint8_t, uint16_t) { return -1; }

