/*
 * Fills four rows of number fields from the printer sequences in LocalSet and writes them back on
 * OK. One table pairs each sequence with its first field, so loading, checking and storing run
 * over the same rows.
 */
#include "print/escpos.h"

#include <cstdint>
#include <string>

#include "print/byteentry.h"
#include "resources/escpos.h"
#include "store/localset.h"

namespace {

struct CEscPosRow {
    // The fields of a row need consecutive ids, as code k belongs to control FirstId + k.
    int FirstId;
    uint8_t (CLocalSet::*Sequence)[12];
};
constexpr CEscPosRow kRows[] = {
    {IDC_ESCPOS_HEADER, &CLocalSet::EscPosHeader},
    {IDC_ESCPOS_BODY, &CLocalSet::EscPosBody},
    {IDC_ESCPOS_FOOTER, &CLocalSet::EscPosFooter},
    {IDC_ESCPOS_DRAWER, &CLocalSet::EscPosDrawer},
};

}  // namespace

CESCPOS::CESCPOS(CWnd* parent) : CDialog(IDD_ESCPOS, parent) {}

BOOL CESCPOS::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const auto& row : kRows)
        for (int k = 0; k < kEscPosEdits; ++k)
            SetDlgItemText(row.FirstId + k, std::to_string((LocalSet.*row.Sequence)[k]));
    return TRUE;
}

void CESCPOS::OnOK() {
    // Every code is checked before any is stored, so a refused one changes nothing.
    uint8_t codes[std::size(kRows)][kEscPosEdits] = {};
    for (size_t r = 0; r < std::size(kRows); ++r)
        for (int k = 0; k < kEscPosEdits; ++k)
            if (!GetByteEntry(*this, kRows[r].FirstId + k, codes[r][k])) return;
    for (size_t r = 0; r < std::size(kRows); ++r) {
        uint8_t* sequence = LocalSet.*kRows[r].Sequence;
        for (int k = 0; k < kEscPosEdits; ++k) sequence[k] = codes[r][k];
        // The window has no field for this last byte, so it is set here and not taken from codes.
        sequence[kEscPosEdits] = 0;
    }
    LocalSet.Save();
    CDialog::OnOK();
}
