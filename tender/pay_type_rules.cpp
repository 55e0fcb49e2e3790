/*
 * Turns the store's pay-type table and cash denominations into what the tender windows show,
 * without touching a window. The cash suggestions grow in a seven-place array where 0 means empty:
 * an amount goes into a free place, then repeated tidying sorts it in and drops duplicates.
 */
#include "tender/pay_type_rules.h"

#include <algorithm>
#include <cmath>

#include "store/head.h"

bool CardProcessingOn() {
    std::lock_guard lock(HeadMutex);
    return Head.CardProcessingOn != 0;
}

CPayTypeButtons AssignPayTypeButtons(const CHead& head, int saleMode) {
    CPayTypeButtons buttons{};
    int n = 0;
    for (int t = 0; t <= 18 && n < kPayTypeButtons; ++t) {
        if (head.PayTypeTable[kPayOffered][t] == 0) continue;
        const bool accountOnly = t == kPayTerms || t == kPayDeposit || t == kPaySplit;
        buttons[n].PayType = static_cast<uint8_t>(t);
        // A hidden type still uses up its place, so the buttons after it keep their position and
        // F-key in both sale modes.
        buttons[n].Shown = !(saleMode == 0 && accountOnly);
        ++n;
    }
    return buttons;
}

void FixPayTypeTable(CHead& head) {
    for (uint8_t t : {kPayTerms, kPayDeposit, kPayStoreCredit}) head.PayTypeTable[kPayNeedsCustomer][t] = 1;
    // PayType 0 marks a button that has no type, so type 0 must not use one up.
    head.PayTypeTable[kPayOffered][0] = 0;
}

void CopyCashToQuickPay(CHead& head) {
    for (int row : {kPayNeedsCustomer, kPayOpensDrawer})
        head.PayTypeTable[row][kPayQuick] = head.PayTypeTable[row][kPayCash];
}

float RoundToCashUnit(float amount, float unit) {
    // A store without a unit rounds to cents rather than dividing by zero.
    if (!(unit > 0)) unit = 0.01f;
    const float x = amount;
    // Halves go up: with a unit of 0.05, 12.38 is 247.6 units, and the floor of 248.1 gives 248
    // units, 12.40.
    return std::floor(x / unit + 0.5f) * unit;
}

// One pass need not finish the sort: 20, 0, 10 becomes 20, 10, 0, and only a second pass gives 10,
// 20, 0. Callers repeat it for that reason.
void SortPassQuickCash(CQuickCashAmounts& q) {
    for (int i = 0; i < 6; ++i)
        if (q[i + 1] != 0 && (q[i] == 0 || q[i + 1] < q[i])) std::swap(q[i], q[i + 1]);
}

// Only neighbours are compared, so equal amounts must first be sorted together. 20, 20, 50 becomes
// 0, 20, 50 and then 20, 50, 0.
void TidyQuickCash(CQuickCashAmounts& q) {
    SortPassQuickCash(q);
    for (int i = 0; i < 6; ++i)
        if (q[i] == q[i + 1]) q[i] = 0;
    SortPassQuickCash(q);
}

namespace {

struct CQuickCashWork {
    CQuickCashAmounts& Q;
    float Unit;

    void Tidy(int times) {
        for (int i = 0; i < times; ++i) TidyQuickCash(Q);
    }
    void Place(double amount) {
        // With no free place left the amount is dropped; earlier suggestions win.
        auto free = std::find(Q.begin(), Q.end(), 0.0f);
        if (free == Q.end()) return;
        *free = RoundToCashUnit(static_cast<float>(amount), Unit);
        Tidy(2);
    }
    // Places the first candidate that covers the balance.
    template <class Candidates>
    void PlaceFirst(double balance, const Candidates& candidates) {
        for (double c : candidates)
            if (balance <= c) {
                Place(c);
                return;
            }
    }
};

}  // namespace

CQuickCashAmounts SetQuickCash(float amountDue, const float (&denominations)[14], float unit, bool cashOffered) {
    CQuickCashAmounts q{};
    if (!cashOffered) return q;
    CQuickCashWork work{q, unit};
    const double b = amountDue;
    auto d = [&](int k) { return static_cast<double>(denominations[k]); };
    auto r = [&](double x) { return RoundToCashUnit(static_cast<float>(x), unit); };

    q[0] = r(b);
    // t is the first slot that covers the balance, 14 when none does; then only the exact amount
    // is suggested. With slots 0.25, 0.50, 1, 5, 10, 20, 50, 100 and a balance of 12.35, t points
    // at 20, and 20, 50 and 100 go in first.
    int t = 14;
    for (int k = 0; k < 14; ++k)
        if (b <= d(k)) {
            t = k;
            break;
        }
    if (t < 14) {
        q[1] = r(d(t));
        work.Tidy(1);
        if (t <= 12) q[2] = r(d(t + 1));
        work.Tidy(1);
        if (t <= 11) q[3] = r(d(t + 2));
        work.Tidy(4);
    }
    // The lower bounds on t keep d(t - 4) and the like inside the array. In the example 10 + 3 * 1
    // adds 13, 10 + 5 adds 15, and 2 * 10 repeats 20, which tidying removes.
    if (t >= 4 && t <= 13)
        work.PlaceFirst(b, std::array{d(t - 1) + d(t - 4), d(t - 1) + 2 * d(t - 4), d(t - 1) + 3 * d(t - 4),
                                      d(t - 1) + 4 * d(t - 4)});
    if (t >= 3 && t <= 13) {
        work.PlaceFirst(b, std::array{d(t - 1) + d(t - 3), d(t - 1) + 2 * d(t - 3), d(t - 1) + 3 * d(t - 3),
                                      d(t - 1) + 4 * d(t - 3)});
        work.PlaceFirst(b, std::array{d(t - 2) + d(t - 3), d(t - 2) + 2 * d(t - 3), d(t - 2) + 3 * d(t - 3),
                                      d(t - 2) + 4 * d(t - 3)});
    }
    if (t >= 2 && t <= 13)
        work.PlaceFirst(b, std::array{d(t - 1) + d(t - 2), d(t - 1) + 2 * d(t - 2), 2 * d(t - 1) + d(t - 2)});
    if (t >= 1 && t <= 13) work.PlaceFirst(b, std::array{2 * d(t - 1), 3 * d(t - 1), 4 * d(t - 1)});

    // A balance with cents also gets the first suggestion plus those cents, unless the balance
    // is near a whole denomination.
    const float whole = std::floor(q[0]);
    bool matches = false;
    for (int j = 1; j <= 13; ++j) matches = matches || whole == r(d(j));
    if (matches) {
        work.Tidy(1);
        SortPassQuickCash(q);
    } else if (q[1] != 0 && q[0] != 0) {
        // In the example 13 + 12.35 - 12 gives 13.35, which brings back a whole 1.00 in change.
        // The last place is overwritten even when it is filled.
        q[6] = r(static_cast<double>(q[1]) + q[0] - whole);
        work.Tidy(3);
        SortPassQuickCash(q);
    }
    return q;
}
