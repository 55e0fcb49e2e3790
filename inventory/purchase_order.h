#pragma once
// Purchase orders: the index "PO/POIDX.tlr", one file "PO/PO-nnnn.tlr" per order, the one
// order held in memory (CurrentPO) and its windows: find, edit and receive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/scrollbar.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "reportview/report_frame.h"

class CListCtrl;
struct CProduct;
class CProductChange;

constexpr int kPOLineLimit = 500;
constexpr int kPORows = 15;
// The highest top line: the last fifteen of the 500 lines.
constexpr int kPOTopLineLimit = kPOLineLimit - kPORows;

// Header and index entry status.
constexpr uint8_t kPOOpen = 0;         // not received
constexpr uint8_t kPOReceived = 1;     // received in full
constexpr uint8_t kPOBackordered = 2;  // received, a line still backordered

constexpr const char* kPONumberMissingText = "Please enter a PO#.";
constexpr const char* kPOListFullText = "The purchase order list is full.\n\nNo more orders can be made.";
constexpr const char* kPOChangedText =
    "This purchase order was changed on another register.\n\nOpen it again to receive it.";

#pragma pack(push, 1)

// POIDX.tlr: this header, then Count entries of 124 bytes in the order they were made.
struct CPOIndexHeader {
    float Version = 1.0f;
    uint16_t Count = 0;
    uint16_t NextNumber = 1;  // the number the next new order receives
};

struct CPOIndexEntry {
    uint8_t Status;           // 0
    uint8_t Padding;          // 1
    uint16_t OrderNumber;     // 2: n of PO-nnnn.tlr
    float Subtotal;           // 4
    float Discount;           // 8
    float Shipping;           // 12
    float Total;              // 16
    char Description[50];     // 20
    char PONumber[30];        // 70
    CDateTime Created;        // 100
    CDateTime Modified;       // 112: made or last saved

    CPOIndexEntry();
};

// PO-nnnn.tlr: this header, then LineCount lines of 108 bytes; bytes after them mean nothing.
struct CPOHeader {
    float Version;            // 0: 5.0
    uint8_t Status;           // 4: kPOOpen, kPOReceived or kPOBackordered
    uint8_t Reserved;         // 5
    uint16_t OrderNumber;     // 6: 0 until the order is first made
    int16_t LineCount;        // 8: 0-500
    int16_t TopLine;          // 10: the first line the fifteen rows show
    float Subtotal;           // 12: the lines' extensions
    float Discount;           // 16: an amount off the subtotal
    float Shipping;           // 20
    float Total;              // 24
    char PONumber[30];        // 28: the order's own reference, never empty when stored
    char Description[50];     // 58
    CDateTime Created;        // 108
    CDateTime Modified;       // 120: set when an order is started; saving keeps it

    CPOHeader();
};

struct CPOLine {
    uint16_t ProductNumber;   // 0: the product received into
    char ItemNumber[30];      // 2: the product's or a supplier's item number
    char Description[50];     // 32
    uint8_t Padding[2];       // 82
    float Ordered;            // 84
    float Received;           // 88: taken into stock so far
    float Backordered;        // 92: still to come, entered when receiving
    float Cost;               // 96: unit cost before the discount
    float Discount;           // 100: percent
    float Extension;          // 104: ordered x cost less the discount

    CPOLine();
};

#pragma pack(pop)

static_assert(sizeof(CPOIndexHeader) == 8);
static_assert(sizeof(CPOIndexEntry) == 124);
static_assert(offsetof(CPOIndexEntry, OrderNumber) == 2);
static_assert(offsetof(CPOIndexEntry, Total) == 16);
static_assert(offsetof(CPOIndexEntry, Description) == 20);
static_assert(offsetof(CPOIndexEntry, PONumber) == 70);
static_assert(offsetof(CPOIndexEntry, Created) == 100);
static_assert(offsetof(CPOIndexEntry, Modified) == 112);
static_assert(sizeof(CPOHeader) == 132);
static_assert(offsetof(CPOHeader, Status) == 4);
static_assert(offsetof(CPOHeader, OrderNumber) == 6);
static_assert(offsetof(CPOHeader, LineCount) == 8);
static_assert(offsetof(CPOHeader, TopLine) == 10);
static_assert(offsetof(CPOHeader, Subtotal) == 12);
static_assert(offsetof(CPOHeader, Total) == 24);
static_assert(offsetof(CPOHeader, PONumber) == 28);
static_assert(offsetof(CPOHeader, Description) == 58);
static_assert(offsetof(CPOHeader, Created) == 108);
static_assert(offsetof(CPOHeader, Modified) == 120);
static_assert(sizeof(CPOLine) == 108);
static_assert(offsetof(CPOLine, ItemNumber) == 2);
static_assert(offsetof(CPOLine, Description) == 32);
static_assert(offsetof(CPOLine, Ordered) == 84);
static_assert(offsetof(CPOLine, Backordered) == 92);
static_assert(offsetof(CPOLine, Extension) == 104);

// How receiving an order into stock ended.
enum class CPOReceipt {
    Received,   // every line's arrival is in stock and the order file says so
    Changed,    // another register changed the stored order: nothing received (message shown)
    Failed,     // a file could not be opened or written: nothing received (message shown)
};

// The purchase order in memory: its header and room for all 500 lines; lines at and beyond the
// line count are not part of the order.
class CPOFile {
public:
    CPOHeader Header;
    CPOLine Lines[kPOLineLimit];

    static std::string IndexPath();
    static std::string OrderPath(uint16_t number);

