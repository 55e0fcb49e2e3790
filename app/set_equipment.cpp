/*
 * Edits the equipment settings of this register through one copy, Values: OnInitDialog loads it
 * and fills the controls, OnOK reads the controls back, has the result checked and only then
 * stores it. Most lists work by index, so the order of their rows is part of the stored settings.
 * Two things skip that path and go straight into LocalSet, where Cancel does not undo them: the
 * drawer's port, and the roll style that FillPrinterFonts may offer for the first slot.
 */
#include "app/set_equipment.h"

#include "input/prompts.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "print/escpos.h"
#include "print/fontlist.h"
#include "print/printerslots.h"
#include "resources/settings.h"
#include "sale/upc_window.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"

namespace {

// The term that captions each printer slot, in slot order.
constexpr int kRowTerms[kEquipmentSlots] = {166, 63, 135, 170, 397, 497};
// OnOK stores the index of the chosen row, here and in the tables below, so moving or removing a
// row would change the meaning of settings already stored.
const char* const kStyles[] = {"Roll Receipt", "Roll List", "Invoice Receipt", "Invoice List",
                               "Roll Quote", "Invoice Quote", "Shipping Label"};
const char* const kItems[] = {"Print All items", "Print Matching items", "Print New items"};
// The "-" rows keep the later kinds at their numbers: "Open Direct at COM port" is 5 and "Open
// Star OPOS" is 7.
const char* const kDrawers[] = {"Don't Open Drawer", "Open Connected to Star LPT/Parallel",
                                "Open Connected to a Printer", "-", "-", "Open Direct at COM port", "-",
                                "Open Star OPOS", "Open Epson OPOS", "Open Samsung OPOS"};
const char* const kPoleTypes[] = {"None", "EMAX", "Logic Control", "Epson", "Window"};
const char* const kPoleLines[] = {"1 Line Display", "2 Line Display"};

CComboBox* List(CWnd* window, int id) { return static_cast<CComboBox*>(window->GetDlgItem(id)); }

// N comes from the array, so a row added to a table appears in its list without a count to keep in
// step.
template <size_t N>
void Fill(CComboBox* list, const char* const (&rows)[N], int selected) {
    list->ResetContent();
    for (const char* row : rows) list->AddString(row);
    list->SetCurSel(selected);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSetEquipment, CDialog)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_EQ_STYLE1, IDC_EQ_STYLE1 + kEquipmentSlots - 1, OnStyleChanged)
    ON_CBN_SELCHANGE(IDC_EQ_DRAWER, OnDrawerChanged)
    ON_BN_CLICKED(IDC_EQ_ESCPOS, OnEscPos)
    ON_BN_CLICKED(IDC_EQ_UPC, OnUpc)
END_MESSAGE_MAP()

CSetEquipment::CSetEquipment(CWnd* parent) : CDialog(IDD_SETEQUIPMENT, parent) {}

BOOL CSetEquipment::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Head.Load();  // unread settings keep the copy in memory
    for (int i = 0; i < kEquipmentSlots; ++i) Fonts[i].SubclassDlgItem(IDC_EQ_FONT1 + i, this);
    // The faces must be in the lists before the loop below looks up the stored ones. This call may
    // also change the first slot's style in LocalSet, so it runs before the values are loaded.
    FillPrinterFonts();
    Values = LoadEquipmentValues();
    for (int i = 0; i < kEquipmentSlots; ++i) {
        // A stored face that is not in the list gives -1, which leaves the list with no selection.
        const int at = Fonts[i].FindStringExact(-1, Values.Fonts[i]);
        Fonts[i].SetCurSel(Values.Fonts[i].empty() ? -1 : at);
        SetDlgItemText(kEquipmentSizeIds[i], Values.Sizes[i]);
        SetDlgItemText(IDC_EQ_COPIES1 + i, Values.Copies[i]);
        Fill(List(this, IDC_EQ_STYLE1 + i), kStyles, Values.Styles[i]);
        Fill(List(this, IDC_EQ_ITEMS1 + i), kItems, Values.Items[i]);
        SetDlgItemText(kEquipmentCaptionIds[i], TermTable.Term(kRowTerms[i]));
    }
    Fill(List(this, IDC_EQ_DRAWER), kDrawers, Values.DrawerKind);
    Fill(List(this, IDC_EQ_POLETYPE), kPoleTypes, Values.PoleType);
    CComboBox* ports = List(this, IDC_EQ_POLEPORT);
    for (int port = 1; port <= 8; ++port) ports->AddString("COM Port " + std::to_string(port));
    ports->SetCurSel(Values.PolePort);
    Fill(List(this, IDC_EQ_POLELINES), kPoleLines, Values.PoleLines);
    CheckDlgButton(IDC_EQ_CUTPAPER, Values.CutPaper ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EQ_MONITOR, Values.MonitorOrders ? BST_CHECKED : BST_UNCHECKED);

    Tips.Create(this);
    Tips.Activate(TRUE);
    for (int i = 0; i < kEquipmentSlots; ++i) {
        Tips.AddTool(GetDlgItem(IDC_EQ_COPIES1 + i), "Number of copies to print automatically");
        Tips.AddTool(GetDlgItem(kEquipmentSizeIds[i]), "Font size for this printer");
    }
    Tips.AddTool(GetDlgItem(IDC_EQ_MONITOR), "Send item updates to kitchen monitor, not printer");
    if (Values.DrawerKind == kDrawerAtComPort) SetDlgItemText(IDC_EQ_DRAWERPORT, std::to_string(LocalSet.DrawerPort));
    // Runs after the style lists have their selections, since the rule reads them.
    for (int i = 0; i < kEquipmentSlots; ++i) ApplyStyleRule(i);
    // The box is hidden but still in use: it was checked from Values above and OnOK reads it back,
    // so the stored setting survives an OK.
    GetDlgItem(IDC_EQ_MONITOR)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_EQ_SCALEPORT, Values.ScalePort);
    return TRUE;
}

