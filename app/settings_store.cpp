/*
 * Moves settings between the stored records (Head, LocalSet, GlobalSettings and TCDB) and plain
 * value structs that dialogs can edit as text, flags and indexes. For the general, equipment and
 * printer settings the path is Load, then Check, then Store: Load repairs out-of-range bytes and
 * formats them, Check returns an empty string or the message to show, and Store relies on Check
 * having passed. Changes to be stored in Head go through ChangeHead, while LocalSet is changed
 * directly and written by one Save. Many options are single bits, found through tables of byte
 * offset and mask that loading and storing share. The starter's presets at the end write fixed
 * option sets into the same records.
 */
#include "app/settings_store.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

#include "platform/text.h"
#include "resources/settings.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/numbers.h"

namespace {

// Addresses LocalSet as raw bytes, so the Local offsets in kGeneralOptions depend on the layout of
// that record. Moving a field there would make options read and write another setting.
uint8_t& LocalByte(size_t offset) { return reinterpret_cast<uint8_t*>(&LocalSet)[offset]; }

// Changes only the bits in the mask and keeps its neighbours: 0x05 with mask 0x04 switched off
// becomes 0x01.
void SetBit(uint8_t& byte, uint8_t mask, bool on) { byte = on ? (byte | mask) : (byte & ~mask); }

// Cuts blanks and tabs at both ends only. For " 12 " the first kept position is 1 and the last is
// 2, so 2 - 1 + 1 = 2 characters remain. Text of blanks alone gives an empty string, which also
// keeps npos out of the arithmetic.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Text that is not a whole number from 0 to 255 becomes 0, because ReadWholeNumber leaves value
// untouched when it fails. "300" therefore gives 0 and not a wrapped 44. The Store functions use
// this after the matching Check has accepted the text.
uint8_t ByteOf(const std::string& text) {
    int value = 0;
    ReadWholeNumber(text, 0, 255, value);
    return static_cast<uint8_t>(value);
}

std::string RangeMessage(int min, int max) {
    return "Enter an integer between " + std::to_string(min) + " and " + std::to_string(max) + ".";
}

// A face typed or chosen, cut to what the field holds; nothing chosen keeps the stored face.
void StoreFace(char (&field)[32], const std::string& face) {
    // One byte of the 32 is left for the terminator, so at most 31 characters are kept.
    if (!face.empty()) SetFieldText(field, face.substr(0, sizeof field - 1));
}

}  // namespace

// Accepts a number only if the whole trimmed text is used up and the result lies within min and
// max, both included. " +12 " reads as 12, while "12a", "1.5" and an empty text fail. The value
// changes only on success, so callers can preset a fallback.
bool ReadWholeNumber(const std::string& text, int min, int max, int& value) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    int read = 0;
    const char* end = t.data() + t.size();
    // from_chars does not accept a leading plus, so it is stepped over here. A number too large
    // for int comes back as an error and is refused like any other bad text.
    const auto [at, error] = std::from_chars(t.data() + (t[0] == '+' ? 1 : 0), end, read);
    if (error != std::errc() || at != end || read < min || read > max) return false;
    value = read;
    return true;
}

// ---- Tax & Precision ----

CTaxValues TaxValuesOf(const CHead& head) {
    // Field for field the mirror of ApplyTaxValues: a setting added to one must be added to the
    // other, or it is lost between opening and storing.
    CTaxValues v;
    v.TaxMode = head.TaxMode;
    v.Tax2OnTax1 = head.Tax2OnTax1;
    v.ShowTaxesSeparately = head.ShowTaxesSeparately;
    v.QtyDecimals = head.QtyDecimals;
    v.TaxPercentDecimals = head.TaxPercentDecimals;
    v.PercentDecimals = head.PercentDecimals;
    v.TaxRates[0] = head.TaxRate1;
    v.TaxRates[1] = head.TaxRate2;
    v.TaxRates[2] = head.TaxRate3;
    v.CashRounding = head.CashRounding;
    return v;
}

void ApplyTaxValues(CHead& head, const CTaxValues& v) {
    head.TaxMode = v.TaxMode;
    head.Tax2OnTax1 = v.Tax2OnTax1;
    head.ShowTaxesSeparately = v.ShowTaxesSeparately;
    head.QtyDecimals = v.QtyDecimals;
    head.TaxPercentDecimals = v.TaxPercentDecimals;
    head.PercentDecimals = v.PercentDecimals;
    head.TaxRate1 = v.TaxRates[0];
    head.TaxRate2 = v.TaxRates[1];
    head.TaxRate3 = v.TaxRates[2];
    head.CashRounding = v.CashRounding;
}

// A rounding of zero, a negative one or one below 0.0001 becomes 0.01, so the stored step is never
// zero. 0.05 is kept as it is.
float CashRoundingFromText(const std::string& text) {
    const float rounding = ParseNumber(text);
    return rounding < 0.0001f ? 0.01f : rounding;
}

