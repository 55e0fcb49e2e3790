// The card program's exchange folder and one card transaction through it, against a stand-in
// card program that answers in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "card_program_stub.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "tender/card_trans.h"
#include "tender/pccharge.h"
#include "tender_fixture.h"

namespace fs = std::filesystem;

namespace {

// Keeps what a transaction writes to its display lines. Status keeps the whole sequence, the other
// two only the last text. The "-" they start with tells a line that was not written from one that
// was written empty.
struct CRecordedLines : CCardTransLines {
    std::vector<std::string> Status;
    std::string Address = "-", CardCode = "-";
    void SetStatusLine(const std::string& text) override { Status.push_back(text); }
    void SetAddressLine(const std::string& text) override { Address = text; }
    void SetCardCodeLine(const std::string& text) override { CardCode = text; }
};

class CardLinkTest : public TenderWindowTest {
protected:
    void SetUp() override {
        TenderWindowTest::SetUp();
        SetMessageBoxHandler(nullptr);  // the driver answers them
        Folder = Data + "pcc/";
        fs::create_directories(Folder);
        // The folder must end in a slash, because file names are appended to it directly; the same
        // path without the slash is refused in
        // AnUnsetFolderOrUserIdKeepsCardDataOutOfTheCurrentFolder.
        SetFieldText(LocalSet.CardFolder, Folder);
        SetFieldText(LocalSet.CardUserId, "User1");
        PCChargeSettings = CPCChargeSet();
        SetFieldText(PCChargeSettings.ProcessorId, "ABC");
        SetFieldText(PCChargeSettings.MerchantNumber, "998877");
        // Save returns 2 and creates nothing when PPC.tlr is missing, so WriteDefaults goes first.
        ASSERT_EQ(PCChargeSettings.WriteDefaults(), 0);
        ASSERT_EQ(PCChargeSettings.Save(), 0);
    }
    void TearDown() override {
        // PCChargeSettings and LocalSet are globals that outlive the test; without the reset the
        // next test would start with this folder, user id and time-out.
        PCChargeSettings = CPCChargeSet();
        LocalSet.SetDefaults();
        TenderWindowTest::TearDown();
    }
    // Changes the object in memory and the saved file together, so the two cannot disagree. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void SetTimeout(int16_t seconds) {
        PCChargeSettings.TimeoutSeconds = seconds;
        ASSERT_EQ(PCChargeSettings.Save(), 0);
    }
    static void FillSale(CCardTrans& trans) {
        SetFieldText(trans.Command, "1");
        SetFieldText(trans.AccountNumber, "4111111111111111");
        SetFieldText(trans.Expiry, "1227");
        SetFieldText(trans.ManualFlag, "0");
        SetFieldText(trans.Amount, "25.00");
        SetFieldText(trans.CardCode, "123");
        // The ampersand and angle brackets are there to be escaped, while the apostrophe is
        // expected to pass unchanged.
        SetFieldText(trans.Cardholder, "O'Neil & Sons <Ltd>");
        SetFieldText(trans.PostalCode, "8000");
        SetFieldText(trans.Street, "Main St 1");
        SetFieldText(trans.TicketNumber, "7");
        SetFieldText(trans.PresentFlag, "1");
        SetFieldText(trans.TaxExempt, "1");
    }
    // Counts the calls of one sound from index Mark on. A test that runs several cases sets Mark
    // to the current call count before each, otherwise sounds of earlier cases would be counted
    // again.
    int Sounds(const std::string& what) const {
        int n = 0;
        const auto calls = Sound.Calls();
        for (size_t i = Mark; i < calls.size(); ++i) n += calls[i].What == what;
        return n;
    }
    bool Left(const char* extension) const { return fs::exists(Folder + "User1" + extension); }

    std::string Folder;
    size_t Mark = 0;  // sounds before this call were of earlier cases
    CUiDriver Driver;
};

// Splits at CR LF. A break at the very end adds no empty entry: "a\r\nb\r\n" gives "a" and "b".
// Without a last break, end is npos and substr stops at the end of the text by itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

