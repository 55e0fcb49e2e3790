/*
 * Pins the table of built-in words that a new term table is filled from. The first test holds its
 * shape: entries numbered from 1 without gaps, no null words, and none too long to store. The
 * others find an entry by its number and compare single words, with columns counted from 1.
 */
#include <cstring>

#include "terms/defaultterms.h"
#include "support/test_support.h"

namespace {

// Searches by the Index field instead of computing a position, so a lookup does not rest on the
// order that the first test checks. Null means that no entry has the number.
const CDefaultTerm* Entry(int index) {
    for (const auto& entry : DefaultTerms)
        if (entry.Index == index) return &entry;
    return nullptr;
}

}  // namespace

TEST(DefaultTerms, OneEntryForEachTermInOrder) {
    for (int i = 0; i < kDefaultTermEntries; ++i) {
        // Position i must hold term i + 1, because the term table tests read a default straight
        // from DefaultTerms[n - 1].
        ASSERT_EQ(DefaultTerms[i].Index, i + 1);
        for (const char* word : DefaultTerms[i].Words) {
            ASSERT_NE(word, nullptr);
            // A stored term is 80 bytes wide, so 79 characters leave room for the closing zero.
            EXPECT_LE(std::strlen(word), 79u) << i + 1;
        }
    }
}

TEST(DefaultTerms, WordsAcrossTheColumns) {
    struct Case { int index; int column; const char* word; };
    // Words are single-byte text, so letters outside ASCII are written as octal escapes: \346 is
    // the byte 0xE6 and \370 the byte 0xF8. Leading and trailing blanks, as in "impuesto ", belong
    // to the word and are compared too.
    const Case cases[] = {
        {1, 1, "Cash"}, {1, 5, "Kontant"}, {7, 5, "S\346lg"}, {9, 1, "Customer"}, {9, 5, "Kunde"},
        {17, 5, "N\346ste"}, {18, 5, "Nuv\346rende"}, {24, 1, "Sale%"}, {24, 5, "Salg%"},
        {32, 1, "Tax"}, {32, 2, "VAT"}, {32, 3, "GST"}, {32, 4, "Tax"}, {32, 5, "Moms"},
        {32, 6, "MVA"}, {32, 7, ""}, {32, 8, "impuesto "}, {33, 4, "GST"}, {34, 4, "PST"},
        {35, 4, "TAX3"}, {35, 8, "Impuesto3"}, {66, 1, "Cheque"}, {66, 5, "Check"},
        {98, 2, "Brand"}, {98, 6, "Kjennetegn"}, {100, 5, "Pub. Dato"}, {101, 7, "Artist"},
        {116, 1, "Diner\222s Club"}, {116, 3, "Diner\222s Club"}, {116, 5, "Diners Club"},
        {137, 5, "Fortjeneste"}, {266, 6, "Kreditere Salg"},
        {278, 1, "          ---- Reports ----"}, {278, 2, "------- Reports"},
        {278, 5, "------- Rapporter"}, {278, 6, "          ---- Rapporter ----"},
        {283, 5, "------- Modules "}, {295, 5, "0 - Ingen"}, {302, 1, "7 - Admin"},
        {309, 1, "Printer && Equipment"}, {309, 5, "Printer & udstyr"},
        {318, 5, "Moms og \370reafrunding"}, {397, 2, "Sales Label Printer"}, {397, 6, "Skriver 5"},
        {401, 1, "BackupFiles"}, {401, 4, "Backup Files\205"}, {401, 5, "Sikkerhedskopier filer\205"},
        {401, 7, ""}, {401, 8, "Copia de seguridad Archivos\205"}, {422, 5, "K\370bsordrer"},
        {427, 5, "Custom Integer"}, {471, 5, "Udgivet"}, {491, 5, "Telefon 2"}, {491, 6, ""},
        {509, 5, "Manager's vindue"}, {532, 1, "This password did not match any Employee."},
        {536, 5, "Point total"}, {554, 5, "Check Age"}, {555, 1, "END"}, {555, 5, "SLUT"},
    };
    for (const auto& c : cases) {
        const CDefaultTerm* entry = Entry(c.index);
        ASSERT_NE(entry, nullptr) << c.index;
        // Columns count from 1 and the array from 0: column 5 is Words[4].
        EXPECT_STREQ(entry->Words[c.column - 1], c.word) << c.index << " column " << c.column;
    }
}

TEST(DefaultTerms, TermsWithoutWordsAreEmptyInEveryColumn) {
    for (int index : {424, 425, 426, 437})
        for (const char* word : Entry(index)->Words) EXPECT_STREQ(word, "") << index;
}

TEST(DefaultTerms, ColumnsTwoToFourRepeatColumnOneOutsideTheTaxWords) {
    // A sample, not a rule for the whole table: terms 32 and 278 differ between columns 1 and 2 in
    // the cases above.
    for (int index : {1, 22, 70, 215, 532, 555}) {
        const CDefaultTerm* entry = Entry(index);
        for (int column = 1; column < 4; ++column) EXPECT_STREQ(entry->Words[column], entry->Words[0]) << index;
    }
}