// The number formats are rebuilt after the change whatever its outcome, and the caller gets
// ChangeHead's result to act on.
int StoreTaxValues(const CTaxValues& values) {
    const int cause = ChangeHead([&](CHead& head) { ApplyTaxValues(head, values); });
    InitNumberFormats();
    return cause;
}

// Puts the values held since opening back into Head directly, without ChangeHead, and then
// rebuilds the number formats to match. The mutex covers only the copying and is released before
// the formats are rebuilt.
void RestoreTaxValues(const CTaxValues& opened) {
    {
        std::lock_guard lock(HeadMutex);
        ApplyTaxValues(Head, opened);
    }
    InitNumberFormats();
}

// ---- General Settings ----

using R = CSettingRecord;
// Each row ties an id to one flag: the record, the byte offset in it and the mask. Row 3000, for
// example, is bit 0x04 of byte 3 of LocalSet. A mask of 0xFF means the whole byte is the flag. A
// row's position is also its index in CGeneralValues::Options, so code that needs a given option
// looks it up by id through GeneralOptionIndex instead of relying on the order.
const CGeneralOption kGeneralOptions[] = {
    {3000, 8, R::Local, 3, 0x04, "A cashier must be selected before a sale is complete", {}},
    {3001, 12, R::Local, 1, 0xFF, "A Salesperson must be selected before a sale is complete", {}},
    {3002, 0, R::Local, 4, 0x01, "", {}},
    {3003, 12, R::Local, 4, 0x02, "", {}},
    {3004, 0, R::Local, 4, 0x04, "", {}},
    {3005, 0, R::Local, 4, 0x08, "", {}},
    {3006, 8, R::Local, 4, 0x10, "Only display sales by the logged in Cashier", {}},
    {3007, 0, R::Local, 4, 0x20, "", {}},
    {3008, 0, R::Local, 4, 0x40, "", {}},
    {3009, 0, R::Local, 5, 0x02, "A Table and Waiter must be selected", {}},
    {3010, 0, R::Local, 5, 0x04, "", {}},
    {3011, 0, R::Local, 5, 0x08, "", {}},
    {3012, 0, R::Local, 5, 0x10, "Hide the Finish button on this register", {}},
    {3013, 0, R::Local, 5, 0x20, "Do not expand (zoom) the order windows", {}},
    {3014, 0, R::Local, 5, 0x40, "Ask for Seat#", {}},
    {3015, 0, R::Local, 5, 0x80, "Show alternate products if out of stock", {}},
    {3016, 0, R::Local, 6, 0x01, "Send custom COM commands when special products are sold", {}},
    {3017, 8, R::Local, 3, 0x01, "A cashier report is generated when the cashier logs-out", {}},
    {3018, 8, R::Local, 3, 0x02, "A Z-out is generated each time a cashier logs-out", {}},
    {3019, 8, R::Head, 8, 0x08, "A cashier must log-in before each sale", {}},
    {3020, 0, R::Head, 8, 0x02, "The Amount Paid must be entered before a sale is complete", {}},
    {3021, 0, R::Head, 9, 0x01, "A Payment must be selected before a sale is complete", {}},
    {3022, 0, R::Head, 9, 0x10, "Set to have the Payment method default to Cash", {}},
    {3023, 0, R::Head, 9, 0x20, "", {}},
    {3024, 0, R::Head, 7, 0x20, "", {}},
    {3025, 0, R::Head, 10, 0x40, "Show print window after sale", {}},
    {3026, 0, R::Head, 13, 0x10, "", {}},
    {3027, 0, R::Head, 6, 0x40, "Allow the same Item# to be entered on different lines", {}},
    {3028, 0, R::Head, 10, 0x80, "Ask Cashier to enter Check#", {}},
    {3029, 0, R::Head, 7, 0x02, "Check the list of Bad Checks on check payments", {}},
    {3030, 0, R::Head, 9, 0x08, "Offer Store credit on returns", {}},
    {3031, 0, R::Head, 16, 0x20, "", {}},
    {3032, 0, R::Head, 9, 0x02, "Print open drawer receipt", {}},
    {3033, 0, R::Head, 9, 0x40, "Print Payout receipt", {}},
    {3034, 0, R::Head, 15, 0x20, "", {}},
    {3035, 0, R::Head, 15, 0x40, "", {}},
    {3036, 0, R::Head, 16, 0x10, "", {}},
    {3037, 12, R::Head, 16, 0x01, "A Waiter report is generated when the Waiter logs-out", {}},
    {3038, 0, R::Head, 11, 0x02, "Check product scan for Drivers License", {}},
    {3039, 0, R::Head, 11, 0x04, "Check product scan for Credit Card", {}},
    {3040, 23, R::Head, 7, 0x08, "Show %s in %s list", {23, 25}},
    {3041, 0, R::Head, 8, 0x10, "", {}},
    {3042, 0, R::Head, 7, 0x10, "", {}},
    {3043, 0, R::Head, 6, 0x20, "If a Product has a picture it's shown in the touch screen", {}},
    {3044, 58, R::Head, 8, 0x04, "", {}},
    {3045, 0, R::Head, 7, 0x80, "Product buttons will enlarge when the mouse is over them (touch screen)", {}},
    {3046, 0, R::Head, 9, 0x80, "Ask waiter to enter # customers at table", {}},
    {3047, 0, R::Head, 12, 0x04, "", {}},
    {3048, 0, R::Head, 15, 0x04, "", {}},
    {3049, 0, R::Head, 7, 0x01, "Warn the cashier if the profit margin is low", {}},
    {3050, 0, R::Head, 10, 0x20, "", {}},
};
const int kGeneralOptionCount = static_cast<int>(std::size(kGeneralOptions));
// A new row must fit the Options array and also be counted in kGeneralOptionPlaces; otherwise the
// build stops here and no index runs past the array.
static_assert(std::size(kGeneralOptions) <= std::size(CGeneralValues{}.Options));
static_assert(std::size(kGeneralOptions) == kGeneralOptionPlaces);

