#pragma once
// The card processing setup window, for the card processor link of mode 0 (the file exchange
// program) or 1 (the terminal): the "Process Credit Cards" switch among its settings.
class CWnd;

constexpr int kCardSetupPCCharge = 0;
constexpr int kCardSetupHypercom = 1;

// Runs the window modally; its settings are saved when it closes with OK.
void RunCardProcessingSetup(CWnd* parent, int mode);
