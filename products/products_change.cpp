// The "Products" window's commands over every listed row: the Change menu and the column
// pop-ups, the update flags and their lists, Set Avg Cost to Cost, the stock list, the
// product update file, and the Settings menu's supplier and terminology entries.
#include <algorithm>
#include <iterator>

#include "platform/format.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/printerwindows.h"
#include "products/change_all.h"
#include "products/product_update.h"
#include "products/products_window.h"
#include "products/stock_list.h"
#include "products/vendor_info.h"
#include "remote/activity.h"
#include "remote/product_send.h"
#include "resources/change_popups.h"
#include "resources/products_window.h"
#include "store/access_check.h"
#include "store/lists.h"
#include "terms/terminology_dlg.h"
#include "terms/termtable.h"

namespace {


constexpr int kRightTerminology = 32, kRightSendProducts = 24;
constexpr int kTermDepartment = 58, kTermOrderPoint = 91;
constexpr int kListByAnyFlag = 0, kListByFlagSet = 1, kListByFlagClear = 2;

constexpr const char* kAvgCostAsk = "Set the Avg Cost to the current Cost on all listed Items?";
constexpr const char* kAvgCostDone = "Operation is complete.\n\nTo view the new Avg Cost update the list.";
constexpr const char* kNoProductsListed = "There are no products listed.";
constexpr const char* kNoSupplier =
    "This is not a defined Supplier.\nPlease check your spelling or create this vendor first.\n";
constexpr const char* kNoCategory = "This is not a valid Category.";

// What a command takes its value from.
enum class CValueFrom { ChangeAll, Markup, Supplier, Category, Department, Tax, Hidden, Printers, ChoosePrinters };
// Which price a price command changes.
enum class CPriceFrom { None, First, Clicked };

// One change command: its question, the operation it asks for and where the value comes from.
// ReadChangeRequest acts on From and Fixed, OnChangeCommand on Price.
struct CChangeCommand {
    UINT Id;
    const char* Ask;  // "%s" takes term 91
    int32_t Operation;
    CValueFrom From;
    CPriceFrom Price;
    int Fixed;  // the tax code, hidden flag or printer bits of a fixed-value command
};

using V = CValueFrom;
using P = CPriceFrom;
// A menu-bar command needs its id here and in an OnChangeCommand range of the window's message
// map; one picked from a column pop-up comes through OnListRightClick and needs just its row here.
// Tax values are codes, not bits: 3 is Tax 3, 4 is Tax 1 and 2. Printer values are bits: 5 is 1 +
// 4, printers 1 and 3, and 63 sets all six.
const CChangeCommand kChangeCommands[] = {
    {32856, "\nAdd to all listed Quantities by Change All?\n\n", kChangeAddStock, V::ChangeAll, P::None, 0},
    {32857, "\nAdd to all listed Costs by Change All?\n\n", kChangeAddCost, V::ChangeAll, P::None, 0},
    {33012, "\nAdd to all listed Costs by Change All?\n\n", kChangeAddShipCost, V::ChangeAll, P::None, 0},
    {32858, "\nAdd to all listed Prices by Change All?\n\n", kChangeAddPrice, V::ChangeAll, P::First, 0},
    {33179, "\nAdd to all listed Prices by Change All?\n\n", kChangeAddPrice, V::ChangeAll, P::Clicked, 0},
    {32852, "\nFill all listed Cost with the field Change All?\n\n", kChangeFillCost, V::ChangeAll, P::None, 0},
    {32848, "\nFill all listed Suppliers with the field Change All?\n\n", kChangeFillSupplier, V::Supplier, P::None, 0},
    {32889, "\nFill all listed Suppliers with the field Change All?\n\n", kChangeFillSupplier, V::Supplier, P::None, 0},
    {32890, "Fill all listed Categories with the field Change All?\n\n", kChangeFillCategory, V::Category, P::None, 0},
    {32891, "Fill all listed Categories with the field Change All?\n\n", kChangeFillCategory, V::Category, P::None, 0},
    {32945, "Fill all listed Departments with the field Change All?\n\n", kChangeFillDepartment, V::Department, P::None, 0},
    {33178, "\nFill all listed Prices with the field Change All?\n\n", kChangeFillPrice, V::ChangeAll, P::First, 0},
    {32849, "\nFill all listed Prices with the field Change All?\n\n", kChangeFillPrice, V::ChangeAll, P::Clicked, 0},
    {33105, "\nFill all listed %s with the field Change All?\n\n", kChangeFillOrderPoint, V::ChangeAll, P::None, 0},
    {32855, "\nFill all listed Qty's with the field Change All?\n\n", kChangeFillStock, V::ChangeAll, P::None, 0},
    {32869, "\nFill all listed Sale% with the field Change All?\n\n", kChangeFillSalePercent, V::ChangeAll, P::None, 0},
    {33010, "\nFill all listed Ship Cost with the field Change All?\n\n", kChangeFillShipCost, V::ChangeAll, P::None, 0},
    {33011, "\nFill all listed Ship Cost with the field Change All?\n\n", kChangeFillShipCost, V::ChangeAll, P::None, 0},
    {32853, "Multiply all listed Cost by Change All?\n\n", kChangeRaiseCost, V::ChangeAll, P::None, 0},
    {33180, "Multiply all listed Prices by Change All?\n\n", kChangeRaisePrice, V::ChangeAll, P::Clicked, 0},
    {32854, "Multiply all listed Prices by change%?\n\n", kChangeRaisePrice, V::ChangeAll, P::First, 0},
    {33260, "Set all listed Prices to Cost * Change All% ?\n\n", kChangePriceFromCostPercent, V::ChangeAll, P::Clicked, 0},
    {33261, "Set all listed Prices to Cost * Margin% ?\n\n", kChangePriceFromMarkup, V::Markup, P::Clicked, 0},
    {33013, "Multiply all listed Ship Cost by change%?\n\n", kChangeRaiseShipCost, V::ChangeAll, P::None, 0},
    {32887, "Set all listed items to Non-Taxable?\n\n", kChangeTax, V::Tax, P::None, 0},
    {32886, "Set all listed items to Tax 1?\n\n", kChangeTax, V::Tax, P::None, 1},
    {32959, "Set all listed items to Tax 2?\n\n", kChangeTax, V::Tax, P::None, 2},
    {33206, "Set all listed items to Tax 3?\n\n", kChangeTax, V::Tax, P::None, 3},
    {33203, "Set all listed items to Tax 1 and 2?\n\n", kChangeTax, V::Tax, P::None, 4},
    {33204, "Set all listed items to Tax 1 and 3?\n\n", kChangeTax, V::Tax, P::None, 5},
    {33205, "Set all listed items to Tax 2 and 3?\n\n", kChangeTax, V::Tax, P::None, 6},
    {33185, "Set all listed items to Taxes 1 & 4?\n\n", kChangeTax, V::Tax, P::None, 7},
    {33136, "Set all listed items to new Printer setting?\n\n", kChangePrinters, V::ChoosePrinters, P::None, 0},
    {33137, "Set all listed items to No Printer?\n\n", kChangePrinters, V::Printers, P::None, 0},
    {33138, "Set all listed items to All Printers?\n\n", kChangePrinters, V::Printers, P::None, 63},
    {33139, "Set all listed items to Printers 1?\n\n", kChangePrinters, V::Printers, P::None, 1},
    {33235, "Set all listed items to Printers 1 & 2?\n\n", kChangePrinters, V::Printers, P::None, 3},
    {33234, "Set all listed items to Printers 1 & 3?\n\n", kChangePrinters, V::Printers, P::None, 5},
    {33106, "Show all listed items in Touchscreen and Get Product list.\n\n", kChangeHidden, V::Hidden, P::None, 0},
    {33107, "Don't show all listed items in Touchscreen and Get Product list.\n\n", kChangeHidden, V::Hidden, P::None, 1},
    {33108, "Set all listed items in Commission to Change All.\n\n", kChangeFillCommission, V::ChangeAll, P::None, 0},
};

const CChangeCommand* FindChangeCommand(UINT id) {
    for (const CChangeCommand& c : kChangeCommands)
        if (c.Id == id) return &c;
    return nullptr;
}

// The pop-up of each list column; 0 for none.
UINT ColumnPopup(int column) {
    // The price levels share one pop-up; which level was meant is kept in RightClickedColumn for
    // the P::Clicked commands.
    if (column >= kFirstPriceColumn && column <= kLastPriceColumn) return IDR_CHANGE_PRICE;
    switch (column) {
    case 9: return IDR_CHANGE_QTY;
    case 10: return IDR_CHANGE_MARKDOWN;
    case 11: return IDR_CHANGE_COST;
    case 13: return IDR_CHANGE_SHIP_COST;
    case 14: return IDR_CHANGE_SUPPLIER;
    case 15: return IDR_CHANGE_CATEGORY;
    case 16: return IDR_CHANGE_DEPARTMENT;
    case 17: return IDR_CHANGE_LOW_QTY;
    case 18: return IDR_CHANGE_TAX;
    case 19: return IDR_CHANGE_HIDE;
    case 20: return IDR_CHANGE_COMMISSION;
    case 27: return IDR_CHANGE_PRINTER;
    default: return 0;
    }
}

std::string AskText(const CChangeCommand& c) {
    // 33105 is the one question with a %s in it, and its text is written out again here, so a new
    // wording must be made in both places. The others hold bare percent signs, as in "Sale%", and
    // must not pass through a format.
    if (c.Id == 33105) return StrFormatStr("\nFill all listed %s with the field Change All?\n\n", TermTable.Term(kTermOrderPoint));
    return c.Ask;
}

}  // namespace

