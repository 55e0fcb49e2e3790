#include "restaurant/state.h"

#include "restaurant/split_ticket.h"

void ResetRestaurantState() { RunSplitTicket = nullptr; }
