/*
 * Asks for the modifiers of a sale line, one group at a time, and works each choice into the
 * line's modifier id and price. SelectModifiers and ChangeModifiers walk the groups, Ask shows the
 * window for one of them, and ApplyModifierChoice books the answer. Ask must set Prompt and List
 * before DoModal, because OnInitDialog builds the buttons from them.
 */
#include "register/mod_select.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text.h"
#include "resources/function_popups.h"
#include "sale/sale.h"
#include "store/lists.h"
#include "store/sounds.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermFirstGroup = 71;  // 71 "Size" ... 86 "Modifier 16"

bool Asked(const CSaleItem& line, int group) { return line.ModifierAskBits & (1u << group); }

}  // namespace

std::string ModifierPrompt(int group, const CSaleItem& line) {
    return StrFormatStrStr("Select %s for %s", TermTable.Term(kTermFirstGroup + group), FieldText(line.Description));
}

void ApplyModifierChoice(CSaleItem& line, int group, const CListTable& list, int chosen, bool changing) {
    uint8_t& id = line.Modifiers[group];
    if (chosen < 0 || chosen >= std::min<int>(list.InUse(), kListSlots)) {
        // A default choice kept on Escape is priced like one of a group not asked.
        if (!changing && id != 0) line.Price += list.GetValue(id);
        return;
    }
    // The old value must be read before id is overwritten. A price of 5.00 that includes 0.50
    // becomes 5.25 when the new choice costs 0.75.
    const float replaced = changing && id != 0 ? list.GetValue(id) : 0.0f;
    id = list.IDs[chosen];
    line.Price += list.Values[chosen] - replaced;
}

BEGIN_MESSAGE_MAP(CModSelect, CDialog)
    ON_COMMAND_RANGE(IDC_MS_BUTTON, IDC_MS_BUTTON + kModSelectButtons - 1, OnChoice)
END_MESSAGE_MAP()

CModSelect::CModSelect(CWnd* parent) : CDialog(IDD_MOD_SELECT, parent) {}

BOOL CModSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(Prompt);
    const int n = List ? std::min<int>(List->InUse(), kModSelectButtons) : 0;
    for (int i = 0; i < n; ++i) {
        SetDlgItemText(IDC_MS_BUTTON + i,
                       StrFormatStrStr("%s\n+%s", FieldText(List->Names[i]), FormatNumber(List->Values[i])));
        GetDlgItem(IDC_MS_BUTTON + i)->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

// The button pressed is the command's own id: a touch need not move the focus.
void CModSelect::OnChoice(UINT id) {
    Chosen = static_cast<int32_t>(id) - IDC_MS_BUTTON;
    SoundBeep(300, 150);
    SoundBeep(500, 100);
    EndDialog(IDOK);
}

int CModSelect::Ask(int group, const CSaleItem& line) {
    Prompt = ModifierPrompt(group, line);
    List = &ModLists[group];
    // An IDOK that arrives without a button press counts as the first entry; with an empty list
    // ApplyModifierChoice takes that as no choice.
    Chosen = 0;
    return DoModal() == IDOK ? Chosen : -1;
}

// Expects a price without modifiers, since the chosen and default values are added to it; a second
// run would add them again.
void CModSelect::SelectModifiers(CSale& sale, int16_t slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    CSaleItem& line = sale.Items[slot];
    for (int g = 0; g < kModifierGroups; ++g) {
        if (Asked(line, g)) ApplyModifierChoice(line, g, ModLists[g], Ask(g, line), false);
        else if (line.Modifiers[g] != 0) line.Price += ModLists[g].GetValue(line.Modifiers[g]);
    }
}

// Expects a price that already includes the modifiers: a choice swaps the values, and Escape
// leaves both id and price as they are.
void CModSelect::ChangeModifiers(CSale& sale, int16_t slot) {
    if (slot < 0 || slot >= kSaleItems) return;
    CSaleItem& line = sale.Items[slot];
    for (int g = 0; g < kModifierGroups; ++g)
        if (Asked(line, g) || line.Modifiers[g] != 0) ApplyModifierChoice(line, g, ModLists[g], Ask(g, line), true);
}
