/*
 * Asks for a whole number by touch button or, when ShowEntry is set, by typing as well.
 * OnInitDialog fits the window to MaxNumber, a button answers at once, and OnOK reads the typed
 * text. Number is both the starting value and the result, so AskNumber returns the start when the
 * window is left without an answer.
 */
#include <algorithm>

#include "platform/keyboard.h"
#include "input/prompt_answers.h"
#include "input/prompts.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "resources/icons.h"
#include "resources/prompts.h"
#include "resources/touch_pictures.h"

namespace {
constexpr int kNumbersPerRow = 4;
constexpr int kMaxButton = 20;
}  // namespace

BEGIN_MESSAGE_MAP(CAskNumber, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ASKNUMBER_0, IDC_ASKNUMBER_0 + kMaxButton, OnNumber)
    ON_STN_CLICKED(IDC_PROMPT_KEYBOARD, OnKeyboard)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CAskNumber::CAskNumber(CWnd* parent) : CDialog(IDD_ASKNUMBER, parent) {}

BOOL CAskNumber::OnInitDialog() {
    CDialog::OnInitDialog();
    // From 17 on, the fifth and last row of four is needed and nothing is cut. Below that the
    // division rounds up: 4 keeps one row, 5 keeps two.
    if (MaxNumber < 17) {
        // Cut off the rows below the one that holds MaxNumber: the frame ends at the top of the
        // first row that goes.
        const int keptRows = std::max(0, (MaxNumber + kNumbersPerRow - 1) / kNumbersPerRow);
        CRect firstCut(0, kAskNumberFirstRow + keptRows * kAskNumberPitch, 1, 1);
        MapDialogRect(&firstCut);
        CRect frame, client;
        GetWindowRect(&frame);
        GetClientRect(&client);
        // Frame height less client height is the title and borders: a frame of 430 with a client
        // area of 400, cut at 100, becomes 130.
        MoveWindow(frame.left, frame.top, frame.Width(), frame.Height() - client.Height() + firstCut.top);
    }
    if (!Caption.empty()) SetWindowText(Caption);
    // Hides the rest of the last kept row too: with MaxNumber 6, buttons 7 and 8 go.
    for (int n = 1; n <= kMaxButton; ++n)
        if (n > MaxNumber) GetDlgItem(IDC_ASKNUMBER_0 + n)->ShowWindow(SW_HIDE);
    if (!ShowZero) GetDlgItem(IDC_ASKNUMBER_0)->ShowWindow(SW_HIDE);
    CEdit* entry = static_cast<CEdit*>(GetDlgItem(IDC_PROMPT_ENTRY));
    entry->SetWindowText(StrFormatInt("%i", Number));
    if (ShowEntry) {
        entry->SetFocus();
        // With the whole text selected, the first digit typed replaces the starting value.
        entry->SetSel(0, -1);
    } else {
        entry->ShowWindow(SW_HIDE);
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PROMPT_KEYBOARD)->ShowWindow(SW_HIDE);
    }
    for (int n = 0; n <= kMaxButton; ++n) MakePictureButton(Buttons[n], IDC_ASKNUMBER_0 + n, this, IDI_NUMBER0 + n);
    MakePictureButton(Ok, IDOK, this, IDI_OK);
    ShowKeyboardPicture(this, IDC_PROMPT_KEYBOARD);
    // FALSE tells the dialog that the focus was set here; TRUE lets it choose the first control.
    return !ShowEntry;
}

void CAskNumber::OnNumber(UINT id) {
    Number = static_cast<int16_t>(id - IDC_ASKNUMBER_0);
    SetDlgItemText(IDC_PROMPT_ENTRY, StrFormatInt("%i", Number));
    EndDialog(IDOK);
}

void CAskNumber::OnOK() {
    int16_t typed = 0;
    if (!ReadTypedNumber(GetDlgItemText(IDC_PROMPT_ENTRY), typed)) {
        // The number is kept in 16 bits: a larger one is refused, never cut.
        AfxMessageBox(kNumberOutOfRange);
        GetDlgItem(IDC_PROMPT_ENTRY)->SetFocus();
        return;
    }
    Number = typed;
    EndDialog(IDOK);
}

// Closing counts as OK but skips OnOK, so typed text is not read and Number keeps its value.
void CAskNumber::OnClose() { EndDialog(IDOK); }

void CAskNumber::OnKeyboard() {
    OpenOnScreenKeyboard();
    // The focus goes back to the entry so that the keyboard's keys arrive there.
    GetDlgItem(IDC_PROMPT_ENTRY)->SetFocus();
}

int32_t AskNumber(int32_t maximum, int32_t start, const std::string& caption, uint8_t showZero, uint8_t showEntry) {
    CAskNumber ask;
    ask.MaxNumber = maximum;
    ask.Number = start;
    ask.Caption = caption;
    ask.ShowZero = showZero;
    ask.ShowEntry = showEntry;
    ask.DoModal();
    return ask.Number;
}

int32_t AskSeatNumber(int32_t start) { return AskNumber(20, start, "Select Seat#", 1, 1); }
int32_t AskCustomersAtTable(int32_t start) { return AskNumber(20, start, "Enter number of Customers at table", 1, 1); }
int32_t AskQuantity() { return AskNumber(20, 0, "Enter the Quantity", 1, 1); }
int32_t AskPortNumber() { return AskNumber(4, 0, "Enter the Port#", 1, 1); }
