/*
 * Prints a small worked sale as a roll receipt under different settings and checks the bytes, rows
 * or pictures that come out. A test first changes the shared Sale, Head or LocalSet, then prints,
 * then reads the device file or the port, since settings are picked up at printing. Printing
 * appends to the device file, so a test that wants to see one receipt alone empties the file
 * before printing again. The expected rows are laid out for the line width that the printer or
 * paper gives, 48 characters for the worked sale.
 */
#include <cstdio>
#include <filesystem>
#include <cstdlib>

#include "platform/locale.h"
#include "platform/program.h"
#include "sale/lines.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "tender/payments.h"
#include "terms/numbers.h"
#include "tender/giftcards.h"
#include "platform/testdriver.h"
#include "print/printerslots.h"
#include "print/print_support.h"
#include "sale/sale.h"
#include "support/barcode_scan.h"
#include "terms/termtable.h"

#include "receipt_sale.h"

namespace {
// The rows stand in print order, and the columned ones fill 48 characters: "2,00 Kaffe" is 10,
// then 32 blanks and "50,00 " with the place for the tax mark. The sums agree: 66,80 + 13,70 =
// 80,50, and 100,00 - 80,50 = 19,50. \xf8 is the single byte for ø; the literal is split after it
// because d is a hex digit and would join the escape.
const std::string kWorkedRows[] = {
    "",
    "Thank You for Shopping with us!",
    "",
    std::string(48, '='),
    "Antal Beskrivelse" + Blanks(26) + "I alt",
    std::string(48, '-'),
    "2,00 Kaffe" + Blanks(32) + "50,00 ",
    "1,00 Wienerbr\xf8" "d" + Blanks(27) + "18,50 ",
    "1,00 Avis" + Blanks(33) + "12,00 ",
    Blanks(30) + "Subtotal" + Blanks(4) + "66,80 ",
    Blanks(34) + "Moms" + Blanks(4) + "13,70 ",
    Blanks(32) + "Total 80,50 kr. ",
    Blanks(30) + "Kontant 80,50 kr. ",
    "Betalt 100,00 kr., Retur 19,50 kr.",
    "Kvittering# 41",
    "Dato: 14.03.2026, 09.05",
    "Ekspedient: Sofie",
    "No returns after 30 days",
    ". ",
    " ",
};

TEST_F(ReceiptTest, TheWorkedSalePrintsItsRowsOnAReceiptPrinter) {
    PrintOnPrinter1();
    // ESC @ resets the printer, ESC t 16 selects the character table and ESC E 1 turns bold on.
    // The literal is split before E because E is a hex digit too.
    std::string expected = std::string("\x1b@\x1bt\x10\x1b" "E\x01", 8);
    for (const auto& row : kWorkedRows) expected += row + "\n";
    const std::string printed = ReadText(Device);
    // 8 bytes of setup, 626 of text and 20 line ends make 654.
    EXPECT_EQ(printed.size(), 654u);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(LocalSet.LineWidth, 48);
}

TEST_F(ReceiptTest, ADeviceFileIsAppendedToAndNeverCreated) {
    WriteText(Device, "before");
    PrintOnPrinter1();
    // rfind from position 0 tests for a prefix: the old content stays and the new receipt starts
    // right after it.
    EXPECT_EQ(ReadText(Device).rfind("before\x1b@", 0), 0u);
    std::remove(Device.c_str());
    CTestDriver driver(Fail);
    // SelectPrinter makes slot 0 the default printer, which DefaultPrinterDC then opens. With the
    // file gone there is no DC, and the attempt must not leave a new file behind.
    LocalSet.SelectPrinter(0);
    EXPECT_EQ(DefaultPrinterDC(), nullptr);
    LocalSet.RestoreDefaultPrinter();
    EXPECT_FALSE(FileExists(Device));
}

TEST_F(ReceiptTest, OnAPdfSlotTheRowsReadBackAtThePdfWidth) {
    const std::string pdf = Root + "receipt.pdf";
    // The slot's printer name and port are both the PDF's path, so the receipt lands in that file.
    LocalSet.SetPrinter(pdf, "PDF", pdf, 0);
    PrintOnPrinter1();
    EXPECT_EQ(LocalSet.LineWidth, 38);
    const std::string text = Root + "receipt.txt";
    // -fixed 5.4 has pdftotext assume a character pitch of 5.4 points, which turns the gaps
    // between columns back into blanks that can be counted.
    ASSERT_EQ(std::system(("pdftotext -fixed 5.4 '" + pdf + "' '" + text + "'").c_str()), 0);
    const std::string read = ReadText(text);
    // At width 38 the gap shrinks to 22 blanks: 10 + 22 + 6 = 38. The last blank is not in the
    // text read back, so the amount meets the line end.
    EXPECT_NE(read.find("2,00 Kaffe" + Blanks(22) + "50,00\n"), std::string::npos) << read;
    EXPECT_NE(read.find(Blanks(22) + "Total 80,50 kr.\n"), std::string::npos) << read;
}

TEST_F(ReceiptTest, HeaderBodyAndFooterSequencesGoToThePrinterPort) {
    const std::string port = Root + "lp0";
    WriteText(port, "");
    WriteText(Root + "Devices.txt", "com3=/dev/ttyUSB0\nprn=" + port + "\n");
    SetProgramFolder(Root);
    EXPECT_EQ(DevicePath("com3"), "/dev/ttyUSB0");
    // A port missing from the map falls back to the system's serial device, counted from 0: com2
    // is ttyS1.
    EXPECT_EQ(DevicePath("com2"), "/dev/ttyS1");
    const uint8_t header[12] = {0x1B, 0x21, 0x08};
    std::memcpy(LocalSet.EscPosHeader, header, 12);
    PrintOnPrinter1();
    // The whole 12-byte field goes out, its trailing zeros included, and nothing else reaches the
    // port.
    EXPECT_EQ(ReadBytes(port), std::vector<uint8_t>(header, header + 12));
    LocalSet.EscPosHeader[0] = 0;  // a sequence starting with 0 is off
    PrintOnPrinter1();
    // Still the 12 bytes of the first receipt: the second one sent nothing.
    EXPECT_EQ(ReadBytes(port).size(), 12u);
    LocalSet.EscPosHeader[0] = 0x1B;
    std::remove(port.c_str());  // no printer port: the receipt goes on, nothing is created
    PrintOnPrinter1();
    EXPECT_FALSE(FileExists(port));
    // The program folder is shared state; left set, it would have later tests read this device
    // map.
    SetProgramFolder("");
}

TEST_F(ReceiptTest, GroupingLeavesTheSaleGroupedAndTheCutFollowsTheReceipt) {
    // A second Kaffe line in slot 3, apart from the first in slot 0, gives the grouping something
    // to bring together.
    AddLine(Sale, 3, "K1", "Kaffe", 1, 25.00f, 1);
    Head.GroupReceiptItems = 1;
    Head.CutPaperAfterPrint = 1;
    CSale grouped = Sale;
    SortItems(grouped);
    PrintOnPrinter1();
    // The expected order comes from SortItems on a copy made before printing. The sale itself is
    // compared, not the paper, because printing leaves its slots reordered.
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(Sale.Items[i].ItemNumber, grouped.Items[i].ItemNumber) << i;
    const std::string printed = ReadText(Device);
    EXPECT_EQ(printed.substr(printed.size() - 3), "\x1dV0");  // GS V 0, the full cut
}

TEST_F(ReceiptTest, ACancelledPrintDialogPrintsNothingAndRestoresTheDefault) {
    CTestDriver driver(Fail);
    // An empty printer name from the handler stands for Cancel.
    driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });
    WriteProfileString("windows", "device", "elsewhere,,");
    Sale.PrintReceiptDialog();
    EXPECT_EQ(ReadText(Device), "");
    // The default read back is the fixture's printer, not the "elsewhere" written just before, so
    // what is restored is not simply what the profile held when the dialog opened.
    EXPECT_EQ(GetProfileString("windows", "device"), Device + ",ESC/POS," + Device);

    const std::string other = Root + "other-printer";
    WriteText(other, "");
    driver.OnPrintDialog([&](CPrintDialog&) { return other; });
    Sale.PrintReceiptDialog();
    // The same 654 bytes as the worked receipt, now on the printer picked in the dialog.
    EXPECT_EQ(ReadText(other).size(), 654u);
}

