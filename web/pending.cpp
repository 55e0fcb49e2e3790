// Stand-ins for web steps that are not built yet; each is replaced where it is built.
#include "platform/msgbox.h"
#include "web/amazon.h"
#include "web/webgen.h"

// The web generator is not built: there are no settings to read.
CWebGenSettings WebGenSettings;
bool CWebGenSettings::Load() { return true; }

// The online store search: nothing is chosen.
CAmazon::CAmazon(CWnd*) {}
int CAmazon::DoModal() { return IDCANCEL; }
