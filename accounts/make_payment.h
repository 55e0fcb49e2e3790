#pragma once
// "Make Payment" on the current sale: a sale that owes something takes the tendered amount as a
// payment on it; one that owes nothing opens the advanced payment window for its customer.
// False when the sale could not be taken or the payment not stored; otherwise the caller shows
// the sale again.
bool MakePayment();
