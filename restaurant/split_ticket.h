#pragma once
// "Split Ticket" on the current sale; what opens it is greyed while it is not available.
void RunSplitTicket();
bool SplitTicketAvailable();