// Position n of the result is list row n, which lets ChangeAllListed write back by row. Group rows
// are copied like the rest, so the receiver has to cope with item numbers that find no product.
std::vector<std::string> CNewItemDlg::ListedItemNumbers() const {
    std::vector<std::string> items;
    const int rows = List.GetItemCount();
    items.reserve(static_cast<size_t>(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) items.push_back(List.GetItemText(row, 0));
    return items;
}

void CNewItemDlg::ShowMessages(const std::string& messages) {
    if (!messages.empty()) AfxMessageBox(messages);
}

// ---- Change All ----

void CNewItemDlg::ChangeAllListed(CProductFilter request) {
    const std::vector<std::string> items = ListedItemNumbers();
    std::unique_ptr<CProgress> progress = NewProgress(nullptr);
    progress->Start(static_cast<int32_t>(items.size()), 0, "");
    const int priceColumn = RightClickedColumn;
    CProduct scratch;
    // Run once on a throwaway product for its return value alone: the list column the change shows
    // in, below 0 when there is no cell to rewrite. The listed products are changed in the first
    // callback below.
    const int cell = ApplyListChange(request, priceColumn, scratch);
    const std::string messages = ChangeListedProducts(
        items, [&](CProduct& p) { ApplyListChange(request, priceColumn, p); },
        [&](int row, const CProduct& p) {
            // The row handed back is the position in items, which is also the list row. Without
            // the test, a change with no column would write to a negative cell.
            if (cell >= 0) List.SetItemText(row, cell, ChangedCellText(request, cell, p));
        },
        [&](int row) { progress->SetPos(row, 0); });
    progress.reset();
    ShowMessages(messages);
}

// Fills request for one command and returns true when the change may run. False covers an unknown
// id, a refused question and a value that cannot be used; the caller must then drop request, which
// may be half filled.
bool CNewItemDlg::ReadChangeRequest(UINT id, CProductFilter& request) {
    const CChangeCommand* c = FindChangeCommand(id);
    if (!c) return false;
    const std::string changeAll = GetDlgItemText(IDC_PW_CHANGE_ALL);
    // The order matters: Clear empties the request, BuildFilter puts in the search fields, and the
    // operation and its value go in last so that they stand.
    request.Clear();
    BuildFilter(request);
    request.ChangeOperation = c->Operation;
    switch (c->From) {
    case V::Supplier:
    case V::Category:
    case V::Department: {
        const CListTable& list = c->From == V::Supplier ? VendorList : c->From == V::Category ? CatList : DeptList;
        uint8_t found = 0;
        // The name is looked up before the question is asked, so the user is not made to confirm a
        // change to a supplier, category or department that is not in its list.
        if (!list.Find(changeAll, found)) {
            if (c->From == V::Supplier) AfxMessageBox(kNoSupplier, MB_OK);
            else if (c->From == V::Category) AfxMessageBox(kNoCategory, MB_OK);
            else AfxMessageBox(StrFormatStr("This is not a valid %s.", TermTable.Term(kTermDepartment)), MB_OK);
            return false;
        }
        if (c->From == V::Supplier) request.Supplier = found;
        else if (c->From == V::Category) request.Category = found;
        else request.Department = found;
        return AfxMessageBox(AskText(*c), MB_OKCANCEL) == IDOK;
    }
    case V::ChangeAll: {
        // Here the question comes first and the text is read as a number after it; text that gives
        // no number changes nothing.
        if (AfxMessageBox(AskText(*c), MB_OKCANCEL) != IDOK) return false;
        float value = 0;
        if (!ReadChangeAllNumber(changeAll, value)) {
            AfxMessageBox(kChangeAllNoNumber, MB_OK);
            return false;
        }
        request.ChangeValue = value;
        return true;
    }
    case V::Markup:
        // The product's own markups make the price: Change All plays no part.
        return AfxMessageBox(AskText(*c), MB_OKCANCEL) == IDOK;
    case V::Tax:
        if (AfxMessageBox(AskText(*c), MB_OKCANCEL) != IDOK) return false;
        request.TaxToSet = static_cast<uint8_t>(c->Fixed);
        return true;
    case V::Hidden:
        if (AfxMessageBox(AskText(*c), MB_OKCANCEL) != IDOK) return false;
        request.HiddenToSet = static_cast<uint8_t>(c->Fixed);
        return true;
    case V::Printers:
        if (AfxMessageBox(AskText(*c), MB_OKCANCEL) != IDOK) return false;
        // Printer bits travel in the float ChangeValue; the whole numbers 0 to 63 are exact in a
        // float.
        request.ChangeValue = static_cast<float>(c->Fixed);
        return true;
    case V::ChoosePrinters: {
        if (AfxMessageBox(AskText(*c), MB_OKCANCEL) != IDOK) return false;
        CPrinterSelect select(this);
        select.Mask = 0;
        if (select.DoModal() != IDOK) return false;
        // Keeps the six printer bits: a Mask of 69 (0x45) gives 5, printers 1 and 3.
        request.ChangeValue = static_cast<float>(select.Mask & 0x3F);
        return true;
    }
    }
    // Not reached while each CValueFrom has its case above; a new one without a case ends here and
    // changes nothing.
    return false;
}

void CNewItemDlg::OnChangeCommand(UINT id) {
    const CChangeCommand* c = FindChangeCommand(id);
    if (!c) return;
    CProductFilter request;
    if (!ReadChangeRequest(id, request)) return;
    // A First command acts on the first price level wherever the user last clicked; a Clicked one
    // uses the column of the last right-click. Set only once the request stands, so a cancelled
    // command leaves the clicked column as it was.
    if (c->Price == P::First) RightClickedColumn = kFirstPriceColumn;
    ChangeAllListed(request);
}

void CNewItemDlg::OnListRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    TakeSelectedRow();
    if (SelectedRow <= 0) return;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    LVHITTESTINFO hit;
    hit.pt = click->ptAction;
    // SubItemHitTest turns the click point into a column. RightClickedColumn keeps it after the
    // pop-up closes, because ChangeAllListed needs it.
    List.SubItemHitTest(&hit);
    RightClickedColumn = hit.iSubItem;
    // Columns 0 to 2 open commands on the product itself (edit, delete, hide, duplicate); the
    // others open changes to the whole listed column, or nothing.
    const UINT resource = RightClickedColumn >= 0 && RightClickedColumn <= 2 ? IDR_PRODUCT_ROW_POPUP
                                                                             : ColumnPopup(RightClickedColumn);
    if (resource == 0) return;
    CMenu popup;
    if (!popup.LoadMenu(resource)) return;
    CMenu* sub = popup.GetSubMenu(0);
    if (!sub) return;
    CPoint at = click->ptAction;
    // The click is in the list's coordinates, while TrackPopupMenu wants the screen's.
    List.ClientToScreen(&at);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
    // switch must carry it out; 0 means the pop-up was dismissed.
    const UINT chosen = sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this);
    switch (chosen) {
    case 0: break;
    case ID_PW_EDIT_PRODUCT: OnEdit(); break;
    case ID_PW_DELETE_PRODUCT: OnDelete(); break;
    case ID_PW_HIDE_ROW: OnHideRow(); break;
    case ID_PW_DUPLICATE: OnDuplicate(); break;
    default: OnChangeCommand(chosen); break;
    }
}

