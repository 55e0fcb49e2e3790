/*
 * Edits the general settings through one copy, Values, which OnInitDialog loads and OnOK stores
 * after its checks. The option boxes are driven by the table kGeneralOptions: ShowOptions and
 * TakeOptions carry them between Values and the screen by the same index, and a click passes
 * through both so that options which exclude each other stay consistent. The map key is kept and
 * saved apart from Values, and the invoice's extra field is stored as soon as it is chosen.
 */
#include "app/settings_dlg.h"

#include <algorithm>
#include <mutex>

#include "app/show_xtra_field.h"
#include "platform/button.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/fontlist.h"
#include "resources/settings.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/map_page.h"

namespace {

const char* const kCategoryColumns[] = {"0 Columns", "1 Column", "2 Columns", "3 Columns"};
const char* const kSearchModes[] = {"1- Simple Find", "2 - Advance Find", "3 - Alternates Find"};
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr char kMapKeyRefusal[] = "The Map Key is 86 letters, digits, \"-\" and \"_\".";
constexpr char kMapKeyNotStored[] = "The Map Key could not be stored.";
// A click on a button with an id from 3000 to 3050 runs OnOptionClicked. An option box outside
// that range would still be loaded and stored, but its exclusions would not be applied on a click.
constexpr int kFirstOption = 3000;
constexpr int kLastOption = 3050;

// The caption with its "%s" places filled by the terms, in order.
std::string WithTerms(std::string text, std::initializer_list<int> terms) {
    // Term 0 marks an unused place and ends the filling. With terms {12, 0} the first "%s" becomes
    // term 12 and a second one would stay as it is.
    for (int term : terms) {
        const size_t at = text.find("%s");
        if (term == 0 || at == std::string::npos) break;
        text.replace(at, 2, TermTable.Term(term));
    }
    return text;
}

CComboBox* List(CWnd* window, int id) { return static_cast<CComboBox*>(window->GetDlgItem(id)); }

void Fill(CComboBox& list, std::initializer_list<const char*> rows) {
    list.ResetContent();
    for (const char* row : rows) list.AddString(row);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstOption, kLastOption, OnOptionClicked)
    ON_BN_CLICKED(IDC_SET_LOCATE1, OnLocate1)
    ON_BN_CLICKED(IDC_SET_LOCATE2, OnLocate2)
    ON_BN_CLICKED(IDC_SET_SHOWFIELD, OnShowField)
END_MESSAGE_MAP()

CSettingsDlg::CSettingsDlg(CWnd* parent) : CDialog(IDD_SETTINGS, parent) {}

BOOL CSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    (void)Head.Load();  // unread settings keep the copy in memory
    GlobalSettings.Load();
    Values = LoadGeneralValues();
    ShowOptions();
    SetDlgItemText(IDC_SET_MARGIN, Values.LowMarginPercent);
    SetDlgItemText(IDC_SET_REGISTER, Values.RegisterNumber);
    SetDlgItemText(IDC_SET_FONTSIZE, Values.FontSize);
    SetDlgItemText(IDC_SET_HOURS, Values.RegularHoursPerWeek);
    SetDlgItemText(IDC_SET_AUTOTIP, FormatNumber(Values.AutoTipPercent));
    SetDlgItemText(IDC_SET_TIPGROUP, std::to_string(Values.AutoTipGroupSize));
    Fill(*List(this, IDC_SET_CATEGORIES), {kCategoryColumns[0], kCategoryColumns[1], kCategoryColumns[2], kCategoryColumns[3]});
    List(this, IDC_SET_CATEGORIES)->SetCurSel(Values.CategoryColumns);
    Fill(*List(this, IDC_SET_SEARCH), {kSearchModes[0], kSearchModes[1], kSearchModes[2]});
    List(this, IDC_SET_SEARCH)->SetCurSel(Values.ProductSearchMode);
    Fill(*List(this, IDC_SET_AFTERSALE), {"Sales Window", "Caller ID Window"});
    List(this, IDC_SET_AFTERSALE)->SetCurSel(Values.AfterSaleOpen);
    Fill(*List(this, IDC_SET_FIRSTDAY), {kWeekdays[0], kWeekdays[1], kWeekdays[2], kWeekdays[3], kWeekdays[4], kWeekdays[5], kWeekdays[6]});
    List(this, IDC_SET_FIRSTDAY)->SetCurSel(Values.FirstDayOfWeek);

    Tips.Create(this);
    Tips.Activate(TRUE);
    for (int i = 0; i < kGeneralOptionCount; ++i) {
        // The two tables are read with one index, so their entries must stand in the same order.
        const CGeneralOption& o = kGeneralOptions[i];
        const CGeneralOptionPlace& place = kGeneralOptionPlace[i];
        CWnd* box = GetDlgItem(o.Id);
        SetDlgItemText(o.Id, WithTerms(place.Caption, {o.Term}));
        // A hidden box still carries its option: ShowOptions has set it and TakeOptions reads it,
        // so its stored value is kept.
        if (!place.Shown) box->ShowWindow(SW_HIDE);
        // An option without a tip has an empty string, not a null pointer, since the test reads
        // the first character.
        if (*o.Tip == 0) continue;
        Tips.AddTool(box, WithTerms(o.Tip, {o.TipTerms[0], o.TipTerms[1]}));
    }
    Tips.AddTool(GetDlgItem(IDC_SET_MARGIN), "Enter the Low Margin % (example 50 for 50%)");
    Tips.AddTool(GetDlgItem(IDC_SET_CATEGORIES), "Set the number of category columns. Close and re-open the touch screen");
    // OnOK does not read the two tip fields, so Values passes on their numbers as they were
    // loaded.
    for (int id : {IDC_SET_AUTOTIP, IDC_SET_TIPGROUP, IDC_SET_SHOWFIELD}) GetDlgItem(id)->ShowWindow(SW_HIDE);

