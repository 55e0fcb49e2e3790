#pragma once
// What restaurant/ holds between calls: the split-ticket window, not in the program yet.
void ResetRestaurantState();
