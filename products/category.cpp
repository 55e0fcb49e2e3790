// "Add or Edit" and "Sort": the windows over the lookup lists of lookup_lists.cpp.
#include "products/category.h"

#include "platform/button.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/resource.h"
#include "platform/msgbox.h"
#include "resources/category.h"
#include "resources/icons.h"
#include "store/lists.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr int kBeepHertz = 100, kBeepMilliseconds = 200;
constexpr const char* kUnknownKind = "Category not recognized.";
constexpr const char* kSaveFirst = "Save before exiting.";
constexpr const char* kAskDelete = "Delete this item?";
constexpr const char* kAskSort = "Alphabetize the list?";
constexpr COLORREF kDeptColour = RGB(245, 255, 255);
constexpr COLORREF kCatColour = RGB(235, 255, 245);

void ShowControl(CWnd* window, int id, bool show) {
    if (CWnd* control = window->GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The cast holds for NM_CLICK and NM_RCLICK of a list view, which send an NMITEMACTIVATE; iItem is
// -1 when the click hits no row.
int ClickedRow(NMHDR* header) { return reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem; }

}  // namespace

BEGIN_MESSAGE_MAP(CCategory, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_CAT_LIST, OnListClick)
    ON_BN_CLICKED(IDC_CAT_NEW, OnNew)
    ON_BN_CLICKED(IDC_CAT_SAVE, OnSave)
    ON_BN_CLICKED(IDC_CAT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_CAT_SORT, OnSort)
END_MESSAGE_MAP()

CCategory::CCategory(CWnd* parent) : CDialog(IDD_CATEGORY, parent) {}

void CCategory::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CAT_LIST, List);
    DDX_Control(dx, IDC_CAT_COMBO, ReceiptRate);
}

BOOL CCategory::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // Open has to succeed first, since ApplyKind and FillList take their data from Edit. For an
    // unknown kind the window ends here and DoModal gives IDCANCEL.
    if (!Edit.Open(TableKind)) {
        AfxMessageBox(kUnknownKind);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ApplyKind();
    FillList();
    return TRUE;
}

// Shapes the window from Edit.Info: captions, column widths and which boxes are seen. It may run
// only once per window, because a second run would insert four more columns.
void CCategory::ApplyKind() {
    const CListKind& k = Edit.Info;
    SetWindowText(k.Caption);
    if (!k.NameLabel.empty()) SetDlgItemText(IDC_CAT_NAME_LABEL, k.NameLabel);
    // A hidden column stays in the list at width 0.
    List.InsertColumn(0, k.NameLabel.empty() ? TermTable.Term(22) : k.NameLabel, LVCFMT_LEFT, k.NameWidth);
    // Columns that a kind does not show are inserted too, as FillList and OnListClick address the
    // cells by the fixed indexes 0 to 3.
    List.InsertColumn(1, k.TextColumn, LVCFMT_LEFT, k.TextWidth);
    List.InsertColumn(2, k.ValueColumn, LVCFMT_RIGHT, k.ValueWidth);
    // Carries the entry's id out of sight; OnListClick takes the id from here and not from the
    // row's position.
    List.InsertColumn(3, "ID#", LVCFMT_LEFT, 0);
    ShowControl(this, IDC_CAT_TEXT_LABEL, k.ShowText);
    ShowControl(this, IDC_CAT_TEXT, k.ShowText);
    SetDlgItemText(IDC_CAT_TEXT_LABEL, k.TextLabel);
    ShowControl(this, IDC_CAT_VALUE_LABEL, k.ShowValue);
    ShowControl(this, IDC_CAT_VALUE, k.ShowValue);
    SetDlgItemText(IDC_CAT_VALUE_LABEL, k.ValueLabel);
    ShowControl(this, IDC_CAT_COMBO_LABEL, k.ShowReceiptRate);
    ShowControl(this, IDC_CAT_COMBO, k.ShowReceiptRate);
    SetDlgItemText(IDC_CAT_COMBO_LABEL, k.ReceiptRateLabel);
    SetDlgItemText(IDC_CAT_NOTE, k.Note);
    // With fixed names, entries are not added, deleted or renamed here; the text and value boxes
    // are not locked.
    if (k.FixedNames) {
        static_cast<CEdit*>(GetDlgItem(IDC_CAT_NAME))->SetReadOnly(TRUE);
        ShowControl(this, IDC_CAT_NEW, false);
        ShowControl(this, IDC_CAT_DELETE, false);
    }
}

// Rebuilds all rows from Edit and, for kinds with a receipt rate, the combo with its names and
// position. It is called after a save, a delete or a sort, so no handler has to patch single rows.
void CCategory::FillList() {
    List.DeleteAllItems();
    int row = 0;
    for (const CListRow& entry : Edit.Rows()) {
        List.InsertItem(row, entry.Name);
        List.SetItemText(row, 1, entry.Text);
        List.SetItemText(row, 2, entry.Value);
        List.SetItemText(row, 3, std::to_string(entry.Id));
        ++row;
    }
    if (!Edit.Info.ShowReceiptRate) return;
    ReceiptRate.ResetContent();
    for (const std::string& name : Edit.ReceiptRateNames()) ReceiptRate.AddString(name);
    ReceiptRate.SetCurSel(Edit.ReceiptRatePosition());
}

// Emptying the boxes and setting EditId to 0 belong together: otherwise the next Save would go
// with the id of the row last clicked. The empty name is also what lets OnOK close the window.
void CCategory::ClearFields() {
    Edit.EditId = 0;
    SetDlgItemText(IDC_CAT_NAME, "");
    SetDlgItemText(IDC_CAT_TEXT, "");
    SetDlgItemText(IDC_CAT_VALUE, "");
}

