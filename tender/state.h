#pragma once
// What tender/ holds between calls: the card processor's settings, the last swiped card and
// the sale the tender windows tender.
void ResetTenderState();
