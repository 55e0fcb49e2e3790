// The labels of a sale: a sales label for every line marked for one, on the sales label
// printer, and the shipping label that a slot of the shipping label style prints.
#include <algorithm>

#include "platform/text.h"
#include "print/label_print.h"
#include "print/printcontext.h"
#include "sale/sale.h"
#include "store/customer_queries.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
// A bit of the line's Flags, which SetItemProduct fills from the product's Options5, so the mark
// comes with the product.
constexpr uint8_t kLineLabel = 0x10;

// Kinds that depend on the sale or the line are answered here, the rest by ProductLabelText.
// Price, amount and quantity are the line's own, so an edited price reaches the label. Kind 25
// gives an empty text instead of falling to the default.
std::string SalesLabelText(const CSale& sale, int line, const CLabelField& field, const CProduct& product) {
    const CSaleItem& item = sale.Items[line];
    switch (field.Kind) {
    case 4: return FieldText(item.Description);
    case 5: return FieldText(sale.Desc2[line]);
    case 25: return "";
    case 26: return FormatNumber(sale.Total);
    case 27: return FormatMoney(item.Price);
    case 28: return FormatMoney(item.Amount);
    case 29: return FieldText(sale.Serial[line]);
    case 30: return FormatQty(item.Qty);
    case kLabelKindCustomer: return CustomerAddressBlock(sale.Customer);
    case kLabelKindStoreHeader: return Head.ReceiptHeaderText();
    case 33: return std::to_string(sale.InvoiceNumber);
    default: return ProductLabelText(field, product);
    }
}
}  // namespace

void CSale::PrintItemLabels() {
    CLabelFonts fonts;
    CLabelJob job;
    if (!job.Start(kSalesLabelSlot, Head.SalesLabelLandscape, "You have no printer!")) return;
    CDC& dc = PrintContext.Dc;
    const CLabelFormat& layout = Head.SalesLabelFormat;
    fonts.Create(dc, layout);
    for (int line = 0; line < kSaleItems; ++line) {
        const CSaleItem& item = Items[line];
        if (item.ItemNumber[0] == 0 || !(item.Flags & kLineLabel)) continue;
        CProduct product;
        product.Clear();
        // Looked up before StartPage, so a line whose product is not found uses up no label.
        if (product.ReadByItemNumber(FieldText(item.ItemNumber)) < 0) continue;
        dc.StartPage();
        for (int f = 0; f < 8; ++f) {
            const CLabelField& field = layout.Fields[f];
            if (field.Kind == 0) continue;
            const bool block = field.Kind == kLabelKindCustomer || field.Kind == kLabelKindStoreHeader;
            DrawLabelField(dc, field, fonts.Of(f), SalesLabelText(*this, line, field, product), block);
        }
        dc.EndPage();
    }
}

// Prints with the device context, font face and font size already in PrintContext, so the caller
// must set those first. The large font is selected and measured before any text goes out, because
// the line height and line width are taken from it.
void CSale::PrintShippingLabel() {
    CPrintContext& p = PrintContext;
    DOCINFO info;
    info.lpszDocName = "Shipping Label";
    if (p.Dc.StartDoc(&info) <= 0) return;
    p.Dc.StartPage();
    p.Dc.GetClipBox(&p.ClipBox);
    p.X = p.Y = p.XOffset = p.YOffset = 0;

    const int dpi = p.Dc.GetDeviceCaps(LOGPIXELSY);
    CFont large, small;
    // CreateFont takes a negative height as character height in device units: 12 points at 203 dpi
    // give MulDiv(12, 203, 72) = 34, so -34. The small font is two points less, and 10 points give
    // -28.
    for (auto [font, points] : {std::pair{&large, p.FontSize}, std::pair{&small, static_cast<uint8_t>(p.FontSize - 2)}})
        font->CreateFont(-MulDiv(points, dpi, 72), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 5, 5, DEFAULT_QUALITY,
                         FIXED_PITCH, FieldText(p.FontFace));
    p.Dc.SelectObject(&large);
    p.Dc.SetTextAlign(TA_LEFT | TA_TOP);
    const CSize w = p.Dc.GetTextExtent("W");
    if (w.cy > 0) p.LineHeight = w.cy;
    if (w.cx > 0) {
        // PaperRollWidth counts in 32nds of an inch: 96 at 200 dots per inch is 600 dots, which
        // hold 30 characters of 20 dots. The clamp fits the count into a byte, and LineWidth stays
        // set after the label.
        const int chars = static_cast<int>(Head.PaperRollWidth * p.Dc.GetDeviceCaps(LOGPIXELSX) / 32 / w.cx);
        LocalSet.LineWidth = static_cast<uint8_t>(std::clamp(chars, 0, 255));
    }

    std::string leading;
    for (int i = 0; i < Head.LineFeedsBeforeLabel; ++i) leading += " \n";
    p.PrintText(leading, false);
    const bool center = Head.CenterCompanyOnRoll;
    p.Dc.SelectObject(&small);
    p.PrintLine(TermTable.Term(212));
    p.Dc.SelectObject(&large);
    p.PrintText(Head.ReceiptHeaderText(), center);
    p.PrintLine(" ");
    p.Dc.SelectObject(&small);
    p.PrintLine(TermTable.Term(213));
    p.Dc.SelectObject(&large);
    // A ShipTo of 0 means the sale has no separate address, so its own customer is used.
    p.PrintText(CustomerAddressBlock(ShipTo != 0 ? ShipTo : Customer), center);
    p.PrintLine(" ");
    p.Dc.EndPage();
    p.Dc.EndDoc();
    p.Dc.SelectObject(static_cast<CFont*>(nullptr));
}
