#pragma once
// What print/ holds between calls: the bar code format.
void ResetPrintState();
