/*
 * Edits the purchase order held in CurrentPO. CPOLinesWindow shows a run of its lines in a fixed
 * set of row boxes, starting at the header's TopLine, and takes typed values back into them;
 * CPOEdit adds a product list and the ways to make lines from it, from a typed Item# or from a new
 * product. Edits go into CurrentPO as they are made, and OnOK adds the header's texts and amounts.
 * After a change the totals are updated, the scroll bar is set from TopLine and the rows are drawn
 * again.
 */
#include <algorithm>
#include <mutex>

#include "inventory/low_qty.h"
#include "inventory/purchase_order.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/tooltip.h"
#include "products/quick_add.h"
#include "resources/purchase_order.h"
#include "store/lists.h"
#include "store/products.h"
#include "store/scans.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Posted rather than sent, so the list is filled after the dialog's set-up or the combo box's own
// notification has finished.
constexpr UINT kFillMessage = 0x8000;
constexpr UINT kSearchMessage = 0x8001;
constexpr COLORREF kLabelBlue = RGB(0, 0, 180);
constexpr COLORREF kListColour = RGB(240, 250, 240);
constexpr int kBeepHertz = 100;
constexpr int kBeepMilliseconds = 80;
constexpr int kFormatShortDate = 0;
constexpr int kItemTextWidth = 30;
constexpr int kDescriptionTextWidth = 50;
// An order or short quantity up to this counts as none when lines are built from reorder levels.
constexpr float kAboveZero = 0.01f;

constexpr int kTermStock = 20;
constexpr int kTermDescription = 22;
constexpr int kTermCategory = 45;
constexpr int kTermSold = 59;
constexpr int kTermItem = 70;
constexpr int kTermCost = 88;
constexpr int kTermOrderPoint = 91;
constexpr int kTermOrder = 92;
constexpr int kTermPONumber = 106;
constexpr int kTermPurchaseOrder = 270;

// The product list's columns.
constexpr int kColItem = 0, kColDescription = 1, kColStock = 2, kColCost = 3, kColOrderPoint = 4, kColSold = 5,
              kColShort = 6, kColOrder = 7, kColNumber = 8;

constexpr const char* kEstimateQuestion =
    "Fill purchase order automatically?\n\nNo - only fill Sold and Short columns.\n\nYes - fill Sold and Short "
    "columns and build purchase order\n";
constexpr const char* kClearQuestion = "Clear Purchase Order?";
constexpr const char* kClickItemFirst = "Click in a Item# edit box first";
constexpr const char* kNumberFirst = "Please enter a PO# first.\n";

std::string Term(int n) { return TermTable.Term(n); }

CPOHeader& Head() { return CurrentPO.Header; }
// The clamp keeps a header count outside the array's range from leading to a line outside
// CurrentPO.Lines; the bounds tests here go through it.
int LineCount() { return std::clamp<int>(CurrentPO.Header.LineCount, 0, kPOLineLimit); }

// The row of a control of a column whose first id is first; -1 when it is none of that column.
int RowOf(int id, int first) { return id >= first && id < first + kPORows ? id - first : -1; }

// Reads a product number back from list text. An empty text, a sign, a space or a decimal point
// gives 0, and so does a number too large for 16 bits: "65535" is kept, "65536" gives 0. Testing
// inside the loop also stops a long run of digits from overflowing n.
uint16_t WholeNumber(const std::string& text) {
    unsigned long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<unsigned long>(c - '0');
        if (n > 0xFFFF) return 0;
    }
    return static_cast<uint16_t>(n);
}

CListCtrl& ProductList(CWnd* window) { return *static_cast<CListCtrl*>(window->GetDlgItem(IDC_PO_PRODUCT_LIST)); }

