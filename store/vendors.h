#pragma once
// Vend.tlr: the shop's suppliers, a 488-byte header (version, count, next id, the captions of
// the supplier window's rows) and one 1,151-byte record per supplier. VendorList (a named list
// held in memory only) mirrors the ids and company names in file order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/lists.h"

constexpr float kVendorFileVersion = 1.3f;
constexpr int kVendorLabels = 16;
constexpr int kVendorTexts = 19;
constexpr size_t kVendorTextWidth = 50;
constexpr int kVendorMaxCount = 254;  // the same bound VendorList and FindOrAddVendor keep

#pragma pack(push, 1)
struct CVendorFileHeader {
    float Version;                 // 0
    uint8_t Count;                 // 4
    uint8_t NextID;                // 5: 0 once id 255 has been given
    char Labels[kVendorLabels][30];  // 6
    uint8_t Reserved486[2];        // 486

    CVendorFileHeader();
    void Load();
    void Save() const;
};

struct CVendor {
    uint8_t ID;                     // 0
    char Company[50];               // 1
    char Address1[50];              // 51
    char Address2[50];              // 101
    char City[50];                  // 151
    char State[50];                 // 201
    char PostalCode[50];            // 251
    char Phone[50];                 // 301
    char Phone2[50];                // 351
    char Email[50];                 // 401
    char Cell[50];                  // 451
    char Fax[50];                   // 501
    char Contact1[50];              // 551
    char Contact2[50];              // 601
    char Contact3[50];              // 651
    char Contact4[50];              // 701
    char Terms[50];                 // 751
    char Discount[50];              // 801
    char Misc1[50];                 // 851
    char Misc2[50];                 // 901
    uint8_t Reserved951[200];       // 951

    CVendor();
    void Clear();
    // Text k (0-18) in the order of the supplier window's boxes.
    char* Text(int k) { return Company + kVendorTextWidth * k; }
    const char* Text(int k) const { return Company + kVendorTextWidth * k; }

    // In: the company name. Out: the stored supplier, or an empty record keeping the name.
    [[nodiscard]] bool ReadByName();
    // Rewrites the stored record with this record's id.
    [[nodiscard]] bool Update() const;
    // Appends this record as a new supplier with the next id; false (with a message) when the
    // file holds the most suppliers it can or every id has been given.
    [[nodiscard]] bool Add();
    // In: the id. Out: the stored supplier; false (record cleared) when there is none.
    [[nodiscard]] bool ReadByID(uint8_t id);
    // Removes the supplier with this record's id.
    [[nodiscard]] bool Delete() const;
};
#pragma pack(pop)
static_assert(sizeof(CVendorFileHeader) == 488);
static_assert(offsetof(CVendorFileHeader, Count) == 4);
static_assert(offsetof(CVendorFileHeader, NextID) == 5);
static_assert(offsetof(CVendorFileHeader, Labels) == 6);
static_assert(sizeof(CVendor) == 1151);
static_assert(offsetof(CVendor, Company) == 1);
static_assert(offsetof(CVendor, Misc2) == 901);
static_assert(offsetof(CVendor, Reserved951) == 951);

constexpr const char* kVendorFullMessage = "The supplier file is full.\n\nNo more suppliers can be added.";

void LoadVendorList();
// Id of the supplier with that company name, adding one when there is none; failed and 0 when
// the name is empty after cleaning, the file is full or cannot be opened.
uint8_t FindOrAddVendor(const std::string& name, bool& failed);

// Company, phone and e-mail of every supplier in file order; false when the file cannot be read.
struct CVendorRow {
    std::string Company, Phone, Email;
    uint8_t ID = 0;
};
[[nodiscard]] bool ReadVendorRows(std::vector<CVendorRow>& rows);

// Any list view with the dialog framework's DeleteAllItems, SetItemCount, InsertItem(row, text)
// and SetItemText(row, column, text); the list view sorts by company itself.
template <typename ListView>
void FillVendorList(ListView& list) {
    std::vector<CVendorRow> rows;
    if (!ReadVendorRows(rows)) return;
    list.DeleteAllItems();
    list.SetItemCount(static_cast<int>(rows.size()));
    for (const auto& row : rows) {
        // A sorted view puts the row in its place: the index it returns is the one to fill.
        const int at = list.InsertItem(0, row.Company);
        list.SetItemText(at, 1, row.Phone);
        list.SetItemText(at, 2, row.Email);
        list.SetItemData(at, row.ID);
    }
}

// "Address.txt": every supplier in file order, its nineteen texts separated by tabs, a line
// ending CR LF; texts go without field breaks. False when either file cannot be opened.
[[nodiscard]] bool ExportSuppliers(const std::string& path);
// Each line of the text file (tabs between fields, LF ending a record, CR ignored; a record also
// ends after its nineteenth field) becomes a new supplier with the next id. A last line without
// LF and under nineteen fields is left out; a record without a company is skipped and counted.
struct CSupplierImport {
    bool Opened = false;  // both files could be opened
    int Added = 0;
    int Skipped = 0;      // records without a company
    bool Full = false;    // the supplier file reached its limit: the rest was not added
};
CSupplierImport ImportSuppliers(const std::string& path);
