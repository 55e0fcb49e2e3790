/*
 * Checks the 15296-byte settings record that CHead keeps in Retail.pos, by comparing stored bytes
 * at fixed offsets and by loading short, damaged, foreign or locked records. The usual path is to
 * put a record image on disk, let the global Head read or write it through CheckVersion, Load,
 * Save, Update or ChangeHead, and then look at both the file and memory. Later tests follow two
 * passwords out of the record into Secrets.tlr. The last one runs several clients as processes
 * that signal each other with files, to show that a second client of one register ends the first.
 */
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/test_support.h"

namespace {

// StoreRecord and Poke write Retail.pos directly, without going through Head, so a test can set
// what the disk holds independently of what memory holds.
class HeadTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Head is a global that outlives a test, so it is replaced here; otherwise a store number
        // or password set by one test would turn up in the expected bytes of the next.
        Head = CHead();
    }
    void TearDown() override {
        // Tests that hold a file open lower this bound to 50 so that the expected sharing
        // violation comes soon. Putting 30000 back here also covers a test that stops early at an
        // ASSERT, since TearDown still runs then.
        SetSharingRetryBound(30000);
        DataFolderTest::TearDown();
    }
    std::string Pos() const { return Data + "Retail.pos"; }

    // A stored record as another register (or an older program) left it.
    void StoreRecord(const std::function<void(CHead&)>& edit) {
        // The forced values go in first and edit runs last, so edit can overrule one of them, as
        // the foreign-version test does with pay type 14.
        CHead record;
        record.ApplyForcedValues();
        edit(record);
        // The file image is the object's memory byte for byte, so the order, sizes and padding of
        // CHead's members are the file format. Moving a member would shift the offsets used below.
        std::vector<uint8_t> bytes(sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        WriteBytes(Pos(), bytes);
    }
    // T chooses how much is overwritten: Poke<uint8_t> changes one byte, Poke<uint16_t> two. The
    // record must already be stored and hold at least offset + sizeof(T) bytes.
    template <typename T>
    void Poke(size_t offset, T value) {
        auto bytes = ReadBytes(Pos());
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        WriteBytes(Pos(), bytes);
    }
};

