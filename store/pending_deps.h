#pragma once
// What the customer store needs of the store settings: the customer-index capacity.
#include <cstdint>

uint16_t StoredCustomerCapacity();
void SetStoredCustomerCapacity(uint16_t capacity);
void ReloadStoreSettings();
void SaveStoreSettings();

#include <string>
std::string FormatNumber(float value);
