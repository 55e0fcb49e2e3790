// Card payments charged and voided in "Processing" against a stand-in card program, the card
// windows that give the charge its card, and the card receipt on printer 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "card_program_stub.h"
#include "input/card_charge.h"
#include "input/card_entry.h"
#include "input/pad.h"
#include "platform/program.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/card_receipt.h"
#include "print/printcontext.h"
#include "resources/card_charge.h"
#include "resources/pad.h"
#include "resources/prompts.h"
#include "sale/card_payments.h"
#include "store/activitylog.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/secrets.h"
#include "support/test_support.h"
#include "tender/card_charge.h"
#include "tender/card_service.h"
#include "tender/card_trans.h"
#include "tender/payments.h"
#include "tender/pccharge.h"
#include "tender_fixture.h"

namespace fs = std::filesystem;

namespace {

// Both tracks give the expiry as year then month, 2812, which the requests carry turned round as
// 1228. The name CARD/TEST is sent as CARD TEST.
const std::string kTrack1 = "%B4111111111111111^CARD/TEST^2812101?";
const std::string kTrack2 = ";4111111111111111=2812101?";
const std::string kSwiped = kTrack1 + "\r\n" + kTrack2;

// The tags and values of a request, one element a line.
std::map<std::string, std::string> Tags(const std::string& request) {
    // Steps from one '<' to the next and keeps the text between an opening tag and the following
    // "</". Closing tags and the XML_ wrappers are passed over: a wrapper's value would run into
    // its first child. A tag that comes twice keeps its last value. Looking up an absent tag with
    // [] adds it as empty text, so tests ask count() when a tag must be missing.
    std::map<std::string, std::string> tags;
    for (size_t at = 0; (at = request.find('<', at)) != std::string::npos;) {
        const size_t close = request.find('>', at);
        const std::string tag = request.substr(at + 1, close - at - 1);
        at = close + 1;
        if (tag.empty() || tag[0] == '/' || tag.rfind("XML_", 0) == 0) continue;
        const size_t end = request.find("</", at);
        tags[tag] = request.substr(at, end - at);
    }
    return tags;
}

// Adds to the tender window fixture what a card charge needs: a folder for the exchange with the
// card program, processor settings, a sale with a known cashier, and a plain file in place of the
// receipt printer. Tests let a CCardProgramStub answer in that folder, queue handlers for the
// windows they expect, post a payment, and then look at the request, the stored bytes, the log and
// the printed rows.
class CardChargeTest : public TenderWindowTest {
protected:
    void SetUp() override {
        TenderWindowTest::SetUp();
        SetMessageBoxHandler(nullptr);  // the driver answers them
        Folder = Data + "pcc/";
        fs::create_directories(Folder);
        SetFieldText(LocalSet.CardFolder, Folder);
        // The same user name is given to each CCardProgramStub in the tests, so the stub and the
        // register work under one name.
        SetFieldText(LocalSet.CardUserId, "User1");
        PCChargeSettings = CPCChargeSet();
        PCChargeSettings.ReceiptCopies = 1;
        SetFieldText(PCChargeSettings.ProcessorId, "ABC");
        SetFieldText(PCChargeSettings.MerchantNumber, "998877");
        ASSERT_EQ(PCChargeSettings.WriteDefaults(), 0);
        Head.CardProcessingOn = 1;
        // Invoice 41 and cashier 1 agree with what SalePayment puts into a payment. The employee
        // table below gives cashier 1 the name the receipt is expected to print.
        CurrentSale.InvoiceNumber = 41;
        CurrentSale.Cashier = 1;
        TCDB = CEmployeeTable();
        TCDB.EmployeeCount = 1;
        TCDB.Employees[0].EmployeeId = 1;
        SetFieldText(TCDB.Employees[0].Name, "Sofie");
        // Printing goes to an ordinary file, so a receipt can be read back byte by byte. Several
        // receipts add up in it until a test empties it with WriteText.
        Device = Root + "receipt-printer";
        WriteText(Device, "");
        PrintContext.FontSize = 9;
        SetFieldText(PrintContext.FontFace, "Courier New");
        LocalSet.SetPrinter(Device, "ESC/POS", Device, 0);
        SetStartupDefaultPrinter(Device);
        LocalSet.FillEmptyPrinterSlots();
        SetCardService(&SaleCardService());
    }
    // These objects are global and outlive the test, so they are put back here. The base TearDown
    // comes last, the reverse of SetUp.
    void TearDown() override {
        SetCardService(nullptr);
        PCChargeSettings = CPCChargeSet();
        LocalSet.SetDefaults();
        TCDB = CEmployeeTable();
        TenderWindowTest::TearDown();
    }
    // Changes the settings both in memory and on file. Arguments left out go back to one copy and
    // no flags, not to what an earlier call set.
    void Settings(int16_t business, uint8_t copies = 1, uint8_t flags = 0) {
        PCChargeSettings.BusinessType = business;
        PCChargeSettings.ReceiptCopies = copies;
        PCChargeSettings.PrintFlags = flags;
        ASSERT_EQ(PCChargeSettings.Save(), 0);
    }
    // "Processing" as the cashier sees it: the run goes on until the window closes itself or
    // shows "Close", which is then pressed. The lines are kept, and a picture when named.
    void OnProcessing(const std::string& png = "") {
        // Only queues the handler, so it has to be called before the Post that opens the window.
        // The handler runs after this method has returned, which is why png is captured by value.
        Driver.OnDialog(IDD_CHARGE, [this, png](CWindowProbe& d) {
            Driver.Pump();
            auto* charge = d.As<CCharge>();
            ClosedItself = charge->ClosedItself();
            // A window that closed itself has no lines left to read, so Status and CardCode keep
            // their former values.
            if (ClosedItself) return;
            Status = d.Text(IDC_CHG_STATUS);
            CardCode = d.Text(IDC_CHG_CARDCODE);
            EXPECT_TRUE(d.IsVisible(IDC_CHG_CLOSE));
            if (!png.empty()) {
                ExpectTidyWindow(d, IDD_CHARGE, png);
                d.SavePng(Png(png));
            }
            d.Click(IDC_CHG_CLOSE);
        });
    }
    // A negative amount makes a refund. The fixed date lets the receipt test expect "14.03.2026,
    // 09.05" whatever the day of the run.
    static CPayment SalePayment(float amount = 80.50f, uint8_t payType = kPayCreditCard) {
        CPayment payment;
        payment.PayType = payType;
        payment.Amount = amount;
        payment.Cashier = 1;
        payment.InvoiceNumber = 41;
        payment.Date = CDateTime::FromParts(2026, 3, 14, 9, 5);
        return payment;
    }
    std::vector<CActivityEntry> Log() const {
        std::vector<CActivityEntry> entries;
        ForEachActivityEntry([&](const CActivityEntry& e) {
            entries.push_back(e);
            return true;
        });
        return entries;
    }
    // Receipt rows without the printer's reset, code page and bold switches.
    std::vector<std::string> Rows() const {
        std::string text = ReadText(Device);
        // The second code is written in two pieces because a hex escape takes in as many hex
        // digits as follow: in "\x1bE" the E would become part of the number.
        for (const std::string& code : {std::string("\x1b@\x1bt\x10"), std::string("\x1b" "E\x01", 3)})
            for (size_t at; (at = text.find(code)) != std::string::npos;) text.erase(at, code.size());
        std::vector<std::string> rows;
        // A row counts only once its line feed is there; text after the last one is left out.
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(text.substr(start, end - start));
        return rows;
    }
    int Receipts() const {
        int n = 0;
        // Each copy with a signature block has exactly one row that reads "Signature", so the rows
        // equal to it count the copies.
        for (const auto& row : Rows()) n += row == "Signature";
        return n;
    }

