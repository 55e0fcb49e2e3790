#pragma once
// What the settings windows show and store, apart from any window. Each window reads its values
// into one of these when it opens and hands them back on OK; the store functions write only the
// fields the window owns, re-reading Head inside the exclusive open so that what another
// register changed meanwhile survives.
#include <cstdint>
#include <string>

class CHead;

// ---- Tax & Precision ----
struct CTaxValues {
    uint8_t TaxMode = 0;  // 0 added, 1 included, 255 (or any other) no tax
    bool Tax2OnTax1 = false;
    bool ShowTaxesSeparately = false;
    uint8_t QtyDecimals = 0;
    uint8_t TaxPercentDecimals = 0;
    uint8_t PercentDecimals = 0;
    float TaxRates[3] = {};
    float CashRounding = 0.01f;
};
CTaxValues TaxValuesOf(const CHead& head);
void ApplyTaxValues(CHead& head, const CTaxValues& values);
// "Round Cash Sales" as typed: none, zero, negative or below 0.0001 give 0.01.
float CashRoundingFromText(const std::string& text);
// OK: the window's values into the stored record and Head, then the number formats again.
int StoreTaxValues(const CTaxValues& values);
// Cancel: the in-memory rates and decimals the window changed go back, and the formats with them.
void RestoreTaxValues(const CTaxValues& opened);

// A whole number typed into a box whose field holds it: false unless it reads as one within
// min-max.
bool ReadWholeNumber(const std::string& text, int min, int max, int& value);

// ---- General Settings ----
enum class CSettingRecord : uint8_t { Head, Local };
// One option box and the bit it keeps (a mask of 0xFF: the whole byte, 0 or 1).
struct CGeneralOption {
    int Id;               // the check box
    int Term;             // the word of its caption's "%s"; 0: none
    CSettingRecord Record;
    uint16_t Offset;
    uint8_t Mask;
    const char* Tip;      // empty: none; "%s" takes TipTerms
    int TipTerms[2];
};
extern const CGeneralOption kGeneralOptions[];
extern const int kGeneralOptionCount;

struct CGeneralValues {
    bool Options[64] = {};  // by the order of kGeneralOptions
    std::string LowMarginPercent;  // as shown
    std::string LowMarginShown;    // as it opened: unchanged text keeps the stored percent
    std::string RegisterNumber;
    std::string FontSize;
    std::string RegularHoursPerWeek;
    float AutoTipPercent = 0;   // hidden on the window: stored as loaded
    int AutoTipGroupSize = 0;
    int CategoryColumns = 0;
    std::string Font;  // " Default" or a face
    int ProductSearchMode = 0;
    int AfterSaleOpen = 0;
    int FirstDayOfWeek = 0;
    std::string Application1;
    std::string Application2;
};
constexpr const char* kDefaultFont = " Default";
constexpr size_t kApplicationPathChars = 259;
// From the records as they are in memory; a font size outside 6-18 shows as 10, an
// after-sale window above 1 as 0 (both kept in memory).
CGeneralValues LoadGeneralValues();
int GeneralOptionIndex(int id);
// Ticking one of the exclusive options clears the others it excludes.
void ApplyGeneralExclusions(CGeneralValues& values, int tickedId);
// The first refusal of OK (its message), or empty when every value fits its field.
std::string CheckGeneralValues(const CGeneralValues& values);
// OK: Head's own fields through one exclusive open, the local settings, the automatic tip,
// and the two time-clock bytes of the employee table inside one exclusive open of it.
void StoreGeneralValues(const CGeneralValues& values);
// "Show Field": the low four bits of the invoice field byte, stored at once.
void StoreInvoiceExtraField(int value);

// ---- Equipment Settings ----
constexpr int kEquipmentSlots = 6;
struct CEquipmentValues {
    std::string Fonts[kEquipmentSlots];
    std::string Sizes[kEquipmentSlots];
    std::string Copies[kEquipmentSlots];
    int Styles[kEquipmentSlots] = {};
    int Items[kEquipmentSlots] = {};
    int DrawerKind = 0;
    int PoleType = 0;
    int PolePort = 0;
    int PoleLines = 0;
    bool CutPaper = false;
    bool MonitorOrders = false;
    std::string ScalePort;
};
constexpr int kStyleInvoiceReceipt = 2;
constexpr int kStyleShippingLabel = 6;
constexpr int kDrawerAtComPort = 5;
// Repairs the stored values in memory (copies above 5 to 0, printer font sizes above 32 to 9,
// a roll width outside 64-192 to 100), then reads them.
CEquipmentValues LoadEquipmentValues();
// The first refusal of OK, or empty: sizes 6-24, copies 0-3, a scale port 0-255.
std::string CheckEquipmentValues(const CEquipmentValues& values);
// OK. An empty font choice keeps the slot's stored face.
void StoreEquipmentValues(const CEquipmentValues& values);
// True when slot 0 should be offered roll style: a printer under 120 mm wide set to invoices.
bool OffersRollStyle(int printerWidthMm, int slot0Style);

// ---- Printer Options ----
struct CPrintOption {
    int Id;
    const char* Caption;
    uint16_t Offset;
    uint8_t Mask;
};
extern const CPrintOption kPrintOptions[];
constexpr int kPrintOptionCount = 23;
constexpr int kRollStyles = 6;
extern const char* const kRollStyleCaptions[kRollStyles];
struct CPrinterValues {
    int RollStyle = 0;
    bool Options[kPrintOptionCount] = {};
    std::string ReportFont, CompanyFont, BarcodeFont;
    std::string ReportSize, CompanySize, BarcodeSize, SmallSize;
    std::string RollWidth;
    std::string LineFeedsAfter, LineFeedsBefore;
    std::string StartStop;
};
// Repairs the sizes in memory (report, company and small above 36, barcode above 80), then
// reads the values as the window shows them.
CPrinterValues LoadPrinterValues();
std::string RollWidthText(uint8_t stored);
// The stored roll width for the shown text; shownAtOpening keeps the stored value when the
// text was not changed. False when it does not fit 2-6 inches.
bool RollWidthFromText(const std::string& text, const std::string& shownAtOpening, uint8_t stored, uint8_t& width);
std::string CheckPrinterValues(const CPrinterValues& values, const std::string& widthShownAtOpening);
void StorePrinterValues(const CPrinterValues& values, const std::string& widthShownAtOpening);
// The receipt offer as it stands, saved at once.
void StoreReceiptOffer(uint16_t product);

// ---- Settings Starter ----
enum class CServicePreset : uint8_t { Unchanged = 0, Table = 1, Fast = 2, Bar = 3 };
enum class CKitchenPreset : uint8_t { Unchanged = 0, Printer = 1, RegisterPrinter = 2, Monitor = 3 };
void ApplyServicePreset(CServicePreset preset);
void ApplyKitchenPreset(CKitchenPreset preset);
void StoreShowSettingsStarter(bool show);
