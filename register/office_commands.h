#pragma once
// The back office's commands that the register's functions and the main window both run: the
// pay-out, opening the drawer and the shipping status. Each asks its own right.

// Tools > Pay Out: an amount and a note, stored as a pay-out; the drawer opens for it and its
// receipt prints when the store asks for one.
void PayOut();
// File > Open Drawer: counted and logged, with its slip when the store prints one.
void OpenDrawer();
// "Shipping Status": the sale chosen there becomes the current sale on the open register.
void ShowShippingStatus();
