#pragma once
// The one print state that every printing routine reads and moves: what the selected printer
// slot says about the job, the job's device context, the print position and line height, the
// printable area of the page and the mapping of the 992 x 1300 logical page onto it. There is
// never more than one print job at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"

// Printer styles of a slot; 8 is set only while a gift receipt prints.
constexpr uint8_t kStyleRollReceipt = 0;
constexpr uint8_t kStyleRollList = 1;
constexpr uint8_t kStyleInvoiceReceipt = 2;
constexpr uint8_t kStyleInvoiceList = 3;
constexpr uint8_t kStyleRollQuote = 4;
constexpr uint8_t kStyleInvoiceQuote = 5;
constexpr uint8_t kStyleShippingLabel = 6;
constexpr uint8_t kStyleGiftReceipt = 8;

class CPrintContext {
public:
    uint8_t PrinterBit = 0;       // 1 << slot, tested against a sale line's printer mask
    uint8_t Style = 0;
    uint8_t ItemFilter = 0;       // 0 all items, 1 matching items, 2 new items
    uint8_t Spare = 1;
    uint8_t FontSize = 9;         // points, at least 6
    uint8_t DrawerPending = 0;    // the sale just finished opens the drawer with its first receipt
    uint16_t PageStartLine = 0;   // sale line at which the current page of a page document starts
    int32_t X = 0;                // device units
    int32_t Y = 0;                // top of the current text line
    int32_t LineHeight = 1;
    double XScale = 1.0;          // device units per logical unit of the 992 x 1300 page
    double YScale = 1.0;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    RECT ClipBox{};
    char FontFace[32] = {};
    CDC Dc;                       // the job's printer context, attached and detached by the print entry

    CPrintContext();

    // One line at (X, Y), after the page check, without ESC characters; Y moves down a line.
    void PrintLine(std::string text);
    // Every line of a multi-line text, each centred on the roll when center is set.
    void PrintText(std::string text, bool center);
    // The text as one paragraph wrapped at CharsPerLine characters.
    void PrintWrapped(std::string text, bool center);
    // The closing feed of a roll document.
    void FeedLines();
    // The start of every roll document: makes rollFont the roll font (quality 0 default, 2
    // proof), selects it, and takes LineHeight and CharsPerLine from the width of "W".
    void SetUpRoll(CFont& rollFont, uint8_t quality);

private:
    void CheckPage();
    int CenteredX(const std::string& line) const;
};

extern CPrintContext PrintContext;

// The lines PrintWrapped prints, each followed by LF.
std::string WrapText(std::string text);
// The display name of a sale line's kind.
std::string SellModeName(uint8_t kind);