namespace {

constexpr int kMustSelectPayment = 3021, kAlwaysCash = 3022, kAlwaysTerms = 3023, kMustEnterCash = 3020,
              kShowChange = 3024, kQuickAdd = 3047, kOnlineSearch = 3048;
constexpr int kFontSizeMin = 6, kFontSizeMax = 18, kFontSizeShown = 10;
constexpr int kFirstRegister = 1;

// Head bytes are read without a lock here; LoadGeneralValues already holds HeadMutex when it calls
// this.
uint8_t OptionByte(const CGeneralOption& o) {
    return o.Record == R::Head ? Head.ByteAt(o.Offset) : LocalByte(o.Offset);
}

}  // namespace

// Returns -1 for an id that has no row, which must not be used as an index.
int GeneralOptionIndex(int id) {
    for (int i = 0; i < kGeneralOptionCount; ++i)
        if (kGeneralOptions[i].Id == id) return i;
    return -1;
}

// Besides reading, this repairs what it finds: a font size outside 6 to 18 becomes 10, and an
// after-sale choice above 1 becomes 0. The repairs change the records in memory; nothing is saved
// here.
CGeneralValues LoadGeneralValues() {
    CGeneralValues v;
    std::lock_guard lock(HeadMutex);
    for (int i = 0; i < kGeneralOptionCount; ++i) {
        const CGeneralOption& o = kGeneralOptions[i];
        // A whole-byte flag counts as set for any nonzero value, a bit flag only if its own bit is
        // set.
        v.Options[i] = o.Mask == 0xFF ? OptionByte(o) != 0 : (OptionByte(o) & o.Mask) != 0;
    }
    if (Head.FontSize > kFontSizeMax || Head.FontSize < kFontSizeMin) Head.FontSize = kFontSizeShown;
    if (LocalSet.AfterSaleWindow > 1) LocalSet.AfterSaleWindow = 0;
    // The same text is kept twice so that StoreGeneralValues can tell whether the user edited it.
    v.LowMarginPercent = v.LowMarginShown = FormatPercent(Head.LowMarginPercent);
    // A computer that was never numbered offers the main register's number, so that a new
    // store's first OK is not refused.
    v.RegisterNumber = std::to_string(LocalSet.RegisterNumber == 0 ? kFirstRegister : LocalSet.RegisterNumber);
    v.FontSize = std::to_string(Head.FontSize);
    {
        // Taken while HeadMutex is still held. Code that needs both must lock them in this order,
        // or two threads could block each other.
        std::lock_guard tcdb(TCDBMutex);
        v.RegularHoursPerWeek = std::to_string(TCDB.RegularHoursPerWeek);
        v.FirstDayOfWeek = TCDB.FirstDayOfWeek;
    }
    v.AutoTipPercent = GlobalSettings.AutoTipPercent;
    v.AutoTipGroupSize = GlobalSettings.AutoTipPartySize;
    v.CategoryColumns = LocalSet.CategoryColumns;
    // The stored face counts only while ScreenFontChosen is set; otherwise the default name is
    // shown, even if a face is still stored.
    v.Font = Head.ScreenFontChosen ? FieldText(LocalSet.ScreenFont) : kDefaultFont;
    v.ProductSearchMode = Head.ProductSearchMode;
    v.AfterSaleOpen = LocalSet.AfterSaleWindow;
    v.Application1 = FieldText(LocalSet.Application1);
    v.Application2 = FieldText(LocalSet.Application2);
    return v;
}

