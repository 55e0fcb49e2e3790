// "Payment Method", "Input Card Number" and "Check Gift Card" on a Danish store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/commdlg.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "resources/giftcards.h"
#include "resources/number_pad.h"
#include "resources/report_windows.h"
#include "reports/giftcard_dlg.h"
#include "sale/pay_add.h"
#include "store/customers/customer_fixture.h"
#include "support/staff_support.h"
#include "tender/giftcard_chx.h"
#include "tender/giftcard_edit.h"
#include "tender/giftcard_num.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "terms/datetext.h"
#include "tender_fixture.h"

namespace {

// Takes payments and handles gift cards through their windows on a store with Danish texts and
// decimal commas, then checks the files behind them. A test queues one Driver action for each
// window that will open, including those opened from another window such as the number pad, and
// then calls DoModal. Cards are set up and looked up through CGiftCard, while payments are read as
// raw bytes from Pymnt.tlr, so a change of the record layout shows. Message boxes are collected
// and compared at the end through BoxTexts, which also proves that no unexpected one appeared.
class GiftCardWindowTest : public TenderWindowTest {
protected:
    // The card is unspent, with its balance equal to its price. It names customer 3 and cashier 1
    // by number, and TwoCards is what creates them, so a test that checks the names has to start
    // there.
    void AddCard(const std::string& number, float balance, int32_t invoice = 0) {
        CGiftCard card{};
        card.Clear();
        SetFieldText(card.Number, number);
        card.Price = card.Balance = balance;
        card.Invoice = invoice;
        card.Cashier = 1;
        card.Customer = 3;
        card.SoldDate = card.LoadDate = CDateTime::FromParts(2026, 12, 27);
        ASSERT_EQ(card.Save(), 0);
    }
    // Customer 3 "Ann Berg", cashier 1 "Sofie", and two cards: GC-1001 (25.00) then GC-2002.
    void TwoCards() {
        StartCustomerStore();
        AddCustomer("Bo");
        AddCustomer("Carl");
        // The cards refer to customer 3, so the two customers before her are needed to give Ann
        // Berg that number.
        ASSERT_EQ(AddCustomer("Ann Berg"), 3);
        SetFieldText(AddTestEmployee(1, 1, "x").Name, "Sofie");
        AddCard("GC-1001", 25, 41);
        AddCard("GC-2002", 12.5f, 42);
    }
    // The register's smallest screen, 1024 x 768, holds the whole window.
    static void ExpectFitsTheSmallestScreen(CWindowProbe& d) {
        EXPECT_LT(d.ClientSize().cx, 1024);
        EXPECT_LT(d.ClientSize().cy, 768);
    }
    std::vector<uint8_t> Payments() const { return ReadBytes(DataPath("Pymnt.tlr")); }
    CUiDriver Driver;
};

TEST_F(GiftCardWindowTest, PaymentMethodOffersTheStoresTypesAndSumsTheSalesPayments) {
    // One cash payment of 50,00 already lies on the sale. With a total of 80,50 the summary has to
    // show 30,50 as still due.
    CurrentSale.SlotPayment[0] = 0;
    CurrentSale.SlotPayType[0] = 1;
    CurrentSale.SlotTendered[0] = 50.00f;
    CurrentSale.PaymentCount = 1;
    Driver.OnDialog(IDD_PAY_ADD, [&](CWindowProbe& d) {
        const char* const captions[] = {"Kontant - F1", "VISA - F2", "MC - F3",  "Discover - F4",
                                        "AMEX - F5",    "Check - F6", "Gavekort - F7"};
        // The payment buttons have consecutive IDs, so a button is reached by adding its place to
        // the first ID. Places without a payment type of the store stay hidden.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(d.Text(IDC_PA_PAYTYPE + i), captions[i]) << i;
        for (int i = 7; i < kPayAddButtons; ++i) EXPECT_FALSE(d.IsVisible(IDC_PA_PAYTYPE + i)) << i;
        EXPECT_EQ(d.Text(IDC_PA_SUMMARY), "Kontant        50,00\r\n_____________________\r\n"
                                          "Total          80,50\r\nBetalt         50,00\r\n"
                                          "Tilgodehavende     30,50\r\n");
        ExpectTidyWindow(d, IDD_PAY_ADD, "Payment Method", {IDC_PA_PAYMENTS});
        d.SavePng(Png("pay_add.png"));
        ExpectFitsTheSmallestScreen(d);
        d.Click(IDCANCEL);
    });
    CPayAdd window;
    window.Sale = &CurrentSale;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    // A size of -1 means that there is no file: closing with Cancel must not even create it.
    EXPECT_EQ(FileSize(DataPath("Pymnt.tlr")), -1) << "nothing posted";
}

// The customer hands over 50,00 for 20,00 due. The payment is posted with the 20 due, not the 50
// handed over, and the other 30 comes back as change.
TEST_F(GiftCardWindowTest, CashPostsTheAmountDueWithItsHandlingShareAndGivesChange) {
    Driver.OnDialog(IDD_PAY_ADD, [&](CWindowProbe& d) { d.Click(IDC_PA_PAYTYPE); });
    Driver.OnDialog(IDD_NUMBERPAD, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Saldo 20,00");
        d.SetText(IDC_NP_EDIT, "50,00");
        d.Click(IDOK);
    });
    CPayAdd window;
    window.Amount = 20;
    window.HandlingCharge = 5;
    window.SaleTotal = 25;
    window.InvoiceNumber = 7;
    ASSERT_EQ(window.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(window.Change, 30);
    EXPECT_FLOAT_EQ(window.Amount, 20);
    EXPECT_EQ(window.PaymentNumber, 0);
    const std::vector<uint8_t> bytes = Payments();
    // One payment makes 140 bytes: 8 at the head of the file, then a record of 132. The offsets
    // below are therefore written as 8 plus the place in the record.
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(bytes[8 + 1], 1);
    EXPECT_EQ(bytes[8 + 5], 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 8 + 12), 7);
    // 0x41A00000 is 20 as a float, the amount.
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 20), 0x41A00000u);
    // 0x40800000 is 4 as a float, the share of the handling charge: 20 of the total 25 is paid
    // here, so 20 / 25 of the charge of 5 goes with it.
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 24), 0x40800000u);
}

