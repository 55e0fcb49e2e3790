/*
 * Moves the drawer denominations between the store settings and number text, and copies two terms
 * into price-level names on save. Reading holds HeadMutex while it copies; saving goes through
 * ChangeHead first and then saves the term table.
 */
#include "terms/terminology.h"

#include "platform/text.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

// Price levels count from 1.
constexpr int kAtCostLevel = 7;
constexpr int kFreeLevel = 8;

}  // namespace

CDenominationTexts DenominationTexts() {
    std::lock_guard lock(HeadMutex);
    CDenominationTexts texts;
    for (int i = 0; i < kDenominationCount; ++i) {
        texts[i].Name = FieldText(Head.DrawerDenominationNames[i]);
        texts[i].Value = FormatNumber(Head.DrawerDenominations[i]);
    }
    return texts;
}

void SaveDenominationsAndTerms(const CDenominationTexts& typed) {
    float values[kDenominationCount];
    // Parsed before ChangeHead, so its callback just copies ready values.
    for (int i = 0; i < kDenominationCount; ++i) values[i] = ParseNumber(typed[i].Value);
    // Both stay in memory for this session when the files cannot be written.
    (void)ChangeHead([&](CHead& head) {
        for (int i = 0; i < kDenominationCount; ++i) {
            SetFieldText(head.DrawerDenominationNames[i], typed[i].Name);
            head.DrawerDenominations[i] = values[i];
        }
        // Levels count from 1 and the array from 0: level 7 is element 6.
        SetFieldText(head.PriceLevelNames[kAtCostLevel - 1], TermTable.Term(kAtCostTerm));
        SetFieldText(head.PriceLevelNames[kFreeLevel - 1], TermTable.Term(kFreeTerm));
    });
    (void)TermTable.Save();
}
