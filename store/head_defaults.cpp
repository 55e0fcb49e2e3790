// The store settings record as a new store gets it, and the values every load forces.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/text.h"
#include "store/head.h"

namespace {

// Option bytes 5-16 of a new record.
constexpr uint8_t kOptionBytes[12] = {0x40, 0x27, 0x70, 0x46, 0x01, 0x00, 0x80, 0x00, 0x10, 0x1F, 0x0A, 0x00};
constexpr size_t kFirstOptionByte = 5;

// RightCaptionIds takes these terms by position, so entry 0 gets 233 and entry 1 gets 271, and
// moving one shifts the captions after it. A list longer than kRightCount does not compile, but a
// shorter one does and leaves term 0 at its end.
constexpr uint16_t kRightCaptionTerms[kRightCount] = {
    233, 271, 509, 514, 232, 506, 224, 225, 277, 251, 269, 226,
    256, 255, 463, 254, 291, 507, 451, 452, 455, 459, 265, 268,
    464, 263, 508, 258, 259, 234, 257, 252, 253, 278, 454, 227,
    228, 293, 279, 229, 261, 286, 289, 236, 237, 292, 272, 270,
    518, 519, 239, 249, 537, 285, 290, 288, 273, 294, 453, 241,
    515, 284, 260, 247, 248, 246, 244, 274, 281, 250, 262, 287,
    235, 510, 511, 512, 516, 282, 230, 517, 264, 266, 267, 513,
    520, 521, 242, 243, 283, 275, 276, 469, 231, 245, 470, 456,
    457, 458, 280, 240, 238, 450, 460, 468, 550, 551, 552,
};

struct RightLevel {
    int Right;
    uint8_t Level;
};
constexpr uint8_t kDefaultRightLevel = 4;
// Exceptions to kDefaultRightLevel: right 0 gets level 7 and right 9 gets level 5, while a right
// not listed here, such as 1, stays at 4.
constexpr RightLevel kRightLevels[] = {{0, 7}, {9, 5}, {14, 6}, {30, 2}, {46, 3}, {54, 3}, {70, 3}, {93, 3}};

constexpr int16_t kJobStatusTerms[6] = {471, 430, 169, 12, 8, 431};
// Entry i goes with kDenominationNames[i]: 0.25 with the first name, 1 with "Enkrone". This table
// has one entry more than the names, so the two are copied with separate bounds.
constexpr float kDenominations[14] = {0.25f, 0.5f, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 0, 0};
// Code page 1252: "\xF8" is the o with a stroke.
constexpr const char* kDenominationNames[13] = {
    "25 \xF8re", "50 \xF8re",   "Enkrone",     "Tokrone",     "Femkrone", "Tikrone", "Tyvekrone",
    "Halvtredser", "Hundrede", "Tohundrede", "Femhundrede", "Tusinde",  "",
};
constexpr const char* kPriceLevelNames[8] = {"Retail", "Wholesale", "Employee", "Price 4",
                                             "Price 5", "Price 6", "At Cost", "Free"};

// Pay types a new store does not offer, and those that need a customer.
constexpr int kNotOffered[] = {0, 4, 11, 12, 20};
constexpr int kNeedCustomer[] = {2, 3, 14};
constexpr int kCardProcessorType = 20;

// A pay type's name always comes from the term table: a shop renames a type by its term.
constexpr uint8_t kPayTypeNameTerms[21] = {120, 1, 2, 3, 4, 5, 112, 113, 114, 115, 66,
                                           116, 117, 118, 119, 136, 218, 216, 217, 1, 188};
// These are switched off by ApplyForcedValues, whatever the record holds. kNotOffered is applied
// just once, by the constructor, so a stored change to one of those types survives.
constexpr int kHiddenPayTypes[] = {14, 15, 16};
constexpr uint16_t kDefaultCapacity = 1000;
constexpr uint16_t kCapacityMax = 65000;
constexpr uint8_t kUpdateSlots = 16;

template <size_t N>
void Terminate(char (&text)[N]) {
    // N comes from the array's own type, so the write lands on its last byte. A shorter text is
    // unchanged; one that filled the whole array loses its last character.
    text[N - 1] = '\0';
}
template <size_t M, size_t N>
void Terminate(char (&texts)[M][N]) {
    for (auto& text : texts) Terminate(text);
}
void Terminate(CLabelField& field) {
    Terminate(field.FontFace);
    Terminate(field.Text);
}

// The result carries today's date as well as the time, so a setting built with it holds the day
// the record was made.
CDateTime TodayAt(const CDateTime& now, int hour, int minute, int second) {
    CDateTime::Parts p;
    now.GetParts(p);
    return CDateTime::FromParts(p.Year, p.Month, p.Day, hour, minute, second);
}

}  // namespace