// Sold and Short stay blank until OnEstimate fills them. Later steps parse these texts back, so
// they calculate with the figures as formatted here; the product number in the last column is the
// link back to the record.
void InsertProductRow(CListCtrl& list, const CPOProductRow& row) {
    const int at = list.InsertItem(list.GetItemCount(), row.Item);
    list.SetItemText(at, kColDescription, row.Description);
    list.SetItemText(at, kColStock, FormatQty(row.Stock));
    list.SetItemText(at, kColCost, FormatNumber(row.Cost));
    list.SetItemText(at, kColOrderPoint, FormatQty(row.OrderPoint));
    list.SetItemText(at, kColOrder, FormatQty(row.Order));
    list.SetItemText(at, kColNumber, std::to_string(row.Number));
}

// Replaces the whole list, so Sold and Short figures from an earlier estimate go with the old
// rows.
void FillFromRows(CListCtrl& list, const std::vector<CPOProductRow>& rows) {
    list.SetRedraw(FALSE);
    list.DeleteAllItems();
    for (const CPOProductRow& row : rows) InsertProductRow(list, row);
    list.SetRedraw(TRUE);
}

}  // namespace

// ---- the rows both windows show ----

void CPOLinesWindow::ShowLines() {
    const int top = Head().TopLine;
    const int count = LineCount();
    for (int r = 0; r < kPORows; ++r) {
        const int i = top + r;
        // Rows without a line are numbered too, counting from 1: with TopLine 10 the first row
        // reads 11.
        SetDlgItemText(IDC_PO_ROW_NUMBER + r, std::to_string(i + 1));
        // Decided before a line is addressed; rows outside the order get a null pointer and blank
        // boxes, which also wipes what a removed line left behind.
        const bool shown = i >= 0 && i < count;
        const CPOLine* l = shown ? &CurrentPO.Lines[i] : nullptr;
        SetDlgItemText(IDC_PO_ROW_ITEM + r, l ? FieldText(l->ItemNumber) : "");
        SetDlgItemText(IDC_PO_ROW_DESCRIPTION + r, l ? FieldText(l->Description) : "");
        SetDlgItemText(IDC_PO_ROW_ORDER + r, l ? FormatQty(l->Ordered) : "");
        SetDlgItemText(IDC_PO_ROW_BO + r, l ? FormatQty(l->Backordered) : "");
        SetDlgItemText(IDC_PO_ROW_RECVD + r, l ? FormatQty(l->Received) : "");
        SetDlgItemText(IDC_PO_ROW_COST + r, l ? FormatNumber(l->Cost) : "");
        SetDlgItemText(IDC_PO_ROW_DISCOUNT + r, l ? FormatQty(l->Discount) : "");
        SetDlgItemText(IDC_PO_ROW_EXTEND + r, l ? FormatNumber(l->Extension) : "");
    }
    SetDlgItemText(IDC_PO_DISCOUNT, FormatNumber(Head().Discount));
    SetDlgItemText(IDC_PO_SHIPPING, FormatNumber(Head().Shipping));
    SetDlgItemText(IDC_PO_SUBTOTAL, FormatNumber(Head().Subtotal));
    SetDlgItemText(IDC_PO_TOTAL, FormatNumber(Head().Total));
    AfterShowLines();
}