// ---- Settings ----

void CNewItemDlg::OnSuppliers() { EditSuppliers(this); }

void CNewItemDlg::OnTerminology() {
    const CKeepSecurity keep;
    if (AccessRefused(kRightTerminology)) return;
    CCurrency terms(this);
    terms.DoModal();
    RefreshSearchFields();
}

// ---- The update flags ----

void CNewItemDlg::ListByFlag(int flag) {
    // Kept in the window because OnListClick fetches the next group through SearchFrom, which
    // reads the flag again. OnSearch and OnListAll set it back to 0.
    ListedFlag = flag;
    SearchFrom(0);
    TakeSelectedRow();
    RefreshSearchFields();
}

void CNewItemDlg::OnListUpdated() { ListByFlag(kListByFlagSet); }
void CNewItemDlg::OnListNotUpdated() { ListByFlag(kListByFlagClear); }

void CNewItemDlg::SetSelectedFlag(bool set) {
    TakeSelectedRow();
    if (SelectedRow <= 0) return;
    ShowMessages(SetUpdateFlags({SelectedItemNumber()}, set));
}

void CNewItemDlg::OnSetUpdateFlag() { SetSelectedFlag(true); }
void CNewItemDlg::OnClearUpdateFlag() { SetSelectedFlag(false); }
// Acts on the rows in the list now: products of a later group, or rows taken off with OnHideRow,
// are not touched.
void CNewItemDlg::OnSetAllUpdateFlags() { ShowMessages(SetUpdateFlags(ListedItemNumbers(), true)); }
void CNewItemDlg::OnClearAllUpdateFlags() { ShowMessages(SetUpdateFlags(ListedItemNumbers(), false)); }

