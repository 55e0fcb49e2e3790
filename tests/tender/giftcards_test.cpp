// The gift card file: selling, loading, paying and taking back, byte for byte; two registers
// spending one card at once; the marks a stopped register leaves and the mend that settles
// them; and cards that a damaged header count hides.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "resources/giftcards.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/recovery.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "tender/giftcards.h"

namespace {

// Cards lie one after another behind an 8 byte header, so the card in place n starts at 8 + 76 *
// (n - 1): the first at 8, the second at 84. The header holds the float 1.0 in bytes 0 to 3, the
// card count at 4 and the next id at 6, both 16 bits wide.
constexpr size_t kHeader = 8;
constexpr size_t kCard = 76;

// A sale reaches a card in two steps: Sell asks the numbers, marks the cards with the invoice and
// flags the lines, and SettleGiftCards later turns the mark into a load or drops it. The helpers
// build sales and run those steps, or write the state between them straight into the file. Tests
// then compare raw bytes or a card read anew with what should stand.
class GiftCardTest : public DataFolderTest {
protected:
    // The number window answers each ask with the next number, noting its caption and the
    // value it shows; kCancel answers Cancel.
    static constexpr const char* kCancel = "";
    // Answers must be queued before the call that opens the window. Each handler holds its own
    // copy of the number, because it runs after Answer has returned and the list's strings are
    // gone.
    void Answer(std::initializer_list<std::string> numbers) {
        for (const std::string& number : numbers)
            Driver.OnDialog(IDD_GIFTCARD_NUMBER, [this, number](CWindowProbe& d) {
                // The ask is noted before a button is clicked, so a cancelled window counts in
                // Asked as well.
                Asked.push_back({d.Caption(), d.IsVisible(IDC_GCN_VALUE) ? d.Text(IDC_GCN_VALUE) : ""});
                if (number.empty()) {
                    d.Click(IDCANCEL);
                    return;
                }
                d.SetText(IDC_GCN_NUMBER, number);
                d.Click(IDOK);
            });
    }
    // This is a snapshot of the file; bytes taken before a sale is stored don't follow the change
    // and must be read again.
    std::vector<uint8_t> Cards() const { return ReadBytes(DataPath("Cards.tlr")); }
    // The slot is cleared first, so a reused line keeps no card id or loaded flag from its former
    // sale. The line is returned so that a caller can name a stored card on it, which makes Sell
    // skip the number window.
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
    // This clears the record, so it has to run before GiftLine fills any line. In
    // GiftLine(Sale(...), ...) the inner call guarantees that order.
    static CSaleRecord& Sale(CSaleRecord& sale, int32_t invoice) {
        sale.Clear();
        sale.InvoiceNumber = invoice;
        sale.Cashier = 1;
        sale.Customer = 3;
        return sale;
    }
    // The sale as its finish stores it, then its cards settled.
    static void StoreFinished(CSaleRecord& sale) {
        // Open must be 0 before the cards are settled: with the sale still open, the marks would
        // be dropped and nothing loaded.
        sale.Open = 0;
        SettleGiftCards(sale, true);
    }
    // A card holding balance, sold and stored.
    uint16_t CardWith(const std::string& number, float balance) {
        auto sale = std::make_unique<CSaleRecord>();
        GiftLine(Sale(*sale, 1), 0, 1, balance);
        Answer({number});
        // EXPECT is used because the ASSERT macros can't stand in a function that returns a value;
        // after a failure the helper goes on and returns whatever id the line holds.
        EXPECT_EQ(CGiftCard{}.Sell(*sale), 0);
        StoreFinished(*sale);
        return sale->Items[0].GiftCard;
    }
    // Reads the card from the file again, so a test sees what was stored and not its own copy. The
    // false keeps a miss from showing a message.
    static CGiftCard Stored(uint16_t id) {
        CGiftCard card{};
        EXPECT_EQ(card.FindById(id, false), 0);
        return card;
    }
    // A gift card payment of amount from the card; 0 when posted.
    static int Pay(const std::string& number, float amount, int32_t invoice = 1) {
        CPaymentRecord payment;
        payment.PayType = kPayTypeGiftCard;
        payment.InvoiceNumber = invoice;
        payment.Amount = amount;
        SetFieldText(payment.Comment, number);
        return CGiftCard::Redeem(payment);
    }
    // A stored invoice with one gift card line of card, finished or open; its number.
    static int32_t StoredSale(uint16_t card, float load, bool finished) {
        ReadInvoiceCount(InvoiceCount);
        auto sale = std::make_unique<CSaleRecord>();
        const int32_t n = sale->NewInvoice();
        EXPECT_GE(n, 0);
        GiftLine(*sale, 0, 1, load).GiftCard = card;
        sale->Items[0].GiftCardLoaded = 1;
        sale->Open = finished ? 0 : 1;
        sale->Balance = 0;
        EXPECT_GE(finished ? sale->Store() : sale->Save(), 0);
        return n;
    }
    // Puts a mark on the stored card as a stopped register leaves it.
    void MarkStored(uint16_t id, uint8_t kind, int32_t record, float balance) {
        std::vector<uint8_t> bytes = Cards();
        // The place is worked out from the id, which holds while ids were given in file order: id
        // 2 gives 8 + 76 = 84.
        const size_t at = kHeader + kCard * (id - 1);
        CGiftCard card;
        std::memcpy(&card, bytes.data() + at, sizeof card);
        // Makes sure the record at that place is the wanted card before it is overwritten. A
        // failure leaves this helper only, and the calling test runs on.
        ASSERT_EQ(card.Id, id);
        card.Mark(kind, record);
        card.Balance = balance;
        std::memcpy(bytes.data() + at, &card, sizeof card);
        WriteBytes(DataPath("Cards.tlr"), bytes);
    }