    std::string Folder, Device;
    // What "Processing" last showed, kept here because the window is gone by the time Post returns
    // and the test can compare.
    std::string Status, CardCode;
    bool ClosedItself = false;
    CUiDriver Driver;
};

TEST_F(CardChargeTest, ASwipedSalePaymentIsChargedStoredLoggedAndPrinted) {
    CCardProgramStub card(Folder, "User1");
    card.Script(CCardProgramStub::Answer({{"RESULT", "CAPTURED"}, {"AUTH_CODE", "A1B2C3"}, {"TROUTD", "17"}}));
    // With a read already waiting, Post needs no "Swipe Card" window, so no handler is queued for
    // one. None is queued for "Processing" either, as it is expected to close by itself.
    ASSERT_TRUE(SetSwipedCardText(kSwiped));
    CPayment payment = SalePayment();
    // Post returns false when the payment went through and true when it did not.
    EXPECT_FALSE(payment.Post()) << "the window closed itself after the charge";

    ASSERT_EQ(card.Requests().size(), 1u);
    const std::string request = card.Requests()[0];
    // The total length also catches a change in elements that are not looked at one by one below.
    EXPECT_EQ(request.size(), 415u);
    auto tags = Tags(request);
    EXPECT_EQ(tags["COMMAND"], "1");
    EXPECT_EQ(tags["ACCT_NUM"], "4111111111111111");
    EXPECT_EQ(tags["EXP_DATE"], "1228");
    EXPECT_EQ(tags["TRANS_AMOUNT"], "80.50");
    // SalePayment sets no tax itself. The same 13.70 is looked for again in the stored record, at
    // offset 28.
    EXPECT_EQ(tags["TAX_AMOUNT"], "13.70");
    EXPECT_EQ(tags["CARDHOLDER"], "CARD TEST");
    EXPECT_EQ(tags["TICKET_NUM"], "41");
    EXPECT_EQ(tags["TRACK_DATA"], "4111111111111111=2812101");
    EXPECT_EQ(tags.count("MANUAL_FLAG") + tags.count("PRESENT_FLAG"), 0u);

    const auto bytes = ReadBytes(Data + "Pymnt.tlr");
    ASSERT_EQ(bytes.size(), 140u);
    // Offsets count from the start of the record, which lies behind the first 8 bytes of the file;
    // of the 140 bytes, 132 are left for it.
    const auto at = [&](size_t offset, std::vector<uint8_t> expected) {
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8 + offset, bytes.begin() + 8 + offset + expected.size()), expected)
            << offset;
    };
    at(1, {0x06});
    // The transaction number 17 from the card program's answer, low byte first.
    at(16, {0x11, 0, 0, 0});
    // Little-endian floats: 0x42A10000 is the amount 80.50, and 0x415B3333 below is the tax 13.70.
    at(20, {0x00, 0x00, 0xA1, 0x42});
    at(28, {0x33, 0x33, 0x5B, 0x41});
    // The stored payment keeps only the last four digits of the card, behind five '#'.
    EXPECT_EQ(TextAt(bytes, 8 + 60), "#####1111");

    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Code, 73);
    EXPECT_EQ(log[0].Employee, 1);
    EXPECT_EQ(log[0].Result, 1);
    // Using up the read keeps the next payment from being charged to this customer's card.
    EXPECT_TRUE(SwipedCardText.empty());
    EXPECT_EQ(Receipts(), 1);
}

