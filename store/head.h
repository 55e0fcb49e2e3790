#pragma once
// Retail.pos in the data folder: the store's settings, shared by every register, one 15,296-byte
// record with no header. Memory image and file are the same bytes; every subsystem reads the
// fields of the one global Head directly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/wintypes.h"
#include "store/secrets.h"

constexpr float kHeadVersion = 11.0f;
constexpr size_t kHeadSize = 15296;

constexpr int kRightCount = 107;
constexpr int kPayTypeColumns = 24;

// Rows of PayTypeTable: PayTypeTable[row][pay type].
constexpr int kPayOffered = 0;
constexpr int kPayNeedsCustomer = 1;
constexpr int kPayOpenApplication = 2;
constexpr int kPayUseProcessor = 3;
constexpr int kPayNameTerm = 4;
constexpr int kPayOpensDrawer = 5;

// Values of SmtpLoginMethod.
constexpr uint32_t kSmtpLoginNone = 0;
constexpr uint32_t kSmtpLoginCramMd5 = 1;
constexpr uint32_t kSmtpLoginAuthLogin = 2;
constexpr uint32_t kSmtpLoginPlain = 3;

#pragma pack(push, 1)

// One field of a label layout, 76 bytes; the edges are stored top, left, bottom, right.
struct CLabelField {
    uint8_t Align;      // bits 0-1: 0 left, 1 centred, 2 right
    uint8_t FontSize;   // points
    uint8_t Kind;       // content kind; 0 = not printed, 1 = Text, 24 = a line
    uint8_t Flags;      // bit 0: printed as a barcode
    int16_t Top;
    int16_t Left;
    int16_t Bottom;
    int16_t Right;
    char FontFace[32];
    char Text[32];

    CLabelField();
    // The field on screen: area's top left corner is the label's, zoom window pixels a printer pixel.
    CRect ScaledRect(const CRect& area, double zoom) const;
    // Moves the field by dx, dy window pixels; the fraction is dropped on every call. An edge that
    // would leave the 16-bit range stays where it is.
    void MoveBy(int16_t dx, int16_t dy, double zoom);
    // The same for the right and bottom edges alone: the field grows or shrinks.
    void ResizeBy(int16_t dx, int16_t dy, double zoom);
};
static_assert(sizeof(CLabelField) == 76);
static_assert(offsetof(CLabelField, Top) == 4);
static_assert(offsetof(CLabelField, FontFace) == 12);
static_assert(offsetof(CLabelField, Text) == 44);

struct CLabelFormat {
    CLabelField Fields[8];
};
static_assert(sizeof(CLabelFormat) == 608);

// One register's start stamp: the client that started last as that register number.
struct CClientStamp {
    uint8_t Register;
    uint32_t Stamp;             // 0: a free slot
};
static_assert(sizeof(CClientStamp) == 5);
constexpr int kClientStampSlots = 21;

class CHead {
public:
    float Version;                      // 0: the record version; only the defaults write it
    uint8_t TaxMode;                    // 4: 0 tax added, 1 tax included (VAT), other: no tax

