#pragma once
// What customers/ holds between calls: the finder's keyboard launcher and the windows not in
// the program yet.
void ResetCustomersState();
