// Stand-ins for the documents of printing that are not built yet; each prints nothing until
// it is built where it belongs.
#include "platform/msgbox.h"
