#pragma once
// "UPC Format" (UPC Format.tlr in the data folder): how a scale's barcode embeds an item
// number with a total price or weight. The six bytes are the whole file.
#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct CUpcFormat {
    uint8_t PrefixMode = 0;   // 0 off, 1 codes start with "02", 2 with "2"
    uint8_t ItemDigits = 5;
    uint8_t ValueDigits = 5;
    uint8_t ValueKind = 0;    // 0 total price, 1 total weight
    uint8_t Options = 0;      // bit 0: no check digit between item number and value
    uint8_t Spare = 0;
};
#pragma pack(pop)
static_assert(sizeof(CUpcFormat) == 6);
static_assert(offsetof(CUpcFormat, Options) == 4);

extern CUpcFormat UpcFormat;

// Reads the stored format into UpcFormat; a missing file is made from UpcFormat as it stands.
// False when the file can be neither read nor made: UpcFormat then keeps what it held.
bool LoadUpcFormat();

// Writes UpcFormat over the stored file, which must exist (it is never made here).
bool SaveUpcFormat();

// The presets of the set-up window: each sets the prefix, the digits and the options.
struct CUpcPreset {
    const char* Name;
    uint8_t PrefixMode, ItemDigits, ValueDigits, Options;
};
extern const CUpcPreset kUpcPresets[6];
// "Example: 02IIIIIVPPPPC" for a format, "Off" when its prefix mode is neither 1 nor 2.
std::string UpcExample(const CUpcFormat& format);
// The answer of the window's check of a scanned code under UpcFormat; valid says whether the
// check digit is right.
std::string UpcCheckAnswer(const std::string& code, bool& valid);
