/*
 * Makes a product for every combination of modifier entries, lets the user page through the
 * results, and lists the matrices stored so far. CMatrixNew first adds a real placeholder product,
 * which its buttons edit. Create Matrix passes it to CreateMatrix, which checks everything, stores
 * the matrix record, then writes the products, the first over the placeholder. ReviewMatrix then
 * finds them again by rebuilding their item numbers from the same base. Cancelling deletes the
 * placeholder, so BaseNumber must keep its number throughout.
 */
#include "products/matrix.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "products/product_edit.h"
#include "products/product_mods.h"
#include "resources/product_wizard.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/stock.h"
#include "terms/termtable.h"

namespace {

// One byte less than the fields, which leaves room for a closing zero; texts are cut to these
// lengths before they are stored.
constexpr size_t kItemLength = sizeof(CProduct::ItemNumber) - 1;
constexpr size_t kDescriptionLength = sizeof(CProduct::Description) - 1;
constexpr int kTermItemNumber = 70;

std::string Cut(const std::string& text, size_t length) { return text.substr(0, std::min(text.size(), length)); }

}  // namespace

// Ask bits of 5 give the entries of ModLists[0] and ModLists[2]. An empty list must not get
// through, because its size of 0 would make CreateMatrix's total 0. The lock is held over the
// whole reading, so the lists are taken in one state.
std::vector<std::vector<std::string>> MatrixLists(uint16_t askBits) {
    std::vector<std::vector<std::string>> lists;
    std::lock_guard lock(CListTable::ListTableMutex());
    for (int n = 0; n < 16; ++n) {
        if ((askBits & (1u << n)) == 0) continue;
        std::vector<std::string> names;
        for (int i = 0; i < ModLists[n].InUse(); ++i) names.push_back(ModLists[n].EntryName(i));
        if (!names.empty()) lists.push_back(std::move(names));
    }
    return lists;
}

// Four digits are the least, not the most: base "TS" gives "TS0007" for 7 and "TS12000" for
// 12,000.
std::string MatrixItemNumber(const std::string& itemBase, int k) {
    return Cut(StrFormatStrInt("%s%04i", itemBase, k), kItemLength);
}

