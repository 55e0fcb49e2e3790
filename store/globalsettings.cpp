/*
 * Keeps one shared settings record in memory and in the file behind SettingsPath, byte for byte
 * the same. The constructor fills it with defaults, and Load replaces those with the stored record
 * or creates the file from them. Each setter wraps its assignment in a small function and hands it
 * to Change, which re-reads the stored record, applies the function and writes the whole record
 * back. Because of that re-read, a setter also brings other registers' newer values into memory.
 * ApplyVersion runs after each read, so a record of another layout version is not used as it
 * stands.
 */
#include "store/globalsettings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "platform/file.h"
#include "store/localset.h"

CGlobalSettings GlobalSettings;

namespace {

constexpr uint32_t kRecordSize = sizeof(CGlobalSettings);
// The bytes before the page layout, 1232 of the 1468. SetDefaults clears just these.
constexpr size_t kListSettingsSize = offsetof(CGlobalSettings, PageLayout);

// Lists whose reports sort by their second column unless told otherwise.
constexpr int kSortByColumn1[] = {0, 6, 7, 9, 11, 15, 16, 17, 22, 26, 43, 45};

// One row of default widths. It may name fewer than ten columns but not more, since it is copied
// into a ten-byte row without a length check.
struct CListDefault {
    int List;
    std::initializer_list<uint8_t> Widths;
};

// Column widths in characters; columns not named stay 0. Lists 47, 48, 49, 52 and 53-64 are
// filled with 10 first, then take what this table gives.
const CListDefault kListDefaults[] = {
    {0, {14, 30, 10, 10, 10, 10, 10, 8}},
    {1, {20, 14, 10, 10, 10, 10, 10, 8}},
    {2, {21, 10, 8, 9, 9, 9, 9, 9}},
    {3, {12, 10, 10, 10, 10, 10, 10}},
    {4, {18, 20, 10, 10, 10}},
    {5, {10, 8, 8}},
    {6, {30, 8, 9, 9, 9, 9, 9, 9}},
    {7, {20, 9, 12, 12, 12, 12, 12}},
    {8, {18, 24, 7, 10, 10}},
    {9, {20, 8, 9, 9, 9, 9, 9, 9}},
    {10, {20, 24, 9, 12, 12, 12}},
    {11, {15, 18, 9, 9, 9, 9, 9, 9, 9}},
    {12, {20, 30, 10, 10}},
    {13, {19, 20, 9, 11, 11}},
    {14, {23, 10, 10, 10, 10, 10}},
    {15, {10, 16, 10, 9, 26, 9, 9, 9}},
    {16, {10, 12, 9, 11, 32, 8, 8, 6, 7, 8}},
    {17, {22, 14, 14, 12, 12, 12, 12, 12, 12, 12}},
    {18, {5, 12, 15, 15, 12}},
    {19, {25, 41, 10}},
    {20, {27, 9}},
    {21, {27, 9}},
    {22, {10, 12, 9, 15, 36, 8, 6, 8}},
    {23, {12, 12, 12, 12, 10, 10, 12}},
    {24, {24, 12, 12, 12, 12}},
    {25, {10, 12, 10, 10, 15, 10, 10}},
    {26, {7, 12, 18, 15, 15, 11, 9, 12}},
    {27, {21, 6, 6}},
    {28, {21, 6, 6}},
    {29, {25, 8}},
    {30, {25, 8}},
    {31, {25, 8}},
    {32, {25, 8}},
    {33, {25, 8}},
    {34, {21, 6, 6}},
    {35, {25, 6}},
    {36, {25, 6}},
    {37, {25, 6}},
    {38, {25, 6}},
    {39, {25, 6}},
    {40, {10, 12, 8, 12, 25, 25}},
    {41, {25, 12}},
    {42, {12, 24, 10, 10, 10, 6}},
    {43, {9, 14, 10, 10, 10, 12, 14, 14, 14, 21}},
    {44, {17, 14, 12, 30, 12}},
    {45, {10, 10, 10, 8, 12, 24, 24, 8}},
    {46, {12, 9, 8, 14, 28, 12, 8, 8, 10}},
    {49, {14, 14, 14}},
    {50, {18, 24, 14, 10, 12, 10, 10, 10, 10, 10}},
    {51, {10, 18, 12, 24, 24, 8, 8, 8, 10, 10}},
    {52, {24}},
};
constexpr int kListsOfTens[] = {47, 48, 49, 52};
constexpr int kFirstSpareList = 53;
constexpr int kLastSpareListOfTens = 64;

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44, and -5 becomes
// 0.
uint8_t ByteWidth(int width) { return static_cast<uint8_t>(std::clamp(width, 0, 255)); }

std::string SettingsPath() { return LocalSet.GetFileName("GlobalSettings"); }

// Goes back to the start first, because Change has already read through the file and would
// otherwise write behind the old record. The file is closed whether or not the write worked.
bool WriteRecord(CFile& file, const CGlobalSettings& record) {
    bool ok = file.SeekToBegin() == 0 && file.Write(&record, kRecordSize);
    file.Close();
    return ok;
}

// A missing file is made with the record already in it, so no register ever reads it empty.
std::function<bool(CFile&)> WriteInitial(const CGlobalSettings& record) {
    // The function holds a reference to the record, so it must be used while the record lives; the
    // callers here pass *this and use it within the same open call.
    return [&record](CFile& made) { return made.Write(&record, kRecordSize); };
}

}  // namespace

