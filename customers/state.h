#pragma once
// What customers/ holds between calls: the finder's keyboard launcher.
void ResetCustomersState();