// Compares raw bytes, so the zero bytes between fields do not end the search and a text is found
// at whatever offset it lies.
bool Contains(const std::vector<uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST_F(HeadTest, AFreshDataFolderGetsTheDefaultRecord) {
    // Taken before the record is made: it is the lower limit for the creation stamps checked at
    // the end and supplies the day for the times of day.
    const CDateTime before = CDateTime::Now();
    ASSERT_EQ(Head.CheckVersion(), 0);
    auto b = ReadBytes(Pos());
    ASSERT_EQ(b.size(), 15296u);

    // The version 11.0f as a little-endian float: 0x41300000 is stored as 00 00 30 41.
    const std::vector<uint8_t> version = {0x00, 0x00, 0x30, 0x41};
    EXPECT_TRUE(std::equal(version.begin(), version.end(), b.begin()));
    EXPECT_EQ(b[4], 1);
    const std::vector<uint8_t> options = {0x40, 0x27, 0x70, 0x46, 0x01, 0x00, 0x80, 0x00, 0x10, 0x1F, 0x0A, 0x00};
    EXPECT_TRUE(std::equal(options.begin(), options.end(), b.begin() + 5));
    const std::vector<uint8_t> bytes24to40 = {2, 2, 2, 0, 0, 92, 2, 1, 8, 10, 10, 9, 36, 0, 3, 10, 15};
    EXPECT_TRUE(std::equal(bytes24to40.begin(), bytes24to40.end(), b.begin() + 24));
    EXPECT_EQ(b[42], 1);
    EXPECT_EQ(b[43], 1);
    EXPECT_EQ(b[53], 1);
    EXPECT_EQ(b[57], '*');
    for (int s = 0; s < 6; ++s) EXPECT_EQ(b[1088 + s], 9);

    // One byte per right, at 1094 + right: b[1124] is right 30 and 1094 + 106 = 1200 is right 106.
    // Byte 1201, the next one, has to stay 0.
    EXPECT_EQ(b[1094], 7);
    EXPECT_EQ(b[1124], 2);
    EXPECT_EQ(b[1094 + 9], 5);
    EXPECT_EQ(b[1094 + 14], 6);
    for (int right : {46, 54, 70, 93}) EXPECT_EQ(b[1094 + right], 3) << right;
    EXPECT_EQ(b[1094 + 106], 4);
    EXPECT_EQ(b[1201], 0);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1408), 1000);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1410), 1000);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1412), 240);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1414), 150);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1416), 150);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1418), 233);
    // Captions take two bytes each from 1418, so right r lies at 1418 + 2 * r: 1418 + 2 * 83 =
    // 1584. Offset 1632 is the place after right 106 and stays 0.
    EXPECT_EQ(ValueAt<uint16_t>(b, 1584), 513);  // right 83
    EXPECT_EQ(ValueAt<uint16_t>(b, 1418 + 2 * 106), 552);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1632), 0);
    EXPECT_EQ(ValueAt<int16_t>(b, 1690), 471);
    EXPECT_EQ(ValueAt<int16_t>(b, 1700), 431);
    EXPECT_EQ(ValueAt<int16_t>(b, 1702 + 2 * 7), 8);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1734), 50);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1740), 10);
    EXPECT_EQ(b[1752], 25);
    EXPECT_EQ(ValueAt<float>(b, 1760), 25.0f);
    EXPECT_EQ(ValueAt<float>(b, 1840), 0.25f);
    EXPECT_EQ(ValueAt<float>(b, 1840 + 4 * 11), 1000.0f);
    EXPECT_EQ(ValueAt<float>(b, 1896), 0.01f);

    EXPECT_EQ(TextAt(b, 1912), "/public_html/");
    EXPECT_EQ(TextAt(b, 8234), "Retail");
    EXPECT_EQ(TextAt(b, 8234 + 50 * 7), "Free");
    EXPECT_EQ(TextAt(b, 8634), "");
    EXPECT_EQ(TextAt(b, 8648), "Thank You for Shopping with us!\r\n");
    EXPECT_EQ(TextAt(b, 9448), "No returns after 30 days");
    EXPECT_EQ(TextAt(b, 10248), "Deposit/Layaway Message");
    EXPECT_EQ(TextAt(b, 10648), "Insurance terms");
    // The third letter group starts with the single byte F8, so the field holds one byte per
    // character and is not UTF-8. The escape ends there because r is not a hex digit.
    EXPECT_EQ(TextAt(b, 11348), "25 \xF8re");
    EXPECT_EQ(TextAt(b, 11348 + 30 * 11), "Tusinde");
    EXPECT_EQ(TextAt(b, 11738), "Thank You");
    EXPECT_EQ(TextAt(b, 14556 + 18 * 2), "Lable 3");

    // Name terms of pay types 0 to 20, one byte per type; the byte for type 21 is checked to be 0.
    const std::vector<uint8_t> names = {120, 1, 2, 3, 4, 5, 112, 113, 114, 115, 66,
                                        116, 117, 118, 119, 136, 218, 216, 217, 1, 188};
    EXPECT_TRUE(std::equal(names.begin(), names.end(), b.begin() + 12684));
    EXPECT_EQ(b[12684 + 21], 0);
    // The pay type table lies in rows of 24 bytes, one byte per type. The offered row starts at
    // 12588 and the name-term row four rows later, at 12588 + 4 * 24 = 12684. By the condition
    // below, types 0, 4, 11, 12, 14, 15, 16 and 20 start as not offered.
    for (int type = 0; type < 24; ++type) {
        bool offered = type != 0 && type != 4 && type != 11 && type != 12 && type != 20 && (type < 14 || type > 16);
        EXPECT_EQ(b[12588 + type], offered ? 1 : 0) << type;
        EXPECT_EQ(b[12612 + type], type == 2 || type == 3 || type == 14 ? 1 : 0) << type;
        EXPECT_EQ(b[12660 + type], type == 20 ? 1 : 0) << type;
        EXPECT_EQ(b[12708 + type], 1) << type;
    }

    // Every label field starts alike: size 9, frame 10, 10, 100, 200, face "Arial".
    for (size_t at : {size_t{12732}, size_t{12732 + 608 * 2 + 76 * 7}, size_t{14610}, size_t{15218}}) {
        // The offsets are samples of label fields of 76 bytes, eight to a row of 608. The second
        // one, 12732 + 608 * 2 + 76 * 7 = 14480, is the last field of the third row and ends at
        // 14556, where the captions checked above begin.
        EXPECT_EQ(b[at + 1], 9) << at;
        EXPECT_EQ(ValueAt<int16_t>(b, at + 4), 10) << at;
        EXPECT_EQ(ValueAt<int16_t>(b, at + 10), 200) << at;
        EXPECT_EQ(TextAt(b, at + 12), "Arial") << at;
    }

    // A stored date is a double that counts days, followed at offset 8 by an int32 state: 0 for a
    // valid date, 1 for an invalid one. The tolerance of 1e-7 day is less than a hundredth of a
    // second.
    EXPECT_NEAR(ValueAt<double>(b, 12528), 39448.0423727, 1e-7);
    EXPECT_EQ(ValueAt<int32_t>(b, 12528 + 8), 0);
    EXPECT_EQ(ValueAt<double>(b, 12396), 0.0);
    EXPECT_EQ(ValueAt<int32_t>(b, 12396 + 8), 0);
    EXPECT_EQ(ValueAt<int32_t>(b, 12444 + 8), 1) << "the sale period starts invalid";
    EXPECT_EQ(ValueAt<int32_t>(b, 12456 + 8), 1);

    // Times of the day of creation.
    const double today = std::floor(before.Value);
    struct DayTime { size_t Offset; int Seconds; };
    // Pairs of an offset and the seconds after midnight expected there. Divided by 86400 they
    // become a fraction of a day: 22 * 3600 = 79200 seconds gives about 0.9167.
    for (auto [offset, seconds] : {DayTime{12468, 22 * 3600}, DayTime{12480, 0}, DayTime{12492, 86399},
                                   DayTime{12504, 8 * 3600}, DayTime{12516, 17 * 3600}}) {
        double value = ValueAt<double>(b, offset);
        EXPECT_NEAR(value, today + seconds / 86400.0, 1e-6) << offset;
    }
    // These stamps come from the clock while CheckVersion runs, so they cannot be matched exactly.
    // They are bounded by the time before the call and the time now.
    EXPECT_GE(ValueAt<double>(b, 12564), before.Value);
    EXPECT_LE(ValueAt<double>(b, 12576), CDateTime::Now().Value);
}

