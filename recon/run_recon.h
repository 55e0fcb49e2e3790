#pragma once
// The reconciliation commands of the menus and the register: the day's reconciliation, the
// Z-out and the Z-out history. Each asks the closing reports' right.

enum class Reconciliation { Daily, ZOut, History };

void RunReconciliation(Reconciliation kind);