// Copies the boxes into the lines from TopLine on, so the boxes must still show those same lines.
// If TopLine changed without a ShowLines in between, one line's texts would be stored in another.
void CPOLinesWindow::TakeRows() {
    CPOHeader& h = Head();
    h.Discount = ParseNumber(GetDlgItemText(IDC_PO_DISCOUNT));
    h.Shipping = ParseNumber(GetDlgItemText(IDC_PO_SHIPPING));
    // Rows below the last line hold no line: an Item# typed there makes one when it is left.
    for (int r = 0; r < kPORows; ++r) {
        const int i = h.TopLine + r;
        if (i < 0 || i >= LineCount()) continue;
        CPOLine& l = CurrentPO.Lines[i];
        // Cut to one character less than the field, 49 of 50 here and 29 of 30 for the Item#.
        SetFieldText(l.Description, GetDlgItemText(IDC_PO_ROW_DESCRIPTION + r).substr(0, 49));
        SetFieldText(l.ItemNumber, GetDlgItemText(IDC_PO_ROW_ITEM + r).substr(0, 29));
        l.Ordered = ParseNumber(GetDlgItemText(IDC_PO_ROW_ORDER + r));
        l.Backordered = ParseNumber(GetDlgItemText(IDC_PO_ROW_BO + r));
        l.Received = ParseNumber(GetDlgItemText(IDC_PO_ROW_RECVD + r));
        l.Cost = ParseNumber(GetDlgItemText(IDC_PO_ROW_COST + r));
        l.Discount = ParseNumber(GetDlgItemText(IDC_PO_ROW_DISCOUNT + r));
    }
    // The totals need all rows stored first; drawing again then shows them and puts the typed
    // numbers into their usual format.
    CurrentPO.UpdateTotals();
    ShowLines();
}

// The bar reaches the last fifteen lines, and the top line wherever it stands.
void CPOLinesWindow::SetScroll() {
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_PO_SCROLL));
    bar->SetScrollRange(0, std::max<int>(Head().TopLine, CurrentPO.LastRowsTopLine()));
    bar->SetScrollPos(Head().TopLine);
}

void CPOLinesWindow::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (!bar || bar->GetDlgCtrlID() != IDC_PO_SCROLL) return;
    // Taking the focus makes the edit box that had it report its loss, and the editor then stores
    // the rows while TopLine still matches them. This has to come before TopLine changes.
    bar->SetFocus();
    int top = Head().TopLine;
    switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= 5; break;
    case SB_PAGEDOWN: top += 5; break;
    // The thumb gives an absolute position, while the arrows and pages above move relative to the
    // present top line.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = static_cast<int>(pos); break;
    // Other codes, such as the end of a scroll, change nothing and need no drawing.
    default: return;
    }
    int min = 0, max = 0;
    bar->GetScrollRange(&min, &max);
    top = std::min(top, max);
    if (top > kPOTopLineLimit - 1) top = CurrentPO.LastRowsTopLine();
    Head().TopLine = static_cast<int16_t>(std::max(0, top));
    bar->SetScrollPos(Head().TopLine);
    ShowLines();
}

// ---- the editor ----

BEGIN_MESSAGE_MAP(CPOEdit, CPOLinesWindow)
    ON_NOTIFY(NM_CLICK, IDC_PO_PRODUCT_LIST, OnProductClick)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_ITEM, IDC_PO_ROW_ITEM + kPORows - 1, OnItemKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_ORDER, IDC_PO_ROW_ORDER + kPORows - 1, OnLineKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_DESCRIPTION, IDC_PO_ROW_DESCRIPTION + kPORows - 1, OnLineKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_COST, IDC_PO_ROW_COST + kPORows - 1, OnLineKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_ROW_DISCOUNT, IDC_PO_ROW_DISCOUNT + kPORows - 1, OnLineKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PO_DISCOUNT, IDC_PO_SHIPPING, OnLineKillFocus)
    ON_CBN_SETFOCUS(IDC_PO_SUPPLIER, OnSupplierFocus)
    ON_CBN_SETFOCUS(IDC_PO_CATEGORY, OnCategoryFocus)
    ON_CBN_SELCHANGE(IDC_PO_SUPPLIER, OnFilterChange)
    ON_CBN_SELCHANGE(IDC_PO_CATEGORY, OnFilterChange)
    ON_BN_CLICKED(IDC_PO_SEARCH, SearchProducts)
    ON_BN_CLICKED(IDC_PO_GO, OnEstimate)
    ON_COMMAND(ID_PO_CLEAR_LINE, OnClearLine)
    ON_COMMAND(ID_PO_CLEAR_ALL, OnClearAllLines)
    ON_COMMAND(ID_PO_BUILD_REORDER, OnBuildFromReorderLevels)
    ON_COMMAND(ID_PO_NEW_PRODUCT, OnNewProduct)
    ON_COMMAND(ID_PO_PRINT, OnPrint)
    ON_MESSAGE(kFillMessage, OnFillMessage)
    ON_MESSAGE(kSearchMessage, OnSearchMessage)
    ON_WM_VSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPOEdit::CPOEdit(CWnd* parent) : CPOLinesWindow(IDD_PO_EDIT, parent) {}

