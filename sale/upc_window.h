#pragma once
// "UPC Embeded Format": how a scale's barcodes embed an item number with a price or a weight.
// The window edits UpcFormat as it goes, so a scan checked inside it reads the format shown;
// OK writes it to the stored file, Cancel puts back the format the window found.
#include "platform/combobox.h"
#include "platform/wnd.h"
#include "print/upc_format.h"

class CUPC : public CDialog {
public:
    explicit CUPC(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnFormat();
    void OnItemSize();
    void OnValueSize();
    void OnValueKind();
    void OnOmitV();
    void OnPreset();
    void OnCheckUpc();
    void UpdateExample();
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void TakeSize(int id, uint8_t& size);
    CComboBox FormatList, PresetList;
    CUpcFormat Found;
    bool Filling = false;
};