    // Option flag bytes 5-16, bit 0 first. ByteAt() reaches a whole byte.
    uint8_t StoreInfoOnReceipt : 6;     // 5.0-5.5: bit n-1 prints store information line n
    uint8_t PrintTaxOnReceipt : 1;      // 5.6
    uint8_t CenterCompanyOnRoll : 1;    // 5.7
    uint8_t PrintCashierName : 1;       // 6.0
    uint8_t PrintSalespersonName : 1;   // 6.1
    uint8_t PrintPaymentType : 1;       // 6.2
    uint8_t PrintTaxedMark : 1;         // 6.3
    uint8_t PrintOrderNumber : 1;       // 6.4
    uint8_t ShowProductPictures : 1;    // 6.5
    uint8_t OneItemPerLine : 1;         // 6.6
    uint8_t PauseAfterAuthorizePrint : 1;  // 6.7
    uint8_t MarginWatch : 1;            // 7.0
    uint8_t BadCheckSearch : 1;         // 7.1
    uint8_t RequireEmployeePassword : 1;  // 7.2
    uint8_t ShowDesc2 : 1;              // 7.3
    uint8_t FullProductDescription : 1; // 7.4
    uint8_t ShowChangeWindow : 1;       // 7.5
    uint8_t OrderTypeTables : 1;        // 7.6
    uint8_t EnlargeButtonsMouseover : 1;  // 7.7
    uint8_t Tax2OnTax1 : 1;             // 8.0
    uint8_t MustEnterCashPaid : 1;      // 8.1
    uint8_t ShowDepartmentButtons : 1;  // 8.2
    uint8_t CashierMustLogIn : 1;       // 8.3
    uint8_t GrayButtons : 1;            // 8.4
    uint8_t PrintModifiersOnReceipt : 1;  // 8.5
    uint8_t PrintCustomerAddress : 1;   // 8.6
    uint8_t PrintDescription2 : 1;      // 8.7
    uint8_t MustSelectPaymentType : 1;  // 9.0
    uint8_t PrintOpenDrawerReceipt : 1; // 9.1
    uint8_t PresetOption : 1;           // 9.2: written only with the whole byte by the service presets
    uint8_t OfferStoreCredit : 1;       // 9.3
    uint8_t AlwaysCashPayment : 1;      // 9.4
    uint8_t AlwaysTermsPayment : 1;     // 9.5
    uint8_t PrintPayoutReceipt : 1;     // 9.6
    uint8_t AskCustomersServed : 1;     // 9.7
    uint8_t ReconTipDetails : 1;        // 10.0
    uint8_t ReconPaymentDetails : 1;    // 10.1
    uint8_t ReconDepartments : 1;       // 10.2
    uint8_t ReconCategories : 1;        // 10.3
    uint8_t CenterHeaderOnRoll : 1;     // 10.4
    uint8_t OutOfStockWarning : 1;      // 10.5
    uint8_t ShowPrintOption : 1;        // 10.6
    uint8_t AskCheckNumber : 1;         // 10.7
    uint8_t CardProcessingOn : 1;       // 11.0
    uint8_t CheckDriversLicense : 1;    // 11.1
    uint8_t CheckCreditCards : 1;       // 11.2
    uint8_t CalcPriceFromParts : 1;     // 11.3
    uint8_t ReconTaxDetails : 1;        // 11.4
    uint8_t CustomerPickOnly : 1;       // 11.5: set around a customer search that only picks
    uint8_t GroupReceiptItems : 1;      // 11.6
    uint8_t ShowSettingsStarter : 1;    // 11.7
    uint8_t MonitorControlsOrders : 1;  // 12.0: orders go to the kitchen monitor
    uint8_t PrintItemCount : 1;         // 12.1
    uint8_t QuickAddWindow : 1;         // 12.2
    uint8_t Unused12_3 : 1;             // 12.3
    uint8_t MailHtmlBody : 1;           // 12.4
    uint8_t CompactModifiers : 1;       // 12.5
    uint8_t PrintModifiersOnList : 1;   // 12.6
    uint8_t MailMultipart : 1;          // 12.7
    uint8_t ScreenFontChosen : 1;       // 13.0
    uint8_t PrintBillingAddress : 1;    // 13.1
    uint8_t PrintShippingAddress : 1;   // 13.2
    uint8_t ShipStatusWithAddressOnly : 1;  // 13.3
    uint8_t ShowClubOption : 1;         // 13.4
    uint8_t MailAutodial : 1;           // 13.5
    uint8_t ShowTaxesSeparately : 1;    // 13.6
    uint8_t Unused13_7 : 1;             // 13.7
    uint8_t OrderTypeDriveThru : 1;     // 14.0
    uint8_t OrderTypeTakeOut : 1;       // 14.1
    uint8_t OrderTypeDelivery : 1;      // 14.2
    uint8_t OrderTypePickUp : 1;        // 14.3
    uint8_t ProductLabelLandscape : 1;  // 14.4: product and customer labels
    uint8_t SalesLabelLandscape : 1;    // 14.5
    uint8_t PrintBarcodedRecordNumber : 1;  // 14.6
    uint8_t CutPaperAfterPrint : 1;     // 14.7
    uint8_t PrintLocationOnList : 1;    // 15.0
    uint8_t AutoBackorderQuantities : 1;  // 15.1
    uint8_t OnlineSearchWindow : 1;     // 15.2: online search as the new-product action
    uint8_t NoTimeClockLogin : 1;       // 15.3
    uint8_t PrintLocationOnReceipt : 1; // 15.4
    uint8_t EmailReceiptAuto : 1;       // 15.5
    uint8_t ShowLowStockAtClockIn : 1;  // 15.6
    uint8_t WebPaymentAccount : 1;      // 15.7
    uint8_t WaiterClosingReport : 1;    // 16.0
    uint8_t CompactAddOns : 1;          // 16.1
    uint8_t HourlyEmailReports : 1;     // 16.2
    uint8_t PrintSavings : 1;           // 16.3
    uint8_t ShowDuplicateUpcMatches : 1;  // 16.4
    uint8_t OfferRedeemPoints : 1;      // 16.5
    uint8_t PrintDiscountOnRoll : 1;    // 16.6
    uint8_t Unused16_7 : 1;             // 16.7

