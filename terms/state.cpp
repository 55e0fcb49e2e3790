/*
 * Resets the module by emptying the term table and its baseline.
 */
#include "terms/state.h"

#include "terms/termtable.h"

void ResetTermsState() { ForgetTermTable(); }
