#pragma once
// The default printer of the computer as found at start-up: it fills the printer slots that
// name no printer, and is the default again when the program ends.
// Records the default printer's names (all empty when there is none) and copies them into
// every slot of LocalSet whose device name is empty (in memory; the file is not written).
void LoadDefaultPrinter();
// Makes the printer found at start-up the default again; nothing when there was none.
void RestoreDefaultPrinter();