BOOL CPOEdit::OnInitDialog() {
    CPOLinesWindow::OnInitDialog();
    // The tip window sees the mouse through RelayEvent in PreTranslateMessage.
    Tips.Create(this);
    Tips.Activate(TRUE);
    Tips.AddTool(GetDlgItem(IDC_PO_GO), "Estimates re-order levels based on sales");

    CListCtrl& list = ProductList(this);
    // The order must match the kCol constants, by which cells are written and read. The last
    // column has width 0: it hides the product number while keeping it with its row.
    const struct {
        std::string Heading;
        int Width;
    } columns[] = {{Term(kTermItem), 80},       {Term(kTermDescription), 250}, {Term(kTermStock), 45},
                   {Term(kTermCost), 45},       {Term(kTermOrderPoint), 51},   {Term(kTermSold), 50},
                   {"Short", 50},               {Term(kTermOrder), 50},        {"", 0}};
    int c = 0;
    for (const auto& column : columns)
        list.InsertColumn(c, column.Heading, c < 2 ? LVCFMT_LEFT : LVCFMT_RIGHT, column.Width), ++c;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Both colours are needed, as the list paints the area behind the texts separately from the
    // rest.
    list.SetBkColor(kListColour);
    list.SetTextBkColor(kListColour);

    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_PO_FROM))->SetTime(FirstSalesDate());
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_PO_TO))->SetTime(LastSalesDate());
    SetDlgItemText(IDC_PO_DAYS, "30");

    const CPOHeader& h = Head();
    SetDlgItemText(IDC_PO_DESCRIPTION, FieldText(h.Description));
    SetDlgItemText(IDC_PO_NUMBER, FieldText(h.PONumber));
    // The header keeps 29 characters of the PO#: the edit takes no more.
    static_cast<CEdit*>(GetDlgItem(IDC_PO_NUMBER))->LimitText(sizeof h.PONumber - 1);
    SetDlgItemText(IDC_PO_CREATED, "Created " + FormatDateTime(h.Created, kFormatShortDate));
    SetDlgItemText(IDC_PO_MODIFIED, "Modified " + FormatDateTime(h.Modified, kFormatShortDate));
    SetDlgItemText(IDC_PO_DESCRIPTION_LABEL, Term(kTermDescription));
    SetDlgItemText(IDC_PO_NUMBER_LABEL, Term(kTermPONumber));
    SetDlgItemText(IDC_PO_CATEGORY_LABEL, Term(kTermCategory));
    SetWindowText(Term(kTermPurchaseOrder));

    // An order that is still open has nothing received or backordered to show, so those columns
    // appear for any other status.
    const bool received = h.Status != kPOOpen;
    for (int id : {IDC_PO_BO_HEADING, IDC_PO_RECVD_HEADING}) GetDlgItem(id)->ShowWindow(received ? SW_SHOW : SW_HIDE);
    for (int r = 0; r < kPORows; ++r) {
        GetDlgItem(IDC_PO_ROW_BO + r)->ShowWindow(received ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_PO_ROW_RECVD + r)->ShowWindow(received ? SW_SHOW : SW_HIDE);
        if (!received) continue;
        // Narrowed to end where the backorder box begins.
        CRect description, backorder;
        GetDlgItem(IDC_PO_ROW_DESCRIPTION + r)->GetWindowRect(&description);
        GetDlgItem(IDC_PO_ROW_BO + r)->GetWindowRect(&backorder);
        // GetWindowRect answers in screen coordinates while MoveWindow expects the dialog's own,
        // so both are converted before the edges are compared.
        ScreenToClient(&description);
        ScreenToClient(&backorder);
        // Leaves a gap of two: a backorder box starting at 300 makes the description end at 298.
        description.right = backorder.left - 2;
        GetDlgItem(IDC_PO_ROW_DESCRIPTION + r)->MoveWindow(description);
    }

    // Only CurrentPO is needed here, not the product list, so the order's rows are ready before
    // the posted fill runs.
    SetScroll();
    CurrentPO.UpdateTotals();
    ShowLines();
    PostMessage(kFillMessage);
    return TRUE;
}