    // Message texts gather here for the whole test, so a test that checks a single step clears
    // Texts just before it.
    MessageBoxRecorder Boxes;
    CUiDriver Driver;
    std::vector<std::pair<std::string, std::string>> Asked;
};

TEST_F(GiftCardTest, ASoldCardIsMarkedWithTheSaleAndTakesItsLoadWhenTheSaleIsStored) {
    auto sale = std::make_unique<CSaleRecord>();
    GiftLine(Sale(*sale, 41), 0, 1, 25.00f);
    Answer({"GC-1001"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].first, "Enter Gift Card to Purchase");
    EXPECT_EQ(Asked[0].second, "25.00");
    EXPECT_EQ(sale->Items[0].GiftCard, 1);
    // The flag is set as soon as the card is marked, although the card holds no money yet; it says
    // that this line's load belongs to the card.
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 1);

    // The first sale into a new folder makes the file: a card marked with invoice 41 that holds
    // nothing until the sale is stored finished.
    std::vector<uint8_t> bytes = Cards();
    ASSERT_EQ(bytes.size(), kHeader + kCard);
    // Read low byte first: 00 00 80 3F is the float 1.0, then a count of 1 and a next id of 2.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0x02, 0x00}));
    EXPECT_EQ(bytes[8 + 0], 1);
    EXPECT_EQ(bytes[8 + 1], kGiftCardMarkInvoice);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 2), 3);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 4), 1);
    // The marking invoice is split: its low 16 bits are here and its high 16 bits at offset 50.
    // Offset 8 holds the full number of the sale that first sold the card.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 6), 41);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), 41);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 12), 0u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 16), 0u);
    EXPECT_EQ(TextAt(bytes, 8 + 20), "GC-1001");
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 50), 0);

    StoreFinished(*sale);
    bytes = Cards();
    // Compared as bit patterns, so the stored float must be exact: 0x41C80000 is 25.0. Offset 12
    // is Price and offset 16 is Balance, and a load raises both.
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 12), 0x41C80000u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 16), 0x41C80000u);
    EXPECT_EQ(bytes[8 + 1], 0) << "no mark";
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 6), 0);
    const std::vector<uint8_t> soldDate(bytes.begin() + 8 + 52, bytes.begin() + 8 + 64);

    // A later sale of the same number loads it: sold date, invoice and id stay.
    GiftLine(Sale(*sale, 70000), 0, 1, 20.00f);
    Answer({"GC-1001"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    bytes = Cards();
    // 70000 doesn't fit in 16 bits: the low half is 4464 and the high half is 1. Invoice 41 alone
    // would not show whether the high half is stored.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 6), 70000 & 0xFFFF);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 50), 70000 >> 16);
    StoreFinished(*sale);
    bytes = Cards();
    ASSERT_EQ(bytes.size(), kHeader + kCard);
    // 0x42340000 is 45.0, the first 25 plus the 20 of this sale.
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 12), 0x42340000u);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 16), 0x42340000u);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8 + 4), 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 8), 41);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8 + 52, bytes.begin() + 8 + 64), soldDate);

    // Numbers are compared with their case.
    EXPECT_EQ(CardWith("gc-1001", 5), 2);
    EXPECT_TRUE(Boxes.Texts.empty());
}