// Keeps options that contradict each other from being ticked together. The option just ticked wins
// and its rivals are cleared; unticking changes nothing. Ticking 3023, for example, clears 3021,
// 3020, 3024 and 3022.
void ApplyGeneralExclusions(CGeneralValues& v, int tickedId) {
    const int ticked = GeneralOptionIndex(tickedId);
    if (ticked < 0 || !v.Options[ticked]) return;
    auto clear = [&](std::initializer_list<int> ids) {
        // The index is used unchecked, so each id listed below must have a row in kGeneralOptions.
        for (int id : ids) v.Options[GeneralOptionIndex(id)] = false;
    };
    switch (tickedId) {
    case kAlwaysCash: clear({kMustSelectPayment, kAlwaysTerms}); break;
    case kAlwaysTerms: clear({kMustSelectPayment, kMustEnterCash, kShowChange, kAlwaysCash}); break;
    case kMustSelectPayment: clear({kAlwaysCash, kAlwaysTerms}); break;
    case kMustEnterCash: clear({kAlwaysTerms}); break;
    case kQuickAdd: clear({kOnlineSearch}); break;
    case kOnlineSearch: clear({kQuickAdd}); break;
    default: break;
    }
}

// Reports the first text that cannot be stored, or returns an empty string if all can. Register 0
// is refused because a stored 0 stands for a computer not yet numbered.
std::string CheckGeneralValues(const CGeneralValues& v) {
    int value = 0;
    if (!ReadWholeNumber(v.RegisterNumber, 1, 255, value)) return "Register# is invalide.";
    if (!ReadWholeNumber(v.FontSize, 0, 255, value)) return RangeMessage(0, 255);
    if (!ReadWholeNumber(v.RegularHoursPerWeek, 0, 255, value)) return RangeMessage(0, 255);
    return {};
}

// Expects values that CheckGeneralValues has accepted. Head is changed first, then LocalSet is
// filled and saved once, and the tip and time card settings follow through their own stores. The
// result of ChangeHead is dropped, so the later parts are stored in any case.
void StoreGeneralValues(const CGeneralValues& v) {
    const bool defaultFont = AnsiCompareNoCase(v.Font, kDefaultFont) == 0;
    (void)ChangeHead([&](CHead& head) {
        for (int i = 0; i < kGeneralOptionCount; ++i) {
            const CGeneralOption& o = kGeneralOptions[i];
            if (o.Record == R::Head) SetBit(head.ByteAt(o.Offset), o.Mask, v.Options[i]);
        }
        // Parsed only if the text was edited. The shown text is formatted and may hold fewer
        // digits than the stored number, so an untouched field must not be read back.
        if (v.LowMarginPercent != v.LowMarginShown) head.LowMarginPercent = ParseNumber(v.LowMarginPercent);
        head.ProductSearchMode = static_cast<uint8_t>(std::clamp(v.ProductSearchMode, 0, 255));
        // Going back to the default only clears this flag; the face in LocalSet.ScreenFont stays
        // as it was.
        head.ScreenFontChosen = !defaultFont && !v.Font.empty();
        head.FontSize = ByteOf(v.FontSize);
    });
    if (!defaultFont) StoreFace(LocalSet.ScreenFont, v.Font);
    for (int i = 0; i < kGeneralOptionCount; ++i) {
        const CGeneralOption& o = kGeneralOptions[i];
        if (o.Record != R::Local) continue;
        // A whole-byte option is written as 1 or 0, as SetBit with mask 0xFF would store 255.
        if (o.Mask == 0xFF) LocalByte(o.Offset) = v.Options[i] ? 1 : 0;
        else SetBit(LocalByte(o.Offset), o.Mask, v.Options[i]);
    }
    LocalSet.RegisterNumber = ByteOf(v.RegisterNumber);
    // Clamping comes before the cast, since a cast alone would wrap: 260 would turn into 4.
    LocalSet.CategoryColumns = static_cast<uint8_t>(std::clamp(v.CategoryColumns, 0, 3));
    LocalSet.AfterSaleWindow = static_cast<uint8_t>(std::clamp(v.AfterSaleOpen, 0, 1));
    SetFieldText(LocalSet.Application1, v.Application1.substr(0, kApplicationPathChars));
    SetFieldText(LocalSet.Application2, v.Application2.substr(0, kApplicationPathChars));
    LocalSet.Save();
    GlobalSettings.StoreAutoTip(v.AutoTipPercent, static_cast<uint8_t>(std::clamp(v.AutoTipGroupSize, 0, 255)));
    // A time card file that cannot be opened has said so; the other settings are stored.
    (void)TCDB.ChangeWeekSettings(static_cast<uint8_t>(std::clamp(v.FirstDayOfWeek, 0, 6)), ByteOf(v.RegularHoursPerWeek));
}

