// The settings windows as the manager uses them: what they show, what OK stores byte for byte
// in Retail.pos, LocalFileNames.plf and TCDB, and what another register's change keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/set_equipment.h"
#include "app/settings_dlg.h"
#include "app/settings_printer.h"
#include "app/settings_starter.h"
#include "app/show_xtra_field.h"
#include "app/tax_table.h"
#include "platform/button.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "print/printerslots.h"
#include "resources/list_db.h"
#include "resources/print_messages.h"
#include "resources/product_wizard.h"
#include "resources/products_window.h"
#include "resources/prompts.h"
#include "resources/settings.h"
#include "resources/staff_windows.h"
#include "resources/tender_windows.h"
#include "resources/upc.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/jobs.h"
#include "store/localset.h"
#include "store/products.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/numbers.h"
#include "terms/termtable.h"
#include "web/map_page.h"

namespace {

// Makes the picture's name absolute against the current directory, so the file does not depend on
// a later change of directory.
std::string Png(const std::string& name) { return std::filesystem::absolute(name).string(); }

// Fixture for the settings windows. Each test scripts a window through Driver, runs it modally and
// then compares single bytes of the stored files, so the offsets in the tests are part of the file
// format and must not move.
class SettingsWindowsTest : public SaleStoreTest {
protected:
    void SetUp() override {
        SaleStoreTest::SetUp();
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
        TCDB = CEmployeeTable();
        LocalSet.SecurityOn = 0;
        // Head and LocalSet are both written before the test begins, so the files exist and a
        // window that stores nothing can be told from one that does.
        ASSERT_EQ(Head.Save(), 0);
        LocalSet.Save();
        // The number formats are derived from the decimals in Head. They do not follow by
        // themselves, so whoever changes those decimals calls this again.
        InitNumberFormats();
    }
    void TearDown() override {
        SetStartupDefaultPrinter("");
        SavedDefaultPrinter = {};
        // Head goes back to its defaults before the formats are built again; the other way round
        // they would keep this test's decimals.
        Head = CHead();
        InitNumberFormats();
        SaleStoreTest::TearDown();
    }
    // Reads the file anew on every call, so a test can look at what is stored while a window is
    // still open.
    std::vector<uint8_t> HeadBytes() const { return ReadBytes(DataPath("Retail.pos")); }
    std::vector<uint8_t> LocalBytes() const { return ReadBytes(Root + "LocalFileNames.plf"); }
    // Another register changes the store's number while this window is open.
    static void OtherRegisterChangesStoreNumber() {
        // The whole record is written from a copy, and Head in memory stays as it was. The open
        // window therefore holds an outdated store number, just as if another register had saved
        // in between.
        CHead other = Head;
        other.StoreNumber = 77;
        CFile file;
        ASSERT_EQ(LocalSet.OpenFile(file, LocalSet.GetFileName("Head"), OpenFlags::Write), 0);
        ASSERT_TRUE(file.Write(&other, sizeof other));
    }
    // The queue is added to the driver before it becomes the startup default and the first
    // printer, so it exists by the time anything looks it up.
    void UseReceiptPrinter(const std::string& queue = "Receipt") {
        Driver.AddPrinterQueue(queue);
        SetStartupDefaultPrinter(queue);
        LocalSet.SetPrinter(queue, "CUPS raw", "", 0);
    }
    CUiDriver Driver;
};

// Copies count bytes from offset on. The range is not checked, so the vector must reach at least
// offset + count.
std::vector<uint8_t> At(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
    return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + count)};
}

// ---- Tax & Precision ----

