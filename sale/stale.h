#pragma once
// Clears, among the latest 1000 invoices, every open sale with a total of 0 dated before today
// that no other register holds: it becomes an empty open sale dated now, in its place. The
// start-up of register 1 runs it; shows the progress window while it reads.
void ClearStaleEmptySales();
// Closes, over the whole invoice file, every open sale with no lines and a total of 0 that is
// dated before today and held by no other register: it is written back in place as paid and
// not open with a balance of 0. Shows the progress window while it reads.
void CloseStaleEmptySales();
