// Product labels from a product list, the sales labels of a sale's marked lines and the
// shipping label, on their printers; the barcodes on them read back as a scanner reads them.
#include <algorithm>
#include <filesystem>

#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/label_print.h"
#include "print/printcontext.h"
#include "print/printerslots.h"
#include "print/product_labels.h"
#include "resources/find_item.h"
#include "resources/prompts.h"
#include "sale/find_item.h"
#include "sale/sale.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/customers/customer_fixture.h"
#include "support/barcode_scan.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {
namespace fs = std::filesystem;

// Printer names double as keys: the tests pass them to PrintedDocuments and compare them with the
// system default, so label output and the untouched default stay on two separate devices.
constexpr const char* kLabelPages = "Label pages";
constexpr const char* kDefaultPages = "Default pages";

// The rectangle goes top, left, bottom, right, unlike a RECT. Positions are narrowed to 16 bits
// without a check, so values must stay within 32,767. The numbers reach the printed page unscaled:
// a line field at left 100, top 1350 is expected at exactly that point.
void SetField(CLabelField& f, uint8_t kind, uint8_t size, uint8_t align, int top, int left, int bottom, int right,
              uint8_t flags = 0) {
    f.Kind = kind;
    f.FontSize = size;
    f.Align = align;
    f.Flags = flags;
    f.Top = static_cast<int16_t>(top);
    f.Left = static_cast<int16_t>(left);
    f.Bottom = static_cast<int16_t>(bottom);
    f.Right = static_cast<int16_t>(right);
}

std::vector<std::string> TextsOf(const CPrintedPage& page) {
    std::vector<std::string> texts;
    for (const CPrintedText& t : page.Texts) texts.push_back(t.Text);
    return texts;
}

// Sets up the products, the second product label format and two page printers that the expected
// texts and coordinates below are worked out from. Changing a price, a field rectangle or a
// printer size here means recalculating those expectations.
class LabelTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head is global, so it starts from a fresh value here and is put back to one in TearDown;
        // otherwise a format set by one test would show in the next.
        Head = CHead();
        Head.ProductCapacity = 1000;
        ASSERT_EQ(LoadProducts(), "");
        // The Danish locale is set before the number formats are built, because the expected
        // texts, such as 25,00 kr., need its decimal comma and currency.
        SetUserLocale("da_DK");
        InitNumberFormats();
        TermTable.BuildDefaultTerms();
        AddProduct("K1", "Kaffe", "5701234567899", 25.00f);
        AddProduct("K4", "Te", "5701234567882", 18.00f);
        AddProduct("K5", "Kakao", "", 30.00f);
        // "Lable 2": the description, the UPC as a barcode, the retail price and a line.
        CLabelFormat& format = Head.ProductLabelFormats[1];
        SetField(format.Fields[0], 4, 12, 1, 100, 100, 400, 4100);
        SetField(format.Fields[1], 3, 36, 0, 500, 100, 1300, 4100, 1);
        SetField(format.Fields[2], 10, 14, 2, 1400, 100, 1700, 4100);
        // Top and bottom are equal, which makes the field a level stroke at 1350, in the gap
        // between the barcode field ending at 1300 and the price field starting at 1400.
        SetField(format.Fields[3], 24, 9, 0, 1350, 100, 1350, 4100);
        // Label pages: 3,000 x 5,000 device units at 1,200 dpi, portrait until turned.
        AddPagePrinter(kLabelPages, 3000, 5000, 1200);
        AddPagePrinter(kDefaultPages, 2480, 3508, 300);
        SetStartupDefaultPrinter(kDefaultPages);
        // Both label slots share one printer, so product labels and sales labels land in the same
        // document list and a test tells them apart only by what it printed last.
        LocalSet.SetPrinter(kLabelPages, "Pages", kLabelPages, kProductLabelSlot);
        LocalSet.SetPrinter(kLabelPages, "Pages", kLabelPages, kSalesLabelSlot);
        LocalSet.FillEmptyPrinterSlots();
    }
    void TearDown() override {
        // The locale reaches beyond this fixture, so it is reset before the base class tears down.
        SetUserLocale("");
        Head = CHead();
        DataFolderTest::TearDown();
    }
    // The ASSERT leaves only this helper, not the calling test: a product that fails to add is
    // reported, but the test runs on without it.
    static void AddProduct(const char* item, const char* description, const char* upc, float price) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, description);
        SetFieldText(p.UPC, upc);
        p.Prices[0] = price;
        ASSERT_TRUE(p.Add());
    }
    // The profile entry lists the device name first and separates its parts by commas. Without a
    // comma, find gives npos and substr returns the whole value.
    static std::string DefaultDevice() {
        const std::string value = GetProfileString("windows", "device");
        return value.substr(0, value.find(','));
    }
    // Returns an empty document when the printer has none, so no pages can mean either no job or a
    // job without pages. Tests that care about the difference check the size of PrintedDocuments
    // as well.
    static CPrintedDocument LastDocument(const char* printer) {
        const auto documents = PrintedDocuments(printer);
        return documents.empty() ? CPrintedDocument{} : documents.back();
    }
    const std::vector<std::string> Listed{"K1", "K4", "K5"};
};

