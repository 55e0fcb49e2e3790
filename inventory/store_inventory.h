#pragma once
// The multi-store inventory view (dialog 574): the downloaded stock of the stores that the store
// list text names, shown modally. Reading the stores' files also adds to this store's product
// file every product a store reports that is not known here.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <string>
#include <vector>

#include "platform/listview.h"
#include "platform/wnd.h"

// The stores that get a column, in column order: "all" (any case) is every named store 0-255,
// else each listed number (modulo 256) whose store has a name.
std::vector<uint8_t> InventoryColumnStores(const std::string& stores);
// The stores whose files are read: "all" is the named stores 1-254, else every listed number.
std::vector<uint8_t> InventoryReadStores(const std::string& stores);

// What the store files said: per item number the quantity of each store read, the item
// numbers this view added to the product file, and the products and lines left out as bad.
struct CStoreStock {
    struct CItem {
        std::vector<std::pair<uint8_t, double>> Quantities;  // store, quantity, as read
        bool Known = false;                                  // found or made here already
    };
    std::unordered_map<std::string, CItem> Items;
    std::unordered_set<std::string> Created;
    int Skipped = 0;
};
// Reads store's file into stock, adding the products it reports that are not known here. A
// file that cannot be opened adds nothing.
void ReadStoreInventory(uint8_t store, CStoreStock& stock);

constexpr const char* kStoreLinesSkipped =
    "Some products or lines of the store inventory files could not be read and were left out.";

class CInventory : public CDialog {
public:
    explicit CInventory(CWnd* parent = nullptr);
    ~CInventory() override;

    std::string Stores;  // "ALL", or ",n,m," as the store picker builds it

    void Fill();
    void SetQuantity(const std::string& value, int row, int column);

protected:
    BOOL OnInitDialog() override;

private:
    CListCtrl List;
    std::vector<uint8_t> Columns;
};

void RunStoreInventory(const std::string& stores);
