#pragma once
// "Advanced Payment Window": a payment on account for a customer, outside any sale's balance.
#include <cstdint>

void RunAdvancedPayment(uint16_t customer);
