#pragma once
// What the label designers do to a layout, apart from their windows: the page they show, the
// captions of the content kinds, selecting, moving and resizing fields, the font choice, and
// storing what a designer changed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"
#include "store/head.h"

constexpr int kProductLabelKinds = 25;  // kinds 0-24
constexpr int kSalesLabelKinds = 34;    // kinds 0-33
constexpr uint8_t kLabelKindText = 1;
constexpr uint8_t kLabelKindSeparator = 25;  // "-": empties the field
constexpr int kLabelModeMove = 0;
constexpr int kLabelModeResize = 1;
// Printers above this many pixels either way are page printers, not label printers.
constexpr int kLargestLabelPrinter = 2000;

// What a label printer slot's printer answers, taken without a dialog.
struct CLabelPrinter {
    bool Found = false;
    int Width = 0;   // HORZRES
    int Height = 0;  // VERTRES
    int Dpi = 0;     // LOGPIXELSX
};
// Selects the slot, reads its printer and restores the default printer.
CLabelPrinter ReadLabelPrinter(int slot);

// The label's picture in the designer: its size in window pixels and window pixels a printer pixel.
struct CLabelPage {
    double Zoom = 1;
    CSize Size{300, 80};
    bool Refused = false;  // a page printer where a label printer was wanted
};
// No printer: 300 by 80 at zoom 1. A printer above 2000 pixels is refused when refuseLarge, with
// the same page. Otherwise the printer's page at the screen's dots per inch over the printer's.
// Landscape turns the page of any printer that answered.
CLabelPage LabelPageFor(const CLabelPrinter& printer, int screenDpi, bool refuseLarge, bool landscape);

// The captions of the content kinds 0 to count - 1, in kind order.
std::vector<std::string> LabelKindNames(int count);

// A designer's fields and which of them are selected.
class CLabelDesign {
public:
    CLabelDesign(CLabelFormat& format, double zoom) : Format(format), Zoom(zoom) {}
    CLabelFormat& Format;
    double Zoom;
    bool Selected[8] = {};

    // Every selected field moved (or, in resize mode, its right and bottom moved) by window pixels.
    void MoveSelected(int16_t dx, int16_t dy, int mode);
    // The first field whose picture on the label at area holds the point; -1 for none.
    int FieldAt(const CRect& area, CPoint point) const;
    // A press at the point: Shift toggles the field hit, a press without it selects the field
    // alone unless it is selected already, or clears the selection when none is hit. True when a
    // field was hit (a drag starts).
    bool Press(const CRect& area, CPoint point, bool shift);
    // The row's list chose the kind: an empty field gets a fresh box for its row; "Text" gets
    // a text; a chosen field becomes the one selected. The separator only empties the field.
    void ChooseKind(int row, int kind);
    // "ALL": the first field that is not empty decides: selected, all of them are deselected,
    // else all selected. Empty fields keep their state.
    void ToggleAll();
    // "0,0": every selected field to the label's corner, 100 by 50 pixels on screen.
    void ZeroOrigin();
};

// A number typed for copies or a font size: 0 for text that is not a number; false above 255
// (or below 0), which a byte cannot hold.
bool ParseLabelByte(const std::string& text, uint8_t& value);

// The "Field Text Edit" window's values for a field, and the field with the values chosen.
struct CLabelFontChoice {
    uint8_t Barcode = 0;
    int32_t Size = 9;
    int32_t Align = 0;
    std::string Face;
    std::string Text;
};
CLabelFontChoice FontChoiceOf(const CLabelField& field);
// An empty face keeps the field's own (a face not installed here shows none in the list).
void ApplyFontChoice(CLabelField& field, const CLabelFontChoice& choice);

// The customer label's block as its designer repairs it when it opens: an alignment above 2
// becomes 0, a size above 48 becomes 9, a box out of its bounds becomes 0, 0, 200, 400.
void RepairCustomerLabelField(CLabelField& field);

// Storing what a designer changed, and nothing else of the store settings, in the stored record
// as it stands; Head holds the stored record with the change afterwards. The open cause, 0 done.
[[nodiscard]] int StoreProductLabelFormat(int16_t format, const CLabelFormat& layout, bool landscape);
[[nodiscard]] int StoreSalesLabelFormat(const CLabelFormat& layout, bool landscape);
[[nodiscard]] int StoreCustomerLabelField(const CLabelField& field, bool landscape);
