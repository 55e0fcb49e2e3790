// Stand-ins for product windows that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "products/product_wizard.h"
#include "products/vendor_info.h"

// The supplier window: nothing is added yet.
int EditSuppliers(CWnd*) { return IDCANCEL; }

// The case, bulk and kit definitions: nothing is made yet.
void DefineCaseProduct(CWnd*) { AfxMessageBox("This is not available yet."); }
void DefineBulkProduct(CWnd*) { AfxMessageBox("This is not available yet."); }
void DefineKitProduct(CWnd*) { AfxMessageBox("This is not available yet."); }
