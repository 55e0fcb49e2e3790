#include "sale/lines.h"

#include <cstring>
#include <memory>

#include "platform/text.h"
#include "sale/totals.h"
#include "store/products.h"

namespace {

constexpr uint8_t kOptions2Redeemed = 0x08;
constexpr uint8_t kOptions4FoodStamp = 0x40;

bool InRange(int slot) { return slot >= 0 && slot < kSaleItems; }
bool Used(const CSale& sale, int slot) { return sale.Items[slot].Product != 0; }
// A text line (a description without a product) holds its slot too: nothing is copied or
// moved over it.
bool Occupied(const CSale& sale, int slot) {
    const CSaleItem& item = sale.Items[slot];
    return item.Product != 0 || item.ItemNumber[0] != 0 || item.Description[0] != 0;
}

void MarkTree(const CSale& sale, int slot, CItemMarks& marks) {
    marks[slot] = 1;
    for (int c = slot + 1; c < kSaleItems; ++c)
        if (sale.Items[c].Parent == slot) MarkTree(sale, c, marks);
}

// A tree in the order it is copied: the top line, then each child (in slot order) followed by
// its own tree. Parent holds the index of the parent within the list, -1 for the top line.
struct CTreeList {
    int Count = 0;
    int Slot[kSaleItems];
    int Parent[kSaleItems];
};

void AddToTree(const CSale& sale, int slot, int parentIndex, CTreeList& tree) {
    if (tree.Count >= kSaleItems) return;
    int index = tree.Count++;
    tree.Slot[index] = slot;
    tree.Parent[index] = parentIndex;
    for (int c = slot + 1; c < kSaleItems; ++c)
        if (sale.Items[c].Parent == slot) AddToTree(sale, c, index, tree);
}

CTreeList TreeOf(const CSale& sale, int slot) {
    CTreeList tree;
    if (InRange(slot)) AddToTree(sale, slot, -1, tree);
    return tree;
}

// True when slots first .. first + count - 1 exist and hold no line.
bool SlotsFree(const CSale& sale, int first, int count) {
    if (first < 0 || first + count > kSaleItems) return false;
    for (int t = first; t < first + count; ++t)
        if (Occupied(sale, t)) return false;
    return true;
}

int FirstUnused(const CSale& sale, int from = 0) {
    for (int s = from; s < kSaleItems; ++s)
        if (!Occupied(sale, s)) return s;
    return kSaleItems;
}

// Every Parent at or above from (top lines aside) moves by delta.
void MoveParents(CSale& sale, int from, int delta) {
    for (auto& item : sale.Items)
        if (item.Parent != kTopLine && item.Parent >= from)
            item.Parent = static_cast<uint8_t>(item.Parent + delta);
}

// A copy stored with the source's record numbers would overwrite the source's records.
void ForgetRecords(CSaleItem& item) {
    item.SoldRecord = -1;
    item.Desc2Record = -1;
    item.SerialRecord = -1;
    item.RentRecord = -1;
}

template <typename Setter>
void SetOnTree(CSale& sale, int slot, Setter set) {
    if (!InRange(slot)) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    for (int s = 0; s < kSaleItems; ++s)
        if (marks[s]) set(sale.Items[s]);
}

void ChangeItemSize(CSale& sale, int slot, bool bigger) {
    if (!InRange(slot)) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    for (int s = 0; s < kSaleItems; ++s) {
        if (!marks[s]) continue;
        auto product = std::make_unique<CProduct>();
        if (!product->ReadByNumber(sale.Items[s].Product)) continue;
        uint16_t size = bigger ? product->BiggerSize : product->SmallerSize;
        if (size == 0) continue;
        auto sized = std::make_unique<CProduct>();
        if (sized->ReadByNumber(size)) SetItemProduct(sale, *sized, s);
    }
}

struct SortKey {
    unsigned Department, Category, Product;
    bool operator<(const SortKey& o) const {
        if (Department != o.Department) return Department < o.Department;
        if (Category != o.Category) return Category < o.Category;
        return Product < o.Product;
    }
};

SortKey KeyOf(const CSaleItem& item) { return {item.Department, item.Category, item.Product}; }

bool IsTopLine(const CSale& sale, int slot) {
    return Used(sale, slot) && sale.Items[slot].Parent == kTopLine;
}

bool CopyTree(const CSale& source, int slot, CSale& target, int first, bool asNew) {
    if (!InRange(slot) || !Occupied(source, slot)) return false;
    CTreeList tree = TreeOf(source, slot);
    if (!SlotsFree(target, first, tree.Count)) return false;
    for (int i = 0; i < tree.Count; ++i) {
        int to = first + i;
        CopyItemBetween(source, tree.Slot[i], target, to);
        if (tree.Parent[i] >= 0) target.Items[to].Parent = static_cast<uint8_t>(first + tree.Parent[i]);
        if (asNew) ForgetRecords(target.Items[to]);
    }
    return true;
}

}  // namespace