TEST_F(CardLinkTest, TheRequestCarriesTheFilledFieldsEscapedAndTheReceiptCopiesWhenTheProcessorPrints) {
    CCardTrans trans;
    FillSale(trans);
    PCChargeSettings.PrintFlags = 1;
    PCChargeSettings.ReceiptCopies = 2;
    const std::string sale = trans.BuildRequest(kCardRunCharge);
    // The exact size catches a field that is added, dropped or changed in length. A value in
    // FillSale that gets longer or shorter moves it too, and then both sizes in this test need
    // updating.
    EXPECT_EQ(sale.size(), 560u);
    const std::vector<std::string> lines = Lines(sale);
    EXPECT_EQ(lines.front(), "<XML_FILE><XML_REQUEST>");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<CARDHOLDER>O'Neil &amp; Sons &lt;Ltd&gt;</CARDHOLDER>"), lines.end());
    // The flag is the last element before the closing line, and carries the number of copies, 2,
    // rather than the 1 set in PrintFlags.
    EXPECT_EQ(lines.at(lines.size() - 2), "<PRINT_RECEIPTS_FLAG>2</PRINT_RECEIPTS_FLAG>");
    EXPECT_EQ(lines.back(), "</XML_REQUEST></XML_FILE>");
    EXPECT_EQ(lines.at(1), "<USER_ID>User1</USER_ID>");

    PCChargeSettings.PrintFlags = 0;
    // The same transaction is built again as a void. Its ticket number is still "7", so the
    // missing TICKET_NUM comes from the kind of run and not from an empty field.
    const std::string voided = trans.BuildRequest(kCardRunVoid);
    EXPECT_EQ(voided.size(), 486u);
    EXPECT_EQ(voided.find("TICKET_NUM"), std::string::npos);
}