TEST_F(GiftCardTest, ASaleStoredOpenLetsItsMarksGoWithoutALoad) {
    const uint16_t id = CardWith("KEEP", 10);
    Asked.clear();
    auto sale = std::make_unique<CSaleRecord>();
    GiftLine(Sale(*sale, 8), 0, 1, 15).GiftCard = id;
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    EXPECT_TRUE(Asked.empty()) << "a line that names a stored card asks nothing";
    EXPECT_TRUE(Stored(id).IsMarked(kGiftCardMarkInvoice, 8));
    // The sale's Open was never set to 0, so settling drops the mark and leaves out the 15: the
    // card stays at 10 instead of going to 25.
    SettleGiftCards(*sale, true);  // still open
    const CGiftCard card = Stored(id);
    EXPECT_EQ(card.MarkKind, kGiftCardUnmarked);
    EXPECT_FLOAT_EQ(card.Balance, 10);
    EXPECT_FLOAT_EQ(card.Price, 10);
}

TEST_F(GiftCardTest, EveryNumberIsAskedFirstSoACancelMarksNothing) {
    auto sale = std::make_unique<CSaleRecord>();
    Sale(*sale, 7);
    GiftLine(*sale, 0, 1, 25.00f);
    GiftLine(*sale, 1, 1, 10.00f);
    // The first number is accepted and the second ask is cancelled, which is the moment when a
    // routine that marked as it asked would leave A1 behind.
    Answer({"A1", kCancel});
    EXPECT_EQ(CGiftCard{}.Sell(*sale), 1);
    EXPECT_EQ(Asked.size(), 2u);
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 0);
    std::vector<CGiftCard> cards;
    // The file is checked as well as the sale: not even an empty card for A1 may have been added.
    ASSERT_TRUE(ReadGiftCards(cards));
    EXPECT_TRUE(cards.empty());

    // Both given: both loaded; selling again loads neither twice.
    Answer({"A1", "B2"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    StoreFinished(*sale);
    Asked.clear();
    // The lines are flagged as loaded, so Sell passes over them without asking, and with no mark
    // left the second settling adds nothing. The first card stays at 25, not 50.
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    SettleGiftCards(*sale, true);
    EXPECT_TRUE(Asked.empty());
    EXPECT_FLOAT_EQ(Stored(sale->Items[0].GiftCard).Balance, 25);
    EXPECT_FLOAT_EQ(Stored(sale->Items[1].GiftCard).Balance, 10);
}

TEST_F(GiftCardTest, ALineLoadsQuantityTimesPriceAndAReturnLineLoadsNothing) {
    auto sale = std::make_unique<CSaleRecord>();
    Sale(*sale, 7);
    // This line loads 2 * 25 = 50. The lines with quantity -1 and 0 load nothing, so a single
    // queued answer is enough for the three.
    GiftLine(*sale, 0, 2, 25.00f);
    GiftLine(*sale, 1, -1, 25.00f);
    GiftLine(*sale, 2, 0, 25.00f);
    Answer({"Q2"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    StoreFinished(*sale);
    EXPECT_EQ(Asked.size(), 1u) << "only the line that loads asks";
    EXPECT_FLOAT_EQ(Stored(sale->Items[0].GiftCard).Balance, 50);
    EXPECT_EQ(sale->Items[1].GiftCard, 0);
    EXPECT_FLOAT_EQ(GiftCardLineLoad(sale->Items[0]), 50);
}

// Paying takes two calls: GiftCardAvailable says how much of the asked amount the card can give,
// and Redeem checks the card again and posts it. Each case follows both, then the payment file and
// the card.
TEST_F(GiftCardTest, APaymentTakesWhatTheCardHoldsInCentsAndRecordsIt) {
    struct Case {
        const char* name;
        float balance;
        // Set by an edit, because a sale can't bring a card to 0 or below.
        float setTo;  // the balance an edit leaves before the case
        double asked;
        double available;
        float left;
    };
    const Case kCases[] = {
        {"more than it holds", 25, 25, 30, 25, 0},
        {"part of it", 25, 25, 10, 10, 15},
        {"a give-back", 25, 25, -10, -10, 35},
        {"an empty card", 5, 0, 5, 0, 0},
        {"a card below 0", 5, -10, 5, 0, -10},
    };
    int n = 0;
    int32_t payments = 0;
    for (const Case& c : kCases) {
        const std::string number = "R" + std::to_string(++n);
        const uint16_t id = CardWith(number, c.balance);
        CGiftCard card = Stored(id);
        card.Balance = c.setTo;
        ASSERT_EQ(card.Update(), 0) << c.name;
        const double available = GiftCardAvailable(number, c.asked);
        EXPECT_DOUBLE_EQ(available, c.available) << c.name;
        // With nothing available no payment is posted, so the payment count must not move for the
        // last two cases.
        if (available != 0) {
            ASSERT_EQ(Pay(number, static_cast<float>(available)), 0) << c.name;
            const std::vector<uint8_t> file = ReadBytes(DataPath("Pymnt.tlr"));
            // The count is raised inside this check, so the record just added is payments - 1 in
            // the lines below, which count from 0.
            EXPECT_EQ(ValueAt<int32_t>(file, 4), ++payments) << c.name;
            EXPECT_EQ(TextAt(file, PaymentOffset(payments - 1) + 60), number) << c.name;
            EXPECT_FLOAT_EQ(ValueAt<float>(file, PaymentOffset(payments - 1) + 20), available) << c.name;
        }
        EXPECT_FLOAT_EQ(Stored(id).Balance, c.left) << c.name;
        EXPECT_EQ(Stored(id).MarkKind, kGiftCardUnmarked) << c.name;
    }

    // More than the card holds (spent meanwhile on another register) records nothing.
    EXPECT_EQ(Pay("R2", 15.01f), 1);
    EXPECT_EQ(Pay("NONE", 1), 1);
    EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{kGiftCardExceedsBalance, kGiftCardNotFound}));
    EXPECT_EQ(ValueAt<int32_t>(ReadBytes(DataPath("Pymnt.tlr")), 4), payments);

    const uint16_t dimes = CardWith("DIMES", 1.00f);
    // 0.10 has no exact float form, so ten plain subtractions from 1.00 could leave a tiny rest.
    // The bit pattern 0 below also rules out a negative zero.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Pay("DIMES", 0.10f), 0);
    const std::vector<uint8_t> bytes = Cards();
    EXPECT_EQ(ValueAt<uint32_t>(bytes, kHeader + kCard * (dimes - 1) + 16), 0u) << "exactly 0, no float crumbs";
}

TEST_F(GiftCardTest, TwoRegistersSpendingOneCardTakeItsBalanceOnce) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const uint16_t id = CardWith("SHARED", 15);
    // Looking and paying are separate steps, so the other register can spend between them. Then
    // Redeem has to refuse, and this returns 1.
    auto spend = []() {
        const double available = GiftCardAvailable("SHARED", 10);
        return available > 0 && Pay("SHARED", static_cast<float>(available)) == 0 ? 0 : 1;
    };
    const auto codes = RunTogether(spend, spend);
    // Two outcomes are right. If the second looks after the first has paid, it is offered the
    // remaining 5 and both succeed; if both were offered 10, one is refused. Both failing gives a
    // sum of 2 and fails here.
    EXPECT_EQ(codes.first + codes.second, codes.first == 0 && codes.second == 0 ? 0 : 1);
    // Whatever each took, the card lost exactly what the payment file records.
    CPaymentFile file;
    ASSERT_EQ(file.Open(OpenFlags::ReadShared), 0);
    double paid = 0;
    for (int32_t n = 0; n < file.Count(); ++n) {
        CPaymentRecord payment;
        ASSERT_TRUE(file.Read(n, payment));
        paid += payment.Amount;
    }
    // At least one full payment of 10 must have gone through; the total is 10 or 15, depending on
    // the order.
    EXPECT_GE(paid, 10);
    EXPECT_FLOAT_EQ(Stored(id).Balance + static_cast<float>(paid), 15);
}

