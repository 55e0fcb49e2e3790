#pragma once
// The stock and the files that record its moves, as the stop tests read them back: the
// products file, the purchase orders' received quantities and the transfer and shortage files.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "inventory/purchase_order.h"
#include "inventory/stock_adjust.h"
#include "store/products.h"
#include "support/test_support.h"

// The stock of each product as the products file of the data folder holds it, by product number.
inline std::map<uint16_t, float> StockOnFile(const std::string& data) {
    const std::vector<uint8_t> products = ReadBytes(data + "Prod.tlr");
    std::map<uint16_t, float> stock;
    for (size_t at = 0; at + sizeof(CProduct) <= products.size(); at += sizeof(CProduct))
        stock[ValueAt<uint16_t>(products, at + offsetof(CProduct, ProductNumber))] =
            ValueAt<float>(products, at + offsetof(CProduct, Stock));
    return stock;
}

// What every order file of the purchase-order folder received, by product number.
inline std::map<uint16_t, float> ReceivedByOrders() {
    std::map<uint16_t, float> received;
    const std::filesystem::path folder = std::filesystem::path(CPOFile::OrderPath(1)).parent_path();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("PO-") || !name.ends_with(".tlr")) continue;
        const std::vector<uint8_t> order = ReadBytes(entry.path().string());
        const int16_t count = ValueAt<int16_t>(order, offsetof(CPOHeader, LineCount));
        for (int i = 0; i < count; ++i) {
            const size_t at = sizeof(CPOHeader) + static_cast<size_t>(i) * sizeof(CPOLine);
            received[ValueAt<uint16_t>(order, at)] += ValueAt<float>(order, at + offsetof(CPOLine, Received));
        }
    }
    return received;
}

// What the transfer or shortage files at paths list as taken out, by item number.
inline std::map<std::string, float> ListedInFiles(const std::vector<std::string>& paths, CTakeFile kind) {
    std::map<std::string, float> listed;
    for (const std::string& path : paths) {
        std::string text = ReadText(path);
        if (kind == CTakeFile::Shortage) text = TransferHeader() + text;
        std::string bad;
        for (const CAdjustRow& row : ReadAdjustFile(text, bad)) listed[row.ItemNumber] += AdjustQtyValue(row.Change);
        EXPECT_EQ(bad, "") << path;
    }
    return listed;
}
