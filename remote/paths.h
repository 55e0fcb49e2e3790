#pragma once
// The exchange files of the multi-store exchange: their names, their local paths in the
// "Remote Folder" beside the data folder, and their server paths under RemoteBaseDirectory.
#include <cstdint>
#include <string>

std::string TodaySalesFile(uint8_t store);      // "QReport%u.txt"
std::string DailySalesFile(uint8_t store);      // "DReport%u.txt"
std::string StoreInventoryFile(uint8_t store);  // "Inventory%u.txt"
constexpr const char* kStoreRegisterFile = "Register.txt";
std::string ProductUpdateFile(uint8_t number);  // "tlrProductUpdate%u.txt"

// The current product update number 0-15, kept in the store settings.
uint8_t GetUpdateNumber();

// The local folder path with its separator, followed by the name.
std::string RemoteLocalPath(const std::string& name);
// RemoteBaseDirectory followed by the name, as the server takes it.
std::string RemoteServerPath(const std::string& name);

inline std::string TodaySalesFileLocal(uint8_t store) { return RemoteLocalPath(TodaySalesFile(store)); }
inline std::string DailySalesFileLocal(uint8_t store) { return RemoteLocalPath(DailySalesFile(store)); }
inline std::string InventoryFileLocal(uint8_t store) { return RemoteLocalPath(StoreInventoryFile(store)); }
// Product update file n in the Remote folder beside the data folder.
inline std::string UpdateFileLocal(uint8_t number) { return RemoteLocalPath(ProductUpdateFile(number)); }
inline std::string RegisterFileLocal() { return RemoteLocalPath(kStoreRegisterFile); }
inline std::string TodaySalesFileRemote(uint8_t store) { return RemoteServerPath(TodaySalesFile(store)); }
inline std::string DailySalesFileRemote(uint8_t store) { return RemoteServerPath(DailySalesFile(store)); }
inline std::string InventoryFileRemote(uint8_t store) { return RemoteServerPath(StoreInventoryFile(store)); }
inline std::string RegisterFileRemote() { return RemoteServerPath(kStoreRegisterFile); }