HBRUSH CPOEdit::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_PO_SUPPLIER_LABEL || id == IDC_PO_CATEGORY_LABEL || id == IDC_PO_ESTIMATOR) dc->SetTextColor(kLabelBlue);
    return brush;
}

// The names are loaded again at each entry, so changes to the vendor list show up. Emptying the
// box loses the choice, which is found again by its text because its row may have moved. Selecting
// it from code sends no change notification, so the product list is not refilled.
void CPOEdit::OnSupplierFocus() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_PO_SUPPLIER));
    const std::string chosen = box->GetWindowText();
    box->ResetContent();
    for (int i = 0; i < VendorList.Count; ++i) box->AddString(FieldText(VendorList.Names[i]));
    if (!chosen.empty()) box->SelectString(-1, chosen);
}

// Works as OnSupplierFocus does, with the category names.
void CPOEdit::OnCategoryFocus() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_PO_CATEGORY));
    const std::string chosen = box->GetWindowText();
    box->ResetContent();
    for (int i = 0; i < CatList.Count; ++i) box->AddString(FieldText(CatList.Names[i]));
    if (!chosen.empty()) box->SelectString(-1, chosen);
}

void CPOEdit::OnFilterChange() { PostMessage(kFillMessage); }

LRESULT CPOEdit::OnFillMessage(WPARAM, LPARAM) {
    SetFocus();
    FillProductList();
    return 0;
}

LRESULT CPOEdit::OnSearchMessage(WPARAM, LPARAM) {
    SearchProducts();
    return 0;
}

// Without a chosen row the text is empty and that filter is off; this is how the first fill after
// opening shows products before either box has been used.
void CPOEdit::FillProductList() {
    auto* supplierBox = static_cast<CComboBox*>(GetDlgItem(IDC_PO_SUPPLIER));
    auto* categoryBox = static_cast<CComboBox*>(GetDlgItem(IDC_PO_CATEGORY));
    const int supplierRow = supplierBox->GetCurSel();
    const int categoryRow = categoryBox->GetCurSel();
    const std::string supplierText = supplierRow >= 0 ? supplierBox->GetLBText(supplierRow) : "";
    const std::string categoryText = categoryRow >= 0 ? categoryBox->GetLBText(categoryRow) : "";
    uint8_t supplier = 0, category = 0;
    // A name that is no longer in its list gives number 0, but the filter stays on because it
    // depends on the text, so the result does not widen to all products.
    if (!supplierText.empty() && !VendorList.Find(supplierText, supplier)) supplier = 0;
    if (!categoryText.empty() && !CatList.Find(categoryText, category)) category = 0;
    FillFromRows(ProductList(this), POFilterRows(!supplierText.empty(), supplier, !categoryText.empty(), category));
}

// The search text alone decides here; the chosen supplier and category are not applied.
void CPOEdit::SearchProducts() { FillFromRows(ProductList(this), POSearchRows(GetDlgItemText(IDC_PO_SEARCH_TEXT))); }

