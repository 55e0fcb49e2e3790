/*
 * Runs the supplier editor, a list beside a form for one supplier. FormToRecord and RecordToForm
 * carry a supplier between the controls and a CVendor, and Save stores it. Three flags steer this:
 * Changed marks unsaved typing, IsNew chooses between adding and updating, and Filling keeps the
 * window's own writes from counting as typing. A list click, OK and Cancel first go through
 * SaveChangesFirst. CVendorLabels edits the captions kept in the vendor file header, which
 * ShowCaptions then reads again.
 */
#include "products/vendor_info.h"

#include <cstdio>

#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/icons.h"
#include "resources/vendor_info.h"
#include "store/stock.h"
#include "web/map_page.h"

namespace {

constexpr const char* kImportPrompt =
    "Import Supplier Information\n\nImports tab delimited text files containing Supplier information.\n"
    "Supplier information can look like one of the following.\n\nName <tab> address <tab> address <cr>\nOr\n"
    "Name <tab> address <tab> address <tab> Phone# <cr>\nOr\n"
    "Name <tab> address <tab> address <tab> Phone# <tab> Email <cr>\n\n";
constexpr size_t kLabelChars = 15;

}  // namespace

int EditSuppliers(CWnd* parent) {
    CVenInfo window(parent);
    return static_cast<int>(window.DoModal());
}

// The range entry needs the text boxes' ids to be consecutive from IDC_VI_TEXT. Menu commands
// share the buttons' handlers, and the Close command runs OnOK, so it also offers to save.
BEGIN_MESSAGE_MAP(CVenInfo, CDialog)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_VI_TEXT, IDC_VI_TEXT + kVendorTexts - 1, OnTextChange)
    ON_BN_CLICKED(IDC_VI_NEW, OnNew)
    ON_BN_CLICKED(IDC_VI_SAVE, OnSave)
    ON_BN_CLICKED(IDC_VI_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_VI_LABELS, OnLabels)
    ON_BN_CLICKED(IDC_VI_MAP, OnMap)
    ON_COMMAND(ID_VI_NEW, OnNew)
    ON_COMMAND(ID_VI_SAVE, OnSave)
    ON_COMMAND(ID_VI_SAVE_NEW, OnSaveAndNew)
    ON_COMMAND(ID_VI_DELETE, OnDelete)
    ON_COMMAND(ID_VI_IMPORT, OnImport)
    ON_COMMAND(ID_VI_EXPORT, OnExport)
    ON_COMMAND(ID_VI_CLOSE, OnOK)
    ON_NOTIFY(NM_CLICK, IDC_VI_LIST, OnListClick)
END_MESSAGE_MAP()

CVenInfo::CVenInfo(CWnd* parent) : CDialog(IDD_VENDOR_INFO, parent) {}
CVenInfo::~CVenInfo() = default;

BOOL CVenInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    MapButton.SubclassDlgItem(IDC_VI_MAP, this);
    MapButton.SetIcon(IDI_MAP, 16, 16);
    List.SubclassDlgItem(IDC_VI_LIST, this);
    List.InsertColumn(0, "Company", LVCFMT_LEFT, 80);
    List.InsertColumn(1, "Phone1", LVCFMT_LEFT, 80);
    List.InsertColumn(2, "eMail", LVCFMT_LEFT, 80);
    // An empty record blanks the form and also fills the list, so the list must be attached and
    // have its columns by now.
    RecordToForm(CVendor());
    ShowCaptions();
    Changed = false;
    IsNew = true;
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    return TRUE;
}

// Loads the header anew on each call, so that edited captions show without reopening the window.
void CVenInfo::ShowCaptions() {
    CVendorFileHeader header;
    header.Load();
    for (int i = 0; i < kVendorLabels; ++i) SetDlgItemText(IDC_VI_LABEL + i, FieldText(header.Labels[i]));
}

void CVenInfo::FillList() { FillVendorList(List); }

void CVenInfo::OnTextChange(UINT) {
    // Setting a box's text from code sends the same notice as typing does; Filling tells the two
    // apart.
    if (!Filling) Changed = true;
}

void CVenInfo::FormToRecord(CVendor& record) const {
    record.Clear();
    // Each text is cut to one character less than the field's width, which leaves room for the
    // terminator.
    for (int k = 0; k < kVendorTexts; ++k)
        SetFieldText(record.Text(k), kVendorTextWidth, GetDlgItemText(IDC_VI_TEXT + k).substr(0, kVendorTextWidth - 1));
    unsigned id = 0;
    // The id box is where the form remembers which supplier it holds. Text that is no number, or
    // one above 255, leaves the cleared id, since ID is a single byte.
    if (std::sscanf(GetDlgItemText(IDC_VI_ID).c_str(), "%u", &id) == 1 && id <= 255) record.ID = static_cast<uint8_t>(id);
}

void CVenInfo::RecordToForm(const CVendor& record) {
    Filling = true;
    for (int k = 0; k < kVendorTexts; ++k) SetDlgItemText(IDC_VI_TEXT + k, FieldText(record.Text(k), kVendorTextWidth));
    char id[8];
    std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(record.ID));
    SetDlgItemText(IDC_VI_ID, id);
    Filling = false;
    FillList();
}

// Blanks the form without asking about unsaved typing, and makes the next Save add a supplier
// instead of updating one.
void CVenInfo::OnNew() {
    RecordToForm(CVendor());
    Changed = false;
    IsNew = true;
    GotoDlgCtrl(GetDlgItem(IDC_VI_TEXT));
}