void CPageLayout::SetDefaults() {
    PrintOffset = 100;
    PrintOffsetY = 80;
    PaidStamp = {609, 135};
    Logo = {0, 0};
    NumberBlock = {690, 0};
    // The widths add up to 795, which fits the 800-wide item table set below.
    const int32_t widths[6] = {120, 300, 75, 95, 95, 110};
    std::copy(std::begin(widths), std::end(widths), ItemColumnWidths);
    ItemColumnExtra = 150;
    Page = {0, 0, 992, 1300};
    StoreHeader = {0, 100, 250, 220};
    HeaderMessage = {273, 0, 526, 140};
    Title = {580, 35, 800, 75};
    ShippingAddress = {0, 233, 250, 390};
    BillingAddress = {273, 233, 526, 390};
    Message = {546, 233, 800, 390};
    InfoBar = {0, 394, 800, 439};
    ItemTable = {0, 439, 800, 1019};
    Terms = {0, 1025, 250, 1155};
    Payments = {260, 1025, 530, 1155};
}

CGlobalSettings::CGlobalSettings() {
    PageLayout.SetDefaults();
    SetDefaults();
}

void CGlobalSettings::SetDefaults() {
    // Stops short of the page layout, so ApplyVersion can reset the lists and leave the invoice
    // layout alone. What is not set below stays 0.
    std::memset(static_cast<void*>(this), 0, kListSettingsSize);
    Version = kGlobalSettingsVersion;

    std::fill(std::begin(ProductListWidths), std::end(ProductListWidths), 50);
    ProductListWidths[2] = 150;
    // Copied after the third column got its 150, so both product windows start with the same
    // widths.
    std::copy(std::begin(ProductListWidths), std::end(ProductListWidths), AdvancedFindWidths);
    auto put = [](uint8_t* field, std::initializer_list<uint8_t> values) {
        std::copy(values.begin(), values.end(), field);
    };
    put(ReportFields, {2, 4, 5, 6, 7, 8, 9, 28, 28, 28});
    put(SalesDetailFields, {1, 4, 5, 6, 7, 9, 14, 8, 10, 0});
    put(SalesSearchWidths, {55, 80, 120, 70, 70, 70, 70, 180, 40});
    put(MiniSaleListWidths, {56, 50, 60, 155, 155, 55});
    put(RegisterSaleListWidths, {25, 40, 50, 60, 46, 52});
    std::fill(std::begin(ProductListShown), std::end(ProductListShown), 1);
    std::fill(std::begin(AdvancedFindShown), std::end(AdvancedFindShown), 1);

    for (int n : kSortByColumn1) SortColumns[n] = 1;
    for (int n : kListsOfTens) std::fill(std::begin(ListWidths[n]), std::end(ListWidths[n]), 10);
    for (int n = kFirstSpareList; n <= kLastSpareListOfTens; ++n)
        std::fill(std::begin(ListWidths[n]), std::end(ListWidths[n]), 10);
    // Must follow the fills with 10: list 49 ends as 14, 14, 14 and seven tens. Lists 65 to 79 get
    // no widths and stay 0.
    for (const CListDefault& list : kListDefaults)
        std::copy(list.Widths.begin(), list.Widths.end(), ListWidths[list.List]);

    FindProductWidths[0] = 140;
    FindProductWidths[1] = 363;
    FindProductWidths[2] = 70;
}

bool CGlobalSettings::ApplyVersion() {
    // Any difference counts, a newer version as well as an older one.
    if (Version == kGlobalSettingsVersion) return false;
    // An older record's widths and fields may mean other things; only its page layout stays.
    SetDefaults();
    return true;
}