TEST_F(GiftCardTest, TakingASaleBackTakesItsLoadsOffMarkedUntilTheSaleIsStored) {
    auto sale = std::make_unique<CSaleRecord>();
    GiftLine(Sale(*sale, 4), 0, 1, 25);
    GiftLine(*sale, 1, 2, 5);
    // Both lines name one card, so it takes 25 + 2 * 5 = 35, and taking the sale back has to
    // remove both loads from it.
    Answer({"BACK", "BACK"});
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    StoreFinished(*sale);
    const uint16_t id = sale->Items[0].GiftCard;
    ASSERT_FLOAT_EQ(Stored(id).Balance, 35);
    ASSERT_EQ(UnloadGiftCards(*sale), GiftCardUnload::Unloaded);
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 0);
    EXPECT_EQ(sale->Items[1].GiftCardLoaded, 0);
    CGiftCard card = Stored(id);
    EXPECT_FLOAT_EQ(card.Price, 0);
    EXPECT_FLOAT_EQ(card.Balance, 0);
    // The money is already off the card, but the mark stays until the changed sale is stored, so
    // that a stop in between can still be settled from the invoice.
    EXPECT_TRUE(card.IsMarked(kGiftCardMarkInvoice, 4));
    // Open is still 0 from StoreFinished, yet nothing is loaded again, because the lines' loaded
    // flags were cleared by the unload.
    SettleGiftCards(*sale, true);
    card = Stored(id);
    EXPECT_EQ(card.MarkKind, kGiftCardUnmarked);
    EXPECT_FLOAT_EQ(card.Balance, 0);
    EXPECT_EQ(UnloadGiftCards(*sale), GiftCardUnload::NoneLoaded);

    // A card no longer on file has nothing to give back.
    GiftLine(*sale, 0, 1, 25).GiftCard = 99;
    sale->Items[0].GiftCardLoaded = 1;
    // The missing card is told, but it doesn't stop the unload: the flag is cleared, so the line
    // no longer claims a load.
    EXPECT_EQ(UnloadGiftCards(*sale), GiftCardUnload::Unloaded);
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 0);
    EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{kGiftCardNotFoundToUpdate}));
    SettleGiftCards(*sale, true);

    // A card another register's finish holds marked is not taken back, and neither is any.
    sale->Items[0].GiftCardLoaded = 1;
    sale->Items[0].GiftCard = id;
    MarkStored(id, kGiftCardMarkPayment, 0, 0);  // and the payment file holds no payment 0
    {
        CFile payments;  // that register adds a payment meanwhile
        // Held exclusively, the payment file can't be read, so there is no way to tell whether the
        // marking payment stands, and the card must count as busy.
        ASSERT_TRUE(payments.Open(DataPath("Pymnt.tlr"), CFile::modeReadWrite | CFile::modeCreate | CFile::shareExclusive));
        // A low bound ends the wait for the held file soon. The checks before it is put back are
        // EXPECTs, so 30000 is restored even when one fails.
        SetSharingRetryBound(50);
        Boxes.Texts.clear();
        EXPECT_EQ(UnloadGiftCards(*sale), GiftCardUnload::Refused);
        SetSharingRetryBound(30000);
    }
    // The flag has to stay after a refusal, or the line would lose its claim on a load that is
    // still on the card.
    EXPECT_EQ(sale->Items[0].GiftCardLoaded, 1);
    EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{kGiftCardBusy}));
    EXPECT_TRUE(Stored(id).IsMarked(kGiftCardMarkPayment, 0));
}