TEST_F(GiftCardWindowTest, AnOverPaymentByChequeIsRefused) {
    Driver.OnDialog(IDD_PAY_ADD, [&](CWindowProbe& d) {
        d.Click(IDC_PA_PAYTYPE + 5);
        // The refusal returns to the payment window instead of closing it, so the action has to
        // cancel it.
        d.Click(IDCANCEL);
    });
    Driver.OnDialog(IDD_NUMBERPAD, [&](CWindowProbe& d) {
        d.SetText(IDC_NP_EDIT, "50,00");
        d.Click(IDOK);
    });
    CPayAdd window;
    window.Amount = 20;
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Over payment not allowed."}));
    EXPECT_EQ(FileSize(DataPath("Pymnt.tlr")), -1);
}

// The card holds 15,00 against 20,00 due, so 15 is posted and the window still ends with OK. A
// caller has to read Amount afterwards to learn that 5 is left to pay.
TEST_F(GiftCardWindowTest, AGiftCardPaysWhatItHoldsAndPostsItsNumber) {
    AddCard("GC-1001", 15);
    Driver.OnDialog(IDD_PAY_ADD, [&](CWindowProbe& d) { d.Click(IDC_PA_PAYTYPE + 6); });
    Driver.OnDialog(IDD_GIFTCARD_NUMBER, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Payment Gift Card");
        EXPECT_EQ(d.Text(IDC_GCN_VALUE), "20,00");
        d.SetText(IDC_GCN_NUMBER, "GC-1001");
        d.Click(IDOK);
    });
    CPayAdd window;
    window.Amount = 20;
    window.InvoiceNumber = 7;
    ASSERT_EQ(window.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(window.Amount, 15);
    EXPECT_EQ(window.PayType, 13);
    const std::vector<uint8_t> bytes = Payments();
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(bytes[8 + 1], 0x0D);
    // 0x41700000 is 15 as a float: what the card held, not what was due.
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8 + 20), 0x41700000u);
    EXPECT_EQ(TextAt(bytes, 8 + 60), "GC-1001");
    CGiftCard card{};
    ASSERT_EQ(card.FindByNumber("GC-1001", false), 0);
    // Posting the payment also took the money off the card; nothing else in this test redeems it.
    EXPECT_FLOAT_EQ(card.Balance, 0);

    // Spent: the next try chords and posts nothing.
    const size_t chords = Sound.Calls().size();
    Driver.OnDialog(IDD_PAY_ADD, [&](CWindowProbe& d) {
        d.Click(IDC_PA_PAYTYPE + 6);
        d.Click(IDCANCEL);
    });
    Driver.OnDialog(IDD_GIFTCARD_NUMBER, [&](CWindowProbe& d) {
        d.SetText(IDC_GCN_NUMBER, "GC-1001");
        d.Click(IDOK);
    });
    CPayAdd again;
    again.Amount = 5;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_GT(Sound.Calls().size(), chords);
    // Still one record: the spent card added no payment of zero.
    EXPECT_EQ(Payments().size(), 140u);
}

