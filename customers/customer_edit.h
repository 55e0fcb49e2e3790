#pragma once
// What the customer editor reads from its boxes, and how it is checked and stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "store/customers.h"

struct CCustomerForm {
    std::vector<std::string> Fields;  // the eighteen address boxes, name first
    std::string Notes;
    std::string BillingAddress;
    bool Club = false, ExemptTax1 = false, ExemptTax2 = false, ExemptTax3 = false, QuickTerms = false;
    std::string DebtLimit, OrderLimit, MailingList;
    uint8_t TermsId = 0;
    uint8_t CustomerType = 0;
    uint8_t PriceLevel = 0;
    // A date only when its picker was changed: an unset date stays unset.
    std::optional<CDateTime> Birthday, LastMailing;
};

// The form as the editor shows a stored record.
CCustomerForm CustomerFormOf(const CCustomer& customer);
// The message that refuses the form, empty when it can be stored.
std::string CheckCustomerForm(const CCustomerForm& form);
// The form's fields into the record; every field the editor does not edit keeps its value.
void ApplyCustomerForm(const CCustomerForm& form, CCustomer& customer);
// Stores the form: as a new customer when id is 0 (id then takes its number), else into the
// stored customer inside one exclusive open. False, the refusal said, when nothing was stored.
[[nodiscard]] bool SaveCustomerForm(const CCustomerForm& form, uint16_t& id);
// The right a change to price level 0-7 needs.
int PriceLevelRight(int level);
