#pragma once
// The register's modifier choice for a line being added.
#include <cstdint>

class CSale;

class CModSelect {
public:
    // Offers one choice per modifier group enabled in the line's ModifierAskBits and stores the
    // chosen entries in the line's Modifiers.
    void SelectModifiers(CSale& sale, int16_t slot);
    // Offers the line's modifier groups again, those already chosen included, and stores the
    // entries chosen.
    void ChangeModifiers(CSale& sale, int16_t slot);
};