TEST_F(CardChargeTest, ReceiptCopiesFollowTheSettingsAndAFailedChargePrintsNone) {
    struct Case { const char* name; uint8_t copies; uint8_t flags; bool captured; int receipts; };
    const Case kCases[] = {
        {"two copies", 2, 0, true, 2},
        {"the card program prints", 2, 1, true, 0},
        {"not captured", 1, 0, false, 0},
    };
    for (const auto& c : kCases) {
        // Receipts() counts the whole file, so copies left by the case before would be added to
        // this one's.
        WriteText(Device, "");
        Settings(kBusinessRetail, c.copies, c.flags);
        CCardProgramStub card(Folder, "User1");
        card.Script(CCardProgramStub::Answer(
            {{"RESULT", c.captured ? "CAPTURED" : "NOT CAPTURED"}, {"TROUTD", "18"}, {"REFERENCE", "Declined"}}));
        ASSERT_TRUE(SetSwipedCardText(kSwiped));
        // Only a failed charge leaves the window open waiting for "Close", so only that case
        // queues a handler.
        if (!c.captured) OnProcessing("card_charge_failed.png");
        // The captured cases before have already stored payments in this file, so the failed one
        // is measured against the size it found, not against zero.
        const size_t stored = ReadBytes(Data + "Pymnt.tlr").size();
        CPayment payment = SalePayment();
        EXPECT_EQ(payment.Post(), !c.captured) << c.name;
        EXPECT_EQ(Receipts(), c.receipts) << c.name;
        if (!c.captured) {
            // The text comes from REFERENCE in the scripted answer.
            EXPECT_EQ(CardCode, "Declined");
            EXPECT_EQ(ReadBytes(Data + "Pymnt.tlr").size(), stored) << "the failed charge is not stored";
        }
        EXPECT_TRUE(SwipedCardText.empty()) << c.name;
    }
}

TEST_F(CardChargeTest, TheCardReceiptShowsThePaymentAndTheSignatureBlock) {
    CPayment payment = SalePayment(80.50f, kPayVisa);
    payment.CardTransaction = 17;
    SetFieldText(payment.Comment, "#####1111");
    // With true the signature block is printed as well. The 375 bytes are 8 of printer codes and
    // 367 of rows, each row counted with its line feed.
    PrintCardReceipt(payment, true);
    EXPECT_EQ(ReadText(Device).size(), 375u);
    EXPECT_EQ(ReadText(Device).substr(0, 8), std::string("\x1b@\x1bt\x10\x1b" "E\x01", 8));
    auto b = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
    // The signature line is 48 characters wide, and "Betaling" is centred in that width: (48 - 8)
    // / 2 gives 20 blanks. Labels are filled up to 13 characters, so "Total:" takes 7 blanks and
    // "Dato:" takes 8, and the values start in one column.
    const std::vector<std::string> expected = {
        "",
        b(1),
        b(20) + "Betaling",
        b(1),
        "Betalingsmiddel: VISA",
        b(1),
        b(1),
        "Total:" + b(7) + "80,50 kr." + b(1),
        "Dato:" + b(8) + "14.03.2026, 09.05",
        "Reference:" + b(3) + "#####1111",
        "Kvittering # 41",
        "TroutD #" + b(5) + "17",
        "Ekspedient:" + b(2) + "Sofie",
        b(1),
        b(1),
        "x" + std::string(47, '_'),
        "Signature",
        b(1),
        "I agree to pay above total amount",
        "according to card issuer agreement",
        "(Merchant Agreement if credit voucher)",
        "." + b(1),
        b(1),
    };
    EXPECT_EQ(Rows(), expected);

    WriteText(Device, "");
    PrintCardReceipt(payment, false);
    // 173 bytes fewer than with the block: two blank rows (4), the line to sign on (49),
    // "Signature" (10), a blank row (2) and the three lines of agreement (34, 35 and 39).
    EXPECT_EQ(ReadText(Device).size(), 202u);
}

TEST_F(CardChargeTest, ARefundWithoutNumbersPrintsRefundAndLeavesTheirLinesOut) {
    CPayment payment = SalePayment(-12.50f, kPayVisa);
    // An invoice number of -1, no cashier and no card transaction each make the receipt drop its
    // line instead of printing an empty or odd number.
    payment.InvoiceNumber = -1;
    payment.Cashier = 0;
    PrintCardReceipt(payment, false);
    const auto rows = Rows();
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(rows[4].substr(rows[4].find_first_not_of(' ')), "Retur") << "the word under the payment";
    // One row lower than in the sale's receipt, where the total is row 7, and with its minus sign
    // kept.
    EXPECT_NE(rows[8].find("-12,50"), std::string::npos) << rows[8];
    for (const auto& row : rows) {
        EXPECT_EQ(row.find("Kvittering"), std::string::npos) << row;
        EXPECT_EQ(row.find("TroutD"), std::string::npos) << row;
        EXPECT_EQ(row.find("Ekspedient"), std::string::npos) << row;
    }
    WriteText(Device, "");
    // Without a pay type there is no name to print, so the "Betalingsmiddel" line goes too.
    payment.PayType = 0;
    PrintCardReceipt(payment, false);
    for (const auto& row : Rows()) EXPECT_EQ(row.find("Betalingsmiddel"), std::string::npos) << row;
}

