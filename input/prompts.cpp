/*
 * Fills small modal dialogs from their public fields and turns the user's action into an answer
 * field plus an end code. The opening code copies fields into the controls, a handler stores the
 * answer, and EndDialog then ends the modal run, so a caller reads the answer from the object
 * after DoModal returns. Some answers mean something only together with the end code, so callers
 * must look at both.
 */
#include "input/prompts.h"

#include "platform/keyboard.h"
#include "platform/resource.h"
#include "platform/text.h"
#include "resources/icons.h"
#include "resources/prompts.h"
#include "resources/touch_pictures.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

constexpr int kSupplierTerm = 87;

void PutIcon(CWnd* dialog, int id, UINT icon) {
    HICON picture = LoadIcon(icon);
    static_cast<CButton*>(dialog->GetDlgItem(id))->SetIcon(picture);
    DestroyIcon(picture);
}

// The focus goes back to the entry box after the keyboard opens, so that keys pressed there land
// in the text. The dialog must therefore own an IDC_PROMPT_ENTRY control.
void OpenKeyboardFor(CWnd* dialog) {
    OpenOnScreenKeyboard();
    dialog->GetDlgItem(IDC_PROMPT_ENTRY)->SetFocus();
}

}  // namespace

// ---- CAskDesc2 ----
BEGIN_MESSAGE_MAP(CAskDesc2, CDialog)
    ON_STN_CLICKED(IDC_PROMPT_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CAskDesc2::CAskDesc2(CWnd* parent) : CDialog(IDD_ASKDESC2, parent) {}

BOOL CAskDesc2::OnInitDialog() {
    CDialog::OnInitDialog();
    // An empty Caption keeps the title from the dialog template.
    if (!Caption.empty()) SetWindowText(Caption);
    SetDlgItemText(IDC_PROMPT_TEXT, Prompt);
    SetDlgItemText(IDC_PROMPT_ENTRY, Text);
    PutIcon(this, IDOK, IDI_OK);
    ShowKeyboardPicture(this, IDC_PROMPT_KEYBOARD);
    GetDlgItem(IDC_PROMPT_ENTRY)->SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

// Text is replaced here and nowhere else in the dialog, so a cancelled prompt keeps the caller's
// starting text.
void CAskDesc2::OnOK() {
    Text = GetDlgItemText(IDC_PROMPT_ENTRY);
    EndDialog(IDOK);
}

void CAskDesc2::OnKeyboard() { OpenKeyboardFor(this); }

// ---- CGetNameDlg ----
BEGIN_MESSAGE_MAP(CGetNameDlg, CDialog)
    ON_STN_CLICKED(IDC_PROMPT_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CGetNameDlg::CGetNameDlg(CWnd* parent) : CDialog(IDD_GETNAME, parent) {}

BOOL CGetNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PROMPT_ENTRY, Text);
    ShowKeyboardPicture(this, IDC_PROMPT_KEYBOARD);
    GetDlgItem(IDC_PROMPT_ENTRY)->SetFocus();
    return FALSE;
}

void CGetNameDlg::OnOK() {
    Text = GetDlgItemText(IDC_PROMPT_ENTRY);
    EndDialog(IDOK);
}

void CGetNameDlg::OnKeyboard() { OpenKeyboardFor(this); }

// ---- CPrompt ----
CPrompt::CPrompt(CWnd* parent) : CDialog(IDD_PROMPT, parent) {}

BOOL CPrompt::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PROMPT_TEXT, Message);
    return TRUE;
}

// ---- CAskVendor ----
BEGIN_MESSAGE_MAP(CAskVendor, CDialog)
    ON_CBN_SELCHANGE(IDC_PROMPT_LIST, OnSelect)
END_MESSAGE_MAP()

CAskVendor::CAskVendor(CWnd* parent) : CDialog(IDD_ASKVENDOR, parent) {}

BOOL CAskVendor::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kSupplierTerm));
    // The combo box must be attached to Names before FillCBox can add rows through it.
    Names.SubclassDlgItem(IDC_PROMPT_LIST, this);
    VendorList.FillCBox(Names);
    // Any VendorId set by the caller is dropped: closing without a selection gives 0.
    VendorId = 0;
    return TRUE;
}

