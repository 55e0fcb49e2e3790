#pragma once
// What register/ holds between calls (whether the register is open, the selected line, the
// panel's buttons and pages, the entry box), and what it gives the sale engine: the choice of
// a line's modifiers.
void ResetRegisterState();
void InstallRegisterServices();
