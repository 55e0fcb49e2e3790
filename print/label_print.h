#pragma once
// Printing label layouts, one label a page: the fields' fonts, what a field shows of a product,
// drawing a field, and the job on a label printer slot (select the slot, take its printer
// without a dialog, turn it to landscape for this job alone, the document, restore the default).
#include <string>

#include "platform/dc.h"
#include "platform/printer.h"
#include "store/head.h"

class CProduct;

constexpr int kSalesLabelSlot = 6;
constexpr int kProductLabelSlot = 7;
constexpr uint8_t kLabelKindLine = 24;
constexpr uint8_t kLabelKindCustomer = 31;
constexpr uint8_t kLabelKindStoreHeader = 32;

// The fonts of a format's fields (every field of a kind other than 0), made for the device
// context's vertical dots per inch; a field with the barcode flag gets a barcode font.
class CLabelFonts {
public:
    void Create(CDC& dc, const CLabelFormat& format, int weight = FW_BOLD);
    CFont* Of(int field) { return Made[field] ? &Fonts[field] : nullptr; }

private:
    CFont Fonts[8];
    bool Made[8] = {};
};

// What a field of kind 1-23 shows of the product; "" for other kinds.
std::string ProductLabelText(const CLabelField& field, const CProduct& product);
// Draws one field in its font: kind 24 a line; a multi-line text (block) word-wrapped from the
// top; any other text on one line, vertically centred, as a barcode when the field says so.
// An empty text draws nothing.
void DrawLabelField(CDC& dc, const CLabelField& field, CFont* font, const std::string& text, bool block = false);

// One label document on a label printer slot, drawn on PrintContext.Dc.
class CLabelJob {
public:
    CLabelJob();
    ~CLabelJob();
    CLabelJob(const CLabelJob&) = delete;
    CLabelJob& operator=(const CLabelJob&) = delete;
    // Selects the slot and starts the document "Product Labels"; false (after noPrinter is shown
    // when the slot has no printer) when nothing can print. Every way ends with End.
    bool Start(int slot, bool landscape, const std::string& noPrinter);
    // Ends the document when it started, detaches the printer and restores the default printer.
    void End();

private:
    CPrintDialog Dialog;
    HDC Printer = nullptr;
    bool Selected = false;
    bool InDoc = false;
};
