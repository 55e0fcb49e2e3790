// The program's start on the store's header and defaults records.
#include <cstring>
#include <vector>

#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/payments.h"
#include "support/startup_support.h"
#include "support/test_support.h"
#include "tender/giftcards.h"

namespace {

constexpr size_t kDefaultsRecordSize = 1468;

// Points the program at the test's folder and blanks the local settings, so that each start works
// from the files a test has laid down.
class StartupFilesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetProgramFolder(Root);
        LocalSet = CLocalSet();
    }
    void TearDown() override {
        SetProgramFolder("");
        DataFolderTest::TearDown();
    }
};

TEST_F(StartupFilesTest, StartUpLoadsTheDefaultsRecord) {
    // A marker value: if the start replaced the record in memory with fresh defaults, the 1 would
    // be gone.
    GlobalSettings.ListWidths[0][0] = 1;
    EXPECT_EQ(RunStartup(), 0);
    EXPECT_EQ(FileSize(Data + "Defaults.tlr"), static_cast<int64_t>(kDefaultsRecordSize));
    EXPECT_EQ(GlobalSettings.ListWidths[0][0], 1) << "a missing file takes the record in memory";
}

TEST_F(StartupFilesTest, StartUpEndsWhenTheHeaderRecordIsNotOurs) {
    CHead record;
    record.ApplyForcedValues();
    // Set after the forced values, so that call cannot overwrite the version under test.
    record.Version = 10.5f;
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    WriteBytes(Data + "Retail.pos", bytes);
    MessageBoxRecorder boxes(IDYES);
    EXPECT_NE(RunStartup(), 0);
    // Two boxes are expected, in order: the reason, then the closing message. The count is
    // asserted because both are indexed below.
    ASSERT_EQ(boxes.Texts.size(), 2u);
    // rfind with position 0 matches only at the start of the text, so whatever follows the prefix
    // is left open.
    EXPECT_EQ(boxes.Texts[0].rfind("File version incompatable.", 0), 0u);
    EXPECT_EQ(boxes.Texts[1], "Can not open Header file. Closing.");
}

TEST_F(StartupFilesTest, StartUpSettlesWhatAStoppedRegisterLeftOnTheGiftCards) {
    // Stopped between marking the card and writing the payment's count: the payment's record
    // is there, so it stands, and the card is brought level with it.
    CGiftCard card{};
    card.Clear();
    card.Id = 1;
    SetFieldText(card.Number, "GC-7");
    card.Price = card.Balance = 10;
    // The mark carries payment number 0, the same number as the payment record written below; the
    // balance is still the full 10.
    card.Mark(kGiftCardMarkPayment, 0);
    const CGiftCardHeader cards{1.0f, 1, 2};
    std::vector<uint8_t> bytes(sizeof cards + sizeof card);
    std::memcpy(bytes.data(), &cards, sizeof cards);
    std::memcpy(bytes.data() + sizeof cards, &card, sizeof card);
    WriteBytes(Data + "Cards.tlr", bytes);
    CPaymentRecord payment;
    payment.PaymentNumber = 0;
    payment.PayType = kPayTypeGiftCard;
    payment.Amount = 4;
    SetFieldText(payment.Comment, "GC-7");
    // The header counts 0 payments although one record follows it, which is the state a stop
    // before the count was written leaves behind.
    const CPaymentHeader payments{kPaymentHeaderMark, 0};  // not counted yet
    bytes.assign(sizeof payments + sizeof payment, 0);
    std::memcpy(bytes.data(), &payments, sizeof payments);
    std::memcpy(bytes.data() + sizeof payments, &payment, sizeof payment);
    WriteBytes(Data + "Pymnt.tlr", bytes);

    MessageBoxRecorder boxes;
    EXPECT_EQ(RunStartup(), 0);
    // The card in memory still holds the balance of 10 and the mark set above, so the checks below
    // mean something only once this lookup has read the stored card again.
    ASSERT_EQ(card.FindByNumber("GC-7", false), 0);
    // 10 on the card less the payment of 4 leaves 6; taking the payment twice would give 2,
    // dropping it 10.
    EXPECT_FLOAT_EQ(card.Balance, 6);
    EXPECT_EQ(card.MarkKind, kGiftCardUnmarked);
}

}  // namespace
