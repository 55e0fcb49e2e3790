/*
 * Turns products into the key-and-value text of an update file and puts that file in place.
 * WriteProductUpdateFile asks ProductUpdateText for the whole text, which is a short header
 * followed by one block for each different product that could be read, and writes it only if the
 * product files could be opened. ProductUpdateBlock gives a single block without the header. Local
 * numbers do not go out for links and lists: linked products are written as item numbers and list
 * ids as names. Problems are gathered in messages for the caller.
 */
#include "products/product_update.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "platform/text.h"
#include "products/change_all.h"
#include "remote/fixed_text.h"
#include "remote/key_lines.h"
#include "remote/paths.h"
#include "store/lists.h"

namespace {

// Zero means no link and gives an empty text without a lookup.
std::string Linked(uint16_t number) { return number == 0 ? std::string() : ProductItemNumber(number); }

// Id 0 names no entry: most products fill few of their lists, so the lists are not searched for it.
std::string Name(const CListTable& list, uint8_t id) { return id == 0 ? std::string() : list.GetName(id); }

template <size_t N>
std::string_view Text(const char (&field)[N]) {
    // The length is bounded by the array, because a completely filled field need not end in a
    // zero: eight characters in a char[8] give a view of eight. The view points into the product,
    // which has to outlive it.
    return field[0] == 0 ? std::string_view() : std::string_view(field, strnlen(field, N));
}

// A date that was never set gives an empty text, while one that is set but unusable gives a fixed
// wording, so the two can be told apart in the file.
std::string DateValue(const CDateTime& date) {
    if (date.Status == CDateTime::null) return {};
    if (date.Status != CDateTime::valid) return "Invalid DateTime";
    return ReportDateTimeText(date);
}

// Appends one product's block, opening with the item number under PS and closing with PE. In the
// indexed keys the number is the array position, so P0 carries Prices[0]. A new field needs a key
// of its own that no other line uses.
void AddProductUpdateBlock(std::string& t, const CProduct& p) {
    AddKeyLineStr(t, "PS %s", Text(p.ItemNumber));
    AddKeyLineStr(t, "D %s", Text(p.Description));
    for (int n = 0; n < 6; ++n) {
        AddKeyLineIdxFloat(t, "P%i %f", n, p.Prices[n]);
        AddKeyLineIdxFloat(t, "M%i %f", n, p.Markups[n]);
    }
    AddKeyLineFloat(t, "C %f", p.Cost);
    AddKeyLineInt(t, "TID %u", p.TaxID);
    AddKeyLineInt(t, "IM %u", p.SellMode);
    AddKeyLineInt(t, "PP %u", p.Options);
    AddKeyLineInt(t, "PP2 %u", p.Options2);
    AddKeyLineInt(t, "PP3 %u", p.Options3);
    AddKeyLineInt(t, "PP4 %u", p.Options4);
    AddKeyLineInt(t, "PP5 %u", p.Options5);
    AddKeyLineInt(t, "AL %u", p.AddOnMax);
    AddKeyLineInt(t, "RI %u", p.RentalLength);
    AddKeyLineStr(t, "DI %s", Name(DeptList, p.Department));
    AddKeyLineStr(t, "CI %s", Name(CatList, p.Category));
    for (int n = 0; n < 3; ++n) AddKeyLineByte(t, "QD%i %u", n, p.QtyTiers[n]);
    AddKeyLineInt(t, "PT %u", p.Points);
    AddKeyLineInt(t, "PR %u", p.Printers);
    for (int n = 0; n < 4; ++n) AddKeyLineIdxStr(t, "VI%i %s", n, Name(VendorList, p.Vendors[n]));
    AddKeyLineStr(t, "WL %s", Name(LocationList, p.Location));
    AddKeyLineInt(t, "CN %u", p.ConsignmentPercent);
    // Each of the 16 modifier choices is an id in its own list, so the same n has to pick both the
    // list and the choice.
    for (int n = 0; n < 16; ++n) AddKeyLineIdxStr(t, "MD%i %s", n, Name(ModLists[n], p.ModChoices[n]));
    AddKeyLineInt(t, "CB %u", p.DeviceCommand);
    AddKeyLineStr(t, "US %s", Linked(p.BiggerSize));
    AddKeyLineStr(t, "DS %s", Linked(p.SmallerSize));
    AddKeyLineInt(t, "RD %u", p.RedeemPoints);
    AddKeyLineStr(t, "II %s", Linked(p.IncludeItem));
    AddKeyLineStr(t, "UI %s", Linked(p.UpsellItem));
    AddKeyLineInt(t, "IS %u", p.InsuranceItem);
    for (int n = 0; n < 8; ++n) {
        AddKeyLineIdxStr(t, "BI%i %s", n, Linked(p.Parts[n]));
        AddKeyLineIdxStr(t, "AI%i %s", n, Linked(p.Alternates[n]));
    }
    AddKeyLineInt(t, "MX %u", p.MatrixNumber);
    AddKeyLineInt(t, "AK %u", p.ModAskBits);
    AddKeyLineInt(t, "CUI %i", p.CustomInteger);
    for (int n = 0; n < 32; ++n) AddKeyLineIdxStr(t, "ADI%i %s", n, Linked(p.AddOns[n]));
    AddKeyLineInt(t, "ADB %u", p.AddOnDefaults);
    AddKeyLineFloat(t, "RQ %f", p.OrderQty);
    AddKeyLineFloat(t, "LQ %f", p.OrderPoint);
    for (int n = 0; n < 4; ++n) AddKeyLineIdxFloat(t, "CV%i %f", n, p.VendorCosts[n]);
    AddKeyLineFloat(t, "MKD %f", p.SalePercent);
    AddKeyLineFloat(t, "RP %f", p.RentPrice);
    for (int n = 0; n < 8; ++n) AddKeyLineIdxFloat(t, "BQ%i %f", n, p.PartQtys[n]);
    AddKeyLineFloat(t, "CMS %f", p.CommissionPercent);
    AddKeyLineFloat(t, "SC %f", p.ShippingCost);
    for (int n = 0; n < 3; ++n) AddKeyLineIdxFloat(t, "PD%i %f", n, p.DiscountPercents[n]);
    for (int n = 0; n < 4; ++n) AddKeyLineIdxStr(t, "IV%i %s", n, Text(p.VendorItemNumbers[n]));
    AddKeyLineStr(t, "UPC %s", Text(p.UPC));
    AddKeyLineStr(t, "D2 %s", Text(p.LongDescription));
    AddKeyLineStr(t, "D3 %s", Text(p.ShortDescription));
    AddKeyLineStr(t, "PMT %s", Text(p.PromptMessage));
    AddKeyLineStr(t, "MU %s", Text(p.Manufacturer));
    // These keys count from 1 while the array counts from 0, so CustomTexts[0] goes out as CM1;
    // that is why they are spelled out and not built from n.
    static const char* const kCustomKeys[8] = {"CM1 %s", "CM2 %s", "CM3 %s", "CM4 %s",
                                               "CM5 %s", "CM6 %s", "CM7 %s", "CM8 %s"};
    for (int n = 0; n < 8; ++n) AddKeyLineStr(t, kCustomKeys[n], Text(p.CustomTexts[n]));
    AddKeyLineStr(t, "PIC %s", Text(p.Picture));
    AddKeyLineStr(t, "DT %s", DateValue(p.Date));
    AddKeyLineStr(t, "PE %s", "0");
}

}  // namespace

