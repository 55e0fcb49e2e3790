#pragma once
// Defaults.tlr in the data folder: the layout choices every register shares (column widths and
// sort columns of the reports and lists, the shown product columns, two report field choices,
// the product windows' remembered choices, the automatic tip) and the page layout of printed
// invoices. One 1,468-byte record, the same in memory and in the file; a lost or reset record
// only changes how lists and reports look.
#include <cstddef>
#include <cstdint>
#include <functional>

constexpr uint16_t kGlobalSettingsVersion = 4;
constexpr int kLayoutListCount = 80;
constexpr int kLayoutListColumns = 10;
constexpr int kProductColumnCount = 30;
// The narrowest column StoreColumnWidths keeps.
constexpr int kMinStoredColumnWidth = 30;

#pragma pack(push, 1)

struct CPagePoint {
    int32_t X;
    int32_t Y;
};

struct CPageRect {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};

// The blocks of a printed invoice on a 992 x 1300 page, in page units.
class CPageLayout {
public:
    int32_t PrintOffset;          // 0: added to x and y when a page document is printed
    int32_t PrintOffsetY;         // 4: kept by the invoice layout window
    CPagePoint PaidStamp;         // 8
    CPagePoint Logo;              // 16
    CPagePoint NumberBlock;       // 24
    int32_t ItemColumnWidths[6];  // 32: Item#, Description, Qty, Price, Discount, Total
    int32_t ItemColumnExtra;      // 56: kept with the widths
    CPageRect Page;               // 60
    CPageRect StoreHeader;        // 76
    CPageRect HeaderMessage;      // 92: receipt or quote header
    CPageRect Title;              // 108
    CPageRect ShippingAddress;    // 124
    CPageRect BillingAddress;     // 140
    CPageRect Message;            // 156
    CPageRect InfoBar;            // 172
    CPageRect ItemTable;          // 188
    CPageRect Terms;              // 204
    CPageRect Payments;           // 220

    void SetDefaults();
};
static_assert(sizeof(CPageLayout) == 236);
static_assert(offsetof(CPageLayout, PaidStamp) == 8);
static_assert(offsetof(CPageLayout, ItemColumnWidths) == 32);
static_assert(offsetof(CPageLayout, Page) == 60);
static_assert(offsetof(CPageLayout, InfoBar) == 172);
static_assert(offsetof(CPageLayout, ItemTable) == 188);
static_assert(offsetof(CPageLayout, Payments) == 220);

class CGlobalSettings {
public:
    uint16_t Version;                                   // 0
    uint8_t NewProductTax;                              // 2: tax code 0-7 offered to the next new product
    uint8_t NewProductSellMode;                         // 3
    uint8_t Reserved4;                                  // 4
    uint8_t AutoTipPartySize;                           // 5: the automatic tip applies from this guest count
    uint8_t ProductListWidths[kProductColumnCount];     // 6: "Products" window
    uint8_t ReportFields[10];                           // 36: sold-lines detail report columns
    uint8_t SalesDetailFields[10];                      // 46: sales detail report columns
    uint8_t Reserved56[30];                             // 56
    uint8_t AdvancedFindWidths[kProductColumnCount];    // 86: "Find Product Advanced" window
    uint8_t SalesSearchWidths[9];                       // 116
    uint8_t Reserved125[11];                            // 125
    uint8_t MiniSaleListWidths[6];                      // 136
    uint8_t Reserved142[4];                             // 142
    uint8_t RegisterSaleListWidths[6];                  // 146
    uint8_t Reserved152[4];                             // 152
    uint8_t ProductListShown[kProductColumnCount];      // 156: 1 = column shown
    uint8_t AdvancedFindShown[kProductColumnCount];     // 186
    uint8_t SortColumns[kLayoutListCount];              // 216
    uint8_t ListBytes[kLayoutListCount];                // 296: written only by the sales summary report
    uint8_t ListWidths[kLayoutListCount][kLayoutListColumns];  // 376
    int16_t FindProductWidths[6];                       // 1176: the four "Find Product" columns
    uint8_t Reserved1188[8];                            // 1188
    float AutoTipPercent;                               // 1196
    float Reserved1200[8];                              // 1200
    CPageLayout PageLayout;                             // 1232

    // The page layout defaults first, then the list settings defaults.
    CGlobalSettings();

