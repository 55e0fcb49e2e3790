// The gift card file: selling, loading, redeeming and taking back, byte for byte, and two
// registers spending one card at once.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/sale_record.h"
#include "resources/giftcards.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"

namespace {

class GiftCardTest : public DataFolderTest {
protected:
    // The number window answers each ask with the next number, noting its caption and the
    // value it shows; kCancel answers Cancel.
    static constexpr const char* kCancel = "";
    void Answer(std::initializer_list<std::string> numbers) {
        for (const std::string& number : numbers)
            Driver.OnDialog(IDD_GIFTCARD_NUMBER, [this, number](CWindowProbe& d) {
                Asked.push_back({d.Caption(), d.IsVisible(IDC_GCN_VALUE) ? d.Text(IDC_GCN_VALUE) : ""});
                if (number.empty()) {
                    d.Click(IDCANCEL);
                    return;
                }
                d.SetText(IDC_GCN_NUMBER, number);
                d.Click(IDOK);
            });
    }
    std::vector<uint8_t> Cards() const { return ReadBytes(DataPath("Cards.tlr")); }
    static CSaleItem& GiftLine(CSaleRecord& sale, int slot, float qty, float price) {
        CSaleItem& item = sale.Items[slot];
        item.Clear();
        item.Kind = 9;
        item.Product = 5;
        item.Qty = qty;
        item.Price = price;
        SetFieldText(item.ItemNumber, "GIFT");
        return item;
    }
    static CSaleRecord& Sale(CSaleRecord& sale, int32_t invoice) {
        sale.Clear();
        sale.InvoiceNumber = invoice;
        sale.Cashier = 1;
        sale.Customer = 3;
        return sale;
    }
    // A card holding balance, made through a sale.
    uint16_t CardWith(const std::string& number, float balance) {
        CSaleRecord sale;
        GiftLine(Sale(sale, 1), 0, 1, balance);
        Answer({number});
        EXPECT_EQ(CGiftCard{}.Sell(sale), 0);
        return sale.Items[0].GiftCard;
    }
    float StoredBalance(uint16_t id) {
        CGiftCard card{};
        EXPECT_EQ(card.FindById(id, false), 0);
        return card.Balance;
    }

    MessageBoxRecorder Boxes;
    CUiDriver Driver;
    std::vector<std::pair<std::string, std::string>> Asked;
};

TEST_F(GiftCardTest, AFirstSaleMakesTheFileAndALaterSaleLoadsTheSameCard) {
    auto sale = std::make_unique<CSaleRecord>();
    GiftLine(Sale(*sale, 41), 0, 1, 25.00f);
    Answer({"GC-1001"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].first, "Enter Gift Card to Purchase");
    EXPECT_EQ(Asked[0].second, "25.00");
    EXPECT_EQ(sale->Items[0].GiftCard, 1);
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 1);

    std::vector<uint8_t> bytes = Cards();
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(bytes[8 + 0], 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 2), 3);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 4), 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), 41);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 12), 0x41C80000u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 16), 0x41C80000u);
    EXPECT_EQ(TextAt(bytes, 8 + 20), "GC-1001");
    const std::vector<uint8_t> soldDate(bytes.begin() + 8 + 52, bytes.begin() + 8 + 64);

    // A later sale of the same number loads it: sold date, invoice and id stay.
    GiftLine(Sale(*sale, 42), 0, 1, 20.00f);
    Answer({"GC-1001"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    bytes = Cards();
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 12), 0x42340000u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 16), 0x42340000u);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 4), 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), 41);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8 + 52, bytes.begin() + 8 + 64), soldDate);

    // Numbers are compared with their case.
    EXPECT_EQ(CardWith("gc-1001", 5), 2);
    EXPECT_TRUE(Boxes.Texts.empty());
}