TEST_F(GiftCardTest, AFullFileRefusesANewCardAndMarksNothing) {
    CardWith("OLD", 5);
    // Both fields are 16 bits wide, so two 0xFF bytes make 65535, the highest value. Either one at
    // its limit must refuse a new card.
    for (const uint16_t at : {4, 6}) {  // count, then next id
        std::vector<uint8_t> bytes = Cards();
        std::vector<uint8_t> full = bytes;
        full[at] = 0xFF;
        full[at + 1] = 0xFF;
        if (at == 4) full.resize(kHeader + kCard * size_t{65535}, 0);  // a count the file's length holds
        WriteBytes(DataPath("Cards.tlr"), full);
        auto sale = std::make_unique<CSaleRecord>();
        GiftLine(Sale(*sale, 9), 0, 1, 10);
        Answer({"NEW"});
        Boxes.Texts.clear();
        EXPECT_EQ(CGiftCard{}.Sell(*sale), 1) << at;
        EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{kGiftCardFileFull})) << at;
        EXPECT_EQ(sale->Items[0].GiftCard, 0) << at;
        EXPECT_EQ(Cards(), full) << at;
        // The one-card file is put back, so the second round meets a full next id with an ordinary
        // count.
        WriteBytes(DataPath("Cards.tlr"), bytes);
    }
}

