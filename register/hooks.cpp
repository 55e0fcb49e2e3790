#include "register/hooks.h"

CRegisterHooks RegisterHooks;