TEST_F(CardLinkTest, ACapturedAnswerFillsTheTablesAndLinesAndLeavesNoExchangeFile) {
    CCardProgramStub card(Folder, "User1");
    card.Script(CCardProgramStub::Answer({{"RESULT", "CAPTURED"},
                                          {"AUTH_CODE", "A1B2C3"},
                                          {"TROUTD", "17"},
                                          {"AVS_CODE", "Y"},
                                          {"CVV2_CODE", "M"}}));
    CCardTrans trans;
    FillSale(trans);
    CRecordedLines lines;
    EXPECT_TRUE(trans.Transact(lines, kCardRunCharge));
    // The reader files opening tags in the order they come, wrappers included, so XML_FILE and
    // XML_REQUEST take entries 0 and 1 and RESULT lands at 2. The empty entry 7 shows where the
    // answer ends.
    const char* const tags[] = {"XML_FILE", "XML_REQUEST", "RESULT", "AUTH_CODE", "TROUTD", "AVS_CODE", "CVV2_CODE"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(FieldText(trans.AnswerTags[i]), tags[i]) << i;
    EXPECT_EQ(FieldText(trans.AnswerTags[7]), "");
    EXPECT_EQ(FieldText(trans.AnswerValues[2]), "CAPTURED");
    // The status line is cleared first, then shows progress, and ends with the AUTH_CODE of the
    // answer.
    EXPECT_EQ(lines.Status, (std::vector<std::string>{"", "Authorizing", "A1B2C3"}));
    EXPECT_EQ(lines.Address, "Address and 5-digit ZIP code match");
    EXPECT_EQ(lines.CardCode, "CVV2/CVC2/CID match");
    EXPECT_EQ(trans.TransactionNumber(), 17);
    EXPECT_EQ(trans.ResultCode, 0);
    EXPECT_EQ(FieldText(trans.ResultText), "A1B2C3");
    EXPECT_EQ(Sounds("Ding"), 1);
    EXPECT_EQ(Sounds("chord"), 0);
    // The stub removes User1.ziz only about 20 ms after the answer is in place, so that file can
    // still exist when the answer is already readable. Transact has to have dealt with it before
    // returning.
    for (const char* extension : {".inx", ".oux", ".ziz", ".inx.new"}) EXPECT_FALSE(Left(extension)) << extension;
    ASSERT_EQ(card.Requests().size(), 1u);
    EXPECT_NE(card.Requests()[0].find("<ACCT_NUM>4111111111111111</ACCT_NUM>"), std::string::npos);
}

// Nothing is scripted here, so the stub makes up its own answers: the sale gets number 1, and the
// void sends that number back in Troutd. A voided answer gives result code 6 where a captured one
// gives 0.
TEST_F(CardLinkTest, TheDefaultAnswersCountTransactionsAndVoidThem) {
    CCardProgramStub card(Folder, "User1");
    CCardTrans sale;
    FillSale(sale);
    CRecordedLines lines;
    ASSERT_TRUE(sale.Transact(lines, kCardRunCharge));
    EXPECT_EQ(sale.TransactionNumber(), 1);
    CCardTrans voiding;
    SetFieldText(voiding.Command, "3");
    SetFieldText(voiding.Troutd, "1");
    EXPECT_TRUE(voiding.Transact(lines, kCardRunVoid));
    EXPECT_EQ(voiding.ResultCode, 6);
}

// The transaction fails before or after the exchange; the card-code line and sounds tell how.
TEST_F(CardLinkTest, FailuresEndTheTransactionWithTheirText) {
    // A null answer starts no card program, so nothing picks up the request and Transact has to
    // end by itself. An empty answer is a different case: the stub runs and delivers an empty .oux
    // file.
    struct Case {
        const char* name;
        const char* status;  // SYS.PCC, or null for none
        int16_t timeout;
        const char* answer;  // scripted answer, or null for no card program
        const char* statusLine;
        const char* cardCodeLine;
        bool message;  // "Unknown PCCharge Error!"
    };
    // The result says approved, but transaction number 0 confirms nothing, so the cashier is
    // warned and the transaction fails.
    const std::string approvedZero =
        CCardProgramStub::Answer({{"RESULT", "APPROVED"}, {"TROUTD", "0"}, {"REFERENCE", "R-9"}});
    const std::string notCaptured =
        CCardProgramStub::Answer({{"RESULT", "NOT CAPTURED"}, {"AUTH_CODE", "DECLINED"}, {"REFERENCE", "R-3"}});
    // The digits mean 17, but there are too many of them for the field. The shorter zero-padded 42
    // in OnlyAPlainNumberInRangeIsATransactionNumber is still accepted.
    const std::string longNumber =
        CCardProgramStub::Answer({{"RESULT", "CAPTURED"}, {"TROUTD", "0000000000000000000000017"}});
    const Case cases[] = {
        {"status 2", "2", 90, nullptr, "Repair / Compact in progress", "-", false},
        {"empty status", "", 90, nullptr, "PCCharge is not running", "-", false},
        {"letter status", "x", 90, nullptr, "PCCharge is not running", "-", false},
        {"time-out 0", nullptr, 0, nullptr, "TIMED OUT - <user name>.oux did not appear", "-", false},
        {"approved without number", nullptr, 90, approvedZero.c_str(), "APPROVED", "R-9", true},
        {"not captured", nullptr, 90, notCaptured.c_str(), "DECLINED", "R-3", false},
        {"empty answer", nullptr, 90, "", "", "", false},
        {"number too long", nullptr, 90, longNumber.c_str(), "CAPTURED", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTimeout(c.timeout);
        // All cases share one folder, so a status left by an earlier case would stop a later one
        // before its exchange. With no SYS.PCC at all the transaction goes ahead.
        fs::remove(Folder + "SYS.PCC");
        // The temporary stream closes at the end of the statement, so the status is on disk before
        // Transact looks for it.
        if (c.status) std::ofstream(Folder + "SYS.PCC") << c.status;
        std::unique_ptr<CCardProgramStub> card;
        if (c.answer) {
            card = std::make_unique<CCardProgramStub>(Folder, "User1");
            card->Script(c.answer);
        }
        if (c.message) Driver.ExpectMessageBox("Unknown PCCharge Error!\n\nThis card may not have been charged.\n\n", IDOK);
        Mark = Sound.Calls().size();
        CCardTrans trans;
        FillSale(trans);
        CRecordedLines lines;
        EXPECT_FALSE(trans.Transact(lines, kCardRunCharge));
        // Destroying the stub joins its thread, so it has finished with the folder before the
        // checks and before the next case starts its own.
        card.reset();
        EXPECT_EQ(lines.Status.back(), c.statusLine);
        EXPECT_EQ(lines.CardCode, c.cardCodeLine);
        EXPECT_EQ(Sounds("chord"), 1);
        EXPECT_EQ(Sounds("Ding"), 0);
        // The request holds card data: it never stays behind.
        EXPECT_FALSE(Left(".inx"));
    }
}

// In the Yes round only the first request gets the scripted answer. The second falls through to
// the stub's own logic, which has no charge on record yet and captures it, so Transact returns
// true.
TEST_F(CardLinkTest, ADuplicateWarningResendsWithTheMarkedAccountOnYesAndEndsSilentlyOnNo) {
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "Yes" : "No");
        CCardProgramStub card(Folder, "User1");
        // The text is in lower case here and in capitals in the stub's own duplicate answer; the
        // question has to come up for this spelling too.
        card.Script(CCardProgramStub::Answer({{"RESULT", "Error"}, {"AUTH_CODE", "duplicate trans"}, {"REFERENCE", "D1"}}));
        Driver.ExpectMessageBox(kDuplicateQuestion, again ? IDYES : IDNO);
        Mark = Sound.Calls().size();
        CCardTrans trans;
        FillSale(trans);
        CRecordedLines lines;
        EXPECT_EQ(trans.Transact(lines, kCardRunCharge), again);
        const std::vector<std::string> requests = card.Requests();
        if (again) {
            ASSERT_EQ(requests.size(), 2u);
            EXPECT_NE(requests[1].find("<ACCT_NUM>F4111111111111111</ACCT_NUM>"), std::string::npos);
            // The second answer is read on its own: nothing of the first stays in the tables.
            EXPECT_EQ(trans.GetAnswer("REFERENCE"), "");
        } else {
            EXPECT_EQ(requests.size(), 1u);
            EXPECT_EQ(lines.CardCode, "D1");
            // No sound at all may be added, neither the chord of a failure nor the Ding of a
            // success.
            EXPECT_EQ(Sound.Calls().size(), Mark);
        }
    }
}

