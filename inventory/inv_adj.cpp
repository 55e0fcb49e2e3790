/*
 * Builds a list of products with quantities and applies it to stock as an addition, a count
 * correction, a transfer or a shortage. An item typed, scanned or picked is looked up into Found,
 * which OnAdd turns into a new row or adds to an existing one; a file can also supply rows. The
 * list control itself holds the rows as text, and Rows() reads them back for each operation.
 * Operations that finish empty the list, so the same rows are not applied twice. Many handlers end
 * by posting kReadyMessage, which clears the entry boxes for the next item.
 */
#include "inventory/inv_adj.h"

#include <algorithm>

#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "products/find.h"
#include "products/list_db.h"
#include "reportview/report_frame.h"
#include "resources/icons.h"
#include "resources/inv_adj.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "store/stock.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kFormatLongDate = 2;
// Position of the Change text in kColumns, Rows() and InsertRow, which must all keep the same
// column order.
constexpr int kChangeColumn = 2;

struct CAdjustColumn {
    int Term;
    int Width;
    int Format;
};
// The last two columns have zero width: Cost and Price stay out of sight, but the list still
// carries them so that Rows() can return them.
const CAdjustColumn kColumns[kAdjustColumns] = {
    {70, 110, LVCFMT_LEFT}, {22, 215, LVCFMT_LEFT}, {11, 50, LVCFMT_RIGHT},
    {21, 50, LVCFMT_RIGHT}, {88, 0, LVCFMT_RIGHT},  {26, 0, LVCFMT_RIGHT},
};

constexpr const char* kUpdateFileRead = "\r\nUpdate file read\r\n";
constexpr const char* kAskAddStock =
    "Add all listed products to inventory?\r\n\r\nIf you want to print a copy,\r\nyou must do that first.";
constexpr const char* kAskCorrection = "Change all listed products to counted quantity?\r\n\r\n";
constexpr const char* kAskPrintChanges = "Print change report?\r\n\r\n";
constexpr const char* kAskTransfer =
    "Remove all listed quantities from stock and\r\nsave them to a transfer file?\r\n\r\nIf you want to print a "
    "copy, you must do\r\nthat first.";
constexpr const char* kAskShortage = "Send lost inventory to Shortage file?\r\n\r\n";
constexpr const char* kAskLeave =
    "These products have not been Received/Transferred yet.\n\nDo you want to exit anyways?";

// The array references accept braced lists of at most kReportColumns values; a shorter list
// compiles and is filled up with zeros.
void SetPrintLayout(CReportFields& print, const uint8_t (&widths)[kReportColumns],
                    const uint8_t (&aligns)[kReportColumns]) {
    for (int c = 0; c < kReportColumns; ++c) {
        print.Widths[c] = widths[c];
        print.Aligns[c] = aligns[c];
    }
}

constexpr uint8_t L = kAlignLeft;
constexpr uint8_t R = kAlignRight;

}  // namespace

BEGIN_MESSAGE_MAP(CInvAdj, CDialog)
    ON_BN_CLICKED(IDC_IA_ADD, OnAdd)
    ON_BN_CLICKED(IDC_IA_FIND, OnFind)
    ON_EN_KILLFOCUS(IDC_IA_ITEM, OnItemKillFocus)
    ON_BN_CLICKED(IDC_IA_ONE_PER_SCAN, OnOnePerScan)
    ON_BN_CLICKED(IDC_IA_ADD_STOCK, OnAddStockFromList)
    ON_BN_CLICKED(IDC_IA_CORRECTION, OnStockCorrection)
    ON_BN_CLICKED(IDC_IA_TRANSFER, OnTransferListToFile)
    ON_BN_CLICKED(IDC_IA_READ, OnReadStockFromFile)
    ON_BN_CLICKED(IDC_IA_SHORTAGE, OnSendToShortage)
    ON_BN_CLICKED(IDC_IA_PRINT, OnPrint)
END_MESSAGE_MAP()

CInvAdj::CInvAdj(CWnd* parent) : CDialog(IDD_INV_ADJ, parent) {}

CInvAdj::~CInvAdj() = default;

