/*
 * Edits the print settings through one copy, Values, loaded at opening and stored by OnOK once
 * CheckPrinterValues has no objection. The font lists are filled before the stored faces are
 * selected in them. The receipt's offer product takes its own way: OnSetOffer changes it in Head
 * under HeadMutex, ShowOffer displays it, and ChangeHead stores it without waiting for OK.
 */
#include "app/settings_printer.h"

#include <mutex>

#include "platform/button.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/fontlist.h"
#include "print/printerslots.h"
#include "products/list_db.h"
#include "resources/settings.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/termtable.h"

namespace {

constexpr int kPrintWordTerm = 134;
constexpr int kLongDescTerm = 23;
constexpr int kDescription2Box = 2197;
constexpr const char* kClearOfferText = "Clear Print Offer product?";

// An empty name, or a face that is not in the list, leaves nothing selected; Chosen reads that
// back as an empty name.
void SelectFace(CComboBox& list, const std::string& face) {
    list.SetCurSel(face.empty() ? -1 : list.FindStringExact(-1, face));
}

std::string Chosen(const CComboBox& list) {
    const int at = list.GetCurSel();
    return at >= 0 ? list.GetLBText(at) : "";
}

}  // namespace

BEGIN_MESSAGE_MAP(CSettingsPrinter, CDialog)
    ON_BN_CLICKED(IDC_PO_SET, OnSetOffer)
END_MESSAGE_MAP()

CSettingsPrinter::CSettingsPrinter(CWnd* parent) : CDialog(IDD_SETTINGSPRINTER, parent) {}

BOOL CSettingsPrinter::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Head.Load();  // unread settings keep the copy in memory
    ReportFont.SubclassDlgItem(IDC_PO_REPORTFONT, this);
    CompanyFont.SubclassDlgItem(IDC_PO_COMPANYFONT, this);
    BarcodeFont.SubclassDlgItem(IDC_PO_BARCODEFONT, this);
    // The first slot's printer is made the default only for the font lists, and the default is put
    // back whether or not a printer was found.
    LocalSet.SelectPrinter(0);
    // The device context only shows that there is a printer and is freed at once. Without one the
    // lists stay empty.
    if (HDC printer = DefaultPrinterDC()) {
        DeletePrinterDC(printer);
        for (CComboBox* list : {&ReportFont, &CompanyFont, &BarcodeFont}) AddFontFaceToList(*list);
    }
    LocalSet.RestoreDefaultPrinter();
    Values = LoadPrinterValues();
    SelectFace(ReportFont, Values.ReportFont);
    SelectFace(CompanyFont, Values.CompanyFont);
    SelectFace(BarcodeFont, Values.BarcodeFont);
    // The roll style is the distance from the first radio button, so these buttons need
    // consecutive ids: style 2 is IDC_PO_ROLL1 + 2. OnOK reverses the sum.
    CheckRadioButton(IDC_PO_ROLL1, IDC_PO_ROLL1 + kRollStyles - 1, IDC_PO_ROLL1 + Values.RollStyle);
    for (int i = 0; i < kPrintOptionCount; ++i)
        CheckDlgButton(kPrintOptions[i].Id, Values.Options[i] ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_PO_REPORTSIZE, Values.ReportSize);
    SetDlgItemText(IDC_PO_COMPANYSIZE, Values.CompanySize);
    SetDlgItemText(IDC_PO_BARCODESIZE, Values.BarcodeSize);
    SetDlgItemText(IDC_PO_SMALLSIZE, Values.SmallSize);
    SetDlgItemText(IDC_PO_ROLLWIDTH, Values.RollWidth);
    // Keeps the width as first shown. OnOK hands it to both the check and the store beside the
    // width now in the box, so they can tell whether the user changed it.
    WidthShown = Values.RollWidth;
    SetDlgItemText(IDC_PO_FEEDSAFTER, Values.LineFeedsAfter);
    SetDlgItemText(IDC_PO_FEEDSBEFORE, Values.LineFeedsBefore);
    SetDlgItemText(IDC_PO_STARTSTOP, Values.StartStop);
    Tips.Create(this);
    Tips.Activate(TRUE);
    Tips.AddTool(GetDlgItem(2183), "Print cashiers name on receipts");
    Tips.AddTool(GetDlgItem(2218), "Print record# on receipt using barcode font");
    SetDlgItemText(kDescription2Box, TermTable.Term(kPrintWordTerm) + " " + TermTable.Term(kLongDescTerm));
    ShowOffer();
    return TRUE;
}