// The option flags are named bits; each must sit at its byte and bit of the record.
struct FlagCase {
    const char* Name;
    size_t Byte;
    uint8_t Mask;
    // A member pointer cannot name a bit-field, so each case carries a small function that sets
    // its flag by name.
    void (*Set)(CHead&);
};
// Turns the bit number into a mask: FLAG(ShowDesc2, 7, 3) expects byte 7 to be 1 << 3 = 0x08. The
// braces reject a constant that does not fit uint8_t, so a bit number above 7 does not compile.
// The lambda captures nothing, which lets it convert to a plain function pointer.
#define FLAG(name, byte, bit) FlagCase{#name, byte, 1 << (bit), [](CHead& h) { h.name = 1; }}
// Rows follow the order of byte and bit. Byte 5 starts at bit 6 because its low six bits are
// StoreInfoOnReceipt, which is tested separately. Bit 3 of byte 12 and bit 7 of bytes 13 and 16
// have no row.
const FlagCase kFlags[] = {
    FLAG(PrintTaxOnReceipt, 5, 6), FLAG(CenterCompanyOnRoll, 5, 7),
    FLAG(PrintCashierName, 6, 0), FLAG(PrintSalespersonName, 6, 1), FLAG(PrintPaymentType, 6, 2),
    FLAG(PrintTaxedMark, 6, 3), FLAG(PrintOrderNumber, 6, 4), FLAG(ShowProductPictures, 6, 5),
    FLAG(OneItemPerLine, 6, 6), FLAG(PauseAfterAuthorizePrint, 6, 7),
    FLAG(MarginWatch, 7, 0), FLAG(BadCheckSearch, 7, 1), FLAG(RequireEmployeePassword, 7, 2),
    FLAG(ShowDesc2, 7, 3), FLAG(FullProductDescription, 7, 4), FLAG(ShowChangeWindow, 7, 5),
    FLAG(OrderTypeTables, 7, 6), FLAG(EnlargeButtonsMouseover, 7, 7),
    FLAG(Tax2OnTax1, 8, 0), FLAG(MustEnterCashPaid, 8, 1), FLAG(ShowDepartmentButtons, 8, 2),
    FLAG(CashierMustLogIn, 8, 3), FLAG(GrayButtons, 8, 4), FLAG(PrintModifiersOnReceipt, 8, 5),
    FLAG(PrintCustomerAddress, 8, 6), FLAG(PrintDescription2, 8, 7),
    FLAG(MustSelectPaymentType, 9, 0), FLAG(PrintOpenDrawerReceipt, 9, 1), FLAG(PresetOption, 9, 2),
    FLAG(OfferStoreCredit, 9, 3), FLAG(AlwaysCashPayment, 9, 4), FLAG(AlwaysTermsPayment, 9, 5),
    FLAG(PrintPayoutReceipt, 9, 6), FLAG(AskCustomersServed, 9, 7),
    FLAG(ReconTipDetails, 10, 0), FLAG(ReconPaymentDetails, 10, 1), FLAG(ReconDepartments, 10, 2),
    FLAG(ReconCategories, 10, 3), FLAG(CenterHeaderOnRoll, 10, 4), FLAG(OutOfStockWarning, 10, 5),
    FLAG(ShowPrintOption, 10, 6), FLAG(AskCheckNumber, 10, 7),
    FLAG(CardProcessingOn, 11, 0), FLAG(CheckDriversLicense, 11, 1), FLAG(CheckCreditCards, 11, 2),
    FLAG(CalcPriceFromParts, 11, 3), FLAG(ReconTaxDetails, 11, 4), FLAG(CustomerPickOnly, 11, 5),
    FLAG(GroupReceiptItems, 11, 6), FLAG(ShowSettingsStarter, 11, 7),
    FLAG(MonitorControlsOrders, 12, 0), FLAG(PrintItemCount, 12, 1), FLAG(QuickAddWindow, 12, 2),
    FLAG(MailHtmlBody, 12, 4), FLAG(CompactModifiers, 12, 5), FLAG(PrintModifiersOnList, 12, 6),
    FLAG(MailMultipart, 12, 7),
    FLAG(ScreenFontChosen, 13, 0), FLAG(PrintBillingAddress, 13, 1), FLAG(PrintShippingAddress, 13, 2),
    FLAG(ShipStatusWithAddressOnly, 13, 3), FLAG(ShowClubOption, 13, 4), FLAG(MailAutodial, 13, 5),
    FLAG(ShowTaxesSeparately, 13, 6),
    FLAG(OrderTypeDriveThru, 14, 0), FLAG(OrderTypeTakeOut, 14, 1), FLAG(OrderTypeDelivery, 14, 2),
    FLAG(OrderTypePickUp, 14, 3), FLAG(ProductLabelLandscape, 14, 4), FLAG(SalesLabelLandscape, 14, 5),
    FLAG(PrintBarcodedRecordNumber, 14, 6), FLAG(CutPaperAfterPrint, 14, 7),
    FLAG(PrintLocationOnList, 15, 0), FLAG(AutoBackorderQuantities, 15, 1), FLAG(OnlineSearchWindow, 15, 2),
    FLAG(NoTimeClockLogin, 15, 3), FLAG(PrintLocationOnReceipt, 15, 4), FLAG(EmailReceiptAuto, 15, 5),
    FLAG(ShowLowStockAtClockIn, 15, 6), FLAG(WebPaymentAccount, 15, 7),
    FLAG(WaiterClosingReport, 16, 0), FLAG(CompactAddOns, 16, 1), FLAG(HourlyEmailReports, 16, 2),
    FLAG(PrintSavings, 16, 3), FLAG(ShowDuplicateUpcMatches, 16, 4), FLAG(OfferRedeemPoints, 16, 5),
    FLAG(PrintDiscountOnRoll, 16, 6),
};
#undef FLAG

