#include "products/product_update.h"

#include <unordered_set>

#include "platform/text.h"
#include "products/change_all.h"
#include "remote/key_lines.h"
#include "remote/paths.h"
#include "remote/report_files.h"
#include "store/lists.h"

namespace {

std::string Linked(uint16_t number) { return number == 0 ? std::string() : ProductItemNumber(number); }

// Id 0 names no entry: most products fill few of their lists, so the lists are not searched for it.
std::string Name(const CListTable& list, uint8_t id) { return id == 0 ? std::string() : list.GetName(id); }

template <size_t N>
std::string Text(const char (&field)[N]) {
    return field[0] == 0 ? std::string() : FieldText(field);
}

std::string DateValue(const CDateTime& date) {
    if (date.Status == CDateTime::null) return {};
    if (date.Status != CDateTime::valid) return "Invalid DateTime";
    return ReportDateTimeText(date);
}

}  // namespace

std::string ProductUpdateBlock(const CProduct& p) {
    std::string t;
    t.reserve(1024);
    t += KeyLineStr("PS %s", Text(p.ItemNumber));
    t += KeyLineStr("D %s", Text(p.Description));
    for (int n = 0; n < 6; ++n) {
        t += KeyLineIdxFloat("P%i %f", n, p.Prices[n]);
        t += KeyLineIdxFloat("M%i %f", n, p.Markups[n]);
    }
    t += KeyLineFloat("C %f", p.Cost);
    t += KeyLineInt("TID %u", p.TaxID);
    t += KeyLineInt("IM %u", p.SellMode);
    t += KeyLineInt("PP %u", p.Options);
    t += KeyLineInt("PP2 %u", p.Options2);
    t += KeyLineInt("PP3 %u", p.Options3);
    t += KeyLineInt("PP4 %u", p.Options4);
    t += KeyLineInt("PP5 %u", p.Options5);
    t += KeyLineInt("AL %u", p.AddOnMax);
    t += KeyLineInt("RI %u", p.RentalLength);
    t += KeyLineStr("DI %s", Name(DeptList, p.Department));
    t += KeyLineStr("CI %s", Name(CatList, p.Category));
    for (int n = 0; n < 3; ++n) t += KeyLineByte("QD%i %u", n, p.QtyTiers[n]);
    t += KeyLineInt("PT %u", p.Points);
    t += KeyLineInt("PR %u", p.Printers);
    for (int n = 0; n < 4; ++n) t += KeyLineIdxStr("VI%i %s", n, Name(VendorList, p.Vendors[n]));
    t += KeyLineStr("WL %s", Name(LocationList, p.Location));
    t += KeyLineInt("CN %u", p.ConsignmentPercent);
    for (int n = 0; n < 16; ++n) t += KeyLineIdxStr("MD%i %s", n, Name(ModLists[n], p.ModChoices[n]));
    t += KeyLineInt("CB %u", p.DeviceCommand);
    t += KeyLineStr("US %s", Linked(p.BiggerSize));
    t += KeyLineStr("DS %s", Linked(p.SmallerSize));
    t += KeyLineInt("RD %u", p.RedeemPoints);
    t += KeyLineStr("II %s", Linked(p.IncludeItem));
    t += KeyLineStr("UI %s", Linked(p.UpsellItem));
    t += KeyLineInt("IS %u", p.InsuranceItem);
    for (int n = 0; n < 8; ++n) {
        t += KeyLineIdxStr("BI%i %s", n, Linked(p.Parts[n]));
        t += KeyLineIdxStr("AI%i %s", n, Linked(p.Alternates[n]));
    }
    t += KeyLineInt("MX %u", p.MatrixNumber);
    t += KeyLineInt("AK %u", p.ModAskBits);
    t += KeyLineInt("CUI %i", p.CustomInteger);
    for (int n = 0; n < 32; ++n) t += KeyLineIdxStr("ADI%i %s", n, Linked(p.AddOns[n]));
    t += KeyLineInt("ADB %u", p.AddOnDefaults);
    t += KeyLineFloat("RQ %f", p.OrderQty);
    t += KeyLineFloat("LQ %f", p.OrderPoint);
    for (int n = 0; n < 4; ++n) t += KeyLineIdxFloat("CV%i %f", n, p.VendorCosts[n]);
    t += KeyLineFloat("MKD %f", p.SalePercent);
    t += KeyLineFloat("RP %f", p.RentPrice);
    for (int n = 0; n < 8; ++n) t += KeyLineIdxFloat("BQ%i %f", n, p.PartQtys[n]);
    t += KeyLineFloat("CMS %f", p.CommissionPercent);
    t += KeyLineFloat("SC %f", p.ShippingCost);
    for (int n = 0; n < 3; ++n) t += KeyLineIdxFloat("PD%i %f", n, p.DiscountPercents[n]);
    for (int n = 0; n < 4; ++n) t += KeyLineIdxStr("IV%i %s", n, Text(p.VendorItemNumbers[n]));
    t += KeyLineStr("UPC %s", Text(p.UPC));
    t += KeyLineStr("D2 %s", Text(p.LongDescription));
    t += KeyLineStr("D3 %s", Text(p.ShortDescription));
    t += KeyLineStr("PMT %s", Text(p.PromptMessage));
    t += KeyLineStr("MU %s", Text(p.Manufacturer));
    static const char* const kCustomKeys[8] = {"CM1 %s", "CM2 %s", "CM3 %s", "CM4 %s",
                                               "CM5 %s", "CM6 %s", "CM7 %s", "CM8 %s"};
    for (int n = 0; n < 8; ++n) t += KeyLineStr(kCustomKeys[n], Text(p.CustomTexts[n]));
    t += KeyLineStr("PIC %s", Text(p.Picture));
    t += KeyLineStr("DT %s", DateValue(p.Date));
    t += KeyLineStr("PE %s", "0");
    return t;
}

std::string ProductUpdateText(const std::vector<std::string>& itemNumbers, const std::string& stores,
                              const CDateTime& now, std::string& messages) {
    std::string t;
    t += KeyLineInt("version %i", 1);
    t += KeyLineInt("check %i", 1);
    t += KeyLineStr("date %s", ReportDateTimeText(now));
    t += KeyLineInt("count %i", static_cast<long long>(itemNumbers.size()));
    t += KeyLineStr("stores %s", stores);
    std::unordered_set<uint16_t> sent;
    messages = ReadListedProducts(itemNumbers, [&](int, const CProduct& product) {
        if (sent.insert(product.ProductNumber).second) t += ProductUpdateBlock(product);
    });
    return t;
}

bool WriteProductUpdateFile(const std::vector<std::string>& itemNumbers, const std::string& stores,
                            std::string& messages) {
    messages.clear();
    const std::string text = ProductUpdateText(itemNumbers, stores, CDateTime::Now(), messages);
    // Without the product files the file would name none of the products: it is not sent.
    if (messages.find(kProductsOpenFailed) != std::string::npos ||
        messages.find(kProductIndexOpenFailed) != std::string::npos)
        return false;
    switch (PutFileInPlace(UpdateFileLocal(GetUpdateNumber()), text)) {
    case CPutOutcome::Done: return true;
    case CPutOutcome::NotMade: messages += kUpdateFileNotMade; return false;
    case CPutOutcome::NotWritten: messages += kUpdateFileNotWritten; return false;
    }
    return false;
}