void StoreInvoiceExtraField(int value) {
    (void)ChangeHead([&](CHead& head) {
        // Only the low four bits hold this choice, and the high four are kept: 0x35 with value 2
        // becomes 0x32.
        head.ShownExtraField = static_cast<uint8_t>((head.ShownExtraField & 0xF0) | (value & 0x0F));
    });
}

// ---- Equipment Settings ----

namespace {

constexpr int kPrinterSlotsStored = 8;
constexpr uint8_t kMaxStoredCopies = 5;
constexpr uint8_t kMaxStoredPrinterSize = 32;
constexpr uint8_t kRepairedPrinterSize = 9;
constexpr uint8_t kMinRollWidth = 64, kMaxRollWidth = 192, kRepairedRollWidth = 100;
constexpr int kRollPrinterWidthMm = 120;

}  // namespace

// Repairs damaged copies, sizes and roll width in memory first, so that the boxes are filled from
// usable values. HeadMutex is held throughout, because Head is both changed and read.
CEquipmentValues LoadEquipmentValues() {
    std::lock_guard lock(HeadMutex);
    for (int slot = 0; slot < kPrinterSlotsStored; ++slot)
        if (LocalSet.Copies[slot] > kMaxStoredCopies) LocalSet.Copies[slot] = 0;
    for (uint8_t& size : Head.PrinterFontSize)
        if (size > kMaxStoredPrinterSize) size = kRepairedPrinterSize;
    if (Head.PaperRollWidth < kMinRollWidth || Head.PaperRollWidth > kMaxRollWidth) Head.PaperRollWidth = kRepairedRollWidth;
    CEquipmentValues v;
    for (int i = 0; i < kEquipmentSlots; ++i) {
        v.Fonts[i] = FieldText(LocalSet.SlotFont[i]);
        v.Sizes[i] = std::to_string(Head.PrinterFontSize[i]);
        v.Copies[i] = std::to_string(LocalSet.Copies[i]);
        v.Styles[i] = LocalSet.PrinterStyle[i];
        v.Items[i] = LocalSet.ItemSelection[i];
    }
    v.DrawerKind = LocalSet.DrawerKind;
    v.PoleType = LocalSet.PoleKind;
    v.PolePort = LocalSet.PolePort;
    v.PoleLines = LocalSet.PoleLines;
    v.CutPaper = Head.CutPaperAfterPrint;
    v.MonitorOrders = Head.MonitorControlsOrders;
    v.ScalePort = std::to_string(LocalSet.ScalePort);
    return v;
}

// Stops at the first bad box. Copies may be 0 to 3 and sizes 6 to 24, so the ByteOf calls in
// StoreEquipmentValues meet only text they can convert.
std::string CheckEquipmentValues(const CEquipmentValues& v) {
    int value = 0;
    for (int i = 0; i < kEquipmentSlots; ++i) {
        if (!ReadWholeNumber(v.Copies[i], 0, 3, value)) return RangeMessage(0, 3);
        if (!ReadWholeNumber(v.Sizes[i], 6, 24, value)) return RangeMessage(6, 24);
    }
    // An empty box is no scale; anything else must be a port the byte can hold.
    if (!Trimmed(v.ScalePort).empty() && !ReadWholeNumber(v.ScalePort, 0, 255, value)) return RangeMessage(0, 255);
    return {};
}

void StoreEquipmentValues(const CEquipmentValues& v) {
    (void)ChangeHead([&](CHead& head) {
        head.MonitorControlsOrders = v.MonitorOrders;
        head.CutPaperAfterPrint = v.CutPaper;
        for (int i = 0; i < kEquipmentSlots; ++i) head.PrinterFontSize[i] = ByteOf(v.Sizes[i]);
    });
    for (int i = 0; i < kEquipmentSlots; ++i) {
        // An empty font box keeps the face already stored for the slot.
        StoreFace(LocalSet.SlotFont[i], v.Fonts[i]);
        LocalSet.PrinterStyle[i] = static_cast<uint8_t>(std::clamp(v.Styles[i], 0, 6));
        LocalSet.ItemSelection[i] = static_cast<uint8_t>(std::clamp(v.Items[i], 0, 2));
        LocalSet.Copies[i] = ByteOf(v.Copies[i]);
    }
    LocalSet.PoleKind = static_cast<uint8_t>(std::clamp(v.PoleType, 0, 4));
    LocalSet.PoleLines = static_cast<uint8_t>(std::clamp(v.PoleLines, 0, 1));
    LocalSet.PolePort = static_cast<uint8_t>(std::clamp(v.PolePort, 0, 7));
    LocalSet.DrawerKind = static_cast<uint8_t>(std::clamp(v.DrawerKind, 0, 9));
    // An empty box passes the check, and ByteOf turns it into 0.
    LocalSet.ScalePort = ByteOf(v.ScalePort);
    LocalSet.Save();
}

