/*
 * Measures a label printer, scales its page to the screen, and turns mouse and list actions into
 * changes of a label format. ReadLabelPrinter supplies the figures from which LabelPageFor works
 * out the zoom and the page size. CLabelDesign edits the caller's format in place through a
 * reference; Press, ChooseKind and ToggleAll set the Selected flags, and MoveSelected and
 * ZeroOrigin act on them. Edits reach the stored record through the Store functions at the end,
 * which hand ChangeHead a function that alters just their own members.
 */
#include "print/label_design.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {
// The word of each content kind 2-33 (0 for the kinds captioned otherwise).
constexpr int kKindTerms[34] = {0,  0,  70, 90,  22,  23,  97,  98,  99, 100, 0,  0,  0,  0,   0,  0, 58,
                                45, 87, 396, 157, 398, 50, 57, 399, 0,  37, 26, 27, 163, 21, 9, 145, 52};

// Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
int Trunc(double value) { return static_cast<int>(std::trunc(value)); }
}  // namespace

CLabelPrinter ReadLabelPrinter(int slot) {
    CLabelPrinter printer;
    // The slot must be selected before GetDefaults, because PD_RETURNDEFAULT answers for the
    // default printer. The restore below runs whether or not a printer was found.
    LocalSet.SelectPrinter(static_cast<uint16_t>(slot));
    CPrintDialog dialog(FALSE, PD_RETURNDEFAULT | PD_RETURNDC);
    HDC handle = dialog.GetDefaults() ? dialog.TakePrinterDC() : nullptr;
    if (handle) {
        CDC dc;
        dc.Attach(handle);
        printer.Found = true;
        printer.Width = dc.GetDeviceCaps(HORZRES);
        printer.Height = dc.GetDeviceCaps(VERTRES);
        printer.Dpi = dc.GetDeviceCaps(LOGPIXELSX);
        // Detached first, so that dc no longer holds the handle when it is deleted and dc itself
        // goes out of scope.
        dc.Detach();
        DeletePrinterDC(handle);
    }
    LocalSet.RestoreDefaultPrinter();
    return printer;
}

CLabelPage LabelPageFor(const CLabelPrinter& printer, int screenDpi, bool refuseLarge, bool landscape) {
    CLabelPage page;
    if (!printer.Found) return page;
    if (refuseLarge && (printer.Width > kLargestLabelPrinter || printer.Height > kLargestLabelPrinter)) {
        page.Refused = true;
    } else if (printer.Dpi > 0 && screenDpi > 0) {
        // A printer of 800 by 400 pixels at 192 dpi on a 96 dpi screen gives zoom 0.5 and a page
        // of 400 by 200, or 200 by 400 in landscape. If either resolution is not positive, the
        // default page stays, which also avoids a division by zero.
        page.Zoom = static_cast<double>(screenDpi) / printer.Dpi;
        page.Size = CSize(Trunc(printer.Width * page.Zoom), Trunc(printer.Height * page.Zoom));
    }
    if (landscape) std::swap(page.Size.cx, page.Size.cy);
    return page;
}

std::vector<std::string> LabelKindNames(int count) {
    std::vector<std::string> names;
    // The limit of 34 keeps the index inside kKindTerms. Kinds with a 0 in that table are caught
    // by the earlier branches; kind 12, for example, takes the price level name at index 2.
    for (int kind = 0; kind < count && kind < 34; ++kind) {
        if (kind == 0) names.emplace_back();
        else if (kind == kLabelKindText) names.emplace_back("Text");
        else if (kind >= 10 && kind <= 15) names.push_back(FieldText(Head.PriceLevelNames[kind - 10]));
        else if (kind == kLabelKindSeparator) names.emplace_back("-");
        else names.push_back(TermTable.Term(kKindTerms[kind]));
    }
    return names;
}

void CLabelDesign::MoveSelected(int16_t dx, int16_t dy, int mode) {
    for (int n = 0; n < 8; ++n) {
        if (!Selected[n]) continue;
        if (mode == kLabelModeResize) Format.Fields[n].ResizeBy(dx, dy, Zoom);
        else Format.Fields[n].MoveBy(dx, dy, Zoom);
    }
}

int CLabelDesign::FieldAt(const CRect& area, CPoint point) const {
    // Where fields overlap, the one with the lowest index wins.
    for (int n = 0; n < 8; ++n)
        if (Format.Fields[n].ScaledRect(area, Zoom).PtInRect(point)) return n;
    return -1;
}

bool CLabelDesign::Press(const CRect& area, CPoint point, bool shift) {
    const int hit = FieldAt(area, point);
    if (hit < 0) {
        if (!shift) std::fill(std::begin(Selected), std::end(Selected), false);
        return false;
    }
    if (shift) {
        // With Shift the hit still counts as a press on a field, even when it has just deselected
        // it.
        Selected[hit] = !Selected[hit];
    } else if (!Selected[hit]) {
        // Reached just for a field that was not selected. Pressing one that is selected keeps the
        // whole selection, so several fields can be dragged together.
        std::fill(std::begin(Selected), std::end(Selected), false);
        Selected[hit] = true;
    }
    return true;
}

