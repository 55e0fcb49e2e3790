// The accounting export's account names ("QB Headers") and the export that asks for them.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/qb_headers.h"
#include "platform/text.h"
#include "resources/qb_headers.h"
#include "sale/sales_export.h"
#include "store/localset.h"
#include "store/sale_record.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

// The TILLORA_SCREEN value, when set, becomes part of the picture's name, so runs with different
// values don't overwrite each other's picture: with "a" set, "qb_headers" gives qb_headers_a.png.
std::string ScreenPng(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(screen ? name + "_" + screen + ".png" : name + ".png").string();
}

std::string QBPath() { return LocalSet.GetFileName("QB Headers"); }

// The text of field n of the stored record, up to its NUL.
std::string StoredField(const std::vector<uint8_t>& bytes, size_t n) {
    std::string text;
    // Fields are 80 bytes with no separator, so field 2 is bytes 160 to 239. The loop also stops
    // at the field's end and at the file's end, so a field without a NUL or a short file is never
    // read past.
    for (size_t at = n * 80; at < (n + 1) * 80 && at < bytes.size() && bytes[at] != 0; ++at) text += char(bytes[at]);
    return text;
}

// The order matters: an index here is also the field's place in the file and its edit's place in
// kQBHeaderEditIds.
const std::vector<std::string> kDefaults = {"Undeposited Funds", "Goods Sold", "Sales Tax Payable", "POS Sales",
                                            "Merchandise"};

class QBHeadersTest : public SaleStoreTest {};

TEST_F(QBHeadersTest, TheFirstExportShowsTheDefaultsAndOkKeepsThemIn400Bytes) {
    CUiDriver driver;
    // The handler has to be set before DoModal, which returns only once the handler has clicked a
    // button.
    driver.OnDialog(IDD_QB_HEADERS, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "QuickBooks Account Names");
        for (int n = 0; n < kQBHeaderFields; ++n) EXPECT_EQ(d.Text(kQBHeaderEditIds[n]), kDefaults[n]);
        ExpectTidyWindow(d, IDD_QB_HEADERS, "qb_headers");
        EXPECT_TRUE(d.SavePng(ScreenPng("qb_headers")));
        d.Click(IDOK);
    });
    CQBHeadersDlg names;
    ASSERT_EQ(names.DoModal(), IDOK);
    const std::vector<uint8_t> bytes = ReadBytes(QBPath());
    // Five fields of 80 bytes.
    ASSERT_EQ(bytes.size(), 400u);
    for (size_t n = 0; n < kDefaults.size(); ++n) {
        EXPECT_EQ(StoredField(bytes, n), kDefaults[n]);
        // The rest of each field must be zeros, not just the byte after the text: "Goods Sold" has
        // 10 characters, so bytes 90 to 159 are checked.
        for (size_t at = n * 80 + kDefaults[n].size(); at < (n + 1) * 80; ++at) ASSERT_EQ(bytes[at], 0) << at;
    }
    EXPECT_EQ(names.ClassName, "POS Sales");
}

TEST_F(QBHeadersTest, ALongNameIsKeptAsItsFirst79CharactersAndCancelLeavesTheFileAlone) {
    // Longer than a field can hold: 80 bytes leave room for 79 characters and the NUL.
    const std::string typed(100, 'x');
    CUiDriver driver;
    driver.OnDialog(IDD_QB_HEADERS, [&](CWindowProbe& d) {
        d.SetText(kQBHeaderEditIds[2], typed);
        d.Click(IDOK);
    });
    CQBHeadersDlg first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.TaxAccount, typed);  // this export uses what was typed
    const std::vector<uint8_t> stored = ReadBytes(QBPath());
    EXPECT_EQ(StoredField(stored, 2), typed.substr(0, 79));

    driver.OnDialog(IDD_QB_HEADERS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(kQBHeaderEditIds[2]), typed.substr(0, 79));
        // A changed field before Cancel makes the byte comparison below meaningful, since a dialog
        // that saved anyway would put "Bank" in field 0.
        d.SetText(kQBHeaderEditIds[0], "Bank");
        d.Click(IDCANCEL);
    });
    CQBHeadersDlg second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(ReadBytes(QBPath()), stored);
}