// ---- Set Avg Cost to Cost ----

// The question is asked and the Item#s taken here; the job works on its own copy and its own
// records, and only posts its progress and its end to the window.
void CNewItemDlg::OnSetAvgCost() {
    // joinable stays true until AvgCostDone or WaitForAvgCost joins, so a finished job whose end
    // message is still waiting also blocks a new one.
    if (AvgCostJob.joinable()) return;  // one job at a time
    if (AfxMessageBox(kAvgCostAsk, MB_YESNO) != IDYES) return;
    std::vector<std::string> items = ListedItemNumbers();
    AvgCostBar = NewProgress(nullptr);
    AvgCostBar->Start(static_cast<int32_t>(items.size()), 0, "");
    // The job gets the window handle by value and posts to it; the list and the bar are touched on
    // the window's own thread alone.
    const HWND window = m_hWnd;
    // items is moved away here, which is why Start has read its size before. The job also holds
    // this for AvgCostLock and AvgCostMessages, so the window must not go before the job is
    // joined.
    AvgCostJob = std::thread([this, window, items = std::move(items)] {
        const std::string messages = SetAvgCostToCost(items, [window](int row) {
            ::PostMessage(window, CNewItemDlg::kMsgAvgCostProgress, static_cast<WPARAM>(row), 0);
        });
        {
            // The messages are stored before the end is posted, so AvgCostDone finds them.
            std::lock_guard lock(AvgCostLock);
            AvgCostMessages = messages;
        }
        ::PostMessage(window, CNewItemDlg::kMsgAvgCostDone, 0, 0);
    });
}