TEST_F(SettingsWindowsTest, TaxWindowShowsSamplesAtOnceAndStoresTheRatesAndRounding) {
    Head.QtyDecimals = Head.TaxPercentDecimals = Head.PercentDecimals = 2;
    // Needed after the change of decimals above, or the samples would still be formatted with the
    // old ones.
    InitNumberFormats();
    Driver.OnDialog(IDD_TAXTABLE, [&](CWindowProbe& d) {
        Driver.Pump();  // the window becomes the active one, so leaving a box is seen
        EXPECT_EQ(d.Text(IDC_TAX_LABEL1), TermTable.Term(33) + "%");
        // The line above follows the term table; this one pins the Danish default, so a changed
        // default term is noticed.
        EXPECT_EQ(d.Text(IDC_TAX_LABEL1), "Moms%");
        EXPECT_EQ(d.Text(IDC_TAX_SAMPLE1 + 1), "0.12");
        d.Focus(IDC_TAX_TAX_DECIMALS);
        d.SetText(IDC_TAX_TAX_DECIMALS, "3");
        // Moving the focus away is what makes the window take the typed decimals: the sample goes
        // from 0.12 to 0.123 without OK.
        d.Focus(IDC_TAX_ROUNDING);
        EXPECT_EQ(d.Text(IDC_TAX_SAMPLE1 + 1), "0.123");
        d.Click(IDC_TAX_ADDED);
        d.Check(IDC_TAX_QUEBEC);
        d.SetText(IDC_TAX_RATE1, "7.5");
        d.SetText(IDC_TAX_ROUNDING, "0.05");
        EXPECT_TRUE(d.SavePng(Png("tax_precision.png")));
        d.Click(IDOK);
    });
    CTaxTable().DoModal();
    const auto head = HeadBytes();
    EXPECT_EQ(head[4], 0x00);
    EXPECT_TRUE(head[8] & 0x01);
    EXPECT_EQ(head[26], 3);
    // 7.5 as a little-endian float: 0x40F00000 is stored as 00 00 F0 40.
    EXPECT_EQ(At(head, 1760, 4), (std::vector<uint8_t>{0x00, 0x00, 0xF0, 0x40}));
    // 0.05 as a float is 0x3D4CCCCD, stored with its lowest byte first.
    EXPECT_EQ(At(head, 1896, 4), (std::vector<uint8_t>{0xCD, 0xCC, 0x4C, 0x3D}));
}

TEST_F(SettingsWindowsTest, TaxIncludedUnticksAndGreysQuebecAndNoModeStoresFF) {
    // A mode that is neither added nor included leaves both buttons empty and greys Quebec. OK
    // then stores 0xFF, not the 2 it started with.
    Head.TaxMode = 2;
    Head.Tax2OnTax1 = 1;
    Driver.OnDialog(IDD_TAXTABLE, [](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_TAX_ADDED), BST_UNCHECKED);
        EXPECT_EQ(d.Checked(IDC_TAX_INCLUDED), BST_UNCHECKED);
        EXPECT_FALSE(d.IsEnabled(IDC_TAX_QUEBEC));
        d.SetText(IDC_TAX_ROUNDING, "0.00001");
        d.Click(IDOK);
    });
    CTaxTable().DoModal();
    EXPECT_EQ(HeadBytes()[4], 0xFF);
    // These bytes are the float 0.01: a rounding of 0.00001 is too small and is replaced by one
    // cent.
    EXPECT_EQ(At(HeadBytes(), 1896, 4), (std::vector<uint8_t>{0x0A, 0xD7, 0x23, 0x3C}));

    Head.TaxMode = 0;
    Driver.OnDialog(IDD_TAXTABLE, [](CWindowProbe& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_TAX_QUEBEC));
        EXPECT_EQ(d.Checked(IDC_TAX_QUEBEC), BST_CHECKED);
        // Tax included rules out the Quebec calculation. The box is both unticked and greyed, and
        // the stored flag in byte 8 must be cleared with it.
        d.Click(IDC_TAX_INCLUDED);
        EXPECT_EQ(d.Checked(IDC_TAX_QUEBEC), BST_UNCHECKED);
        EXPECT_FALSE(d.IsEnabled(IDC_TAX_QUEBEC));
        d.Click(IDOK);
    });
    CTaxTable().DoModal();
    EXPECT_EQ(HeadBytes()[4], 0x01);
    EXPECT_FALSE(HeadBytes()[8] & 0x01);
}

// Typed rates and decimals reach Head at once for the samples; Cancel takes them back.
TEST_F(SettingsWindowsTest, TaxCancelPutsTheTypedRatesAndDecimalsBack) {
    Head.TaxRate1 = 5;
    Head.QtyDecimals = 2;
    InitNumberFormats();
    // The rate of 5 is set in memory only, so these bytes still hold the rate saved in SetUp.
    // Cancel has two things to keep apart: memory goes back to 5, and the file stays as it was.
    const auto stored = At(HeadBytes(), 1760, 4);
    Driver.OnDialog(IDD_TAXTABLE, [&](CWindowProbe& d) {
        Driver.Pump();
        d.Focus(IDC_TAX_RATE1);
        d.SetText(IDC_TAX_RATE1, "7.5");
        d.Focus(IDC_TAX_QTY_DECIMALS);
        d.SetText(IDC_TAX_QTY_DECIMALS, "4");
        d.Focus(IDC_TAX_ROUNDING);
        EXPECT_FLOAT_EQ(Head.TaxRate1, 7.5f);
        // Four decimals turn 1.5 into 1.5000, which shows that the formats were rebuilt while the
        // window was open.
        EXPECT_EQ(FormatQty(1.5f), "1.5000");
        d.Click(IDCANCEL);
    });
    CTaxTable().DoModal();
    EXPECT_FLOAT_EQ(Head.TaxRate1, 5);
    EXPECT_EQ(Head.QtyDecimals, 2);
    // Putting the field back is not enough: the formats must be built again as well, or quantities
    // would go on showing four decimals.
    EXPECT_EQ(FormatQty(1.5f), "1.50");
    EXPECT_EQ(At(HeadBytes(), 1760, 4), stored) << "nothing is stored";
}

