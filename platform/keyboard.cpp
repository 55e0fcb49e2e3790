/*
 * Holds one process-wide callback and calls it when set.
 */
#include "platform/keyboard.h"

namespace {

void (*Open)() = nullptr;

}  // namespace

void SetOnScreenKeyboard(void (*open)()) { Open = open; }

void OpenOnScreenKeyboard() {
    if (Open) Open();
}