    uint8_t ProductSearchMode;          // 17: 0 simple, 1 advanced, 2 alternates find
    uint8_t BackupWeekday;              // 18: 1 Sunday .. 7 Saturday of the last backup
    uint8_t ItemDiscountMode;           // 19
    uint8_t HappyHourDays1;             // 20: weekday mask, bit 0 Sunday
    uint8_t HappyHourDays2;             // 21
    uint8_t ShownExtraField;            // 22: low 4 bits
    uint8_t DiscountLevelMode;          // 23: 0 none, 1 by customer level, 2 by subtotal
    uint8_t QtyDecimals;                // 24
    uint8_t PercentDecimals;            // 25
    uint8_t TaxPercentDecimals;         // 26
    uint8_t Reserved27[2];              // 27
    uint8_t PaperRollWidth;             // 29: 1/32 inch
    uint8_t LineFeedsAfterRoll;         // 30
    uint8_t LineFeedsBeforeLabel;       // 31
    uint8_t SmallFontSize;              // 32
    uint8_t CompanyFontSize;            // 33
    uint8_t FontSize;                   // 34: register and sales lists
    uint8_t ReportFontSize;             // 35
    uint8_t BarcodeFontSize;            // 36
    uint8_t Reserved37;                 // 37
    uint8_t ReservationsBy;             // 38: 0 cashier, 1 waiter, 2 table, 3 only time
    uint8_t ReservationsPerSlot;        // 39
    uint8_t ReservationInterval;        // 40: minutes
    uint8_t Reserved41[4];              // 41
    uint8_t OnlineSearchFormat;         // 45
    uint8_t OnlineSearchMarket;         // 46
    uint8_t OnlineSearchCategory;       // 47
    uint8_t ReceiptCurrency;            // 48: 1-based entry of "Exchange Rates"; 0 none
    uint8_t CustomComPort;              // 49
    uint8_t PublishedCount;             // 50: filled slots of PublishedUpdates, 0-16
    uint8_t AppliedPosition;            // 51: next slot 0-15 of AppliedUpdates
    uint8_t StoreNumber;                // 52
    uint8_t UpdateNumber;               // 53: 0-15
    uint8_t EmailReportChoice;          // 54
    uint8_t ScheduleDays;               // 55: weekday mask, bit 0 Sunday
    uint8_t FirstDayOfWeek;             // 56: 0 Sunday .. 6 Saturday
    char BarcodeChar;                   // 57
    uint8_t Reserved58;                 // 58
    uint8_t AutoProductUpdates;         // 59
    uint8_t AutoTodaysSales;            // 60
    uint8_t AutoSalesSummary;           // 61
    uint8_t AutoInventoryReport;        // 62
    uint8_t AutoEmailReports;           // 63

    uint8_t StoreGroups[4][256];        // 64: [group][store number], 1 = member