// ---- General Settings ----

TEST_F(SettingsWindowsTest, GeneralSettingsStoresItsOwnFieldsAndKeepsOtherRegistersChanges) {
    Head.FontSize = 24;
    Head.ScreenFontChosen = 1;
    SetFieldText(LocalSet.ScreenFont, "Old Face");
    ASSERT_EQ(Head.Save(), 0);
    LocalSet.RegisterNumber = 3;
    LocalSet.Save();
    TCDB.EmployeeCount = 1;
    TCDB.Save();
    Driver.OnDialog(IDD_SETTINGS, [&](CWindowProbe& d) {
        // The stored 24 is shown as 10, and OK then writes 10 back: byte 34 is 0x0A below.
        EXPECT_EQ(d.Text(IDC_SET_FONTSIZE), "10");
        EXPECT_EQ(d.Text(3000), "Must select " + TermTable.Term(8));
        EXPECT_FALSE(d.IsVisible(3009));
        d.Check(3024);
        d.Check(3023);
        EXPECT_EQ(d.Checked(3024), BST_UNCHECKED) << "Always Terms payment unticks Show Change Window";
        // 300 letters are more than the field holds; 259 of them are found in the file afterwards.
        d.SetText(IDC_SET_APP1, std::string(300, 'a'));
        d.SetText(IDC_SET_HOURS, "40");
        d.PickRow(IDC_SET_FIRSTDAY, 1);
        d.PickText(IDC_SET_FONT, kDefaultFont);
        EXPECT_TRUE(d.SavePng(Png("general_settings.png")));
        // Meanwhile another register changes the store number and adds an employee.
        OtherRegisterChangesStoreNumber();
        // Only the employee count differs in this copy. The window stores its hours and first day
        // in the same file, so saving its old copy would bring the count back from 2 to 1.
        CEmployeeTable other = TCDB;
        other.EmployeeCount = 2;
        CFile file;
        ASSERT_EQ(LocalSet.OpenFile(file, LocalSet.GetFileName("TCDB"), OpenFlags::Write), 0);
        ASSERT_TRUE(file.Write(&other, sizeof other));
        // Closed before OK is clicked, so the window finds the file complete and not in use.
        file.Close();
        d.Click(IDOK);
    });
    EXPECT_EQ(CSettingsDlg().DoModal(), IDOK);
    const auto head = HeadBytes();
    EXPECT_EQ(head[34], 0x0A);
    EXPECT_EQ(head[52], 77) << "the other register's store number survives";
    EXPECT_FALSE(head[13] & 0x01);
    EXPECT_TRUE(head[9] & 0x20);
    EXPECT_FALSE(head[7] & 0x20);
    const auto local = LocalBytes();
    EXPECT_EQ(TextAt(local, 1190).size(), 259u);
    EXPECT_EQ(local[10], 3);
    const auto tcdb = ReadBytes(LocalSet.GetFileName("TCDB"));
    // Row 1 of the first-day list is stored as 1, and 40 hours as 0x28.
    EXPECT_EQ(tcdb[6], 0x01);
    EXPECT_EQ(tcdb[7], 0x28);
    EXPECT_EQ(tcdb[4], 2) << "the other register's employee survives";
}

// A register that never got a number has 0, which the window would refuse if typed. It is shown as
// 1, so OK works without any typing and stores 1.
TEST_F(SettingsWindowsTest, GeneralSettingsOfANeverNumberedRegisterSaveAsRegisterOne) {
    LocalSet.RegisterNumber = 0;
    LocalSet.Save();
    Driver.OnDialog(IDD_SETTINGS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_SET_REGISTER), "1");
        d.Click(IDOK);
    });
    EXPECT_EQ(CSettingsDlg().DoModal(), IDOK);
    EXPECT_EQ(LocalBytes()[10], 1);
}