TEST_F(ReceiptTest, ItemLinesStandInTheirColumns) {
    Head.PaperRollWidth = 61;  // W = trunc(61 x 203 / 32 / 12) = 32
    struct Case {
        const char* name;
        uint8_t layout;
        uint8_t flags;
        uint8_t tax;
        bool taxedMark;
        float discount;
        std::vector<std::string> rows;
    };
    // Rows are 32 wide where the layout fills them. Flag 0x80 blanks the amount and 0xC0 the
    // quantity as well. The discount is a percentage of the unit price: 10 % of 3,50 is 0,35. Tax
    // code 5 is binary 101, so rates 1 and 3 add up: 8 + 2,5 = 10,5.
    const Case cases[] = {
        {"untaxed", 0, 0, 0, false, 0, {"2,00 Coffee" + Blanks(12) + "    7,00 "}},
        {"taxed mark", 0, 0, 1, true, 0, {"2,00 Coffee" + Blanks(12) + "    7,00T"}},
        {"price hidden", 0, 0x80, 0, false, 0, {"2,00 Coffee" + Blanks(12) + Blanks(9)}},
        {"both hidden", 2, 0xC0, 0, false, 0, {"Coffee" + Blanks(42)}},  // not cut: the paper cuts it
        {"discount line", 2, 0, 0, false, 10,
         {"2,00 Coffee" + Blanks(21), "C1,  3,50-0,35" + Blanks(9) + "    7,00 "}},
        {"tax column", 4, 0, 5, false, 0, {"2,00 Coffee" + Blanks(6) + "     7,00 10,5"}},
    };
    for (const auto& c : cases) {
        WriteText(Device, "");
        Sale = CSale();
        AddLine(Sale, 0, "C1", "Coffee", 2, 3.50f, c.tax);
        Sale.Items[0].Flags = c.flags;
        Sale.Items[0].Discount = c.discount;
        // Set by hand, so the discount case still prints 7,00.
        Sale.Items[0].Amount = 7.00f;
        Sale.TaxRate1 = 8;
        Sale.TaxRate3 = 2.5f;
        Head.TaxPercentDecimals = 1;
        // Must follow the change of TaxPercentDecimals, so that the formats are built with one
        // decimal.
        InitNumberFormats();
        Head.PrintTaxedMark = c.taxedMark;
        LocalSet.RollStyle = c.layout;
        PrintOnPrinter1();
        const auto rows = Rows();
        // Stops before the loop would read past the end of the rows.
        ASSERT_GT(rows.size(), 6u + c.rows.size()) << c.name;
        // Six rows come before the first item: two blank ones, the greeting, two rules and the
        // headings.
        for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rows[6 + i], c.rows[i]) << c.name;
    }
}

