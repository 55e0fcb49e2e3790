/*
 * Moves the store's receipt texts between the settings record and an edit window. OnInitDialog
 * fills Messages from Head before the controls are first loaded; OnOK reads the controls back into
 * Messages and applies them to the record inside ChangeHead. ReadReceiptMessages and
 * ApplyReceiptMessages mirror each other, so a new field belongs in both and in DoDataExchange.
 */
#include "print/print_messages.h"

#include "platform/text.h"
#include "resources/print_messages.h"
#include "store/head.h"

namespace {

// The edits of the six store information lines, line 1 first.
constexpr int kInfoLineEdits[kStoreInfoLineCount] = {IDC_PM_INFO_LINE1, IDC_PM_INFO_LINE2, IDC_PM_INFO_LINE3,
                                                     IDC_PM_INFO_LINE4, IDC_PM_INFO_LINE5, IDC_PM_INFO_LINE6};

// n counts from 1. The length 50 must stay the same as the one ReadReceiptMessages passes for
// these lines.
void SetInfoLine(CHead& head, int n, const std::string& text) { SetFieldText(head.StoreInfoLine(n), 50, text); }

}  // namespace

CReceiptMessages ReadReceiptMessages(const CHead& head) {
    CReceiptMessages m;
    m.ReceiptHeader = FieldText(head.ReceiptHeaderMessage);
    m.ReceiptFooter = FieldText(head.ReceiptFooterMessage);
    m.QuoteHeader = FieldText(head.QuoteHeaderMessage);
    m.QuoteTerms = FieldText(head.QuoteTermsMessage);
    m.DepositTerms = FieldText(head.DepositTermsMessage);
    m.InsuranceTerms = FieldText(head.InsuranceTermsMessage);
    m.PoleLine[0] = FieldText(head.PoleLine1);
    m.PoleLine[1] = FieldText(head.PoleLine2);
    for (int n = 1; n <= kStoreInfoLineCount; ++n) {
        m.InfoLine[n - 1] = FieldText(head.StoreInfoLine(n), 50);
        m.OnReceipt[n - 1] = (head.StoreInfoOnReceipt >> (n - 1)) & 1;
    }
    return m;
}

void ApplyReceiptMessages(CHead& head, const CReceiptMessages& m) {
    SetFieldText(head.ReceiptHeaderMessage, m.ReceiptHeader);
    SetFieldText(head.ReceiptFooterMessage, m.ReceiptFooter);
    SetFieldText(head.QuoteHeaderMessage, m.QuoteHeader);
    SetFieldText(head.QuoteTermsMessage, m.QuoteTerms);
    SetFieldText(head.DepositTermsMessage, m.DepositTerms);
    SetFieldText(head.InsuranceTermsMessage, m.InsuranceTerms);
    SetFieldText(head.PoleLine1, m.PoleLine[0]);
    SetFieldText(head.PoleLine2, m.PoleLine[1]);
    unsigned bits = 0;
    for (int n = 1; n <= kStoreInfoLineCount; ++n) {
        SetInfoLine(head, n, m.InfoLine[n - 1]);
        if (m.OnReceipt[n - 1]) bits |= 1u << (n - 1);
    }
    head.StoreInfoOnReceipt = bits & 0x3F;
}

CPrintMessages::CPrintMessages(CWnd* parent) : CDialog(IDD_PRINT_MESSAGES, parent) {}

void CPrintMessages::DoDataExchange(CDataExchange* dx) {
    CReceiptMessages& m = Messages;
    // The length check comes right after its own DDX_Text, because a failed check returns the
    // focus to the control exchanged last.
    const auto limited = [dx](int id, std::string& text, int chars) {
        DDX_Text(dx, id, text);
        DDV_MaxChars(dx, text, chars);
    };
    limited(IDC_PM_RECEIPT_HEADER, m.ReceiptHeader, kReceiptMessageLimit);
    limited(IDC_PM_RECEIPT_FOOTER, m.ReceiptFooter, kReceiptMessageLimit);
    limited(IDC_PM_QUOTE_HEADER, m.QuoteHeader, kReceiptMessageLimit);
    limited(IDC_PM_QUOTE_TERMS, m.QuoteTerms, kReceiptMessageLimit);
    DDX_Text(dx, IDC_PM_DEPOSIT_TERMS, m.DepositTerms);
    DDX_Text(dx, IDC_PM_INSURANCE_TERMS, m.InsuranceTerms);
    limited(IDC_PM_POLE_LINE1, m.PoleLine[0], kPoleLineLimit);
    limited(IDC_PM_POLE_LINE2, m.PoleLine[1], kPoleLineLimit);
    for (int i = 0; i < kStoreInfoLineCount; ++i) {
        DDX_Text(dx, kInfoLineEdits[i], m.InfoLine[i]);
        // The check boxes need six consecutive ids, while the edits go through a table and may
        // have any.
        DDX_Check(dx, IDC_PM_INCLUDE1 + i, m.OnReceipt[i]);
    }
}

BOOL CPrintMessages::OnInitDialog() {
    (void)Head.Load();  // unread settings show the copy in memory
    // This must come before the base call, whose data exchange copies Messages into the controls.
    Messages = ReadReceiptMessages(Head);
    return CDialog::OnInitDialog();
}

void CPrintMessages::OnOK() {
    // A text over its limit keeps the window open and the record unchanged.
    if (!UpdateData(TRUE)) return;
    // Another register may have changed other settings meanwhile: only these fields change.
    // Unwritten settings stay in memory for this session.
    (void)ChangeHead([this](CHead& head) { ApplyReceiptMessages(head, Messages); });
    // Closes directly, since CDialog::OnOK would run the data exchange a second time.
    EndDialog(IDOK);
}