    SetDlgItemText(IDC_SET_APP1, Values.Application1);
    SetDlgItemText(IDC_SET_APP2, Values.Application2);
    MapKey = LoadMapKey();
    SetDlgItemText(IDC_SET_MAPKEY, MapKey);
    Font.SubclassDlgItem(IDC_SET_FONT, this);
    // The stored face is added by hand so that it can be selected even if AddFontFaceToList does
    // not supply it. The default is left out here because the next line adds it.
    if (Values.Font != kDefaultFont && !Values.Font.empty()) Font.AddString(Values.Font);
    Font.AddString(kDefaultFont);
    AddFontFaceToList(Font);
    // With no stored face the default is selected, and an OK then stores the default by name.
    Font.SelectString(-1, Values.Font.empty() ? kDefaultFont : Values.Font);
    return TRUE;
}

BOOL CSettingsDlg::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

// Sets every option box from Values; TakeOptions is the reverse. Neither touches the stored
// settings.
void CSettingsDlg::ShowOptions() {
    for (int i = 0; i < kGeneralOptionCount; ++i)
        CheckDlgButton(kGeneralOptions[i].Id, Values.Options[i] ? BST_CHECKED : BST_UNCHECKED);
}

void CSettingsDlg::TakeOptions() {
    for (int i = 0; i < kGeneralOptionCount; ++i) Values.Options[i] = IsDlgButtonChecked(kGeneralOptions[i].Id) != 0;
}

// The boxes are read first, so that the exclusions work on what is on the screen now, including
// the box just clicked. Its id tells ApplyGeneralExclusions which option was clicked, and
// ShowOptions then displays the outcome.
void CSettingsDlg::OnOptionClicked(UINT id) {
    TakeOptions();
    ApplyGeneralExclusions(Values, static_cast<int>(id));
    ShowOptions();
}

void CSettingsDlg::OnLocate1() { Locate(IDC_SET_APP1); }
void CSettingsDlg::OnLocate2() { Locate(IDC_SET_APP2); }

// Programs here have no ".exe": every file is offered.
void CSettingsDlg::Locate(int field) {
    // The field's present text is the file name the dialog starts with, and a cancelled dialog
    // leaves the field alone.
    CFileDialog dialog(TRUE, "", GetDlgItemText(field), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All Files (*)|*||", this);
    if (dialog.DoModal() == IDOK) SetDlgItemText(field, dialog.GetPathName());
}

void CSettingsDlg::OnShowField() {
    CShowXtraField chooser;
    {
        // The lock covers only the reading and ends with this block; held across DoModal, it would
        // block other users of Head for as long as the chooser is open.
        std::lock_guard lock(HeadMutex);
        // Only the low four bits are the field's number: 0x23 gives 3.
        chooser.Value = Head.ShownExtraField & 0x0F;
    }
    // A negative value means that no field was chosen, so nothing is stored even after OK.
    if (chooser.DoModal() != IDOK || chooser.Value < 0) return;
    StoreInvoiceExtraField(chooser.Value);
}

void CSettingsDlg::OnOK() {
    TakeOptions();
    Values.LowMarginPercent = GetDlgItemText(IDC_SET_MARGIN);
    Values.RegisterNumber = GetDlgItemText(IDC_SET_REGISTER);
    Values.FontSize = GetDlgItemText(IDC_SET_FONTSIZE);
    Values.RegularHoursPerWeek = GetDlgItemText(IDC_SET_HOURS);
    Values.Application1 = GetDlgItemText(IDC_SET_APP1);
    Values.Application2 = GetDlgItemText(IDC_SET_APP2);
    auto selected = [this](int id) { return List(this, id)->GetCurSel(); };
    // No selection is -1, which max turns into the first row.
    Values.CategoryColumns = std::max(0, selected(IDC_SET_CATEGORIES));
    Values.ProductSearchMode = std::max(0, selected(IDC_SET_SEARCH));
    Values.AfterSaleOpen = std::max(0, selected(IDC_SET_AFTERSALE));
    Values.FirstDayOfWeek = std::max(0, selected(IDC_SET_FIRSTDAY));
    const int font = Font.GetCurSel();
    // Nothing chosen keeps the stored face.
    if (font >= 0) Values.Font = Font.GetLBText(font);
    // Both checks, this one and the map key's, come before anything is stored, so a refusal leaves
    // the stored settings untouched and the window open for a correction.
    const std::string refusal = CheckGeneralValues(Values);
    if (!refusal.empty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string key = GetDlgItemText(IDC_SET_MAPKEY);
    // An empty key is let through, so the user can clear the field.
    if (!key.empty() && !IsMapKey(key)) {
        AfxMessageBox(kMapKeyRefusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    StoreGeneralValues(Values);
    // The key is written only if it differs from the one loaded at opening. By now the general
    // values are stored, so a failure here is reported and the window closes all the same.
    if (key != MapKey && !SaveMapKey(key)) AfxMessageBox(kMapKeyNotStored, MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}
