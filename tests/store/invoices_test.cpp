/*
 * Checks how sales are stored in Invs.tlr and the files it points into, by saving and loading
 * CSale objects and reading sizes, counts and fields at fixed offsets. NewInvoice hands out a
 * number, Save or Store writes the lines and side texts, and the stored record numbers lead the
 * reading methods back to them. Other tests put a directory in a file's place, falsify a count or
 * hold a file open, to see that a failed step leaves stored data and memory alone. InvoiceCount,
 * CurrentSale, LocalSet and Head are globals these calls share.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "accounts/payments.h"
#include "platform/file.h"
#include "platform/text.h"
#include "rental/rentals.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/activitylog.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {

// Makes a line of quantity 1 at 2.50. Callers pass a product number above 0, because an unused
// line reads back with product 0.
void FillLine(CSale& sale, int slot, uint16_t product, const char* item, const char* description) {
    CSaleItem& line = sale.Items[slot];
    line.Product = product;
    line.Qty = 1;
    line.Price = 2.5f;
    line.Amount = 2.5f;
    SetFieldText(line.ItemNumber, item);
    SetFieldText(line.Description, description);
}

class InvoiceStoreTest : public SaleStoreTest {
protected:
    void TearDown() override {
        // Undoes the short bound a test may have set to make a held file fail soon.
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }

    // A new invoice with two lines, serial "SN1" on line 0 and the message "Hi".
    int32_t SaveTwoLineSale(CSale& sale) {
        // NewInvoice has to come first: it gives the sale the number under which Save writes it
        // and which Save returns.
        int32_t n = sale.NewInvoice();
        FillLine(sale, 0, 11, "A-1", "First");
        FillLine(sale, 1, 12, "B-2", "Second");
        SetFieldText(sale.Serial[0], "SN1");
        SetFieldText(sale.Message, "Hi");
        EXPECT_EQ(sale.Save(), n);
        return n;
    }

    int64_t Size(const char* file) const { return FileSize(Data + file); }
    // Takes the int32 at the given offset of the file: the count of Invs.tlr is at 0, that of
    // Sold.tlr at 4, behind another header value.
    int32_t CountOf(const char* file, size_t at = 0) const { return ValueAt<int32_t>(ReadBytes(Data + file), at); }
};

// Invs.tlr is a 4-byte count plus 908 bytes per invoice, and Sold.tlr 8 bytes plus 168 per line,
// so two lines give 8 + 2 * 168 = 344. One serial adds 30 bytes and one message 120, each behind a
// 4-byte count.
TEST_F(InvoiceStoreTest, SavingATwoLineSaleGivesTheStoredFrames) {
    CSale sale;
    ASSERT_EQ(SaveTwoLineSale(sale), 0);

    auto invoices = ReadBytes(Data + "Invs.tlr");
    ASSERT_EQ(invoices.size(), 912u);
    EXPECT_EQ(ValueAt<int32_t>(invoices, 0), 1);
    // The table of sold record numbers starts at 308 in the invoice, so at 4 + 308 = 312 in the
    // file. Slots 0 and 1 hold records 0 and 1 as little-endian int32; the FF bytes after them
    // make the other slots -1.
    const uint8_t table[] = {0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(table), std::end(table), invoices.begin() + 312));
    EXPECT_TRUE(std::all_of(invoices.begin() + 320, invoices.end(), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 44), 0) << "message record";
    EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 48), -1) << "no notes";

    EXPECT_EQ(Size("Sold.tlr"), 344);
    EXPECT_EQ(CountOf("Sold.tlr", 4), 2);
    auto sold = ReadBytes(Data + "Sold.tlr");
    EXPECT_EQ(ValueAt<uint16_t>(sold, 0), 4);
    EXPECT_EQ(TextAt(sold, 8 + 168 * 1 + 100), "B-2");
    EXPECT_EQ(ValueAt<int32_t>(sold, 8 + 44), 0) << "its own record number";
    EXPECT_EQ(ValueAt<int32_t>(sold, 8 + 52), 0) << "serial record";
    EXPECT_EQ(ValueAt<int32_t>(sold, 8 + 168 + 52), -1);
    EXPECT_EQ(Size("Serial.tlr"), 34);
    EXPECT_EQ(TextAt(ReadBytes(Data + "Serial.tlr"), 4), "SN1");
    EXPECT_EQ(Size("Msg.tlr"), 124);
    EXPECT_EQ(TextAt(ReadBytes(Data + "Msg.tlr"), 4), "Hi");
    for (const char* untouched : {"Notes.tlr", "Desc2.tlr", "RentItems.tlr"})
        EXPECT_FALSE(std::filesystem::exists(Data + untouched)) << "a sale without such parts never touches " << untouched;

    // Saving again rewrites the same records.
    ASSERT_EQ(sale.Save(), 0);
    // The first save left record numbers in the sale, so the second one writes to the same places
    // and no file grows.
    for (auto [file, size] : {std::pair{"Invs.tlr", 912}, {"Sold.tlr", 344}, {"Serial.tlr", 34}, {"Msg.tlr", 124}})
        EXPECT_EQ(Size(file), size) << file;
}

// Invoice n lies at 4 + 908 * n and sold record n at 8 + 168 * n. The second sale fills slot 4
// alone, yet its line becomes sold record 2, right after the two lines of the first sale: slot and
// record number are independent.
TEST_F(InvoiceStoreTest, RecordsLieAtTheirOffsets) {
    CSale first, second;
    SaveTwoLineSale(first);
    ASSERT_EQ(second.NewInvoice(), 1);
    FillLine(second, 4, 21, "C-3", "Third");
    SetFieldText(second.Name, "Table 4");
    ASSERT_EQ(second.Save(), 1);

    auto invoices = ReadBytes(Data + "Invs.tlr");
    ASSERT_EQ(invoices.size(), 4u + 908 * 2);
    EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 908 + 40), 1) << "invoice number";
    EXPECT_EQ(TextAt(invoices, 4 + 908 + 212), "Table 4");
    EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 908 + 308 + 4 * 4), 2) << "slot 4 holds sold record 2";
    EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 908 + 308), -1) << "empty slots between used ones are -1";
    EXPECT_EQ(TextAt(ReadBytes(Data + "Sold.tlr"), 8 + 168 * 2 + 100), "C-3");
}

// A balance of up to 0.01 either way counts as paid and is stored as 0. At 0.011 the sale stays
// open and keeps its balance.
TEST_F(InvoiceStoreTest, StoreDecidesPaidFromTheBalance) {
    struct Case { float balance; bool paid; };
    const Case kCases[] = {{0.01f, true}, {-0.01f, true}, {0.0099f, true}, {0.011f, false}, {-0.011f, false}, {0, true}};
    LocalSet.RegisterNumber = 3;
    for (const auto& c : kCases) {
        CSale sale;
        ASSERT_GE(sale.NewInvoice(), 0);
        // The invoice is started on register 3 and stored on register 4, so byte 3 of the record
        // shows that Store put in its own stamp.
        LocalSet.RegisterNumber = 4;
        sale.Balance = c.balance;
        ASSERT_EQ(sale.Store(), sale.InvoiceNumber);
        auto bytes = ReadBytes(Data + "Invs.tlr");
        // Each round adds an invoice, so the record is found by the number just handed out.
        size_t at = 4 + 908 * static_cast<size_t>(sale.InvoiceNumber);
        EXPECT_EQ(bytes[at + 0], c.paid ? 1 : 0) << c.balance;
        EXPECT_EQ(bytes[at + 1], c.paid ? 0 : 1) << "open " << c.balance;
        EXPECT_EQ(ValueAt<float>(bytes, at + 148), c.paid ? 0.0f : c.balance);
        EXPECT_EQ(bytes[at + 3], 4) << "stamped with this register";
        LocalSet.RegisterNumber = 3;
    }
}

// One invoice is stored, so number 1 is one past the end. LoadSale shows a message for it, while
// ReadInvoice returns false in silence; ReadInvoice does show one for a negative number or a file
// it cannot open.
TEST_F(InvoiceStoreTest, ReadErrorsShowTheirMessages) {
    CSale sale;
    SaveTwoLineSale(sale);
    MessageBoxRecorder boxes;
    CSale reader;
    EXPECT_FALSE(reader.ReadInvoice(-1));
    EXPECT_FALSE(LoadSale(InvoiceCount));
    LocalSet.CurrentInvoice = 7;
    EXPECT_FALSE(LoadSale(1));
    EXPECT_FALSE(reader.ReadInvoice(1)) << "past the count fails silently";
    ASSERT_EQ(boxes.Texts.size(), 3u);
    EXPECT_EQ(boxes.Texts[0], "Record number error: negative number");
    EXPECT_EQ(boxes.Texts[1], "Error in reading record");
    EXPECT_EQ(boxes.Texts[2], "Error in reading record");
    // The failed LoadSale must not have moved the current invoice away from 7.
    EXPECT_EQ(LocalSet.CurrentInvoice, 7u);

    std::filesystem::remove(Data + "Sold.tlr");
    EXPECT_FALSE(reader.ReadInvoice(0));
    ASSERT_EQ(boxes.Texts.size(), 4u);
    EXPECT_EQ(boxes.Texts[3], "Read Invoice error: can't open Sold Items");
    std::filesystem::remove(Data + "Invs.tlr");
    EXPECT_FALSE(reader.ReadInvoice(0));
    EXPECT_EQ(boxes.Texts.back(), "Read Invoice error: can't open Invoices");
}

// The whole object is compared with a copy taken before the read, so a sale filled in halfway
// would be noticed.
TEST_F(InvoiceStoreTest, AFailedReadLeavesTheSaleUnchanged) {
    CSale sale;
    SaveTwoLineSale(sale);
    CSale reader;
    SetFieldText(reader.Name, "kept");
    const CSale before = reader;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(reader.ReadInvoice(5));
    EXPECT_EQ(std::memcmp(&reader, &before, sizeof reader), 0);
    // A side file that cannot be made stops the read before anything is read.
    std::filesystem::remove(Data + "Desc2.tlr");
    // The link leads into a folder that does not exist, so Desc2.tlr can be neither opened nor
    // created.
    std::filesystem::create_symlink(Data + "gone/Desc2.tlr", Data + "Desc2.tlr");
    EXPECT_FALSE(reader.ReadInvoice(0));
    EXPECT_EQ(std::memcmp(&reader, &before, sizeof reader), 0);
    EXPECT_TRUE(boxes.Texts.empty());
}

// LoadSale fills CurrentSale, brings InvoiceCount up to date and saves the number in the local
// settings, at offset 132 of LocalFileNames.plf. Loading a second invoice shows that the stored
// number follows.
TEST_F(InvoiceStoreTest, LoadSaleMakesTheSaleCurrent) {
    CSale sale;
    SaveTwoLineSale(sale);
    CSale other;
    ASSERT_EQ(other.NewInvoice(), 1);
    ASSERT_TRUE(LoadSale(0));
    EXPECT_EQ(InvoiceCount, 2);
    // The unary plus passes a promoted copy, so EXPECT_EQ binds no reference to the field itself,
    // and a small integer is printed as a number.
    EXPECT_EQ(+CurrentSale.InvoiceNumber, 0);
    EXPECT_EQ(FieldText(CurrentSale.Items[1].ItemNumber), "B-2");
    EXPECT_EQ(LocalSet.CurrentInvoice, 0u);
    EXPECT_EQ(ValueAt<uint32_t>(ReadBytes(Root + "LocalFileNames.plf"), 132), 0u) << "saved with the local settings";
    ASSERT_TRUE(LoadSale(1));
    EXPECT_EQ(ValueAt<uint32_t>(ReadBytes(Root + "LocalFileNames.plf"), 132), 1u);
}

// Both sales start at rate 5 before the rate in Head becomes 7. Loading gives the open sale 7,
// while the finished one keeps the 5 it was sold at.
TEST_F(InvoiceStoreTest, AnOpenSaleTakesTodaysTaxRatesWhenLoaded) {
    Head.TaxRate1 = 5;
    CSale open, finished;
    ASSERT_EQ(open.NewInvoice(), 0);
    ASSERT_EQ(finished.NewInvoice(), 1);
    // Open decides whether LoadSale takes the new rates. It has to be saved, because LoadSale
    // works from the stored sale.
    finished.Open = 0;
    ASSERT_EQ(finished.Save(), 1);
    Head.TaxRate1 = 7;
    ASSERT_TRUE(LoadSale(0));
    EXPECT_EQ(+CurrentSale.TaxRate1, 7.0f);
    ASSERT_TRUE(LoadSale(1));
    EXPECT_EQ(+CurrentSale.TaxRate1, 5.0f) << "a finished sale keeps its stored rates";
}

// The first sale has second descriptions, serials, rentals, a message and notes; the second has
// none of them. Both are read into the same object, so a read that filled in just the parts an
// invoice has would leave texts of the first sale in the second.
TEST_F(InvoiceStoreTest, ReadingRestoresEveryPartAndNothingOfTheLastSale) {
    CSale big;
    ASSERT_EQ(big.NewInvoice(), 0);
    for (int slot = 0; slot < 5; ++slot) FillLine(big, slot, static_cast<uint16_t>(slot + 1), "X", "Line");
    SetFieldText(big.Desc2[2], "Gift wrap");
    SetFieldText(big.Serial[4], "SER-4");
    big.Rental[3].From = CDateTime::FromParts(2024, 5, 1, 9);
    big.Rental[3].To = CDateTime::FromParts(2024, 5, 3, 9);
    big.Rental[3].Length = CTimeSpan{2.0, 0};
    SetFieldText(big.Message, "Thanks");
    SetFieldText(big.Notes, "Call first");
    ASSERT_EQ(big.Save(), 0);

    CSale small;
    ASSERT_EQ(small.NewInvoice(), 1);
    FillLine(small, 0, 9, "S", "Small");
    ASSERT_EQ(small.Save(), 1);

    CSale reader;
    ASSERT_TRUE(reader.ReadInvoice(0));
    // Comparing whole objects also covers the record numbers that Save put into big, which the
    // field checks below do not reach.
    EXPECT_EQ(std::memcmp(&reader, &big, sizeof reader), 0) << "the sale comes back byte for byte";
    ASSERT_TRUE(reader.ReadInvoice(1));
    EXPECT_EQ(std::memcmp(&reader, &small, sizeof reader), 0);
    EXPECT_EQ(+reader.Desc2[2][0], 0);
    EXPECT_EQ(+reader.Serial[4][0], 0);
    EXPECT_FALSE(reader.Rental[3].IsSet());
    EXPECT_EQ(+reader.Message[0], 0);
    EXPECT_EQ(+reader.Notes[0], 0);
    // Slot 3 held a line of the first sale and has to return to the values of an empty line:
    // kTopLine as parent and -1 as sold record.
    EXPECT_EQ(+reader.Items[3].Parent, kTopLine);
    EXPECT_EQ(+reader.Items[3].SoldRecord, -1);
}

// Emptied parts are treated differently: a serial loses its record number, a message keeps its
// record and stores an empty text there, and a deleted line leaves -1 in the table. The counts do
// not go down, so dropped records stay in the files.
TEST_F(InvoiceStoreTest, EmptiedPartsGiveUpTheirRecordsButTheCountsStay) {
    CSale sale;
    SaveTwoLineSale(sale);
    sale.Serial[0][0] = 0;
    sale.Message[0] = 0;
    sale.ClearItem(1);
    ASSERT_EQ(sale.Save(), 0);
    EXPECT_EQ(+sale.Items[0].SerialRecord, -1);
    EXPECT_EQ(CountOf("Serial.tlr"), 1) << "the old serial stays counted";
    EXPECT_EQ(CountOf("Sold.tlr", 4), 2);
    EXPECT_EQ(+sale.MessageRecord, 0) << "an emptied message keeps its record";
    EXPECT_EQ(TextAt(ReadBytes(Data + "Msg.tlr"), 4), "");
    auto invoices = ReadBytes(Data + "Invs.tlr");
    EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 308 + 4), -1);

    // The only line deleted: every slot of the table is -1, the old record stays in the file.
    sale.ClearItem(0);
    ASSERT_EQ(sale.Save(), 0);
    invoices = ReadBytes(Data + "Invs.tlr");
    for (int slot = 0; slot < kSaleItems; ++slot) EXPECT_EQ(ValueAt<int32_t>(invoices, 4 + 308 + 4 * slot), -1);
    // Still 8 + 168 * 2 bytes, although no slot refers to the two records.
    EXPECT_EQ(Size("Sold.tlr"), 344);
}

TEST_F(InvoiceStoreTest, OutOfRangeRecordNumbersReadAsNone) {
    CSale sale;
    SaveTwoLineSale(sale);
    auto invoices = ReadBytes(Data + "Invs.tlr");
    // Writes a little-endian int32 over slot 1, at 4 + 308 + 4 = 316. Sold.tlr counts the records
    // 0 and 1, so 2 is the first number out of range.
    std::memcpy(invoices.data() + 4 + 308 + 4, "\x02\0\0\0", 4);  // slot 1 -> record 2 == count
    WriteBytes(Data + "Invs.tlr", invoices);
    auto sold = ReadBytes(Data + "Sold.tlr");
    std::memcpy(sold.data() + 8 + 52, "\x05\0\0\0", 4);  // line 0's serial record past the count
    WriteBytes(Data + "Sold.tlr", sold);

    CSale reader;
    ASSERT_TRUE(reader.ReadInvoice(0));
    EXPECT_EQ(FieldText(reader.Items[0].ItemNumber), "A-1");
    EXPECT_EQ(+reader.Serial[0][0], 0);
    EXPECT_EQ(+reader.Items[1].Product, 0);
    EXPECT_EQ(+reader.Items[1].Parent, kTopLine);
}

// NewInvoice does not create Invs.tlr itself, since that would start the numbers at 0 again when
// the file is lost. ReadInvoiceCount creates it with a bare count, and after that numbers can be
// handed out.
TEST_F(InvoiceStoreTest, NewInvoiceNeedsTheInvoiceFile) {
    std::filesystem::remove(Data + "Invs.tlr");
    CSale sale;
    EXPECT_EQ(sale.NewInvoice(), -1);
    EXPECT_FALSE(std::filesystem::exists(Data + "Invs.tlr"));
    EXPECT_FALSE(std::filesystem::exists(Data + "Sold.tlr"));
    ReadInvoiceCount(InvoiceCount);
    EXPECT_EQ(Size("Invs.tlr"), 4);
    EXPECT_EQ(sale.NewInvoice(), 0);
    EXPECT_EQ(InvoiceCount, 1);
    EXPECT_EQ(+sale.Open, 1);
    EXPECT_EQ(Size("Invs.tlr"), 912);
}

// A directory in the file's place makes the open fail for another reason than a missing file, and
// then the count in memory stays at 42.
TEST_F(InvoiceStoreTest, ReadInvoiceCountKeepsTheCountOnFailure) {
    InvoiceCount = 42;
    std::filesystem::remove(Data + "Invs.tlr");
    std::filesystem::create_directory(Data + "Invs.tlr");
    ReadInvoiceCount(InvoiceCount);
    EXPECT_EQ(InvoiceCount, 42);
    std::filesystem::remove(Data + "Invs.tlr");
    ReadInvoiceCount(InvoiceCount);
    EXPECT_EQ(InvoiceCount, 0) << "a missing file is created empty, whatever the register held";
}

TEST_F(InvoiceStoreTest, WritersReportFailureWhenNothingWasWritten) {
    CSale sale;
    ASSERT_EQ(sale.NewInvoice(), 0);
    FillLine(sale, 0, 5, "Z", "Zed");
    sale.Balance = 0;
    // "Sold" cannot be opened: nothing is stored, and no writer may claim the invoice number.
    std::filesystem::remove(Data + "Sold.tlr");
    std::filesystem::create_directory(Data + "Sold.tlr");
    const auto before = ReadBytes(Data + "Invs.tlr");
    // On success these writers return the invoice number, which is 0 here, so a failure has to
    // show as a negative value.
    EXPECT_EQ(sale.Save(), -1);
    EXPECT_EQ(sale.Store(), -1);
    {
        CFile invoices;
        ASSERT_EQ(LocalSet.OpenFile(invoices, Data + "Invs.tlr", OpenFlags::ReadWrite), 0);
        // StoreInFile gets an invoice file that is already open, so it is past that step and must
        // still fail on the sold lines.
        EXPECT_EQ(sale.StoreInFile(invoices), -1);
    }
    EXPECT_EQ(ReadBytes(Data + "Invs.tlr"), before);

    CSale another;
    // A new invoice needs Sold.tlr as well. The count stays 1, so number 1 remains free for the
    // next invoice that can be written.
    EXPECT_EQ(another.NewInvoice(), -1);
    EXPECT_EQ(CountOf("Invs.tlr"), 1) << "a new invoice that was not written is not counted";
}

// The count is 1, so the highest number handed out is 0. Save must refuse number 1 before it adds
// lines, or Sold.tlr would hold records that no invoice refers to.
TEST_F(InvoiceStoreTest, ASaleOutsideTheStoreIsNotWritten) {
    CSale sale;
    SaveTwoLineSale(sale);
    CSale stray;
    stray.InvoiceNumber = 1;  // never handed out
    FillLine(stray, 0, 3, "Q", "Stray");
    EXPECT_EQ(stray.Save(), -1);
    EXPECT_EQ(Size("Invs.tlr"), 912);
    EXPECT_EQ(CountOf("Sold.tlr", 4), 2);
}

TEST_F(InvoiceStoreTest, DeleteAllSalesEmptiesTheStoreDownToItsHeaders) {
    CSale sale;
    SaveTwoLineSale(sale);
    SetFieldText(sale.Notes, "n");
    SetFieldText(sale.Desc2[1], "d");
    sale.Rental[0].From = CDateTime::FromParts(2024, 1, 2);
    ASSERT_EQ(sale.Save(), 0);
    // A header of 8 bytes and two records of 132, filled with ones so that a byte which is not
    // reset shows.
    WriteBytes(Data + "Pymnt.tlr", std::vector<uint8_t>(8 + 132 * 2, 1));
    WriteBytes(Data + "Rent.tlr", std::vector<uint8_t>(8 + 50, 7));
    WriteText(Data + "Track.txt", "t");
    WriteText(Data + "TTrack.txt", "t");
    // The int32 at offset 8 is set to 9, and the deletion has to bring it back to 0.
    std::vector<uint8_t> point(28, 0);
    point[8] = 9;
    WriteBytes(Data + "OptSales.tlr", point);
    WriteBytes(Data + "OptPay.tlr", point);
    LocalSet.SecurityUser = 6;

    std::map<std::string, int64_t> sizes;
    for (const char* file : {"Invs.tlr", "Sold.tlr", "Desc2.tlr", "Serial.tlr", "Msg.tlr", "Notes.tlr", "RentItems.tlr", "Pymnt.tlr", "Rent.tlr"})
        sizes[file] = Size(file);
    ASSERT_TRUE(DeleteAllSales());

    // The store's own files keep no old record behind their zero counts, which would look like a
    // damaged count; the rental files keep theirs.
    const std::map<std::string, int64_t> headers = {{"Invs.tlr", 4}, {"Sold.tlr", 8}, {"Desc2.tlr", 4}, {"Serial.tlr", 4},
                                                    {"Msg.tlr", 4}, {"Notes.tlr", 4}, {"Pymnt.tlr", 8}};
    // A file without an entry in headers is expected to keep its old size; here these are
    // RentItems.tlr and Rent.tlr.
    for (const auto& [file, size] : sizes)
        EXPECT_EQ(Size(file.c_str()), headers.count(file) ? headers.at(file) : size) << file;
    for (const char* file : {"Invs.tlr", "Desc2.tlr", "Serial.tlr", "Msg.tlr", "Notes.tlr", "RentItems.tlr", "Rent.tlr"})
        EXPECT_EQ(CountOf(file), 0) << file;
    EXPECT_EQ(CountOf("Sold.tlr", 0), 4);
    EXPECT_EQ(CountOf("Sold.tlr", 4), 0);
    EXPECT_EQ(CountOf("Pymnt.tlr", 0), 8);
    EXPECT_EQ(CountOf("Pymnt.tlr", 4), 0);
    EXPECT_EQ(CountOf("Rent.tlr", 4), 1) << "next rental number";
    EXPECT_EQ(ValueAt<int32_t>(ReadBytes(Data + "OptSales.tlr"), 8), 0);
    EXPECT_EQ(ValueAt<int32_t>(ReadBytes(Data + "OptPay.tlr"), 8), 0);
    EXPECT_FALSE(std::filesystem::exists(Data + "Track.txt"));
    EXPECT_FALSE(std::filesystem::exists(Data + "TTrack.txt"));
    auto log = ReadBytes(Data + "Log.tlr");
    // A header of 8 bytes and one entry of 24. The entry carries code 83, the security user 6 set
    // above and the result 1.
    ASSERT_EQ(log.size(), 32u);
    EXPECT_EQ(log[8 + 1], 83);
    EXPECT_EQ(log[8 + 2], 6);
    EXPECT_EQ(log[8 + 5], 1);

    CSale next;
    EXPECT_EQ(next.NewInvoice(), 0);
}

// The deletion needs Invs.tlr to itself before it empties anything. A shared reader is enough to
// prevent that, so the call fails with lines and serials still belonging to their invoice.
TEST_F(InvoiceStoreTest, DeleteAllSalesClearsNothingWithoutTheGate) {
    CSale sale;
    SaveTwoLineSale(sale);
    SetSharingRetryBound(50);
    CFile reader;  // another register reading the invoices
    ASSERT_TRUE(reader.Open(Data + "Invs.tlr", OpenFlags::ReadShared));
    EXPECT_FALSE(DeleteAllSales());
    reader.Close();
    EXPECT_EQ(CountOf("Sold.tlr", 4), 2);
    EXPECT_EQ(CountOf("Serial.tlr"), 1);
    EXPECT_EQ(CountOf("Invs.tlr"), 1);
}

// A directory stands for a file that is present but cannot be emptied, which makes the deletion
// report false. An absent file has nothing to empty and counts as success.
TEST_F(InvoiceStoreTest, DeleteAllSalesReportsADependentFileItCouldNotEmpty) {
    for (const char* file : {"Pymnt.tlr", "Rent.tlr"}) {
        std::filesystem::create_directory(Data + file);
        EXPECT_FALSE(DeleteAllSales()) << file;
        std::filesystem::remove(Data + file);
        EXPECT_TRUE(DeleteAllSales()) << "a missing " << file << " needs no emptying";
    }
}

// Missing files are treated in two ways: RentItems.tlr is created with its 4-byte count, while the
// payment files stay absent and ResetPaymentFile still returns true.
TEST_F(InvoiceStoreTest, RentalClearAllMakesAMissingRentItemsFileOnly) {
    RentalClearAll();
    EXPECT_EQ(Size("RentItems.tlr"), 4);
    EXPECT_FALSE(std::filesystem::exists(Data + "Rent.tlr"));
    EXPECT_TRUE(ResetPaymentFile());
    EXPECT_FALSE(std::filesystem::exists(Data + "Pymnt.tlr"));
    EXPECT_FALSE(std::filesystem::exists(Data + "OptPay.tlr"));
}

// Nothing held in memory may be needed to read a sale, so it crosses a process border in both
// directions: first the parent saves and the child reads, then the child changes it and the parent
// reads.
TEST_F(InvoiceStoreTest, ASaleSavedByOneProcessIsReadWholeByAnother) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    CSale sale;
    ASSERT_EQ(sale.NewInvoice(), 0);
    for (int slot = 0; slot < 3; ++slot) FillLine(sale, slot, static_cast<uint16_t>(100 + slot), "P", "Part");
    sale.Items[1].Parent = 0;
    sale.Items[2].Parent = 1;
    SetFieldText(sale.Desc2[0], "second description");
    SetFieldText(sale.Serial[2], "S-2");
    sale.Rental[1].From = CDateTime::FromParts(2024, 2, 1);
    SetFieldText(sale.Message, "m");
    SetFieldText(sale.Notes, "n");
    sale.Total = 7.5f;
    sale.Balance = 7.5f;
    ASSERT_EQ(sale.Save(), 0);

    // The child holds a copy of the saved object and reads the stored one beside it.
    EXPECT_EQ(RunInChild([&] {
                  // The child reports through its result: 1 for a failed read, 2 for a sale that
                  // differs.
                  CSale reader;
                  if (!reader.ReadInvoice(0)) return 1;
                  return std::memcmp(&reader, &sale, sizeof reader) == 0 ? 0 : 2;
              }),
              0);

    // And the other way round.
    ASSERT_EQ(RunInChild([&] {
                  CSale child;
                  if (!child.ReadInvoice(0)) return 1;
                  SetFieldText(child.Serial[0], "from child");
                  child.Balance = 0;
                  return child.Store() == 0 ? 0 : 2;
              }),
              0);
    // The parent's own object does not know what the child stored, so a new one is read from the
    // files.
    CSale reader;
    ASSERT_TRUE(reader.ReadInvoice(0));
    EXPECT_EQ(FieldText(reader.Serial[0]), "from child");
    EXPECT_EQ(+reader.Paid, 1);
    EXPECT_EQ(+reader.Items[2].Parent, 1);
}

// Taking a number means reading the count, writing a record and raising the count. If two
// processes could interleave there, both would get the same number and one record would be written
// over.
TEST_F(InvoiceStoreTest, TwoProcessesNeverGetTheSameInvoiceNumber) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    constexpr int kEach = 60;
    // Builds the function for one child. The path is captured by copy because the function runs
    // after this call has returned. The numbers go into a text file, since the parent does not see
    // what a child keeps in memory.
    auto takeNumbers = [this](const std::string& out) {
        return [this, out] {
            std::ofstream file(out);
            CSale sale;
            for (int i = 0; i < kEach; ++i) {
                int32_t n = sale.NewInvoice();
                if (n < 0) return 1;
                file << n << "\n";
            }
            return 0;
        };
    };
    // Both children are forked from this thread: a fork from a second thread may copy a lock
    // another thread holds, and the child would wait on it for ever.
    const auto [first, second] = RunTogether(takeNumbers(Root + "a.txt"), takeNumbers(Root + "b.txt"));
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 0);

    std::set<int> numbers;
    for (const char* name : {"a.txt", "b.txt"}) {
        std::ifstream in(Root + name);
        // insert reports false in second when the number is already in the set, which shows a
        // number given to both processes or twice to one.
        for (int n; in >> n;) EXPECT_TRUE(numbers.insert(n).second) << "number " << n << " given twice";
    }
    EXPECT_EQ(numbers.size(), 2u * kEach);
    // 120 different numbers, none below 0 and the highest 119, leave no gap.
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach - 1);
    EXPECT_EQ(CountOf("Invs.tlr"), 2 * kEach);
    EXPECT_EQ(Size("Invs.tlr"), 4 + 908 * 2 * kEach);
}

// ReadHeader brings in the invoice record and its message but neither the lines nor their second
// descriptions. The calls further down work on an invoice file the caller has opened, together
// with the count read from it, and refuse number 1 because the count is 1.
TEST_F(InvoiceStoreTest, HeadersReadWithTheirTextsOnly) {
    CSale sale;
    SaveTwoLineSale(sale);
    CSale reader;
    SetFieldText(reader.Desc2[0], "untouched");
    ASSERT_TRUE(reader.ReadHeader(0));
    EXPECT_EQ(FieldText(reader.Message), "Hi");
    EXPECT_EQ(FieldText(reader.Desc2[0]), "untouched");
    EXPECT_EQ(+reader.Items[0].Product, 0) << "the lines stay as they were";
    EXPECT_FALSE(reader.ReadHeader(5)) << "a header that is not there is reported";

    CFile invoices;
    int32_t count = 0;
    ASSERT_EQ(CSale::OpenInvoices(invoices, count, OpenFlags::ReadShared), 0);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(reader.ReadHeaderAt(invoices, count, 1));
    EXPECT_EQ(CSale::ReopenInvoices(invoices, OpenFlags::ReadShared), 0);
    CSale lines;
    ASSERT_TRUE(lines.ReadItemsAt(invoices, count, 0));
    EXPECT_EQ(FieldText(lines.Serial[0]), "SN1");
    EXPECT_FALSE(lines.ReadItemsAt(invoices, count, 1));
    invoices.SeekToBegin();
    // Skips the 4-byte count, because ReadNextInvoice reads from the current position and needs
    // the start of a record there. The first call leaves the file at its end, so the second
    // returns false.
    invoices.Seek(4, CFile::begin);
    CSale next;
    ASSERT_TRUE(next.ReadNextInvoice(invoices));
    EXPECT_EQ(FieldText(next.Items[1].Description), "Second");
    EXPECT_FALSE(next.ReadNextInvoice(invoices)) << "past the last record";
}

// StartNewSale stores the open sale, makes the next invoice the current one and clears the
// salesperson. When Invs.tlr cannot be opened, it returns -1 and both the sale and the current
// number stay.
TEST_F(InvoiceStoreTest, StartNewSaleSavesTheOpenSaleAndStartsTheNext) {
    ASSERT_EQ(CurrentSale.NewInvoice(), 0);
    FillLine(CurrentSale, 0, 8, "K", "Kept");
    LocalSet.Salesperson = 5;
    EXPECT_EQ(StartNewSale(), 1);
    EXPECT_EQ(+CurrentSale.InvoiceNumber, 1);
    EXPECT_EQ(LocalSet.CurrentInvoice, 1u);
    EXPECT_EQ(LocalSet.Salesperson, 0);
    CSale first;
    ASSERT_TRUE(first.ReadInvoice(0));
    EXPECT_EQ(FieldText(first.Items[0].ItemNumber), "K");

    std::filesystem::remove(Data + "Invs.tlr");
    std::filesystem::create_directory(Data + "Invs.tlr");
    EXPECT_EQ(StartNewSale(), -1);
    EXPECT_EQ(+CurrentSale.InvoiceNumber, 1);
    EXPECT_EQ(LocalSet.CurrentInvoice, 1u);
}

// CurrentSale may be replaced only after the old sale is stored and the new invoice is written.
// Each half of the test makes one of these two steps fail and expects the sale still in memory.
TEST_F(InvoiceStoreTest, StartNewSaleKeepsASaleItCouldNotStore) {
    // The open sale's message has nowhere to go: its lines were never stored either.
    ASSERT_EQ(CurrentSale.NewInvoice(), 0);
    FillLine(CurrentSale, 0, 8, "K", "Kept");
    SetFieldText(CurrentSale.Message, "note");
    std::filesystem::create_directory(Data + "Msg.tlr");
    EXPECT_EQ(StartNewSale(), -1);
    EXPECT_EQ(+CurrentSale.InvoiceNumber, 0);
    EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), "K");
    EXPECT_EQ(CountOf("Invs.tlr"), 1) << "no invoice was started";

    // A finished sale needs no save; a new invoice that cannot be written leaves it as it was.
    std::filesystem::remove(Data + "Msg.tlr");
    // With Open at 0 the save is skipped, so the failure below comes from the new invoice, which
    // cannot open Sold.tlr.
    CurrentSale.Open = 0;
    std::filesystem::remove(Data + "Sold.tlr");
    std::filesystem::create_directory(Data + "Sold.tlr");
    EXPECT_EQ(StartNewSale(), -1);
    EXPECT_EQ(+CurrentSale.InvoiceNumber, 0);
    EXPECT_EQ(FieldText(CurrentSale.Items[0].ItemNumber), "K");
    EXPECT_EQ(CountOf("Invs.tlr"), 1);
}

// An entry is 24 bytes behind a header of 8, whose second int32 is the count. The current user is
// the first of security user, salesperson and cashier that is not 0: 0, 5, 4 gives 5, and 0, 0, 4
// gives 4.
TEST_F(InvoiceStoreTest, TheFirstActivityMakesTheLog) {
    LocalSet.RegisterNumber = 2;
    LocalSet.Cashier = 4;
    CurrentSale.InvoiceNumber = 17;
    LogActivity(9, 99, 1);
    auto log = ReadBytes(Data + "Log.tlr");
    ASSERT_EQ(log.size(), 32u);
    const uint8_t header[] = {1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), log.begin()));
    EXPECT_EQ(log[8 + 0], 2) << "register";
    EXPECT_EQ(log[9], 99) << "code";
    EXPECT_EQ(log[8 + 2], 9) << "employee";
    EXPECT_EQ(log[8 + 3], 4) << "current user falls back to the cashier";
    EXPECT_EQ(log[13], 1) << "result";
    EXPECT_EQ(ValueAt<int32_t>(log, 8 + 8), 17);
    EXPECT_EQ(ValueAt<int32_t>(log, 8 + 20), 0) << "date valid";

    struct Case { uint8_t security, staff, cashier, user; };
    const Case kUsers[] = {{7, 5, 4, 7}, {0, 5, 4, 5}, {0, 0, 4, 4}};
    for (const auto& c : kUsers) {
        LocalSet.SecurityUser = c.security;
        LocalSet.Salesperson = c.staff;
        LocalSet.Cashier = c.cashier;
        LogActivity(0, 3, 0);
        log = ReadBytes(Data + "Log.tlr");
        // The newest entry is the last 24 bytes of the file, with the current user in its byte 3.
        EXPECT_EQ(log[log.size() - 24 + 3], c.user);
    }
    // One entry from the first call and three from the loop, so 8 + 24 * 4 = 104 bytes.
    EXPECT_EQ(ValueAt<uint32_t>(log, 4), 4u);
    EXPECT_EQ(log.size(), 8u + 24 * 4);
}

// The header claims 200 entries but one is there. Following the count would put the new entry at 8
// + 24 * 200 = 4808, behind a gap. It goes to 8 + 24 = 32 instead, and the count becomes 2.
TEST_F(InvoiceStoreTest, ADamagedLogCountNeverLeavesAHole) {
    std::vector<uint8_t> bytes(8 + 24, 0);
    bytes[0] = 1;
    bytes[4] = 200;
    WriteBytes(Data + "Log.tlr", bytes);
    LogActivity(1, 2, 1);
    auto log = ReadBytes(Data + "Log.tlr");
    EXPECT_EQ(log.size(), 8u + 24 * 2);
    EXPECT_EQ(ValueAt<uint32_t>(log, 4), 2u);
}

}  // namespace

// A count of "Invoices" or "Sold" that no longer covers the records behind it.
TEST_F(InvoiceStoreTest, ALowInvoiceCountIsRaisedOverStoredInvoicesAndNeverWrittenOver) {
    // Told is the part of the message that follows the file name. Next is the number NewInvoice
    // has to return, or -1 where it has to refuse.
    struct Case {
        const char* What;
        int32_t Count;
        int Garbage;  // records of damage appended behind the five invoices
        const char* Told;
        int32_t Next;
    };
    // If the records past the count are stored invoices, the count is raised over them: 3 becomes
    // 5 and the new invoice gets number 5. A count of -1 is handled as 0. If damage lies among
    // them, nothing is repaired: with a count of 2, three invoices and one damaged record make the
    // 4 more of the message.
    const Case cases[] = {
        {"count 0", 0, 0, "counted 0 records but holds 5 more", 5},
        {"count -1", -1, 0, "counted 0 records but holds 5 more", 5},
        {"count 3", 3, 0, "counted 3 records but holds 2 more", 5},
        {"damage behind the count", 5, 2, "counts 5 records but holds 2 more after them", -1},
        {"damage behind a low count", 2, 1, "counts 2 records but holds 4 more after them", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove(Data + "Invs.tlr");
        // Creates Invs.tlr again with a count of 0, so each case starts with the invoices 0 to 4.
        ReadInvoiceCount(InvoiceCount);
        for (int i = 0; i < 5; ++i) {
            CSale sale;
            ASSERT_EQ(sale.NewInvoice(), i);
        }
        auto bytes = ReadBytes(Data + "Invs.tlr");
        std::memcpy(bytes.data(), &c.Count, sizeof c.Count);
        // Appends the damaged records as bytes of 0x55; with Garbage at 0 the size does not
        // change.
        bytes.resize(bytes.size() + 908 * c.Garbage, 0x55);
        WriteBytes(Data + "Invs.tlr", bytes);

        MessageBoxRecorder boxes;
        CSale next;
        EXPECT_EQ(next.NewInvoice(), c.Next);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_NE(boxes.Texts[0].find("Invs.tlr " + std::string(c.Told)), std::string::npos) << boxes.Texts[0];
        const auto after = ReadBytes(Data + "Invs.tlr");
        if (c.Next < 0) {
            EXPECT_EQ(after, bytes) << "nothing is written";
            continue;
        }
        // The five old invoices and the new one. The comparison after it starts at byte 4, because
        // the count is the one part of the old content that may change.
        EXPECT_EQ(ValueAt<int32_t>(after, 0), 6);
        EXPECT_TRUE(std::equal(bytes.begin() + 4, bytes.end(), after.begin() + 4)) << "no invoice was written over";
        EXPECT_EQ(InvoiceCount, 6);
    }
}

// Four records with a count of 3, where the extra one is still a blank new invoice. Unlike the
// cases above this gives no message: number 3 is handed out again and the count returns to 4.
TEST_F(InvoiceStoreTest, TheLeftoverOfAFailedNewInvoiceIsTakenOverWithoutAWord) {
    for (int i = 0; i < 3; ++i) {
        CSale sale;
        ASSERT_EQ(sale.NewInvoice(), i);
    }
    // The next new invoice wrote its record but could not count it.
    CSale stray;
    ASSERT_EQ(stray.NewInvoice(), 3);
    auto bytes = ReadBytes(Data + "Invs.tlr");
    const int32_t three = 3;
    std::memcpy(bytes.data(), &three, sizeof three);
    WriteBytes(Data + "Invs.tlr", bytes);

    MessageBoxRecorder boxes;
    CSale next;
    EXPECT_EQ(next.NewInvoice(), 3);
    EXPECT_TRUE(boxes.Texts.empty());
    EXPECT_EQ(CountOf("Invs.tlr"), 4);
}

// New lines go where the count points, so a count of 0 would put them over the first sale's
// records. It is raised to 2 first, the new line becomes record 2, and the count ends at 3.
TEST_F(InvoiceStoreTest, ALowSoldCountNeverLetsNewLinesTakeTheLinesOfOtherSales) {
    CSale first;
    SaveTwoLineSale(first);
    const auto sold = ReadBytes(Data + "Sold.tlr");
    auto damaged = sold;
    const int32_t zero = 0;
    // Offset 4 is the count; the header value before it stays intact, so the count is the only
    // damage.
    std::memcpy(damaged.data() + 4, &zero, sizeof zero);
    WriteBytes(Data + "Sold.tlr", damaged);

    MessageBoxRecorder boxes;
    CSale second;
    ASSERT_EQ(second.NewInvoice(), 1);
    FillLine(second, 0, 13, "C-3", "Third");
    ASSERT_EQ(second.Save(), 1);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("Sold.tlr counted 0 records but holds 2 more"), std::string::npos) << boxes.Texts[0];
    const auto after = ReadBytes(Data + "Sold.tlr");
    EXPECT_EQ(ValueAt<int32_t>(after, 4), 3);
    EXPECT_TRUE(std::equal(sold.begin() + 8, sold.end(), after.begin() + 8)) << "the first sale's lines stay";
    EXPECT_EQ(second.Items[0].SoldRecord, 2);

    // Damage behind the count: the save is refused and nothing is written.
    damaged = after;
    // One record's length of 0x55 bytes behind the three counted records.
    damaged.resize(after.size() + 168, 0x55);
    WriteBytes(Data + "Sold.tlr", damaged);
    const auto invoices = ReadBytes(Data + "Invs.tlr");
    FillLine(second, 1, 14, "D-4", "Fourth");
    EXPECT_EQ(second.Save(), -1);
    EXPECT_NE(boxes.Texts.back().find("Sold.tlr counts 3 records but holds 1 more after them"), std::string::npos);
    // Neither file may change, for an invoice written without its lines would refer to records
    // that were never stored.
    EXPECT_EQ(ReadBytes(Data + "Sold.tlr"), damaged);
    EXPECT_EQ(ReadBytes(Data + "Invs.tlr"), invoices);
}
