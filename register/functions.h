#pragma once
// The register functions: the catalogue of function codes with their captions, icons and
// whether they stay usable on a finished sale, and the texts and states of the 14 function
// positions built from it.
#include <cstdint>
#include <string>

constexpr int kFunctionPositions = 14;
constexpr int kKeyedPositions = 10;  // F2-F11 press positions 1-10
constexpr uint8_t kFunctionNone = 1;  // a placeholder that shows nothing
constexpr uint8_t kLastFunction = 60;

constexpr uint8_t kFunctionSelectCustomer = 2;
constexpr uint8_t kFunctionSelectCashier = 3;
constexpr uint8_t kFunctionSelectStaff = 4;
constexpr uint8_t kFunctionTable = 18;
constexpr uint8_t kFunctionShipping = 31;
constexpr uint8_t kFunctionNameTag = 48;
constexpr uint8_t kFunctionEmployeeToolbar = 52;
constexpr uint8_t kFunctionManagerToolbar = 53;

struct CFunctionInfo {
    uint8_t Code;
    int Term1;          // the caption's word, a term number
    int Term2;          // a second word joined with a blank: a term number, 0 none
    unsigned Icon;
    bool WhenFinished;  // usable while the current sale is not open
};

// The catalogue entry of code 2-60; null for any other code.
const CFunctionInfo* FindFunction(uint8_t code);
// What the register and the toolbars show for code: its caption in the current terms; empty
// for a code outside the catalogue.
std::string FunctionCaption(uint8_t code);
// The name "Arrange Functions" lists for code: the catalogue's own words where it gives them
// ("Customer" for "Select Customer"), else the caption.
std::string FunctionName(uint8_t code);
// The text of position p (0-13) holding code: "F%i %s" with the key for positions 1-10 (F2
// for the first), the caption alone for positions 11-14; empty when nothing shows there.
std::string PositionText(int position, uint8_t code);
// Whether position p holding code is shown at all: only codes of the catalogue have a button.
bool PositionShown(uint8_t code);
// Whether a shown position is enabled: always for codes usable on a finished sale, else only
// while the sale is open.
bool PositionEnabled(uint8_t code, bool saleOpen);
// The key text of position p for the captions that name the value they hold ("F%i %s").
std::string KeyedText(int position, const std::string& text);