TEST_F(GiftCardTest, LookUpsTellWhatTheyMissOnlyWhenAsked) {
    CGiftCard card{};
    EXPECT_EQ(card.FindByNumber("NONE", false), 1);
    EXPECT_TRUE(Boxes.Texts.empty());
    EXPECT_EQ(card.FindByNumber("NONE", true), 1);
    EXPECT_EQ(Boxes.Texts, (std::vector<std::string>{"This Gift Card couldn't be found."}));
    // The look-ups above ran in a folder without a card file, and 8 bytes is the header alone.
    EXPECT_EQ(FileSize(DataPath("Cards.tlr")), 8) << "a missing file is made empty";
    EXPECT_EQ(GiftCardAvailable("NONE", 5), 0);
    CardWith("HERE", 10);
    EXPECT_EQ(card.FindByNumber("HERE", false), 0);
}

TEST_F(GiftCardTest, AnEditIsRefusedWhenTheCardChangedMeanwhileAndKeepsAMark) {
    const uint16_t id = CardWith("EDIT", 20);
    CardWith("OTHER", 5);
    CGiftCard seen = Stored(id);
    CGiftCard edited = seen;
    edited.Balance = 18;
    SetFieldText(edited.Number, "OTHER");
    // 3 means that another card already has the new number. The card on file is left as it was, so
    // the edit can be tried again with a different one.
    EXPECT_EQ(edited.UpdateIfUnchanged(seen), 3);
    SetFieldText(edited.Number, "EDIT2");
    ASSERT_EQ(Pay("EDIT", 4), 0);
    // seen still shows 20 while the payment has left 16, so the edit is refused with 2. Storing it
    // would have put the balance at 18 and undone the payment.
    EXPECT_EQ(edited.UpdateIfUnchanged(seen), 2);
    EXPECT_FLOAT_EQ(Stored(id).Balance, 16);

    // A sale marks the card while the window is open: the edit stands, the mark stays, and the
    // stored sale's load goes on top of the edited balance.
    seen = Stored(id);
    auto sale = std::make_unique<CSaleRecord>();
    GiftLine(Sale(*sale, 12), 0, 1, 10).GiftCard = id;
    ASSERT_EQ(CGiftCard{}.Sell(*sale), 0);
    // A mark set since seen was read doesn't count as a change. The edited copy carries no mark,
    // so the update has to keep the one on file, or the sale's load would be lost.
    EXPECT_EQ(edited.UpdateIfUnchanged(seen), 0);
    CGiftCard stored{};
    ASSERT_EQ(stored.FindByNumber("EDIT2", false), 0);
    EXPECT_FLOAT_EQ(stored.Balance, 18);
    EXPECT_TRUE(stored.IsMarked(kGiftCardMarkInvoice, 12));
    StoreFinished(*sale);
    // The edited 18 plus the sale's 10.
    EXPECT_FLOAT_EQ(Stored(id).Balance, 28);
}

