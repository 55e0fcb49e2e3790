#pragma once
// What the product editor decides without its window: texts as the record keeps them, prices
// from cost and markup, the whole-number fields and their limits, the first free item number,
// the Printers caption and the picture's place in its frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/wintypes.h"

// A box's text as a text field of the record keeps it: field breaks removed, cut to the field
// width less one.
std::string FieldFromBox(std::string_view text, size_t width);

// Level price from cost and markup percent: cost + cost x markup / 100, worked in extended
// precision and kept as a 4-byte float.
float MarkupPrice(float cost, float markup);

// The plain whole-number reading of the Points, Redeem and Consignment% boxes: leading blanks,
// an optional sign, then digits up to the first other character; no digits gives 0.
long PlainWholeNumber(std::string_view text);

// One whole-number field and the most its byte or word keeps.
struct CWholeField {
    const char* Name;
    long Max;
};
constexpr CWholeField kPointsField{"Points", 255};
constexpr CWholeField kRedeemField{"Redeem", 65535};
constexpr CWholeField kConsignmentField{"Consignment%", 255};
// The message that refuses text beyond the field, or "" when the value fits (value then set).
std::string WholeNumberRefusal(const CWholeField& field, std::string_view text, long& value);

// "1,3" for printers 1 and 3 (bits 0x01 and 0x04); "" for none.
std::string PrintersCaption(uint8_t printers);

// A new product's item number: the product count as decimal text, or the next number up
// (round at 65,536) that no product has.
std::string FirstFreeItemNumber();

// Where a picture of that size is drawn in a frame: scaled to fit with its shape kept and
// centred along the other axis; an empty rectangle for a picture without size.
CRect FitPicture(const CRect& frame, CSize picture);

// A picture name from a record names a file in the picture folder and nothing else.
bool IsBareFileName(std::string_view name);
// The picture folder's path of a bare name; "" for any other name.
std::string PicturePath(std::string_view name);
