/*
 * Holds the windows that collect card data: typing a card, swiping one, and choosing or editing
 * the cards a customer keeps on file. CCCManual works on a CCardEntry that its caller may prefill
 * and clears after use. CSwipe passes the reader's text to Reader piece by piece until a card is
 * accepted. COnFile answers with a slot or edits it through CCCManual, with PrefillFromCardOnFile
 * and StoreCardOnFile converting between record and entry.
 */
#include "input/card_entry.h"

#include "input/pad.h"
#include "input/prompts.h"
#include "platform/crypto.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/card_charge.h"
#include "resources/icons.h"
#include "store/customers.h"
#include "store/secrets.h"
#include "store/sounds.h"

namespace {

constexpr const char* kVerificationPrompt = "Enter Verification#";
constexpr const char* kCardNumberPrompt = "Enter Credit Card#";
// Three stars whatever was typed, so the length does not show either.
constexpr const char* kShownVerification = "***";

}  // namespace

// "Enter Card" ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCCManual, CDialog)
    ON_BN_CLICKED(IDC_CCM_MONTH, OnMonth)
    ON_BN_CLICKED(IDC_CCM_YEAR, OnYear)
    ON_BN_CLICKED(IDC_CCM_VERIFY, OnVerification)
    ON_BN_CLICKED(IDC_CCM_PAD, OnCardPad)
END_MESSAGE_MAP()

CCCManual::CCCManual(CWnd* parent) : CDialog(IDD_CCMANUAL, parent) {}

