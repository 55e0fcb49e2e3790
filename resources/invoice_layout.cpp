/*
 * Builds the layout editor's template row by row, with one helper that adds a label and its number
 * fields. Field numbers are handed out in the order of creation, so the order of the rows decides
 * which number a field gets.
 */
#include "resources/invoice_layout.h"

#include <vector>

#include "platform/resource.h"

namespace {

constexpr int kLabelX = 228;
constexpr int kFieldX = 262;
constexpr int kFieldStep = 30;
constexpr int kRowStep = 14;
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP;

std::vector<CControlTemplate> Controls() {
    std::vector<CControlTemplate> c;
    // Counts on across the rows: 4 * 2 + 10 * 4 + 1 + 6 = 55 fields, from 1000 to
    // IDC_IL_FIELD_LAST, 1054. Adding or moving a row renumbers the fields after it.
    int id = IDC_IL_FIELD0;
    auto row = [&](const char* label, int y, int fields, int step, int width) {
        c.push_back(LText(label, IDC_STATIC, kLabelX, y + 2, 32, 8));
        for (int i = 0; i < fields; ++i) c.push_back(EditText(id++, kFieldX + i * step, y, width, 12, kField));
    };
    c.push_back(CText("X", IDC_STATIC, kFieldX, 4, 28, 8));
    c.push_back(CText("Y", IDC_STATIC, kFieldX + kFieldStep, 4, 28, 8));
    int y = 14;
    for (const char* label : {"Margin", "Logo", "Invoice", "Paid"}) {
        row(label, y, 2, kFieldStep, 28);
        y += kRowStep;
    }
    y += 2;
    const char* sides[4] = {"Top", "Lft", "Bot", "Rht"};
    for (int i = 0; i < 4; ++i) c.push_back(CText(sides[i], IDC_STATIC, kFieldX + i * kFieldStep, y, 28, 8));
    y += 10;
    for (const char* label :
         {"Company", "Title", "Date", "Shipping", "Billing", "Message", "Info Bar", "Products", "Terms", "Payments"}) {
        row(label, y, 4, kFieldStep, 28);
        y += kRowStep;
    }
    y += 4;
    row("Totals", y, 1, kFieldStep, 28);
    y += kRowStep + 2;
    // Six fields need a closer step: the last ends at 262 + 5 * 24 + 22 = 404, inside the width of
    // 414; at the usual 30 and 28 it would end at 440.
    row("Columns", y, 6, 24, 22);
    c.push_back(PushButton("Default", IDC_IL_DEFAULT, 256, 270, 48, 14, WS_TABSTOP));
    c.push_back(PushButton("Cancel", IDCANCEL, 308, 270, 48, 14, WS_TABSTOP));
    c.push_back(DefPushButton("OK", IDOK, 360, 270, 48, 14, WS_TABSTOP));
    return c;
}

}  // namespace

static const CDialogResource InvoiceLayout({
    IDD_INVOICE_LAYOUT, 0, 0, 414, 292, "Invoice Layout", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "MS Sans Serif", 8, 0, Controls()});