TEST_F(SettingsWindowsTest, GeneralSettingsRefusesARegisterNumberOutsideOneTo255) {
    LocalSet.RegisterNumber = 2;
    LocalSet.Save();
    // 257 is the interesting case: cut down to one byte it would be 1 and pass, so the range must
    // be checked on the whole number.
    for (const char* typed : {"0", "257"}) {
        Driver.OnDialog(IDD_SETTINGS, [&](CWindowProbe& d) {
            d.SetText(IDC_SET_REGISTER, typed);
            Driver.ExpectMessageBox("Register# is invalide.", IDOK);
            d.Click(IDOK);
            // A refused OK leaves the window open; the test then has to cancel it, or DoModal
            // would not return.
            EXPECT_TRUE(d.Window()->IsWindow());
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(CSettingsDlg().DoModal(), IDCANCEL);
        EXPECT_EQ(LocalBytes()[10], 2) << typed;
    }
}

TEST_F(SettingsWindowsTest, GeneralSettingsKeepsTheMapKeyAndRefusesOneOfAnotherForm) {
    // 43 + 2 + 41 gives the 86 characters the message asks for, with the dash and the underscore
    // among them. The refused text is the same key with four more characters.
    const std::string key = std::string(43, 'k') + "-_" + std::string(41, '7');
    Driver.OnDialog(IDD_SETTINGS, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_SET_MAPKEY), "");
        d.SetText(IDC_SET_MAPKEY, key + "&x=1");
        Driver.ExpectMessageBox("The Map Key is 86 letters", IDOK);
        d.Click(IDOK);
        EXPECT_TRUE(d.Window()->IsWindow());
        d.SetText(IDC_SET_MAPKEY, key);
        d.Click(IDOK);
    });
    EXPECT_EQ(CSettingsDlg().DoModal(), IDOK);
    EXPECT_EQ(LoadMapKey(), key);
    // The file holds the key and nothing else, not even a line end.
    EXPECT_EQ(ReadText(Data + "MapKey.tlr"), key);
}

TEST_F(SettingsWindowsTest, ShowFieldStoresTheInvoiceFieldAtOnceEvenAfterCancel) {
    // The high half of the byte must survive: picking field 3 turns 0xA0 into 0xA3. The low half
    // is 0 at first, which is why the first button is checked.
    Head.ShownExtraField = 0xA0;
    ASSERT_EQ(Head.Save(), 0);
    Driver.OnDialog(IDD_SETTINGS, [&](CWindowProbe& d) {
        Driver.OnDialog(IDD_SHOWXTRAFIELD, [](CWindowProbe& x) {
            EXPECT_EQ(x.Text(IDC_XTRA_FIRST + 3), TermTable.Term(45));
            EXPECT_EQ(x.Checked(IDC_XTRA_FIRST), BST_CHECKED);
            x.Click(IDC_XTRA_FIRST + 3);
            EXPECT_TRUE(x.SavePng(Png("show_xtra_field.png")));
            x.Click(IDOK);
        });
        // The button is kept hidden on the window; its handler is reached as its command.
        d.Window()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SET_SHOWFIELD, BN_CLICKED), 0);
        // Read while the settings window is still open: the small window has already stored its
        // choice, and cancelling the large one does not undo it.
        EXPECT_EQ(HeadBytes()[22], 0xA3);
        d.Click(IDCANCEL);
    });
    CSettingsDlg().DoModal();
    EXPECT_EQ(HeadBytes()[22], 0xA3);
}

// ---- Equipment Settings ----