uint16_t CreateMatrix(CProduct base, uint16_t placeholder, const std::string& name, const std::string& itemBase,
                      const std::vector<std::vector<std::string>>& lists) {
    // Counted past 65,000 only as far as the refusal needs.
    int total = 1;
    // Lists of 3 and 4 entries give 12, and no lists give 1. Capping after each factor keeps the
    // product from overflowing however many lists there are.
    for (const auto& list : lists) total = static_cast<int>(std::min<int64_t>(int64_t{total} * std::ssize(list), kMaxProducts + 1));
    // The width of the highest counter: a total of 12 reserves 4 digits, 12,000 reserves 5.
    const size_t digits = std::max<size_t>(4, std::to_string(total).size());
    // A longer base would lose the counter's digits to the cut, and item numbers would repeat.
    if (total <= kMaxProducts && itemBase.size() + digits > kItemLength) {
        AfxMessageBox(StrFormatInt("The Item# Base can have at most %u characters for ",
                                   static_cast<int32_t>(kItemLength - digits)) +
                      StrFormatInt("%u products.", total));
        return 0;
    }

    std::string message;
    uint16_t matrix = 0;
    {
        // Once open, the change is closed before any message is shown, so the products are not
        // held while a message box waits for the user.
        CProductChange change;
        if (!change.Open(message)) {
            AfxMessageBox(message);
            return 0;
        }
        const int placeholderAt = change.FindByNumber(placeholder);
        std::string refusal;
        // The placeholder is overwritten, so it does not count twice. With 64,990 products
        // including it, 11 new ones make exactly 65,000 and pass; 12 are refused.
        if (int64_t{ProductIndex.Count} - (placeholderAt >= 0 ? 1 : 0) + total > kMaxProducts) refusal = kProductsFull;
        if (refusal.empty() && !change.Reserve(ProductIndex.Count + total)) refusal = kProductsOpenFailed;
        // Every number is looked up before the first write, so a clash at the last one still
        // leaves nothing made.
        for (int k = 1; refusal.empty() && k <= total; ++k) {
            const std::string item = MatrixItemNumber(itemBase, k);
            if (change.FindByItemNumber(item) >= 0)
                refusal = StrFormatStrStr("This %s already exist: %s", TermTable.Term(kTermItemNumber), item);
        }
        if (!refusal.empty()) {
            const std::string closing = change.Close();
            if (!closing.empty()) AfxMessageBox(closing);
            AfxMessageBox(refusal);
            return 0;
        }

        SetFieldText(base.Description, Cut(FieldText(base.Description), kDescriptionLength));
        const std::string description = FieldText(base.Description);
        // The matrix record carries the matrix's name in its item number field, where
        // StoredMatrices reads it back.
        SetFieldText(base.ItemNumber, Cut(name, kItemLength));
        if (!AddMatrixRecord(base)) {
            const std::string closing = change.Close();
            if (!closing.empty()) AfxMessageBox(closing);
            AfxMessageBox("The matrix could not be stored in the Matrix file.\n\nNo products were made.");
            return 0;
        }
        // The products need this number, which is why the matrix record is stored before them.
        matrix = base.ProductNumber;
        base.MatrixNumber = matrix;
        // Cleared only after the matrix record is stored: that record keeps its ask bits, while
        // the products made from it ask for no modifiers.
        base.ModAskBits = 0;

        // An odometer over the lists: the last list turns fastest.
        std::vector<size_t> at(lists.size(), 0);
        // Lists {S, M} and {Red, Blue} give, for k from 1 to 4, the endings "S, Red", "S, Blue",
        // "M, Red" and "M, Blue".
        for (int k = 1; k <= total; ++k) {
            CProduct p = base;
            SetFieldText(p.ItemNumber, MatrixItemNumber(itemBase, k));
            std::string text = description;
            for (size_t n = 0; n < lists.size(); ++n) text += ", " + lists[n][at[n]];
            SetFieldText(p.Description, Cut(text, kDescriptionLength));
            bool ok;
            // The first combination takes over the placeholder's record and number. If the
            // placeholder is no longer stored, this one is appended like the others.
            if (k == 1 && placeholderAt >= 0) {
                p.ProductNumber = placeholder;
                ok = change.Write(placeholderAt, p);
            } else {
                ok = change.Append(p, message);
            }
            if (!ok) {
                if (message.empty()) message = StrFormatStr("Product ID: %s ", FieldText(p.ItemNumber)) + "NOT Saved - ERROR.";
                break;
            }
            // Steps the last list; one that passes its end goes back to 0 and carries into the
            // list before it.
            for (size_t n = lists.size(); n-- > 0;) {
                if (++at[n] < lists[n].size()) break;
                at[n] = 0;
            }
        }
        const std::string closing = change.Close();
        // An error from the loop is kept in preference to the one from closing.
        if (message.empty()) message = closing;
    }
    if (!message.empty()) AfxMessageBox(message);
    return matrix;
}

// There is no stored count: the end is the first item number not found. After 12 products, next
// asks for number 13, misses and goes back to 1. When number 1 itself is missing the review ends,
// which also keeps the loop from running forever.
void ReviewMatrix(const std::string& itemBase, const std::function<int32_t(const std::string&)>& open) {
    int k = 1;
    for (;;) {
        const std::string item = MatrixItemNumber(itemBase, k);
        bool found;
        {
            // The lock covers only the lookup and is released before open runs the editor, which
            // may stay up for long.
            std::lock_guard lock(ProductIndexMutex());
            RefreshProductIndex();
            found = FindProductByItemNumber(item) >= 0;
        }
        if (!found) {
            if (k == 1) return;
            k = 1;
            continue;
        }
        const int32_t move = open(item);
        if (move == kBrowsePrevious) {
            if (k == 1)
                GetSoundService().Beep(200, 100);
            else
                --k;
        } else if (move == kBrowseNext) {
            ++k;
        } else {
            return;
        }
    }
}

// A file shorter than its header gives no rows; a record cut short ends the list and keeps the
// rows read before it.
std::vector<std::pair<std::string, uint16_t>> StoredMatrices() {
    std::vector<std::pair<std::string, uint16_t>> rows;
    CFile file;
    if (!file.Open(LocalSet.GetFileName("Matrix"), CFile::modeRead | CFile::shareDenyNone)) return rows;
    CMatrixFileHeader header{0, 1};
    if (file.Read(&header, sizeof header) != sizeof header) return rows;
    for (int n = 0; n < header.Count; ++n) {
        CProduct record;
        if (file.Read(&record, sizeof record) != sizeof record) break;
        rows.emplace_back(FieldText(record.ItemNumber), record.ProductNumber);
    }
    return rows;
}

// ---- "New Matrix" ----

BEGIN_MESSAGE_MAP(CMatrixNew, CDialog)
    ON_BN_CLICKED(IDC_MN_BASE_PRODUCT, OnBaseProduct)
    ON_BN_CLICKED(IDC_MN_MODIFIERS, OnModifiers)
    ON_BN_CLICKED(IDC_MN_CREATE, OnCreate)
