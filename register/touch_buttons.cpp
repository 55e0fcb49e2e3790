/*
 * Lets a user fill and empty function slots by clicking icons. Opening the dialog loads the
 * catalogue into the list and draws the slots. A click on a list item or slot then changes the
 * arrangement through PlaceFunction or RemoveFunction, and RefreshSlotIcons reads every slot back,
 * so the buttons follow the stored arrangement rather than a copy kept here.
 */
#include "register/touch_buttons.h"

#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/sound.h"
#include "resources/arrange.h"

namespace {

constexpr int kIconSize = 32;
constexpr int kCatalogueWidth = 280;

// Plain beeps: they sound on a muted register too.
void Beep() { GetSoundService().Beep(500, 150); }

}  // namespace

BEGIN_MESSAGE_MAP(CTouchButtons, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_TB_CATALOGUE, OnCatalogueClick)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TB_SLOT, IDC_TB_SLOT + kTouchButtonSlots - 1, OnRemove)
END_MESSAGE_MAP()

CTouchButtons::CTouchButtons(CWnd* parent) : CDialog(IDD_TOUCH_BUTTONS, parent) {}

CTouchButtons::~CTouchButtons() = default;

void CTouchButtons::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TB_CATALOGUE, List);
}

BOOL CTouchButtons::OnInitDialog() {
    CDialog::OnInitDialog();
    Done.SubclassDlgItem(IDOK, this);
    Done.SetIcon(IDI_TB_DONE, 24, 24);
    Done.SetWindowText("");
    for (int slot = 0; slot < kArrangeSlots; ++slot) Slots[slot].SubclassDlgItem(IDC_TB_SLOT + slot, this);

    Catalogue = ArrangeCatalogue();
    List.InsertColumn(0, "Icon", LVCFMT_LEFT, kCatalogueWidth);
    Icons.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 60, 60);
    for (const CArrangeEntry& entry : Catalogue) {
        if (entry.Icon == 0) continue;
        HICON icon = LoadIcon(entry.Icon);
        Icons.Add(icon);
        // The image list keeps its own copy of the picture, so the loaded handle can be released
        // here.
        DestroyIcon(icon);
    }
    List.SetImageList(&Icons, LVSIL_NORMAL);
    // Must skip the same entries as the loop above, or pictures shift. With icons A, 0, B, the
    // third entry gets image 1 and item data 2.
    int image = 0;
    for (size_t i = 0; i < Catalogue.size(); ++i) {
        if (Catalogue[i].Icon == 0) continue;
        const int item = List.InsertItem(static_cast<int>(i), Catalogue[i].Name, image++);
        List.SetItemData(item, i);
    }
    RefreshSlotIcons();
    return TRUE;
}

// Nothing is copied back, because each click has already changed the arrangement.
void CTouchButtons::OnOK() { EndDialog(IDOK); }

void CTouchButtons::OnCatalogueClick(NMHDR*, LRESULT* result) {
    *result = 0;
    POSITION at = List.GetFirstSelectedItemPosition();
    // A click on empty list space selects nothing.
    if (!at) return;
    const int item = List.GetNextSelectedItem(at);
    const size_t entry = List.GetItemData(item);
    if (entry < Catalogue.size()) AddFunction(Catalogue[entry].Code);
}

void CTouchButtons::AddFunction(uint8_t code) {
    // A negative result means the code was not placed, so the icons stay as they are.
    if (PlaceFunction(code) < 0) {
        AfxMessageBox(kRemoveFunctionFirst);
        return;
    }
    Beep();
    RefreshSlotIcons();
}

void CTouchButtons::OnRemove(UINT id) {
    RemoveFunction(static_cast<int>(id) - IDC_TB_SLOT);
    RefreshSlotIcons();
    Beep();
}

void CTouchButtons::RefreshSlotIcons() {
    for (int slot = 0; slot < kArrangeSlots; ++slot) {
        const unsigned icon = ArrangeIcon(ArrangeSlotCode(slot));
        SlotIcons[slot] = icon;
        if (icon) Slots[slot].SetIcon(icon, kIconSize, kIconSize);
        else Slots[slot].SetIcon(static_cast<HICON>(nullptr), kIconSize, kIconSize);
        Slots[slot].Invalidate();
    }
}
