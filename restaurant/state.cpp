#include "restaurant/state.h"

// The restaurant keeps nothing between sales yet.
void ResetRestaurantState() {}
