#pragma once
// "Select": the modifier choice of a sale line, one window of up to 30 large buttons per
// modifier group. SelectModifiers runs when a line with modifier groups is added,
// ChangeModifiers when the cashier changes a line's modifiers; both change the line in place
// and leave the totals and the saving to the caller.
#include <cstdint>
#include <string>

#include "platform/wnd.h"

class CSale;
class CListTable;
struct CSaleItem;

constexpr int kModifierGroups = 16;

// "Select %s for %s": the group's caption and the line's description.
std::string ModifierPrompt(int group, const CSaleItem& line);
// A group's choice on a line: index into the group's list, or -1 when the window was cancelled.
// A line adding its choices takes each chosen (or kept) entry's value into its price; a line
// changing them puts the new entry's value in place of the old one's.
void ApplyModifierChoice(CSaleItem& line, int group, const CListTable& list, int chosen, bool changing);

class CModSelect : public CDialog {
public:
    explicit CModSelect(CWnd* parent = nullptr);

    // Asks every group of the line's ModifierAskBits; groups not asked that hold a choice add
    // its value.
    void SelectModifiers(CSale& sale, int16_t slot);
    // Asks every group of the mask and every group that already has a choice.
    void ChangeModifiers(CSale& sale, int16_t slot);

    std::string Prompt;
    int32_t Chosen = 0;
    const CListTable* List = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnChoice(UINT id);
    // Runs the window on a group of the line: the index chosen, -1 when cancelled.
    int Ask(int group, const CSaleItem& line);

    DECLARE_MESSAGE_MAP()
};