TEST_F(LabelTest, TheListedProductsPrintTheirCopiesOnLandscapeLabels) {
    ASSERT_TRUE(Head.ProductLabelLandscape);  // a new store's setting
    // Two copies in format index 1, the one filled in SetUp. Copies of a product come out
    // together, so three products give pages 0 and 1 for Kaffe, 2 and 3 for Te, 4 and 5 for Kakao.
    PrintProductLabels(Listed, 2, 1);
    const CPrintedDocument labels = LastDocument(kLabelPages);
    EXPECT_EQ(labels.Name, "Product Labels");
    ASSERT_EQ(labels.Pages.size(), 6u);
    const char* kDescriptions[] = {"Kaffe", "Kaffe", "Te", "Te", "Kakao", "Kakao"};
    for (size_t i = 0; i < 6; ++i) {
        const CPrintedPage& page = labels.Pages[i];
        // Turned, the page is 5,000 wide and 3,000 high. The fields need that: they reach to
        // 4,100, past the 3,000 of an upright page.
        EXPECT_GT(page.Width, page.Height) << i;
        ASSERT_FALSE(page.Texts.empty()) << i;
        EXPECT_EQ(page.Texts[0].Text, kDescriptions[i]) << i;
        ASSERT_EQ(page.Lines.size(), 1u) << i;
        EXPECT_EQ(page.Lines[0].From, CPoint(100, 1350));
        EXPECT_EQ(page.Lines[0].To, CPoint(4100, 1350));
    }
    const CPrintedPage& kaffe = labels.Pages[0];
    // Texts follow the order of the format's fields. The asterisks are Code 39's start and stop
    // characters, added around the UPC.
    EXPECT_EQ(TextsOf(kaffe), (std::vector<std::string>{"Kaffe", "*5701234567899*", "25,00 kr."}));
    // The fields' own fonts at 1,200 dpi: 12, 36 and 14 points.
    EXPECT_EQ(kaffe.Texts[0].FontHeight, -200);
    // Height is points times dpi over 72, negative for character height: 36 * 1200 / 72 = 600, and
    // 14 points give 233.33, cut to 233.
    EXPECT_EQ(kaffe.Texts[1].FontHeight, -600);
    EXPECT_EQ(kaffe.Texts[2].FontHeight, -233);
    EXPECT_EQ(kaffe.Texts[0].FontWeight, FW_BOLD);
    // The symbol: quiet zones from 100 to 2,668, modules of 12, bars from 600 to 1,200.
    EXPECT_FALSE(kaffe.Inked(219, 900));
    // The 15 characters take 12 modules each plus 14 gaps of one, 194 modules or 2,328 units.
    // After a quiet zone of 10 modules the first bar starts at 100 + 120 = 220, and the last ends
    // before 2,548. The bars are 600 high, leaving 100 free above and below in the field from 500
    // to 1,300.
    EXPECT_TRUE(kaffe.Inked(220, 900));
    EXPECT_TRUE(kaffe.Inked(220, 600));
    EXPECT_FALSE(kaffe.Inked(220, 599));
    EXPECT_TRUE(kaffe.Inked(220, 1199));
    EXPECT_FALSE(kaffe.Inked(220, 1200));
    EXPECT_TRUE(kaffe.Inked(2547, 900));
    EXPECT_FALSE(kaffe.Inked(2548, 900));
    // Kakao has no UPC: no bars and no barcode characters.
    EXPECT_EQ(TextsOf(labels.Pages[4]), (std::vector<std::string>{"Kakao", "30,00 kr."}));
    EXPECT_FALSE(labels.Pages[4].Inked(220, 900));
    EXPECT_TRUE(labels.Pages[0].SavePng(fs::absolute("product_label.png").string()));
}