// Both conditions must hold: the paper is narrower than 120 mm and slot 0 still has the invoice
// style. An 80 mm printer with that style gives true; one of exactly 120 mm gives false.
bool OffersRollStyle(int printerWidthMm, int slot0Style) {
    return printerWidthMm < kRollPrinterWidthMm && slot0Style == kStyleInvoiceReceipt;
}

// ---- Printer Options ----

const CPrintOption kPrintOptions[kPrintOptionCount] = {
    {2183, "Print Cashier Name", 6, 0x01},
    {2185, "Print Salesperson Name", 6, 0x02},
    {2186, "Print Payment Type", 6, 0x04},
    {2187, "Print a T for taxed items", 6, 0x08},
    {2203, "Print Order# (0-99)", 6, 0x10},
    {2189, "Print Tax on Receipt", 5, 0x40},
    {2200, "Center Company (Roll Receipt)", 5, 0x80},
    {2191, "Print Modifiers on Receipt", 8, 0x20},
    {2194, "Print Customer Address", 8, 0x40},
    {2197, "Print Description 2", 8, 0x80},
    {2201, "Center Header (Roll Receipt)", 10, 0x10},
    {2206, "Group receipt items", 11, 0x40},
    {2212, "Print Item Count", 12, 0x02},
    {2214, "Compact Modifiers", 12, 0x20},
    {2193, "Print Modifiers on List", 12, 0x40},
    {2199, "Print Billing Address", 13, 0x02},
    {2196, "Print Shipping Address", 13, 0x04},
    {2218, "Print Barcoded Record# on Roll", 14, 0x40},
    {2208, "Print location on List", 15, 0x01},
    {2209, "Print location on Receipt", 15, 0x10},
    {1510, "Compact Add-ons", 16, 0x02},
    {1511, "Print Savings amount", 16, 0x08},
    {1512, "Print Discount on Roll", 16, 0x40},
};

// The position in this array is the stored RollStyle, not the digit in the caption: index 1 shows
// style "3" and index 5 shows style "2". Sorting the captions would change the meaning of values
// already stored.
const char* const kRollStyleCaptions[kRollStyles] = {
    "1 Qty  Description                9.89",
    "3 Description      Item#          9.89",
    "4 Qty  Description\n  Item#    10.99 - 1.10           9.89",
    "5 Description    Qty    Price   Extend",
    "6 Qty  Description        Extend  Tax%",
    "2 Description                     9.89",
};

namespace {

constexpr uint8_t kMaxPrinterSize = 36, kMaxStoredBarcodeSize = 80;
constexpr uint8_t kRepairedSize = 9, kRepairedSmallSize = 8;
constexpr float kRollWidthUnit = 0.03125f;  // the stored width is in 1/32 inch

}  // namespace

// Turns 1/32 inch units into inches: a stored 100 is 100 * 0.03125 = 3.125 before formatting.
std::string RollWidthText(uint8_t stored) { return FormatNumberD(stored * kRollWidthUnit); }

// Text left as it was shown gives back the stored byte exactly, so formatting and parsing cannot
// shift a width nobody edited. Edited text is read as inches, and on false the width is left
// alone.
bool RollWidthFromText(const std::string& text, const std::string& shownAtOpening, uint8_t stored, uint8_t& width) {
    if (text == shownAtOpening) {
        width = stored;
        return true;
    }
    // The fraction of a 1/32 inch is cut off; the small allowance absorbs the float's error.
    const double units = static_cast<double>(ParseNumber(text)) * 32.0 + 1e-3;
    // The upper bound is 193 because the fraction is cut off afterwards. 6.02 gives about 192.64
    // and is stored as 192, 6.04 gives about 193.28 and is refused, and 3.13 gives about 100.16
    // and becomes 100.
    if (units < kMinRollWidth || units >= kMaxRollWidth + 1) return false;
    width = static_cast<uint8_t>(units);
    return true;
}

