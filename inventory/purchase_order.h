#pragma once
// The current purchase order and its windows: find, edit and receive.
#include <cstddef>
#include <cstdint>

#include "platform/datetime.h"
#include "platform/wnd.h"

#pragma pack(push, 1)

// The header of a purchase order, as far as the back office touches it.
struct CPOHeader {
    float Version;
    uint8_t Status;          // 4: 1 being received, 2 received
    uint8_t Reserved5[3];
    uint16_t LineCount;      // 8
    uint8_t Reserved10[18];
    char PONumber[30];       // 28
    char SupplierName[50];   // 58
    CDateTime Created;       // 108
    CDateTime Changed;       // 120
};
static_assert(offsetof(CPOHeader, Status) == 4);
static_assert(offsetof(CPOHeader, LineCount) == 8);
static_assert(offsetof(CPOHeader, PONumber) == 28);
static_assert(offsetof(CPOHeader, SupplierName) == 58);
static_assert(offsetof(CPOHeader, Created) == 108);
static_assert(offsetof(CPOHeader, Changed) == 120);

// The header of the purchase-order index "PO/POIDX.tlr".
struct CPOIndexHeader {
    float Version = 1.0f;
    uint16_t Count = 0;
    uint16_t NextNumber = 1;
};
static_assert(sizeof(CPOIndexHeader) == 8);

#pragma pack(pop)

// The purchase order held in memory.
class CPOFile {
public:
    CPOHeader Header{};
    // Reads order number into this one; false when it is not there.
    [[nodiscard]] bool Load(uint16_t number);
    // Saves this order and rewrites its index entry; index stands for the index file's header
    // until that file exists. False on failure or without a PO number.
    [[nodiscard]] bool Save(CPOIndexHeader& index);
    // Stores this order as a new one with the next number; false on failure.
    [[nodiscard]] bool Create(CPOIndexHeader& index);
};

extern CPOFile CurrentPO;

// "Find Purchase Order": after OK the chosen order's number.
class CPOFind {
public:
    explicit CPOFind(CWnd* parent = nullptr);
    intptr_t DoModal();
    uint16_t ChosenNumber = 0;
};

// The editor over CurrentPO; OK means save.
class CPOEdit {
public:
    explicit CPOEdit(CWnd* parent = nullptr);
    intptr_t DoModal();
};

// "Receive Purchase Order" over CurrentPO; OK means save.
class CPOReceive {
public:
    explicit CPOReceive(CWnd* parent = nullptr);
    intptr_t DoModal();
};

// "Low Inventory Check": the modeless stock window, made by the first call; later calls give
// the open one.
CWnd* CreateLowStockWindow(CWnd* parent);