    // Stores this order as a new one with the next free number; index stands for the index
    // file's header until that file exists. False after the message on a refusal.
    [[nodiscard]] bool Create(CPOIndexHeader& index);
    // Reads order number into this one; false when its file is not there.
    [[nodiscard]] bool Load(uint16_t number);
    // Rewrites this order's file and then its index entry, its status following the
    // backorders; false on failure or without a PO number.
    [[nodiscard]] bool Save(CPOIndexHeader& index);

    // Takes each line's new arrival (ordered - received - backordered) into stock, inside one
    // exclusive open of the product files and one of the order file, after checking that the
    // stored order is the one loaded here. The arrivals and the order file with the received
    // quantities and the status they give are written as one stock change: a stop leaves
    // neither, or both once the next register holds the product files.
    CPOReceipt ReceiveLines();
    // One line's arrival, inside the held product files; a product no longer there is skipped.
    // False when its record could not be read or written.
    [[nodiscard]] static bool ReceiveLine(CProductChange& change, CPOLine& line);

    // The find window's list: its columns, then its rows from the index.
    static void SetupOrderList(CListCtrl& list);
    static void FillOrderList(CListCtrl& list);
    static uint16_t SelectedOrderNumber(const CListCtrl& list);

    // Extensions, subtotal and total from the lines, discount and shipping.
    void UpdateTotals();
    // Appends a cleared line (the caller checks the 500); its index.
    int AppendLine();
    // Removes line p, the last line taking its place; nothing when p is no line.
    void RemoveLine(int p);
    // The top line that shows the last lines: line count - 15, never below 0.
    int LastRowsTopLine() const;

private:
    // A received order's status: received in full, or backordered while a line still waits.
    void SetReceivedStatus();
    // The stored bytes as last loaded or written here, to tell another register's change.
    std::vector<uint8_t> Stored;
    std::vector<uint8_t> FileBytes() const;
};

extern CPOFile CurrentPO;

// The stock figures of a product when a line's quantity q arrives at the line's discounted
// cost (a negative q leaves again), by the one stock rule; the product's cost becomes the
// line's undiscounted cost.
void ReceiveIntoProduct(CProduct& product, double q, const CPOLine& line);

// The smallest whole multiple (at least one) of the reorder quantity that brings the stock up
// to the order point; a reorder quantity of 0 or less as it is.
float SuggestedOrder(float reorderQty, float orderPoint, float stock);
// What the stock falls short over days of inventory, at the rate sold over span days; 0 below
// 0.01 or for no span.
float OrderShort(float sold, int spanDays, int days, float stock);

// A row of the editor's product list.
struct CPOProductRow {
    std::string Item, Description;
    float Stock = 0, Cost = 0, OrderPoint = 0, Order = 0;
    uint16_t Number = 0;
};
constexpr int kPOFilterRowLimit = 1000;
// The list by the filters, through one read of the products: a row for each supplier slot of
// the chosen supplier, or with no supplier chosen for slot 1 and each further slot that names
// one; a category chosen keeps its products only. Discontinued products never show; at most
// 1,000 rows.
std::vector<CPOProductRow> POFilterRows(bool bySupplier, uint8_t supplier, bool byCategory, uint8_t category);
// The list by a search text (capitals or not): products whose Item# is the text, or whose
// description holds it, each followed by a row per supplier item number.
std::vector<CPOProductRow> POSearchRows(const std::string& text);

// The order as printed: title, header row, a line per order line, the totals.
CReportFields PurchaseOrderPrint(const CPOFile& order);
void PrintPurchaseOrder();

// "Find Purchase Order": after OK the chosen order's number.
class CPOFind : public CDialog {
public:
    explicit CPOFind(CWnd* parent = nullptr);
    uint16_t ChosenNumber = 0;

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void OnRowClick(NMHDR* header, LRESULT* result);
    void OnRowDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

// The rows, totals and their refresh that the editor and the receive window share.
class CPOLinesWindow : public CDialog {
public:
    using CDialog::CDialog;

    void ShowLines();
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

protected:
    // Discount and shipping from their edits, every row into its line, the totals, the rows.
    void TakeRows();
    void SetScroll();
    virtual void AfterShowLines() {}
};

// The editor over CurrentPO; OK means save.
class CPOEdit : public CPOLinesWindow {
public:
    explicit CPOEdit(CWnd* parent = nullptr);

    void FillProductList();
    void SearchProducts();
    void OnProductClick(NMHDR* header, LRESULT* result);
    void OnItemKillFocus(UINT id);
    void OnLineKillFocus(UINT id);
    void OnEstimate();
    void OnBuildFromReorderLevels();
    void OnNewProduct();
    void OnClearLine();
    void OnClearAllLines();
    void OnPrint();
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnSupplierFocus();
    void OnCategoryFocus();
    void OnFilterChange();
    LRESULT OnFillMessage(WPARAM, LPARAM);
    LRESULT OnSearchMessage(WPARAM, LPARAM);
    void ItemKillFocus(int row);
    void AppendFromRow(int row, float ordered);
    void AfterAppend();
    CToolTipCtrl Tips;
    DECLARE_MESSAGE_MAP()
};

// "Receive Purchase Order" over CurrentPO; OK means save.
class CPOReceive : public CPOLinesWindow {
public:
    explicit CPOReceive(CWnd* parent = nullptr);
    ~CPOReceive() override;

    void OnSave();
    void OnOK() override;
    void OnLineKillFocus(UINT id);
    void OnPrint();
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void AfterShowLines() override;
    DECLARE_MESSAGE_MAP()
};

// "Low Inventory Check": the modeless stock window, made by the first call; later calls give
// the open one.
CWnd* CreateLowStockWindow(CWnd* parent);