TEST_F(CardChargeTest, AGiftCardReceiptShowsOnlyTheEndOfTheCardNumber) {
    CPayment payment = SalePayment(20.00f, kPayTypeGiftCard);
    SetFieldText(payment.Comment, "GC-1000-2000-3456");
    PrintCardReceipt(payment, false);
    const auto rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Reference:   #####3456"), rows.end());
    // Looks through everything sent to the printer for a middle group of the number. The amount
    // cannot match by chance, as it is printed with a comma.
    EXPECT_EQ(ReadText(Device).find("2000"), std::string::npos);
}

TEST_F(CardChargeTest, AMailOrderIsKeyedInEnterCardAndTheWindowStaysOpen) {
    Settings(kBusinessMailOrder);
    CCardProgramStub card(Folder, "User1");
    card.Script(CCardProgramStub::Answer({{"RESULT", "CAPTURED"}, {"TROUTD", "21"}}));
    // Clicks that open a further window return only after it has closed, so the handler for each
    // inner window is queued just before its click. The separators typed into the number are gone
    // from the request's ACCT_NUM.
    Driver.OnDialog(IDD_CCMANUAL, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_CCM_PRESENT), 0) << "a mail order's card is not present";
        d.SetText(IDC_CCM_NUMBER, "4111 1111-1111.1111");
        // Choices count from January, so the third one is month 03.
        Driver.OnDialog(IDD_ASKMONTH, [](CWindowProbe& m) { m.Click(IDC_CHOICE_1 + 2); });
        d.Click(IDC_CCM_MONTH);
        Driver.OnDialog(IDD_ASKYEAR, [](CWindowProbe& y) {
            // The year is found by its label and not by its place among the twelve choices.
            for (int i = 0; i < 12; ++i)
                if (y.Text(IDC_CHOICE_1 + i) == "2027") {
                    y.Click(IDC_CHOICE_1 + i);
                    return;
                }
            ADD_FAILURE() << "no 2027";
            // Closes the window after the failure is noted, so that the test goes on instead of
            // waiting in it.
            y.Close();
        });
        d.Click(IDC_CCM_YEAR);
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& p) {
            p.SetText(IDC_PAD_ENTRY, "123");
            p.Click(IDOK);
        });
        d.Click(IDC_CCM_VERIFY);
        EXPECT_EQ(d.Text(IDC_CCM_MONTH), "03");
        EXPECT_EQ(d.Text(IDC_CCM_YEAR), "2027");
        EXPECT_EQ(d.Text(IDC_CCM_VERIFY), "***") << "never shown";
        d.SetText(IDC_CCM_NAME, "Ann Smith");
        d.SetText(IDC_CCM_POSTAL, "8000");
        d.SetText(IDC_CCM_STREET, "Main St 1");
        ExpectTidyWindow(d, IDD_CCMANUAL, "Enter Card");
        d.SavePng(Png("card_enter.png"));
        d.Click(IDOK);
    });
    OnProcessing("card_processing.png");
    CPayment payment;
    payment.PayType = kPayVisa;
    payment.Amount = 25.00f;
    payment.Cashier = 1;
    // Marks this brand for the card processor, which it is not by default; the window and the
    // request depend on it.
    Head.PayTypeTable[kPayUseProcessor][kPayVisa] = 1;
    EXPECT_FALSE(payment.Post());
    EXPECT_FALSE(ClosedItself) << "\"Close\" shows after a keyed card";
    ASSERT_EQ(card.Requests().size(), 1u);
    EXPECT_EQ(card.Requests()[0].size(), 495u);
    auto tags = Tags(card.Requests()[0]);
    EXPECT_EQ(tags["ACCT_NUM"], "4111111111111111");
    EXPECT_EQ(tags["EXP_DATE"], "0327");
    // A keyed card is sent with 0 here and as not present, whereas a card read in "Swipe Card"
    // sends 1 for both.
    EXPECT_EQ(tags["MANUAL_FLAG"], "0");
    EXPECT_EQ(tags["CVV2"], "123");
    EXPECT_EQ(tags["CARDHOLDER"], "Ann Smith");
    EXPECT_EQ(tags["ZIP_CODE"], "8000");
    EXPECT_EQ(tags["STREET"], "Main St 1");
    EXPECT_EQ(tags["PRESENT_FLAG"], "0");
    // The payment has no tax, so the request says exempt and leaves the tax amount out altogether.
    EXPECT_EQ(tags["TAX_EXEMPT"], "1");
    EXPECT_EQ(tags.count("TAX_AMOUNT"), 0u);
    // The number from the answer is kept in the payment, where a later void finds it.
    EXPECT_EQ(payment.CardTransaction, 21);
}

