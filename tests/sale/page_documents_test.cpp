/*
 * Prints a small Danish sale as invoice, quote, packing list and gift receipt and checks the
 * finished pages for texts, boxes and inked points. The fixture fills the tables, settings and
 * Sale. PrintOn then puts a device, style and item filter into a LocalSet slot, opens the printer
 * DC and lends it to PrintContext while the sale prints. What was drawn comes back as recorded
 * pages, or as a PDF file read by pdftotext. Settings such as Head, GlobalSettings and TermTable
 * are globals which the print code reads while it runs, so a test must change them before it
 * prints.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tender/payments.h"
#include "platform/locale.h"
#include "platform/program.h"
#include "platform/testdriver.h"
#include "print/page_layout.h"
#include "print/print_support.h"
#include "print/printerslots.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "store/lists.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
// Failure callback for CTestDriver. ADD_FAILURE records the message without leaving the running
// test.
void Fail(const std::string& message) { ADD_FAILURE() << message; }

// Serves both as the name the page printer is registered under and as the key to its recorded
// documents, so the two must stay the same string.
constexpr const char* kPages = "Invoice pages";

// Overwrites the slot with a line of which nothing is taken, sent or discounted. The amount is
// plain quantity times price, 2 x 25.00 = 50.00, so a test that wants a discount sets Amount
// afterwards. PrinterBits 1 assigns the line to printer 1. Serial numbers, second descriptions and
// rentals lie in arrays of the sale under the same slot index, not in the line.
void AddLine(CSale& sale, int slot, const std::string& item, const std::string& description, float qty, float price,
             uint8_t tax) {
    CSaleItem& line = sale.Items[slot];
    line.Clear();
    line.Product = static_cast<uint16_t>(slot + 1);
    SetFieldText(line.ItemNumber, item);
    SetFieldText(line.Description, description);
    line.Qty = qty;
    line.Price = price;
    line.Amount = qty * price;
    line.TaxCode = tax;
    line.PrinterBits = 1;
}

// Invoice 41 of 14.03.2026 09:05 by cashier "Sofie" for Anna Berg of Berg ApS, paid in cash.
class PageDocumentTest : public PrintTest {
protected:
    // The locale comes before the number formats, so that these are set up for Danish; expected
    // texts such as "2,00" and "14.03.2026" depend on it. Tables that live outside the fixture are
    // rebuilt here, so a test does not inherit the employees, customers or layout of the one
    // before.
    void SetUp() override {
        PrintTest::SetUp();
        SetUserLocale("da_DK");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        GlobalSettings.PageLayout.SetDefaults();
        TCDB = CEmployeeTable();
        TCDB.EmployeeCount = 1;
        TCDB.Employees[0].EmployeeId = 1;
        SetFieldText(TCDB.Employees[0].Name, "Sofie");

        // The index header and its entries are emptied together before the index is allocated and
        // refreshed, so that Berg is added to a matching pair.
        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
        ASSERT_TRUE(AllocateCustomerIndex());
        RefreshCustomerIndex(true);
        CCustomer berg;
        SetFieldText(berg.Name, "Anna Berg");
        SetFieldText(berg.Company, "Berg ApS");
        SetFieldText(berg.Address, "Storgade 1");
        SetFieldText(berg.City, "Aarhus");
        SetFieldText(berg.State, "DK");
        SetFieldText(berg.PostalCode, "8000");
        ASSERT_TRUE(berg.Add());

        Sale = CSale();
        Sale.InvoiceNumber = 41;
        Sale.SaleTime = CDateTime::FromParts(2026, 3, 14, 9, 5);
        Sale.Cashier = 1;
        // The id is read after berg.Add(), so the customer has to be stored before the sale is
        // filled.
        Sale.Customer = berg.Id;
        Sale.PayType = kPayCash;
        AddLine(Sale, 0, "K1", "Kaffe", 2, 25.00f, 1);
        // The literal is split after \xf8 because a hex escape takes in as many hex digits as
        // follow, and the "d" would become part of it. The same applies to the UTF-8 spelling in
        // the PDF test.
        AddLine(Sale, 1, "K2", "Wienerbr\xf8" "d", 1, 18.50f, 1);
        AddLine(Sale, 2, "K3", "Avis", 1, 12.00f, 0);
        Sale.TaxRate1 = 25;
        // Prices include the tax. The two taxed lines make 50.00 + 18.50 = 68.50, of which 68.50 x
        // 25 / 125 = 13.70 is tax. With the untaxed 12.00 the total is 80.50, and 80.50 - 13.70
        // leaves 66.80. The figures are entered by hand, so a change to the lines above must be
        // carried over here.
        Sale.Subtotal = 66.80f;
        Sale.Tax1 = 13.70f;
        Sale.Total = 80.50f;
        CPayment cash;
        cash.PayType = kPayCash;
        cash.Amount = 80.50f;
        cash.InvoiceNumber = 41;
        cash.Applied = 1;
        cash.Date = CDateTime::FromParts(2026, 3, 14, 9, 5);
        // The set-up goes on when this Add returns false, whereas the customer's Add above must
        // return true.
        ASSERT_FALSE(cash.Add());
        Sale.PaymentCount = 1;
        Sale.SlotPayType[0] = kPayCash;
        // Ties the sale's first payment slot to the stored payment by its number, which is why the
        // payment is added first.
        Sale.SlotPayment[0] = cash.PaymentNumber;
        Sale.SlotTendered[0] = 80.50f;

        // The logical page itself: both scales 1.0.
        AddPagePrinter(kPages, 992, 1300, 120);
    }
    // Both settings outlive the fixture. Tests with pictures point the program folder at Root, and
    // a later test would go on looking there if it were not set back.
    void TearDown() override {
        SetProgramFolder("");
        SetUserLocale("");
        PrintTest::TearDown();
    }
    // Printer 1 with the style and item filter, as the print-on-printer command drives it.
    void PrintOn(const std::string& device, uint8_t style, uint8_t filter = 0, uint16_t slot = 0) {
        // The device name is also given as the last name argument, and the slot counts from 0:
        // slot 0 is printer 1, slot 1 is printer 2.
        LocalSet.SetPrinter(device, PrinterDriverOf(device), device, slot);
        SetFieldText(LocalSet.SlotFont[slot], "Courier New");
        LocalSet.PrinterStyle[slot] = style;
        LocalSet.ItemSelection[slot] = filter;
        LocalSet.SelectPrinter(slot);
        HDC dc = DefaultPrinterDC();
        // A fatal assertion needs a function that returns void, so this helper only prints and
        // PrintPages fetches the result. It leaves PrintOn alone; the calling test carries on.
        ASSERT_NE(dc, nullptr);
        // The context borrows the handle for the length of the print. It is detached before the DC
        // is deleted, so the wrapper is not left holding a dead handle.
        PrintContext.Dc.Attach(dc);
        Sale.PrintReceipt();
        PrintContext.Dc.Detach();
        DeletePrinterDC(dc);
        LocalSet.RestoreDefaultPrinter();
    }
    // The pages of the last document the page printer ended.
    std::vector<CPrintedPage> PrintPages(uint8_t style, uint8_t filter = 0, uint16_t slot = 0) {
        PrintOn(kPages, style, filter, slot);
        // Takes the last document because a test may print several times on the same printer. With
        // none recorded the result is empty, and a caller's at(0) then throws, which fails the
        // test.
        const auto documents = PrintedDocuments(kPages);
        return documents.empty() ? std::vector<CPrintedPage>{} : documents.back().Pages;
    }
    // The pdftotext reading of the PDF, in UTF-8.
    std::string PdfText(const std::string& pdf) const {
        // Needs pdftotext on the search path. The single quotes keep blanks in the paths together
        // when the shell splits the command. A failed run is recorded, and the text is read all
        // the same.
        const std::string text = Root + "page.txt";
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
        return ReadText(text);
    }
    // The sale under test. Tests alter it between two prints, and googletest builds a new fixture
    // object for each test.
    CSale Sale;
};

// Compares the whole text, with the blanks that cells carry before or after their words: " K1" is
// a cell, "K1" finds nothing. A negative left accepts any column. The pointer refers into
// page.Texts, so the page must outlive it.
const CPrintedText* Find(const CPrintedPage& page, const std::string& text, int left = -1) {
    for (const auto& t : page.Texts)
        if (t.Text == text && (left < 0 || t.Box.left == left)) return &t;
    return nullptr;
}

bool Has(const CPrintedPage& page, const std::string& text) { return Find(page, text) != nullptr; }

// The item numbers printed in the grid's first column, in order.
std::vector<std::string> ItemNumbers(const CPrintedPage& page) {
    // The limits are the default grid: first column at 100, headings at 519, bottom at 1099. The
    // strict comparison with 519 leaves out the heading itself. Numbers must begin with "L", as in
    // the long sales below, and the cell's leading blank is cut off, so " L5" gives "L5".
    std::vector<std::string> numbers;
    for (const auto& t : page.Texts)
        if (t.Box.left == 100 && t.Box.top > 519 && t.Box.bottom <= 1099 && t.Text.rfind(" L", 0) == 0)
            numbers.push_back(t.Text.substr(1));
    return numbers;
}

// Checks a whole invoice through a real PDF file. It looks for words anywhere in the text and
// leaves positions to the next test.
TEST_F(PageDocumentTest, TheWorkedInvoiceOnAPdfSlotReadsAsAnInvoice) {
    const std::string pdf = Root + "invoice.pdf";
    PrintOn(pdf, kStyleInvoiceReceipt);
    ASSERT_TRUE(FileExists(pdf));
    const std::string text = PdfText(pdf);
    for (const char* word :
         {"Faktura", "DATO", "14.03.2026", "FAKTURA", "41", "T\xc3\x86L", "TID", "09.05", "Thank You for Shopping",
          "Kunde Adresse", "Anna Berg", "Berg ApS", "Storgade 1", "Aarhus, DK 8000", "EKSPEDIENT", "Sofie",
          "BETINGELSER", "Kontant", "Vare#", "Beskrivelse", "Antal", "Pris", "Rabat", "Total", "K1", "Kaffe", "2,00",
          "25,00", "50,00", "Wienerbr\xc3\xb8" "d", "Subtotal", "66,80", "Moms", "13,70", "80,50 kr.", "Total Betalt",
          "Saldo", "0,00 kr.", "No returns after 30 days", kCompanyHeading})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    EXPECT_EQ(text.find("Tilbud"), std::string::npos);
    // pdftotext closes a page with a form feed, so a second page would put the last one further on
    // than the first.
    EXPECT_EQ(text.find('\f'), text.rfind('\f')) << "one page";

    // Page 1 as a picture, to look at.
    const std::string png = std::filesystem::absolute("invoice_page").string();
    // The -singlefile option keeps the page number out of the file name, which is why the picture
    // is found as png + ".png". The path is resolved against the working directory, not Root.
    ASSERT_EQ(std::system(("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(png + ".png"), 0u);
}

TEST_F(PageDocumentTest, TheDateCellsGridAndTotalsStandWhereTheLayoutPutsThem) {
    const auto pages = PrintPages(kStyleInvoiceReceipt);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    struct Cell {
        const char* label;
        const char* value;
        CRect box;
    };
    // The four cells form a block of two by two, each 110 wide and 40 high, meeting at x = 790 and
    // y = 155.
    const Cell cells[] = {
        {" DATO", "14.03.2026", CRect(680, 115, 790, 155)},
        {" FAKTURA", "41", CRect(790, 115, 900, 155)},
        {" T\xc6L", "", CRect(790, 155, 900, 195)},
        {" TID", "09.05", CRect(680, 155, 790, 195)},
    };
    for (const Cell& c : cells) {
        const CPrintedText* label = Find(page, c.label);
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->Box, c.box) << c.label;
        EXPECT_EQ(label->Format, 0x0820u);
        // Framed in the frame colour on all four sides.
        EXPECT_TRUE(page.Inked(c.box.left, c.box.top + 20)) << c.label;
        // Right and bottom of a box lie just outside it, so the frame is looked for one unit
        // further in: the cell from 680 to 790 has its right line at 789.
        EXPECT_TRUE(page.Inked(c.box.right - 1, c.box.top + 20)) << c.label;
        EXPECT_TRUE(page.Inked(c.box.left + 60, c.box.top)) << c.label;
        EXPECT_TRUE(page.Inked(c.box.left + 60, c.box.bottom - 1)) << c.label;
        bool found = false;
        // The format tells a value from other texts that read the same. The value box starts 5
        // units in and 18 down from the cell and stops short of the frame; for the date cell that
        // is (685, 133, 789, 154).
        for (const auto& t : page.Texts) {
            if (t.Text != c.value || t.Format != 0x0825) continue;
            found = true;
            EXPECT_EQ(t.Box, CRect(c.box.left + 5, c.box.top + 18, c.box.right - 1, c.box.bottom - 1)) << c.label;
        }
        EXPECT_TRUE(found) << c.label;
    }

    const char* headings[] = {" Vare#", " Beskrivelse", "Antal ", "Pris ", "Rabat ", "Total "};
    // Seven edges bound six columns, column i running from edges[i] to edges[i + 1]; the quantity
    // goes from 520 to 595.
    const int edges[] = {100, 220, 520, 595, 690, 785, 895};
    for (int i = 0; i < 6; ++i) {
        const CPrintedText* heading = Find(page, headings[i]);
        ASSERT_NE(heading, nullptr) << headings[i];
        EXPECT_EQ(heading->Box.left, edges[i]) << headings[i];
        EXPECT_EQ(heading->Box.right, edges[i + 1]) << headings[i];
        EXPECT_EQ(heading->Box.top, 519) << headings[i];
        // Each column framed down to the grid's bottom, nothing below it on the left.
        EXPECT_TRUE(page.Inked(edges[i], 1098)) << headings[i];
    }
    EXPECT_TRUE(page.Inked(894, 1098));
    EXPECT_FALSE(page.Inked(100, 1102));

    // Cells of one line share the top of their boxes, which is how the tests tell which line a
    // value belongs to.
    const CPrintedText* kaffe = Find(page, " K1");
    ASSERT_NE(kaffe, nullptr);
    for (const char* value : {" Kaffe", "2,00 ", "25,00 ", "50,00 "}) {
        const CPrintedText* t = Find(page, value);
        ASSERT_NE(t, nullptr) << value;
        EXPECT_EQ(t->Box.top, kaffe->Box.top) << value;
    }
    // Quantity 1 makes price and total read alike, "12,00 " in both. The left edge 785 singles out
    // the total column.
    EXPECT_NE(Find(page, "12,00 ", 785), nullptr) << "the untaxed line's total";

    struct Total {
        const char* label;
        const char* value;
    };
    const Total totals[] = {{"Subtotal ", "66,80 "},         {"Moms ", "13,70 "},   {"Total ", "80,50 kr. "},
                            {"Total Betalt ", "80,50 kr. "}, {"Saldo ", "0,00 kr. "}};
    // The totals are stacked without gaps from the grid's bottom: each label has to begin where
    // the one before it ended.
    int top = 1099;
    for (const Total& t : totals) {
        // "Total " is also a column heading at the top of the grid, so only labels from 1099 down
        // are considered.
        const CPrintedText* label = nullptr;
        for (const auto& text : page.Texts)
            if (text.Text == t.label && text.Box.top >= 1099) label = &text;
        ASSERT_NE(label, nullptr) << t.label;
        EXPECT_EQ(label->Box.left, 635) << t.label;
        EXPECT_EQ(label->Box.right, 785) << t.label;
        EXPECT_EQ(label->Box.top, top) << t.label;
        bool found = false;
        for (const auto& text : page.Texts)
            found |= text.Text == t.value && text.Box == CRect(785, label->Box.top, 895, label->Box.bottom);
        EXPECT_TRUE(found) << t.value;
        top = label->Box.bottom;
    }
    EXPECT_TRUE(Has(page, "Kontant  80,50    14.03.2026\r\n"));
    EXPECT_TRUE(Has(page, " BETINGELSER "));
    EXPECT_TRUE(Has(page, " Kontant "));
}

// The count is a sum of quantities, not of lines: 2 + 1 + 1 = 4.
TEST_F(PageDocumentTest, TheItemCountCountsWhatTheFilterPrints) {
    Head.PrintItemCount = 1;
    EXPECT_TRUE(Has(PrintPages(kStyleInvoiceReceipt)[0], "4,00"));
    // With filter 2 just the part not yet taken counts. One of the two Kaffe remains, the
    // Wienerbrød adds 1, and the Avis drops out because its bit now belongs to printer 2. That
    // makes 2.
    Sale.Items[0].QtyTaken = 1;
    Sale.Items[2].PrinterBits = 2;
    EXPECT_TRUE(Has(PrintPages(kStyleInvoiceReceipt, 2)[0], "2,00")) << "new items of printer 1: 1 Kaffe, 1 Wienerbr\xf8" "d";
}

TEST_F(PageDocumentTest, AQuoteHasItsWordAndTermsAndNoPaymentParts) {
    Sale.Paid = 1;
    SetFieldText(Head.QuoteTermsMessage, "Valid for 14 days");
    auto page = PrintPages(kStyleInvoiceQuote).at(0);
    EXPECT_TRUE(Has(page, "Tilbud"));
    EXPECT_FALSE(Has(page, "Faktura"));
    EXPECT_FALSE(Has(page, " BETINGELSER "));
    EXPECT_FALSE(Has(page, "Total Betalt "));
    EXPECT_FALSE(Has(page, "Saldo "));
    EXPECT_TRUE(Has(page, "Total "));
    EXPECT_TRUE(Has(page, "Valid for 14 days"));
    EXPECT_FALSE(Has(page, "No returns after 30 days"));
    EXPECT_FALSE(Has(page, "Kontant  80,50    14.03.2026\r\n")) << "no payments box";
    // No stamp on a quote, even a paid one: (712, 220) lies inside it.
    EXPECT_FALSE(page.Inked(712, 220));

    // With the quote's own terms cleared, the general message that the first print had to leave
    // out comes back.
    SetFieldText(Head.QuoteTermsMessage, "");
    EXPECT_TRUE(Has(PrintPages(kStyleInvoiceQuote).at(0), "No returns after 30 days"));
}

TEST_F(PageDocumentTest, TheDocumentWordIsAsWideAsTheWordDrawnAndEndsAtItsPosition) {
    // The page is a temporary that ends with this statement, so the found text is copied instead
    // of keeping Find's pointer.
    const CPrintedText invoice = *Find(PrintPages(kStyleInvoiceReceipt).at(0), "Faktura");
    // Replaces the term a quote prints as its document word. The right edge stays at 790, so a
    // longer word has to grow to the left.
    TermTable.SetTerm(150, "Tilbudsoverslag");
    const CPrintedText quote = *Find(PrintPages(kStyleInvoiceQuote).at(0), "Tilbudsoverslag");
    EXPECT_EQ(invoice.Box.right, 790);
    EXPECT_EQ(quote.Box.right, 790);
    EXPECT_EQ(invoice.Box.top, 80);
    // 15 characters of the fixed-pitch word font against 7.
    EXPECT_EQ(quote.Box.Width() * 7, invoice.Box.Width() * 15);
}

TEST_F(PageDocumentTest, TheTermsCellShowsTheSalesTermOrNothing) {
    // "Terms": count 2, next id 2; COD (id 0) and NET 30 (id 1).
    std::vector<uint8_t> file = {2, 0, 2, 0};
    for (const auto& [id, text] : {std::pair<uint8_t, std::string>{0, "COD"}, {1, "NET 30"}}) {
        // A record has 44 bytes, with the id in the first and the text from byte 12. The remaining
        // bytes stay zero, which also ends the text. Header and two records make 4 + 2 x 44 = 92
        // bytes.
        std::vector<uint8_t> term(44, 0);
        term[0] = id;
        std::copy(text.begin(), text.end(), term.begin() + 12);
        file.insert(file.end(), term.begin(), term.end());
    }
    WriteBytes(DataPath("Terms.tlr"), file);
    Sale.PayType = kPayTerms;
    struct Case {
        uint8_t terms;
        const char* value;
    };
    // Id 0 is a real term here, so zero cannot be taken for "no terms". Id 7 is not in the file
    // and leaves just the two blanks that surround a name.
    for (const Case& c : {Case{1, " NET 30 "}, Case{0, " COD "}, Case{7, "  "}}) {
        Sale.TermsId = c.terms;
        const auto page = PrintPages(kStyleInvoiceReceipt).at(0);
        // The plus sign turns the uint8_t into an int, so that a failure shows the number and not
        // a character.
        EXPECT_TRUE(Has(page, c.value)) << +c.terms;
        EXPECT_FALSE(c.terms == 7 && Has(page, " NET 30 ")) << "an unknown term is not the file's last";
    }
}

TEST_F(PageDocumentTest, AddressesFillTheBoxesInTurnAndTheMessageTakesWhatIsLeft) {
    Head.PrintBillingAddress = 1;
    SetFieldText(Sale.Message, "Leave at the door");
    // The customer created in SetUp was local to it, so the record is read back by id. Update must
    // come before the print for the billing address to be found.
    CCustomer berg;
    ASSERT_TRUE(berg.ReadById(Sale.Customer));
    SetFieldText(berg.BillingAddress, "Postboks 12");
    ASSERT_TRUE(berg.Update());
    const auto page = PrintPages(kStyleInvoiceReceipt).at(0);
    const CPrintedText* customer = Find(page, " Kunde Adresse");
    const CPrintedText* billing = Find(page, " Faktureringsadresse");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(billing, nullptr);
    EXPECT_EQ(customer->Box.left, 100);
    EXPECT_EQ(billing->Box.left, 373);
    const CPrintedText* message = Find(page, "Leave at the door");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Box.left, 656) << "the third box, shrunk";

    // Boxes are given out in order and not by kind of address: without the customer's address, the
    // billing address moves from 373 to 100.
    Head.PrintCustomerAddress = 0;
    const auto alone = PrintPages(kStyleInvoiceReceipt).at(0);
    EXPECT_EQ(Find(alone, " Faktureringsadresse")->Box.left, 100) << "the first box";
    EXPECT_FALSE(Has(alone, " Kunde Adresse"));
}

TEST_F(PageDocumentTest, ThePackingListShowsWhatToPickBackorderAndShip) {
    AddLine(Sale, 0, "P1", "Kaffe", 5, 25.00f, 1);
    // Shipped is ordered less taken less backordered: 5 - 2 - 1 = 2 for P1. P2 is fully taken, 3 -
    // 3 = 0, and P3 is a return with a negative quantity.
    Sale.Items[0].QtyTaken = 2;
    Sale.Items[0].QtyBackordered = 1;
    AddLine(Sale, 1, "P2", "Avis", 3, 12.00f, 0);
    Sale.Items[1].QtyTaken = 3;
    AddLine(Sale, 2, "P3", "Retur", -1, 10.00f, 0);
    // The lines belong to printer 2 alone, yet the first print on slot 0 without a filter must
    // show them too.
    for (int i = 0; i < 3; ++i) Sale.Items[i].PrinterBits = 0x02;
    // A logo is put in place on purpose, so that its absence from the packing list proves
    // something.
    const std::string logoFolder = Root + "Pics/";
    std::filesystem::create_directories(logoFolder);
    SetProgramFolder(Root);
    CBitmap logo;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    ASSERT_TRUE(logo.CreateCompatibleBitmap(&memory, 40, 40));
    memory.SelectObject(&logo);
    memory.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 0));
    // The bitmap is taken out of the memory DC before it is saved. The cast picks the CBitmap
    // overload, since a bare nullptr would fit several.
    memory.SelectObject(static_cast<CBitmap*>(nullptr));
    ASSERT_TRUE(logo.SaveFile(logoFolder + "Logo.jpg", "JPG"));

    const auto page = PrintPages(kStyleInvoiceList).at(0);
    EXPECT_TRUE(Has(page, "Pakkeliste"));
    for (const char* heading : {" Vare#", " Beskrivelse", "Antal ", "Restordrer ", "Forsendelse "})
        EXPECT_TRUE(Has(page, heading)) << heading;
    EXPECT_TRUE(Has(page, " DATO"));
    EXPECT_TRUE(Has(page, " FAKTURA"));
    EXPECT_FALSE(Has(page, " TID"));
    EXPECT_FALSE(Has(page, " T\xc6L"));
    EXPECT_FALSE(Has(page, "Subtotal "));
    EXPECT_FALSE(Has(page, "Kontant  80,50    14.03.2026\r\n"));
    EXPECT_TRUE(Has(page, kCompanyHeading)) << "a packing list always has the heading";
    // The point lies close to (105, 85), where the logo test expects ink on an invoice.
    EXPECT_FALSE(page.Inked(110, 90)) << "and never the logo";

    // The values of each line by column, left of the grid's right edge.
    auto row = [&](const char* item) {
        // Cells come in the order they were recorded. A missing item gives an empty list, so the
        // comparison fails instead of following a null pointer.
        std::vector<std::string> cells;
        const CPrintedText* first = Find(page, item);
        if (!first) return cells;
        for (const auto& t : page.Texts)
            if (t.Box.top == first->Box.top && t.Box.left >= 520) cells.push_back(t.Text);
        return cells;
    };
    EXPECT_EQ(row(" P1"), (std::vector<std::string>{" 5,00 ", " 1,00 ", " 2,00 "}));
    // Zero quantities are left blank, so P2 has no backorder or shipping cell.
    EXPECT_EQ(row(" P2"), (std::vector<std::string>{" 3,00 "}));
    EXPECT_EQ(row(" P3"), (std::vector<std::string>{" -1,00 ", " -1,00 "}));
    const CPrintedText* heading = Find(page, " Vare#");
    EXPECT_EQ(Find(page, " P1")->Box.top, heading->Box.top + 30) << "30 units below the heading";

    // New items of printer 2: what is left to send.
    const auto fresh = PrintPages(kStyleInvoiceList, 2, 1).at(0);
    // P1 still has 2 to send; P2 has nothing left, and the return P3 is not something to send.
    EXPECT_TRUE(Has(fresh, " P1"));
    EXPECT_FALSE(Has(fresh, " P2"));
    EXPECT_FALSE(Has(fresh, " P3"));
}

TEST_F(PageDocumentTest, ALogoTakesThePlaceOfTheHeadingAndAPaidInvoiceIsStamped) {
    // These two prints must run before the pictures exist and before Sale.Paid is set, as they are
    // the counterpart to the checks at the end.
    EXPECT_TRUE(Has(PrintPages(kStyleInvoiceReceipt).at(0), kCompanyHeading));
    EXPECT_FALSE(PrintPages(kStyleInvoiceReceipt).at(0).Inked(712, 220)) << "no stamp on an unpaid invoice";

    std::filesystem::create_directories(Root + "Pics");
    SetProgramFolder(Root);
    for (const char* name : {"Logo.jpg", "paid.gif"}) {
        CBitmap picture;
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        ASSERT_TRUE(picture.CreateCompatibleBitmap(&memory, 40, 40));
        memory.SelectObject(&picture);
        memory.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 0));
        memory.SelectObject(static_cast<CBitmap*>(nullptr));
        const std::string path = Root + "Pics/" + name;
        // PNG is tried only if saving as JPEG fails. The data therefore need not match the
        // extension of paid.gif.
        ASSERT_TRUE(picture.SaveFile(path, "JPG") || picture.SaveFile(path, "PNG"));
    }
    Sale.Paid = 1;
    const auto page = PrintPages(kStyleInvoiceReceipt).at(0);
    EXPECT_FALSE(Has(page, kCompanyHeading));
    EXPECT_TRUE(page.Inked(105, 85)) << "the logo at the margin";
    EXPECT_TRUE(page.Inked(712, 220)) << "the stamp at its position";
}

TEST_F(PageDocumentTest, LongSalesGoOnPageByPageAndEveryPageHasItsTotals) {
    // Starts from an empty sale, which also drops the customer and the payment that SetUp entered.
    Sale = CSale();
    Sale.InvoiceNumber = 42;
    for (int i = 0; i < 70; ++i) AddLine(Sale, i, "L" + std::to_string(i), "Line", 1, 1.00f, 0);
    Sale.Items[5].Options2 = 0x02;  // a line the filter leaves out
    const auto pages = PrintPages(kStyleInvoiceReceipt);
    // The number of pages depends on the row height, so the test asks for at least two and then
    // checks what they hold together.
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> printed;
    for (const auto& page : pages) {
        EXPECT_TRUE(Has(page, " Vare#"));
        EXPECT_TRUE(Has(page, "Subtotal "));
        EXPECT_TRUE(Has(page, "Saldo "));
        const auto numbers = ItemNumbers(page);
        EXPECT_FALSE(numbers.empty());
        printed.insert(printed.end(), numbers.begin(), numbers.end());
    }
    // Comparing the full list, L0 to L69 without L5, catches a line lost, repeated or moved at a
    // page break.
    std::vector<std::string> expected;
    for (int i = 0; i < 70; ++i)
        if (i != 5) expected.push_back("L" + std::to_string(i));
    EXPECT_EQ(printed, expected) << "each line once, in order";

    // The gift receipt on a page printer goes on page by page as well.
    LocalSet.SetPrinter(kPages, PrinterDriverOf(kPages), kPages, 0);
    // The steps are those of PrintOn, written out because that helper calls PrintReceipt. The slot
    // keeps the invoice style although a gift receipt is printed.
    LocalSet.PrinterStyle[0] = kStyleInvoiceReceipt;
    LocalSet.SelectPrinter(0);
    HDC dc = DefaultPrinterDC();
    ASSERT_NE(dc, nullptr);
    PrintContext.Dc.Attach(dc);
    EXPECT_GT(Sale.PrintGiftReceipt(), 0);
    DeletePrinterDC(PrintContext.Dc.Detach());
    LocalSet.RestoreDefaultPrinter();
    const auto gift = PrintedDocuments(kPages).back();
    EXPECT_EQ(gift.Name, "Gift Receipt");
    // The gift receipt has to break into as many pages as the invoice, even though it prints no
    // totals.
    EXPECT_EQ(gift.Pages.size(), pages.size());
    printed.clear();
    for (const auto& page : gift.Pages) {
        EXPECT_FALSE(Has(page, "Subtotal "));
        const auto numbers = ItemNumbers(page);
        printed.insert(printed.end(), numbers.begin(), numbers.end());
    }
    EXPECT_EQ(printed.size(), expected.size());
}

TEST_F(PageDocumentTest, ALineWithExtraRowsNearTheBottomGoesToTheNextPage) {
    Sale = CSale();
    Sale.InvoiceNumber = 43;
    Head.PrintModifiersOnReceipt = 1;
    for (int i = 0; i < 80; ++i) {
        AddLine(Sale, i, "L" + std::to_string(i), "Line", 1, 1.00f, 0);
        // Lines come in three heights by turns: plain, with two modifiers, and with rental rows.
        // Page breaks therefore meet lines of different heights.
        if (i % 3 == 2) {
            Sale.Items[i].Kind = kKindRentHours;
            Sale.Rental[i].From = CDateTime::FromParts(2026, 3, 14, 9, 0);
            Sale.Rental[i].To = CDateTime::FromParts(2026, 3, 15, 11, 30);
            // Length counts in days. From 9:00 to 11:30 the next day is 26.5 hours, so 26.5 / 24,
            // printed as 26:30.
            Sale.Rental[i].Length.Value = 26.5 / 24;
        }
        // The modifiers sit in positions 0 and 3, so the empty ones between them have to be passed
        // over.
        if (i % 3 == 1) Sale.Items[i].Modifiers[0] = Sale.Items[i].Modifiers[3] = 1;
    }
    for (uint8_t compact : {0, 1}) {
        Head.CompactModifiers = compact;
        const auto pages = PrintPages(kStyleInvoiceReceipt);
        ASSERT_GE(pages.size(), 2u);
        size_t lines = 0;
        for (const auto& page : pages) {
            lines += ItemNumbers(page).size();
            // Nothing of the grid's first two columns runs past its bottom into the totals.
            for (const auto& t : page.Texts) {
                // Top > 519 leaves out the headings, and the two left edges pick the item number
                // and description columns, where the extra rows are looked for.
                if ((t.Box.left == 100 || t.Box.left == 220) && t.Box.top > 519) {
                    EXPECT_LE(t.Box.bottom, 1099) << t.Text << " compact " << +compact;
                }
            }
        }
        EXPECT_EQ(lines, 80u) << +compact;
        EXPECT_TRUE(Has(pages[0], "  Rented Time: 26:30"));
    }
}

TEST_F(PageDocumentTest, AGridTooShortForALineStillTakesOneLineAPage) {
    GlobalSettings.PageLayout.ItemTable.Bottom = GlobalSettings.PageLayout.ItemTable.Top + 40;
    for (int i : {0, 1}) {
        Sale.Items[i].Kind = kKindRentDays;
        // The length has to be rounded and not cut off, as cutting would print 2 days.
        Sale.Rental[i].Length.Value = 3 - 0.03 / 86400;  // a few hundredths of a second short: 3 days
    }
    const auto pages = PrintPages(kStyleInvoiceReceipt);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Has(pages[0], " K1"));
    EXPECT_TRUE(Has(pages[0], "  Rented Days: 3"));
    EXPECT_TRUE(Has(pages[1], " K2"));
    EXPECT_TRUE(Has(pages[2], " K3"));
}

// Pins down the number of extra rows through its effect on the overflow check. With rows 10 high
// and the limit at 100, three rows starting at 70 reach 100 and overflow, while from 69 they reach
// 99 and fit. One row more or less in the count would break one of the two checks.
TEST_F(PageDocumentTest, ExtraRowsCountTheRowsBelowTheLine) {
    struct Case {
        const char* name;
        uint8_t kind;
        int modifiers;
        bool desc2;
        bool printModifiers, compact, printDesc2;
        int extra;
    };
    // A rental of the listed kinds adds 3 rows, a modifier 1 each or 1 together when compact, and
    // a second description 1. The last case adds them up: 3 + 2 + 1 = 6.
    const Case cases[] = {
        {"plain", 0, 0, false, true, false, true, 0},
        {"rental", kKindRentWeeks, 0, false, true, false, true, 3},
        {"timed rental", kKindTimedRental, 0, false, true, false, true, 3},
        {"three modifiers", 0, 3, false, true, false, true, 3},
        {"compact modifiers", 0, 3, false, true, true, true, 1},
        {"modifiers not printed", 0, 3, false, false, false, true, 0},
        {"description 2", 0, 0, true, true, false, true, 1},
        {"description 2 not printed", 0, 0, true, true, false, false, 0},
        {"all", kKindRentFlat, 2, true, true, false, true, 6},
    };
    for (const Case& c : cases) {
        Sale.Items[0].Kind = c.kind;
        // One sale serves all cases, so the unused modifiers are set to 0 again; the second
        // description is rewritten for the same reason.
        for (int m = 0; m < 16; ++m) Sale.Items[0].Modifiers[m] = m < c.modifiers ? 1 : 0;
        SetFieldText(Sale.Desc2[0], c.desc2 ? "Second line" : "");
        Head.PrintModifiersOnReceipt = c.printModifiers;
        Head.CompactModifiers = c.compact;
        Head.PrintDescription2 = c.printDesc2;
        // The rows reach the limit exactly: that is past.
        EXPECT_TRUE(Sale.ExtraRowsOverflow(0, 100 - 10 * c.extra, 10, 100)) << c.name;
        EXPECT_FALSE(Sale.ExtraRowsOverflow(0, 99 - 10 * c.extra, 10, 100)) << c.name;
    }
}

TEST_F(PageDocumentTest, LineCellsFollowTheSettings) {
    Head.PrintTaxedMark = 1;
    Head.PrintLocationOnList = 1;
    Head.PrintDescription2 = 1;
    LocationList.Clear();
    LocationList.Count = 1;
    // The id 3 differs from the position 0, so the name must be looked up by id and not by index.
    LocationList.IDs[0] = 3;
    SetFieldText(LocationList.Names[0], "Shelf A");
    Sale.Items[0].Location = 3;
    SetFieldText(Sale.Serial[0], "SN7");
    SetFieldText(Sale.Desc2[0], "Dark roast");
    Sale.Items[0].Amount = 49.98f;             // 2 x 25.00 less 0.02
    Sale.Items[1].Amount = 18.491f;            // 0.009 off: no discount shown
    Sale.Items[2].Amount = 0;
    AddLine(Sale, 3, "K4", "Avis", 1, 12.01f, 0);
    Sale.Items[3].Amount = 12.00f;             // 0.01 off: shown
    auto page = PrintPages(kStyleInvoiceReceipt).at(0);
    EXPECT_TRUE(Has(page, " Kaffe, Shelf A, SN7"));
    EXPECT_TRUE(Has(page, " Dark roast"));
    // The cells of each line right of the description, in column order.
    auto row = [&](const char* item) {
        std::vector<std::string> cells;
        const CPrintedText* first = Find(page, item);
        if (!first) return cells;
        for (const auto& t : page.Texts)
            if (t.Box.top == first->Box.top && t.Box.left >= 520) cells.push_back(t.Text);
        return cells;
    };
    // The total stands before the discount although the "Rabat" heading is left of "Total": the
    // list follows the recorded order, not the position. The "t" after the amount marks a taxed
    // line and takes the place of the closing blank.
    EXPECT_EQ(row(" K1"), (std::vector<std::string>{"2,00 ", "25,00 ", "49,98t", "-0,02 "}));
    EXPECT_EQ(row(" K2"), (std::vector<std::string>{"1,00 ", "18,50 ", "18,49t"}));
    // Amount 0 leaves the total empty; the whole price shows as the discount.
    EXPECT_EQ(row(" K3"), (std::vector<std::string>{"1,00 ", "12,00 ", "-12,00 "}));
    EXPECT_EQ(row(" K4"), (std::vector<std::string>{"1,00 ", "12,01 ", "12,00 ", "-0,01 "}));

    // Column 4, counted from 0, is the discount; width 0 takes it off the page.
    GlobalSettings.PageLayout.ItemColumnWidths[4] = 0;
    // Assigned to the same variable because the row helper refers to page and so reads the new
    // print.
    page = PrintPages(kStyleInvoiceReceipt).at(0);
    EXPECT_EQ(row(" K4"), (std::vector<std::string>{"1,00 ", "12,01 ", "12,00 "})) << "no discount column";
}

// The page styles are built: nothing says they are not there.
TEST_F(PageDocumentTest, PageStylesPrintWithoutAWord) {
    for (uint8_t style : {kStyleInvoiceReceipt, kStyleInvoiceList, kStyleInvoiceQuote}) {
        // A new driver is set up before each print, so the message boxes it lists belong to that
        // style.
        CTestDriver driver(Fail);
        EXPECT_EQ(PrintPages(style).size(), 1u) << +style;
        EXPECT_TRUE(driver.MessageBoxTexts().empty()) << +style;
    }
}
}  // namespace
