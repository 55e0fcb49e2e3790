#pragma once
// What tender/ holds between calls: the card processor's settings, the last swiped card, the
// sale the tender windows tender, and the tender windows and card service a caller installed.
void ResetTenderState();
