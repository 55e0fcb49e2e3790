#pragma once
// What input/ holds between calls: the on-screen keyboard's launcher.
void ResetInputState();