// Each answer already shows CAPTURED and number 5 before it becomes unreadable, so a reader that
// kept the part it understood would report a good sale. In the last one even the 5 may be only the
// start of a longer number.
TEST_F(CardLinkTest, AnswersThatCannotBeReadWholeAreAnUnknownError) {
    const std::string longAnswer =
        CCardProgramStub::Answer({{"RESULT", "CAPTURED"}, {"TROUTD", "5"}, {"MESSAGE", std::string(2048, 'x')}});
    const std::string inTag = "<XML_FILE><RESULT>CAPTURED</RESULT><TROUTD>5</TROUTD><AUTH";
    const std::string inContent = "<XML_FILE><RESULT>CAPTURED</RESULT><TROUTD>5";
    for (const std::string& answer : {longAnswer, inTag, inContent}) {
        CCardProgramStub card(Folder, "User1");
        card.Script(answer);
        Driver.ExpectMessageBox("Unknown PCCharge Error!", IDOK);
        CCardTrans trans;
        FillSale(trans);
        CRecordedLines lines;
        EXPECT_FALSE(trans.Transact(lines, kCardRunCharge)) << answer.substr(0, 60);
    }
}

TEST_F(CardLinkTest, TheAnswerReaderFilesEmptyElementsAndReadsOn) {
    CCardTrans trans;
    ASSERT_TRUE(trans.ParseAnswer(CCardProgramStub::Answer({{"AVS_CODE", ""}, {"RESULT", "CAPTURED"}, {"TROUTD", "3"}})));
    EXPECT_EQ(FieldText(trans.AnswerTags[2]), "AVS_CODE");
    EXPECT_EQ(FieldText(trans.AnswerValues[2]), "");
    // Tags are found without regard to case: "result" finds RESULT.
    EXPECT_EQ(trans.GetAnswer("result"), "CAPTURED");
    EXPECT_EQ(trans.GetAnswer("TROUTD"), "3");
    EXPECT_EQ(trans.AvsText(), "");
    // A second, shorter answer leaves nothing of the first.
    ASSERT_TRUE(trans.ParseAnswer("<RESULT>captured</RESULT>"));
    EXPECT_EQ(trans.GetAnswer("TROUTD"), "");
    EXPECT_EQ(ChargeResultCode(trans.GetAnswer("RESULT")), 0);
}

TEST_F(CardLinkTest, OnlyAPlainNumberInRangeIsATransactionNumber) {
    // 0 stands for no valid number. 2147483647 is the largest int32_t, and one more is refused.
    // 4294967313 is 2^32 + 17, which would pass as 17 if it were cut to 32 bits.
    const std::pair<const char*, int32_t> cases[] = {
        {"17", 17}, {"2147483647", 2147483647}, {"2147483648", 0}, {"4294967313", 0},
        {"12abc", 0}, {"", 0}, {"-5", 0}, {"000000000000000000042", 42},
    };
    for (const auto& [text, number] : cases) {
        CCardTrans trans;
        SetFieldText(trans.Troutd, text);
        EXPECT_EQ(trans.TransactionNumber(), number) << text;
    }
}

