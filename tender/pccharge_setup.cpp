/*
 * Lets the user edit the card settings and stores them on OK. OnInitDialog fills the controls from
 * a fresh copy of the stored record, from LocalSet and from Head. OnOK gathers the controls into a
 * CCardSetupEntry, has TakeCardSetup accept or refuse it, then stores the card record, the store
 * head and the local settings in that order. A refusal, or a failure of either of the first two
 * saves, shows a message and keeps the window open; steps already done are not undone.
 */
#include "tender/pccharge_setup.h"

#include "platform/button.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/card_windows.h"
#include "store/head.h"
#include "store/localset.h"
#include "tender/pccharge.h"

namespace {

constexpr const char* kNoFolderChosen = "Error:Cannot obtain the selected folder.";

}  // namespace

BEGIN_MESSAGE_MAP(CPCChargeSetup, CDialog)
    ON_BN_CLICKED(IDC_PCS_LOCATION, OnLocation)
    ON_BN_CLICKED(IDC_PCS_TEST, OnTest)
END_MESSAGE_MAP()

CPCChargeSetup::CPCChargeSetup(CWnd* parent) : CDialog(IDD_PCCHARGE_SETUP, parent) {}

BOOL CPCChargeSetup::OnInitDialog() {
    CDialog::OnInitDialog();
    // The Hypercom form hides the two edit boxes and turns their labels into a heading. The hidden
    // boxes are still filled below and read again by OnOK, so they must stay in the dialog.
    if (Mode == kCardSetupHypercom) {
        GetDlgItem(IDC_PCS_PROCESSOR)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PCS_MERCHANT)->ShowWindow(SW_HIDE);
        SetDlgItemText(IDC_PCS_PROCESSOR_LABEL, "Hypercom");
        SetDlgItemText(IDC_PCS_MERCHANT_LABEL, "--- Setup ---");
    }
    // Loading into a copy keeps the settings in use untouched while the window is open. When the
    // file cannot be read, the copy still holds the settings in memory and those are shown.
    CPCChargeSet record = PCChargeSettings;
    (void)record.Load();
    SetDlgItemText(IDC_PCS_PROCESSOR, FieldText(record.ProcessorId));
    SetDlgItemText(IDC_PCS_MERCHANT, FieldText(record.MerchantNumber));
    SetDlgItemText(IDC_PCS_USER, FieldText(LocalSet.CardUserId));
    SetDlgItemText(IDC_PCS_FOLDER, FieldText(LocalSet.CardFolder));
    SetDlgItemText(IDC_PCS_TIMEOUT, StrFormatShort("%i", record.TimeoutSeconds));
    SetDlgItemText(IDC_PCS_COPIES, StrFormatByte("%u", record.ReceiptCopies));
    SetDlgItemText(IDC_PCS_GRATUITY, StrFormatFloat("%04.2f", record.GratuityPercent));
    // The four business buttons need consecutive ids in the order of the stored values: 2 checks
    // the third, mail order. A value outside 0-3 checks none, which OnOK then reads as 0, retail.
    if (record.BusinessType >= 0 && record.BusinessType <= 3)
        CheckRadioButton(IDC_PCS_RETAIL, IDC_PCS_INTERNET, IDC_PCS_RETAIL + record.BusinessType);
    CheckRadioButton(IDC_PCS_POS_PRINTS, IDC_PCS_PROCESSOR_PRINTS,
                     (record.PrintFlags & 1) ? IDC_PCS_PROCESSOR_PRINTS : IDC_PCS_POS_PRINTS);
    CheckDlgButton(IDC_PCS_PROCESS_CARDS, Head.CardProcessingOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PCS_PAUSE_PRINT, Head.PauseAfterAuthorizePrint ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CPCChargeSetup::OnLocation() {
    const std::string folder = BrowseForFolder("Select payment processor folder", GetDlgItemText(IDC_PCS_FOLDER), this);
    if (folder.empty()) {
        AfxMessageBox(kNoFolderChosen);
        return;
    }
    // IsCardFolderUsable wants a closing '/', so "/pos/card" becomes "/pos/card/".
    SetDlgItemText(IDC_PCS_FOLDER, folder.back() == '/' ? folder : folder + "/");
}

// Tests the folder now in the box, which need not be saved yet.
void CPCChargeSetup::OnTest() { AfxMessageBox(TestCardFolder(GetDlgItemText(IDC_PCS_FOLDER))); }

void CPCChargeSetup::OnOK() {
    CCardSetupEntry entry;
    entry.ProcessorId = GetDlgItemText(IDC_PCS_PROCESSOR);
    entry.MerchantNumber = GetDlgItemText(IDC_PCS_MERCHANT);
    entry.UserId = GetDlgItemText(IDC_PCS_USER);
    // Cut before TakeCardSetup sees it, so the check covers the same text, at most 259 characters,
    // that goes to LocalSet.
    entry.Folder = GetDlgItemText(IDC_PCS_FOLDER).substr(0, 259);
    entry.Timeout = GetDlgItemText(IDC_PCS_TIMEOUT);
    entry.Gratuity = GetDlgItemText(IDC_PCS_GRATUITY);
    entry.Copies = GetDlgItemText(IDC_PCS_COPIES);
    const int business = GetCheckedRadioButton(IDC_PCS_RETAIL, IDC_PCS_INTERNET);
    // GetCheckedRadioButton gives 0 when no button is checked; without this test the subtraction
    // would yield a negative type.
    entry.BusinessType = business ? business - IDC_PCS_RETAIL : 0;
    entry.Print = GetCheckedRadioButton(IDC_PCS_POS_PRINTS, IDC_PCS_PROCESSOR_PRINTS) == IDC_PCS_PROCESSOR_PRINTS;
    entry.ProcessCards = IsDlgButtonChecked(IDC_PCS_PROCESS_CARDS) == BST_CHECKED;
    entry.PauseAfterPrint = IsDlgButtonChecked(IDC_PCS_PAUSE_PRINT) == BST_CHECKED;

    // The settings in use change only once the file holds them: a refused or cancelled entry
    // leaves them as they were.
    CPCChargeSet record = PCChargeSettings;
    (void)record.Load();
    // The record was read again just above, so the entry is applied to what the file holds now,
    // not to what it held when the window opened.
    const std::string refused = TakeCardSetup(entry, Mode, record);
    if (!refused.empty()) {
        AfxMessageBox(refused);
        return;
    }
    // Save never creates the file. The Load above makes a missing one, so cause 2 here means that
    // this did not work or the file has gone since.
    if (const int cause = record.Save(); cause != 0) {
        AfxMessageBox("The card processing settings could not be saved:\n" + CFile::CauseText(cause));
        return;
    }
    PCChargeSettings = record;
    // By now the card record is saved and in use; a failure here leaves it so, and the user can
    // press OK again.
    const int headCause = ChangeHead([&entry](CHead& head) {
        head.CardProcessingOn = entry.ProcessCards ? 1 : 0;
        head.PauseAfterAuthorizePrint = entry.PauseAfterPrint ? 1 : 0;
    });
    if (headCause != 0) {
        AfxMessageBox("The store settings could not be saved:\n" + CFile::CauseText(headCause));
        return;
    }
    // Reached only after both saves succeeded, so a failed one leaves this register's folder and
    // user ID as they were.
    SetFieldText(LocalSet.CardUserId, entry.UserId.substr(0, 9));
    SetFieldText(LocalSet.CardFolder, entry.Folder);
    LocalSet.Save();
    CDialog::OnOK();
}

void RunCardProcessingSetup(CWnd* parent, int mode) {
    CPCChargeSetup setup(parent);
    // Must be set before DoModal, because OnInitDialog already chooses the form by it.
    setup.Mode = mode;
    setup.DoModal();
}