TEST_F(SettingsWindowsTest, EquipmentShowsTheRowsAndStoresTheSlots) {
    UseReceiptPrinter();
    // Two values above the limit of 3 copies, treated differently: the first slot shows its 6 as
    // 0, while the second shows its 4 and has OK refused until it is corrected.
    LocalSet.Copies[0] = 6;
    LocalSet.Copies[1] = 4;
    LocalSet.ScalePort = 3;
    SetFieldText(LocalSet.SlotFont[0], "Courier New");
    Driver.OnDialog(IDD_SETEQUIPMENT, [&](CWindowProbe& d) {
        const char* const captions[] = {"Udskriv kvittering", "Udskriv pakke", "Udskriv label",
                                        "Printer 4", "Printer 5", "Printer 6"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Text(kEquipmentCaptionIds[i]), captions[i]);
        EXPECT_EQ(d.RowCount(IDC_EQ_DRAWER), 10);
        int dashes = 0;
        for (int r = 0; r < 10; ++r) dashes += d.RowText(IDC_EQ_DRAWER, r) == "-";
        EXPECT_EQ(dashes, 3);
        EXPECT_EQ(d.Text(IDC_EQ_COPIES1), "0");
        EXPECT_EQ(d.Text(IDC_EQ_COPIES1 + 1), "4");
        EXPECT_GT(d.RowCount(IDC_EQ_FONT1), 0);
        // The receipt printer's stored face shows as chosen, under its Windows name.
        EXPECT_EQ(d.RowText(IDC_EQ_FONT1, d.SelectedRow(IDC_EQ_FONT1)), "Courier New");
        d.PickRow(IDC_EQ_STYLE1 + 2, kStyleShippingLabel);
        // A shipping label has no item lines to set up, so choosing that style greys the items box
        // of the same row.
        EXPECT_FALSE(d.IsEnabled(IDC_EQ_ITEMS1 + 2));
        // Picking the row that is already chosen must ask for the port again. The second answer,
        // 3, replaces the first and is the one stored.
        for (int port : {2, 3}) {
            Driver.OnDialog(IDD_ASKNUMBER, [port](CWindowProbe& ask) {
                EXPECT_EQ(ask.Caption(), "Enter the Port#");
                ask.Click(IDC_ASKNUMBER_0 + port);
            });
            d.PickRow(IDC_EQ_DRAWER, kDrawerAtComPort);
            EXPECT_EQ(d.Text(IDC_EQ_DRAWERPORT), std::to_string(port));
        }
        EXPECT_TRUE(d.SavePng(Png("equipment_settings.png")));
        Driver.ExpectMessageBox("Enter an integer between 0 and 3.", IDOK);
        // Refused because of the 4 copies, so the window is still there for the corrections and
        // the second OK.
        d.Click(IDOK);
        d.SetText(IDC_EQ_COPIES1 + 1, "3");
        d.SetText(IDC_EQ_SCALEPORT, "");
        d.Click(IDOK);
    });
    EXPECT_EQ(CSetEquipment().DoModal(), IDOK);
    const auto local = LocalBytes();
    EXPECT_EQ(local[27], 0);
    EXPECT_EQ(local[39], 3);
    EXPECT_EQ(local[46 + 2], kStyleShippingLabel);
    EXPECT_EQ(local[7], kDrawerAtComPort);
    EXPECT_EQ(local[8], 3);
}

// Two cases in one test. First a narrow printer with an invoice style, where the question comes
// before the window opens. Then no printer at all, where the window must say so and leave the
// stored font alone.
TEST_F(SettingsWindowsTest, EquipmentOffersRollStyleOnANarrowPrinterAndSaysWhenThereIsNone) {
    UseReceiptPrinter();  // a raw receipt queue is 72 mm wide
    LocalSet.PrinterStyle[0] = kStyleInvoiceReceipt;
    Driver.ExpectMessageBox("It looks like your are using a roll receipt type printer. \r\nChange settins to Roll style?", IDYES);
    Driver.OnDialog(IDD_SETEQUIPMENT, [](CWindowProbe& d) {
        EXPECT_EQ(d.SelectedRow(IDC_EQ_STYLE1), 0);
        d.Click(IDCANCEL);
    });
    CSetEquipment().DoModal();
    EXPECT_EQ(LocalSet.PrinterStyle[0], 0) << "the answer stays in memory after Cancel";

    LocalSet = CLocalSet();
    // The new CLocalSet has lost the data folder, so it is set again before a window stores
    // anything.
    SetFieldText(LocalSet.DataFolder, Data);
    SetStartupDefaultPrinter("");
    SetFieldText(LocalSet.SlotFont[0], "Kept Face");
    // All boxes are answered alike, and the list is searched afterwards, because the wanted
    // message need not be the only one.
    Driver.AnswerAllMessageBoxes(IDOK);
    Driver.OnDialog(IDD_SETEQUIPMENT, [](CWindowProbe& d) {
        EXPECT_EQ(d.RowCount(IDC_EQ_FONT1), 0);
        d.Click(IDOK);
    });
    CSetEquipment().DoModal();
    bool told = false;
    for (const auto& text : Driver.MessageBoxTexts()) told |= text == "You have no receipt printer selected.";
    EXPECT_TRUE(told);
    // With an empty font list nothing is selected. OK must not take that as an empty choice and
    // overwrite the stored face.
    EXPECT_EQ(FieldText(LocalSet.SlotFont[0]), "Kept Face") << "no printer keeps the stored face";
}

// "UPC" opens the embedded barcode format of the data folder.
TEST_F(SettingsWindowsTest, EquipmentsUpcButtonOpensTheEmbeddedBarcodeFormat) {
    UseReceiptPrinter();
    bool opened = false;
    // Both scripts are queued beforehand: the barcode window opens from inside the equipment
    // window while that one's script is running.
    Driver.OnDialog(IDD_UPC, [&](CWindowProbe& d) {
        opened = true;
        d.Click(IDCANCEL);
    });
    Driver.OnDialog(IDD_SETEQUIPMENT, [](CWindowProbe& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_EQ_UPC));
        d.Click(IDC_EQ_UPC);
        d.Click(IDCANCEL);
    });
    CSetEquipment().DoModal();
    EXPECT_TRUE(opened);
}