// The supplier is looked up by the text of the row, not by its position, so the order of the combo
// box does not matter. No selection is a negative row and gives 0.
void CAskVendor::OnSelect() {
    const int row = Names.GetCurSel();
    VendorId = row < 0 ? 0 : VendorList.GetID(Names.GetLBText(row));
}

// ---- CAskLabelFormat ----
BEGIN_MESSAGE_MAP(CAskLabelFormat, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHOICE_1, IDC_CHOICE_1 + 2, OnChoice)
END_MESSAGE_MAP()

CAskLabelFormat::CAskLabelFormat(CWnd* parent) : CDialog(IDD_ASKLABELFORMAT, parent) {}

BOOL CAskLabelFormat::OnInitDialog() {
    CDialog::OnInitDialog();
    // The three choice ids must be consecutive and in the order of the names, because OnChoice
    // turns the id back into the index.
    for (int f = 0; f < 3; ++f) SetDlgItemText(IDC_CHOICE_1 + f, FieldText(Head.ProductLabelFormatNames[f]));
    return TRUE;
}

// The format is the button's distance from the first one: IDC_CHOICE_1 + 2 gives 2.
void CAskLabelFormat::OnChoice(UINT id) {
    Format = static_cast<int16_t>(id - IDC_CHOICE_1);
    EndDialog(IDOK);
}

// Enter, Escape and the close box choose the first format.
void CAskLabelFormat::OnOK() {
    Format = 0;
    EndDialog(IDOK);
}

// Without this, Escape would end with IDCANCEL and AskLabelFormat would return false.
void CAskLabelFormat::OnCancel() { OnOK(); }

// ---- CChangeSize ----
BEGIN_MESSAGE_MAP(CChangeSize, CDialog)
    ON_BN_CLICKED(IDC_SIZE_SMALLER, OnSmaller)
    ON_BN_CLICKED(IDC_SIZE_BIGGER, OnBigger)
END_MESSAGE_MAP()

CChangeSize::CChangeSize(CWnd* parent) : CDialog(IDD_CHANGESIZE, parent) {}

BOOL CChangeSize::OnInitDialog() {
    CDialog::OnInitDialog();
    PutIcon(this, IDC_SIZE_SMALLER, IDI_SMALLER);
    PutIcon(this, IDC_SIZE_BIGGER, IDI_BIGGER);
    PutIcon(this, IDCANCEL, IDI_CANCEL);
    return TRUE;
}

// Both size buttons end with IDOK and differ only in Bigger.
void CChangeSize::OnSmaller() {
    Bigger = 0;
    EndDialog(IDOK);
}

void CChangeSize::OnBigger() {
    Bigger = 1;
    EndDialog(IDOK);
}

// ---- CEditDelete ----
BEGIN_MESSAGE_MAP(CEditDelete, CDialog)
    ON_BN_CLICKED(IDC_EDIT_EDIT, OnEdit)
    ON_BN_CLICKED(IDC_EDIT_DELETE, OnDelete)
END_MESSAGE_MAP()

CEditDelete::CEditDelete(CWnd* parent) : CDialog(IDD_EDITDELETE, parent) {}

void CEditDelete::OnEdit() {
    Delete = 0;
    EndDialog(IDOK);
}

void CEditDelete::OnDelete() {
    Delete = 1;
    EndDialog(IDCANCEL);
}

// Delete is reset because OnDelete ends with IDCANCEL too; a window object used again could
// otherwise still hold 1.
void CEditDelete::OnCancel() {
    Delete = 0;
    EndDialog(IDCANCEL);
}

// ---- CSimpleDlg ----
CSimpleDlg::CSimpleDlg(CWnd* parent) : CDialog(IDD_SIMPLE, parent) {}

CSimpleDlg SimpleDlg;

// ---- One-call questions ----
bool AskLabelFormat(int16_t& format) {
    CAskLabelFormat ask;
    if (ask.DoModal() != IDOK) return false;
    format = ask.Format;
    return true;
}

// make_unique value-initialises the array, which gives the zeroes. A failed allocation throws
// std::bad_alloc instead of returning null.
std::unique_ptr<uint8_t[]> AllocMemory(size_t count) { return std::make_unique<uint8_t[]>(count); }