// Sets one flag at a time and compares all twelve option bytes, which catches a flag in the wrong
// place as well as one that spills into a neighbour.
TEST(HeadLayout, EachOptionFlagIsItsBitOfTheRecord) {
    for (const auto& flag : kFlags) {
        CHead head;
        // An option that a new CHead starts with would show up in the comparison, so the bytes are
        // cleared before the flag is set.
        for (size_t at = 5; at <= 16; ++at) head.ByteAt(at) = 0;
        flag.Set(head);
        for (size_t at = 5; at <= 16; ++at)
            EXPECT_EQ(head.ByteAt(at), at == flag.Byte ? flag.Mask : 0) << flag.Name << " byte " << at;
    }
    CHead head;
    head.ByteAt(5) = 0;
    // Six bits wide: 0x3F fills bits 0 to 5 and must leave bits 6 and 7, the two flags of byte 5,
    // at 0.
    head.StoreInfoOnReceipt = 0x3F;
    EXPECT_EQ(head.ByteAt(5), 0x3F);
}

TEST(HeadLayout, StoreInfoLinesAreNumberedInPrintOrder) {
    CHead head;
    const size_t offsets[6] = {11248, 11048, 11098, 11148, 11198, 11298};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(head.StoreInfoLine(n) - reinterpret_cast<char*>(&head), static_cast<ptrdiff_t>(offsets[n - 1])) << n;
}

// Load reads the file and then overrules certain fields in memory, while TaxRate2 and column 22
// keep their stored values. The file changes at the next Save, which is why byte 12602 is still 1
// after Load and 0 after Save.
TEST_F(HeadTest, LoadForcesNamesHiddenTypesCaptionsAndCapacities) {
    StoreRecord([](CHead& r) { r.TaxRate2 = 7.5f; });
    // The offsets are row start plus type: 12588 + 14 = 12602 in the offered row, 12684 + 6 =
    // 12690 in the name-term row.
    Poke<uint8_t>(12602, 1);          // type 14 offered
    Poke<uint8_t>(12603, 1);          // type 15
    Poke<uint8_t>(12690, 0);          // name term of type 6
    Poke<uint8_t>(12684 + 22, 77);    // column 22 is not forced
    Poke<uint16_t>(1418 + 2 * 40, 9); // caption of right 40
    // A stored capacity of 0 has to come back as 1000, in memory after Load and in the file after
    // Save.
    Poke<uint16_t>(1408, 0);
    Poke<uint16_t>(1410, 0);

    EXPECT_EQ(Head.Load(), 0);
    EXPECT_EQ(Head.TaxRate2, 7.5f);
    EXPECT_EQ(Head.PayTypeTable[kPayOffered][14], 0);
    EXPECT_EQ(Head.PayTypeTable[kPayOffered][15], 0);
    EXPECT_EQ(Head.PayTypeTable[kPayNameTerm][6], 112);
    EXPECT_EQ(Head.PayTypeTable[kPayNameTerm][22], 77);
    EXPECT_EQ(Head.RightCaptionIds[40], 261);
    EXPECT_EQ(Head.CustomerCapacity, 1000);
    EXPECT_EQ(Head.ProductCapacity, 1000);
    EXPECT_EQ(ReadBytes(Pos())[12602], 1) << "loading writes nothing";

    ASSERT_EQ(Head.Save(), 0);
    auto b = ReadBytes(Pos());
    EXPECT_EQ(b[12602], 0);
    EXPECT_EQ(b[12690], 112);
    EXPECT_EQ(ValueAt<uint16_t>(b, 1408), 1000);
}

