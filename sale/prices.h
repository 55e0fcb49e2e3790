#pragma once
// Read-only figures of a sale's lines: net prices, discount shares, prices and amounts with
// child lines, quantities of a product, savings, pole-display lines and the overdue test.
#include <cstdint>
#include <span>
#include <string>

#include "sale/sale.h"

// Sale line kinds (the product's sell mode).
constexpr uint8_t kKindSell = 0;
constexpr uint8_t kKindRentFlat = 1;
constexpr uint8_t kKindRentHours = 2;
constexpr uint8_t kKindRentDays = 3;
constexpr uint8_t kKindRentWeeks = 4;
constexpr uint8_t kKindAmountCoupon = 5;
constexpr uint8_t kKindPercentCoupon = 6;
constexpr uint8_t kKindLink = 7;
constexpr uint8_t kKindConsignment = 8;
constexpr uint8_t kKindGiftCard = 9;
constexpr uint8_t kKindTimedRental = 10;

// The unit price after the automatic and the entered line discount, each step held as a float.
float NetPrice(float price, float autoDiscount, float discount);

// Whole minutes, hours and days of a time span in days, taken after half a second is added in
// the span's direction.
struct CWholeSpan {
    long long Minutes = 0;
    long long Hours = 0;
    long long Days = 0;
};
CWholeSpan WholeSpan(double spanDays);
// A rental line's length as its documents print it: "  Rented Weeks: n", "  Rented Days: n" or,
// for the hour kinds, "  Rented Time: hh:mm" in whole hours (a day and more does not wrap).
std::string RentedLengthText(uint8_t kind, double spanDays);

// The rental length factor of a line kind over its rental span: fractional hours by the hour,
// rounded days and weeks (at least one week), hours begun for a timed rental; 1 for other kinds.
// timedByHourBegun false values a timed rental by fractional hours instead.
double RentalFactor(uint8_t kind, double spanDays, bool timedByHourBegun = true);

// Pay types that do not put money in the drawer when taken: terms, deposit, split.
bool IsUnrecordedPaymentType(int payType);

// The regular value of a line at list price, before its discounts: quantity x list price
// (times the rental length factor for rentals by hours, days, weeks and timed rentals; nothing
// for percent coupons, links and consignment), plus the chosen modifiers' prices once.
double RegularValue(const CSaleItem& item, double listPrice, double rentalSpanDays,
                    double modifierPrices, bool timedByHourBegun);

// ---- Figures of a CSale's lines ----

float ItemNetPrice(const CSale& sale, int slot);
// The line's share of both sale discounts, the two percents added (not compounded).
float ItemSaleDiscount(const CSale& sale, int slot);
// What the reports take as the lines' shares of the sale discounts: ItemSaleDiscount of every
// line in use, to the cent, kept in proportion so that they add up to the sale's two discount
// amounts (SpreadCents); 0 for a slot not in use. A header with no discount amounts keeps the
// shares as worked out, each to the cent. Worked out only for a sale with a sale discount: most
// sales have none, and a report reads every sale of its period.
class CSaleDiscountShares {
public:
    // lines: how many of the first slots hold the sale's lines.
    explicit CSaleDiscountShares(const CSaleRecord& sale, int lines = kSaleItems);
    double operator[](int slot) const { return Any && slot >= 0 && slot < kSaleItems ? Shares[slot] : 0; }

private:
    bool Any = false;
    double Shares[kSaleItems];
};
// The same for a sale read as bytes: the header's two percents and the sum of its two discount
// amounts, each to the cent; shares[n] is lines[n]'s.
void SaleDiscountShares(float autoPercent, float salePercent, double discount, std::span<const CSaleItem> lines,
                        std::span<double> shares);
// With Options4 bit 0x80 a top line shows its direct children's prices in its own, and the
// children show none.
float ItemPriceWithChildren(const CSale& sale, int slot);
std::string ItemAmountText(const CSale& sale, int slot);
float QtyOfProduct(const CSale& sale, uint16_t product);
bool HasItemOfDepartment(const CSale& sale, uint8_t id);
bool HasItemOfCategory(const CSale& sale, uint8_t id);
bool HasItemOfSupplier(const CSale& sale, uint8_t id);
// Regular value less the amount; no savings for a product the index does not hold.
float ItemSavings(const CSale& sale, int slot);
// What the whole sale saved against the regular prices (taxes contained taken out).
float SavingsTotal(const CSale& sale);
// The sale is overdue once its payment term's net days have passed since the sale.
bool IsOverdue(const CSale& sale, const CDateTime& now);
bool IsOverdue(const CSale& sale);
// Net days of a payment term from "Terms"; 0 for a term that cannot be read.
int PaymentTermNetDays(uint8_t termsId);

// The 20-character pole-display lines: "Qty" and the quantity, or a text, on the left, the
// amount as money on the right.
std::string FormatPoleLine(float qty, float amount);
std::string FormatPoleTextLine(const std::string& text, float amount);