// What a stopped register leaves, and what the mend makes of it from the files.
TEST_F(GiftCardTest, TheMendSettlesEachMarkFromTheRecordItNames) {
    ReadInvoiceCount(InvoiceCount);
    struct Case {
        const char* name;
        uint8_t kind;
        enum { FinishedSale, OpenSale, NoSale, StandingPayment, DeletedPayment, NoPayment, Unknown } record;
        float left;   // the balance after the mend; the card holds 10 and its mark leaves 5 out
        float price;
    };
    // Each card holds 10 with 5 still to settle. A finished sale adds it to balance and price,
    // giving 15 and 15; a standing payment takes it off the balance alone, giving 5 and 10. The
    // other marks just go.
    const Case kCases[] = {
        {"a finished sale's load", kGiftCardMarkInvoice, Case::FinishedSale, 15, 15},
        {"an open sale's", kGiftCardMarkInvoice, Case::OpenSale, 10, 10},
        {"an invoice not counted", kGiftCardMarkInvoice, Case::NoSale, 10, 10},
        {"a standing payment", kGiftCardMarkPayment, Case::StandingPayment, 5, 10},
        {"a deleted payment", kGiftCardMarkPayment, Case::DeletedPayment, 10, 10},
        {"a payment not counted", kGiftCardMarkPayment, Case::NoPayment, 10, 10},
        {"a mark no routine makes", 7, Case::Unknown, 10, 10},
    };
    int k = 0;
    std::vector<std::pair<uint16_t, const Case*>> marked;
    for (const Case& c : kCases) {
        const std::string number = "M" + std::to_string(++k);
        const uint16_t id = CardWith(number, 10);
        // A number beyond the few records made here, for the cases whose mark must name nothing on
        // file.
        int32_t record = 4711;
        if (c.record == Case::FinishedSale || c.record == Case::OpenSale)
            record = StoredSale(id, 5, c.record == Case::FinishedSale);
        if (c.record == Case::StandingPayment || c.record == Case::DeletedPayment) {
            CPaymentRecord payment;
            payment.PayType = kPayTypeGiftCard;
            payment.Amount = 5;
            SetFieldText(payment.Comment, number);
            if (c.record == Case::DeletedPayment) {
                // A deleted payment keeps its record and its amount of 5; pay type 0 and the note
                // show that it no longer counts.
                payment.PayType = 0;
                SetFieldText(payment.PaymentInfo, kDeletedPaymentNote);
            }
            // Add returns false when it succeeds, and the payment number is read from the record
            // afterwards.
            ASSERT_FALSE(payment.Add()) << c.name;
            record = payment.PaymentNumber;
        }
        MarkStored(id, c.kind, record, 10);
        marked.emplace_back(id, &c);
    }
    // One call settles the seven cards together, so a mark of one kind must not keep the mend from
    // reaching the next card.
    MendGiftCards();
    for (const auto& [id, c] : marked) {
        const CGiftCard card = Stored(id);
        EXPECT_EQ(card.MarkKind, kGiftCardUnmarked) << c->name;
        EXPECT_FLOAT_EQ(card.Balance, c->left) << c->name;
        EXPECT_FLOAT_EQ(card.Price, c->price) << c->name;
    }
    EXPECT_TRUE(Boxes.Texts.empty());
}

TEST_F(GiftCardTest, TheMendLeavesTheMarksOfASaleAnotherRegisterHolds) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const uint16_t id = CardWith("HELD", 10);
    const int32_t n = StoredSale(id, 5, true);
    MarkStored(id, kGiftCardMarkInvoice, n, 10);
    {
        // The invoice is locked from another process for the length of this block. The sale is
        // stored finished, so without that lock the mend would add the 5 at once.
        CHeldInChild other([n] {
            auto sale = std::make_unique<CSaleRecord>();
            sale->InvoiceNumber = n;
            return sale->TryLock();
        });
        ASSERT_TRUE(other.Held);
        MendGiftCards();
        EXPECT_TRUE(Stored(id).IsMarked(kGiftCardMarkInvoice, n)) << "its register may still be storing it";
    }
    // With the lock gone the same mark is settled from the invoice: 10 + 5 = 15.
    MendGiftCards();
    EXPECT_EQ(Stored(id).MarkKind, kGiftCardUnmarked);
    EXPECT_FLOAT_EQ(Stored(id).Balance, 15);
}

