/*
 * Builds the names of the exchange files and their local and server paths. Values from Head are
 * copied under HeadMutex, so callers hold no lock afterwards.
 */
#include "remote/paths.h"

#include <mutex>

#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"

std::string TodaySalesFile(uint8_t store) { return "QReport" + std::to_string(store) + ".txt"; }
std::string DailySalesFile(uint8_t store) { return "DReport" + std::to_string(store) + ".txt"; }
std::string StoreInventoryFile(uint8_t store) { return "Inventory" + std::to_string(store) + ".txt"; }

std::string ProductUpdateFile(uint8_t number) { return "tlrProductUpdate" + std::to_string(number) + ".txt"; }

uint8_t GetUpdateNumber() {
    std::lock_guard lock(HeadMutex);
    return Head.UpdateNumber;
}

std::string RemoteLocalPath(const std::string& name) { return LocalSet.GetFileName("Remote Folder") + name; }

std::string RemoteServerPath(const std::string& name) {
    std::lock_guard lock(HeadMutex);
    // No separator is added: with "shop/" the register becomes "shop/Register.txt", with "shop" it
    // becomes "shopRegister.txt".
    return FieldText(Head.RemoteBaseDirectory) + name;
}
