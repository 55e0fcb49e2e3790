/*
 * Resets the on-screen keyboard's launcher by setting it to null.
 */
#include "input/state.h"

#include "input/keyboard.h"

void ResetInputState() { SetOnScreenKeyboard(nullptr); }
