#pragma once
// What terms/ holds between calls: the term table read last.
void ResetTermsState();
