/*
 * Runs the window for returns with a receipt. Leaving the number box loads an invoice and lists
 * it, a click on a line sets how many units come back and why, and OK hands the choices to
 * CopyReturns. Invoice and Choices belong together: there is one choice per slot of the loaded
 * invoice, and the choices are reset whenever the list is refilled or the invoice forgotten. An
 * InvoiceNumber of -1 stands for no invoice loaded, and both the clicks and OK test for it.
 */
#include "sale/returns.h"

#include <charconv>
#include <vector>

#include "input/prompts.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/pole.h"
#include "resources/returns.h"
#include "sale/return_reason.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kInvoiceFull = "Invoice is Full";
constexpr const char* kReturnedMeanwhile =
    "Some of these items have been returned meanwhile.\n\nThe list now shows what can still be returned.";
constexpr const char* kReturnNotStored = "The returns could not be stored on the invoice.\n\nNothing was returned.";
constexpr COLORREF kListBackground = RGB(245, 255, 255);
constexpr int kListPoints = 12;
constexpr int kTermReturned = 160;
constexpr int kOutsideBeepHz = 200;
constexpr int kOutsideBeepMs = 200;

struct CReturnColumn {
    int Term;  // 0: the heading below
    const char* Heading;
    int Width;
    int Format;
};
// The order must match the column indexes of CReturnRow. Columns of width 0 are hidden but still
// carry data: OnListClick reads the row's key back from column 0.
const CReturnColumn kColumns[kReturnColumns] = {
    {0, "#", 0, LVCFMT_LEFT},           {21, "", 50, LVCFMT_RIGHT},          {22, "", 210, LVCFMT_LEFT},
    {26, "", 55, LVCFMT_RIGHT},         {27, "", 62, LVCFMT_RIGHT},          {0, "with", 0, LVCFMT_RIGHT},
    {0, "Returned", 80, LVCFMT_CENTER}, {0, "Return", 70, LVCFMT_CENTER},    {0, "Reason#", 0, LVCFMT_CENTER},
    {0, "Reason", 205, LVCFMT_LEFT},
};

// Text made of blanks alone gives an empty string, which OnInvoiceLeft takes as nothing typed.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A typed invoice number: digits only.
bool ParseInvoiceNumber(const std::string& text, int32_t& n) {
    const std::string trimmed = Trimmed(text);
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
    return error == std::errc() && end == trimmed.data() + trimmed.size() && n >= 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CReturns, CDialog)
    ON_EN_KILLFOCUS(IDC_RET_INVOICE, OnInvoiceLeft)
    ON_EN_SETFOCUS(IDC_RET_INVOICE, OnInvoiceFocus)
    ON_NOTIFY(NM_CLICK, IDC_RET_LIST, OnListClick)
    ON_BN_CLICKED(IDC_RET_NO_RECEIPT, OnNoReceipt)
END_MESSAGE_MAP()

CReturns::CReturns(CWnd* parent) : CDialog(IDD_RETURNS, parent), Invoice(std::make_unique<CSale>()) {
    // 0 can be a valid invoice number here, so the mark for none has to be negative.
    Invoice->InvoiceNumber = -1;
}

CReturns::~CReturns() = default;

BOOL CReturns::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_RET_LIST, this);
    const std::string face = FieldText(LocalSet.ScreenFont);
    // CreatePointFont counts in tenths of a point, hence 120 for 12 points.
    ListFont.CreatePointFont(kListPoints * 10, face.empty() ? "Arial" : face);
    List.SetFont(&ListFont);
    for (int c = 0; c < kReturnColumns; ++c) {
        const CReturnColumn& column = kColumns[c];
        List.InsertColumn(c, column.Term ? TermTable.Term(column.Term) : column.Heading, column.Format, column.Width);
    }
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    List.SetBkColor(kListBackground);
    List.SetTextBkColor(kListBackground);
    GetDlgItem(IDC_RET_INVOICE)->SetFocus();
    // FALSE keeps the focus just set on the number box; TRUE would let the dialog give it to its
    // first control.
    return FALSE;
}

void CReturns::Forget() {
    List.DeleteAllItems();
    Invoice->InvoiceNumber = -1;
    for (CReturnPick& choice : Choices) choice = {};
}

void CReturns::FillList() {
    List.DeleteAllItems();
    // Refilling drops all earlier choices. Each entry gets its own slot here, and CopyReturns
    // later finds the line by it.
    for (int s = 0; s < kSaleItems; ++s) Choices[s] = {s, 0, 0};
    for (const CReturnRow& row : ReturnRows(*Invoice)) {
        const int at = List.InsertItem(List.GetItemCount(), row.Key());
        for (int c = 1; c < kReturnColumns; ++c)
            if (!row.Columns[c].empty()) List.SetItemText(at, c, row.Columns[c]);
    }
}

