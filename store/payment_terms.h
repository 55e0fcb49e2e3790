#pragma once
// "Terms" (Terms.tlr): a 16-bit count and a 16-bit next id, then one 44-byte payment term a
// record, in file order. A customer and a sale refer to a term by its id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CComboBox;
class CListCtrl;

#pragma pack(push, 1)
struct CPaymentTerm {
    uint8_t Id;              // 0
    uint8_t Reserved1;       // 1
    uint16_t DiscountDays;   // 2
    uint16_t NetDays;        // 4
    uint8_t Reserved6[2];    // 6
    float DiscountPercent;   // 8
    char Text[30];           // 12
    uint8_t Reserved42[2];   // 42

    // "COD" for id 0, else "2/10 NET 30" or "NET 30".
    void BuildText();
    // The record takes the term with that id; false, the record unchanged, when no term has it
    // or the file cannot be read.
    bool Load(uint8_t id);
    enum class AddResult { Added, NotOpened, Full };
    // Appends the term with the next id; its id and text are set.
    AddResult Add();
    enum class DeleteResult { Deleted, NotListed, NotOpened };
    // Removes the term with the record's id: the file's last term takes its place.
    DeleteResult Delete() const;
};
#pragma pack(pop)
static_assert(sizeof(CPaymentTerm) == 44);
static_assert(offsetof(CPaymentTerm, DiscountDays) == 2);
static_assert(offsetof(CPaymentTerm, NetDays) == 4);
static_assert(offsetof(CPaymentTerm, DiscountPercent) == 8);
static_assert(offsetof(CPaymentTerm, Text) == 12);

struct CPaymentTermsHeader {
    uint16_t Count;
    uint16_t NextId;
};
static_assert(sizeof(CPaymentTermsHeader) == 4);

// Ids are one byte, so the file tells at most 256 terms apart.
constexpr size_t kMaxPaymentTerms = 256;
constexpr const char* kPaymentTermsFullText = "The list of payment terms is full.\n\nNothing added.";
constexpr const char* kTermsNotFoundText = "Terms file not found.";

// The terms in file order; a missing file is made first with "COD" and "NET 30". Empty when the
// file cannot be opened.
std::vector<CPaymentTerm> ReadPaymentTerms();
// The text of the term with that id; empty when no term has it or the file cannot be read.
std::string GetPaymentTermText(uint8_t id);

// Row n of a Terms box stands for term PaymentTermIds[n].
extern uint8_t PaymentTermIds[kMaxPaymentTerms];
// The box gets the texts of every term in file order, ids the id of each row.
void FillTermsCombo(CComboBox& box, uint8_t (&ids)[kMaxPaymentTerms]);
// The row of the box whose term has that id; -1 when none.
int TermsComboRow(const CComboBox& box, const uint8_t (&ids)[kMaxPaymentTerms], uint8_t id);
// A row per term: id, discount percent "%.1f", discount days, net days.
void FillTermsList(CListCtrl& list);
