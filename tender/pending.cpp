// Stand-ins for tender services that are not built yet; each is replaced where it is built.
#include "tender/giftcards.h"

// The gift card store: until it is built no card is found.
int CGiftCard::FindById(uint16_t, bool) { return 1; }
int CGiftCard::FindByNumber(const std::string&, bool) { return 1; }