// Oversized font sizes are replaced in memory before they are formatted. The caller has to keep
// the RollWidth text as first shown, since CheckPrinterValues and StorePrinterValues compare
// against it.
CPrinterValues LoadPrinterValues() {
    std::lock_guard lock(HeadMutex);
    for (uint8_t* size : {&Head.ReportFontSize, &Head.CompanyFontSize})
        if (*size > kMaxPrinterSize) *size = kRepairedSize;
    if (Head.BarcodeFontSize > kMaxStoredBarcodeSize) Head.BarcodeFontSize = kMaxPrinterSize;
    if (Head.SmallFontSize > kMaxPrinterSize) Head.SmallFontSize = kRepairedSmallSize;
    CPrinterValues v;
    // A stored style beyond the last one shows as the last, so it can be used as an index into the
    // captions.
    v.RollStyle = std::min<int>(LocalSet.RollStyle, kRollStyles - 1);
    for (int i = 0; i < kPrintOptionCount; ++i) v.Options[i] = (Head.ByteAt(kPrintOptions[i].Offset) & kPrintOptions[i].Mask) != 0;
    v.ReportFont = FieldText(LocalSet.ReportFont);
    v.CompanyFont = FieldText(LocalSet.CompanyFont);
    v.BarcodeFont = FieldText(LocalSet.BarcodeFont);
    v.ReportSize = std::to_string(Head.ReportFontSize);
    v.CompanySize = std::to_string(Head.CompanyFontSize);
    v.BarcodeSize = std::to_string(Head.BarcodeFontSize);
    v.SmallSize = std::to_string(Head.SmallFontSize);
    v.RollWidth = RollWidthText(Head.PaperRollWidth);
    v.LineFeedsAfter = std::to_string(Head.LineFeedsAfterRoll);
    v.LineFeedsBefore = std::to_string(Head.LineFeedsBeforeLabel);
    // A stored zero means no character was set, and "*" is offered in its place.
    v.StartStop = Head.BarcodeChar ? std::string(1, Head.BarcodeChar) : "*";
    return v;
}

std::string CheckPrinterValues(const CPrinterValues& v, const std::string& widthShownAtOpening) {
    int value = 0;
    for (const std::string* size : {&v.ReportSize, &v.CompanySize, &v.BarcodeSize, &v.SmallSize})
        if (!ReadWholeNumber(*size, 6, 36, value)) return RangeMessage(6, 36);
    uint8_t width = 0;
    uint8_t stored = 0;
    {
        std::lock_guard lock(HeadMutex);
        // Copied under the lock and used after it, so the mutex is not held while the texts are
        // checked.
        stored = Head.PaperRollWidth;
    }
    if (!RollWidthFromText(v.RollWidth, widthShownAtOpening, stored, width)) return "Enter a number between 2 and 6.";
    for (const std::string* feeds : {&v.LineFeedsAfter, &v.LineFeedsBefore})
        if (!ReadWholeNumber(*feeds, 0, 255, value)) return RangeMessage(0, 255);
    return {};
}

void StorePrinterValues(const CPrinterValues& v, const std::string& widthShownAtOpening) {
    // The stored width is fetched before anything changes, for the case where the width text was
    // not edited.
    uint8_t openedWidth = 0;
    {
        std::lock_guard lock(HeadMutex);
        openedWidth = Head.PaperRollWidth;
    }
    StoreFace(LocalSet.ReportFont, v.ReportFont);
    StoreFace(LocalSet.CompanyFont, v.CompanyFont);
    StoreFace(LocalSet.BarcodeFont, v.BarcodeFont);
    (void)ChangeHead([&](CHead& head) {
        for (int i = 0; i < kPrintOptionCount; ++i) SetBit(head.ByteAt(kPrintOptions[i].Offset), kPrintOptions[i].Mask, v.Options[i]);
        // Only the first character counts; an empty box stores zero, which LoadPrinterValues shows
        // as "*".
        head.BarcodeChar = v.StartStop.empty() ? 0 : v.StartStop[0];
        head.LineFeedsAfterRoll = ByteOf(v.LineFeedsAfter);
        head.LineFeedsBeforeLabel = ByteOf(v.LineFeedsBefore);
        uint8_t width = head.PaperRollWidth;
        // Width starts as the present value and is written only if the text converts, so a refused
        // text leaves the stored width in place.
        if (RollWidthFromText(v.RollWidth, widthShownAtOpening, openedWidth, width)) head.PaperRollWidth = width;
        head.SmallFontSize = ByteOf(v.SmallSize);
        head.ReportFontSize = ByteOf(v.ReportSize);
        head.CompanyFontSize = ByteOf(v.CompanySize);
        head.BarcodeFontSize = ByteOf(v.BarcodeSize);
    });
    LocalSet.RollStyle = static_cast<uint8_t>(std::clamp(v.RollStyle, 0, kRollStyles - 1));
    LocalSet.Save();
}

void StoreReceiptOffer(uint16_t product) {
    (void)ChangeHead([&](CHead& head) { head.ReceiptOfferProduct = product; });
}

// ---- Settings Starter ----

