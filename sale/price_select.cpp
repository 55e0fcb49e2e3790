/*
 * Shows one button for each price level the product offers and returns the touched level in
 * ChosenLevel. PriceProduct must be filled before DoModal, because the buttons are captioned,
 * hidden and moved once, when the dialog opens.
 */
#include "sale/price_select.h"

#include "platform/text.h"
#include "resources/price_select.h"
#include "store/head.h"
#include "terms/numbers.h"

std::string PriceButtonCaption(int level, float price) {
    std::string name;
    {
        // The lock covers only the copy of the name; the price is formatted after its release.
        std::lock_guard lock(HeadMutex);
        name = FieldText(Head.PriceLevelNames[level]);
    }
    return name + ", " + FormatMoney(price);
}

bool IsPriceLevelOffered(int level, float price) { return level == 0 || price != 0; }

BEGIN_MESSAGE_MAP(CPriceSelectDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PS_PRICE0, IDC_PS_PRICE0 + kPriceSelectButtons - 1, OnPriceButton)
END_MESSAGE_MAP()

CPriceSelectDlg::CPriceSelectDlg(CWnd* parent) : CDialog(IDD_PRICE_SELECT, parent) {}

BOOL CPriceSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ButtonFont.CreatePointFont(140, "Arial");
    // The offered buttons close up from the top, so the column has no holes to touch.
    CRect first, cancel, frame;
    GetDlgItem(IDC_PS_PRICE0)->GetWindowRect(&first);
    ScreenToClient(&first);
    CRect second;
    GetDlgItem(IDC_PS_PRICE0 + 1)->GetWindowRect(&second);
    ScreenToClient(&second);
    // The spacing comes from the resource layout, so it must be measured before the loop moves any
    // button.
    const int pitch = second.top - first.top;
    int shown = 0;
    for (int k = 0; k < kPriceSelectButtons; ++k) {
        CWnd* button = GetDlgItem(IDC_PS_PRICE0 + k);
        const float price = PriceProduct.Prices[k];
        if (!IsPriceLevelOffered(k, price)) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        button->SetWindowText(PriceButtonCaption(k, price));
        button->SetFont(&ButtonFont);
        button->MoveWindow(first.left, first.top + shown * pitch, first.Width(), first.Height());
        ++shown;
    }
    // With six buttons 30 apart and four shown, Cancel moves up by 60 and the window becomes 60
    // shorter.
    const int removed = (kPriceSelectButtons - shown) * pitch;
    CWnd* cancelButton = GetDlgItem(IDCANCEL);
    cancelButton->GetWindowRect(&cancel);
    ScreenToClient(&cancel);
    cancelButton->MoveWindow(cancel.left, cancel.top - removed, cancel.Width(), cancel.Height());
    GetWindowRect(&frame);
    MoveWindow(frame.left, frame.top, frame.Width(), frame.Height() - removed);
    ChosenLevel = 0;
    return TRUE;
}

// The pressed button's own id: on a touch screen the focus need not have followed the finger.
void CPriceSelectDlg::OnPriceButton(UINT id) {
    // A moved button keeps its id, so this gives the price level even where hidden levels have
    // shifted its position.
    ChosenLevel = static_cast<int32_t>(id) - IDC_PS_PRICE0;
    EndDialog(IDOK);
}