// Printer 1's fonts fill every list; a narrow printer set to invoices is offered roll style.
void CSetEquipment::FillPrinterFonts() {
    // Makes the first slot's printer the default for a while, which is why both ways out of this
    // method call RestoreDefaultPrinter.
    LocalSet.SelectPrinter(0);
    HDC printer = DefaultPrinterDC();
    if (!printer) {
        AfxMessageBox("You have no receipt printer selected.");
        LocalSet.RestoreDefaultPrinter();
        return;
    }
    CDC dc;
    dc.Attach(printer);
    const int widthMm = dc.GetDeviceCaps(HORZSIZE);
    // The handle is taken back from dc before DeletePrinterDC frees it, so dc does not hold a dead
    // handle when it goes out of scope.
    dc.Detach();
    DeletePrinterDC(printer);
    // The question comes only when OffersRollStyle agrees, judging by the paper width in
    // millimetres and the present style. Yes sets style 0, the "Roll Receipt" row of kStyles.
    if (OffersRollStyle(widthMm, LocalSet.PrinterStyle[0]) &&
        AfxMessageBox("It looks like your are using a roll receipt type printer. \r\nChange settins to Roll style?",
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        LocalSet.PrinterStyle[0] = 0;
    for (CComboBox& list : Fonts) AddFontFaceToList(list);
    LocalSet.RestoreDefaultPrinter();
}

// The tips see each message first, as a tooltip control needs the mouse messages of the controls
// it serves.
BOOL CSetEquipment::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// A slot that prints shipping labels has its items list disabled. The list keeps its selection,
// and OnOK still stores it.
void CSetEquipment::ApplyStyleRule(int row) {
    const int style = List(this, IDC_EQ_STYLE1 + row)->GetCurSel();
    GetDlgItem(IDC_EQ_ITEMS1 + row)->EnableWindow(style != kStyleShippingLabel);
}

// The style lists have consecutive ids, so the distance from the first one is the row.
void CSetEquipment::OnStyleChanged(UINT id) { ApplyStyleRule(static_cast<int>(id) - IDC_EQ_STYLE1); }

// The port goes into the local settings at once; it reaches the file with their next save.
void CSetEquipment::OnDrawerChanged() {
    // Leaving the COM port kind clears only the text shown; LocalSet.DrawerPort keeps its number.
    if (List(this, IDC_EQ_DRAWER)->GetCurSel() != kDrawerAtComPort) {
        SetDlgItemText(IDC_EQ_DRAWERPORT, "");
        return;
    }
    // The clamp comes before the cast because the port is kept in one byte: 300 becomes 255, where
    // a bare cast would give 44.
    LocalSet.DrawerPort = static_cast<uint8_t>(std::clamp(AskPortNumber(), 0, 255));
    SetDlgItemText(IDC_EQ_DRAWERPORT, std::to_string(LocalSet.DrawerPort));
}

void CSetEquipment::OnEscPos() {
    CESCPOS commands;
    commands.DoModal();
}

void CSetEquipment::OnUpc() {
    CUPC format(this);
    format.DoModal();
}

// Reads every control into Values before checking. After a refusal the window stays open and
// nothing is stored; the next OK reads the controls afresh, so refused values do not linger.
void CSetEquipment::OnOK() {
    for (int i = 0; i < kEquipmentSlots; ++i) {
        const int font = Fonts[i].GetCurSel();
        Values.Fonts[i] = font >= 0 ? Fonts[i].GetLBText(font) : "";
        Values.Sizes[i] = GetDlgItemText(kEquipmentSizeIds[i]);
        Values.Copies[i] = GetDlgItemText(IDC_EQ_COPIES1 + i);
        // GetCurSel gives -1 when nothing is selected, and max turns that into row 0, the first
        // choice. Fonts are stored by name instead, with an empty name for no selection.
        Values.Styles[i] = std::max(0, List(this, IDC_EQ_STYLE1 + i)->GetCurSel());
        Values.Items[i] = std::max(0, List(this, IDC_EQ_ITEMS1 + i)->GetCurSel());
    }
    Values.DrawerKind = std::max(0, List(this, IDC_EQ_DRAWER)->GetCurSel());
    Values.PoleType = std::max(0, List(this, IDC_EQ_POLETYPE)->GetCurSel());
    Values.PolePort = std::max(0, List(this, IDC_EQ_POLEPORT)->GetCurSel());
    Values.PoleLines = std::max(0, List(this, IDC_EQ_POLELINES)->GetCurSel());
    Values.CutPaper = IsDlgButtonChecked(IDC_EQ_CUTPAPER) != 0;
    Values.MonitorOrders = IsDlgButtonChecked(IDC_EQ_MONITOR) != 0;
    Values.ScalePort = GetDlgItemText(IDC_EQ_SCALEPORT);
    const std::string refusal = CheckEquipmentValues(Values);
    if (!refusal.empty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    StoreEquipmentValues(Values);
    EndDialog(IDOK);
}