END_MESSAGE_MAP()

CMatrixNew::CMatrixNew(CWnd* parent) : CDialog(IDD_MATRIX_NEW, parent) {}

BOOL CMatrixNew::OnInitDialog() {
    CDialog::OnInitDialog();
    Base.Clear();
    SetFieldText(Base.ItemNumber, kMatrixBaseItem);
    // The placeholder is a real product while the window is open; without one there is nothing
    // to make a matrix of.
    if (!Base.Add()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Kept apart from Base, whose ProductNumber is set back from it before each delete, update or
    // create.
    BaseNumber = Base.ProductNumber;
    return TRUE;
}

// Enter makes nothing and leaves nothing behind, on a button too.
BOOL CMatrixNew::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// Closing here with OK would leave the placeholder among the products.
void CMatrixNew::OnOK() {}

// A finished Create Matrix ends the dialog itself and does not come through here, since the
// placeholder is by then the matrix's first product.
void CMatrixNew::OnCancel() {
    if (BaseNumber != 0) {
        Base.ProductNumber = BaseNumber;
        if (!Base.Delete()) AfxMessageBox(kProductsOpenFailed);
    }
    EndDialog(IDCANCEL);
}

// This window's placeholder by its number: another "Matrix Base" left behind is never edited.
void CMatrixNew::OnBaseProduct() {
    CProductEdit edit(this);
    edit.OpenStoredNumber(BaseNumber);
    edit.DoModal();
    CProduct back;
    // Takes in what the editor stored; otherwise a later OnModifiers would write the old values
    // over it.
    if (back.ReadByNumber(BaseNumber)) Base = back;
}

void CMatrixNew::OnModifiers() {
    CProductMods mods(this);
    // The window edits Base itself through this pointer, and Update then stores the result.
    mods.Product = &Base;
    mods.DoModal();
    Base.ProductNumber = BaseNumber;
    if (!Base.Update()) AfxMessageBox(kProductsOpenFailed);
}

void CMatrixNew::OnCreate() {
    const std::string itemBase = GetDlgItemText(IDC_MN_BASE);
    const std::string name = GetDlgItemText(IDC_MN_NAME);
    Base.ProductNumber = BaseNumber;
    const uint16_t matrix = CreateMatrix(Base, BaseNumber, name, itemBase, MatrixLists(Base.ModAskBits));
    // The window stays open with its placeholder. CreateMatrix worked on a copy of Base, so the
    // user can correct the fields and try again.
    if (matrix == 0) return;
    MatrixNumber = matrix;
    ReviewMatrix(itemBase, [this](const std::string& item) {
        CProductEdit edit(this);
        edit.OpenStored(item);
        if (edit.DoModal() != IDOK) return kBrowseNone;
        return edit.BrowseDirection;
    });
    EndDialog(IDOK);
}

// ---- "List All Matrix" ----

BEGIN_MESSAGE_MAP(CMatrixList, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_ML_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_ML_LIST, OnListClick)
END_MESSAGE_MAP()

CMatrixList::CMatrixList(CWnd* parent) : CDialog(IDD_MATRIX_LIST, parent) {}

void CMatrixList::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ML_LIST, List);
}

// Column 1 has no width: it only carries the matrix number for TakeSelected.
BOOL CMatrixList::OnInitDialog() {
    CDialog::OnInitDialog();
    List.InsertColumn(0, TermTable.Term(144), LVCFMT_LEFT, 200);
    List.InsertColumn(1, "ID", LVCFMT_LEFT, 0);
    List.DeleteAllItems();
    for (const auto& [name, number] : StoredMatrices()) {
        const int row = List.InsertItem(List.GetItemCount(), name);
        List.SetItemText(row, 1, StrFormatWord("%u", number));
    }
    return TRUE;
}

void CMatrixList::TakeSelected() {
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The leading 0 makes an empty cell read as 0, where stoul would throw; "17" becomes "017" and
    // still reads as 17, in base 10.
    MatrixNumber = static_cast<uint16_t>(std::stoul("0" + List.GetItemText(row, 1)));
    EndDialog(IDOK);
}

void CMatrixList::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    TakeSelected();
}

// OK takes the selected row too; without one the window closes as Cancel.
void CMatrixList::OnOK() {
    TakeSelected();
    if (List.GetNextItem(-1, LVNI_SELECTED) < 0) EndDialog(IDCANCEL);
}