TEST_F(QBHeadersTest, AFieldWithoutItsNulGives79CharactersAndWhatAShortFileLacksStaysDefault) {
    std::vector<uint8_t> bytes(80, 'A');
    // Bytes 80 to 99 are all the file has of field 1, 20 of its 80.
    bytes.resize(100, 'B');  // a second field cut short
    WriteBytes(QBPath(), bytes);
    CQBHeaders names;
    // Defaults go in first because Read replaces just the fields the file holds whole: the 20 B's
    // are dropped and "Goods Sold" stays.
    names.SetDefaults();
    names.Read();
    EXPECT_EQ(names.DepositAccount, std::string(79, 'A'));
    EXPECT_EQ(names.IncomeAccount, "Goods Sold");
    EXPECT_EQ(names.CategoryName, "Merchandise");
}

// Invoice numbers follow the order of the calls, and the export shows them as DOCNUM. A failed
// ASSERT here leaves only this helper, not the test that called it.
void StoreSale(CDateTime date, bool open, float total, float tax) {
    auto sale = std::make_unique<CSaleRecord>();
    ASSERT_GE(sale->NewInvoice(), 0);
    sale->SaleTime = date;
    sale->Open = open ? 1 : 0;
    sale->Total = total;
    sale->Tax1 = tax;
    ASSERT_GE(sale->Save(), 0);
}

TEST_F(QBHeadersTest, TheExportWritesACashSalePerFinishedSaleAfterOkAndNothingAfterCancel) {
    // The three sales cover a taxed one, one still open and one without tax. The open one takes
    // number 1, which is why the expected rows go from DOCNUM 0 to 2.
    StoreSale(CDateTime::FromParts(2026, 3, 2, 10), false, 108, 8);
    StoreSale(CDateTime::FromParts(2026, 3, 3, 10), true, 50, 4);
    StoreSale(CDateTime::FromParts(2026, 3, 4, 10), false, 25, 0);
    const std::string path = ProcessTempPath("SalesQB.iif");
    // A file left by an earlier run would make the check after Cancel fail.
    std::filesystem::remove(path);
    CUiDriver driver;
    driver.OnDialog(IDD_QB_HEADERS, [](CWindowProbe& d) { d.Click(IDCANCEL); });
    // Cancelling must not mark the sales either, or the export after OK would find none to write.
    EXPECT_FALSE(RunSalesIifExport(path, CDateTime::Invalid(), CDateTime::Invalid(), true));
    EXPECT_FALSE(std::filesystem::exists(path));

    driver.OnDialog(IDD_QB_HEADERS, [](CWindowProbe& d) {
        // A tab separates columns in the export, so one inside a name would shift the rest of its
        // row; the expected rows have it removed.
        d.SetText(kQBHeaderEditIds[3], "Shop\tFront");
        d.Click(IDOK);
    });
    ASSERT_TRUE(RunSalesIifExport(path, CDateTime::Invalid(), CDateTime::Invalid(), true));
    // Each sale's rows sum to zero: 108.00 is balanced by -100.00 of goods and -8.00 of tax. The
    // sale without tax has no tax row.
    EXPECT_EQ(ReadText(path),
              "!TRNS\tTRNSID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\r\n"
              "!SPL\tSPLID\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\r\n"
              "!ENDTRNS\r\n"
              "TRNS\t\tCASH SALE\t03/02/2026\tUndeposited Funds\t\tShopFront\t108.00\t0\t\r\n"
              "SPL\t\tCASH SALE\t03/02/2026\tGoods Sold\t\tShopFront\t-100.00\t0\tMerchandise\r\n"
              "SPL\t\tCASH SALE\t03/02/2026\tSales Tax Payable\t\tShopFront\t-8.00\t0\t\r\n"
              "ENDTRNS\r\n"
              "TRNS\t\tCASH SALE\t03/04/2026\tUndeposited Funds\t\tShopFront\t25.00\t2\t\r\n"
              "SPL\t\tCASH SALE\t03/04/2026\tGoods Sold\t\tShopFront\t-25.00\t2\tMerchandise\r\n"
              "ENDTRNS\r\n");
    // Exported sales are marked: the next run of new sales only has none.
    driver.OnDialog(IDD_QB_HEADERS, [](CWindowProbe& d) { d.Click(IDOK); });
    // Having no sale to export still counts as success, and the file is written anew without the
    // earlier rows.
    ASSERT_TRUE(RunSalesIifExport(path, CDateTime::Invalid(), CDateTime::Invalid(), true));
    // Sale rows leave TRNSID empty, so two tabs follow TRNS; the heading row has a name there and
    // doesn't match.
    EXPECT_EQ(ReadText(path).find("TRNS\t\t"), std::string::npos);
}

}  // namespace
