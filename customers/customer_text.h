#pragma once
// Customers to and from tab-separated text ("Customer.txt"): the address line of six columns,
// the full line of 50, the strict reading of such a file, and the export and import work that
// the customer list runs on a worker thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/customers.h"

class CFile;

constexpr const char* kCustomerTextFile = "Customer.txt";
constexpr const char* kCustomerTextFilter = "Customer (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr int kCustomerFullColumns = 50;

// One customer's line, ended by CR LF. A text holding a tab, CR, LF or beginning with a double
// quote is written in double quotes with inner quotes doubled; a text beginning with "=", "+",
// "-", "@" or an apostrophe is written after an apostrophe, so that no spreadsheet takes it for
// a formula. Card numbers and verification numbers are never written.
std::string CustomerAddressLine(const CCustomer& customer);
std::string CustomerFullLine(const CCustomer& customer);
// The same with the locale's text of 0 made beforehand (an export of many customers).
std::string CustomerFullLine(const CCustomer& customer, const std::string& zeroText);
// The same line added to the end of text, as an export gathers a block of them.
void AppendCustomerFullLine(std::string& text, const CCustomer& customer, const std::string& zeroText);

// A file read whole before anything is stored: the customers of the good lines in file order
// and, for every other line that is not empty, why it was left out.
struct CCustomerTextRead {
    std::vector<CCustomer> Customers;
    std::vector<std::string> Problems;  // "Line 4: the price level \"9\" is not 0-7"
};
// progress gets the number of lines read now and then, and at the end.
CCustomerTextRead ReadCustomerText(std::string_view bytes, const std::function<void(int)>& progress = {});

// A file checked whole: where each good line starts, its customer kept in few bytes for storing
// a block at a time, and why every other line that is not empty was left out.
struct CCustomerTextCheck {
    std::vector<size_t> Good;
    std::vector<std::string> Problems;
    bool PlainCards = false;  // a good line carries a card number
    // The good lines' customers as read, each as the words where it differs from an empty
    // record, so that storing them reads no line twice; empty when more lines are good than
    // the store can ever hold. In parts, one per thread that checked.
    std::vector<std::vector<uint64_t>> Kept;
};
CCustomerTextCheck CheckCustomerText(std::string_view bytes, const std::function<void(int)>& progress = {});

// What an import tells the shop afterwards; empty when every line was stored.
std::string CustomerImportReport(const std::vector<std::string>& problems, unsigned cardsDropped);

// The customers a listed export takes: the list mode and the search and mailing-list boxes as
// they were when the export started.
struct CCustomerExportPick {
    int Mode = 0;
    std::string SearchText;
    std::string MailingText;
    bool Takes(const CCustomerIndexEntry& entry) const;
};
// The positions and ids of the customers to export, from the refreshed index.
struct CCustomerSlot {
    uint32_t Slot;
    uint16_t Id;
};
std::vector<CCustomerSlot> PickCustomerSlots(const CCustomerExportPick& pick);
// Reads the customers at these slots of the open "Customers" file in blocks and gives each to
// take, in the order of the slots; a slot whose record no longer holds its id (another
// register's delete moved it) is passed over. False when the file could not be read.
bool ReadCustomerSlots(CFile& records, const std::vector<CCustomerSlot>& slots,
                       const std::function<void(const CCustomer&)>& take);

// Writes the picked customers, read from the "Customers" file (other writers denied) in
// blocks, to path through a temporary file that replaces it only when whole. progress gets
// the running number of customers written. False, with what to tell the shop, on a failure;
// the file at path is then as it was.
bool WriteCustomerText(const std::string& path, bool full, const std::vector<CCustomerSlot>& slots,
                       const std::function<void(int)>& progress, std::string& failure);
// Writes text to path the same way, through a temporary file that replaces it only when whole.
bool WriteCustomerTextFile(const std::string& path, const std::string& text, std::string& failure);
// Reads the file at path (other writers denied) whole; false, with the failure, when it
// cannot be read.
bool ReadCustomerTextFile(const std::string& path, std::string& bytes, std::string& failure);
// Stores the customers read in one change of both customer files; what to tell the shop
// afterwards, empty when there is nothing to say. For the user-interface thread.
std::string StoreImportedCustomers(CCustomerTextRead& read);
// The same for the good lines of a checked file, a block at a time from what the check kept
// (read again from bytes when it kept none).
std::string StoreCheckedCustomers(std::string_view bytes, const CCustomerTextCheck& check);