    uint8_t PrinterFontSize[6];         // 1088
    uint8_t RightLevels[kRightCount];   // 1094: level 0-7 each right needs
    // Bytes no other field uses: the clients' start stamps, one per register number, so that
    // only a second client of the same register is told to end. Written only by CheckVersion;
    // Save and Update leave the stored ones as they are.
    CClientStamp ClientStamps[kClientStampSlots];  // 1201
    uint8_t Reserved1306[4];            // 1306
    uint8_t PublishedUpdates[16];       // 1310
    uint8_t AppliedUpdates[16];         // 1326
    uint8_t UpdateFailures[16];         // 1342: one per slot of AppliedUpdates
    uint8_t ConnectionErrors[8];        // 1358: one per register
    uint8_t ManagerToolbarSlots[10];    // 1366: function codes, 0 empty
    uint8_t EmployeeToolbarSlots[10];   // 1376
    uint8_t Reserved1386[19];           // 1386
    uint8_t LastHourlyReportHour;       // 1405
    uint16_t ReceiptOfferProduct;       // 1406: product number, 0 none
    uint16_t CustomerCapacity;          // 1408
    uint16_t ProductCapacity;           // 1410
    uint16_t ProductUpdateEvery;        // 1412: minutes
    uint16_t TodaysSalesEvery;          // 1414
    uint16_t InventoryEvery;            // 1416
    uint16_t RightCaptionIds[kRightCount];  // 1418: term of each right's caption
    uint16_t Reserved1632[13];          // 1632

    uint16_t FavoriteProducts[2][8];    // 1658: [set][button], product numbers
    int16_t JobStatusTermIds[6];        // 1690
    int16_t RentDays[8];                // 1702
    int16_t RentMinutes[8];             // 1718
    uint16_t Reserved1734[4];           // 1734
    int16_t CounterDay;                 // 1742: day of the year of the two counters below
    int16_t SalesToday;                 // 1744
    uint8_t Reserved1746[2];            // 1746
    uint32_t SaleSecondsToday;          // 1748
    uint32_t SmtpPort;                  // 1752
    uint32_t SmtpLoginMethod;           // 1756
    float TaxRate1;                     // 1760: percent
    float TaxRate2;                     // 1764
    float TaxRate3;                     // 1768
    float LowMarginPercent;             // 1772
    float LevelDiscount[6];             // 1776
    uint8_t Reserved1800[8];            // 1800
    float LevelSubtotal[6];             // 1808
    uint8_t Reserved1832[8];            // 1832
    float DrawerDenominations[14];      // 1840: values; names at 11348
    float CashRounding;                 // 1896
    uint8_t Reserved1900[12];           // 1900

    char RemoteBaseDirectory[128];      // 1912
    char StoreNames[256][24];           // 2040
    char ReportEmailAddress[50];        // 8184
    char PriceLevelNames[8][50];        // 8234
    char ManagerPassword[14];           // 8634: empty or the secret marker (store/secrets.h)

    char ReceiptHeaderMessage[400];     // 8648
    char QuoteHeaderMessage[400];       // 9048
    char ReceiptFooterMessage[400];     // 9448
    char QuoteTermsMessage[400];        // 9848
    char DepositTermsMessage[400];      // 10248
    char InsuranceTermsMessage[400];    // 10648
    // Store information lines as stored: lines 2, 3, 4, 5, 1, 6. StoreInfoLine(n) gives line n.
    char StoreInfoLines[6][50];         // 11048
    char DrawerDenominationNames[13][30];  // 11348
    char PoleLine1[22];                 // 11738
    char PoleLine2[22];                 // 11760

    char MailSenderAddress[50];         // 11782
    char SmtpServer[32];                // 11832
    char MailSenderName[32];            // 11864
    char SmtpUser[32];                  // 11896
    char SmtpPassword[32];              // 11928: empty or the secret marker (store/secrets.h)
    char SmtpBindAddress[32];           // 11960
    char MailCharset[32];               // 11992
    char MailEncoding[32];              // 12024
    char LastMailTo[32];                // 12056
    char LastMailSubject[32];           // 12088
    char BackupFolder[260];             // 12120
    uint8_t Reserved12380[16];          // 12380

