// Stand-ins for data-store steps that are not built yet; each is replaced where it is built.
#include "store/head.h"

// The client stamp is not kept yet: no other computer is ever found with this one's.
void CHead::CheckClient() {}
