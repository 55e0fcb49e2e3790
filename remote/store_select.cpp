/*
 * Shows the named stores with their group marks, lets the user edit both, and hands back a store
 * list text. The window builds its rows from Head under HeadMutex; a click on a row changes Head
 * through ChangeHead and the rows are then filled again, so the list shows what Head holds. The
 * buttons put their choice in Result and end the dialog, and Choose returns it. The group buttons
 * read the rows, not Head.
 */
#include "remote/store_select.h"

#include <charconv>

#include "platform/edit.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "remote/product_send.h"
#include "resources/store_select.h"
#include "store/head.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListColour = RGB(245, 255, 255);
constexpr int kGroupColumn = 2;  // columns 2-5 are groups 1-4
constexpr size_t kNameMax = 23;

int ColumnUnder(CListCtrl& list, NMHDR* header) {
    LVHITTESTINFO hit;
    hit.pt = reinterpret_cast<const NMITEMACTIVATE*>(header)->ptAction;
    list.SubItemHitTest(&hit);
    return hit.iSubItem;
}

}  // namespace

// Stores 3 and 12 give ",3,12,": with a comma on both sides of each number, a search for ",3,"
// cannot match 13. No lock is taken here, so a caller passing the shared Head must hold HeadMutex.
std::string StoreGroupList(const CHead& head, int group) {
    std::string list;
    for (int n = 0; n < 256; ++n)
        if (head.StoreNames[n][0] != 0 && head.StoreGroups[group][n] != 0) list += "," + std::to_string(n);
    if (!list.empty()) list += ',';
    return list;
}

int ToggleStoreGroup(int group, uint8_t store) {
    return ChangeHead([group, store](CHead& head) {
        // Flips the value in the head that ChangeHead passes in, not the mark on the screen. Any
        // nonzero value counts as a member and becomes 0.
        uint8_t& member = head.StoreGroups[group][store];
        member = member == 0 ? 1 : 0;
    });
}

int SetStoreName(uint8_t store, const std::string& name) {
    return ChangeHead([store, &name](CHead& head) { SetFieldText(head.StoreNames[store], name.substr(0, kNameMax)); });
}

// The blanks are cut first because from_chars accepts none in front, and the parse must reach the
// last nonblank. " 12 " gives 12; "1 2", "+5" and "12a" are refused. number may be changed even on
// false: "300" leaves 300 in it.
bool ParseTypedStoreNumber(const std::string& text, int& number) {
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    const auto r = std::from_chars(first, last, number);
    return r.ec == std::errc() && r.ptr == last && number >= 0 && number <= 255;
}

BEGIN_MESSAGE_MAP(CStoreSelect, CDialog)
    ON_BN_CLICKED(IDC_SS_ALL, OnAll)
    ON_COMMAND_RANGE(IDC_SS_GROUP1, IDC_SS_GROUP3, OnGroup)
    ON_COMMAND_RANGE(IDC_SS_GROUP4, IDC_SS_GROUP4, OnGroup)
    ON_NOTIFY(NM_CLICK, IDC_SS_LIST, OnListClick)
END_MESSAGE_MAP()

CStoreSelect::CStoreSelect(CWnd* parent) : CDialog(IDD_STORE_SELECT, parent) {}

std::string CStoreSelect::Choose() {
    // Cleared so that closing the window without a choice returns empty, not the choice of an
    // earlier call.
    Result.clear();
    DoModal();
    return Result;
}

BOOL CStoreSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_SS_LIST, this);
    List.InsertColumn(0, TermTable.Term(129), LVCFMT_LEFT, 50);
    List.InsertColumn(1, TermTable.Term(22), LVCFMT_LEFT, 150);
    for (int g = 0; g < 4; ++g) List.InsertColumn(2 + g, "Group " + std::to_string(g + 1), LVCFMT_CENTER, 50);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);
    FillStores();
    return TRUE;
}

void CStoreSelect::FillStores() {
    List.DeleteAllItems();
    std::lock_guard lock(HeadMutex);
    for (int n = 0; n < 256; ++n) {
        if (Head.StoreNames[n][0] == 0) continue;
        // Unnamed stores get no row, so a row index is not a store number. Column 0 holds the
        // number, and the handlers read it from there.
        const int row = List.InsertItem(List.GetItemCount(), std::to_string(n));
        List.SetItemText(row, 1, FieldText(Head.StoreNames[n]));
        for (int g = 0; g < 4; ++g) List.SetItemText(row, 2 + g, Head.StoreGroups[g][n] != 0 ? "X" : "");
    }
}

void CStoreSelect::OnAll() {
    Result = "ALL";
    EndDialog(IDOK);
}

void CStoreSelect::OnGroup(UINT id) {
    // The fourth button has its own message map entry, so its offset is set by hand: 2 + 3 is
    // column 5. The first button gives 2 + 0, column 2.
    const int column = kGroupColumn + (id == IDC_SS_GROUP4 ? 3 : static_cast<int>(id) - IDC_SS_GROUP1);
    Result.clear();
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (List.GetItemText(row, column) == "X") Result += "," + List.GetItemText(row, 0);
    if (!Result.empty()) Result += ',';
    EndDialog(IDOK);
}

void CStoreSelect::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const int column = ColumnUnder(List, header);
    int number = 0;
    if (!ParseTypedStoreNumber(List.GetItemText(row, 0), number)) return;
    if (column == 0 || column == 1) {
        CGetStoreName prompt(this);
        prompt.StoreNumber = static_cast<uint8_t>(number);
        prompt.Name = List.GetItemText(row, 1);
        // An empty name would drop the store from the list, since a name's first character marks
        // the store as present. The prompt may also return another number than the row's; the name
        // then goes to that store and the row's store keeps its own.
        if (prompt.DoModal() != IDOK || prompt.Name.empty()) return;
        (void)SetStoreName(prompt.StoreNumber, prompt.Name);
    } else if (column >= kGroupColumn && column < kGroupColumn + 4) {
        (void)ToggleStoreGroup(column - kGroupColumn, static_cast<uint8_t>(number));
    } else {
        return;
    }
    FillStores();
}

CGetStoreName::CGetStoreName(CWnd* parent) : CDialog(IDD_GET_STORE_NAME, parent) {}

BOOL CGetStoreName::OnInitDialog() {
    CDialog::OnInitDialog();
    NameEdit.SubclassDlgItem(IDC_GSN_NAME, this);
    NameEdit.LimitText(static_cast<int>(kNameMax));
    SetDlgItemText(IDC_GSN_NUMBER, std::to_string(StoreNumber));
    SetDlgItemText(IDC_GSN_NAME, Name);
    return TRUE;
}

void CGetStoreName::OnOK() {
    int number = 0;
    if (!ParseTypedStoreNumber(GetDlgItemText(IDC_GSN_NUMBER), number)) {
        AfxMessageBox(kStoreNumberRefused);
        // Returning without the base OnOK keeps the prompt open, with StoreNumber and Name
        // unchanged.
        return;
    }
    StoreNumber = static_cast<uint8_t>(number);
    Name = GetDlgItemText(IDC_GSN_NAME).substr(0, kNameMax);
    CDialog::OnOK();
}

std::string ChooseUpdateStores(CWnd* parent) {
    CStoreSelect select(parent);
    return select.Choose();
}