BOOL CCCManual::OnInitDialog() {
    CDialog::OnInitDialog();
    // The boxes start from Card, so a caller can prefill them; for a card on file this is the
    // masked number.
    SetDlgItemText(IDC_CCM_NUMBER, Card.CardNumber);
    SetDlgItemText(IDC_CCM_MONTH, Card.MonthText);
    SetDlgItemText(IDC_CCM_YEAR, Card.YearText);
    ShowVerification();
    SetDlgItemText(IDC_CCM_NAME, Card.Name);
    SetDlgItemText(IDC_CCM_POSTAL, Card.PostalCode);
    SetDlgItemText(IDC_CCM_STREET, Card.Street);
    // The same box gets another label for internet sales, but its tick still ends up in
    // CardPresent.
    if (DigitalGoods) SetDlgItemText(IDC_CCM_PRESENT, "Digital goods");
    CheckDlgButton(IDC_CCM_PRESENT, Card.CardPresent ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The verification number is never shown.
void CCCManual::ShowVerification() { SetDlgItemText(IDC_CCM_VERIFY, Card.Verification.empty() ? "?" : kShownVerification); }

void CCCManual::OnMonth() {
    CAskMonth ask(this);
    if (ask.DoModal() != IDOK) return;
    // Two digits with a leading zero, so March gives "03".
    Card.MonthText = StrFormatInt("%02i", ask.Month);
    SetDlgItemText(IDC_CCM_MONTH, Card.MonthText);
}

void CCCManual::OnYear() {
    CAskYear ask(this);
    if (ask.DoModal() != IDOK) return;
    // A year picked here has four digits, while one prefilled from a stored card has two;
    // TakeCardEntry receives either form.
    Card.YearText = ask.YearText;
    SetDlgItemText(IDC_CCM_YEAR, Card.YearText);
}

void CCCManual::OnVerification() {
    CPad pad(this);
    pad.Prompt = kVerificationPrompt;
    if (pad.DoModal() != IDOK) return;
    // Wiped before the assignment, which on its own could leave parts of the old number in memory.
    WipeText(Card.Verification);
    Card.Verification = pad.Text;
    WipeText(pad.Text);
    ShowVerification();
}

void CCCManual::OnCardPad() {
    CPad pad(this);
    pad.Prompt = kCardNumberPrompt;
    if (pad.DoModal() != IDOK) return;
    // The keyed number goes into the box and not into Card, because OnOK reads it from there.
    SetDlgItemText(IDC_CCM_NUMBER, pad.Text);
    WipeText(pad.Text);
}

// Collects the boxes into Card and has TakeCardEntry check the result; a refusal is shown and the
// window stays open for correction. Month, year and verification are not read here, as their
// handlers have put them into Card already.
void CCCManual::OnOK() {
    WipeText(Card.CardNumber);
    Card.CardNumber = GetDlgItemText(IDC_CCM_NUMBER);
    Card.Name = GetDlgItemText(IDC_CCM_NAME);
    Card.PostalCode = GetDlgItemText(IDC_CCM_POSTAL);
    Card.Street = GetDlgItemText(IDC_CCM_STREET);
    const std::string refusal = TakeCardEntry(Card);
    if (!refusal.empty()) {
        AfxMessageBox(refusal);
        return;
    }
    Card.CardPresent = IsDlgButtonChecked(IDC_CCM_PRESENT) == BST_CHECKED;
    // Emptied before closing, so the number does not linger in the control.
    SetDlgItemText(IDC_CCM_NUMBER, "");
    EndDialog(IDOK);
}

void CCCManual::OnCancel() {
    SetDlgItemText(IDC_CCM_NUMBER, "");
    // A cancelled window hands back an empty card, including whatever the caller had prefilled.
    Card.Clear();
    CDialog::OnCancel();
}

// "Swipe Card" ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSwipe, CDialog)
    ON_BN_CLICKED(IDC_SWP_TYPEIN, OnTypeIn)
    ON_BN_CLICKED(IDC_SWP_ONFILE, OnCardOnFile)
    ON_BN_CLICKED(IDCANCEL, OnCancelButton)
END_MESSAGE_MAP()

CSwipe::CSwipe(CWnd* parent) : CDialog(IDD_SWIPE, parent) {}

// Covers the ways out on which the caller does not clear the card itself.
CSwipe::~CSwipe() { Card.Clear(); }

BOOL CSwipe::OnInitDialog() {
    CDialog::OnInitDialog();
    Box.SubclassDlgItem(IDC_SWP_BOX, this);
    Box.SetNoEcho();
    // A reader types into the box even while it is not shown: Qt gives no focus to a hidden
    // control, so it stays a live control without a size instead.
    Box.MoveWindow(0, 0, 0, 0);
    OnFileButton.SubclassDlgItem(IDC_SWP_ONFILE, this);
    OnFileButton.SetIcon(IDI_CARD_ON_FILE);
    TypeInButton.SubclassDlgItem(IDC_SWP_TYPEIN, this);
    TypeInButton.SetIcon(IDI_TYPE_IN_CARD);
    CancelButton.SubclassDlgItem(IDCANCEL, this);
    CancelButton.SetIcon(IDI_CANCEL, 32, 32);
    if (!HasCustomer)
        for (int id : {IDC_SWP_ONFILE, IDC_SWP_ONFILE_LABEL}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    Reader.SpacedCounts = true;
    Reader.Reset();
    // Stays -1 until Leave records a button.
    Choice = -1;
    Box.SetFocus();
    // FALSE keeps the focus on the box, where the reader's characters have to arrive.
    return FALSE;
}

BOOL CSwipe::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(msg->wParam);
        // Enter and Tab mark the end of a piece from the reader. Both are consumed here, so Tab
        // does not move the focus away in the middle of a swipe.
        if (key == VK_RETURN || key == VK_TAB) {
            // Whatever has the focus: the reader's Enter never presses a button.
            std::string text = Box.GetWindowText();
            // Emptied before the piece is examined, so the next one does not get appended to it.
            Box.Wipe();
            TakeChunk(text);
            WipeText(text);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// Reader keeps its state between calls, so a swipe may arrive in several pieces, with Waiting
// asking for more. Except after an accepted card, the box gets the focus back for the next piece.
void CSwipe::TakeChunk(const std::string& text) {
    switch (Reader.ReadSwipe(text, true)) {
    case CSwipeResult::Waiting: break;
    case CSwipeResult::Refused:
        // The number test has beeped; the next card is read from its first part.
        Reader.Reset();
        break;
    case CSwipeResult::Failed: ReadError(Reader.Problem); break;
    case CSwipeResult::Accepted:
        // The raw read is split into the card's fields first and wiped straight afterwards.
        Card = ReadCardTracks(Reader.Read);
        WipeText(Reader.Read);
        EndDialog(IDOK);
        return;
    }
    Box.SetFocus();
}

void CSwipe::ReadError(const std::string& problem) {
    SetDlgItemText(IDC_SWP_STATUS, StrFormatStr("Error Reading Card\n\nProblem: %s\n\nTry Again", problem));
    Box.Wipe();
    // Forgets the pieces read so far, so the next swipe starts from its beginning and is not
    // joined to the failed one.
    Reader.Reset();
    Box.SetFocus();
    SoundBeep(150, 300);
}

// The buttons and Escape end with IDCANCEL, as IDOK stands for an accepted read. The caller tells
// them apart by Choice, which must therefore be set before the window ends.
void CSwipe::Leave(int choice) {
    Box.Wipe();
    Reader.Reset();
    Choice = choice;
    EndDialog(IDCANCEL);
}

void CSwipe::OnTypeIn() { Leave(kSwipeTypeIn); }
void CSwipe::OnCardOnFile() { Leave(kSwipeOnFile); }
void CSwipe::OnCancelButton() { Leave(kSwipeCancel); }
// Escape or the close box: no choice, which counts as Cancel.
void CSwipe::OnCancel() { Leave(-1); }

// "Credit Cards on File" -----------------------------------------------------------------------

std::string CardOnFileLabel(const std::string& name, const std::string& maskedNumber, const std::string& expiry) {
    std::string date = expiry;
    // Padding to four characters keeps substr(2, 2) from throwing on a short date: "1227" shows as
    // 12/27, and an empty date as blanks around the slash.
    date.resize(4, ' ');
    return name + "\n" + maskedNumber + "\n" + date.substr(0, 2) + "/" + date.substr(2, 2);
}

// Uses slot as an index without a test, so the caller must pass one from 0 to kCardsOnFile - 1.
// The entry is cleared first; if the number cannot be read, the masked number and the number box
// stay empty while the other fields are still filled.
void PrefillFromCardOnFile(CCardEntry& entry, const CCustomer& customer, int slot) {
    const CCardOnFile& card = customer.Cards[slot];
    entry.Clear();
    if (card.IsPresent() && customer.GetCardNumber(slot, entry.StoredNumber) == SecretResult::Ok) {
        entry.MaskedNumber = customer.MaskedCardNumber(slot);
        // The window shows the masked number; the full one travels in StoredNumber.
        entry.CardNumber = entry.MaskedNumber;
    }
    const std::string expiry = FieldText(card.Expiry);
    // "1227" gives month "12" and year "27"; a shorter text leaves both empty.
    if (expiry.size() >= 4) {
        entry.MonthText = expiry.substr(0, 2);
        entry.YearText = expiry.substr(2, 2);
    }
    entry.Name = FieldText(card.NameOnCard);
    entry.PostalCode = FieldText(card.PostalCode);
    entry.Street = FieldText(card.Street);
}

void StoreCardOnFile(CCardOnFile& card, const CCardEntry& entry) {
    // Cleared first, so nothing of the slot's former card remains. The verification number is not
    // among the fields written below, so it does not enter the record.
    card.Clear();
    SetFieldText(card.NameOnCard, entry.Name);
    SetFieldText(card.Expiry, entry.Expiry.substr(0, 4));
    SetFieldText(card.CardNumber, entry.CardNumber);
    SetFieldText(card.PostalCode, entry.PostalCode);
    SetFieldText(card.Street, entry.Street);
}

BEGIN_MESSAGE_MAP(COnFile, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ONF_CARD, IDC_ONF_CARD + 2, OnCard)
END_MESSAGE_MAP()

COnFile::COnFile(CWnd* parent) : CDialog(IDD_ONFILE, parent) {}

BOOL COnFile::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int n = 0; n < kCardsOnFile; ++n) {
        Cards[n].SubclassDlgItem(IDC_ONF_CARD + n, this);
        Cards[n].SetIcon(IDI_STORED_CARD, 32, 32);
    }
    Ok.SubclassDlgItem(IDOK, this);
    // In choosing mode this button leaves without a card, hence the cancel picture.
    Ok.SetIcon(Mode == kOnFileChoose ? IDI_CANCEL : IDI_CARDS_DONE, 24, 24);
    Ok.SetAlign(CButtonST::ST_ALIGN_HORIZ);
    FillLabels();
    return TRUE;
}

void COnFile::FillLabels() {
    // Blanked before the customer is read, so empty slots or an unreadable customer show no old
    // text when the labels are filled again after an edit.
    for (int n = 0; n < kCardsOnFile; ++n) SetDlgItemText(IDC_ONF_LABEL + n, "");
    if (CustomerNumber == 0) return;
    CCustomer customer;
    if (!customer.ReadById(CustomerNumber)) return;
    for (int n = 0; n < kCardsOnFile; ++n) {
        const CCardOnFile& card = customer.Cards[n];
        if (!card.IsPresent()) continue;
        SetDlgItemText(IDC_ONF_LABEL + n,
                       CardOnFileLabel(FieldText(card.NameOnCard), customer.MaskedCardNumber(n), FieldText(card.Expiry)));
    }
}

void COnFile::OnCard(UINT id) {
    const int slot = static_cast<int>(id) - IDC_ONF_CARD;
    if (Mode == kOnFileChoose) {
        ChosenSlot = slot;
        EndDialog(IDOK);
        return;
    }
    EditSlot(slot);
}

void COnFile::EditSlot(int slot) {
    // Customer number 0 stands for a customer not stored yet: the blank record is then used and
    // added after the entry.
    CCustomer customer;
    if (CustomerNumber != 0 && !customer.ReadById(CustomerNumber)) return;
    CCCManual manual(this);
    PrefillFromCardOnFile(manual.Card, customer, slot);
    if (manual.DoModal() != IDOK) return;
    PrepareStoreKey();
    if (CustomerNumber != 0) {
        // Written into the record as stored now, so another register's change since this
        // window read it is kept.
        if (!ChangeCustomer(CustomerNumber, [&](CCustomer& stored) { StoreCardOnFile(stored.Cards[slot], manual.Card); }))
            AfxMessageBox("The card could not be stored.", MB_ICONEXCLAMATION);
    } else {
        StoreCardOnFile(customer.Cards[slot], manual.Card);
        // Taking over the new id makes the next edit change this customer instead of adding a
        // second one.
        if (customer.Add()) CustomerNumber = customer.Id;
    }
    manual.Card.Clear();
    FillLabels();
}

void COnFile::OnOK() {
    if (Mode == kOnFileChoose) {
        // The charge window treats a negative slot as no card chosen.
        ChosenSlot = -1;
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}