BOOL CSettingsPrinter::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// The offer is stored at once, whether this window ends with OK or Cancel; the rest of the
// stored settings stay as other registers left them.
void CSettingsPrinter::OnSetOffer() {
    CListDB find(this);
    // OK in the product list sets a new offer. Cancel keeps the present one unless the user agrees
    // to clear it, and with no offer set it asks nothing.
    if (find.DoModal() == IDOK) {
        // The lock is taken after the product list has closed and is released before ShowOffer,
        // which locks HeadMutex itself.
        std::lock_guard lock(HeadMutex);
        Head.ReceiptOfferProduct = find.ChosenProduct;
    } else if (Head.ReceiptOfferProduct != 0 && AfxMessageBox(kClearOfferText, MB_YESNO) == IDYES) {
        std::lock_guard lock(HeadMutex);
        Head.ReceiptOfferProduct = 0;
    }
    // Must come before the offer is read below: ShowOffer sets it to 0 when its product cannot be
    // read, and that 0 is then what gets stored.
    ShowOffer();
    const uint16_t offer = Head.ReceiptOfferProduct;
    (void)ChangeHead([offer](CHead& head) { head.ReceiptOfferProduct = offer; });
}

// An offer whose product cannot be read is dropped, in memory only.
void CSettingsPrinter::ShowOffer() {
    // Held for the whole method, so the offer cannot change under the lock between the test, the
    // product's reading and the reset.
    std::lock_guard lock(HeadMutex);
    if (Head.ReceiptOfferProduct != 0) {
        CProduct product;
        if (product.ReadByNumber(Head.ReceiptOfferProduct)) {
            SetDlgItemText(IDC_PO_OFFER, "Receipt Offer: " + FieldText(product.Description));
            return;
        }
        Head.ReceiptOfferProduct = 0;
    }
    SetDlgItemText(IDC_PO_OFFER, "Receipt Offer: none selected");
}

void CSettingsPrinter::OnOK() {
    const int roll = GetCheckedRadioButton(IDC_PO_ROLL1, IDC_PO_ROLL1 + kRollStyles - 1);
    // GetCheckedRadioButton returns 0 when no button is checked, and that is stored as style 0.
    // Without the test the subtraction would give a negative style.
    Values.RollStyle = roll ? roll - IDC_PO_ROLL1 : 0;
    for (int i = 0; i < kPrintOptionCount; ++i) Values.Options[i] = IsDlgButtonChecked(kPrintOptions[i].Id) != 0;
    Values.ReportFont = Chosen(ReportFont);
    Values.CompanyFont = Chosen(CompanyFont);
    Values.BarcodeFont = Chosen(BarcodeFont);
    Values.ReportSize = GetDlgItemText(IDC_PO_REPORTSIZE);
    Values.CompanySize = GetDlgItemText(IDC_PO_COMPANYSIZE);
    Values.BarcodeSize = GetDlgItemText(IDC_PO_BARCODESIZE);
    Values.SmallSize = GetDlgItemText(IDC_PO_SMALLSIZE);
    Values.RollWidth = GetDlgItemText(IDC_PO_ROLLWIDTH);
    Values.LineFeedsAfter = GetDlgItemText(IDC_PO_FEEDSAFTER);
    Values.LineFeedsBefore = GetDlgItemText(IDC_PO_FEEDSBEFORE);
    Values.StartStop = GetDlgItemText(IDC_PO_STARTSTOP);
    const std::string refusal = CheckPrinterValues(Values, WidthShown);
    // A refusal leaves the window open with the user's entries in place, and the stored print
    // settings unchanged.
    if (!refusal.empty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    StorePrinterValues(Values, WidthShown);
    EndDialog(IDOK);
}