// Clearing must come first, since it would wipe the defaults below. It also zeroes Text and any
// padding, so two new fields are alike byte for byte.
CLabelField::CLabelField() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    FontSize = 9;
    Top = 10;
    Left = 10;
    Bottom = 100;
    Right = 200;
    SetFieldText(FontFace, "Arial");
}

// The members' own constructors have already run when this body starts, and the memset wipes what
// they set. That is why the label fields are assigned CLabelField() again near the end; without
// that they would keep font size 0 and no font face. Any new default belongs after the memset.
CHead::CHead() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Version = kHeadVersion;
    TaxMode = 1;
    // Maps i = 0 to byte 5 (0x40) and i = 11 to byte 16 (0x00).
    for (size_t i = 0; i < std::size(kOptionBytes); ++i) ByteAt(kFirstOptionByte + i) = kOptionBytes[i];

    QtyDecimals = 2;
    PercentDecimals = 2;
    TaxPercentDecimals = 2;
    PaperRollWidth = 92;
    LineFeedsAfterRoll = 2;
    LineFeedsBeforeLabel = 1;
    SmallFontSize = 8;
    CompanyFontSize = 10;
    FontSize = 10;
    ReportFontSize = 9;
    BarcodeFontSize = 36;
    ReservationsBy = 3;
    ReservationsPerSlot = 10;
    ReservationInterval = 15;
    Reserved41[1] = 1;
    Reserved41[2] = 1;
    UpdateNumber = 1;
    BarcodeChar = '*';

    std::fill(std::begin(PrinterFontSize), std::end(PrinterFontSize), 9);
    std::fill(std::begin(RightLevels), std::end(RightLevels), kDefaultRightLevel);
    // Runs after the fill, which would otherwise overwrite these levels with 4.
    for (const auto& right : kRightLevels) RightLevels[right.Right] = right.Level;
    CustomerCapacity = 1000;
    ProductCapacity = 1000;
    ProductUpdateEvery = 240;
    TodaysSalesEvery = 150;
    InventoryEvery = 150;
    SetCaptionIds();

    std::copy(std::begin(kJobStatusTerms), std::end(kJobStatusTerms), JobStatusTermIds);
    // Tab 0 gets 1 day and tab 7 gets 8.
    for (int16_t tab = 0; tab < 8; ++tab) RentDays[tab] = static_cast<int16_t>(tab + 1);
    const uint16_t reserved1734[4] = {50, 50, 10, 10};
    std::copy(std::begin(reserved1734), std::end(reserved1734), Reserved1734);
    SmtpPort = 25;
    SmtpLoginMethod = kSmtpLoginNone;
    TaxRate1 = 25.0f;
    std::copy(std::begin(kDenominations), std::end(kDenominations), DrawerDenominations);
    CashRounding = 0.01f;

    SetFieldText(RemoteBaseDirectory, "/public_html/");
    for (int level = 0; level < 8; ++level) SetFieldText(PriceLevelNames[level], kPriceLevelNames[level]);
    SetFieldText(ReceiptHeaderMessage, "Thank You for Shopping with us!\r\n");
    SetFieldText(ReceiptFooterMessage, "No returns after 30 days");
    SetFieldText(DepositTermsMessage, "Deposit/Layaway Message");
    SetFieldText(InsuranceTermsMessage, "Insurance terms");
    for (int k = 0; k < 13; ++k) SetFieldText(DrawerDenominationNames[k], kDenominationNames[k]);
    SetFieldText(PoleLine1, "Thank You");

    // The clock is read once, so the times built from it share one date even when midnight passes
    // during construction.
    const CDateTime now = CDateTime::Now();
    HappyHourStart1 = HappyHourEnd1 = HappyHourStart2 = HappyHourEnd2 = CDateTime{0.0, CDateTime::valid};
    // The value is the same 0.0 as in the happy hours above; the status alone marks these dates as
    // not set.
    SaleDateFirstDay = SaleDateLastDay = CDateTime{0.0, CDateTime::invalid};
    RentReturnTime = TodayAt(now, 22, 0, 0);
    StartOfDay = TodayAt(now, 0, 0, 0);
    EndOfDay = TodayAt(now, 23, 59, 59);
    ScheduleWindowFrom = TodayAt(now, 8, 0, 0);
    ScheduleWindowTo = TodayAt(now, 17, 0, 0);
    LastProductUpdate = LastTodaysSales = LastInventoryReport = CDateTime::FromParts(2008, 1, 1, 1, 1, 1);
    SalesSummaryTime = EmailReportsTime = now;

    std::fill(std::begin(PayTypeTable[kPayOffered]), std::end(PayTypeTable[kPayOffered]), 1);
    // Works by exception: the fill offers each type, then this takes back 0, 4, 11, 12 and 20.
    // Type 20 still gets its processor flag below, ready for when a store offers it.
    for (int type : kNotOffered) PayTypeTable[kPayOffered][type] = 0;
    for (int type : kNeedCustomer) PayTypeTable[kPayNeedsCustomer][type] = 1;
    PayTypeTable[kPayUseProcessor][kCardProcessorType] = 1;
    std::fill(std::begin(PayTypeTable[kPayOpensDrawer]), std::end(PayTypeTable[kPayOpensDrawer]), 1);
    std::copy(std::begin(kPayTypeNameTerms), std::end(kPayTypeNameTerms), PayTypeTable[kPayNameTerm]);

    for (auto& format : ProductLabelFormats)
        for (auto& field : format.Fields) field = CLabelField();
    for (auto& field : SalesLabelFormat.Fields) field = CLabelField();
    CustomerLabelField = CLabelField();
    const char* formatNames[3] = {"Lable 1", "Lable 2", "Lable 3"};
    for (int f = 0; f < 3; ++f) SetFieldText(ProductLabelFormatNames[f], formatNames[f]);
}

