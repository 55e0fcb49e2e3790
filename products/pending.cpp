// Stand-ins for product windows that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "products/category.h"

// The lookup-list editor: nothing is added yet.
int EditLookupList(int, CWnd*) { return IDCANCEL; }