// Values past their limit are cut to it: the count 200 becomes 16, while the positions 99 and 40
// become 15. A text that fills its field gives up its last character for a terminator, so 24 bytes
// of A come back as 23.
TEST_F(HeadTest, DamagedCountsAndTextsAreCutToTheirFields) {
    StoreRecord([](CHead& r) {
        r.PublishedCount = 200;
        r.AppliedPosition = 99;
        r.UpdateNumber = 40;
        r.CustomerCapacity = 65535;
        // Fills the field to its last byte, so no terminator is left inside it and reading it as a
        // string would run on into the next field.
        std::memset(r.StoreNames[0], 'A', sizeof r.StoreNames[0]);
        std::memset(r.PoleLine2, 'B', sizeof r.PoleLine2);
        std::memset(r.CustomerLabelField.Text, 'C', sizeof r.CustomerLabelField.Text);
    });
    ASSERT_EQ(Head.Load(), 0);
    EXPECT_EQ(Head.PublishedCount, 16) << "a full list";
    EXPECT_EQ(Head.AppliedPosition, 15);
    EXPECT_EQ(Head.UpdateNumber, 15);
    EXPECT_EQ(Head.CustomerCapacity, 65000);
    EXPECT_EQ(std::string(Head.StoreNames[0]), std::string(23, 'A'));
    // Shows that the cut stayed within the first name and nothing spilled into the second.
    EXPECT_EQ(Head.StoreNames[1][0], '\0');
    EXPECT_EQ(std::string(Head.PoleLine2), std::string(21, 'B'));
    EXPECT_EQ(std::string(Head.CustomerLabelField.Text), std::string(31, 'C'));
}

// CheckVersion returns 2 after one message and before it writes anything: the file stays the same
// byte for byte, and the plain password is not moved, so Secrets.tlr is not created.
TEST_F(HeadTest, ARecordOfAnotherVersionStopsTheStartAndStaysAsItIs) {
    struct VersionCase { float Version; const char* Shown; };
    // The number is shown in a width of five characters, so 10.50 fills it and 9.50 gets a leading
    // space.
    for (auto [version, shown] : {VersionCase{10.5f, "10.50"}, VersionCase{9.5f, " 9.50"}}) {
        StoreRecord([&](CHead& r) {
            r.Version = version;
            SetFieldText(r.ManagerPassword, "old");  // never upgraded in a foreign record
            r.PayTypeTable[kPayOffered][14] = 1;
        });
        const auto stored = ReadBytes(Pos());
        Head = CHead();
        MessageBoxRecorder boxes;
        EXPECT_EQ(Head.CheckVersion(), 2);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Texts[0], std::string("File version incompatable.\n\nOther Version: ") + shown +
                                      "\nThis Version: 11.00\n\nPlease contact us for a file translator.\n"
                                      "Or, move this new version to a new folder.\n\n");
        EXPECT_EQ(ReadBytes(Pos()), stored) << shown;
        EXPECT_EQ(FileSize(Data + "Secrets.tlr"), -1);
    }
}

// The cut at 2000 keeps StoreNumber at offset 52 but drops PoleLine2 at 11760. So the 9 comes from
// the file, the pole line stays as memory had it, and the write back restores the full 15296
// bytes.
TEST_F(HeadTest, ARecordOfOurVersionIsWrittenBack) {
    StoreRecord([](CHead& r) { r.StoreNumber = 9; });
    auto bytes = ReadBytes(Pos());
    bytes.resize(2000);  // a short file keeps what Head held for the rest
    WriteBytes(Pos(), bytes);
    SetFieldText(Head.PoleLine2, "kept");
    EXPECT_EQ(Head.CheckVersion(), 0);
    auto b = ReadBytes(Pos());
    ASSERT_EQ(b.size(), 15296u);
    EXPECT_EQ(b[52], 9);
    EXPECT_EQ(TextAt(b, 11760), "kept");
}