// Callers must make sure that the order has room before this appends. It leaves totals and display
// alone, so several rows can be added in a loop and finished with one AfterAppend.
void CPOEdit::AppendFromRow(int row, float ordered) {
    CListCtrl& list = ProductList(this);
    CPOLine& l = CurrentPO.Lines[CurrentPO.AppendLine()];
    SetFieldText(l.ItemNumber, list.GetItemText(row, kColItem).substr(0, kItemTextWidth - 1));
    SetFieldText(l.Description, list.GetItemText(row, kColDescription).substr(0, kDescriptionTextWidth - 1));
    l.Cost = ParseNumber(list.GetItemText(row, kColCost));
    l.Ordered = ordered;
    l.ProductNumber = WholeNumber(list.GetItemText(row, kColNumber));
}

// TopLine moves to the last rows so the new line is in view. It has to be set before SetScroll and
// ShowLines, which both work from it.
void CPOEdit::AfterAppend() {
    CurrentPO.UpdateTotals();
    Head().TopLine = static_cast<int16_t>(CurrentPO.LastRowsTopLine());
    SetScroll();
    ShowLines();
}

void CPOEdit::OnProductClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    // Tested before anything is appended, so a full order answers with a beep and stays as it is.
    if (LineCount() >= kPOLineLimit) {
        SoundBeep(kBeepHertz, kBeepMilliseconds);
        return;
    }
    CListCtrl& list = ProductList(this);
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    // A click beside the rows can leave nothing selected.
    if (row < 0) return;
    AppendFromRow(row, ParseNumber(list.GetItemText(row, kColOrder)));
    AfterAppend();
}

void CPOEdit::OnItemKillFocus(UINT id) { ItemKillFocus(RowOf(static_cast<int>(id), IDC_PO_ROW_ITEM)); }

// Turns a typed Item# into a line. An empty text or a number without a product changes nothing in
// the order; otherwise the product's description, cost and order quantity replace those of the
// line.
void CPOEdit::ItemKillFocus(int r) {
    if (r < 0) return;
    CPOHeader& h = Head();
    const int p = h.TopLine + r;
    const std::string text = GetDlgItemText(IDC_PO_ROW_ITEM + r);
    // Passing through an unchanged box must not reload the product, or a cost or quantity changed
    // by hand would be overwritten.
    if (p < LineCount() && text == FieldText(CurrentPO.Lines[p].ItemNumber)) return;
    if (text.empty()) return;
    CProduct product;
    if (product.ReadByItemNumber(text) < 0) return;
    // An order has no gaps: a row below the last line makes the next line.
    CPOLine* l = nullptr;
    // With 4 lines and TopLine 0, an Item# typed in the tenth row makes the fifth line, and the
    // drawing below moves it up to the fifth row.
    if (p < LineCount()) {
        l = &CurrentPO.Lines[p];
    } else {
        if (LineCount() >= kPOLineLimit) return;
        l = &CurrentPO.Lines[CurrentPO.AppendLine()];
    }
    SetFieldText(l->ItemNumber, text.substr(0, kItemTextWidth - 1));
    SetFieldText(l->Description, FieldText(product.Description));
    l->Cost = product.Cost;
    l->Ordered = product.OrderQty;
    // The line now stands for another product, so the old one's received and backordered
    // quantities no longer apply.
    l->Received = l->Backordered = 0;
    l->ProductNumber = product.ProductNumber;
    CurrentPO.UpdateTotals();
    // After an entry in the bottom row the view moves on by one, leaving that row for the next
    // Item#. TopLine may so pass the value LastRowsTopLine gives, which SetScroll allows for in
    // its range.
    if (r == kPORows - 1) {
        int top = h.TopLine + 1;
        if (top > kPOTopLineLimit - 1) top = CurrentPO.LastRowsTopLine();
        h.TopLine = static_cast<int16_t>(top);
    }
    SetScroll();
    ShowLines();
}

// The id is not needed: TakeRows reads all the rows, the discount and the shipping whichever box
// was left.
void CPOEdit::OnLineKillFocus(UINT) { TakeRows(); }