    CDateTime HappyHourStart1;          // 12396
    CDateTime HappyHourEnd1;            // 12408
    CDateTime HappyHourStart2;          // 12420
    CDateTime HappyHourEnd2;            // 12432
    CDateTime SaleDateFirstDay;         // 12444
    CDateTime SaleDateLastDay;          // 12456
    CDateTime RentReturnTime;           // 12468
    CDateTime StartOfDay;               // 12480
    CDateTime EndOfDay;                 // 12492
    CDateTime ScheduleWindowFrom;       // 12504
    CDateTime ScheduleWindowTo;         // 12516
    CDateTime LastProductUpdate;        // 12528
    CDateTime LastTodaysSales;          // 12540
    CDateTime LastInventoryReport;      // 12552
    CDateTime SalesSummaryTime;         // 12564
    CDateTime EmailReportsTime;         // 12576

    uint8_t PayTypeTable[6][kPayTypeColumns];  // 12588: [row][pay type], rows kPay...

    CLabelFormat ProductLabelFormats[3];  // 12732
    char ProductLabelFormatNames[3][18];  // 14556
    CLabelFormat SalesLabelFormat;      // 14610
    CLabelField CustomerLabelField;     // 15218
    uint8_t Reserved15294[2];           // 15294

    // Every field at its default.
    CHead();

    // Reads the record into Head, then forces the pay-type names, the three hidden pay types,
    // the caption terms and the capacities. Returns the open cause (0 read, 2 not found).
    [[nodiscard]] int Load();
    // Writes the whole record, creating the file when there is none. Returns the open cause.
    [[nodiscard]] int Save();
    // Writes the whole record into the existing file only. Returns the open cause.
    [[nodiscard]] int Update();
    // The start-up check; 0 when the record is ready, otherwise the program ends. It also stores
    // this client's start stamp for its register number.
    [[nodiscard]] int CheckVersion();
    // The single-client guard: when another client has started as this register on this data
    // folder since this one, says "Duplicate Client detected." and ends the program (through
    // the window loop: every modal dialog ends and none opens again); otherwise returns at once.
    void CheckClient();
    // The fixed caption term of every access right.
    void SetCaptionIds();
    // The start-up repair of the roll width and the four font sizes.
    void ResetStartupRanges();
    // What every load forces: the pay-type names, the three hidden pay types, the caption
    // terms, the capacities, and counts and texts cut to what their fields hold.
    void ApplyForcedValues();

    // A whole byte of the record (the option bytes are written whole by some windows).
    uint8_t& ByteAt(size_t offset) { return reinterpret_cast<uint8_t*>(this)[offset]; }
    // The custom COM device (print/customcom.cpp): one command byte to com(CustomComPort).
    void SendCustomCom(uint8_t commandByte);

    // Store information line n (1-6), in the order they print.
    char* StoreInfoLine(int n);
    const char* StoreInfoLine(int n) const;
    // The chosen store information lines, each followed by LF (receipts) or CR LF (reports).
    std::string ReceiptHeaderText() const;
    std::string ReportHeaderText() const;
    // A text or a number between two BarcodeChar characters, for the barcode font.
    std::string BarcodeText(const std::string& text) const;
    std::string BarcodeNumber(int32_t number) const;

private:
    bool HasPlainSecrets() const;
    [[nodiscard]] bool ProtectPlainSecrets();
    friend int ChangeStoredHead(const std::function<bool(CHead&)>& change, bool storedOnly);
};
#pragma pack(pop)