TEST_F(GiftCardTest, CardsBehindACountWrittenLowAreTakenBackOrKeptAndToldOnce) {
    CardWith("ONE", 1);
    CardWith("TWO", 2);
    const std::vector<uint8_t> two = Cards();
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool takenBack;
    };
    // Lowers the count from 2 to 1, so TWO is still in the file but lies behind the counted cards,
    // where a new card would otherwise be written.
    const auto lowered = [](std::vector<uint8_t>& bytes) { bytes[4] = 1; };
    const Case kCases[] = {
        {"a card behind the count", lowered, true},
        {"a blank record behind it", [&](std::vector<uint8_t>& bytes) {
             lowered(bytes);
             std::fill(bytes.begin() + kHeader + kCard, bytes.end(), 0);
         }, false},
        {"a card with a counted card's id", [&](std::vector<uint8_t>& bytes) {
             lowered(bytes);
             // Offset 4 of a card is its id. Set to 1 it repeats the id of ONE, and counting the
             // record would put two cards under one id.
             bytes[kHeader + kCard + 4] = 1;
         }, false},
    };
    for (const Case& c : kCases) {
        std::vector<uint8_t> bytes = two;
        c.damage(bytes);
        WriteBytes(DataPath("Cards.tlr"), bytes);
        Boxes.Texts.clear();
        auto sale = std::make_unique<CSaleRecord>();
        GiftLine(Sale(*sale, 5), 0, 1, 3);
        Answer({"THREE"});
        const int sold = CGiftCard{}.Sell(*sale);
        const std::vector<uint8_t> after = Cards();
        // Nothing stored is written over.
        ASSERT_GE(after.size(), bytes.size()) << c.name;
        // The header is left out of the comparison because the count may rightly change; the
        // stored cards must keep their bytes, and a new one may only follow them.
        EXPECT_TRUE(std::equal(bytes.begin() + kHeader, bytes.end(), after.begin() + kHeader)) << c.name;
        const std::string path = DataPath("Cards.tlr");
        if (c.takenBack) {
            EXPECT_EQ(sold, 0) << c.name;
            EXPECT_EQ(Boxes.Texts, std::vector<std::string>{CountRecoveredText(path, 1, 1)}) << c.name;
            // The count goes from 1 to 2 with TWO taken back, then to 3 with the new card.
            EXPECT_EQ(ValueAt<uint16_t>(after, 4), 3) << c.name;
            EXPECT_EQ(sale->Items[0].GiftCard, 3) << c.name;
            Boxes.Texts.clear();
            std::vector<CGiftCard> cards;
            ASSERT_TRUE(ReadGiftCards(cards));
            EXPECT_EQ(cards.size(), 3u) << c.name;
            ASSERT_EQ(Pay("TWO", 2), 0) << c.name;
            EXPECT_TRUE(Boxes.Texts.empty()) << c.name << ": told once";
        } else {
            EXPECT_EQ(sold, 1) << c.name;
            EXPECT_EQ(Boxes.Texts, std::vector<std::string>{CountRefusedText(path, 1, 1)}) << c.name;
            // Here the header is compared too: after a refusal the low count stays, so the record
            // behind it is neither counted nor lost.
            EXPECT_EQ(after, bytes) << c.name;
            // A card that is counted still pays.
            Boxes.Texts.clear();
            EXPECT_EQ(Pay("ONE", 1), 0) << c.name;
        }
    }
}

TEST_F(GiftCardTest, ANextIdWrittenLowNeverGivesAStoredCardsId) {
    CardWith("ONE", 1);
    CardWith("TWO", 2);
    std::vector<uint8_t> bytes = Cards();
    // Next id is set back to 1, which ONE already has. The new card must get 3, one above the
    // highest stored id, and the header must then read 4.
    bytes[6] = 1;
    bytes[7] = 0;
    WriteBytes(DataPath("Cards.tlr"), bytes);
    EXPECT_EQ(CardWith("THREE", 3), 3);
    EXPECT_EQ(ValueAt<uint16_t>(Cards(), 6), 4);
}

}  // namespace
