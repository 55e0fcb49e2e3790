// Stand-ins for web steps that are not built yet; each is replaced where it is built.
#include "web/webgen.h"

// The web generator is not built: there are no settings to read.
CWebGenSettings WebGenSettings;
bool CWebGenSettings::Load() { return true; }
