/*
 * Fills a grid of check boxes from the store's pay-type table and puts the boxes back into it on
 * OK. The table lives in the shared Head, read here as a copy and changed through ChangeHead,
 * while the application path lives in LocalSet. Locate saves that path at once, so Cancel does not
 * undo it. Each return from a card setup window refreshes which processor boxes can be ticked.
 */
#include "tender/pay_types_dlg.h"

#include "platform/commdlg.h"
#include "platform/text.h"
#include "resources/tender_windows.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/terminology_dlg.h"
#include "terms/termtable.h"
#include "tender/card_setup.h"
#include "tender/pay_type_rules.h"

namespace {

// A typed or located path longer than this is cut to it before it is stored.
constexpr size_t kApplicationPathMax = 259;
// Programs here have no extension, so the dialog opens on every file and adds none.
constexpr const char* kApplicationFilter = "All Files (*.*)|*.*|Applications (*.exe)|*.exe||";

}  // namespace

BEGIN_MESSAGE_MAP(CPayTypes, CDialog)
    ON_BN_CLICKED(IDC_PT_LOCATE, OnLocate)
    ON_BN_CLICKED(IDC_PT_PCCHARGE, OnPCCharge)
    ON_BN_CLICKED(IDC_PT_HYPERCOM, OnHypercom)
    ON_BN_CLICKED(IDC_PT_TERMINOLOGY, OnTerminology)
END_MESSAGE_MAP()

CPayTypes::CPayTypes(CWnd* parent) : CDialog(IDD_PAYTYPES, parent) {}

BOOL CPayTypes::OnInitDialog() {
    CDialog::OnInitDialog();
    CHead head;
    {
        // FixPayTypeTable changes the shared Head itself and so needs the lock. The window calls
        // below work on the copy and do not hold other threads up.
        std::lock_guard lock(HeadMutex);
        FixPayTypeTable(Head);
        head = Head;
    }
    // This box is shown but cannot be changed. OnOK still reads it, so the stored value goes back
    // as it was.
    for (uint8_t t : {kPayTerms, kPayDeposit}) GetDlgItem(PayTypeBoxId(t, kPayNeedsCustomer))->EnableWindow(FALSE);
    for (uint8_t t : kPayTypeRows) {
        for (int row : kPayTypeBoxRows) CheckDlgButton(PayTypeBoxId(t, row), head.PayTypeTable[row][t] ? 1 : 0);
        SetDlgItemText(PayTypeBoxId(t, kPayOffered), TermTable.Term(head.PayTypeTable[kPayNameTerm][t]));
    }
    CheckDlgButton(IDC_PT_CASHBACK, head.PayTypeTable[kPayOffered][kPayCashBack] ? 1 : 0);
    RefreshUseProcessor();
    SetDlgItemText(IDC_PT_APPLICATION, FieldText(LocalSet.SaleApplication));
    return TRUE;
}

// A type that can use the processor keeps its tick, greyed, while card processing is off. Any
// other type loses its tick, and the next OK stores that as 0.
void CPayTypes::RefreshUseProcessor() {
    const bool processing = CardProcessingOn();
    for (uint8_t t : kPayTypeRows) {
        CWnd* box = GetDlgItem(PayTypeBoxId(t, kPayUseProcessor));
        if (CanUseProcessor(t)) {
            box->EnableWindow(processing);
            continue;
        }
        CheckDlgButton(PayTypeBoxId(t, kPayUseProcessor), 0);
        box->EnableWindow(FALSE);
    }
}

void CPayTypes::OnOK() {
    // Indexed by the table's own row numbers, so every row in kPayTypeBoxRows must be below 6.
    uint8_t boxes[6][kPayTypeColumns] = {};
    for (uint8_t t : kPayTypeRows)
        for (int row : kPayTypeBoxRows) boxes[row][t] = IsDlgButtonChecked(PayTypeBoxId(t, row)) ? 1 : 0;
    const uint8_t cashBack = IsDlgButtonChecked(IDC_PT_CASHBACK) ? 1 : 0;
    // Other registers may have changed the store settings meanwhile: only the boxes go in.
    // When the file cannot be written the boxes still hold on this register.
    (void)ChangeHead([&](CHead& head) {
        for (uint8_t t : kPayTypeRows)
            for (int row : kPayTypeBoxRows) head.PayTypeTable[row][t] = boxes[row][t];
        head.PayTypeTable[kPayOffered][kPayCashBack] = cashBack;
        // Works on the head with the new boxes already in it, so it stays after them.
        CopyCashToQuickPay(head);
    });
    std::string path = GetDlgItemText(IDC_PT_APPLICATION);
    if (path.size() > kApplicationPathMax) path.resize(kApplicationPathMax);
    SetFieldText(LocalSet.SaleApplication, path);
    LocalSet.Save();
    CDialog::OnOK();
}

void CPayTypes::OnLocate() {
    CFileDialog open(TRUE, "", "", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kApplicationFilter, this);
    if (open.DoModal() != IDOK) return;
    std::string path = open.GetPathName();
    if (path.size() > kApplicationPathMax) path.resize(kApplicationPathMax);
    SetFieldText(LocalSet.SaleApplication, path);
    LocalSet.Save();
    // OnOK takes the path from this field; without the update it would store the old one again.
    SetDlgItemText(IDC_PT_APPLICATION, path);
}

void CPayTypes::OnPCCharge() {
    RunCardProcessingSetup(this, kCardSetupPCCharge);
    RefreshUseProcessor();
}

void CPayTypes::OnHypercom() {
    RunCardProcessingSetup(this, kCardSetupHypercom);
    RefreshUseProcessor();
}

void CPayTypes::OnTerminology() {
    CCurrency terms(this);
    terms.DoModal();
}
