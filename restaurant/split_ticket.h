#pragma once
// "Split Ticket" on the current sale; null while the window is not in the program, and what
// opens it is greyed until then.
extern void (*RunSplitTicket)();
