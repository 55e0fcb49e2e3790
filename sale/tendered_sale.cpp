/*
 * Presents the global CurrentSale through the CTenderedSale interface, so its holder can read
 * figures, ask for handling and reach the pole display and calculator.
 */
#include "sale/tendered_sale.h"

#include "input/launchers.h"
#include "input/number_pad.h"
#include "print/pole.h"
#include "sale/lines.h"
#include "sale/sale.h"
#include "tender/pay_type_select.h"

namespace {

class CCurrentSaleTendered : public CTenderedSale {
public:
    void UpdateBalance() override { CurrentSale.UpdateBalance(); }

    CTenderedFigures Figures() override {
        return {CurrentSale.Balance, CurrentSale.Subtotal, CurrentSale.Tax1 + CurrentSale.Tax2 + CurrentSale.Tax3,
                CurrentSale.Total, FoodStampTotal(CurrentSale)};
    }

    bool AskHandling(CWnd* parent) override {
        CNumberPad pad(parent);
        // Cancelling leaves the handling and the totals as they were.
        if (pad.DoModal() != IDOK) return false;
        CurrentSale.Handling = pad.Amount;
        // CalcTotals adds handling into Total, so it runs after the new amount is set and before
        // the balance is updated.
        CurrentSale.CalcTotals();
        CurrentSale.UpdateBalance();
        (void)CurrentSale.Store();  // the sale in memory goes on; the next save stores it
        return true;
    }

    void ShowOnPole(const std::string& line1, const std::string& line2) override { PoleDisplay(line1, line2); }

    void OpenCalculator() override { LaunchCalculator(); }
};

}  // namespace

CTenderedSale& CurrentTenderedSale() {
    // Holds no figures itself: each call through it works on CurrentSale as it then stands.
    static CCurrentSaleTendered sale;
    return sale;
}