void CLabelDesign::ChooseKind(int row, int kind) {
    if (row < 0 || row > 7 || kind < 0) return;
    CLabelField& field = Format.Fields[row];
    if (kind == kLabelKindSeparator) {
        // The box and text stay in the record, but the next kind chosen for this row starts with a
        // fresh box, since Kind is then 0.
        field.Kind = 0;
        return;
    }
    if (field.Kind == 0) {
        // Dividing by Zoom turns window pixels into field units. Row 2 at zoom 0.5 gets its corner
        // at 80, bottom 116 and right 280, which shows as 100 by 18 pixels at 40, 40. The step of
        // 20 pixels a row keeps new boxes from covering each other completely.
        const double corner = 20.0 * row / Zoom;
        field.Top = field.Left = static_cast<int16_t>(Trunc(corner));
        field.Bottom = static_cast<int16_t>(Trunc(corner + 18 / Zoom));
        field.Right = static_cast<int16_t>(Trunc(corner + 100 / Zoom));
    }
    field.Kind = static_cast<uint8_t>(kind);
    // A text that the field already has is kept.
    if (kind == kLabelKindText && FieldText(field.Text).empty()) SetFieldText(field.Text, "Text");
    if (kind != 0) {
        std::fill(std::begin(Selected), std::end(Selected), false);
        Selected[row] = true;
    }
}

void CLabelDesign::ToggleAll() {
    int first = -1;
    for (int n = 0; n < 8 && first < 0; ++n)
        if (Format.Fields[n].Kind != 0) first = n;
    if (first < 0) return;
    // Taken once before the loop, because the loop changes Selected[first] itself.
    const bool select = !Selected[first];
    for (int n = 0; n < 8; ++n)
        if (Format.Fields[n].Kind != 0) Selected[n] = select;
}

void CLabelDesign::ZeroOrigin() {
    for (int n = 0; n < 8; ++n) {
        if (!Selected[n]) continue;
        CLabelField& field = Format.Fields[n];
        field.Top = field.Left = 0;
        field.Bottom = static_cast<int16_t>(Trunc(50 * Zoom));
        field.Right = static_cast<int16_t>(Trunc(100 * Zoom));
    }
}

// Spaces at either end are ignored: " 12 " gives 12, while "12a" and blank text give 0 and still
// succeed. "300" and "-3" are refused, and value then keeps its old content.
bool ParseLabelByte(const std::string& text, uint8_t& value) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    long long number = 0;
    if (first != std::string::npos) {
        const char* end = text.data() + last + 1;
        auto [at, error] = std::from_chars(text.data() + first, end, number);
        // Conversion stops at the first character that is not part of the number, so ending before
        // the end means stray text. A number too large even for long long becomes -1, so the range
        // check below refuses it.
        if (error != std::errc() || at != end) number = error == std::errc::result_out_of_range ? -1 : 0;
    }
    if (number < 0 || number > 255) return false;
    value = static_cast<uint8_t>(number);
    return true;
}

CLabelFontChoice FontChoiceOf(const CLabelField& field) {
    CLabelFontChoice choice;
    choice.Barcode = field.Flags & 1;
    choice.Size = field.FontSize;
    choice.Align = field.Align & 3;
    choice.Face = FieldText(field.FontFace);
    if (field.Kind == kLabelKindText) choice.Text = FieldText(field.Text);
    return choice;
}

void ApplyFontChoice(CLabelField& field, const CLabelFontChoice& choice) {
    // Changes just the barcode bit and leaves the other flags as they are. The same goes for the
    // low two bits of Align below: 6 with a choice of 1 becomes 5.
    field.Flags = static_cast<uint8_t>((field.Flags & ~1) | (choice.Barcode ? 1 : 0));
    // The cast keeps the low eight bits, so callers must pass a size from 0 to 255.
    field.FontSize = static_cast<uint8_t>(choice.Size);
    if (!choice.Face.empty()) SetFieldText(field.FontFace, choice.Face.substr(0, 31));
    field.Align = static_cast<uint8_t>((field.Align & ~3) | (choice.Align & 3));
    if (field.Kind == kLabelKindText) SetFieldText(field.Text, choice.Text.substr(0, 31));
}

void RepairCustomerLabelField(CLabelField& f) {
    if (f.Align > 2) f.Align = 0;
    if (f.FontSize > 48) f.FontSize = 9;
    // One bound out of range replaces the whole box: a top of 250 resets it even when the other
    // sides fit.
    if (f.Left > f.Right || f.Top > f.Bottom || f.Top > 200 || f.Bottom > 1000 || f.Left > 200 || f.Right > 1000 ||
        f.Top < 0 || f.Bottom < 100 || f.Left < 0 || f.Right < 100) {
        f.Top = f.Left = 0;
        f.Bottom = 200;
        f.Right = 400;
    }
}

int StoreProductLabelFormat(int16_t format, const CLabelFormat& layout, bool landscape) {
    // An unknown format number returns before the store is touched.
    if (format < 0 || format > 2) return kNotWritten;
    const CLabelFormat copy = layout;  // layout may be Head's own, which the re-reading replaces
    return ChangeHead([&](CHead& head) {
        head.ProductLabelFormats[format] = copy;
        head.ProductLabelLandscape = landscape;
    });
}

int StoreSalesLabelFormat(const CLabelFormat& layout, bool landscape) {
    // Copied for the same reason as in StoreProductLabelFormat.
    const CLabelFormat copy = layout;
    return ChangeHead([&](CHead& head) {
        head.SalesLabelFormat = copy;
        head.SalesLabelLandscape = landscape;
    });
}

int StoreCustomerLabelField(const CLabelField& field, bool landscape) {
    const CLabelField copy = field;
    return ChangeHead([&](CHead& head) {
        head.CustomerLabelField = copy;
        // The customer label shares this orientation setting with the product labels, so storing
        // it here turns those as well.
        head.ProductLabelLandscape = landscape;
    });
}
