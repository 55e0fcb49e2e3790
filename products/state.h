#pragma once
// What products/ holds between calls: Quick Add's keyboard launcher.
void ResetProductsState();