TEST_F(CardChargeTest, EnterCardRefusesAnUnfinishedOrInvalidCard) {
    // said is the message expected back, empty when the card is accepted. A "?" stands for a month
    // or year not yet picked. The third number differs from the first only in its last digit,
    // which brings its check sum to 31 instead of 30. The last one has separators that must be
    // taken out.
    struct Case { const char* number; const char* month; const char* year; const char* said; };
    const Case kCases[] = {
        {"4111111111111111", "03", "?", kSelectYear},
        {"4111111111111111", "?", "2027", kSelectMonth},
        {"4111111111111112", "03", "2027", kInvalidCard},
        {"4111-1111 1111/1111", "03", "2027", ""},
    };
    for (const auto& c : kCases) {
        CCardEntry entry;
        entry.CardNumber = c.number;
        entry.MonthText = c.month;
        entry.YearText = c.year;
        EXPECT_EQ(TakeCardEntry(entry), c.said) << c.number << " " << c.month << " " << c.year;
        if (*c.said == 0) {
            EXPECT_EQ(entry.CardNumber, "4111111111111111");
            EXPECT_EQ(entry.Expiry, "0327");
        }
    }
    // A card on file: its masked number charges the stored one unless another is typed.
    CCardEntry stored;
    stored.StoredNumber = "5555555555554444";
    // The number field still shows the mask, which is how an untouched card on file is told from a
    // newly typed one.
    stored.MaskedNumber = stored.CardNumber = "************4444";
    stored.MonthText = "11";
    // A year of two digits is taken as well as one of four: "29" and "2027" end up as 29 and 27 in
    // the expiry.
    stored.YearText = "29";
    EXPECT_EQ(TakeCardEntry(stored), "");
    EXPECT_EQ(stored.CardNumber, "5555555555554444");
    EXPECT_EQ(stored.Expiry, "1129");
}

TEST_F(CardChargeTest, AmountsFollowTheBusinessTypeDebitAndCashBack) {
    struct Case {
        const char* name;
        int business;
        bool reader;
        uint8_t payType;
        float amount, tip, tax, cashBack, estimate;
        const char *command, *sent, *gratuity, *estimateSent, *cashBackSent, *refusal;
    };
    // The amount sent has no sign; the command tells a refund from a sale. Debit commands 41 and
    // 42 need the reader, so the keyed debit refund goes out as a plain 2. A tip is part of the
    // amount: 25 with a tip of 5 is sent as 020.00 and 005.00. An estimate of 15 percent on 20
    // gives 3.00. Cash back is sent in whole units, two characters wide, so 12.50 is refused and
    // leaves the fields empty.
    const Case kCases[] = {
        {"a sale", kBusinessRetail, true, kPayVisa, 5, 0, 1, 0, 0, "1", "5.00", "", "", "", ""},
        {"a debit refund", kBusinessRetail, true, kPayDebit, -20, 0, 0, 0, 0, "42", "20.00", "", "", "", ""},
        {"a keyed debit refund", kBusinessRetail, false, kPayDebit, -20, 0, 0, 0, 0, "2", "20.00", "", "", "", ""},
        {"a debit sale", kBusinessRetail, true, kPayDebit, 20, 0, 0, 0, 0, "41", "20.00", "", "", "", ""},
        {"a tip", kBusinessRestaurant, true, kPayVisa, 25, 5, 0, 0, 0, "14", "020.00", "005.00", "", "", ""},
        {"an estimate", kBusinessRestaurant, true, kPayVisa, 20, 0, 0, 0, 15, "1", "20.00", "", "3.00", "", ""},
        {"cash back", kBusinessRetail, true, kPayDebit, 30, 0, 0, 5, 0, "41", "30.00", "", "", " 5", ""},
        {"cash back 20", kBusinessRetail, true, kPayDebit, 30, 0, 0, 20, 0, "41", "30.00", "", "", "20", ""},
        {"keyed: no cash back", kBusinessRetail, false, kPayVisa, 30, 0, 0, 5, 0, "1", "30.00", "", "", "", ""},
        {"cash back in cents", kBusinessRetail, true, kPayDebit, 30, 0, 0, 12.5f, 0, "", "", "", "", "",
         kCashBackNotWhole},
    };
    for (const auto& c : kCases) {
        // Set anew for each case, because the settings are shared and the estimate of one case
        // would otherwise reach the next.
        PCChargeSettings.GratuityPercent = c.estimate;
        CPayment payment;
        payment.PayType = c.payType;
        payment.Amount = c.amount;
        payment.Tip = c.tip;
        payment.Tax1 = c.tax;
        payment.CashBack = c.cashBack;
        CCardTrans trans;
        EXPECT_EQ(FillAmounts(trans, payment, c.business, c.reader), c.refusal) << c.name;
        EXPECT_EQ(FieldText(trans.Command), c.command) << c.name;
        EXPECT_EQ(FieldText(trans.Amount), c.sent) << c.name;
        EXPECT_EQ(FieldText(trans.Gratuity), c.gratuity) << c.name;
        EXPECT_EQ(FieldText(trans.GratuityEstimate), c.estimateSent) << c.name;
        EXPECT_EQ(FieldText(trans.CashBack), c.cashBackSent) << c.name;
        // A refused payment is left out, since its fields are not filled. Otherwise the exempt
        // mark depends on whether the payment has tax.
        if (*c.refusal == 0) { EXPECT_EQ(FieldText(trans.TaxExempt), c.tax == 0 ? "1" : "") << c.name; }
    }
}

