// Stand-ins for customer windows that are not built yet; each is replaced where it is built.
#include "customers/customer_windows.h"
