// Stand-ins for tender services that are not built yet; each is replaced where it is built.
#include "tender/card_setup.h"
#include "tender/giftcards.h"

// The gift card store: until it is built no card is found.
int CGiftCard::FindById(uint16_t, bool) { return 1; }
int CGiftCard::FindByNumber(const std::string&, bool) { return 1; }

// The card processing setup window: until it is built the settings stay as they are.
void RunCardProcessingSetup(CWnd*, int) {}