// The landscape turn was the label job's: the next job on the printer prints portrait again,
// and the default printer is the one from before.
TEST_F(LabelTest, TheLandscapeTurnAndTheSlotEndWithTheLabelJob) {
    PrintProductLabels(Listed, 1, 1);
    EXPECT_EQ(DefaultDevice(), kDefaultPages);
    // Selecting a slot makes its printer the default, which is what DefaultPrinterDC opens. It
    // must be paired with RestoreDefaultPrinter, or the label printer stays the default.
    LocalSet.SelectPrinter(kProductLabelSlot);
    CDC dc;
    ASSERT_TRUE(dc.Attach(DefaultPrinterDC()));
    RECT clip{};
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip.right, 3000);
    EXPECT_EQ(clip.bottom, 5000);
    // Detach takes the handle out of the CDC first, so that it is released once, by
    // DeletePrinterDC.
    DeletePrinterDC(dc.Detach());
    LocalSet.RestoreDefaultPrinter();
}

TEST_F(LabelTest, NoCopiesPrintAnEmptyDocumentAndMissingProductsNothing) {
    PrintProductLabels(Listed, 0, 1);
    // The count shows that a job was really made; LastDocument alone would look the same without
    // one.
    ASSERT_EQ(PrintedDocuments(kLabelPages).size(), 1u);
    EXPECT_TRUE(LastDocument(kLabelPages).Pages.empty());
    PrintProductLabels({"NOPE", "K4"}, 1, 1);
    // The unknown item number is passed over without leaving a blank label, so Te is on the first
    // and only page.
    ASSERT_EQ(LastDocument(kLabelPages).Pages.size(), 1u);
    EXPECT_EQ(LastDocument(kLabelPages).Pages[0].Texts[0].Text, "Te");
}

TEST_F(LabelTest, WithoutALabelPrinterTheJobSaysSoAndRestoresTheDefault) {
    // Nothing exists at this path, so the slot names a printer that cannot be opened.
    const std::string missing = Root + "no-such-port";
    LocalSet.SetPrinter(missing, "ESC/POS", missing, kProductLabelSlot);
    MessageBoxRecorder boxes;
    PrintProductLabels(Listed, 1, 1);
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"You have no label printer selected."});
    EXPECT_EQ(DefaultDevice(), kDefaultPages);
    EXPECT_TRUE(PrintedDocuments(kLabelPages).empty());
}

// Find Product's "Print": the copies and the format are asked, then the listed products print.
TEST_F(LabelTest, FindProductPrintsTheListedProductsInTheChosenFormat) {
    CFindItem find;
    CUiDriver driver;
    // The handlers are registered before DoModal because the dialogs open nested inside it: the
    // click on Print brings up the copies prompt and then the format choice while the Find Product
    // handler is still running.
    driver.OnDialog(IDD_ASKNUMBER, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Enter number of copies:");
        EXPECT_EQ(d.Text(IDC_PROMPT_ENTRY), "1");
        d.SetText(IDC_PROMPT_ENTRY, "2");
        d.Click(IDOK);
    });
    driver.OnDialog(IDD_ASKLABELFORMAT, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_CHOICE_1 + 1), "Lable 2");
        d.Click(IDC_CHOICE_1 + 1);
    });
    driver.OnDialog(IDD_FIND_ITEM, [&](CWindowProbe& d) {
        d.SetText(IDC_FI_TEXT, "K");
        // Pumping lets the list catch up with the typed text before its rows are counted.
        driver.Pump();
        EXPECT_EQ(d.RowCount(IDC_FI_LIST), 3);
        d.Click(IDC_FI_PRINT);
        d.SetText(IDC_FI_TEXT, "nothing like it");
        driver.Pump();
        EXPECT_EQ(d.RowCount(IDC_FI_LIST), 0);
        // The box is expected before the click, since the click does not return until it is
        // answered.
        driver.ExpectMessageBox("There are no products listed.", IDOK);
        d.Click(IDC_FI_PRINT);
        d.Click(IDCANCEL);
    });
    find.DoModal();
    // Still one document: Print on the empty list started no job. Its six pages are three products
    // times the two copies typed over the suggested 1.
    ASSERT_EQ(PrintedDocuments(kLabelPages).size(), 1u);
    EXPECT_EQ(LastDocument(kLabelPages).Pages.size(), 6u);
}

