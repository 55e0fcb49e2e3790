#include "tender/pccharge.h"

#include <cstring>

#include "platform/file.h"
#include "store/localset.h"

CPCChargeSet PCChargeSettings;

CPCChargeSet::CPCChargeSet() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    TimeoutSeconds = kDefaultProcessorTimeout;
}

int CPCChargeSet::Load() {
    CFile file;
    // Settings another register is saving are waited for, never replaced by the defaults.
    int cause = LocalSet.OpenFile(file, LocalSet.GetFileName("PPC"), OpenFlags::ReadShared);
    if (cause == FileCause::NotFound) return WriteDefaults();
    if (cause != 0) return cause;
    file.Read(this, sizeof *this);  // a shorter file fills only what it holds
    return 0;
}

int CPCChargeSet::WriteDefaults() {
    CFile file;
    bool created = false;
    int cause = LocalSet.OpenOrCreate(
        file, LocalSet.GetFileName("PPC"), OpenFlags::ReadWrite,
        [this](CFile& made) { return made.Write(this, sizeof *this) && made.Flush(); }, &created);
    if (cause != 0) return cause;
    if (!created) {
        file.SeekToBegin();
        file.Read(this, sizeof *this);
    }
    return 0;
}
