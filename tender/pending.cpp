// Stand-ins for tender services that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "tender/card_service.h"
