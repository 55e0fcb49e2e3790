// The price list and the products by storage location, as they are handed to the report window.
#include <optional>
#include <string>
#include <vector>

#include "inventory/stock_reports.h"
#include "reportview/report_frame.h"
#include "resources/prompts.h"
#include "stock_fixture.h"
#include "support/ui_driver.h"

namespace {

std::string Aligns(const CReportFields& report) {
    // Copies the alignment bytes with their zeros, so two sets compare as whole strings; the other
    // overload does the same for the expected figures.
    return std::string(report.Aligns, report.Aligns + kReportColumns);
}
std::string Aligns(std::initializer_list<uint8_t> a) { return std::string(a.begin(), a.end()); }

class ProductListsTest : public StockFixture {};

}  // namespace

TEST_F(ProductListsTest, ThePriceListGroupsTheFirstPricesByCategoryInListOrder) {
    // The groups follow this order, 3, 1, 2, and not the ids or the names.
    SetList(CatList, {{3, "Kaffe"}, {1, "Te"}, {2, "Sko"}});
    Add({"A100", "Coffee", 0, 0, 0, 5.00f, "", 0, 3});
    Add({"B200", "Tea", 0, 0, 0, 8.00f, "", 0, 1});
    Add({"D400", "Mug", 0, 0, 0, 10.00f, "", 0, 3});
    // Loose has no category and Orphan's 9 is not in the list, so neither is printed.
    Add({"E500", "Loose", 0, 0, 0, 1.00f});
    Add({"F600", "Orphan", 0, 0, 0, 2.00f, "", 0, 9});
    CReportsSeen::Install();
    ReportPriceList();
    ASSERT_EQ(CReportsSeen::Shown.size(), 1u);
    const CReportFields& shown = CReportsSeen::Shown[0];
    EXPECT_EQ(shown.Slot, 0x13);
    CReportFields report;
    // Built a second time to show that the report window gets exactly this text.
    BuildPriceList(report);
    EXPECT_EQ(shown.Title + shown.Header + shown.Body, report.Title + report.Header + report.Body);
    EXPECT_EQ(report.Title, "Price List\r\n\r\n");
    EXPECT_EQ(report.Header, "Vare#\tBeskrivelse\tPris\r\n");
    // Sko has no products and still gets its heading; a blank line follows each group, the last
    // one too.
    EXPECT_EQ(report.Body, "Kaffe\r\nA100\tCoffee\t5.00\r\nD400\tMug\t10.00\r\n\r\nTe\r\nB200\tTea\t8.00\r\n\r\nSko\r\n\r\n");
    EXPECT_EQ(Aligns(report), Aligns({0, 0, 2, 0, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(report.Slot, 0x13);

    SetList(CatList, {});
    CReportFields empty;
    BuildPriceList(empty);
    EXPECT_EQ(empty.Body, "") << "no categories: title and header only";
}

class LocationListTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        // The id order is the reverse of the name order, so sorting by id would put Hylde B first.
        SetList(LocationList, {{1, "Hylde B"}, {2, "Hylde A"}});
        SetList(VendorList, {{1, "Nordkaffe"}, {2, "Tehuset"}});
        Add({"A100", "Coffee", 10, 0, 3.00f, 0, "", 1, 0, 0, 12, 2, 6});
        Add({"B200", "Tea", 20, 0, 1.25f, 0, "", 2, 0, 0, 5, 1, 10});
        Add({"C300", "Cocoa", 4, 0, 2.40f, 0, "", 1, 0, 0, 6, 2, 12});
        Add({"D400", "Mug", 2, 0, 4.00f, 0, "", 2, 0, 0, 5, 1, 6});
        // No location is given, so this product does not appear in the report.
        Add({"E500", "Unplaced", 1, 0, 1.00f, 0, "", 1});
        CReportsSeen::Install();
    }
    // The "Supplier" chooser left with OK on the supplier of that name ("": none picked), or
    // cancelled.
    void ChooseSupplier(std::optional<std::string> name) {
        // The name is captured by value because the act runs later, when this function has
        // returned.
        Driver.OnDialog(IDD_ASKVENDOR, [name](CWindowProbe& d) {
            if (!name) {
                d.Click(IDCANCEL);
                return;
            }
            if (!name->empty()) d.PickText(IDC_PROMPT_LIST, *name);
            d.Click(IDOK);
        });
    }
    CUiDriver Driver;
};

TEST_F(LocationListTest, TheLocatedProductsComeInTheOrderOfTheLocationNames) {
    ChooseSupplier("");
    ReportProductsByLocation();
    ASSERT_EQ(CReportsSeen::Shown.size(), 1u);
    EXPECT_EQ(CReportsSeen::Shown[0].Slot, 0x32);
    CReportFields report;
    ASSERT_TRUE(BuildProductsByLocation(0, report));
    EXPECT_EQ(CReportsSeen::Shown[0].Header + CReportsSeen::Shown[0].Body, report.Header + report.Body);
    EXPECT_EQ(report.Title, "Products by Location\r\nLeverand\370r: \r\n\r\n");
    EXPECT_EQ(report.Header, "Placering\tBeskrivelse\tVare#\tLager\tOrder Point\tOrdre\tIndk.Pris\r\n");
    // Within a location the description decides, so Cocoa (C300) precedes Coffee (A100). The blank
    // line stands between locations and not after the last.
    EXPECT_EQ(report.Body,
              "Hylde A\tCocoa\tC300\t4.00\t6.00\t12.00\t2.40\r\n"
              "Hylde A\tCoffee\tA100\t10.00\t12.00\t6.00\t3.00\r\n\r\n"
              "Hylde B\tMug\tD400\t2.00\t5.00\t6.00\t4.00\r\n"
              "Hylde B\tTea\tB200\t20.00\t5.00\t10.00\t1.25\r\n");
    EXPECT_EQ(Aligns(report), Aligns({0, 0, 0, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(report.Slot, 0x32);
}

TEST_F(LocationListTest, ASupplierFiltersAndACancelledChooserShowsNothing) {
    ChooseSupplier("Tehuset");
    ReportProductsByLocation();
    ASSERT_EQ(CReportsSeen::Shown.size(), 1u);
    EXPECT_EQ(CReportsSeen::Shown[0].Title, "Products by Location\r\nLeverand\370r: Tehuset\r\n\r\n");
    EXPECT_EQ(CReportsSeen::Shown[0].Body,
              "Hylde B\tMug\tD400\t2.00\t5.00\t6.00\t4.00\r\nHylde B\tTea\tB200\t20.00\t5.00\t10.00\t1.25\r\n");
    ChooseSupplier(std::nullopt);
    ReportProductsByLocation();
    // The count stays at 1: the cancelled chooser added no report.
    EXPECT_EQ(CReportsSeen::Shown.size(), 1u);
}

TEST_F(LocationListTest, EqualKeysKeepIndexOrderAndTwinNamesFormOneRunSplitWhereTheIdChanges) {
    SetList(LocationList, {{1, "Hylde"}, {2, "Hylde"}, {3, "Alpha"}});
    Add({"F600", "  Cocoa powder", 1, 0, 1.00f, 0, "", 1, 0, 0, 0, 1});
    Add({"G700", "Cocoa nibs", 1, 0, 1.00f, 0, "", 1, 0, 0, 0, 3});
    Add({"H800", "Coconut", 1, 0, 1.00f, 0, "", 1, 0, 0, 0, 3});
    CReportFields report;
    ASSERT_TRUE(BuildProductsByLocation(0, report));
    // Locations 1 and 2 share a name, so their products are sorted together by description, and a
    // blank line falls wherever the id changes: Cocoa (2), Cocoa powder (1), Coffee (2), then Mug
    // and Tea (both 1) with none between. Leading spaces do not count in the order, or F600 would
    // come before C300.
    EXPECT_EQ(report.Body,
              "Alpha\tCocoa nibs\tG700\t1.00\t0.00\t0.00\t1.00\r\n"
              "Alpha\tCoconut\tH800\t1.00\t0.00\t0.00\t1.00\r\n\r\n"
              "Hylde\tCocoa\tC300\t4.00\t6.00\t12.00\t2.40\r\n\r\n"
              "Hylde\t  Cocoa powder\tF600\t1.00\t0.00\t0.00\t1.00\r\n\r\n"
              "Hylde\tCoffee\tA100\t10.00\t12.00\t6.00\t3.00\r\n\r\n"
              "Hylde\tMug\tD400\t2.00\t5.00\t6.00\t4.00\r\n"
              "Hylde\tTea\tB200\t20.00\t5.00\t10.00\t1.25\r\n");
}

TEST(LocationEntries, ASwapExchangesNeighboursAndStepsBack) {
    std::vector<CLocationEntry> entries{{1, 10, {}}, {2, 20, {}}, {3, 30, {}}};
    // The entry at p trades places with the next one, so p + 1 must be a valid index. From 1 the
    // position goes to -1, which an increment would turn into 0, the pair before the swapped one.
    int p = 1;
    SwapLocationEntries(entries, p);
    EXPECT_EQ(entries[1].Number, 30);
    EXPECT_EQ(entries[2].Number, 20);
    EXPECT_EQ(p, -1);
    // At the first pair there is nothing before it, so p stays 0. The 30 moved to index 1 by the
    // first swap now reaches the front.
    p = 0;
    SwapLocationEntries(entries, p);
    EXPECT_EQ(entries[0].Number, 30);
    EXPECT_EQ(p, 0);
}
