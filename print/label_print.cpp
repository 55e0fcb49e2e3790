/*
 * Prints product labels on a label printer slot, one label to a page. Both printing functions
 * start a CLabelJob, which attaches the printer to the shared PrintContext.Dc, then make the fonts
 * for that device and draw each page field by field, with ProductLabelText supplying the text and
 * DrawLabelField placing it. The fonts depend on the device's resolution, so they can be made only
 * after Start has succeeded. Leaving the function ends the document and restores the default
 * printer through the job's destructor.
 */
#include "print/label_print.h"

#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "print/product_labels.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/datetext.h"
#include "terms/numbers.h"

namespace {
// Until the sale engine gives the prompts, the job cannot ask what to print.
bool NoPrompt(int32_t&, int16_t&) {
    AfxMessageBox("This is not available yet.");
    return false;
}
// Never null: SetProductLabelPrompt puts NoPrompt back when it is given null, so callers can call
// it unchecked.
ProductLabelPrompt Prompt = NoPrompt;

UINT AlignmentOf(const CLabelField& field) {
    // Just the low two bits count, and the value 3 falls back to left.
    switch (field.Align & 3) {
    case 1: return DT_CENTER;
    case 2: return DT_RIGHT;
    default: return DT_LEFT;
    }
}
}  // namespace

void CLabelFonts::Create(CDC& dc, const CLabelFormat& format, int weight) {
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    for (int f = 0; f < 8; ++f) {
        const CLabelField& field = format.Fields[f];
        // Made stays false for an empty field, so Of returns null for it.
        if (field.Kind == 0) continue;
        // Turns points into device pixels: size 9 at 203 dpi gives a height of 25. The negative
        // sign asks for character height.
        Made[f] = Fonts[f].CreateFont(-MulDiv(field.FontSize, dpi, 72), 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                      PROOF_QUALITY, VARIABLE_PITCH, FieldText(field.FontFace));
        if (Made[f] && (field.Flags & 1)) Fonts[f].SetBarcodeChar(Head.BarcodeChar);
    }
}

std::string ProductLabelText(const CLabelField& field, const CProduct& p) {
    switch (field.Kind) {
    case 1: return FieldText(field.Text);
    case 2: return FieldText(p.ItemNumber);
    case 3: return FieldText(p.UPC);
    case 4: return FieldText(p.Description);
    case 5: return FieldText(p.LongDescription);
    // The kind gives the index: kind 7 shows the second custom text, and below, kind 12 shows the
    // price at index 2.
    case 6: case 7: case 8: case 9: return FieldText(p.CustomTexts[field.Kind - 6]);
    case 10: case 11: case 12: case 13: case 14: case 15: return FormatMoney(p.Prices[field.Kind - 10]);
    case 16: return DeptList.GetName(p.Department);
    case 17: return CatList.GetName(p.Category);
    case 18: return VendorList.GetName(p.Vendors[0]);
    case 19: return LocationList.GetName(p.Location);
    case 20: return std::to_string(p.Points);
    case 21: return std::to_string(p.RedeemPoints);
    // The clock is read for each label drawn, so labels of a long run can show different times.
    case 22: return FormatDateTime(CDateTime::Now(), 0);
    case 23: return FormatDateTime(CDateTime::Now(), 3);
    default: return "";
    }
}

