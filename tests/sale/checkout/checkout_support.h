#pragma once
// A register taking payment in a fresh data folder: en_US numbers, the stored (Danish) terms,
// customer 1 "Ann" without debt, the product "Mug" (12.50, tax code 0, 10 in stock, 2 points)
// and invoice 0 as the current sale. The sale office and the gift-card service are scripted;
// the tender's windows are answered through the test driver.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "resources/number_pad.h"
#include "resources/tender_windows.h"
#include "sale/office.h"
#include "sale/ringup/ringup_support.h"
#include "sale/sales_io.h"
#include "store/customers.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "store/invoices.h"
#include "support/test_support.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "tender/pay_type_rules.h"
#include "tender/payments.h"

// The sale office: "Select Customer" picks Customer; 0 is Cancel.
class CScriptedOffice : public CSaleOffice {
public:
    uint16_t Customer = 0;

    bool ChooseCustomer(const std::string&, uint16_t& customer, bool) override {
        if (Customer == 0) return false;
        customer = Customer;
        return true;
    }
};

// The gift cards: every gift card line sells card 7; what is settled and taken back is noted.
class CScriptedCards : public CCardService {
public:
    int SellCancels = 0;  // how many sells the cashier cancels
    int Sells = 0;
    std::vector<std::pair<uint16_t, double>> Unloads;
    std::vector<bool> Settles;  // whether the sale was stored as given, in order
    bool SellGiftCards(CSaleRecord& sale) override {
        ++Sells;
        if (SellCancels > 0) {
            --SellCancels;
            return true;
        }
        for (CSaleItem& item : sale.Items)
            if (item.Kind == 9 && item.Product != 0) {
                item.GiftCard = 7;
                item.GiftCardLoaded = 1;
            }
        return false;
    }
    void SettleGiftCards(const CSaleRecord&, bool stored) override { Settles.push_back(stored); }
    GiftCardUnload UnloadGiftCards(CSaleRecord& sale) override {
        GiftCardUnload unloaded = GiftCardUnload::NoneLoaded;
        for (CSaleItem& item : sale.Items)
            if (item.Kind == 9 && item.Product != 0 && item.GiftCardLoaded && item.GiftCard != 0) {
                Unloads.push_back({item.GiftCard, GiftCardLineLoad(item)});
                item.GiftCardLoaded = 0;
                unloaded = GiftCardUnload::Unloaded;
            }
        return unloaded;
    }
};

class CheckoutTest : public RingUpTest {
protected:
    void SetUp() override {
        RingUpTest::SetUp();
        StartCustomerStore();
        Ann = AddCustomer("Ann");
        Mug = AddProduct("MUG", [](CProduct& p) {
            SetFieldText(p.Description, "Mug");
            p.Prices[0] = 12.50f;
            p.TaxID = 0;
            p.Stock = 10;
            p.Points = 2;
        });
        ReadInvoiceCount(InvoiceCount);
        CurrentSale = CSale();
        ASSERT_EQ(CurrentSale.NewInvoice(), 0);
        SetSaleOffice(&Office);
        SetCardService(&Cards);
        EXPECT_EQ(ChangeHead([](CHead& head) { head.MustEnterCashPaid = 0; }), 0);
        LocalSet.Cashier = 1;
        LocalSet.MustSelectSalesperson = 0;
        // A receipt printer that prints nothing by itself.
        SetFieldText(LocalSet.SlotDevice[0], "Receipt");
        for (auto& copies : LocalSet.Copies) copies = 0;
    }
    void TearDown() override {
        SetSaleOffice(nullptr);
        SetCardService(nullptr);
        CurrentSale = CSale();
        RingUpTest::TearDown();
    }