// Fills Sold and Short from the sales between the two dates and, after a Yes, also appends lines
// for the products that run short. A No still fills both columns.
void CPOEdit::OnEstimate() {
    CListCtrl& list = ProductList(this);
    if (list.GetItemCount() == 0) return;
    const bool build = AfxMessageBox(kEstimateQuestion, MB_YESNO) == IDYES;
    const int days = static_cast<int>(ParseNumber(GetDlgItemText(IDC_PO_DAYS)));
    CDateTime from, to;
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_PO_FROM))->GetTime(from);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_PO_TO))->GetTime(to);
    CDateTime::Parts f, t;
    from.GetParts(f);
    to.GetParts(t);
    // The times of day are replaced so that both end days count whole: the 1st at 0:00 to the 30th
    // at 23:59:59 makes a span of 30 days.
    from = CDateTime::FromParts(f.Year, f.Month, f.Day);
    to = CDateTime::FromParts(t.Year, t.Month, t.Day, 23, 59, 59);
    size_t count = 0;
    {
        std::lock_guard lock(ProductIndexMutex());
        count = ProductIndex.Count;
    }
    std::vector<float> sold(count, 0);
    ScanQuantitiesSold(from, to, sold);
    const int span = SalesPeriodDays(from, to);

    list.SetRedraw(FALSE);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // The sold quantities are kept by index position, not by list row, so each row's product
        // number is looked up first. A product no longer found, or placed beyond the counted
        // positions, is skipped and its cells stay as they were.
        const int position = FindProductIndex(WholeNumber(list.GetItemText(row, kColNumber)));
        if (position < 0 || static_cast<size_t>(position) >= sold.size()) continue;
        const float quantity = sold[static_cast<size_t>(position)];
        const float shortBy = OrderShort(quantity, span, days, ParseNumber(list.GetItemText(row, kColStock)));
        list.SetItemText(row, kColSold, FormatQty(quantity));
        list.SetItemText(row, kColShort, FormatQty(shortBy));
        // The limit is tested for each row, since every append uses up room; once the order is
        // full the remaining rows still get their Sold and Short figures.
        if (build && shortBy > 0 && LineCount() < kPOLineLimit) {
            const float order = ParseNumber(list.GetItemText(row, kColOrder));
            // The product's own order quantity wins over the shortage: short by 6 with Order at 12
            // orders 12, with Order at 0 it orders 6.
            AppendFromRow(row, order == 0 ? shortBy : order);
        }
    }
    list.SetRedraw(TRUE);
    if (build) AfterAppend();
}

// Works from the texts in the list, so just the products now shown by filter or search are
// considered, and it stops when the order is full.
void CPOEdit::OnBuildFromReorderLevels() {
    CListCtrl& list = ProductList(this);
    for (int row = 0; row < list.GetItemCount() && LineCount() < kPOLineLimit; ++row) {
        const float stock = ParseNumber(list.GetItemText(row, kColStock));
        const float point = ParseNumber(list.GetItemText(row, kColOrderPoint));
        const float shortBy = ParseNumber(list.GetItemText(row, kColShort));
        const float order = ParseNumber(list.GetItemText(row, kColOrder));
        // A stock equal to the order point is not ordered yet.
        if (!(point > stock)) continue;
        // Takes the order quantity, else the shortage, else the order point itself: with point 10,
        // stock 4 and neither of the first two above the threshold, 10 are ordered.
        AppendFromRow(row, order > kAboveZero ? order : shortBy > kAboveZero ? shortBy : point);
    }
    AfterAppend();
}