TEST_F(CardChargeTest, AReadLeftByTheRegisterIsTakenOnlyWhenItHoldsACard) {
    struct Case { const char* name; std::string read; bool taken; const char* cardholder; };
    // Track 2 is enough without a name, but a track 1 whose name is empty spoils the read even
    // though its track 2 is whole. The account may not run to 22 digits, the expiry needs year and
    // month, and track 2 needs its closing '?'.
    const Case kCases[] = {
        {"both tracks", kSwiped, true, "CARD TEST"},
        {"track 2 alone", kTrack2, true, ""},
        {"a 22-digit account", ";4111111111111111111111=2812101?", false, ""},
        {"no expiry", ";4111111111111111=28?", false, ""},
        {"no end of track 2", ";4111111111111111=2812101", false, ""},
        {"an empty name", "%B4111111111111111^^2812101?\r\n" + kTrack2, false, ""},
    };
    for (const auto& c : kCases) {
        CCardTrans trans;
        EXPECT_EQ(FillFromRead(trans, c.read, 41), c.taken) << c.name;
        if (c.taken) { EXPECT_EQ(FieldText(trans.Cardholder), c.cardholder) << c.name; }
    }
    // Unusable, it is said on the status line and nothing is sent.
    CCardProgramStub card(Folder, "User1");
    // The register accepts this text when it is swiped; it is turned down only when the charge
    // tries to use it.
    ASSERT_TRUE(SetSwipedCardText(";4111111111111111111111=2812101?"));
    OnProcessing();
    CPayment payment = SalePayment();
    EXPECT_TRUE(payment.Post());
    EXPECT_EQ(Status, kUnusableRead);
    EXPECT_TRUE(card.Requests().empty());
    // A read that could not be used is cleared as well, so the next payment does not meet it
    // again.
    EXPECT_TRUE(SwipedCardText.empty());
}

TEST_F(CardChargeTest, AVoidSendsTheTransactionAndTheDebitCommand) {
    // Flag 1 makes it a debit payment, voided with command 43 instead of 3.
    for (uint8_t flags : {0, 1}) {
        CCardProgramStub card(Folder, "User1");
        card.Script(CCardProgramStub::Answer({{"RESULT", "VOIDED"}, {"TROUTD", "17"}}));
        CPayment payment = SalePayment(80.50f, kPayVisa);
        payment.Flags = flags;
        payment.CardTransaction = 17;
        // The plus turns the byte into an int, so a failure prints 0 or 1 and not an unprintable
        // character.
        EXPECT_TRUE(CardService().VoidPayment(nullptr, payment)) << +flags;
        ASSERT_EQ(card.Requests().size(), 1u);
        auto tags = Tags(card.Requests()[0]);
        if (flags == 0) { EXPECT_EQ(card.Requests()[0].size(), 186u); }
        EXPECT_EQ(tags["COMMAND"], flags ? "43" : "3");
        EXPECT_EQ(tags["TROUTD"], "17");
        // The void names the charge by its transaction number alone, without the ticket.
        EXPECT_EQ(tags.count("TICKET_NUM"), 0u);
    }
    const auto log = Log();
    // Both rounds write to the same log, one entry each. A void is logged with code 75, a charge
    // with 73.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].Code, 75);
}

TEST_F(CardChargeTest, DeletingAChargedBrandPaymentVoidsIt) {
    // By default a brand is not marked for the processor; the charged payment still carries
    // its transaction.
    CCardProgramStub card(Folder, "User1");
    card.Script(CCardProgramStub::Answer({{"RESULT", "VOIDED"}, {"TROUTD", "17"}}));
    CPayment payment = SalePayment(80.50f, kPayVisa);
    payment.CardTransaction = 17;
    payment.Date = CDateTime::Now();
    // Add stores the payment without charging it and returns false on success, so the one request
    // found later can only be the void.
    ASSERT_FALSE(payment.Add());
    // A new object that is given nothing but the payment number, so the card transaction has to
    // come from the stored record.
    CPayment gone;
    EXPECT_TRUE(gone.Delete(payment.PaymentNumber));
    ASSERT_EQ(card.Requests().size(), 1u);
    EXPECT_EQ(Tags(card.Requests()[0])["COMMAND"], "3");
}