void CGlobalSettings::Load() {
    CFile file;
    bool created = false;
    // A missing file gets the settings in memory; one another register made meanwhile is read.
    if (LocalSet.OpenOrCreate(file, SettingsPath(), OpenFlags::ReadShared, WriteInitial(*this), &created) != 0)
        return;
    // The new file was just written from this record, so there is nothing to read.
    if (created) return;
    file.Read(this, kRecordSize);  // a shorter file keeps what the rest held
    file.Close();
    // The empty change is enough to save the reset record. Change reads the file again, so if
    // another register has converted it meanwhile, that version is kept. The file is closed above
    // before Change opens it again.
    if (ApplyVersion()) Change([](CGlobalSettings&) {});
}

// Writes memory over the stored record without reading it first, unlike Change, so values other
// registers stored since the last read are replaced.
void CGlobalSettings::Save() {
    CFile file;
    if (LocalSet.OpenOrCreate(file, SettingsPath(), OpenFlags::Write, WriteInitial(*this)) != 0) return;
    WriteRecord(file, *this);
}

void CGlobalSettings::Change(const std::function<void(CGlobalSettings&)>& change) {
    const std::string path = SettingsPath();
    CFile file;
    bool created = false;
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite, WriteInitial(*this), &created);
    // A file created by this call already holds this record, so only an existing one is read.
    if (cause == 0 && !created) {
        file.Read(this, kRecordSize);
        (void)ApplyVersion();  // an unknown version keeps the defaults
    }
    // Runs after the read, so the new value lands on the fresh record instead of being overwritten
    // by it. It runs even when the open failed, and then the change lives in memory only.
    change(*this);
    if (cause == 0) WriteRecord(file, *this);
}

bool CGlobalSettings::GetColumns(int n, int widths[kLayoutListColumns], int& sortColumn) const {
    if (n < 0 || n >= kLayoutListCount) return false;
    // List 20, with defaults 27 and 9, gives 27, 9 and eight times 1.
    for (int c = 0; c < kLayoutListColumns; ++c) widths[c] = ListWidths[n][c] ? ListWidths[n][c] : 1;
    sortColumn = SortColumns[n];
    return true;
}

void CGlobalSettings::ChangePageLayout(const std::function<void(CPageLayout&)>& change) {
    Change([&](CGlobalSettings& settings) { change(settings.PageLayout); });
}

void CGlobalSettings::StoreNewProductTax(uint8_t tax) {
    Change([tax](CGlobalSettings& settings) { settings.NewProductTax = tax; });
}

void CGlobalSettings::StoreNewProductSellMode(uint8_t sellMode) {
    Change([sellMode](CGlobalSettings& settings) { settings.NewProductSellMode = sellMode; });
}

void CGlobalSettings::StoreAutoTip(float percent, uint8_t partySize) {
    // Both values go into one change, so percent and party size are stored together.
    Change([&](CGlobalSettings& settings) {
        settings.AutoTipPercent = percent;
        settings.AutoTipPartySize = partySize;
    });
}

// The list number is checked before the file is touched. True means that the number was valid; it
// does not report whether the file was written.
bool CGlobalSettings::SetColumns(int n, const int widths[kLayoutListColumns], int sortColumn) {
    if (n < 0 || n >= kLayoutListCount) return false;
    Change([&](CGlobalSettings& settings) {
        for (int c = 0; c < kLayoutListColumns; ++c) settings.ListWidths[n][c] = ByteWidth(widths[c]);
        settings.SortColumns[n] = ByteWidth(sortColumn);
    });
    return true;
}

void CGlobalSettings::StoreFields(FieldRow row, const uint8_t (&codes)[10]) {
    // The member pointer selects which ten-byte row of the freshly read record is overwritten.
    Change([&](CGlobalSettings& settings) { std::copy(std::begin(codes), std::end(codes), settings.*row); });
}

void CGlobalSettings::SetFindProductWidths(const int widths[4]) {
    Change([&](CGlobalSettings& settings) {
        // Clamped to what an int16_t holds. Just the first four of the six entries are written.
        for (int c = 0; c < 4; ++c) settings.FindProductWidths[c] = static_cast<int16_t>(std::clamp(widths[c], 0, 32767));
    });
}

void CGlobalSettings::StoreColumnWidthsFrom(const std::function<int(int)>& widthOf, WidthRow row, WidthRow shown) {
    Change([&](CGlobalSettings& settings) {
        uint8_t* destination = settings.*row;
        // The flags come from the record Change has just read, so a column another register has
        // hidden meanwhile is skipped too.
        const uint8_t* flags = settings.*shown;
        // A hidden column is drawn 0 wide: storing its width would lose the one it had.
        for (int i = 0; i < kProductColumnCount; ++i) {
            if (!flags[i]) continue;
            // Raised to the minimum first, then cut to a byte: 12 is stored as 30, 400 as 255.
            destination[i] = ByteWidth(std::max(widthOf(i), kMinStoredColumnWidth));
        }
    });
}