TEST_F(GiftCardTest, EveryNumberIsAskedFirstSoACancelLoadsNothing) {
    auto sale = std::make_unique<CSaleRecord>();
    Sale(*sale, 7);
    GiftLine(*sale, 0, 1, 25.00f);
    GiftLine(*sale, 1, 1, 10.00f);
    Answer({"A1", kCancel});
    EXPECT_EQ(CGiftCard{}.Sell(*sale), 1);
    EXPECT_EQ(Asked.size(), 2u);
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 0);
    std::vector<CGiftCard> cards;
    ASSERT_TRUE(ReadGiftCards(cards));
    EXPECT_TRUE(cards.empty());

    // Both given: both loaded; finishing again loads neither twice.
    Answer({"A1", "B2"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    Asked.clear();
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    EXPECT_TRUE(Asked.empty());
    EXPECT_FLOAT_EQ(StoredBalance(sale->Items[0].GiftCard), 25);
    EXPECT_FLOAT_EQ(StoredBalance(sale->Items[1].GiftCard), 10);
}

TEST_F(GiftCardTest, ALineLoadsQuantityTimesPriceAndAReturnLineLoadsNothing) {
    auto sale = std::make_unique<CSaleRecord>();
    Sale(*sale, 7);
    GiftLine(*sale, 0, 2, 25.00f);
    GiftLine(*sale, 1, -1, 25.00f);
    GiftLine(*sale, 2, 0, 25.00f);
    Answer({"Q2"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    EXPECT_EQ(Asked.size(), 1u) << "only the line that loads asks";
    EXPECT_FLOAT_EQ(StoredBalance(sale->Items[0].GiftCard), 50);
    EXPECT_EQ(sale->Items[1].GiftCard, 0);
    EXPECT_FLOAT_EQ(GiftCardLineLoad(sale->Items[0]), 50);
}

TEST_F(GiftCardTest, RedeemTakesWhatTheStoredBalanceHoldsInCents) {
    struct Case {
        const char* name;
        float balance;
        double spent;  // before the case
        double asked;
        double taken;
        float left;
    };
    const Case kCases[] = {
        {"more than it holds", 25, 0, 30, 25, 0},
        {"part of it", 25, 0, 10, 10, 15},
        {"a give-back", 25, 0, -10, -10, 35},
        {"an empty card", 5, 5, 5, 0, 0},
        {"a card below 0", 5, 15, 5, 0, -10},
    };
    int n = 0;
    for (const Case& c : kCases) {
        const uint16_t id = CardWith("R" + std::to_string(++n), c.balance);
        CGiftCard card{};
        ASSERT_EQ(card.FindById(id, false), 0);
        if (c.spent > 0) {
            ASSERT_EQ(card.Unload(c.spent), 0) << c.name;
        }
        EXPECT_DOUBLE_EQ(card.Redeem(c.asked), c.taken) << c.name;
        EXPECT_FLOAT_EQ(StoredBalance(id), c.left) << c.name;
        EXPECT_FLOAT_EQ(card.Balance, c.left) << c.name << ": the record holds the card as stored";
    }

    const uint16_t dimes = CardWith("DIMES", 1.00f);
    for (int i = 0; i < 10; ++i) {
        CGiftCard card{};
        ASSERT_EQ(card.FindById(dimes, false), 0);
        EXPECT_DOUBLE_EQ(card.Redeem(0.10), 0.10f);
    }
    const std::vector<uint8_t> bytes = Cards();
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 76 * (dimes - 1) + 16), 0u) << "exactly 0, no float crumbs";
}

TEST_F(GiftCardTest, TwoRegistersSpendingOneCardTakeItsBalanceOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const uint16_t id = CardWith("SHARED", 15);
    const std::string taken = ProcessTempPath("giftcard-taken");
    auto spend = [&](int which) {
        return [&, which]() {
            const double got = CardService().RedeemGiftCard("SHARED", 10);
            WriteText(taken + std::to_string(which), std::to_string(static_cast<int>(got * 100)));
            return 0;
        };
    };
    const auto codes = RunTogether(spend(1), spend(2));
    EXPECT_EQ(codes, (std::pair<int, int>{0, 0}));
    std::vector<int> amounts = {std::stoi(ReadText(taken + "1")), std::stoi(ReadText(taken + "2"))};
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<int>{500, 1000}));
    EXPECT_FLOAT_EQ(StoredBalance(id), 0);
    std::remove((taken + "1").c_str());
    std::remove((taken + "2").c_str());
}