// A PDF label printer: the text is there and a scanner reads the first label's barcode.
TEST_F(LabelTest, APdfLabelPrinterPrintsLabelsThatScan) {
    const std::string pdf = Root + "labels.pdf";
    LocalSet.SetPrinter(pdf, "PDF", pdf, kProductLabelSlot);
    PrintProductLabels(Listed, 2, 1);
    std::string text;
    ASSERT_TRUE(barcode_scan::RunProgram({"pdftotext", pdf, "-"}, text));
    EXPECT_NE(text.find("Kaffe"), std::string::npos);
    EXPECT_NE(text.find("25,00 kr."), std::string::npos);
    // pdftotext ends each page with a form feed, so their count is the page count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 6);
    const std::string png = fs::absolute("product_label_pdf.png").string();
    ASSERT_TRUE(PdfPageToPng(pdf, 1, 300, png));
    // The skip comes after the text checks, so those still run on a machine without the scanner.
    if (!BarcodeScannerInstalled()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // The scanner reports the data without the start and stop asterisks that the label prints as
    // text.
    EXPECT_EQ(ScanBarcodes(png), "CODE-39:5701234567899");
}

// Adds a stored customer list and a sale of three lines, the first and last marked for labels. The
// total of 80.50 is the sum of 50.00, 18.50 and 12.00, set by hand because nothing here calculates
// it.
class SaleLabelTest : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        StartCustomerStore();
        // Ids are given in order of adding, so the other customers are there to bring Anna Berg to
        // 7 and Bo Holm to 9; the check on Id guards this. Only 7 has a company.
        for (int id = 1; id <= 9; ++id) {
            CCustomer c = MakeCustomer(id == 7 ? "Anna Berg" : id == 9 ? "Bo Holm" : "Kunde " + std::to_string(id),
                                       id == 7 ? "Berg ApS" : "");
            if (id == 7 || id == 9) {
                SetFieldText(c.Address, id == 7 ? "Storgade 1" : "Havnevej 3");
                SetFieldText(c.City, "Aarhus");
                SetFieldText(c.State, "DK");
                SetFieldText(c.PostalCode, "8000");
            }
            ASSERT_TRUE(c.Add());
            ASSERT_EQ(c.Id, id);
        }
        AddProduct("A1", "Avis", "", 12.00f);
        Sale = CSale();
        Sale.InvoiceNumber = 41;
        Sale.Customer = 7;
        Sale.Total = 80.50f;
        AddLine(0, "K1", "Kaffe", 2, 25.00f, kLabelFlag);
        // The literal is split after \xf8 because a hex escape takes in every hex digit that
        // follows, and the d would become part of it.
        AddLine(1, "W1", "Wienerbr\xf8" "d", 1, 18.50f, 0);
        AddLine(2, "A1", "Avis", 1, 12.00f, kLabelFlag);
    }
    void AddLine(int slot, const char* item, const char* description, float qty, float price, uint8_t flags) {
        CSaleItem& line = Sale.Items[slot];
        line.Clear();
        line.Product = static_cast<uint16_t>(slot + 1);
        SetFieldText(line.ItemNumber, item);
        SetFieldText(line.Description, description);
        line.Qty = qty;
        line.Price = price;
        line.Amount = qty * price;
        line.Flags = flags;
    }
    static constexpr uint8_t kLabelFlag = 0x10;
    CSale Sale;
};