TEST_F(ReceiptTest, AQuoteWithSevenPaymentsAndCompactAddOns) {
    Head.CompactAddOns = 1;
    AddLine(Sale, 3, "P1", "Pizza", 1, 60.00f, 1);
    AddLine(Sale, 4, "X1", "Cheese", 1, 0, 1);
    AddLine(Sale, 5, "X2", "Ham", 1, 0, 1);
    // Both toppings point to the pizza in slot 3, so with CompactAddOns they share one indented
    // row under it.
    Sale.Items[4].Parent = Sale.Items[5].Parent = 3;
    Sale.PaymentCount = 7;
    // Slots 1 to 5 join the one already filled, which makes six, while PaymentCount says seven.
    // The receipt lists the six and marks the rest with "more...".
    for (int i = 1; i < 6; ++i) {
        Sale.SlotPayment[i] = Sale.SlotPayment[0];
        Sale.SlotTendered[i] = 1;
    }
    Sale.PayType = 3;
    SetFieldText(Head.DepositTermsMessage, "Deposit terms");
    LocalSet.SetPrinter(Device, "ESC/POS", Device, 0);
    LocalSet.PrinterStyle[0] = kStyleRollQuote;
    PrintOnPrinter1();
    const auto rows = Rows();
    EXPECT_TRUE(HasRow("=============== Tilbud " + std::string(25, '=')));
    EXPECT_TRUE(HasRow("  Cheese, Ham" + Blanks(35)));
    EXPECT_TRUE(HasRow(Blanks(40) + "more... "));
    EXPECT_TRUE(HasRow("Tilbud# 41"));
    EXPECT_TRUE(HasRow("Deposit terms"));
    EXPECT_FALSE(HasRow("No returns after 30 days"));
    size_t payments = 0;
    for (const auto& r : rows) payments += r.find("Kontant") != std::string::npos;
    EXPECT_EQ(payments, 6u);
}