std::string ProductUpdateBlock(const CProduct& p) {
    std::string t;
    AddProductUpdateBlock(t, p);
    return t;
}

std::string ProductUpdateText(const std::vector<std::string>& itemNumbers, const std::string& stores,
                              const CDateTime& now, std::string& messages) {
    std::string t;
    // A block takes some 600 bytes.
    t.reserve(itemNumbers.size() * 640 + 128);
    AddKeyLineInt(t, "version %i", 1);
    AddKeyLineInt(t, "check %i", 1);
    AddKeyLineStr(t, "date %s", ReportDateTimeText(now));
    // This is the length of the list asked for, not the number of blocks: three item numbers of
    // which two name the same product give count 3 and at most two blocks.
    AddKeyLineInt(t, "count %i", static_cast<long long>(itemNumbers.size()));
    AddKeyLineStr(t, "stores %s", stores);
    std::unordered_set<uint16_t> sent;
    messages = ReadListedProducts(itemNumbers, [&](int, const CProduct& product) {
        // The insert succeeds only the first time a product number comes by, so a product listed
        // twice gets one block, at its first place.
        if (sent.insert(product.ProductNumber).second) AddProductUpdateBlock(t, product);
    });
    return t;
}

bool WriteProductUpdateFile(const std::vector<std::string>& itemNumbers, const std::string& stores,
                            std::string& messages) {
    messages.clear();
    // The text is built completely in memory first, so a failure to open the product files is
    // known before any file is touched.
    const std::string text = ProductUpdateText(itemNumbers, stores, CDateTime::Now(), messages);
    // Without the product files the file would name none of the products: it is not sent.
    if (messages.find(kProductsOpenFailed) != std::string::npos ||
        messages.find(kProductIndexOpenFailed) != std::string::npos)
        return false;
    // A failed write adds its own text behind the messages from reading, so the caller can show
    // both.
    switch (PutFileInPlace(UpdateFileLocal(GetUpdateNumber()), text)) {
    case CPutOutcome::Done: return true;
    case CPutOutcome::NotMade: messages += kUpdateFileNotMade; return false;
    case CPutOutcome::NotWritten: messages += kUpdateFileNotWritten; return false;
    }
    return false;
}