void DrawLabelField(CDC& dc, const CLabelField& field, CFont* font, const std::string& text, bool block) {
    // With no font given, the one already selected in the context stays in use.
    if (font) dc.SelectObject(font);
    CRect box(field.Left, field.Top, field.Right, field.Bottom);
    // Comes before the test for empty text, since ProductLabelText returns "" for a line.
    if (field.Kind == kLabelKindLine) {
        dc.MoveTo(field.Left, field.Top);
        dc.LineTo(field.Right, field.Bottom);
        return;
    }
    if (text.empty()) return;
    if (block) {
        // DT_NOPREFIX prints an ampersand in a text as it is instead of underlining the next
        // character.
        dc.DrawText(text, &box, AlignmentOf(field) | DT_WORDBREAK | DT_NOPREFIX);
        return;
    }
    // The barcode flag has an effect on the text just here; block text is drawn as it stands.
    const std::string shown = (field.Flags & 1) ? Head.BarcodeText(text) : text;
    dc.DrawText(shown, &box, AlignmentOf(field) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

CLabelJob::CLabelJob() : Dialog(FALSE, PD_RETURNDEFAULT | PD_RETURNDC) {}

CLabelJob::~CLabelJob() { End(); }

bool CLabelJob::Start(int slot, bool landscape, const std::string& noPrinter) {
    // The slot is selected before GetDefaults, which answers for the default printer. Selected is
    // set at once, so that End restores the default printer even when a later step fails.
    LocalSet.SelectPrinter(static_cast<uint16_t>(slot));
    Selected = true;
    if (Dialog.GetDefaults()) Printer = Dialog.TakePrinterDC();
    if (!Printer) {
        AfxMessageBox(noPrinter);
        return false;
    }
    CDC& dc = PrintContext.Dc;
    // Drawing goes through the one shared context, so two jobs must not run at the same time.
    dc.Attach(Printer);
    // The dialog's settings belong to this job alone: the next job starts from the printer's own.
    if (landscape) {
        // When the settings cannot be locked, the job goes on in the printer's own orientation.
        // ResetDC comes before StartDoc, so the first page is already turned.
        if (auto* mode = static_cast<DEVMODE*>(GlobalLock(Dialog.m_pd.hDevMode))) {
            mode->dmOrientation = DMORIENT_LANDSCAPE;
            dc.ResetDC(mode);
        }
        GlobalUnlock(Dialog.m_pd.hDevMode);
    }
    DOCINFO info;
    info.lpszDocName = "Product Labels";
    // On failure InDoc stays false, so End skips EndDoc but still releases the printer.
    if (dc.StartDoc(&info) <= 0) return false;
    InDoc = true;
    // Read after a possible ResetDC, so the clip box matches the turned page.
    dc.GetClipBox(&PrintContext.ClipBox);
    return true;
}

void CLabelJob::End() {
    // Makes a second call do nothing, as when the destructor runs after an explicit End.
    if (!Selected) return;
    Selected = false;
    CDC& dc = PrintContext.Dc;
    if (InDoc) dc.EndDoc();
    InDoc = false;
    if (Printer) {
        dc.SelectObject(static_cast<CFont*>(nullptr));
        // PrintContext.Dc outlives the job, so it must let go of the handle before the handle is
        // deleted. EndDoc has to come earlier, while the printer is still attached.
        dc.Detach();
        DeletePrinterDC(Printer);
        Printer = nullptr;
    }
    LocalSet.RestoreDefaultPrinter();
}

void SetProductLabelPrompt(ProductLabelPrompt prompt) { Prompt = prompt ? prompt : NoPrompt; }

bool AskProductLabelJob(int32_t& copies, int16_t& format) { return Prompt(copies, format); }

void PrintProductRecordLabels(const CProduct& product, int32_t copies, int16_t format, const std::string& noPrinter,
                              int weight) {
    if (format < 0 || format > 2 || copies <= 0) return;
    // Declared before the job, so destroyed after it: the document is ended and the printer
    // released while the fonts still exist.
    CLabelFonts fonts;
    CLabelJob job;
    if (!job.Start(kProductLabelSlot, Head.ProductLabelLandscape, noPrinter)) return;
    CDC& dc = PrintContext.Dc;
    const CLabelFormat& layout = Head.ProductLabelFormats[format];
    fonts.Create(dc, layout, weight);
    for (int32_t copy = 0; copy < copies; ++copy) {
        dc.StartPage();
        for (int f = 0; f < 8; ++f) {
            const CLabelField& field = layout.Fields[f];
            if (field.Kind != 0) DrawLabelField(dc, field, fonts.Of(f), ProductLabelText(field, product));
        }
        dc.EndPage();
    }
}

void PrintProductLabels(const std::vector<std::string>& itemNumbers, int32_t copies, int16_t format) {
    if (format < 0 || format > 2) return;
    // The same order of declaration as in PrintProductRecordLabels, for the same reason.
    CLabelFonts fonts;
    CLabelJob job;
    if (!job.Start(kProductLabelSlot, Head.ProductLabelLandscape, "You have no label printer selected.")) return;
    CDC& dc = PrintContext.Dc;
    const CLabelFormat& layout = Head.ProductLabelFormats[format];
    fonts.Create(dc, layout);
    for (const std::string& item : itemNumbers) {
        CProduct product;
        product.Clear();
        // A product that cannot be read gets no page, and the run goes on with the next item.
        if (product.ReadByItemNumber(item) < 0) continue;
        // Copies of one product come out together: two copies of A and B print as A, A, B, B.
        for (int32_t copy = 0; copy < copies; ++copy) {
            dc.StartPage();
            for (int f = 0; f < 8; ++f) {
                const CLabelField& field = layout.Fields[f];
                if (field.Kind != 0) DrawLabelField(dc, field, fonts.Of(f), ProductLabelText(field, product));
            }
            dc.EndPage();
        }
    }
}

void PrintListedProductLabels(const CListCtrl& list, int productColumn) {
    // Checked before the prompt, so nobody is asked for copies when there is nothing to print.
    if (list.GetItemCount() == 0) {
        AfxMessageBox("There are no products listed.");
        return;
    }
    int32_t copies = 1;
    int16_t format = 0;
    if (!Prompt(copies, format)) return;
    std::vector<std::string> items;
    // The item numbers are gathered first, so printing no longer depends on the list.
    for (int row = 0; row < list.GetItemCount(); ++row) items.push_back(list.GetItemText(row, productColumn));
    PrintProductLabels(items, copies, format);
}