TEST_F(SaleLabelTest, EveryMarkedLineOfTheSalePrintsASalesLabel) {
    CLabelFormat& format = Head.SalesLabelFormat;
    // In this order the kinds print quantity, price, line amount, sale total, invoice number,
    // description and customer address. The fields are stacked 300 apart, 250 high, and end at
    // 2,900 to fit the upright width of 3,000.
    const uint8_t kinds[] = {30, 27, 28, 26, 33, 4, 31};
    for (int f = 0; f < 7; ++f) SetField(format.Fields[f], kinds[f], 10, 0, 100 + 300 * f, 100, 350 + 300 * f, 2900);
    Sale.PrintItemLabels();
    const CPrintedDocument labels = LastDocument(kLabelPages);
    ASSERT_EQ(labels.Pages.size(), 2u);
    EXPECT_LT(labels.Pages[0].Width, labels.Pages[0].Height);  // sales labels print portrait here
    const std::string address = "Anna Berg\r\nBerg ApS\r\nStorgade 1\r\nAarhus, DK 8000\r\n";
    EXPECT_EQ(TextsOf(labels.Pages[0]),
              (std::vector<std::string>{"2,00", "25,00 kr.", "50,00 kr.", "80,50", "41", "Kaffe", address}));
    // The second page is the sale's third line, as the unmarked one between is passed over. Total,
    // number and address belong to the sale and repeat on both labels.
    EXPECT_EQ(TextsOf(labels.Pages[1]),
              (std::vector<std::string>{"1,00", "12,00 kr.", "12,00 kr.", "80,50", "41", "Avis", address}));
    EXPECT_EQ(DefaultDevice(), kDefaultPages);
}

TEST_F(SaleLabelTest, WithoutASalesLabelPrinterNothingPrints) {
    const std::string missing = Root + "no-such-port";
    LocalSet.SetPrinter(missing, "ESC/POS", missing, kSalesLabelSlot);
    MessageBoxRecorder boxes;
    Sale.PrintItemLabels();
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{"You have no printer!"});
    EXPECT_TRUE(PrintedDocuments(kLabelPages).empty());
    EXPECT_EQ(DefaultDevice(), kDefaultPages);
}

TEST_F(SaleLabelTest, TheShippingLabelAddressesTheShipToCustomerOrTheSalesOwn) {
    const std::string device = Root + "receipt-printer";
    // The file has to exist for the slot to have a printer; it then collects the raw bytes sent to
    // it.
    WriteText(device, "");
    LocalSet.SetPrinter(device, "ESC/POS", device, 0);
    LocalSet.PrinterStyle[0] = kStyleShippingLabel;
    SetFieldText(Head.StoreInfoLine(1), 50, "Kaffebaren");
    SetFieldText(Head.StoreInfoLine(2), 50, "Storgade 2, Aarhus");
    Head.ByteAt(5) = 0x43;  // lines 1 and 2, not centred
    struct Case {
        uint16_t ShipTo;
        std::string Address;
    };
    // ShipTo 0 falls back to the sale's own customer, 7. Bo Holm has no company, and his address
    // closes up without an empty line.
    const Case kCases[] = {
        {0, "Anna Berg\nBerg ApS\nStorgade 1\nAarhus, DK 8000\n"},
        {9, "Bo Holm\nHavnevej 3\nAarhus, DK 8000\n"},
    };
    for (const Case& c : kCases) {
        // Emptied for each case, so that the comparison sees one label only.
        WriteText(device, "");
        Sale.ShipTo = c.ShipTo;
        LocalSet.SelectPrinter(0);
        HDC dc = DefaultPrinterDC();
        // PrintReceipt draws on the shared PrintContext, so the device context is attached before
        // the call and detached again before it is deleted.
        ASSERT_TRUE(PrintContext.Dc.Attach(dc));
        Sale.PrintReceipt();
        DeletePrinterDC(PrintContext.Dc.Detach());
        LocalSet.RestoreDefaultPrinter();
        // The opening bytes are ESC/POS commands: reset, character table 16 and bold on. The
        // literal breaks before E because E is a hex digit and would join the \x1b escape.
        const std::string expected = std::string("\x1b@\x1bt\x10\x1b" "E\x01") + " \nFra\nKaffebaren\nStorgade 2, Aarhus\n \nTil\n" +
                                     c.Address + " \n";
        EXPECT_EQ(ReadText(device), expected) << c.ShipTo;
    }
    // The file holds the last case, 87 bytes. Swapping its 35 byte address for the first one's 46
    // gives the 98 bytes of the first label.
    EXPECT_EQ(ReadText(device).size() - kCases[1].Address.size() + kCases[0].Address.size(), 98u);
}

}  // namespace