bool MarkItemTree(const CSale& sale, int slot, CItemMarks& marks) {
    if (!InRange(slot)) return false;
    marks[slot] = 1;
    bool children = false;
    for (int c = slot + 1; c < kSaleItems; ++c) {
        if (sale.Items[c].Parent != slot) continue;
        children = true;
        MarkTree(sale, c, marks);
    }
    return children;
}

int ItemTreeSize(const CSale& sale, int slot) { return TreeOf(sale, slot).Count; }

void AddItemQty(CSale& sale, int slot, float qty) {
    SetOnTree(sale, slot, [qty](CSaleItem& item) { item.Qty += qty; });
}

void SetItemQty(CSale& sale, int slot, float qty) {
    SetOnTree(sale, slot, [qty](CSaleItem& item) { item.Qty = qty; });
}

void SetItemDiscount(CSale& sale, int slot, float discount) {
    SetOnTree(sale, slot, [discount](CSaleItem& item) { item.Discount = discount; });
}

void ChangeItemSizeNext(CSale& sale, int slot) { ChangeItemSize(sale, slot, true); }
void ChangeItemSizePrev(CSale& sale, int slot) { ChangeItemSize(sale, slot, false); }

void SetItemProduct(CSale& sale, const CProduct& product, int slot) {
    if (!InRange(slot)) return;
    CSaleItem& item = sale.Items[slot];
    item.Kind = product.SellMode;
    item.PrinterBits = product.Printers;
    item.TaxCode = product.TaxID;
    item.Supplier = product.Vendors[0];
    item.Department = product.Department;
    item.Category = product.Category;
    item.SubCategory = product.SubCategory;
    item.Options = product.Options;
    item.Options2 = product.Options2;
    item.Options3 = product.Options3;
    item.Location = product.Location;
    item.ConsignPercent = product.ConsignmentPercent;
    item.Points = product.Points;
    item.Flags = product.Options5;
    std::memcpy(item.Modifiers, product.ModChoices, sizeof item.Modifiers);
    item.ModifierAskBits = product.ModAskBits;
    item.Product = product.ProductNumber;
    item.Price = product.Prices[0];
    item.Cost = product.Cost;
    item.Weight = product.Weight;
    SetFieldText(item.ItemNumber, FieldText(product.ItemNumber));
    SetFieldText(item.Description, FieldText(product.Description));
    SetFieldText(sale.Desc2[slot], FieldText(product.LongDescription));
    item.ReturnCount = 0;
    item.ReturnReason = 0;
    item.GiftCard = 0;
    item.GiftCardLoaded = 0;
    item.QtyTaken = 0;
    item.QtyBackordered = 0;
}

void DeleteItem(CSale& sale, int slot) {
    if (!InRange(slot)) return;
    CItemMarks marks{};
    MarkItemTree(sale, slot, marks);
    int k = 0;
    while (k < kSaleItems) {
        if (!marks[k]) {
            ++k;
            continue;
        }
        for (int s = k; s < kSaleItems - 1; ++s) CopyItem(sale, s + 1, s);
        sale.ClearItem(kSaleItems - 1);
        for (auto& item : sale.Items)
            if (item.Parent != kTopLine && item.Parent > k) --item.Parent;
        std::memmove(&marks[k], &marks[k + 1], kSaleItems - 1 - k);
        marks[kSaleItems - 1] = 0;
        // Slot k now holds the next line: look at it again.
    }
}

bool OpenItemGap(CSale& sale, int slot) {
    if (!InRange(slot)) return false;
    if (!Occupied(sale, slot)) return true;  // already free: nothing to move
    int last = slot;
    while (last + 1 < kSaleItems && Occupied(sale, last + 1)) ++last;
    // The block may only move onto free slots: a full sale, or lines already parked at the
    // end, leave no room without losing a line.
    if (last == kSaleItems - 1 || !SlotsFree(sale, last + 1, kSaleItems - 1 - last)) return false;
    int gap = kSaleItems - 1 - last;
    for (int n = 0; n <= last - slot; ++n) {
        CopyItem(sale, last - n, kSaleItems - 1 - n);
        sale.ClearItem(last - n);
    }
    MoveParents(sale, slot, gap);
    return true;
}

bool CloseItemGap(CSale& sale) {
    int first = FirstUnused(sale);
    if (first == kSaleItems) return false;             // no free slot
    if (!Occupied(sale, kSaleItems - 1)) return true;  // nothing parked at the end
    int c = kSaleItems - 1;
    while (c > 0 && Occupied(sale, c - 1)) --c;
    for (int n = 0; n <= kSaleItems - 1 - c; ++n) {
        CopyItem(sale, c + n, first + n);
        sale.ClearItem(c + n);
    }
    MoveParents(sale, c, first - c);
    return true;
}