void CPOEdit::OnNewProduct() {
    // Tested before the dialog opens, so no product is entered for which the order has no line
    // left.
    if (LineCount() >= kPOLineLimit) {
        SoundBeep(kBeepHertz, kBeepMilliseconds);
        return;
    }
    // CurrentProduct carries the new product between the two windows: it is emptied for the entry
    // and read back after OK. Any other way out leaves the order unchanged.
    CurrentProduct.Clear();
    CQuickAdd add(this);
    if (add.DoModal() != IDOK) return;
    CPOLine& l = CurrentPO.Lines[CurrentPO.AppendLine()];
    SetFieldText(l.ItemNumber, FieldText(CurrentProduct.ItemNumber));
    SetFieldText(l.Description, FieldText(CurrentProduct.Description));
    l.Cost = CurrentProduct.Cost;
    l.Ordered = 1;
    l.ProductNumber = CurrentProduct.ProductNumber;
    AfterAppend();
}

void CPOEdit::OnClearLine() {
    CWnd* focus = GetFocus();
    // The line is chosen by the focus, which a menu command leaves in its box; with the focus in
    // any other column the user is asked to click an Item# first.
    const int r = focus ? RowOf(focus->GetDlgCtrlID(), IDC_PO_ROW_ITEM) : -1;
    if (r < 0) {
        AfxMessageBox(kClickItemFirst);
        return;
    }
    // A row below the last line holds no line: nothing goes.
    CurrentPO.RemoveLine(Head().TopLine + r);
    CurrentPO.UpdateTotals();
    SetScroll();
    ShowLines();
}

void CPOEdit::OnClearAllLines() {
    if (AfxMessageBox(kClearQuestion, MB_YESNO) != IDYES) return;
    // Setting the count to 0 is enough to drop the lines, as the display goes by it. The PO#,
    // description, discount and shipping stay. TopLine is reset before SetScroll, whose range
    // would otherwise still reach to the old top line.
    Head().LineCount = 0;
    Head().TopLine = 0;
    SetScroll();
    CurrentPO.UpdateTotals();
    ShowLines();
}

void CPOEdit::OnPrint() { PrintPurchaseOrder(); }

void CPOEdit::OnOK() {
    // Takes the focus from a box still being edited, so its loss handler stores the text before
    // the totals are worked out.
    SetFocus();
    CurrentPO.UpdateTotals();
    const std::string number = GetDlgItemText(IDC_PO_NUMBER);
    // Returning without the base call keeps the window open; the header fields below are not yet
    // touched, though the lines already hold their edits.
    if (number.empty()) {
        AfxMessageBox(kNumberFirst);
        return;
    }
    CPOHeader& h = Head();
    SetFieldText(h.PONumber, number.substr(0, sizeof h.PONumber - 1));
    SetFieldText(h.Description, GetDlgItemText(IDC_PO_DESCRIPTION).substr(0, 49));
    // The amounts are read from the boxes, so the header keeps them as displayed. This relies on
    // ShowLines having run after the last change to the lines.
    h.Subtotal = ParseNumber(GetDlgItemText(IDC_PO_SUBTOTAL));
    h.Discount = ParseNumber(GetDlgItemText(IDC_PO_DISCOUNT));
    h.Shipping = ParseNumber(GetDlgItemText(IDC_PO_SHIPPING));
    h.Total = ParseNumber(GetDlgItemText(IDC_PO_TOTAL));
    CPOLinesWindow::OnOK();
}

BOOL CPOEdit::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        // Tab in the bottom Item# box is handled here and swallowed: the entry is taken, the view
        // moves on by one, and the focus stays put so that the next number can be typed straight
        // away.
        if (msg->wParam == VK_TAB && id == IDC_PO_ROW_ITEM + kPORows - 1) {
            ItemKillFocus(kPORows - 1);
            return TRUE;
        }
        // Enter must not reach the dialog, where it would press the default button. It runs the
        // search from the search box and elsewhere moves on to the next control.
        if (msg->wParam == VK_RETURN) {
            if (id == IDC_PO_SEARCH_TEXT)
                SearchProducts();
            else
                NextDlgCtrl();
            return TRUE;
        }
    }
    return CPOLinesWindow::PreTranslateMessage(msg);
}