void CReturns::OnInvoiceLeft() {
    const std::string text = GetDlgItemText(IDC_RET_INVOICE);
    if (Trimmed(text).empty()) return;
    int32_t n = -1;
    // Leaving the box again on the same invoice keeps the choices made.
    if (ParseInvoiceNumber(text, n) && n == Invoice->InvoiceNumber) return;
    // Enter checks the number and then moves on, which leaves the box once more.
    if (Refused && text == RefusedText) return;
    // The invoice is read into an object of its own, and Invoice is replaced only once that one is
    // accepted.
    auto read = std::make_unique<CSale>();
    // The rows of a refused number must not stay under another invoice: both are forgotten.
    if (n < 0 || !read->ReadInvoice(n) || read->IsOpen() || read->IsLockedElsewhere()) {
        Forget();
        // The text is kept as typed, so that the second loss of focus after Enter is recognised
        // and the chord does not sound twice.
        Refused = true;
        RefusedText = text;
        PlayChord();
        return;
    }
    Refused = false;
    Invoice = std::move(read);
    FillList();
}

// Coming back to the box lifts the block, so the same number can be tried again, for example once
// the invoice is no longer locked elsewhere.
void CReturns::OnInvoiceFocus() { Refused = false; }

BOOL CReturns::PreTranslateMessage(MSG* msg) {
    // Enter in the number box leaves it, as Tab does: the invoice loads instead of the window
    // closing with nothing read.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        if (focus && focus->GetDlgCtrlID() == IDC_RET_INVOICE) {
            // Moving on makes the box lose the focus, so OnInvoiceLeft runs a second time. It then
            // returns early, either because that invoice is already loaded or because the text was
            // just refused.
            OnInvoiceLeft();
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CReturns::ShowChoice(int row, int slot) {
    const CReturnPick& choice = Choices[slot];
    List.SetItemText(row, kReturnColumnReturn, StrFormatInt("%i", choice.Qty));
    List.SetItemText(row, kReturnColumnReasonCode, choice.Qty ? StrFormatInt("%i", choice.Reason) : "");
    List.SetItemText(row, kReturnColumnReason, choice.Qty ? ReturnReasonText(choice.Reason) : "");
}

void CReturns::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    const int row = List.HitTest(click->ptAction);
    if (row < 0) {
        SoundBeep(kOutsideBeepHz, kOutsideBeepMs);
        return;
    }
    const std::string key = List.GetItemText(row, 0);
    const int slot = SlotOfReturnKey(key);
    // Summaries, payments and second descriptions have no slot and so count as 0 available, which
    // gets the same chord as a line already returned in full.
    const int available = slot < 0 || Invoice->InvoiceNumber < 0 ? 0 : AvailableToReturn(Invoice->Items[slot]);
    if (available <= 0) {
        PlayChord();
        return;
    }
    CReturnPick& choice = Choices[slot];
    // The first click on a line with one unit left takes that unit without asking. A further click
    // does ask, because the choice is no longer 0, and an answer of 0 takes the unit back.
    int n = 1;
    if (choice.Qty != 0 || available != 1)
        n = ReturnQtyFromAnswer(AskNumber(available, 1, "Enter return quantity", 1, 1), available);
    choice.Qty = n;
    PoleDisplay(FieldText(Invoice->Items[slot].Description),
                StrFormatStrInt("%s %i", TermTable.Term(kTermReturned), n));
    // The reason is asked anew with each quantity above 0. Escape in that window leaves reason 0
    // while the quantity stands.
    choice.Reason = 0;
    if (n != 0) {
        CReturnReason reason;
        reason.DoModal();
        choice.Reason = static_cast<uint8_t>(reason.Reason);
    }
    ShowChoice(row, slot);
    PlayDing();
}

void CReturns::OnOK() {
    if (Invoice->InvoiceNumber < 0) {
        EndDialog(IDOK);
        return;
    }
    std::vector<CReturnPick> picks;
    // Choices holds one entry per slot, so no line can be picked twice, as the check in
    // CountReturns requires.
    for (const CReturnPick& choice : Choices)
        if (choice.Qty > 0) picks.push_back(choice);
    if (picks.empty()) {
        EndDialog(IDOK);
        return;
    }
    // Only a completed copy closes the window. A lack of room keeps the choices, so some can be
    // taken back and OK pressed again. When less is left to return, Invoice has been read again by
    // the call, and refilling the list shows the new counts and clears the choices.
    switch (CopyReturns(Invoice->InvoiceNumber, picks, CurrentSale, *Invoice)) {
    case CReturnResult::Done: EndDialog(IDOK); return;
    case CReturnResult::NoRoom: AfxMessageBox(kInvoiceFull); return;
    case CReturnResult::NoLongerAvailable:
        AfxMessageBox(kReturnedMeanwhile);
        FillList();
        return;
    case CReturnResult::NotStored: AfxMessageBox(kReturnNotStored); return;
    }
}

void CReturns::OnNoReceipt() { EndDialog(IDCANCEL); }
