#pragma once
// What products/ holds between calls: Quick Add's keyboard launcher and the last picture shown.
void ResetProductsState();
