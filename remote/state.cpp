/*
 * Returns this state to its start: no product update marked busy, no schedule callbacks set.
 */
#include "remote/state.h"

#include "remote/jobs.h"
#include "remote/settings_multi.h"

void ResetRemoteState() {
    ProductUpdateBusy = 0;
    SetScheduleRearm({});
}
