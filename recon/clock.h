#pragma once
// The time the drawer count and the Z-out go by: now, unless a test fixes it.
#include "platform/datetime.h"

CDateTime ReconNow();
// Null: the system clock again.
void SetReconClock(CDateTime (*clock)());