static_assert(sizeof(CHead) == kHeadSize);
static_assert(offsetof(CHead, TaxMode) == 4);
static_assert(offsetof(CHead, ProductSearchMode) == 17);
static_assert(offsetof(CHead, QtyDecimals) == 24);
static_assert(offsetof(CHead, PaperRollWidth) == 29);
static_assert(offsetof(CHead, SmallFontSize) == 32);
static_assert(offsetof(CHead, BarcodeFontSize) == 36);
static_assert(offsetof(CHead, ReservationsBy) == 38);
static_assert(offsetof(CHead, OnlineSearchFormat) == 45);
static_assert(offsetof(CHead, ReceiptCurrency) == 48);
static_assert(offsetof(CHead, PublishedCount) == 50);
static_assert(offsetof(CHead, UpdateNumber) == 53);
static_assert(offsetof(CHead, BarcodeChar) == 57);
static_assert(offsetof(CHead, AutoProductUpdates) == 59);
static_assert(offsetof(CHead, AutoEmailReports) == 63);
static_assert(offsetof(CHead, StoreGroups) == 64);
static_assert(offsetof(CHead, PrinterFontSize) == 1088);
static_assert(offsetof(CHead, RightLevels) == 1094);
static_assert(offsetof(CHead, ClientStamps) == 1201);
static_assert(offsetof(CHead, Reserved1306) == 1306);
static_assert(offsetof(CHead, PublishedUpdates) == 1310);
static_assert(offsetof(CHead, AppliedUpdates) == 1326);
static_assert(offsetof(CHead, UpdateFailures) == 1342);
static_assert(offsetof(CHead, ConnectionErrors) == 1358);
static_assert(offsetof(CHead, ManagerToolbarSlots) == 1366);
static_assert(offsetof(CHead, EmployeeToolbarSlots) == 1376);
static_assert(offsetof(CHead, LastHourlyReportHour) == 1405);
static_assert(offsetof(CHead, ReceiptOfferProduct) == 1406);
static_assert(offsetof(CHead, CustomerCapacity) == 1408);
static_assert(offsetof(CHead, ProductCapacity) == 1410);
static_assert(offsetof(CHead, ProductUpdateEvery) == 1412);
static_assert(offsetof(CHead, InventoryEvery) == 1416);
static_assert(offsetof(CHead, RightCaptionIds) == 1418);
static_assert(offsetof(CHead, Reserved1632) == 1632);
static_assert(offsetof(CHead, FavoriteProducts) == 1658);
static_assert(offsetof(CHead, JobStatusTermIds) == 1690);
static_assert(offsetof(CHead, RentDays) == 1702);
static_assert(offsetof(CHead, RentMinutes) == 1718);
static_assert(offsetof(CHead, Reserved1734) == 1734);
static_assert(offsetof(CHead, CounterDay) == 1742);
static_assert(offsetof(CHead, SalesToday) == 1744);
static_assert(offsetof(CHead, SaleSecondsToday) == 1748);
static_assert(offsetof(CHead, SmtpPort) == 1752);
static_assert(offsetof(CHead, SmtpLoginMethod) == 1756);
static_assert(offsetof(CHead, TaxRate1) == 1760);
static_assert(offsetof(CHead, LowMarginPercent) == 1772);
static_assert(offsetof(CHead, LevelDiscount) == 1776);
static_assert(offsetof(CHead, LevelSubtotal) == 1808);
static_assert(offsetof(CHead, DrawerDenominations) == 1840);
static_assert(offsetof(CHead, CashRounding) == 1896);
static_assert(offsetof(CHead, RemoteBaseDirectory) == 1912);
static_assert(offsetof(CHead, StoreNames) == 2040);
static_assert(offsetof(CHead, ReportEmailAddress) == 8184);
static_assert(offsetof(CHead, PriceLevelNames) == 8234);
static_assert(offsetof(CHead, ManagerPassword) == 8634);
static_assert(offsetof(CHead, ReceiptHeaderMessage) == 8648);
static_assert(offsetof(CHead, QuoteHeaderMessage) == 9048);
static_assert(offsetof(CHead, ReceiptFooterMessage) == 9448);
static_assert(offsetof(CHead, QuoteTermsMessage) == 9848);
static_assert(offsetof(CHead, DepositTermsMessage) == 10248);
static_assert(offsetof(CHead, InsuranceTermsMessage) == 10648);
static_assert(offsetof(CHead, StoreInfoLines) == 11048);
static_assert(offsetof(CHead, DrawerDenominationNames) == 11348);
static_assert(offsetof(CHead, PoleLine1) == 11738);
static_assert(offsetof(CHead, PoleLine2) == 11760);
static_assert(offsetof(CHead, MailSenderAddress) == 11782);
static_assert(offsetof(CHead, SmtpServer) == 11832);
static_assert(offsetof(CHead, MailSenderName) == 11864);
static_assert(offsetof(CHead, SmtpUser) == 11896);
static_assert(offsetof(CHead, SmtpPassword) == 11928);
static_assert(offsetof(CHead, SmtpBindAddress) == 11960);
static_assert(offsetof(CHead, MailCharset) == 11992);
static_assert(offsetof(CHead, MailEncoding) == 12024);
static_assert(offsetof(CHead, LastMailTo) == 12056);
static_assert(offsetof(CHead, LastMailSubject) == 12088);
static_assert(offsetof(CHead, BackupFolder) == 12120);
static_assert(offsetof(CHead, Reserved12380) == 12380);
static_assert(offsetof(CHead, HappyHourStart1) == 12396);
static_assert(offsetof(CHead, SaleDateFirstDay) == 12444);
static_assert(offsetof(CHead, RentReturnTime) == 12468);
static_assert(offsetof(CHead, StartOfDay) == 12480);
static_assert(offsetof(CHead, EndOfDay) == 12492);
static_assert(offsetof(CHead, ScheduleWindowFrom) == 12504);
static_assert(offsetof(CHead, ScheduleWindowTo) == 12516);
static_assert(offsetof(CHead, LastProductUpdate) == 12528);
static_assert(offsetof(CHead, LastInventoryReport) == 12552);
static_assert(offsetof(CHead, SalesSummaryTime) == 12564);
static_assert(offsetof(CHead, EmailReportsTime) == 12576);
static_assert(offsetof(CHead, PayTypeTable) == 12588);
static_assert(offsetof(CHead, ProductLabelFormats) == 12732);
static_assert(offsetof(CHead, ProductLabelFormatNames) == 14556);
static_assert(offsetof(CHead, SalesLabelFormat) == 14610);
static_assert(offsetof(CHead, CustomerLabelField) == 15218);
static_assert(offsetof(CHead, Reserved15294) == 15294);