TEST_F(CardLinkTest, CardCodeAndAddressTextsFollowTheirCodes) {
    struct Case {
        const char* avs;
        const char* cvv;
        const char* result;
        const char* avsText;
        const char* cvvStart;
    };
    // Code P is worded by the result: with APPROVED the card was not processed, with CAPTURED it
    // was.
    const Case cases[] = {
        {"a", "P", "APPROVED", "", "The card was NOT processed"},
        {"Z", "P", "CAPTURED", "5-digit ZIP code matches, address does not", "The card was processed"},
        {"0", "N", "CAPTURED", "No response sent", "CVV2/CVC2/CID mismatch"},
        {"Q", "q", "CAPTURED", "", ""},
    };
    for (const Case& c : cases) {
        CCardTrans trans;
        ASSERT_TRUE(trans.ParseAnswer(CCardProgramStub::Answer({{"RESULT", c.result}, {"AVS_CODE", c.avs}, {"CVV2_CODE", c.cvv}})));
        EXPECT_EQ(trans.AvsText(), c.avsText) << c.avs;
        // Only the beginning of the text is compared, as long as the expected start.
        EXPECT_EQ(trans.Cvv2Text().substr(0, std::strlen(c.cvvStart)), c.cvvStart) << c.cvv;
    }
}

TEST_F(CardLinkTest, AnOldAnswerThatStaysIsNeverTakenForTheNewOne) {
    fs::create_directories(Folder + "User1.oux/held");  // cannot be removed
    CCardTrans trans;
    FillSale(trans);
    CRecordedLines lines;
    EXPECT_FALSE(trans.Transact(lines, kCardRunCharge));
    // The exact text is left open; the last status only has to be something other than the
    // progress text or a blank. No stub runs here, so a request left in the folder would still be
    // found below.
    EXPECT_NE(lines.Status.back(), "Authorizing");
    EXPECT_NE(lines.Status.back(), "");
    EXPECT_FALSE(Left(".inx"));
}

TEST_F(CardLinkTest, AnUnsetFolderOrUserIdKeepsCardDataOutOfTheCurrentFolder) {
    // The first four rows spoil the folder: placeholder, empty, relative, no closing slash. The
    // others spoil the user id, which becomes part of a file name and so may not be empty, dots or
    // contain a slash.
    const std::pair<std::string, std::string> cases[] = {
        {" *** NOT SELECTED ***", "User1"}, {"", "User1"}, {"pcc/", "User1"}, {Data + "pcc", "User1"},
        {Folder, ""}, {Folder, "."}, {Folder, ".."}, {Folder, "a/b"},
    };
    for (const auto& [folder, user] : cases) {
        SCOPED_TRACE(folder + " | " + user);
        SetFieldText(LocalSet.CardFolder, folder);
        SetFieldText(LocalSet.CardUserId, user);
        EXPECT_EQ(PCChargeSettings.CheckStatus(), 103);
        EXPECT_EQ(PCChargeSettings.WriteRequest("<XML_FILE/>"), 3);
        CCardTrans trans;
        FillSale(trans);
        CRecordedLines lines;
        EXPECT_FALSE(trans.Transact(lines, kCardRunCharge));
        EXPECT_EQ(lines.Status.back(), "badPath");
    }
    // These are the names that plain joining would give: an empty folder puts the request in the
    // current directory, and a missing slash turns "pcc" and "User1" into "pccUser1.inx".
    EXPECT_FALSE(fs::exists("User1.inx"));
    EXPECT_FALSE(fs::exists(Data + "pccUser1.inx"));
}

TEST_F(CardLinkTest, TheFirstLoadMakesTheSettingsFileWithTheDefaults) {
    fs::remove(DataPath("PPC.tlr"));
    // Clears the values from SetUp, so that what Load writes does not come from them.
    PCChargeSettings = CPCChargeSet();
    ASSERT_EQ(PCChargeSettings.Load(), 0);
    const std::vector<uint8_t> bytes = ReadBytes(DataPath("PPC.tlr"));
    ASSERT_EQ(bytes.size(), 76u);
    // Bytes 2 and 3 form a 16-bit number with the low byte first. The shift binds tighter than the
    // or, so 90 and 0 give 90 | 0 << 8 = 90.
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 90);
    for (size_t i : {0u, 1u, 4u, 5u, 12u, 18u, 52u}) EXPECT_EQ(bytes[i], 0) << i;
    fs::remove(DataPath("PPC.tlr"));
    // Only Load creates the file; Save reports 2 and must not bring a removed one back.
    EXPECT_EQ(PCChargeSettings.Save(), 2);
    EXPECT_FALSE(fs::exists(DataPath("PPC.tlr")));
}

}  // namespace