void CNewItemDlg::AvgCostProgress(int row) {
    // A progress message may still be waiting after WaitForAvgCost has dropped the bar; it is then
    // ignored.
    if (AvgCostBar) AvgCostBar->SetPos(row, 0);
}

void CNewItemDlg::AvgCostDone() {
    if (!AvgCostJob.joinable()) return;
    AvgCostJob.join();
    AvgCostBar.reset();
    std::string messages;
    {
        std::lock_guard lock(AvgCostLock);
        messages.swap(AvgCostMessages);
    }
    ShowMessages(messages);
    AfxMessageBox(kAvgCostDone, MB_OK);
}

// Must run before the window goes: the job uses its members, and a std::thread destroyed while
// joinable ends the program. The window does not respond until the job is through.
void CNewItemDlg::WaitForAvgCost() {
    if (AvgCostJob.joinable()) AvgCostJob.join();
    AvgCostBar.reset();
}

// ---- The stock list ----

void CNewItemDlg::OnPrintStockList() {
    const int rows = List.GetItemCount();
    if (rows <= 0) {
        AfxMessageBox(kNoProductsListed, MB_OK);
        return;
    }
    std::vector<CStockListRow> lines;
    lines.reserve(static_cast<size_t>(rows));
    // Columns 2 and 9 are the description and the quantity, taken as the text on screen; the
    // product files are not read here.
    for (int row = 0; row < rows; ++row) lines.emplace_back(List.GetItemText(row, 2), List.GetItemText(row, 9));
    PrintStockList(lines);
}

// ---- The product update file ----

bool CNewItemDlg::WriteProductUpdate(const std::string& stores) {
    std::string messages;
    const bool written = WriteProductUpdateFile(ListedItemNumbers(), stores, messages);
    // Messages can come with a written file too; the stop icon marks those of a file that could
    // not be written.
    if (!messages.empty()) AfxMessageBox(messages, written ? MB_OK : MB_OK | MB_ICONSTOP);
    return written;
}

void CNewItemDlg::OnExchangeActivity() { (void)ShowExchangeActivity(this); }

// The exchange jobs read the FTP account anew themselves, so nothing is loaded for them here.
void CNewItemDlg::OnSendToStores() {
    const CKeepSecurity keep;
    if (AccessRefused(kRightSendProducts)) return;
    const std::string stores = ChooseUpdateStores(this);
    if (stores.empty()) return;
    SetWindowText("*** Sending Update ***");
    // A file that is not whole is never sent: an older one would go out in its place.
    if (!WriteProductUpdate(stores)) return;
    // Must succeed before SendProductUpdate starts; a failure ends the command with the update
    // file written but not sent.
    if (!WriteCommandStatus()) return;
    SendProductUpdate(this);
}