// Shared by the constructor and ApplyForcedValues, so caption ids in a loaded record are replaced
// by the built-in table.
void CHead::SetCaptionIds() {
    std::copy(std::begin(kRightCaptionTerms), std::end(kRightCaptionTerms), RightCaptionIds);
}

void CHead::ResetStartupRanges() {
    // Both bounds are allowed values. Anything outside them becomes the repaired value, not the
    // nearest bound: a PaperRollWidth of 64 or 192 stays, while 63 and 193 both become 100. The
    // repaired value may differ from a new record's, as with SmallFontSize, which starts at 8 but
    // is repaired to 10.
    auto reset = [](uint8_t& value, uint8_t low, uint8_t high, uint8_t repaired) {
        if (value < low || value > high) value = repaired;
    };
    reset(PaperRollWidth, 64, 192, 100);
    reset(SmallFontSize, 6, 128, 10);
    reset(CompanyFontSize, 6, 128, 10);
    reset(FontSize, 6, 24, 10);
    reset(ReportFontSize, 6, 24, 10);
}

// Overwrites what must not vary between stores, then brings counts, positions and texts within
// their bounds. It can be repeated without further effect, since each step gives the same result
// on its own output.
void CHead::ApplyForcedValues() {
    std::copy(std::begin(kPayTypeNameTerms), std::end(kPayTypeNameTerms), PayTypeTable[kPayNameTerm]);
    for (int type : kHiddenPayTypes) PayTypeTable[kPayOffered][type] = 0;
    SetCaptionIds();
    // Zero is replaced before the upper cap is applied: 0 becomes 1000, 65535 becomes 65000, and 1
    // stays as it is.
    if (CustomerCapacity == 0) CustomerCapacity = kDefaultCapacity;
    if (ProductCapacity == 0) ProductCapacity = kDefaultCapacity;

    // A damaged file must not lead anyone past the end of a field.
    CustomerCapacity = std::min(CustomerCapacity, kCapacityMax);
    ProductCapacity = std::min(ProductCapacity, kCapacityMax);
    PublishedCount = std::min<uint8_t>(PublishedCount, kUpdateSlots);  // 16: the list is full
    // A position is an index and stops at 15, whereas PublishedCount is a count and may reach 16.
    // A stored 200 becomes 15 here and 16 there.
    AppliedPosition = std::min<uint8_t>(AppliedPosition, kUpdateSlots - 1);
    UpdateNumber = std::min<uint8_t>(UpdateNumber, kUpdateSlots - 1);
    // The texts are named one by one, so a char array added to CHead gets its closing zero only if
    // it is added to this list.
    Terminate(RemoteBaseDirectory);
    Terminate(StoreNames);
    Terminate(ReportEmailAddress);
    Terminate(PriceLevelNames);
    Terminate(ManagerPassword);
    Terminate(ReceiptHeaderMessage);
    Terminate(QuoteHeaderMessage);
    Terminate(ReceiptFooterMessage);
    Terminate(QuoteTermsMessage);
    Terminate(DepositTermsMessage);
    Terminate(InsuranceTermsMessage);
    Terminate(StoreInfoLines);
    Terminate(DrawerDenominationNames);
    Terminate(PoleLine1);
    Terminate(PoleLine2);
    Terminate(MailSenderAddress);
    Terminate(SmtpServer);
    Terminate(MailSenderName);
    Terminate(SmtpUser);
    Terminate(SmtpPassword);
    Terminate(SmtpBindAddress);
    Terminate(MailCharset);
    Terminate(MailEncoding);
    Terminate(LastMailTo);
    Terminate(LastMailSubject);
    Terminate(BackupFolder);
    for (auto& format : ProductLabelFormats)
        for (auto& field : format.Fields) Terminate(field);
    Terminate(ProductLabelFormatNames);
    for (auto& field : SalesLabelFormat.Fields) Terminate(field);
    Terminate(CustomerLabelField);
}
