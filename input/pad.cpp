/*
 * Collects a secret entry from touch keys or a keyboard. The masked entry box holds the characters
 * while the pad is open, and OnOK copies them to Text for the caller. The other ways out, and the
 * destructor, wipe Text so the secret does not linger in memory.
 */
#include "input/pad.h"

#include "platform/keyboard.h"
#include "platform/crypto.h"
#include "resources/icons.h"
#include "resources/pad.h"
#include "resources/touch_pictures.h"

BEGIN_MESSAGE_MAP(CPad, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PAD_DIGIT0, IDC_PAD_DIGIT0 + 9, OnDigit)
    ON_BN_CLICKED(IDC_PAD_CLEAR, OnClear)
    ON_STN_CLICKED(IDC_PAD_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CPad::CPad(CWnd* parent) : CDialog(IDD_PAD, parent) {}

CPad::~CPad() { WipeText(Text); }

BOOL CPad::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(Prompt);
    SetDlgItemText(IDC_PAD_PROMPT, Prompt);
    Entry.SubclassDlgItem(IDC_PAD_ENTRY, this);
    Entry.SetPasswordChar('*');
    for (int digit = 0; digit < 10; ++digit)
        MakePictureButton(Keys[digit], IDC_PAD_DIGIT0 + digit, this, IDI_NUMBER0 + digit);
    MakePictureButton(Ok, IDOK, this, IDI_OK);
    MakePictureButton(Cancel, IDCANCEL, this, IDI_CANCEL);
    MakePictureButton(Clear, IDC_PAD_CLEAR, this, IDI_CLEAR);
    ShowKeyboardPicture(this, IDC_PAD_KEYBOARD);
    Entry.SetFocus();
    return FALSE;
}

// Appends at the end of the box wherever the caret stands. The length is taken before the wipe,
// and focus and caret return to the box so typed keys follow on.
void CPad::OnDigit(UINT id) {
    std::string text = Entry.GetWindowText();
    text += static_cast<char>('0' + (id - IDC_PAD_DIGIT0));
    Entry.SetWindowText(text);
    const int end = static_cast<int>(text.size());
    WipeText(text);
    Entry.SetFocus();
    Entry.SetSel(end, end);
}

void CPad::OnClear() {
    WipeText(Text);
    Entry.SetWindowText("");
    Entry.SetFocus();
}

void CPad::OnKeyboard() {
    OpenOnScreenKeyboard();
    Entry.SetFocus();
}

void CPad::OnOK() {
    Text = Entry.GetWindowText();
    CDialog::EndDialog(IDOK);
}

void CPad::OnCancel() {
    // Text may still hold a value from an earlier run, so Cancel clears it too.
    WipeText(Text);
    CDialog::EndDialog(IDCANCEL);
}