// ---- Printer Options ----

TEST_F(SettingsWindowsTest, PrinterOptionsRollWidthStartStopAndSizes) {
    UseReceiptPrinter();
    Head.PaperRollWidth = 97;
    Head.BarcodeFontSize = 81;
    ASSERT_EQ(Head.Save(), 0);
    Driver.OnDialog(IDD_SETTINGSPRINTER, [&](CWindowProbe& d) {
        // The ids do not follow the order on screen: the button with id + 5 stands between the
        // first and the one with id + 1, so reordering by id would be wrong.
        const CRect first = d.ControlRect(IDC_PO_ROLL1), second = d.ControlRect(IDC_PO_ROLL1 + 5),
                    third = d.ControlRect(IDC_PO_ROLL1 + 1);
        EXPECT_LT(first.top, second.top);
        EXPECT_LT(second.top, third.top);
        EXPECT_EQ(d.Text(IDC_PO_ROLL1 + 5).substr(0, 2), "2 ");
        // The stored 81 is above the largest allowed size, so the window shows 36 and OK stores
        // 36.
        EXPECT_EQ(d.Text(IDC_PO_BARCODESIZE), "36");
        EXPECT_EQ(d.Text(IDC_PO_OFFER), "Receipt Offer: none selected");
        EXPECT_EQ(d.Text(IDC_PO_STARTSTOP), "*");
        // An emptied box is stored as 0, and the next opening shows the star again, as the loop
        // below checks.
        d.SetText(IDC_PO_STARTSTOP, "");
        EXPECT_TRUE(d.SavePng(Png("printer_options.png")));
        d.Click(IDOK);
    });
    EXPECT_EQ(CSettingsPrinter().DoModal(), IDOK);
    EXPECT_EQ(HeadBytes()[29], 97) << "an unchanged width keeps its 1/32 inch";
    EXPECT_EQ(HeadBytes()[57], 0);
    EXPECT_EQ(HeadBytes()[36], 36);

    struct WidthCase { const char* typed; uint8_t stored; };
    // Typed widths are turned into 1/32 inch: 2 inches give 64. The unchanged 97 above must not go
    // through this calculation.
    for (const WidthCase c : {WidthCase{"3.125", 100}, {"3.14", 100}, {"2", 64}}) {
        Driver.OnDialog(IDD_SETTINGSPRINTER, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Text(IDC_PO_STARTSTOP), "*");
            d.SetText(IDC_PO_ROLLWIDTH, c.typed);
            d.Click(IDOK);
        });
        CSettingsPrinter().DoModal();
        EXPECT_EQ(HeadBytes()[29], c.stored) << c.typed;
    }
    Driver.OnDialog(IDD_SETTINGSPRINTER, [&](CWindowProbe& d) {
        // A size typed too large is refused with a message, unlike a stored one, which is brought
        // down silently when the window opens.
        d.SetText(IDC_PO_BARCODESIZE, "80");
        Driver.ExpectMessageBox("Enter an integer between 6 and 36.", IDOK);
        d.Click(IDOK);
        d.Click(IDCANCEL);
    });
    CSettingsPrinter().DoModal();
}

TEST_F(SettingsWindowsTest, PrinterOptionsSetStoresTheOfferAtOnceWhateverTheWindowEndsWith) {
    UseReceiptPrinter();
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    CProduct mug;
    SetFieldText(mug.ItemNumber, "MUG");
    SetFieldText(mug.Description, "Coffee mug");
    ASSERT_TRUE(mug.Add());
    // Reads the offer's product number from the file, low byte first, so it shows what is stored
    // and not what Head holds in memory.
    auto offer = [this] {
        const auto b = HeadBytes();
        return static_cast<uint16_t>(b[1406] | b[1407] << 8);
    };
    Driver.OnDialog(IDD_SETTINGSPRINTER, [&](CWindowProbe& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_PO_SET));
        // Picking the row is enough to close the list with that product; no OK is clicked.
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.PickRow(IDC_LD_LIST, 0); });
        d.Click(IDC_PO_SET);
        EXPECT_EQ(d.Text(IDC_PO_OFFER), "Receipt Offer: Coffee mug");
        EXPECT_EQ(offer(), mug.ProductNumber);
        d.Click(IDCANCEL);
    });
    CSettingsPrinter().DoModal();
    EXPECT_EQ(offer(), mug.ProductNumber) << "kept after Cancel";

    Driver.OnDialog(IDD_SETTINGSPRINTER, [&](CWindowProbe& d) {
        struct Case { int answer; uint16_t kept; };
        // Cancelling the list asks whether to clear the offer. No has to come first, because after
        // Yes there is no offer left to ask about.
        for (const Case c : {Case{IDNO, mug.ProductNumber}, Case{IDYES, 0}}) {
            Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
            Driver.ExpectMessageBox("Clear Print Offer product?", c.answer);
            d.Click(IDC_PO_SET);
            EXPECT_EQ(offer(), c.kept) << c.answer;
        }
        EXPECT_EQ(d.Text(IDC_PO_OFFER), "Receipt Offer: none selected");
        // The number of boxes is noted before the click, since those of the two rounds above are
        // already in the list.
        const size_t asked = Driver.MessageBoxTexts().size();
        Driver.OnDialog(IDD_LIST_DB, [](CWindowProbe& f) { f.Click(IDCANCEL); });
        d.Click(IDC_PO_SET);
        EXPECT_EQ(Driver.MessageBoxTexts().size(), asked) << "no offer: nothing asked";
        d.Click(IDCANCEL);
    });
    CSettingsPrinter().DoModal();
}

