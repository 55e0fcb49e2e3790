/*
 * Fills the global hook table during static initialization, the panel's hooks first and then the
 * entry box's.
 */
#include "register/hooks.h"

#include "register/entry.h"
#include "register/panel.h"

CRegisterHooks BuiltRegisterHooks() {
    CRegisterHooks hooks;
    FillPanelHooks(hooks);
    FillEntryHooks(hooks);
    return hooks;
}

CRegisterHooks RegisterHooks = BuiltRegisterHooks();
