// Stand-ins for product windows that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "products/add_on_select.h"
#include "products/product_edit.h"
#include "products/product_wizard.h"
#include "products/vendor_info.h"

// The supplier window: nothing is added yet.
int EditSuppliers(CWnd*) { return IDCANCEL; }

// The add-on picker and a line's add-ons: nothing is chosen.
int16_t CAddModSel::AddChosenAddOns(CSale&, uint8_t, uint16_t) { return -1; }
void CAddModSel::EditLineAddOns(CSale&, int16_t) {}

// The new-product wizard: the product editor on a new product; no matrix is ever made.
uint16_t RunProductWizard(CWnd* parent) {
    CProductEdit edit(parent);
    edit.OpenNew();
    edit.DoModal();
    return 0;
}
