/*
 * Checks how sales are saved as quotes, read back into a sale and deleted, mostly by looking at
 * the bytes of Quote.tlr. That file has an 8-byte header, the count and then the next quote
 * number, followed by fixed-size records that are images of a CSale. Deleting moves the last
 * record into the gap and lowers the count without shortening the file. Reading a quote copies its
 * content into the current sale, which keeps its own invoice number and payments.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/quotes.h"
#include "support/test_support.h"

namespace {

constexpr int64_t kQuote = 53648;

class QuoteTest : public SaleStoreTest {
protected:
    std::string File() const { return Data + "Quote.tlr"; }
    // The quote's number lies 40 bytes into its record; for slot 1 that is 8 + 53648 + 40 = 53696.
    static int32_t NumberAt(const std::vector<uint8_t>& bytes, int slot) {
        return ValueAt<int32_t>(bytes, static_cast<size_t>(8 + kQuote * slot + 40));
    }
    // A quote whose notes name it.
    static int32_t SaveNamedQuote(const std::string& name) {
        CSale sale;
        sale.InvoiceNumber = 12;
        SetFieldText(sale.Notes, name);
        const int32_t number = sale.SaveQuote();
        // SaveQuote returns the quote's number and must not leave it in the sale, which may
        // already be a numbered invoice.
        EXPECT_EQ(sale.InvoiceNumber, 12) << "the sale keeps its own number";
        return number;
    }
};

TEST_F(QuoteTest, QuotesAreNumberedAndDeletedByMovingTheLast) {
    EXPECT_EQ(SaveNamedQuote("first"), 1);
    EXPECT_EQ(SaveNamedQuote("second"), 2);
    EXPECT_EQ(SaveNamedQuote("third"), 3);
    auto bytes = ReadBytes(File());
    // Header plus three records: 8 + 3 * 53648 = 160952.
    ASSERT_EQ(bytes.size(), 160952u);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 3);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4), 4);
    EXPECT_EQ(bytes[8 + kQuote], 0) << "paid";
    EXPECT_EQ(bytes[8 + kQuote + 1], 1) << "open";

    CSale scratch;
    ASSERT_TRUE(scratch.DeleteQuote(2));
    bytes = ReadBytes(File());
    // The size is unchanged because the third slot stays in the file as leftover bytes. The count
    // of 2 is what tells readers to ignore it, and the next save reuses it.
    EXPECT_EQ(bytes.size(), 160952u);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 2);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 53696), 3) << "quote 3 moved into the second slot";
    EXPECT_EQ(NumberAt(bytes, 0), 1);
    EXPECT_EQ(TextAt(bytes, 8 + kQuote + offsetof(CSale, Notes)), "third");

    EXPECT_EQ(SaveNamedQuote("fourth"), 4) << "numbers are never reused";
    bytes = ReadBytes(File());
    EXPECT_EQ(bytes.size(), 160952u) << "written over the old last record";
    EXPECT_EQ(NumberAt(bytes, 2), 4);
}

TEST_F(QuoteTest, DeletingTheOnlyQuoteKeepsTheNextNumber) {
    SaveNamedQuote("only");
    CSale scratch;
    ASSERT_TRUE(scratch.DeleteQuote(1));
    auto bytes = ReadBytes(File());
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 0);
    // The next number lives in the header, so it survives even when no record is left to derive it
    // from.
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4), 2);

    MessageBoxRecorder boxes;
    // Fails first because the file holds no quotes, then because there is no file; both cases give
    // the same message.
    EXPECT_FALSE(scratch.DeleteQuote(1));
    std::filesystem::remove(File());
    EXPECT_FALSE(scratch.DeleteQuote(1));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>(2, "Read Quote error: can't open in delete"));
}

TEST_F(QuoteTest, AMissLeavesTheSaleAsItWas) {
    SaveNamedQuote("kept");
    CurrentSale.InvoiceNumber = 5;
    SetFieldText(CurrentSale.Items[0].ItemNumber, "ON-REGISTER");
    CurrentSale.Total = 9;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(CurrentSale.ReadQuote(7));
    std::filesystem::remove(File());
    EXPECT_FALSE(CurrentSale.ReadQuote(1));
    EXPECT_EQ(boxes.Texts, std::vector<std::string>(2, "Read Invoice error: Quote Not Found."));
    EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), "ON-REGISTER");
    // The unary plus hands the macro a temporary value instead of a reference to the field.
    EXPECT_EQ(+CurrentSale.Total, 9.0f);
    EXPECT_EQ(CurrentSale.InvoiceNumber, 5);
}

TEST_F(QuoteTest, ASaleMadeFromAQuoteGetsRecordsOfItsOwn) {
    // Invoice 0 with a line, a second description and a message, saved as quote 1.
    CSale original;
    ASSERT_EQ(original.NewInvoice(), 0);
    original.Items[0].Product = 3;
    original.Items[0].Qty = 2;
    SetFieldText(original.Items[0].ItemNumber, "ORIG");
    SetFieldText(original.Desc2[0], "gift wrap");
    SetFieldText(original.Message, "Thanks");
    original.Total = 40;
    // The invoice is saved before the quote is made, so its line, description and message are
    // already on file when the quote copies the sale.
    ASSERT_EQ(original.Save(), 0);
    ASSERT_EQ(original.SaveQuote(), 1);
    const auto soldBefore = ReadBytes(Data + "Sold.tlr");

    // Invoice 1 already holds a payment link of its own.
    ASSERT_EQ(CurrentSale.NewInvoice(), 1);
    CurrentSale.PaymentCount = 1;
    CurrentSale.SlotPayment[0] = 8;
    CurrentSale.SlotTendered[0] = 5;
    ASSERT_TRUE(CurrentSale.ReadQuote(1));
    EXPECT_EQ(CurrentSale.InvoiceNumber, 1);
    EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), "ORIG");
    EXPECT_EQ(FieldText(CurrentSale.Desc2[0]), "gift wrap");
    EXPECT_EQ(+CurrentSale.Total, 40.0f);
    // The value -1 means no record yet, so the next Save creates new ones. Had the links of
    // invoice 0 come along with the quote, saving invoice 1 would write over that invoice's line,
    // description and message.
    EXPECT_EQ(CurrentSale.Items[0].SoldRecord, -1);
    EXPECT_EQ(CurrentSale.Items[0].Desc2Record, -1);
    EXPECT_EQ(CurrentSale.MessageRecord, -1);
    EXPECT_EQ(CurrentSale.NotesRecord, -1);
    EXPECT_EQ(+CurrentSale.PaymentCount, 1) << "this invoice's payments stay linked";
    EXPECT_EQ(CurrentSale.SlotPayment[0], 8);

    SetFieldText(CurrentSale.Items[0].ItemNumber, "EDITED");
    SetFieldText(CurrentSale.Message, "Edited");
    ASSERT_EQ(CurrentSale.Save(), 1);
    auto sold = ReadBytes(Data + "Sold.tlr");
    EXPECT_EQ(TextAt(sold, 8 + 100), "ORIG") << "invoice 0's line is untouched";
    // Sold.tlr has an 8-byte header and 168-byte records with the item number at 100, so the
    // edited line is in the second record, at 276.
    EXPECT_EQ(TextAt(sold, 8 + 168 + 100), "EDITED");
    EXPECT_EQ(TextAt(ReadBytes(Data + "Msg.tlr"), 4), "Thanks");
    CSale reread;
    ASSERT_TRUE(reread.ReadInvoice(0));
    EXPECT_EQ(FieldText(reread.Desc2[0]), "gift wrap");
    EXPECT_EQ(FieldText(reread.Message), "Thanks");
}

TEST_F(QuoteTest, AQuoteIsDatedWhenSaved) {
    CSale sale;
    // An old date and the flags of a closed, paid sale, all three of which SaveQuote has to
    // replace.
    sale.SaleTime = CDateTime::FromParts(2020, 1, 1);
    sale.Paid = 1;
    sale.Open = 0;
    const CDateTime before = CDateTime::Now();
    ASSERT_EQ(sale.SaveQuote(), 1);
    auto bytes = ReadBytes(File());
    // The sale time lies 272 bytes into the record. It is compared with a time taken before
    // saving, as the exact moment cannot be known.
    EXPECT_GE(ValueAt<double>(bytes, 8 + 272), before.Value);
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], 1);
    EXPECT_EQ(+sale.Paid, 0) << "the sale keeps the new flags";
}

TEST_F(QuoteTest, AQuoteFileThatWillNotOpenIsLeftAlone) {
    // A directory of that name makes opening the file fail on any platform. SaveQuote then reports
    // -1 and must not remove or replace what is there.
    std::filesystem::create_directory(File());
    CSale sale;
    EXPECT_EQ(sale.SaveQuote(), -1);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

}  // namespace
