#pragma once
// LocalFileNames.plf beside the program: this register's own settings, one 4,040-byte record
// with no header. The catalog of data files and the shared open live here too, since every
// path follows the data folder field.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/datetime.h"
#include "platform/file.h"

constexpr uint8_t kLocalSetVersion = 15;
constexpr uint8_t kListMuteSound = 0x08;

#pragma pack(push, 1)
class CLocalSet {
public:
    uint8_t Version;                // 0
    uint8_t MustSelectSalesperson;  // 1
    uint8_t SecurityOn;             // 2
    uint8_t CashierFlags;           // 3: bit 0 closing report, bit 1 Z-out, bit 2 must select cashier
    uint8_t ListFlags;              // 4: bit 3 mute sound, bit 5 navigate window, ...
    uint8_t ScreenFlags;            // 5
    uint8_t DeviceFlags;            // 6
    uint8_t DrawerKind;             // 7
    uint8_t DrawerPort;             // 8
    uint8_t RollStyle;              // 9
    uint8_t RegisterNumber;         // 10
    uint8_t Cashier;                // 11
    uint8_t PoleKind;               // 12
    uint8_t PolePort;               // 13
    uint8_t PoleLines;              // 14
    uint8_t LineWidth;              // 15: characters per receipt line
    uint8_t Salesperson;            // 16
    uint8_t CategoryColumns;        // 17
    uint8_t DrawerOpenCount;        // 18
    uint8_t SecurityLevel;          // 19
    uint8_t SecurityUser;           // 20
    uint8_t ServicePreset;          // 21
    uint8_t KitchenPreset;          // 22
    uint8_t FavoritesSet;           // 23
    uint8_t CallerIdPort;           // 24
    uint8_t AfterSaleWindow;        // 25
    uint8_t TableArea;              // 26
    uint8_t ScalePort;              // 27
    uint8_t Reserved28[4];          // 28
    uint32_t ZOutStart;             // 32
    uint8_t Reserved36[2];          // 36
    uint8_t Copies[8];              // 38
    uint8_t PrinterStyle[8];        // 46
    uint8_t ItemSelection[8];       // 54
    uint8_t SlotOption[8];          // 62
    uint8_t EscPosHeader[12];       // 70
    uint8_t EscPosBody[12];         // 82
    uint8_t EscPosFooter[12];       // 94
    uint8_t EscPosDrawer[12];       // 106
    uint8_t FunctionButtons[14];    // 118
    uint32_t CurrentInvoice;        // 132
    float DrawerStart;              // 136
    char CardUserId[10];            // 140
    char LocalFilePath[260];        // 150
    char DataFolder[260];           // 410
    char CardFolder[260];           // 670
    char SaleApplication[260];      // 930
    char Application1[260];         // 1190
    char Application2[260];         // 1450
    char SlotFont[8][32];           // 1710
    char SlotDevice[8][80];         // 1966
    char SlotDriver[8][80];         // 2606
    char SlotPort[8][80];           // 3246
    char ScreenFont[32];            // 3886
    char CompanyFont[32];           // 3918
    char ReportFont[32];            // 3950
    char BarcodeFont[32];           // 3982
    uint8_t Reserved4014[2];        // 4014
    CDateTime CashierLogInTime;     // 4016
    CDateTime LastZOutTime;         // 4028

    CLocalSet();
    void SetDefaults();
    // The start-up load; true when the program must end.
    [[nodiscard]] bool Load();
    void Save();
    void SetDataFolder(const std::string& path);
    // "File > Connect...": finds or lets the user choose a shared data folder, makes it this
    // register's and reloads the tables from it; 0 when connected, 1 when nothing was chosen.
    int ConnectToServer();

    // Catalog and shared open.
    std::string GetFileName(const std::string& name) const;
    [[nodiscard]] int OpenFile(CFile& file, const std::string& path, unsigned flags) const;
    // Opens path with flags; a missing file is made (0x1002) and handed to init, which writes
    // its empty header or default record. When another register made the file in the meantime,
    // that file is opened with flags as if it had been found, and never emptied. created (when
    // given) tells which happened.
    [[nodiscard]] int OpenOrCreate(CFile& file, const std::string& path, unsigned flags,
                     const std::function<bool(CFile&)>& init = {}, bool* created = nullptr) const;

    std::string GetDataFolder() const;
    std::string ProgramFolder() const;

    // The cash drawer (print/drawer.cpp): kicked the way DrawerKind says; failures end in a
    // message at most, never at the caller.
    void OpenDrawer();
    // Kicks it when a payment of this type opens the drawer.
    void OpenDrawerForPayType(uint8_t payType);
    // Printer slots 0-7 (print/printerslots.cpp): a print job makes its slot the default
    // printer, which also loads the slot into the print context, and puts the start-up
    // default printer back afterwards.
    void SetPrinter(const std::string& device, const std::string& driver, const std::string& port, uint16_t slot);
    void SelectPrinter(uint16_t slot);
    void RestoreDefaultPrinter();
    // Start-up: remembers the default printer and gives it to every slot without one, in memory.
    void FillEmptyPrinterSlots();
    // Who works at this register, by password or from the choosers, as Security Control says
    // (the shell's windows, given by SetCashierChoice). Logs the cashier out, or a new one in;
    // true when that changed.
    bool CashierLogInOut();
    // Who serves a sale: true when chosen, staffIndex then holds the employee's record index.
    bool SelectStaff(uint8_t& staffIndex);
};
#pragma pack(pop)
static_assert(sizeof(CLocalSet) == 4040);

// The log-in and the staff choice are windows of the program shell, which gives them when it
// starts; until then nobody logs in and no one is chosen.
struct CCashierChoice {
    bool (*LogInOut)(CLocalSet& local) = nullptr;
    bool (*SelectStaff)(CLocalSet& local, uint8_t& staffIndex) = nullptr;
};
void SetCashierChoice(const CCashierChoice& choice);
static_assert(offsetof(CLocalSet, ZOutStart) == 32);
static_assert(offsetof(CLocalSet, FunctionButtons) == 118);
static_assert(offsetof(CLocalSet, CardUserId) == 140);
static_assert(offsetof(CLocalSet, DataFolder) == 410);
static_assert(offsetof(CLocalSet, CardFolder) == 670);
static_assert(offsetof(CLocalSet, SlotFont) == 1710);
static_assert(offsetof(CLocalSet, ScreenFont) == 3886);
static_assert(offsetof(CLocalSet, CashierLogInTime) == 4016);
static_assert(offsetof(CLocalSet, LastZOutTime) == 4028);

extern CLocalSet LocalSet;

// Open flags the record stores use (access | sharing | create).
namespace OpenFlags {
constexpr unsigned ReadShared = 0x20;
constexpr unsigned ReadExclusive = 0x00;
constexpr unsigned ReadWrite = 0x02;
constexpr unsigned ReadWriteShared = 0x22;
constexpr unsigned Write = 0x01;
constexpr unsigned CreateWrite = 0x1001;
constexpr unsigned CreateReadWrite = 0x1002;
}  // namespace OpenFlags

// How long the shared open waits out another holder before it gives up with cause 11.
void SetSharingRetryBound(int milliseconds);
// Told, on the waiting thread, of each wait for a file another register holds (gaveUp false)
// and of the open that stops at the bound (gaveUp true), so that a test of two registers can
// act at that moment rather than after a guessed time. Empty: nobody is told.
using SharingWaitObserver = std::function<void(const std::string& path, bool gaveUp)>;
void SetSharingWaitObserver(SharingWaitObserver observer);