// Taking a locked or unreachable record for a missing one would replace the store's settings with
// defaults. Each failure here returns its cause and leaves the file as it was.
TEST_F(HeadTest, OnlyAMissingRecordIsCreated) {
    StoreRecord([](CHead& r) { r.StoreNumber = 5; });
    const auto stored = ReadBytes(Pos());
    SetSharingRetryBound(50);
    CFile holder;
    ASSERT_TRUE(holder.Open(Pos(), OpenFlags::ReadWrite));  // another register holds it

    Head.StoreNumber = 1;
    // Spoils one forced value, to show that CheckVersion puts it back although nothing could be
    // loaded.
    Head.PayTypeTable[kPayNameTerm][1] = 0;
    EXPECT_EQ(Head.CheckVersion(), FileCause::SharingViolation);
    EXPECT_EQ(Head.StoreNumber, 1) << "the loaded settings stay";
    EXPECT_EQ(Head.PayTypeTable[kPayNameTerm][1], 1) << "the forced values still apply";
    EXPECT_EQ(Head.Save(), FileCause::SharingViolation);
    // Without the last argument a failed ChangeHead keeps the edit in Head. With true, as in the
    // second call, the edit is taken back and StoreNumber stays 2.
    EXPECT_EQ(ChangeHead([](CHead& h) { h.StoreNumber = 2; }), FileCause::SharingViolation);
    EXPECT_EQ(Head.StoreNumber, 2) << "the change stays in memory";
    EXPECT_EQ(ChangeHead([](CHead& h) { h.StoreNumber = 3; }, true), FileCause::SharingViolation);
    EXPECT_EQ(Head.StoreNumber, 2);
    holder.Close();
    EXPECT_EQ(ReadBytes(Pos()), stored);

    SetFieldText(LocalSet.DataFolder, Data + "gone/");  // an unreachable folder is never made
    EXPECT_EQ(Head.CheckVersion(), FileCause::BadPath);
    EXPECT_FALSE(FolderExists(Data + "gone"));
}

// The old content is longer than a record, so Save has to cut the file from 20000 bytes to 15296.
// Update needs a file that is already there and returns NotFound instead of making one.
TEST_F(HeadTest, SaveWritesExactlyOneRecord) {
    WriteBytes(Pos(), std::vector<uint8_t>(20000, 0xEE));
    Head.StoreNumber = 4;
    EXPECT_EQ(Head.Save(), 0);
    auto b = ReadBytes(Pos());
    ASSERT_EQ(b.size(), 15296u);
    EXPECT_EQ(b[52], 4);
    EXPECT_EQ(ValueAt<float>(b, 0), 11.0f);
    EXPECT_EQ(Head.Update(), 0);
    std::filesystem::remove(Pos());
    EXPECT_EQ(Head.Update(), FileCause::NotFound) << "an update never creates the file";
    EXPECT_EQ(FileSize(Pos()), -1);
}

// ChangeHead reads the stored record again, applies the edit and writes the result, so a register
// with an older copy in memory does not undo another's change. Head has not seen the rate 8.0 yet,
// but it ends up on disk beside the new StoreNumber and in Head too.
TEST_F(HeadTest, AChangeKeepsWhatAnotherRegisterStored) {
    ASSERT_EQ(Head.CheckVersion(), 0);
    StoreRecord([](CHead& r) { r.TaxRate2 = 8.0f; });  // saved by another register meanwhile
    EXPECT_EQ(ChangeHead([](CHead& h) { h.StoreNumber = 12; }), 0);
    auto b = ReadBytes(Pos());
    EXPECT_EQ(ValueAt<float>(b, 1764), 8.0f);
    EXPECT_EQ(b[52], 12);
    EXPECT_EQ(Head.TaxRate2, 8.0f);

    // With no file to read, the edit is applied to what Head holds and the file is made from that.
    std::filesystem::remove(Pos());
    EXPECT_EQ(ChangeHead([](CHead& h) { h.StoreNumber = 13; }), 0);
    EXPECT_EQ(ReadBytes(Pos())[52], 13) << "a missing record is created from Head";
}

// Reading, adding 1 and writing must happen as one step; if another worker got in between, one
// addition would vanish. Four workers with 40 rounds each have to give exactly 160.
TEST_F(HeadTest, ConcurrentChangesAreNeverLost) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    ASSERT_EQ(Head.CheckVersion(), 0);
    constexpr int kRounds = 40;
    // Stops at the first failed change, so the sum of the results counts failed workers, not
    // failed rounds.
    auto count = [] {
        for (int i = 0; i < kRounds; ++i)
            if (ChangeHead([](CHead& h) { ++h.SalesToday; }) != 0) return 1;
        return 0;
    };
    // Two registers (processes) and two worker threads of this one.
    EXPECT_EQ(RunTogether(count, count), std::make_pair(0, 0));
    std::atomic<int> failures{0};
    std::vector<std::thread> runs;
    // The threads start after both processes have finished. This process still has the counter
    // from before they ran, so the threads reach 160 only if ChangeHead reads the file again.
    for (int t = 0; t < 2; ++t) runs.emplace_back([&] { failures += count(); });
    for (auto& run : runs) run.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(ValueAt<int16_t>(ReadBytes(Pos()), 1744), 4 * kRounds);
}