    // Fills the list settings (everything before the page layout) with their defaults.
    void SetDefaults();

    // Reads the stored record. A record of another version takes the list defaults, keeps its
    // page layout and is saved at once; a missing file is created from this record. Other
    // failures leave the record as it was (the shared open has logged them).
    void Load();
    // Writes the whole record, creating the file when there is none.
    void Save();

    // The tax code and the sell mode offered to the next new product, each stored at once.
    void StoreNewProductTax(uint8_t tax);
    void StoreNewProductSellMode(uint8_t sellMode);
    // The automatic tip, stored at once; the rest of the stored record is kept.
    void StoreAutoTip(float percent, uint8_t partySize);

    // Changes the page layout and saves; other registers' changes to the rest of the record
    // are kept.
    void ChangePageLayout(const std::function<void(CPageLayout&)>& change);

    // The ten widths of list n (a stored 0 reads as 1) and its sort column; false for a list
    // number outside 0-79, the outputs then untouched.
    bool GetColumns(int n, int widths[kLayoutListColumns], int& sortColumn) const;
    // Stores the ten widths (cut to 0-255) and the sort column of list n and saves the record.
    // Other registers' changes to the rest of the record are kept.
    [[nodiscard]] bool SetColumns(int n, const int widths[kLayoutListColumns], int sortColumn);

    // Stores the ten column codes of a detail report (ReportFields or SalesDetailFields) and
    // saves; other registers' changes to the rest of the record are kept.
    using FieldRow = uint8_t (CGlobalSettings::*)[10];
    void StoreFields(FieldRow row, const uint8_t (&codes)[10]);

    // Stores the four "Find Product" column widths (cut to 0-32,767) and saves; other
    // registers' changes to the rest of the record are kept.
    void SetFindProductWidths(const int widths[4]);

    // One of the two rows of 30 product column widths.
    using WidthRow = uint8_t (CGlobalSettings::*)[kProductColumnCount];
    // Takes the widths of the list view's columns into row (ProductListWidths for the
    // "Products" window, AdvancedFindWidths for "Find Product Advanced") and saves: every
    // column that window shows (its flags in shown) gets the view's width (0 for a column the
    // view lacks), at least 30 and at most 255; a hidden column keeps its stored width.
    template <class ListView>
    void StoreColumnWidths(const ListView& list, WidthRow row, WidthRow shown) {
        StoreColumnWidthsFrom([&list](int column) { return list.GetColumnWidth(column); }, row, shown);
    }
    void StoreColumnWidthsFrom(const std::function<int(int)>& widthOf, WidthRow row, WidthRow shown);

private:
    // A record of another version takes the list defaults; true when it did.
    [[nodiscard]] bool ApplyVersion();
    // Re-reads the stored record inside one exclusive open, applies change and writes it back;
    // a missing file is created, any other failure applies change in memory only.
    void Change(const std::function<void(CGlobalSettings&)>& change);
};
#pragma pack(pop)
static_assert(sizeof(CGlobalSettings) == 1468);
static_assert(offsetof(CGlobalSettings, ProductListWidths) == 6);
static_assert(offsetof(CGlobalSettings, ReportFields) == 36);
static_assert(offsetof(CGlobalSettings, SalesDetailFields) == 46);
static_assert(offsetof(CGlobalSettings, AdvancedFindWidths) == 86);
static_assert(offsetof(CGlobalSettings, SalesSearchWidths) == 116);
static_assert(offsetof(CGlobalSettings, MiniSaleListWidths) == 136);
static_assert(offsetof(CGlobalSettings, RegisterSaleListWidths) == 146);
static_assert(offsetof(CGlobalSettings, ProductListShown) == 156);
static_assert(offsetof(CGlobalSettings, AdvancedFindShown) == 186);
static_assert(offsetof(CGlobalSettings, SortColumns) == 216);
static_assert(offsetof(CGlobalSettings, ListBytes) == 296);
static_assert(offsetof(CGlobalSettings, ListWidths) == 376);
static_assert(offsetof(CGlobalSettings, FindProductWidths) == 1176);
static_assert(offsetof(CGlobalSettings, AutoTipPercent) == 1196);
static_assert(offsetof(CGlobalSettings, PageLayout) == 1232);

extern CGlobalSettings GlobalSettings;
