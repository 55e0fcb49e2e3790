#pragma once
// Closes, over the whole invoice file, every open sale with no lines and a total of 0 that is
// dated before today: it is written back in place as paid and not open with a balance of 0.
// Shows the progress window while it reads.
void CloseStaleEmptySales();