// A value out of range is replaced by a default, not moved to the nearest limit: roll width 193
// becomes 100, while 192 is accepted. The limits differ by field: a SmallFontSize of 128 passes, a
// FontSize of 30 does not.
TEST_F(HeadTest, StartUpRangesRepairRollWidthAndFonts) {
    // A member pointer lets one loop run over different uint8_t fields.
    struct RangeCase { uint8_t CHead::*Field; uint8_t Stored; uint8_t Read; };
    const RangeCase cases[] = {
        {&CHead::PaperRollWidth, 40, 100},  {&CHead::PaperRollWidth, 192, 192}, {&CHead::PaperRollWidth, 193, 100},
        {&CHead::SmallFontSize, 5, 10},     {&CHead::SmallFontSize, 128, 128},  {&CHead::CompanyFontSize, 129, 10},
        {&CHead::FontSize, 30, 10},         {&CHead::FontSize, 24, 24},         {&CHead::ReportFontSize, 25, 10},
        {&CHead::ReportFontSize, 6, 6},
    };
    for (const auto& c : cases) {
        CHead head;
        head.*c.Field = c.Stored;
        head.ResetStartupRanges();
        EXPECT_EQ(head.*c.Field, c.Read) << int(c.Stored);
    }
}

// CheckVersion moves readable passwords into Secrets.tlr in protected form and leaves
// kSecretMarker in both fields. The searches cover both files from end to end, so a copy left at
// some other offset would be found as well.
TEST_F(HeadTest, PlainSecretsOfAnOlderRecordAreProtectedOnLoad) {
    StoreRecord([](CHead& r) {
        SetFieldText(r.ManagerPassword, "Boss13");
        SetFieldText(r.SmtpPassword, "mail-secret");
    });
    ASSERT_EQ(Head.CheckVersion(), 0);
    auto b = ReadBytes(Pos());
    EXPECT_EQ(TextAt(b, 8634), kSecretMarker);
    EXPECT_EQ(TextAt(b, 11928), kSecretMarker);
    EXPECT_FALSE(Contains(b, "Boss13"));
    EXPECT_FALSE(Contains(b, "mail-secret"));
    auto secrets = ReadBytes(Data + "Secrets.tlr");
    EXPECT_FALSE(Contains(secrets, "Boss13"));
    EXPECT_FALSE(Contains(secrets, "mail-secret"));

    EXPECT_TRUE(IsManagerPasswordSet());
    EXPECT_TRUE(CheckManagerPassword("boss13")) << "the manager password ignores case";
    EXPECT_FALSE(CheckManagerPassword("Boss1"));
    EXPECT_FALSE(CheckManagerPassword(""));
    std::string password;
    // The manager password is compared without regard to case, while this one has to come back
    // exactly as it was stored.
    EXPECT_EQ(RecoverSmtpPassword(password), SecretResult::Ok);
    EXPECT_EQ(password, "mail-secret");
}

// A move that fails must not lock anyone out or lose a password. While Secrets.tlr is held,
// CheckVersion still returns 0 and the check compares with the plain text; once the file is free,
// the next uses finish the move.
TEST_F(HeadTest, APlainPasswordIsAcceptedUntilItCanBeProtected) {
    StoreRecord([](CHead& r) {
        SetFieldText(r.ManagerPassword, "Plain");
        SetFieldText(r.SmtpPassword, "pw");
    });
    // While the secrets file cannot be written, the plain values are used and kept.
    WriteText(Data + "Secrets.tlr", "");
    SetSharingRetryBound(50);
    CFile holder;
    ASSERT_TRUE(holder.Open(Data + "Secrets.tlr", OpenFlags::ReadWrite));
    ASSERT_EQ(Head.CheckVersion(), 0);
    EXPECT_EQ(TextAt(ReadBytes(Pos()), 8634), "Plain");
    EXPECT_TRUE(CheckManagerPassword("PLAIN"));
    EXPECT_FALSE(CheckManagerPassword("Plan"));
    EXPECT_EQ(FieldText(Head.ManagerPassword), "Plain");
    holder.Close();

    // This check and the recovery below do the postponed move: after them both fields hold the
    // marker, in memory and on disk, without another CheckVersion.
    EXPECT_TRUE(CheckManagerPassword("plain"));
    std::string password;
    EXPECT_EQ(RecoverSmtpPassword(password), SecretResult::Ok);
    EXPECT_EQ(password, "pw");
    EXPECT_EQ(FieldText(Head.ManagerPassword), kSecretMarker);
    EXPECT_EQ(FieldText(Head.SmtpPassword), kSecretMarker);
    auto b = ReadBytes(Pos());
    EXPECT_EQ(TextAt(b, 8634), kSecretMarker);
    EXPECT_EQ(TextAt(b, 11928), kSecretMarker);
    EXPECT_TRUE(CheckManagerPassword("pLAIN"));
    EXPECT_EQ(RecoverSmtpPassword(password), SecretResult::Ok);
    EXPECT_EQ(password, "pw");
}