BOOL CInvAdj::OnInitDialog() {
    CDialog::OnInitDialog();
    ToolTips = std::make_unique<CToolTipCtrl>();
    ToolTips->Create(this);
    const struct {
        int Id;
        const char* Text;
    } tips[] = {
        {IDC_IA_ADD_STOCK, "Add items in list to inventory"},
        {IDC_IA_TRANSFER, "Remove inventory from list and save to a transfer file"},
        {IDC_IA_READ, "Read a transfer file into the list"},
        {IDC_IA_SHORTAGE, "Remove inventory from list and send to Shortage report"},
        {IDC_IA_CORRECTION, "Adjust inventory count from list and update Shortage report"},
        {IDC_IA_PRINT, "Print List"},
        {IDC_IA_FIND, "Find and add product to list"},
        {IDC_IA_ADD, "Add product to list"},
        {IDOK, "Close window without saving"},
    };
    for (const auto& tip : tips) ToolTips->AddTool(GetDlgItem(tip.Id), tip.Text);
    ToolTips->Activate(TRUE);

    List.SubclassDlgItem(IDC_IA_LIST, this);
    for (int c = 0; c < kAdjustColumns; ++c)
        List.InsertColumn(c, TermTable.Term(kColumns[c].Term), kColumns[c].Format, kColumns[c].Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    CheckDlgButton(IDC_IA_ONE_PER_SCAN, BST_CHECKED);
    // CheckDlgButton sends no click message, so the handler is called directly to bring the
    // quantity box and Add button in line with the checked box.
    OnOnePerScan();

    Print.SubclassDlgItem(IDC_IA_PRINT, this);
    Print.SetIcon(IDI_PRINT_LIST, kIconSize, kIconSize);
    Done.SubclassDlgItem(IDOK, this);
    Done.SetIcon(IDI_OK, kIconSize, kIconSize);

    CUpdateOutcome update;
    // Tries the update file each time the window opens. The short notice is used only when nothing
    // is waiting or left out; otherwise the outcome's own message is shown.
    if (ApplyUpdateFile(&update, nullptr, {TermTable.Term(26), TermTable.Term(88)}))
        AfxMessageBox(update.Waiting == 0 && update.LeftOut == 0 ? kUpdateFileRead : update.Message);
    GetDlgItem(IDC_IA_ITEM)->SetFocus();
    return FALSE;
}

// The vector follows the list order, so index r is also list row r. OnStockCorrection relies on
// this when it writes changes back.
std::vector<CAdjustRow> CInvAdj::Rows() const {
    std::vector<CAdjustRow> rows;
    for (int r = 0; r < List.GetItemCount(); ++r)
        rows.push_back({List.GetItemText(r, 0), List.GetItemText(r, 1), List.GetItemText(r, 2), List.GetItemText(r, 3),
                        List.GetItemText(r, 4), List.GetItemText(r, 5)});
    return rows;
}

// Adds a row without looking for the same item number; OnAdd checks that first with FindRow. The
// texts must go to the index returned by InsertItem, which need not be the one asked for.
void CInvAdj::InsertRow(const CAdjustRow& row) {
    // The list keeps itself sorted by the first column: the row lands where it belongs.
    const int at = List.InsertItem(List.GetItemCount(), row.ItemNumber);
    List.SetItemText(at, 1, row.Description);
    List.SetItemText(at, 2, row.Change);
    List.SetItemText(at, 3, row.Stock);
    List.SetItemText(at, 4, row.Cost);
    List.SetItemText(at, 5, row.Price);
}

// Compares the exact text and returns the first match, or -1 when the item is not listed.
int CInvAdj::FindRow(const std::string& itemNumber) const {
    for (int r = 0; r < List.GetItemCount(); ++r)
        if (List.GetItemText(r, 0) == itemNumber) return r;
    return -1;
}

// Emptying the item box also keeps OnItemKillFocus quiet, since it ignores an empty box. The focus
// stays on the OK button if it is there, so that someone about to close the window is not pulled
// back.
void CInvAdj::MakeReady() {
    SetDlgItemText(IDC_IA_STOCK, "");
    SetDlgItemText(IDC_IA_DESCRIPTION, "");
    SetDlgItemText(IDC_IA_ITEM, "");
    CWnd* focus = GetFocus();
    if (!focus || focus->GetDlgCtrlID() != IDOK) GetDlgItem(IDC_IA_ITEM)->SetFocus();
}

// Enter is caught here so that it does not press the dialog's default button: in the quantity box
// it adds the row instead. kReadyMessage is handled here as well, so it has to be posted; a sent
// message goes directly to the window procedure and never passes through this method.
BOOL CInvAdj::PreTranslateMessage(MSG* msg) {
    if (ToolTips) ToolTips->RelayEvent(msg);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        if (id == IDC_IA_ADD) OnItemKillFocus();
        else if (id == IDC_IA_QTY) OnAdd();
        else SendKeyPress(VK_TAB);  // the focus moves on, and leaving the item box looks it up
        return TRUE;
    }
    if (msg->hwnd == m_hWnd && msg->message == kReadyMessage) {
        MakeReady();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// With one per scan checked, the quantity box and Add button are disabled, because leaving the
// item box then adds a quantity of 1 by itself.
void CInvAdj::OnOnePerScan() {
    const BOOL byHand = IsDlgButtonChecked(IDC_IA_ONE_PER_SCAN) == BST_CHECKED ? FALSE : TRUE;
    GetDlgItem(IDC_IA_QTY)->EnableWindow(byHand);
    GetDlgItem(IDC_IA_ADD)->EnableWindow(byHand);
}

// Looks up the typed or scanned code as the focus leaves the item box and keeps the product in
// Found for OnAdd. An empty item number in Found means there was no match: the chord sounds and
// the boxes are cleared. Otherwise the row is added at once or the focus moves to the quantity,
// depending on the one-per-scan box.
void CInvAdj::OnItemKillFocus() {
    const std::string text = GetDlgItemText(IDC_IA_ITEM);
    if (text.empty()) return;
    FindProductCode(text, Found, 0, 1);
    if (FieldText(Found.ItemNumber).empty()) {
        PlayChord();
        PostMessage(kReadyMessage);
        return;
    }
    SetDlgItemText(IDC_IA_DESCRIPTION, FieldText(Found.Description));
    SetDlgItemText(IDC_IA_STOCK, FormatQty(Found.Stock));
    if (IsDlgButtonChecked(IDC_IA_ONE_PER_SCAN) == BST_CHECKED) {
        // OnAdd reads the quantity from the box, so the 1 has to be written there first.
        SetDlgItemText(IDC_IA_QTY, "1");
        OnAdd();
    } else {
        GetDlgItem(IDC_IA_QTY)->SetFocus();
    }
}

void CInvAdj::OnFind() {
    CListDB find(this);
    if (find.DoModal() != IDOK) return;
    SetDlgItemText(IDC_IA_ITEM, find.ChosenItemNumber);
    // From here the chosen product takes the same path as a typed code, including the one-per-scan
    // choice.
    OnItemKillFocus();
}

// With text in the item box, this uses the product already in Found and does not look it up again.
// With an empty box it opens the product list, and cancelling that adds nothing.
void CInvAdj::OnAdd() {
    const float q = ParseNumber(GetDlgItemText(IDC_IA_QTY));
    if (GetDlgItemText(IDC_IA_ITEM).empty()) {
        CListDB find(this);
        if (find.DoModal() != IDOK) {
            PlayChord();
            return;
        }
        SetDlgItemText(IDC_IA_ITEM, find.ChosenItemNumber);
        FindProductCode(find.ChosenItemNumber, Found, 0, 1);
    }
    const std::string item = FieldText(Found.ItemNumber);
    if (item.empty()) {
        PlayChord();
        PostMessage(kReadyMessage);
        return;
    }
    // By the product found, not the text typed: its item number and its UPC are one row.
    const int row = FindRow(item);
    if (row >= 0) {
        // The new quantity is added to the one listed: 3 in the row and 2 typed give 5. The sum is
        // made in double so that it is not rounded to float before it is turned into text.
        const double raised = static_cast<double>(AdjustQtyValue(List.GetItemText(row, kChangeColumn))) + q;
        List.SetItemText(row, kChangeColumn, AdjustQtyText(raised));
        PostMessage(kReadyMessage);
        return;
    }
    InsertRow(AdjustRowOf(Found, q));
    // Only a new row sounds the ding; raising the quantity of a listed one is silent.
    PlayDing();
    PostMessage(kReadyMessage);
}

void CInvAdj::OnAddStockFromList() {
    if (AfxMessageBox(kAskAddStock, MB_OKCANCEL) == IDOK) {
        AddStockFromRows(Rows());
        // Cleared once the stock is added, so that a second click cannot add the same rows again.
        // Cancelling the question keeps the list.
        List.DeleteAllItems();
    }
    PostMessage(kReadyMessage);
}

// Corrects the stock first, then offers the losses to the shortage file, and asks about printing
// last. The report is complete before the list is emptied, so it can still be printed afterwards.
void CInvAdj::OnStockCorrection() {
    if (AfxMessageBox(kAskCorrection, MB_OKCANCEL) != IDOK) {
        PostMessage(kReadyMessage);
        return;
    }
    std::vector<CAdjustRow> rows = Rows();
    CStockCorrection report = CorrectStockToCounts(rows);
    // Changing this column cannot reorder the list, which sorts by item number, so the row indexes
    // stay valid through the loop.
    for (size_t r = 0; r < rows.size(); ++r) List.SetItemText(static_cast<int>(r), kChangeColumn, rows[r].Change);
    // The result is not tested because it is true whenever the second argument is true.
    SendToShortage(rows, true);
    List.DeleteAllItems();
    if (AfxMessageBox(kAskPrintChanges, MB_OKCANCEL) == IDOK) {
        CReportFields print{report.Title, report.Header, report.Body};
        SetPrintLayout(print, {12, 7, 7, 7, 10, 10, 10, 10, 10, 10}, {L, R, R, R, L, L, L, L, R, R});
        PrintFields(print);
    }
    PostMessage(kReadyMessage);
}

// Returns whether the caller may empty the list. For a plain shortage, that is only when stock has
// moved; after a correction it is always true, because the losses leave stock with or without the
// file.
bool CInvAdj::SendToShortage(const std::vector<CAdjustRow>& rows, bool afterCorrection) {
    if (AfxMessageBox(kAskShortage, MB_OKCANCEL) != IDOK) {
        // The count stands: what it found missing leaves stock, only no file is written.
        if (afterCorrection) TakeLossesOut(rows);
        return afterCorrection;
    }
    const CTakeOutcome outcome = TakeIntoFile(LocalSet.GetFileName("New Shortage"), rows, CTakeFile::Shortage);
    if (!outcome.Failure.empty()) AfxMessageBox(outcome.Failure);
    // Only when TakeIntoFile has not moved the stock are the losses taken out here; doing both
    // would take them twice.
    if (!outcome.StockMoved && afterCorrection) TakeLossesOut(rows);
    return outcome.StockMoved || afterCorrection;
}

void CInvAdj::OnSendToShortage() {
    if (SendToShortage(Rows(), false)) List.DeleteAllItems();
    PostMessage(kReadyMessage);
}

void CInvAdj::OnTransferListToFile() {
    if (AfxMessageBox(kAskTransfer, MB_OKCANCEL) == IDOK) {
        CFileDialog dialog(FALSE, "txt", "update.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "update (*.txt)|*.txt|All Files (*.*)|*.*||", this);
        if (dialog.DoModal() == IDOK) {
            const CTakeOutcome outcome = TakeIntoFile(dialog.GetPathName(), Rows(), CTakeFile::Transfer);
            if (!outcome.Failure.empty()) AfxMessageBox(outcome.Failure);
            // The list is emptied only if stock moved, so after a failed transfer the rows are
            // still there to try again.
            if (outcome.StockMoved) List.DeleteAllItems();
        }
    }
    PostMessage(kReadyMessage);
}

void CInvAdj::OnReadStockFromFile() {
    Found.Clear();
    CFileDialog dialog(TRUE, "txt", "Products.txt", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Products (*.txt)|*.txt|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) {
        PlayChord();
        return;
    }
    CWaitCursor wait;
    const std::string path = dialog.GetPathName();
    CFile file;
    if (LocalSet.OpenFile(file, path, OpenFlags::ReadShared) != 0) {
        AfxMessageBox("The file could not be read:\n" + path);
        return;
    }
    // A negative length is treated as an empty file. The buffer is then cut to the number of bytes
    // actually read, so that no padding zeros reach ReadAdjustFile.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(0, file.GetLength())), '\0');
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    file.Close();
    std::string badLines;
    // The rows join those already listed. Rows that could be read are inserted even when other
    // lines were bad, and the bad ones are reported together after the loop.
    for (const CAdjustRow& row : ReadAdjustFile(bytes, badLines)) InsertRow(row);
    if (!badLines.empty()) AfxMessageBox(badLines);
}

// Prints the rows without changing the list or the stock. It has to be used before an operation
// that empties the list, as the questions for adding and transferring remind the user.
void CInvAdj::OnPrint() {
    CReportFields print;
    print.Title = "\n\nInventory Adjust\n" + FormatDateTime(CDateTime::Now(), kFormatLongDate) + "\n\n";
    // The four headings are those of the visible list columns, in the same order.
    print.Header = TermTable.Term(70) + "\t" + TermTable.Term(22) + "\t" + TermTable.Term(11) + "\t" +
                   TermTable.Term(21) + "\n";
    print.Body = AdjustPrintBody(Rows());
    SetPrintLayout(print, {12, 30, 10, 10, 10, 10, 10, 10, 10, 10}, {L, L, R, R, L, L, L, L, R, R});
    PrintFields(print);
    PostMessage(kReadyMessage);
}

// Rows not yet applied exist only in the list and are lost when the window closes, so a list that
// is not empty needs a Yes first.
void CInvAdj::OnOK() {
    if (List.GetItemCount() > 0 && AfxMessageBox(kAskLeave, MB_YESNO) != IDYES) return;
    EndDialog(IDOK);
}