// The limit is 29 characters. An empty number and one of 30 each bring a message and leave the
// window open, and the one that is too long is also cleared from the box, so it is never cut to a
// different number. Exactly 29 are accepted.
TEST_F(GiftCardWindowTest, TheNumberWindowTakesTwentyNineCharactersAndNoEmptyNumber) {
    const std::string longest(29, '7');
    Driver.OnDialog(IDD_GIFTCARD_NUMBER, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter Gift Card to Purchase");
        // No value was given to the window, so its box is hidden; a payment by gift card shows the
        // amount due there.
        EXPECT_FALSE(d.IsVisible(IDC_GCN_VALUE));
        EXPECT_EQ(d.FocusedId(), IDC_GCN_NUMBER);
        ExpectTidyWindow(d, IDD_GIFTCARD_NUMBER, "Input Card Number");
        d.SavePng(Png("giftcard_number.png"));
        d.Click(IDOK);  // empty
        d.SetText(IDC_GCN_NUMBER, longest + "7");
        d.Click(IDOK);
        EXPECT_EQ(d.Text(IDC_GCN_NUMBER), "");
        d.SetText(IDC_GCN_NUMBER, longest);
        ExpectFitsTheSmallestScreen(d);
        d.Click(IDOK);
    });
    CGiftCardNum ask;
    ask.Prompt = "Enter Gift Card to Purchase";
    ASSERT_EQ(ask.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kGiftCardNumberEmpty,
                                                    "Gift card number exceeds maximum allowable size."}));
    EXPECT_EQ(ask.Number, longest);
}

TEST_F(GiftCardWindowTest, CheckGiftCardShowsTheBalanceAndStaysOpenOnEnterAndTab) {
    AddCard("GC-1001", 12.5f);
    Driver.OnDialog(IDD_GIFTCARD_CHECK, [&](CWindowProbe& d) {
        d.SetText(IDC_GCC_NUMBER, "GC-100");
        // The lookup runs at each change of the text and wants the whole number, so the beginning
        // of a valid one shows no balance.
        EXPECT_EQ(d.Text(IDC_GCC_BALANCE), "");
        d.SetText(IDC_GCC_NUMBER, "GC-1001");
        EXPECT_EQ(d.Text(IDC_GCC_BALANCE), "12,50");
        d.Focus(IDC_GCC_NUMBER);
        // In an ordinary dialog Enter would press the default button and close the window, and Tab
        // would move on. Here neither may take the balance away.
        d.Key(VK_RETURN);
        d.Key(VK_TAB);
        EXPECT_EQ(d.Text(IDC_GCC_BALANCE), "12,50") << "still open";
        ExpectTidyWindow(d, IDD_GIFTCARD_CHECK, "Check Gift Card");
        d.SavePng(Png("giftcard_check.png"));
        ExpectFitsTheSmallestScreen(d);
        d.Click(IDOK);
    });
    CGiftCardChx check;
    EXPECT_EQ(check.DoModal(), IDOK);
}

