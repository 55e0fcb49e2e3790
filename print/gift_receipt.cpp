/*
 * Shows the printable lines of a sale for marking and prints either the whole sale or a reduced
 * copy of it. Each row carries its sale line index as item data and GiftLineMarked is kept by that
 * index, so marks stay right although the rows skip unlisted lines. A quantity typed for a marked
 * line lives only in the row's text until OnPrintSelected reads it back. GiftSelection then builds
 * the copy and PrintGiftReceiptOf prints it, both through the functions held in SalePrinting().
 */
#include "print/gift_receipt.h"

#include <algorithm>

#include "platform/printer.h"
#include "platform/text.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/printjobs.h"
#include "print/sale_printing.h"
#include "resources/ship_status.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListPale = RGB(245, 255, 255);
constexpr int kTermQty = 21;
constexpr int kTermDescription = 22;
constexpr int32_t kTopQuantity = 20;

GiftQuantityPrompt& QuantityPrompt() {
    // Built on first use, so a prompt can be set during start-up whatever the order in which files
    // are initialised.
    static GiftQuantityPrompt prompt;
    return prompt;
}

bool Listed(const CSaleItem& item) { return item.Product != 0 && (item.Options2 & kLineNotOnReceipt) == 0; }

// True when a line above slot in its tree is marked: slot then comes with that line.
bool UnderMarkedLine(const CSaleRecord& sale, const uint8_t (&marked)[kSaleItems], int slot) {
    int parent = sale.Items[slot].Parent;
    // The depth count ends the walk after kSaleItems steps, so parents that point at each other in
    // a ring cannot hang it.
    for (int depth = 0; parent != kTopLine && parent < kSaleItems && depth < kSaleItems; ++depth) {
        if (marked[parent]) return true;
        parent = sale.Items[parent].Parent;
    }
    return false;
}

}  // namespace

void SetGiftQuantityPrompt(GiftQuantityPrompt prompt) { QuantityPrompt() = std::move(prompt); }

std::unique_ptr<CSaleRecord> GiftSelection(const CSaleRecord& sale, const uint8_t (&marked)[kSaleItems],
                                           const float (&quantity)[kSaleItems]) {
    const CSalePrinting& printing = SalePrinting();
    std::unique_ptr<CSaleRecord> chosen = printing.NewSale ? printing.NewSale() : nullptr;
    if (!chosen) return nullptr;
    chosen->InvoiceNumber = sale.InvoiceNumber;
    for (int i = 0; i < kSaleItems; ++i) {
        if (!marked[i] || UnderMarkedLine(sale, marked, i)) continue;
        // Looked up again for each line, because the line copied before may have taken further
        // slots for its add-ons.
        const int n = chosen->FirstFreeItem();
        if (n < 0 || !printing.CopyItemTo(sale, i, *chosen, n)) continue;
        chosen->Items[n].Qty = quantity[i];
    }
    return chosen;
}

void PrintGiftReceiptOf(CSaleRecord& sale) {
    // Comes before DefaultPrinterDC, which is meant to open the printer of slot 0 and not the
    // user's usual default.
    LocalSet.SelectPrinter(0);
    if (HDC dc = DefaultPrinterDC()) {
        PrintContext.Dc.Attach(dc);
        if (SalePrinting().PrintGiftReceipt) SalePrinting().PrintGiftReceipt(sale);
        // Detached before the DC is deleted, so that PrintContext.Dc does not keep a handle that
        // is no longer valid.
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
    } else {
        ShowPrinterNotSelected(0);
    }
    LocalSet.RestoreDefaultPrinter();
}

BEGIN_MESSAGE_MAP(CGift_Receipt, CDialog)
    ON_BN_CLICKED(IDC_GR_PRINT_ALL, OnPrintAll)
    ON_NOTIFY(NM_CLICK, IDC_GR_LIST, OnListClick)
END_MESSAGE_MAP()

CGift_Receipt::CGift_Receipt(CWnd* parent) : CDialog(IDD_GIFT_RECEIPT, parent) {}

BOOL CGift_Receipt::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_GR_LIST, this);
    List.InsertColumn(0, "X", LVCFMT_CENTER, 20);
    List.InsertColumn(1, TermTable.Term(kTermQty), LVCFMT_LEFT, 50);
    List.InsertColumn(2, TermTable.Term(kTermDescription), LVCFMT_LEFT, 160);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListPale);
    List.SetTextBkColor(kListPale);
    // Cleared before FillList, which takes each row's X from these marks.
    std::fill(std::begin(GiftLineMarked), std::end(GiftLineMarked), uint8_t{0});
    FillList();
    return TRUE;
}

void CGift_Receipt::FillList() {
    List.DeleteAllItems();
    if (!Sale) return;
    for (int i = 0; i < kSaleItems; ++i) {
        const CSaleItem& item = Sale->Items[i];
        if (!Listed(item)) continue;
        const int row = List.InsertItem(List.GetItemCount(), GiftLineMarked[i] ? "X" : "");
        List.SetItemData(row, static_cast<DWORD_PTR>(i));
        List.SetItemText(row, 1, FormatQty(item.Qty));
        List.SetItemText(row, 2, FieldText(item.Description));
    }
}

void CGift_Receipt::OnListClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= kSaleItems || !Sale) return;
    const int line = static_cast<int>(List.GetItemData(row));
    if (List.GetItemText(row, 0).empty()) {
        GiftLineMarked[line] = 1;
        List.SetItemText(row, 0, "X");
        const int32_t quantity = QuantityPrompt() ? QuantityPrompt()(kTopQuantity, 1, "Enter quantity") : 1;
        List.SetItemText(row, 1, FormatQty(static_cast<float>(quantity)));
    } else {
        // Unmarked, the row shows the line as it is again.
        GiftLineMarked[line] = 0;
        List.SetItemText(row, 0, "");
        List.SetItemText(row, 1, FormatQty(Sale->Items[line].Qty));
    }
}

void CGift_Receipt::PrintAll() {
    if (Sale) PrintGiftReceiptOf(*Sale);
}

void CGift_Receipt::OnPrintAll() {
    PrintAll();
    EndDialog(IDOK);
}

void CGift_Receipt::OnPrintSelected() {
    if (!Sale) return;
    float quantity[kSaleItems] = {};
    for (int row = 0; row < List.GetItemCount(); ++row) {
        const int line = static_cast<int>(List.GetItemData(row));
        // Unmarked lines stay at 0, a value GiftSelection does not read.
        if (GiftLineMarked[line]) quantity[line] = ParseNumber(List.GetItemText(row, 1));
    }
    if (std::unique_ptr<CSaleRecord> chosen = GiftSelection(*Sale, GiftLineMarked, quantity)) PrintGiftReceiptOf(*chosen);
}
