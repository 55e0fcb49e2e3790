/*
 * Moves a customer between its stored record and the editor's text boxes, and decides whether the
 * form may be stored. CustomerFormOf fills the form; SaveCustomerForm checks it and then runs
 * ApplyCustomerForm on a fresh record or on the stored one.
 */
#include "customers/customer_edit.h"

#include <cmath>

#include "exchange/fields.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "terms/numbers.h"

namespace {

// Flag bits that the form owns; ApplyCustomerForm leaves the bits outside this mask as they were.
constexpr uint8_t kEditedFlags =
    kCustomerClubMember | kCustomerTaxExempt1 | kCustomerTaxExempt2 | kCustomerTaxExempt3 | kCustomerQuickTerms;

// A mailing list number 0-255, fractions cut off; nothing for any other text.
std::optional<uint8_t> MailingListNumber(const std::string& text) {
    const double number = std::trunc(ParseNumber(text));
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well. 255.9 is cut to 255 and passes; 256 does not.
    if (!(number >= 0 && number <= 255)) return std::nullopt;
    return static_cast<uint8_t>(number);
}

}  // namespace

CCustomerForm CustomerFormOf(const CCustomer& customer) {
    CCustomerForm form;
    form.Fields = customer.AddressFieldTexts();
    form.Notes = FieldText(customer.Notes);
    form.BillingAddress = FieldText(customer.BillingAddress);
    form.Club = customer.Flags & kCustomerClubMember;
    form.ExemptTax1 = customer.Flags & kCustomerTaxExempt1;
    form.ExemptTax2 = customer.Flags & kCustomerTaxExempt2;
    form.ExemptTax3 = customer.Flags & kCustomerTaxExempt3;
    form.QuickTerms = customer.Flags & kCustomerQuickTerms;
    form.DebtLimit = FormatNumber(customer.DebtLimit);
    form.OrderLimit = FormatNumber(customer.OrderLimit);
    form.MailingList = std::to_string(customer.MailingList);
    form.TermsId = customer.PaymentTerms;
    form.CustomerType = customer.CustomerType;
    form.PriceLevel = customer.PriceLevel;
    // Birthday and LastMailing are left empty on purpose of the form's rule: only a changed picker
    // fills them, so saving an untouched form keeps the stored dates.
    return form;
}

std::string CheckCustomerForm(const CCustomerForm& form) {
    if (form.Fields.empty() || form.Fields[0].empty()) return "Please enter a customer name.";
    if (!MailingListNumber(form.MailingList)) return "Enter an integer between 0 and 255.";
    return {};
}

void ApplyCustomerForm(const CCustomerForm& form, CCustomer& customer) {
    std::vector<std::string> fields;
    for (const std::string& field : form.Fields) fields.push_back(RemoveFieldBreaks(field));
    customer.SetAddressFieldTexts(fields);
    // The edited bits are cleared first, so an unticked box really removes its flag.
    uint8_t flags = customer.Flags & ~kEditedFlags;
    if (form.Club) flags |= kCustomerClubMember;
    if (form.ExemptTax1) flags |= kCustomerTaxExempt1;
    if (form.ExemptTax2) flags |= kCustomerTaxExempt2;
    if (form.ExemptTax3) flags |= kCustomerTaxExempt3;
    if (form.QuickTerms) flags |= kCustomerQuickTerms;
    customer.Flags = flags;
    SetFieldText(customer.Notes, form.Notes);
    SetFieldText(customer.BillingAddress, form.BillingAddress);
    customer.DebtLimit = ParseNumber(form.DebtLimit);
    customer.OrderLimit = ParseNumber(form.OrderLimit);
    // The fallback to the old number matters only for a caller that skipped CheckCustomerForm,
    // which refuses such text.
    customer.MailingList = MailingListNumber(form.MailingList).value_or(customer.MailingList);
    customer.PaymentTerms = form.TermsId;
    customer.CustomerType = form.CustomerType;
    // Only the low three bits are kept, which holds the level to 0-7; a 9 would become 1.
    customer.PriceLevel = form.PriceLevel & 7;
    if (form.Birthday) customer.Birthday = form.Birthday->DateOnly();
    if (form.LastMailing) customer.LastMailing = form.LastMailing->DateOnly();
}

bool SaveCustomerForm(const CCustomerForm& form, uint16_t& id) {
    if (const std::string refusal = CheckCustomerForm(form); !refusal.empty()) {
        AfxMessageBox(refusal);
        return false;
    }
    if (id != 0) {
        // The form is applied to the record ChangeCustomer hands over, not to a copy from when the
        // editor opened, so fields outside the form come from that record.
        if (ChangeCustomer(id, [&](CCustomer& stored) { ApplyCustomerForm(form, stored); })) return true;
        AfxMessageBox("The customer could not be saved.");
        return false;
    }
    CCustomer customer;
    ApplyCustomerForm(form, customer);
    if (!customer.Add()) return false;  // Add has said why
    id = customer.Id;
    return true;
}

// Levels 0 to 5 share one right, as does any value out of range; 6 and 7 each need their own.
int PriceLevelRight(int level) { return level == 7 ? 64 : level == 6 ? 63 : 65; }
