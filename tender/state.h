#pragma once
// What tender/ holds between calls: the card processor's settings, the last swiped card, the
// sale the tender windows tender, the payments' share of its taxes, and the card service a
// caller installed.
void ResetTenderState();