extern CHead Head;
// Forgets this client's start stamp, as a new process has none (the tests' reset).
void ForgetClientStamp();
// Guards Head: the exchange's worker threads change and save it too. Load, Save, Update,
// CheckVersion and ChangeHead take it themselves; hold it around any other use that must not
// see a half-loaded record.
extern std::recursive_mutex HeadMutex;

// Every change of the store settings: re-reads the stored record inside one exclusive open,
// applies change to Head, and writes the record back before the file is let go, so that
// another register's change is never lost. A missing file is created from Head. On any other
// failure the file is left alone and change is applied in memory only (not at all when
// storedOnly). Returns the open cause, or the cause of a failed write. change runs while the
// file is held: it must not load or save Head itself.
[[nodiscard]] int ChangeHead(const std::function<void(CHead&)>& change, bool storedOnly = false);
// The same, but the record is written back only when change returns true; kNotWritten else.
constexpr int kNotWritten = -1;
[[nodiscard]] int ChangeStoredHead(const std::function<bool(CHead&)>& change, bool storedOnly = false);

// The record's two secrets (the manager password and the e-mail log-in password) live in the
// secrets file; their fields hold the secret marker or nothing. Each setter stores the secret
// and the field together (an empty text removes both); an older record's plain value is
// accepted once and then protected.
bool IsManagerPasswordSet();
SecretResult SetManagerPassword(std::string_view password);   // at most 13 characters are kept
bool CheckManagerPassword(std::string_view entered);          // without regard to case
bool IsSmtpPasswordSet();
SecretResult SetSmtpPassword(std::string_view password);      // at most 31 characters are kept
// NoKey: this register lacks the store key and has to ask for the password.
SecretResult RecoverSmtpPassword(std::string& password);

// The first line of report captions and headings, made when the program runs: its name.
std::string ReportLeadLine();
