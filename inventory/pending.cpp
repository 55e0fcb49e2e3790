// Stand-ins for inventory windows that are not built yet; each is replaced where it is built.
#include "inventory/vendor_info.h"
#include "platform/msgbox.h"

// The supplier window: nothing is added yet.
int EditSuppliers(CWnd*) { return IDCANCEL; }