TEST_F(GiftCardTest, TakingALoadBackLowersPriceAndBalance) {
    const uint16_t id = CardWith("BACK", 25);
    EXPECT_TRUE(CardService().UnloadGiftCard(id, 25));
    CGiftCard card{};
    ASSERT_EQ(card.FindById(id, false), 0);
    EXPECT_FLOAT_EQ(card.Price, 0);
    EXPECT_FLOAT_EQ(card.Balance, 0);
    EXPECT_FALSE(CardService().UnloadGiftCard(99, 25));
    EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{"This Gift Card couldn't be found to update."}));
}

TEST_F(GiftCardTest, AFullFileRefusesANewCardAndLoadsNothing) {
    CardWith("OLD", 5);
    for (const uint16_t at : {4, 6}) {  // count, then next id
        std::vector<uint8_t> bytes = Cards();
        std::vector<uint8_t> full = bytes;
        full[at] = 0xFF;
        full[at + 1] = 0xFF;
        if (at == 4) full.resize(8 + 76 * size_t{65535}, 0);  // a count the file's length holds
        WriteBytes(DataPath("Cards.tlr"), full);
        auto sale = std::make_unique<CSaleRecord>();
        GiftLine(Sale(*sale, 9), 0, 1, 10);
        Answer({"NEW"});
        Boxes.Texts.clear();
        EXPECT_EQ(CGiftCard{}.Sell(*sale), 1) << at;
        EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{kGiftCardFileFull})) << at;
        EXPECT_EQ(sale->Items[0].GiftCard, 0) << at;
        WriteBytes(DataPath("Cards.tlr"), bytes);
    }
}

TEST_F(GiftCardTest, LookUpsTellWhatTheyMissOnlyWhenAsked) {
    CGiftCard card{};
    EXPECT_EQ(card.FindByNumber("NONE", false), 1);
    EXPECT_TRUE(Boxes.Texts.empty());
    EXPECT_EQ(card.FindByNumber("NONE", true), 1);
    EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{"This Gift Card couldn't be found."}));
    EXPECT_EQ(FileSize(DataPath("Cards.tlr")), 8) << "a missing file is made empty";
    EXPECT_TRUE(CardService().FindGiftCard("NONE", false));
    CardWith("HERE", 10);
    EXPECT_FALSE(CardService().FindGiftCard("HERE", false));
}

TEST_F(GiftCardTest, AnEditIsRefusedWhenTheCardChangedMeanwhileOrItsNumberIsTaken) {
    const uint16_t id = CardWith("EDIT", 20);
    CardWith("OTHER", 5);
    CGiftCard seen{};
    ASSERT_EQ(seen.FindById(id, false), 0);
    CGiftCard edited = seen;
    edited.Balance = 18;
    SetFieldText(edited.Number, "OTHER");
    EXPECT_EQ(edited.UpdateIfUnchanged(seen), 3);
    SetFieldText(edited.Number, "EDIT2");
    CGiftCard spender{};
    ASSERT_EQ(spender.FindById(id, false), 0);
    EXPECT_DOUBLE_EQ(spender.Redeem(4), 4);
    EXPECT_EQ(edited.UpdateIfUnchanged(seen), 2);
    EXPECT_FLOAT_EQ(StoredBalance(id), 16);
    ASSERT_EQ(seen.FindById(id, false), 0);
    EXPECT_EQ(edited.UpdateIfUnchanged(seen), 0);
    CGiftCard stored{};
    EXPECT_EQ(stored.FindByNumber("EDIT2", false), 0);
    EXPECT_FLOAT_EQ(stored.Balance, 18);
}

}  // namespace