// ---- Settings Starter ----

TEST_F(SettingsWindowsTest, StarterPresetsStoreTheirBytesAtTheClick) {
    Head.ShowSettingsStarter = 1;
    ASSERT_EQ(Head.Save(), 0);
    Driver.OnDialog(IDD_SETTINGSSTARTER, [&](CWindowProbe& d) {
        EXPECT_TRUE(d.IsVisible(IDC_ST_TOOLS));
        EXPECT_TRUE(d.IsEnabled(IDC_ST_TOOLS));
        EXPECT_EQ(d.Checked(IDC_ST_SHOWATSTART), BST_CHECKED);
        EXPECT_TRUE(d.SavePng(Png("settings_starter.png")));
        d.Click(IDC_ST_TABLE);
        auto head = HeadBytes();
        auto local = LocalBytes();
        EXPECT_EQ(head[6], 0x66);
        EXPECT_EQ(head[9], 0xC3);
        EXPECT_EQ(At(local, 1, 1), std::vector<uint8_t>{0x01});
        EXPECT_EQ(local[3], 0x00);
        EXPECT_EQ(local[4], 0x06);
        EXPECT_EQ(local[5], 0x42);
        EXPECT_EQ(local[21], 0x01);
        EXPECT_EQ(local[25], 0x02);
        EXPECT_EQ(At(local, 118, 14), (std::vector<uint8_t>{18, 4, 21, 6, 28, 11, 26, 23, 1, 40, 37, 38, 39, 22}));
        d.Click(IDC_ST_FAST);
        // Both copies must be read again after a click; they do not follow the files.
        head = HeadBytes();
        local = LocalBytes();
        EXPECT_EQ(head[6], 0x65);
        EXPECT_EQ(head[9], 0x43);
        EXPECT_EQ(local[1], 0x00);
        EXPECT_EQ(local[3], 0x01);
        EXPECT_EQ(local[4], 0x34);
        EXPECT_EQ(local[5], 0x00);
        EXPECT_EQ(local[21], 0x02);
        EXPECT_EQ(local[25], 0x00);
        d.Click(IDC_ST_BAR);
        local = LocalBytes();
        EXPECT_EQ(local[4], 0x14);
        EXPECT_EQ(local[56], 0x02);
        EXPECT_EQ(local[25], 0x03);
        EXPECT_EQ(At(local, 118, 14), (std::vector<uint8_t>{3, 2, 9, 13, 7, 12, 11, 26, 48, 40, 37, 38, 39, 22}));
        // Noted before the next click: the monitor preset changes the three slots after the first,
        // and the first slot's copies have to stay as they are.
        const uint8_t slot0Copies = local[38];
        d.Click(IDC_ST_MONITOR);
        local = LocalBytes();
        head = HeadBytes();
        EXPECT_EQ(At(local, 39, 3), (std::vector<uint8_t>{0, 0, 0}));
        EXPECT_EQ(At(local, 47, 3), (std::vector<uint8_t>{1, 1, 1}));
        EXPECT_EQ(At(local, 55, 3), (std::vector<uint8_t>{2, 2, 2}));
        EXPECT_EQ(local[38], slot0Copies);
        EXPECT_EQ(local[22], 0x03);
        EXPECT_TRUE(head[6] & 0x10);
        EXPECT_TRUE(head[12] & 0x01);
        // The box is stored when it is unticked, before OK, so byte 11 is already 0 here.
        d.Check(IDC_ST_SHOWATSTART, false);
        EXPECT_EQ(HeadBytes()[11], 0x00);
        d.Click(IDOK);
    });
    CSettingsStarter().DoModal();
}