TEST_F(GiftCardWindowTest, TheListShowsTheNewestCardFirstWithItsNumberMaskedAndFindsTypedNumbers) {
    TwoCards();
    Driver.OnDialog(IDD_GIFTCARDS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Gavekort");
        const CMenu* menu = CTestDriver::FindWindow(IDD_GIFTCARDS)->GetMenu();
        ASSERT_NE(menu, nullptr);
        const CMenu::Item& tools = menu->Items().at(0);
        // The escapes are the single Latin-1 bytes for the two Danish letters, so the menu text is
        // compared in that encoding and not in UTF-8.
        EXPECT_EQ(tools.Text, "V\346rkt\370jer");
        ASSERT_EQ(tools.Popup->Items().size(), 3u);
        EXPECT_EQ(tools.Popup->Items()[0].Text, "Import");
        EXPECT_EQ(tools.Popup->Items()[1].Text, "Export");
        EXPECT_EQ(tools.Popup->Items()[2].Text, "Udskriv");
        ASSERT_EQ(d.RowCount(IDC_GC_LIST), 2);
        EXPECT_EQ(d.RowText(IDC_GC_LIST, 0, 7), "2") << "newest first";
        // The mask is five "#" and the last four characters, whatever the length: GC-1001 has
        // seven characters and is shown with nine.
        const char* const row[] = {"27.12.2026", "25,00", "25,00", "41", "#####1001", "Ann Berg", "Sofie", "1"};
        for (int k = 1; k < 8; ++k) EXPECT_EQ(d.RowText(IDC_GC_LIST, 1, k), row[k]) << k;
        d.SetText(IDC_GC_NUMBER, "GC-100");
        EXPECT_EQ(d.Text(IDC_GC_BALANCE), "");
        d.SetText(IDC_GC_NUMBER, "GC-1001");
        EXPECT_EQ(d.Text(IDC_GC_BALANCE), "25,00");
        // The full number also selects its card, here the older one in the second row.
        EXPECT_EQ(d.SelectedRow(IDC_GC_LIST), 1);
        ExpectTidyWindow(d, IDD_GIFTCARDS, "Gift Cards");
        ExpectFitsTheSmallestScreen(d);
        d.SavePng(Png("giftcards.png"));
        // This opens the report window, which the action queued below answers, while the list is
        // still open underneath.
        d.Command(ID_GC_PRINT_LIST);
        d.Click(IDOK);
    });
    // The printed list shows in the large report window, the cards under their captions.
    Driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        // The total is the sum of the balances: 25,00 + 12,50 = 37,50.
        EXPECT_TRUE(d.Text(IDC_SUMMARY_CAPTION).ends_with("\r\nGavekort balance:    37,50\r\n"));
        ASSERT_EQ(d.RowCount(IDC_SUMMARY_LIST), 2);
        // The printed list runs from the oldest card to the newest, the reverse of the list on the
        // screen, and pads the record number to five digits.
        const char* const rows[2][8] = {
            {"27.12.2026", "25,00", "25,00", "00041", "#####1001", "Ann Berg", "Sofie", "1"},
            {"27.12.2026", "12,50", "12,50", "00042", "#####2002", "Ann Berg", "Sofie", "2"},
        };
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 8; ++k) EXPECT_EQ(d.RowText(IDC_SUMMARY_LIST, r, k), rows[r][k]) << r << "," << k;
        d.Click(IDOK);
    });
    CGiftCardDlg window;
    EXPECT_EQ(window.DoModal(), IDOK);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GiftCardWindowTest, ThePrintedListSumsTheBalancesAndMasksTheNumbers) {
    TwoCards();
    std::vector<CGiftCard> cards;
    ASSERT_TRUE(ReadGiftCards(cards));
    // The same report is built here without a window, so its raw form can be checked: tabs between
    // the columns and a line break after each card.
    const CGiftCardReport report = GiftCardPrintList(cards);
    EXPECT_EQ(report.Title, FormatDateTime(CDateTime::Now(), 0) + "\r\nGavekort balance:    37,50\r\n");
    EXPECT_EQ(report.Heading, "Dato\tPris\tSaldo\tRekord#\tCard#\tKunde\tEkspedient\tID\r\n");
    EXPECT_EQ(report.Body, "27.12.2026\t25,00\t25,00\t00041\t#####1001\tAnn Berg\tSofie\t1\r\n"
                           "27.12.2026\t12,50\t12,50\t00042\t#####2002\tAnn Berg\tSofie\t2\r\n");
}

