/*
 * Lets the user edit the shared UpcFormat through lists, size edits, radio buttons, a check box
 * and presets. Data runs both ways: the change handlers copy one control into UpcFormat and
 * refresh the example, while Fill copies the whole format back into the controls. Filling is set
 * while the code itself writes to the controls, so that handlers which test it ignore the
 * notifications this causes. OnInitDialog must load the stored format before it takes the copy in
 * Found, because OnCancel restores from that copy.
 */
#include "sale/upc_window.h"

#include <charconv>

#include "input/prompts.h"
#include "platform/button.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "resources/upc.h"
#include "store/sounds.h"

namespace {
constexpr const char* kUpcFileError = "Cannot find or create UPC file error.";
constexpr const char* kSizeLimit = "A size must be a number from 0 to 255.";
}  // namespace

BEGIN_MESSAGE_MAP(CUPC, CDialog)
    ON_CBN_SELCHANGE(IDC_UPC_FORMAT, OnFormat)
    ON_EN_CHANGE(IDC_UPC_ITEMSIZE, OnItemSize)
    ON_EN_CHANGE(IDC_UPC_VALUESIZE, OnValueSize)
    ON_BN_CLICKED(IDC_UPC_PRICE, OnValueKind)
    ON_BN_CLICKED(IDC_UPC_WEIGHT, OnValueKind)
    ON_BN_CLICKED(IDC_UPC_OMITV, OnOmitV)
    ON_CBN_SELCHANGE(IDC_UPC_PRESET, OnPreset)
    ON_BN_CLICKED(IDC_UPC_CHECK, OnCheckUpc)
END_MESSAGE_MAP()

CUPC::CUPC(CWnd* parent) : CDialog(IDD_UPC, parent) {}

BOOL CUPC::OnInitDialog() {
    CDialog::OnInitDialog();
    FormatList.SubclassDlgItem(IDC_UPC_FORMAT, this);
    PresetList.SubclassDlgItem(IDC_UPC_PRESET, this);
    // Without a stored format there is nothing to edit, so the window closes before Found is taken
    // and before the lists are filled.
    if (!LoadUpcFormat()) {
        AfxMessageBox(kUpcFileError);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    Found = UpcFormat;
    // The position in the list is the PrefixMode itself: "OFF" is 0, "02" is 1 and "2" is 2.
    // OnFormat stores the selected index directly, so the order must stay.
    for (const char* mode : {"OFF", "02", "2"}) FormatList.AddString(mode);
    for (const CUpcPreset& preset : kUpcPresets) PresetList.AddString(preset.Name);
    Fill();
    return TRUE;
}

void CUPC::Fill() {
    Filling = true;
    // A stored mode above 2 has no entry and leaves the list without a selection.
    FormatList.SetCurSel(UpcFormat.PrefixMode <= 2 ? UpcFormat.PrefixMode : -1);
    CheckRadioButton(IDC_UPC_PRICE, IDC_UPC_WEIGHT, UpcFormat.ValueKind == 1 ? IDC_UPC_WEIGHT : IDC_UPC_PRICE);
    SetDlgItemText(IDC_UPC_ITEMSIZE, StrFormatInt("%u", UpcFormat.ItemDigits));
    SetDlgItemText(IDC_UPC_VALUESIZE, StrFormatInt("%u", UpcFormat.ValueDigits));
    CheckDlgButton(IDC_UPC_OMITV, (UpcFormat.Options & 1) ? BST_CHECKED : BST_UNCHECKED);
    Filling = false;
    UpdateExample();
}

void CUPC::UpdateExample() {
    SetDlgItemText(IDC_UPC_EXAMPLE, UpcExample(UpcFormat));
    // With the prefix off the label keeps the wording it had.
    if (UpcFormat.PrefixMode == 1 || UpcFormat.PrefixMode == 2)
        SetDlgItemText(IDC_UPC_VALUELABEL, UpcFormat.ValueKind == 1 ? "Weight Size:" : "Price Size:");
}

void CUPC::OnFormat() {
    // The index is -1 when nothing is selected; the mode then stays as it was.
    const int mode = FormatList.GetCurSel();
    if (mode >= 0) UpcFormat.PrefixMode = static_cast<uint8_t>(mode);
    UpdateExample();
}

// A size is kept in a byte: a larger number is refused and the size shown before stays.
void CUPC::TakeSize(int id, uint8_t& size) {
    if (Filling) return;
    const std::string text = GetDlgItemText(id);
    unsigned value = 0;
    // Reads leading digits only: "12a" gives 12, while an empty text or "a" is no number and
    // becomes 0 below. "300" parses but exceeds a byte, and a number too long for unsigned reports
    // out of range; both are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range || (error == std::errc() && value > 255)) {
        AfxMessageBox(kSizeLimit);
        // Writing the old size back raises the edit's change notification again, which would
        // re-enter this method.
        Filling = true;
        SetDlgItemText(id, StrFormatInt("%u", size));
        Filling = false;
        return;
    }
    size = error == std::errc() ? static_cast<uint8_t>(value) : 0;
    (void)end;
    UpdateExample();
}

void CUPC::OnItemSize() { TakeSize(IDC_UPC_ITEMSIZE, UpcFormat.ItemDigits); }
void CUPC::OnValueSize() { TakeSize(IDC_UPC_VALUESIZE, UpcFormat.ValueDigits); }

void CUPC::OnValueKind() {
    if (Filling) return;
    UpcFormat.ValueKind = IsDlgButtonChecked(IDC_UPC_WEIGHT) == BST_CHECKED ? 1 : 0;
    UpdateExample();
}

void CUPC::OnOmitV() {
    if (Filling) return;
    UpcFormat.Options = IsDlgButtonChecked(IDC_UPC_OMITV) == BST_CHECKED ? 1 : 0;
    UpdateExample();
}

void CUPC::OnPreset() {
    const int index = PresetList.GetCurSel();
    if (index < 0 || index >= static_cast<int>(std::size(kUpcPresets))) return;
    const CUpcPreset& preset = kUpcPresets[index];
    UpcFormat.PrefixMode = preset.PrefixMode;
    UpcFormat.ItemDigits = preset.ItemDigits;
    UpcFormat.ValueDigits = preset.ValueDigits;
    UpcFormat.Options = preset.Options;
    // Choosing a preset always selects price, even when weight was set before.
    UpcFormat.ValueKind = 0;
    Fill();
}

void CUPC::OnCheckUpc() {
    CAskDesc2 ask(this);
    ask.Caption = "Scan Barcode";
    if (ask.DoModal() != IDOK) return;
    bool valid = false;
    const std::string answer = UpcCheckAnswer(ask.Text, valid);
    if (valid) PlayDing();
    else PlayChord();
    SetDlgItemText(IDC_UPC_ANSWER, answer);
}

void CUPC::OnOK() {
    // If saving fails the window stays open with the edits intact, so OK can be tried again.
    if (!SaveUpcFormat()) {
        AfxMessageBox(kUpcFileError);
        return;
    }
    CDialog::OnOK();
}

void CUPC::OnCancel() {
    UpcFormat = Found;
    CDialog::OnCancel();
}