TEST_F(CardChargeTest, SwipeCardReadsTwoTracksAndSaysWhatWentWrong) {
    CCardProgramStub card(Folder, "User1");
    // No read is waiting in this test, so Post opens "Swipe Card" to get one.
    Driver.OnDialog(IDD_SWIPE, [&](CWindowProbe& d) {
        EXPECT_FALSE(d.IsVisible(IDC_SWP_ONFILE)) << "the sale has no customer";
        EXPECT_EQ(d.Text(IDC_SWP_STATUS), kSwipeNow);
        // Two second tracks and no first: the message counts the '%' signs it found, none here,
        // and the register beeps once.
        d.TypeBurst(kTrack2 + "\r" + kTrack2 + "\r");
        EXPECT_EQ(d.Text(IDC_SWP_STATUS), "Error Reading Card\n\nProblem: % = 0\n\nTry Again");
        EXPECT_EQ(ErrorBeeps(), 1);
        ExpectTidyWindow(d, IDD_SWIPE, "Swipe Card");
        d.SavePng(Png("card_swipe.png"));
        // A refused number: the next card is read afresh from its first track.
        d.TypeBurst("%B4111111111111112^CARD/TEST^2812101?\r;4111111111111112=2812101?\r");
        // Goes through only if nothing of the two bad reads before it was left behind.
        d.TypeBurst(kTrack1 + "\r" + kTrack2 + "\r");
    });
    CPayment payment = SalePayment();
    EXPECT_FALSE(payment.Post());
    ASSERT_EQ(card.Requests().size(), 1u);
    auto tags = Tags(card.Requests()[0]);
    EXPECT_EQ(tags["MANUAL_FLAG"], "1");
    EXPECT_EQ(tags["PRESENT_FLAG"], "1");
    EXPECT_EQ(tags["CARDHOLDER"], "CARD TEST");
    // The payment starts as kPayCreditCard; the card's number decides the brand it is stored
    // under.
    EXPECT_EQ(payment.PayType, kPayVisa);
}

TEST_F(CardChargeTest, SwipeCardCancelledSendsNothing) {
    CCardProgramStub card(Folder, "User1");
    Driver.OnDialog(IDD_SWIPE, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    // After the cancel, "Processing" stays open with "Close", which has to be pressed for Post to
    // return.
    OnProcessing();
    CPayment payment = SalePayment();
    EXPECT_TRUE(payment.Post());
    EXPECT_TRUE(card.Requests().empty());
    // Nothing reached the card program, so there is no charge to log.
    EXPECT_EQ(Log().size(), 0u);
}

// Adds a customer file with one customer whose first card slot is filled and whose second is
// empty.
class CardsOnFileWindowTest : public CardChargeTest {
protected:
    void SetUp() override {
        CardChargeTest::SetUp();
        // The files and the index have to be there before the customer is added.
        CreateCustomerFiles();
        ASSERT_TRUE(AllocateCustomerIndex());
        RefreshCustomerIndex(true);
        CCustomer ann;
        SetFieldText(ann.Name, "Ann Smith");
        SetFieldText(ann.Cards[0].NameOnCard, "ANN SMITH");
        SetFieldText(ann.Cards[0].CardNumber, "4111111111111111");
        SetFieldText(ann.Cards[0].Expiry, "0327");
        ASSERT_TRUE(ann.Add());
        // The tests below name the customer by the number 1.
        ASSERT_EQ(ann.Id, 1);
    }
};

TEST_F(CardsOnFileWindowTest, LabelsShowTheMaskedCardAndOkChoosesNothing) {
    Driver.OnDialog(IDD_ONFILE, [](CWindowProbe& d) {
        // The stored expiry 0327 is shown as 03/27.
        EXPECT_EQ(d.Text(IDC_ONF_LABEL), "ANN SMITH\n************1111\n03/27");
        EXPECT_EQ(d.Text(IDC_ONF_LABEL + 1), "");
        ExpectTidyWindow(d, IDD_ONFILE, "Credit Cards on File");
        d.SavePng(Png("card_on_file.png"));
        d.Click(IDOK);
    });
    COnFile onFile;
    onFile.CustomerNumber = 1;
    // The window is not in edit mode and no card was pressed, so "OK" has nothing to hand back and
    // counts as a cancel.
    EXPECT_EQ(onFile.DoModal(), IDCANCEL);
    EXPECT_EQ(onFile.ChosenSlot, -1);
}

TEST_F(CardsOnFileWindowTest, AnEditedCardIsWrittenIntoTheStoredRecordSealed) {
    Driver.OnDialog(IDD_ONFILE, [&](CWindowProbe& d) {
        // Another register changes the customer while the window is open.
        ASSERT_TRUE(ChangeCustomer(1, [](CCustomer& c) { c.Balance = 12.5f; }));
        Driver.OnDialog(IDD_CCMANUAL, [&](CWindowProbe& m) {
            EXPECT_EQ(m.Text(IDC_CCM_NUMBER), "");
            m.SetText(IDC_CCM_NUMBER, "5555555555554444");
            // The eleventh choice, November.
            Driver.OnDialog(IDD_ASKMONTH, [](CWindowProbe& a) { a.Click(IDC_CHOICE_1 + 10); });
            m.Click(IDC_CCM_MONTH);
            Driver.OnDialog(IDD_ASKYEAR, [](CWindowProbe& y) {
                for (int i = 0; i < 12; ++i)
                    if (y.Text(IDC_CHOICE_1 + i) == "2029") {
                        y.Click(IDC_CHOICE_1 + i);
                        return;
                    }
                y.Close();
            });
            m.Click(IDC_CCM_YEAR);
            Driver.OnDialog(IDD_PAD, [](CWindowProbe& p) {
                p.SetText(IDC_PAD_ENTRY, "999");
                p.Click(IDOK);
            });
            m.Click(IDC_CCM_VERIFY);
            m.Click(IDOK);
        });
        d.Click(IDC_ONF_CARD + 1);
        // The label begins with an empty line because no name was typed for this card.
        EXPECT_EQ(d.Text(IDC_ONF_LABEL + 1), "\n************4444\n11/29");
        d.Click(IDOK);
    });
    COnFile onFile;
    onFile.Mode = kOnFileEdit;
    onFile.CustomerNumber = 1;
    EXPECT_EQ(onFile.DoModal(), IDOK);
    // Looks at the raw file, since reading through CCustomer would not show how the card is kept:
    // the expiry is plain text, while the number's place begins with the marker of a sealed value.
    const auto bytes = ReadBytes(Data + "Cust.tlr");
    ASSERT_GE(bytes.size(), 1288u);
    EXPECT_EQ(TextAt(bytes, 1134), "1129");
    EXPECT_EQ(TextAt(bytes, 1140), std::string(kSecretMarker));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1164, bytes.begin() + 1168), std::vector<uint8_t>(4, 0));
    CCustomer stored;
    ASSERT_TRUE(stored.ReadById(1));
    EXPECT_EQ(stored.Balance, 12.5f) << "the other register's change is kept";
    // Editing the second slot has left the first card as it was.
    EXPECT_EQ(stored.MaskedCardNumber(0), "************1111");
}