TEST_F(GiftCardWindowTest, AnExportReadsBackInTheLocaleAndABadLineIsLeftOut) {
    TwoCards();
    CGiftCard big{};
    ASSERT_EQ(big.FindByNumber("GC-2002", false), 0);
    // A balance over a thousand brings in the grouping point, so that "1.500,00" has to be read
    // back as 1500 and not as 1.5.
    big.Balance = 1500;
    ASSERT_EQ(big.Update(), 0);
    std::vector<CGiftCard> cards;
    ASSERT_TRUE(ReadGiftCards(cards));
    std::string text;
    for (const CGiftCard& card : cards) text += GiftCardExportLine(card);
    EXPECT_EQ(text, "27.12.2026\t25,00\t25,00\t41\tGC-1001\tAnn Berg\tSofie\t1\r\n"
                    "27.12.2026\t12,50\t1.500,00\t42\tGC-2002\tAnn Berg\tSofie\t2\r\n");

    const std::string file = text +
                             "27.12.2026\t5,00\t5,00\t43\tSHORT\r\n"                     // 3: seven fields short
                             "27.12.2026\t5,00\t4,00\t43\tNEW-1\tBo\tSofie\t1\r\n"       // 4: id 1 is GC-1001's
                             "27.12.2026\t5,00\t5,00\t44\tNEW-2\t\t\t900\r\n"             // 5: takes id 900
                             "27.12.2026\t5,00\t5,00\t45\tCUT\t\t\t7";                     // 6: no LF
    const CGiftCardImport parsed = ParseGiftCardImport(file);
    EXPECT_EQ(parsed.SkippedLines, (std::vector<int>{3, 6}));
    ASSERT_EQ(parsed.Cards.size(), 4u);
    EXPECT_FLOAT_EQ(parsed.Cards[1].Balance, 1500);
    EXPECT_EQ(parsed.Cards[2].Customer, 1) << "Bo";
    // The line before named Bo, so a customer carried over would show here as 1.
    EXPECT_EQ(parsed.Cards[3].Customer, 0) << "cleared for each line";
    ASSERT_EQ(ImportGiftCards(parsed.Cards), 0);

    ASSERT_TRUE(ReadGiftCards(cards));
    // Six lines end as four cards: two are left out, two update the cards already there, and two
    // are new.
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].Id, 1);
    EXPECT_EQ(cards[2].Id, 3) << "NEW-1 does not take GC-1001's id";
    EXPECT_EQ(cards[3].Id, 900);
    const std::vector<uint8_t> bytes = ReadBytes(DataPath("Cards.tlr"));
    // The file keeps its next ID at byte 6. After the card with ID 900 it has to be 901, or a
    // later card could be given an ID already in use.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 6), 901) << "the next id passes every imported one";
}

