#include "store/pending_deps.h"

// Stand-in until the store settings record is here.
namespace {
uint16_t capacity = 1000;
}
uint16_t StoredCustomerCapacity() { return capacity; }
void SetStoredCustomerCapacity(uint16_t value) { capacity = value; }
void ReloadStoreSettings() {}
void SaveStoreSettings() {}

#include "platform/numtext.h"
std::string FormatNumber(float value) { return FormatFixed(value, 2); }