TEST_F(SettingsWindowsTest, StarterOpensTheProductsPaymentMethodsAndJobsWindows) {
    ASSERT_EQ(LoadProducts(), "");
    Driver.OnDialog(IDD_SETTINGSSTARTER, [&](CWindowProbe& d) {
        for (int id : {IDC_ST_PRODUCTCONTROL, IDC_ST_PAYTYPES, IDC_ST_JOBS, IDC_ST_ADDPRODUCTS})
            EXPECT_TRUE(d.IsEnabled(id)) << id;
        // Each script is queued just before its click, because the window opens and closes inside
        // that click.
        Driver.OnDialog(IDD_PRODUCTS, [](CWindowProbe& products) { products.Click(IDOK); });
        d.Click(IDC_ST_PRODUCTCONTROL);
        Driver.OnDialog(IDD_PRODUCT_SIMPLE_EDIT, [](CWindowProbe& simple) { simple.Click(IDCANCEL); });
        d.Click(IDC_ST_ADDPRODUCTS);
        Driver.OnDialog(IDD_PAYTYPES, [](CWindowProbe& payTypes) { payTypes.Click(IDCANCEL); });
        d.Click(IDC_ST_PAYTYPES);
        Driver.OnDialog(IDD_JOB_TEMPLATES, [](CWindowProbe& jobs) { jobs.Click(IDOK); });
        d.Click(IDC_ST_JOBS);
        d.Click(IDOK);
    });
    CSettingsStarter().DoModal();
    const auto& shown = Driver.DialogsShown();
    // Exactly one of each: a count of 0 would mean a dead button, and 2 a window opened twice.
    for (UINT id : {IDD_PRODUCTS, IDD_PAYTYPES, IDD_JOB_TEMPLATES, IDD_PRODUCT_SIMPLE_EDIT})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), id), 1) << id;
}

TEST_F(SettingsWindowsTest, StarterPrinterChoosesPrinterOneThenEquipmentThenReceiptMessages) {
    UseReceiptPrinter();
    Driver.OnDialog(IDD_SETTINGSSTARTER, [&](CWindowProbe& d) {
        // One click opens all three windows in turn, so their scripts have to be ready before it.
        Driver.OnPrintDialog([](CPrintDialog&) { return std::string(); });
        Driver.OnDialog(IDD_SETEQUIPMENT, [](CWindowProbe& equipment) { equipment.Click(IDCANCEL); });
        Driver.OnDialog(IDD_PRINT_MESSAGES, [](CWindowProbe& messages) {
            messages.SetText(IDC_PM_POLE_LINE1, "Welcome");
            messages.Click(IDOK);
        });
        d.Click(IDC_ST_PRINTER);
        d.Click(IDOK);
    });
    CSettingsStarter().DoModal();
    const auto& shown = Driver.DialogsShown();
    const auto equipment = std::find(shown.begin(), shown.end(), IDD_SETEQUIPMENT);
    ASSERT_NE(equipment, shown.end());
    // The search starts at the equipment window's place in the list, so finding the messages
    // window proves that it came later.
    EXPECT_NE(std::find(equipment, shown.end(), UINT(IDD_PRINT_MESSAGES)), shown.end()) << "after the equipment";
    EXPECT_EQ(FieldText(reinterpret_cast<const char*>(HeadBytes().data()) + 11738, 22), "Welcome");
}

// The same button is clicked twice. Without a job it gives the message and opens nothing; once a
// job is stored, it opens the employee window without the starter having to be opened again.
TEST_F(SettingsWindowsTest, StarterEmployeesWantsAJobFirst) {
    Driver.ExpectMessageBox("Jobs must be created before employees.", IDOK);
    Driver.OnDialog(IDD_SETTINGSSTARTER, [&](CWindowProbe& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_ST_EMPLOYEES));
        d.Click(IDC_ST_EMPLOYEES);
        CJobList jobs;
        uint8_t id = 0;
        ASSERT_EQ(jobs.SaveJob(id, "Kasse", kJobStatusCashier, false, 12.5f, 18.75f), CJobList::Saved::Done);
        Driver.OnDialog(IDD_EMPLOYEE, [](CWindowProbe& employee) { employee.Close(); });
        d.Click(IDC_ST_EMPLOYEES);
        d.Click(IDOK);
    });
    CSettingsStarter().DoModal();
    const auto& shown = Driver.DialogsShown();
    // A count of 1 for two clicks shows that the first one stopped at the message.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), IDD_EMPLOYEE), 1);
}

}  // namespace