TEST_F(ReceiptTest, ItemFiltersChooseTheLinesAndTheirQuantities) {
    Sale.Items[0].QtyTaken = 1;               // Kaffe: 1 of 2 already handled
    Sale.Items[1].Options2 = 0x02;            // Wienerbrød: a hidden part of a built product
    Sale.Items[1].PrinterBits = 2;
    Sale.Items[2].PrinterBits = 1;
    Head.PrintItemCount = 1;
    PrintOnPrinter1();                        // slot 0: all items but hidden parts, whole quantities
    EXPECT_FALSE(HasRow("1,00 Wienerbr\xf8" "d" + Blanks(27) + "18,50 "));
    // Kaffe counts with its full 2 and Avis with 1; the hidden Wienerbrød is left out.
    EXPECT_TRUE(HasRow("Varer: 3,00"));

    WriteText(Device, "");
    LocalSet.SetPrinter(Device, "ESC/POS", Device, 1);
    LocalSet.PrinterStyle[1] = kStyleRollReceipt;
    LocalSet.ItemSelection[1] = 2;            // new items of printer 2
    LocalSet.SelectPrinter(1);
    HDC dc = DefaultPrinterDC();
    // The test owns this DC. PrintContext only borrows it, so it is detached before it is deleted
    // and is not released twice.
    PrintContext.Dc.Attach(dc);
    // Bits 1 and 2 together send Kaffe to both printers. Avis has only bit 1, so printer 2 skips
    // it.
    Sale.Items[0].PrinterBits = 3;
    Sale.PrintReceipt();
    DeletePrinterDC(PrintContext.Dc.Detach());
    // Only the untaken part counts, 2 - 1 = 1, but the row keeps the full line amount of 50,00.
    EXPECT_TRUE(HasRow("1,00 Kaffe" + Blanks(32) + "50,00 "));
    EXPECT_TRUE(HasRow("1,00 Wienerbr\xf8" "d" + Blanks(27) + "18,50 "));
    EXPECT_FALSE(HasRow("1,00 Avis" + Blanks(33) + "12,00 "));
    // 1 Kaffe and 1 Wienerbrød; the hidden part does print on this slot.
    EXPECT_TRUE(HasRow("Varer: 2,00"));
}

