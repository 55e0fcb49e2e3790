// Stand-ins for data-store steps that are not built yet; each is replaced where it is built.
#include "store/head.h"

// No client start stamp is kept yet, so no other client can be told apart.
void CHead::CheckClient() {}