    // A line as the register rings it up.
    CSaleItem& Ring(int slot, uint16_t product, const std::string& item, float qty, float price, uint8_t points = 0,
                    uint8_t kind = 0) {
        CSaleItem& line = CurrentSale.Items[slot];
        line.Clear();
        line.Kind = kind;
        line.Product = product;
        line.Qty = qty;
        line.Price = price;
        line.Points = points;
        SetFieldText(line.ItemNumber, item);
        SetFieldText(line.Description, item);
        CurrentSale.CalcTotals();
        return line;
    }
    CSaleItem& RingMugs(float qty = 2) { return Ring(0, Mug, "Mug", qty, 12.50f, 2); }
    void ForAnn() {
        CurrentSale.Customer = Ann;
        CurrentSale.CalcTotals();
    }
    static CCustomer Stored(uint16_t id) {
        CCustomer c;
        EXPECT_TRUE(c.ReadById(id));
        return c;
    }
    std::vector<uint8_t> Payments() const { return ReadBytes(DataPath("Pymnt.tlr")); }
    static CPayment PaymentAt(const std::vector<uint8_t>& file, int n) {
        return ValueAt<CPayment>(file, PaymentOffset(n));
    }
    // Types the amount on the number pad (cash-register style: digits of the cents) and OK.
    static void OnPad(CUiDriver& driver, const std::string& cents) {
        driver.OnDialog(IDD_NUMBERPAD, [cents](CWindowProbe& d) {
            for (char c : cents) d.Click(IDC_NP_DIGIT0 + (c - '0'));
            d.Click(IDOK);
        });
    }
    // Answers "Paytype Select" with the pay type's button (cash back and quick pay of the exact
    // amount have their own), noting the exact amount it showed; kPayNone is Cancel.
    void OnPayType(CUiDriver& driver, uint8_t payType) {
        driver.OnDialog(IDD_PAYTYPE_SELECT, [this, payType](CWindowProbe& d) {
            ExactShown.push_back(d.Text(IDC_PTS_EXACT));
            if (payType == kPayNone) {
                d.Click(IDCANCEL);
            } else if (payType == kPayCashBack) {
                d.Click(IDC_PTS_CASHBACK);
            } else if (payType == kPayQuick) {
                d.Click(IDC_PTS_EXACT);
            } else {
                CHead head;
                {
                    std::lock_guard lock(HeadMutex);
                    head = Head;
                }
                const CPayTypeButtons buttons = AssignPayTypeButtons(head, 1);
                for (int n = 0; n < kPayTypeButtons; ++n)
                    if (buttons[n].PayType == payType) {
                        d.Click(IDC_PTS_PAYTYPE + n);
                        return;
                    }
                ADD_FAILURE() << "no button pays by " << int(payType);
                d.Click(IDCANCEL);
            }
        });
    }
    void OnPayTypes(CUiDriver& driver, std::initializer_list<uint8_t> payTypes) {
        for (uint8_t payType : payTypes) OnPayType(driver, payType);
    }
    // Ann's credit: a payment on account, not applied to a sale, and her balance with it.
    void GiveAnnCredit(float amount) {
        CPayment credit;
        credit.PayType = 1;
        credit.CustomerId = Ann;
        credit.Amount = amount;
        ASSERT_FALSE(credit.Add());
        CustomerAddToBalance(Ann, -amount);
    }

    CScriptedOffice Office;
    CScriptedCards Cards;
    std::vector<std::string> ExactShown;  // by "Paytype Select", in order
    uint16_t Ann = 0;
    uint16_t Mug = 0;
};

// Another register holding invoice 0 in a process of its own until it is destroyed.
class CHoldingRegister : public CHeldInChild {
public:
    CHoldingRegister() : CHeldInChild([] { return LoadSale(0); }) {}
};

// Registers on the data folder in child processes, three at a time, each running work(its seed)
// until all three are killed together at a random moment; after(round) then looks at what they
// left, for each of rounds, until a round fails.
inline void KillRegistersAtRandom(uint32_t seed, int rounds, const std::function<void(uint32_t)>& work,
                                  const std::function<void(int round)>& after) {
    std::mt19937 random(seed);
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        std::vector<std::function<void()>> registers;
        for (int r = 0; r < 3; ++r) registers.push_back([&work, child = random()] { work(child); });
        const auto moment = static_cast<unsigned>(20000 + random() % 180000);
        (void)RunKilledTogether(registers, {moment, moment, moment});
        after(round);
    }
}