void CCategory::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = ClickedRow(header);
    if (row < 0 || row >= List.GetItemCount()) return;
    // The leading 0 keeps std::stoi from throwing on an empty cell: an empty text gives 0, and "7"
    // is read as "07" and gives 7.
    Edit.EditId = static_cast<uint8_t>(std::stoi("0" + List.GetItemText(row, 3)));
    SetDlgItemText(IDC_CAT_NAME, List.GetItemText(row, 0));
    SetDlgItemText(IDC_CAT_TEXT, List.GetItemText(row, 1));
    SetDlgItemText(IDC_CAT_VALUE, List.GetItemText(row, 2));
}

void CCategory::OnNew() { ClearFields(); }

void CCategory::OnSave() {
    const auto saved =
        Edit.Save(GetDlgItemText(IDC_CAT_NAME), GetDlgItemText(IDC_CAT_TEXT), GetDlgItemText(IDC_CAT_VALUE));
    // On a refusal the typed text and EditId stay, so the entry can be corrected and saved again.
    if (saved != CLookupListEdit::CSaveResult::Saved) {
        SoundBeep(kBeepHertz, kBeepMilliseconds);
        return;
    }
    ClearFields();
    FillList();
}

void CCategory::OnDelete() {
    // A non-null refusal is shown instead of the question. The boxes are cleared in either case,
    // also after a No.
    if (const char* refusal = Edit.DeleteRefusal()) AfxMessageBox(refusal);
    else if (AfxMessageBox(kAskDelete, MB_YESNO) == IDYES) Edit.Delete();
    ClearFields();
    FillList();
}

void CCategory::OnSort() {
    if (AfxMessageBox(kAskSort, MB_YESNO) != IDYES) return;
    Edit.Alphabetize();
    FillList();
}

void CCategory::OnOK() {
    // The receipt rate is not part of Save. It is stored before the name check, so also when the
    // window then stays open.
    if (Edit.Info.ShowReceiptRate) Edit.StoreReceiptRate(ReceiptRate.GetCurSel());
    // A filled name box counts as an unsaved entry, even when a row was only clicked and not
    // changed; a successful Save or New empties it.
    if (!GetDlgItemText(IDC_CAT_NAME).empty()) {
        AfxMessageBox(kSaveFirst);
        return;
    }
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CCategorySort, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_SORT_DEPTS, OnDeptClick)
    ON_NOTIFY(NM_RCLICK, IDC_SORT_DEPTS, OnDeptRightClick)
    ON_NOTIFY(NM_CLICK, IDC_SORT_CATS, OnCatClick)
    ON_NOTIFY(NM_RCLICK, IDC_SORT_CATS, OnCatRightClick)
END_MESSAGE_MAP()

CCategorySort::CCategorySort(CWnd* parent) : CDialog(IDD_CATEGORY_SORT, parent) {}

// The icon belongs to the object and not to one run of the window, hence OnInitDialog loads it
// only while it is null.
CCategorySort::~CCategorySort() {
    if (OkIcon) DestroyIcon(OkIcon);
}

void CCategorySort::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SORT_DEPTS, Depts);
    DDX_Control(dx, IDC_SORT_CATS, Cats);
    DDX_Control(dx, IDOK, OkButton);
}

BOOL CCategorySort::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::pair<CListCtrl*, int> lists[2] = {{&Depts, 58}, {&Cats, 45}};
    for (const auto& [list, term] : lists) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, TermTable.Term(term), LVCFMT_LEFT, 180);
        list->InsertColumn(1, "ID#", LVCFMT_LEFT, 0);
    }
    // Both colours are needed: the first fills the list, the second lies behind the text of the
    // items.
    Depts.SetBkColor(kDeptColour);
    Depts.SetTextBkColor(kDeptColour);
    Cats.SetBkColor(kCatColour);
    Cats.SetTextBkColor(kCatColour);
    if (!OkIcon) OkIcon = LoadIcon(IDI_OK);
    OkButton.SetIcon(OkIcon);
    FillLists();
    return TRUE;
}

// Row i shows table entry i. Move relies on this when it passes the clicked row on as the table
// position.
void CCategorySort::FillLists() {
    const std::pair<CListCtrl*, const CListTable*> lists[2] = {{&Depts, &DeptList}, {&Cats, &CatList}};
    for (const auto& [control, list] : lists) {
        control->DeleteAllItems();
        for (int i = 0; i < list->InUse(); ++i) {
            control->InsertItem(i, list->EntryName(i));
            control->SetItemText(i, 1, std::to_string(list->IDs[i]));
        }
    }
}

// Left clicks come with down true, right clicks with false. The row is not checked here, so a
// click beside the rows hands -1 to MoveListEntry; the lists are filled again only when that
// returns true.
void CCategorySort::Move(CListTable& list, NMHDR* header, bool down) {
    if (MoveListEntry(list, ClickedRow(header), down)) FillLists();
}

void CCategorySort::OnDeptClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    Move(DeptList, header, true);
}
void CCategorySort::OnDeptRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    Move(DeptList, header, false);
}
void CCategorySort::OnCatClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    Move(CatList, header, true);
}
void CCategorySort::OnCatRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    Move(CatList, header, false);
}

// The clicks have already reordered DeptList and CatList in memory; SaveButtonOrder is called only
// on OK.
void CCategorySort::OnOK() {
    SaveButtonOrder();
    CDialog::OnOK();
}

int EditLookupList(int kind, CWnd* parent) {
    CCategory editor(parent);
    editor.TableKind = kind;
    return static_cast<int>(editor.DoModal());
}