TEST_F(GiftCardWindowTest, ToolsExportWritesAnOwnerOnlyFileThatImportReadsBack) {
    TwoCards();
    const std::string path = Root + "Gift Cards.txt";
    Driver.OnFileDialog([&](const CFileDialog& dialog) {
        EXPECT_EQ(dialog.FileName, "Gift Cards.txt");
        EXPECT_EQ(dialog.Filter, kGiftCardFileFilter);
        return path;
    });
    // The second answer is for the import. File dialogs are answered in the order queued, so the
    // export has to come first.
    Driver.OnFileDialog([&](const CFileDialog&) { return path; });
    Driver.OnDialog(IDD_GIFTCARDS, [&](CWindowProbe& d) {
        d.Command(ID_GC_EXPORT);
        CGiftCard card{};
        ASSERT_EQ(card.FindByNumber("GC-1001", false), 0);
        // Lowering the balance between export and import means that 25,00 can only come back from
        // the file.
        card.Balance = 1;
        ASSERT_EQ(card.Update(), 0);
        d.Command(ID_GC_IMPORT);
        EXPECT_EQ(d.RowText(IDC_GC_LIST, 1, 2), "25,00") << "the exported balance is back";
        d.Click(IDOK);
    });
    CGiftCardDlg window;
    EXPECT_EQ(window.DoModal(), IDOK);
    const std::string text = ReadText(path);
    // Two cards of eight fields each have seven tabs a line, 14 in all.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 14);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("GC-1001"), std::string::npos) << "whole numbers, for the import";
    const auto perms = std::filesystem::status(path).permissions();
    // The export holds the card numbers unmasked, so neither the group nor others may have any
    // right to the file.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kGiftCardImportQuestion}));
}

TEST_F(GiftCardWindowTest, AnEditShowsTheNumberMaskedAndKeepsARedemptionMadeMeanwhile) {
    TwoCards();
    Driver.OnDialog(IDD_GIFTCARD_EDIT, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_GCE_NUMBER), "#####1001");
        EXPECT_EQ(d.Text(IDC_GCE_BALANCE), "25,00");
        EXPECT_EQ(d.Text(IDC_GCE_RECORD), "41");
        EXPECT_EQ(d.Text(IDC_GCE_CUSTOMER), "Ann Berg");
        EXPECT_FALSE(d.IsEnabled(IDC_GCE_CUSTOMER));
        ExpectTidyWindow(d, IDD_GIFTCARD_EDIT, "Edit Gift Card");
        ExpectFitsTheSmallestScreen(d);
        d.SavePng(Png("giftcard_edit.png"));
        // The card is redeemed while the edit window still shows its old balance of 25,00, and 10
        // comes off it.
        CPaymentRecord spent;  // on another register
        spent.PayType = kPayTypeGiftCard;
        spent.Amount = 10;
        SetFieldText(spent.Comment, "GC-1001");
        EXPECT_EQ(CGiftCard::Redeem(spent), 0);
        d.SetText(IDC_GCE_BALANCE, "30,00");
        d.Click(IDOK);
    });
    CGiftCardEdit edit;
    edit.Id = 1;
    EXPECT_EQ(edit.DoModal(), IDOK);
    // OK notices that the card is no longer as the window loaded it, reports this and writes
    // nothing, although the window closes with IDOK.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kGiftCardChangedElsewhere}));
    CGiftCard card{};
    ASSERT_EQ(card.FindById(1, false), 0);
    // 25 - 10 = 15: writing the typed 30,00 would have given the customer the spent money back.
    EXPECT_FLOAT_EQ(card.Balance, 15);

    // Unchanged meanwhile, a retyped number and balance are written.
    Driver.OnDialog(IDD_GIFTCARD_EDIT, [&](CWindowProbe& d) {
        d.SetText(IDC_GCE_NUMBER, "GC-1003");
        // The point groups the thousands and the comma starts the decimals, so this is 1015.
        d.SetText(IDC_GCE_BALANCE, "1.015,00");
        d.Click(IDOK);
    });
    CGiftCardEdit again;
    again.Id = 1;
    EXPECT_EQ(again.DoModal(), IDOK);
    // The card with ID 1 is now found under its new number, so a retyped number replaces the old
    // one.
    ASSERT_EQ(card.FindByNumber("GC-1003", false), 0);
    EXPECT_FLOAT_EQ(card.Balance, 1015);
}

}  // namespace
