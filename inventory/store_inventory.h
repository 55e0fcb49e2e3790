#pragma once
// The multi-store inventory view (dialog 574): the downloaded stock of the stores that the store
// list text names, shown modally.
#include <string>

void RunStoreInventory(const std::string& stores);