namespace {

// One ready-made set per kind of service. Byte6 and Byte9 go into Head; the other members go into
// LocalSet. ListKeep is the mask of list flags that survive, and ListSet is added to them.
struct CServiceSet {
    uint8_t Byte6;      // set over the kept bits 0x98
    uint8_t Byte9;
    uint8_t CashierFlags;
    uint8_t MustSelectStaff;
    uint8_t ListKeep, ListSet;
    bool TableAndSeat;
    uint8_t AfterSale;
    uint8_t Buttons[14];
};
// Read with the option tables, 0x66 in byte 6 includes printing the salesperson name, where the
// 0x65 of the other two sets has the cashier name. In byte 9, 0xC3 differs from 0x43 only by bit
// 0x80, asking for the number of customers.
const CServiceSet kTableService = {0x66, 0xC3, 0, 1, 0xC9, 0x06, true, 2,
                                   {18, 4, 21, 6, 28, 11, 26, 23, 1, 40, 37, 38, 39, 22}};
const CServiceSet kFastService = {0x65, 0x43, 1, 0, 0xC9, 0x34, false, 0,
                                  {3, 2, 9, 13, 7, 12, 11, 10, 26, 40, 37, 38, 39, 22}};
const CServiceSet kBarService = {0x65, 0x43, 1, 0, 0xCD, 0x10, false, 3,
                                 {3, 2, 9, 13, 7, 12, 11, 26, 48, 40, 37, 38, 39, 22}};
// The kept bits include 0x08 and 0x10, the T for taxed items and the order number in
// kPrintOptions, so a service preset leaves those two as the store set them.
constexpr uint8_t kKeptByte6 = 0x98;
constexpr uint8_t kTableAndSeat = 0x02 | 0x40;  // must select table, ask for seat#
constexpr int kBarKitchenSlot = 2;
constexpr uint8_t kPrintNewItems = 2, kRollList = 1;

}  // namespace

// Overwrites the settings of the chosen service and saves them at once. The earlier values are not
// kept anywhere.
void ApplyServicePreset(CServicePreset preset) {
    // Only the marker is reset here; options written by an earlier preset stay in force.
    if (preset == CServicePreset::Unchanged) {
        LocalSet.ServicePreset = 0;
        LocalSet.Save();
        return;
    }
    const CServiceSet& set = preset == CServicePreset::Table ? kTableService
                             : preset == CServicePreset::Fast ? kFastService
                                                              : kBarService;
    (void)ChangeHead([&](CHead& head) {
        // With an old byte of 0x90 the table set gives (0x90 & 0x98) | 0x66 = 0xF6. Byte 9 has no
        // kept bits and is replaced whole.
        head.ByteAt(6) = static_cast<uint8_t>((head.ByteAt(6) & kKeptByte6) | set.Byte6);
        head.ByteAt(9) = set.Byte9;
    });
    LocalSet.CashierFlags = set.CashierFlags;
    LocalSet.MustSelectSalesperson = set.MustSelectStaff;
    // Starting from 0xFF, the table set gives 0xC9 | 0x06 = 0xCF and the bar set 0xCD | 0x10 =
    // 0xDD.
    LocalSet.ListFlags = static_cast<uint8_t>((LocalSet.ListFlags & set.ListKeep) | set.ListSet);
    SetBit(LocalSet.ScreenFlags, kTableAndSeat, set.TableAndSeat);
    // The other presets do not touch this slot, so the selection remains if another service is
    // chosen after the bar.
    if (preset == CServicePreset::Bar) LocalSet.ItemSelection[kBarKitchenSlot] = kPrintNewItems;
    LocalSet.AfterSaleWindow = set.AfterSale;
    // Copies all 14 entries as raw bytes, so FunctionButtons must have room for at least that
    // many.
    std::memcpy(LocalSet.FunctionButtons, set.Buttons, sizeof set.Buttons);
    LocalSet.ServicePreset = static_cast<uint8_t>(preset);
    LocalSet.Save();
}

// Sets slots 1 to 3 alike, then switches order numbers on in Head. The two printer presets store
// the same options and differ only in the KitchenPreset value; picking the printer is left to the
// caller.
void ApplyKitchenPreset(CKitchenPreset preset) {
    LocalSet.KitchenPreset = static_cast<uint8_t>(preset);
    if (preset == CKitchenPreset::Unchanged) {
        LocalSet.Save();
        return;
    }
    const bool monitor = preset == CKitchenPreset::Monitor;
    for (int slot = 1; slot <= 3; ++slot) {
        LocalSet.ItemSelection[slot] = kPrintNewItems;
        LocalSet.PrinterStyle[slot] = kRollList;
        // With the monitor preset zero copies are set for these slots, and MonitorControlsOrders
        // is switched on below; a printer preset does the reverse.
        LocalSet.Copies[slot] = monitor ? 0 : 1;
    }
    LocalSet.Save();
    (void)ChangeHead([&](CHead& head) {
        head.PrintOrderNumber = 1;
        head.MonitorControlsOrders = monitor;
    });
}

// Sets the flag that CSettingsStarter::OnInitDialog reads back into its check box.
void StoreShowSettingsStarter(bool show) {
    (void)ChangeHead([&](CHead& head) { head.ShowSettingsStarter = show; });
}
