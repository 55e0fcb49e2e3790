#include "inventory/store_inventory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "remote/paths.h"
#include "resources/store_inventory.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermDescription = 22;
constexpr COLORREF kListColour = RGB(245, 255, 255);
constexpr size_t kItemChars = 17;
constexpr size_t kDescriptionChars = 49;

bool IsAll(const std::string& stores) {
    std::string lower;
    for (char c : stores) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "all";
}

bool Named(int store) {
    std::lock_guard lock(HeadMutex);
    return Head.StoreNames[store][0] != '\0';
}

std::string StoreName(int store) {
    std::lock_guard lock(HeadMutex);
    return FieldText(Head.StoreNames[store]);
}

std::vector<uint8_t> Listed(const std::string& stores) {
    std::vector<uint8_t> listed;
    size_t start = 0;
    while (start <= stores.size()) {
        size_t comma = stores.find(',', start);
        if (comma == std::string::npos) comma = stores.size();
        const std::string piece = stores.substr(start, comma - start);
        if (!piece.empty()) listed.push_back(static_cast<uint8_t>(LeadingInteger(piece) & 0xFF));
        start = comma + 1;
    }
    return listed;
}

bool ParseValue(std::string_view text, double& value) { return ParseDouble(text, value); }

// One product of a store file as it is read, between its PS and PE lines.
struct CReportedProduct {
    std::string Item;
    std::string Description;
    double Price = 0;
    bool Bad = false;
    bool Open = false;
    bool HasQty = false;
    double Qty = 0;
};

}  // namespace

std::vector<uint8_t> InventoryColumnStores(const std::string& stores) {
    std::vector<uint8_t> columns;
    if (IsAll(stores)) {
        for (int s = 0; s < 256; ++s)
            if (Named(s)) columns.push_back(static_cast<uint8_t>(s));
        return columns;
    }
    for (uint8_t s : Listed(stores))
        if (Named(s)) columns.push_back(s);
    return columns;
}

std::vector<uint8_t> InventoryReadStores(const std::string& stores) {
    if (!IsAll(stores)) return Listed(stores);
    std::vector<uint8_t> read;
    for (int s = 1; s <= 254; ++s)
        if (Named(s)) read.push_back(static_cast<uint8_t>(s));
    return read;
}

void ReadStoreInventory(uint8_t store, CStoreStock& stock) {
    CFile file;
    if (LocalSet.OpenFile(file, InventoryFileLocal(store), OpenFlags::ReadShared) != 0) return;
    // Read whole and split here: a file of a large store is tens of megabytes, too many for a
    // read call per byte.
    std::string text(static_cast<size_t>(std::max<int64_t>(0, file.GetLength())), '\0');
    text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
    file.Close();
    CReportedProduct product;
    // A product not known here is added once, when its lines have all been read; one that
    // another store or register added meanwhile is not added again.
    auto close = [&] {
        if (!product.Open) return;
        product.Open = false;
        if (product.Bad) {
            ++stock.Skipped;
            return;
        }
        CStoreStock::CItem& item = stock.Items[product.Item];
        if (product.HasQty) item.Quantities.emplace_back(store, product.Qty);
        if (item.Known) return;
        item.Known = true;
        if (FindProductByItemNumber(product.Item) >= 0) return;
        CProduct record;
        record.Clear();
        SetFieldText(record.ItemNumber, product.Item);
        SetFieldText(record.Description, product.Description);
        record.Prices[0] = static_cast<float>(product.Price);
        uint16_t stored = 0;
        if (record.AddUnlessStored(stored) == CProduct::AddOutcome::Added) stock.Created.insert(product.Item);
    };
    // Lines end in LF, CR LF or CR; a key runs to the first blank; the last line may lack its end.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        const size_t blank = line.find(' ');
        const std::string_view key = line.substr(0, blank);
        // A cut last line keeps no value.
        const std::string_view value =
            blank == std::string_view::npos || end == text.size() ? std::string_view() : line.substr(blank + 1);
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
        if (key == "PS") {
            close();
            product = CReportedProduct{std::string(value), "", 0, value.empty() || value.size() > kItemChars, true, false, 0};
        } else if (key == "D" && product.Open) {
            if (value.size() > kDescriptionChars) product.Bad = true;
            product.Description.assign(value);
        } else if (key == "P" && product.Open) {
            if (!ParseValue(value, product.Price)) product.Bad = true;
        } else if (key == "Q" && product.Open && !product.Bad) {
            double quantity = 0;
            if (ParseValue(value, quantity)) {
                product.Qty = quantity;
                product.HasQty = true;
            } else {
                ++stock.Skipped;
            }
        } else if (key == "PE") {
            close();
        }
    }
    close();
}

CInventory::CInventory(CWnd* parent) : CDialog(IDD_STORE_INVENTORY, parent) {}
CInventory::~CInventory() = default;

BOOL CInventory::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_INV_LIST, this);
    List.InsertColumn(0, TermTable.Term(kTermDescription), LVCFMT_LEFT, 180);
    Columns = InventoryColumnStores(Stores);
    int column = 1;
    for (uint8_t store : Columns) List.InsertColumn(column++, StoreName(store), LVCFMT_RIGHT, 55);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    Fill();
    return TRUE;
}

// The files are read first and the rows made after: a row is an index position, and the
// products added here or by another register meanwhile move the positions.
void CInventory::Fill() {
    CStoreStock stock;
    stock.Items.reserve(static_cast<size_t>(ProductIndex.Count) + 64);
    for (uint8_t store : InventoryReadStores(Stores)) ReadStoreInventory(store, stock);
    List.DeleteAllItems();
    std::vector<std::pair<std::string, std::string>> rows;  // item number, row text
    {
        std::lock_guard lock(ProductIndexMutex());
        const int count = std::min({static_cast<int>(ProductIndex.Count), static_cast<int>(ProductSummaries.size()), static_cast<int>(ProductIndexEntries.size())});
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            std::string item = FieldText(ProductIndexEntries[i].ItemNumber);
            std::string text = stock.Created.count(item) ? item : FieldText(ProductSummaries[i].Description);
            rows.emplace_back(std::move(item), std::move(text));
        }
    }
    List.SetItemCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        List.InsertItem(i, rows[i].second);
        auto found = stock.Items.find(rows[i].first);
        if (found == stock.Items.end()) continue;
        // A store listed twice has one column each time; the later report of a store wins.
        for (size_t c = 0; c < Columns.size(); ++c)
            for (const auto& [store, quantity] : found->second.Quantities)
                if (store == Columns[c]) List.SetItemText(i, static_cast<int>(c) + 1, FormatFixed(quantity, 2));
    }
    if (stock.Skipped > 0) AfxMessageBox(kStoreLinesSkipped);
}

void CInventory::SetQuantity(const std::string& value, int row, int column) {
    double number = 0;
    if (!ParseDouble(value, number)) number = 0;
    List.SetItemText(row, column, FormatFixed(number, 2));
}

void RunStoreInventory(const std::string& stores) {
    CInventory window;
    window.Stores = stores;
    window.DoModal();
}