bool InsertItemCopy(CSale& sale, int slot) {
    if (!InRange(slot) || slot == kSaleItems - 1 || Occupied(sale, kSaleItems - 1)) return false;
    for (int s = kSaleItems - 2; s > slot; --s) CopyItem(sale, s, s + 1);
    MoveParents(sale, slot + 1, 1);
    CopyItem(sale, slot, slot + 1);
    ResetCopiedItem(sale, slot + 1);
    return true;
}

namespace {

// True when the lines sit together from slot 0 on, as the trees' moves expect.
bool LinesTogether(const CSale& sale) {
    int first = FirstUnused(sale);
    for (int s = first; s < kSaleItems; ++s)
        if (Occupied(sale, s)) return false;
    return true;
}

}  // namespace

void SortItems(CSale& sale) {
    // A sale left with lines parked at the end is brought together first; one that cannot be
    // is left unsorted rather than risk a line.
    if (!LinesTogether(sale)) (void)CloseItemGap(sale);  // checked on the next line
    if (!LinesTogether(sale)) return;
    auto holdA = std::make_unique<CSale>();
    auto holdB = std::make_unique<CSale>();
    int i = 0;
    // Each exchange puts a line before lines with larger keys only; the bound is a guard.
    for (int exchanges = 0; i < kSaleItems && exchanges < kSaleItems * kSaleItems;) {
        if (!IsTopLine(sale, i)) {
            ++i;
            continue;
        }
        SortKey key = KeyOf(sale.Items[i]);
        int j = i + 1;
        while (j < kSaleItems && !(IsTopLine(sale, j) && KeyOf(sale.Items[j]) < key)) ++j;
        if (j == kSaleItems) {
            ++i;
            continue;
        }
        if (!MoveItemTo(sale, j, *holdA, 0) || !MoveItemTo(sale, i, *holdB, 0)) return;
        // The two lines just taken out left the room these moves back need.
        (void)OpenItemGap(sale, i);
        (void)MoveItemTo(*holdA, 0, sale, i);
        int k = FirstUnused(sale, i + 1);
        (void)MoveItemTo(*holdB, 0, sale, k);
        (void)CloseItemGap(sale);
        ++exchanges;
        // The lines before i are each no larger than any later line: carry on at i.
    }
}

void CopyItem(CSale& sale, int from, int to) {
    if (!InRange(from) || !InRange(to) || from == to) return;
    sale.Items[to] = sale.Items[from];
    std::memcpy(sale.Desc2[to], sale.Desc2[from], sizeof sale.Desc2[to]);
    std::memcpy(sale.Serial[to], sale.Serial[from], sizeof sale.Serial[to]);
    sale.Rental[to] = sale.Rental[from];
}

void CopyItemBetween(const CSale& source, int from, CSale& target, int to) {
    if (!InRange(from) || !InRange(to)) return;
    if (&source == &target) {
        CopyItem(target, from, to);
        return;
    }
    target.Items[to] = source.Items[from];
    std::memcpy(target.Desc2[to], source.Desc2[from], sizeof target.Desc2[to]);
    std::memcpy(target.Serial[to], source.Serial[from], sizeof target.Serial[to]);
    target.Rental[to] = source.Rental[from];
}

void ResetCopiedItem(CSale& sale, int slot) {
    if (!InRange(slot)) return;
    CSaleItem& item = sale.Items[slot];
    ForgetRecords(item);
    item.Options2 &= static_cast<uint8_t>(~kOptions2Redeemed);
    item.GiftCardLoaded = 0;  // a copied line loads its own card
    item.QtyTaken = 0;
    item.QtyBackordered = 0;
}

int DuplicateItem(CSale& sale, int slot) {
    if (!InRange(slot) || !Occupied(sale, slot)) return kSaleItems;
    int first = FirstUnused(sale);
    CTreeList tree = TreeOf(sale, slot);
    if (!SlotsFree(sale, first, tree.Count)) return kSaleItems;
    for (int i = 0; i < tree.Count; ++i) {
        int to = first + i;
        CopyItem(sale, tree.Slot[i], to);
        ResetCopiedItem(sale, to);
        if (tree.Parent[i] >= 0) sale.Items[to].Parent = static_cast<uint8_t>(first + tree.Parent[i]);
    }
    return first;
}

bool MoveItemTo(CSale& source, int slot, CSale& target, int first) {
    if (!CopyTree(source, slot, target, first, false)) return false;
    DeleteItem(source, slot);
    return true;
}

bool CopyItemTo(const CSale& source, int slot, CSale& target, int first) {
    return CopyTree(source, slot, target, first, true);
}

float FoodStampTotal(const CSale& sale) {
    if (!sale.Open) return 0;
    double total = 0;
    for (int s = 0; s < kSaleItems; ++s) {
        const CSaleItem& item = sale.Items[s];
        if (!Used(sale, s) || !(item.Options4 & kOptions4FoodStamp)) continue;
        total += item.Amount + TaxOf(sale, item.Amount, item.TaxCode);
    }
    return static_cast<float>(total);
}
