#pragma once
// The register's sounds, shared by every window. They live beside the local settings, whose
// mute flag they follow.
#include <cstdint>

// Sounds; all three are silent on a register whose local settings mute them.
// A tone of frequency hertz for milliseconds; returns when it has ended.
void SoundBeep(int32_t frequency, int32_t milliseconds);
// The system sounds "Ding" (a step that succeeded) and "chord" (one that failed); return at once.
void PlayDing();
void PlayChord();
