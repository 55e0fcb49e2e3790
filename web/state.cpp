/*
 * Returns the web settings in memory to their defaults, without saving.
 */
#include "web/state.h"

#include "web/webgen.h"

void ResetWebState() {
    WebGenSettings = CWebGenSettings();
}