TEST_F(CardsOnFileWindowTest, AStoredCardIsChosenInSwipeCardAndChargedWithItsVerificationAskedAgain) {
    // With a customer on the sale, "Swipe Card" offers the cards on file. Each of the three
    // windows opens the next, and each handler waits for its own.
    CurrentSale.Customer = 1;
    CCardProgramStub card(Folder, "User1");
    Driver.OnDialog(IDD_SWIPE, [](CWindowProbe& d) { d.Click(IDC_SWP_ONFILE); });
    Driver.OnDialog(IDD_ONFILE, [](CWindowProbe& d) { d.Click(IDC_ONF_CARD); });
    Driver.OnDialog(IDD_CCMANUAL, [&](CWindowProbe& m) {
        EXPECT_EQ(m.Text(IDC_CCM_NUMBER), "************1111");
        // The code is asked for again at each use; the stored card does not fill it in.
        EXPECT_EQ(m.Text(IDC_CCM_VERIFY), "?");
        Driver.OnDialog(IDD_PAD, [](CWindowProbe& p) {
            p.SetText(IDC_PAD_ENTRY, "321");
            p.Click(IDOK);
        });
        m.Click(IDC_CCM_VERIFY);
        m.Click(IDOK);
    });
    OnProcessing();  // a stored card keeps the window open
    CPayment payment = SalePayment();
    EXPECT_FALSE(payment.Post());
    ASSERT_EQ(card.Requests().size(), 1u);
    auto tags = Tags(card.Requests()[0]);
    // The window showed only the mask, but the full stored number is charged.
    EXPECT_EQ(tags["ACCT_NUM"], "4111111111111111");
    EXPECT_EQ(tags["EXP_DATE"], "0327");
    EXPECT_EQ(tags["CVV2"], "321");
    EXPECT_EQ(tags["PRESENT_FLAG"], "0");
    EXPECT_EQ(payment.PayType, kPayVisa) << "the brand of the stored number";
}

}  // namespace

namespace {

TEST_F(CardsOnFileWindowTest, ARegisterWithoutTheStoreKeyGetsNoStoredNumberToCharge) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    // The exit code tells what went wrong: 1 when the customer could not be read, 2 when a card
    // number came out or the name did not. The change to LocalSet stays in the child, so this
    // process keeps its own key.
    ASSERT_EQ(RunInChild([] {
        // Another register, with a key of its own beside its program.
        SetFieldText(LocalSet.LocalFilePath, LocalSet.GetDataFolder() + "PO/LocalFileNames.plf");
        CCustomer read;
        if (!read.ReadById(1)) return 1;
        CCardEntry entry;
        // The name can be read without the key, which shows that the record was found and only the
        // number is held back.
        PrefillFromCardOnFile(entry, read, 0);
        return entry.StoredNumber.empty() && entry.CardNumber.empty() && entry.Name == "ANN SMITH" ? 0 : 2;
    }), 0);
}

}  // namespace

namespace {

// The window while the exchange runs, caught at the duplicate question the card program asks.
TEST_F(CardChargeTest, TheAnimationPlaysWhileTheExchangeRuns) {
    CCardProgramStub card(Folder, "User1");
    card.Script(CCardProgramStub::Answer({{"RESULT", "Error"}, {"AUTH_CODE", "Duplicate Trans"}, {"REFERENCE", "Dup"}}));
    ASSERT_TRUE(SetSwipedCardText(kSwiped));
    std::vector<std::string> asked;
    // Takes the place of the driver's answer, because the box is up exactly while "Processing" is
    // still at work and can be looked at from here.
    SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
        asked.push_back(text);
        CWnd* window = CTestDriver::FindWindow(IDD_CHARGE);
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(window->GetDlgItem(IDC_CHG_ANIMATION)->IsWindowVisible());
            EXPECT_FALSE(window->GetDlgItem(IDC_CHG_CLOSE)->IsWindowVisible());
            EXPECT_TRUE(SaveWindowImage(window, Png("card_processing_animation.png")));
        }
        // Answering no ends the charge: Post reports failure and the window shows the REFERENCE
        // text "Dup".
        return IDNO;
    });
    OnProcessing();
    CPayment payment = SalePayment();
    EXPECT_TRUE(payment.Post());
    // The handler refers to asked, a local of this test, so it has to go before the test ends.
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{kDuplicateQuestion});
    EXPECT_EQ(CardCode, "Dup");
}

}  // namespace
