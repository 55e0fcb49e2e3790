// Stand-ins for product windows that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "products/product_edit.h"
#include "products/linked_windows.h"
#include "products/product_wizard.h"

// The new-product wizard: the product editor on a new product; no matrix is ever made.
uint16_t RunProductWizard(CWnd* parent) {
    CProductEdit edit(parent);
    edit.OpenNew();
    edit.DoModal();
    return 0;
}

// The parts window: not built yet.
bool ChooseKitParts(CWnd*, uint8_t&, uint16_t*, float*) {
    AfxMessageBox("This is not available yet.");
    return false;
}
