#include "store/sounds.h"

#include "platform/sound.h"
#include "store/localset.h"

namespace {
// Read at every call: the General Settings window may have changed it.
bool Muted() { return LocalSet.ListFlags & kListMuteSound; }
}  // namespace

void SoundBeep(int32_t frequency, int32_t milliseconds) {
    if (Muted()) return;
    GetSoundService().Beep(frequency, milliseconds);
}

void PlayDing() {
    if (Muted()) return;
    GetSoundService().PlayAlias("Ding");
}

void PlayChord() {
    if (Muted()) return;
    GetSoundService().PlayAlias("chord");
}