TEST_F(HeadTest, SettingAndRemovingTheRecordSecrets) {
    ASSERT_EQ(Head.CheckVersion(), 0);
    EXPECT_FALSE(IsManagerPasswordSet());
    EXPECT_FALSE(CheckManagerPassword("anything"));
    EXPECT_EQ(SetManagerPassword("Fourteen chars"), SecretResult::Ok);
    EXPECT_TRUE(IsManagerPasswordSet());
    // The text set above has 14 characters and 13 are kept, so the entry without the final s
    // matches.
    EXPECT_TRUE(CheckManagerPassword("Fourteen char")) << "kept to 13 characters";
    EXPECT_EQ(TextAt(ReadBytes(Pos()), 8634), kSecretMarker);

    EXPECT_EQ(SetSmtpPassword("s3cret"), SecretResult::Ok);
    std::string password;
    EXPECT_EQ(RecoverSmtpPassword(password), SecretResult::Ok);
    EXPECT_EQ(password, "s3cret");
    // A register without the store key has to ask.
    std::filesystem::remove(StoreKeyPath());
    // Without the key the stored value cannot be read, and the output is emptied instead of
    // keeping the text from the call before. IsSmtpPasswordSet needs no key and still says true.
    EXPECT_EQ(RecoverSmtpPassword(password), SecretResult::NoKey);
    EXPECT_TRUE(password.empty());
    EXPECT_TRUE(IsSmtpPasswordSet());

    // Removal works without the key too. An empty text clears the field itself, so no marker
    // remains and recovery reports NotSet instead of NoKey.
    EXPECT_EQ(SetManagerPassword(""), SecretResult::Ok);
    EXPECT_EQ(SetSmtpPassword(""), SecretResult::Ok);
    EXPECT_FALSE(IsManagerPasswordSet());
    EXPECT_FALSE(IsSmtpPasswordSet());
    EXPECT_EQ(RecoverSmtpPassword(password), SecretResult::NotSet);
    auto b = ReadBytes(Pos());
    EXPECT_EQ(TextAt(b, 8634), "");
    EXPECT_EQ(TextAt(b, 11928), "");
}

}  // namespace

namespace {

// Waits for another process's sign, a file in the data folder.
bool WaitFor(const std::string& path) {
    // 4000 waits of 5 ms give up after some 20 seconds, so a partner that failed ends the test
    // with a code instead of a hang.
    for (int i = 0; i < 4000; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void Sign(const std::string& path) { WriteText(path, "x"); }

// The files a1, b1, a2 and c1 force one order: a client of register 2 starts, register 3 starts,
// the first client checks and finds nothing, a second client of register 2 starts, and the first
// checks again and must shut down. Separate processes give each client its own LocalSet and Head.
TEST_F(HeadTest, OnlyASecondClientOfTheSameRegisterEndsTheFirst) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const std::string d = Data;
    auto start = [](uint8_t registerNumber) {
        LocalSet.RegisterNumber = registerNumber;
        Head = CHead();
        return Head.CheckVersion() == 0;
    };
    // The first client of register 2 runs its guarded commands while others start.
    auto first = [&] {
        // The codes 1 to 7 tell which step failed, since the parent gets just a number back.
        if (!start(2)) return 1;
        MessageBoxRecorder boxes;
        Head.CheckClient();
        Sign(d + "a1");
        if (!WaitFor(d + "b1")) return 2;
        Head.CheckClient();  // register 3 started: not this register's business
        if (!boxes.Texts.empty() || QuitPosted()) return 3;
        Sign(d + "a2");
        if (!WaitFor(d + "c1")) return 4;
        // What this client saves from memory keeps the newer stamp stored meanwhile.
        if (Head.Save() != 0) return 5;
        // Had Save put this client's own older stamp back into the file, the newer client would go
        // unnoticed here.
        Head.CheckClient();
        if (boxes.Texts != std::vector<std::string>{"Duplicate Client detected.\n\nThis program will shutdown now."})
            return 6;
        return QuitPosted() ? 0 : 7;
    };
    auto other = [&](uint8_t registerNumber, const char* after, const char* sign) {
        // Captures by copy because the returned function runs after other has returned. The
        // pointers after and sign refer to string literals, which stay valid.
        return [=] {
            if (!WaitFor(d + after) || !start(registerNumber)) return 1;
            Sign(d + sign);
            MessageBoxRecorder boxes;
            Head.CheckClient();
            return boxes.Texts.empty() ? 0 : 2;
        };
    };
    const auto codes = RunAllTogether({first, other(3, "a1", "b1"), other(2, "a2", "c1")});
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
}

}  // namespace