bool CVenInfo::Save() {
    // The first text is the company name, which a supplier cannot be stored without.
    if (GetDlgItemText(IDC_VI_TEXT).empty()) {
        AfxMessageBox(kNeedCompany);
        return false;
    }
    CVendor record;
    FormToRecord(record);
    const bool stored = IsNew ? record.Add() : record.Update();
    if (!stored) return false;  // Add has told why; an update of a supplier gone stays in the form
    // Shows the id the record has after storing, because a later Save or Delete reads it back from
    // this box.
    Filling = true;
    char id[8];
    std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(record.ID));
    SetDlgItemText(IDC_VI_ID, id);
    Filling = false;
    FillList();
    // Reached only after a successful store; a failed one leaves both flags alone, so a retry adds
    // or updates as before.
    Changed = false;
    IsNew = false;
    return true;
}

void CVenInfo::OnSave() { (void)Save(); }

void CVenInfo::OnSaveAndNew() {
    if (Save()) OnNew();
}

bool CVenInfo::SaveChangesFirst() {
    if (!Changed) return true;
    // Answering No also returns true: the typing is given up and the caller carries on.
    if (AfxMessageBox(kSaveChangesFirst, MB_YESNO) != IDYES) return true;
    return Save();
}

void CVenInfo::OnListClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    // The row's own supplier: the save below fills the list again, and two suppliers may
    // share a name.
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    const auto id = row >= 0 ? static_cast<uint8_t>(List.GetItemData(row)) : uint8_t{0};
    // Comes before the check for a missing row, so a click beside the rows also offers to save. A
    // Yes that cannot be stored leaves the form as it is.
    if (!SaveChangesFirst()) return;
    if (row < 0) {
        AfxMessageBox(kSelectName);
        return;
    }
    CVendor record;
    (void)record.ReadByID(id);
    RecordToForm(record);
    Changed = false;
    IsNew = false;
}

void CVenInfo::OnDelete() {
    CVendor record;
    FormToRecord(record);
    // An id of 0 means that the form holds no stored supplier.
    if (record.ID == 0) {
        AfxMessageBox(kMakeSelection);
        return;
    }
    // Products refer to suppliers by id, so one still in use must stay.
    if (IsVendorUsed(record.ID)) {
        AfxMessageBox(kSupplierInUse);
        return;
    }
    (void)record.Delete();
    OnNew();
}

void CVenInfo::OnLabels() {
    CVendorLabels labels(this);
    labels.DoModal();
    // Done however the label window was closed; after a cancel it shows the stored captions again.
    ShowCaptions();
}

void CVenInfo::OnMap() {
    // Uses what stands in the boxes now, saved or not.
    ShowAddressMap(GetDlgItemText(IDC_VI_TEXT + 1), GetDlgItemText(IDC_VI_TEXT + 3), GetDlgItemText(IDC_VI_TEXT + 4),
                   GetDlgItemText(IDC_VI_TEXT + 5));
}

void CVenInfo::OnExport() {
    CFileDialog dialog(FALSE, "txt", "Address.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSupplierFilter, this);
    if (dialog.DoModal() != IDOK) return;
    (void)ExportSuppliers(dialog.GetPathName());
}

void CVenInfo::OnImport() {
    if (AfxMessageBox(kImportPrompt, MB_OKCANCEL) != IDOK) return;
    CFileDialog dialog(TRUE, "txt", "Address.txt", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kSupplierFilter, this);
    if (dialog.DoModal() != IDOK) return;
    const CSupplierImport outcome = ImportSuppliers(dialog.GetPathName());
    // A file that did not open changes nothing, and the form keeps its contents.
    if (!outcome.Opened) return;
    if (outcome.Full) AfxMessageBox(kVendorFullMessage);
    if (outcome.Skipped > 0)
        AfxMessageBox(std::to_string(outcome.Skipped) + " line(s) without a Company name were not imported.");
    // Blanks the form and, through RecordToForm, refills the list, so that the imported suppliers
    // appear.
    OnNew();
}

void CVenInfo::OnOK() {
    // A Yes that could not be saved keeps the window open, so the typing is not lost.
    if (SaveChangesFirst()) CDialog::OnOK();
}

void CVenInfo::OnCancel() {
    if (SaveChangesFirst()) CDialog::OnCancel();
}

// Enter saves wherever the focus is.
BOOL CVenInfo::PreTranslateMessage(MSG* msg) {
    // Returning TRUE swallows the key, which would otherwise go on to the dialog's default
    // handling of Enter.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        OnSave();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

CVendorLabels::CVendorLabels(CWnd* parent) : CDialog(IDD_VENDOR_LABELS, parent) {}

BOOL CVendorLabels::OnInitDialog() {
    CDialog::OnInitDialog();
    CVendorFileHeader header;
    header.Load();
    for (int i = 0; i < kVendorLabels; ++i) SetDlgItemText(IDC_VI_TEXT + i, FieldText(header.Labels[i]));
    return TRUE;
}

void CVendorLabels::OnOK() {
    CVendorFileHeader header;
    // Loaded before the labels are replaced, so that whatever else the header holds is written
    // back unchanged.
    header.Load();
    // A caption is cut to its first 15 characters.
    for (int i = 0; i < kVendorLabels; ++i)
        SetFieldText(header.Labels[i], GetDlgItemText(IDC_VI_TEXT + i).substr(0, kLabelChars));
    header.Save();
    CDialog::OnOK();
}