TEST_F(ReceiptTest, TheRecordNumberPrintsCentredAsABarcodeThatScans) {
    Head.PrintBarcodedRecordNumber = 1;
    PrintOnPrinter1();
    // "*41*" with its quiet zones is 142 dots wide: x = trunc((583.625 - 142) / 2) = 220, a
    // raster from dot 0 of 46 bytes a row, 102 rows (36 points at 203 dpi).
    const std::string printed = ReadText(Device);
    const size_t at = printed.find("\x1dv0");
    ASSERT_NE(at, std::string::npos);
    // GS v 0 carries its size low byte first: 0x2e is 46 bytes a row and 0x66 is 102 rows. The
    // length 8 is given because the literal holds zero bytes, which would otherwise end the string
    // early.
    ASSERT_EQ(printed.substr(at, 8), std::string("\x1dv0\0\x2e\0\x66\0", 8));
    const std::string raster = printed.substr(at + 8, 46 * 102);
    ASSERT_EQ(raster.size(), 46u * 102);
    // Quiet zone to dot 240, then "*": narrow bar, wide space, narrow bar, narrow space, wide bar ...
    const std::string row = std::string(30, '\0') + "\xc3\x3c\xf3";
    // Each bit is a dot. 30 zero bytes cover the 240 blank dots, and in c3 3c f3 the narrow
    // elements are 2 dots and the wide ones 4. The rows must all be equal, as bars run straight
    // down.
    for (int r = 0; r < 102; ++r) EXPECT_EQ(raster.substr(46 * r, 33), row) << r;
    EXPECT_EQ(printed.find("*41*"), std::string::npos);
    EXPECT_EQ(Head.BarcodeText("12345"), "*12345*");
    EXPECT_EQ(Head.BarcodeNumber(1042), "*1042*");
    // The raster as a picture, bit for bit the layout of a PBM image.
    if (!BarcodeScannerInstalled()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    const std::string picture = Root + "raster.pbm";
    // The width is 46 x 8 = 368 dots.
    WriteText(picture, "P4\n368 102\n" + raster);
    EXPECT_EQ(ScanBarcodes(picture), "CODE-39:41");
}

TEST_F(ReceiptTest, TheLogoPrintsAsARasterAboveTheStoreLines) {
    std::filesystem::create_directories(Root + "Pics");
    SetProgramFolder(Root);
    CBitmap logo;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    ASSERT_TRUE(logo.CreateCompatibleBitmap(&memory, 16, 48));
    memory.SelectObject(&logo);
    memory.FillSolidRect(0, 0, 16, 48, RGB(0, 0, 0));
    // Takes the bitmap out of the DC before it is saved. The cast picks the bitmap overload, which
    // a bare nullptr would leave open.
    memory.SelectObject(static_cast<CBitmap*>(nullptr));
    // Named as a shop may name it: the logo is found whatever the case.
    ASSERT_TRUE(logo.SaveFile(Root + "Pics/logo.GIF", "GIF") || logo.SaveFile(Root + "Pics/logo.GIF", "PNG"));
    PrintOnPrinter1();
    SetProgramFolder("");
    const std::string printed = ReadText(Device);
    const size_t raster = printed.find("\x1dv0");
    ASSERT_NE(raster, std::string::npos);
    // The logo belongs between the greeting and the rule above the items.
    EXPECT_LT(raster, printed.find("===="));
    EXPECT_GT(raster, printed.find("Thank You"));
}

TEST_F(ReceiptTest, RentalTimesGiftCardsAndCharsPerLine) {
    CSaleItem& rental = Sale.Items[3];
    AddLine(Sale, 3, "R1", "Boot", 1, 10.00f, 0);
    // Set after AddLine, which fills this same slot.
    rental.Kind = 2;  // by the hour
    Sale.Rental[3].From = CDateTime::FromParts(2026, 3, 14, 9, 0);
    Sale.Rental[3].To = CDateTime::FromParts(2026, 3, 15, 11, 30);
    // Lengths are in days. From 9:00 to 11:30 the next day is 26.5 hours, printed as 26:30 without
    // splitting off a day.
    Sale.Rental[3].Length.Value = 26.5 / 24;
    PrintOnPrinter1();
    EXPECT_NE(ReadText(Device).find("  Rented Time: 26:30\n"), std::string::npos);
    // The last four digits follow five marks however long the number is; a shorter number is shown
    // whole.
    EXPECT_EQ(MaskedCardNumber("6035123412349876"), "#####9876");
    EXPECT_EQ(MaskedCardNumber("123"), "#####123");
}
}  // namespace
